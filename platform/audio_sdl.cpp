// The SDL2 audio device: its callback mixes whole blocks under the lock.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/audio_internal.h"
#include "platform/library_log.h"
#include "platform/library_calls.h"  // last: SDL through the table loaded on first use

namespace platform {
namespace {

struct Device {
  SDL_AudioDeviceID id = 0;
  bool subsystem = false;
  bool failed = false;  // no device opened; said so once, not tried again
  // Frames mixed but not yet handed over (the device asks in its own sizes).
  std::vector<std::int16_t> pending;
  std::size_t pending_at = 0;
};

Device& D() {
  static Device* device = new Device;
  return *device;
}

void Callback(void*, Uint8* stream, int len) {
  Device& d = D();
  auto* out = reinterpret_cast<std::int16_t*>(stream);
  std::size_t want = static_cast<std::size_t>(len) / sizeof(std::int16_t);
  std::lock_guard<std::recursive_mutex> g(Audio_Mutex());
  while (want > 0) {
    if (d.pending_at >= d.pending.size()) {
      d.pending.resize(kAudioBlockFrames * 2);
      Audio_RenderLocked(d.pending.data(), kAudioBlockFrames);
      d.pending_at = 0;
    }
    const std::size_t n = std::min(want, d.pending.size() - d.pending_at);
    std::memcpy(out, d.pending.data() + d.pending_at, n * sizeof(std::int16_t));
    d.pending_at += n;
    out += n;
    want -= n;
  }
}

// The one line a start without sound prints; the game goes on, mixing on
// the clock.
bool SoundOff(const char* sdl_error) {
  std::string why = sdl_error && *sdl_error ? sdl_error : LibraryLog_Last();
  if (why.empty()) why = "no reason given";
  std::fprintf(stderr, "zrn: sound is off: no sound device could be opened (%s)\n", why.c_str());
  D().failed = true;
  return false;
}

}  // namespace

bool Audio_OpenDevice() {
  Device& d = D();
  if (d.id != 0) return true;
  if (d.failed) return false;
  const char* choice = std::getenv("ZRN_AUDIO");
  if (choice && std::strcmp(choice, "none") == 0) return false;
  if (std::string why; !Sdl_Load(&why)) return SoundOff(why.c_str());
  if (!d.subsystem) {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // SIGINT and SIGTERM stay the program's
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return SoundOff(SDL_GetError());
    d.subsystem = true;
  }
  SDL_AudioSpec want{};
  want.freq = kAudioRate;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = 512;
  want.callback = &Callback;
  SDL_AudioSpec have{};
  d.id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (d.id == 0) {
    const std::string error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    d.subsystem = false;
    return SoundOff(error.c_str());
  }
  Audio_SetDeviceMode(true);
  SDL_PauseAudioDevice(d.id, 0);
  return true;
}

void Audio_CloseDevice() {
  Device& d = D();
  d.failed = false;
  if (d.id == 0) return;
  SDL_CloseAudioDevice(d.id);
  d.id = 0;
  d.pending.clear();
  d.pending_at = 0;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  d.subsystem = false;
  Audio_SetDeviceMode(false);
}

bool Audio_DeviceOpen() { return D().id != 0; }

// True when the SDL window backend runs, so sound should reach a device.
bool Audio_WindowedBackend() { return Sdl_Loaded() && SDL_WasInit(SDL_INIT_VIDEO) != 0; }

}  // namespace platform
