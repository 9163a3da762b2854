# The Debian packages that cpack -G DEB makes, split as Debian splits a
# library, from a build configured for /usr (as Debian builds them):
#   libtazu1     the shared library in /usr/lib/<triplet>, its shlibs and symbols files and an
#                ldconfig trigger
#   libtazu-dev  tazu.h, the libtazu.so link, libtazu.a, the CMake and pkg-config files, the
#                reference (with doc-base) and the routines' manual pages, the examples
#   tazudemo     the demonstration and its man page
#   mox          the screen generator and its man page
# Each has its copyright file and its changelog.Debian.gz. Built with Debian's
# flags (TAZU_DEBIAN_FLAGS, build_flags.cmake). Included from install.cmake.
set(TAZU_MAINTAINER "The TAZU developers <tazu@users.noreply.github.com>"
    CACHE STRING "The Maintainer of the Debian packages")
set(TAZU_PACKAGES ${TAZU_RUNTIME} ${TAZU_DEV})
foreach(program tazudemo mox)
  if(${program} IN_LIST TAZU_PROGRAMS)
    list(APPEND TAZU_PACKAGES ${program})
  endif()
endforeach()

# The changelog's first entry is this version; its Debian revision is the packages'.
file(STRINGS cmake/debian/changelog entry LIMIT_COUNT 1)
if(NOT entry MATCHES "^tazu \\(${PROJECT_VERSION}-([0-9]+)\\) ")
  message(FATAL_ERROR "cmake/debian/changelog: the first entry is not tazu (${PROJECT_VERSION}-N): ${entry}")
endif()
set(CPACK_DEBIAN_PACKAGE_RELEASE ${CMAKE_MATCH_1})

# In the packages only: a plain cmake --install leaves these out.
set(changelog ${CMAKE_CURRENT_BINARY_DIR}/changelog.Debian.gz)
tazu_gzip(${PROJECT_SOURCE_DIR}/cmake/debian/changelog ${changelog})
add_custom_target(tazu_changelog ALL DEPENDS ${changelog})
foreach(package ${TAZU_PACKAGES})
  install(FILES cmake/debian/copyright ${changelog} DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${package}
          COMPONENT ${package} EXCLUDE_FROM_ALL)
  # The overrides of every package, and those of this one where it has any.
  file(READ cmake/debian/lintian-overrides.in overrides)
  if(EXISTS ${PROJECT_SOURCE_DIR}/cmake/debian/${package}.lintian-overrides)
    file(READ cmake/debian/${package}.lintian-overrides more)
    string(APPEND overrides "${more}")
  endif()
  string(CONFIGURE "${overrides}" overrides @ONLY)
  file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/debian/overrides/${package} "${overrides}")
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/debian/overrides/${package}
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides COMPONENT ${package} EXCLUDE_FROM_ALL)
endforeach()

# The reference, registered with doc-base as Debian registers a package's manuals.
if(TARGET tazu_reference)
  install(FILES cmake/debian/doc-base DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc-base RENAME ${TAZU_DEV}.tazu-reference
          COMPONENT ${TAZU_DEV} EXCLUDE_FROM_ALL)
endif()

set(CPACK_PACKAGE_NAME tazu)
set(CPACK_PACKAGE_VENDOR "The TAZU developers")
set(CPACK_PACKAGE_CONTACT "${TAZU_MAINTAINER}")
# CPack's own default: with any other, CPack puts it before each package's
# description, whose first line is that package's synopsis.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${CMAKE_PROJECT_NAME} built using CMake")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_SET_DESTDIR ON)  # installed to /usr under DESTDIR: pkg_config_install.cmake sees /usr
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL ${TAZU_PACKAGES})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)

