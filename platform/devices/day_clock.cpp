/*
 * Converts between a count of hundredths since midnight, its clock fields and its fixed-width
 * text.
 */
#include "devices/day_clock.h"


namespace pc {

// 4,529,678 splits into 12:34:56.78; the hours wrap at 24, so a count past one day still gives a
// valid time.
DosTime DayClock::Split(std::uint32_t hundredths) {
  DosTime t;
  t.hundredths = static_cast<Byte>(hundredths % 100);
  t.seconds = static_cast<Byte>(hundredths / 100 % 60);
  t.minutes = static_cast<Byte>(hundredths / 6000 % 60);
  t.hours = static_cast<Byte>(hundredths / 360000 % 24);
  return t;
}

bool DayClock::Parse(const char* text, std::uint32_t* hundredths) {
  // Exactly HH:MM:SS.hh, two digits a field.
  static const char kShape[] = "99:99:99.99";
  unsigned field[4] = {0, 0, 0, 0};
  for (int i = 0; i < 11; ++i) {
    char c = text[i];
    if (kShape[i] == '9') {
      if (c < '0' || c > '9') return false;
      // Separators sit at 2, 5 and 8, so i / 3 numbers the field: characters 3 and 4 go to field
      // 1, the minutes.
      field[i / 3] = field[i / 3] * 10 + static_cast<unsigned>(c - '0');
    } else if (c != kShape[i]) {
      return false;
    }
  }
  // A shorter text has already failed at its terminator, so nothing past its end is read.
  if (text[11] != '\0') return false;
  if (field[0] > 23 || field[1] > 59 || field[2] > 59 || field[3] > 99) return false;
  *hundredths = ((field[0] * 60 + field[1]) * 60 + field[2]) * 100 + field[3];
  return true;
}

void DayClock::Format(std::uint32_t hundredths, char out[12]) {
  DosTime t = Split(hundredths);
  const unsigned fields[4] = {t.hours, t.minutes, t.seconds, t.hundredths};
  for (int i = 0; i < 4; ++i) {
    out[i * 3] = static_cast<char>('0' + fields[i] / 10 % 10);
    out[i * 3 + 1] = static_cast<char>('0' + fields[i] % 10);
    // The last field's separator slot, out[11], takes the terminator, filling all 12 bytes.
    out[i * 3 + 2] = i == 3 ? '\0' : (i == 2 ? '.' : ':');
  }
}

}  // namespace pc
