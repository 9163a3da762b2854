// The window front end: the picture drawn by the renderer, spread with
// sharp pixels over the window's 4:3 area by SDL's software renderer (a
// GPU only on request); input read
// during the program's platform calls; waits spent blocked on SDL's event
// queue until the next moment something is due (a frame, a turn of the
// blink, the end of the wait), so a program waiting at a prompt costs
// nothing to speak of.
#include "window/window.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <limits>
#include <thread>
#include <vector>

#include "core/end_signals.h"
#include "machine/machine.h"
#include "render/frames.h"
#include "sdl/library.h"
#include "realtime/pacing.h"
#include "sdl/manners.h"
#include "window/keys.h"
#include "window/layout.h"
#include "window/scale.h"
#if TAZU_PNG
#include "pictures/picture.h"
#endif

namespace pc {

namespace {

constexpr std::uint64_t kMillisecond = 1'000'000;
// Events are looked for at most this often by Poll, and Wait watches them
// in every sleep but the shortest: a program polling the keyboard sleeps a
// millisecond at a time, and pumping SDL's events costs more than that
// sleep.
constexpr std::uint64_t kInputCheck = 4 * kMillisecond;
constexpr std::uint64_t kShortSleep = 2 * kMillisecond;

// An end signal must end a wait blocked on SDL's queue at once: a thread
// of ours watches the wake pipe the signal writes to and puts an event in
// the queue.
class EndSignalWatch {
 public:
  EndSignalWatch() = default;
  EndSignalWatch(const EndSignalWatch&) = delete;
  EndSignalWatch& operator=(const EndSignalWatch&) = delete;
  ~EndSignalWatch() {
    if (thread_.joinable()) {
      char byte = 1;
      ssize_t ignored = write(stop_[1], &byte, 1);
      (void)ignored;
      thread_.join();
    }
    for (int fd : stop_)
      if (fd >= 0) close(fd);
  }

  void Start(const sdl::Functions& sdl) {
    if (end_signals::WakeFd() < 0 || pipe2(stop_, O_CLOEXEC) != 0) return;
    NewThreadsIgnoreSignals quiet;
    thread_ = std::thread([this, &sdl] {
      pollfd fds[2] = {{end_signals::WakeFd(), POLLIN, 0}, {stop_[0], POLLIN, 0}};
      while (poll(fds, 2, -1) < 0 && errno == EINTR) {
      }
      if (fds[0].revents & POLLIN) {
        SDL_Event event{};
        event.type = SDL_USEREVENT;
        sdl.PushEvent(&event);
      }
    });
  }

 private:
  int stop_[2] = {-1, -1};
  std::thread thread_;
};

class Window final : public FrontEnd {
 public:
  Window(const sdl::Functions& sdl, const WindowConfig& config)
      : sdl_(sdl), mouse_(config.mouse), scale_(config.scale), gpu_(config.gpu), frames_(*config.font) {}
  ~Window() override;

  bool Open(std::string name, std::string* error);

  bool RealTime() const override { return true; }
  std::uint64_t Now() override { return MonotonicNs() - epoch_; }
  void PowerOn(Machine& machine) override;
  void Poll(Machine& machine) override;
  void Wait(Machine& machine, std::uint64_t until) override;
  void Present(const Machine& machine) override;
  void PowerOff(const Machine& machine) override;

 private:
  // Window events are handled here; input for the program waits in input_.
  void Handle(Machine& machine, const SDL_Event& event);
  void Key(Machine& machine, const SDL_KeyboardEvent& event);
  void Mouse(int x, int y, Word buttons);
  void Deliver(Machine& machine);
  void Show();  // the picture as it is, into the window
  void ShowNew();  // a new picture from the renderer
  void DrawDue(std::uint64_t now);
  void SavePicture();

