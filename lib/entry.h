// How a program's call enters the library. A run can end inside any
// routine (power-off, --until, a signal): the machine throws from the
// platform call. In a C++ program the exception goes on through the
// program's code to RunProgram. A C program's frames may have no unwind
// tables, so there the outermost routine catches it and jumps back to
// RunProgram, over the program's frames, by longjmp.
#pragma once

#include <csetjmp>
#include <exception>
#include <type_traits>

namespace tazu::detail {

// A C program being run: RunProgram waits for it at resume.
struct CProgram {
  std::jmp_buf resume;
};
// The exception that ended a C program's run, until RunProgram throws it
// again.
extern std::exception_ptr c_program_end;

// The C program whose own code is running: null while a routine runs, and
// always in a C++ program. So only the outermost routine of a call from C
// code catches; routines it calls, and those the machine calls at interrupt
// time, let the exception go on to it.
extern CProgram* in_c_program;
// The C program whose call the outermost routine is running; null in a
// C++ program and between calls.
extern CProgram* calling_c_program;

[[noreturn]] void BackToRunProgram(CProgram* program);

// Runs a routine's body for the program. When it catches, the exception
// has unwound every frame between the throw and here, and its handler is
// over before the jump. The jump then leaves this frame (only the body's
// closure of references is left in it), the C program's frames, which have
// no destructors, and none of RunProgram's (see entry.cpp).
template <typename Body>
auto Entry(Body body) -> decltype(body()) {
  CProgram* program = in_c_program;
  if (!program) return body();
  in_c_program = nullptr;
  CProgram* calling = calling_c_program;  // set when the program is called back
  calling_c_program = program;
  try {
    if constexpr (std::is_void_v<decltype(body())>) {
      body();
      in_c_program = program;
      calling_c_program = calling;
      return;
    } else {
      auto result = body();
      in_c_program = program;
      calling_c_program = calling;
      return result;
    }
  } catch (...) {
    c_program_end = std::current_exception();
  }
  calling_c_program = nullptr;
  BackToRunProgram(program);
}

// Calls the program's own routine from inside a routine (a field's Check).
// Its code is the program's again: in a C program a routine it calls
// catches the end of the run and jumps back to RunProgram over it and over
// the frames of the routine that called it, which must hold nothing that
// needs destroying meanwhile.
template <typename Fn>
auto CallProgram(Fn fn) -> decltype(fn()) {
  CProgram* outside = in_c_program;
  in_c_program = calling_c_program;
  if constexpr (std::is_void_v<decltype(fn())>) {
    fn();
    in_c_program = outside;
  } else {
    auto result = fn();
    in_c_program = outside;
    return result;
  }
}

}  // namespace tazu::detail
