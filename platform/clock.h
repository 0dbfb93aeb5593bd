// The layer's clock: milliseconds on the backend's clock. In the headless
// backend it is virtual and moves only when a test advances it or code
// sleeps; timeGetTime and GetTickCount read it.
#pragma once

#include <cstdint>

namespace platform {

std::uint64_t Clock_NowMs();

}  // namespace platform
