/*
 * Paints a push button through the widget style and takes its click keys from its caption. Setting
 * the caption binds the keys again through the base class. The base class also tracks the press,
 * which paintEvent shows as a sunken panel.
 */
#include "SpeedButton.h"

#include <QPainter>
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
    const QKeySequence mnemonic = QKeySequence::mnemonic(caption_);
    QList<QKeySequence> keys;
    if (!mnemonic.isEmpty()) {
        // The mnemonic of "&Exit" is Alt+E: only its E is kept, then bound as E, Alt+E, Shift+E
        // and Alt+Shift+E. The bare letter goes first because clickKeyName names the first key.
        const Qt::Key letter = mnemonic[0].key();
        for (const Qt::KeyboardModifiers modifiers : {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::AltModifier),
                                                      Qt::KeyboardModifiers(Qt::ShiftModifier),
                                                      Qt::AltModifier | Qt::ShiftModifier})
            keys.append(QKeySequence(QKeyCombination(modifiers, letter)));
    }
    setClickKeys(keys);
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
    // The caption shifts one pixel right and down with the sunken panel.
    if (isPressedDown())
        textArea.translate(1, 1);
    style()->drawItemText(&painter, textArea, Qt::AlignCenter | Qt::TextShowMnemonic, palette(), isEnabled(), caption_,
                          QPalette::ButtonText);
}

} // namespace controls
