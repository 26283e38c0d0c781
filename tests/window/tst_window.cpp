#include "support/ApplicationTestMain.h"
#include "Varo_Unit.h"
#include "pictures/JpegPicture.h"
#include "app/Application.h"
#include "controls/CoverPanel.h"
#include "app/DesignFonts.h"
#include "controls/OpaqueLabel.h"
#include "controls/PictureBox.h"
#include "controls/SpeedButton.h"
#include "rules/RandomSource.h"
#include "pictures/PictureLanes.h"
#include "support/DoorPictures.h"
#include "support/JpegFixtures.h"
#include "support/Keyboard.h"
#include "support/QueuedEvents.h"
#include "support/ModalWatcher.h"
#include "support/ScriptedSource.h"
#include "support/StepLatch.h"

#include <QAccessible>
#include <QFontInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdint>
#include <memory>
#include <sys/stat.h>
#include <vector>

#include <jerror.h>

namespace {

const QColor green(192, 220, 192);
const QColor red(255, 0, 0);
const QColor goatColor(90, 160, 60);
const QColor carColor(30, 60, 200);

QStringList warnings;
void collectWarnings(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    // The offscreen test platform cannot pass on size hints and says so; that is no fault of the window.
    if (type != QtDebugMsg && type != QtInfoMsg && !message.contains("propagateSizeHints"))
        warnings << message;
}

} // namespace

class TestWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void layoutAtFirstSight_data();
    void layoutAtFirstSight();
    void firstGameIsPlayableAfterAFailedLoad();
    void carMovesEveryGameWhileTheGoatPictureFails();
    void aGamesFailedFilesAreToldInOneBoxTheGoatsFirst();
    void everyDoorShowsThisGamesPictureAfterAFailedLoad_data();
    void everyDoorShowsThisGamesPictureAfterAFailedLoad();
    void windowFontMeasuresTheDesignTextHeight();
    void everyBindingResolvesAndRuns_data();
    void everyBindingResolvesAndRuns();
    void scalingFollowsTheTextHeight_data();
    void scalingFollowsTheTextHeight();

    void wholeGames_data();
    void wholeGames();
    void resetDuringTheChangePhaseKeepsTheGame();
    void onlyTheBoxesAreNativeWindows();
    void doubleClickMakesOnlyTheFirstPick();
    void theHostsDoorCannotBePicked();
    void theWindowHoldsTheFocusAtFirstAndAfterABox();
    void pressActionUnderABoxDoesNothing_data();
    void pressActionUnderABoxDoesNothing();
    void heldDoorKeyPicksOnce_data();
    void heldDoorKeyPicksOnce();
    void heldReturnDismissesOneBox_data();
    void heldReturnDismissesOneBox();
    void keyLetGoInAnotherWindowPicksAgain();
    void frameCloseUnderABoxDoesNothing_data();
    void frameCloseUnderABoxDoesNothing();
    void disabledCoverIgnoresClicks();
    void doorKeysPickAsClicksDo_data();
    void doorKeysPickAsClicksDo();
    void exitKeyClosesAtOnce_data();
    void exitKeyClosesAtOnce();
    void unreadableCarPictureBetweenGames();
    void pictureFilesAreReadAtEveryGame();
    void pictureFilesTurnStrangeBetweenGames_data();
    void pictureFilesTurnStrangeBetweenGames();
    void decodingErrorIsShownOnceAfterThePaint();
    void folderNamesAreShownAsWritten();
    void workingFolderRemovedDuringPlay();
    void onlyUncoveredPicturesAreDecoded();
    void aDecodingThatCannotFitBesideItsGamesFilesIsRefused();

private:
    std::unique_ptr<TZodov> openWindow();
    void pick(TZodov& window, int door);
    QStringList tallies(TZodov& window);
    QColor shownBehind(TZodov& window, int door);

    QTemporaryDir dir_;
    std::unique_ptr<ScriptedSource> source_;
    std::unique_ptr<rules::ScopedRandomSource> scoped_;
};

void TestWindow::initTestCase()
{
    app::setUpApplication();
    QVERIFY(dir_.isValid());
    QVERIFY(QDir::setCurrent(dir_.path()));
}

void TestWindow::init()
{
    fixtures::writeFile("varo.jpeg", fixtures::solidJpeg(300, 200, goatColor));
    fixtures::writeFile("car.jpeg", fixtures::solidJpeg(200, 300, carColor));
    source_ = std::make_unique<ScriptedSource>();
    scoped_ = std::make_unique<rules::ScopedRandomSource>(*source_);
}

void TestWindow::cleanup()
{
    scoped_.reset();
    source_.reset();
}

std::unique_ptr<TZodov> TestWindow::openWindow()
{
    warnings.clear();
    const auto previous = qInstallMessageHandler(collectWarnings);
    auto window = std::make_unique<TZodov>();
    qInstallMessageHandler(previous);
    if (!warnings.isEmpty())
        qWarning() << "warnings while building the window:" << warnings;
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window.get(), patience::milliseconds))
        qWarning("the window did not become active");
    // The first game's files are read beside the window: a test that changes them next
    // means the next game's.
    if (!patience::waitFor([&] { return !window->readingPictures(); }))
        qWarning("the first game's pictures were not read");
    return window;
}

void TestWindow::pick(TZodov& window, int door)
{
    // Through the window system, where the cover belongs: a hidden cover gets nothing.
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, Qt::NoModifier, window.cover(door)->geometry().center());
}

QStringList TestWindow::tallies(TZodov& window)
{
    return {window.ui().a_text->caption(), window.ui().b_text->caption(), window.ui().c_text->caption()};
}

// What a door shows once its cover goes: the middle of its picture, drawn over the window's
// cream, once the files are read and the picture decoded beside the window.
QColor TestWindow::shownBehind(TZodov& window, int door)
{
    controls::PictureBox* box = window.picture(door);
    QImage drawn(box->size(), QImage::Format_RGB32);
    const auto render = [&] {
        drawn.fill(window.palette().color(QPalette::Window));
        box->render(&drawn, QPoint(), QRegion(), QWidget::DrawChildren);
    };
    if (!patience::waitFor([&] { return !window.readingPictures(); }))
        qWarning("the pictures were not read");
    render(); // the first sight starts the decoding
    if (!patience::waitFor([&] { return !box->decoding(); }))
        qWarning("the picture was not decoded");
    render();
    return drawn.pixelColor(drawn.rect().center());
}

// ---- layout ----

