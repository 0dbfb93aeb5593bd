// The program's bitmap resources of the frames and menus: drawn by the
// forge and compiled into the program as packed DIBs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/forge/art/art.h"

namespace art {

struct ResourceBitmap {
  int id;
  Canvas canvas;
};

// Every bitmap resource: 200 the base window's tile, 201 the program icon,
// 203 the sizing grip, 205 and 206 the scroll thumbs' grips, 208/209 the
// main title, 210/211 the screens' caption picture, 212/213 the date
// digits, 216/217 the weekday strip, 220 to 357 the menu item pictures.
// Beside them the source registers the player list's cursors 379 to 381.
std::vector<ResourceBitmap> ResourceBitmaps();

// A packed DIB (BITMAPINFOHEADER, 256 colours of the game palette, bottom-up
// rows padded to four bytes) of a canvas.
std::vector<std::uint8_t> PackedDib(const Canvas& c);

// Writes a C++ source that registers every resource with Res_AddBitmap
// (the program icon with Res_AddIcon, the list cursors with Res_AddCursor)
// in ArtResources_Register().
bool WriteResourceSource(const std::string& path, std::string* error);

}  // namespace art
