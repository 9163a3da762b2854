#!/usr/bin/env bash
# The window on an X server without a GPU (Xvfb, 1280x1024, SDL's x11
# driver, openbox), measured as a person meets it, every thread counted:
#  - starting: a program that opens the window, draws one screen and ends
#    (tazu_probe's "window" mode), CPU of the whole process, median of 5;
#  - a WaitKey prompt (the demonstration's empty screen, the same prompt
#    bench/terminal.sh watches, reached by answering the introduction with
#    Enter): CPU and wake-ups, peak memory (VmHWM) and threads;
#  - a program that animates without stopping (tazu_probe's "explode":
#    exploding windows one after another) in the default 720x540 window,
#    then full screen (Alt-Enter: 1280x1024, its picture 1280x960).
#
#   bash bench/window.sh path/to/tazudemo [ARGS...]
#
# ARGS go to both programs (--no-sound: the front end alone, without the
# sound device's own thread; --gpu: SDL's accelerated renderer).
# TAZU_PROBE names tazu_probe (default: tests/tazu_probe beside tazudemo).
set -u
(($# >= 1)) || { echo "usage: $0 path/to/tazudemo [ARGS...]"; exit 2; }
demo=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
shift
probe=${TAZU_PROBE:-$(dirname "$demo")/tests/tazu_probe}
[[ -x $demo ]] || { echo "no program at $demo"; exit 1; }
[[ -x $probe ]] || { echo "no tazu_probe at $probe (set TAZU_PROBE)"; exit 1; }
for tool in Xvfb xdotool openbox; do command -v $tool > /dev/null || { echo "$tool is needed"; exit 1; }; done

work=$(mktemp -d)
pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2> /dev/null; done; wait 2> /dev/null; rm -rf "$work"' EXIT

. "$(dirname "$0")/../tests/support/x_server.bash"
x_server screen 1280x1024 || exit 1
pids+=("$x_server_pid")
export DISPLAY=$x_display SDL_VIDEODRIVER=x11
window_manager || exit 1
pids+=("$wm_pid")
shown=${*:+ ($*)}

# The CPU (ns), voluntary context switches and threads of a process, all threads summed.
cpu() { cat /proc/"$1"/task/*/schedstat | awk '{ n += $1 } END { printf "%.0f", n }'; }
switches() { cat /proc/"$1"/task/*/status | awk '/^voluntary_ctxt_switches/ { n += $2 } END { print n }'; }
watch() {  # PID SECONDS WHAT: CPU and wake-ups over SECONDS, the peak memory so far
  local c0 w0 t0 c1 w1 t1
  c0=$(cpu "$1") w0=$(switches "$1") t0=$(date +%s%N)
  sleep "$2"
  c1=$(cpu "$1") w1=$(switches "$1") t1=$(date +%s%N)
  awk -v c=$((c1 - c0)) -v w=$((w1 - w0)) -v t=$((t1 - t0)) -v what="$3" \
    -v rss="$(awk '/^VmHWM/ { print $2 }' "/proc/$1/status")" -v threads="$(ls "/proc/$1/task" | wc -l)" 'BEGIN {
      printf "measured: %s: %.2f%% of a core, %.0f wake-ups a second, %.1f MB max RSS, %d threads\n",
             what, 100 * c / t, w * 1e9 / t, rss / 1024, threads }'
}
find_window() { timeout 10 xdotool search --sync --onlyvisible --name "^$1" | head -1; }  # TITLE PREFIX

# ---- starting ------------------------------------------------------------------------------------
runs=()
for _ in 1 2 3 4 5; do
  # The children's CPU, user and system, from the shell's own count.
  runs+=("$( ("$probe" --window --clock 12:00:00.00 "$@" -- window 5 10 15 60 > /dev/null 2>&1; times) |
    awk 'NR == 2 { split($1, u, /[ms]/); split($2, s, /[ms]/); printf "%.0f", (u[1] * 60 + u[2] + s[1] * 60 + s[2]) * 1000 }')")
done
printf '%s\n' "${runs[@]}" | sort -n | awk -v what="window$shown" '{ v[NR] = $1 } END {
  printf "measured: %s: start, one screen, end: %d ms of CPU (median of %d: %s to %s ms)\n", what, v[3], NR, v[1], v[NR] }'

# ---- a WaitKey prompt ------------------------------------------------------------------------------
(cd "$work" && exec "$demo" --window --clock 12:00:00.00 --trace demo.trace "$@" 2> demo.err) &
pid=$!
pids+=("$pid")
frames() {  # the trace's frames so far
  local n
  n=$(grep -c '"type":"frame"' "$work/demo.trace" 2> /dev/null)
  echo "${n:-0}"
}
wait_frames() {  # N: until the trace holds N frames
  for _ in $(seq 300); do (($(frames) >= $1)) && return; sleep 0.02; done
  echo "the screen never came: $(cat "$work/demo.err")"
  exit 1
}
# Power-on, the title, then the introduction (its window; its hint box).
wait_frames 3
win=$(find_window tazudemo)
[[ -n $win ]] || { echo "no window"; exit 1; }
sleep 0.3
before=$(frames)
xdotool key --window "$win" Return
# The empty screen: the frame after the key.
wait_frames $((before + 1))
sleep 0.5
watched=$(frames)
watch "$pid" 2 "window$shown: WaitKey prompt"
(($(frames) == watched)) || echo "warning: the screen changed while it was watched"
kill "$pid"

# ---- animating without stopping ------------------------------------------------------------------
"$probe" --window --clock 12:00:00.00 "$@" -- explode 2> "$work/probe.err" &
pid=$!
pids+=("$pid")
win=$(find_window tazu_probe)
[[ -n $win ]] || { echo "no window for tazu_probe: $(cat "$work/probe.err")"; exit 1; }
sleep 1.5
watch "$pid" 3 "window$shown: exploding windows, 720x540"
xdotool key --window "$win" alt+Return
sleep 1.5
size=$(xdotool getwindowgeometry "$win" | awk '/Geometry/ { print $2 }')
watch "$pid" 3 "window$shown: exploding windows, full screen $size"
kill "$pid"
