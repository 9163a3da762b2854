# TAZU installed as a library like any other: tazu.h; libtazu.a and
# libtazu.so.1 from the same objects; CMake package files
# (find_package(tazu) gives tazu::tazu, the shared library) and a pkg-config
# file; tazudemo with its man page; the examples and the reference. Then
# cpack -G DEB makes a Debian package of it all.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set_property(TARGET tazu PROPERTY POSITION_INDEPENDENT_CODE ON)
add_library(tazu_so SHARED $<TARGET_OBJECTS:tazu>)
target_link_libraries(tazu_so PRIVATE ${TAZU_PARTS})
target_include_directories(tazu_so INTERFACE $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/lib>
                                             $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
set_target_properties(tazu_so PROPERTIES OUTPUT_NAME tazu EXPORT_NAME tazu VERSION ${PROJECT_VERSION}
                                         SOVERSION ${PROJECT_VERSION_MAJOR}
                                         LINK_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/tazu.map)
target_link_options(tazu_so PRIVATE "LINKER:--version-script=${CMAKE_CURRENT_LIST_DIR}/tazu.map")

install(FILES lib/tazu.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(TARGETS tazu ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(TARGETS tazu_so EXPORT tazuTargets LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})

set(TAZU_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/tazu)
install(EXPORT tazuTargets NAMESPACE tazu:: DESTINATION ${TAZU_CMAKE_DIR})
configure_package_config_file(cmake/tazuConfig.cmake.in tazuConfig.cmake INSTALL_DESTINATION ${TAZU_CMAKE_DIR})
write_basic_package_version_file(tazuConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/tazuConfig.cmake ${CMAKE_CURRENT_BINARY_DIR}/tazuConfigVersion.cmake
        DESTINATION ${TAZU_CMAKE_DIR})

# pkg-config: a static link also needs the host libraries the parts link,
# each by its pkg-config module (the loader's library by its name).
set(TAZU_PC_REQUIRES)
set(TAZU_PC_LIBS)
foreach(part ${TAZU_PARTS})
  get_target_property(needs ${part} INTERFACE_LINK_LIBRARIES)
  foreach(library IN LISTS needs)
    if(library MATCHES "^tazu_|-NOTFOUND$")
      continue()
    elseif(library MATCHES "ncurses|formw|tinfo")
      list(APPEND TAZU_PC_REQUIRES ncursesw)
    elseif(library STREQUAL "ZLIB::ZLIB")
      list(APPEND TAZU_PC_REQUIRES zlib)
    elseif(library STREQUAL "PNG::PNG")
      list(APPEND TAZU_PC_REQUIRES libpng)
    elseif(library STREQUAL "${CMAKE_DL_LIBS}")
      list(APPEND TAZU_PC_LIBS -l${library})
    else()
      message(WARNING "tazu.pc: no pkg-config module known for ${library}, which ${part} links")
    endif()
  endforeach()
endforeach()
list(REMOVE_DUPLICATES TAZU_PC_REQUIRES)
list(REMOVE_DUPLICATES TAZU_PC_LIBS)
list(JOIN TAZU_PC_LIBS " " TAZU_PC_LIBS)
list(JOIN TAZU_PC_REQUIRES ", " TAZU_PC_REQUIRES)
set(TAZU_PC_DIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
file(RELATIVE_PATH TAZU_PC_PREFIX /${TAZU_PC_DIR} /)  # from the .pc file's folder to the prefix
string(REGEX REPLACE "/$" "" TAZU_PC_PREFIX ${TAZU_PC_PREFIX})
configure_file(cmake/tazu.pc.in tazu.pc @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/tazu.pc DESTINATION ${TAZU_PC_DIR})

# The examples, to start from: each builds against the installed package.
install(DIRECTORY examples/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)

if(TARGET tazudemo)
  install(TARGETS tazudemo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  # The man page is made from tazudemo --help, so it lists what this build has.
  set(man ${CMAKE_CURRENT_BINARY_DIR}/tazudemo.1)
  add_custom_command(
    OUTPUT ${man}
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:tazudemo> -DNAME=tazudemo -DOUTPUT=${man}
            "-DVERSION=TAZU ${PROJECT_VERSION}" "-DSUMMARY=the TAZU screen library's self-running demonstration"
            -P ${PROJECT_SOURCE_DIR}/cmake/man_page.cmake
    DEPENDS tazudemo cmake/man_page.cmake cmake/man_page.awk
    COMMENT "Making the man page of tazudemo from its --help"
    VERBATIM)
  add_custom_target(tazu_man ALL DEPENDS ${man})
  install(FILES ${man} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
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
  install(DIRECTORY ${reference}/html/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/reference)
endif()

set(CPACK_PACKAGE_NAME tazu)
set(CPACK_PACKAGE_CONTACT "The TAZU developers <tazu@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION "A DOS-era text-mode screen library for C and C++ programs, with the IBM PC \
it runs on modelled in a terminal or headless, and tazudemo, its self-running demonstration.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
include(CPack)
