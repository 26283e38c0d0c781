# The Debian package, made by CPack from the installed tree.
set(CPACK_PACKAGE_NAME velnary)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Velnary")
set(CPACK_PACKAGE_CONTACT "${VELNARY_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "three-door game show problem as a desktop game")
set(CPACK_PACKAGE_DESCRIPTION [=[Velnary stages the three-door problem of the television game show in one
window. A car stands behind one of three doors and a goat behind each of the
other two. The player picks a door; the host opens one of the two others to
show a goat and asks whether the player wants to change. The player picks
again and wins the car if it is behind the door picked last.

The window keeps a tally of won, lost and total games while it is open, so
players can see for themselves how often changing wins. The goat and car
pictures are read from the folder the game is started in, so any JPEG
pictures can take their place.

A companion command, velnary-sim, plays millions of games by the same rules
for staying, switching and choosing at random, and prints the win rates with
their confidence intervals, as a table, as CSV or as a plot.]=])
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The libraries' package names differ from release to release (t64, libjpeg-turbo8):
# they come from the binary. The platform plugin and the fonts are not linked, so they are named.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-dejavu-extra, fonts-crosextra-carlito")
# Qt's own texts (a box's OK button) in the player's language.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
include(CPack)
