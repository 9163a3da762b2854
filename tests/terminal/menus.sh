#!/usr/bin/env bash
# The menu and form routines as a person meets them in a real terminal
# (tmux): examples/menu-c's form shows the terminal's cursor where Fields
# put it, with keys typed ahead kept and a paste of 40 characters whole; a
# paste of 2,000 characters into a field of 10 (tests/programs/probe.cpp)
# costs one beep, so the key after it is answered within a second; and
# examples/menu-cpp's SetBlink gives bright backgrounds (SGR 100-107, or
# their 256-colour values) with no blink.
#
#   bash tests/terminal/menus.sh path/to/tazudemo   (the examples beside it)
set -u
export LC_ALL=C.UTF-8
(($# == 1)) || { echo "usage: $0 path/to/tazudemo"; exit 2; }
build=$(cd "$(dirname "$1")" && pwd)
menu_c=$build/examples/menu-c/menu-c menu_cpp=$build/examples/menu-cpp/menu-cpp
[[ -x $menu_c && -x $menu_cpp ]] || { echo "no examples beside $1"; exit 1; }
probe=${TAZU_PROBE:-$build/tests/tazu_probe}
[[ -x $probe ]] || { echo "no tazu_probe at $probe"; exit 1; }
command -v tmux > /dev/null || { echo "tmux is needed for this test"; exit 1; }

. "$(dirname "$0")/../support/tmux.bash" tazu-menus

start() {  # NAME PROGRAM [ARGUMENT...]
  tm new-session -d -s "$1" -x 80 -y 25 "env -u COLORTERM '$2' ${*:3}; sleep 600"
}
cursor_at() {  # NAME COLUMN ROW: the terminal's cursor shown there
  local deadline=$((SECONDS + 5)) at
  until at=$(tm display -p -t "$1" '#{cursor_flag} #{cursor_x},#{cursor_y}') && [[ $at == "1 $2,$3" ]]; do
    ((SECONDS < deadline)) || { echo "  the cursor is '$at', not '1 $2,$3'" >&2; return 1; }
    sleep 0.05
  done
}

start form "$menu_c"
check "menu-c: the menu waits" shows form "A letter or the arrows"
# Typed ahead: F chooses the form, the rest goes into its first field.
tm send-keys -t form fAda
check "menu-c: keys typed ahead reach the form's first field" shows form "Name:    Ada "
check "menu-c: the cursor stands after them, where Fields put it" cursor_at form 27 9
tm send-keys -t form Tab 5 5 Home
check "menu-c: Home takes it to the start of the Phone field" cursor_at form 24 11
tm send-keys -t form Escape
check "menu-c: Esc puts the form away" shows form "The form was put away"
check "menu-c: the cursor hidden again, as Fields found it" bash -c "[[ \$(tmux -L '$socket' -f '$work/tmux.conf' display -p -t form '#{cursor_flag}') == 0 ]]"

# A paste is typed all at once; what the BIOS buffer's 15 keys cannot hold
# waits in the front end and comes as the buffer empties.
start paste "$menu_c"
check "menu-c: the menu waits, for a paste" shows paste "A letter or the arrows"
tm send-keys -t paste f Ada Tab Tab
check "menu-c: the City field" shows paste "Anything at all; paste it if you like"
pasted="The quick brown fox jumps over a lazy do"  # 40 characters, the field's length
tm set-buffer -b forty "$pasted"
tm paste-buffer -b forty -t paste
check "menu-c: a paste of 40 characters arrives whole" shows paste "City:    $pasted"

# Each refused character beeping for 60 ms, 1,990 of them kept the form
# deaf for two minutes: those waiting share the first one's beep.
start long "$probe" field 10
check "probe: the form waits" shows long "Paste here"
head -c 2000 /dev/zero | tr '\0' 'x' > "$work/long"
tm load-buffer -b long "$work/long"
answered_within() {  # SESSION TEXT SECONDS
  local start=$(date +%s%N) deadline=$(( $(date +%s%N) + $3 * 1000000000 ))
  until tm capture-pane -p -t "$1" | grep -qF -- "$2"; do
    (( $(date +%s%N) < deadline )) || { echo "  '$2' did not show within $3 s" >&2; return 1; }
    sleep 0.02
  done
  echo "  answered in $(( ($(date +%s%N) - start) / 1000000 )) ms" >&2
}
tm paste-buffer -b long -t long
tm send-keys -t long F10
check "probe: F10 after a paste of 2,000 characters into 10 is answered within a second" \
  answered_within long "ended: xxxxxxxxxx" 1

start blink "$menu_cpp"
check "menu-cpp: the menu waits" shows blink "Bit 7 blinks."
# A sample that blinks: SGR 5 in force as its text begins (tmux gives each
# attribute in a sequence of its own).
blinking=$'\e\\[5m(\e\\[[0-9;]*m)* ?(\e\\[[0-9;]*m)*bit 7'
row=$(tm capture-pane -e -p -t blink | sed -n 21p)
check "menu-cpp: bit 7 blinks at first" grep -qE -- "$blinking" <<< "$row"
tm send-keys -t blink b
check "menu-cpp: B gives bright backgrounds" shows blink "Bit 7 gives bright backgrounds."
row=$(tm capture-pane -e -p -t blink | sed -n 21p)
# Each sample's background after the change: bright blue 63 ... yellow 227.
check "menu-cpp: the samples on bright backgrounds" bash -c "grep -q '48;5;63m bit 7' <<< \"\$1\" && grep -q '48;5;227m bit 7' <<< \"\$1\"" _ "$row"
check "menu-cpp: no sample blinks" bash -c "! grep -qE -- \"\$1\" <<< \"\$2\"" _ "$blinking" "$row"
((failed == 0))
