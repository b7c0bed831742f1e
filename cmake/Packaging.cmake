# Installing the game and packaging it for Debian: program, assets, desktop entry, icons,
# AppStream metadata and manual page, laid out as `cmake --install` and `cpack -G DEB` expect.
#
#   <prefix>/bin/ballcascade                      (<prefix>/games/ with BC_GAMES_LAYOUT, and
#                                                  always in the Debian package)
#   <prefix>/share/games/ballcascade/             the assets, found from the program's folder
#   <prefix>/share/applications/<app id>.desktop
#   <prefix>/share/icons/hicolor/<N>x<N>/apps/<app id>.png
#   <prefix>/share/metainfo/<app id>.metainfo.xml
#   <prefix>/share/man/man6/ballcascade.6.gz
#   <prefix>/share/doc/ballcascade/               copyright, changelog.gz
#
# The assets never go to <prefix>/share/ballcascade: with the prefix ~/.local that is the
# player's own data folder ($XDG_DATA_HOME/ballcascade), which holds the save.

include(GNUInstallDirs)

# The game has no web site yet: these are placeholders in the reserved example.org domain.
# Set them when it has one (the app id is that domain reversed; it names the desktop entry,
# the icon and the metadata, so keep it once released).
set(BC_HOMEPAGE_URL "https://ballcascade.example.org" CACHE STRING
    "Home page named by the AppStream metadata; screenshots are expected below screenshots/")
set(BC_APP_ID "org.example.ballcascade" CACHE STRING
    "Reverse-domain id of the desktop entry, icon and AppStream component")
set(BC_MAINTAINER "Ball Cascade developers <maintainers@ballcascade.example.org>" CACHE STRING
    "Maintainer written into the Debian package")
set(BC_UPDATE_CONTACT "maintainers@ballcascade.example.org" CACHE STRING
    "Address the AppStream metadata gives for questions about it")
# The release the metadata announces, with the project's version.
set(BC_RELEASE_DATE "2026-12-24")
set(BC_SUMMARY "Fire balls through gates that multiply them and pour them into the jar")

set(BC_PACKAGING_OUT "${CMAKE_BINARY_DIR}/packaging")

# --- Install layout ---
option(BC_GAMES_LAYOUT "Install the program into games/ (the Debian games layout) instead of bin/"
       OFF)
if(BC_GAMES_LAYOUT)
  set(BC_INSTALL_PROGRAMDIR games)
else()
  set(BC_INSTALL_PROGRAMDIR "${CMAKE_INSTALL_BINDIR}")
endif()
set(BC_INSTALL_ASSETSDIR "${CMAKE_INSTALL_DATADIR}/games/ballcascade")
# The program finds its assets from its own folder, so any prefix (and a moved tree) works.
file(RELATIVE_PATH BC_ASSETS_FROM_PROGRAM "/prefix/${BC_INSTALL_PROGRAMDIR}"
     "/prefix/${BC_INSTALL_ASSETSDIR}")
# The window's icon: the installed one, else the one drawn in this build tree.
set(BC_WINDOW_ICON "64x64/apps/${BC_APP_ID}.png")
file(RELATIVE_PATH BC_ICON_FROM_PROGRAM "/prefix/${BC_INSTALL_PROGRAMDIR}"
     "/prefix/${CMAKE_INSTALL_DATADIR}/icons/hicolor/${BC_WINDOW_ICON}")
# The program sits at the top of the build tree.
file(RELATIVE_PATH BC_ICON_IN_BUILD "${CMAKE_BINARY_DIR}" "${BC_PACKAGING_OUT}/icons/${BC_WINDOW_ICON}")
set_property(SOURCE src/app/GameIdentity.cpp APPEND PROPERTY COMPILE_DEFINITIONS
             BC_ASSETS_FROM_PROGRAM="${BC_ASSETS_FROM_PROGRAM}"
             BC_ICON_FROM_PROGRAM="${BC_ICON_FROM_PROGRAM}" BC_ICON_IN_BUILD="${BC_ICON_IN_BUILD}"
             BC_APP_ID="${BC_APP_ID}")

# --- Icons: drawn by our own tool with the engine's renderer ---
add_executable(ballcascade_icon tools/make_icon.cpp)
target_compile_options(ballcascade_icon PRIVATE ${BC_WARNINGS})
target_link_libraries(ballcascade_icon PRIVATE engine)
set(BC_ICON_SIZES 16 22 24 32 48 64 128 256 512)
set(BC_ICONS)
foreach(size IN LISTS BC_ICON_SIZES)
  list(APPEND BC_ICONS "${BC_PACKAGING_OUT}/icons/${size}x${size}/apps/${BC_APP_ID}.png")
