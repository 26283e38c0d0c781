#include "PositionedBox.h"

#include "ApplicationTitle.h"

#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>

namespace platform {

namespace {

class PositionedMessageBox : public QMessageBox {
public:
    PositionedMessageBox(QWidget* owner, const QString& text, QPoint wanted)
        : QMessageBox(QMessageBox::NoIcon, applicationTitle(), text, QMessageBox::Ok, owner), owner_(owner), wanted_(wanted)
    {
        setObjectName(QStringLiteral("resultBox"));
        auto* ok = qobject_cast<QPushButton*>(button(QMessageBox::Ok));
        setDefaultButton(ok);
        setEscapeButton(ok);
        if (auto* buttons = findChild<QDialogButtonBox*>())
            buttons->setCenterButtons(true);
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
        move(placeOnOwnersMonitor(wanted_, frameGeometry().size(), ownersScreen->geometry(), monitorAtWanted));
    }

private:
    QWidget* owner_;
    QPoint wanted_;
};

} // namespace

QPoint placeOnOwnersMonitor(QPoint wanted, QSize boxSize, const QRect& ownersMonitor,
                            const std::optional<QRect>& monitorAtWanted)
{
    if (!monitorAtWanted || *monitorAtWanted == ownersMonitor)
        return wanted;
    QPoint place = ownersMonitor.topLeft() + (wanted - monitorAtWanted->topLeft());
    place.setX(std::min(place.x(), ownersMonitor.x() + ownersMonitor.width() - boxSize.width()));
    place.setY(std::min(place.y(), ownersMonitor.y() + ownersMonitor.height() - boxSize.height()));
    return place;
}

void showPositionedMessage(QWidget* owner, const QString& text, QPoint wanted)
{
    PositionedMessageBox box(owner, text, wanted);
    box.exec();
}

} // namespace platform