  const sdl::Functions& sdl_;
  bool mouse_;
  window::Scale scale_;
  bool gpu_;
  std::string name_;  // the program's, for its messages
  render::Frames frames_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;  // the picture as shown, the area's size
  window::Scaler scaler_;
  bool scaled_ = false;  // the texture holds the renderer's latest picture

  std::uint64_t epoch_ = MonotonicNs();
  Pacer pacer_;
  int pointer_ = -1;       // the host's pointer over the window: -1 unknown, 0 hidden, 1 shown

  std::uint64_t next_input_check_ = 0;
  std::vector<Input> input_;
  Pointer mouse_cell_;  // the cell the driver was last told of
  EndSignalWatch end_signal_;
};

bool Window::Open(std::string name, std::string* error) {
  name_ = std::move(name);
  // SDL's own handlers would turn SIGINT and SIGTERM into a quit event; the
  // start-up's handling of signals stays in charge.
  NewThreadsIgnoreSignals quiet;
  bool started;
  {
    // Also one SDL call at a time with the sound device's opener.
    StandardErrorSilenced silenced;
    sdl_.SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // One picture a frame needs no GPU, and where there is none, SDL's
    // accelerated renderers and its framebuffer run OpenGL in software at
    // many times the memory and CPU; asking whether the GL is a software
    // one would already load it. SDL_RENDER_DRIVER and
    // SDL_FRAMEBUFFER_ACCELERATION still pick, as SDL has them.
    if (!gpu_) sdl_.SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    started = sdl_.InitSubSystem(SDL_INIT_VIDEO) == 0;
  }
  if (!started) {
    *error = std::string("--window: no display (") + sdl_.GetError() + ")";
    return false;
  }
  // Where no display answers, SDL falls back on drivers that show nothing.
  const char* asked = sdl_.getenv("SDL_VIDEODRIVER");
  std::string driver = sdl_.GetCurrentVideoDriver();
  if ((!asked || !*asked) && (driver == "offscreen" || driver == "dummy" || driver == "evdev")) {
    *error = "--window: no display to open a window on (is DISPLAY or WAYLAND_DISPLAY set?)";
    return false;
  }
  int n = 1;
  SDL_Rect usable;
  if (sdl_.GetDisplayUsableBounds(0, &usable) == 0)
    n = std::clamp(std::min(usable.w * 4 / 5 / window::kShownWidth, usable.h * 4 / 5 / window::kShownHeight), 1, 2);
  // How to quit, where a person looks first. ASCII: in the C locale the
  // program runs in, SDL sets only the title's Latin-1 form.
  const std::string title = name_ + " - Ctrl-F9 quits";
  window_ = sdl_.CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, window::kShownWidth * n,
                             window::kShownHeight * n, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  // The other renderer where the one asked for cannot be had (a video
  // driver with no framebuffer of its own has no software renderer).
  const Uint32 first = gpu_ ? 0 : SDL_RENDERER_SOFTWARE, second = gpu_ ? SDL_RENDERER_SOFTWARE : 0;
  if (window_) renderer_ = sdl_.CreateRenderer(window_, -1, first);
  if (window_ && !renderer_) renderer_ = sdl_.CreateRenderer(window_, -1, second);
  if (!renderer_) {
    *error = std::string("--window: cannot open a window (") + sdl_.GetError() + ")";
    return false;
  }
  sdl_.SetWindowMinimumSize(window_, 160, 120);
  sdl_.StopTextInput();  // keys come as keys, not through an input method
  end_signal_.Start(sdl_);
  return true;
}

Window::~Window() {
  if (texture_) sdl_.DestroyTexture(texture_);
  if (renderer_) sdl_.DestroyRenderer(renderer_);
  if (window_) sdl_.DestroyWindow(window_);
  // SDL's video stays up until the process ends: quitting it unloads the X
  // libraries, and what they still hold would show as leaks in sanitizer
  // builds.
}

void Window::PowerOn(Machine& machine) {
  epoch_ = MonotonicNs();
  pacer_.Reset();
  next_input_check_ = 0;
  frames_.Start(machine, Now());
  ShowNew();
}

void Window::Show() {
  int width = 0, height = 0;
  sdl_.GetRendererOutputSize(renderer_, &width, &height);
  window::Area area = window::PictureArea(width, height, scale_);
  if (!texture_ || area.w != scaler_.width() || area.h != scaler_.height()) {
    if (texture_) sdl_.DestroyTexture(texture_);
    texture_ = sdl_.CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, area.w, area.h);
    if (!texture_) return;
    scaler_.Resize(area.w, area.h);
    scaled_ = false;
  }
  // Spread only where the picture changed, or all of it in a new area: a
  // window shown again, uncovered, only copies it.
  if (!scaled_) {
    window::Lines lines = scaler_.Changed(frames_.rgba());
    if (lines.top < lines.bottom) {
      SDL_Rect band{0, lines.top, area.w, lines.bottom - lines.top};
      void* pixels = nullptr;
      int pitch = 0;
      if (sdl_.LockTexture(texture_, &band, &pixels, &pitch) != 0) {
        scaler_.Resize(area.w, area.h);  // all of it the next time
        return;
      }
      scaler_.Scale(frames_.rgba(), lines, pixels, pitch);
      sdl_.UnlockTexture(texture_);
    }
    scaled_ = true;
  }
  if (area.w != width || area.h != height) {
    sdl_.SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    sdl_.RenderClear(renderer_);
  }
  SDL_Rect to{area.x, area.y, area.w, area.h};
  sdl_.RenderCopy(renderer_, texture_, nullptr, &to);
  sdl_.RenderPresent(renderer_);
}

void Window::ShowNew() {
  scaled_ = false;
  Show();
}

void Window::DrawDue(std::uint64_t now) {
  if (frames_.DrawDue(now)) ShowNew();
}

void Window::Present(const Machine& machine) {
  if (machine.MouseDriverLoaded()) {
    int shown = machine.PointerShown() ? 1 : 0;
    if (shown != pointer_) sdl_.ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
    pointer_ = shown;
  }
  if (frames_.Present(machine, Now())) ShowNew();
}

void Window::SavePicture() {
  StandardErrorSilenced::Wait();
#if TAZU_PNG
  std::string path, error;
  if (WriteNumberedPicture("tazu", ScreenPicture(frames_.drawn(), frames_.font(), frames_.phases()), &path,
                           &error))
    std::fprintf(stderr, "%s: saved %s\n", name_.c_str(), path.c_str());
  else
    std::fprintf(stderr, "%s: %s\n", name_.c_str(), error.c_str());
#else
  std::fprintf(stderr, "%s: pictures are not built in (libpng)\n", name_.c_str());
#endif
}

void Window::Mouse(int x, int y, Word buttons) {
  if (!mouse_) return;
  int width = 0, height = 0, shown_w = 0, shown_h = 0;
  sdl_.GetWindowSize(window_, &width, &height);
  sdl_.GetRendererOutputSize(renderer_, &shown_w, &shown_h);
  if (width <= 0 || height <= 0) return;
  // Window points to output pixels (they differ on a high-density display).
  x = x * shown_w / width;
  y = y * shown_h / height;
  window::Cell cell = window::CellAt(window::PictureArea(shown_w, shown_h, scale_), x, y);
  if (Word condition = mouse_cell_.Condition(buttons, cell.column, cell.row, cell.lower))
    input_.push_back(Input::Mouse(condition, cell.column, cell.row, cell.lower));
}

void Window::Key(Machine& machine, const SDL_KeyboardEvent& event) {
  std::optional<Input> key = window::Translate(event.keysym.scancode, event.keysym.mod);
  if (!key) return;
  switch (key->kind) {
    case Input::Kind::power_off:
      machine.PowerOff(130);
    case Input::Kind::picture:
      if (!event.repeat) SavePicture();
      return;
    case Input::Kind::full_screen:
      if (!event.repeat)
        sdl_.SetWindowFullscreen(
            window_, (sdl_.GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
      return;
    default:
      input_.push_back(*key);
  }
}

void Window::Handle(Machine& machine, const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      machine.PowerOff(130);
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) machine.PowerOff(130);
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || event.window.event == SDL_WINDOWEVENT_EXPOSED)
        Show();
      return;
    case SDL_KEYDOWN:
      return Key(machine, event.key);
    case SDL_MOUSEMOTION:
      return Mouse(event.motion.x, event.motion.y, 0);
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      bool down = event.type == SDL_MOUSEBUTTONDOWN;
      Word buttons = event.button.button == SDL_BUTTON_LEFT    ? (down ? 0x02 : 0x04)
                     : event.button.button == SDL_BUTTON_RIGHT ? (down ? 0x08 : 0x10)
                                                               : 0;
      return Mouse(event.button.x, event.button.y, buttons);
    }
    default:
      return;
  }
}

