// Fuzz target: "TNMT_INF.ZRD" of any bytes, loaded and then played through:
// a loaded bracket is either consistent enough to play or none at all.
#include <cstdint>
#include <cstdio>
#include <vector>

#include "data/data_files.h"
#include "data/game_state.h"
#include "data/save_slots.h"
#include "media/path_util.h"
#include "season/tournament/tournament.h"
#include "tests/data/test_save_layers.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = [] {
    std::snprintf(GameDirectory, sizeof GameDirectory, "%s", "\\FUZZ\\");
    return true;
  }();
  (void)ready;
  test_save::MemoryLayer layer;
  layer.AddFolder("\\FUZZ");
  layer.Put("\\FUZZ\\TNMT_INF.ZRD", std::vector<std::uint8_t>(data, data + size));
  DataFileLayer* previous = DataFiles_SetLayer(&layer);
  Save_ResetTournament();
  if (Save_ReadTournamentInfo(DATA_FOLDER_GAME) == 0 && Tnmt_NodeCount() > 0) {
    Tnmt_RankRegionBest(0);
    Game_State().tournament_info.own_node = Game_State().tournament_info.node_count - 1;
    Tnmt_RecordOwnResult(0, 1, 1, 0);
    Tnmt_RecordOwnResult(0, 1, 1, 2);
    Tnmt_PlayDueMatches(11, 1);
  }
  DataFiles_SetLayer(previous);
  return 0;
}
