# Installing on Windows: the game and the simulator with the Qt libraries and plugins they
# load, the sample pictures beside them (the game reads its pictures from the folder it
# starts in), Carlito with its licence, Qt's own texts; packed by CPack as an NSIS installer
# and a zip.
set(VELNARY_QT_PREFIX "" CACHE PATH "The Qt for Windows the game is built with")
install(TARGETS velnary velnary-sim RUNTIME DESTINATION .)
install(FILES data/pictures/varo.jpeg data/pictures/car.jpeg DESTINATION .)
foreach(library Core Gui Widgets DBus)
  install(FILES ${VELNARY_QT_PREFIX}/bin/Qt6${library}.dll DESTINATION .)
endforeach()
install(FILES ${VELNARY_QT_PREFIX}/plugins/platforms/qwindows.dll DESTINATION platforms)
# Where Qt finds its plugins and its own texts: the install folder.
file(WRITE ${CMAKE_BINARY_DIR}/qt.conf "[Paths]\nPrefix = .\nPlugins = .\nTranslations = translations\n")
install(FILES ${CMAKE_BINARY_DIR}/qt.conf DESTINATION .)
# Qt's own texts (a box's OK button) in each language the game speaks, from this machine's
# Qt, the same version.
set(VELNARY_QT_TRANSLATIONS /usr/share/qt6/translations CACHE PATH "Qt's own catalogues (qtbase_*.qm)")
foreach(language IN LISTS VELNARY_LANGUAGES)
  if(EXISTS ${VELNARY_QT_TRANSLATIONS}/qtbase_${language}.qm)
    install(FILES ${VELNARY_QT_TRANSLATIONS}/qtbase_${language}.qm DESTINATION translations)
  endif()
endforeach()
# Carlito, for "Calibri" where Windows lacks it, with its licence.
set(VELNARY_CARLITO_DIR /usr/share/fonts/truetype/crosextra CACHE PATH "The folder of Carlito-*.ttf")
set(VELNARY_CARLITO_LICENCE /usr/share/doc/fonts-crosextra-carlito/copyright CACHE FILEPATH "Carlito's licence")
file(GLOB carlito ${VELNARY_CARLITO_DIR}/Carlito-*.ttf)
if(NOT carlito OR NOT EXISTS ${VELNARY_CARLITO_LICENCE})
  message(FATAL_ERROR "Carlito or its licence is missing (fonts-crosextra-carlito; VELNARY_CARLITO_DIR)")
endif()
install(FILES ${carlito} DESTINATION fonts)
install(FILES ${VELNARY_CARLITO_LICENCE} DESTINATION fonts RENAME Carlito-copyright.txt)
# The compiler's own runtime libraries.
foreach(runtime libgcc_s_seh-1.dll libstdc++-6.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${runtime} OUTPUT_VARIABLE path
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE "${path}")
    message(FATAL_ERROR "the compiler has no ${runtime}")
  endif()
  install(FILES ${path} DESTINATION .)
endforeach()

set(CPACK_PACKAGE_NAME velnary)
set(CPACK_PACKAGE_VENDOR Velnary)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_INSTALL_DIRECTORY Velnary)
# velnary-VERSION-setup.exe and velnary-VERSION.zip
set(CPACK_PACKAGE_FILE_NAME velnary-${PROJECT_VERSION})
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/windows/PackageNames.cmake)
set(CPACK_GENERATOR NSIS ZIP)
set(CPACK_NSIS_PACKAGE_NAME Velnary)
# A 64-bit installer for a 64-bit game: into the 64-bit Program Files, and it runs where
# Windows (or Wine) has no 32-bit side.
set(CPACK_NSIS_DEFINES "Target amd64-unicode")
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_DISPLAY_NAME Velnary)
set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/data/icons/velnary.ico)
set(CPACK_NSIS_INSTALLED_ICON_NAME velnary.exe)
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
# The Start-menu entry starts the game in its own folder, where the sample pictures are.
# (CPack reads these once more: a backslash is written twice, and NSIS takes single quotes.)
set(CPACK_NSIS_CREATE_ICONS_EXTRA [=[
  SetOutPath '$INSTDIR'
  CreateShortCut '$SMPROGRAMS\\$STARTMENU_FOLDER\\Velnary.lnk' '$INSTDIR\\velnary.exe'
]=])
set(CPACK_NSIS_DELETE_ICONS_EXTRA [=[
  Delete '$SMPROGRAMS\\$MUI_TEMP\\Velnary.lnk'
]=])
include(CPack)
