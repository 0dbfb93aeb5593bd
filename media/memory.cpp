/*
 * Wraps malloc and free, recording failed requests and letting tests force one.
 */
#include "media/memory.h"

#include <cstdlib>
#include <cstring>

std::uint16_t OutOfMemoryFlag = 0;

namespace {
int g_fail_countdown = -1;
}

void* Mem_Alloc(std::size_t n) {
  // The step from 0 to -1 also ends the countdown, so one request is made to fail: with count 2,
  // the third.
  if (g_fail_countdown >= 0 && g_fail_countdown-- == 0) {
    OutOfMemoryFlag |= 1;
    return nullptr;
  }
  void* p = std::malloc(n == 0 ? 1 : n);
  if (!p) OutOfMemoryFlag |= 1;
  return p;
}

void Mem_Free(void* block) { std::free(block); }

void Mem_Zero(void* address, std::size_t size) {
  if (size) std::memset(address, 0, size);
}

void Mem_FailAllocationAfter(int count) { g_fail_countdown = count; }
