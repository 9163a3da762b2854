// MOX's keys as one table of bindings: each a key (or a few keys with one
// command), the words F1's help shows for it and the editor's command it
// runs, in the mode where it works. The table drives the keys, the help,
// the F2 menu and the block menu, and `mox __keys` prints it for the
// manual page.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace mox::app {

class Editor;

// When a binding works: the editor's modes, then its two menus, whose
// bindings are their options, chosen by their key letters. Drawing lines
// and painting half blocks keep editing's keys besides their own.
enum class Mode : std::uint8_t { edit, mark, place, status_box, line, half_block, lettering, menu, block_menu };

// A mode's name as `mox __keys` prints it ("edit", "mark", ...), and the
// line the help shows above its bindings (none for editing).
const char* NameOf(Mode mode);
const char* HeadingOf(Mode mode);

// An editor's method, told the key pressed when it needs to know which.
struct Command {
  constexpr Command(void (Editor::*run)()) : run(run) {}
  constexpr Command(void (Editor::*run)(unsigned key)) : run_with_key(run) {}
  void operator()(Editor& editor, unsigned key) const;

  void (Editor::*run)() = nullptr;
  void (Editor::*run_with_key)(unsigned key) = nullptr;
};

// The Ctrl-arrows' BIOS codes, which tazu.h has no names for.
inline constexpr unsigned kCtrlUp = 0x8D00, kCtrlDown = 0x9100, kCtrlLeft = 0x7300, kCtrlRight = 0x7400;

// The code that stands for every key typing a character (its low byte 20h
// or more) that its mode binds to nothing else.
inline constexpr unsigned kCharacterKeys = 0x10000;

// The BIOS codes of a binding's keys, a few at most.
class Codes {
 public:
  constexpr Codes(std::initializer_list<unsigned> codes) {
    for (unsigned code : codes) codes_[count_++] = code;
  }
  constexpr const unsigned* begin() const { return codes_; }
  constexpr const unsigned* end() const { return codes_ + count_; }
  constexpr unsigned front() const { return codes_[0]; }

 private:
  unsigned codes_[4] = {};
  std::size_t count_ = 0;
};

struct Binding {
  Mode mode;
  const char* group;  // the help's heading it is shown under
  // The key as the help names it ("F1", "Home End", "arrows"), and its BIOS
  // codes; a menu option's key letter, as both.
  const char* key;
  Codes codes;
  const char* words;  // what it does, as the help says it; a menu's option as it reads
  Command command;
};

// Every binding, in the order the help shows them.
struct Table {
  const Binding* begin() const { return first; }
  const Binding* end() const { return first + count; }
  std::size_t size() const { return count; }
  const Binding& operator[](std::size_t i) const { return first[i]; }

  const Binding* first;
  std::size_t count;
};
Table Bindings();

// What the key does in the mode: its own binding, else for a key that types
// a character the mode's binding of the character keys, else, in a mode
// that keeps editing's keys, what it does in editing; null for none.
const Binding* Find(Mode mode, unsigned key);

// The bindings of a mode in the table's order: a menu's options.
std::vector<const Binding*> BindingsOf(Mode mode);

// The table as plain text: one binding a line, its mode, its key, its words,
// its heading in the help and its mode's (empty for editing), separated by
// tabs.
std::string BindingsText();

// `mox __keys`: the table on standard output.
int KeysMain(int argc, char** argv);

}  // namespace mox::app
