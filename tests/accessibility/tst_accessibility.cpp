// The window's controls as assistive technology meets them: through the toolkit's
// accessible interfaces, as the AT-SPI bridge reads them.
#include "support/ApplicationTestMain.h"
#include "Varo_Unit.h"
#include "accessibility/Announcer.h"
#include "controls/CoverPanel.h"
#include "controls/OpaqueLabel.h"
#include "controls/PictureBox.h"
#include "accessibility/AtspiObjects.h"
#include "controls/PositionedBox.h"
#include "controls/SpeedButton.h"
#include "rules/RandomSource.h"
#include "support/JpegFixtures.h"
#include "support/QueuedEvents.h"
#include "support/ModalWatcher.h"
#include "support/ScriptedSource.h"

#include <QAccessible>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTranslator>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// What a door's cover or picture tells assistive technology now: everything a client
// could read of it, but where it stands, which is fixed.
QString toldBy(QObject* object)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
    QAccessibleInterface* parent = iface->parent(); // none while the window is being destroyed
    QString told = object->objectName() + QString(" #%1 in %2").arg(parent ? parent->indexOfChild(iface) : -1).arg(object->parent()->objectName());
    told += QString(" role %1 name '%2' description '%3' invisible %4 offscreen %5 disabled %6 rect %7,%8 %9x%10")
                .arg(iface->role())
                .arg(iface->text(QAccessible::Name), iface->text(QAccessible::Description))
                .arg(iface->state().invisible)
                .arg(iface->state().offscreen)
                .arg(iface->state().disabled)
                .arg(iface->rect().x()).arg(iface->rect().y()).arg(iface->rect().width()).arg(iface->rect().height());
    if (QAccessibleImageInterface* image = iface->imageInterface())
        told += QString(" image '%1' %2x%3 at %4,%5").arg(image->imageDescription()).arg(image->imageSize().width())
                    .arg(image->imageSize().height()).arg(image->imagePosition().x()).arg(image->imagePosition().y());
    return told;
}

bool isDoorControl(QObject* object)
{
    return qobject_cast<controls::CoverPanel*>(object) || qobject_cast<controls::PictureBox*>(object);
}

// What the toolkit's accessibility sent, while the test listens; of the doors' covers and
// pictures, also what each told at that moment.
std::vector<std::pair<QObject*, QAccessible::Event>> sent;
QStringList heardOfDoors;
void collect(QAccessibleEvent* event)
{
    sent.emplace_back(event->object(), event->type());
    if (isDoorControl(event->object()))
        heardOfDoors << QString("event %1: ").arg(event->type()) + toldBy(event->object());
}

// All that the doors' covers and pictures tell now.
QStringList toldByDoors(TZodov& window)
{
    QStringList told;
    for (int door = 0; door < 3; ++door)
        told << toldBy(window.cover(door)) << toldBy(window.picture(door));
    return told;
}

// Showing, as AT-SPI tells it: visible and not off the screen.
bool showing(QAccessibleInterface* iface)
{
    return !iface->state().invisible && !iface->state().offscreen;
}

bool wasSent(QObject* object, QAccessible::Event type)
{
    return std::any_of(sent.begin(), sent.end(), [&](const auto& e) { return e.first == object && e.second == type; });
}

QAccessibleInterface* accessible(QObject* object)
{
    return QAccessible::queryAccessibleInterface(object);
}

QStringList actionsOf(QAccessibleInterface* iface)
{
    return iface->actionInterface() ? iface->actionInterface()->actionNames() : QStringList();
}

} // namespace

class TestAccessibility : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void controlsAsAssistiveTechnologySeesThem_data();
    void controlsAsAssistiveTechnologySeesThem();
    void talliesAreReadWithTheirLabels_data();
    void talliesAreReadWithTheirLabels();
    void pressActionIsToldInThePlayersLanguage();
    void coveredPicturesTellNothing();
    void layingAGameTellsNothingOfTheCar_data();
    void layingAGameTellsNothingOfTheCar();
    void pressActionsPlayAWholeGame();
    void pressActionWorksOnlyOnAShowingControl();
    void changesAreSent();
    void visibleGoesWithShowingOnTheBus();
    void eachMomentIsAnnounced();
    void errorBoxIsAnAlert();

private:
    QTemporaryDir dir_;
    std::unique_ptr<ScriptedSource> source_;
    std::unique_ptr<rules::ScopedRandomSource> scoped_;
    std::unique_ptr<TZodov> window_;
};

