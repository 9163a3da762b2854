#!/usr/bin/env bash
# MOX in tmux, measured as a person meets it: how long a key takes to
# change the screen (from send-keys until the pane shows the character,
# tmux's own round trip included, so an upper bound), and the CPU and
# wake-ups while MOX waits for a key.
#
#   bash bench/mox_terminal.sh path/to/mox [KEYS] [SECONDS]
#
# KEYS (default 60) keys are timed one by one; SECONDS (default 5) is how
# long the waiting editor is watched.
set -u
export LC_ALL=C.UTF-8
(($# >= 1)) || { echo "usage: $0 path/to/mox [KEYS] [SECONDS]"; exit 2; }
mox=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
count=${2:-60} watch=${3:-5}
command -v tmux > /dev/null || { echo "tmux is needed"; exit 1; }
. "$(dirname "$0")/../tests/support/tmux.bash" mox-bench 'set -sg escape-time 0'
export XDG_STATE_HOME=$work/state

tm new-session -d -s mox -x 80 -y 25 "cd $work && sh -c 'echo \$\$ > mox.pid; exec \"\$0\" art.bin' '$mox'; sleep 600"
# A new design, said yes to.
until tm capture-pane -p -t mox | grep -qF "does not exist: a new design"; do sleep 0.02; done
tm send-keys -t mox y
until tm capture-pane -p -t mox | grep -qF "A new design"; do sleep 0.02; done
pid=$(cat "$work/mox.pid")
cpu_ns() { cat /proc/"$1"/task/*/schedstat | awk '{ n += $1 } END { print n }'; }
wakeups() { cat /proc/"$1"/task/*/status | awk '/^voluntary_ctxt_switches/ { n += $2 } END { print n }'; }

# Waiting: nothing typed for $watch seconds.
sleep 0.5
c0=$(cpu_ns "$pid") w0=$(wakeups "$pid") t0=$(date +%s%N)
sleep "$watch"
c1=$(cpu_ns "$pid") w1=$(wakeups "$pid") t1=$(date +%s%N)
awk -v c=$((c1 - c0)) -v w=$((w1 - w0)) -v t=$((t1 - t0)) 'BEGIN {
  printf "measured: MOX waiting for a key: %.3f%% of a core, %.1f wake-ups a second\n", 100 * c / t, w * 1e9 / t }'

# Keys: each a letter at the cursor, timed until the pane shows the row
# that holds it; then a pause, as a person types.
latencies() {  # PANE WHAT
  local letters=abcdefghijklmnopqrstuvwxyz typed="" letter start i
  for ((i = 0; i < count; i++)); do
    letter=${letters:i%26:1}
    ((i % 40 == 0 && i > 0)) && { tm send-keys -t "$1" Enter; typed=""; sleep 0.1; }
    typed+=$letter
    start=$(date +%s%N)
    tm send-keys -t "$1" "$letter"
    until tm capture-pane -p -t "$1" | grep -qF -- "$typed"; do :; done
    echo $((($(date +%s%N) - start) / 1000))
    sleep 0.05
  done > "$work/latencies"
  sort -n "$work/latencies" | awk -v what="$2" '{ v[NR] = $1 } END {
    printf "measured: %s: median %.1f ms, 90th %.1f ms, worst %.1f ms (%d keys)\n",
      what, v[int(NR / 2) + 1] / 1000, v[int(NR * 0.9)] / 1000, v[NR] / 1000, NR }'
}
latencies mox "a key to MOX's changed screen in tmux"
tm send-keys -t mox C-F9
# What the measuring costs by itself: the same keys echoed by a terminal in
# cooked mode, which changes its screen at once.
tm new-session -d -s echo -x 80 -y 25 "cat"
latencies echo "the same keys echoed by cat (the measurement alone)"
