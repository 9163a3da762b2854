#!/usr/bin/env bash
# MOX in a real terminal (tmux), as a person edits with it: a word typed,
# a block marked with F9 and the arrows, boxed from the block menu, saved
# with Alt-S and quit with Esc; the pane's screen read back, and the .bin
# written held against what was on it.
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
exit $failed
