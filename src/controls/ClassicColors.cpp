/*
 * Builds the palette with the same colours in all three groups, so that an inactive window or a
 * disabled control does not change its look in these roles.
 */
#include "ClassicColors.h"

namespace controls {

QPalette classicPalette()
{
    QPalette palette;
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Window, classic::buttonFace);
        palette.setColor(group, QPalette::WindowText, classic::windowText);
        palette.setColor(group, QPalette::Button, classic::buttonFace);
        palette.setColor(group, QPalette::ButtonText, classic::windowText);
        palette.setColor(group, QPalette::Light, classic::buttonHighlight);
        palette.setColor(group, QPalette::Dark, classic::buttonShadow);
        palette.setColor(group, QPalette::Shadow, classic::darkShadow);
    }
    // Roles not set above stay as the default-constructed palette has them.
    return palette;
}

} // namespace controls