endforeach()
add_custom_command(OUTPUT ${BC_ICONS}
  COMMAND ballcascade_icon "${BC_PACKAGING_OUT}/icons" "${BC_APP_ID}"
  DEPENDS ballcascade_icon
  COMMENT "Drawing the icons")

# --- Manual page: generated from --help ---
find_program(HELP2MAN help2man REQUIRED)
set(BC_MANPAGE "${BC_PACKAGING_OUT}/ballcascade.6")
# In English whatever the builder's language (--help speaks the system's).
add_custom_command(OUTPUT "${BC_MANPAGE}.gz"
  COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C LANGUAGE= "${HELP2MAN}" --no-info --section 6 --name "${BC_SUMMARY}"
          --version-string "${PROJECT_VERSION}" --include "${CMAKE_SOURCE_DIR}/packaging/ballcascade.h2m"
          --output "${BC_MANPAGE}" "$<TARGET_FILE:ballcascade>"
  COMMAND gzip -9 -n -f "${BC_MANPAGE}"
  DEPENDS ballcascade "${CMAKE_SOURCE_DIR}/packaging/ballcascade.h2m"
  COMMENT "Writing the manual page from --help")

# --- Desktop entry, AppStream metadata, Debian changelog ---
# Written in English, then merged with the translations of po/ (the same catalogues as the
# game's): Name[de]=, Comment[de]=, and the metadata's xml:lang elements.
set(BC_UNTRANSLATED "${BC_PACKAGING_OUT}/untranslated")
configure_file(packaging/ballcascade.desktop.in "${BC_UNTRANSLATED}/${BC_APP_ID}.desktop" @ONLY)
configure_file(packaging/ballcascade.metainfo.xml.in
               "${BC_UNTRANSLATED}/${BC_APP_ID}.metainfo.xml" @ONLY)
set(bc_po_files)
foreach(lang IN LISTS BC_LINGUAS)
  list(APPEND bc_po_files "${CMAKE_SOURCE_DIR}/po/${lang}.po")
endforeach()
add_custom_command(OUTPUT "${BC_PACKAGING_OUT}/${BC_APP_ID}.desktop"
  COMMAND ${BC_MSGFMT} --desktop --template "${BC_UNTRANSLATED}/${BC_APP_ID}.desktop"
          -d "${CMAKE_SOURCE_DIR}/po" -o "${BC_PACKAGING_OUT}/${BC_APP_ID}.desktop"
  DEPENDS "${BC_UNTRANSLATED}/${BC_APP_ID}.desktop" ${bc_po_files} "${CMAKE_SOURCE_DIR}/po/LINGUAS"
  COMMENT "Translating the desktop entry" VERBATIM)
add_custom_command(OUTPUT "${BC_PACKAGING_OUT}/${BC_APP_ID}.metainfo.xml"
  COMMAND ${BC_MSGFMT} --xml --template "${BC_UNTRANSLATED}/${BC_APP_ID}.metainfo.xml"
          -d "${CMAKE_SOURCE_DIR}/po" -o "${BC_PACKAGING_OUT}/${BC_APP_ID}.metainfo.xml"
  DEPENDS "${BC_UNTRANSLATED}/${BC_APP_ID}.metainfo.xml" ${bc_po_files}
          "${CMAKE_SOURCE_DIR}/po/LINGUAS"
  COMMENT "Translating the AppStream metadata" VERBATIM)
configure_file(packaging/changelog.in "${BC_PACKAGING_OUT}/changelog" @ONLY)
add_custom_command(OUTPUT "${BC_PACKAGING_OUT}/changelog.gz"
  COMMAND gzip -9 -n -c "${BC_PACKAGING_OUT}/changelog" > "${BC_PACKAGING_OUT}/changelog.gz"
  DEPENDS "${BC_PACKAGING_OUT}/changelog")

add_custom_target(packaging_files ALL
  DEPENDS ${BC_ICONS} "${BC_MANPAGE}.gz" "${BC_PACKAGING_OUT}/changelog.gz"
          "${BC_PACKAGING_OUT}/${BC_APP_ID}.desktop" "${BC_PACKAGING_OUT}/${BC_APP_ID}.metainfo.xml")