void TestWindow::layoutAtFirstSight_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QRect>("place");       // designed; labels may differ in width by up to 4 px
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("underline");
    QTest::addColumn<QColor>("color");      // invalid: the window's cream
    QTest::addColumn<QColor>("fontColor");  // invalid: the window text colour
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("enabled");

    const QString picture = "PictureBox", label = "OpaqueLabel", button = "SpeedButton", panel = "CoverPanel";
    const QString sans = "DejaVu Sans Condensed", calibri = "Carlito";
    const QColor none;
    auto row = [&](const char* name, const QString& kind, QRect place, const QString& caption, const QString& family,
                   int size, bool bold, bool underline, QColor color, QColor fontColor, bool shown, bool enabled) {
        QTest::newRow(name) << QString(name) << kind << place << caption << family << size << bold << underline << color
                            << fontColor << shown << enabled;
    };
    row("pic_door1", picture, {48, 56, 129, 145}, "", sans, 11, false, false, none, none, true, true);
    row("pic_door2", picture, {200, 56, 129, 145}, "", sans, 11, false, false, none, none, true, true);
    row("pic_door3", picture, {352, 56, 129, 145}, "", sans, 11, false, false, none, none, true, true);
    row("Choose_text", label, {96, 16, 151, 29}, "Choose a door:", calibri, 24, true, false, QColor(255, 255, 255),
        QColor(128, 128, 128), true, true);
    row("SpeedButton1", button, {40, 224, 449, 41}, "&Exit", sans, 11, false, false, none, none, true, true);
    row("Label1", label, {32, 288, 45, 13}, "Statistics:", sans, 11, false, true, none, none, true, true);
    row("a_text", label, {112, 312, 8, 13}, "?", sans, 11, true, false, none, none, true, true);
    row("info_a", label, {32, 312, 57, 13}, "Won games", sans, 11, false, false, none, none, true, true);
    row("change_text", label, {280, 16, 161, 29}, "Wanna Change?", calibri, 24, true, false, none, red, false, true);
    row("info_b", label, {32, 328, 54, 13}, "Lost games", sans, 11, false, false, none, none, true, true);
    row("b_text", label, {112, 328, 8, 13}, "?", sans, 11, true, false, none, none, true, true);
    row("total", label, {32, 352, 74, 13}, "Total games:", sans, 11, true, false, none, none, true, true);
    row("c_text", label, {112, 352, 8, 13}, "?", sans, 11, true, false, none, none, true, true);
    row("reset", button, {32, 376, 105, 33}, "Reset Statistics", sans, 11, false, false, none, none, true, true);
    row("door1", panel, {40, 48, 145, 161}, "Door1", sans, 11, false, false, green, none, true, true);
    row("door2", panel, {192, 48, 145, 161}, "Door2", sans, 11, false, false, green, none, true, true);
    row("door3", panel, {344, 48, 145, 161}, "Door3", sans, 11, false, false, green, none, true, true);
}

void TestWindow::layoutAtFirstSight()
{
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(QRect, place);
    QFETCH(QString, caption);
    QFETCH(QString, family);
    QFETCH(int, pixelSize);
    QFETCH(bool, bold);
    QFETCH(bool, underline);
    QFETCH(QColor, color);
    QFETCH(QColor, fontColor);
    QFETCH(bool, shown);
    QFETCH(bool, enabled);

    source_->push(0);
    auto window = openWindow();
    QCOMPARE(window->windowTitle(), QString("Velnary"));
    QCOMPARE(window->size(), QSize(523, 435));
    QCOMPARE(window->pos(), QPoint(192, 125));
    QCOMPARE(window->palette().color(QPalette::Window), QColor(255, 251, 240));

    auto* control = window->findChild<QWidget*>(name);
    QVERIFY(control);
    QCOMPARE(QString(control->metaObject()->className()), "controls::" + kind);
    QCOMPARE(control->parentWidget(), window.get());
    QCOMPARE(control->pos(), place.topLeft());
    if (kind == "OpaqueLabel") {
        QCOMPARE(control->height(), place.height());
        QVERIFY2(std::abs(control->width() - place.width()) <= 4, qPrintable(QString::number(control->width())));
    } else {
        QCOMPARE(control->size(), place.size());
    }
    if (!caption.isEmpty())
        QCOMPARE(control->property("caption").toString(), caption);
    QCOMPARE(QFontInfo(control->font()).family(), family);
    QCOMPARE(control->font().pixelSize(), pixelSize);
    QCOMPARE(control->font().bold(), bold);
    QCOMPARE(control->font().underline(), underline);
    if (kind == "OpaqueLabel" || kind == "CoverPanel")
        QCOMPARE(control->property("color").value<QColor>(), color);
    if (kind == "OpaqueLabel")
        QCOMPARE(control->property("fontColor").value<QColor>(), fontColor);
    QCOMPARE(control->isVisible(), shown);
    QCOMPARE(control->isEnabled(), enabled);
    QCOMPARE(control->focusPolicy(), Qt::NoFocus);
}

void TestWindow::firstGameIsPlayableAfterAFailedLoad()
{
    QFile::remove("varo.jpeg");
    source_->push(2); // the car is placed all the same
    ModalWatcher boxes;
    auto window = openWindow();
    QCOMPARE(boxes.waitUntilSeen(1), std::size_t{1});
    const auto& error = boxes.seen.front();
    QCOMPARE(error.name, QString("errorBox"));
    QCOMPARE(error.text, QString("Cannot open file \"%1/varo.jpeg\". No such file or directory.").arg(dir_.path()));
    QCOMPARE(error.title, QString("tst_window"));
    QCOMPARE(error.icon, QMessageBox::Critical);

    // After the box the game is laid: car placed, covers enabled, the prompt up. The doors
    // whose picture failed show what their controls hold: nothing, in the first game.
    QCOMPARE(source_->draws, std::vector<std::int32_t>({3}));
    QCOMPARE(window->game().carDoor, 2);
    for (int door = 0; door < 3; ++door) {
        QVERIFY(window->cover(door)->isVisible());
        QVERIFY(window->cover(door)->isEnabled());
    }
    QVERIFY(window->ui().Choose_text->isVisible());
    QVERIFY(!window->ui().change_text->isVisible());
    QVERIFY(!window->picture(0)->graphic());
    QVERIFY(window->picture(2)->graphic()); // the car loaded
    QVERIFY(window->isVisible());

    // And it plays: the host opens the other goat door, the switch is told won.
    pick(*window, 0);
    QVERIFY(window->game().changeAsked());
    QVERIFY(!window->cover(1)->isVisible());
    source_->push(0); // the next game's car
    pick(*window, 2);
    QCOMPARE(boxes.waitUntilSeen(3), std::size_t{3});
    QCOMPARE(boxes.seen[1].text, QString("You win!"));
    QCOMPARE(boxes.seen[2].name, QString("errorBox")); // the next game fails to load too
    QCOMPARE(tallies(*window), QStringList({"1", "0", "1"}));
}