set(about "TAZU is a DOS-era text-mode screen library for C and C++ programs:
direct video-memory output, texts, twelve box types, exploding windows with
shadows, keyboard waits, delays, speaker tones and mouse support. Its
programs run on a model of the IBM PC, shown in a terminal, in a window
that looks like a VGA screen, or headless in virtual time for tests and
recordings.
")

# libtazu1. CPack would write ldconfig calls into postinst and postrm of any
# package whose shared objects it looks at; Debian has the trigger alone do
# it. So CPack does not look: the dependencies are dpkg-shlibdeps' for the
# built library (cpack_project.cmake), the shlibs and triggers files ours.
string(TOUPPER ${TAZU_RUNTIME} runtime)
set(CPACK_TAZU_RUNTIME ${runtime})
set(CPACK_DEBIAN_${runtime}_PACKAGE_NAME ${TAZU_RUNTIME})
set(CPACK_DEBIAN_${runtime}_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_${runtime}_DESCRIPTION "DOS-era text-mode screen library for C and C++
${about}
This package holds the shared library.")
set(CPACK_DEBIAN_${runtime}_PACKAGE_SHLIBDEPS OFF)
set(CPACK_DEBIAN_${runtime}_PACKAGE_RECOMMENDS "libsdl2-2.0-0")  # the window and the sound, opened when asked for
set(CPACK_DEBIAN_${runtime}_PACKAGE_SUGGESTS "console-data")  # the window's and --png's font
configure_file(cmake/debian/shlibs.in debian/shlibs @ONLY)
set(CPACK_TAZU_RUNTIME_PACKAGE ${TAZU_RUNTIME})
set(CPACK_TAZU_SYMBOLS ${PROJECT_SOURCE_DIR}/cmake/debian/${TAZU_RUNTIME}.symbols)
set(CPACK_TAZU_SYMBOLS_OUT ${CMAKE_CURRENT_BINARY_DIR}/debian/symbols)  # written by cpack_project.cmake
set(CPACK_DEBIAN_${runtime}_PACKAGE_CONTROL_EXTRA ${CMAKE_CURRENT_BINARY_DIR}/debian/shlibs ${CPACK_TAZU_SYMBOLS_OUT}
                                                ${PROJECT_SOURCE_DIR}/cmake/debian/triggers)
set(CPACK_DEBIAN_${runtime}_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# libtazu-dev: tazu.pc's Requires.private name the -dev packages' modules.
set(CPACK_DEBIAN_LIBTAZU-DEV_PACKAGE_NAME ${TAZU_DEV})
set(CPACK_DEBIAN_LIBTAZU-DEV_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_LIBTAZU-DEV_DESCRIPTION "DOS-era text-mode screen library for C and C++ - development files
${about}
This package holds the header, the static library, the CMake and pkg-config
files, the reference, the manual pages of the routines and the examples.")
set(CPACK_COMPONENT_LIBTAZU-DEV_DEPENDS ${TAZU_RUNTIME})
list(JOIN TAZU_DEV_DEPENDS ", " CPACK_DEBIAN_LIBTAZU-DEV_PACKAGE_DEPENDS)
set(CPACK_DEBIAN_LIBTAZU-DEV_PACKAGE_SHLIBDEPS OFF)

set(CPACK_DEBIAN_TAZUDEMO_PACKAGE_NAME tazudemo)
set(CPACK_DEBIAN_TAZUDEMO_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_TAZUDEMO_DESCRIPTION "self-running demonstration of the TAZU screen library
${about}
tazudemo shows the library's texts, boxes, windows, colours and tones, and
its screen generator, MOX, in a sequence that runs by itself.")
set(CPACK_DEBIAN_TAZUDEMO_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_TAZUDEMO_PACKAGE_RECOMMENDS "console-data, libsdl2-2.0-0, mox")

# mox links libtazu.a, as tazudemo does: it uses the machine's own parts,
# which libtazu.so keeps inside.
set(CPACK_DEBIAN_MOX_PACKAGE_NAME mox)
set(CPACK_DEBIAN_MOX_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_MOX_DESCRIPTION "screen generator of the TAZU screen library
${about}
MOX is a full-screen editor of text-mode screens, with colours, the mouse,
boxes, windows, menus and forms, that keeps its designs in the files people
pass around (.bin with SAUCE, .ans, .xb, .txt) and writes C that draws them
with the library's routines; mox convert converts between them.")
set(CPACK_DEBIAN_MOX_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_MOX_PACKAGE_RECOMMENDS "console-data, libsdl2-2.0-0, libtazu-dev")

# Checked when cpack runs: a package of a build for another prefix would put
# the library outside the multiarch folder, and one without Doxygen would
# lack the reference and the manual pages.
if(NOT (CMAKE_INSTALL_PREFIX STREQUAL "/usr" AND CMAKE_LIBRARY_ARCHITECTURE
        AND CMAKE_INSTALL_LIBDIR STREQUAL "lib/${CMAKE_LIBRARY_ARCHITECTURE}"))
  set(CPACK_TAZU_DEB_REFUSED "the Debian packages need a build configured with -DCMAKE_INSTALL_PREFIX=/usr \
on Debian (the library in /usr/lib/<triplet>); this one is for ${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBDIR}")
elseif(NOT TARGET tazu_reference)
  set(CPACK_TAZU_DEB_REFUSED "the Debian packages need the reference and the manual pages, which this build \
did not make: install doxygen (scripts/setup --deb) and configure again")
else()
  set(CPACK_TAZU_DEB_REFUSED "")
endif()
file(GENERATE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/debian/cpack_project.cmake
     INPUT ${PROJECT_SOURCE_DIR}/cmake/debian/cpack_project.cmake)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_BINARY_DIR}/debian/cpack_project.cmake)
include(CPack)
