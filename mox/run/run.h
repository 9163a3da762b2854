// `mox run [MACHINE OPTIONS] DESIGN [OPTIONS]`: a design shown as its
// generated code draws it and its menus and forms run, on the terminal,
// in the window or headless, the answer printed on standard output for a
// shell script once the screen is given back.
#pragma once

namespace mox {

// The whole command, argv[0] being "run": the exit status, 0 when the
// user chose (the answer printed), 1 for Esc or the timeout, 2 with a
// one-line error and nothing printed, and the machine's own (130 powered
// off, 128 + a signal, 3 a headless run left waiting).
int Run(int argc, char** argv);

}  // namespace mox
