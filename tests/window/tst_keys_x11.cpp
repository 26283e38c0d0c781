#include "support/ApplicationTestMain.h"
#include "Varo_Unit.h"
#include "controls/CoverPanel.h"
#include "support/JpegFixtures.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <QElapsedTimer>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>
#include <xcb/xcb.h>

namespace {

// The X server's own keyboard, as a hand, an on-screen keyboard or a remote desktop on it:
// xdotool through the XTEST extension. "key" presses and lets go at once.
bool keyboard(const QStringList& arguments)
{
    return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
}

// Counts the key presses the X server sends, repeats among them, before the program sees them.
class ServerPresses : public QAbstractNativeEventFilter {
public:
    ServerPresses() { QCoreApplication::instance()->installNativeEventFilter(this); }
    ~ServerPresses() override { QCoreApplication::instance()->removeNativeEventFilter(this); }
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type == "xcb_generic_event_t" && (static_cast<xcb_generic_event_t*>(message)->response_type & 0x7f) == XCB_KEY_PRESS)
            ++count;
        return false;
    }
    int count = 0;
};

// The box of that name once it is up and has the keyboard. With no window manager on the
// display, the test gives it the focus as a window manager would.
QWidget* boxUp(const char* name)
{
    QWidget* box = QApplication::activeModalWidget();
    if (!box || !box->isVisible() || box->objectName() != QLatin1String(name))
        return nullptr;
    if (QGuiApplication::focusWindow() != box->windowHandle()) {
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
    // Whether a game is laid with no box up: the covers take a first pick.
    bool readyForFirstPick() const;

    QTemporaryDir dir_;
    std::unique_ptr<TZodov> window_;
};

void TestKeysOnX11::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QVERIFY(dir_.isValid());
    QVERIFY(QDir::setCurrent(dir_.path()));
    QVERIFY2(keyboard({"key", "--clearmodifiers", "shift"}), "xdotool does not run");
}

void TestKeysOnX11::init()
{
    fixtures::writeFile("varo.jpeg", fixtures::solidJpeg(1600, 1200, QColor(90, 160, 60)));
    fixtures::writeFile("car.jpeg", fixtures::solidJpeg(1200, 1600, QColor(30, 60, 200)));
    window_ = std::make_unique<TZodov>();
    window_->show();
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get(), patience::milliseconds));
    QVERIFY(patience::waitFor([this] { return readyForFirstPick(); }));
}

void TestKeysOnX11::cleanup()
{
    for (const char* key : {"1", "Return"})
        keyboard({"keyup", key});
    window_.reset();
}

bool TestKeysOnX11::readyForFirstPick() const
{
    return !QApplication::activeModalWidget() && window_->game().phase == rules::Phase::FirstPick &&
           window_->cover(0)->isEnabled() && window_->cover(0)->isVisible();
}

void TestKeysOnX11::everyInstantPressIsTaken_data()
{
    QTest::addColumn<QStringList>("picks"); // the xdotool calls that make a game's two picks
    QTest::newRow("each key by itself") << QStringList{"key 1", "key 1"};
    // Both picks' presses and releases at once: the second press may come in the very
    // millisecond of the first one's release.
    QTest::newRow("both picks at once") << QStringList{"key --delay 0 1 1"};
}

// Games of 1 (the first pick), 1 (staying), Return, each key pressed and let go at once, as
// on-screen keyboards, switch access and remote desktops send them. Each key is sent once the
// game shows what the last one did, or sooner for the two picks; none may be lost.
void TestKeysOnX11::everyInstantPressIsTaken()
{
    QFETCH(QStringList, picks);
    const int games = qEnvironmentVariableIntValue("VELNARY_INSTANT_GAMES") > 0
                          ? qEnvironmentVariableIntValue("VELNARY_INSTANT_GAMES")
                          : 200;
    const rules::GameState& state = window_->game();
    Steps steps;
    for (int game = 1; game <= games; ++game) {
        const QString number = QString::number(game);
        steps.then("game " + number + " to be laid", [this] { return readyForFirstPick(); }, [picks] {
            for (const QString& call : picks)
                keyboard(call.split(u' '));
        });
        steps.then("game " + number + "'s result box (both picks taken)", [] { return boxUp("resultBox") != nullptr; },
                   [] { keyboard({"key", "Return"}); });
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
    QTest::addColumn<QString>("held");      // "first pick", "second pick" or "Return"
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
    QElapsedTimer holding;
    Steps steps;
    const auto hold = [&](const char* key, Steps::Condition ready) {
        steps.then(QStringLiteral("the moment to hold %1").arg(key), std::move(ready), [&, key] {
            keyboard({"keydown", key});
            server.count = 0;
            holding.start();
        });
        // The hold itself, not a wait for the program.
        steps.then("the end of the hold", [&] { return holding.elapsed() >= milliseconds; }, [key] {
            keyboard({"keyup", key});
        });
    };
    const auto secondPickAsked = [this] { return window_->game().phase == rules::Phase::SecondPick; };
    const auto resultBox = [] { return boxUp("resultBox") != nullptr; };
    if (held == "first pick") {
        hold("1", always);
        steps.then("the second pick to be asked", secondPickAsked, [] { keyboard({"key", "1"}); });
        steps.then("the result box", resultBox, [] { keyboard({"key", "Return"}); });
    } else if (held == "second pick") {
        steps.then("the first game", always, [] { keyboard({"key", "1"}); });
        hold("1", secondPickAsked);
        steps.then("the result box", resultBox, [this] {
            // Its repeats under the box are no further pick.
            QCOMPARE(rules::totalGames(window_->game()), 1);
            keyboard({"key", "Return"});
        });
    } else {
        steps.then("the first game", always, [] { keyboard({"key", "--delay", "0", "1", "1"}); });
        // The next game finds its goat picture missing: an error box follows the result box.
        steps.then("the result box", resultBox, [] { QFile::remove("varo.jpeg"); });
        hold("Return", always);
        // The error box waits for a fresh press, and takes one.
        steps.then("the error box, still up once Return is let go", [] { return boxUp("errorBox") != nullptr; },
                   [] { keyboard({"key", "Return"}); });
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
