// A minimal event plug-in for the loader tests: the three entry points of
// an event plug-in, plus an export that draws from this module's rand().
#include <cstdint>
#include <cstdlib>
#include <cstring>

#define PLI_EXPORT extern "C" __attribute__((visibility("default")))

namespace {
int g_checks = 0;
}

// Writes the plug-in number into the first two bytes of the slot.
PLI_EXPORT std::uint8_t pli_init(void* plugin_interface, void* slot) {
  (void)plugin_interface;
  const std::int16_t number = HAP_NUMBER;
  std::memcpy(slot, &number, sizeof number);
  return 0;
}

// Fires on every second call.
PLI_EXPORT std::uint8_t pli_check() { return (++g_checks % 2) == 0 ? 1 : 0; }

PLI_EXPORT int pli_Kekka(int number) { return number == HAP_NUMBER ? 0 : -1; }

PLI_EXPORT int test_rand() { return std::rand(); }

PLI_EXPORT void test_srand(unsigned int seed) { std::srand(seed); }
