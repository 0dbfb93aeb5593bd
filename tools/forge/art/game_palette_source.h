// Where the kit takes the game palette from: the program's own table, so
// that pictures and screens agree on every colour.
#pragma once

#include <cstdint>

namespace art {

// 768 bytes: 256 colours of red, green, blue.
const std::uint8_t* GamePaletteSource();

}  // namespace art
