# Sourced by the tests that run programs in a real window: a work folder, an
# X server (Xvfb, 1280x1024) answering on DISPLAY with a window manager
# (openbox) managing it, and at the end their processes and every one added
# to pids ended, the pictures kept in TAZU_SHOTS when it is set, the folder
# gone; and check.
. "$(dirname "${BASH_SOURCE[0]}")/check.bash"
. "$(dirname "${BASH_SOURCE[0]}")/x_server.bash"
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2> /dev/null; done
  wait 2> /dev/null
  [[ -n ${TAZU_SHOTS:-} ]] && mkdir -p "$TAZU_SHOTS" && cp "$work"/*.png "$TAZU_SHOTS"
  rm -rf "$work"
}
trap cleanup EXIT

x_server screen 1280x1024 || exit 1
pids+=("$x_server_pid")
export DISPLAY=$x_display
window_manager || exit 1
pids+=("$wm_pid")