void TestWindow::carMovesEveryGameWhileTheGoatPictureFails()
{
    source_->push(0);
    auto window = openWindow();
    QFile::remove("varo.jpeg");
    ModalWatcher boxes;
    // Stay on door 1 for four games while "varo.jpeg" is missing: the car must move.
    const std::vector<int> cars{2, 1, 0, 2};
    for (std::size_t game = 0; game < cars.size(); ++game) {
        if (window->game().carDoor == 0)
            source_->push(0); // the host's coin
        source_->push(cars[game]); // the car of the game laid after this one
        pick(*window, 0);
        pick(*window, 0);
        QCOMPARE(boxes.waitUntilSeen(2 * (game + 1)), 2 * (game + 1));
        QCOMPARE(boxes.seen.back().name, QString("errorBox"));
        QCOMPARE(window->game().carDoor, cars[game]);
        QVERIFY(window->cover(0)->isEnabled());
        QVERIFY(window->ui().Choose_text->isVisible());
    }

    // Once the file is back, the next game shows it without a restart.
    fixtures::writeFile("varo.jpeg", fixtures::solidJpeg(64, 48, goatColor));
    source_->push(1);
    pick(*window, 1);
    pick(*window, 1);
    QCOMPARE(boxes.waitUntilSeen(2 * cars.size() + 1), 2 * cars.size() + 1);
    QVERIFY(runQueuedEvents());
    QCOMPARE(boxes.seen.size(), 2 * cars.size() + 1); // no error this time
    QVERIFY(patience::waitFor([&] { return !window->readingPictures(); })); // read beside the window
    for (int door : {0, 2}) {
        auto* goat = pictureShownBy(window->picture(door));
        QVERIFY(goat);
        QCOMPARE(goat->width(), 64);
    }
}

// Both files of a game fail, the car's first: nothing is told until both are read, and then
// one box, the goat's.
void TestWindow::aGamesFailedFilesAreToldInOneBoxTheGoatsFirst()
{
    fixtures::writeFile("varo.jpeg", QByteArray(32 << 20, '\0')); // no JPEG, found once it is read
    QFile::remove("car.jpeg");
    source_->push(0);
    ModalWatcher boxes;
    StepLatch& latch = StepLatch::the();
    latch.arm(pictures::WorkStage::Read, 1); // the goat's read, held at its first piece
    const auto letGo = qScopeGuard([&] { latch.reset(); });
    TZodov window;
    window.show();
    QVERIFY(patience::waitFor([&] { return latch.holding(); }));
    // The car's open has failed: only the goat's lane is still at work.
    QVERIFY(patience::waitFor([] { return pictures::pictureLanes().activeThreadCount() == 1; }));
    QVERIFY(runQueuedEvents());
    QVERIFY2(boxes.seen.empty(), qPrintable(boxes.seen.empty() ? QString() : boxes.seen[0].text));
    latch.reset();
    QVERIFY(patience::waitFor([&] { return !window.readingPictures(); }));
    QCOMPARE(boxes.waitUntilSeen(1), std::size_t{1});
    QVERIFY(runQueuedEvents());
    QCOMPARE(boxes.seen.size(), std::size_t{1});
    QCOMPARE(boxes.seen[0].text, QString("JPEG error #53."));
}

void TestWindow::everyDoorShowsThisGamesPictureAfterAFailedLoad_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("asText"); // false: the file is removed
    QTest::addColumn<int>("gamesBefore");
    for (int gamesBefore : {0, 5}) {
        const QByteArray game = gamesBefore == 0 ? "in game 1" : "in game 6";
        QTest::newRow("goat picture missing " + game) << "varo.jpeg" << false << gamesBefore;
        QTest::newRow("goat picture not a JPEG " + game) << "varo.jpeg" << true << gamesBefore;
        QTest::newRow("car picture missing " + game) << "car.jpeg" << false << gamesBefore;
    }
}

void TestWindow::everyDoorShowsThisGamesPictureAfterAFailedLoad()
{
    QFETCH(QString, file);
    QFETCH(bool, asText);
    QFETCH(int, gamesBefore);
    auto breakFile = [&] {
        QFile::remove(file);
        if (asText)
            fixtures::writeFile(file, QByteArray("no picture\n"));
    };
    // The earlier games' cars stand behind other doors than this game's car.
    const std::vector<int> earlierCars{2, 0, 1, 2, 0};
    const int car = 1;
    source_->push(gamesBefore == 0 ? car : earlierCars[0]);
    if (gamesBefore == 0)
        breakFile();
    ModalWatcher boxes;
    auto window = openWindow();
    for (int game = 0; game < gamesBefore; ++game) {
        // Door 1, and stay: a coin is tossed when the car is behind it.
        if (earlierCars[static_cast<std::size_t>(game)] == 0)
            source_->push(0);
        const bool last = game + 1 == gamesBefore;
        source_->push(last ? car : earlierCars[static_cast<std::size_t>(game) + 1]);
        if (last)
            boxes.whileUp([&](const ModalWatcher::Seen&) { breakFile(); });
        pick(*window, 0);
        pick(*window, 0);
        QVERIFY(boxes.waitUntilSeen(static_cast<std::size_t>(game) + 1) > static_cast<std::size_t>(game));
    }
    QCOMPARE(boxes.waitUntilSeen(static_cast<std::size_t>(gamesBefore) + 1), static_cast<std::size_t>(gamesBefore) + 1);
    QCOMPARE(boxes.seen.back().name, QString("errorBox"));
    QCOMPARE(window->game().carDoor, car);

    // A door whose picture failed this game shows the window's cream and has no name.
    const QColor cream = window->palette().color(QPalette::Window);
    const bool goatsLoaded = file != "varo.jpeg", carLoaded = file != "car.jpeg";
    for (int door = 0; door < 3; ++door) {
        const bool shows = door == car ? carLoaded : goatsLoaded;
        const QColor expected = !shows ? cream : door == car ? carColor : goatColor;
        const QString name = !shows ? QString() : door == car ? QString("Car") : QString("Goat");
        const QColor drawn = shownBehind(*window, door);
        QVERIFY2(qAbs(drawn.red() - expected.red()) <= 6 && qAbs(drawn.green() - expected.green()) <= 6 &&
                     qAbs(drawn.blue() - expected.blue()) <= 6,
                 qPrintable(QString("door %1 shows %2, not %3").arg(door + 1).arg(drawn.name(), expected.name())));
        QCOMPARE(window->picture(door)->pictureName(), name);
        QCOMPARE(window->picture(door)->graphic() != nullptr, shows);
    }
}

void TestWindow::windowFontMeasuresTheDesignTextHeight()
{
    source_->push(0);
    auto window = openWindow();
    QCOMPARE(QFontInfo(window->font()).family(), QString("DejaVu Sans Condensed"));
    QCOMPARE(window->font().pixelSize(), 11);
    QCOMPARE(form::textHeight(window.get()), form::designTextHeight);
}

void TestWindow::everyBindingResolvesAndRuns_data()
{
    QTest::addColumn<QString>("control");
    QTest::newRow("door1") << "door1";
    QTest::newRow("door2") << "door2";
    QTest::newRow("door3") << "door3";
    QTest::newRow("reset") << "reset";
    QTest::newRow("SpeedButton1") << "SpeedButton1";
}

