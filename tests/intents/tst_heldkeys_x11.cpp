#include "support/ApplicationTestMain.h"
#include "support/ServerPresses.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QProcess>
#include <QWindow>

#include <functional>
#include <QtTest>

#include <xcb/xcb.h>

namespace {

// A window that counts the key events the program lets reach it.
class CountingWindow : public QWindow {
public:
    int presses = 0, releases = 0;

protected:
    void keyPressEvent(QKeyEvent*) override { ++presses; }
    void keyReleaseEvent(QKeyEvent*) override { ++releases; }
};

// The X server's own keyboard, as a hand on it: xdotool through the XTEST extension.
bool keyboard(const QStringList& arguments)
{
    return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
}

} // namespace

// The held keys on a real X server, with its own keyboard: the server repeats a held key, and
// tells which keys are down.
class TestHeldKeysOnX11 : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void aHeldKeyIsOnePress();
    void aKeyLetGoWhileTheWindowIsAwayIsLetGo();
    void aKeyStillDownWhenTheWindowIsBackStaysHeld();

private:
    void takeTheFocusAwayAndBack(const std::function<void()>& whileAway = {});

    std::unique_ptr<CountingWindow> window_;
};

void TestHeldKeysOnX11::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QVERIFY2(keyboard({"key", "--clearmodifiers", "shift"}), "xdotool does not run");
    QVERIFY(keyboard({"keyup", "1"}));
}

void TestHeldKeysOnX11::init()
{
    window_ = std::make_unique<CountingWindow>();
    window_->setGeometry(100, 100, 200, 200);
    window_->show();
    window_->requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(window_.get(), patience::milliseconds));
}

void TestHeldKeysOnX11::cleanup()
{
    keyboard({"keyup", "1"});
    window_.reset();
}

// Another program's window takes the keyboard (this test's own binary, run as one), and the
// window has it back once that program is gone.
void TestHeldKeysOnX11::takeTheFocusAwayAndBack(const std::function<void()>& whileAway)
{
    QProcess other;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("VELNARY_TAKE_THE_FOCUS"), QStringLiteral("1"));
    other.setProcessEnvironment(environment);
    other.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(patience::waitFor([] { return !QGuiApplication::focusWindow(); }, patience::milliseconds));
    if (whileAway)
        whileAway();
    other.kill();
    other.waitForFinished();
    QVERIFY(keyboard({"windowfocus", QString::number(window_->winId())}));
    QVERIFY(QTest::qWaitForWindowActive(window_.get(), patience::milliseconds));
}

// Held until the server has repeated it a few times: one press reaches the window, and its
// release once it is let go.
void TestHeldKeysOnX11::aHeldKeyIsOnePress()
{
    ServerPresses server;
    QVERIFY(keyboard({"keydown", "1"}));
    QVERIFY2(patience::waitFor([&] { return server.count >= 4; }, patience::milliseconds), "the X server repeated no key");
    QVERIFY(keyboard({"keyup", "1"}));
    QVERIFY(patience::waitFor([&] { return window_->releases >= 1; }));
    QCOMPARE(window_->presses, 1);
    QCOMPARE(window_->releases, 1);
    // And a fresh press is a press.
    QVERIFY(keyboard({"key", "1"}));
    QVERIFY(patience::waitFor([&] { return window_->releases >= 2; }));
    QCOMPARE(window_->presses, 2);
}

// Pressed, then let go while another program's window has the keyboard (the X server gives
// it the release), then pressed again once the window has it back: two presses.
void TestHeldKeysOnX11::aKeyLetGoWhileTheWindowIsAwayIsLetGo()
{
    QVERIFY(keyboard({"keydown", "1"}));
    QVERIFY(patience::waitFor([&] { return window_->presses == 1; }));
    takeTheFocusAwayAndBack([] { QVERIFY(keyboard({"keyup", "1"})); });
    QVERIFY(keyboard({"keydown", "1"}));
    QVERIFY(patience::waitFor([&] { return window_->presses == 2; }));
    QCOMPARE(window_->presses, 2);
}

// Pressed, kept down while another program's window has the keyboard, and pressed once more
// (as a keyboard that repeats by presses alone does) once the window has it back: still one.
void TestHeldKeysOnX11::aKeyStillDownWhenTheWindowIsBackStaysHeld()
{
    QVERIFY(keyboard({"keydown", "1"}));
    QVERIFY(patience::waitFor([&] { return window_->presses == 1; }));
    takeTheFocusAwayAndBack();
    QVERIFY(keyboard({"keydown", "1"}));
    QVERIFY(keyboard({"keyup", "1"}));
    QVERIFY(patience::waitFor([&] { return window_->releases == 1; }));
    QCOMPARE(window_->presses, 1);
}

// Run as another program: a window that takes the keyboard's focus and keeps it.
int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsSet("VELNARY_TAKE_THE_FOCUS")) {
        QGuiApplication application(argc, argv);
        QWindow window;
        window.setGeometry(400, 100, 100, 100);
        window.show();
        window.requestActivate();
        return QGuiApplication::exec();
    }
    app::allocateFromOneArena();
    app::Application application(argc, argv);
    TestHeldKeysOnX11 test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_heldkeys_x11.moc"
