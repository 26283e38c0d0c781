/*
 * Qt Test cases for the platform layer: titles taken from paths, error texts, box placement, label
 * fitting, button clicks and looks, and exceptions that leave an event handler. The table-driven
 * cases come in pairs, a _data method filling named columns and a method of the same name that
 * runs once for each row and reads them by QFETCH. The error cases throw from a timer or a paint,
 * so the exception passes through the event loop, while a ModalWatcher records the boxes that come
 * up. Widgets are driven directly with synthetic mouse events and grabbed images.
 */
#include "support/ApplicationTestMain.h"
#include "platform/ApplicationTitle.h"
#include "platform/Application.h"
#include "platform/ErrorBox.h"
#include "platform/OpaqueLabel.h"
#include "platform/PositionedBox.h"
#include "platform/SpeedButton.h"

#include "platform/Exception.h"
#include "support/ModalWatcher.h"

#include <QPainter>
#include <QSignalSpy>

#include <new>
#include <stdexcept>
#include <QtTest>

class TestPlatform : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this once before the first case, so the set-up is in place for all of them.
    void initTestCase() { platform::setUpApplication(); }

    void applicationTitle_data();
    void applicationTitle();
    void errorBoxText_data();
    void errorBoxText();
    void boxPlacement_data();
    void boxPlacement();
    void labelFitsItsTextKeepingItsCorner();
    void labelsFitOnceWhenTheFormIsBuilt();
    void speedButtonClicksOnReleaseOverIt_data();
    void speedButtonClicksOnReleaseOverIt();
    void pressedSpeedButtonLooksSunken();
    void errorsEscapingAnyEventAreShown_data();
    void errorsEscapingAnyEventAreShown();
    void secondErrorWhileTheBoxIsUpIsNotStacked();
};

// The rows follow one rule: take what comes after the last slash, cut it at its first dot, keep
// the first letter as it is and lower the rest. "/opt/VELNARY.BIN" gives "VELNARY", then
// "Velnary", while "velnary" keeps its small v. A name that starts with a dot leaves nothing.
void TestPlatform::applicationTitle_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    QTest::newRow("plain") << "/usr/bin/velnary" << "velnary";
    QTest::newRow("capitals with an extension") << "/opt/VELNARY.BIN" << "Velnary";
    QTest::newRow("cut at the first dot") << "/x/Game.v2.exe" << "Game";
    QTest::newRow("dots in folders do not count") << "/a.b/c.d/MyGame" << "Mygame";
    QTest::newRow("no folder") << "GOAT" << "Goat";
    QTest::newRow("starts with a dot") << "/x/.hidden" << "";
}

void TestPlatform::applicationTitle()
{
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(platform::applicationTitleFromPath(path), title);
}

// A full stop is added when the last character's code lies above that of the stop, 0x2E. The "3"
// of "#53" is 0x33 and gets one; a closing quote is 0x22 and does not. Empty text stays empty,
// having no last character to compare.
void TestPlatform::errorBoxText_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("letter") << "JPEG error #53" << "JPEG error #53.";
    QTest::newRow("closing quote sorts before the dot") << "Cannot open \"x\"" << "Cannot open \"x\"";
    QTest::newRow("full stop already") << "Done." << "Done.";
    QTest::newRow("closing bracket sorts after") << "extension (.png)" << "extension (.png)";
    QTest::newRow("digit sorts after") << "code 1" << "code 1.";
    // In UTF-8 this text ends in the byte 0xA4. Read as a signed char it would be negative and
    // sort before the stop, so the row holds the comparison to unsigned order.
    QTest::newRow("non-ASCII last byte sorts after") << QString::fromUtf8("Fehler ä") << QString::fromUtf8("Fehler ä.");
    QTest::newRow("empty") << "" << "";
}

void TestPlatform::errorBoxText()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(platform::errorBoxText(message), shown);
}