void TestAccessibility::initTestCase()
{
    app::setUpApplication();
    QVERIFY(dir_.isValid());
    QVERIFY(QDir::setCurrent(dir_.path()));
    fixtures::writeFile("varo.jpeg", fixtures::solidJpeg(300, 200, QColor(90, 160, 60)));
    fixtures::writeFile("car.jpeg", fixtures::solidJpeg(200, 300, QColor(30, 60, 200)));
    QAccessible::installUpdateHandler(collect);
    QAccessible::setActive(true);
}

void TestAccessibility::init()
{
    source_ = std::make_unique<ScriptedSource>();
    source_->push(1); // the car behind door 2
    source_->push(0); // a first pick on it: the host opens door 1
    scoped_ = std::make_unique<rules::ScopedRandomSource>(*source_);
    window_ = std::make_unique<TZodov>();
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    QVERIFY(patience::waitFor([&] { return !window_->readingPictures(); })); // the files, read beside the window
    sent.clear();
}

void TestAccessibility::cleanup()
{
    window_.reset();
    scoped_.reset();
    source_.reset();
}

void TestAccessibility::controlsAsAssistiveTechnologySeesThem_data()
{
    QTest::addColumn<QString>("control"); // object name; empty: the window
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<bool>("showing");

    const QStringList press{QAccessibleActionInterface::pressAction()};
    QTest::newRow("window") << "" << int(QAccessible::Window) << "Velnary" << QStringList() << true;
    for (const char* door : {"door1", "door2", "door3"})
        QTest::newRow(door) << door << int(QAccessible::Button) << QString(door).replace("door", "Door") << press << true;
    QTest::newRow("Exit") << "SpeedButton1" << int(QAccessible::Button) << "Exit" << press << true;
    QTest::newRow("Reset Statistics") << "reset" << int(QAccessible::Button) << "Reset Statistics" << press << true;
    QTest::newRow("prompt") << "Choose_text" << int(QAccessible::StaticText) << "Choose a door:" << QStringList() << true;
    QTest::newRow("hidden prompt") << "change_text" << int(QAccessible::StaticText) << "Wanna Change?" << QStringList() << false;
    QTest::newRow("Statistics") << "Label1" << int(QAccessible::StaticText) << "Statistics:" << QStringList() << true;
    QTest::newRow("Won games") << "info_a" << int(QAccessible::StaticText) << "Won games" << QStringList() << true;
    QTest::newRow("Lost games") << "info_b" << int(QAccessible::StaticText) << "Lost games" << QStringList() << true;
    QTest::newRow("Total games") << "total" << int(QAccessible::StaticText) << "Total games:" << QStringList() << true;
    QTest::newRow("won tally") << "a_text" << int(QAccessible::StaticText) << "?" << QStringList() << true;
    // A covered picture is not showing and has no name: nothing tells where the car is.
    for (const char* picture : {"pic_door1", "pic_door2", "pic_door3"})
        QTest::newRow(picture) << picture << int(QAccessible::Graphic) << "" << QStringList() << false;
}

void TestAccessibility::controlsAsAssistiveTechnologySeesThem()
{
    QFETCH(QString, control);
    QFETCH(int, role);
    QFETCH(QString, name);
    QFETCH(QStringList, actions);
    QFETCH(bool, showing);
    QObject* object = control.isEmpty() ? static_cast<QObject*>(window_.get()) : window_->findChild<QWidget*>(control);
    QVERIFY(object);
    QAccessibleInterface* iface = accessible(object);
    QVERIFY(iface);
    QCOMPARE(int(iface->role()), role);
    QCOMPARE(iface->text(QAccessible::Name), name);
    QCOMPARE(actionsOf(iface), actions);
    QCOMPARE(::showing(iface), showing);

    // The window's controls are clicked, never focused: only the window takes keys.
    if (!control.isEmpty())
        QVERIFY(!iface->state().focusable);
    if (role == QAccessible::StaticText) {
        QVERIFY(iface->textInterface());
        QCOMPARE(iface->textInterface()->text(0, iface->textInterface()->characterCount()), name);
    }
    // The keys that press the doors and Exit are told with their press actions.
    QStringList keys;
    if (control == "SpeedButton1")
        keys = QStringList{"E"};
    else if (control.startsWith("door"))
        keys = QStringList{control.right(1)};
    if (iface->actionInterface())
        QCOMPARE(iface->actionInterface()->keyBindingsForAction(QAccessibleActionInterface::pressAction()), keys);
}

