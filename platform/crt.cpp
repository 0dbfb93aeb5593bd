// One module's copy of the runtime state. Built with hidden visibility
// into every module; see crt.h. Deliberately includes no C library header,
// whose declarations of rand and srand carry default visibility.
#include "platform/crt.h"

namespace {

unsigned int g_rand_state = 1;
unsigned int g_control_word = _PC_53 | _MCW_EM;

}  // namespace

extern "C" int rand() noexcept {
  g_rand_state = g_rand_state * 214013u + 2531011u;
  return static_cast<int>((g_rand_state >> 16) & 0x7FFFu);
}

extern "C" void srand(unsigned int seed) noexcept { g_rand_state = seed; }

unsigned int _controlfp(unsigned int value, unsigned int mask) {
  g_control_word = (g_control_word & ~mask) | (value & mask);
  return g_control_word;
}
