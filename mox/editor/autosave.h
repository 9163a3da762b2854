// The unsaved work on a design, kept aside while MOX runs, so that after a
// crash or a kill it is offered back when the same file is opened again.
#pragma once

#include <string>

#include "document.h"

namespace mox {

// The autosave of a design ("" for a design not yet named): a .bin in
// $XDG_STATE_HOME/mox/autosave (else ~/.local/state/mox/autosave) named
// after the design's absolute path. Empty when there is no such folder to
// be had (neither variable is set).
std::string AutosavePath(const std::string& design_path);

// The design's cells and what it keeps beside them, written whole (the
// .bin and its .mox); the folder is made when it is not there.
bool WriteAutosave(const std::string& autosave, const Document& document, std::string* error);
// False when there is none or it cannot be read (the message says which).
bool ReadAutosave(const std::string& autosave, Document* document, std::string* error);
bool AutosaveExists(const std::string& autosave);
void RemoveAutosave(const std::string& autosave);

}  // namespace mox
