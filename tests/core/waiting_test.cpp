// A program that only waits: headless, the front end is asked once for a
// whole wait and every peek, clock read and key stays where it was; in real
// time one sleep pays for many peeks and input cuts it short. And a run of
// stores made in one call, as the stores one by one would be.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "machine/machine.h"
#include "headless/headless.h"
#include "keys/key_table.h"
#include "recorders/trace.h"
#include "support/subprocess.h"
#include "detail.h"
#include "tazu.h"

namespace pc {
namespace {

constexpr std::uint64_t kUs = 1000, kMs = 1000 * kUs, kS = 1000 * kMs;

ScriptEvent KeyAt(std::uint64_t t, Word code) {
  ScriptEvent e;
  e.t = t;
  e.input = Input::Key(code);
  return e;
}

// The headless front end, counting its polls; `quiet` false: it asks to be
// polled at every call, as a front end that promises nothing.
class CountedHeadless : public Headless {
 public:
  CountedHeadless(std::vector<ScriptEvent> script, std::uint64_t auto_key_ns, bool quiet)
      : Headless(std::move(script), auto_key_ns), quiet_(quiet) {}
  void Poll(Machine& machine) override {
    ++polls;
    Headless::Poll(machine);
  }
  std::uint64_t QuietUntil(const Machine& machine) const override {
    return quiet_ ? Headless::QuietUntil(machine) : 0;
  }
  int polls = 0;

