// The status box's letters and the symbol groups under them: in symbol
// mode a letter key writes the symbol below it in the current group.
#pragma once

#include <cstdint>

namespace mox {

// The 52 letters, A-Z then a-z, as the status box shows them.
extern const char kLetters[53];

enum class SymbolGroup : std::uint8_t { one, two, three, standard };

// The 52 symbols of a group, in the letters' order; the standard set is the
// letters themselves.
const char* SymbolsOf(SymbolGroup group);

// The group after this one: I, II, III, the standard set, I again.
SymbolGroup NextGroup(SymbolGroup group);

// What a key writes in a group: the symbol under the letter, or the key's
// own character when it is not one of the letters.
std::uint8_t SymbolFor(SymbolGroup group, std::uint8_t key);

}  // namespace mox
