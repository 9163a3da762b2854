// The unsaved work on a design, kept aside by each editor on its own while
// it runs (state.h names it), so that after a crash or a kill it is offered
// back when the same file is opened again, and no editor's save or refusal
// removes another live editor's.
#pragma once

#include <string>
#include <vector>

#include "document.h"

namespace mox {

// This editor's autosave of a design ("" for a design not yet named): a
// .bin in the state folder's autosave/. Empty when there is no state folder.
std::string AutosavePath(const std::string& design_path);

// The autosaves of a design that editors now gone left (a kill, a crash),
// newest first: the work to offer back.
std::vector<std::string> KeptAutosaves(const std::string& design_path);
// A kept autosave taken back becomes this editor's own (`own`, renamed),
// so that nothing of it is lost meanwhile. False when it has gone.
bool TakeOverAutosave(const std::string& kept, const std::string& own);

// The design's cells and what it keeps beside them, written whole (the
// .bin and its .mox, private); the folder is made when it is not there.
bool WriteAutosave(const std::string& autosave, const Document& document, std::string* error);
// False when there is none or it cannot be read (the message says which).
bool ReadAutosave(const std::string& autosave, Document* document, std::string* error);
void RemoveAutosave(const std::string& autosave);

}  // namespace mox
