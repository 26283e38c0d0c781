#include "support/ApplicationTestMain.h"
#include "app/Application.h"
#include "controls/Form.h"
#include "controls/OpaqueLabel.h"
#include "controls/ClassicColors.h"
#include "controls/CoverPanel.h"
#include "controls/PictureBox.h"
#include "pictures/Graphic.h"
#include "controls/PositionedBox.h"
#include "controls/SpeedButton.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QWindow>
#include <QtTest>

#include <memory>
#include <new>

// The controls the window is built from, each alone.
class TestControls : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { app::setUpApplication(); }

    void labelFitsItsTextKeepingItsCorner();
    void labelsFitOnceWhenTheFormIsBuilt();
    void aFittingThatRunsOutOfMemoryReachesTheCaller();
    void speedButtonClicksOnReleaseOverIt_data();
    void speedButtonClicksOnReleaseOverIt();
    void pressedSpeedButtonLooksSunken();
#ifndef Q_OS_WIN
    // On a screen: the Windows build's suite runs under Wine with none, and the Linux build's
    // holds these for both.
    void speedButtonShowsItsPressOnTheScreen_data();
    void speedButtonShowsItsPressOnTheScreen();
    void clickKeysSetAgainReplaceTheLast();
    void controlsShowEachChangeOnTheScreen_data();
    void controlsShowEachChangeOnTheScreen();
#endif
    void boxesKeepTheClassicColoursOnADarkDesktop();
    void coverIsARaisedPanelWithItsCaptionCentred();
    void labelFillsItselfAndWritesFromItsTopLeft();
};

void TestControls::labelFitsItsTextKeepingItsCorner()
{
    controls::Form form;
    QFont font("DejaVu Sans Condensed");
    font.setPixelSize(11);
    font.setBold(true);
    form.setFont(font);
    controls::OpaqueLabel label(&form);
    label.move(112, 312);
    label.setCaption("?");
    // The width for a single character, against which the longer caption must be wider.
    const int oneDigit = label.width();
    label.setCaption("12");
    QCOMPARE(label.pos(), QPoint(112, 312));
    QVERIFY(label.width() > oneDigit);
    // A fixed number, unlike the width below: it holds for this face in bold at 11 pixels.
    QCOMPARE(label.height(), 13);
    QCOMPARE(label.width(), QFontMetrics(font).horizontalAdvance("12"));
}

void TestControls::labelsFitOnceWhenTheFormIsBuilt()
{
    controls::Form form;
    QFont font("DejaVu Sans Condensed");
    font.setPixelSize(11);
    auto* label = new controls::OpaqueLabel(&form);
    // A size that differs from what the text needs, so that a fitting done too early would show.
    label->setGeometry(10, 20, 65, 13);
    controls::Form otherForm;
    auto* other = new controls::OpaqueLabel(&otherForm);
    // The lambda runs first, and the form's labels are fitted after it returns. The checks inside
    // it therefore see the deferred state, those after the call the fitted one.
    controls::buildThenFitLabels(&form, [&] {
        label->setCaption("Choose a door:");
        form.setFont(font);
        QCOMPARE(label->geometry(), QRect(10, 20, 65, 13)); // as laid out, until the form is built
        // Only this form's labels wait: another form's fit their texts as ever.
        other->setCaption("Wanna Change?");
        QCOMPARE(other->width(), QFontMetrics(other->font()).horizontalAdvance("Wanna Change?"));
    });
    QCOMPARE(label->pos(), QPoint(10, 20));
    // The font was set after the caption, so this size also shows that the fitting measured with
    // the final font.
    QCOMPARE(label->size(), QSize(QFontMetrics(font).horizontalAdvance("Choose a door:"), QFontMetrics(font).height()));
    label->setCaption("?"); // and from then on at every change
    QCOMPARE(label->width(), QFontMetrics(font).horizontalAdvance("?"));
}

// A label whose text cannot be measured: the font engine ran out of memory.
class UnmeasurableLabel : public controls::OpaqueLabel {
public:
    using OpaqueLabel::OpaqueLabel;
    // Fitting asks a label for its size hint, so throwing here makes the fitting itself fail.
    QSize sizeHint() const override { throw std::bad_alloc(); }
};

