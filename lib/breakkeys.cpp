// Ctrl-Break and Ctrl-C suppressed for the run, vector 1Bh restored at exit.
#include "entry.h"
#include "pc.h"
#include "tazu.h"

namespace tazu {

std::uint16_t SavedBreakVector[2] = {0, 0};

namespace {
constexpr pc::Byte kIret = 0xCF;
}  // namespace

unsigned BreakOff() {
  return detail::Entry([]() -> unsigned {
    // The undoing is in place before any vector changes.
    int result = pc::AtExit(&RestoreBreak);
    if (result == 0) HookBreak();
    return static_cast<std::uint16_t>(result);
  });
}

void HookBreak() {
  detail::Entry([] {
    pc::FarPtr previous = pc::DosGetVector(0x1B);
    SavedBreakVector[0] = previous.segment;
    SavedBreakVector[1] = previous.offset;
    pc::FarPtr null_handler = pc::AddressOfInterruptRoutine(&NullBreakHandler, kIret);
    pc::DosSetVector(0x1B, null_handler);
    pc::DosSetVector(0x23, null_handler);
  });
}

void RestoreBreak() {
  detail::Entry([] { pc::DosSetVector(0x1B, pc::FarPtr{SavedBreakVector[0], SavedBreakVector[1]}); });
}

// No platform call: a run cannot end in it.
void NullBreakHandler() {}

}  // namespace tazu