void TestPlatform::boxPlacement_data()
{
    QTest::addColumn<QRect>("ownersMonitor");
    QTest::addColumn<QRect>("monitorAtPoint"); // null: no monitor there
    QTest::addColumn<QPoint>("placed");

    const QRect left(0, 0, 1920, 1080);
    const QRect right(1920, 0, 1280, 1024);
    const QRect small(0, 0, 640, 480);
    // The box asked for at (600, 450), 200 x 100.
    QTest::newRow("own monitor") << left << left << QPoint(600, 450);
    // The box would reach x = 800 on a monitor 640 wide, yet stays put: a point on the owner's own
    // monitor is left untouched.
    QTest::newRow("own small monitor: partly off screen") << small << small << QPoint(600, 450);
    // With no monitor at the point, each coordinate is clamped to the owner's. Here x may run from
    // 1920 to 3000, so 600 becomes 1920, and y = 450 already fits.
    QTest::newRow("on no monitor: nearest place on the owner's") << right << QRect() << QPoint(1920, 450);
    // The largest corner that fits is (640 - 200, 400 - 100), so both coordinates are pulled back
    // to it.
    QTest::newRow("on no monitor, below the owner's") << QRect(0, 0, 640, 400) << QRect() << QPoint(440, 300);
    // The offset (600, 450) from the other monitor's corner is added to the owner's corner: 1920 +
    // 600 = 2520.
    QTest::newRow("other monitor: same offset on the owner's") << right << left << QPoint(2520, 450);
    // The same offset gives (2520, 450), but the box would then end at x = 2720 and y = 550, past
    // the edges at 2620 and 500. It is moved back to (2420, 400).
    QTest::newRow("other monitor: pulled left and up to fit")
        << QRect(1920, 0, 700, 500) << left << QPoint(1920 + 700 - 200, 500 - 100);
}

void TestPlatform::boxPlacement()
{
    QFETCH(QRect, ownersMonitor);
    QFETCH(QRect, monitorAtPoint);
    QFETCH(QPoint, placed);
    const std::optional<QRect> at = monitorAtPoint.isNull() ? std::nullopt : std::optional(monitorAtPoint);
    QCOMPARE(platform::placeOnOwnersMonitor({600, 450}, {200, 100}, ownersMonitor, at), placed);
}

void TestPlatform::labelFitsItsTextKeepingItsCorner()
{
    QWidget form;
    // The font is set on the form, not on the label, so the label has to measure with the font it
    // inherits. A size in pixels keeps the result independent of the screen's resolution.
    QFont font("DejaVu Sans Condensed");
    font.setPixelSize(11);
    font.setBold(true);
    form.setFont(font);
    platform::OpaqueLabel label(&form);
    label.move(112, 312);
    label.setCaption("?");
    const int oneDigit = label.width();
    label.setCaption("12");
    QCOMPARE(label.pos(), QPoint(112, 312));
    QVERIFY(label.width() > oneDigit);
    // The height is a fixed number for this font at 11 pixels, so the check depends on the font
    // being installed. The width below is measured instead and follows whatever font is in use.
    QCOMPARE(label.height(), 13);
    QCOMPARE(label.width(), QFontMetrics(font).horizontalAdvance("12"));
}

