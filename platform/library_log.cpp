#include "platform/library_log.h"

#include <SDL.h>
#include <dlfcn.h>
#include <fluidsynth.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>

#include "platform/library_calls.h"

namespace platform {
namespace {

struct Log {
  std::mutex mutex;
  std::string last;
};

Log& L() {
  static Log* log = new Log;  // reported from audio threads until exit
  return *log;
}

void Report(const char* library, const char* text, bool print) {
  {
    std::lock_guard<std::mutex> g(L().mutex);
    L().last = text;
  }
  if (print) std::fprintf(stderr, "zrn: %s: %s\n", library, text);
}

void FromSdl(void*, int, SDL_LogPriority priority, const char* message) {
  if (priority >= SDL_LOG_PRIORITY_ERROR) Report("SDL", message, true);
}

void FromSynthesizer(int level, const char* message, void*) {
  if (level == FLUID_PANIC || level == FLUID_ERR) Report("software synthesizer", message, true);
}

// ALSA's handler type: snd_lib_error_handler_t.
void FromAlsa(const char*, int, const char*, int, const char* format, ...) {
  char text[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  Report("ALSA", text, false);
}

void InstallAlsa() {
  // SDL loads ALSA itself when it tries that driver; loading it first (the
  // same copy) lets the handler be in place before ALSA says anything.
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  if (!alsa) return;
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(Handler);
  if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(&FromAlsa);
}

}  // namespace

void LibraryLog_Install() {
  Sdl_Load();
  Synth_Load();
}

void LibraryLog_InstallIntoSdl() {
  SDL_LogSetOutputFunction(&FromSdl, nullptr);
  InstallAlsa();
}

void LibraryLog_InstallIntoSynth() {
  for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG}) {
    fluid_set_log_function(level, &FromSynthesizer, nullptr);
  }
}

std::string LibraryLog_Last() {
  std::lock_guard<std::mutex> g(L().mutex);
  return L().last;
}

}  // namespace platform
