/*
 * Writes a design out in the format its path's name asks for, by one of three ways: generated
 * code, a picture, or encoded bytes. Export turns away whatever IsExport does not list before it
 * writes anything. ExportLoss only words what a format drops and touches no file.
 */
#include "export.h"

#include "codegen.h"
#include "mox/formats/picture.h"

namespace mox {

bool IsExport(Format format) {
  return format == Format::txt || format == Format::utf8_ans || format == Format::png || format == Format::c;
}

std::string ExportLoss(Format format, const Design& design, const Extras& extras, int first_row) {
  const bool runs = !extras.menus.empty() || !extras.forms.empty();
  switch (format) {
    case Format::txt:
      return runs ? "it keeps no colours, menus or forms" : "it keeps no colours";
    case Format::utf8_ans:
      return runs ? "it keeps no menus or forms, and MOX cannot read it back" : "MOX cannot read it back";
    case Format::png:
      return "a picture, which MOX cannot read back";
    case Format::c:
      // The rows are named only when the view is not the whole design: with 25 rows to a screen,
      // first_row 10 gives "rows 10-34".
      if (first_row == 0 && design.canvas.rows <= kScreenRows) return "code, which MOX cannot read back";
      return "the code of rows " + std::to_string(first_row) + "-" +
             std::to_string(first_row + kScreenRows - 1) + " only, which MOX cannot read back";
    default:
      return {};
  }
}

bool Export(const Design& design, const Extras& extras, const std::string& path, int first_row, bool check,
            std::string* error) {
  Format format;
  if (!FormatOfName(path, &format) || !IsExport(format)) {
    *error = "cannot export '" + path + "': MOX exports .txt, .utf8.ans, .png and .c";
    return false;
  }
  if (format == Format::c) {
    Generated generated;
    // Each step runs only if the one before it succeeded, so code that fails its check leaves both
    // the header and the code file unwritten.
    return Generate(design.canvas, extras, first_row, path, &generated, error) &&
           (!check || CheckCalls(generated.calls, ViewOf(design.canvas, first_row), error)) &&
           WriteWholeFile(HeaderPath(path), generated.header, error) && WriteWholeFile(path, generated.code, error);
  }
  if (format == Format::png) {
    if (!PicturesBuiltIn()) return WritePicture(path, {}, 1, error);  // which says so
    const std::optional<pc::render::Font> font = FontFor(design, "", error);
    // Without a font nothing is drawn, and the error is the one FontFor was given to fill.
    return font && WritePicture(path, DesignPicture(design, *font), 1, error);
  }
  std::string bytes;
  int replaced = 0;
  EncodeDesign(design, format, AnsProfile::safe, &bytes, &replaced);
  return WriteWholeFile(path, bytes, error);
}

}  // namespace mox
