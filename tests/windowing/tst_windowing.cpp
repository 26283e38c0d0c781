/*
 * Runs one fixed request, a 200 x 100 box at (600, 450), against a table of monitor layouts and
 * compares the computed position with the expected one.
 */
#include "windowing/BoxPlacement.h"

#include <QtTest>

#include <optional>

// Where a box stands on the screens, worked out before it is shown.
class TestWindowing : public QObject {
    Q_OBJECT

private slots:
    void boxPlacement_data();
    void boxPlacement();
};

void TestWindowing::boxPlacement_data()
{
    QTest::addColumn<QRect>("ownersMonitor");
    QTest::addColumn<QRect>("monitorAtPoint"); // null: no monitor there
    QTest::addColumn<QPoint>("placed");

    const QRect left(0, 0, 1920, 1080);
    const QRect right(1920, 0, 1280, 1024);
    const QRect small(0, 0, 640, 480);
    // The box asked for at (600, 450), 200 x 100.
    QTest::newRow("own monitor") << left << left << QPoint(600, 450);
    // The box would reach (800, 550) on a 640 x 480 screen, yet it stays put: a point on the
    // owner's own monitor is not clamped.
    QTest::newRow("own small monitor: partly off screen") << small << small << QPoint(600, 450);
    QTest::newRow("on no monitor: nearest place on the owner's") << right << QRect() << QPoint(1920, 450);
    // Clamped on both axes: 640 - 200 = 440 and 400 - 100 = 300.
    QTest::newRow("on no monitor, below the owner's") << QRect(0, 0, 640, 400) << QRect() << QPoint(440, 300);
    QTest::newRow("other monitor: same offset on the owner's") << right << left << QPoint(2520, 450);
    // The same offset gives (2520, 450), but the box must end by x = 2620 and y = 500, hence
    // (2420, 400).
    QTest::newRow("other monitor: pulled left and up to fit")
        << QRect(1920, 0, 700, 500) << left << QPoint(1920 + 700 - 200, 500 - 100);
}

void TestWindowing::boxPlacement()
{
    QFETCH(QRect, ownersMonitor);
    QFETCH(QRect, monitorAtPoint);
    QFETCH(QPoint, placed);
    // A default QRect is null, so those rows pass an empty optional.
    const std::optional<QRect> at = monitorAtPoint.isNull() ? std::nullopt : std::optional(monitorAtPoint);
    QCOMPARE(windowing::placeOnOwnersMonitor({600, 450}, {200, 100}, ownersMonitor, at), placed);
}

QTEST_GUILESS_MAIN(TestWindowing)
#include "tst_windowing.moc"
