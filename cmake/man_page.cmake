# cmake -DPROGRAM=... -DNAME=... -DSUMMARY=... -DVERSION=... -DSECTIONS=... -DOUTPUT=... -P man_page.cmake
# Writes OUTPUT, the man page of PROGRAM, made from its --help text and then
# the file SECTIONS (whose @ lines are what PROGRAM prints with their
# arguments).
execute_process(
  COMMAND ${PROGRAM} --help
  COMMAND awk -v name=${NAME} -v section_number=1 -v "version=${VERSION}" -v "summary=${SUMMARY}" -v "command=${PROGRAM}"
              -f ${CMAKE_CURRENT_LIST_DIR}/man_page.awk - ${SECTIONS}
  OUTPUT_FILE ${OUTPUT}
  RESULTS_VARIABLE results)
if(NOT results STREQUAL "0;0")
  file(REMOVE ${OUTPUT})
  message(FATAL_ERROR "${NAME} --help | man_page.awk failed: ${results}")
endif()
