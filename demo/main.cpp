/*
 * Runs DemoMain through tazu::RunProgram, whose result becomes the exit status.
 */
#include "demo.h"
#include "tazu.h"

int main(int argc, char** argv) { return tazu::RunProgram(argc, argv, demo::DemoMain); }
