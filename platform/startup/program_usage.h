// What a program says of itself at the head of its --help.
#pragma once

namespace pc {

// A program with commands of its own (mox) gives them before RunProgram:
// its usage lines and what it is, which --help prints before the machine
// options in place of the start-up's own two lines. The text is the
// program's and lives as long as it runs.
void SetProgramUsage(const char* usage);

}  // namespace pc
