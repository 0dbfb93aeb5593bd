// The stadiums' ground maps ("mask\mask1.dat", "mask\mask2.dat",
// "mask\mask4.dat") and the outlines they are made from.
//
// Each stadium is a polygon around the playing area whose edges are its
// walls, each edge facing outward at its wall table's angle; the tables are
// mirror-symmetric about the centre line, and so is the polygon. A map cell
// is filled by its centre: inside the polygon it is in play (code 3 behind
// home plate, below y = 1516, else 0, which the foul lines judge); outside
// but within 6 units of the polygon it takes the nearest wall's code; further
// out it is 1 (beyond the fence) on the fair side of the foul lines and 2
// (stands) on the foul side. The field pictures are drawn from the same
// outlines, so picture and map agree.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "match/field/field_types.h"

namespace forge {

// One wall of an outline, from (x0, y0) to (x1, y1) clockwise around the
// playing area (field coordinates).
struct GroundEdge {
  double x0, y0, x1, y1;
  std::uint8_t code;
};

// The outline of a stadium, clockwise from the centre-field fence.
std::vector<GroundEdge> GroundMap_Outline(GroundMapKind kind);

// The map file's bytes: 416 x 445 codes and two zero bytes.
std::vector<std::uint8_t> GroundMap_Render(GroundMapKind kind);

// Writes the three maps into "<game>/mask". False with a message on failure.
bool GroundMap_WriteAll(const std::filesystem::path& gameFolder, std::string* error);

}  // namespace forge
