#!/usr/bin/env bash
# tazudemo in a window on an X server (Xvfb, SDL's x11 driver): the CPU and
# the wake-ups while a WaitKey prompt waits (the empty screen, the same
# prompt bench/terminal.sh watches), reached by answering the introduction
# with Enter as a person would.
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
for tool in Xvfb xdotool; do command -v $tool > /dev/null || { echo "$tool is needed"; exit 1; }; done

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
count() {  # TYPE: the trace's records of that type so far
  local n
  n=$(grep -c "\"type\":\"$1\"" "$work/demo.trace" 2> /dev/null)
  echo "${n:-0}"
}
frames() { count frame; }
wait_frames() {  # N: until the trace holds N frames
  for _ in $(seq 300); do (($(frames) >= $1)) && return; sleep 0.02; done
  echo "the screen never came: $(cat "$work/demo.err")"
  exit 1
}
# Power-on, the title, then the introduction (its window; its hint box).
wait_frames 3
export DISPLAY=:$(cat "$work/display")
win=$(timeout 10 xdotool search --sync --onlyvisible --name '^tazudemo$' | head -1)
[[ -n $win ]] || { echo "no window"; exit 1; }
sleep 0.3
shown=$(frames)
xdotool key --window "$win" Return
# The empty screen: the frame after the key.
wait_frames $((shown + 1))
sleep 0.5
watched=$(frames)
c0=$(cat /proc/"$pid"/task/*/schedstat | awk '{ n += $1 } END { print n }') t0=$(date +%s%N)
w0=$(cat /proc/"$pid"/task/*/status | awk '/^voluntary_ctxt_switches/ { n += $2 } END { print n }')
sleep 2
c1=$(cat /proc/"$pid"/task/*/schedstat | awk '{ n += $1 } END { print n }') t1=$(date +%s%N)
w1=$(cat /proc/"$pid"/task/*/status | awk '/^voluntary_ctxt_switches/ { n += $2 } END { print n }')
(($(frames) == watched)) || echo "warning: the screen changed while it was watched"
awk -v c=$((c1 - c0)) -v w=$((w1 - w0)) -v t=$((t1 - t0)) -v args="$*" 'BEGIN {
  printf "measured: window%s: WaitKey prompt: %.3f%% of a core, %.1f wake-ups a second\n",
         args == "" ? "" : " (" args ")", 100 * c / t, w * 1e9 / t }'