void TestWindow::everyBindingResolvesAndRuns()
{
    QFETCH(QString, control);
    source_->push(1);  // car behind door 2
    source_->push(0);  // a coin, if the first pick is the car's door
    auto window = openWindow();
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join('\n')));

    auto* widget = window->findChild<QWidget*>(control);
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    if (control.startsWith("door")) {
        QCOMPARE(qobject_cast<controls::CoverPanel*>(widget)->color(), red);
        QVERIFY(window->game().changeAsked());
    } else if (control == "reset") {
        // Only the handler can turn counted tallies back to "?": finish a game, then reset.
        source_->push(0); // the next game's car
        pick(*window, 1);
        ModalWatcher boxes;
        pick(*window, 1);
        QCOMPARE(tallies(*window), QStringList({"1", "0", "1"}));
        QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QCOMPARE(tallies(*window), QStringList({"?", "?", "?"}));
        QVERIFY(!window->game().changeAsked());
        QCOMPARE(window->cover(0)->color(), green);
    } else {
        QVERIFY(!window->isVisible());
    }
}

void TestWindow::scalingFollowsTheTextHeight_data()
{
    QTest::addColumn<int>("textHeight");
    QTest::addColumn<QSize>("client");
    QTest::addColumn<QRect>("door1");
    QTest::addColumn<QPoint>("promptCorner");
    QTest::newRow("design height: nothing moves") << 13 << QSize(523, 435) << QRect(40, 48, 145, 161) << QPoint(96, 16);
    QTest::newRow("twice as high") << 26 << QSize(1046, 870) << QRect(80, 96, 290, 322) << QPoint(192, 32);
    QTest::newRow("15 px fonts") << 15 << QSize(603, 502) << QRect(46, 55, 167, 186) << QPoint(111, 18);
}

void TestWindow::scalingFollowsTheTextHeight()
{
    QFETCH(int, textHeight);
    QFETCH(QSize, client);
    QFETCH(QRect, door1);
    QFETCH(QPoint, promptCorner);
    source_->push(0);
    auto window = openWindow();
    window->setMinimumSize(0, 0); // the built window has a fixed size: free it to scale again
    window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    form::scaleForTextHeight(window.get(), textHeight);
    QCOMPARE(window->size(), client);
    QCOMPARE(window->cover(0)->geometry(), door1);
    QCOMPARE(window->ui().Choose_text->pos(), promptCorner);
    // The measured height is the fonts' own: they keep their sizes, every one alike.
    QCOMPARE(window->ui().Choose_text->font().pixelSize(), 24);
    QCOMPARE(window->ui().total->font().pixelSize(), window->ui().info_a->font().pixelSize());
    QCOMPARE(window->pos(), QPoint(192, 125));
}

// ---- playing ----

void TestWindow::wholeGames_data()
{
    QTest::addColumn<int>("car");
    QTest::addColumn<int>("firstPick");
    QTest::addColumn<int>("coin");       // -1: no coin is tossed
    QTest::addColumn<int>("hostDoor");
    QTest::addColumn<bool>("switchDoors");
    QTest::addColumn<bool>("won");

    QTest::newRow("first pick on the car, stay") << 0 << 0 << 1 << 2 << false << true;
    QTest::newRow("first pick on the car, switch") << 2 << 2 << 0 << 0 << true << false;
    QTest::newRow("first pick on a goat, stay") << 1 << 0 << -1 << 2 << false << false;
    QTest::newRow("first pick on a goat, switch") << 2 << 1 << -1 << 0 << true << true;
}

void TestWindow::wholeGames()
{
    QFETCH(int, car);
    QFETCH(int, firstPick);
    QFETCH(int, coin);
    QFETCH(int, hostDoor);
    QFETCH(bool, switchDoors);
    QFETCH(bool, won);

    source_->push(car);
    if (coin >= 0)
        source_->push(coin);
    source_->push(1); // the next game's car
    auto window = openWindow();
    QCOMPARE(tallies(*window), QStringList({"?", "?", "?"}));
    QVERIFY(window->ui().Choose_text->isVisible());

    pick(*window, firstPick);
    for (int door = 0; door < 3; ++door) {
        QCOMPARE(window->cover(door)->color(), door == firstPick ? red : green);
        QCOMPARE(window->cover(door)->isVisible(), door != hostDoor);
    }
    QVERIFY(window->ui().change_text->isVisible());
    QVERIFY(!window->ui().Choose_text->isVisible());

    const int secondPick = switchDoors ? 3 - firstPick - hostDoor : firstPick;
    const int thirdDoor = 3 - secondPick - hostDoor;
    ModalWatcher boxes;
    bool lookedWhileUp = false;
    boxes.whileUp([&](const ModalWatcher::Seen&) {
        lookedWhileUp = true;
        QVERIFY(!window->cover(secondPick)->isVisible());
        QVERIFY(!window->cover(hostDoor)->isVisible());
        QVERIFY(window->cover(thirdDoor)->isVisible());
        QCOMPARE(window->cover(thirdDoor)->color(), thirdDoor == firstPick ? red : green);
        // Activation is asynchronous: on a busy machine the box may take a moment to take it.
        QVERIFY(patience::waitFor([&] { return !window->isActiveWindow(); }));
        // The tallies change only once the box is dismissed.
        QCOMPARE(tallies(*window), QStringList({"?", "?", "?"}));
    });
    pick(*window, secondPick);

    QCOMPARE(boxes.seen.size(), std::size_t{1});
    QVERIFY(lookedWhileUp);
    const auto& result = boxes.seen.front();
    QCOMPARE(result.name, QString("resultBox"));
    QCOMPARE(result.text, won ? QString("You win!") : QString("You loose!"));
    QCOMPARE(result.title, QString("tst_window"));
    QCOMPARE(result.icon, QMessageBox::NoIcon);
    QCOMPARE(result.position, QPoint(600, 450));
    QCOMPARE(result.textFormat, Qt::PlainText);
    QCOMPARE(result.textIndent, 0);

    // After "OK": a new game laid out, the tallies shown.
    for (int door = 0; door < 3; ++door) {
        QCOMPARE(window->cover(door)->color(), green);
        QVERIFY(window->cover(door)->isVisible());
    }
    QVERIFY(window->ui().Choose_text->isVisible());
    QVERIFY(!window->ui().change_text->isVisible());
    QCOMPARE(tallies(*window), won ? QStringList({"1", "0", "1"}) : QStringList({"0", "1", "1"}));
    QCOMPARE(window->game().carDoor, 1);
    QVERIFY(!window->game().changeAsked());
}

void TestWindow::resetDuringTheChangePhaseKeepsTheGame()
{
    source_->push(0);
    source_->push(0);
    auto window = openWindow();
    pick(*window, 1); // host opens door 3
    QTest::mouseClick(window->ui().reset, Qt::LeftButton);
    QCOMPARE(tallies(*window), QStringList({"?", "?", "?"}));
    QVERIFY(window->ui().change_text->isVisible());
    QCOMPARE(window->cover(1)->color(), red);
    QVERIFY(!window->cover(2)->isVisible());

    ModalWatcher boxes;
    pick(*window, 0);
    QCOMPARE(boxes.seen.size(), std::size_t{1});
    QCOMPARE(tallies(*window), QStringList({"1", "0", "1"}));
}