void Window::Deliver(Machine& machine) {
  // Taken out first: a key can run the program's handlers, which make
  // platform calls of their own.
  std::vector<Input> input;
  input.swap(input_);
  for (const Input& in : input) machine.Deliver(in);
}

void Window::Poll(Machine& machine) {
  std::uint64_t now = Now();
  DrawDue(now);
  if (now >= next_input_check_) {
    next_input_check_ = now + kInputCheck;
    SDL_Event event;
    while (sdl_.PollEvent(&event)) Handle(machine, event);
  }
  if (!input_.empty()) Deliver(machine);
}

void Window::Wait(Machine& machine, std::uint64_t until) {
  std::uint64_t start = Now();
  std::uint64_t end = kForever;
  if (!pacer_.BeginWait(start, until, &end)) return;
  // Input that waits for interrupts to be enabled again ends no wait.
  std::size_t waiting = input_.size();
  std::uint64_t now;
  SDL_Event event;
  for (;;) {
    now = Now();
    DrawDue(now);
    if (input_.size() > waiting) break;  // new input: Poll delivers it
    if (end != kForever && now >= end) break;
    if (end_signals::Pending()) break;  // the machine powers off
    // A frame due less than a frame before the wait ends is drawn at its
    // end: one wake-up for both.
    std::uint64_t due = frames_.NextDue(now);
    if (end != kForever && due < end && end - due < FrameSchedule::kFramePeriod) due = end;
    std::uint64_t wake = std::min(end, due);
    std::uint64_t left = wake > now ? wake - now : 0;
    if (left <= kShortSleep) {
      std::this_thread::sleep_for(std::chrono::nanoseconds(left));
      continue;
    }
    // Whole milliseconds, rounded up; with nothing due, until an event.
    int ms = wake == kForever
                 ? -1
                 : static_cast<int>(std::min<std::uint64_t>((left + kMillisecond - 1) / kMillisecond,
                                                            std::numeric_limits<int>::max()));
    if (sdl_.WaitEventTimeout(&event, ms)) {
      Handle(machine, event);
      while (sdl_.PollEvent(&event)) Handle(machine, event);
    }
  }
  pacer_.EndWait(start, now, until);
}

void Window::PowerOff(const Machine& machine) {
  if (frames_.Finish(machine, Now())) ShowNew();
}

}  // namespace

std::unique_ptr<FrontEnd> MakeWindow(const WindowConfig& config, std::string* error) {
  if (!config.font) {
    *error = "--window: no font";
    return nullptr;
  }
  // Taken for the rest of the process: the window is the run's.
  const sdl::Functions* sdl = sdl::Take(error);
  if (!sdl) {
    *error = "--window: SDL2 cannot be loaded (" + *error + ")";
    return nullptr;
  }
  auto window = std::make_unique<Window>(*sdl, config);
  if (!window->Open(config.title, error)) return nullptr;
  return window;
}

}  // namespace pc
