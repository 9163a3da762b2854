#!/bin/sh
# A note keeper for the shell, its menu and its form designed in MOX
# (menu.bin and note.bin, with their side files, beside this script): mox
# run shows each on the terminal and prints the answer for the script.
#   sh notes.sh [NOTES-FILE]        (MOX=path/to/mox where mox is not on PATH)
mox=${MOX:-mox}
here=$(dirname "$0")
notes=${1:-${HOME:-.}/notes.txt}

while :; do
  count=$(grep -c '^== ' "$notes" 2> /dev/null) || count=0
  # The menu's key letter; Esc (status 1) leaves, an error (2) too.
  choice=$("$mox" run "$here/menu.bin" --put "20,2=$count notes in $notes") || break
  case $choice in
    N)
      # The form's fields as Title='...' Tags='...' Text='...', safe to eval.
      if answer=$("$mox" run "$here/note.bin" --shell); then
        eval "$answer"
        printf '== %s [%s]\n%s\n' "$Title" "$Tags" "$Text" >> "$notes"
      fi
      ;;
    L) ${PAGER:-less} "$notes" ;;
    Q) break ;;
  esac
done
