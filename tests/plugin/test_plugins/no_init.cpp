// A broken event plug-in for the host tests: it has no pli_init.
#include <cstdint>

#define PLI_EXPORT extern "C" __attribute__((visibility("default")))

PLI_EXPORT std::int32_t pli_check() { return 0; }
PLI_EXPORT std::int32_t pli_Kekka(std::int32_t) { return 0; }
