// RunProgram for programs written in C, and where their calls come back to
// when the run ends inside a routine.
#include "entry.h"

#include <utility>

#include "tazu.h"

namespace tazu::detail {

std::exception_ptr c_program_end;
CProgram* in_c_program = nullptr;
CProgram* calling_c_program = nullptr;

void BackToRunProgram(CProgram* program) { std::longjmp(program->resume, 1); }

}  // namespace tazu::detail

namespace {

using tazu::detail::CProgram;
using tazu::detail::in_c_program;

int (*c_routine)(int, char**) = nullptr;  // the C program RunCProgram calls

// tazu::RunProgram calls this in the C program's place. Between setjmp and
// the jump back this frame holds nothing but the jump buffer, which only
// setjmp writes, and the C program is called from here directly, so the
// jump leaves no frame of RunProgram's. The exception is thrown again
// here, in C++, and reaches RunProgram as it would from a C++ program.
int RunCProgram(int argc, char** argv) {
  CProgram program;
  if (setjmp(program.resume) != 0) {
    in_c_program = nullptr;
    std::rethrow_exception(std::exchange(tazu::detail::c_program_end, nullptr));
  }
  in_c_program = &program;
  int status = c_routine(argc, argv);
  in_c_program = nullptr;
  return status;
}

}  // namespace

// The C program's RunProgram. The start-up itself is C++ and runs with no
// C program marked as running, so its exit routines and machine let an
// exception go on to its own catch.
extern "C" int RunProgram(int argc, char** argv, int (*program)(int, char**)) {
  CProgram* outer = std::exchange(in_c_program, nullptr);
  auto* outer_routine = std::exchange(c_routine, program);
  int status = tazu::RunProgram(argc, argv, &RunCProgram);
  c_routine = outer_routine;
  in_c_program = outer;
  return status;
}
