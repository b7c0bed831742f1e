# The player's language: GNU gettext catalogues from po/, compiled with msgfmt.
#
#   po/LINGUAS            the languages shipped, one code a line
#   po/<code>.po          a language's translations
#   po/ballcascade.pot    the texts to translate: `cmake --build build --target update-po`
#                         extracts them again (xgettext over the sources' Tr/TrN calls, and
#                         tools/extract_texts.py over the screen templates) and merges the
#                         .po files with them
#
# The compiled catalogues go to <build>/locale/<code>/LC_MESSAGES/ballcascade.mo, beside the
# program (a build tree finds them there), and install to <prefix>/share/locale.
find_program(BC_MSGFMT msgfmt REQUIRED)
set(BC_TEXT_DOMAIN ballcascade)
file(STRINGS "${CMAKE_SOURCE_DIR}/po/LINGUAS" BC_LINGUAS REGEX "^[^#]")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/po/LINGUAS")

set(BC_LOCALE_OUT "${CMAKE_BINARY_DIR}/locale")
set(BC_CATALOGUES)
foreach(lang IN LISTS BC_LINGUAS)
  set(mo "${BC_LOCALE_OUT}/${lang}/LC_MESSAGES/${BC_TEXT_DOMAIN}.mo")
  add_custom_command(OUTPUT "${mo}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${BC_LOCALE_OUT}/${lang}/LC_MESSAGES"
    COMMAND ${BC_MSGFMT} --check -o "${mo}" "${CMAKE_SOURCE_DIR}/po/${lang}.po"
    DEPENDS "${CMAKE_SOURCE_DIR}/po/${lang}.po"
    COMMENT "Compiling the ${lang} catalogue" VERBATIM)
  list(APPEND BC_CATALOGUES "${mo}")
endforeach()
add_custom_target(translations ALL DEPENDS ${BC_CATALOGUES})
add_dependencies(ballcascade translations)

# Installed: share/locale, found from the program's folder (bin/ and games/ are the same depth);
# a build tree: its own locale/.
include(GNUInstallDirs)
file(RELATIVE_PATH BC_LOCALE_FROM_PROGRAM "/prefix/${CMAKE_INSTALL_BINDIR}"
     "/prefix/${CMAKE_INSTALL_DATADIR}/locale")
set_property(SOURCE src/app/GameIdentity.cpp APPEND PROPERTY COMPILE_DEFINITIONS
             BC_TEXT_DOMAIN="${BC_TEXT_DOMAIN}" BC_LOCALE_FROM_PROGRAM="${BC_LOCALE_FROM_PROGRAM}")
if(BC_PACKAGING AND NOT EMSCRIPTEN)
  foreach(lang IN LISTS BC_LINGUAS)
    install(FILES "${BC_LOCALE_OUT}/${lang}/LC_MESSAGES/${BC_TEXT_DOMAIN}.mo"
            DESTINATION "${CMAKE_INSTALL_DATADIR}/locale/${lang}/LC_MESSAGES")
  endforeach()
endif()

# Refreshing the template of texts and the catalogues after texts changed in the sources.
find_program(BC_XGETTEXT xgettext)
find_program(BC_MSGMERGE msgmerge)
find_package(Python3 COMPONENTS Interpreter)
if(BC_XGETTEXT AND BC_MSGMERGE AND Python3_Interpreter_FOUND)
  add_custom_target(update-po
    COMMAND Python3::Interpreter "${CMAKE_SOURCE_DIR}/tools/update_po.py"
            --xgettext "${BC_XGETTEXT}" --msgmerge "${BC_MSGMERGE}" --source "${CMAKE_SOURCE_DIR}"
            # The menu entry and metadata as configured (cmake/Packaging.cmake), when packaging.
            --packaging "${CMAKE_BINARY_DIR}/packaging/untranslated"
    WORKING_DIRECTORY "${CMAKE_SOURCE_DIR}" VERBATIM
    COMMENT "Extracting the texts to translate into po/${BC_TEXT_DOMAIN}.pot")
endif()
