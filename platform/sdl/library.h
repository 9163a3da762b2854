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
  X(PauseAudioDevice) X(CloseAudioDevice) X(TLSCleanup) X(PushEvent)

struct Functions {
#define TAZU_SDL_MEMBER(name) decltype(&::SDL_##name) name = nullptr;
  TAZU_SDL_FUNCTIONS(TAZU_SDL_MEMBER)
#undef TAZU_SDL_MEMBER
};

inline constexpr const char* kLibrary = "libSDL2-2.0.so.0";

// The functions from the shared library `file`; false with a one-line
// reason when it cannot be loaded or lacks one of them. A library loaded
// stays loaded to the end of the process.
bool Load(const char* file, Functions* functions, std::string* error);

// SDL2's functions, loaded once for the whole process (from any thread);
// null with the reason when the host has no usable libSDL2.
const Functions* Loaded(std::string* error);

}  // namespace pc::sdl
