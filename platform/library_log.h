// What the libraries under the platform layer report (SDL's log, the
// software synthesizer's log, the ALSA sound library's error reports) goes
// through one handler of ours instead of straight to the terminal: errors
// print as one "zrn: <library>: <text>" line, ALSA's reports about its
// configuration are only kept (SDL says what failed), everything else is
// dropped. The last message is kept for the caller that explains a failure.
#pragma once

#include <string>

namespace platform {

// Loads SDL and the software synthesizer (platform/library_load.h), which
// puts the handler into them and into ALSA (when the library is there).
// Idempotent.
void LibraryLog_Install();

// Called by the loader once the library has been loaded, before anything
// of it starts.
void LibraryLog_InstallIntoSdl();
void LibraryLog_InstallIntoSynth();

// The last message any of the libraries reported ("" when none).
std::string LibraryLog_Last();

}  // namespace platform
