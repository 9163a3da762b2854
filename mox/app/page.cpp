#include "page.h"

#include <cstdlib>

#include "editor.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// A file written is handed to the page, which offers it as a download.
EM_JS(void, mox_offer_download, (const char* path), {
  var name = UTF8ToString(path);
  if (Module['onDownload']) Module['onDownload'](name.split('/').pop(), FS.readFile(name));
});

// The path of a file the page offers, as a string MOX frees; 0 when none.
EM_JS(char*, mox_take_offered, (), {
  var path = Module['takeOffered'] ? Module['takeOffered']() : "";
  return path ? allocateUTF8(path) : 0;
});
#endif

namespace mox::app {

namespace {

Editor* g_served = nullptr;

}  // namespace

void OfferDownload(const std::string& path) {
#ifdef __EMSCRIPTEN__
  mox_offer_download(path.c_str());
#else
  (void)path;
#endif
}

std::string TakeOffered() {
#ifdef __EMSCRIPTEN__
  char* path = mox_take_offered();
  if (path == nullptr) return {};
  std::string taken = path;
  std::free(path);
  return taken;
#else
  return {};
#endif
}

ServedToPage::ServedToPage(Editor& editor) { g_served = &editor; }
ServedToPage::~ServedToPage() { g_served = nullptr; }

#ifdef __EMSCRIPTEN__
// What the page calls as it goes away, while the program waits (the
// page's script and the program take turns, so never in the middle of a
// command).
extern "C" EMSCRIPTEN_KEEPALIVE int mox_unsaved() { return g_served && g_served->Unsaved() ? 1 : 0; }
extern "C" EMSCRIPTEN_KEEPALIVE void mox_keep_aside() {
  if (g_served) g_served->KeepAside();
}
#endif

}  // namespace mox::app
