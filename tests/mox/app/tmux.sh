#!/usr/bin/env bash
# MOX in a real terminal (tmux), as a person edits with it: a word typed,
# a block marked with F9 and the arrows, boxed from the block menu, saved
# with Alt-S and quit with Esc; the pane's screen read back, and the .bin
# written held against what was on it. Then two editors of one design, at
# a path of 250 characters in 7 folders: the second is told of the first,
# neither's save loses the other's work, and the second's unsaved work,
# killed, is offered back.
#   tmux.sh MOX
set -u
export LC_ALL=C.UTF-8
mox=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
command -v tmux > /dev/null || { echo "no tmux: skipped"; exit 77; }
. "$(dirname "$0")/../../support/tmux.bash" mox-app "set -sg escape-time 0"
export XDG_STATE_HOME=$work/state
keys() { for key in "$@"; do tm send-keys -t mox "$key"; sleep 0.05; done; }

tm new-session -d -s mox -x 80 -y 25 "cd '$work' && '$mox' art.bin; echo \"status \$?\" > '$work/status'; sleep 600"
check "MOX starts straight into editing, its status box at the foot" shows mox "STATUS BOX"
check "... the cursor's place in it" shows mox "CURSOR 0  0"
keys H e l l o
check "typed text shows" shows mox "Hello"
check "... and the cursor moves on" shows mox "CURSOR 0  5"
keys Enter F9 Down Down Down
keys Right Right Right Right Right Right Right Right Right Right
check "F9 and the arrows mark a block" shows mox "MARK"
keys Enter
check "Enter opens the block menu" shows mox "Flip left-right"
keys B
check "B asks for the box type" shows mox "Double line"
keys 0
check "0 draws a double-line box around the block" shows mox "╔═════════╗"
tm capture-pane -p -e -t mox > "$work/screen.ansi"
echo "  the pane:"; tm capture-pane -p -t mox | sed 's/^/  | /'
keys M-s
check "Alt-S saves" shows mox "Saved art.bin"
keys Escape
for _ in $(seq 100); do [[ -s $work/status ]] && break; sleep 0.05; done
check "Esc quits at once, nothing being unsaved" grep -qx "status 0" "$work/status"
"$mox" convert "$work/art.bin" "$work/art.txt"
check "the .bin holds the text" grep -q "^Hello" "$work/art.txt"
check "... and the box" bash -c "sed -n 2p '$work/art.txt' | grep -q '^╔═════════╗' && sed -n 5p '$work/art.txt' | grep -q '^╚═════════╝'"
check "the terminal is given back" bash -c "! tmux -L '$socket' -f '$work/tmux.conf' capture-pane -p -t mox | grep -q 'STATUS BOX'"

# ---- two editors of one design ----------------------------------------------------------------
deep=$work each=$(((250 - ${#work} - 12) / 7 - 1))
for folder in 1 2 3 4 5 6 7; do deep=$deep/$(head -c "$each" /dev/zero | tr '\0' "$folder"); done
mkdir -p "$deep"
design=$deep/$(head -c $((250 - ${#deep} - 5)) /dev/zero | tr '\0' 'd').bin
name=$(basename "$design")
echo "  the design: a path of ${#design} characters"
editor() {  # SESSION: MOX on the design, in a pane of its own (the pane's process is MOX's)
  tm new-session -d -s "$1" -x 80 -y 25 "cd '$work' && exec '$mox' '$design'"
}
type_in() { local s=$1; shift; for key in "$@"; do tm send-keys -t "$s" "$key"; sleep 0.05; done; }
editor first
check "the first editor starts" shows first "CURSOR 0  0"
type_in first A M-s
check "... and saves the design" shows first "Saved $name"
editor second
check "a second editor of it is told: \"$name is open in another MOX: open it read-only? (Y/N)\"" \
  shows second "$name is open in another MOX: open it read-only? (Y/N)"
type_in second n Right B
check "... N edits it all the same" shows second "AB"
type_in first 2 M-s
check "the first one's save" shows first "Saved $name"
type_in second M-s
check "the second's save over it asks first: \"$name changed since it was opened: overwrite? (Y/N)\"" \
  shows second "$name changed since it was opened: overwrite? (Y/N)"
type_in second n
sleep 1.5  # a pause: its work is kept aside
kill -KILL "$(tm display -p -t second '#{pane_pid}')"
editor third
check "a third is told of the first, still open" shows third "$name is open in another MOX"
type_in third n
check "... and offered the work of the second, killed" shows third "Unsaved work on $name was kept: take it back? (Y/N)"
type_in third y
check "... which comes back whole" shows third "AB"
check "the first one's save is in the file" bash -c "'$mox' convert '$design' '$work/two.txt' && grep -q '^A2' '$work/two.txt'"
exit $failed
