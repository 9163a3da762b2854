#!/usr/bin/env bash
# Programs at rest in tmux, each waiting for a key with nothing blinking:
# their share of a core, wake-ups a second, CPU an hour at that pace and
# resident memory, every thread counted, with Debian's dialog (a menu),
# whiptail (a menu) and nano beside them.
#
#   bash bench/rest.sh path/to/build [SECONDS]
#
# The build holds tazudemo (its WaitKey prompt, the empty screen, reached
# with Space past the introduction), examples/menu-c (its menu) and mox/mox
# (the editor), each with sound and with --no-sound. SECONDS (default 10)
# is how long each is watched. Peers not installed are skipped (apt-get
# install dialog whiptail nano).
set -u
export LC_ALL=C.UTF-8
(($# >= 1)) || { echo "usage: $0 path/to/build [SECONDS]"; exit 2; }
build=$(cd "$1" && pwd)
watch=${2:-10}
command -v tmux > /dev/null || { echo "tmux is needed"; exit 1; }
. "$(dirname "$0")/../tests/support/tmux.bash" tazu-rest 'set -sg escape-time 0'
export XDG_STATE_HOME=$work/state

cpu_ns() { cat /proc/"$1"/task/*/schedstat | awk '{ n += $1 } END { print n }'; }
wakeups() { cat /proc/"$1"/task/*/status | awk '/^voluntary_ctxt_switches/ { n += $2 } END { print n }'; }
until_shows() {  # NAME TEXT: within 30 s
  local _
  for _ in $(seq 1500); do tm capture-pane -p -t "$1" | grep -qF -- "$2" && return 0; sleep 0.02; done
  echo "$1 never showed '$2'"
  return 1
}

# NAME KEY TEXT COMMAND...: COMMAND in an 80x25 pane; where KEY is not -,
# it is typed once the pane shows something; watched once it shows TEXT.
rest() {
  local what=$1 key=$2 text=$3 name pid c0 w0 t0 c1 w1 t1
  shift 3
  name=${what//[^a-zA-Z0-9]/_}
  printf '%q ' "$@" > "$work/$name.cmd"
  tm new-session -d -s "$name" -x 80 -y 25 \
    "cd $work && sh -c 'echo \$\$ > $name.pid; exec $(cat "$work/$name.cmd") 2> $name.err'; sleep 600"
  if [[ $key != - ]]; then
    until_shows "$name" "${key#*:}" || return 1
    tm send-keys -t "$name" "${key%%:*}"
  fi
  until_shows "$name" "$text" || return 1
  pid=$(cat "$work/$name.pid")
  sleep 1
  c0=$(cpu_ns "$pid") w0=$(wakeups "$pid") t0=$(date +%s%N)
  sleep "$watch"
  c1=$(cpu_ns "$pid") w1=$(wakeups "$pid") t1=$(date +%s%N)
  awk -v c=$((c1 - c0)) -v w=$((w1 - w0)) -v t=$((t1 - t0)) -v what="$what" \
    -v rss="$(awk '/^VmRSS/ { print $2 }' "/proc/$pid/status")" 'BEGIN {
      printf "measured: %s: %.3f%% of a core, %.1f wake-ups a second, %.1f ms of CPU an hour, %.1f MB resident\n",
             what, 100 * c / t, w * 1e9 / t, c / t * 3600 * 1000, rss / 1024 }'
  tm kill-session -t "$name"
}

for sound in "" --no-sound; do
  rest "tazudemo WaitKey${sound:+ $sound}" "Space:means to press any key" "When you start MOX you'll have an empty" \
    "$build/tazudemo" --clock 12:00:00.00 $sound
  rest "menu-c${sound:+ $sound}" - "Windows" "$build/examples/menu-c/menu-c" $sound
  rest "mox${sound:+ $sound}" - "STATUS BOX" "$build/mox/mox" $sound art.bin
done
items=(1 Boxes 2 Windows 3 Form 4 Tone 5 Quit)
command -v dialog > /dev/null && rest "dialog --menu" - "Windows" dialog --menu Menu 15 30 5 "${items[@]}"
command -v whiptail > /dev/null && rest "whiptail --menu" - "Windows" whiptail --menu Menu 15 30 5 "${items[@]}"
command -v nano > /dev/null && rest nano - "GNU nano" nano "$work/text"
exit 0
