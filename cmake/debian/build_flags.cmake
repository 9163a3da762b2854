# A build for /usr, as the Debian packages are made from, is built as Debian
# builds its own: with the flags dpkg-buildflags gives (the stack protector,
# _FORTIFY_SOURCE, relro and bindnow: every hardening unless
# DEB_BUILD_MAINT_OPTIONS says otherwise), read here from the source folder,
# which the debug information then names as ".".
set(debian_flags OFF)
if(CMAKE_INSTALL_PREFIX STREQUAL "/usr" AND NOT EMSCRIPTEN)
  find_program(TAZU_DPKG_BUILDFLAGS dpkg-buildflags)
  if(TAZU_DPKG_BUILDFLAGS)
    set(debian_flags ON)
  endif()
endif()
option(TAZU_DEBIAN_FLAGS "Build with Debian's flags (dpkg-buildflags), as the Debian packages are" ${debian_flags})
if(TAZU_DEBIAN_FLAGS)
  set(maintainer_options $ENV{DEB_BUILD_MAINT_OPTIONS})
  if(NOT maintainer_options)
    set(maintainer_options hardening=+all)
  endif()
  foreach(kind CPPFLAGS CFLAGS CXXFLAGS LDFLAGS)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=${maintainer_options}
                            dpkg-buildflags --get ${kind}
                    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE ${kind} OUTPUT_STRIP_TRAILING_WHITESPACE
                    RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "dpkg-buildflags --get ${kind} failed (configure with -DTAZU_DEBIAN_FLAGS=OFF to build without)")
    endif()
  endforeach()
  string(APPEND CMAKE_C_FLAGS " ${CPPFLAGS} ${CFLAGS}")
  string(APPEND CMAKE_CXX_FLAGS " ${CPPFLAGS} ${CXXFLAGS}")
  foreach(kind EXE SHARED MODULE)
    string(APPEND CMAKE_${kind}_LINKER_FLAGS " ${LDFLAGS}")
  endforeach()
  message(STATUS "Debian's build flags: ${CPPFLAGS} ${CXXFLAGS} ${LDFLAGS}")
endif()
