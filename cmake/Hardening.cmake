# Hardened builds, as Debian's hardening-check expects of a packaged program: position-independent
# executables, the strong stack protector, fortified libc calls (which need an optimised build),
# read-only relocations bound at start, and, where the compiler has them, stack clash and
# control-flow protection (dpkg-buildflags' defaults on amd64). On by default; off for a
# sanitizer or fuzzer build, whose own instrumentation these get in the way of.
option(BC_HARDENING
       "Build with PIE, -fstack-protector-strong, _FORTIFY_SOURCE=2, RELRO and BIND_NOW" ON)
if(BC_HARDENING AND NOT BC_SANITIZE AND NOT BC_FUZZ)
  include(CheckCXXCompilerFlag)
  include(CheckPIESupported)
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  check_pie_supported()
  add_compile_options(-fstack-protector-strong)
  foreach(flag -fstack-clash-protection -fcf-protection)
    string(MAKE_C_IDENTIFIER "BC_HAS${flag}" var)
    check_cxx_compiler_flag(${flag} ${var})
    if(${var})
      add_compile_options(${flag})
    endif()
  endforeach()
  # _FORTIFY_SOURCE does nothing without optimisation and warns about it.
  add_compile_options("$<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>")
  add_link_options(-Wl,-z,relro -Wl,-z,now)
endif()
