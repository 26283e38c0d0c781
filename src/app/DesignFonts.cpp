#include "DesignFonts.h"

#include "windowing/Screens.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <cmath>

namespace form {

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
    addShippedFonts();
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans Condensed"));
    QFont::insertSubstitution(QStringLiteral("Calibri"), QStringLiteral("Carlito"));
}

double screenPixelsPerInch(QPoint place)
{
    const QScreen* screen = windowing::screenAt(place);
    return screen ? screen->logicalDotsPerInchY() : designPixelsPerInch;
}

void applyDesignFontSizes(QWidget* form, double pixelsPerInch)
{
    auto toDesignFont = [pixelsPerInch](QWidget* widget) {
        QFont font = widget->font();
        // Straight to the face the design font maps to: asking for a family that is
        // not installed first sends the font database searching for fallbacks.
        font.setFamily(QFont::substitute(font.family()));
        // The controls show only the texts of the layout, all within these faces;
        // looking up fallback fonts for other characters would be wasted.
        font.setStyleStrategy(QFont::NoFontMerging);
        if (font.pointSizeF() > 0)
            font.setPixelSize(static_cast<int>(std::lround(font.pointSizeF() * pixelsPerInch / pointsPerInch)));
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
    // Places and sizes only, the same for every control. The fonts already stand at the
    // screen's density, and the measured height is theirs: growing them by the ratio too
    // would count it twice. Labels then fit their texts in these fonts.
    for (QWidget* child : form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const QRect g = child->geometry();
        child->setGeometry(scaled(g.x(), m, d), scaled(g.y(), m, d), scaled(g.width(), m, d), scaled(g.height(), m, d));
    }
    form->resize(scaled(form->width(), m, d), scaled(form->height(), m, d));
}

} // namespace form
