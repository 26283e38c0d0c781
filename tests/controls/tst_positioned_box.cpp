// The result box's place, as the screen shows it. On X under a window manager of the tests' own
// (support/framing_wm.cpp), which frames the box where it asked, at the centre at once, or at the
// centre a moment later: the box ends with its frame's corner where it was asked, and the window
// that showed it has the focus again once it is dismissed. Offscreen on two monitors of unequal
// size (two_monitors.json): the box keeps to its owner's monitor, its whole frame counted.
#include "support/ApplicationTestMain.h"
#include "support/Patience.h"

#include "app/Application.h"
#include "controls/PositionedBox.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <QtTest>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <functional>
#include <vector>
#include <optional>

namespace {

const QPoint asked(600, 450);

xcb_connection_t* x11()
{
    auto* native = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return native ? native->connection() : nullptr;
}

// The outer corner of the window's frame as the X server has it, once the window is framed.
std::optional<QPoint> framedCorner(const QWidget& window)
{
    xcb_connection_t* connection = x11();
    const auto id = static_cast<xcb_window_t>(window.winId());
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(connection, xcb_query_tree(connection, id), nullptr);
    if (!tree)
        return std::nullopt;
    const xcb_window_t parent = tree->parent;
    const bool bare = parent == tree->root;
    std::free(tree);
    if (bare)
        return std::nullopt;
    xcb_get_geometry_reply_t* frame = xcb_get_geometry_reply(connection, xcb_get_geometry(connection, parent), nullptr);
    if (!frame)
        return std::nullopt;
    const QPoint corner(frame->x, frame->y);
    std::free(frame);
    return corner;
}

// Where the window manager first showed the window's frame.
std::optional<QPoint> firstPlace(const QWidget& window)
{
    xcb_connection_t* connection = x11();
    const char name[] = "_TEST_WM_FIRST_PLACE";
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 1, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    if (!atom)
        return std::nullopt;
    const xcb_atom_t property = atom->atom;
    std::free(atom);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, static_cast<xcb_window_t>(window.winId()), property, XCB_ATOM_CARDINAL, 0, 2),
        nullptr);
    std::optional<QPoint> place;
    if (reply && reply->format == 32 && xcb_get_property_value_length(reply) == 8) {
        const auto* values = static_cast<const std::int32_t*>(xcb_get_property_value(reply));
        place = QPoint(values[0], values[1]);
    }
    std::free(reply);
    return place;
}

xcb_window_t inputFocus()
{
    xcb_connection_t* connection = x11();
    xcb_get_input_focus_reply_t* reply =
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr);
    const xcb_window_t focus = reply ? reply->focus : xcb_window_t{XCB_WINDOW_NONE};
    std::free(reply);
    return focus;
}

// Shows the box from `owner` at `wanted`, runs `whileUp` on it once it is up, then presses its
// "OK"; returns when the box has been dismissed.
void showBox(QWidget* owner, QPoint wanted, const std::function<void(controls::PositionedMessageBox&)>& whileUp,
             const QString& text = QStringLiteral("You win!"))
{
    bool looked = false;
    QTimer::singleShot(0, [&] {
        controls::PositionedMessageBox* box = nullptr;
        const bool up = patience::waitFor([&] {
            box = qobject_cast<controls::PositionedMessageBox*>(QApplication::activeModalWidget());
            return box && box->isVisible();
        });
        if (!up)
            qFatal("the result box never came up");
        whileUp(*box);
        looked = true;
        box->okButton()->click();
    });
    controls::showPositionedMessage(owner, text, wanted);
    QVERIFY2(looked, "the box was dismissed before it was looked at");
}

QScreen* screenNamed(const QString& name)
{
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->name() == name)
            return screen;
    return nullptr;
}

} // namespace

class TestPositionedBox : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    // Under the framing window manager, each placing.
    void boxEndsAtItsCornerAndTheOwnerHasTheFocusAgain();
    // Under the window manager that frames where asked.
    void boxIsFirstShownAtItsCorner();
    // Offscreen on two monitors.
    void boxKeepsToItsOwnersMonitor_data();
    void boxKeepsToItsOwnersMonitor();
    void boxIsWideEnoughForItsCaption();
    void okIsCentredBelowTheText();
    // Under the window manager that frames where asked.
    void boxAsksForAFrameThatOnlyMovesAndCloses();
};

