#include "PositionedBox.h"

#include "ApplicationTitle.h"

#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QWindow>

namespace platform {

namespace {

class PositionedMessageBox : public QMessageBox {
public:
    PositionedMessageBox(QWidget* owner, const QString& text, QPoint wanted)
        : QMessageBox(QMessageBox::NoIcon, applicationTitle(), text, QMessageBox::Ok, owner), owner_(owner), wanted_(wanted)
    {
        setObjectName(QStringLiteral("resultBox"));
        setTextFormat(Qt::PlainText);
        auto* ok = qobject_cast<QPushButton*>(button(QMessageBox::Ok));
        setDefaultButton(ok);
        setEscapeButton(ok);
        if (auto* buttons = findChild<QDialogButtonBox*>())
            buttons->setCenterButtons(true);
        // No icon, so no room kept for one: the text starts at the box's left margin.
        if (auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
            label->setIndent(0);
            label->setContentsMargins(0, 0, 0, 0);
        }
        move(wanted); // also tells the dialog not to centre itself on its owner
    }

protected:
    void showEvent(QShowEvent* event) override
    {
        QMessageBox::showEvent(event); // settles the box's size
        const QScreen* ownersScreen = owner_ ? owner_->screen() : QGuiApplication::primaryScreen();
        std::optional<QRect> monitorAtWanted;
        if (const QScreen* screen = QGuiApplication::screenAt(wanted_))
            monitorAtWanted = screen->geometry();
        // The outer frame's corner is what is placed, whatever frame a window manager draws.
        windowHandle()->setFramePosition(
            placeOnOwnersMonitor(wanted_, frameGeometry().size(), ownersScreen->geometry(), monitorAtWanted));
    }

private:
    QWidget* owner_;
    QPoint wanted_;
};

} // namespace

QPoint placeOnOwnersMonitor(QPoint wanted, QSize boxSize, const QRect& ownersMonitor,
                            const std::optional<QRect>& monitorAtWanted)
{
    if (monitorAtWanted && *monitorAtWanted == ownersMonitor)
        return wanted;
    const int right = ownersMonitor.x() + ownersMonitor.width() - boxSize.width();
    const int bottom = ownersMonitor.y() + ownersMonitor.height() - boxSize.height();
    if (!monitorAtWanted) {
        // In a gap between monitors: the nearest place on the owner's monitor.
        return {std::max(ownersMonitor.x(), std::min(wanted.x(), right)),
                std::max(ownersMonitor.y(), std::min(wanted.y(), bottom))};
    }
    QPoint place = ownersMonitor.topLeft() + (wanted - monitorAtWanted->topLeft());
    place.setX(std::min(place.x(), right));
    place.setY(std::min(place.y(), bottom));
    return place;
}

void showPositionedMessage(QWidget* owner, const QString& text, QPoint wanted)
{
    PositionedMessageBox box(owner, text, wanted);
    box.exec();
}

} // namespace platform
