# Installing: the game, the simulator, their desktop files, icons, sample pictures and
# manual pages.
# The desktop entry names the folder of the sample pictures, so the prefix is chosen
# when configuring (a system-wide install and the Debian package both use /usr).
if(CMAKE_INSTALL_PREFIX_INITIALIZED_TO_DEFAULT)
  set(CMAKE_INSTALL_PREFIX /usr CACHE PATH "Install prefix" FORCE)
endif()
include(GNUInstallDirs)
# Games live in their own folder on Debian and Ubuntu; the desktop entry and the manual page follow.
set(VELNARY_GAMESDIR games CACHE STRING "Folder under the prefix for the program")
set(VELNARY_FULL_GAMESDIR ${CMAKE_INSTALL_PREFIX}/${VELNARY_GAMESDIR})
set(VELNARY_PICTURES_DIR ${CMAKE_INSTALL_FULL_DATADIR}/velnary)
# Whoever builds the package names its maintainer; the default is a placeholder, not a person.
set(VELNARY_MAINTAINER "Unset Maintainer <maintainer-unset@invalid>" CACHE STRING
  "Maintainer of the Debian package, as 'Name <address>'")
configure_file(data/velnary.desktop.in ${CMAKE_BINARY_DIR}/velnary.desktop @ONLY)
configure_file(data/velnary.metainfo.xml.in ${CMAKE_BINARY_DIR}/velnary.metainfo.xml @ONLY)
configure_file(data/velnary.6.in ${CMAKE_BINARY_DIR}/velnary.6 @ONLY)
configure_file(data/velnary-sim.6.in ${CMAKE_BINARY_DIR}/velnary-sim.6 @ONLY)
configure_file(data/debian/changelog.in ${CMAKE_BINARY_DIR}/changelog @ONLY)

# Manual pages and changelogs are installed compressed, reproducibly (no name or time stamp).
find_program(GZIP_PROGRAM gzip REQUIRED)
foreach(doc velnary.6 velnary-sim.6 changelog)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/${doc}.gz
    COMMAND ${GZIP_PROGRAM} -9nc ${CMAKE_BINARY_DIR}/${doc} > ${CMAKE_BINARY_DIR}/${doc}.gz
    DEPENDS ${CMAKE_BINARY_DIR}/${doc} VERBATIM)
endforeach()
add_custom_target(velnary_docs ALL DEPENDS ${CMAKE_BINARY_DIR}/velnary.6.gz ${CMAKE_BINARY_DIR}/velnary-sim.6.gz
  ${CMAKE_BINARY_DIR}/changelog.gz)

install(TARGETS velnary velnary-sim RUNTIME DESTINATION ${VELNARY_GAMESDIR})
install(FILES ${CMAKE_BINARY_DIR}/velnary.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/velnary.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES data/icons/velnary.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/64x64/apps)
install(FILES data/icons/velnary.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES data/pictures/varo.jpeg data/pictures/car.jpeg docs/screenshot.png DESTINATION ${CMAKE_INSTALL_DATADIR}/velnary)
install(FILES ${CMAKE_BINARY_DIR}/velnary.6.gz ${CMAKE_BINARY_DIR}/velnary-sim.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES data/debian/copyright ${CMAKE_BINARY_DIR}/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/velnary)
