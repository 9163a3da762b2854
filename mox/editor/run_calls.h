// What RunNAME runs, on the library: a menu's MouseMenu and a form's
// Fields with the arrays the generated code fills, so that Try out and
// `mox run` run exactly what the generated program runs.
#pragma once

#include <string>
#include <vector>

#include "codegen.h"

namespace mox {

// MouseMenu on the menu of `call`: the option chosen, from 1; 0 when the
// user gave up.
int RunMenuCall(const RunCall& call);

// Fields on the form of `call`, each field's buffer holding the text in
// *values first (none where there are fewer; code page 437, cut to the
// field's length) and then what the user left there. The key that ended
// the form: its exit key or Esc.
unsigned RunFormCall(const RunCall& call, std::vector<std::string>* values);

}  // namespace mox
