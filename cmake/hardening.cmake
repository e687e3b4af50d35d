# Debian's build flags for the game: position-independent executables, full
# RELRO with immediate binding, the stack protector and _FORTIFY_SOURCE, as
# dpkg-buildflags gives them with every hardening feature on. The build type
# keeps choosing optimisation and debugging information. Left out under the
# sanitizers and the fuzzer, which do their own instrumenting, where
# dpkg-buildflags is missing (a machine that is not Debian's), and in the
# browser's and Windows' builds, whose linkers take none of these flags.
# Included by the top-level list before any target.
option(SNAKE_HARDEN "Build with the distribution's hardening flags (dpkg-buildflags)" ON)
# SNAKE_HARDENED: whether they were applied, for the package test.
set(SNAKE_HARDENED OFF)
if(NOT SNAKE_HARDEN OR SNAKE_SANITIZE OR SNAKE_FUZZ OR EMSCRIPTEN OR WIN32)
  return()
endif()
find_program(SNAKE_DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT SNAKE_DPKG_BUILDFLAGS)
  message(STATUS "dpkg-buildflags not found: built without the distribution's hardening flags")
  return()
endif()

foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
            ${SNAKE_DPKG_BUILDFLAGS} --get ${kind}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  separate_arguments(flags UNIX_COMMAND "${flags}")
  # Optimisation and debugging information are the build type's to choose.
  list(FILTER flags EXCLUDE REGEX "^-(O.*|g.*)$")
  if(kind STREQUAL "LDFLAGS")
    add_link_options(${flags})
  else()
    foreach(flag IN LISTS flags)
      # _FORTIFY_SOURCE works only with optimisation.
      if(flag MATCHES "_FORTIFY_SOURCE")
        add_compile_options($<$<NOT:$<CONFIG:Debug>>:${flag}>)
      else()
        add_compile_options(${flag})
      endif()
    endforeach()
  endif()
endforeach()
# PIE: compiled position-independent and linked as such, whatever the
# compiler's default.
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(SNAKE_HARDENED ON)
include(CheckPIESupported)
check_pie_supported()
