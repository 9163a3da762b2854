#include "sdl/library.h"

#include <dlfcn.h>

namespace pc::sdl {

bool Load(const char* file, Functions* functions, std::string* error) {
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
  return true;
}

const Functions* Loaded(std::string* error) {
  struct Once {
    Once() { ok = Load(kLibrary, &functions, &error); }
    Functions functions;
    std::string error;
    bool ok;
  };
  static const Once once;
  if (!once.ok) {
    *error = once.error;
    return nullptr;
  }
  return &once.functions;
}

}  // namespace pc::sdl
