#!/usr/bin/env bash
# tazudemo in a window on an X server (Xvfb, SDL's x11 driver): the CPU and
# the wake-ups while the first prompt, a WaitKey, waits (from half a second
# after its screen shows until before its hint box comes, 3 s after it).
#
#   bash bench/window.sh path/to/tazudemo [ARGS...]
#
# ARGS go to tazudemo (--no-sound: the front end alone, without the sound
# device's own thread).
set -u
(($# >= 1)) || { echo "usage: $0 path/to/tazudemo [ARGS...]"; exit 2; }
demo=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
shift
[[ -x $demo ]] || { echo "no program at $demo"; exit 1; }
command -v Xvfb > /dev/null || { echo "Xvfb is needed"; exit 1; }

work=$(mktemp -d)
pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2> /dev/null; done; wait 2> /dev/null; rm -rf "$work"' EXIT

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3> "$work/display" 2> /dev/null &
pids+=($!)
for _ in $(seq 100); do [[ -s $work/display ]] && break; sleep 0.05; done
[[ -s $work/display ]] || { echo "Xvfb did not start"; exit 1; }

(cd "$work" && DISPLAY=:$(cat display) SDL_VIDEODRIVER=x11 exec "$demo" --window --clock 12:00:00.00 \
  --trace demo.trace "$@" 2> demo.err) &
pid=$!
pids+=("$pid")
frames() { grep -c '"type":"frame"' "$work/demo.trace" 2> /dev/null || true; }
# The prompt's screen is the second frame of the trace (written as it comes).
for _ in $(seq 200); do (($(frames) >= 2)) && break; sleep 0.02; done
(($(frames) >= 2)) || { echo "the prompt never showed: $(cat "$work/demo.err")"; exit 1; }
sleep 0.5
c0=$(awk '{ print $1 }' "/proc/$pid/schedstat") t0=$(date +%s%N)
w0=$(cat /proc/"$pid"/task/*/status | awk '/^voluntary_ctxt_switches/ { n += $2 } END { print n }')
sleep 2
c1=$(awk '{ print $1 }' "/proc/$pid/schedstat") t1=$(date +%s%N)
w1=$(cat /proc/"$pid"/task/*/status | awk '/^voluntary_ctxt_switches/ { n += $2 } END { print n }')
(($(frames) == 2)) || echo "warning: the screen changed while it was watched"
awk -v c=$((c1 - c0)) -v w=$((w1 - w0)) -v t=$((t1 - t0)) -v args="$*" 'BEGIN {
  printf "measured: window%s: WaitKey prompt: %.3f%% of a core, %.1f wake-ups a second\n",
         args == "" ? "" : " (" args ")", 100 * c / t, w * 1e9 / t }'
