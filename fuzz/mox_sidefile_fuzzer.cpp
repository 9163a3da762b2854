// A design's side file (FILE.mox) on any bytes, for a screen and for the
// tallest canvas.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz.h"
#include "mox/editor/codegen.h"
#include "mox/editor/sidefile.h"

namespace {

// What a read promises, whichever way it went.
bool Check(std::string_view text, const mox::Canvas& canvas) {
  mox::Extras extras;
  extras.background = 0x42;
  std::string error;
  if (!mox::ReadSideFile(text, canvas, &extras, &error)) {
    // Its own words: what it quotes of the input is escaped, a NUL too.
    FUZZ_CHECK(fuzz::OneLine(error, ""));
    FUZZ_CHECK(error.rfind("line ", 0) == 0);
    FUZZ_CHECK(extras.background == 0x42 && extras.frames.empty());
    return false;
  }
  // Nothing the generated code cannot carry: counts MouseMenu and Fields
  // hold, help lines their row shows, C strings whole.
  for (const mox::Menu& m : extras.menus)
    FUZZ_CHECK(mox::Problem(m, canvas).empty() && m.options.size() <= mox::kMostOptions);
  for (const mox::Form& f : extras.forms) {
    FUZZ_CHECK(mox::Problem(f, canvas).empty() && f.fields.size() <= mox::kMostFields);
    for (const mox::FormField& field : f.fields)
      FUZZ_CHECK(field.help.size() <= mox::kLongestHelp && field.help.find('\0') == std::string::npos);
  }
  for (const mox::Frame& f : extras.frames) {
    FUZZ_CHECK(f.rect.top >= 0 && f.rect.top <= f.rect.bottom && f.rect.bottom < canvas.rows);
    FUZZ_CHECK(f.rect.left >= 0 && f.rect.left <= f.rect.right && f.rect.right < mox::kColumns &&
               f.type < 12);
  }
  // The frames drawn as their commands draw them, whatever is read draws
  // exactly in generated code.
  mox::Document document(mox::Design{canvas, {}, {}, {}});
  for (const mox::Frame& f : extras.frames) {
    switch (f.kind) {
      case mox::Frame::Kind::box:
        document.DrawBox(f.rect, f.type, f.attribute);
        break;
      case mox::Frame::Kind::window:
        document.MakeWindow(f.rect, f.type, f.attribute, f.explode, f.sound, f.shadow);
        break;
      case mox::Frame::Kind::shadow:
        document.DrawShadow(f.rect, f.attribute);
        break;
    }
  }
  // A menu bar or fields the user could not see are refused, by name.
  std::string unseen;
  for (const mox::RunCall& call : mox::PlanRun(document.canvas(), extras, 0))
    if (unseen.empty()) unseen = mox::Unseen(call, document.canvas(), 0);
  mox::Generated generated;
  FUZZ_CHECK(mox::Generate(document.canvas(), extras, 0, "Fuzz", &generated, &error) == unseen.empty());
  FUZZ_CHECK(unseen.empty() || error == unseen);

  // What is read is written so that it reads back the same.
  const std::string written = mox::WriteSideFile(extras);
  mox::Extras again;
  FUZZ_CHECK(mox::ReadSideFile(written, canvas, &again, &error));
  FUZZ_CHECK(mox::WriteSideFile(again) == written);
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  mox::Canvas screen, tallest;
  tallest.Resize(mox::kMostRows);
  const bool on_screen = Check(text, screen), on_tallest = Check(text, tallest);
  FUZZ_CHECK(!on_screen || on_tallest);  // what fits a screen fits the tallest canvas
  return 0;
}
