/*
 * Keeps one counter and returns it by reference, so callers can both read and restart it.
 */
#include "screens/school/anim_tick.h"

namespace {
std::uint32_t g_tick = 0;
}  // namespace

std::uint32_t& Anim_Tick() { return g_tick; }
