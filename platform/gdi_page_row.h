// The page-to-screen conversion: rows of 8-bit colour indices written as
// 32-bit pixels through a 256-entry table, with no branch per pixel. The
// portable version reads eight indices at a time; on processors with the
// 512-bit byte permutes the table is split into four byte planes and 64
// pixels are converted per step.
#pragma once

#include <cstdint>

namespace platform::gdi {

struct PageRowTable {
  std::uint32_t pixels[256] = {};
  // pixels[i] split by byte (plane k holds byte k of every entry), filled by
  // PageRow_Prepare for the wide conversion.
  alignas(64) std::uint8_t planes[4][256] = {};
};

// Fills the byte planes from `pixels`.
void PageRow_Prepare(PageRowTable& t);

// Converts n indices of `src` into n 32-bit pixels at `dst` (any alignment).
using PageRowFn = void (*)(const std::uint8_t* src, std::uint8_t* dst, int n, const PageRowTable& t);

void PageRow_Portable(const std::uint8_t* src, std::uint8_t* dst, int n, const PageRowTable& t);
// The wide conversion, or nullptr when this processor cannot run it (its
// planes must be prepared).
PageRowFn PageRow_Wide();
// The fastest conversion this processor runs, and whether it needs the planes.
PageRowFn PageRow_Best(bool* needs_planes);

}  // namespace platform::gdi
