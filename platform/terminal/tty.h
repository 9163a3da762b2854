// The terminal as a device of the host: its modes, the signals that concern
// it, a wake pipe that lets them cut a sleep short, writing to it, and
// giving it back as it was found, even from a signal handler.
//
// One Tty takes the terminal at a time: signals are the process's.
#pragma once

#include <cstdint>
#include <string>

namespace pc::term {

class Tty {
 public:
  // The terminal is read from `in` and written to `out` (normally 0 and 1).
  Tty(int in, int out) : in_(in), out_(out) {}
  ~Tty() { GiveBack(); }
  Tty(const Tty&) = delete;
  Tty& operator=(const Tty&) = delete;

  // Saves the modes as found and installs the signal handlers. False with
  // a one-line error.
  bool Take(std::string* error);
  // What a signal handler writes to give the terminal back in a hurry
  // (renditions reset, cursor shown, main screen); bytes past 512 are cut.
  void SetGiveBack(const std::string& bytes);
  // The modes the program runs in, set up after Take: restored by Resume.
  void KeepProgramModes();
  // Everything back as Take found it: modes and signal handlers.
  void GiveBack();
  bool taken() const { return taken_; }

  // Writes all of `bytes`, waiting while the terminal is busy. Once a write
  // fails the terminal is gone and nothing more is written.
  void Write(const std::string& bytes);
  bool gone() const { return gone_; }
  // The terminal hung up: nothing more is written to it.
  void Lost() { gone_ = true; }
  std::uint64_t bytes_written() const { return bytes_written_; }
  // Rows and columns; false when the size cannot be read.
  bool Size(int* rows, int* columns) const;

  // ---- signals ---------------------------------------------------------------------
  // Something below wants handling: a signal came, or the terminal went.
  // The signals that end the run are core/end_signals.h's, caught while
  // the terminal is taken.
  static bool Attention();
  struct Signals {
    bool resized = false, stopped = false, continued = false;
  };
  // The signals that came since the last call, and Attention cleared.
  Signals TakeSignals();
  // SIGTSTP: the terminal given back, then the process stops until SIGCONT.
  void Suspend();
  // After a stop: the program's modes again, and `take_back` written.
  void Resume(const std::string& take_back);

  // ---- input -----------------------------------------------------------------------
  enum class Input { none, ready, hung_up };
  // Whether input waits, without waiting.
  Input Peek() const;
  // Read found nothing: whether that is because the terminal hung up.
  bool HungUp() const;
  // Sleeps up to `ns` (kForever: until something happens), waking early
  // for a signal, and for input when `watch_input`. True when input came.
  bool Sleep(std::uint64_t ns, bool watch_input);

 private:
  int in_, out_;
  bool taken_ = false;
  bool gone_ = false;
  std::uint64_t bytes_written_ = 0;
};

}  // namespace pc::term
