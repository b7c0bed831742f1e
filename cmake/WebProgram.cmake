# The browser build's program: ballcascade.js, .wasm and .data (the assets and the fonts, at
# the paths the desktop reads them from) in BC_WEB_OUT, with fonts/ (the Japanese and Chinese
# fonts), beside the page that scripts/build-web.sh copies there.
set(BC_WEB_OUT "${CMAKE_BINARY_DIR}" CACHE PATH "Where the page's files go")
# The fonts, cut down to the characters the game can show (web/subset-fonts.py, with
# fontTools): the Latin and Cyrillic ones packed at the paths the game reads them from, the
# Japanese and Chinese ones beside the page in fonts/, which the page loads only for those
# languages; a cut of those with only the languages' own names (日本語, 简体中文) is packed in
# /fonts/names for every language, so the settings' language row draws in all of them.
set(BC_FONT_PYTHON "python3" CACHE STRING "A Python that has fontTools (python3-fonttools)")
set(BC_WEB_FONTS
    /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
    /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
    /usr/share/fonts/truetype/quicksand/Quicksand-Medium.ttf
    /usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf)
set(fonts_out "${CMAKE_BINARY_DIR}/web-fonts")
set(font_outputs)
foreach(font IN LISTS BC_WEB_FONTS)
  get_filename_component(name "${font}" NAME)
  list(APPEND font_outputs "${fonts_out}/latin/${name}")
endforeach()
foreach(family IN ITEMS "Noto Sans CJK JP" "Noto Sans CJK SC")
  foreach(weight IN ITEMS Regular Bold)
    list(APPEND font_outputs "${fonts_out}/cjk/${family}-${weight}.otf")
    list(APPEND name_fonts "${fonts_out}/names/${family}-${weight}.otf")
  endforeach()
endforeach()
list(APPEND font_outputs ${name_fonts})
# Every text a player can see decides which characters stay.
file(GLOB_RECURSE shown_texts CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/po/*.po"
     "${CMAKE_SOURCE_DIR}/assets/*.json" "${CMAKE_SOURCE_DIR}/src/*.cpp" "${CMAKE_SOURCE_DIR}/src/*.h")
add_custom_command(OUTPUT ${font_outputs}
    COMMAND ${BC_FONT_PYTHON} "${CMAKE_SOURCE_DIR}/web/subset-fonts.py" --root "${CMAKE_SOURCE_DIR}"
            --out "${fonts_out}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${BC_WEB_OUT}/fonts"
    COMMAND ${CMAKE_COMMAND} -E copy_directory "${fonts_out}/cjk" "${BC_WEB_OUT}/fonts"
    DEPENDS "${CMAKE_SOURCE_DIR}/web/subset-fonts.py" ${shown_texts}
    COMMENT "Cutting the page's fonts down to the game's characters" VERBATIM)
add_custom_target(web_fonts DEPENDS ${font_outputs})
add_dependencies(ballcascade web_fonts)
# The page's own texts in every language, from the same catalogues (web/page-texts.py): the
# page shows them before the program runs.
set(page_texts_from "${CMAKE_SOURCE_DIR}/src/engine/platform/BrowserPage.cpp")
set(page_files "${CMAKE_SOURCE_DIR}/web/page.js" "${CMAKE_SOURCE_DIR}/web/query-args.js"
    "${CMAKE_SOURCE_DIR}/web/index.html")
add_custom_command(OUTPUT "${BC_WEB_OUT}/page-texts.js"
    COMMAND ${BC_FONT_PYTHON} "${CMAKE_SOURCE_DIR}/web/page-texts.py" --list "${page_texts_from}"
            --locale "${BC_LOCALE_OUT}" --out "${BC_WEB_OUT}/page-texts.js" ${page_files}
    DEPENDS "${CMAKE_SOURCE_DIR}/web/page-texts.py" "${page_texts_from}" ${page_files}
            ${BC_CATALOGUES}
    COMMENT "Translating the page's own texts" VERBATIM)
add_custom_target(web_texts DEPENDS "${BC_WEB_OUT}/page-texts.js")
add_dependencies(ballcascade web_texts)
# The assets as the page loads them: the sounds as Ogg Vorbis (web/stage-assets.sh).
file(GLOB_RECURSE bc_web_assets CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/*")
set(assets_out "${CMAKE_BINARY_DIR}/web-assets")
add_custom_command(OUTPUT "${assets_out}.stamp"
    COMMAND "${CMAKE_SOURCE_DIR}/web/stage-assets.sh" "${CMAKE_SOURCE_DIR}/assets" "${assets_out}"
    COMMAND ${CMAKE_COMMAND} -E touch "${assets_out}.stamp"
    DEPENDS "${CMAKE_SOURCE_DIR}/web/stage-assets.sh" ${bc_web_assets}
    COMMENT "Staging the page's assets" VERBATIM)
add_custom_target(web_assets DEPENDS "${assets_out}.stamp")
add_dependencies(ballcascade web_assets)
# SHELL: keeps each option with its argument (link options are de-duplicated otherwise).
set(preload "SHELL:--preload-file ${assets_out}@/assets")
foreach(font IN LISTS BC_WEB_FONTS)
  get_filename_component(name "${font}" NAME)
  list(APPEND preload "SHELL:--preload-file ${fonts_out}/latin/${name}@${font}")
endforeach()
list(APPEND preload "SHELL:--preload-file ${fonts_out}/names@/fonts/names")
# The compiled catalogues (cmake/Translations.cmake) at /locale; the page's LANG follows
# navigator.languages, which the program reads as it reads LANG on the desktop.
list(APPEND preload "SHELL:--preload-file ${BC_LOCALE_OUT}@/locale")
set_target_properties(ballcascade PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${BC_WEB_OUT}" SUFFIX ".js")
target_link_options(ballcascade PRIVATE
    ${preload}
    -lidbfs.js
    -sENVIRONMENT=web
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=64MB
    # SDL's audio hands its context to the page through these (web/library.js); read from a
    # file, as the build tool would mangle their dollar signs on the command line.
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library-funcs.json"
    # The page's own library: the pixel ratio's cap, the audio unlocked by the page.
    "--js-library=${CMAKE_SOURCE_DIR}/web/library.js"
    "-sEXPORTED_RUNTIME_METHODS=['FS','ENV','addRunDependency','removeRunDependency']")
# A changed asset or font repacks the .data.
set_property(TARGET ballcascade APPEND PROPERTY LINK_DEPENDS "${assets_out}.stamp" ${font_outputs}
             ${BC_CATALOGUES} "${CMAKE_SOURCE_DIR}/web/library.js")
