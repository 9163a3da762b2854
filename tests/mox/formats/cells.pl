#!/usr/bin/perl
# Holds what a terminal shows (tmux's capture-pane -e, UTF-8) against the
# cells of a plain .bin: each cell's colours, blink, and character (given
# as the design's .txt, 00h a blank). Prints the first cells that differ
# and exits 1 where any do.
#   cells.pl DESIGN.bin DESIGN.txt CAPTURE [ice]
use strict;
use warnings;
use utf8;
use open qw(:std :encoding(UTF-8));

my ($bin_path, $txt_path, $capture_path, $ice) = @ARGV;
$ice = defined $ice && $ice eq 'ice';
my @ansi = (0, 4, 2, 6, 1, 5, 3, 7);  # ANSI's colour order to the CGA's, both ways
my @cga = ([0, 0, 0], [0, 0, 170], [0, 170, 0], [0, 170, 170], [170, 0, 0], [170, 0, 170], [170, 85, 0],
           [170, 170, 170], [85, 85, 85], [85, 85, 255], [85, 255, 85], [85, 255, 255], [255, 85, 85],
           [255, 85, 255], [255, 255, 85], [255, 255, 255]);
my %rgb;
$rgb{join ',', @{$cga[$_]}} = $_ for 0 .. 15;

open my $b, '<:raw', $bin_path or die "$bin_path: $!";
local $/;
my $cells = <$b>;
my $rows = length($cells) / 160;
open my $t, '<', $txt_path or die "$txt_path: $!";
my @text = split /\n/, <$t>, -1;
open my $c, '<', $capture_path or die "$capture_path: $!";
my @lines = split /\n/, <$c>, -1;

my ($bad, $shown) = (0, 0);
my ($fg, $bg, $bold, $blink) = (7, 0, 0, 0);  # tmux's colours run on from row to row
for my $row (0 .. $rows - 1) {
  my $line = $lines[$row] // '';
  my @seen;  # [character, fg, bg, blink] a column
  while (length $line) {
    if ($line =~ s/^\e\[([0-9;]*)m//) {
      my @p = split /;/, $1;
      @p = (0) unless @p;
      while (@p) {
        my $v = shift @p;
        $v = 0 if $v eq '';
        if ($v == 0) { ($fg, $bg, $bold, $blink) = (7, 0, 0, 0) }
        elsif ($v == 1) { $bold = 1 }
        elsif ($v == 5) { $blink = 1 }
        elsif ($v == 22) { $bold = 0 }
        elsif ($v == 25) { $blink = 0 }
        elsif ($v >= 30 && $v <= 37) { $fg = $ansi[$v - 30] }
        elsif ($v == 39) { $fg = 7 }
        elsif ($v >= 40 && $v <= 47) { $bg = $ansi[$v - 40] }
        elsif ($v == 49) { $bg = 0 }
        elsif ($v >= 90 && $v <= 97) { $fg = 8 | $ansi[$v - 90] }
        elsif ($v >= 100 && $v <= 107) { $bg = 8 | $ansi[$v - 100] }
        elsif (($v == 38 || $v == 48) && @p >= 4 && $p[0] == 2) {
          shift @p;
          my $key = join ',', splice(@p, 0, 3);
          my $index = $rgb{$key} // -1;
          if ($v == 38) { $fg = $index } else { $bg = $index }
        }
      }
      next;
    }
    $line =~ s/^\e\[[0-9;]*[A-Za-z]//, next if $line =~ /^\e/;
    my $char = substr $line, 0, 1, '';
    push @seen, [$char, ($fg >= 0 && $fg < 8 && $bold) ? $fg | 8 : $fg, $bg, $blink];
  }
  my @want = split //, ($text[$row] // '');
  for my $column (0 .. 79) {
    my $attribute = ord substr $cells, 2 * (80 * $row + $column) + 1, 1;
    my $char = $want[$column] // ' ';
    my ($efg, $ebg, $eblink) = ($attribute & 15, $ice ? $attribute >> 4 : ($attribute >> 4) & 7,
                                $ice ? 0 : $attribute >> 7);
    my $got = $seen[$column] // [' ', 7, 0, 0];
    # A blank shows no foreground; a blank past the row's last written cell no colour at all.
    my $blank = $char eq ' ' && $got->[0] eq ' ';
    next if $blank && !defined $seen[$column] && $ebg == 0 && !$eblink;
    my $same = $got->[0] eq $char && ($blank || $got->[1] == $efg) && $got->[2] == $ebg && $got->[3] == $eblink;
    next if $same;
    $bad++;
    printf "row %d column %d: '%s' fg %d bg %d blink %d expected, '%s' fg %d bg %d blink %d shown\n", $row, $column,
      $char, $efg, $ebg, $eblink, @$got if $shown++ < 10;
  }
}
print "$bad cells differ\n" if $bad;
exit($bad ? 1 : 0);
