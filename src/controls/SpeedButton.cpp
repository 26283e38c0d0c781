#include "SpeedButton.h"

#include <QPainter>
#include <QShortcut>
#include <QStyle>
#include <QStyleOptionButton>

namespace controls {

SpeedButton::SpeedButton(QWidget* parent) : ClickableControl(parent, true) {}

void SpeedButton::setCaption(const QString& caption)
{
    caption_ = caption;
    bindAcceleratorKey();
    update();
}

void SpeedButton::bindAcceleratorKey()
{
    qDeleteAll(shortcuts_);
    shortcuts_.clear();
    const QKeySequence mnemonic = QKeySequence::mnemonic(caption_);
    if (mnemonic.isEmpty())
        return;
    const QKeyCombination letter(mnemonic[0].key());
    const Qt::KeyboardModifiers anyModifiers[] = {Qt::NoModifier, Qt::AltModifier, Qt::ShiftModifier,
                                                 Qt::AltModifier | Qt::ShiftModifier};
    for (const Qt::KeyboardModifiers modifiers : anyModifiers) {
        auto* shortcut = new QShortcut(QKeySequence(QKeyCombination(modifiers, letter.key())), this);
        shortcut->setContext(Qt::WindowShortcut);
        shortcut->setAutoRepeat(false);
        connect(shortcut, &QShortcut::activated, this, [this] {
            if (isEnabled())
                click();
        });
        shortcuts_.append(shortcut);
    }
}

void SpeedButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOptionButton option;
    option.initFrom(this);
    option.state &= ~QStyle::State_HasFocus;
    option.state |= isPressedDown() ? QStyle::State_Sunken : QStyle::State_Raised;
    style()->drawPrimitive(QStyle::PE_PanelButtonCommand, &option, &painter, this);

    QRect textArea = rect();
    if (isPressedDown())
        textArea.translate(1, 1);
    style()->drawItemText(&painter, textArea, Qt::AlignCenter | Qt::TextShowMnemonic, palette(), isEnabled(), caption_,
                          QPalette::ButtonText);
}

} // namespace controls
