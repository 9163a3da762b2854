#!/usr/bin/env bash
# A design's picture, as a person makes one: `mox convert` of the 1,000-row
# design of bench/mox_formats_bench.cpp (every cell bright or blinking, in
# colours that are never the plain ones) to .png, beside Debian's ansilove
# drawing the same design from its .ans in 9-pixel cells (`-b 9`), in turns.
# Wall and CPU time, peak memory (max RSS) and the file's size, medians.
#
#   bash bench/pictures.sh path/to/mox [RUNS]
#
# RUNS (default 5) of each, one after the other.
set -u
(($# >= 1)) || { echo "usage: $0 path/to/mox [RUNS]"; exit 2; }
mox=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
runs=${2:-5}
[[ -x $mox ]] || { echo "no program at $1"; exit 1; }
for tool in ansilove perl /usr/bin/time; do command -v $tool > /dev/null || { echo "$tool is needed"; exit 1; }; done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The benchmark's design: its generator's cells, 80 by 1,000, as a .bin.
perl -e 'my $x = 12345; for my $i (0 .. 79999) {
  $x = ($x * 1103515245 + 12345) % 4294967296;
  my ($fg, $bg) = (($x >> 16) % 7, 1 + ($x >> 20) % 7);
  print pack("CC", ($x >> 8) & 255, $fg | $bg << 4 | ($i % 2 ? 0x80 : 0x08)) }' > "$work/big.bin"
"$mox" convert "$work/big.bin" "$work/big.ans" || exit 1

one() {  # NAME OUT COMMAND...: a line "NAME wall cpu rss bytes"
  local name=$1 out=$2
  shift 2
  rm -f "$out"
  /usr/bin/time -o "$work/time" -f '%e %U %S %M' "$@" > /dev/null 2>&1 || { echo "$name failed" >&2; exit 1; }
  read -r wall user sys rss < "$work/time"
  echo "$name $wall $(echo "$user + $sys" | bc) $rss $(stat -c %s "$out")"
}
for ((i = 0; i < runs; i++)); do
  one mox "$work/mox.png" "$mox" convert "$work/big.bin" "$work/mox.png"
  one ansilove "$work/big.ans.png" ansilove -q -b 9 "$work/big.ans" -o "$work/big.ans.png"
done > "$work/runs"

for name in mox ansilove; do
  grep "^$name " "$work/runs" | awk -v what="$name" '
    { wall[NR] = $2; cpu[NR] = $3; rss[NR] = $4; size = $5 }
    function median(a, n,   i, j, t) {
      for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t }
      return a[int((n + 1) / 2)]
    }
    END { printf "measured: %s: %.3f s wall, %.3f s CPU, %.1f MiB max RSS, %d bytes (medians of %d)\n",
                 what, median(wall, NR), median(cpu, NR), median(rss, NR) / 1024, size, NR }'
done
