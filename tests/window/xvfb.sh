#!/usr/bin/env bash
# tazudemo in a real window: an X server (Xvfb) with a window manager
# (openbox), keys typed with xdotool, the window's pictures taken with
# ImageMagick's import and their colours counted with convert.
#
#   bash tests/window/xvfb.sh path/to/tazudemo
#
# TAZU_SHOTS=FOLDER keeps the pictures there, to look at.
set -u
(($# == 1)) || { echo "usage: $0 path/to/tazudemo"; exit 2; }

demo=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
[[ -x $demo ]] || { echo "no program at $1"; exit 1; }
for tool in Xvfb openbox xdotool wmctrl xwininfo import convert compare; do
  command -v "$tool" > /dev/null || { echo "$tool is needed for this test"; exit 1; }
done

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2> /dev/null; done
  wait 2> /dev/null
  [[ -n ${TAZU_SHOTS:-} ]] && mkdir -p "$TAZU_SHOTS" && cp "$work"/*.png "$TAZU_SHOTS"
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3> "$work/display" 2> /dev/null &
pids+=($!)
for _ in $(seq 100); do [[ -s $work/display ]] && break; sleep 0.05; done
[[ -s $work/display ]] || { echo "Xvfb did not start"; exit 1; }
export DISPLAY=:$(cat "$work/display")
openbox > /dev/null 2>&1 &
pids+=($!)
sleep 0.5

passed=0
failed=0
check() {  # DESCRIPTION COMMAND...
  local what=$1; shift
  if "$@"; then echo "ok - $what"; passed=$((passed + 1)); else echo "not ok - $what"; failed=$((failed + 1)); return 1; fi
}

start() {  # NAME ARGS...: a run of the demonstration in a window, in $work
  local name=$1; shift
  (cd "$work" && env SDL_AUDIODRIVER=dummy "$demo" --window --clock 12:00:00.00 "$@" \
    > "$name.out" 2> "$name.err"; echo $? > "$work/$name.status") &
  pids+=($!)
}
window() { timeout 10 xdotool search --sync --onlyvisible --name '^tazudemo$' | head -1; }
size_is() {  # WINDOW WIDTHxHEIGHT
  local got
  got=$(xwininfo -id "$1" | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w "x" h}')
  [[ $got == "$2" ]] || { echo "  the window is $got, not $2" >&2; return 1; }
}
status_is() {  # NAME STATUS
  for _ in $(seq 100); do [[ -s $work/$1.status ]] && break; sleep 0.05; done
  local got
  got=$(cat "$work/$1.status" 2> /dev/null)
  [[ $got == "$2" ]] || { echo "  $1 ended with '$got', not $2: $(cat "$work/$1.err")" >&2; return 1; }
}
said_nothing() {  # NAME
  [[ ! -s $work/$1.err ]] || { echo "  $1 said:" >&2; sed 's/^/  | /' "$work/$1.err" >&2; return 1; }
}
shot() { import -window "$1" "$work/$2.png"; }  # WINDOW NAME
# How many pixels of exactly COLOUR the picture has in the rectangle.
pixels() {  # NAME WxH+X+Y COLOUR
  convert "$work/$1.png" -crop "$2" +repage -format %c histogram:info:- |
    awk -v c="$3" 'toupper($3) == toupper(c) {n = $1 + 0} END {print n + 0}'
}
at_least() {  # NAME WxH+X+Y COLOUR MINIMUM
  local n
  n=$(pixels "$1" "$2" "$3")
  ((n >= $4)) || { echo "  $1 has $n pixels of $3 in $2, fewer than $4" >&2; return 1; }
}
only() {  # NAME WxH+X+Y COLOUR: every pixel there is that colour
  local all n
  all=$(convert "$work/$1.png" -crop "$2" +repage -format "%[fx:w*h]" info:)
  n=$(pixels "$1" "$2" "$3")
  ((n == all)) || { echo "  $1 has $((all - n)) of $all pixels in $2 that are not $3" >&2; return 1; }
}

yellow='#FFFF55' black='#000000' grey='#AAAAAA'

# ---- the demonstration, driven by keys -------------------------------------------------
start main
win=$(window)
check "a window titled tazudemo" test -n "$win" || exit 1
check "720x540: 80x25 cells of 9x16 pixels, in a monitor's 4:3 shape" size_is "$win" 720x540
sleep 1
shot "$win" title
# The title line is row 24: pixels 518-540 of 540.
check "the title: its line in yellow on black at the bottom" at_least title 720x21+0+519 "$yellow" 1000
check "the title: the logo in yellow" at_least title 720x300+0+40 "$yellow" 20000
check "the title: nothing above the logo but black" only title 720x40+0+0 "$black"

xdotool key --window "$win" space
sleep 0.7
shot "$win" intro
check "Space: the introduction's window, yellow text" at_least intro 720x200+0+170 "$yellow" 3000
check "... with its shadow recoloured grey" at_least intro 720x220+0+170 "$grey" 5000
xdotool key --window "$win" ctrl+F5
sleep 0.5
check "Ctrl-F5 saves tazu0001.png in the current folder" test -s "$work/tazu0001.png"
check "... and says so" grep -qx "tazudemo: saved tazu0001.png" "$work/main.err"
(cd "$work" && "$demo" --headless --until 5 --png headless.png)
check "... the renderer's own picture of that screen, pixel for pixel" \
  compare -metric AE "$work/tazu0001.png" "$work/headless.png" null: 2> /dev/null

xdotool key --window "$win" alt+Return
sleep 1
shot root full
check "Alt-Enter: full screen" size_is "$win" 1024x768
check "... the picture 720x540 in the middle, black around it" only full 152x768+0+0 "$black"
check "... and the introduction in it" at_least full 720x220+152+284 "$grey" 5000
xdotool key --window "$win" alt+Return
sleep 1
check "Alt-Enter again: a window as before" size_is "$win" 720x540
xdotool windowsize "$win" 1000 600
sleep 1
shot "$win" resized
check "resized to 1000x600: the picture stays 720x540, black on the left" only resized 140x600+0+0 "$black"
check "... and on the right" only resized 140x600+860+0 "$black"
check "... the introduction in the middle" at_least resized 720x220+140+200 "$grey" 5000

xdotool key --window "$win" space
sleep 1
shot "$win" empty
check "Space: the empty screen's box, yellow on black" at_least empty 720x300+140+30 "$yellow" 3000
check "... and no shadow: no grey left" test "$(pixels empty 1000x600+0+0 "$grey")" -eq 0

pid=$(xdotool getwindowpid "$win")
if [[ -n $pid ]]; then
  before=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  sleep 3
  after=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  echo "measured: waiting at a prompt in the window, $((after - before)) ticks of $(getconf CLK_TCK) a second of CPU in 3 s"
fi

xdotool key --window "$win" ctrl+F9 2> /dev/null  # the window is gone before the key is let go
check "Ctrl-F9 powers the machine off (status 130)" status_is main 130

# ---- the close button ---------------------------------------------------------------------
start closed --mouse
win=$(window)
check "a second window" test -n "$win"
sleep 0.5
wmctrl -c tazudemo
check "the close button powers the machine off (status 130)" status_is closed 130
check "... and says nothing" said_nothing closed

# ---- an end signal while the program waits for a key ---------------------------------------
start signalled --trace signalled.jsonl
win=$(window)
check "a third window" test -n "$win"
sleep 0.5
xdotool key --window "$win" space  # to the introduction, which waits at GetKey
sleep 1
kill -TERM "$(xdotool getwindowpid "$win")"
check "SIGTERM at a key wait ends the run at once (128+15)" status_is signalled 143
check "... the trace finished with its end line" \
  grep -q '^{"type":"end","t":[0-9]*,"status":143}$' "$work/signalled.jsonl"
check "... and one line says why" grep -qx "tazudemo: stopped by SIGTERM" "$work/signalled.err"

# ---- a font read from a pipe: read once ------------------------------------------------------
font=/usr/share/consolefonts/default8x16.psf.gz
if [[ -r $font ]]; then
  (cd "$work" && gzip -dc "$font" | env SDL_AUDIODRIVER=dummy "$demo" --window --font /dev/stdin \
    > piped.out 2> piped.err; echo $? > "$work/piped.status") &
  pids+=($!)
  win=$(window)
  check "--font /dev/stdin: the window opens" test -n "$win"
  [[ -n $win ]] && xdotool key --window "$win" ctrl+F9 2> /dev/null
  check "... and Ctrl-F9 powers it off (status 130)" status_is piped 130
fi

echo "$passed passed, $failed failed"
((failed == 0))
