# tazu.h tells programs the library's version (TAZU_VERSION_MAJOR, ...,
# TAZU_VERSION): it must be the project's.
set(header_version)
foreach(part MAJOR MINOR PATCH)
  file(STRINGS ${PROJECT_SOURCE_DIR}/lib/tazu.h line REGEX "^#define TAZU_VERSION_${part} +[0-9]+$")
  string(REGEX REPLACE ".* " "" number "${line}")
  list(APPEND header_version "${number}")
endforeach()
list(JOIN header_version . header_version)
file(STRINGS ${PROJECT_SOURCE_DIR}/lib/tazu.h line REGEX "^#define TAZU_VERSION +\"")
if(NOT header_version STREQUAL PROJECT_VERSION OR NOT line MATCHES " \"${PROJECT_VERSION}\"$")
  message(FATAL_ERROR "lib/tazu.h gives the version ${header_version} and ${line}; the project's is ${PROJECT_VERSION}")
endif()
