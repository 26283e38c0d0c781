#include "PositionedBox.h"

#include "intents/Gate.h"
#include "windowing/BoxPlacement.h"
#include "windowing/Screens.h"
#include "windowing/FrameHints.h"
#include "reporting/ApplicationTitle.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QCoreApplication>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

namespace controls {

namespace {

// The word the system's own boxes (the error box) say on their OK button, from Qt's own
// translations, so that both boxes say it alike whatever Qt's release calls it.
QString systemOkText()
{
    static const char* const context = "QPlatformTheme"; // Qt's, not ours to translate
    return QCoreApplication::translate(context, "OK");
}

} // namespace

PositionedMessageBox::PositionedMessageBox(QWidget* owner, const QString& text)
    : QDialog(owner), label_(new QLabel(this)), ok_(new QPushButton(systemOkText(), this))
{
    setObjectName(QStringLiteral("resultBox"));
    setWindowTitle(reporting::applicationTitle());
    // A window of its own, not a dialog attached to the owner: desktops centre attached
    // dialogs on their owner (GNOME) or pick a place of their own (weston), whereas an
    // ordinary window that states its frame's place is put there. Above the owner, out
    // of the task bar, and modal all the same: the toolkit keeps clicks off the owner.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);

    label_->setTextFormat(Qt::PlainText);
    label_->setText(text);
    label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label_->setTextInteractionFlags(Qt::NoTextInteraction);

    ok_->setDefault(true);
    ok_->setAutoDefault(true);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);

    // The classic box: margins all round, the text, and the button centred below it.
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok_);
    buttons->addStretch(1);
    auto* column = new QVBoxLayout(this);
    column->addWidget(label_);
    column->addLayout(buttons);
    column->setSizeConstraint(QLayout::SetFixedSize); // no drag resizes it
    // Wide enough for its caption in the title bar, as the toolkit's own boxes are.
    const QMargins margins = column->contentsMargins();
    column->addStrut(fontMetrics().horizontalAdvance(windowTitle()) + 50 - margins.left() - margins.right());
}

QString PositionedMessageBox::text() const
{
    return label_->text();
}

int PositionedMessageBox::execAt(QPoint corner)
{
    corner_ = corner;
    // Placed before the window exists, the position is the frame's outer corner: the
    // window manager is asked to put the frame there (north-west gravity, a position
    // the user gave), whatever its frame widths.
    move(corner);
    askForPlacesOfItsOwn();
    const intents::BoxUp up(intents::Box::Result);
    return exec();
}

void PositionedMessageBox::done(int result)
{
    if (intents::takeDismissal(intents::Box::Result))
        QDialog::done(result);
}

void PositionedMessageBox::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    ok_->setFocus();
    // A window manager that framed the box elsewhere all the same is corrected once.
    QTimer::singleShot(0, this, &PositionedMessageBox::correctPlaceOnceFramed);
}

void PositionedMessageBox::keyPressEvent(QKeyEvent* event)
{
    if (event != QKeySequence::Copy) {
        QDialog::keyPressEvent(event);
        return;
    }
    const QString line = QStringLiteral("---------------------------\n");
    QGuiApplication::clipboard()->setText(line + windowTitle() + u'\n' + line + label_->text() + u'\n' + line +
                                          ok_->text() + QStringLiteral("   \n") + line);
}

// What the window manager is asked that the toolkit has no word for, before the window is
// first shown; the toolkit keeps it when it adds its own states (above, modal).
void PositionedMessageBox::askForPlacesOfItsOwn()
{
    windowing::frameAsBox(this, corner_);
}

void PositionedMessageBox::correctPlaceOnceFramed()
{
    QWindow* window = windowHandle();
    if (!window || !isVisible())
        return;
    // Framing takes the window manager a moment: look again for a second at most, and
    // move the box once if its frame stands elsewhere.
    if (window->frameMargins().isNull() && ++looksForFrame_ < 20) {
        QTimer::singleShot(50, this, &PositionedMessageBox::correctPlaceOnceFramed);
        return;
    }
    if (windowing::framePosition(this) != corner_)
        windowing::setFramePosition(this, corner_);
}

void showPositionedMessage(QWidget* owner, const QString& text, QPoint wanted)
{
    PositionedMessageBox box(owner, text);
    box.adjustSize();
    // The box's frame is not known before it is framed: the owner's tells how large the
    // whole box will stand, for keeping it on the owner's monitor.
    QMargins frame;
    if (owner && owner->windowHandle())
        frame = owner->windowHandle()->frameMargins();
    const QScreen* ownersScreen = owner ? owner->screen() : windowing::screenAt(wanted);
    std::optional<QRect> monitorAtWanted;
    if (const QScreen* screen = QGuiApplication::screenAt(wanted))
        monitorAtWanted = screen->geometry();
    // With no screen at all there is no monitor to keep the box on: it goes where it is asked.
    const QPoint place = ownersScreen ? windowing::placeOnOwnersMonitor(wanted, box.size().grownBy(frame), ownersScreen->geometry(),
                                                             monitorAtWanted)
                                      : wanted;
    box.execAt(place);
    // The owner gets the focus back, as it would from an attached dialog.
    if (owner && owner->isVisible())
        owner->activateWindow();
}

} // namespace controls
