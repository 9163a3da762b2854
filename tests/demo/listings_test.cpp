// The code the demonstration advertises draws what it shows: the menu and
// form screens of its showcase, drawn by a C99 program with the listings'
// calls (MouseMenu, Fields), against the demonstration's own screens.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "demo/demo_trace.h"

namespace tazu::testing {
namespace {

// A blank shows only its background: its foreground colour does not show.
bool LookAlike(const TraceFrame& a, const TraceFrame& b, int row, int column) {
  if (a.Cell(row, column) == b.Cell(row, column)) return true;
  auto blank = [](std::uint8_t c) { return c == 0x20 || c == 0x00 || c == 0xFF; };
  return blank(a.Char(row, column)) && blank(b.Char(row, column)) &&
         (a.Attr(row, column) & 0xF0) == (b.Attr(row, column) & 0xF0);
}

// The Cells that look different, as "row:column demo/listing" lines.
std::string Differences(const TraceFrame& demo, const TraceFrame& listing) {
  std::ostringstream out;
  for (int r = 0; r < 25; ++r)
    for (int c = 0; c < 80; ++c)
      if (!LookAlike(demo, listing, r, c))
        out << r << ":" << c << " " << std::hex << demo.Cell(r, c) << "/" << listing.Cell(r, c) << std::dec
            << "\n";
  return out.str();
}

struct Screens {
  const char* name;
  std::vector<std::string> machine;  // options of both runs
  std::uint8_t bar;
};
void PrintTo(const Screens& run, std::ostream* os) { *os << run.name; }

class Listings : public ::testing::TestWithParam<Screens> {
 protected:
  void SetUp() override {
    const Screens& p = GetParam();
    demo_ = &Demo(p.machine);
    std::vector<std::string> args = p.machine;
    for (const char* a : {"--auto-key", "0", "--keys", "1=Enter,2=F10"}) args.push_back(a);
    const TracedRun& run = RunTraced(LISTINGS_PATH, args);
    ASSERT_EQ(run.error, "") << run.result.err;
    ASSERT_EQ(run.trace.status, 0) << run.result.err;
    listing_ = &run.trace;
  }
  // The screen shown just before the key at `seconds`: the menu or form waiting.
  const TraceFrame& Waiting(double seconds) const {
    int i = listing_->ShownAt(static_cast<std::uint64_t>(seconds * kS) - 1);
    EXPECT_GE(i, 0);
    return At(*listing_, i);
  }
  const TraceFrame& DemoScreen(int row, int column, const std::string& text) const {
    int i = demo_->Find([&](const TraceFrame& f) { return f.Shows(row, column, text); });
    EXPECT_GE(i, 0) << text;
    return At(*demo_, i);
  }
  const Trace* demo_ = nullptr;
  const Trace* listing_ = nullptr;
};

TEST_P(Listings, TheMenuLooksAsTheDemonstrationsButForItsBarOnTheFirstOption) {
  const TraceFrame& demo = DemoScreen(2, 3, "Using MOX you can go from this:");
  TraceFrame listing = Waiting(1);
  ASSERT_TRUE(listing.Shows(8, 34, "Load File")) << listing.Picture();
  for (int c = 32; c <= 44; ++c) {
    EXPECT_EQ(listing.Attr(8, c), GetParam().bar) << c;
    EXPECT_EQ(listing.Char(8, c), demo.Char(8, c)) << c;
    // Past the bar, the screens are held against each other.
    listing.cells[static_cast<std::size_t>(8 * 160 + c * 2 + 1)] = demo.Attr(8, c);
  }
  EXPECT_EQ(Differences(demo, listing), "") << demo.Picture() << listing.Picture();
}

TEST_P(Listings, TheFormLooksAsTheDemonstrations) {
  const TraceFrame& demo = DemoScreen(2, 3, "Or this: ");
  const TraceFrame& listing = Waiting(2);
  ASSERT_TRUE(listing.Shows(16, 16, "Telephone:")) << listing.Picture();
  EXPECT_EQ(Differences(demo, listing), "") << demo.Picture() << listing.Picture();
  // The form waits with the cursor in its first field, an underline.
  EXPECT_EQ(listing.row, 8);
  EXPECT_EQ(listing.column, 27);
  EXPECT_EQ(listing.cursor, GetParam().bar == 0x70 ? 0x0B0C : 0x0607);
}

INSTANTIATE_TEST_SUITE_P(Adapters, Listings,
                         ::testing::Values(Screens{"vga", {}, 0x30},
                                           Screens{"mda", {"--adapter", "mda"}, 0x70},
                                           Screens{"cga_snow", {"--adapter", "cga", "/S"}, 0x30}),
                         [](const ::testing::TestParamInfo<Screens>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace tazu::testing
