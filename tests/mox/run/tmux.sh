#!/usr/bin/env bash
# mox run in a real terminal (tmux), as a shell script uses it: the
# example note keeper, which reads each answer with $(...), so standard
# output is a pipe and the screen goes to the controlling terminal; the
# designed screens shown, the answers reaching the script, and the shell's
# prompt back with the terminal's modes as they were. Then a run whose
# standard input is not a terminal, and one ended by SIGTERM.
#   tmux.sh MOX
set -u
export LC_ALL=C.UTF-8
mox=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
example=$(cd "$(dirname "$0")/../../../examples/shell" && pwd)
command -v tmux > /dev/null || { echo "no tmux: skipped"; exit 77; }
. "$(dirname "$0")/../../support/tmux.bash" mox-run "set -sg escape-time 0"
keys() { for key in "$@"; do tm send-keys -t run "$key"; sleep 0.05; done; }

cat > "$work/shell.sh" << EOF
stty -g > '$work/before'
echo "before the script"
MOX='$mox' sh '$example/notes.sh' '$work/notes.txt'
echo "script status \$?"
stty -g > '$work/after'
printf 'prompt> '
exec sleep 600
EOF
tm new-session -d -s run -x 80 -y 25 "bash --norc '$work/shell.sh'"
check "the menu shows as designed: its window's title" shows run "═ Notes ═"
check "... its options" shows run "Look at the notes"
check "... the hints under it" shows run "A letter or the arrows and Enter choose; Esc leaves."
check "... and --put's text, the notes file named" shows run "0 notes in $work/notes.txt"
tm capture-pane -p -e -t run > "$work/menu.ansi"
check "... in its colours: white on cyan, yellow key letters" \
  grep -qE $'\e\\[[0-9;]*(46|106|48;2;0;170;170|48;5;37)[;m].*\e\\[[0-9;]*(93|38;2;255;255;85|38;5;227)[;m]L' "$work/menu.ansi"
echo "  the pane:"; tm capture-pane -p -t run | sed 's/^/  | /'
keys N
check "N, the menu's answer, brings the script's form" shows run "A new note"
check "... with its labels" shows run "Title:"
keys M i l k Tab s h o p Tab t w o Space p i n t s F10
check "F10 ends the form and the script is back at its menu" shows run "1 notes in"
check "... the note kept from --shell's answer, eval'd" \
  bash -c "printf '== Milk [shop]\ntwo pints\n' | cmp -s - '$work/notes.txt'"
keys Q
check "Q ends the script" shows run "script status 0"
check "... the shell's prompt back" shows run "prompt>"
check "... the terminal's modes as they were (stty)" cmp -s "$work/before" "$work/after"
check "... the screen given back: no menu on it" bash -c "! tmux -L '$socket' -f '$work/tmux.conf' capture-pane -p -t run | grep -q 'New note'"
check "... what the shell showed before is there again, and nothing else" \
  bash -c "[[ \$(tmux -L '$socket' -f '$work/tmux.conf' capture-pane -p -t run | head -3) == \$'before the script\nscript status 0\nprompt>' ]]"
echo "  the pane:"; tm capture-pane -p -t run | sed 's/^/  | /'

# Standard input not a terminal either: the controlling terminal still.
tm new-session -d -s quiet -x 80 -y 25 \
  "sh -c 'exec \"$mox\" run \"$example/menu.bin\" --index < /dev/null > \"$work/answer\"'; echo \"status \$?\" > '$work/status'; sleep 600"
check "with no terminal on standard input or output, the menu shows" shows quiet "Look at the notes"
tm send-keys -t quiet Down Enter
for _ in $(seq 100); do [[ -s $work/status ]] && break; sleep 0.05; done
check "... and the answer goes to standard output" bash -c "[[ \$(cat '$work/answer') == 2 && \$(cat '$work/status') == 'status 0' ]]"

# SIGTERM ends the run as it ends every program: 143, the terminal back.
rm -f "$work/status"
tm new-session -d -s term -x 80 -y 25 \
  "stty -g > '$work/term-before'; sh -c 'echo \$\$ > \"$work/pid\"; exec \"$mox\" run \"$example/note.bin\"'; echo \"status \$?\" > '$work/status'; stty -g > '$work/term-after'; sleep 600"
check "a form waits" shows term "A new note"
kill -TERM "$(cat "$work/pid")"
for _ in $(seq 100); do [[ -s $work/status ]] && break; sleep 0.05; done
check "SIGTERM ends it with 143" grep -qx "status 143" "$work/status"
check "... the terminal's modes as they were" cmp -s "$work/term-before" "$work/term-after"
exit $failed
