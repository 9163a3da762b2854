// The platform services on the current machine.
#include "pc.h"

#include "machine/machine.h"

namespace pc {

namespace {
// Looked up afresh at every call, so the services follow whichever machine is current. With none,
// the process ends with status 2 instead of returning.
Machine& M() { return Machine::Current(); }
}  // namespace

Byte BiosGetVideoMode() { return M().GetVideoMode(); }
void BiosSetVideoMode(Byte mode) { M().SetVideoMode(mode); }
void BiosSetCursorShape(Byte start, Byte end) { M().SetCursorShape(start, end); }
void BiosSetCursorPosition(Byte row, Byte column) { M().SetCursorPosition(row, column); }
void BiosSetBlink(bool blink) { M().SetBlink(blink); }
Byte BiosEgaInfo(Byte bl) { return M().EgaInfo(bl); }

Word PeekWord(Word segment, Word offset) { return M().PeekWord(segment, offset); }
void PokeWord(Word segment, Word offset, Word value) { M().PokeWord(segment, offset, value); }
// Reads 2 * count bytes, low byte of each word first, and costs one platform call a word.
void PokeWords(Word segment, Word offset, const Byte* words, Word count) {
  M().PokeWords(segment, offset, words, count);
}
// Write at most *lent words through the pointer, then report them with MadeWords; *lent can be
// less than count, so a long run takes several rounds.
Byte* LendWords(Word segment, Word offset, Word count, Word* lent) {
  return M().LendWords(segment, offset, count, lent);
}
void MadeWords(Word count) { M().MadeWords(count); }
void FillWords(Word segment, Word offset, Word value, Word count) {
  M().FillWords(segment, offset, value, count);
}
// The stride is in bytes and the count in words: full 80-column rows have count 80 and stride 160.
void FillRows(Word segment, Word offset, Word value, Word count, Word rows, Word stride) {
  M().FillRows(segment, offset, value, count, rows, stride);
}
Byte PeekByte(FarPtr address) { return M().PeekByte(address); }

Byte In(Word port) { return M().In(port); }
void Out(Word port, Byte value) { M().Out(port, value); }
// Keep the result and hand it to RestoreInterrupts, rather than passing true, so that an outer
// section stays masked.
bool DisableInterrupts() { return M().DisableInterrupts(); }
void RestoreInterrupts(bool enabled) { M().RestoreInterrupts(enabled); }
bool InterruptsEnabled() { return M().InterruptsEnabled(); }

Word BiosReadKey() { return M().ReadKey(); }
bool BiosPeekKey(Word* code) { return M().PeekKey(code); }
bool BiosPeekKeyUntil(const volatile Word* flag, Word* code) { return M().PeekKeyUntil(flag, code); }
bool BiosPeekKeyFor(Word most, Word* code, Word* made) { return M().PeekKeyFor(most, code, made); }

DosTime DosGetTime() { return M().GetTime(); }
FarPtr DosGetVector(Byte number) { return M().GetVector(number); }
void DosSetVector(Byte number, FarPtr address) { M().SetVector(number, address); }

void MouseShowPointer() { M().MouseShow(); }
void MouseHidePointer() { M().MouseHide(); }
void MouseSetEventHandler(Word mask, FarPtr handler) { M().MouseSetHandler(mask, handler); }

// Interrupt and mouse routines are entered in the same table of the machine.
FarPtr AddressOfInterruptRoutine(InterruptRoutine routine, Byte first_byte) {
  return M().AddressOf(routine, first_byte);
}
FarPtr AddressOfMouseRoutine(MouseRoutine routine, Byte first_byte) {
  return M().AddressOf(routine, first_byte);
}

int AtExit(void (*routine)()) { return M().AtExit(routine); }
// Does not return: it throws RunEnded with status 2, or the earlier end if the machine is already
// off. The message becomes a std::string, so it must not be null.
void EndForMisuse(const char* message) { M().PowerOff(2, message); }
// Not a platform call: it costs no time, and the idle count starts at once.
void EndWhenIdle(std::uint64_t ns, int status) { M().EndWhenIdle(ns, status); }

}  // namespace pc
