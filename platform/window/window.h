// The window front end: the renderer's picture of the screen in an SDL2
// window, keys and the mouse from it, in real time.
#pragma once

#include <memory>
#include <string>

#include "core/frontend.h"
#include "render/font.h"
#include "window/layout.h"

namespace pc {

struct WindowConfig {
  bool mouse = false;                  // the mouse for the machine's mouse driver
  const render::Font* font = nullptr;  // the console font to draw with
  std::string title = "tazu";          // the program's name
  window::Scale scale = window::Scale::sharp;
  bool gpu = false;                    // SDL's accelerated renderer, not its software one
};

// Null with a one-line error when there is no display or no font.
std::unique_ptr<FrontEnd> MakeWindow(const WindowConfig& config, std::string* error);

}  // namespace pc
