#include "support/ApplicationTestMain.h"
#include "support/ServerPresses.h"
#include "Varo_Unit.h"
#include "controls/CoverPanel.h"
#include "support/JpegFixtures.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <QElapsedTimer>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <cmath>
#include <cstdlib>
#include <initializer_list>

namespace {

// The X server's own keyboard, as a hand, an on-screen keyboard or a remote desktop on it:
// key events made up through the XTEST extension on a connection of the test's own, which the
// server takes as its keyboard's. A tap presses and lets go at once.
class ServerKeyboard {
public:
    // X key codes of the server's keymap (Xvfb's, the keyboard's evdev codes).
    static constexpr xcb_keycode_t one = 10, enter = 36;

    ServerKeyboard() : connection_(xcb_connect(nullptr, nullptr)) {}
    ~ServerKeyboard() { xcb_disconnect(connection_); }
    ServerKeyboard(const ServerKeyboard&) = delete;
    ServerKeyboard& operator=(const ServerKeyboard&) = delete;

    // Whether the server takes made-up key events, and its keymap has 1 and Return where the
    // test sends them.
    bool works() const
    {
        if (xcb_connection_has_error(connection_))
            return false;
        const xcb_query_extension_reply_t* xtest = xcb_get_extension_data(connection_, &xcb_test_id);
        return xtest && xtest->present && firstSymbol(one) == 0x31 && firstSymbol(enter) == 0xff0d; // XK_1, XK_Return
    }
    // Whether the X server sends the keyboard to the window now.
    bool hasFocus(const QWidget& window) const
    {
        xcb_get_input_focus_reply_t* reply =
            xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr);
        const bool focused = reply && reply->focus == static_cast<xcb_window_t>(window.winId());
        std::free(reply);
        return focused;
    }
    void press(xcb_keycode_t code) { send({{XCB_KEY_PRESS, code}}); }
    void release(xcb_keycode_t code) { send({{XCB_KEY_RELEASE, code}}); }
    // Each key pressed and let go at once, one after the other, all in one go.
    void tap(std::initializer_list<xcb_keycode_t> codes)
    {
        for (const xcb_keycode_t code : codes)
            send({{XCB_KEY_PRESS, code}, {XCB_KEY_RELEASE, code}}, false);
        sync();
    }

private:
    struct Event {
        uint8_t type;
        xcb_keycode_t code;
    };
    void send(std::initializer_list<Event> events, bool thenSync = true)
    {
        for (const Event& event : events)
            xcb_test_fake_input(connection_, event.type, event.code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        if (thenSync)
            sync();
    }
    // Once the server has answered, it has taken the events sent before the question.
    void sync() { std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr)); }

    xcb_keysym_t firstSymbol(xcb_keycode_t code) const
    {
        xcb_get_keyboard_mapping_reply_t* mapping =
            xcb_get_keyboard_mapping_reply(connection_, xcb_get_keyboard_mapping(connection_, code, 1), nullptr);
        if (!mapping)
            return 0;
        const xcb_keysym_t symbol =
            xcb_get_keyboard_mapping_keysyms_length(mapping) > 0 ? xcb_get_keyboard_mapping_keysyms(mapping)[0] : 0;
        std::free(mapping);
        return symbol;
    }

    xcb_connection_t* connection_;
};

// The box of that name once it is up and the X server sends it the keyboard. With no window
// manager on the display, the test gives it the focus as a window manager would.
QWidget* boxUp(const ServerKeyboard& keyboard, const char* name)
{
    QWidget* box = QApplication::activeModalWidget();
    if (!box || !box->isVisible() || box->objectName() != QLatin1String(name))
        return nullptr;
    if (!keyboard.hasFocus(*box)) {
        if (QGuiApplication::focusWindow() != box->windowHandle())
            box->activateWindow();
        return nullptr;
    }
    return box;
}

// A player's steps, taken from a timer, so that they go on while a box runs its own loop:
// each waits for what the game must show first, then acts.
class Steps {
public:
    using Condition = std::function<bool()>;
    using Action = std::function<void()>;

