#!/bin/sh
# shows.sh PROGRAM TEXT: PROGRAM, run headless for two seconds, ends with
# status 0 and TEXT on its screen.
screen=$("$1" --headless --until 2 --print) || { echo "$1 ended with status $?"; exit 1; }
case $screen in
  *"$2"*) ;;
  *) printf '%s\n' "no '$2' on the screen of $1:" "$screen"; exit 1 ;;
esac
