#include "PositionedBox.h"

#include "ApplicationTitle.h"

#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QGridLayout>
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
        move(wanted); // also tells the dialog not to centre itself on its owner
    }

protected:
    void showEvent(QShowEvent* event) override
    {
        removeIconIndent();
        QMessageBox::showEvent(event); // settles the box's size
        place();
    }

private:
    // No icon, so no room kept for one: the text starts at the box's left margin. The
    // message box lays its text out behind a fixed spacer in the grid's second column.
    void removeIconIndent()
    {
        auto* grid = qobject_cast<QGridLayout*>(layout());
        auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        if (!grid || !label)
            return;
        int labelRow = 0, labelColumn = 0, rows = 0, columns = 0;
        grid->getItemPosition(grid->indexOf(label), &labelRow, &labelColumn, &rows, &columns);
        for (int i = grid->count() - 1; i >= 0; --i) {
            int row = 0, column = 0;
            grid->getItemPosition(i, &row, &column, &rows, &columns);
            if (grid->itemAt(i)->spacerItem() && row == labelRow && column < labelColumn)
                delete grid->takeAt(i);
        }
        // The button row spans the empty columns, which would keep a spacing open before the text.
        grid->setHorizontalSpacing(0);
        // Whatever width the box takes beyond its text goes to the right of the text.
        for (int column = 0; column < grid->columnCount(); ++column)
            grid->setColumnStretch(column, column == labelColumn ? 1 : 0);
        label->setSizePolicy(QSizePolicy::Expanding, label->sizePolicy().verticalPolicy());
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setIndent(0);
        label->setContentsMargins(0, 0, 0, 0);
    }

    void place()
    {
        const QScreen* ownersScreen = owner_ ? owner_->screen() : QGuiApplication::primaryScreen();
        std::optional<QRect> monitorAtWanted;
        if (const QScreen* screen = QGuiApplication::screenAt(wanted_))
            monitorAtWanted = screen->geometry();
        // It is the outer frame's corner that is placed. Until an X window manager has
        // framed the box, the frame around its owner tells how far in the box's own area
        // will stand; that area is then placed there (the box asks for static gravity).
        QMargins frame;
        if (QGuiApplication::platformName() == QLatin1String("xcb")) {
            frame = windowHandle()->frameMargins();
            if (frame.isNull() && owner_ && owner_->windowHandle())
                frame = owner_->windowHandle()->frameMargins();
        }
        const QSize outerSize = size().grownBy(frame);
        const QPoint corner = placeOnOwnersMonitor(wanted_, outerSize, ownersScreen->geometry(), monitorAtWanted);
        move(corner + QPoint(frame.left(), frame.top()));
    }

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
