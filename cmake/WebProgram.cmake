# The browser build's program: ballcascade.js, .wasm and .data (the assets and the fonts, at
# the paths the desktop reads them from) in BC_WEB_OUT, beside the page that
# scripts/build-web.sh copies there.
set(BC_WEB_OUT "${CMAKE_BINARY_DIR}" CACHE PATH "Where the page's files go")
set(BC_WEB_FONTS
    /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
    /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
    /usr/share/fonts/truetype/quicksand/Quicksand-Medium.ttf
    /usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf)
# SHELL: keeps each option with its argument (link options are de-duplicated otherwise).
set(preload "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets")
foreach(font IN LISTS BC_WEB_FONTS)
  if(NOT EXISTS "${font}")
    message(FATAL_ERROR "${font} is missing: run scripts/install-deps.sh")
  endif()
  list(APPEND preload "SHELL:--preload-file ${font}@${font}")
endforeach()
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
    # SDL's audio resumes the page's audio context on the first tap through these; read from
    # a file, as the build tool would mangle their dollar signs on the command line.
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library-funcs.json"
    "-sEXPORTED_RUNTIME_METHODS=['FS']")
# A changed asset or font repacks the .data.
file(GLOB_RECURSE bc_web_assets CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/*")
set_property(TARGET ballcascade APPEND PROPERTY LINK_DEPENDS ${bc_web_assets} ${BC_WEB_FONTS}
             ${BC_CATALOGUES})
