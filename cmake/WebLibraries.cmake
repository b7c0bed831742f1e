# The browser build's libraries (emscripten): built by scripts/web-deps.sh into the prefix
# BC_WEB_DEPS and offered under the names the desktop's packages give them, so the layers link
# the same way in both builds.
set(BC_WEB_DEPS "" CACHE PATH "The prefix scripts/web-deps.sh built the libraries into")
if(NOT EXISTS "${BC_WEB_DEPS}/.complete")
  message(FATAL_ERROR "BC_WEB_DEPS must name the prefix that scripts/web-deps.sh printed")
endif()
set(lib "${BC_WEB_DEPS}/lib")
set(inc "${BC_WEB_DEPS}/include")

add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_include_directories(PkgConfig::SDL2 SYSTEM INTERFACE "${inc}/SDL2" "${inc}")
# Each library before the ones it needs.
target_link_libraries(PkgConfig::SDL2 INTERFACE "${lib}/libSDL2_ttf.a" "${lib}/libfreetype.a"
                      "${lib}/libSDL2_image.a" "${lib}/libSDL2_mixer.a" "${lib}/libSDL2.a")
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE "${inc}")
add_library(OpenSSL::Crypto INTERFACE IMPORTED)
target_include_directories(OpenSSL::Crypto SYSTEM INTERFACE "${inc}")
target_link_libraries(OpenSSL::Crypto INTERFACE "${lib}/libcrypto.a")
add_library(fmt::fmt INTERFACE IMPORTED)
target_include_directories(fmt::fmt SYSTEM INTERFACE "${inc}")
target_link_libraries(fmt::fmt INTERFACE "${lib}/libfmt.a")
add_library(CLI11::CLI11 INTERFACE IMPORTED)
target_include_directories(CLI11::CLI11 SYSTEM INTERFACE "${inc}")
set(CHIPMUNK_INCLUDE_DIR "${inc}")
set(CHIPMUNK_LIBRARY "${lib}/libchipmunk.a")

# emscripten 3.1.6's libc++ has no <coroutine>: web/shim has it, ahead of the system headers.
include_directories(BEFORE SYSTEM "${CMAKE_SOURCE_DIR}/web/shim")
# The game throws and catches (a failed hook is logged and the loop goes on).
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
