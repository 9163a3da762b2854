#!/usr/bin/env bash
# MOX in a real terminal (tmux), as a person edits with it: a new design
# said yes to, a word typed, a box around the whole screen marked with
# marking's own keys (End, PgDn), the word marked to its edge with
# Ctrl-Right and recoloured by a value typed in the colour chart, lines
# drawn inside the box that join where they cross (Alt-L), a half block
# painted (Alt-H), a big letter typed (Alt-T), the status box hidden and a
# message read on its own line, saved with Alt-S and quit with Esc; the pane's screen read back, and the .bin written held against
# what was on it. Then two editors of one design, at a path of 250
# characters in 7 folders: the second is told of the first, neither's save
# loses the other's work, and the second's unsaved work, killed, is offered
# back.
#   tmux.sh MOX
set -u
export LC_ALL=C.UTF-8
mox=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
command -v tmux > /dev/null || { echo "no tmux: skipped"; exit 77; }
. "$(dirname "$0")/../../support/tmux.bash" mox-app "set -sg escape-time 0"
export XDG_STATE_HOME=$work/state
keys() { for key in "$@"; do tm send-keys -t mox "$key"; sleep 0.05; done; }

tm new-session -d -s mox -x 80 -y 25 "cd '$work' && '$mox' art.bin; echo \"status \$?\" > '$work/status'; sleep 600"
check "a name not there yet is asked about" shows mox "art.bin does not exist: a new design (Y/N)?"
keys y
check "Y: MOX goes straight into editing, its status box at the foot" shows mox "STATUS BOX"
check "... the cursor's place in it" shows mox "CURSOR 0  0"
keys H e l l o
check "typed text shows" shows mox "Hello"
check "... and the cursor moves on" shows mox "CURSOR 0  5"
keys Enter F9 End PageDown
check "F9 marks; End and PgDn take the corner to the last column and row" shows mox "CURSOR 24 79"
keys Enter
check "Enter opens the block menu" shows mox "Flip left-right"
keys B 0
check "0 draws a double-line box around the whole screen below the word" shows mox "╔══════════════════════════════════════════════════════════════════════════════╗"
keys PageUp Home F9 C-Right
check "Ctrl-Right takes the corner to the word's last letter" shows mox "CURSOR 0  4"
keys Enter C 1 F
check "the colour chart takes a value typed" shows mox "Colour 1Fh"
keys Enter Down Down Down Down Right Right Right Right Right Right M-l
check "Alt-L draws lines, the status box says so" shows mox "LINE ─"
keys Right Right Right Right Right Right M-l Down Down Down Left Left Left Up Up Up Up Up Escape
check "... single, then double (Alt-L again), joined where they turn and cross" shows mox "───╫──╖"
keys Down Down Down Down Down Down Down Down M-h
check "Alt-H paints half blocks, the cursor on the upper half" shows mox "HALF ▀"
keys Space Down
check "... Down to the lower half" shows mox "HALF ▄"
keys Escape Down Down M-t
check "Alt-T offers MOX's fonts" shows mox "MOX SHADE (block, MOX)"
keys 3 A
check "... and shows the text at the cursor as it is typed" shows mox "██████"
keys Enter
check "Enter puts it there, the block menu on it" shows mox "Flip left-right"
keys Escape F10 M-s
check "with the status box hidden, a message on a line of its own" shows mox " Saved art.bin"
tm capture-pane -p -e -t mox > "$work/screen.ansi"
echo "  the pane:"; tm capture-pane -p -t mox | sed 's/^/  | /'
check "... the word on a background of its own, the rest of its row on the screen's" bash -c "head -1 '$work/screen.ansi' | grep -o '48;5;[0-9]*m' | sort -u | wc -l | grep -qx 2"
keys Escape
for _ in $(seq 100); do [[ -s $work/status ]] && break; sleep 0.05; done
check "Esc quits at once, nothing being unsaved" grep -qx "status 0" "$work/status"
"$mox" convert "$work/art.bin" "$work/art.txt"
check "the .bin holds the text" grep -q "^Hello" "$work/art.txt"
check "... and the box from row 1 to row 24, columns 0 to 79" bash -c "sed -n 2p '$work/art.txt' | grep -qx '╔═*╗' && sed -n 25p '$work/art.txt' | grep -qx '╚═*╝' && [[ \$(sed -n 2p '$work/art.txt' | wc -m) == 81 ]]"
check "... the lines inside it" bash -c "sed -n 5p '$work/art.txt' | grep -q '───╫──╖'"
check "... the half block" bash -c "sed -n 11p '$work/art.txt' | grep -q '▀'"
check "... the big letter" bash -c "sed -n 13p '$work/art.txt' | grep -q '██████'"
check "... the word in 1Fh" bash -c "[[ \$(od -An -tx1 -j1 -N1 '$work/art.bin') == ' 1f' && \$(od -An -tx1 -j9 -N1 '$work/art.bin') == ' 1f' && \$(od -An -tx1 -j11 -N1 '$work/art.bin') == ' 07' ]]"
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
check "the first editor starts, on a new design" shows first "$name does not exist: a new design (Y/N)?"
type_in first y A M-s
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
