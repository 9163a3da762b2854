#!/usr/bin/env bash
# tazudemo in a stock xterm (its default font; TERM=xterm, 8 colours in
# its entry, but XTERM_VERSION says xterm: its 256), in GNU screen inside
# one (STY: bright by SGR 90-97), and in an xterm of 80x24 that
# lets programs resize it, under Xvfb, looked at in screenshots. Where the
# bold font lacks a glyph (the default one has no blocks), xterm strikes the
# normal glyph twice, one pixel to the right the second time, into the next
# cell, and it repaints only the cells it is sent: every cell the screen
# shows blank on black must be black to its last pixel, with nothing left of
# the title's logo.
#
#   bash tests/terminal/xterm.sh path/to/tazudemo
set -u
export LC_ALL=C.UTF-8
(($# == 1)) || { echo "usage: $0 path/to/tazudemo"; exit 2; }

demo=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
[[ -x $demo ]] || { echo "no program at $1"; exit 1; }
missing=()
for tool in Xvfb:xvfb xterm:xterm xdotool:xdotool xwininfo:x11-utils import:imagemagick screen:screen; do
  command -v "${tool%%:*}" > /dev/null || missing+=("${tool%%:*} (Debian package ${tool#*:})")
done
if ((${#missing[@]} > 0)); then
  echo "this test needs:"
  printf '  %s\n' "${missing[@]}"
  exit 1
fi

work=$(mktemp -d)
kept=$(dirname "$demo")/xterm_screenshots  # of what failed
servers=()
trap 'for p in "${servers[@]}"; do kill "$p" 2> /dev/null; done; wait 2> /dev/null; rm -rf "$work"' EXIT
rm -f "$kept"/*.png

check() {  # DESCRIPTION COMMAND...
  local what=$1; shift
  if "$@"; then echo "ok - $what"; else echo "not ok - $what"; return 1; fi
}

# ---- the screens expected, from the demonstration's own trace ---------------------------
# The screen waiting at the first and second prompts: the last frame before
# each key the auto-key rule types.
"$demo" --headless --clock 12:00:00.00 --trace "$work/trace" --until 14 > /dev/null ||
  { echo "the headless run failed"; exit 1; }
# One letter a cell, row 0 column 0 first: d, blank on black (every pixel
# black); D, the same right of a bright glyph (its first pixel column may
# carry that glyph's bold stroke); l, lit (a non-black background or a
# glyph every font draws: ASCII and the block and line-drawing range);
# - anything else.
awk '
  /"type":"frame"/ { match($0, /"cells":"[0-9A-F]*"/); last = substr($0, RSTART + 9, RLENGTH - 10) }
  /"type":"key"/ && n < 2 { print last > (dir "/screen" ++n ".cells") }
' dir="$work" "$work/trace"
for n in 1 2; do
  [[ -s $work/screen$n.cells ]] || { echo "the trace has no prompt screen $n"; exit 1; }
  awk '
    BEGIN { for (i = 0; i < 16; i++) hex[substr("0123456789ABCDEF", i + 1, 1)] = i }
    function byte(at) { return hex[substr($0, at, 1)] * 16 + hex[substr($0, at + 1, 1)] }
    {
      bright = 0
      for (i = 0; i < 2000; i++) {
        code = byte(4 * i + 1); attribute = byte(4 * i + 3)
        fg = attribute % 16; bg = int(attribute / 16) % 8
        if (i % 80 == 0) bright = 0
        blank = code == 0 || code == 32 || code == 255
        if (bg == 0 && (blank || fg == 0)) c = bright ? "D" : "d"
        else if (bg != 0 || (code > 32 && code < 127) || (code >= 176 && code <= 223)) c = "l"
        else c = "-"
        printf "%s", c
        bright = !blank && fg >= 8 && fg != bg
      }
      print ""
    }' "$work/screen$n.cells" > "$work/screen$n.class"
done

# ---- the X server, the terminal, its screenshots ------------------------------------------
. "$(dirname "$0")/../support/x_server.bash"
start() {  # NAME ROWS [XTERM OPTION...] -- COMMAND...: an X server of its own, answering, and an xterm
  local name=$1 rows=$2 options=(); shift 2  # of 80xROWS running COMMAND
  while [[ $1 != -- ]]; do options+=("$1"); shift; done; shift
  x_server "$name" 640x480 || exit 1
  servers+=("$x_server_pid")
  echo "$x_display" > "$work/$name.display"
  # No resources of the user's: the xterm as it comes.
  (cd "$work" && DISPLAY=$x_display HOME=$work XENVIRONMENT=$work/none \
    xterm -tn xterm -geometry "80x$rows+0+0" "${options[@]}" -e "$@" > "$work/$name.xterm" 2>&1 &)
}

on() {  # NAME COMMAND...: COMMAND against NAME's X server
  local name=$1; shift
  DISPLAY=$(cat "$work/$name.display") "$@"
}

window() {  # NAME: finds the xterm's window, waits for it to be 80x25 cells, notes their size and the inner border
  local name=$1 id= deadline=$((SECONDS + 10))
  while [[ -z $id ]] && ((SECONDS < deadline)); do
    id=$(on "$name" xdotool search --class xterm 2> /dev/null | head -n 1)
    [[ -z $id ]] && sleep 0.05
  done
  [[ -n $id ]] || { echo "  $name: no xterm window; xterm said: $(cat "$work/$name.xterm")" >&2; return 1; }
  local info width height cw ch border last=
  while :; do
    info=$(on "$name" xwininfo -id "$id")
    width=$(awk '/^ *Width:/ { print $2 }' <<< "$info")
    height=$(awk '/^ *Height:/ { print $2 }' <<< "$info")
    cw=$((width / 80)) ch=$((height / 25)) border=$(((width - 80 * cw) / 2))
    # The same twice in a row: a window being mapped or resized passes
    # through other sizes (1x1 first).
    ((cw > 0 && width - 80 * cw == height - 25 * ch)) && [[ $last == "${width}x$height" ]] && break
    last=${width}x$height
    if ((SECONDS >= deadline)); then
      echo "  $name: a window of ${width}x$height is not 80x25 cells in one border" >&2
      return 1
    fi
    sleep 0.1
  done
  echo "$id $cw $ch $border" > "$work/$name.window"
}

# Looks at a screenshot against a screen's classes: prints the lit cells not
# drawn yet and the dark cells with stray pixels, as "ROW:COLUMN" lists.
look() {  # NAME SCREEN PNG
  local name=$1 n=$2 png=$3 id cw ch border
  read -r id cw ch border < "$work/$name.window"
  on "$name" import -silent -window "$id" "$png" 2> /dev/null || return 1
  convert "$png" -colorspace gray -compress none pgm:- | awk -v cw="$cw" -v ch="$ch" -v b="$border" \
    -v class="$(cat "$work/screen$n.class")" '
    NR == 1 { next }
    !w { w = $1; next }
    !max { max = $1; next }
    {
      for (k = 1; k <= NF; k++) {
        p++
        if ($k == 0) continue
        x = (p - 1) % w - b; y = int((p - 1) / w) - b
        if (x < 0 || y < 0 || x >= 80 * cw || y >= 25 * ch) continue
        cell = int(y / ch) * 80 + int(x / cw)
        c = substr(class, cell + 1, 1)
        if (c == "l") lit[cell] = 1
        else if (c == "d" || (c == "D" && x % cw != 0)) stray[cell] = 1
      }
    }
    END {
      for (cell = 0; cell < 2000; cell++) {
        if (substr(class, cell + 1, 1) == "l" && !(cell in lit)) undrawn = undrawn " " int(cell / 80) ":" cell % 80
        if (cell in stray) strays = strays " " int(cell / 80) ":" cell % 80
      }
      print "undrawn" undrawn
      print "stray" strays
    }'
}

# Waits until every lit cell of SCREEN is drawn, then until no dark cell has
# a stray pixel (a frame may be half drawn); strays that stay two seconds
# are a fault.
screen_is() {  # NAME SCREEN
  local name=$1 n=$2 png=$work/$1-$2.png result deadline=$((SECONDS + 15)) since=
  while :; do
    result=$(look "$name" "$n" "$png")
    if grep -qx "undrawn" <<< "$result"; then
      grep -qx "stray" <<< "$result" && return 0
      [[ -z $since ]] && since=$SECONDS
      ((SECONDS - since >= 2)) && break
    fi
    if ((SECONDS >= deadline)); then
      echo "  $name: screen $n never came; cells not drawn:$(grep '^undrawn' <<< "$result" | cut -c8- | cut -c1-200)" >&2
      break
    fi
    sleep 0.1
  done
  mkdir -p "$kept" && cp "$png" "$kept/"
  local strays
  strays=$(grep '^stray' <<< "$result" | cut -c6-)
  [[ -n $strays ]] && echo "  $name: cells that should be black have stray pixels (row:column):$strays" >&2
  echo "  screenshot kept in $kept/$(basename "$png")" >&2
  return 1
}

# The share of the pixels of COUNT cells from ROW:COLUMN that are lit (not
# black), in percent.
lit_share() {  # NAME PNG ROW COLUMN [COUNT]
  local id cw ch border
  read -r id cw ch border < "$work/$1.window"
  convert "$2" -crop "$((${5:-1} * cw))x${ch}+$((border + $4 * cw))+$((border + $3 * ch))" +repage \
    -colorspace gray -threshold 10% -format "%[fx:round(100*mean)]" info:
}
# How many pixels of exactly COLOUR the screenshot has.
pixels_of() {  # PNG COLOUR
  convert "$1" -format %c histogram:info:- | awk -v c="$2" 'toupper($3) == toupper(c) {n = $1 + 0} END {print n + 0}'
}
# The title's colours: where the terminal takes more than 8 colours, bright
# is a colour of its own, not bold, which xterm's default font strikes twice
# (the title line's letters then light 27% of their cells, 16% drawn once),
# and the logo's shadow keeps its ▒ stipple.
title_looks() {  # NAME COLOUR
  local name=$1 png=$work/$1-title.png id share n
  read -r id _ < "$work/$name.window"
  sleep 1  # the title shows for three seconds
  on "$name" import -silent -window "$id" "$png" 2> /dev/null || return 1
  n=$(pixels_of "$png" "$2")
  ((n > 500)) || { echo "  $name: $n pixels of $2 in the title" >&2; mkdir -p "$kept" && cp "$png" "$kept/"; return 1; }
  share=$(lit_share "$name" "$png" 24 8 52)
  ((share < 22)) || { echo "  $name: the title line is $share% lit: bold" >&2; mkdir -p "$kept" && cp "$png" "$kept/"; return 1; }
  for column in 19 20 21; do
    share=$(lit_share "$name" "$png" 16 "$column")
    ((share > 35 && share < 65)) ||
      { echo "  $name: the shadow's ▒ at 16:$column is $share% lit" >&2; mkdir -p "$kept" && cp "$png" "$kept/"; return 1; }
  done
}

key() {  # NAME KEY...: typed into the xterm, which has the focus
  local id
  [[ -s $work/$1.window ]] || return 1
  read -r id _ < "$work/$1.window"
  on "$1" xdotool windowfocus --sync "$id" key "${@:2}"
}

powered_off() {  # NAME
  local deadline=$((SECONDS + 5))
  while [[ ! -s $work/$1.status ]] && ((SECONDS < deadline)); do sleep 0.05; done
  [[ $(cat "$work/$1.status" 2> /dev/null) == 130 ]] ||
    { echo "  $1: status '$(cat "$work/$1.status" 2> /dev/null)'; it said: $(cat "$work/$1.err")" >&2; return 1; }
}

cat > "$work/run.sh" << 'EOF'
#!/usr/bin/env bash
name=$1; shift
unset COLORTERM NO_COLOR
TAZU_STATS=1 "$@" 2> "$name.err"
echo $? > "$name.status"
exec sleep 600
EOF
# autodetach off: when its xterm goes, screen ends its window, not keeps it.
printf 'startup_message off\nautodetach off\n' > "$work/screenrc"
mkdir -m 700 "$work/screens"

scenario() {  # NAME
  local name=$1
  check "$name: the xterm window, 80x25 cells" window "$name" || return
  # Yellow, 0Eh: in xterm the nearest of its 256 (#FFFF5F); in GNU screen
  # (8 in its entry) its own bright yellow, SGR 93 (xterm's #FFFF00).
  if [[ $name == xterm ]]; then
    check "$name: the title in xterm's 256 colours, not bold, the ▒ a stipple" title_looks "$name" "#FFFF5F"
  else
    check "$name: the title in the terminal's sixteen, not bold, the ▒ a stipple" title_looks "$name" "#FFFF00"
  fi
  check "$name: the first prompt, nothing left of the logo" screen_is "$name" 1
  key "$name" space
  check "$name: the second prompt, nothing left of the logo" screen_is "$name" 2
}

start xterm 25 -- bash run.sh xterm "$demo" --clock 12:00:00.00
start screen 25 -- env SCREENDIR="$work/screens" screen -c "$work/screenrc" bash run.sh screen "$demo" --clock 12:00:00.00
# An xterm's resize by a program is off unless its user allows it; with it
# allowed, 80x24 is asked for the 25th row at start.
start resize 24 -xrm 'XTerm*allowWindowOps: true' -- bash run.sh resize "$demo" --clock 12:00:00.00
names=(xterm screen resize)
scenarios=()
for name in xterm screen; do
  scenario "$name" > "$work/$name.log" 2>&1 &
  scenarios+=($!)
done
{
  check "resize: the 80x24 xterm grew to 80x25" window resize &&
    check "resize: the first prompt, drawn whole once the size came" screen_is resize 1
} > "$work/resize.log" 2>&1 &
scenarios+=($!)
wait "${scenarios[@]}"
# GNU screen keeps Ctrl-F9 to itself; Ctrl-C three times is the way out there.
key xterm ctrl+F9
check "xterm: Ctrl-F9 powers off (status 130)" powered_off xterm >> "$work/xterm.log"
key screen ctrl+c ctrl+c ctrl+c
check "screen: Ctrl-C three times powers off (status 130)" powered_off screen >> "$work/screen.log"
key resize ctrl+F9
check "resize: Ctrl-F9 powers off (status 130)" powered_off resize >> "$work/resize.log"
for name in "${names[@]}"; do cat "$work/$name.log"; done
passed=$(cat "$work"/*.log | grep -c "^ok - ")
failed=$(cat "$work"/*.log | grep -c "^not ok - ")
grep -h "^terminal:" "$work/xterm.err" 2> /dev/null | sed 's/^/measured: in xterm, title to second prompt: /'
echo "$passed passed, $failed failed"
((failed == 0))
