// What an attribute byte shows, by the adapter's rules: the colours of a
// colour text mode, or the monochrome adapter's renditions in mode 7. Every
// front end and the renderer read an attribute through these.
#pragma once

#include "pc.h"

namespace pc {

// Colour text modes: foreground bits 0-3, background bits 4-6, bit 7 blinks.
struct ColourCell {
  Byte foreground = 7, background = 0;  // CGA colour numbers
  bool blink = false;
};
inline ColourCell ColourAttribute(Byte attribute) {
  return ColourCell{static_cast<Byte>(attribute & 0x0F), static_cast<Byte>(attribute >> 4 & 0x07),
                    (attribute & 0x80) != 0};
}

// The monochrome adapter: no colours, but these.
struct MonoCell {
  bool invisible = false;  // x0h and x8h on a black background: nothing shows
  bool reverse = false;    // 70h: black on the normal intensity
  bool underline = false;  // foreground 1 on black, exactly
  bool bright = false;     // bit 3
  bool blink = false;      // bit 7
};
inline MonoCell MonochromeAttribute(Byte attribute) {
  MonoCell m;
  int colours = attribute & 0x77;
  if (colours == 0x00) {
    m.invisible = true;
    return m;
  }
  m.reverse = colours == 0x70;
  m.underline = colours == 0x01;
  m.bright = (attribute & 0x08) != 0;
  m.blink = (attribute & 0x80) != 0;
  return m;
}

}  // namespace pc
