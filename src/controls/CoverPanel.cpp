#include "CoverPanel.h"

#include "ClassicColors.h"

#include <QPainter>

namespace controls {

CoverPanel::CoverPanel(QWidget* parent) : ClickableControl(parent, false), color_(classic::buttonFace)
{
    // Opaque: the picture under a cover is never painted, so never decoded (the car stays
    // unknown until its door opens: see TZodov in Varo_Unit.h).
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CoverPanel::setCaption(const QString& caption)
{
    caption_ = caption;
    update();
}

void CoverPanel::setColor(const QColor& color)
{
    color_ = color;
    update();
}

void CoverPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect r = rect();
    painter.fillRect(r, color_);
    // Raised bevel: light top and left edges, dark bottom and right edges.
    painter.setPen(classic::buttonHighlight);
    painter.drawLine(r.left(), r.top(), r.right() - 1, r.top());
    painter.drawLine(r.left(), r.top(), r.left(), r.bottom() - 1);
    painter.setPen(classic::buttonShadow);
    painter.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
    painter.drawLine(r.right(), r.top(), r.right(), r.bottom());
    // The active colours even when disabled: a disabled cover looks like an enabled one.
    painter.setPen(palette().color(QPalette::Active, QPalette::WindowText));
    painter.drawText(r, Qt::AlignCenter | Qt::TextSingleLine, caption_);
}

} // namespace controls
