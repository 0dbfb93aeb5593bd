// The settlement bound to the game: Game_State(), the pre-match slots and
// the season's calls.
#include "matchui/settlement_service.h"

#include "app/shell/screen_host.h"
#include "data/data_files.h"
#include "data/game_state.h"
#include "data/save_slots.h"
#include "data/school_file.h"
#include "matchui/match_orders.h"
#include "season/tournament/tournament.h"

MatchResultRecord LastMatchResult;

namespace {

int g_performance[2][STANDOUT_ROSTER] = {};

std::uint8_t g_internetSpeed = 0;
const std::uint8_t* g_keptPlayMode = nullptr;
const int* g_internetSlot = nullptr;

class ProgramSettlement final : public MatchSettlement {
 public:
  void Settle(MatchContext& m) override {
    SettlementPorts ports = Kekka_ProgramPorts();
    Kekka_SettleMatch(m, ports);
  }
  void ResultBuilt(MatchContext& m) override {
    LastMatchResult = m.result;
    Kekka_WriteOutcome(m.outcome);
  }
};

}  // namespace

SettlementPorts Kekka_ProgramPorts() {
  GameState& g = Game_State();
  SettlementPorts p;
  p.preMatch[MATCH_SLOT_A] = &MatchTeam_Slot(MATCH_SLOT_A);
  p.preMatch[MATCH_SLOT_B] = &MatchTeam_Slot(MATCH_SLOT_B);
  p.ownSchool = &g.school;
  p.ownDirector = &g.director;
  p.ownManagers = &g.managers;
  p.ownTeam = &g.team;
  p.books = Kiroku_GameBooks();
  // The side the day's schedule or the tournament recorded for the own
  // school (1: it bats first, the opponent in slot B).
  p.ownBatsFirst = PracticeOpponentSide == 1 ? 1 : 0;
  // An own official game (set by the day's schedule) or a tournament-mode
  // match: both belong to the tournament.
  p.tournament = OfficialMatchFlag != 0;
  p.recordOwnResult = [](int ignored, int first, int second, int how) {
    Tnmt_RecordOwnResult(ignored, first, second, how);
  };
  p.noteStandouts = [](const StandoutMatch& s) {
    // Kept for a drawn match's lottery, which notes the standouts once it
    // has a winner.
    for (int k = 0; k < 2; ++k) {
      if (s.values[k] == nullptr || s.values[k] == g_performance[k]) continue;
      for (int i = 0; i < STANDOUT_ROSTER; ++i) g_performance[k][i] = s.values[k][i];
    }
    Evt_NoteStandoutPlayers(s);
  };
  p.internet.system = &g.system;
  p.internet.savedSpeed = g_internetSpeed;
  p.internet.keptPlayMode = g_keptPlayMode != nullptr ? *g_keptPlayMode : System_PlayMode(g.system);
  p.internet.save = [] {
    if (g_internetSlot == nullptr || *g_internetSlot < 0 || *g_internetSlot > 4) return;
    // The user is told; the game in play stays as it is, so it can still
    // be saved into another slot.
    if (Save_SaveGame(*g_internetSlot) != 0) Save_ShowSaveFailure(Screen_Host().BaseWindow(), *g_internetSlot);
  };
  p.updateSchoolFile = [](MatchTeamSlot& slot) {
    Save_UpdateSchoolFile(1, DATA_FOLDER_GAME, nullptr, &slot.school, sizeof slot.school, &slot.director,
                          sizeof slot.director, slot.managers.data(), sizeof slot.managers, slot.team.data(),
                          sizeof slot.team, 1);
  };
  return p;
}

void Kekka_KeepInternetSpeed(std::uint8_t speed) { g_internetSpeed = speed; }

void Kekka_BindInternetEnd(const std::uint8_t* keptPlayMode, const int* slot) {
  g_keptPlayMode = keptPlayMode;
  g_internetSlot = slot;
}

const int (*Kekka_LastPerformanceValues())[STANDOUT_ROSTER] { return g_performance; }

void Kekka_WriteOutcome(const MatchOutcome& o) {
  std::uint8_t* setup = MatchOrders.setup;
  setup[2] = o.opponentRuns;
  setup[5] = o.result;
  setup[6] = o.userRuns;
  setup[7] = 0;
  setup[8] = 0;
  setup[9] = o.userErrors;
  for (int k = 0; k < 16; ++k) setup[10 + k] = o.appeared[k];
}

MatchSettlement& Kekka_ProgramSettlement() {
  static ProgramSettlement settlement;
  return settlement;
}
