# cmake -DINPUT=DIR -DOUTPUT=DIR -P man3_pages.cmake
# The manual pages of section 3 as they are installed, from Doxygen's in
# INPUT: the overview (tazu), a page for each area (tazu_video, ...) and
# each structure, each compressed (gzip -9n); and for every name an area
# documents, a link to its area's page, as ncurses has them. Doxygen's links
# for the structures' members (Row, Text, ...) and its page of the header
# itself are left out: the structures' and the overview's pages say it all.
file(REMOVE_RECURSE ${OUTPUT})
file(MAKE_DIRECTORY ${OUTPUT})
file(GLOB pages RELATIVE ${INPUT} ${INPUT}/*.3tazu)
file(GLOB areas RELATIVE ${INPUT} ${INPUT}/tazu_*.3tazu)
foreach(page ${pages})
  file(STRINGS ${INPUT}/${page} first LIMIT_COUNT 1)
  if(first MATCHES "^\\.so man3/(.+)$")
    set(target ${CMAKE_MATCH_1})
    # A name documented in a line alone has its text on the header's page
    # only; its area's page lists it with that line.
    if(target STREQUAL "tazu.h.3tazu")
      string(REGEX REPLACE "\\.3tazu$" "" name ${page})
      foreach(area ${areas})
        file(STRINGS ${INPUT}/${area} listed REGEX "\\\\fB${name}\\\\fP" LIMIT_COUNT 1)
        if(listed)
          set(target ${area})
          break()
        endif()
      endforeach()
    endif()
    if(target MATCHES "^tazu_" AND page MATCHES "^[A-Za-z]")
      file(CREATE_LINK ${target}.gz ${OUTPUT}/${page}.gz SYMBOLIC)
    endif()
  elseif(NOT page STREQUAL "tazu.h.3tazu")
    string(REGEX MATCH "^tazu_" area ${page})
    string(COMPARE EQUAL ${page} tazu.3tazu overview)
    execute_process(
      COMMAND awk -v area=${area} -v description=${overview} -f ${CMAKE_CURRENT_LIST_DIR}/man3_page.awk
                  ${INPUT}/${page}
      COMMAND gzip -9n
      OUTPUT_FILE ${OUTPUT}/${page}.gz
      RESULTS_VARIABLE results)
    if(NOT results STREQUAL "0;0")
      message(FATAL_ERROR "man3_page.awk failed on ${page}: ${results}")
    endif()
  endif()
endforeach()
