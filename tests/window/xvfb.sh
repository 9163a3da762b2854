#!/usr/bin/env bash
# tazudemo in a real window: an X server (Xvfb, 1280x1024) with a window
# manager (openbox), keys typed with xdotool, the window's pictures taken
# with ImageMagick's import, their colours counted with convert and held
# against the renderer's own picture (Ctrl-F5) with compare.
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

. "$(dirname "$0")/../support/xvfb.bash"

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
title='tazudemo - Ctrl-F9 quits'
window() { timeout 10 xdotool search --sync --onlyvisible --name "^$title\$" | head -1; }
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

# The renderer's picture of the screen as it is now: Ctrl-F5, then the
# name it was saved under in $saved.
picture_now() {  # NAME WINDOW
  local before
  before=$(grep -c ': saved ' "$work/$1.err")
  xdotool key --window "$2" ctrl+F5
  for _ in $(seq 100); do (($(grep -c ': saved ' "$work/$1.err") > before)) && break; sleep 0.05; done
  saved=$(sed -n 's/^tazudemo: saved //p' "$work/$1.err" | tail -1)
  [[ -n $saved && -s $work/$saved ]]
}
# The sharp picture of PICTURE at WxH, as the window should show it: each
# axis enlarged by the smallest whole multiple that reaches the size, then
# sampled linearly at each pixel's centre (ImageMagick's interpolative
# resize).
sharp() {  # PICTURE WxH NAME
  local w=${2%x*} h=${2#*x}
  convert "$work/$1" -sample "$((100 * ((w + 719) / 720)))%x$((100 * ((h + 399) / 400)))%" \
    -interpolate Bilinear -interpolative-resize "$2!" "$work/$3.png"
}
# The picture NAME has, in the rectangle, the picture REFERENCE: exactly,
# or with FUZZ (a rounding of the linear filter's weights) for a scaled one.
shows() {  # NAME WxH+X+Y REFERENCE [FUZZ]
  local off
  off=$(convert "$work/$1.png" -crop "$2" +repage png:- |
    compare -metric AE ${4:+-fuzz "$4"} - "$work/$3.png" null: 2>&1)
  [[ $off == 0 ]] || { echo "  $1 at $2: $off pixels differ from $3" >&2; return 1; }
}
# Sharp edges in the rectangle: along the rows that take one row of the
# picture whole (and down the columns that take one column whole), at most
# one blended pixel between two runs of different colours, and at most two
# between two runs of one colour (a line one pixel thin between them).
crisp() {  # NAME WxH+X+Y
  local axis got
  for axis in 0 1; do
    got=$(convert "$work/$1.png" -crop "$2" +repage txt:- | awk -v down=$axis '
      function whole(i, shown, picture,   m, u, j) {
        m = int((shown + picture - 1) / picture); u = (i + 0.5) * m * picture / shown - 0.5
        if (u <= 0 || u >= m * picture - 1 || u == int(u)) return 1
        j = int(u); return int(j / m) == int((j + 1) / m)
      }
      BEGIN { split("000000 0000AA 00AA00 00AAAA AA0000 AA00AA AA5500 AAAAAA 555555 5555FF 55FF55 55FFFF FF5555 FF55FF FFFF55 FFFFFF", p, " ")
        for (i in p) palette["#" p[i]] = 1 }
      /^#/ { next }
      { split($1, xy, /[,:]/); k = down ? xy[1] : xy[2]; q = down ? xy[2] : xy[1]; colour[k, q] = toupper($3)
        if (k > kmax) kmax = k; if (q > qmax) qmax = q }
      END { for (k = 0; k <= kmax; k++) {
          if (!whole(k, kmax + 1, down ? 720 : 400)) continue
          lines++; last = ""; gap = 0
          for (q = 0; q <= qmax; q++) { c = colour[k, q]
            if (!(c in palette)) { gap++; continue }
            if (last != "" && gap > (c == last ? same : different)) { if (c == last) same = gap; else different = gap }
            last = c; gap = 0 } }
        print different + 0, same + 0, lines + 0 }')
    read -r different same lines <<< "$got"
    ((lines > 0 && different <= 1 && same <= 2)) || {
      echo "  $1 at $2, $( ((axis)) && echo down || echo across): $different blended between two colours," \
        "$same between one colour, on $lines lines" >&2
      return 1
    }
  done
}
# Whether the process has an OpenGL library loaded.
opengl() { grep -q -E '/lib(GL|GLX|EGL)[._-]' "/proc/$1/maps"; }  # PID
no_opengl() { ! opengl "$1"; }

yellow='#FFFF55' black='#000000' grey='#AAAAAA'

# ---- the demonstration, driven by keys -------------------------------------------------
start main
win=$(window)
check "a window titled '$title'" test -n "$win" || exit 1
check "720x540: 80x25 cells of 9x16 pixels, in a monitor's 4:3 shape" size_is "$win" 720x540
pid=$(xdotool getwindowpid "$win")
check "... drawn by SDL's software renderer: no OpenGL loaded" no_opengl "$pid"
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

xdotool key --window "$win" space
sleep 1
shot "$win" empty
check "Space: the empty screen's box, yellow on black" at_least empty 720x540+0+0 "$yellow" 3000
check "... and no shadow: no grey left" test "$(pixels empty 720x540+0+0 "$grey")" -eq 0
check "Ctrl-F5 again: the renderer's picture of it" picture_now main "$win"
sharp "$saved" 720x540 sharp540
check "... shown with its rows x2, scaled down linearly to 540, the columns as they are" \
  shows empty 720x540+0+0 sharp540 2%
check "... crisp: one blended pixel at most at an edge" crisp empty 720x540+0+0

xdotool key --window "$win" alt+Return
sleep 1
shot root full
check "Alt-Enter: full screen" size_is "$win" 1280x1024
check "... the picture fills the 4:3 area, 1280x960, black above" only full 1280x32+0+0 "$black"
check "... and below" only full 1280x32+0+992 "$black"
sharp "$saved" 1280x960 sharp960
check "... x2 across and x3 down, scaled down linearly" shows full 1280x960+0+32 sharp960 2%
check "... crisp: one blended pixel at most at an edge" crisp full 1280x960+0+32
xdotool key --window "$win" alt+Return
sleep 1
check "Alt-Enter again: a window as before" size_is "$win" 720x540
xdotool windowsize "$win" 1000 750
sleep 1
shot "$win" w1000
check "resized to 1000x750: the picture fills it" size_is "$win" 1000x750
sharp "$saved" 1000x750 sharp750
check "... x2 both ways, scaled down linearly" shows w1000 1000x750+0+0 sharp750 2%
check "... crisp: one blended pixel at most at an edge" crisp w1000 1000x750+0+0
xdotool windowsize "$win" 1000 600
sleep 1
shot "$win" resized
check "resized to 1000x600: the 4:3 area 800x600, black on the left" only resized 100x600+0+0 "$black"
check "... and on the right" only resized 100x600+900+0 "$black"
sharp "$saved" 800x600 sharp600
check "... the picture in the middle" shows resized 800x600+100+0 sharp600 2%

if [[ -n $pid ]]; then
  before=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  sleep 3
  after=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  echo "measured: waiting at a prompt in the window, $((after - before)) ticks of $(getconf CLK_TCK) a second of CPU in 3 s"
fi

xdotool key --window "$win" ctrl+F9 2> /dev/null  # the window is gone before the key is let go
check "Ctrl-F9 powers the machine off (status 130)" status_is main 130

# ---- the other ways of scaling, and the GPU ------------------------------------------------
to_empty_screen() {  # WINDOW: past the title and the introduction
  xdotool key --window "$1" space
  sleep 0.7
  xdotool key --window "$1" space
  sleep 0.7
}
start integer --scale integer
win=$(window)
check "--scale integer: a window" test -n "$win"
to_empty_screen "$win"
picture_now integer "$win"
shot "$win" integer
check "... 720x400 in the 720x540 window, the renderer's picture pixel for pixel" shows integer 720x400+0+70 "${saved%.png}"
check "... black above" only integer 720x70+0+0 "$black"
check "... and below" only integer 720x70+0+470 "$black"
xdotool key --window "$win" alt+Return
sleep 1
shot root integer-full
check "... full screen: still 720x400, pixel for pixel (1x2 would be too tall)" \
  shows integer-full 720x400+280+312 "${saved%.png}"
check "... black around it" only integer-full 1280x312+0+0 "$black"
xdotool key --window "$win" ctrl+F9 2> /dev/null
check "... and Ctrl-F9 powers it off (status 130)" status_is integer 130

start stretch --scale stretch
win=$(window)
check "--scale stretch: a window" test -n "$win"
to_empty_screen "$win"
xdotool windowsize "$win" 1000 600
sleep 1
picture_now stretch "$win"
shot "$win" stretch
sharp "$saved" 1000x600 sharp1000x600
check "... resized to 1000x600: the whole window, x2 both ways and scaled down linearly" \
  shows stretch 1000x600+0+0 sharp1000x600 2%
xdotool key --window "$win" ctrl+F9 2> /dev/null
check "... and Ctrl-F9 powers it off (status 130)" status_is stretch 130

start gpu --gpu
win=$(window)
check "--gpu: a window" test -n "$win"
check "... drawn with OpenGL" opengl "$(xdotool getwindowpid "$win")"
to_empty_screen "$win"
shot "$win" gpu
check "... the same pixels as the software renderer's" shows gpu 720x540+0+0 empty
xdotool key --window "$win" ctrl+F9 2> /dev/null
check "... and Ctrl-F9 powers it off (status 130)" status_is gpu 130

SDL_RENDER_DRIVER=opengl start driver
win=$(window)
check "SDL_RENDER_DRIVER=opengl: a window drawn with OpenGL" opengl "$(xdotool getwindowpid "$win")"
xdotool key --window "$win" ctrl+F9 2> /dev/null
check "... and Ctrl-F9 powers it off (status 130)" status_is driver 130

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
