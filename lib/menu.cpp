// MouseMenu: options with key letters, a selection bar, the keys and the
// mouse.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <utility>

#include "controls.h"
#include "entry.h"
#include "tazu.h"
#include "writer.h"

namespace tazu {

namespace {

// Letters match in either case; other characters as they are.
bool SameKey(unsigned char a, unsigned char b) {
  // Only codes below 80h go through toupper; a pair with one code on each side of 80h is never
  // equal.
  return a < 0x80 && b < 0x80 ? std::toupper(a) == std::toupper(b) : a == b;
}

void DrawOption(const MenuOpt& option, unsigned color, unsigned key_color) {
  if (!option.Text) return;
  std::string text = option.Text;
  // For a text of blanks only, find_last_not_of gives npos, and npos + 1 is 0, so everything is
  // erased.
  text.erase(text.find_last_not_of(' ') + 1);
  WriteScreen(color, option.Row, option.Col, text.c_str());
  // The search is case-sensitive, unlike SameKey: with Key l and the text LOAD nothing is
  // highlighted, yet the letter still chooses the option.
  std::size_t at = option.Key ? text.find(option.Key) : std::string::npos;
  if (at != std::string::npos)
    WriteChar(key_color, option.Row, option.Col + static_cast<unsigned>(at), 1,
              static_cast<unsigned char>(text[at]));
}

}  // namespace

int MouseMenu(unsigned color, unsigned barColor, unsigned keyColor, unsigned count, const MenuOpt* options,
              unsigned left, unsigned right, unsigned top, unsigned bottom) {
  return detail::Entry([&]() -> int {
    unsigned n = static_cast<pc::Word>(count);
    if (n == 0) return 0;
    if (options == nullptr) detail::NoArray("MouseMenu", n, "options");
    unsigned l = detail::Low(left), r = detail::Low(right), t = detail::Low(top), b = detail::Low(bottom);
    // Ordered so that the width r - l + 1 cannot wrap: 60 and 20 become 20 to 60, 41 Cells.
    if (r < l) std::swap(l, r);
    for (unsigned i = 0; i < n; ++i) DrawOption(options[i], color, keyColor);

    unsigned selected = 0;
    detail::SavedCells under;
    // The order matters: the old bar is taken off before the new row is saved, so options sharing
    // a row never save bar colours, and the save comes before the recolouring.
    auto bar = [&](unsigned option) {
      if (!under.empty()) under.Restore();
      selected = option;
      under.Save(options[selected].Row, l, r - l + 1);
      under.Recolour(barColor);
    };
    auto move = [&](unsigned option) {
      if (option != selected) bar(option);
    };
    // The option whose bar would be under a Cell, or n.
    auto at = [&](unsigned row, unsigned column) {
      if (row < t || row > b || column < l || column > r) return n;
      for (unsigned i = 0; i < n; ++i)
        if (options[i].Row == row) return i;
      return n;
    };
    // Called directly, because move(0) would do nothing while selected is already 0.
    bar(0);
    detail::Pointer mouse;
    mouse.Begin();
    detail::Refusal refusal;
    // A pass that finds a key returns or continues, so the mouse is looked at only when no key is
    // waiting.
    for (;;) {
      unsigned row, column;
      if (detail::KeyReadyOrInput(refusal)) {
        unsigned key = GetKey();
        switch (key) {
          case KeyEsc:
            return 0;
          case KeyEnter:
            return static_cast<int>(selected + 1);
          case KeyUp:
            move((selected + n - 1) % n);
            continue;
          case KeyDown:
            move((selected + 1) % n);
            continue;
          case KeyHome:
          case KeyPgUp:
            move(0);
            continue;
          case KeyEnd:
          case KeyPgDn:
            move(n - 1);
            continue;
        }
        auto character = static_cast<unsigned char>(key);
        unsigned i = 0;
        // Both zero tests are needed: an option without a Key must not match a key without a
        // character, such as F1, whose low byte is 0.
        while (i < n && !(character != 0 && options[i].Key != 0 &&
                          SameKey(character, static_cast<unsigned char>(options[i].Key))))
          ++i;
        if (i == n) {
          refusal.Sound();
          continue;
        }
        // The bar moves before the return, so it stays on the chosen option.
        move(i);
        return static_cast<int>(i + 1);
      }
      refusal.NoKeyWaiting();
      if (mouse.Moved(&row, &column) && at(row, column) < n) move(at(row, column));
      if (mouse.LeftClick(&row, &column) && at(row, column) < n) {
        move(at(row, column));
        return static_cast<int>(selected + 1);
      }
      if (mouse.RightClick()) return 0;
    }
  });
}

}  // namespace tazu
