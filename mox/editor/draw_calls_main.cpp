// The checking run as a program of its own: PROGRAM --headless CALLS CELLS.
#include "mox/editor/calls.h"
#include "tazu.h"

int main(int argc, char** argv) { return tazu::RunProgram(argc, argv, mox::DrawCallsMain); }
