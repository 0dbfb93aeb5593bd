// Where two rows of 8-bit pixels differ, compared eight bytes at a time: a
// window that shows only what changed since its last frame looks for the
// changed runs of each row with these.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

// The first position from `from` on, before `to`, where the rows differ
// (`to` when none).
inline std::size_t Row_FirstDifference(const std::uint8_t* a, const std::uint8_t* b, std::size_t from, std::size_t to) {
  std::size_t x = from;
  for (; x + 8 <= to; x += 8) {
    std::uint64_t u;
    std::uint64_t v;
    std::memcpy(&u, a + x, 8);
    std::memcpy(&v, b + x, 8);
    if (u != v) break;
  }
  while (x < to && a[x] == b[x]) ++x;
  return x;
}

// One past the last position before `to`, from `from` on, where the rows
// differ (`from` when none).
inline std::size_t Row_LastDifference(const std::uint8_t* a, const std::uint8_t* b, std::size_t from, std::size_t to) {
  std::size_t x = to;
  for (; x >= from + 8; x -= 8) {
    std::uint64_t u;
    std::uint64_t v;
    std::memcpy(&u, a + x - 8, 8);
    std::memcpy(&v, b + x - 8, 8);
    if (u != v) break;
  }
  while (x > from && a[x - 1] == b[x - 1]) --x;
  return x;
}
