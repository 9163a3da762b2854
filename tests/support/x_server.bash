# Sourced by the tests and benchmarks that start X servers. x_server starts
# an Xvfb of its own and makes sure it answers a client before the script
# starts one: the display it reports (-displayfd) must be answered by a
# server of the size asked, within 5 s, or that server is ended and another
# started, three in all. Other servers coming and going on the machine
# (another run of the tests beside this one) then never leave a script with
# a display its clients cannot open.
#   x_server NAME WIDTHxHEIGHT: on success x_display is the display (":N")
#   and x_server_pid its process; NAME.x.log in $work keeps what the
#   servers said. False, with that said, when no server answered.
x_server() {
  local name=$1 size=$2 attempt display deadline answer refused=()
  local log=$work/$name.x.log fd=$work/$name.x.display
  : > "$log"
  for attempt in 1 2 3; do
    rm -f "$fd"
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3> "$fd" 2>> "$log" &
    x_server_pid=$!
    deadline=$((SECONDS + 10))
    while [[ ! -s $fd ]] && ((SECONDS < deadline)) && kill -0 "$x_server_pid" 2> /dev/null; do sleep 0.05; done
    if [[ -s $fd ]]; then
      display=:$(head -n 1 "$fd")
      deadline=$((SECONDS + 5))
      while :; do
        answer=$(DISPLAY=$display xdotool getdisplaygeometry 2> /dev/null)
        [[ $answer == "${size/x/ }" ]] && { x_display=$display; x_servers_end "${refused[@]}"; return 0; }
        ((SECONDS < deadline)) || break
        sleep 0.05
      done
      echo "x_server: attempt $attempt: $display answered '$answer', not $size" >> "$log"
    fi
    # Ended only once another has its display, so that the next one takes
    # a number of its own.
    refused+=("$x_server_pid")
  done
  x_servers_end "${refused[@]}"
  echo "no X server of $size answered a client: $(tr '\n' ' ' < "$log")" >&2
  return 1
}

x_servers_end() {  # PID...
  local pid
  for pid in "$@"; do
    kill "$pid" 2> /dev/null
    wait "$pid" 2> /dev/null
  done
}

# The window manager on DISPLAY, once it manages the screen (it has named
# itself on the root window); its process in wm_pid. An openbox that ends
# before it does is started again: beside a test that installs packages
# one now and then says it cannot open a display that answers every other
# client. What the last one said is in $work/openbox.log.
window_manager() {
  local deadline=$((SECONDS + 20))
  openbox > "$work/openbox.log" 2>&1 &
  wm_pid=$!
  until xprop -root _NET_SUPPORTING_WM_CHECK 2> /dev/null | grep -q 'window id'; do
    ((SECONDS < deadline)) || { echo "openbox did not start: $(tr '\n' ' ' < "$work/openbox.log")" >&2; return 1; }
    if ! kill -0 "$wm_pid" 2> /dev/null; then
      sleep 0.2
      openbox > "$work/openbox.log" 2>&1 &
      wm_pid=$!
    fi
    sleep 0.05
  done
}
