// The calls the web front end makes into its page (library_web.js).
#pragma once

#include <cstdint>

namespace pc::web {

// What tz_take_input hands over. The page's Ctrl-Break and power buttons
// are keys: Ctrl-Pause and Ctrl-F9.
enum Taken { kNoInput = 0, kKeyInput = 1, kMouseInput = 2 };

}  // namespace pc::web

extern "C" {
// Puts a picture of render::kWidth x kHeight RGBA pixels on the canvas.
void tz_present(const std::uint8_t* rgba);
// Yields to the browser for `ms` milliseconds (Infinity: until input) or
// until input arrives; returns at once when input is waiting.
void tz_sleep(double ms);
// Whether the page has input for the machine (never yields).
int tz_input_waiting();
// Takes the oldest input and returns its kind (pc::web::Taken). A key
// writes KeyboardEvent.code and .key, NUL-ended, and values[0] = its
// modifiers (web::kShift, kCtrl, kAlt); the mouse writes the button
// changes (the driver's condition bits 1-4), the column and the half row
// (the row twice, and one more on its lower half).
int tz_take_input(char* code, int code_size, char* key, int key_size, int* values);
// The speaker sounds `hz` (0: silent) from `at_ms`, machine time.
void tz_speaker(double hz, double at_ms);
// The BIOS beeps.
void tz_bell();
// The mouse driver shows its pointer (1) or hides it (0).
void tz_pointer(int shown);
// Copies the font the page fetched into `dst` and returns its size: -1
// when it does not fit, 0 when there is none.
int tz_font(std::uint8_t* dst, int capacity);
}