void TestPositionedBox::initTestCase()
{
    app::setUpApplication();
}

void TestPositionedBox::boxEndsAtItsCornerAndTheOwnerHasTheFocusAgain()
{
    if (!x11())
        QSKIP("needs an X display under the framing window manager");
    QWidget owner;
    owner.resize(300, 200);
    owner.show();
    QVERIFY2(patience::waitFor([&] { return owner.isActiveWindow() && framedCorner(owner); }),
             "the owner was never framed and active");

    showBox(&owner, asked, [](controls::PositionedMessageBox& box) {
        QVERIFY2(patience::waitFor([&] { return framedCorner(box) == asked; }),
                 qPrintable(QStringLiteral("the box's frame stands at %1, %2, not at 600, 450")
                                .arg(framedCorner(box).value_or(QPoint(-1, -1)).x())
                                .arg(framedCorner(box).value_or(QPoint(-1, -1)).y())));
        QVERIFY2(patience::waitFor([&] { return box.isActiveWindow(); }), "the box never had the focus");
    });
    QVERIFY2(patience::waitFor([&] { return owner.isActiveWindow() && inputFocus() == owner.winId(); }),
             "the owner did not get the focus back");
}

void TestPositionedBox::boxIsFirstShownAtItsCorner()
{
    if (!x11())
        QSKIP("needs an X display under the framing window manager");
    QWidget owner;
    owner.resize(300, 200);
    owner.show();
    QVERIFY(patience::waitFor([&] { return owner.isActiveWindow(); }));
    showBox(&owner, asked, [](controls::PositionedMessageBox& box) {
        QVERIFY(patience::waitFor([&] { return firstPlace(box).has_value(); }));
        QCOMPARE(*firstPlace(box), asked);
    });
}

void TestPositionedBox::boxKeepsToItsOwnersMonitor_data()
{
    // Monitor "left" is 1024 x 768 at 0, 0; monitor "right" is 800 x 600 at 1024, 0.
    QTest::addColumn<QString>("ownersMonitor");
    QTest::addColumn<QPoint>("wanted");
    // Where the frame's corner must end: a place, or a coordinate of -1 for "as far as keeps
    // the frame's right (or bottom) edge on the owner's monitor".
    QTest::addColumn<QPoint>("corner");
    QTest::newRow("on the owner's monitor: where asked") << "left" << QPoint(600, 450) << QPoint(600, 450);
    QTest::newRow("on the owner's monitor, partly off it: where asked") << "left" << QPoint(1000, 740)
                                                                        << QPoint(1000, 740);
    QTest::newRow("on the other monitor: same offset on the owner's") << "right" << QPoint(600, 450)
                                                                      << QPoint(1024 + 600, 450);
    QTest::newRow("on the other monitor, the offset runs off the owner's: moved left and up")
        << "right" << QPoint(1000, 740) << QPoint(-1, -1);
    QTest::newRow("from the right monitor to the left: same offset") << "left" << QPoint(1024 + 100, 50)
                                                                     << QPoint(100, 50);
    QTest::newRow("in the gap below the right monitor: the nearest place on the owner's")
        << "left" << QPoint(1500, 700) << QPoint(-1, -1);
    // With no owner, the monitor at the place asked for stands in for the owner's.
    QTest::newRow("no owner, on the right monitor: where asked") << "" << QPoint(1024 + 100, 50) << QPoint(1124, 50);
}

void TestPositionedBox::boxKeepsToItsOwnersMonitor()
{
    QFETCH(QString, ownersMonitor);
    QFETCH(QPoint, wanted);
    QFETCH(QPoint, corner);
    if (QGuiApplication::screens().size() != 2)
        QSKIP("needs the offscreen platform's two monitors");
    QScreen* monitor = ownersMonitor.isEmpty() ? QGuiApplication::screenAt(wanted) : screenNamed(ownersMonitor);
    QVERIFY(monitor);
    QWidget owner;
    if (!ownersMonitor.isEmpty()) {
        owner.setGeometry(QRect(monitor->geometry().topLeft() + QPoint(40, 40), QSize(300, 200)));
        owner.show();
        QVERIFY(patience::waitFor([&] { return owner.screen() == monitor && owner.windowHandle()->isExposed(); }));
        QVERIFY2(!owner.windowHandle()->frameMargins().isNull(), "the owner has no frame to count");
    }

    showBox(ownersMonitor.isEmpty() ? nullptr : &owner, wanted, [&](controls::PositionedMessageBox& box) {
        const QRect frame = box.frameGeometry();
        const QRect area = monitor->geometry();
        const QPoint expected(corner.x() >= 0 ? corner.x() : area.right() + 1 - frame.width(),
                              corner.y() >= 0 ? corner.y() : area.bottom() + 1 - frame.height());
        // Nothing frames it later offscreen: where it is shown is where it stays.
        QVERIFY(patience::waitFor([&] { return box.windowHandle() && box.windowHandle()->isExposed(); }));
        QCOMPARE(box.frameGeometry().topLeft(), expected);
        QCOMPARE(box.screen(), monitor);
    });
}

