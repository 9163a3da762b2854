// The editor: `mox [machine options] [FILE]` on the library, through
// RunProgram, on every front end.
#pragma once

namespace mox::app {

// The program RunProgram runs: argv[1], when given, is the design's file.
int EditorMain(int argc, char** argv);

}  // namespace mox::app