 private:
  bool quiet_;
};

// Keys as a recorder sees them, with their machine times.
class KeyLog : public Recorder {
 public:
  void Key(const Machine& machine, Word code) override {
    lines.push_back(std::to_string(machine.Now()) + " " + std::to_string(code));
  }
  std::vector<std::string> lines;
};

// Waits at the keyboard as the library and the demonstration do: peek
// loops, a clock-and-peek loop, a blocked read; what the program sees.
std::vector<std::string> WaitingProgram(Machine& machine) {
  std::vector<std::string> seen;
  auto note = [&](const std::string& what) { seen.push_back(std::to_string(machine.Now()) + " " + what); };
  Word code = 0;
  for (int prompt = 0; prompt < 3; ++prompt) {
    int peeks = 0;
    while (!machine.PeekKey(&code)) ++peeks;
    note("peeks " + std::to_string(peeks) + " key " + std::to_string(machine.ReadKey()));
  }
  int loops = 0, ticks = 0;
  std::uint32_t last = machine.GetTime().hundredths;
  for (;;) {
    ++loops;
    std::uint32_t now = machine.GetTime().hundredths;
    machine.GetTime();
    if (now != last) ++ticks, last = now;
    if (machine.PeekKey(&code)) break;
  }
  note("loops " + std::to_string(loops) + " ticks " + std::to_string(ticks));
  note("read " + std::to_string(machine.ReadKey()));
  return seen;
}

TEST(Waiting, HeadlessPeeksKeepTheirPlacesWithoutAPollEach) {
  std::vector<ScriptEvent> script = {KeyAt(300 * kMs + 7 * kUs, keys::kEsc), KeyAt(1300 * kMs, 'x')};
  std::vector<std::string> seen[2], keys[2];
  int polls[2] = {};
  for (bool quiet : {false, true}) {
    CountedHeadless front_end(script, 400 * kMs, quiet);
    Machine machine({}, front_end);
    KeyLog log;
    machine.AddRecorder(&log);
    seen[quiet] = WaitingProgram(machine);
    keys[quiet] = log.lines;
    polls[quiet] = front_end.polls;
  }
  EXPECT_EQ(seen[true], seen[false]);
  EXPECT_EQ(keys[true], keys[false]);
  // Typed at the first prompt and in the clock loop, by auto-key at the two between.
  EXPECT_EQ(keys[true].size(), 4u);
  EXPECT_GT(polls[false], 10'000);
  EXPECT_LT(polls[true], 100) << "the front end is asked once a wait, not once a call";
}

// WaitKey's peeks that nothing can answer are made at once headless; with
// the call log on they are made one by one. Both end at the same machine
// time, with the same key and the same trace, whatever ends the wait.
TEST(Waiting, APromptsQuietPeeksMadeAtOnceEndWhereOneByOneDo) {
  struct Case {
    const char* what;
    std::vector<ScriptEvent> script;
    std::uint64_t auto_key_ns, until_ns;
  };
  ScriptEvent brk = KeyAt(2 * kS + 3 * kUs, 0);
  brk.input = Input::Of(Input::Kind::ctrl_break);
  const Case cases[] = {
      {"the auto-key", {}, 17 * kS, kForever},
      {"a scripted key", {KeyAt(7 * kS + 123 * kUs, 'q')}, 0, kForever},
      {"Ctrl-Break, then a key", {brk, KeyAt(4 * kS, 'z')}, 0, kForever},
      {"the end of the run", {}, 0, 5 * kS + 77 * kUs},
  };
  for (const Case& c : cases) {
    std::string traces[2];
    std::uint64_t ended[2] = {};
    unsigned got[2] = {};
    for (bool one_by_one : {false, true}) {
      Headless front_end(c.script, c.auto_key_ns, c.until_ns);
      Machine machine({}, front_end);
      tazu::detail::ResetState();
      machine.RecordCalls(one_by_one);
      std::string path = tazu::testing::TempPath("prompt.jsonl"), error;
      std::unique_ptr<Trace> trace = Trace::Open(path, &error);
      ASSERT_TRUE(trace) << error;
      machine.AddRecorder(trace.get());
      trace->Start(machine, "program", {});
      try {
        tazu::SetTextMode();
        got[one_by_one] = tazu::WaitKey();
      } catch (const RunEnded&) {
      }
      ended[one_by_one] = machine.Now();
      ASSERT_TRUE(trace->End(machine, 0, &error)) << error;
      traces[one_by_one] = tazu::testing::ReadFile(path);
    }
    EXPECT_EQ(ended[false], ended[true]) << c.what;
    EXPECT_EQ(got[false], got[true]) << c.what;
    EXPECT_EQ(traces[false], traces[true]) << c.what;
  }
}

// A menu's wait for a key or the mouse (BiosPeekKeyFor), made at once
// headless where nothing can answer: each call ends at the same machine
// time with the same answer and count as with its peeks made one by one,
// whether a key, the mouse handler or the bound ends it.
TEST(Waiting, ALoopForAKeyOrTheMouseEndsWhereItsPeeksOneByOneDo) {
  ScriptEvent moved = KeyAt(3 * kS + 5 * kUs, 0);
  moved.input = Input::Mouse(0x01, 10, 4);
  struct Case {
    const char* what;
    std::vector<ScriptEvent> script;
    Word most;
    std::size_t calls;  // the calls it takes
  };
  const Case cases[] = {
      {"a key", {KeyAt(7 * kS + 123 * kUs, 'q')}, 0, 1},
      {"the mouse, then a key", {moved, KeyAt(4 * kS, 'z')}, 0, 2},
      // 1 s is 19 bounds of 1,024 peeks of 51 us.
      {"a bound of 1,024 peeks, then a key", {KeyAt(1 * kS + 7 * kUs, 'k')}, 1024, 20},
  };
  for (const Case& c : cases) {
    std::vector<std::string> seen[2];
    for (bool one_by_one : {false, true}) {
      MachineConfig config;
      config.mouse = true;
      Headless front_end(c.script, 0);
      Machine machine(config, front_end);
      tazu::detail::ResetState();
      tazu::SetMouseHandler();
      machine.RecordCalls(one_by_one);
      for (;;) {
        Word code = 0, made = 0;
        bool found = machine.PeekKeyFor(c.most, &code, &made);
        seen[one_by_one].push_back(std::to_string(machine.Now()) + (found ? " key " : " none ") +
                                   std::to_string(code) + " after " + std::to_string(made) + " row " +
                                   std::to_string(tazu::MouseRow));
        if (found) break;
      }
    }
    EXPECT_EQ(seen[false], seen[true]) << c.what;
    EXPECT_EQ(seen[false].size(), c.calls) << c.what;
  }
}

// A host whose clock moves only while the program sleeps; a key comes at
// `key_at` and cuts a sleep short.
class SleepingHost : public FrontEnd {
 public:
  bool RealTime() const override { return true; }
  std::uint64_t Now() override { return clock; }
  void Poll(Machine& machine) override {
    if (!typed && clock >= key_at) {
      typed = true;
      machine.TypeKey(keys::kEnter);
    }
  }
  void Wait(Machine&, std::uint64_t until) override {
    asked.push_back(until - clock);
    clock = typed ? until : std::min(until, std::max(clock, key_at));
  }
  std::uint64_t clock = 0, key_at = kForever;
  bool typed = false;
  std::vector<std::uint64_t> asked;  // each sleep's length as asked
};

TEST(Waiting, InRealTimeOneSleepPaysForManyPeeksAndAKeyCutsItShort) {
  SleepingHost host;
  host.key_at = 1 * kS + 3 * kUs;
  Machine machine({}, host);
  Word code = 0;
  int peeks = 0;
  while (!machine.PeekKey(&code)) ++peeks;
  EXPECT_EQ(code, keys::kEnter);
  EXPECT_EQ(machine.Now(), host.key_at) << "the key comes when it is typed";
  // The peeks keep their pace, 50 us each, but for the part of the last
  // sleep that the key cut short.
  EXPECT_LE(peeks, 1 * kS / kEmptyPeekCost);
  EXPECT_GE(peeks, (1 * kS - kIdleSleep) / kEmptyPeekCost);
  // The sleeps double from a peek's 50 us up to kIdleSleep: 12 of them, then kIdleSleep each.
  EXPECT_LE(host.asked.size(), 1 * kS / kIdleSleep + 2 + 13) << "not a sleep a millisecond";
  for (std::uint64_t ns : host.asked) EXPECT_LE(ns, kIdleSleep);
  EXPECT_EQ(host.asked.back(), kIdleSleep);
}

// The peeks of a loop made as one call with no bound are not the
// program's to count: once the wait has gone on, it rests until input, an
// hour in one sleep; with a bound the sleeps still pay for each peek.
TEST(Waiting, InRealTimeALoopMadeAsOneCallRestsUntilInput) {
  constexpr std::uint64_t kHour = 3600 * kS;
  const volatile Word never = 0;
  for (int how = 0; how < 3; ++how) {
    SleepingHost host;
    host.key_at = kHour;
    Machine machine({}, host);
    Word code = 0, made = 0;
    bool found = false;
    if (how == 0) found = machine.PeekKeyUntil(&never, &code);
    if (how == 1) found = machine.PeekKeyFor(0, &code, &made);
    while (how == 2 && !found) found = machine.PeekKeyFor(1024, &code, &made);
    EXPECT_TRUE(found) << how;
    EXPECT_EQ(code, keys::kEnter) << how;
    EXPECT_EQ(machine.Now(), kHour) << how;
    if (how < 2) {
      EXPECT_LT(host.asked.size(), 20u) << how << ": a sleep a fifth of a second";
    } else {
      EXPECT_GT(host.asked.size(), kHour / kIdleSleep) << "a bound counts its peeks";
      for (std::uint64_t ns : host.asked) EXPECT_LE(ns, kIdleSleep);
    }
  }
}

// WaitKey empties the keyboard, then waits: a key typed a moment after the
// prompt shows is the answer, not emptied away by sleeps of the emptying.
TEST(Waiting, InRealTimeAKeyTypedAsAWaitBeginsIsNotTakenByTheClear) {
  for (std::uint64_t typed : {1 * kMs, 20 * kMs, 150 * kMs}) {
    SleepingHost host;
    host.key_at = typed;
    Machine machine({}, host);
    Word code = 0;
    int cleared = 0;
    for (;;) {  // as ClearKeyboard: a key there is taken, then a look whether more wait
      if (machine.PeekKey(&code)) machine.ReadKey(), ++cleared;
      if (!machine.PeekKey(&code)) break;
    }
    while (!machine.PeekKey(&code) && machine.Now() < 1 * kS) {
    }
    EXPECT_EQ(cleared, 0) << "typed at " << typed;
    EXPECT_EQ(code, keys::kEnter) << "typed at " << typed;
    EXPECT_LE(machine.Now(), typed + kEmptyPeekCost) << "typed at " << typed;
  }
}

TEST(Waiting, InRealTimeWorkBetweenPeeksIsNotWaiting) {
  SleepingHost host;
  Machine machine({}, host);
  Word code = 0;
  for (int i = 0; i < 100; ++i) {
    machine.PeekKey(&code);
    machine.PeekWord(0x40, 0x6C);  // something besides waiting
  }
  ASSERT_EQ(host.asked.size(), 100u);
  for (std::uint64_t ns : host.asked) EXPECT_EQ(ns, kEmptyPeekCost);
}

TEST(Waiting, InRealTimeAClockWatchingWaitWakesAsTheClockChanges) {
  SleepingHost host;
  Machine machine({}, host);
  Word code = 0;
  int changes = 0;
  std::uint32_t last = machine.GetTime().hundredths;
  while (changes < 20) {
    std::uint32_t now = machine.GetTime().hundredths;
    if (now != last) ++changes, last = now;
    machine.PeekKey(&code);
  }
  // Every sleep ends by the next hundredth, so each one shows.
  EXPECT_LE(host.asked.size(), 60u);
  for (std::uint64_t ns : host.asked) EXPECT_LE(ns, DayClock::kTickNs);
  EXPECT_NEAR(double(machine.Now()), 20.0 * DayClock::kTickNs, double(DayClock::kTickNs));
}

// What a run of stores leaves: memory, machine time, the calls, the keys.
struct Stores {
  std::vector<Word> memory;
  std::uint64_t now = 0;
  std::vector<std::string> calls, keys;
  int status = -1;
};

// The segment stored in, the bottom of memory (where a store wraps at
// 1 MiB), the machine time and the keys.
void Leaves(Machine& machine, Word segment, const KeyLog& log, Stores* s) {
  for (std::uint32_t i = 0; i < 0x8000; ++i)
    s->memory.push_back(machine.memory().ReadWord(segment, static_cast<Word>(2 * i)));
  for (std::uint32_t i = 0; i < 16; ++i)
    s->memory.push_back(machine.memory().ReadWord(0, static_cast<Word>(2 * i)));
  s->now = machine.Now();
  s->keys = log.lines;
}

enum class How { one_by_one, words, lent, lent_in_part };

Stores Store(How how, Word segment, Word offset, Word count, std::uint64_t deadline) {
  Headless front_end({KeyAt(1 * kMs + 500, keys::kEnter)}, 0);
  Machine machine({}, front_end);
  KeyLog log;
  machine.AddRecorder(&log);
  machine.SetDeadline(deadline, 5, "");
  machine.RecordCalls(true);
  std::vector<Word> cells(count);
  std::vector<Byte> bytes;  // the same, low byte first
  for (Word i = 0; i < count; ++i) {
    cells[i] = static_cast<Word>(0x1700 | (i & 0xFF));
    bytes.push_back(static_cast<Byte>(cells[i]));
    bytes.push_back(static_cast<Byte>(cells[i] >> 8));
  }
  Stores s;
  try {
    if (how == How::words) {
      machine.PokeWords(segment, offset, bytes.data(), count);
    } else if (how == How::lent || how == How::lent_in_part) {
      // As a writer makes them: as many as lent, or only some of them.
      for (Word done = 0; done < count;) {
        Word lent = 0;
        Byte* to = machine.LendWords(segment, static_cast<Word>(offset + 2 * done),
                                     static_cast<Word>(count - done), &lent);
        EXPECT_TRUE(lent >= 1 && lent <= count - done) << lent;
        if (lent < 1 || lent > count - done) break;
        Word made = how == How::lent ? lent : static_cast<Word>((lent + 1) / 2);
        std::memcpy(to, &bytes[2u * done], 2u * made);
        machine.MadeWords(made);
        done = static_cast<Word>(done + made);
      }
    } else {
      for (Word i = 0; i < count; ++i) machine.PokeWord(segment, static_cast<Word>(offset + 2 * i), cells[i]);
    }
  } catch (const RunEnded& e) {
    s.status = e.status;
  }
  Leaves(machine, segment, log, &s);
  s.calls = machine.calls();
  return s;
}

// A program that gives up on a user who has gone away: the run ends once
// no input has come for so long (EndWhenIdle), however the program waits
// for a key; each input moves the end on, and a sooner end of the front
// end's comes first.
TEST(Waiting, TheIdleEndComesSoLongAfterTheLastInputHoweverTheProgramWaits) {
  struct Case {
    const char* what;
    std::vector<ScriptEvent> script;
    std::uint64_t until, ended;
    int status;
  } cases[] = {
      {"no input at all", {}, kForever, 2 * kS, 1},
      {"each key moves it on", {KeyAt(1 * kS, 'a'), KeyAt(2500 * kMs, 'b')}, kForever, 4500 * kMs, 1},
      {"--until comes sooner", {KeyAt(1 * kS, 'a')}, 1500 * kMs, 1500 * kMs, 0},
  };
  const char* const kWaits[] = {"a key read", "a loop of peeks", "WaitKey"};
  for (const Case& c : cases) {
    for (const char* wait : kWaits) {
      Headless front_end(c.script, 0, c.until);
      Machine machine({}, front_end);
      machine.EndWhenIdle(2 * kS, 1);
      int status = -1;
      try {
        for (;;) {
          Word code = 0;
          if (wait == kWaits[0]) machine.ReadKey();
          if (wait == kWaits[1] && machine.PeekKey(&code)) machine.ReadKey();
          if (wait == kWaits[2]) tazu::WaitKey();
        }
      } catch (const RunEnded& ended) {
        status = ended.status;
      }
      EXPECT_EQ(status, c.status) << c.what << ", " << wait;
      // A key is typed at the call that polls for it, a moment after its time.
      EXPECT_GE(machine.Now(), c.ended) << c.what << ", " << wait;
      EXPECT_LE(machine.Now(), c.ended + kEmptyPeekCost + kCallCost) << c.what << ", " << wait;
    }
  }
  // In real time a key read sleeps no longer than the idle end.
  class DeliveringHost : public SleepingHost {
    void Poll(Machine& machine) override {
      if (!typed && clock >= key_at) typed = true, machine.Deliver(Input::Key(keys::kEnter));
    }
  } host;
  host.key_at = 1 * kS;
  Machine machine({}, host);
  machine.EndWhenIdle(2 * kS, 1);
  EXPECT_EQ(machine.ReadKey(), keys::kEnter);
  EXPECT_THROW(machine.ReadKey(), RunEnded);
  EXPECT_EQ(machine.Now(), 3 * kS);
  EXPECT_EQ(machine.ended().status, 1);
}

TEST(Waiting, ARunOfStoresInOneCallIsTheStoresOneByOne) {
  struct Case {
    const char* name;
    Word segment, offset, count;
    std::uint64_t deadline;
  } cases[] = {
      {"a screen, a key typed in the middle", 0xB800, 0, 2000, kForever},
      {"the deadline in the middle", 0xB800, 0, 2000, 700 * kUs + 300},
      {"across the end of the segment", 0xB800, 0xFFF0, 16, kForever},
      {"a word astride the end of the segment", 0xB800, 0xFFF5, 8, kForever},
      {"across 1 MiB", 0xFFFF, 0x0008, 16, kForever},
      {"none", 0xB800, 0, 0, kForever},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Stores one_by_one = Store(How::one_by_one, c.segment, c.offset, c.count, c.deadline);
    for (How how : {How::words, How::lent, How::lent_in_part}) {
      SCOPED_TRACE(how == How::words ? "PokeWords" : how == How::lent ? "LendWords" : "LendWords, some made");
      Stores at_once = Store(how, c.segment, c.offset, c.count, c.deadline);
      EXPECT_EQ(at_once.memory, one_by_one.memory);
      EXPECT_EQ(at_once.now, one_by_one.now);
      EXPECT_EQ(at_once.calls, one_by_one.calls);
      EXPECT_EQ(at_once.keys, one_by_one.keys);
      EXPECT_EQ(at_once.status, one_by_one.status);
    }
  }
}

TEST(Waiting, MadeWordsCountsNoMoreThanWereLentAndOnlyOnce) {
  Headless front_end({}, 0);
  Machine machine({}, front_end);
  Word lent = 0;
  machine.LendWords(0xB800, 0, 4, &lent);
  ASSERT_EQ(lent, 4);
  std::uint64_t lent_at = machine.Now();
  machine.MadeWords(9);
  EXPECT_EQ(machine.Now(), lent_at + 3 * kCallCost);
  machine.MadeWords(2);  // nothing lent since
  EXPECT_EQ(machine.Now(), lent_at + 3 * kCallCost);
}

// The same for rows of fills one after another in memory, with calls not
// recorded: FillRows of them all, or FillWords row by row.
Stores Fill(bool at_once, Word segment, Word offset, Word count, Word rows, std::uint64_t deadline) {
  Headless front_end({KeyAt(10 * kUs + 500, keys::kEnter)}, 0);
  Machine machine({}, front_end);
  KeyLog log;
  machine.AddRecorder(&log);
  machine.SetDeadline(deadline, 5, "");
  auto stride = static_cast<Word>(2 * count);
  Stores s;
  try {
    if (at_once) {
      machine.FillRows(segment, offset, 0x1720, count, rows, stride);
    } else {
      for (Word row = 0; row < rows; ++row)
        machine.FillWords(segment, static_cast<Word>(offset + row * stride), 0x1720, count);
    }
  } catch (const RunEnded& e) {
    s.status = e.status;
  }
  Leaves(machine, segment, log, &s);
  return s;
}

TEST(Waiting, RowsOfFillsInOneCallAreTheFillsOneByOne) {
  struct Case {
    const char* name;
    Word segment, offset, count, rows;
    std::uint64_t deadline;
  } cases[] = {
      {"a screen, a key typed in the middle", 0xB800, 0, 80, 25, kForever},
      {"the deadline in the middle", 0xB800, 0, 80, 25, 12 * kUs + 300},
      {"across the end of the segment", 0xB800, 0xFFE0, 4, 8, kForever},
      {"across 1 MiB", 0xFFFF, 0x0008, 4, 8, kForever},
      {"more words than a count holds", 0xB800, 0, 0x8000, 3, kForever},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Stores by_rows = Fill(false, c.segment, c.offset, c.count, c.rows, c.deadline);
    Stores at_once = Fill(true, c.segment, c.offset, c.count, c.rows, c.deadline);
    EXPECT_EQ(at_once.memory, by_rows.memory);
    EXPECT_EQ(at_once.now, by_rows.now);
    EXPECT_EQ(at_once.keys, by_rows.keys);
    EXPECT_EQ(at_once.status, by_rows.status);
  }
}

}  // namespace
}  // namespace pc
