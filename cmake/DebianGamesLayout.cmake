# Run by cpack once the package's files are installed in its staging tree, before they are
# packed: a Debian package of a game keeps the program in /usr/games (the games section's rule,
# checked by lintian), whatever layout the build tree was configured with for `cmake --install`.
# The program finds its assets from its own folder, so it may move between two folders of the
# same depth below the prefix (bin and games); any other layout is refused rather than broken.
if(NOT CPACK_GENERATOR STREQUAL "DEB" OR CPACK_BC_PROGRAMDIR STREQUAL "games")
  return()
endif()
set(root "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
if(CPACK_BC_PROGRAMDIR MATCHES "/")
  message(FATAL_ERROR "The program is installed in ${CPACK_BC_PROGRAMDIR}, not one folder below "
                      "the prefix: configure with -DBC_GAMES_LAYOUT=ON to package it")
endif()
set(program "${root}/${CPACK_BC_PROGRAMDIR}/ballcascade")
if(NOT EXISTS "${program}")
  message(FATAL_ERROR "The package has no ${CPACK_BC_PROGRAMDIR}/ballcascade to move to games/")
endif()
file(MAKE_DIRECTORY "${root}/games")
file(RENAME "${program}" "${root}/games/ballcascade")
file(GLOB left "${root}/${CPACK_BC_PROGRAMDIR}/*")
if(NOT left)
  file(REMOVE_RECURSE "${root}/${CPACK_BC_PROGRAMDIR}")
endif()
