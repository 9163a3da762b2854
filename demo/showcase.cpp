// The showcase: the attribute chart, a menu and a form designed with MOX,
// the code it generates for them, the summary and the credits.
#include "chart.h"
#include "demo.h"
#include "tazu.h"
#include "texts.h"

namespace demo {

namespace {

void Chart() {
  const Colors& c = ColorScheme;
  tazu::WriteImage(0, 0, AttributeChart.data());
  tazu::DrawWindow(c.TextColor, 0, 4, 39, 7, 74, 0, 0, 0);
  tazu::Shadow(c.BackColor, 4, 39, 7, 74);
  tazu::WriteScreen(c.TextColor, 5, 41, DesignCaption);
  tazu::Delay(400);
  tazu::DrawWindow(c.TextColor, 0, 10, 6, 19, 42, 0, 0, 0);
  tazu::Shadow(c.AccentColor, 10, 6, 19, 42);
  tazu::WriteScreen(c.TextColor, 11, 8, GenerateCaption);
  tazu::WaitKey();
}

void Menu() {
  const Colors& c = ColorScheme;
  tazu::Cls(c.BackColor, 0, 0, 24, 79);
  tazu::Box(c.BorderColor, 2, 0, 0, 24, 79);
  tazu::Cls(c.TextColor, 6, 31, 18, 46);
  tazu::Box(c.PanelColor, 2, 6, 31, 18, 46);
  // Row 6 is the box's top edge, so the title must follow the box or be overdrawn by it.
  tazu::WriteScreen(c.HighlightColor, 6, 34, MenuTitle);
  tazu::WriteScreen(c.PanelColor, 8, 35, MenuOptions);
  tazu::WriteScreen(c.HighlightColor, 8, 34, MenuKeys);
  tazu::WriteScreen(c.NoteColor, 2, 3, FromThisCaption);
  tazu::Delay(300);
}

// Relies on Menu having run: the screen is not cleared, so Menu's outer frame stays, and the panel
// at columns 13-70 covers the menu's 31-46.
void Form() {
  const Colors& c = ColorScheme;
  tazu::Cls(c.PanelColor, 6, 13, 18, 70);
  tazu::Box(c.PanelColor, 2, 6, 13, 18, 70);
  tazu::WriteScreen(c.PanelColor, 8, 16, FormLabels);
  // Blanks Menu's caption first, so that no tail of it shows behind a shorter one.
  tazu::Cls(c.BackColor, 2, 3, 2, 40);
  tazu::WriteScreen(c.NoteColor, 2, 3, OrThisCaption);
  // The fields are runs of blanks, visible only by BarColor's background (30h, or 70h on
  // monochrome). The longest, 40 cells from column 27, ends at column 66, inside the border at 70.
  tazu::WriteChar(c.BarColor, 8, 27, 30, 0x20);
  tazu::WriteChar(c.BarColor, 10, 27, 40, 0x20);
  tazu::WriteChar(c.BarColor, 12, 27, 20, 0x20);
  tazu::WriteChar(c.BarColor, 14, 27, 20, 0x20);
  tazu::WriteChar(c.BarColor, 16, 27, 16, 0x20);
  tazu::Delay(300);
}

void GeneratedCode() {
  const Colors& c = ColorScheme;
  tazu::Cls(c.TextColor, 0, 0, 24, 79);
  tazu::Box(c.TextColor, 2, 0, 0, 24, 79);
  tazu::WriteScreen(c.TextColor, 2, 17, MenuListing);
  tazu::WriteScreen(c.HighlightColor, 1, 3, ToThisCaption);
  tazu::Delay(600);
  // Clears only rows 1-23 and columns 1-78, which keeps the frame for the second listing.
  tazu::Cls(c.TextColor, 1, 1, 23, 78);
  tazu::WriteScreen(c.HighlightColor, 1, 3, OrThisCodeCaption);
  // Shares row 1 with the caption, which has columns 3-16, 14 characters, before the listing
  // begins.
  tazu::WriteScreen(c.TextColor, 1, 17, FormListing);
  tazu::Delay(600);
}

// Opens over the form listing without clearing the screen, so the code stays visible around the
// window.
void Summary() {
  const Colors& c = ColorScheme;
  tazu::DrawWindow(c.BarColor, 0, 10, 25, 14, 54, 1, 0, 1);
  tazu::WriteScreen(c.BarColor, 12, 27, SummaryText);
  tazu::WaitKey();
}

void Closing() {
  const Colors& c = ColorScheme;
  tazu::Cls(c.TextColor, 0, 0, 24, 79);
  tazu::Box(c.TextColor, 2, 0, 0, 24, 79);
  tazu::WriteScreen(c.TextColor, 2, 2, Credits);
  tazu::WriteScreen(c.TextColor, 23, 37, PromptText);
  tazu::WaitKey();
}

}  // namespace

// The order matters, as Form and Summary draw on what the scene before them left.
void ShowcaseScenes() {
  Chart();
  Menu();
  Form();
  GeneratedCode();
  Summary();
  Closing();
}

}  // namespace demo