void TestPlatform::labelsFitOnceWhenTheFormIsBuilt()
{
    QWidget form;
    QFont font("DejaVu Sans Condensed");
    font.setPixelSize(11);
    auto* label = new platform::OpaqueLabel(&form);
    label->setGeometry(10, 20, 65, 13);
    QWidget otherForm;
    auto* other = new platform::OpaqueLabel(&otherForm);
    {
        // While this object lives, labels of the form keep their laid-out geometry; the end of the
        // block fits them. The caption is set before the font on purpose: fitting at once would
        // measure with the wrong font.
        platform::DeferredFitting fitting(&form);
        label->setCaption("Choose a door:");
        form.setFont(font);
        QCOMPARE(label->geometry(), QRect(10, 20, 65, 13)); // as laid out, until the form is built
        // Only this form's labels wait: another form's fit their texts as ever.
        other->setCaption("Wanna Change?");
        QCOMPARE(other->width(), QFontMetrics(other->font()).horizontalAdvance("Wanna Change?"));
    }
    QCOMPARE(label->pos(), QPoint(10, 20));
    QCOMPARE(label->size(), QSize(QFontMetrics(font).horizontalAdvance("Choose a door:"), QFontMetrics(font).height()));
    label->setCaption("?"); // and from then on at every change
    QCOMPARE(label->width(), QFontMetrics(font).horizontalAdvance("?"));
}

void TestPlatform::speedButtonClicksOnReleaseOverIt_data()
{
    QTest::addColumn<QPoint>("releaseAt");
    QTest::addColumn<int>("clicks");
    QTest::newRow("released over it") << QPoint(10, 10) << 1;
    // The button is 100 pixels wide, so x = 300 lies well outside it.
    QTest::newRow("dragged off before release") << QPoint(300, 10) << 0;
}

