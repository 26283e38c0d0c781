#include "support/ApplicationTestMain.h"
#include "support/Keyboard.h"

#include <QKeyEvent>
#include <QWindow>
#include <QtTest>

#include <map>

namespace {

// A window that counts the key events the program lets reach it.
class CountingWindow : public QWindow {
public:
    std::map<int, int> presses, releases; // by key: 1, 2, or 3 for F2

protected:
    void keyPressEvent(QKeyEvent* event) override { ++presses[keyNumber(*event)]; }
    void keyReleaseEvent(QKeyEvent* event) override { ++releases[keyNumber(*event)]; }

private:
    static int keyNumber(const QKeyEvent& event)
    {
        return event.key() == Qt::Key_2 ? 2 : event.key() == Qt::Key_F2 ? 3 : 1;
    }
};

} // namespace

// The held keys, alone: a held key is one press, whichever way the keyboard repeats it, and
// a fresh press is never taken for a repeat.
class TestHeldKeys : public QObject {
    Q_OBJECT

private slots:
    void onePressPerHold_data();
    void onePressPerHold();
};

void TestHeldKeys::onePressPerHold_data()
{
    // Each step: the key (1, 2, or 3 for F2, whose key value ends in the same byte as 1's) and
    // what happens to it:
    //   p pressed (after a wait, as a hand is slower), r released,
    //   f a flagged repeat (a press alone), F a flagged repeat as a release and a press,
    //   u a repeat as X sends it where the toolkit cannot tell (an unflagged release and press),
    //   o a repeat as a press alone, unflagged,
    //   s pressed and S released with no scan code, as tools make up keys, with no wait,
    //   w the program waits for new input once,
    //   a the program gives the focus to another program's window, where the key is let go
    //     unseen, and has it back;
    //   h the same, but the key is pressed there and still held down when the focus is back.
    QTest::addColumn<QString>("steps");
    QTest::addColumn<int>("presses1");
    QTest::addColumn<int>("releases1");
    QTest::addColumn<int>("presses2");
    QTest::addColumn<int>("releases2");

    QTest::newRow("tapped") << "1p 1r" << 1 << 1 << 0 << 0;
    QTest::newRow("held, flagged repeats") << "1p 1f 1f 1f 1r" << 1 << 1 << 0 << 0;
    QTest::newRow("held, repeats flagged in pairs") << "1p 1F 1F 1F 1r" << 1 << 1 << 0 << 0;
    // Unflagged, X's release of a repeat looks like a real one where there is no server to ask.
    QTest::newRow("held, repeats as X sends them") << "1p 1u 1u 1u 1r" << 1 << 4 << 0 << 0;
    QTest::newRow("held, repeats as presses alone") << "1p 1o 1o 1r" << 1 << 1 << 0 << 0;
    QTest::newRow("held, repeats as X sends them, then as presses alone") << "1p 1u 1w 1o 1o 1r" << 1 << 2 << 0 << 0;
    QTest::newRow("down before the window had it") << "1f 1o 1o 1r" << 0 << 1 << 0 << 0;
    QTest::newRow("let go and pressed again") << "1p 1r 1p 1r 1p 1r" << 3 << 3 << 0 << 0;
    QTest::newRow("let go and pressed at once, with no scan code") << "1s 1S 1s 1S" << 2 << 2 << 0 << 0;
    QTest::newRow("held with no scan code") << "1s 1s 1s 1S" << 1 << 1 << 0 << 0;
    QTest::newRow("two held together") << "1p 2p 1f 2f 1o 2o 1r 2f 1p 2r 1r" << 2 << 2 << 1 << 1;
    QTest::newRow("one held while the other is tapped") << "1p 2p 2r 1u 2p 2r 1r" << 1 << 2 << 2 << 2;
    QTest::newRow("let go in another program's window") << "1p 1a 1p 1r" << 2 << 1 << 0 << 0;
    QTest::newRow("held while another program had the focus") << "1p 1a 1f 1o 1r" << 1 << 1 << 0 << 0;
    QTest::newRow("pressed in another program's window, held into this one") << "1h 1o 1o 1r" << 0 << 1 << 0 << 0;
    QTest::newRow("with no scan code, let go in another program's window") << "1s 1a 1s 1S" << 2 << 1 << 0 << 0;
    // Keys with no scan code are told apart by their whole key value.
    QTest::newRow("with no scan code, 1 pressed while F2 is held") << "3s 1s 1S 3S" << 1 << 1 << 0 << 0;
}

void TestHeldKeys::onePressPerHold()
{
    QFETCH(QString, steps);
    CountingWindow window;
    window.resize(100, 100);
    window.show();
    window.requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(&window, patience::milliseconds));
    Keyboard keyboard;
    for (const QString& step : steps.split(u' ')) {
        const Keyboard::Key key = step[0] == u'3' ? Keyboard::Key{Qt::Key_F2, 68, QString()}
                                                  : Keyboard::digit(step[0] == u'2' ? 2 : 1);
        switch (step[1].toLatin1()) {
        case 'p':
            keyboard.press(&window, key);
            break;
        case 'r':
            keyboard.release(&window, key);
            break;
        case 'f':
            keyboard.repeat(&window, key, true);
            break;
        case 'F':
            keyboard.repeatFlaggedPair(&window, key);
            break;
        case 'u':
            keyboard.repeat(&window, key, false);
            break;
        case 'o':
            keyboard.repeatPressOnly(&window, key);
            break;
        case 's':
            keyboard.syntheticPress(&window, key);
            break;
        case 'S':
            keyboard.syntheticRelease(&window, key);
            break;
        case 'w':
            Keyboard::waitOnce();
            break;
        case 'a':
        case 'h':
            Keyboard::focusWindowChanged(nullptr);
            QVERIFY(patience::waitFor([] { return !QGuiApplication::focusWindow(); }));
            if (step[1] == u'h')
                Keyboard::focusWindowChanged(&window, {key.scanCode});
            else
                Keyboard::focusWindowChanged(&window);
            QVERIFY(patience::waitFor([&] { return window.isActive(); }));
            break;
        default:
            QFAIL(qPrintable("no such step: " + step));
        }
    }
    QTEST(window.presses[1], "presses1");
    QTEST(window.releases[1], "releases1");
    QTEST(window.presses[2], "presses2");
    QTEST(window.releases[2], "releases2");
}

VELNARY_TEST_MAIN(TestHeldKeys)
#include "tst_heldkeys.moc"
