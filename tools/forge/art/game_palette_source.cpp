// The kit's colours are the program's built-in game palette.
#include "tools/forge/art/game_palette_source.h"

#include <array>

#include "media/palette.h"

namespace art {

const std::uint8_t* GamePaletteSource() {
  static const std::array<std::uint8_t, 768> palette = [] {
    std::array<std::uint8_t, 768> p{};
    GamePalette_BuiltInRgb(p.data());
    return p;
  }();
  return palette.data();
}

}  // namespace art
