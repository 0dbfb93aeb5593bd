// The game palette as the kit sees it, and nearest-colour look-ups.
#include <algorithm>
#include <array>
#include <cmath>
#include <mutex>

#include "tools/forge/art/art.h"
#include "tools/forge/art/game_palette_source.h"

namespace art {

namespace {

// Holds the 256 game colours and answers which palette index comes closest to an RGB value. The
// colours are read from the palette source once, on first use, and shared by the whole kit. Near
// remembers its answers per 5-5-5 colour cell, NearFixed searches afresh with the exact colour,
// and Shade lightens or darkens an index and passes the result to Near.
struct Table {
  std::array<Rgb, 256> rgb{};
  std::array<std::uint8_t, 32768> nearest{};  // 5-5-5 RGB to index, built on demand
  std::array<bool, 32768> known{};
};

Table& TheTable() {
  static Table table = [] {
    Table t;
    const std::uint8_t* bytes = GamePaletteSource();
    for (int i = 0; i < 256; ++i) t.rgb[static_cast<std::size_t>(i)] = {bytes[3 * i], bytes[3 * i + 1], bytes[3 * i + 2]};
    return t;
  }();
  return table;
}

// A squared distance, good only for comparing: a difference of 10 costs 300 in red, 400 in green
// and 200 in blue.
int Dist(const Rgb& a, int r, int g, int b) {
  // Weighted so that green differences count most, as the eye sees them.
  const int dr = a.r - r, dg = a.g - g, db = a.b - b;
  return 3 * dr * dr + 4 * dg * dg + 2 * db * db;
}

}  // namespace

const Rgb* Palette() { return TheTable().rgb.data(); }

std::vector<std::uint8_t> PaletteBytes() {
  std::vector<std::uint8_t> out(768);
  const Rgb* p = Palette();
  for (int i = 0; i < 256; ++i) {
    out[static_cast<std::size_t>(3 * i)] = p[i].r;
    out[static_cast<std::size_t>(3 * i + 1)] = p[i].g;
    out[static_cast<std::size_t>(3 * i + 2)] = p[i].b;
  }
  return out;
}

std::uint8_t Near(int r, int g, int b) {
  r = std::clamp(r, 0, 255);
  g = std::clamp(g, 0, 255);
  b = std::clamp(b, 0, 255);
  Table& t = TheTable();
  // Five bits per channel: 238 becomes 29, so the grey (238, 238, 238) has key 30653 and is
  // searched as its cell centre, 236.
  const std::size_t key = static_cast<std::size_t>(((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3));
  if (t.known[key]) return t.nearest[key];
  // The cell's centre stands for every colour in it.
  const int cr = (r & ~7) | 4, cg = (g & ~7) | 4, cb = (b & ~7) | 4;
  int best = 10, best_d = Dist(t.rgb[10], cr, cg, cb);
  // Only indexes 10 to 245 without kShadowKey can be returned; on a tie the lowest index wins.
  for (int i = 11; i <= 245; ++i) {
    if (i == kShadowKey) continue;
    const int d = Dist(t.rgb[static_cast<std::size_t>(i)], cr, cg, cb);
    if (d < best_d) {
      best = i;
      best_d = d;
    }
  }
  t.known[key] = true;
  t.nearest[key] = static_cast<std::uint8_t>(best);
  return static_cast<std::uint8_t>(best);
}

// Also leaves out kSkin0 up to kShadowKey, so the result never lies in that range.
std::uint8_t NearFixed(int r, int g, int b) {
  const Rgb* p = Palette();
  int best = 10, best_d = Dist(p[10], r, g, b);
  for (int i = 11; i <= 245; ++i) {
    if (i >= kSkin0 && i <= kShadowKey) continue;
    const int d = Dist(p[i], r, g, b);
    if (d < best_d) {
      best = i;
      best_d = d;
    }
  }
  return static_cast<std::uint8_t>(best);
}

// The amount is a percentage towards white, or towards black when negative: a channel of 100
// becomes 177 at 50 and 50 at -50. Because Near picks the result, an amount of 0 may still return
// another index.
std::uint8_t Shade(std::uint8_t i, int amount) {
  const Rgb c = Palette()[i];
  auto f = [amount](int v) {
    return amount >= 0 ? v + (255 - v) * amount / 100 : v * (100 + amount) / 100;
  };
  return Near(f(c.r), f(c.g), f(c.b));
}

}  // namespace art
