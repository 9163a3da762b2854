// The designs `mox run`'s tests run, made with the editor's commands and
// saved as MOX saves them (the .bin and its side file), once a test
// process: a window with a menu and a form below it, and variants.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "mox/editor/document.h"
#include "mox/editor/sidefile.h"
#include "mox/formats/files.h"
#include "support/subprocess.h"

namespace mox::testing {

inline void Text(Document& d, int row, int column, const std::string& text, std::uint8_t attribute) {
  for (std::size_t i = 0; i < text.size(); ++i)
    d.Write(row, column + static_cast<int>(i), static_cast<std::uint8_t>(text[i]), attribute, false);
}

// On blue, a window with a shadow holding the menu "Load a file", "Save
// it", "Quit" (key letters L, S, Q in yellow; the bar spans columns
// 22-43 of rows 5-7), and a form of three fields, each a label in black
// on grey and its field of white on blue: "Name:" (20), "City:" (12),
// "Age:" (3, digits), ending with F10.
inline Document MenuAndForm() {
  Document d;
  d.SetBackground(1);
  d.MakeWindow({3, 20, 9, 45}, 0, 0x1F, false, false, true);
  Text(d, 3, 28, " Choose ", 0x1E);
  const char* options[] = {"Load a file", "Save it", "Quit"};
  for (int i = 0; i < 3; ++i) {
    Text(d, 5 + i, 23, options[i], 0x1F);
    Text(d, 5 + i, 23, std::string(1, options[i][0]), 0x1E);
  }
  d.AddMenu(MenuFromBlock(d.canvas(), {5, 22, 7, 43}));
  d.MakeWindow({12, 10, 18, 60}, 1, 0x70, false, false, false);
  const char* labels[] = {"Name:", "City:", "Age:"};
  const int lengths[] = {20, 12, 3};
  for (int i = 0; i < 3; ++i) {
    Text(d, 14 + i, 13, labels[i], 0x70);
    Text(d, 14 + i, 19, std::string(static_cast<std::size_t>(lengths[i]), ' '), 0x1F);
  }
  Form form = FormFromBlock(d.canvas(), {14, 12, 16, 58});
  EXPECT_EQ(form.fields.size(), 3u);
  if (form.fields.size() == 3) form.fields[2].kind = FieldKind::number;
  d.AddForm(form);
  return d;
}

// Saved into the test process's folder as NAME.bin and NAME.mox; the path of the .bin.
inline std::string Saved(const std::string& name, const Canvas& canvas, const Extras& extras) {
  const std::string path = tazu::testing::TempPath(name + ".bin");
  Design design;
  design.canvas = canvas;
  std::string bytes, error;
  int replaced = 0;
  EXPECT_TRUE(EncodeDesign(design, Format::bin, AnsProfile::safe, &bytes, &replaced));
  EXPECT_TRUE(WriteWholeFile(path, bytes, &error)) << error;
  EXPECT_TRUE(SaveSideFile(SideFilePath(path), extras, &error)) << error;
  return path;
}

struct RunDesigns {
  std::string menu_and_form;     // above
  std::string form_ends_on_esc;  // its form alone, ending with Esc
  std::string plain;             // the windows and texts alone
  std::string twin_labels;       // the form's labels "Name:" and "Name?"
  std::string nameless_label;    // its second label "***:"
  std::string tall;              // 30 rows, the menu moved to rows 26-28
};

inline const RunDesigns& Designs() {
  static const RunDesigns designs = [] {
    const Document d = MenuAndForm();
    RunDesigns out;
    out.menu_and_form = Saved("menu-and-form", d.canvas(), d.extras());
    Extras extras = d.extras();
    extras.menus.clear();
    extras.forms[0].exit_key = kKeyEsc;
    out.form_ends_on_esc = Saved("form-esc", d.canvas(), extras);
    Extras plain = d.extras();
    plain.menus.clear(), plain.forms.clear();
    out.plain = Saved("plain", d.canvas(), plain);
    Document twins = MenuAndForm();
    Text(twins, 15, 13, "Name?", 0x70);
    out.twin_labels = Saved("twins", twins.canvas(), d.extras());
    Document nameless = MenuAndForm();
    Text(nameless, 15, 13, "***: ", 0x70);
    out.nameless_label = Saved("nameless", nameless.canvas(), d.extras());
    Canvas tall = d.canvas();
    tall.Resize(30, MakeCell(' ', 0x17));
    Extras moved = d.extras();
    for (int row = 5; row <= 7; ++row)
      for (int column = 0; column < kColumns; ++column) tall.at(row + 21, column) = tall.at(row, column);
    moved.menus[0] = MenuFromBlock(tall, {26, 22, 28, 43});
    moved.frames.clear();
    out.tall = Saved("tall", tall, moved);
    return out;
  }();
  return designs;
}

}  // namespace mox::testing
