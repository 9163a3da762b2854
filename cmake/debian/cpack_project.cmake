# Read by cpack for each generator before it packages (CPACK_PROJECT_CONFIG_FILE,
# with generator expressions evaluated by file(GENERATE)).
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()
if(CPACK_TAZU_DEB_REFUSED)
  message(FATAL_ERROR "${CPACK_TAZU_DEB_REFUSED}")
endif()

# The run-time package's Depends, as dpkg-shlibdeps gives them for the built library; it
# wants a debian/control where it runs, which may be empty.
set(work ${CPACK_PACKAGE_DIRECTORY}/_CPack_Packages/shlibdeps)
file(MAKE_DIRECTORY ${work}/debian)
file(WRITE ${work}/debian/control "")
execute_process(
  COMMAND dpkg-shlibdeps -O "$<TARGET_FILE:tazu_so>"
  WORKING_DIRECTORY ${work}
  OUTPUT_VARIABLE depends
  RESULT_VARIABLE failed
  OUTPUT_STRIP_TRAILING_WHITESPACE)
if(failed OR NOT depends MATCHES "^shlibs:Depends=(.+)$")
  message(FATAL_ERROR "dpkg-shlibdeps found no dependencies for libtazu.so: ${depends}")
endif()
set(CPACK_DEBIAN_${CPACK_TAZU_RUNTIME}_PACKAGE_DEPENDS "${CMAKE_MATCH_1}")

# Its symbols file, from libtazu1.symbols once the built library is held
# against it: a name exported or gone that the list does not say fails.
execute_process(
  COMMAND dpkg-gensymbols -p${CPACK_TAZU_RUNTIME_PACKAGE} -v${CPACK_PACKAGE_VERSION} -c4
          -e$<TARGET_FILE:tazu_so> -I${CPACK_TAZU_SYMBOLS} -O${CPACK_TAZU_SYMBOLS_OUT}
  WORKING_DIRECTORY ${work}
  OUTPUT_VARIABLE difference
  ERROR_VARIABLE difference
  RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "libtazu.so does not export what cmake/debian/libtazu1.symbols says:\n${difference}")
endif()
