// The window front end: the renderer's picture of the screen in an SDL2
// window, keys and the mouse from it, in real time.
#pragma once

#include <memory>
#include <string>

#include "core/frontend.h"
#include "startup/options.h"

namespace pc {

// Null with a one-line error when there is no display or no font.
std::unique_ptr<FrontEnd> MakeWindow(const Options& options, std::string* error);

}  // namespace pc
