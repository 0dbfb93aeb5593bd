// Rows of 8-bit colour indices to 32-bit pixels through a colour table.
#include "platform/gdi_page_row.h"

#include <cstring>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define ZRN_PAGE_ROW_WIDE 1
#endif

namespace platform::gdi {

void PageRow_Prepare(PageRowTable& t) {
  for (int i = 0; i < 256; ++i) {
    for (int k = 0; k < 4; ++k) t.planes[k][i] = static_cast<std::uint8_t>(t.pixels[i] >> (8 * k));
  }
}

void PageRow_Portable(const std::uint8_t* src, std::uint8_t* dst, int n, const PageRowTable& t) {
  const std::uint32_t* lut = t.pixels;
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    std::uint64_t w;
    std::memcpy(&w, src + i, 8);
    const std::uint32_t out[8] = {lut[w & 0xFF],         lut[(w >> 8) & 0xFF],  lut[(w >> 16) & 0xFF],
                                  lut[(w >> 24) & 0xFF], lut[(w >> 32) & 0xFF], lut[(w >> 40) & 0xFF],
                                  lut[(w >> 48) & 0xFF], lut[w >> 56]};
    std::memcpy(dst + static_cast<std::ptrdiff_t>(i) * 4, out, sizeof out);
  }
  for (; i < n; ++i) {
    const std::uint32_t v = lut[src[i]];
    std::memcpy(dst + static_cast<std::ptrdiff_t>(i) * 4, &v, 4);
  }
}

#ifdef ZRN_PAGE_ROW_WIDE
namespace {

// A lane shuffle of two vectors (all lanes kept; the zeroing form keeps the
// compiler from reading an undefined register).
#define ZRN_LANES(a, b, imm) _mm512_maskz_shuffle_i32x4(0xFFFF, (a), (b), (imm))

// 64 indices per step: each byte plane is looked up with two 128-entry
// permutes (the index's top bit picks between them), the four planes are
// interleaved into pixels (in 128-bit lanes) and the lanes put back in order.
__attribute__((target("avx512f,avx512bw,avx512vbmi"))) void PageRowWide(const std::uint8_t* src,
                                                                         std::uint8_t* dst, int n,
                                                                         const PageRowTable& t) {
  __m512i q[4][4];
  for (int k = 0; k < 4; ++k) {
    for (int j = 0; j < 4; ++j) q[k][j] = _mm512_load_si512(t.planes[k] + 64 * j);
  }
  int i = 0;
  for (; i + 64 <= n; i += 64) {
    const __m512i idx = _mm512_loadu_si512(src + i);
    const __mmask64 upper = _mm512_movepi8_mask(idx);
    __m512i c[4];
    for (int k = 0; k < 4; ++k) {
      const __m512i lo = _mm512_permutex2var_epi8(q[k][0], idx, q[k][1]);
      const __m512i hi = _mm512_permutex2var_epi8(q[k][2], idx, q[k][3]);
      c[k] = _mm512_mask_blend_epi8(upper, lo, hi);
    }
    const __m512i b0 = _mm512_unpacklo_epi8(c[0], c[1]), b1 = _mm512_unpackhi_epi8(c[0], c[1]);
    const __m512i r0 = _mm512_unpacklo_epi8(c[2], c[3]), r1 = _mm512_unpackhi_epi8(c[2], c[3]);
    // Lane k of dN holds pixels 16k + 4N .. 16k + 4N + 3.
    const __m512i d0 = _mm512_unpacklo_epi16(b0, r0), d1 = _mm512_unpackhi_epi16(b0, r0);
    const __m512i d2 = _mm512_unpacklo_epi16(b1, r1), d3 = _mm512_unpackhi_epi16(b1, r1);
    const __m512i t0 = ZRN_LANES(d0, d1, 0x44), t1 = ZRN_LANES(d2, d3, 0x44);
    const __m512i t2 = ZRN_LANES(d0, d1, 0xEE), t3 = ZRN_LANES(d2, d3, 0xEE);
    std::uint8_t* out = dst + static_cast<std::ptrdiff_t>(i) * 4;
    _mm512_storeu_si512(out, ZRN_LANES(t0, t1, 0x88));
    _mm512_storeu_si512(out + 64, ZRN_LANES(t0, t1, 0xDD));
    _mm512_storeu_si512(out + 128, ZRN_LANES(t2, t3, 0x88));
    _mm512_storeu_si512(out + 192, ZRN_LANES(t2, t3, 0xDD));
  }
  if (i < n) PageRow_Portable(src + i, dst + static_cast<std::ptrdiff_t>(i) * 4, n - i, t);
}

#undef ZRN_LANES

}  // namespace
#endif

PageRowFn PageRow_Wide() {
#ifdef ZRN_PAGE_ROW_WIDE
  static const bool supported = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
                                __builtin_cpu_supports("avx512vbmi");
  return supported ? &PageRowWide : nullptr;
#else
  return nullptr;
#endif
}

PageRowFn PageRow_Best(bool* needs_planes) {
  const PageRowFn wide = PageRow_Wide();
  *needs_planes = wide != nullptr;
  return wide ? wide : &PageRow_Portable;
}

}  // namespace platform::gdi