    void then(QString what, Condition ready, Action act)
    {
        steps_.push_back({std::move(what), std::move(ready), std::move(act)});
    }
    // Runs the steps; an empty text when all were taken, else the step that waited in vain.
    QString run()
    {
        QTimer timer;
        std::size_t next = 0;
        QString failure;
        QElapsedTimer waited;
        waited.start();
        QObject::connect(&timer, &QTimer::timeout, [&] {
            while (next < steps_.size() && failure.isEmpty()) {
                Step& step = steps_[next];
                if (!step.ready()) {
                    if (waited.elapsed() > patience::milliseconds) {
                        failure = QStringLiteral("waited in vain for %1").arg(step.what);
                        // A box left up would hold the test in its loop.
                        if (QWidget* box = QApplication::activeModalWidget())
                            box->close();
                    }
                    return;
                }
                if (qEnvironmentVariableIsSet("VELNARY_STEPS_SHOWN"))
                    qInfo("step: %s", qPrintable(step.what));
                step.act();
                ++next;
                waited.restart();
            }
        });
        timer.start(2);
        const bool ended = patience::waitFor([&] { return next == steps_.size() || !failure.isEmpty(); }, 3600000);
        return ended ? failure : QStringLiteral("the steps never ended");
    }

private:
    struct Step {
        QString what;
        Condition ready;
        Action act;
    };
    std::vector<Step> steps_;
};

bool always()
{
    return true;
}

} // namespace

// The door keys and Return on a real X server, pressed through its own keyboard: every
// fresh press is taken, however quickly it follows the last, and a held key is one press.
class TestKeysOnX11 : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void everyInstantPressIsTaken_data();
    void everyInstantPressIsTaken();
    void aHeldKeyIsOnePress_data();
    void aHeldKeyIsOnePress();

private:
    // Whether a game is laid with no box up and the window has the keyboard: the covers take
    // a first pick.
    bool readyForFirstPick() const;

    QTemporaryDir dir_;
    ServerKeyboard keyboard_;
    std::unique_ptr<TZodov> window_;
};

void TestKeysOnX11::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QVERIFY(dir_.isValid());
    QVERIFY(QDir::setCurrent(dir_.path()));
    QVERIFY2(keyboard_.works(), "the X server takes no made-up keys, or has another keymap");
}

void TestKeysOnX11::init()
{
    // Pictures of 4:3, 1600 x 1200, or as many megapixels as VELNARY_INSTANT_MEGAPIXELS says.
    const int megapixels = qEnvironmentVariableIntValue("VELNARY_INSTANT_MEGAPIXELS");
    const int side = megapixels > 0 ? static_cast<int>(std::lround(std::sqrt(megapixels * 1e6 / 12))) : 400;
    fixtures::writeFile("varo.jpeg", fixtures::solidJpeg(4 * side, 3 * side, QColor(90, 160, 60)));
    fixtures::writeFile("car.jpeg", fixtures::solidJpeg(3 * side, 4 * side, QColor(30, 60, 200)));
    window_ = std::make_unique<TZodov>();
    window_->show();
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get(), patience::milliseconds));
    QVERIFY(patience::waitFor([this] { return readyForFirstPick(); }));
}

void TestKeysOnX11::cleanup()
{
    keyboard_.release(ServerKeyboard::one);
    keyboard_.release(ServerKeyboard::enter);
    window_.reset();
}

bool TestKeysOnX11::readyForFirstPick() const
{
    if (QApplication::activeModalWidget() || window_->game().phase != rules::Phase::FirstPick ||
        !window_->cover(0)->isEnabled() || !window_->cover(0)->isVisible())
        return false;
    // The keyboard goes to the window once a box has gone: a window manager gives it back in
    // its own time, and with none the test asks for it.
    if (!keyboard_.hasFocus(*window_)) {
        if (QGuiApplication::focusWindow() != window_->windowHandle())
            window_->activateWindow();
        return false;
    }
    return true;
}

void TestKeysOnX11::everyInstantPressIsTaken_data()
{
    QTest::addColumn<bool>("together"); // whether a game's two picks are sent in one go
    QTest::newRow("each key by itself") << false;
    // Both picks' presses and releases at once: the second press comes in the very
    // millisecond of the first one's release.
    QTest::newRow("both picks at once") << true;
}

