# One CTest per layer, the engine's folders first: its headers compile with its own include
# root, and the headers of every higher layer are out of its reach (CheckLayer.cmake). The
# engine's folder `x` is the layer engine/x (the library engine_x), below every game layer, so
# the check also shows that no engine folder reaches a game header. Included by the top
# CMakeLists.txt after the layer targets exist.
set(bc_checked_layers)
foreach(folder IN LISTS BC_ENGINE_LAYERS)
  list(APPEND bc_checked_layers engine/${folder})
endforeach()
foreach(layer IN LISTS BC_LAYERS)
  if(NOT layer STREQUAL "engine")
    list(APPEND bc_checked_layers ${layer})
  endif()
endforeach()
string(REPLACE ";" "," bc_layer_list "${bc_checked_layers}")
foreach(layer IN LISTS bc_checked_layers)
  string(REPLACE "/" "_" target ${layer})
  string(REPLACE "/" "." name ${layer})
  set(includes "${CMAKE_BINARY_DIR}/layers/${target}.includes")
  file(GENERATE OUTPUT "${includes}"
       CONTENT "$<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>")
  add_test(NAME Layering.${name}
           COMMAND ${CMAKE_COMMAND} -DLAYER=${layer} -DLAYERS=${bc_layer_list}
                   -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DWORK_DIR=${CMAKE_BINARY_DIR}/layers/check/${name}
                   -DCOMPILER=${CMAKE_CXX_COMPILER} -DINCLUDES_FILE=${includes}
                   -P ${CMAKE_CURRENT_LIST_DIR}/CheckLayer.cmake)
endforeach()