void TestWindow::onlyTheBoxesAreNativeWindows()
{
    source_->push(1);
    source_->push(0);
    auto window = openWindow();
    ModalWatcher boxes;
    pick(*window, 0);
    pick(*window, 0); // the result box, made native for its window manager hints
    QCOMPARE(boxes.waitUntilSeen(1), std::size_t{1});
    for (QWidget* control : window->findChildren<QWidget*>()) {
        if (!control->isWindow())
            QVERIFY2(!control->internalWinId(), qPrintable(control->objectName() + " has a native window"));
    }
}

void TestWindow::doubleClickMakesOnlyTheFirstPick()
{
    source_->push(2);
    ModalWatcher boxes;
    auto window = openWindow();
    // Press, release, press, release in quick succession: the second press is a double click.
    QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, window->cover(0)->geometry().center());
    QVERIFY(runQueuedEvents());
    QVERIFY(boxes.seen.empty());
    QVERIFY(window->game().changeAsked());
    QCOMPARE(window->cover(0)->color(), red);
    QVERIFY(window->cover(0)->isVisible());
    QCOMPARE(source_->draws.size(), std::size_t{1});
}

void TestWindow::theHostsDoorCannotBePicked()
{
    source_->push(0);
    ModalWatcher boxes;
    auto window = openWindow();
    pick(*window, 1); // the host opens door 3
    QVERIFY(!window->cover(2)->isVisible());
    pick(*window, 2);
    QVERIFY(runQueuedEvents());
    QVERIFY(boxes.seen.empty());
    QVERIFY(window->game().changeAsked());
    QCOMPARE(window->game().chosenDoor, 1);
}

// The keys go to the window itself, never to a control: it has the focus from the start, and
// again once a box has gone.
void TestWindow::theWindowHoldsTheFocusAtFirstAndAfterABox()
{
    source_->push(0); // this game's car
    source_->push(0); // the next game's
    auto window = openWindow();
    QCOMPARE(QApplication::focusWidget(), window.get());
    ModalWatcher boxes;
    pick(*window, 1);
    // A clicked control takes no focus: it stays with the window.
    QCOMPARE(QApplication::focusWidget(), window.get());
    pick(*window, 1);
    QCOMPARE(boxes.waitUntilSeen(1), std::size_t{1});
    QVERIFY2(patience::waitFor([&] { return QApplication::focusWidget() == window.get(); }),
             "the window did not have the focus again after the box");
}

void TestWindow::pressActionUnderABoxDoesNothing_data()
{
    QTest::addColumn<bool>("underTheErrorBox"); // else under the result box
    QTest::addColumn<QString>("control");
    for (const bool errorBox : {false, true})
        for (const char* control : {"door1", "door2", "reset", "SpeedButton1"})
            QTest::newRow(qPrintable(QString("%1 under the %2 box").arg(control, errorBox ? "error" : "result")))
                << errorBox << QString(control);
}

// An assistive tool can press any control, a box over it or not: the game takes none of it
// while a box is up. Under the result box the car's door is still closed, and a press on it
// would count a second game.
void TestWindow::pressActionUnderABoxDoesNothing()
{
    QFETCH(bool, underTheErrorBox);
    QFETCH(QString, control);
    source_->push(1); // the car behind Door2
    source_->push(2); // the next game's car
    ModalWatcher boxes;
    auto window = openWindow();
    auto* target = window->findChild<QWidget*>(control);
    QVERIFY(target);
    bool pressedWhileUp = false;
    auto pressUnderTheBox = [&](const ModalWatcher::Seen&) {
        QAccessible::queryAccessibleInterface(target)->actionInterface()->doAction(
            QAccessibleActionInterface::pressAction());
        pressedWhileUp = runQueuedEvents() && QApplication::activeModalWidget(); // it ran with the box still up
    };
    if (underTheErrorBox) {
        boxes.whileUp([&](const ModalWatcher::Seen&) {
            QFile::remove("varo.jpeg"); // the next game fails to load
            boxes.whileUp(pressUnderTheBox);
        });
    } else {
        boxes.whileUp(pressUnderTheBox);
    }
    pick(*window, 0); // the host opens Door3
    pick(*window, 0); // stays, and loses
    QCOMPARE(boxes.waitUntilSeen(underTheErrorBox ? 2 : 1), std::size_t(underTheErrorBox ? 2 : 1));
    QVERIFY(runQueuedEvents());
    QVERIFY(pressedWhileUp);
    QCOMPARE(boxes.seen.size(), std::size_t(underTheErrorBox ? 2 : 1));
    QVERIFY(window->isVisible());
    QCOMPARE(tallies(*window), QStringList({"0", "1", "1"}));
    QVERIFY(!window->game().changeAsked());
    for (int door = 0; door < 3; ++door) {
        QVERIFY(window->cover(door)->isVisible());
        QCOMPARE(window->cover(door)->color(), green);
    }
}

void TestWindow::heldDoorKeyPicksOnce_data()
{
    QTest::addColumn<bool>("keypad");
    QTest::addColumn<QString>("repeats");
    // Flagged repeats the toolkit's shortcut map drops itself; the other two reach the window
    // unflagged, and only the held keys tell them from a second press.
    for (const bool keypad : {false, true})
        for (const char* repeats : {"flagged", "releases and presses", "presses alone"})
            QTest::newRow(qPrintable(QString("%1, %2").arg(keypad ? "keypad" : "main row", repeats)))
                << keypad << QString(repeats);
}

// A door key held down picks once: its repeats make no second pick.
void TestWindow::heldDoorKeyPicksOnce()
{
    QFETCH(bool, keypad);
    QFETCH(QString, repeats);
    source_->push(1); // the car behind Door2
    source_->push(0);
    ModalWatcher boxes;
    auto window = openWindow();
    QVERIFY(patience::waitFor([&] { return window->windowHandle()->isActive(); }));
    Keyboard keyboard;
    const Keyboard::Key one = Keyboard::digit(1, keypad);
    keyboard.press(window->windowHandle(), one);
    QVERIFY(window->game().changeAsked()); // the first pick: the host opens Door3
    for (int i = 0; i < 5; ++i) {
        if (repeats == "presses alone")
            keyboard.repeatPressOnly(window->windowHandle(), one);
        else
            keyboard.repeat(window->windowHandle(), one, repeats == "flagged");
    }
    keyboard.release(window->windowHandle(), one);
    QVERIFY(runQueuedEvents());
    QVERIFY(boxes.seen.empty());
    QVERIFY(window->game().changeAsked());
    QVERIFY(window->cover(0)->isVisible());
    QCOMPARE(window->cover(0)->color(), red);
    QCOMPARE(tallies(*window), QStringList({"?", "?", "?"}));
}

