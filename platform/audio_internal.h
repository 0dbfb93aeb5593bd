// Shared by the parts of the sound output.
#pragma once

#include <cstdint>
#include <mutex>

namespace platform {

// Mixes frames into out with the lock held (the device callback and the
// clock path).
void Audio_RenderLocked(std::int16_t* out, int frames);
std::recursive_mutex& Audio_Mutex();
// The device took over the mixing (true) or gave it back to the clock path.
void Audio_SetDeviceMode(bool device);
// True when the SDL window backend runs (sound then goes to a device).
bool Audio_WindowedBackend();
// With the lock held: true when what is mixed is heard (a device mixes, or
// a capture takes it); without either the sources are only moved on (Skip).
bool Audio_ListeningLocked();

}  // namespace platform
