// The title screen's logo: the letters MOX in block strokes with their
// shading, inside a block frame with its shadow. Two Texts of 42-character
// lines, written at column 18 from rows 2 and 9.
#pragma once

namespace demo {

extern const char* const LogoTop;     // rows 2-8
extern const char* const LogoBottom;  // rows 9-16

}  // namespace demo
