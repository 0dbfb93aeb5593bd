// The stadiums' ground maps as the forge renders them, rendered once per
// test process: a render costs a good part of a second under the
// sanitizers, and a suite's fixtures ask for the same three maps again and
// again.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "tools/forge/ground_map.h"

namespace matchtest {

inline const std::vector<std::uint8_t>& RenderedGroundMap(GroundMapKind kind) {
  static std::map<GroundMapKind, std::vector<std::uint8_t>> maps;
  auto it = maps.find(kind);
  if (it == maps.end()) it = maps.emplace(kind, forge::GroundMap_Render(kind)).first;
  return it->second;
}

}  // namespace matchtest
