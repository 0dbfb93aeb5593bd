// The stadium pictures of the match: the four field pictures, their
// pitching-view backgrounds and the runner corner insets.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "match/field/field_types.h"

namespace art {

// The colours a field picture draws in each kind of ground cell: the
// playing field (codes 0 and 3), the stands and the ground beyond the fence
// (1 and 2), the walls (4 and up). The three sets never share a colour.
struct StadiumColours {
  std::vector<std::uint8_t> field;
  std::vector<std::uint8_t> outside;
  std::vector<std::uint8_t> walls;
};

// The four stadiums in the order of their numbers (0 ground1, 1 ground2,
// 2 ground3, 3 ground5): the map each field picture is drawn from and its
// colours.
constexpr int kStadiumCount = 4;
GroundMapKind Stadium_Map(int stadium);
StadiumColours Stadium_Colours(int stadium);

// One review sheet per stadium ("pictures-stadium-<n>.png" in dir, which
// ends with a slash): the field picture scaled to a third, a 640 x 480
// window of it round home plate as the field view shows it, the pitching
// view and the runner insets placed on it as the match draws them. False
// when a sheet cannot be written.
bool WriteStadiumSheets(const std::string& dir);

}  // namespace art
