# cmake --build BUILD --target uninstall (with sudo where it was installed
# so): removes every file the last cmake --install of BUILD put in place, as
# its install_manifest.txt lists them, and the folders of TAZU's own (those
# named tazu or mox, and the folders in them) that it leaves empty.
#   cmake -DMANIFEST=FILE -P uninstall.cmake
if(NOT EXISTS ${MANIFEST})
  message(FATAL_ERROR "Nothing to uninstall: ${MANIFEST} is not there (cmake --install writes it)")
endif()
file(STRINGS ${MANIFEST} files)
set(folders)
foreach(file ${files})
  set(file "$ENV{DESTDIR}${file}")
  if(EXISTS ${file} OR IS_SYMLINK ${file})
    file(REMOVE ${file})
    message(STATUS "Removed ${file}")
  endif()
  get_filename_component(folder ${file} DIRECTORY)
  while(folder MATCHES "/(tazu|mox)(/|$)")
    list(APPEND folders ${folder})
    get_filename_component(folder ${folder} DIRECTORY)
  endwhile()
endforeach()
# The deepest first, so that a folder is empty once its own have gone.
list(REMOVE_DUPLICATES folders)
list(SORT folders)
list(REVERSE folders)
foreach(folder ${folders})
  file(GLOB left LIST_DIRECTORIES true ${folder}/* ${folder}/.*)
  if(IS_DIRECTORY ${folder} AND NOT left)
    file(REMOVE_RECURSE ${folder})  # empty: nothing else goes with it
  endif()
endforeach()
