# The designs the shell checks share, as plain .bin files (no SAUCE).

# Every character in every attribute: 65,536 cells, 820 rows.
every_cell() {
  perl -e 'print map { chr($_ & 255) . chr($_ >> 8) } 0 .. 65535; print "\x20\x07" x 64' > "$1"
}

# The demonstration's screens, one every ten seconds of its headless run.
demo_screens() {
  local tazudemo=$1 out=$2 work=$3
  "$tazudemo" --headless --trace "$work/demo.jsonl" > /dev/null
  perl -ne 'our ($next, $last); if (/"t":(\d+).*"cells":"([0-9A-F]+)"/) {
      while ($1 >= ($next // 0)) { print pack("H*", $last) if defined $last; $next += 10000000 } $last = $2 }
    END { print pack("H*", $last) }' "$work/demo.jsonl" > "$out"
}

# A SAUCE record for an 80-column .bin of iCE colours.
ice_sauce() {
  perl -e 'print "\x1aSAUCE00", " " x 75, "19960801", pack("V", 0), "\x05\x28", "\0" x 8, "\0\x01", "\0" x 22'
}
