/*
 * Binds SDL2's functions at run time and shares one loaded copy among the parts that use it. Load
 * resolves names into a local table and hands it over only when complete. Take and LetGo count
 * users under one lock, so the first loads the library and the last quits SDL and unloads it.
 */
#include "sdl/library.h"

#include <dlfcn.h>

#include <mutex>

namespace pc::sdl {

bool Load(const char* file, Functions* functions, void** handle, std::string* error) {
  void* library = dlopen(file, RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    const char* why = dlerror();
    *error = why ? why : std::string("cannot load ") + file;
    return false;
  }
  Functions found;
  const char* missing = nullptr;
#define TAZU_SDL_FIND(name)                                                                \
  found.name = reinterpret_cast<decltype(found.name)>(dlsym(library, "SDL_" #name)); \
  if (!found.name && !missing) missing = "SDL_" #name;
  TAZU_SDL_FUNCTIONS(TAZU_SDL_FIND)
#undef TAZU_SDL_FIND
  if (missing) {
    *error = std::string(file) + " has no " + missing;
    dlclose(library);
    return false;
  }
  *functions = found;
  *handle = library;
  return true;
}

namespace {

struct Taken {
  std::mutex lock;
  Functions functions;
  void* handle = nullptr;
  int parts = 0;
};

Taken& State() {
  static Taken taken;
  return taken;
}

}  // namespace

const Functions* Take(std::string* error) {
  Taken& taken = State();
  std::lock_guard<std::mutex> hold(taken.lock);
  if (taken.parts == 0 && !Load(kLibrary, &taken.functions, &taken.handle, error)) return nullptr;
  ++taken.parts;
  return &taken.functions;
}

void LetGo() {
  Taken& taken = State();
  std::lock_guard<std::mutex> hold(taken.lock);
  // A LetGo without a Take does nothing. With two parts, the first call brings the count from 2 to
  // 1 and returns with the library still loaded.
  if (taken.parts == 0 || --taken.parts > 0) return;
  // SDL's own state goes with it; the next Take starts afresh.
  taken.functions.Quit();
  dlclose(taken.handle);
  taken.handle = nullptr;
  taken.functions = Functions{};
}

}  // namespace pc::sdl
