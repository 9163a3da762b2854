# Run when installing, with TAZU_PC_FILE set: writes TAZU_PC_FILE from
# TAZU_PC_FILE.in for the prefix being installed to (DESTDIR aside). The
# loader searches /usr and /usr/local (after ldconfig), so a program linked
# there needs no rpath, and Debian forbids one; any other prefix is one of
# the user's own, and a program linked with tazu.pc finds libtazu.so.1 there
# by an rpath.
set(TAZU_PC_PREFIX "${CMAKE_INSTALL_PREFIX}")
if(CMAKE_INSTALL_PREFIX MATCHES "^/usr(/local)?/*$")
  set(TAZU_PC_RPATH "")
else()
  set(TAZU_PC_RPATH " -Wl,-rpath,\${libdir}")
endif()
configure_file(${TAZU_PC_FILE}.in ${TAZU_PC_FILE} @ONLY)
