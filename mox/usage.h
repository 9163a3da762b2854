// What `mox --help` says of MOX before the machine options.
#pragma once

namespace mox {

// The top of MOX's help as one string: the four forms of the command line, what MOX is, then FILE
// and the three subcommands, each subcommand pointing to its own --help for its options. It ends
// in a newline and leaves the machine options out, so that their text can follow directly.
// Descriptions start at column 25 and lines stay under 80 columns; keep both when editing. Being
// inline, it may be included by several sources.
inline constexpr char kUsage[] =
    "Usage: mox [MACHINE OPTIONS] [--] [FILE]\n"
    "       mox convert IN OUT [OPTIONS]\n"
    "       mox run [MACHINE OPTIONS] DESIGN [OPTIONS]\n"
    "       mox text FONT.tdf TEXT OUT [OPTIONS]\n"
    "MOX, the screen generator of the TAZU library: a full-screen editor of\n"
    "text-mode screens that keeps them in the files people pass around and\n"
    "writes C that draws them with the library's routines. It runs on a\n"
    "modelled IBM PC: in this terminal by default.\n"
    "\n"
    "  FILE                   the design to open (a new one where there is none):\n"
    "                         .bin, .ans, .xb or .txt, with what FILE.mox keeps\n"
    "                         beside it (its menus, forms and frames)\n"
    "  convert IN OUT         a design from one file into another, or its C code\n"
    "                         (OUT.c), without the editor: mox convert --help\n"
    "  run DESIGN             a design's menu or form for a shell script: shown as\n"
    "                         its code draws it, the answer on standard output:\n"
    "                         mox run --help\n"
    "  text FONT TEXT OUT     big letters in a TheDraw font (.tdf), in any of MOX's\n"
    "                         formats or on the terminal (-): mox text --help\n"
    "In MOX, F1 shows every key and what the mouse does, F2 is MOX's menu and\n"
    "Esc quits.\n";

}  // namespace mox