void TestAccessibility::talliesAreReadWithTheirLabels_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("number");
    QTest::newRow("won") << "info_a" << "a_text";
    QTest::newRow("lost") << "info_b" << "b_text";
    QTest::newRow("total") << "total" << "c_text";
}

void TestAccessibility::talliesAreReadWithTheirLabels()
{
    QFETCH(QString, label);
    QFETCH(QString, number);
    QAccessibleInterface* labelIface = accessible(window_->findChild<QWidget*>(label));
    QAccessibleInterface* numberIface = accessible(window_->findChild<QWidget*>(number));
    const auto labelledBy = numberIface->relations(QAccessible::Label);
    QCOMPARE(labelledBy.size(), 1);
    QCOMPARE(labelledBy.first().first->object(), labelIface->object());
    const auto labelFor = labelIface->relations(QAccessible::Labelled);
    QCOMPARE(labelFor.size(), 1);
    QCOMPARE(labelFor.first().first->object(), numberIface->object());
    // Each relation goes one way only: the label labels, the number is labelled.
    QVERIFY(labelIface->relations(QAccessible::Label).isEmpty());
    QVERIFY(numberIface->relations(QAccessible::Labelled).isEmpty());
    // A label's name and value are its caption; it has no description.
    const QString caption = window_->findChild<controls::OpaqueLabel*>(label)->caption();
    QCOMPARE(labelIface->text(QAccessible::Name), caption);
    QCOMPARE(labelIface->text(QAccessible::Value), caption);
    QCOMPARE(labelIface->text(QAccessible::Description), QString());
    // Its text has no attributes, over the whole of it, wherever a client asks.
    int start = -1;
    int end = -1;
    QCOMPARE(labelIface->textInterface()->attributes(1, &start, &end), QString());
    QCOMPARE(start, 0);
    QCOMPARE(end, int(caption.size()));
}

// The press action is named and described in the player's language, by the game's own
// catalogue: the toolkit's has no Swedish on every release.
void TestAccessibility::pressActionIsToldInThePlayersLanguage()
{
    QTranslator swedish;
    QVERIFY(swedish.load(QStringLiteral("velnary_sv"), QStringLiteral(":/languages")));
    QCoreApplication::installTranslator(&swedish);
    const auto english = qScopeGuard([&] { QCoreApplication::removeTranslator(&swedish); });
    for (QWidget* control : {static_cast<QWidget*>(window_->cover(0)), window_->findChild<QWidget*>("SpeedButton1")}) {
        QAccessibleActionInterface* action = accessible(control)->actionInterface();
        const QString press = QAccessibleActionInterface::pressAction();
        QCOMPARE(action->actionNames(), QStringList{press});
        QCOMPARE(action->localizedActionName(press), QString::fromUtf8("Tryck"));
        QCOMPARE(action->localizedActionDescription(press), QString::fromUtf8("Utlöser åtgärden"));
    }
}

void TestAccessibility::coveredPicturesTellNothing()
{
    // Door 1 picked: the host opens door 3 (the car is behind door 2).
    accessible(window_->cover(0))->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QVERIFY(patience::waitFor([&] { return window_->cover(2)->isHidden(); }));
    QAccessibleInterface* opened = accessible(window_->picture(2));
    QVERIFY(showing(opened));
    QCOMPARE(opened->text(QAccessible::Name), QString("Goat"));
    QVERIFY(opened->imageInterface());
    QCOMPARE(opened->imageInterface()->imageSize(), QSize(129, 86)); // 300 x 200 fitted into 129 x 145
    QVERIFY(wasSent(window_->picture(2), QAccessible::ObjectShow));
    QAccessibleInterface* car = accessible(window_->picture(1));
    QVERIFY(!showing(car));
    QCOMPARE(car->text(QAccessible::Name), QString());
    QCOMPARE(car->imageInterface()->imageSize(), QSize(0, 0));
    // The picked cover is told apart by more than its colour.
    QCOMPARE(accessible(window_->cover(0))->text(QAccessible::Description), QString("Picked"));
    QCOMPARE(accessible(window_->cover(1))->text(QAccessible::Description), QString());
}

