// The IBM PC as a DOS text-mode program sees it: BIOS video and keyboard
// services, the DOS clock and vector calls, I/O ports, the processor's
// interrupt flag, memory by far address, the mouse driver and the run-time's
// exit list. The screen library reaches the machine only through these calls.
//
// Every call acts on the current machine (pc::Machine::Current) and costs a
// little machine time, as a real BIOS or DOS call does.
#pragma once

#include "core/types.h"

namespace pc {

// ---- BIOS video, INT 10h ---------------------------------------------------
Byte BiosGetVideoMode();                        // AH=0Fh: current mode (AL)
void BiosSetVideoMode(Byte mode);               // AH=00h: set mode, screen cleared
void BiosSetCursorShape(Byte start, Byte end);  // AH=01h: CH=start, CL=end
void BiosSetCursorPosition(Byte row, Byte column);  // AH=02h, BH=0 (page 0): DH=row, DL=column
void BiosSetBlink(bool blink);                  // AX=1003h: BL=1 bit 7 blinks, BL=0 bright backgrounds
Byte BiosEgaInfo(Byte bl);                      // AH=12h: BL in, BL out

// ---- memory ---------------------------------------------------------------
// Words are little-endian; offsets wrap inside their segment as on an 8086.
Word PeekWord(Word segment, Word offset);
void PokeWord(Word segment, Word offset, Word value);
// count PokeWords from segment:offset upwards, of the words at `words`
// (low byte first, as in memory), made at once: each costs its own call.
void PokeWords(Word segment, Word offset, const Byte* words, Word count);
// Stores made straight into memory, as a program's MOV and STOSW make them:
// LendWords lends the memory of up to `count` (at least 1) words from
// segment:offset upwards and says in *lent how many, at least one (fewer
// where something falls due sooner or the segment or memory ends there).
// The caller writes words into it from the first on, low byte first, and
// with no other call between, MadeWords says how many it wrote (1 to
// *lent): each costs its own call, as PokeWord does.
Byte* LendWords(Word segment, Word offset, Word count, Word* lent);
void MadeWords(Word count);
// REP STOSW: count words of value from segment:offset upwards.
void FillWords(Word segment, Word offset, Word value, Word count);
// rows FillWords of count words, each stride bytes after the one before,
// made at once: each costs its own call.
void FillRows(Word segment, Word offset, Word value, Word count, Word rows, Word stride);
Byte PeekByte(FarPtr address);

// ---- I/O ports and the interrupt flag --------------------------------------
Byte In(Word port);
void Out(Word port, Byte value);
// PUSHF/CLI ... POPF: Disable returns the interrupt flag as it was.
bool DisableInterrupts();
void RestoreInterrupts(bool enabled);
bool InterruptsEnabled();

// ---- BIOS keyboard, INT 16h -------------------------------------------------
Word BiosReadKey();               // AH=00h: waits for a key and removes it
bool BiosPeekKey(Word* code);     // AH=01h: true (ZF clear) when a key waits
// A prompt's loop of BiosPeekKey, made as one call: peeks again and again
// until a key waits (true, its code in *code, the key left in the buffer)
// or, after a peek that found none, *flag is not 0 (false; the program's
// mouse handler sets it at interrupt time). Each peek costs its own call,
// as that loop's do; the machine makes alike the ones nothing can answer.
bool BiosPeekKeyUntil(const volatile Word* flag, Word* code);
// A routine's loop of BiosPeekKey that waits for input (a menu's, a form's),
// made as one call: peeks until a key waits (true, its code in *code, the
// key left in the buffer) or, after a peek that found none, a program
// routine has run at interrupt time (the mouse handler, Ctrl-Break's) or
// `most` peeks have found none (false; 0: no bound). *made counts the
// peeks (up to FFFFh), each costing its own call; the machine makes alike
// the ones nothing can answer.
bool BiosPeekKeyFor(Word most, Word* code, Word* made);

// ---- DOS, INT 21h ------------------------------------------------------------
DosTime DosGetTime();                        // AH=2Ch
FarPtr DosGetVector(Byte number);            // AH=35h
void DosSetVector(Byte number, FarPtr address);  // AH=25h

// ---- mouse driver, INT 33h ---------------------------------------------------
void MouseShowPointer();                       // AX=0001h
void MouseHidePointer();                       // AX=0002h
void MouseSetEventHandler(Word mask, FarPtr handler);  // AX=000Ch

// ---- program routines reachable by far address ------------------------------
// A program routine that the machine may call at interrupt time gets a far
// address in the program's code; the byte stored there is the routine's
// first instruction as the program declares it (CFh for a bare IRET).
FarPtr AddressOfInterruptRoutine(InterruptRoutine routine, Byte first_byte);
FarPtr AddressOfMouseRoutine(MouseRoutine routine, Byte first_byte);

// ---- the run-time's exit list and its end ---------------------------------------
// atexit: 0 on success, -1 when the table of 32 routines is full.
int AtExit(void (*routine)());
// A routine called in a way it cannot go on from (a count of options and no
// array of them): the run ends at once with status 2, `message` its one line.
[[noreturn]] void EndForMisuse(const char* message);

// ---- the run-time's end when idle ---------------------------------------------
// Not the library's: for a program that gives up on a user who has gone
// away. The run ends with `status` once `ns` pass with no key or mouse
// input (0: never), counted from this call and from each input since.
void EndWhenIdle(std::uint64_t ns, int status);

}  // namespace pc
