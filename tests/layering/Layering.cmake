# One CTest per layer: its headers compile with its own include root, and the headers of every
# higher layer are out of its reach (CheckLayer.cmake). Included by the top CMakeLists.txt
# after the layer targets exist.
string(REPLACE ";" "," bc_layer_list "${BC_LAYERS}")
foreach(layer IN LISTS BC_LAYERS)
  set(includes "${CMAKE_BINARY_DIR}/layers/${layer}.includes")
  file(GENERATE OUTPUT "${includes}"
       CONTENT "$<TARGET_PROPERTY:${layer},INCLUDE_DIRECTORIES>")
  add_test(NAME Layering.${layer}
           COMMAND ${CMAKE_COMMAND} -DLAYER=${layer} -DLAYERS=${bc_layer_list}
                   -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DWORK_DIR=${CMAKE_BINARY_DIR}/layers/check/${layer}
                   -DCOMPILER=${CMAKE_CXX_COMPILER} -DINCLUDES_FILE=${includes}
                   -P ${CMAKE_CURRENT_LIST_DIR}/CheckLayer.cmake)
endforeach()
