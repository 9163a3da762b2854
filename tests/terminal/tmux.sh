#!/usr/bin/env bash
# tazudemo in a real terminal: tmux panes typed at with send-keys and read
# back with capture-pane. Real time, so the scenes that need no full run go
# in panes of their own beside the full run.
#
#   bash tests/terminal_tmux.sh path/to/tazudemo
set -u
export LC_ALL=C.UTF-8
(($# == 1)) || { echo "usage: $0 path/to/tazudemo"; exit 2; }

demo=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
[[ -x $demo ]] || { echo "no program at $1"; exit 1; }
# Programs that misbehave on purpose (tests/programs/probe.cpp), where built.
probe=${TAZU_PROBE:-$(dirname "$demo")/tests/tazu_probe}
command -v tmux > /dev/null || { echo "tmux is needed for this test"; exit 1; }

work=$(mktemp -d)
socket=tazu-term-$$
tm() { tmux -L "$socket" -f "$work/tmux.conf" -u "$@"; }
trap 'tm kill-server 2> /dev/null; rm -rf "$work"' EXIT

terminal_type=tmux-256color
infocmp "$terminal_type" > /dev/null 2>&1 || terminal_type=screen-256color
cat > "$work/tmux.conf" << EOF
set -g default-terminal $terminal_type
set -g status off
EOF

# run.sh NAME [VAR=VALUE ...] -- PROGRAM ARGS: records the terminal's modes
# before the run, its process id, status and times.
cat > "$work/run.sh" << 'EOF'
#!/usr/bin/env bash
name=$1; shift
unset COLORTERM NO_COLOR TAZU_STATS
while [[ $1 != -- ]]; do export "$1"; shift; done; shift
[[ -n ${IGNORE_HUP:-} ]] && trap '' HUP
[[ -n ${CATCH_HUP:-} ]] && trap 'true' HUP  # the program's SIGHUP stays its own
stty -a > "$name.before"
echo "before $name"
TIMEFORMAT='%R %U %S'
{ time sh -c 'echo $$ > "$0"; exec "$@"' "$name.pid" "$@" 2> "$name.err"; } 2> "$name.time"
echo $? > "$name.status"
[[ -n ${IGNORE_HUP:-}${CATCH_HUP:-} ]] && exit 0
echo "after $name"
exec sleep 600
EOF

check() {  # DESCRIPTION COMMAND...; a scene that never came ends its scenario with "|| return"
  local what=$1; shift
  if "$@"; then echo "ok - $what"; else echo "not ok - $what"; return 1; fi
}

start() {  # NAME COLUMNS ROWS [VAR=VALUE ...] [-- ARGS]: the program ($program, or tazudemo) gets --clock and ARGS
  local name=$1 columns=$2 rows=$3 env=() args=()
  shift 3
  while (($# > 0)) && [[ $1 != -- ]]; do env+=("$1"); shift; done
  (($# > 0)) && shift && args=("$@")
  (cd "$work" && tm new-session -d -s "$name" -x "$columns" -y "$rows" \
    "bash run.sh $name ${env[*]} -- '${program:-$demo}' --clock 12:00:00.00 ${args[*]}")
}

screen() { tm capture-pane -p -t "$1"; }
row() { tm capture-pane -p -t "$1" -S "$2" -E "$2"; }
pid() { cat "$work/$1.pid" 2> /dev/null; }
sdl_let_go() {  # NAME: within 5 s the program maps no SDL nor ALSA (the sound's opener has given up by then)
  local _
  for _ in $(seq 100); do
    grep -qE 'libSDL2|libasound' "/proc/$(pid "$1")/maps" || return 0
    sleep 0.05
  done
  grep -E 'libSDL2|libasound' "/proc/$(pid "$1")/maps" | head -2
  return 1
}

# The text at ROW, COLUMN is TEXT (counted in characters, not bytes).
text_at() {  # NAME ROW COLUMN TEXT
  local line
  line=$(row "$1" "$2")
  [[ ${line:$3:${#4}} == "$4" ]] || { echo "  row $2 column $3: '${line:$3:${#4}}', not '$4'" >&2; return 1; }
}

wait_for() {  # NAME TEXT [SECONDS]: until the pane shows TEXT
  local deadline=$((SECONDS + ${3:-10}))
  while ((SECONDS < deadline)); do
    screen "$1" | grep -qF -- "$2" && return 0
    sleep 0.05
  done
  echo "  $1 never showed '$2'; it shows:" >&2
  screen "$1" | sed 's/^/  | /' >&2
  return 1
}

wait_gone() {  # NAME: until the program has ended
  local deadline=$((SECONDS + 5))
  while ((SECONDS < deadline)); do
    [[ -s $work/$1.status ]] && return 0
    sleep 0.05
  done
  return 1
}

# The colours of one cell as tmux holds them: "FG BG", each 5;N for one of
# 256, 2;R;G;B for 24 bits, - for the terminal's own; then its renditions
# (bold, underline, blink, reverse) if any.
colours_at() {  # NAME ROW COLUMN
  local line fg=- bg=- column=0 i=0 p k rest bold= underline= blink= reverse=
  line=$(tm capture-pane -p -e -N -t "$1" -S "$2" -E "$2")
  while ((i < ${#line})); do
    rest=${line:i}
    if [[ $rest =~ ^$'\e'\[([0-9\;]*)m ]]; then
      IFS=';' read -ra p <<< "${BASH_REMATCH[1]:-0}"
      i=$((i + ${#BASH_REMATCH[0]}))
      for ((k = 0; k < ${#p[@]}; k++)); do
        case ${p[k]} in
          0) fg=- bg=- bold= underline= blink= reverse= ;;
          1) bold=" bold" ;;
          4) underline=" underline" ;;
          5) blink=" blink" ;;
          7) reverse=" reverse" ;;
          22) bold= ;;
          24) underline= ;;
          25) blink= ;;
          27) reverse= ;;
          39) fg=- ;;
          49) bg=- ;;
          3[0-7]) fg="5;$((p[k] - 30))" ;;
          4[0-7]) bg="5;$((p[k] - 40))" ;;
          9[0-7]) fg="5;$((p[k] - 82))" ;;
          38 | 48)
            local which=${p[k]} v
            if [[ ${p[k + 1]} == 5 ]]; then
              v="5;${p[k + 2]}"
              k=$((k + 2))
            else
              v="2;${p[k + 2]};${p[k + 3]};${p[k + 4]}"
              k=$((k + 4))
            fi
            if [[ $which == 38 ]]; then fg=$v; else bg=$v; fi
            ;;
        esac
      done
      continue
    fi
    ((column == $3)) && { echo "$fg $bg$bold$underline$blink$reverse"; return; }
    column=$((column + 1))
    i=$((i + 1))
  done
  echo "- -"
}

colours_are() {  # NAME ROW COLUMN "FG BG"
  local got
  got=$(colours_at "$1" "$2" "$3")
  [[ $got == "$4" ]] || { echo "  row $2 column $3 has colours '$got', not '$4'" >&2; return 1; }
}

# A blank shows only its background: its foreground and renditions are
# whatever the terminal had in force.
background_is() {  # NAME ROW COLUMN BG
  local got
  got=$(colours_at "$1" "$2" "$3" | cut -d' ' -f2)
  [[ $got == "$4" ]] || { echo "  row $2 column $3 has the background '$got', not '$4'" >&2; return 1; }
}

# The terminal is as the shell left it: the same modes, the cursor shown,
# the main screen with what was on it.
given_back() {  # NAME
  local ok=0
  screen "$1" | grep -qx "before $1" || { echo "  $1: the main screen is not back" >&2; ok=1; }
  modes_back "$1" || ok=1
  return $ok
}

# The same, on a terminal with no second screen to leave: what the program
# showed stays, but the modes are the shell's and the cursor shows.
modes_back() {  # NAME
  local ok=0 now
  pane_state_is "$1" "0 1" || ok=1
  # The size is the pane's, not a mode.
  now=$(stty -a < "$(tm display -p -t "$1" '#{pane_tty}')" | sed 's/ rows [0-9]*; columns [0-9]*;//')
  [[ $now == "$(sed 's/ rows [0-9]*; columns [0-9]*;//' "$work/$1.before")" ]] ||
    { echo "  $1: the modes differ:" >&2; diff <(echo "$now") "$work/$1.before" >&2; ok=1; }
  return $ok
}

no_padding_shown() {  # NAME: terminfo's delays ($<5>) were not sent as text
  ! screen "$1" | grep -F '$<' >&2
}

still_running() {  # NAME
  [[ ! -s $work/$1.status ]] || { echo "  $1 ended with $(cat "$work/$1.status"): $(cat "$work/$1.err")" >&2; return 1; }
}

# The CPU time the program has used, in clock ticks.
cpu_ticks() {  # NAME
  awk '{ print $14 + $15 }' "/proc/$(pid "$1")/stat"
}

# Since TICKS, the program has used less than a tenth of SECONDS on the CPU.
idle_since() {  # NAME TICKS SECONDS
  local used=$(($(cpu_ticks "$1") - $2)) limit=$(($3 * $(getconf CLK_TCK) / 10))
  ((used < limit)) || { echo "  $1 used $used clock ticks in $3 s" >&2; return 1; }
}

status_is() {  # NAME STATUS
  wait_gone "$1" || { echo "  $1 did not end" >&2; return 1; }
  local got
  got=$(cat "$work/$1.status")
  [[ $got == "$2" ]] || { echo "  $1 ended with $got, not $2; it said: $(cat "$work/$1.err")" >&2; return 1; }
}

pane_state_is() {  # NAME "ALTERNATE CURSOR"
  local got
  got=$(tm display -p -t "$1" '#{alternate_on} #{cursor_flag}')
  [[ $got == "$2" ]] || { echo "  $1: alternate screen and cursor are '$got', not '$2'" >&2; return 1; }
}

key() { sleep 0.1; tm send-keys -t "$1" "$2"; }

# The run's trace ends with its end line and status, and its WAV's header
# counts what the file holds.
recorded() {  # NAME STATUS
  local trace=$work/$1.jsonl wav=$work/$1.wav data size
  tail -n 1 "$trace" | grep -q "^{\"type\":\"end\",\"t\":[0-9]*,\"status\":$2}\$" ||
    { echo "  $1: the trace ends with '$(tail -c 60 "$trace")'" >&2; return 1; }
  data=$(od -An -t u4 -j 40 -N 4 "$wav" | tr -d ' ')
  size=$(stat -c %s "$wav")
  ((size > 44 && data == size - 44)) || { echo "  $1: the WAV has $size bytes, its header counts ${data:-no} samples" >&2; return 1; }
}

# ---- every pane starts at once ---------------------------------------------------------
start main 80 25 TAZU_STATS=1
# Not taken for tmux (TMUX empty): tmux keeps no cells for an erase to the
# end of a line, so capture-pane would not show the margin it paints black.
start big 100 30 COLORTERM=truecolor TMUX=
start small 80 25
start hangup 80 25 IGNORE_HUP=1
for sig in INT QUIT HUP; do start "sig$sig" 80 25 -- --trace "sig$sig.jsonl" --wav "sig$sig.wav"; done
start sigSEGV 80 25
for sig in USR1 USR2 ALRM VTALRM PROF XCPU; do start "sig$sig" 80 25 -- --trace "sig$sig.jsonl" --wav "sig$sig.wav"; done
for sig in TRAP SYS; do start "sig$sig" 80 25; done
start closed 80 25 CATCH_HUP=1 -- --trace closed.jsonl --wav closed.wav
if [[ -x $probe ]]; then
  program=$probe start spin 80 25 -- --adapter mda -- snow
  program=$probe start spinterm 80 25 -- --adapter mda -- snow
  program=$probe start held 80 25 -- hold 30
  program=$probe start typed 80 25 -- hold 6
  program=$probe start recurse 80 25 -- recurse
  program=$probe start unheard 80 25 SDL_AUDIODRIVER=nowhere -- busy
  program=$probe start nested 80 25 -- nested
fi
start nocolour 80 25 NO_COLOR=1
start mda 80 25 -- --adapter mda
start paused 80 24
start quitnotice 80 24
for type in screen screen-256color linux vt100; do start "$type" 80 25 TERM=$type; done
start dumb 80 25 TERM=dumb

title="TAZU Library Screen Generator Demo"

# ---- a larger terminal: centred, 24-bit colour, stopped and continued, SIGTERM ----
big() {
check "big: the title, centred in 100x30" wait_for big "$title" || return
check "big: the logo's corner at row 2+2, column 18+10" text_at big 4 28 "█▀▀▀"
check "big: the title line at row 24+2, column 8+10" text_at big 26 18 "$title"
check "big: yellow on black exactly (COLORTERM=truecolor)" colours_are big 26 18 "2;255;255;85 2;0;0;0"
check "big: the margin above is black" colours_are big 0 0 "2;0;0;0 2;0;0;0"
check "big: the margin to the right is black" colours_are big 12 95 "2;0;0;0 2;0;0;0"
kill -TSTP "$(pid big)"
sleep 0.3
check "big: stopped (SIGTSTP), the terminal is given back" given_back big
kill -CONT "$(pid big)"
sleep 0.3
check "big: continued, the screen is drawn again" text_at big 26 18 "$title"
check "big: continued on the alternate screen, cursor hidden" pane_state_is big "1 0"
kill -TERM "$(pid big)"
check "big: SIGTERM ends the run with 128+15" status_is big 143
check "big: after SIGTERM the terminal is as it was" given_back big
}

# ---- signals from outside and a crash ----------------------------------------------------
signals() {
for sig in INT QUIT HUP SEGV; do
  wait_for "sig$sig" "$title" > /dev/null
  kill -"$sig" "$(pid "sig$sig")"
done
for sig in INT QUIT HUP SEGV; do
  n=$(kill -l "$sig")
  if [[ $sig == SEGV ]] && wait_gone sigSEGV && grep -q "AddressSanitizer: SEGV" "$work/sigSEGV.err"; then
    # A sanitizer build: the crash goes on to the sanitizer's own handler.
    check "SIGSEGV: passed on to the sanitizer" true
  else
    check "SIG$sig: status 128+$n" status_is "sig$sig" $((128 + n))
  fi
  if [[ $sig != SEGV ]]; then
    check "SIG$sig: the trace and the WAV finished" recorded "sig$sig" $((128 + n))
    check "SIG$sig: one line, 'stopped by SIG$sig'" grep -qx "tazudemo: stopped by SIG$sig" "$work/sig$sig.err"
  fi
  check "SIG$sig: the terminal is as it was" given_back "sig$sig"
done
}

# ---- the rarer signals and faults: the timer's and the user's end the run as the others do;
# a trap or a bad system call is a fault, and the terminal is given back all the same -------
rare_signals() {
for sig in USR1 USR2 ALRM VTALRM PROF XCPU TRAP SYS; do
  wait_for "sig$sig" "$title" > /dev/null
  kill -"$sig" "$(pid "sig$sig")"
done
for sig in USR1 USR2 ALRM VTALRM PROF XCPU TRAP SYS; do
  n=$(kill -l "$sig")
  check "SIG$sig: status 128+$n" status_is "sig$sig" $((128 + n))
  if [[ $sig != TRAP && $sig != SYS ]]; then
    check "SIG$sig: the trace and the WAV finished" recorded "sig$sig" $((128 + n))
    check "SIG$sig: one line, 'stopped by SIG$sig'" grep -qx "tazudemo: stopped by SIG$sig" "$work/sig$sig.err"
  fi
  check "SIG$sig: the terminal is as it was" given_back "sig$sig"
done
}

# ---- a program that overflows its stack, and one that runs RunProgram inside itself --------
misbehaving() {
[[ -x $probe ]] || { echo "ok - misbehaving: skipped, no $probe"; return; }
check "recurse: the stack overflows and the run ends" wait_gone recurse
check "recurse: the terminal is given back all the same" given_back recurse
check "unheard: sounding with no sound device" wait_for unheard "frame 3" || return
check "unheard: ... SDL and the audio libraries under it unloaded once no device was found" sdl_let_go unheard
key unheard C-F9
check "unheard: Ctrl-F9 ends it (status 130)" status_is unheard 130
check "unheard: ... and says once that the run was silent, and how to record the sound" \
  grep -qx "tazu_probe: there was no sound device, so the run was silent (--wav FILE records its sound)" "$work/unheard.err"
check "nested: the inner RunProgram returns 2" wait_for nested "nested: 2" || return
key nested C-F9
check "nested: the outer run goes on, and Ctrl-F9 powers it off (status 130)" status_is nested 130
check "nested: one line says why" \
  grep -qx "tazu_probe: RunProgram was called by a program it runs; a PC runs one program at a time" "$work/nested.err"
check "nested: the terminal is as it was" given_back nested
}

# ---- the terminal closed mid-run: its SIGHUP, with recordings ------------------------------
closed() {
check "closed: the title" wait_for closed "$title" || return
tm kill-pane -t closed
check "closed: the run ends" wait_gone closed || return
# The hangup's SIGHUP, or the end of input if the tty saw it first.
local status
status=$(cat "$work/closed.status")
check "closed: status 128+1 or 1 ($status)" test "$status" = 129 -o "$status" = 1
check "closed: the trace and the WAV finished" recorded closed "$status"
check "closed: one line, the reason" \
  grep -qx "tazudemo: \(stopped by SIGHUP\|the terminal has gone away (end of input)\)" "$work/closed.err"
}

# ---- a program that waits with interrupts disabled ---------------------------------------
masked() {
[[ -x $probe ]] || { echo "ok - masked: skipped, no $probe"; return; }
sleep 1  # the retrace waits on the mda begin
key spin C-F9
check "masked: Ctrl-F9 powers off a retrace wait on the mda" status_is spin 130
check "masked: the terminal is as it was" given_back spin
kill -TERM "$(pid spinterm)"
check "masked: the first SIGTERM ends it, 128+15" status_is spinterm 143
check "masked: ... and says so" grep -qx "tazu_probe: stopped by SIGTERM" "$work/spinterm.err"
check "masked: a 30-second hold" wait_for held holding || return
key held C-F9
check "masked: Ctrl-F9 powers off at once, interrupts disabled" status_is held 130
check "masked: a 6-second hold" wait_for typed holding || return
key typed a
sleep 0.5
check "masked: a key typed meanwhile waits" text_at typed 0 0 holding
check "masked: ... then comes, to the key read ('a', 97)" status_is typed 97
}

# ---- the terminal goes away ----------------------------------------------------------------
hangup() {
check "hangup: the title" wait_for hangup "$title" || return
hangup_pid=$(pid hangup)
tm kill-pane -t hangup
check "hangup: with SIGHUP ignored, the lost terminal ends the run (status 1)" status_is hangup 1
check "hangup: with a one-line message" grep -q "gone away" "$work/hangup.err"
check "hangup: the program is gone, not spinning" bash -c "! kill -0 $hangup_pid 2> /dev/null"
}

# ---- too small, then large enough again ------------------------------------------------------
small() {
check "small: the title" wait_for small "$title" || return
tm resize-window -t small -x 60 -y 20
check "small: 60x20 says what to do, with the size now" \
  wait_for small "Make the terminal at least 80×25 — it is 60×20 now." 3 || return
check "small: ... and the way out" wait_for small "Ctrl-C three times quits." 1 || return
sleep 3.5  # longer than the title is shown
tm resize-window -t small -x 80 -y 25
check "small: back to 80x25, the title again: the machine stood still" wait_for small "$title" 1 || return
check "small: then the first window" wait_for small "TAZU's Screen Generator is a full screen Extended" 5 || return
check "small: the window in its place" text_at small 9 15 "TAZU's Screen Generator is a full screen Extended"
key small C-F9
check "small: Ctrl-F9 powers off with status 130" status_is small 130
check "small: after Ctrl-F9 the terminal is as it was" given_back small
}

# ---- too small from the start: paused until the size comes, keys kept from the program ------
paused() {
local notice="Make the terminal at least 80×25 — it is 80×24 now. Ctrl-C three times quits." ticks
check "quitnotice: 80x24 says what to do" wait_for quitnotice "$notice" || return
tm send-keys -t quitnotice C-c C-c C-c
check "quitnotice: Ctrl-C three times at the notice powers off (status 130)" status_is quitnotice 130
check "quitnotice: the terminal is as it was" given_back quitnotice
check "paused: 80x24 says what to do" wait_for paused "$notice" || return
for _ in 1 2 3; do key paused Space; done
ticks=$(cpu_ticks paused)
sleep 4  # longer than the title is shown
check "paused: no work while paused" idle_since paused "$ticks" 4
tm resize-window -t paused -x 80 -y 25
# Seen again after the resize only if the title's time stood still while paused:
# had it run on, the next scene would have covered it.
check "paused: at 80x25 the title, its time not run out" wait_for paused "$title" 3 || return
check "paused: then the first prompt" wait_for paused "TAZU's Screen Related Functions.     <KEY>" 5 || return
sleep 1
check "paused: the keys typed at the notice did not answer it" \
  text_at paused 9 15 "TAZU's Screen Generator is a full screen Extended"
tm send-keys -t paused C-c
sleep 0.3
tm send-keys -t paused C-c
sleep 0.3
check "paused: two Ctrl-C reach DOS, which ignores them here" still_running paused
tm send-keys -t paused C-c
check "paused: the third powers off (status 130)" status_is paused 130
check "paused: the terminal is as it was" given_back paused
}

# ---- the way out on terminals that do not send Ctrl-F9, and one that cannot place the cursor -
terminal_types() {
for type in screen screen-256color linux vt100; do
  check "TERM=$type: the title" wait_for "$type" "$title" || return
  [[ $type == vt100 ]] && check "TERM=vt100: no colours: yellow on black is bold" colours_are vt100 24 8 "- - bold"
  # vt100 cannot hide its cursor: it waits on the screen's last cell.
  [[ $type == vt100 ]] && check "TERM=vt100: the cursor parked on the last cell" \
    test "$(tm display -p -t vt100 '#{cursor_x},#{cursor_y}')" = "79,24"
  tm send-keys -t "$type" C-c C-c C-c
  check "TERM=$type: Ctrl-C three times powers off (status 130)" status_is "$type" 130
done
check "TERM=screen: the terminal is as it was" given_back screen
check "TERM=screen-256color: the terminal is as it was" given_back screen-256color
check "TERM=linux: the modes are back, the cursor shown" modes_back linux
# With no second screen to leave, the run's screen is cleared on the way out.
check "TERM=linux: the screen cleared" bash -c "! grep -qF '$title' <<< \"\$(tmux -L '$socket' -f '$work/tmux.conf' capture-pane -p -t linux)\""

check "TERM=vt100: the modes are back, the cursor shown" modes_back vt100
check "TERM=vt100: no padding shown" no_padding_shown vt100
check "TERM=dumb: refused (status 2)" status_is dumb 2
check "TERM=dumb: in one line" \
  grep -qx "tazudemo: the terminal type 'dumb' cannot place the cursor (or run with --headless)" "$work/dumb.err"
check "TERM=dumb: the terminal is as it was" given_back dumb
}

# ---- the full run, answered by keys, in 80x25 and 256 colours ----------------------------------
main() {
check "main: the title" wait_for main "$title" || return
check "main: the logo's top edge at row 2, column 18" text_at main 2 18 "█▀▀▀▀▀▀▀▀▀"
check "main: the shadow of the logo" text_at main 16 19 "▒▒▒▒▒"
check "main: the title line at row 24, column 8" text_at main 24 8 "$title"
check "main: the title in yellow on black (nearest of 256)" colours_are main 24 8 "5;227 5;16"
check "main: the first prompt" wait_for main "TAZU's Screen Related Functions.     <KEY>" || return
check "main: its text at row 9, column 15" text_at main 9 15 "TAZU's Screen Generator is a full screen Extended"
check "main: its frame" text_at main 8 13 "╔═══"
check "main: its shadow recoloured, a blank in blue on grey: grey" background_is main 9 66 "5;248"
key main Space
check "main: the empty screen" wait_for main "When you start MOX you'll have an empty" || return
tm send-keys -t main -H 03 1c  # Ctrl-C, then Ctrl-\ for Ctrl-Break
sleep 0.3
check "main: Ctrl-C and Ctrl-Break neither end the run nor answer the prompt" \
  text_at main 6 20 "When you start MOX you'll have an empty"
key main Enter
check "main: the status box" wait_for main "a lot of useful information." || return
check "main: its title at row 20, column 25, black on cyan" colours_are main 20 25 "5;16 5;37"
check "main: ' STATUS BOX '" text_at main 20 24 " STATUS BOX "
check "main: the cursor and mouse line" text_at main 21 2 "CURSOR 0  0   MOUSE 0  0   →  F1 Help  F2 Menu  Esc Quit"
check "main: the letters" text_at main 22 4 "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
check "main: symbol group I, every line-drawing glyph" \
  text_at main 23 2 "↕ │─┌┐┘└├┤┬┴┼║═╔╗╝╚╠╣╦╩╬╒╕╛╘╞╡╥╨╫╓╖╜╙╟╢╤╧╪░▒▓█▄▌▐▀►◄▬"
key main a
check "main: the second window" wait_for main "in the screen area." || return
key main x
check "main: the moved box and its labels" wait_for main "pressing the letter or by using the mouse.    <KEY>" 15 || return
check "main: label 'Mouse & Cursor Position'" text_at main 1 13 "Mouse & Cursor Position"
key main Escape
check "main: symbol group III, the control-code glyphs as glyphs" wait_for main "Symbol Group III" 15 || return
check "main: ... in the box's row under the letters" \
  text_at main 7 13 "αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■☺☻♥♦♣♠♫☼►‼¶§↨↑↓→←∟↔"
check "main: the marked block" wait_for main "you can mark any area of the screen..." 20 || return
check "main: marked in E8h, dark grey on brown, blinking: blanks, so brown" background_is main 4 46 "5;130"
check "main: the attribute chart" wait_for main "And will generate the source code" 45 || return
check "main: box 0Ah of the chart" text_at main 7 5 "0A"
check "main: box 7Eh of the chart" text_at main 19 75 "7E"
check "main: 0Ah in bright green on black" colours_are main 7 5 "5;83 5;16"
check "main: 60h, black on brown: brown is brown, not yellow" colours_are main 1 61 "5;16 5;130"
key main F1
check "main: the summary" wait_for main "In very little time! <KEY>" 30 || return
key main Tab
check "main: the credits" wait_for main "This Demo was produced with the help of TAZU Screen Generator (MOX)." || return
check "main: ... at row 7, column 5" text_at main 7 5 "This Demo was produced with the help of TAZU Screen Generator (MOX)."
check "main: ... and the closing prompt" text_at main 23 37 "<KEY>"
key main Enter
check "main: the run ends with status 0" status_is main 0
check "main: the terminal is as it was" given_back main
check "main: and the shell goes on below" wait_for main "after main" 2 || return
check "main: the way out stays written above it" text_at main 1 0 "Ctrl-F9, or Ctrl-C three times, powers the PC off"
}

# ---- the monochrome adapter ------------------------------------------------------------------
monochrome() {
check "mda: the title" wait_for mda "$title" || return
check "mda: the title line in 07h, the terminal's own colours" colours_are mda 24 8 "- -"
check "mda: the first prompt" wait_for mda "TAZU's Screen Related Functions.     <KEY>" || return
key mda Space
check "mda: the empty screen" wait_for mda "When you start MOX you'll have an empty" || return
key mda Space
check "mda: the status box" wait_for mda "a lot of useful information." || return
check "mda: its title in 70h, reverse" colours_are mda 20 24 "- - reverse"
check "mda: its texts in 0Fh, bright" colours_are mda 21 2 "- - bold"
check "mda: its letters in 07h, normal" colours_are mda 22 4 "- -"
key mda C-F9
check "mda: Ctrl-F9 powers off" status_is mda 130
}

# ---- a colour program without colours (NO_COLOR): what it shows stays visible ------------------
colourless() {
check "nocolour: the title" wait_for nocolour "$title" || return
check "nocolour: 0Eh, yellow on black, is bold" colours_are nocolour 24 8 "- - bold"
check "nocolour: the first prompt" wait_for nocolour "TAZU's Screen Related Functions.     <KEY>" || return
check "nocolour: its shadow, blue on grey, in reverse" colours_are nocolour 9 66 "- - reverse"
key nocolour Space
check "nocolour: the empty screen" wait_for nocolour "When you start MOX you'll have an empty" || return
key nocolour Enter
check "nocolour: the status box" wait_for nocolour "a lot of useful information." || return
key nocolour a
check "nocolour: the second window" wait_for nocolour "in the screen area." || return
key nocolour x
check "nocolour: the moved box" wait_for nocolour "pressing the letter or by using the mouse.    <KEY>" 15 || return
key nocolour Escape
check "nocolour: the marked block" wait_for nocolour "you can mark any area of the screen..." 35 || return
check "nocolour: E8h, dark grey on brown: reverse, bold, blinking" colours_are nocolour 4 46 "- - bold blink reverse"
check "nocolour: the attribute chart" wait_for nocolour "And will generate the source code" 45 || return
check "nocolour: box 08h, dark grey on black, shows" text_at nocolour 1 5 "08"
check "nocolour: ... in bold" colours_are nocolour 1 5 "- - bold"
check "nocolour: box 70h in reverse" colours_are nocolour 1 71 "- - reverse"
key nocolour C-F9
check "nocolour: Ctrl-F9 powers off" status_is nocolour 130
}

scenarios=(main big signals rare_signals misbehaving closed masked hangup small paused terminal_types monochrome
  colourless)
for scenario in "${scenarios[@]}"; do "$scenario" > "$work/$scenario.log" 2>&1 & done
wait
for scenario in "${scenarios[@]}"; do cat "$work/$scenario.log"; done
passed=$(cat "$work"/*.log | grep -c "^ok - ")
failed=$(cat "$work"/*.log | grep -c "^not ok - ")

# A measurement, not a test: the run's CPU time over its wall time.
if [[ -s $work/main.time ]]; then
  read -r wall user system < "$work/main.time"
  awk -v w="$wall" -v u="$user" -v s="$system" 'BEGIN {
    printf "measured: full run in tmux answered by send-keys: %.2f s wall, %.3f s CPU, %.2f%% of one core\n",
      w, u + s, 100 * (u + s) / w }'
fi
grep -h "^terminal:" "$work/main.err" | sed 's/^/measured: /'

echo "$passed passed, $failed failed"
((failed == 0))
