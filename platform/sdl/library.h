// SDL2 loaded at run time: the functions the window and the sound call,
// found in the host's libSDL2 the first time a part asks for them.
#pragma once

#include <SDL.h>

#include <string>

namespace pc::sdl {

// Each function by its name without "SDL_", with SDL's own declaration.
#define TAZU_SDL_FUNCTIONS(X)                                                                                   \
  X(SetHint) X(InitSubSystem) X(QuitSubSystem) X(GetError) X(getenv) X(GetCurrentVideoDriver)                     \
  X(GetDisplayUsableBounds) X(CreateWindow) X(DestroyWindow) X(SetWindowMinimumSize) X(GetWindowSize)             \
  X(GetWindowFlags) X(SetWindowFullscreen) X(StopTextInput) X(ShowCursor) X(CreateRenderer) X(DestroyRenderer)    \
  X(GetRendererOutputSize) X(SetRenderDrawColor) X(RenderClear) X(RenderCopy) X(RenderPresent) X(CreateTexture)   \
  X(DestroyTexture) X(LockTexture) X(UnlockTexture) X(PollEvent) X(WaitEventTimeout) X(OpenAudioDevice)           \
  X(PauseAudioDevice) X(CloseAudioDevice) X(TLSCleanup) X(PushEvent) X(Quit)

struct Functions {
#define TAZU_SDL_MEMBER(name) decltype(&::SDL_##name) name = nullptr;
  TAZU_SDL_FUNCTIONS(TAZU_SDL_MEMBER)
#undef TAZU_SDL_MEMBER
};

inline constexpr const char* kLibrary = "libSDL2-2.0.so.0";

// The functions from the shared library `file`, and its handle for
// dlclose; false with a one-line reason when it cannot be loaded or lacks
// one of them.
bool Load(const char* file, Functions* functions, void** handle, std::string* error);

// SDL2's functions for a part that uses it (the window, the sound), from
// any thread: loaded by the first part that takes them; null with the
// reason when the host has no usable libSDL2. Each Take that succeeded is
// let go once the part is done with SDL (every subsystem it started quit,
// no device or thread of SDL's left): when the last part lets go the
// library is unloaded, and those under it that can be (ALSA's; not
// libpulse, which never unloads, so the sound's probe keeps SDL from
// being loaded at all where no device answers), and loaded again by the
// next Take.
const Functions* Take(std::string* error);
void LetGo();

}  // namespace pc::sdl