void TestPlatform::speedButtonClicksOnReleaseOverIt()
{
    QFETCH(QPoint, releaseAt);
    QFETCH(int, clicks);
    platform::SpeedButton button;
    button.resize(100, 30);
    button.setCaption("Reset Statistics");
    QSignalSpy spy(&button, &platform::SpeedButton::clicked);
    QTest::mousePress(&button, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QCOMPARE(spy.count(), 0);
    // The release is sent to the button itself even when the point is outside, as happens with a
    // real mouse held down since the press. The button must therefore check the position before it
    // reports a click.
    QTest::mouseRelease(&button, Qt::LeftButton, Qt::NoModifier, releaseAt);
    QCOMPARE(spy.count(), clicks);
    // Without keyboard focus, a click on the button leaves the focus where it was.
    QCOMPARE(button.focusPolicy(), Qt::NoFocus);
}

void TestPlatform::pressedSpeedButtonLooksSunken()
{
    platform::SpeedButton button;
    button.resize(105, 33);
    button.setCaption("&Exit");
    const QImage raised = button.grab().toImage();
    // The button has to be held down while the second image is grabbed; the release comes after
    // it.
    QTest::mousePress(&button, Qt::LeftButton, Qt::NoModifier, QPoint(50, 15));
    const QImage sunken = button.grab().toImage();
    QTest::mouseRelease(&button, Qt::LeftButton, Qt::NoModifier, QPoint(50, 15));
    // The top-left corner turns from the light edge to a dark one.
    QCOMPARE(QColor(raised.pixel(1, 1)).lightness() > QColor(sunken.pixel(1, 1)).lightness(), true);
    // The caption moves one pixel right and down.
    const QImage caption = raised.copy(20, 8, 60, 16);
    // Both cut-outs lie well inside the 105 x 33 button, so the changed edges stay out of the
    // comparison. The match also requires the background around the caption to be the same in both
    // states.
    QCOMPARE(sunken.copy(21, 9, 60, 16), caption);
}

// ---- errors escaping events ----

namespace {

enum class Thrown { OutOfMemory, ProgramError, LibraryError };

// No path returns: LibraryError leaves the switch and reaches the throw below it, as would a value
// outside the enumeration.
[[noreturn]] void raiseError(Thrown kind)
{
    switch (kind) {
    case Thrown::OutOfMemory:
        throw std::bad_alloc();
    case Thrown::ProgramError:
        throw platform::Exception("Cannot open file \"/x/varo.jpeg\". No such file or directory");
    case Thrown::LibraryError:
        break;
    }
    throw std::runtime_error("basic_string::_M_create");
}

// A widget whose paint raises, outside every control of the program's own.
class FailingPaint : public QWidget {
public:
    explicit FailingPaint(Thrown kind) : kind_(kind) {}
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override
    {
        // The painter is a local object, so unwinding ends the painting before the exception
        // leaves the handler.
        QPainter painter(this);
        ++paints;
        raiseError(kind_);
    }

private:
    Thrown kind_;
};

} // namespace

void TestPlatform::errorsEscapingAnyEventAreShown_data()
{
    QTest::addColumn<bool>("inPaint");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    // Three texts for three kinds: memory running out has its own, the program's error shows its
    // message with a full stop added, and other exceptions get a general sentence instead of their
    // what().
    const QString outOfMemory = "Out of memory.";
    const QString programError = "Cannot open file \"/x/varo.jpeg\". No such file or directory.";
    const QString libraryError = "The program met an unexpected error.";
    QTest::newRow("timer: out of memory") << false << int(Thrown::OutOfMemory) << outOfMemory;
    QTest::newRow("timer: the program's own error") << false << int(Thrown::ProgramError) << programError;
    QTest::newRow("timer: a library's exception") << false << int(Thrown::LibraryError) << libraryError;
    QTest::newRow("paint: out of memory") << true << int(Thrown::OutOfMemory) << outOfMemory;
    QTest::newRow("paint: a library's exception") << true << int(Thrown::LibraryError) << libraryError;
}

void TestPlatform::errorsEscapingAnyEventAreShown()
{
    QFETCH(bool, inPaint);
    QFETCH(int, kind);
    QFETCH(QString, text);
    ModalWatcher boxes;
    std::unique_ptr<FailingPaint> widget;
    if (inPaint) {
        widget = std::make_unique<FailingPaint>(static_cast<Thrown>(kind));
        widget->resize(50, 50);
        widget->show();
    } else {
        // Thrown directly, the error would leave the test method itself; the timer makes it come
        // out of an event handler.
        QTimer::singleShot(0, [kind] { raiseError(static_cast<Thrown>(kind)); });
    }
    QCOMPARE(boxes.waitUntilSeen(1), std::size_t{1});
    QCOMPARE(boxes.seen[0].name, QString("errorBox"));
    QCOMPARE(boxes.seen[0].text, text);
    QCOMPARE(boxes.seen[0].icon, QMessageBox::Critical);
    // The loop goes on: later events are handled as ever.
    bool later = false;
    QTimer::singleShot(0, [&] { later = true; });
    QVERIFY(QTest::qWaitFor([&] { return later; }));
    // Each further paint would raise again, so the widget is hidden before the test ends.
    if (widget)
        widget->hide();
}

void TestPlatform::secondErrorWhileTheBoxIsUpIsNotStacked()
{
    ModalWatcher boxes;
    int boxesUpAtOnce = 0;
    boxes.whileUp([&](const ModalWatcher::Seen&) {
        // A second error while the first box is up goes to standard error, not into a box.
        QTimer::singleShot(0, [] { raiseError(Thrown::OutOfMemory); });
        // This wait runs events inside the first box's lifetime, which lets the timer above fire
        // while that box is still up.
        QTest::qWait(50);
        const QWidgetList windows = QApplication::topLevelWidgets();
        boxesUpAtOnce = static_cast<int>(std::count_if(windows.begin(), windows.end(), [](QWidget* w) {
            return w->isVisible() && w->objectName() == QLatin1String("errorBox");
        }));
    });
    QTimer::singleShot(0, [] { raiseError(Thrown::ProgramError); });
    QCOMPARE(boxes.waitUntilSeen(1), std::size_t{1});
    // A second box that came late would appear during this pause and spoil the count below.
    QTest::qWait(50);
    QCOMPARE(boxes.seen.size(), std::size_t{1});
    QCOMPARE(boxesUpAtOnce, 1);
}

// The class with Q_OBJECT is declared in a source file, so its generated code has to be included
// after it.
VELNARY_TEST_MAIN(TestPlatform)
#include "tst_platform.moc"
