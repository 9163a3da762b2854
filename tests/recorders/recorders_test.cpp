// The recorders on a machine of their own: the trace's lines and
// arguments, the WAV as it is written, and what a file that fails says.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "recorders/recording_file.h"
#include "recorders/trace.h"
#include "recorders/wav.h"
#include "support/machine_fixture.h"
#include "support/subprocess.h"
#include "support/wav_reader.h"
#include "tazu.h"

namespace pc {
namespace {

using tazu::testing::ReadFile;
using tazu::testing::TempPath;

constexpr std::uint64_t kSecond = 1'000'000'000ull;

std::vector<std::string> g_reports;
void Keep(const std::string& message) { g_reports.push_back(message); }

class RecorderTest : public tazu::testing::MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    g_reports.clear();
    RecordingFile::SetReport(Keep);
  }
  void TearDown() override {
    machine_.reset();  // before the recorders go
    RecordingFile::SetReport(nullptr);
  }
};

TEST_F(RecorderTest, TraceArgumentsAreUtf8WhereTheyAre) {
  struct Case {
    const char* arg;
    const char* json;
  } cases[] = {
      {"\xC3\xA9", "\"\xC3\xA9\""},                                      // é
      {"\xF0\x9F\x98\x80", "\"\xF0\x9F\x98\x80\""},                      // an emoji, four bytes
      {"\xE9", "\"\\u00e9\""},                                           // é in Latin-1: no UTF-8
      {"\xC3", "\"\\u00c3\""},                                           // a sequence cut short
      {"\xC0\xAF", "\"\\u00c0\\u00af\""},                                // overlong
      {"\xED\xA0\x80", "\"\\u00ed\\u00a0\\u0080\""},                     // a surrogate
      {"\xF4\x90\x80\x80", "\"\\u00f4\\u0090\\u0080\\u0080\""},          // past U+10FFFF
      {"a\"b\\c\x01\x7F", "\"a\\\"b\\\\c\\u0001\\u007f\""},
      {"\xC3\xA9\xE9\xC3\xA9", "\"\xC3\xA9\\u00e9\xC3\xA9\""},
  };
  for (const Case& c : cases) {
    std::string path = TempPath("args.jsonl"), error;
    std::unique_ptr<Trace> trace = Trace::Open(path, &error);
    ASSERT_TRUE(trace) << error;
    std::string program = "program", arg = c.arg;
    trace->Start(machine(), c.arg, {program.data(), arg.data()});
    ASSERT_TRUE(trace->End(machine(), 0, &error)) << error;
    std::string first = ReadFile(path).substr(0, ReadFile(path).find('\n'));
    // The program's name (which stands for the first argument) and an argument.
    EXPECT_EQ(first.substr(first.find("\"args\":[") + 8), std::string(c.json) + "," + c.json + "]}") << c.json;
  }
}

// A reader following the file sees whole lines only: every line as it
// comes when asked, or blocks of them.
TEST_F(RecorderTest, TraceLinesAreWrittenWhole) {
  for (bool each : {true, false}) {
    std::string path = TempPath("whole.jsonl"), error;
    std::unique_ptr<Trace> trace = Trace::Open(path, &error);
    ASSERT_TRUE(trace) << error;
    trace->FlushEachLine(each);
    machine().AddRecorder(trace.get());
    trace->Start(machine(), "program", {});
    std::size_t seen = 0;
    for (unsigned i = 0; i < 40; ++i) {
      tazu::WriteScreen(0x1F, i % 25, 0, "a line");
      tazu::Timer(0);  // a frame
      tazu::Sound(440, 1);
      std::string text = ReadFile(path);
      if (each) {
        EXPECT_GT(text.size(), seen) << "line " << i;
      }
      if (!text.empty()) {
        EXPECT_EQ(text.back(), '\n') << text.size() << " bytes";
      }
      seen = text.size();
    }
    EXPECT_GT(seen, 64u * 1024);
    ASSERT_TRUE(trace->End(machine(), 0, &error)) << error;
    Boot();
  }
}

// The WAV on disk is valid while the run goes, and holds the sound so far.
TEST_F(RecorderTest, WavIsWrittenAsTheRunGoes) {
  std::string path = TempPath("going.wav"), error;
  std::unique_ptr<Wav> wav = Wav::Open(path, &error);
  ASSERT_TRUE(wav) << error;
  machine().AddRecorder(wav.get());
  EXPECT_EQ(tazu::testing::ReadWav(ReadFile(path)).problem, "");  // empty, and valid from the start
  tazu::SpeakerOn();
  tazu::SetTone(440);
  tazu::Delay(300);  // three seconds of a tone
  tazu::testing::WavFile during = tazu::testing::ReadWav(ReadFile(path));
  EXPECT_EQ(during.problem, "");
  EXPECT_GE(during.samples.size(), 2u * Wav::kRate);
  EXPECT_TRUE(during.Loud());
  tazu::SpeakerOff();
  ASSERT_TRUE(wav->Finish(machine(), &error)) << error;
  tazu::testing::WavFile after = tazu::testing::ReadWav(ReadFile(path));
  EXPECT_EQ(after.problem, "");
  EXPECT_NEAR(double(after.samples.size()), machine().Now() * 22050e-9, 1.0);
  EXPECT_TRUE(g_reports.empty());
}

// At the most a WAV can hold, the file stops, whole, and says so once;
// ten days of machine time do not wrap the count of samples.
TEST_F(RecorderTest, WavStopsWhereItIsFull) {
  std::string path = TempPath("full.wav"), error;
  std::unique_ptr<Wav> wav = Wav::Open(path, &error, 100'000);
  ASSERT_TRUE(wav) << error;
  machine().AddRecorder(wav.get());
  tazu::SpeakerOn();
  tazu::SetTone(440);
  machine().SetDeadline(kForever, 0, "");
  machine().JumpTo(10 * 86400 * kSecond);
  tazu::Timer(0);
  tazu::SpeakerOff();
  ASSERT_TRUE(wav->Finish(machine(), &error)) << error;
  tazu::testing::WavFile read = tazu::testing::ReadWav(ReadFile(path));
  EXPECT_EQ(read.problem, "");
  EXPECT_EQ(read.samples.size(), 100'000u);
  EXPECT_EQ(g_reports,
            std::vector<std::string>{"--wav: '" + path + "' is full (a WAV holds at most 4 GiB): the rest of the run is not in it"});
  // The most: the RIFF size (36 bytes of header and the samples) still fits in 32 bits.
  EXPECT_LE(36 + Wav::kMostSamples * 2, 0xFFFFFFFFull);
  EXPECT_GT(36 + (Wav::kMostSamples + 1) * 2, 0xFFFFFFFFull);
}

TEST_F(RecorderTest, AFileThatFailsSaysWhyOnce) {
  std::string error;
  std::unique_ptr<RecordingFile> file = RecordingFile::Open("--trace", "/dev/full", &error);
  ASSERT_TRUE(file) << error;
  file->FlushEach(true);
  file->Write("a line\n");
  EXPECT_TRUE(file->failed());
  file->Write("another\n");
  EXPECT_FALSE(file->Close(&error));
  EXPECT_EQ(error, "--trace: writing '/dev/full' failed: No space left on device");
  EXPECT_EQ(g_reports, std::vector<std::string>{error});
}

}  // namespace
}  // namespace pc
