# TAZU installed as a library like any other: tazu.h; libtazu.a and
# libtazu.so.1 from the same objects; CMake package files
# (find_package(tazu) gives tazu::tazu, the shared library, and
# tazu::tazu_static) and pkg-config files; the reference and a manual page
# for each routine; tazudemo and mox with theirs; the examples. Each file
# belongs to the component of the Debian package that holds it
# (debian/packages.cmake): libtazu1, libtazu-dev, tazudemo, mox.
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
# the shared library; then each file is stripped as Debian's dh_strip takes
# it: no .comment or .note section, and the archive without its debug
# information.
function(tazu_strip component file)
  string(CONFIGURE [[
if(CMAKE_INSTALL_DO_STRIP)
  execute_process(COMMAND "@CMAKE_STRIP@" --remove-section=.comment --remove-section=.note @ARGN@
                          "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/@file@"
                  RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "strip: @file@ could not be stripped")
  endif()
endif()]] strip @ONLY)
  install(CODE "${strip}" COMPONENT ${component})
endfunction()
tazu_strip(${TAZU_DEV} ${CMAKE_INSTALL_LIBDIR}/libtazu.a --strip-debug --enable-deterministic-archives)
install(TARGETS tazu_so EXPORT tazuTargets LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT ${TAZU_RUNTIME}
                                                   NAMELINK_COMPONENT ${TAZU_DEV})
tazu_strip(${TAZU_RUNTIME} ${CMAKE_INSTALL_LIBDIR}/libtazu.so.${PROJECT_VERSION} --strip-unneeded)

# A static link of libtazu.a needs what its parts link (ncurses, libpng,
# zlib, the loader's library) and the C++ run-time (what the C++ compiler
# links that the C compiler does not), each as -lNAME: tazu-static.pc and
# tazu.pc's Libs.private (pkg-config --static) give them as flags,
# tazu::tazu_static as names. No module is Required: their Cflags
# (ncurses' -D_XOPEN_SOURCE, libpng's folder) would reach the user's
# program, which includes tazu.h alone. libtazu-dev depends on the -dev
# packages that hold those libraries.
set(TAZU_STATIC_LIBS)
set(TAZU_PC_LIBS)
set(TAZU_DEV_DEPENDS)
set(pending)
foreach(part ${TAZU_PARTS})
  get_target_property(needs ${part} INTERFACE_LINK_LIBRARIES)
  if(needs)
    list(APPEND pending ${needs})
  endif()
endforeach()
set(runtime ${CMAKE_CXX_IMPLICIT_LINK_LIBRARIES})
if(CMAKE_C_COMPILER_LOADED)
  list(REMOVE_ITEM runtime ${CMAKE_C_IMPLICIT_LINK_LIBRARIES})
else()
  set(runtime stdc++ m)
endif()
while(pending)
  list(POP_FRONT pending library)
  if(library MATCHES "^tazu_|-NOTFOUND$")
    continue()
  elseif(library MATCHES "^([A-Za-z0-9_]+)::" AND NOT TARGET ${library})
    find_package(${CMAKE_MATCH_1} QUIET)  # found by a part, whose folder alone sees the target
  endif()
  if(TARGET ${library})  # PNG::PNG, ZLIB::ZLIB: the file, then what it links
    foreach(property IMPORTED_LOCATION IMPORTED_LOCATION_RELEASE IMPORTED_LOCATION_NOCONFIG)
      get_target_property(file ${library} ${property})
      if(file)
        break()
      endif()
    endforeach()
    get_target_property(needs ${library} INTERFACE_LINK_LIBRARIES)
    if(needs)
      list(APPEND pending ${needs})
    endif()
    set(library ${file})
  endif()
  if(library MATCHES "^-l(.+)$" OR library MATCHES "^([A-Za-z0-9_+.-]+)$")
    set(name ${CMAKE_MATCH_1})
    set(flag -l${name})
  elseif(library MATCHES "^(.*)/lib([^/]+)\\.(so|a)$")
    set(name ${CMAKE_MATCH_2})
    set(flag -l${name})
    if(NOT CMAKE_MATCH_1 IN_LIST CMAKE_CXX_IMPLICIT_LINK_DIRECTORIES)
      set(name ${library})  # where the linker would not look
      set(flag "-L${CMAKE_MATCH_1} -l${CMAKE_MATCH_2}")
    endif()
  else()
    message(WARNING "tazu-static.pc: cannot say how to link ${library}, which the library links")
    continue()
  endif()
  list(APPEND TAZU_STATIC_LIBS ${name})
  list(APPEND TAZU_PC_LIBS ${flag})
  if(name MATCHES "ncurses|formw|tinfo")
    list(APPEND TAZU_DEV_DEPENDS libncurses-dev)
  elseif(name MATCHES "^png")
    list(APPEND TAZU_DEV_DEPENDS libpng-dev)
  elseif(name STREQUAL "z")
    list(APPEND TAZU_DEV_DEPENDS zlib1g-dev)
  endif()
endwhile()
foreach(name ${runtime})
  list(APPEND TAZU_STATIC_LIBS ${name})
  list(APPEND TAZU_PC_LIBS -l${name})
endforeach()
# A library named twice keeps its last place, after those that need it.
foreach(list TAZU_STATIC_LIBS TAZU_PC_LIBS)
  list(REVERSE ${list})
  list(REMOVE_DUPLICATES ${list})
  list(REVERSE ${list})
endforeach()
list(REMOVE_DUPLICATES TAZU_DEV_DEPENDS)
list(JOIN TAZU_PC_LIBS " " TAZU_PC_LIBS)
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

