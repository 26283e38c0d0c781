#include "support/ApplicationTestMain.h"
// When the announcer speaks, and how often: a message for an active window is said at once;
// one for a window about to be active again waits for its activation, or for a second at the
// most; each message is said once, whatever the window does afterwards.
#include "accessibility/Announcer.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QtTest>

#include <map>

namespace {

// How many times each message was said, as assistive technology is told.
std::map<QString, int> said;
accessibility::Announcer* watched = nullptr;

// With Qt 6.8 and later, an announcement of the announcer's window; before, the announcer's
// notification coming into view.
void collect(QAccessibleEvent* event)
{
    if (!watched)
        return;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    if (event->type() == QAccessible::Announcement && event->object() == watched->parentWidget())
        ++said[static_cast<QAccessibleAnnouncementEvent*>(event)->message()];
#else
    if (event->type() == QAccessible::ObjectShow && event->object() == watched)
        ++said[watched->message()];
#endif
}

// Makes `window` the active one, or another window active in its place.
bool activate(QWidget& window)
{
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window, patience::milliseconds);
}

} // namespace

class TestAnnouncer : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void eachMessageIsSaidOnceAtItsMoment_data();
    void eachMessageIsSaidOnceAtItsMoment();
};

void TestAnnouncer::initTestCase()
{
    QAccessible::installUpdateHandler(collect);
    QAccessible::setActive(true);
    // The toolkit's bridge comes up once the accessibility bus has answered it; until then the
    // announcer says nothing, as it should with nobody listening.
    QVERIFY2(patience::waitFor([] { return QAccessible::isActive(); }), "assistive technology never came up");
}

void TestAnnouncer::eachMessageIsSaidOnceAtItsMoment_data()
{
    // Who is active when the message comes, and what happens next:
    //   "active": the window; it stays so, then loses and gets back the activation (a box);
    //   "back": another window, and the window is active again soon after;
    //   "away": another window, which loses the activation to a third, never to the window.
    QTest::addColumn<QString>("when");
    QTest::addColumn<bool>("saidAtOnce");
    QTest::newRow("the window active") << "active" << true;
    QTest::newRow("another window active, the window next") << "back" << false;
    QTest::newRow("another window active, the window never again") << "away" << false;
}

void TestAnnouncer::eachMessageIsSaidOnceAtItsMoment()
{
    QFETCH(QString, when);
    QFETCH(bool, saidAtOnce);
    said.clear();
    QWidget window;
    QWidget other;
    QWidget third;
    for (QWidget* shown : {&window, &other, &third}) {
        shown->resize(100, 100);
        shown->show();
    }
    auto* announcer = new accessibility::Announcer(&window);
    watched = announcer;
    const auto unwatched = qScopeGuard([] { watched = nullptr; });
    QVERIFY(activate(when == "active" ? window : other));

    announcer->announce("Door3 opened: Goat.");
    QCOMPARE(said["Door3 opened: Goat."], saidAtOnce ? 1 : 0);
    // What an inactive window goes on getting, the pointer passing over it and a repaint, is
    // not its activation.
    for (QEvent::Type type : {QEvent::Enter, QEvent::Leave, QEvent::UpdateRequest}) {
        QEvent passing(type);
        QCoreApplication::sendEvent(&window, &passing);
    }
    QCOMPARE(said["Door3 opened: Goat."], saidAtOnce ? 1 : 0);
    if (when == "back") {
        QVERIFY(activate(window));
        QCOMPARE(said["Door3 opened: Goat."], 1); // said as the window is active again
    } else if (when == "away") {
        QVERIFY(activate(third)); // the other window's loss is not the window's activation
        QCOMPARE(said["Door3 opened: Goat."], 0);
        QVERIFY(patience::waitFor([] { return said["Door3 opened: Goat."] == 1; })); // said after a second
    }
    // Whatever comes and goes later, it is not said again: a box over the window, and away,
    // and the second it would have waited for the window, over.
    QVERIFY(activate(other));
    QVERIFY(activate(window));
    QVERIFY(activate(third));
    auto* wait = announcer->findChild<QTimer*>();
    QVERIFY(wait);
    QVERIFY(patience::waitFor([&] { return !wait->isActive(); }));
    QTest::qWait(0);
    QCOMPARE(said["Door3 opened: Goat."], 1);
    QCOMPARE(said.size(), std::size_t{1});
    // The next message is said as the first was, once.
    QVERIFY(activate(window));
    announcer->announce("Door1 opened: Car.");
    QCOMPARE(said["Door1 opened: Car."], 1);
    QCOMPARE(said["Door3 opened: Goat."], 1);
}

VELNARY_TEST_MAIN(TestAnnouncer)
#include "tst_announcer.moc"
