# Runs cmake/DebianGamesLayout.cmake, as cpack does, on small staging trees: the Debian package
# gets the program in usr/games from a bin/ layout, keeps a games/ one as it is, and refuses a
# layout the program could not find its assets from.
# Usage: cmake -DLAYOUT_SCRIPT=<cmake/DebianGamesLayout.cmake> -DWORK=<folder> -P <this file>
function(stage name programdir)
  set(tree "${WORK}/${name}")
  file(REMOVE_RECURSE "${tree}")
  file(WRITE "${tree}/usr/${programdir}/ballcascade" "program")
  file(WRITE "${tree}/usr/share/games/ballcascade/asset.json" "{}")
  set(tree "${tree}" PARENT_SCOPE)
endfunction()

function(run_layout tree programdir generator result)
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -DCPACK_GENERATOR=${generator} -DCPACK_BC_PROGRAMDIR=${programdir}
            -DCPACK_TEMPORARY_INSTALL_DIRECTORY=${tree} -DCPACK_PACKAGING_INSTALL_PREFIX=/usr
            -P "${LAYOUT_SCRIPT}"
    RESULT_VARIABLE code OUTPUT_QUIET ERROR_QUIET)
  set(${result} ${code} PARENT_SCOPE)
endfunction()

# expect(<message> <condition...>): the condition as if() reads it.
function(expect message)
  if(NOT (${ARGN}))
    message(SEND_ERROR "${message}")
  endif()
endfunction()

# The usual build tree: bin/ moves to games/, and the emptied bin/ goes.
stage(from-bin bin)
run_layout("${tree}" bin DEB code)
expect("bin layout: the script failed (${code})" code EQUAL 0)
expect("bin layout: no usr/games/ballcascade" EXISTS ${tree}/usr/games/ballcascade)
expect("bin layout: usr/bin is left in the package" NOT EXISTS ${tree}/usr/bin)

# Configured for games already: nothing to do.
stage(from-games games)
run_layout("${tree}" games DEB code)
expect("games layout: the script failed (${code})" code EQUAL 0)
expect("games layout: the program moved" EXISTS ${tree}/usr/games/ballcascade)

# Another generator is left alone.
stage(other-generator bin)
run_layout("${tree}" bin TGZ code)
expect("TGZ: the program moved" EXISTS ${tree}/usr/bin/ballcascade)

# A program deeper below the prefix would lose its assets: refused.
stage(deeper lib/ballcascade)
run_layout("${tree}" lib/ballcascade DEB code)
expect("lib/ballcascade: packaged though the assets are out of reach" NOT code EQUAL 0)
