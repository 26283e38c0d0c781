#include "support/ApplicationTestMain.h"
// Long play: two thousand games through the window with clicks, the picture files
// replaced every few hundred games. The tallies must follow the results the boxes
// showed, and memory must not creep up from game to game.
#include "Varo_Unit.h"
#include "app/Application.h"
#include "controls/CoverPanel.h"
#include "controls/OpaqueLabel.h"
#include "rules/RandomSource.h"
#include "support/JpegFixtures.h"
#include "support/ModalWatcher.h"

#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

#include <fstream>
#include <random>
#include <unistd.h>

namespace {

// Resident memory of this process in MiB.
double residentMiB()
{
    // The second field of statm is the resident size in pages, hence the page size factor below.
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

QImage scene(int width, int height, QColor color)
{
    QImage image(width, height, QImage::Format_RGB888);
    image.fill(color);
    QPainter painter(&image);
    painter.fillRect(width / 4, height / 4, width / 2, height / 2, color.darker(200));
    return image;
}

// One set of door pictures, written over the files the window reads.
struct PictureSet {
    const char* name;
    std::vector<std::uint8_t> goat;
    std::vector<std::uint8_t> car;
};

// Every picture is encoded once, before the first memory reading; a later change of set only
// writes these bytes out.
std::vector<PictureSet> pictureSets()
{
    const QColor goat(90, 160, 60), car(30, 60, 200);
    std::vector<std::uint8_t> truncatedCar = fixtures::encodeJpeg(scene(500, 400, car), {.restartRows = 2});
    truncatedCar.resize(truncatedCar.size() * 2 / 3); // the rest comes out grey, without an error
    return {
        {"large baseline", fixtures::encodeJpeg(scene(1200, 900, goat)), fixtures::encodeJpeg(scene(900, 1200, car))},
        {"progressive and grayscale", fixtures::encodeJpeg(scene(640, 480, goat), {.progressive = true}),
         fixtures::encodeJpeg(scene(480, 640, car), {.grayscale = true})},
        {"tall and cut short", fixtures::encodeJpeg(scene(300, 900, goat)), truncatedCar},
        {"small arithmetic", fixtures::encodeJpeg(scene(64, 48, goat), {.arithmetic = true}),
         fixtures::encodeJpeg(scene(48, 64, car), {.arithmetic = true})},
    };
}

} // namespace

class TestSoak : public QObject {
    Q_OBJECT

private slots:
    void twoThousandGames();
};

void TestSoak::twoThousandGames()
{
    app::setUpApplication();
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir::setCurrent(dir.path()));
    const std::vector<PictureSet> sets = pictureSets();
    auto lay = [&](const PictureSet& set) {
        fixtures::writeFile("varo.jpeg", set.goat);
        fixtures::writeFile("car.jpeg", set.car);
    };
    lay(sets[0]);

    rules::TwisterSource doors(20261215);
    rules::ScopedRandomSource scoped(doors);
    std::mt19937 player(7); // the player's choices
    TZodov window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto click = [&](int door) {
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, Qt::NoModifier, window.cover(door)->geometry().center());
    };

    constexpr int games = 2000;
    constexpr int gamesPerSet = 400;
    ModalWatcher boxes;
    int won = 0, lost = 0;
    double afterHundred = 0;
    for (int game = 1; game <= games; ++game) {
        const int first = static_cast<int>(player() % 3);
        click(first);
        QVERIFY2(window.game().changeAsked(), qPrintable(QString("game %1: the first pick was not taken").arg(game)));
        int host = -1;
        for (int door = 0; door < 3; ++door) {
            if (!window.cover(door)->isVisible())
                host = door;
        }
        QVERIFY(host >= 0 && host != first);
        const int second = player() % 2 ? 3 - first - host : first;
        const bool carThere = window.game().carDoor == second;

        const std::size_t before = boxes.seen.size();
        click(second);
        QCOMPARE(boxes.seen.size(), before + 1);
        const QString shown = boxes.seen.back().text;
        QCOMPARE(shown, carThere ? QString("You win!") : QString("You loose!"));
        (shown == "You win!" ? won : lost) += 1;
        QCOMPARE(window.ui().a_text->caption(), QString::number(won));
        QCOMPARE(window.ui().b_text->caption(), QString::number(lost));
        QCOMPARE(window.ui().c_text->caption(), QString::number(game));
        QVERIFY(!window.game().changeAsked());

        if (game == 100)
            afterHundred = residentMiB();
        if (game % gamesPerSet == 0) { // the next set; after the last one, the first again
            // Written once the game just laid has read its files: the set is the next game's.
            QVERIFY(patience::waitFor([&] { return !window.readingPictures(); }));
            lay(sets[static_cast<std::size_t>(game / gamesPerSet) % sets.size()]);
        }
        if (game % 10 == 0)
            boxes.seen.clear();
    }
    const double afterAll = residentMiB();
    qInfo("resident memory: %.1f MiB after 100 games, %.1f MiB after %d (won %d, lost %d)", afterHundred, afterAll,
          games, won, lost);
#if defined(__SANITIZE_ADDRESS__)
    // AddressSanitizer holds freed memory back on purpose; growth says nothing here.
#else
    QVERIFY2(afterAll - afterHundred < 4.0, "memory grew over the games");
#endif
}

VELNARY_TEST_MAIN(TestSoak)
#include "tst_soak.moc"