void TestWindow::heldReturnDismissesOneBox_data()
{
    QTest::addColumn<int>("then"); // what the Return that ended the result box does next
    QTest::addColumn<bool>("errorBoxGoes");
    QTest::newRow("held: flagged repeats") << 0 << false;
    QTest::newRow("held: repeats as releases and presses") << 1 << false;
    // Let go while the error box blocks the window, where the toolkit drops the release
    // unseen (the focus came back to the window first), and pressed again.
    QTest::newRow("let go under the error box, pressed again") << 2 << true;
}

// Return held on the result box dismisses it; the error box that follows it waits for a
// fresh press, so that it can be read, and takes one.
void TestWindow::heldReturnDismissesOneBox()
{
    QFETCH(int, then);
    QFETCH(bool, errorBoxGoes);
    source_->push(1);
    source_->push(2);
    ModalWatcher boxes;
    auto window = openWindow();
    Keyboard keyboard;
    const Keyboard::Key enter = Keyboard::enter();
    bool errorBoxWent = false;
    boxes.whileUp([&](const ModalWatcher::Seen&) {
        QFile::remove("varo.jpeg"); // the next game fails to load
        boxes.whileUp([&](const ModalWatcher::Seen& error) {
            QWidget* box = QApplication::activeModalWidget();
            QCOMPARE(error.name, QString("errorBox"));
            if (then == 2) {
                keyboard.release(window->windowHandle(), enter);
                keyboard.press(box->windowHandle(), enter);
            } else {
                for (int i = 0; i < 5; ++i)
                    keyboard.repeat(box->windowHandle(), enter, then == 0);
            }
            QVERIFY(runQueuedEvents());
            errorBoxWent = !box->isVisible();
            keyboard.release(box->windowHandle(), enter);
        });
        keyboard.press(QApplication::activeModalWidget()->windowHandle(), enter);
    });
    pick(*window, 0);
    pick(*window, 0);
    QCOMPARE(boxes.waitUntilSeen(2), std::size_t{2});
    QCOMPARE(errorBoxWent, errorBoxGoes);
    QCOMPARE(boxes.seen[0].text, QString("You loose!"));
    QCOMPARE(tallies(*window), QStringList({"0", "1", "1"}));
}

// A door key pressed, let go while another program's window is active, and pressed again
// once the game is active again, picks twice: the second press is no repeat.
void TestWindow::keyLetGoInAnotherWindowPicksAgain()
{
    source_->push(1); // the car behind Door2
    source_->push(0);
    ModalWatcher boxes;
    auto window = openWindow();
    QVERIFY(patience::waitFor([&] { return window->windowHandle()->isActive(); }));
    Keyboard keyboard;
    const Keyboard::Key one = Keyboard::digit(1);
    keyboard.press(window->windowHandle(), one);
    QVERIFY(window->game().changeAsked());
    // Another program takes the focus, its window gets the release, and the game is active again.
    Keyboard::focusWindowChanged(nullptr);
    QVERIFY(patience::waitFor([] { return !QGuiApplication::focusWindow(); }));
    Keyboard::focusWindowChanged(window->windowHandle());
    QVERIFY(patience::waitFor([&] { return window->windowHandle()->isActive(); }));
    keyboard.press(window->windowHandle(), one);
    QCOMPARE(boxes.waitUntilSeen(1), std::size_t{1});
    QCOMPARE(boxes.seen[0].text, QString("You loose!"));
    keyboard.release(window->windowHandle(), one);
    QCOMPARE(tallies(*window), QStringList({"0", "1", "1"}));
}

void TestWindow::frameCloseUnderABoxDoesNothing_data()
{
    QTest::addColumn<int>("path");
    QTest::newRow("the window manager's request to close") << 0;
    QTest::newRow("the native window closed") << 1;
    QTest::newRow("the window closed") << 2;
}

// The frame's close is an Exit: under a box the gate refuses it, the box stays and the game
// goes on; with no box up it closes the window.
void TestWindow::frameCloseUnderABoxDoesNothing()
{
    QFETCH(int, path);
    source_->push(1);
    source_->push(2);
    ModalWatcher boxes;
    auto window = openWindow();
    const auto closeFrame = [&] {
        switch (path) {
        case 0:
            QWindowSystemInterface::handleCloseEvent<QWindowSystemInterface::SynchronousDelivery>(window->windowHandle());
            break;
        case 1:
            window->windowHandle()->close();
            break;
        default:
            window->close();
            break;
        }
    };
    bool boxStayed = false;
    boxes.whileUp([&](const ModalWatcher::Seen&) {
        QWidget* box = QApplication::activeModalWidget();
        closeFrame();
        QVERIFY(runQueuedEvents());
        boxStayed = box->isVisible() && window->isVisible();
    });
    pick(*window, 0);
    pick(*window, 0);
    QCOMPARE(boxes.waitUntilSeen(1), std::size_t{1});
    QVERIFY(boxStayed);
    QVERIFY(window->isVisible());
    QCOMPARE(tallies(*window), QStringList({"0", "1", "1"}));
    QCOMPARE(window->game().phase, rules::Phase::FirstPick); // the next game is laid
    closeFrame();
    QVERIFY(patience::waitFor([&] { return !window->isVisible(); }));
    QCOMPARE(boxes.seen.size(), std::size_t{1});
}

void TestWindow::disabledCoverIgnoresClicks()
{
    source_->push(0);
    auto window = openWindow();
    window->cover(1)->setEnabled(false);
    const QImage enabledLook = window->cover(0)->grab().toImage();
    QTest::mouseClick(window->cover(1), Qt::LeftButton);
    QVERIFY(!window->game().changeAsked());
    // Looks exactly like an enabled cover (the captions differ only in their digit).
    window->cover(0)->setEnabled(false);
    QCOMPARE(window->cover(0)->grab().toImage(), enabledLook);
}

void TestWindow::doorKeysPickAsClicksDo_data()
{
    // "choose", "change" (Door1 picked, Door3 opened) or "box" (the result box up, the key's
    // own cover still shown: the car is behind it and the player stayed on another door)
    QTest::addColumn<QString>("phase");
    QTest::addColumn<int>("door");        // the key's door, from 0
    QTest::addColumn<bool>("keypad");
    QTest::addColumn<QString>("result");  // the result box's text; "" for none

    for (const bool keypad : {false, true}) {
        const QByteArray row = keypad ? "keypad " : "";
        for (int door = 0; door < 3; ++door)
            QTest::newRow(row + QByteArray::number(door + 1) + " makes the first pick") << "choose" << door << keypad << "";
        QTest::newRow(row + "1 stays on the picked door") << "change" << 0 << keypad << "You loose!";
        QTest::newRow(row + "2 changes to the car") << "change" << 1 << keypad << "You win!";
        QTest::newRow(row + "3 on the host's opened door does nothing") << "change" << 2 << keypad << "";
        for (int door = 0; door < 3; ++door)
            QTest::newRow(row + QByteArray::number(door + 1) + " with the result box up does nothing") << "box" << door << keypad << "";
    }
}

