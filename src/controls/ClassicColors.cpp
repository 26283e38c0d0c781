/*
 * Builds one palette in two passes: all three colour groups are filled alike, then the text roles
 * of the disabled group are overwritten with grey.
 */
#include "ClassicColors.h"

namespace controls {

QPalette classicPalette()
{
    QPalette palette;
    // Inactive gets the same colours as Active, so a window losing focus does not change its look.
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Window, classic::buttonFace);
        palette.setColor(group, QPalette::WindowText, classic::windowText);
        palette.setColor(group, QPalette::Button, classic::buttonFace);
        palette.setColor(group, QPalette::ButtonText, classic::windowText);
        palette.setColor(group, QPalette::Light, classic::buttonHighlight);
        // Midlight has the same value as the button face (212, 208, 200), so a bevel line drawn in
        // it blends into the face.
        palette.setColor(group, QPalette::Midlight, classic::buttonLight);
        palette.setColor(group, QPalette::Mid, classic::buttonShadow);
        palette.setColor(group, QPalette::Dark, classic::buttonShadow);
        palette.setColor(group, QPalette::Shadow, classic::darkShadow);
        palette.setColor(group, QPalette::Base, classic::window);
        palette.setColor(group, QPalette::Text, classic::windowText);
        palette.setColor(group, QPalette::Highlight, QColor(10, 36, 106));
        palette.setColor(group, QPalette::HighlightedText, Qt::white);
    }
    // Must come after the loop, which sets these Disabled roles to black; run earlier, the grey
    // would be lost.
    palette.setColor(QPalette::Disabled, QPalette::WindowText, classic::buttonShadow);
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, classic::buttonShadow);
    palette.setColor(QPalette::Disabled, QPalette::Text, classic::buttonShadow);
    return palette;
}

} // namespace controls