void TestPositionedBox::boxIsWideEnoughForItsCaption()
{
    // The title bar holds the caption and the frame's buttons: the toolkit's own boxes keep
    // 50 pixels beside their caption for them, and a short text does not make the box narrower.
    if (QGuiApplication::screens().size() != 2)
        QSKIP("runs offscreen with the two monitors");
    QWidget owner;
    owner.show();
    showBox(
        &owner, asked,
        [](controls::PositionedMessageBox& box) {
            QVERIFY(box.width() >= box.fontMetrics().horizontalAdvance(box.windowTitle()) + 50);
        },
        QStringLiteral("!"));
}

void TestPositionedBox::okIsCentredBelowTheText()
{
    if (QGuiApplication::screens().size() != 2)
        QSKIP("runs offscreen with the two monitors");
    QWidget owner;
    owner.show();
    showBox(&owner, asked, [](controls::PositionedMessageBox& box) {
        const QRect text = box.textLabel()->geometry();
        const QRect ok = box.okButton()->geometry();
        QVERIFY2(ok.top() > text.bottom(), "the button is not below the text");
        // Centred in the box, to the pixel that an odd difference leaves.
        QVERIFY2(qAbs(ok.left() - (box.width() - 1 - ok.right())) <= 1,
                 qPrintable(QStringLiteral("the button spans %1 to %2 of a box %3 wide")
                                .arg(ok.left()).arg(ok.right()).arg(box.width())));
    });
}

namespace {

std::vector<std::uint32_t> windowProperty(const QWidget& window, const char* name, xcb_atom_t type)
{
    xcb_connection_t* connection = x11();
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t named = atom ? atom->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(atom);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, static_cast<xcb_window_t>(window.winId()), named,
                         type == XCB_ATOM_NONE ? named : type, 0, 64),
        nullptr);
    std::vector<std::uint32_t> values;
    if (reply && reply->format == 32) {
        const auto* data = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
        values.assign(data, data + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return values;
}

xcb_atom_t atomNamed(const char* name)
{
    xcb_connection_t* connection = x11();
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t named = atom ? atom->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(atom);
    return named;
}

} // namespace

void TestPositionedBox::boxAsksForAFrameThatOnlyMovesAndCloses()
{
    if (!x11())
        QSKIP("needs an X display under the framing window manager");
    QWidget owner;
    owner.show();
    QVERIFY(patience::waitFor([&] { return owner.isActiveWindow(); }));
    showBox(&owner, asked, [](controls::PositionedMessageBox& box) {
        // Out of the task bar and the pager, as a message box is.
        const std::vector<std::uint32_t> states = windowProperty(box, "_NET_WM_STATE", XCB_ATOM_ATOM);
        for (const char* state : {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"})
            QVERIFY2(std::find(states.begin(), states.end(), atomNamed(state)) != states.end(), state);
        // Motif hints: functions and decorations given; moving and closing only, a border, a
        // title and its menu; no sizing, no minimising or maximising.
        const std::vector<std::uint32_t> motif = windowProperty(box, "_MOTIF_WM_HINTS", XCB_ATOM_NONE);
        QCOMPARE(motif.size(), std::size_t{5});
        const std::uint32_t move = 1u << 2, close = 1u << 5;
        const std::uint32_t border = 1u << 1, title = 1u << 3, menu = 1u << 4;
        QCOMPARE(motif[0] & 3u, 3u);
        QCOMPARE(motif[1], move | close);
        QCOMPARE(motif[2], border | title | menu);
    });
}

VELNARY_TEST_MAIN(TestPositionedBox)
#include "tst_positioned_box.moc"