void TestAccessibility::layingAGameTellsNothingOfTheCar_data()
{
    QTest::addColumn<bool>("laterGame");
    QTest::addColumn<QString>("failingFile"); // empty: both pictures load
    for (const bool later : {false, true}) {
        const QByteArray game = later ? "a later game" : "the first game";
        QTest::newRow(game + ", pictures loaded") << later << QString();
        QTest::newRow(game + ", no goat picture") << later << QString("varo.jpeg");
        QTest::newRow(game + ", no car picture") << later << QString("car.jpeg");
    }
}

void TestAccessibility::layingAGameTellsNothingOfTheCar()
{
    // From the moment a game is laid to the first pick, assistive technology must hear and
    // read the same whichever door hides the car.
    QFETCH(bool, laterGame);
    QFETCH(QString, failingFile);
    cleanup(); // this test builds a window for each place of the car
    QStringList heard[3];
    for (int car = 0; car < 3; ++car) {
        ScriptedSource source;
        rules::ScopedRandomSource scoped(source);
        ModalWatcher boxes;
        // The earlier game is always the same: car behind door 2, door 1 picked and kept.
        source.push(laterGame ? 1 : car);
        if (!laterGame && !failingFile.isEmpty())
            QFile::remove(failingFile);
        heardOfDoors.clear();
        TZodov window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The earlier game's files are read beside the window before it is played, so that
        // what its opened doors tell is the same every time.
        QVERIFY(patience::waitFor([&] { return !window.readingPictures(); }));
        if (laterGame) {
            window.cover(0)->click(); // the host opens door 3
            source.push(car);
            heardOfDoors.clear();
            if (!failingFile.isEmpty())
                boxes.whileUp([&](const ModalWatcher::Seen&) { QFile::remove(failingFile); });
            window.cover(0)->click();
        }
        const std::size_t boxesUp = (laterGame ? 1 : 0) + (failingFile.isEmpty() ? 0 : 1);
        QCOMPARE(boxes.waitUntilSeen(boxesUp), boxesUp);
        QVERIFY(patience::waitFor([&] { return QApplication::activeModalWidget() == nullptr; }));
        QCOMPARE(window.game().carDoor, car);
        heard[car] = heardOfDoors + QStringList{"---- then read:"} + toldByDoors(window);
        fixtures::writeFile("varo.jpeg", fixtures::solidJpeg(300, 200, QColor(90, 160, 60)));
        fixtures::writeFile("car.jpeg", fixtures::solidJpeg(200, 300, QColor(30, 60, 200)));
    }
    QVERIFY(!heard[0].isEmpty());
    QCOMPARE(heard[1].join('\n'), heard[0].join('\n'));
    QCOMPARE(heard[2].join('\n'), heard[0].join('\n'));
}

void TestAccessibility::pressActionsPlayAWholeGame()
{
    ModalWatcher boxes;
    bool boxRead = false;
    boxes.whileUp([&](const ModalWatcher::Seen&) {
        // The result box: an alert with its text, its OK pressable.
        auto* box = qobject_cast<controls::PositionedMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        QAccessibleInterface* alert = accessible(box);
        QCOMPARE(alert->role(), QAccessible::AlertMessage);
        QCOMPARE(alert->text(QAccessible::Description), QString("You win!"));
        QAccessibleInterface* ok = accessible(box->okButton());
        QCOMPARE(ok->text(QAccessible::Name), QString("OK"));
        QVERIFY(actionsOf(ok).contains(QAccessibleActionInterface::pressAction()));
        QCOMPARE(accessible(box->textLabel())->text(QAccessible::Name), QString("You win!"));
        boxRead = true;
    });
    auto press = [&](QWidget* control) {
        accessible(control)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    };
    press(window_->cover(1)); // the car's door: the host tosses a coin (0) and opens door 1
    QVERIFY(patience::waitFor([&] { return window_->cover(0)->isHidden(); }));
    QVERIFY(window_->ui().change_text->isVisible());
    QCOMPARE(window_->cover(1)->color(), QColor(255, 0, 0));
    press(window_->cover(1)); // stay
    QVERIFY(boxes.waitUntilSeen(1) >= 1);
    QVERIFY(boxRead);
    // The next game is laid: no cover is told as picked any more.
    for (int door = 0; door < 3; ++door)
        QCOMPARE(accessible(window_->cover(door))->text(QAccessible::Description), QString());
    QCOMPARE(accessible(window_->ui().a_text)->text(QAccessible::Name), QString("1"));
    QCOMPARE(accessible(window_->ui().c_text)->text(QAccessible::Name), QString("1"));
    press(window_->ui().reset);
    QVERIFY(patience::waitFor([&] { return window_->ui().a_text->caption() == "?"; }));
    press(window_->ui().SpeedButton1);
    QVERIFY(patience::waitFor([&] { return !window_->isVisible(); }));
}

