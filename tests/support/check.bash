# Sourced by the test scripts: check runs a command and prints ok or not ok
# with its description, and a failure sets failed for the script's status.
failed=0
check() {  # DESCRIPTION COMMAND...
  local what=$1; shift
  if "$@"; then echo "ok - $what"; else echo "not ok - $what"; failed=1; fi
}
