#include "DesignFonts.h"

#include <QFont>
#include <QFontMetrics>
#include <QWidget>

#include <cmath>

namespace platform {

namespace {

constexpr double designPixelsPerInch = 96.0;
constexpr double pointsPerInch = 72.0;

int scaled(int value, int numerator, int denominator)
{
    return static_cast<int>(std::lround(static_cast<double>(value) * numerator / denominator));
}

} // namespace

void installFontSubstitutions()
{
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans Condensed"));
    QFont::insertSubstitution(QStringLiteral("Calibri"), QStringLiteral("Carlito"));
}

void applyDesignFontSizes(QWidget* form)
{
    auto toDesignFont = [](QWidget* widget) {
        QFont font = widget->font();
        // Straight to the face the design font maps to: asking for a family that is
        // not installed first sends the font database searching for fallbacks.
        font.setFamily(QFont::substitute(font.family()));
        // The controls show only the texts of the layout, all within these faces;
        // looking up fallback fonts for other characters would be wasted.
        font.setStyleStrategy(QFont::NoFontMerging);
        if (font.pointSizeF() > 0)
            font.setPixelSize(static_cast<int>(std::lround(font.pointSizeF() * designPixelsPerInch / pointsPerInch)));
        widget->setFont(font);
    };
    // The form first, so that children which set only part of a font inherit its pixel size.
    toDesignFont(form);
    for (QWidget* child : form->findChildren<QWidget*>()) {
        if (child->testAttribute(Qt::WA_SetFont))
            toDesignFont(child);
    }
}

int textHeight(const QWidget* widget)
{
    return QFontMetrics(widget->font()).height();
}

void scaleForTextHeight(QWidget* form, int measuredTextHeight)
{
    if (measuredTextHeight == designTextHeight || measuredTextHeight <= 0)
        return;
    const int m = measuredTextHeight;
    const int d = designTextHeight;
    for (QWidget* child : form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const QRect g = child->geometry();
        // A child with a font of its own grows with the ratio; the others keep the window font,
        // which is what was measured.
        if (child->testAttribute(Qt::WA_SetFont) && child->font().pixelSize() > 0) {
            QFont font = child->font();
            font.setPixelSize(scaled(font.pixelSize(), m, d));
            child->setFont(font);
        }
        child->setGeometry(scaled(g.x(), m, d), scaled(g.y(), m, d), scaled(g.width(), m, d), scaled(g.height(), m, d));
    }
    form->resize(scaled(form->width(), m, d), scaled(form->height(), m, d));
}

} // namespace platform