void TestWindow::doorKeysPickAsClicksDo()
{
    QFETCH(QString, phase);
    QFETCH(int, door);
    QFETCH(bool, keypad);
    QFETCH(QString, result);
    const bool box = phase == "box";
    source_->push(box ? door : 1); // the car behind Door2, or behind the key's door
    source_->push(0); // the coin, when the car's door is picked first
    source_->push(0); // the next game's car
    auto window = openWindow();
    const auto key = Qt::Key(Qt::Key_1 + door);
    const Qt::KeyboardModifiers modifiers = keypad ? Qt::KeypadModifier : Qt::NoModifier;
    auto press = [&](QWindow* target) {
        QVERIFY(patience::waitFor([&] { return target->isActive(); }));
        QTest::keyClick(target, key, modifiers);
    };
    ModalWatcher boxes;
    if (box) {
        // A goat door first; the host opens the other goat door; the player stays.
        const int first = (door + 1) % 3;
        pick(*window, first);
        boxes.whileUp([&](const ModalWatcher::Seen&) {
            QVERIFY(window->cover(door)->isVisible()); // so only the box keeps the key out
            press(QApplication::activeModalWidget()->windowHandle());
            QTest::keyClick(window->windowHandle(), key, modifiers); // blocked: the box is up
        });
        pick(*window, first);
        QCOMPARE(boxes.waitUntilSeen(1), std::size_t{1});
        QVERIFY(runQueuedEvents()); // a key that got through would have opened a second box by now
        QCOMPARE(boxes.seen.size(), std::size_t{1});
        QCOMPARE(tallies(*window), QStringList({"0", "1", "1"}));
        QVERIFY(!window->game().changeAsked());
        for (int d = 0; d < 3; ++d)
            QCOMPARE(window->cover(d)->color(), green);
        return;
    }
    if (phase == "change")
        pick(*window, 0); // the host opens Door3
    press(window->windowHandle());
    if (phase == "choose") {
        QVERIFY(window->game().changeAsked());
        QCOMPARE(window->game().chosenDoor, door);
        QCOMPARE(window->cover(door)->color(), red);
        QVERIFY(window->ui().change_text->isVisible());
        return;
    }
    if (result.isEmpty()) {
        QVERIFY(window->game().changeAsked());
        QVERIFY(boxes.seen.empty());
        return;
    }
    QCOMPARE(boxes.waitUntilSeen(1), std::size_t{1});
    QCOMPARE(boxes.seen.front().text, result);
}

void TestWindow::exitKeyClosesAtOnce_data()
{
    QTest::addColumn<int>("modifiers");
    QTest::newRow("E") << int(Qt::NoModifier);
    QTest::newRow("Alt+E") << int(Qt::AltModifier);
    QTest::newRow("Shift+E") << int(Qt::ShiftModifier);
    QTest::newRow("Alt+Shift+E") << int(Qt::AltModifier | Qt::ShiftModifier);
}

void TestWindow::exitKeyClosesAtOnce()
{
    QFETCH(int, modifiers);
    source_->push(0);
    source_->push(0);
    ModalWatcher boxes;
    auto window = openWindow();
    pick(*window, 0); // in the change phase
    QVERIFY(patience::waitFor([&] { return window->isActiveWindow(); }));
    QTest::keyClick(window.get(), Qt::Key_E, Qt::KeyboardModifiers(modifiers));
    QVERIFY(!window->isVisible());
    QVERIFY(boxes.seen.empty());
}

void TestWindow::unreadableCarPictureBetweenGames()
{
    source_->push(0); // car behind door 1
    source_->push(1); // the next game's car
    auto window = openWindow();
    pick(*window, 1);
    ModalWatcher boxes;
    boxes.whileUp([](const ModalWatcher::Seen&) { fixtures::writeFile("car.jpeg", QByteArray("not a picture\n")); });
    pick(*window, 1);

    QCOMPARE(boxes.waitUntilSeen(2), std::size_t{2});
    QCOMPARE(boxes.seen[0].text, QString("You loose!"));
    QCOMPARE(boxes.seen[1].name, QString("errorBox"));
    QCOMPARE(boxes.seen[1].text, QString("JPEG error #53."));
    // The goat pictures were laid and a new car drawn; the prompt is up and the covers
    // enabled, so the game goes on with the pictures the controls hold.
    QCOMPARE(window->game().carDoor, 1);
    QVERIFY(window->ui().Choose_text->isVisible());
    QVERIFY(window->cover(0)->isEnabled());
    QCOMPARE(tallies(*window), QStringList({"0", "1", "1"}));

    source_->push(0); // the host's coin
    pick(*window, 1);
    QVERIFY(window->game().changeAsked());
    QVERIFY(window->ui().change_text->isVisible());
}

void TestWindow::pictureFilesAreReadAtEveryGame()
{
    source_->push(2);
    source_->push(2);
    auto window = openWindow();
    pick(*window, 0);
    ModalWatcher boxes;
    boxes.whileUp([](const ModalWatcher::Seen&) { fixtures::writeFile("car.jpeg", fixtures::solidJpeg(77, 55, carColor)); });
    pick(*window, 0);
    QCOMPARE(boxes.seen.size(), std::size_t{1});
    // Every game loads the files anew, so a file replaced meanwhile is what the next game holds.
    QVERIFY(patience::waitFor([&] { return !window->readingPictures(); }));
    auto* car = pictureShownBy(window->picture(2));
    QVERIFY(car);
    QCOMPARE(car->width(), 77);
}

void TestWindow::pictureFilesTurnStrangeBetweenGames_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("becomes");
    QTest::addColumn<QString>("message"); // %1 stands for the folder

    QTest::newRow("goat picture vanishes") << "varo.jpeg" << "nothing" << "Cannot open file \"%1/varo.jpeg\". No such file or directory.";
    QTest::newRow("goat picture becomes a folder") << "varo.jpeg" << "folder" << "Cannot open file \"%1/varo.jpeg\". Is a directory.";
    QTest::newRow("car picture becomes a pipe") << "car.jpeg" << "pipe" << "Cannot open file \"%1/car.jpeg\". No such device.";
    QTest::newRow("car picture becomes text") << "car.jpeg" << "text" << "JPEG error #53.";
}