void TestAccessibility::pressActionWorksOnlyOnAShowingControl()
{
    accessible(window_->cover(0))->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QVERIFY(patience::waitFor([&] { return window_->cover(2)->isHidden(); }));
    // The host's door is hidden: pressing it does nothing, as a click on its place would not.
    ModalWatcher boxes;
    accessible(window_->cover(2))->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QVERIFY(runQueuedEvents());
    QVERIFY(boxes.seen.empty());
    QVERIFY(window_->game().changeAsked());
}

void TestAccessibility::changesAreSent()
{
    accessible(window_->cover(0))->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QVERIFY(patience::waitFor([&] { return window_->cover(2)->isHidden(); }));
    QVERIFY(wasSent(window_->cover(2), QAccessible::ObjectHide));
    QVERIFY(wasSent(window_->ui().change_text, QAccessible::ObjectShow));
    QVERIFY(wasSent(window_->ui().Choose_text, QAccessible::ObjectHide));
    sent.clear();
    window_->ui().a_text->setCaption("3");
    QVERIFY(wasSent(window_->ui().a_text, QAccessible::NameChanged));
    QVERIFY(wasSent(window_->ui().a_text, QAccessible::TextUpdated));
    // The same caption again changes nothing, and tells nothing.
    sent.clear();
    window_->ui().a_text->setCaption("3");
    QVERIFY(!wasSent(window_->ui().a_text, QAccessible::NameChanged));
    QVERIFY(!wasSent(window_->ui().a_text, QAccessible::TextUpdated));
}

namespace {

// The "visible" state changes told on the accessibility bus, as a client hears them.
class VisibleChanges : public QObject {
    Q_OBJECT
public:
    QStringList heard; // "PATH 1" or "PATH 0"
public slots:
    void stateChanged(const QDBusMessage& message)
    {
        const QList<QVariant> arguments = message.arguments();
        if (arguments.size() >= 2 && arguments[0].toString() == QStringLiteral("visible"))
            heard << message.path() + u' ' + QString::number(arguments[1].toInt());
    }
};

QString pathOf(QObject* object)
{
    return accessibility::atspiPathOf(QAccessible::queryAccessibleInterface(object));
}

} // namespace

