#include "sound/speaker_sound.h"

#include <malloc.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <thread>

#include "machine/machine.h"
#include "realtime/pacing.h"
#include "sdl/library.h"
#include "sdl/manners.h"
#include "sound/device_probe.h"
#include "sound/tone_stream.h"

namespace pc {

namespace {

constexpr int kRate = 48000;
constexpr int kBlock = 480;  // 10 ms a block

// The device opens on a thread of its own, started at once: opening it can
// take a tenth of a second (ALSA looking for a card), and the first screen
// does not wait for that. Tone changes made meanwhile wait in the queue with
// the machine time and the host moment they were made at.
class DeviceSound final : public SpeakerSound {
 public:
  DeviceSound() : stream_(kRate, kBlock) {
    // The opener and SDL's threads it starts leave the signals to the program.
    NewThreadsIgnoreSignals quiet;
    opener_ = std::thread([this] { Open(); });
  }
  ~DeviceSound() override {
    if (opener_.joinable()) opener_.join();
    if (device_) sdl_->CloseAudioDevice(device_);
    if (audio_) sdl_->QuitSubSystem(SDL_INIT_AUDIO);
  }
  DeviceSound(const DeviceSound&) = delete;
  DeviceSound& operator=(const DeviceSound&) = delete;

  void Out(const Machine& machine, Word port, Byte value) override;
  void ProgramRead(const Machine&) override {
    if (unsent_) Send();
  }
  std::uint64_t NextMoment(const Machine&) const override { return unsent_ ? 0 : ~std::uint64_t{0}; }
  bool Unheard() override {
    if (opener_.joinable()) opener_.join();
    return sounded_ && silent_.load(std::memory_order_relaxed);
  }

 private:
  static void Fill(void* self, Uint8* bytes, int length) {
    static_cast<DeviceSound*>(self)->Fill(reinterpret_cast<std::int16_t*>(bytes), length / 2);
  }
  void Open();  // the opener's thread
  void OpenDevice();
  void Fill(std::int16_t* samples, int count);
  void Send();

  // One producer (the program's thread), one consumer (the device's).
  static constexpr std::size_t kQueue = 1024;
  std::array<sound::ToneChange, kQueue> queue_;
  std::atomic<std::size_t> head_{0}, tail_{0};
  std::atomic<bool> silent_{false};  // no device after all: nothing to queue

  // The program's side: the latest state, and whether the queue has it yet.
  double hz_ = 0;
  sound::ToneChange latest_;
  bool unsent_ = false;
  bool sounded_ = false;  // the speaker was on at some time

  // The opener's, until it is joined.
  std::thread opener_;
  const sdl::Functions* sdl_ = nullptr;
  bool audio_ = false;
  SDL_AudioDeviceID device_ = 0;
  sound::ToneStream stream_;  // the device's side only
};

void DeviceSound::Open() {
  std::string error;
  if (!sound::DeviceMayBeThere(sound::Host{&getenv, ""})) {
    silent_.store(true, std::memory_order_relaxed);
    return;
  }
  sdl_ = sdl::Take(&error);
  if (!sdl_) {
    silent_.store(true, std::memory_order_relaxed);
    return;
  }
  OpenDevice();
  // SDL keeps what it tells of errors per thread, and frees it only for
  // threads of its own: this one is not.
  sdl_->TLSCleanup();
  if (device_) return;
  // No device: SDL and the audio libraries it brought in are unloaded, and
  // what they allocated while looking is given back to the system.
  sdl_ = nullptr;
  sdl::LetGo();
  malloc_trim(0);
}

void DeviceSound::OpenDevice() {
  // ALSA, above all, tells of every device it looks for and does not find.
  StandardErrorSilenced silenced;
  if (sdl_->InitSubSystem(SDL_INIT_AUDIO) == 0) {
    audio_ = true;
    SDL_AudioSpec want{}, have{};
    want.freq = kRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = kBlock;
    want.callback = &DeviceSound::Fill;
    want.userdata = this;
    // SDL converts to whatever the device takes; we always get this format.
    device_ = sdl_->OpenAudioDevice(nullptr, 0, &want, &have, 0);
  }
  if (device_) {
    sdl_->PauseAudioDevice(device_, 0);
    return;
  }
  silent_.store(true, std::memory_order_relaxed);
  // Without a device SDL's audio would still look for one ten times a
  // second (ALSA's hot-plug thread) while the program waits at a prompt.
  if (audio_) sdl_->QuitSubSystem(SDL_INIT_AUDIO);
  audio_ = false;
}

void DeviceSound::Out(const Machine& machine, Word port, Byte) {
  if (port != 0x42 && port != 0x43 && port != 0x61) return;
  sounded_ |= machine.SpeakerSounding();
  if (silent_.load(std::memory_order_relaxed)) return;
  double hz = machine.SpeakerSounding() ? machine.ToneHz() : 0.0;
  if (hz == hz_) return;
  hz_ = hz;
  latest_ = sound::ToneChange{machine.Now(), MonotonicNs(), hz};
  unsent_ = true;
  Send();
}

void DeviceSound::Send() {
  std::size_t head = head_.load(std::memory_order_relaxed);
  if (head - tail_.load(std::memory_order_acquire) == kQueue) return;  // full: the next call tries again
  queue_[head % kQueue] = latest_;
  head_.store(head + 1, std::memory_order_release);
  unsent_ = false;
}

void DeviceSound::Fill(std::int16_t* samples, int count) {
  std::uint64_t now = MonotonicNs();
  std::size_t tail = tail_.load(std::memory_order_relaxed);
  for (std::size_t head = head_.load(std::memory_order_acquire); tail != head; ++tail)
    stream_.Add(queue_[tail % kQueue], now);
  tail_.store(tail, std::memory_order_release);
  stream_.Render(samples, count);
}

}  // namespace

#if defined(__SANITIZE_ADDRESS__)
// Sanitizer builds: the sound servers' client libraries that SDL loads keep
// a D-Bus connection to the end, and LeakSanitizer would count its buffers
// as leaks of the program's.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
#endif

std::unique_ptr<SpeakerSound> OpenSpeakerSound() { return std::make_unique<DeviceSound>(); }

}  // namespace pc