// A decoding that would fit in the program's memory budget, but not beside its own game's
// files, which stay held for the whole game, is refused at once: it is never left waiting for
// memory that its own game keeps.
void TestWindow::aDecodingThatCannotFitBesideItsGamesFilesIsRefused()
{
    // The goat, a 20000 x 20000 grey progressive claim: 763 MiB of coefficients, less than the
    // budget's 896 MiB, more than the 696 MiB left beside a car file of 200 MiB.
    fixtures::writeFile("varo.jpeg", fixtures::claimedSizeWithEmptyScans(20000, 20000, 2, true));
    std::vector<std::uint8_t> car = fixtures::solidJpeg(200, 300, carColor);
    car.resize(std::size_t{200} << 20, 0); // after the picture's end: read and held, never decoded
    fixtures::writeFile("car.jpeg", car);
    source_->push(0); // the car behind the first door
    auto window = openWindow();
    ModalWatcher boxes;
    pick(*window, 1); // the host's door is forced: the third
    QVERIFY(!window->cover(2)->isVisible());
    QCOMPARE(boxes.waitUntilSeen(1), std::size_t{1});
    QCOMPARE(boxes.seen[0].name, QString("errorBox"));
    QCOMPARE(boxes.seen[0].text, QStringLiteral("JPEG error #%1.").arg(JERR_NO_BACKING_STORE));
}

void TestWindow::pictureFilesTurnStrangeBetweenGames()
{
    QFETCH(QString, file);
    QFETCH(QString, becomes);
    QFETCH(QString, message);
    source_->push(0); // the car behind the first door
    source_->push(2); // the next game's car, drawn whichever file fails
    auto window = openWindow();
    pick(*window, 1);
    ModalWatcher boxes;
    boxes.whileUp([&](const ModalWatcher::Seen&) {
        QFile::remove(file);
        if (becomes == "folder")
            QDir().mkdir(file);
        else if (becomes == "pipe")
            ::mkfifo(qPrintable(file), 0600);
        else if (becomes == "text")
            fixtures::writeFile(file, QByteArray("no picture\n"));
    });
    pick(*window, 1);
    QCOMPARE(boxes.waitUntilSeen(2), std::size_t{2});
    QCOMPARE(boxes.seen[1].name, QString("errorBox"));
    QCOMPARE(boxes.seen[1].text, QString(message).replace("%1", dir_.path()));
    QCOMPARE(tallies(*window), QStringList({"0", "1", "1"}));

    // The file comes back; the game in hand goes on and the next one is laid as usual.
    QDir().rmdir(file);
    QFile::remove(file);
    fixtures::writeFile("varo.jpeg", fixtures::solidJpeg(300, 200, goatColor));
    fixtures::writeFile("car.jpeg", fixtures::solidJpeg(200, 300, carColor));
    const int goatDoor = (window->game().carDoor + 1) % 3; // no coin: the host's door is forced
    source_->push(1); // the next game's car
    pick(*window, goatDoor);
    QVERIFY(window->game().changeAsked());
    pick(*window, goatDoor);
    QCOMPARE(boxes.waitUntilSeen(3), std::size_t{3});
    QCOMPARE(boxes.seen[2].text, QString("You loose!"));
    QCOMPARE(tallies(*window), QStringList({"0", "2", "2"}));
    QVERIFY(window->ui().Choose_text->isVisible());
    QCOMPARE(window->game().carDoor, 1);
}

void TestWindow::decodingErrorIsShownOnceAfterThePaint()
{
    fixtures::writeFile("varo.jpeg", QByteArray()); // loads; fails when first drawn
    source_->push(0);
    source_->push(0);
    source_->push(0); // the next game's car
    auto window = openWindow();
    ModalWatcher boxes;
    pick(*window, 0); // the host opens door 2: its empty picture is drawn
    QCOMPARE(boxes.waitUntilSeen(1), std::size_t{1});
    QCOMPARE(boxes.seen[0].text, QString("JPEG error #42."));
    window->repaint();
    QVERIFY(runQueuedEvents());
    QCOMPARE(boxes.seen.size(), std::size_t{1});
    // The player moves to the other goat: its door draws the same picture, and the goat's
    // error is not told again, under the result box or after it.
    const int otherGoat = window->cover(1)->isVisible() ? 1 : 2;
    boxes.whileUp([](const ModalWatcher::Seen&) { QVERIFY(runQueuedEvents()); });
    pick(*window, otherGoat);
    QCOMPARE(boxes.waitUntilSeen(2), std::size_t{2});
    QCOMPARE(boxes.seen[1].text, QString("You loose!"));
    QVERIFY(runQueuedEvents());
    QCOMPARE(boxes.seen.size(), std::size_t{2});
}

void TestWindow::onlyUncoveredPicturesAreDecoded()
{
    source_->push(0); // the car behind the first door
    auto window = openWindow();
    auto decodings = [&] {
        QList<int> counts;
        for (int door = 0; door < 3; ++door)
            counts << pictureShownBy(window->picture(door))->decodings();
        return counts;
    };
    QVERIFY(patience::waitFor([&] { return !window->readingPictures(); }));
    window->repaint();
    QCOMPARE(decodings(), QList<int>({0, 0, 0}));
    for (int door = 0; door < 3; ++door)
        QVERIFY(!window->picture(door)->decoding()); // none was even started
    pick(*window, 1); // the host opens the third door
    window->repaint();
    QVERIFY(patience::waitFor([&] { return !window->picture(2)->decoding(); }));
    // Both goat doors show the game's one goat, decoded once for the door the host opened;
    // the car, still covered, is not decoded.
    QCOMPARE(decodings(), QList<int>({0, 1, 1}));
    QVERIFY(!window->picture(1)->decoding());
}

// ---- messages as written ----

void TestWindow::folderNamesAreShownAsWritten()
{
    // A folder name that reads as markup, and no pictures in it.
    const QString folder = dir_.path() + "/x&amp;y<b>z</b>";
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(QDir::setCurrent(folder));
    source_->push(0);
    ModalWatcher boxes;
    auto window = openWindow();
    QVERIFY(QDir::setCurrent(dir_.path()));

    QCOMPARE(boxes.waitUntilSeen(1), std::size_t{1});
    QCOMPARE(boxes.seen[0].text, QString("Cannot open file \"%1/varo.jpeg\". No such file or directory.").arg(folder));
    QCOMPARE(boxes.seen[0].textFormat, Qt::PlainText);
}

void TestWindow::workingFolderRemovedDuringPlay()
{
    const QString folder = dir_.path() + "/gone";
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(QFile::copy("varo.jpeg", folder + "/varo.jpeg"));
    QVERIFY(QFile::copy("car.jpeg", folder + "/car.jpeg"));
    QVERIFY(QDir::setCurrent(folder));
    source_->push(0); // car behind door 1
    source_->push(1); // the next game's car
    auto window = openWindow();
    pick(*window, 1);
    ModalWatcher boxes;
    boxes.whileUp([&](const ModalWatcher::Seen&) { QVERIFY(QDir(folder).removeRecursively()); });
    pick(*window, 1);

    QCOMPARE(boxes.waitUntilSeen(2), std::size_t{2});
    QVERIFY(QDir::setCurrent(dir_.path()));
    QCOMPARE(boxes.seen[1].name, QString("errorBox"));
    QCOMPARE(boxes.seen[1].text, QString("Cannot open file \"%1/varo.jpeg\". No such file or directory.").arg(folder));
}

VELNARY_TEST_MAIN(TestWindow)
#include "tst_window.moc"