void TestControls::aFittingThatRunsOutOfMemoryReachesTheCaller()
{
    // Fitting as the build's scope ended (in a destructor) ended the program instead.
    controls::Form form;
    // The form is the parent and deletes the label.
    new UnmeasurableLabel(&form);
    bool built = false;
    QVERIFY_THROWS_EXCEPTION(std::bad_alloc, controls::buildThenFitLabels(&form, [&] { built = true; }));
    // The build ran to its end, so the exception came from the fitting after it and not from the
    // build.
    QVERIFY(built);
    QVERIFY(!form.fittingDeferred()); // and the labels fit at each change again
}

void TestControls::speedButtonClicksOnReleaseOverIt_data()
{
    QTest::addColumn<QPoint>("releaseAt");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<int>("whileHeld"); // 0 nothing, 1 disabled and enabled again, 2 a new font
    QTest::newRow("released over it") << QPoint(10, 10) << 1 << 0;
    QTest::newRow("dragged off before release") << QPoint(300, 10) << 0 << 0;
    // Disabled while held, it forgets the press: enabled again, the release clicks nothing.
    QTest::newRow("disabled and enabled again while held") << QPoint(10, 10) << 0 << 1;
    // Any other change keeps the press.
    QTest::newRow("a new font while held") << QPoint(10, 10) << 1 << 2;
}

