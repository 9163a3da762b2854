# TAZU installed as a library like any other: tazu.h; libtazu.a and
# libtazu.so.1 from the same objects; CMake package files
# (find_package(tazu) gives tazu::tazu, the shared library) and pkg-config
# files; tazudemo with its man page; the examples and the reference. Each
# file belongs to the component of the Debian package that holds it
# (debian/packages.cmake): libtazu1, libtazu-dev, tazudemo.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

# The run-time package is named after the SONAME, as Debian names it.
set(TAZU_RUNTIME libtazu${PROJECT_VERSION_MAJOR})
set(TAZU_DEV libtazu-dev)

set_property(TARGET tazu PROPERTY POSITION_INDEPENDENT_CODE ON)
add_library(tazu_so SHARED $<TARGET_OBJECTS:tazu>)
target_link_libraries(tazu_so PRIVATE ${TAZU_PARTS})
target_include_directories(tazu_so INTERFACE $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/lib>
                                             $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
set_target_properties(tazu_so PROPERTIES OUTPUT_NAME tazu EXPORT_NAME tazu VERSION ${PROJECT_VERSION}
                                         SOVERSION ${PROJECT_VERSION_MAJOR}
                                         LINK_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/tazu.map)
target_link_options(tazu_so PRIVATE "LINKER:--version-script=${CMAKE_CURRENT_LIST_DIR}/tazu.map")

install(FILES lib/tazu.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT ${TAZU_DEV})
install(TARGETS tazu ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT ${TAZU_DEV})
# A stripped install (cmake --install --strip, cpack) strips programs and
# shared libraries; the archive too loses its debug information, as
# Debian's dh_strip takes it.
string(CONFIGURE [[
if(CMAKE_INSTALL_DO_STRIP)
  execute_process(COMMAND "@CMAKE_STRIP@" --strip-debug --remove-section=.comment --remove-section=.note
                          --enable-deterministic-archives
                          "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/@CMAKE_INSTALL_LIBDIR@/libtazu.a"
                  RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "strip: libtazu.a could not be stripped")
  endif()
endif()]] strip @ONLY)
install(CODE "${strip}" COMPONENT ${TAZU_DEV})
install(TARGETS tazu_so EXPORT tazuTargets LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT ${TAZU_RUNTIME}
                                                   NAMELINK_COMPONENT ${TAZU_DEV})

set(TAZU_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/tazu)
install(EXPORT tazuTargets NAMESPACE tazu:: DESTINATION ${TAZU_CMAKE_DIR} COMPONENT ${TAZU_DEV})
configure_package_config_file(cmake/tazuConfig.cmake.in tazuConfig.cmake INSTALL_DESTINATION ${TAZU_CMAKE_DIR})
write_basic_package_version_file(tazuConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/tazuConfig.cmake ${CMAKE_CURRENT_BINARY_DIR}/tazuConfigVersion.cmake
        DESTINATION ${TAZU_CMAKE_DIR} COMPONENT ${TAZU_DEV})

# pkg-config: a static link also needs the host libraries the parts link,
# each by its pkg-config module (the loader's library by its name), and
# libtazu-dev the Debian packages of those modules.
set(TAZU_PC_REQUIRES)
set(TAZU_PC_LIBS)
set(TAZU_DEV_DEPENDS)
foreach(part ${TAZU_PARTS})
  get_target_property(needs ${part} INTERFACE_LINK_LIBRARIES)
  foreach(library IN LISTS needs)
    if(library MATCHES "^tazu_|-NOTFOUND$")
      continue()
    elseif(library MATCHES "ncurses|formw|tinfo")
      list(APPEND TAZU_PC_REQUIRES ncursesw)
      list(APPEND TAZU_DEV_DEPENDS libncurses-dev)
    elseif(library STREQUAL "ZLIB::ZLIB")
      list(APPEND TAZU_PC_REQUIRES zlib)
      list(APPEND TAZU_DEV_DEPENDS zlib1g-dev)
    elseif(library STREQUAL "PNG::PNG")
      list(APPEND TAZU_PC_REQUIRES libpng)
      list(APPEND TAZU_DEV_DEPENDS libpng-dev)
    elseif(library STREQUAL "${CMAKE_DL_LIBS}")
      list(APPEND TAZU_PC_LIBS -l${library})
    else()
      message(WARNING "tazu.pc: no pkg-config module known for ${library}, which ${part} links")
    endif()
  endforeach()
endforeach()
list(REMOVE_DUPLICATES TAZU_PC_REQUIRES)
list(REMOVE_DUPLICATES TAZU_PC_LIBS)
list(REMOVE_DUPLICATES TAZU_DEV_DEPENDS)
list(JOIN TAZU_PC_LIBS " " TAZU_PC_LIBS)
list(JOIN TAZU_PC_REQUIRES ", " TAZU_PC_REQUIRES)
set(TAZU_PC_DIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
# tazu.pc links libtazu.so; tazu-static.pc links libtazu.a by its path (a
# -ltazu takes the .so wherever both are). The prefix, and with it whether
# tazu.pc carries an rpath, is known only when installing: the first pass
# keeps @TAZU_PC_PREFIX@ and @TAZU_PC_RPATH@ for pkg_config_install.cmake.
set(TAZU_PC_PREFIX @TAZU_PC_PREFIX@)
set(TAZU_PC_RPATH @TAZU_PC_RPATH@)
set(pc ${CMAKE_CURRENT_BINARY_DIR}/pkgconfig)
foreach(module tazu tazu-static)
  configure_file(cmake/${module}.pc.in ${pc}/${module}.pc.in @ONLY)
  install(CODE "set(TAZU_PC_FILE [[${pc}/${module}.pc]])" COMPONENT ${TAZU_DEV})
  install(SCRIPT cmake/pkg_config_install.cmake COMPONENT ${TAZU_DEV})
  install(FILES ${pc}/${module}.pc DESTINATION ${TAZU_PC_DIR} COMPONENT ${TAZU_DEV})
endforeach()

# The examples, to start from: each builds against the installed package.
# The shell's (mox run) and mox-screens (generated by mox convert) are
# MOX's, and go where mox goes.
install(DIRECTORY examples/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples COMPONENT ${TAZU_DEV}
        PATTERN shell EXCLUDE PATTERN mox-screens EXCLUDE)

# Compressed as man and Debian expect them: gzip -9n, the same bytes from the
# same text, with no name or time inside.
find_program(TAZU_GZIP gzip)
if(NOT TAZU_GZIP)
  message(FATAL_ERROR "gzip is needed for the man page and the Debian changelog")
endif()
function(tazu_gzip input output)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${TAZU_GZIP} -9nc ${input} > ${output}
    DEPENDS ${input}
    COMMENT "Compressing ${output}")
endfunction()

if(TARGET tazudemo)
  install(TARGETS tazudemo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT tazudemo)
  # The man page is made from tazudemo --help, so it lists what this build
  # has, and from the sections that --help leaves out.
  set(man ${CMAKE_CURRENT_BINARY_DIR}/tazudemo.1)
  set(sections ${PROJECT_SOURCE_DIR}/cmake/man_sections.txt)
  add_custom_command(
    OUTPUT ${man}
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:tazudemo> -DNAME=tazudemo -DOUTPUT=${man}
            "-DVERSION=TAZU ${PROJECT_VERSION}" "-DSUMMARY=the TAZU screen library's self-running demonstration"
            -DSECTIONS=${sections} -P ${PROJECT_SOURCE_DIR}/cmake/man_page.cmake
    DEPENDS tazudemo cmake/man_page.cmake cmake/man_page.awk ${sections}
    COMMENT "Making the man page of tazudemo from its --help"
    VERBATIM)
  tazu_gzip(${man} ${man}.gz)
  add_custom_target(tazu_man ALL DEPENDS ${man}.gz)
  install(FILES ${man}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT tazudemo)
endif()

# The reference, from the comments of tazu.h (Doxyfile); a warning fails it.
find_package(Doxygen QUIET)
if(TAZU_BUILD_DOCS AND NOT DOXYGEN_FOUND)
  message(STATUS "No doxygen: the reference is not built")
elseif(TAZU_BUILD_DOCS)
  set(reference ${CMAKE_CURRENT_BINARY_DIR}/reference)
  file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/Doxyfile "@INCLUDE = ${PROJECT_SOURCE_DIR}/Doxyfile\n"
                                                  "OUTPUT_DIRECTORY = ${reference}\n" "PROJECT_NUMBER = ${PROJECT_VERSION}\n")
  add_custom_command(
    OUTPUT ${reference}/html/index.html
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${reference}
    COMMAND ${DOXYGEN_EXECUTABLE} ${CMAKE_CURRENT_BINARY_DIR}/Doxyfile
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    DEPENDS Doxyfile lib/tazu.h
    COMMENT "Making the reference with Doxygen"
    VERBATIM)
  add_custom_target(tazu_reference ALL DEPENDS ${reference}/html/index.html)
  install(DIRECTORY ${reference}/html/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/reference COMPONENT ${TAZU_DEV})
endif()

include(cmake/debian/packages.cmake)
