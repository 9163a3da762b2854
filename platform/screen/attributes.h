// What an attribute byte shows, by the adapter's rules: the colours of a
// colour text mode, or the monochrome adapter's renditions in mode 7. Every
// front end and the renderer read an attribute through these.
#pragma once

#include "core/types.h"

namespace pc {

// Colour text modes: foreground bits 0-3, background bits 4-6, bit 7
// blinks; with blink off (INT 10h AX=1003h BL=0) bit 7 is the background's
// intensity instead.
struct ColourCell {
  Byte foreground = 7, background = 0;  // CGA colour numbers
  bool blink = false;
};
inline ColourCell ColourAttribute(Byte attribute, bool blink = true) {
  if (!blink) return ColourCell{static_cast<Byte>(attribute & 0x0F), static_cast<Byte>(attribute >> 4), false};
  return ColourCell{static_cast<Byte>(attribute & 0x0F), static_cast<Byte>(attribute >> 4 & 0x07),
                    (attribute & 0x80) != 0};
}

// The monochrome adapter: no colours, but these.
struct MonoCell {
  bool invisible = false;  // x0h and x8h on a black background: nothing shows
  bool reverse = false;    // 70h: black on the normal intensity
  bool underline = false;  // foreground 1 on black, exactly
  bool bright = false;     // bit 3
  bool blink = false;      // bit 7, with blink on
  bool bright_background = false;  // bit 7 of a reverse cell, with blink off
};
inline MonoCell MonochromeAttribute(Byte attribute, bool blink = true) {
  MonoCell m;
  int colours = attribute & 0x77;
  if (colours == 0x00) {
    m.invisible = true;
    return m;
  }
  m.reverse = colours == 0x70;
  m.underline = colours == 0x01;
  m.bright = (attribute & 0x08) != 0;
  m.blink = blink && (attribute & 0x80) != 0;
  m.bright_background = !blink && m.reverse && (attribute & 0x80) != 0;
  return m;
}

}  // namespace pc
