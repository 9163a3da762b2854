// The web front end: the program in a page, compiled to WebAssembly. The
// page's side (canvas, keys, Web Audio) is library_web.js and page.js.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/frontend.h"
#include "render/font.h"

namespace pc {

struct WebConfig {
  bool sound = true;  // false (--no-sound): the page stays silent
};

// Null with a one-line error when the page has no font.
std::unique_ptr<FrontEnd> MakeWeb(const WebConfig& config, std::string* error);

namespace web {

// The console font the page fetched (font.psf beside the page).
std::optional<render::Font> PageFont(std::string* error);

}  // namespace web

}  // namespace pc
