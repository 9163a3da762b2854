// The machine as the platform calls see it: power-on state, BIOS, DOS,
// ports, the keyboard and mouse "interrupts", and virtual time.
#include <gtest/gtest.h>

#include <csignal>
#include <functional>

#include "core/end_signals.h"
#include "pc.h"
#include "keys/key_table.h"
#include "support/machine_fixture.h"

namespace pc {
namespace {

using tazu::testing::MachineTest;

// Machine time counts in nanoseconds, so this is one second of it.
constexpr std::uint64_t kSecond = 1'000'000'000ull;

// A mode of -1 leaves the choice to the adapter: 7 on mda, 3 on the others. A mode given outright
// is taken as it stands, as 15 on vga and 4 on cga show.
TEST_F(MachineTest, PowerOnStateByAdapter) {
  struct Case {
    Adapter adapter;
    int mode;
    Byte expect_mode;
    Word shape;
    Word segment;
  } cases[] = {
      {Adapter::mda, -1, 7, 0x0B0C, 0xB000},
      {Adapter::cga, -1, 3, 0x0607, 0xB800},
      {Adapter::ega, -1, 3, 0x0607, 0xB800},
      {Adapter::vga, -1, 3, 0x0607, 0xB800},
      {Adapter::vga, 15, 15, 0x0607, 0xB800},
      {Adapter::cga, 4, 4, 0x0607, 0xB800},
  };
  for (const Case& c : cases) {
    MachineConfig config;
    config.adapter = c.adapter;
    config.mode = c.mode;
    Boot(config);
    SCOPED_TRACE(AdapterName(c.adapter));
    EXPECT_EQ(BiosGetVideoMode(), c.expect_mode);
    EXPECT_EQ(machine().CursorShape(), c.shape);
    EXPECT_EQ(machine().ShownSegment(), c.segment);
    // Only the text modes have a blank cell to look for: a space (20h) under attribute 07h. Row
    // 24, column 79 is the last cell of 80 by 25, so a clear that stopped short would show here.
    if (c.expect_mode == 7 || c.expect_mode == 3) {
      EXPECT_EQ(Cell(24, 79), 0x0720);
    }
    // The vector points at a lone IRET (CFh), so Ctrl-Break does nothing more until a program sets
    // a handler of its own.
    EXPECT_EQ(machine().Vector(0x1B), kBiosIret);
    EXPECT_EQ(PeekByte(kBiosIret), 0xCF);
    EXPECT_EQ(machine().Vector(0x23), kDosCtrlCHandler);
    EXPECT_EQ(machine().Vector(0x33), (FarPtr{0, 0}));
  }
}

TEST_F(MachineTest, MouseDriverHooksItsVector) {
  MachineConfig config;
  config.mouse = true;
  Boot(config);
  FarPtr v = DosGetVector(0x33);
  // A null vector or one that points at an IRET both mean that no mouse driver is there, so the
  // driver's vector must be neither.
  EXPECT_NE(v, (FarPtr{0, 0}));
  EXPECT_NE(PeekByte(v), 0xCF);
}

TEST_F(MachineTest, EgaInformationAnswersOnlyOnEgaClass) {
  for (Adapter a : {Adapter::mda, Adapter::cga, Adapter::ega, Adapter::vga}) {
    MachineConfig config;
    config.adapter = a;
    Boot(config);
    bool ega_class = a == Adapter::ega || a == Adapter::vga;
    // Where nothing answers, the call hands back the 10h it was given; any other value means an
    // EGA-class BIOS.
    EXPECT_EQ(BiosEgaInfo(0x10) != 0x10, ega_class) << AdapterName(a);
  }
}

TEST_F(MachineTest, SetModeClearsAndSetsTheShape) {
  PokeWord(0xB800, 0, 0x4141);
  // A shape unlike the default, so that the mode set has something to put back.
  BiosSetCursorShape(0x20, 0x00);
  BiosSetVideoMode(3);
  EXPECT_EQ(Cell(0, 0), 0x0720);
  EXPECT_EQ(machine().CursorShape(), 0x0607);
  BiosSetVideoMode(0x83);  // bit 7: keep video memory
  // The cell was blanked by the set of mode 3, so it is filled again. The next set, with bit 7,
  // must leave 4141h where a clear would leave 0720h.
  PokeWord(0xB800, 0, 0x4141);
  BiosSetVideoMode(0x83);
  EXPECT_EQ(Cell(0, 0), 0x4141);
}

TEST_F(MachineTest, ModesTheAdapterLacksAreIgnored) {
  MachineConfig config;
  config.adapter = Adapter::cga;
  Boot(config);
  // The call returns as usual and reports nothing; a program learns of the refusal only by reading
  // the mode back.
  BiosSetVideoMode(7);
  EXPECT_EQ(BiosGetVideoMode(), 3);
}

TEST_F(MachineTest, EveryCallCostsAMicrosecondAndAnEmptyPeekFifty) {
  std::uint64_t t0 = machine().Now();
  BiosGetVideoMode();
  EXPECT_EQ(machine().Now() - t0, kCallCost);
  Word code;
  t0 = machine().Now();
  EXPECT_FALSE(BiosPeekKey(&code));
  // The cost of finding no key comes on top of the call's own: 1 + 50 = 51 microseconds.
  EXPECT_EQ(machine().Now() - t0, kCallCost + kEmptyPeekCost);
  // The introduction's count: 65,000 empty peeks take about 3.3 s.
  t0 = machine().Now();
  for (int i = 0; i < 65000; ++i) BiosPeekKey(&code);
  // 65,000 peeks of 51 microseconds are 3.315 s, held to within a millisecond.
  EXPECT_NEAR(double(machine().Now() - t0) / kSecond, 65000 * 51e-6, 1e-3);
}

TEST_F(MachineTest, ABusyClockLoopSleepsUntilTheClockChanges) {
  DosTime a = DosGetTime();
  DosTime b = DosGetTime();
  EXPECT_EQ(a.hundredths, b.hundredths);
  std::uint64_t before = machine().Now();
  DosTime c = DosGetTime();  // the third read of the same value
  // The third read in a row would give the same hundredth again, so the machine first moves its
  // time to the next tick. The remainder covers a step from 99 to 0.
  EXPECT_EQ(c.hundredths, (a.hundredths + 1) % 100);
  EXPECT_GE(machine().Now(), DayClock::kTickNs);
  EXPECT_GT(machine().Now() - before, kCallCost);
  // Reads with other work between them are not slowed.
  Boot();
  Word code;
  // The mode call between the reads breaks the run of equal clock reads, so none of them sleeps:
  // 50 pairs make 100 calls, 100 microseconds in all, far inside the first hundredth.
  for (int i = 0; i < 50; ++i) {
    DosGetTime();
    BiosGetVideoMode();
  }
  EXPECT_EQ(machine().Now(), 100 * kCallCost);
  (void)code;
}

TEST_F(MachineTest, DosTimeStartsAtTheConfiguredClockAndWraps) {
  MachineConfig config;
  config.clock = DayClock::kPerDay - 2;  // 23:59:59.98
  Boot(config);
  DosTime t = DosGetTime();
  EXPECT_EQ(t.hours, 23);
  EXPECT_EQ(t.minutes, 59);
  EXPECT_EQ(t.seconds, 59);
  EXPECT_EQ(t.hundredths, 98);
  // The jump is counted from power-on, not from the configured clock: 98 + 3 hundredths is 101,
  // which passes midnight and leaves 0:00:00.01.
  machine().JumpTo(3 * DayClock::kTickNs);
  t = DosGetTime();
  EXPECT_EQ(t.hours, 0);
  EXPECT_EQ(t.hundredths, 1);
}

TEST_F(MachineTest, TypedKeysQueueAndAFullBufferDropsThem) {
  // Sixteen keys go to a buffer that holds fifteen; the one refused is the newest, 1E10h, and the
  // oldest stay in order.
  for (Word k = 1; k <= 16; ++k) machine().TypeKey(static_cast<Word>(0x1E00 + k));
  EXPECT_EQ(machine().keyboard().Contents().size(), 15u);
  Word code = 0;
  // A peek leaves the key in the buffer, so the first read below returns the same 1E01h.
  ASSERT_TRUE(BiosPeekKey(&code));
  EXPECT_EQ(code, 0x1E01);
  EXPECT_EQ(BiosReadKey(), 0x1E01);
  EXPECT_EQ(BiosReadKey(), 0x1E02);
}

TEST_F(MachineTest, CtrlBreakEmptiesTheBufferLeavesZeroAndCallsVector1B) {
  machine().TypeKey(0x1E61);
  // Recording starts after the key is typed, so the list holds only what Ctrl-Break causes.
  machine().RecordCalls(true);
  machine().CtrlBreak();
  EXPECT_EQ(machine().keyboard().Contents(), std::vector<Word>{0x0000});
  EXPECT_EQ(machine().calls(), std::vector<std::string>{"int 1B"});
}

int g_breaks = 0;
void CountBreak() { ++g_breaks; }

TEST_F(MachineTest, BreakVectorsReachProgramRoutines) {
  g_breaks = 0;
  FarPtr handler = AddressOfInterruptRoutine(&CountBreak, 0x50);
  DosSetVector(0x1B, handler);
  DosSetVector(0x23, handler);
  machine().CtrlBreak();
  machine().CtrlC();
  // Both vectors lead to the same routine, so two means one call from each key.
  EXPECT_EQ(g_breaks, 2);
  EXPECT_TRUE(machine().keyboard().Contents() == std::vector<Word>{0x0000});  // Ctrl-C never queues
}

TEST_F(MachineTest, CtrlCWithDosHandlerEndsTheProgram) {
  try {
    machine().CtrlC();
    FAIL() << "DOS should have ended the program";
  } catch (const RunEnded& e) {
    // 130 is 128 + 2, the status a shell reports for a program ended by SIGINT.
    EXPECT_EQ(e.status, 130);
  }
  EXPECT_TRUE(machine().keyboard().Empty());
}

TEST_F(MachineTest, KeysArriveOnlyWhileInterruptsAreEnabled) {
  Boot({}, {KeyAt(0.001, 0x1C0D)});
  // The call returns the flag as it was, for RestoreInterrupts to put back, so nested sections do
  // not enable interrupts too soon.
  bool was = DisableInterrupts();
  EXPECT_TRUE(was);
  machine().JumpTo(kSecond);
  Word code;
  // The key is long due by now; this call gives the machine an occasion to deliver it, and it must
  // not while interrupts are off.
  In(0x3DA);
  EXPECT_TRUE(machine().keyboard().Empty());
  RestoreInterrupts(was);
  EXPECT_TRUE(BiosPeekKey(&code));
  EXPECT_EQ(code, 0x1C0D);
}

TEST_F(MachineTest, ABlockedReadWaitsForTheScriptedKey) {
  Boot({}, {KeyAt(2.5, 0x011B)});
  EXPECT_EQ(BiosReadKey(), 0x011B);
  // The wait takes virtual time straight to the key at 2.5 s, and the read adds the cost of one
  // call, with no charge for the waiting itself.
  EXPECT_EQ(machine().Now(), 2'500'000'000ull + kCallCost);
}

// With no scripted key, no auto-key and no deadline, virtual time has nothing to move to, so the
// run ends with status 3 in place of hanging.
TEST_F(MachineTest, ABlockedReadWithNothingToComeEndsTheRun) {
  try {
    BiosReadKey();
    FAIL();
  } catch (const RunEnded& e) {
    EXPECT_EQ(e.status, 3);
    EXPECT_FALSE(e.message.empty());
  }
}

TEST_F(MachineTest, AutoKeyTypesEnterAfterAWaitAtTheKeyboard) {
  Boot({}, {}, 5 * kSecond);
  Word code;
  for (int i = 0; i < 1000; ++i) BiosPeekKey(&code);  // 51 ms of polling
  EXPECT_EQ(BiosReadKey(), keys::kEnter);
  // The peeks and the blocked read are one wait, counted from the first peek. Had the read begun
  // its own, Enter would come at 5.051 s, outside the tolerance.
  EXPECT_NEAR(double(machine().Now()) / kSecond, 5.0, 0.001);
  // Polling after a long pause starts a new wait.
  machine().JumpTo(machine().Now() + kSecond);
  std::uint64_t start = machine().Now();
  EXPECT_FALSE(BiosPeekKey(&code));
  EXPECT_EQ(BiosReadKey(), keys::kEnter);
  // Had the one-second pause counted as waiting, Enter would come about 4 s after this start, not
  // 5.
  EXPECT_NEAR(double(machine().Now() - start) / kSecond, 5.0, 0.001);
}

TEST_F(MachineTest, PollingWithAutoKeyOffAndNoKeysEndsTheRun) {
  Word code;
  try {
    while (true) BiosPeekKey(&code);
  } catch (const RunEnded& e) {
    EXPECT_EQ(e.status, 3);
    // Polling is not taken as stuck before this much machine time has gone by, so a program that
    // peeks for a shorter while is left to run.
    EXPECT_GE(machine().Now(), Headless::kStuckAfter);
  }
}

TEST_F(MachineTest, OnceOffItStaysOff) {
  std::string message;
  try {
    BiosReadKey();
    FAIL();
  } catch (const RunEnded& e) {
    message = e.message;
  }
  ASSERT_TRUE(machine().off());
  // Every later call ends the program again at once, as the first end did.
  std::function<void()> calls[] = {
      [] { BiosGetVideoMode(); },
      [] { PokeWord(0xB800, 0, 0x0741); },
      [] { In(0x61); },
      [] { DisableInterrupts(); },
      [] { DosGetTime(); },
      [] { AtExit(+[] {}); },
      [] { AddressOfInterruptRoutine(+[] {}, 0xCF); },
  };
  // Taken once the machine is off: calls refused from here on must cost no time.
  std::uint64_t t = machine().Now();
  for (const auto& call : calls) {
    try {
      call();
      // ADD_FAILURE, unlike FAIL, does not leave the test, so the remaining calls are still tried.
      ADD_FAILURE() << "a call returned with the machine off";
    } catch (const RunEnded& e) {
      EXPECT_EQ(e.status, 3);
      EXPECT_EQ(e.message, message);
    }
  }
  EXPECT_EQ(machine().Now(), t);
  // The refused PokeWord stored nothing: the cell is still blank, not 0741h.
  EXPECT_EQ(Cell(0, 0), 0x0720);
  // A later power-off does not change how the run ended.
  try {
    machine().PowerOff(130);
  } catch (const RunEnded& e) {
    EXPECT_EQ(e.status, 3);
  }
}

TEST_F(MachineTest, ACallWhileOffGoesToTheStartUpsEnd) {
  int ended = 0;
  machine().SetCalledWhileOff([&] {
    ++ended;
    // An int, so that the assertions below can tell this end from a RunEnded.
    throw 42;  // the start-up's does not return either
  });
  // The power-off itself still throws RunEnded and does not run the hook; only the call made
  // afterwards does, hence the count of one.
  EXPECT_THROW(machine().PowerOff(0), RunEnded);
  EXPECT_THROW(BiosGetVideoMode(), int);
  EXPECT_EQ(ended, 1);
}

TEST_F(MachineTest, VirtualTimeStopsAtTheDeadline) {
  struct Case {
    std::vector<ScriptEvent> script;
    std::uint64_t auto_key_ns;
    std::function<void()> program;
  } cases[] = {
      {{KeyAt(50, keys::kEnter)}, 0, [] { BiosReadKey(); }},  // a key wait past the deadline
      {{}, 100 * kSecond, [] { BiosReadKey(); }},              // an auto-key past it
      {{}, 0, [] { for (;;) DosGetTime(); }},                    // clock reads
      {{}, 0, [] { for (;;) BiosGetVideoMode(); }},              // calls that cost a microsecond
  };
  for (const Case& c : cases) {
    Boot({}, c.script, c.auto_key_ns);
    // Calls cost whole microseconds, so the one that crosses this deadline would overshoot by 500
    // ns. Time must be cut at the deadline exactly, whichever way the program spends it.
    std::uint64_t deadline = 7 * kSecond + 500;  // not on a microsecond
    machine().SetDeadline(deadline, 0, "");
    try {
      c.program();
      ADD_FAILURE();
    } catch (const RunEnded& e) {
      EXPECT_EQ(e.status, 0);
    }
    EXPECT_EQ(machine().Now(), deadline);
  }
}

// With interrupts disabled nothing can change a port nothing answers, nor
// bring a key: a loop of such calls and nothing else is stuck.
TEST_F(MachineTest, AFruitlessWaitWithInterruptsOffEnds) {
  struct Case {
    const char* name;
    Adapter adapter;
    bool masked;
    bool other_call_between;
    bool peek;  // keyboard peeks, not reads of port 3DAh
    bool ends;
  } cases[] = {
      {"retrace on mda", Adapter::mda, true, false, false, true},
      {"retrace on mda, other calls between", Adapter::mda, true, true, false, false},
      {"retrace on mda, interrupts on", Adapter::mda, false, false, false, false},
      {"retrace on cga", Adapter::cga, true, false, false, false},
      {"keyboard", Adapter::vga, true, false, true, true},
      {"keyboard, interrupts on", Adapter::vga, false, false, true, false},
  };
  for (const Case& c : cases) {
    MachineConfig config;
    config.adapter = c.adapter;
    Boot(config, {}, 0);
    if (c.masked) DisableInterrupts();
    Word code;
    int status = -1;
    try {
      // Three calls six seconds apart (the jumps are no calls).
      for (int i = 0; i < 3; ++i) {
        if (i && c.other_call_between) BiosGetVideoMode();
        if (c.peek)
          BiosPeekKey(&code);
        else
          In(0x3DA);
        machine().JumpTo(machine().Now() + 6 * kSecond);
      }
    } catch (const RunEnded& e) {
      status = e.status;
      EXPECT_NE(e.message.find("interrupts disabled"), std::string::npos) << e.message;
    }
    // A status still at -1 means that all three calls returned.
    EXPECT_EQ(status, c.ends ? 3 : -1) << c.name;
  }
}

// The front end's hook while interrupts are off may power off; keys wait.
class PowerOffButton : public Headless {
 public:
  using Headless::Headless;
  void Poll(Machine& machine) override {
    ++polls;
    Headless::Poll(machine);
  }
  // Called in place of Poll while interrupts are off: a power-off may act then, but no key may be
  // delivered.
  void PollPowerOff(Machine& machine) override {
    ++masked_polls;
    if (pressed) machine.PowerOff(130);
  }
  // The button may be pressed at any moment.
  std::uint64_t QuietUntil(const Machine&) const override { return 0; }
  bool pressed = false;
  int polls = 0, masked_polls = 0;
};

TEST(MachineSeam, PowerOffWorksWhateverTheInterruptFlag) {
  ScriptEvent key;
  key.t = 1'000'000;
  key.input = Input::Key(keys::kEnter);
  PowerOffButton front_end({key}, 0);
  MachineConfig config;
  config.adapter = Adapter::mda;
  Machine machine(config, front_end);
  machine.DisableInterrupts();
  // Building the machine may have polled already, so the test compares with the count at this
  // point.
  int polls = front_end.polls;
  machine.JumpTo(2'000'000);  // the key is due
  for (int i = 0; i < 100; ++i) machine.In(0x3DA);
  EXPECT_EQ(front_end.polls, polls);
  // At least one for each of the hundred reads, as the front end promises no quiet time.
  EXPECT_GE(front_end.masked_polls, 100);
  EXPECT_TRUE(machine.keyboard().Empty());  // the key waits in the front end
  machine.RestoreInterrupts(true);
  machine.GetVideoMode();
  EXPECT_FALSE(machine.keyboard().Empty());  // and comes once interrupts are on
  machine.DisableInterrupts();
  front_end.pressed = true;
  try {
    machine.In(0x3DA);
    FAIL();
  } catch (const RunEnded& e) {
    EXPECT_EQ(e.status, 130);
  }
}

// A key read with interrupts off: the BIOS enables them, and what the front
// end held meanwhile comes before any wait.
class HeldKey : public FrontEnd {
 public:
  bool RealTime() const override { return false; }
  void Poll(Machine& machine) override {
    if (held) machine.TypeKey(held);
    // Cleared once typed, so the key is delivered a single time.
    held = 0;
  }
  // A read that waits before it polls ends here with status 99, and the test fails at once.
  void Wait(Machine& machine, std::uint64_t) override { machine.PowerOff(99, "waited"); }
  Word held = 0;
};

TEST(MachineSeam, AKeyReadTakesWhatWasHeldWhileInterruptsWereOff) {
  HeldKey front_end;
  Machine machine({}, front_end);
  machine.DisableInterrupts();
  front_end.held = keys::kEnter;
  machine.In(0x61);
  // Still held: with interrupts off the port read did not poll for keys.
  EXPECT_EQ(front_end.held, keys::kEnter);
  EXPECT_EQ(machine.ReadKey(), keys::kEnter);
}

TEST_F(MachineTest, AnEndSignalPowersOffWhateverTheInterruptFlag) {
  // Caught before it is raised, as SIGTERM would otherwise kill the test process.
  ASSERT_TRUE(end_signals::Catch());
  DisableInterrupts();
  // This only leaves the signal pending; the power-off comes at the next machine call, the port
  // read below.
  std::raise(SIGTERM);
  try {
    In(0x3DA);
    ADD_FAILURE();
  } catch (const RunEnded& e) {
    EXPECT_EQ(e.status, 128 + SIGTERM);
    EXPECT_EQ(e.message, "stopped by SIGTERM");
  }
  // Pairs with the Catch above and clears the pending signal, which would otherwise end the
  // machines of later tests.
  end_signals::Release();
}

TEST_F(MachineTest, SpeakerPortsFollowTheProgram) {
  machine().RecordCalls(true);
  Out(0x43, 0xB6);
  // The timer takes its divisor low byte first: 74h then 05h make 0574h, or 1396, and 1193182 /
  // 1396 is about 854.7 Hz.
  Out(0x42, 0x74);
  Out(0x42, 0x05);
  Byte v = In(0x61);
  // Bits 0 and 1 start the timer channel and open the speaker. The others are written back as
  // read, which is why the log shows 33h and not 03h.
  Out(0x61, v | 3);
  EXPECT_TRUE(machine().SpeakerSounding());
  EXPECT_NEAR(machine().ToneHz(), 1193182.0 / 0x0574, 1e-9);
  EXPECT_EQ(machine().calls(),
            (std::vector<std::string>{"out 43 B6", "out 42 74", "out 42 05", "in 61", "out 61 33"}));
}

TEST_F(MachineTest, RetraceStatusChangesOnColourAdaptersOnly) {
  for (Adapter a : {Adapter::cga, Adapter::vga}) {
    MachineConfig config;
    config.adapter = a;
    Boot(config);
    int spins = 0;
    while ((In(0x3DA) & 1) == 1) ++spins;
    while ((In(0x3DA) & 1) == 0) ++spins;
    // Both loops end only when bit 0 changes, so reaching this line shows it going low and then
    // high, within 5000 reads.
    EXPECT_LT(spins, 5000) << AdapterName(a);
  }
  MachineConfig mda;
  mda.adapter = Adapter::mda;
  Boot(mda);
  // Nothing answers this port on an mda, and such a port reads as all ones.
  EXPECT_EQ(In(0x3DA), 0xFF);
}

TEST_F(MachineTest, ScreenVersionMovesOnVideoStoresOnly) {
  std::uint64_t v = machine().ScreenVersion();
  PokeWord(0x2000, 0, 1);
  EXPECT_EQ(machine().ScreenVersion(), v);
  // Offset 0F9Eh is 3998, the last cell of an 80 by 25 screen of 4000 bytes.
  PokeWord(0xB800, 0x0F9E, 0x0741);
  EXPECT_GT(machine().ScreenVersion(), v);
  v = machine().ScreenVersion();
  // A count of zero stores nothing, so the version must not move even though the address is in
  // video memory.
  FillWords(0xB000, 0, 0x0720, 0);
  EXPECT_EQ(machine().ScreenVersion(), v);
  FillWords(0xB000, 0, 0x0720, 1);
  EXPECT_GT(machine().ScreenVersion(), v);
}

TEST_F(MachineTest, FillWrapsInsideTheSegment) {
  // The first word goes to FFFEh; the second would be at 10000h and lands at offset 0 of the same
  // segment.
  FillWords(0xB800, 0xFFFE, 0x1234, 2);
  EXPECT_EQ(machine().memory().ReadWord(0xB800, 0xFFFE), 0x1234);
  EXPECT_EQ(machine().memory().ReadWord(0xB800, 0x0000), 0x1234);
}

void MouseProbe(Word, Word, Word);
Word g_mouse[3];
void MouseProbe(Word c, Word x, Word y) {
  g_mouse[0] = c;
  g_mouse[1] = x;
  g_mouse[2] = y;
}

TEST_F(MachineTest, MouseEventsReachTheHandlerForItsMask) {
  MachineConfig config;
  config.mouse = true;
  Boot(config);
  g_mouse[0] = 0;
  FarPtr h = AddressOfMouseRoutine(&MouseProbe, 0x1E);
  MouseSetEventHandler(0x02, h);
  machine().MouseInput(0x01, 8, 8);  // movement: not in the mask
  EXPECT_EQ(g_mouse[0], 0);
  machine().MouseInput(0x03, 16, 24);
  // The mask decides only whether the handler is called. It is given the whole condition, movement
  // bit included, not just the bit it asked for.
  EXPECT_EQ(g_mouse[0], 0x03);
  EXPECT_EQ(g_mouse[1], 16);
  EXPECT_EQ(g_mouse[2], 24);
  // From a front end, in cells: the lower half of a cell, where it knows
  // it, 4 virtual pixels below the row's top.
  machine().Deliver(Input::Mouse(0x02, 3, 2));
  // A cell is 8 virtual pixels each way: column 3 gives 24 and row 2 gives 16, or 20 with the
  // lower half.
  EXPECT_EQ(g_mouse[1], 24);
  EXPECT_EQ(g_mouse[2], 16);
  machine().Deliver(Input::Mouse(0x02, 3, 2, true));
  EXPECT_EQ(g_mouse[2], 20);
  // An empty mask silences the handler even though its address is still given.
  MouseSetEventHandler(0, h);
  g_mouse[0] = 0;
  machine().MouseInput(0x02, 0, 0);
  EXPECT_EQ(g_mouse[0], 0);
}

TEST_F(MachineTest, PointerShowAndHideNest) {
  MachineConfig config;
  config.mouse = true;
  Boot(config);
  EXPECT_FALSE(machine().PointerShown());
  MouseShowPointer();
  EXPECT_TRUE(machine().PointerShown());
  MouseHidePointer();
  MouseHidePointer();
  MouseShowPointer();
  // The driver keeps a count, shown only at 0: from -1, a show gives 0, two hides -2, and this
  // show -1, still hidden. One more brings it back to 0.
  EXPECT_FALSE(machine().PointerShown());
  MouseShowPointer();
  EXPECT_TRUE(machine().PointerShown());
}

TEST_F(MachineTest, TheExitTableHoldsThirtyTwo) {
  // The lambda is the same function each time round, so a routine added again takes an entry of
  // its own.
  for (int i = 0; i < 32; ++i) ASSERT_EQ(AtExit(+[] {}), 0);
  EXPECT_EQ(AtExit(+[] {}), -1);
  // The refused addition leaves the table as it was.
  EXPECT_EQ(machine().ExitRoutineCount(), 32u);
}

}  // namespace
}  // namespace pc
