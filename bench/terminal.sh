#!/usr/bin/env bash
# tazudemo in tmux, measured as a person meets it: the CPU and the wake-ups
# while a prompt waits, and the bytes a whole run sends, each prompt answered
# a third of a second after it shows.
#
#   bash bench/terminal.sh path/to/tazudemo [SECONDS]
#
# SECONDS (default 5) is how long each prompt is watched.
set -u
export LC_ALL=C.UTF-8
(($# >= 1)) || { echo "usage: $0 path/to/tazudemo [SECONDS]"; exit 2; }
demo=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
watch=${2:-5}
[[ -x $demo ]] || { echo "no program at $1"; exit 1; }
command -v tmux > /dev/null || { echo "tmux is needed"; exit 1; }

. "$(dirname "$0")/../tests/support/tmux.bash" tazu-bench

start() {  # NAME [VAR=VALUE ...]: tazudemo in an 80x25 pane, its pid in NAME.pid, its errors in NAME.err
  local name=$1; shift
  tm new-session -d -s "$name" -x 80 -y 25 \
    "cd $work && env -u COLORTERM $* TAZU_STATS=1 sh -c 'echo \$\$ > $name.pid; exec \"\$0\" --clock 12:00:00.00 2> $name.err' '$demo'; echo \$? > $name.status; sleep 600"
}
wait_for() {  # NAME TEXT
  local deadline=$((SECONDS + 60))
  while ((SECONDS < deadline)); do
    tm capture-pane -p -t "$1" | grep -qF -- "$2" && return 0
    sleep 0.02
  done
  echo "$1 never showed '$2'" >&2
  return 1
}
# Of every thread: the program's and those of the libraries under it (SDL's sound).
cpu_ns() { cat /proc/"$1"/task/*/schedstat | awk '{ n += $1 } END { print n }'; }
wakeups() { cat /proc/"$1"/task/*/status | awk '/^voluntary_ctxt_switches/ { n += $2 } END { print n }'; }

# Watches a waiting program for $watch seconds: its share of a core and its wake-ups a second.
idle() {  # NAME WHAT
  local pid c0 w0 t0 c1 w1 t1
  pid=$(cat "$work/$1.pid")
  sleep 0.5
  c0=$(cpu_ns "$pid") w0=$(wakeups "$pid") t0=$(date +%s%N)
  sleep "$watch"
  c1=$(cpu_ns "$pid") w1=$(wakeups "$pid") t1=$(date +%s%N)
  awk -v c=$((c1 - c0)) -v w=$((w1 - w0)) -v t=$((t1 - t0)) -v what="$2" 'BEGIN {
    printf "measured: %s: %.3f%% of a core, %.1f wake-ups a second\n", what, 100 * c / t, w * 1e9 / t }'
}

# ---- waiting at prompts -------------------------------------------------------------------
start idle
wait_for idle 'means to press any key to continue.' && idle idle "GetKey prompt (the hint box)"
tm send-keys -t idle Space
wait_for idle "When you start MOX you'll have an empty" && idle idle "WaitKey prompt (the empty screen)"
tm send-keys -t idle C-F9

# ---- a program that only waits with Delay (tests/programs/probe.cpp beside it) ------------
probe=${TAZU_PROBE:-$(dirname "$demo")/tests/tazu_probe}
if [[ -x $probe ]]; then
  saved=$demo
  demo=$probe
  start delays
  demo=$saved
  # The probe's mode after the options.
  tm kill-session -t delays
  tm new-session -d -s delays -x 80 -y 25 \
    "cd $work && sh -c 'echo \$\$ > delays.pid; exec \"\$0\" --no-sound -- delays 2> delays.err' '$probe'; sleep 600"
  while [[ ! -s $work/delays.pid ]]; do sleep 0.01; done
  idle delays "during Delay(100), one after another"
  tm send-keys -t delays C-F9
fi

# ---- whole runs ---------------------------------------------------------------------------
# The text each prompt shows, and the key that answers it.
prompts=(
  "TAZU's Screen Related Functions.     <KEY>" Space
  "When you start MOX you'll have an empty" Enter
  "a lot of useful information." a
  "in the screen area." x
  "pressing the letter or by using the mouse.    <KEY>" Escape
  "And will generate the source code" F1
  "In very little time! <KEY>" Tab
  "This Demo was produced with the help of TAZU Screen Generator (MOX)." Enter
)
run() {  # NAME [VAR=VALUE ...]
  local name=$1 i pid t0 t1 c
  start "$@"
  while [[ ! -s $work/$name.pid ]]; do sleep 0.01; done
  t0=$(date +%s%N)
  pid=$(cat "$work/$name.pid")
  for ((i = 0; i < ${#prompts[@]}; i += 2)); do
    wait_for "$name" "${prompts[i]}" || return 1
    sleep 0.333
    c=$(cpu_ns "$pid")  # the run's CPU but its last frame
    tm send-keys -t "$name" "${prompts[i + 1]}"
  done
  while [[ ! -s $work/$name.status ]]; do sleep 0.02; done
  t1=$(date +%s%N)
  echo "measured: $name ($*): $(grep -h '^terminal:' "$work/$name.err"), $((c / 1000000)) ms CPU in $(((t1 - t0) / 1000000)) ms"
}
run tmux256
run xterm256 TERM=xterm-256color
run tmux24 COLORTERM=truecolor
run xterm24 TERM=xterm-256color COLORTERM=truecolor
