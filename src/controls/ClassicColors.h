#pragma once

#include <QColor>
#include <QPalette>

namespace controls {

// The classic desktop's system colours, used for button faces, bevels and text.
namespace classic {
inline const QColor buttonFace{212, 208, 200};
inline const QColor buttonHighlight{255, 255, 255};
inline const QColor buttonShadow{128, 128, 128};
inline const QColor darkShadow{64, 64, 64};
inline const QColor windowText{0, 0, 0};
} // namespace classic

// A palette of the classic system colours, for the whole application.
QPalette classicPalette();

} // namespace controls
