#include "screen.h"

#include "mox/editor/pointer.h"
#include "pc.h"
#include "tazu.h"

namespace mox::app {

namespace {

// Each look costs 50 µs of machine time: idle about every 50 ms.
constexpr unsigned kLooksPerIdle = 1024;

}  // namespace

void Put(Screen& screen, int row, int column, std::uint8_t character, std::uint8_t attribute) {
  if (row < 0 || row >= kScreenRows || column < 0 || column >= kColumns) return;
  At(screen, row, column) = MakeCell(character, attribute);
}

void Text(Screen& screen, int row, int column, const std::string& text, std::uint8_t attribute) {
  for (std::size_t i = 0; i < text.size(); ++i)
    Put(screen, row, column + static_cast<int>(i), static_cast<std::uint8_t>(text[i]), attribute);
}

void Display::Show(const Screen& screen) {
  for (int row = 0; row < kScreenRows; ++row) {
    int column = 0;
    while (column < kColumns) {
      const std::size_t at = static_cast<std::size_t>(row * kColumns + column);
      if (known_ && shown_[at] == screen[at]) {
        ++column;
        continue;
      }
      const Cell first = screen[at];
      const std::uint8_t attribute = AttributeOf(first), character = CharacterOf(first);
      if (character == 0x00 || character == 0x0A) {
        tazu::WriteChar(attribute, row, column, 1, character);
        ++column;
        continue;
      }
      // A run of one colour, up to the next cell already shown.
      std::string text;
      int end = column;
      while (end < kColumns) {
        const std::size_t i = static_cast<std::size_t>(row * kColumns + end);
        const std::uint8_t c = CharacterOf(screen[i]);
        if (AttributeOf(screen[i]) != attribute || c == 0x00 || c == 0x0A ||
            (known_ && shown_[i] == screen[i]))
          break;
        text += static_cast<char>(c);
        ++end;
      }
      tazu::WriteScreen(attribute, row, column, text.c_str());
      column = end;
    }
  }
  shown_ = screen;
  known_ = true;
}

void Input::Start() {
  mouse_ = tazu::MouseInstalled() != 0;
  if (!mouse_) return;
  tazu::SetMouseHandler();
  tazu::ShowMouse();
  Settle();
}

void Input::Settle() {
  if (!mouse_) return;
  UsePointer();
  left_down_ = tazu::LeftPressed != 0;
  tazu::LeftReleased = 0;
  tazu::RightReleased = 0;
  mouse_row_ = tazu::MouseRow;
  mouse_column_ = tazu::MouseColumn;
}

Event Input::Next(const std::function<bool()>& idle) {
  for (unsigned looks = 0;;) {
    // KeyReady look after look, made as one call until a key waits, the
    // mouse handler has run or it is time for `idle`: the machine then need
    // not wake for each look (nor, headless, make them one by one).
    const auto bound = static_cast<pc::Word>(idle ? kLooksPerIdle - looks % kLooksPerIdle : 0);
    pc::Word code = 0, made = 0;
    const bool found = pc::BiosPeekKeyFor(bound, &code, &made);
    looks += made;
    if (found && code != 0) return {Event::Kind::key, tazu::GetKey(), 0, 0};
    if (found) pc::BiosReadKey();  // Ctrl-Break's 0000h, taken away as KeyReady takes it
    if (mouse_) {
      // The handler keeps only the latest of each: a press and its release
      // between two looks are still a press, then a release.
      if (!left_down_ && (tazu::LeftPressed != 0 || tazu::LeftReleased != 0)) {
        left_down_ = true;
        return {Event::Kind::press, 0, tazu::LeftPressRow, tazu::LeftPressColumn, PressedOnLowerHalf()};
      }
      if (left_down_ && tazu::LeftPressed == 0) {
        left_down_ = false;
        tazu::LeftReleased = 0;
        return {Event::Kind::release, 0, tazu::LeftReleaseRow, tazu::LeftReleaseColumn};
      }
      if (tazu::RightReleased != 0) {
        tazu::RightReleased = 0;
        return {Event::Kind::right_click, 0, tazu::RightReleaseRow, tazu::RightReleaseColumn};
      }
      if (tazu::MouseRow != mouse_row_ || tazu::MouseColumn != mouse_column_ || MovedOnLowerHalf() != mouse_lower_) {
        mouse_row_ = tazu::MouseRow;
        mouse_column_ = tazu::MouseColumn;
        mouse_lower_ = MovedOnLowerHalf();
        return {Event::Kind::move, 0, mouse_row_, mouse_column_, mouse_lower_};
      }
    }
    if (idle && looks % kLooksPerIdle == 0 && idle()) return {};
  }
}

void Beep() { tazu::Sound(880, 6); }

}  // namespace mox::app
