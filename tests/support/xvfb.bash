# Sourced by the tests that run programs in a real window: a work folder, an
# X server (Xvfb, 1280x1024) with a window manager (openbox) on DISPLAY, and
# at the end their processes and every one added to pids ended, the
# pictures kept in TAZU_SHOTS when it is set, the folder gone; and check.
. "$(dirname "${BASH_SOURCE[0]}")/check.bash"
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2> /dev/null; done
  wait 2> /dev/null
  [[ -n ${TAZU_SHOTS:-} ]] && mkdir -p "$TAZU_SHOTS" && cp "$work"/*.png "$TAZU_SHOTS"
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3> "$work/display" 2> /dev/null &
pids+=($!)
for _ in $(seq 100); do [[ -s $work/display ]] && break; sleep 0.05; done
[[ -s $work/display ]] || { echo "Xvfb did not start"; exit 1; }
export DISPLAY=:$(cat "$work/display")
openbox > /dev/null 2>&1 &
pids+=($!)
sleep 0.5
