// The network mode's bitmap and icon resources, drawn by the art kit.
#pragma once

#include <vector>

#include "tools/forge/art/art.h"

namespace art {

struct NetResource {
  int id;
  Canvas canvas;
};

// 167 the user box, 169 the direct box, 170 and 190 the two match-request
// boxes, 171 the room list, 173 the member box, 174 the message boxes,
// 386 the trophy and 387 the medal.
std::vector<NetResource> NetworkBitmaps();
// 32 x 32 icons, key pixels transparent: 161 a full room, 162 an empty
// room, 163 a room with members, 164 the chat windows.
std::vector<NetResource> NetworkIcons();

}  // namespace art
