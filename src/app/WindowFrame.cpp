#include "WindowFrame.h"

#include "DesignFonts.h"
#include "controls/Form.h"
#include "controls/OpaqueLabel.h"
#include "windowing/FrameHints.h"

#include <QPalette>
#include <QWidget>

namespace form {

void prepareForm(controls::Form* form, const std::function<void()>& buildControls)
{
    prepareForm(form, buildControls, -1);
}

void prepareForm(controls::Form* form, const std::function<void()>& buildControls, double pixelsPerInch)
{
    // Labels measure their text once, in their final fonts and places.
    controls::buildThenFitLabels(form, [&] {
        buildControls();
        // The designed place is known once the controls are built: the screen there.
        applyDesignFontSizes(form, pixelsPerInch > 0 ? pixelsPerInch : screenPixelsPerInch(form->designedPosition()));
        scaleForTextHeight(form, textHeight(form));
    });

    QPalette palette = form->palette();
    const QColor windowColor = form->windowColor();
    if (windowColor.isValid())
        palette.setColor(QPalette::Window, windowColor);
    form->setPalette(palette);

    form->setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                         Qt::WindowCloseButtonHint);
    windowing::fixFrameSize(form);
    // In screen pixels: the toolkit's own scaling is off, so nothing scales the place.
    form->move(form->designedPosition());
}

void keepFrameSize(controls::Form* form)
{
    windowing::keepMainFrameSize(form, form->designedPosition());
}

} // namespace form
