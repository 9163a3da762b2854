// TAZU: a text-mode screen library for the IBM PC.
//
// Direct video-memory output (optionally in step with the display retrace),
// texts, boxes, exploding windows with shadows, keyboard and prompt waits,
// delays, a stopwatch and speaker tones, mouse support and break-key
// suppression.
//
// Arguments documented as 16-bit take an unsigned value of which only the
// low 16 bits count; rows, columns, attributes, box types and characters use
// only their low byte. Texts and cell images are byte strings in code page
// 437, read as unsigned bytes.
#pragma once

#include <cstdint>

namespace tazu {

// ---- video access, clearing and cursor ---------------------------------------
extern std::uint16_t VideoSeg;      // 0 until detection, then B800h or B000h
extern std::uint8_t SnowCheck;      // 1: every Cell store waits for a retrace
extern std::uint16_t MousePresent;  // 1 once MouseInstalled found a driver

unsigned VideoSegment();
void SetTextMode();
void CursorOff();
void CursorOn();
unsigned RetracePoke(unsigned offset, unsigned cell);
void Cls(unsigned attribute, unsigned top, unsigned left, unsigned bottom,
         unsigned right);
void ShowMouse();
void HideMouse();

// ---- text output -------------------------------------------------------------
void WriteScreen(unsigned attribute, unsigned row, unsigned column,
                 const char* text);
void WriteChar(unsigned attribute, unsigned row, unsigned column,
               unsigned count, unsigned character);
void WriteImage(unsigned row, unsigned column, const char* image);

// ---- boxes ---------------------------------------------------------------------
// Per type: top-left, top-right, bottom-right, bottom-left, top edge,
// bottom edge, right side, left side.
extern const std::uint8_t BoxTypes[12][8];

void Box(unsigned attribute, unsigned type, unsigned top, unsigned left,
         unsigned bottom, unsigned right);

// ---- windows and shadows -------------------------------------------------------
void DrawWindow(unsigned attribute, unsigned type, unsigned top, unsigned left,
                unsigned bottom, unsigned right, unsigned explode,
                unsigned sound, unsigned shadow);
void Shadow(unsigned attribute, unsigned top, unsigned left, unsigned bottom,
            unsigned right);

// ---- keyboard and prompt waits -------------------------------------------------
unsigned GetKey();
unsigned KeyReady();
void ClearKeyboard();
unsigned WaitKey();

// ---- timing and sound -----------------------------------------------------------
extern std::uint32_t TimerMark;

void Delay(unsigned hundredths);
std::uint32_t Timer(unsigned flag);
void Sound(unsigned frequency, unsigned hundredths);
void SpeakerOn();
void SpeakerOff();
void SetTone(unsigned frequency);

// ---- mouse support ---------------------------------------------------------------
// Written by MouseEvent at interrupt time.
extern volatile std::uint16_t LeftPressColumn, LeftPressRow;
extern volatile std::uint16_t LeftReleaseColumn, LeftReleaseRow;
extern volatile std::uint16_t RightPressColumn, RightPressRow;
extern volatile std::uint16_t RightReleaseColumn, RightReleaseRow;
extern volatile std::uint16_t LeftPressed, RightPressed;
extern volatile std::uint16_t LeftReleased, RightReleased;
extern volatile std::uint16_t MouseMoved;
extern volatile std::uint16_t MouseColumn, MouseRow;

unsigned MouseInstalled();
void SetMouseHandler();
void ClearMouseHandler();
void MouseEvent(unsigned condition, unsigned horizontal, unsigned vertical);

// ---- break-key suppression ---------------------------------------------------------
// The far address vector 1Bh held before HookBreak: segment, then offset.
extern std::uint16_t SavedBreakVector[2];

unsigned BreakOff();
void HookBreak();
void RestoreBreak();
void NullBreakHandler();

// ---- the run-time start-up ------------------------------------------------------
// The run-time start-up: takes the machine options (--headless, --adapter,
// --keys, --trace, ...), builds the PC and its front end, calls program with
// the remaining arguments (argv[0] first), runs the exit routines when it
// returns and gives back the exit status. A program's main is one line:
//
//   int main(int argc, char** argv) { return tazu::RunProgram(argc, argv, Demo); }
int RunProgram(int argc, char** argv, int (*program)(int, char**));

}  // namespace tazu