void TestControls::speedButtonClicksOnReleaseOverIt()
{
    QFETCH(QPoint, releaseAt);
    QFETCH(int, clicks);
    QFETCH(int, whileHeld);
    controls::SpeedButton button;
    button.resize(100, 30);
    button.setCaption("Reset Statistics");
    QSignalSpy spy(&button, &controls::SpeedButton::clicked);
    QTest::mousePress(&button, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QCOMPARE(spy.count(), 0);
    if (whileHeld == 1) {
        button.setEnabled(false);
        button.setEnabled(true);
    } else if (whileHeld == 2) {
        QFont font = button.font();
        font.setPixelSize(font.pixelSize() > 0 ? font.pixelSize() + 2 : 20);
        button.setFont(font);
    }
    QTest::mouseRelease(&button, Qt::LeftButton, Qt::NoModifier, releaseAt);
    QCOMPARE(spy.count(), clicks);
    QCOMPARE(button.focusPolicy(), Qt::NoFocus);
}

void TestControls::pressedSpeedButtonLooksSunken()
{
    controls::SpeedButton button;
    button.resize(105, 33);
    button.setCaption("&Exit");
    const QImage raised = button.grab().toImage();
    QTest::mousePress(&button, Qt::LeftButton, Qt::NoModifier, QPoint(50, 15));
    const QImage sunken = button.grab().toImage();
    QTest::mouseRelease(&button, Qt::LeftButton, Qt::NoModifier, QPoint(50, 15));
    // The top-left corner turns from the light edge to a dark one.
    QCOMPARE(QColor(raised.pixel(1, 1)).lightness() > QColor(sunken.pixel(1, 1)).lightness(), true);
    // The caption moves one pixel right and down.
    const QImage caption = raised.copy(20, 8, 60, 16);
    QCOMPARE(sunken.copy(21, 9, 60, 16), caption);
}

#ifndef Q_OS_WIN
namespace {

// Whether the screen shows the control as it draws itself now: what its window last put there.
bool screenShowsAsDrawn(QWidget& control)
{
    const QRect r = control.geometry();
    const QImage shown = control.window()->screen()->grabWindow(control.window()->winId(), r.x(), r.y(), r.width(),
                                                                  r.height()).toImage();
    return control.grab().toImage().convertToFormat(shown.format()) == shown;
}

} // namespace

void TestControls::speedButtonShowsItsPressOnTheScreen_data()
{
    // Steps: p press over it, o move off it, i move back over it, r release over it, R release
    // off it, d a double click over it (through the window, as a real one comes), x disabled
    // and enabled again, h hidden and shown again, t a new tool tip.
    QTest::addColumn<QString>("steps");
    QTest::addColumn<bool>("sunken");
    QTest::addColumn<int>("clicks");
    QTest::newRow("pressed") << "p" << true << 0;
    QTest::newRow("pressed, moved off it") << "po" << false << 0;
    QTest::newRow("pressed, moved off it and back") << "poi" << true << 0;
    QTest::newRow("released over it") << "pr" << false << 1;
    QTest::newRow("released off it") << "poR" << false << 0;
    QTest::newRow("double clicked: two clicks") << "d" << false << 2;
    QTest::newRow("disabled while held, then released over it") << "pxr" << false << 0;
    QTest::newRow("hidden while held, then released over it") << "phr" << false << 0;
    QTest::newRow("a new tool tip while held, then released over it") << "ptr" << false << 1;
    QTest::newRow("released, then moved over it") << "pri" << false << 1;
    QTest::newRow("released twice") << "prr" << false << 1;
}

// What the button shows on the screen follows the press as it goes, and a release counts only
// over the button and only for a press it still holds.
void TestControls::speedButtonShowsItsPressOnTheScreen()
{
    QFETCH(QString, steps);
    QFETCH(bool, sunken);
    QFETCH(int, clicks);
    QWidget window;
    window.resize(200, 100);
    auto* button = new controls::SpeedButton(&window);
    button->setGeometry(20, 20, 105, 33);
    button->setCaption("&Exit");
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QImage raised = button->grab().toImage();
    QSignalSpy spy(button, &controls::SpeedButton::clicked);
    const QPoint over(50, 15);
    const QPoint off(150, 15);
    const auto move = [&](QPoint to) {
        QMouseEvent event(QEvent::MouseMove, to, button->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(button, &event);
    };
    for (const QChar step : steps) {
        switch (step.toLatin1()) {
        case 'p': QTest::mousePress(button, Qt::LeftButton, Qt::NoModifier, over); break;
        case 'o': move(off); break;
        case 'i': move(over); break;
        case 'r': QTest::mouseRelease(button, Qt::LeftButton, Qt::NoModifier, over); break;
        case 'R': QTest::mouseRelease(button, Qt::LeftButton, Qt::NoModifier, off); break;
        case 'd':
            QTest::mouseDClick(window.windowHandle(), Qt::LeftButton, Qt::NoModifier, button->geometry().topLeft() + over);
            break;
        case 'x': button->setEnabled(false); button->setEnabled(true); break;
        case 'h': button->hide(); button->show(); break;
        case 't': button->setToolTip(QStringLiteral("Ends the game")); break;
        }
        // After each step the screen shows the button as it is, without being asked to draw.
        QVERIFY2(patience::waitFor([&] { return screenShowsAsDrawn(*button); }),
                 qPrintable(QStringLiteral("after '%1' the screen does not show the button as it is").arg(step)));
    }
    QCOMPARE(spy.count(), clicks);
    QCOMPARE(button->grab().toImage() != raised, sunken);
}

// Keys given again replace the last ones: the old key clicks no more.
void TestControls::clickKeysSetAgainReplaceTheLast()
{
    QWidget window;
    auto* button = new controls::SpeedButton(&window);
    button->setCaption("&Exit");
    QSignalSpy spy(button, &controls::SpeedButton::clicked);
    button->setClickKeys({QKeySequence(Qt::Key_F5)});
    button->setClickKeys({QKeySequence(Qt::Key_F6)});
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QCOMPARE(button->clickKeyName(), QKeySequence(Qt::Key_F6).toString(QKeySequence::NativeText));
    QTest::keyClick(&window, Qt::Key_F5);
    QCOMPARE(spy.count(), 0);
    QTest::keyClick(&window, Qt::Key_F6);
    QCOMPARE(spy.count(), 1);
}

#endif

// The result and error boxes are drawn by the toolkit's own style, from the application's
// palette: on a desktop whose theme is dark they still show the classic colours, and nothing of
// the desktop's.
void TestControls::boxesKeepTheClassicColoursOnADarkDesktop()
{
    const QPalette before = QApplication::palette();
    QPalette dark; // every colour a purple that no blend of the classic greys makes
    for (int role = 0; role < QPalette::NColorRoles; ++role)
        dark.setColor(static_cast<QPalette::ColorRole>(role), QColor(60, 0, 40 + 8 * role));
    // The toolkit fills what the application's palette leaves unset from the desktop's theme.
    QApplication::setPalette(controls::classicPalette().resolve(dark));
    const auto restored = qScopeGuard([&] { QApplication::setPalette(before); });

    controls::PositionedMessageBox box(nullptr, QStringLiteral("You win!"));
    box.adjustSize();
    const QRect ok = box.okButton()->geometry();
    for (const bool pressed : {false, true}) {
        box.okButton()->setDown(pressed);
        const QImage drawn = box.grab().toImage();
        const auto at = [&](int x, int y) { return QColor(drawn.pixel(x, y)); };
        QCOMPARE(at(2, 2), controls::classic::buttonFace);                      // the box
        QCOMPARE(at(ok.center().x(), ok.top() + 5), controls::classic::buttonFace); // the button's face
        QCOMPARE(at(ok.left(), ok.top()), controls::classic::darkShadow);     // the default button's frame
        if (!pressed) {
            QCOMPARE(at(ok.left() + 1, ok.top() + 1), controls::classic::buttonHighlight);
            QCOMPARE(at(ok.left() + 2, ok.top() + 2), controls::classic::buttonFace);
            QCOMPARE(at(ok.right() - 1, ok.bottom() - 1), controls::classic::darkShadow);
            QCOMPARE(at(ok.right() - 2, ok.bottom() - 2), controls::classic::buttonShadow);
        } else {
            QCOMPARE(at(ok.left() + 1, ok.top() + 1), controls::classic::buttonShadow);
        }
        // The text and the caption: black on the face, and their edges blends of the two.
        bool black = false;
        for (int y = 0; y < drawn.height(); ++y) {
            for (int x = 0; x < drawn.width(); ++x) {
                const QColor c = at(x, y);
                black = black || c == controls::classic::windowText;
                QVERIFY2(qAbs(c.red() - c.green()) <= 6 && qAbs(c.green() - c.blue()) <= 10,
                         qPrintable(QStringLiteral("%1 at %2, %3 is no classic grey").arg(c.name()).arg(x).arg(y)));
            }
        }
        QVERIFY2(black, "no text drawn in the classic black");
    }
}

#ifndef Q_OS_WIN
namespace {

// A picture of one colour, over all of its area.
class Filled : public pictures::Graphic {
public:
    explicit Filled(QColor colour) : colour_(colour) {}
    void draw(QPainter& painter, const QRect& area) override { painter.fillRect(area, colour_); }
    QRect drawnArea(const QRect& area) const override { return area; }

private:
    QColor colour_;
};

} // namespace

void TestControls::controlsShowEachChangeOnTheScreen_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("a cover's caption") << "cover caption";
    QTest::newRow("a cover's colour") << "cover colour";
    QTest::newRow("a label's caption") << "label caption";
    QTest::newRow("a label's caption as wide as the last") << "label digit";
    QTest::newRow("a button's caption") << "button caption";
    QTest::newRow("a picture box's picture") << "picture";
    QTest::newRow("a label's colour") << "label colour";
    QTest::newRow("a label's text colour") << "label font colour";
}

// A change to a control is on the screen at once, without the window being asked to draw.
void TestControls::controlsShowEachChangeOnTheScreen()
{
    QFETCH(QString, change);
    QWidget window;
    window.resize(300, 120);
    auto* cover = new controls::CoverPanel(&window);
    cover->setGeometry(10, 10, 120, 60);
    cover->setCaption("Door1");
    auto* label = new controls::OpaqueLabel(&window);
    label->move(150, 10);
    label->setCaption(change == "label digit" ? "1" : "Choose a door:");
    auto* button = new controls::SpeedButton(&window);
    button->setGeometry(150, 40, 105, 33);
    button->setCaption("&Exit");
    auto* picture = new controls::PictureBox(&window);
    picture->setGeometry(10, 75, 60, 40);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QWidget* changed = change.startsWith("cover")    ? static_cast<QWidget*>(cover)
                       : change.startsWith("button") ? static_cast<QWidget*>(button)
                       : change == "picture"         ? static_cast<QWidget*>(picture)
                                                     : label;
    QVERIFY(patience::waitFor([&] { return screenShowsAsDrawn(*changed); }));
    const QImage before = changed->grab().toImage();
    if (change == "cover caption")
        cover->setCaption("Door2");
    else if (change == "cover colour")
        cover->setColor(Qt::red);
    else if (change == "label caption")
        label->setCaption("Wanna Change?");
    else if (change == "label digit")
        label->setCaption("2");
    else if (change == "button caption")
        button->setCaption("&Reset");
    else if (change == "picture")
        picture->setGraphic(std::make_unique<Filled>(Qt::green));
    else if (change == "label colour")
        label->setColor(Qt::yellow);
    else
        label->setFontColor(Qt::blue);
    QVERIFY(changed->grab().toImage() != before);
    QVERIFY2(patience::waitFor([&] { return screenShowsAsDrawn(*changed); }), "the screen does not show the change");
}

#endif

// A cover is a raised panel of its colour: white top and left edges, grey bottom and right
// ones, and its caption centred in the classic black, enabled or not.
void TestControls::coverIsARaisedPanelWithItsCaptionCentred()
{
    for (const bool enabled : {true, false}) {
        controls::CoverPanel cover;
        cover.resize(121, 57);
        cover.setCaption("Door3");
        cover.setColor(Qt::red);
        cover.setEnabled(enabled);
        const QImage drawn = cover.grab().toImage();
        const auto at = [&](int x, int y) { return QColor(drawn.pixel(x, y)); };
        QCOMPARE(at(60, 0), controls::classic::buttonHighlight);
        QCOMPARE(at(0, 28), controls::classic::buttonHighlight);
        QCOMPARE(at(60, 56), controls::classic::buttonShadow);
        QCOMPARE(at(120, 28), controls::classic::buttonShadow);
        QCOMPARE(at(120, 0), controls::classic::buttonShadow); // the dark edge runs to the top
        QCOMPARE(at(0, 56), controls::classic::buttonShadow);  // and to the left
        QCOMPARE(at(10, 10), QColor(Qt::red));
        int left = drawn.width(), right = -1, top = drawn.height(), bottom = -1;
        for (int y = 1; y < 56; ++y)
            for (int x = 1; x < 120; ++x)
                if (at(x, y).red() < 100) { // the caption, black over red
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        QVERIFY2(right > left, "no caption");
        QVERIFY2(qAbs(left - (120 - right)) <= 2 && qAbs(top - (56 - bottom)) <= 3,
                 qPrintable(QStringLiteral("the caption spans %1..%2 x %3..%4").arg(left).arg(right).arg(top).arg(bottom)));
    }
}

// A label fills its whole rectangle with its colour (the window's when it has none) and writes
// its caption from its top-left corner in its text colour (the window's text colour when it has
// none); a new font fits it to its text again.
void TestControls::labelFillsItselfAndWritesFromItsTopLeft()
{
    controls::OpaqueLabel label;
    label.setCaption("Total games:");
    const auto inked = [](const QImage& drawn, QColor ink) {
        QRect r;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x) {
                const QColor c(drawn.pixel(x, y));
                if (qAbs(c.red() - ink.red()) + qAbs(c.green() - ink.green()) + qAbs(c.blue() - ink.blue()) < 200)
                    r |= QRect(x, y, 1, 1);
            }
        return r;
    };
    QImage drawn = label.grab().toImage();
    QCOMPARE(QColor(drawn.pixel(drawn.width() - 1, drawn.height() - 1)), controls::classic::buttonFace);
    QRect text = inked(drawn, controls::classic::windowText);
    QVERIFY2(text.left() <= 2 && text.top() <= 5, qPrintable(QStringLiteral("the text starts at %1, %2").arg(text.left()).arg(text.top())));
    label.setColor(Qt::yellow);
    label.setFontColor(Qt::blue);
    drawn = label.grab().toImage();
    QCOMPARE(QColor(drawn.pixel(drawn.width() - 1, drawn.height() - 1)), QColor(Qt::yellow));
    text = inked(drawn, Qt::blue);
    QVERIFY(text.isValid() && text.left() <= 2);
    QFont larger = label.font();
    larger.setPixelSize(30);
    label.setFont(larger);
    QCOMPARE(label.size(), QSize(QFontMetrics(larger).horizontalAdvance("Total games:"), QFontMetrics(larger).height()));
}

VELNARY_TEST_MAIN(TestControls)
#include "tst_controls.moc"
