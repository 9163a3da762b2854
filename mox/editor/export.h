// A design written to a file MOX does not keep it in: .txt, .utf8.ans,
// .png and .c. An export writes the file and leaves the design, and the
// file it is kept in, as they were.
#pragma once

#include <string>

#include "extras.h"
#include "mox/formats/files.h"

namespace mox {

bool IsExport(Format format);

// What the file leaves out, as the editor says it: "it keeps no colours",
// "MOX cannot read it back", ...
std::string ExportLoss(Format format, const Design& design, const Extras& extras, int first_row);

// The design written so: .txt and .utf8.ans as mox convert writes them,
// .png drawn as the window draws it, .c the code of the 25 rows in view
// from first_row (named after the file) with its header beside it
// (HeaderPath), run on the library in a headless run of its own when
// `check` is set. False with a one-line error.
bool Export(const Design& design, const Extras& extras, const std::string& path, int first_row, bool check,
            std::string* error);

}  // namespace mox
