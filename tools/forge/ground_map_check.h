// Checks a ground-map file against what the field play needs of it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "match/field/field_types.h"

namespace forge {

// The problems of a map file for a stadium; empty when the map is sound:
// exactly 185,122 bytes; no code above the stadium's last wall code and
// every wall code present; sealed (no in-play cell, code 0 or 3, beside a
// code 1 or 2 cell, none on the grid's border); every in-play cell reached
// from home plate; each wall facing its table angle; every base, fielding
// position, coach and umpire in play with room around it.
std::vector<std::string> GroundMap_Check(const std::uint8_t* data, std::size_t size, GroundMapKind kind);

// The figure positions the check keeps in play: the bases, the fielders in
// every shift and depth order, the mound-visit points, the coaches and the
// umpires.
std::vector<FieldPoint16> GroundMap_FigurePoints(GroundMapKind kind);

// Room kept in play around each figure position, in field units.
constexpr int kFigureRoom = 24;

}  // namespace forge