// Games of 1 (the first pick), 1 (staying), Return, each key pressed and let go at once, as
// on-screen keyboards, switch access and remote desktops send them. Each key is sent once the
// game shows what the last one did, or sooner for the two picks; none may be lost.
void TestKeysOnX11::everyInstantPressIsTaken()
{
    QFETCH(bool, together);
    ServerKeyboard& keyboard = keyboard_;
    const int games = qEnvironmentVariableIntValue("VELNARY_INSTANT_GAMES") > 0
                          ? qEnvironmentVariableIntValue("VELNARY_INSTANT_GAMES")
                          : 200;
    const rules::GameState& state = window_->game();
    Steps steps;
    for (int game = 1; game <= games; ++game) {
        const QString number = QString::number(game);
        steps.then("game " + number + " to be laid", [this] { return readyForFirstPick(); }, [&] {
            if (together) {
                keyboard.tap({ServerKeyboard::one, ServerKeyboard::one});
            } else {
                keyboard.tap({ServerKeyboard::one});
                keyboard.tap({ServerKeyboard::one});
            }
        });
        steps.then("game " + number + "'s result box (both picks taken)", [this] { return boxUp(keyboard_, "resultBox") != nullptr; },
                   [&] { keyboard.tap({ServerKeyboard::enter}); });
    }
    const int before = rules::totalGames(state);
    const QString failure = steps.run();
    QVERIFY2(failure.isEmpty(), qPrintable(failure + QStringLiteral(" (the first pick %1)")
                                                          .arg(state.changeAsked() ? "taken" : "not taken")));
    QVERIFY(patience::waitFor([this] { return readyForFirstPick(); }));
    QCOMPARE(rules::totalGames(state), before + games);
    qInfo("instant keys: %d games, %d presses, none lost", games, 3 * games);
}

void TestKeysOnX11::aHeldKeyIsOnePress_data()
{
    QTest::addColumn<QString>("held");     // "first pick", "second pick" or "Return"
    QTest::addColumn<int>("milliseconds"); // how long it is held
    QTest::newRow("door key held 1 s as the first pick") << "first pick" << 1000;
    QTest::newRow("door key held 2 s as the second pick, under the result box") << "second pick" << 2000;
    QTest::newRow("Return held 3 s on the result box, the error box after it") << "Return" << 3000;
}

// A key held for seconds, until the X server has repeated it many times, is one press.
void TestKeysOnX11::aHeldKeyIsOnePress()
{
    QFETCH(QString, held);
    QFETCH(int, milliseconds);
    ServerPresses server;
    ServerKeyboard& keyboard = keyboard_;
    QElapsedTimer holding;
    Steps steps;
    const auto hold = [&](xcb_keycode_t key, Steps::Condition ready) {
        steps.then(QStringLiteral("the moment to hold key %1").arg(key), std::move(ready), [&, key] {
            keyboard.press(key);
            server.count = 0;
            holding.start();
        });
        // The hold itself, not a wait for the program.
        steps.then("the end of the hold", [&] { return holding.elapsed() >= milliseconds; },
                   [&, key] { keyboard.release(key); });
    };
    const auto secondPickAsked = [this] { return window_->game().phase == rules::Phase::SecondPick; };
    const auto resultBox = [this] { return boxUp(keyboard_, "resultBox") != nullptr; };
    const auto tap = [&](xcb_keycode_t key) { return [&, key] { keyboard.tap({key}); }; };
    if (held == "first pick") {
        hold(ServerKeyboard::one, always);
        steps.then("the second pick to be asked", secondPickAsked, tap(ServerKeyboard::one));
        steps.then("the result box", resultBox, tap(ServerKeyboard::enter));
    } else if (held == "second pick") {
        steps.then("the first game", always, tap(ServerKeyboard::one));
        hold(ServerKeyboard::one, secondPickAsked);
        steps.then("the result box", resultBox, [&] {
            // Its repeats under the box are no further pick.
            QCOMPARE(rules::totalGames(window_->game()), 1);
            keyboard.tap({ServerKeyboard::enter});
        });
    } else {
        steps.then("the first game", always, [&] { keyboard.tap({ServerKeyboard::one, ServerKeyboard::one}); });
        // The next game finds its goat picture missing: an error box follows the result box.
        steps.then("the result box", resultBox, [] { QFile::remove("varo.jpeg"); });
        hold(ServerKeyboard::enter, always);
        // The error box waits for a fresh press, and takes one.
        steps.then("the error box, still up once Return is let go", [this] { return boxUp(keyboard_, "errorBox") != nullptr; },
                   tap(ServerKeyboard::enter));
    }
    const QString failure = steps.run();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QVERIFY(patience::waitFor([] { return !QApplication::activeModalWidget(); }));
    QVERIFY2(server.count >= 3, "the X server repeated no key");
    QCOMPARE(rules::totalGames(window_->game()), 1);
    if (held != "first pick") {
        // Nothing of the hold reached the next game.
        QCOMPARE(window_->game().phase, rules::Phase::FirstPick);
        QVERIFY(window_->cover(0)->isVisible());
    }
}

VELNARY_TEST_MAIN(TestKeysOnX11)
#include "tst_keys_x11.moc"
