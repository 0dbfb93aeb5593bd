// What the libraries under the platform layer report (SDL's log, the
// software synthesizer's log, the ALSA sound library's error reports) goes
// through one handler of ours instead of straight to the terminal: errors
// print as one "zrn: <library>: <text>" line, ALSA's reports about its
// configuration are only kept (SDL says what failed), everything else is
// dropped. The last message is kept for the caller that explains a failure.
#pragma once

#include <string>

namespace platform {

// Installs the handler into SDL, the software synthesizer and ALSA (when
// the library is there). Idempotent; call before any of them starts.
void LibraryLog_Install();

// The last message any of the libraries reported ("" when none).
std::string LibraryLog_Last();

}  // namespace platform
