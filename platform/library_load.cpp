/*
 * Opens SDL and the software synthesizer with dlopen and fills one table of function pointers for
 * each, looked up by name. The load runs inside the initializer of a function-local static, so the
 * first call does the work and later calls return the stored outcome, failures included. After a
 * successful load the log handler is installed before that first call returns.
 */
#include "platform/library_load.h"

#include <dlfcn.h>

#include "platform/library_log.h"

#ifndef ZRN_SDL_LIBRARY
#define ZRN_SDL_LIBRARY "libSDL2-2.0.so.0"
#endif
#ifndef ZRN_SYNTH_LIBRARY
#define ZRN_SYNTH_LIBRARY "libfluidsynth.so.3"
#endif

namespace platform {
namespace {

SdlFunctions sdl_table;
SynthFunctions synth_table;

struct Outcome {
  bool ok = false;
  std::string error;
};

// Opens the library and fills the table from it; the library stays loaded
// until the program ends.
template <class Table, class Fill>
Outcome Load(const char* library, Table& table, Fill fill) {
  Outcome o;
  void* handle = dlopen(library, RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = dlerror();
    o.error = why ? why : library;
    return o;
  }
  std::string missing;
  fill(handle, table, missing);
  if (!missing.empty()) {
    o.error = std::string(library) + ": no " + missing;
    // One missing name empties the whole table, so Sdl_Loaded and Synth_Loaded can test a single
    // slot and speak for all of them.
    table = Table{};
    return o;
  }
  o.ok = true;
  return o;
}

template <class Function>
void Find(void* handle, Function& slot, const char* name, std::string& missing) {
  slot = reinterpret_cast<Function>(dlsym(handle, name));
  // The lookups go on after a miss, but only the first missing name is reported.
  if (!slot && missing.empty()) missing = name;
}

#define ZRN_FIND(name) Find(handle, table.name, #name, missing);

const Outcome& SdlOutcome() {
  static const Outcome outcome = [] {
    Outcome o = Load(ZRN_SDL_LIBRARY, sdl_table, [](void* handle, SdlFunctions& table, std::string& missing) {
      ZRN_SDL_FUNCTIONS(ZRN_FIND)
    });
    // This runs while the static is still being initialized, so it must use the table directly;
    // calling Sdl_Load from here would enter the same initialization again.
    if (o.ok) LibraryLog_InstallIntoSdl();
    return o;
  }();
  return outcome;
}

const Outcome& SynthOutcome() {
  static const Outcome outcome = [] {
    Outcome o = Load(ZRN_SYNTH_LIBRARY, synth_table, [](void* handle, SynthFunctions& table, std::string& missing) {
      ZRN_SYNTH_FUNCTIONS(ZRN_FIND)
    });
    if (o.ok) LibraryLog_InstallIntoSynth();
    return o;
  }();
  return outcome;
}

#undef ZRN_FIND

bool Answer(const Outcome& o, std::string* error) {
  if (!o.ok && error) *error = o.error;
  return o.ok;
}

}  // namespace

bool Sdl_Load(std::string* error) { return Answer(SdlOutcome(), error); }
bool Sdl_Loaded() { return sdl_table.SDL_WasInit != nullptr; }
const SdlFunctions& Sdl_Functions() { return sdl_table; }

bool Synth_Load(std::string* error) { return Answer(SynthOutcome(), error); }
bool Synth_Loaded() { return synth_table.new_fluid_synth != nullptr; }
const SynthFunctions& Synth_Functions() { return synth_table; }

}  // namespace platform
