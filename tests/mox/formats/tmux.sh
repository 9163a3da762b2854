#!/usr/bin/env bash
# MOX's files cat into tmux panes of 80 and of 132 columns, as a person
# would look at them: the safe .ans of a screen of printable ASCII (a UTF-8
# terminal cannot show code page 437 bytes) and the .utf8.ans of every
# screen show their cells, characters and colours (capture-pane -e).
#   tmux.sh MOX TAZUDEMO
set -euo pipefail
mox=$1 tazudemo=$2
here=$(cd "$(dirname "$0")" && pwd)
command -v tmux > /dev/null || { echo "no tmux: skipped"; exit 77; }
command -v perl > /dev/null || { echo "no perl: skipped"; exit 77; }
work=$(mktemp -d)
socket=mox-formats-$$
trap 'tmux -L $socket kill-server 2> /dev/null || true; rm -rf "$work"' EXIT
export LANG=C.UTF-8 LC_ALL=C.UTF-8
. "$here/designs.bash"

# Every character in every attribute (820 rows), the demonstration's screens,
# and printable ASCII in every attribute but blink's.
every_cell "$work/every.bin"
demo_screens "$tazudemo" "$work/demo.bin" "$work"
perl -e 'for my $i (0 .. 80 * 25 - 1) { print chr(0x20 + $i % 95), chr(($i * 7) % 128) }' > "$work/ascii.bin"

# Shows FILE in a pane COLUMNS wide and captures every row it left.
show() {
  local file=$1 columns=$2 capture=$3
  cat > "$work/tmux.conf" <<CONF
set -g history-limit 5000
set -g default-terminal tmux-256color
CONF
  tmux -L $socket -u -f "$work/tmux.conf" new-session -d -x "$columns" -y 40 \
    "cat '$file'; tmux -L $socket wait-for -S shown; sleep 600"
  tmux -L $socket wait-for shown
  tmux -L $socket capture-pane -p -e -N -S - -E - > "$capture"  # -N: blanks at the ends of rows too
  tmux -L $socket kill-server
}

failed=0
check() {
  local name=$1 design=$2 file=$3 mode=${4:-}
  local rows=$(($(stat -c %s "$design") / 160))
  "$mox" convert "$design" "$work/expected.txt"
  for columns in 80 132; do
    show "$file" $columns "$work/capture"
    if perl "$here/cells.pl" "$design" "$work/expected.txt" "$work/capture" $mode > "$work/report"; then
      echo "ok: $name in $columns columns ($rows rows)"
    else
      echo "FAILED: $name in $columns columns:"
      cat "$work/report"
      failed=1
    fi
  done
}

"$mox" convert "$work/ascii.bin" "$work/ascii.ans"
check "the safe .ans of printable ASCII" "$work/ascii.bin" "$work/ascii.ans"
for design in every demo ascii; do
  "$mox" convert "$work/$design.bin" "$work/$design.utf8.ans"
  check "the .utf8.ans of $design.bin" "$work/$design.bin" "$work/$design.utf8.ans"
done
# Bright backgrounds as colours: the same cells as an iCE design.
cp "$work/every.bin" "$work/every-ice.bin"
ice_sauce >> "$work/every-ice.bin"
"$mox" convert "$work/every-ice.bin" "$work/every-ice.utf8.ans"
check "the .utf8.ans of every.bin with iCE colours" "$work/every.bin" "$work/every-ice.utf8.ans" ice
exit $failed
