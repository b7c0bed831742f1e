# Checks one layer's include root (run by CTest, see Layering.cmake):
#  1. every header of the layer preprocesses with the layer's own include directories, so a
#     header nobody in the layer compiles cannot hide an upward include;
#  2. a header of each higher layer is not found with them.
# Preprocessing only: a missing include stops the compiler at once, so the check takes seconds.
# A layer is a folder of src/ ("gameplay", or an engine folder such as "engine/render").
# Inputs: LAYER, LAYERS (comma-separated, lowest first), SOURCE_DIR, WORK_DIR, COMPILER,
# INCLUDES_FILE (the layer's include directories, as the build uses them).
cmake_minimum_required(VERSION 3.20)

file(READ "${INCLUDES_FILE}" includes)
set(flags -std=c++20 -E -x c++ -o /dev/null)
foreach(dir IN LISTS includes)
  list(APPEND flags "-I${dir}")
endforeach()
file(MAKE_DIRECTORY "${WORK_DIR}")

# Preprocesses a file that includes `headers`; sets `ok` and `output` in the caller.
function(preprocess name headers)
  set(text "")
  foreach(header IN LISTS headers)
    string(APPEND text "#include \"${header}\"\n")
  endforeach()
  file(WRITE "${WORK_DIR}/${name}.cpp" "${text}")
  execute_process(COMMAND "${COMPILER}" ${flags} "${WORK_DIR}/${name}.cpp"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(rc EQUAL 0)
    set(ok TRUE PARENT_SCOPE)
  else()
    set(ok FALSE PARENT_SCOPE)
  endif()
  set(output "${out}" PARENT_SCOPE)
endfunction()

# The layer's headers, as the code includes them ("gameplay/SceneManager.h",
# "engine/render/Camera.h").
function(layer_headers layer out)
  file(GLOB_RECURSE found RELATIVE "${SOURCE_DIR}/src" "${SOURCE_DIR}/src/${layer}/*.h")
  list(SORT found)
  set(${out} ${found} PARENT_SCOPE)
endfunction()

layer_headers(${LAYER} own)
if(NOT own)
  message(FATAL_ERROR "layer ${LAYER}: no headers under src/${LAYER}")
endif()
preprocess(own "${own}")
if(NOT ok)
  message(FATAL_ERROR "layer ${LAYER}: its headers need a folder it may not use:\n${output}")
endif()

string(REPLACE "," ";" layers "${LAYERS}")
list(FIND layers ${LAYER} index)
if(index LESS 0)
  message(FATAL_ERROR "layer ${LAYER} is not one of ${LAYERS}")
endif()
math(EXPR first_higher "${index} + 1")
list(LENGTH layers count)
set(checked 0)
if(first_higher LESS count)
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${first_higher} ${last})
    list(GET layers ${i} higher)
    layer_headers(${higher} theirs)
    list(GET theirs 0 header)
    preprocess(up_${higher} "${header}")
    string(REPLACE "." "\\." pattern "${header}")
    if(ok)
      message(FATAL_ERROR "layer ${LAYER} can include ${header} of the higher layer ${higher}")
    elseif(NOT output MATCHES "${pattern}'?:? (No such file or directory|file not found)")
      message(FATAL_ERROR "layer ${LAYER}: including ${header} failed for another reason:\n"
                          "${output}")
    endif()
    math(EXPR checked "${checked} + 1")
  endforeach()
endif()
list(LENGTH own headers)
message(STATUS "layer ${LAYER}: ${headers} headers see only lower layers; "
               "${checked} higher layers not reachable")