# CMake: find_package(tazu) gives tazu::tazu (libtazu.so) and tazu::tazu_static.
set(TAZU_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/tazu)
install(EXPORT tazuTargets NAMESPACE tazu:: DESTINATION ${TAZU_CMAKE_DIR} COMPONENT ${TAZU_DEV})
configure_package_config_file(cmake/tazuConfig.cmake.in tazuConfig.cmake INSTALL_DESTINATION ${TAZU_CMAKE_DIR}
                              PATH_VARS CMAKE_INSTALL_INCLUDEDIR CMAKE_INSTALL_LIBDIR)
write_basic_package_version_file(tazuConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/tazuConfig.cmake ${CMAKE_CURRENT_BINARY_DIR}/tazuConfigVersion.cmake
        DESTINATION ${TAZU_CMAKE_DIR} COMPONENT ${TAZU_DEV})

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

# A program with its man page, made from its --help (so that it lists what
# this build has) and the files of the sections --help leaves out (its
# own, and cmake/machine_sections.txt, which every program on the machine
# shares), each in its own Debian package.
function(tazu_program target summary sections)
  install(TARGETS ${target} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT ${target})
  tazu_strip(${target} ${CMAKE_INSTALL_BINDIR}/${target})
  set(man ${CMAKE_CURRENT_BINARY_DIR}/${target}.1)
  add_custom_command(
    OUTPUT ${man}
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:${target}> -DNAME=${target} -DOUTPUT=${man}
            "-DVERSION=TAZU ${PROJECT_VERSION}" "-DSUMMARY=${summary}"
            "-DSECTIONS=${sections}" -P ${PROJECT_SOURCE_DIR}/cmake/man_page.cmake
    DEPENDS ${target} cmake/man_page.cmake cmake/man_page.awk ${sections}
    COMMENT "Making the man page of ${target} from its --help"
    VERBATIM)
  tazu_gzip(${man} ${man}.gz)
  add_custom_target(${target}_man ALL DEPENDS ${man}.gz)
  install(FILES ${man}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT ${target})
  set(TAZU_PROGRAMS ${TAZU_PROGRAMS} ${target} PARENT_SCOPE)
endfunction()
set(TAZU_PROGRAMS)
if(TARGET tazudemo)
  tazu_program(tazudemo "the TAZU screen library's self-running demonstration"
               "${PROJECT_SOURCE_DIR}/cmake/machine_sections.txt;${PROJECT_SOURCE_DIR}/cmake/man_sections.txt")
endif()
if(TARGET mox AND TAZU_BUILD_MOX)
  # MOX's sections first: the machine's keys, statuses and variables follow its own.
  tazu_program(mox "the TAZU screen generator: an editor of text-mode screens that writes C for the library"
               "${PROJECT_SOURCE_DIR}/mox/man_sections.txt;${PROJECT_SOURCE_DIR}/cmake/machine_sections.txt")
endif()

# The reference and the manual pages of section 3, from the comments of
# tazu.h (Doxyfile; a warning fails it), dated as the release is (the Debian
# changelog's first entry, or SOURCE_DATE_EPOCH), so that the same sources
# make the same pages.
find_package(Doxygen QUIET)
if(TAZU_BUILD_DOCS AND NOT DOXYGEN_FOUND)
  message(STATUS "No doxygen: the reference and the manual pages of the routines are not built")
elseif(TAZU_BUILD_DOCS)
  set(reference ${CMAKE_CURRENT_BINARY_DIR}/reference)
  set(man3 ${CMAKE_CURRENT_BINARY_DIR}/man3)
  set(epoch $ENV{SOURCE_DATE_EPOCH})
  if(NOT epoch)
    file(STRINGS cmake/debian/changelog signed REGEX "^ -- " LIMIT_COUNT 1)
    string(REGEX REPLACE ".*>  " "" released "${signed}")
    execute_process(COMMAND date -d "${released}" +%s OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE)
  endif()
  file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/Doxyfile "@INCLUDE = ${PROJECT_SOURCE_DIR}/Doxyfile\n"
                                                  "OUTPUT_DIRECTORY = ${reference}\n" "PROJECT_NUMBER = ${PROJECT_VERSION}\n")
  add_custom_command(
    OUTPUT ${reference}/html/index.html ${man3}/tazu.3tazu.gz
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${reference}
    COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${epoch} ${DOXYGEN_EXECUTABLE} ${CMAKE_CURRENT_BINARY_DIR}/Doxyfile
    COMMAND ${CMAKE_COMMAND} -DINPUT=${reference}/man/man3 -DOUTPUT=${man3} -P ${PROJECT_SOURCE_DIR}/cmake/man3_pages.cmake
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    DEPENDS Doxyfile lib/tazu.h cmake/man3_pages.cmake cmake/man3_page.awk
    COMMENT "Making the reference and the manual pages of the routines with Doxygen"
    VERBATIM)
  add_custom_target(tazu_reference ALL DEPENDS ${reference}/html/index.html ${man3}/tazu.3tazu.gz)
  install(DIRECTORY ${reference}/html/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/reference COMPONENT ${TAZU_DEV})
  install(DIRECTORY ${man3}/ DESTINATION ${CMAKE_INSTALL_MANDIR}/man3 COMPONENT ${TAZU_DEV})
endif()

# What the last cmake --install put in place, removed again.
add_custom_target(uninstall COMMAND ${CMAKE_COMMAND} -DMANIFEST=${CMAKE_CURRENT_BINARY_DIR}/install_manifest.txt
                                    -P ${PROJECT_SOURCE_DIR}/cmake/uninstall.cmake
                  COMMENT "Removing what cmake --install put in place" VERBATIM)

include(cmake/debian/packages.cmake)
