#include "line_glyphs.h"

namespace mox {

namespace {

constexpr Arm o = Arm::none, s = Arm::single, d = Arm::double_;

// B3h to DAh, in the code page's order: up, down, left, right.
constexpr Arms kGlyphs[] = {
    {s, s, o, o}, {s, s, s, o}, {s, s, d, o}, {d, d, s, o}, {o, d, s, o}, {o, s, d, o},  // │┤╡╢╖╕
    {d, d, d, o}, {d, d, o, o}, {o, d, d, o}, {d, o, d, o}, {d, o, s, o}, {s, o, d, o},  // ╣║╗╝╜╛
    {o, s, s, o}, {s, o, o, s}, {s, o, s, s}, {o, s, s, s}, {s, s, o, s}, {o, o, s, s},  // ┐└┴┬├─
    {s, s, s, s}, {s, s, o, d}, {d, d, o, s}, {d, o, o, d}, {o, d, o, d}, {d, o, d, d},  // ┼╞╟╚╔╩
    {o, d, d, d}, {d, d, o, d}, {o, o, d, d}, {d, d, d, d}, {s, o, d, d}, {d, o, s, s},  // ╦╠═╬╧╨
    {o, s, d, d}, {o, d, s, s}, {d, o, o, s}, {s, o, o, d}, {o, s, o, d}, {o, d, o, s},  // ╤╥╙╘╒╓
    {d, d, s, s}, {s, s, d, d}, {s, o, s, o}, {o, s, o, s},                              // ╫╪┘┌
};
constexpr std::uint8_t kFirst = 0xB3;
static_assert(sizeof kGlyphs / sizeof kGlyphs[0] == 0xDA - kFirst + 1);

// One weight for a pair of arms, `weight` where they differ.
void Settle(Arm* a, Arm* b, Arm weight) {
  if (*a != Arm::none && *b != Arm::none && *a != *b) *a = *b = weight;
}

}  // namespace

Arms ArmsOf(std::uint8_t character) {
  if (character < kFirst || character > 0xDA) return {};
  return kGlyphs[character - kFirst];
}

std::uint8_t GlyphOf(Arms arms, Arm weight) {
  if (arms.empty()) return 0;
  Settle(&arms.up, &arms.down, weight);
  Settle(&arms.left, &arms.right, weight);
  // A lone arm goes on through the cell.
  const bool across = arms.left != Arm::none || arms.right != Arm::none;
  const bool upright = arms.up != Arm::none || arms.down != Arm::none;
  if (!across) arms.up = arms.down = arms.up != Arm::none ? arms.up : arms.down;
  if (!upright) arms.left = arms.right = arms.left != Arm::none ? arms.left : arms.right;
  // Every shape is then in the code page, in each weight.
  for (std::uint8_t i = 0; i < sizeof kGlyphs / sizeof kGlyphs[0]; ++i)
    if (kGlyphs[i] == arms) return static_cast<std::uint8_t>(kFirst + i);
  return 0;
}

}  // namespace mox