# The metadata files are checked with the tests when the validators are installed.
find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
find_program(APPSTREAMCLI appstreamcli)
find_program(APPSTREAM_UTIL appstream-util)
if(DESKTOP_FILE_VALIDATE)
  add_test(NAME Packaging.DesktopEntryValidates
           COMMAND "${DESKTOP_FILE_VALIDATE}" "${BC_PACKAGING_OUT}/${BC_APP_ID}.desktop")
else()
  message(STATUS "desktop-file-validate not found (desktop-file-utils): desktop entry unchecked")
endif()
if(APPSTREAMCLI)
  add_test(NAME Packaging.MetainfoValidates
           COMMAND "${APPSTREAMCLI}" validate --no-net --pedantic
                   "${BC_PACKAGING_OUT}/${BC_APP_ID}.metainfo.xml")
else()
  message(STATUS "appstreamcli not found (appstream): AppStream metadata unchecked")
endif()
if(APPSTREAM_UTIL)
  add_test(NAME Packaging.MetainfoValidatesStrictly
           COMMAND "${CMAKE_COMMAND}" "-DAPPSTREAM_UTIL=${APPSTREAM_UTIL}"
                   "-DMETAINFO=${BC_PACKAGING_OUT}/${BC_APP_ID}.metainfo.xml"
                   -P "${CMAKE_SOURCE_DIR}/tests/packaging/StrictMetainfoTest.cmake")
else()
  message(STATUS "appstream-util not found (appstream-util): strict AppStream check skipped")
endif()

add_test(NAME Packaging.MenuEntryAndMetadataAreTranslated
         COMMAND "${CMAKE_COMMAND}" "-DLINGUAS=${BC_LINGUAS}"
                 -DDESKTOP=${BC_PACKAGING_OUT}/${BC_APP_ID}.desktop
                 -DMETAINFO=${BC_PACKAGING_OUT}/${BC_APP_ID}.metainfo.xml
                 -P "${CMAKE_SOURCE_DIR}/tests/packaging/TranslatedMetadataTest.cmake")

add_test(NAME Packaging.DebianPackageKeepsTheProgramInGames
         COMMAND "${CMAKE_COMMAND}" -DLAYOUT_SCRIPT=${CMAKE_SOURCE_DIR}/cmake/DebianGamesLayout.cmake
                 -DWORK=${CMAKE_BINARY_DIR}/packaging-layout-test
                 -P "${CMAKE_SOURCE_DIR}/tests/packaging/DebianGamesLayoutTest.cmake")

# --- Install rules ---
install(TARGETS ballcascade RUNTIME DESTINATION "${BC_INSTALL_PROGRAMDIR}")
# The notes for authors (README.md) are not for players.
install(DIRECTORY assets/ DESTINATION "${BC_INSTALL_ASSETSDIR}" PATTERN README.md EXCLUDE)
install(FILES "${BC_PACKAGING_OUT}/${BC_APP_ID}.desktop"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${BC_PACKAGING_OUT}/${BC_APP_ID}.metainfo.xml"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
install(DIRECTORY "${BC_PACKAGING_OUT}/icons/" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor")
install(FILES "${BC_MANPAGE}.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")
install(FILES packaging/copyright "${BC_PACKAGING_OUT}/changelog.gz"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/ballcascade")

# --- Debian package (cpack -G DEB) ---
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ballcascade)
set(CPACK_PACKAGE_VENDOR "Ball Cascade developers")
set(CPACK_PACKAGE_CONTACT "${BC_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${BC_SUMMARY}")
set(CPACK_PACKAGE_DESCRIPTION_FILE "${CMAKE_SOURCE_DIR}/packaging/description.txt")
set(CPACK_PACKAGE_HOMEPAGE_URL "${BC_HOMEPAGE_URL}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Library dependencies come from dpkg-shlibdeps; the fonts are read by path, so they are named
# (Quicksand for the screens, DejaVu as the fallback).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# fonts-noto-cjk: the Japanese and Chinese texts (drawn in Noto Sans CJK, found through fontconfig).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-quicksand, fonts-noto-cjk")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The package puts the program in /usr/games whatever BC_GAMES_LAYOUT says.
set(CPACK_BC_PROGRAMDIR "${BC_INSTALL_PROGRAMDIR}")
set(CPACK_PRE_BUILD_SCRIPTS "${CMAKE_SOURCE_DIR}/cmake/DebianGamesLayout.cmake")
include(CPack)
