#!/usr/bin/env bash
# Debian's ansilove draws the same picture from MOX's safe and compact .ans,
# its .xb and its .bin as from the same cells written as a plain .bin
# (whose width ansilove takes from -c, not from SAUCE), pixel for pixel:
# every character in every attribute and the demonstration's screens, as
# designs of iCE colours (ansilove draws a .bin's bit 7 as a bright background).
#   ansilove.sh MOX TAZUDEMO
set -euo pipefail
mox=$1 tazudemo=$2
here=$(cd "$(dirname "$0")" && pwd)
for tool in ansilove compare perl; do
  command -v $tool > /dev/null || { echo "no $tool: skipped"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. "$here/designs.bash"

every_cell "$work/every.bin"
demo_screens "$tazudemo" "$work/demo.bin" "$work"

failed=0
same_picture() {
  local name=$1 expected=$2 actual=$3
  local differ
  differ=$(compare -metric AE "$expected" "$actual" "$work/difference.png" 2>&1) || true
  if [ "$differ" = 0 ]; then
    echo "ok: $name"
  else
    echo "FAILED: $name: $differ pixels differ ($(identify -format '%wx%h' "$expected") and $(identify -format '%wx%h' "$actual"))"
    failed=1
  fi
}

for design in every demo; do
  plain=$work/$design.bin
  rows=$(($(stat -c %s "$plain") / 160))
  cp "$plain" "$work/$design-ice.bin"
  ice_sauce >> "$work/$design-ice.bin"
  ansilove -q -i -c 80 "$plain" -o "$work/plain.png"
  for out in bin xb; do
    "$mox" convert "$work/$design-ice.bin" "$work/mox.$out"
  done
  ansilove -q -i -c 80 "$work/mox.bin" -o "$work/mox.bin.png"
  ansilove -q "$work/mox.xb" -o "$work/mox.xb.png"
  same_picture "$design ($rows rows): MOX's .bin" "$work/plain.png" "$work/mox.bin.png"
  same_picture "$design ($rows rows): MOX's .xb" "$work/plain.png" "$work/mox.xb.png"
  # The .ans carries the five control characters as their look-alikes, as it says: the
  # plain .bin to hold it against has them too.
  perl -e 'local $/; my @c = unpack "C*", <STDIN>; my %like = (9, 0x6F, 10, 8, 13, 14, 26, 16, 27, 17);
    for (my $i = 0; $i < @c; $i += 2) { $c[$i] = $like{$c[$i]} // $c[$i] } print pack "C*", @c' \
    < "$plain" > "$work/look-alikes.bin"
  ansilove -q -i -c 80 "$work/look-alikes.bin" -o "$work/look-alikes.png"
  for profile in safe compact; do
    "$mox" convert "$work/$design-ice.bin" "$work/mox-$profile.ans" --profile $profile 2> "$work/said"
    grep -q "cells held 09h, 0Ah, 0Dh, 1Ah or 1Bh" "$work/said" || [ "$design" = demo ]
    ansilove -q -i "$work/mox-$profile.ans" -o "$work/mox-$profile.png"
    same_picture "$design ($rows rows): MOX's $profile .ans" "$work/look-alikes.png" "$work/mox-$profile.png"
  done
done
if [ -n "${MOX_PICTURES:-}" ]; then cp "$work"/*.png "$MOX_PICTURES"/; fi
exit $failed
