#include "media/random.h"

std::int32_t RandSeed = 0;
std::uint64_t RandDrawCount = 0;

std::int32_t Rand_SetSeed(std::int32_t seed) {
  RandSeed = seed;
  return seed;
}

std::int32_t Rand_Seed(std::int32_t seed) { return Rand_SetSeed(seed); }

int Rand_Next() {
  ++RandDrawCount;
  const std::uint32_t next = static_cast<std::uint32_t>(RandSeed) * 214013u + 2531011u;
  RandSeed = static_cast<std::int32_t>(next);
  return static_cast<int>((next >> 16) & 0x7FFF);
}

std::int32_t Rand_Range(std::int32_t lo, std::int32_t hi) {
  if (lo == hi) return lo;
  if (lo > hi) {
    const std::int32_t t = lo;
    lo = hi;
    hi = t;
  }
  // The width is taken in 64 bits so that a range over the whole 32-bit
  // span neither overflows nor divides by zero; every narrower range gives
  // the same results as 32-bit arithmetic.
  const std::int64_t width = static_cast<std::int64_t>(hi) - lo + 1;
  const std::int64_t r = Rand_Next();
  return static_cast<std::int32_t>(lo + r % width);
}

int Rand_Chance(int percent) { return Rand_Range(1, 100) <= percent ? 1 : 0; }

int Rand_Percent() { return Rand_Range(0, 100); }

int Rand_Coin() { return Rand_Range(0, 100) & 1; }