// A client keeps the "visible" state it was told: it is told with "showing" whenever a door's
// cover goes or comes back, and for the picture each uncovers or covers.
void TestAccessibility::visibleGoesWithShowingOnTheBus()
{
    QDBusConnection bus(QStringLiteral("a11y"));
    QVERIFY2(bus.isConnected(), "the toolkit's bridge has no connection to the accessibility bus");
    VisibleChanges changes;
    QVERIFY(bus.connect(QString(), QString(), QStringLiteral("org.a11y.atspi.Event.Object"), QStringLiteral("StateChanged"),
                        &changes, SLOT(stateChanged(QDBusMessage))));
    const auto disconnected = qScopeGuard([&] {
        bus.disconnect(QString(), QString(), QStringLiteral("org.a11y.atspi.Event.Object"), QStringLiteral("StateChanged"),
                       &changes, SLOT(stateChanged(QDBusMessage)));
    });
    accessible(window_->cover(0))->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QVERIFY(patience::waitFor([&] { return window_->cover(2)->isHidden(); }));
    const QString cover = pathOf(window_->cover(2)) + " 0";
    const QString picture = pathOf(window_->picture(2)) + " 1";
    QVERIFY2(patience::waitFor([&] { return changes.heard.contains(cover) && changes.heard.contains(picture); }),
             qPrintable("heard: " + changes.heard.join(", ")));
    // The cover comes back with the next game: told visible again, and its picture not.
    const QStringList whenOpened = std::exchange(changes.heard, {});
    window_->cover(2)->show();
    const QString coverBack = pathOf(window_->cover(2)) + " 1";
    const QString pictureCovered = pathOf(window_->picture(2)) + " 0";
    QVERIFY2(patience::waitFor([&] { return changes.heard.contains(coverBack) && changes.heard.contains(pictureCovered); }),
             qPrintable("heard: " + changes.heard.join(", ")));
    // Nothing else is told of the doors than what changed, either time. What was told as the
    // door opened was all heard before this, since the bus keeps the order.
    for (const QString& told : changes.heard)
        QVERIFY2(told == coverBack || told == pictureCovered, qPrintable("told also: " + told));
    QStringList doors;
    for (int door = 0; door < 3; ++door)
        doors << pathOf(window_->cover(door)) + u' ' << pathOf(window_->picture(door)) + u' ';
    for (const QString& told : whenOpened) {
        const bool ofADoor = std::any_of(doors.begin(), doors.end(), [&](const QString& d) { return told.startsWith(d); });
        QVERIFY2(!ofADoor || told == cover || told == picture, qPrintable("told also as the door opened: " + told));
    }
    // A widget of another window is the toolkit's alone to tell. The cover hidden after it is
    // heard after whatever was told of it, since the bus keeps the order.
    changes.heard.clear();
    QWidget loose;
    auto* inside = new QLabel(QStringLiteral("x"), &loose);
    loose.show();
    inside->hide();
    inside->show();
    window_->cover(2)->hide();
    const QString coverGone = pathOf(window_->cover(2)) + " 0";
    QVERIFY2(patience::waitFor([&] { return changes.heard.contains(coverGone); }),
             qPrintable("heard: " + changes.heard.join(", ")));
    for (const QString& told : changes.heard)
        QVERIFY2(told.startsWith(pathOf(window_->cover(2))) || told.startsWith(pathOf(window_->picture(2))),
                 qPrintable("told also: " + told));
}

void TestAccessibility::eachMomentIsAnnounced()
{
    auto* announcer = window_->findChild<accessibility::Announcer*>();
    QVERIFY(announcer);
    QVERIFY(announcer->isHidden()); // nothing on the screen, nothing to review
    QCOMPARE(accessible(announcer)->role(), QAccessible::Notification);
    window_->cover(0)->click(); // the car is behind door 2: the host opens door 3
    QCOMPARE(announcer->message(), QString("Door3 opened: Goat. Wanna Change?"));
    QCOMPARE(accessible(announcer)->text(QAccessible::Name), announcer->message());
    ModalWatcher boxes;
    QString whileUp;
    boxes.whileUp([&](const ModalWatcher::Seen&) { whileUp = announcer->message(); });
    source_->push(0); // the next game's car
    window_->cover(1)->click();
    QCOMPARE(boxes.waitUntilSeen(1), std::size_t{1});
    QCOMPARE(whileUp, QString("Door2 opened: Car. You win!"));
    QCOMPARE(announcer->message(), QString("Won games 1, Lost games 0, Total games: 1"));
    window_->ui().reset->click();
    QCOMPARE(announcer->message(), QString("Statistics reset."));
    QVERIFY(announcer->isHidden());
}

void TestAccessibility::errorBoxIsAnAlert()
{
    QFile::remove("car.jpeg");
    ModalWatcher boxes;
    bool read = false;
    boxes.whileUp([&](const ModalWatcher::Seen& seen) {
        QAccessibleInterface* alert = accessible(QApplication::activeModalWidget());
        QCOMPARE(alert->role(), QAccessible::AlertMessage);
        QVERIFY(seen.text.startsWith("Cannot open file"));
        bool textRead = false, okPressable = false;
        std::function<void(QAccessibleInterface*)> look = [&](QAccessibleInterface* node) {
            textRead |= node->role() == QAccessible::StaticText && node->text(QAccessible::Name) == seen.text;
            okPressable |= node->role() == QAccessible::Button && node->text(QAccessible::Name) == "OK" &&
                           actionsOf(node).contains(QAccessibleActionInterface::pressAction());
            for (int i = 0; i < node->childCount(); ++i)
                look(node->child(i));
        };
        look(alert);
        QVERIFY(textRead);
        QVERIFY(okPressable);
        read = true;
    });
    TZodov window; // the car picture cannot be opened: told once the game is laid
    QVERIFY(boxes.waitUntilSeen(1) >= 1);
    QVERIFY(read);
    fixtures::writeFile("car.jpeg", fixtures::solidJpeg(200, 300, QColor(30, 60, 200)));
}

VELNARY_TEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
