#!/usr/bin/env bash
# MOX in a real window (Xvfb, openbox): keys typed with xdotool into a
# short edit (a new design said yes to, a word, a block marked with End and
# PgDn and boxed, lines drawn inside it, the lower half of a cell painted
# with a click, a big letter typed, the status box hidden, saved with
# Alt-S, Esc), the window's picture taken with ImageMagick's import in each
# mode and its colours counted, the .bin written held against the edit.
#   xvfb.sh MOX           TAZU_SHOTS=FOLDER keeps the pictures there, to look at.
set -u
mox=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
for tool in Xvfb openbox xdotool import convert; do
  command -v "$tool" > /dev/null || { echo "no $tool: skipped"; exit 77; }
done
"$mox" --window --help > /dev/null 2>&1 || true
. "$(dirname "$0")/../../support/xvfb.bash"
export XDG_STATE_HOME=$work/state

(cd "$work" && env SDL_AUDIODRIVER=dummy "$mox" --window --mouse art.bin > mox.out 2> mox.err; echo $? > status) &
pids+=($!)
window=$(timeout 10 xdotool search --sync --onlyvisible --name '^mox - Ctrl-F9 quits$' | head -1)
check "MOX opens a window" test -n "$window"
[[ -n $window ]] || { cat "$work/mox.err"; exit 1; }
xdotool windowactivate --sync "$window" 2> /dev/null || xdotool windowfocus --sync "$window"
sleep 0.5
keys() { for key in "$@"; do xdotool key --window "$window" "$key"; sleep 0.05; done; }
keys y
sleep 0.3
xdotool type --window "$window" --delay 50 Hello
keys Return F9 End Next Return
sleep 0.3
keys b 0
sleep 0.5
import -window "$window" "$work/mox-window.png"
# The status box's panel (green on black) and the yellow of the key
# letters are gone with the block menu; the frame's grey and the box's.
colours=$(convert "$work/mox-window.png" -format %c histogram:info:- | wc -l)
check "the picture shows the editor's colours ($colours)" test "$colours" -ge 3
green=$(convert "$work/mox-window.png" -fill black +opaque '#00AA00' -fill white -opaque '#00AA00' -format '%[fx:mean]' info:)
check "... the status box's green frame ($green of it)" awk "BEGIN {exit !($green > 0.005)}"
# Lines inside the box, single then double, crossing: in line mode.
keys Prior Home Down Down Down Down Right Right Right Right Right Right Right Right Right Right
keys alt+l Right Right Right Right Right Right alt+l Down Down Down Left Left Left Up Up Up Up Up
sleep 0.3
import -window "$window" "$work/mox-lines.png"
keys Escape
# Half blocks: a click on the lower half of the cell at row 8, column 3,
# where the picture fills the window 4:3 (the "sharp" scale).
keys alt+h
eval "$(xdotool getwindowgeometry --shell "$window")"
read -r ax ay aw ah < <(awk -v w="$WIDTH" -v h="$HEIGHT" 'BEGIN {
  if (w * 3 > h * 4) { ah = h; aw = int(h * 4 / 3) } else { aw = w; ah = int(w * 3 / 4) }
  print int((w - aw) / 2), int((h - ah) / 2), aw, ah }')
xdotool mousemove --window "$window" $((ax + aw * 7 / 160)) $((ay + ah * 35 / 100)) click 1
sleep 0.3
import -window "$window" "$work/mox-halves.png"
keys Escape
# Big letters: MOX SHADE's A at the cursor as it is typed, then placed.
keys Down Down alt+t 3 a
sleep 0.3
import -window "$window" "$work/mox-letters.png"
keys Return Escape
keys F10 alt+s
sleep 0.5
import -window "$window" "$work/mox-window-saved.png"
# The message line: a row of black on grey (AAAAAA) across the window.
grey=$(convert "$work/mox-window-saved.png" -fill black +opaque '#AAAAAA' -fill white -opaque '#AAAAAA' -format '%[fx:mean]' info:)
check "with the box hidden, the message on a grey line of its own ($grey of it)" awk "BEGIN {exit !($grey > 0.01)}"
keys Escape
for _ in $(seq 100); do [[ -s $work/status ]] && break; sleep 0.05; done
check "Esc ends MOX with status 0" grep -qx 0 "$work/status"
"$mox" convert "$work/art.bin" "$work/art.txt" 2> /dev/null
check "the .bin holds the text" grep -q "^Hello" "$work/art.txt"
check "... and the box, as wide as the screen, to its last row" bash -c "sed -n 2p '$work/art.txt' | grep -qx '╔═*╗' && sed -n 25p '$work/art.txt' | grep -qx '╚═*╝'"
check "... the lines inside it" bash -c "sed -n 5p '$work/art.txt' | grep -q '───╫──╖'"
check "... the lower half of the cell clicked" bash -c "sed -n 9p '$work/art.txt' | grep -q '^║  ▀ '"
check "... the big letter" bash -c "sed -n 11p '$work/art.txt' | grep -q '██████'"
exit $failed
