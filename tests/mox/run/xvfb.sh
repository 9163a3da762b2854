#!/usr/bin/env bash
# mox run in a real window (Xvfb, openbox), as a script uses it: the
# example's menu shown as designed (its picture taken, its colours
# counted), an option chosen with the keys, the answer on standard output;
# then its form filled with the keys, the window's close button giving up.
#   xvfb.sh MOX           TAZU_SHOTS=FOLDER keeps the pictures there, to look at.
set -u
mox=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
example=$(cd "$(dirname "$0")/../../../examples/shell" && pwd)
for tool in Xvfb openbox xdotool wmctrl import convert; do
  command -v "$tool" > /dev/null || { echo "no $tool: skipped"; exit 77; }
done
. "$(dirname "$0")/../../support/xvfb.bash"

window_of() {  # the window of mox run, once it shows (by its class: in a UTF-8 locale SDL
  # names it with a UTF-8 WM_NAME, which xdotool's --name does not read)
  timeout 10 xdotool search --sync --onlyvisible --class '^mox$' | head -1
}
run() {  # NAME ARGS...: mox run in a window, its answer, errors and status in NAME.*
  local name=$1; shift
  (cd "$work" && env SDL_AUDIODRIVER=dummy "$mox" run --window "$@" > "$name.out" 2> "$name.err"; echo $? > "$name.status") &
  pids+=($!)
}
ended() { for _ in $(seq 100); do [[ -s $work/$1.status ]] && break; sleep 0.05; done; }

run menu "$example/menu.bin" --text --put "20,2=Shown in a window"
window=$(window_of)
check "mox run opens a window" test -n "$window"
[[ -n $window ]] || { cat "$work/menu.err"; exit 1; }
xdotool windowactivate --sync "$window" 2> /dev/null || xdotool windowfocus --sync "$window"
sleep 0.5
import -window "$window" "$work/mox-run-menu.png"
share() {  # PICTURE COLOUR: the share of the picture in that colour
  convert "$1" -fill black +opaque "$2" -fill white -opaque "$2" -format '%[fx:mean]' info:
}
cyan=$(share "$work/mox-run-menu.png" '#00AAAA') blue=$(share "$work/mox-run-menu.png" '#0000AA')
bar=$(share "$work/mox-run-menu.png" '#AAAAAA') yellow=$(share "$work/mox-run-menu.png" '#FFFF55')
check "the picture is the design: its blue screen ($blue)" awk "BEGIN {exit !($blue > 0.5)}"
check "... its cyan window ($cyan)" awk "BEGIN {exit !($cyan > 0.05 && $cyan < 0.15)}"
check "... the menu's grey bar ($bar)" awk "BEGIN {exit !($bar > 0.005)}"
check "... its yellow title and key letters ($yellow)" awk "BEGIN {exit !($yellow > 0.0005)}"
xdotool key --window "$window" Down
sleep 0.2
xdotool key --window "$window" Return
ended menu
check "Down and Enter choose the second option: its text on standard output" \
  bash -c "[[ \$(cat '$work/menu.status') == 0 && \$(cat '$work/menu.out') == 'Look at the notes' ]]"

run form "$example/note.bin" --shell --value 2=x
window=$(window_of)
xdotool windowactivate --sync "$window" 2> /dev/null || xdotool windowfocus --sync "$window"
sleep 0.5
xdotool type --window "$window" --delay 50 "It's"
sleep 0.3
import -window "$window" "$work/mox-run-form.png"
xdotool key --window "$window" F10
ended form
cat > "$work/form.want" << 'EOF'
Title='It'\''s'
Tags='x'
Text=''
EOF
check "a form filled in the window: --shell's lines" \
  bash -c "[[ \$(cat '$work/form.status') == 0 ]] && cmp '$work/form.out' '$work/form.want'"
run closed "$example/note.bin"
window=$(window_of)
sleep 0.3
wmctrl -i -c "$window"
ended closed
check "the close button powers off: 130, nothing printed" \
  bash -c "[[ \$(cat '$work/closed.status') == 130 && ! -s '$work/closed.out' ]]"
exit $failed
