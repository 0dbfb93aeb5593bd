// The practice scene's set-up: from the day's practice kind, the weather,
// the date, the club's facilities and the players' practice menus, which
// menu entry the club plays and which drills the scene shows (the 40-byte
// drill configuration), and whether anybody practises on the ground.
//
// Plain code over the records: the day's run sets the scene up on every
// practice day, whether or not the school map is open (and in the
// schedule's advance mode), so the ties it draws from the game's generator
// do not depend on a window; the map animates what it finds here.
#pragma once

#include <array>
#include <cstdint>

#include "data/game_state.h"
#include "data/person.h"
#include "data/school.h"
#include "data/system.h"

namespace school {

// Bytes of the drill configuration: pairs of a variant byte and a count
// byte, one pair per drill slot.
enum GroundConfigByte : int {
  CFG_MAIN = 0,  // main drill: 0 batting, 1 batted ball, 2 infield/outfield, 3 infield, 4 coach
  CFG_PAIR = 2,  // 0 jogging, 1 long toss
  CFG_ITEM7 = 4,
  CFG_ITEM6 = 6,  // roadwork
  CFG_ITEM8 = 8,
  CFG_BATTERY = 10,    // 0 pitching, 1 breaking balls, 2 coach and pitching
  CFG_STAIRCASE = 12,  // item 24
  CFG_ITEM14 = 14,
  CFG_ITEM15 = 16,
  CFG_ITEM1 = 18,  // circuit
  CFG_ITEM25 = 20,
  CFG_LAP_RUNNERS = 25,  // count of the whole team's laps; always 20
  CFG_ITEM4 = 26,        // laps
  CFG_THROW = 28,        // 0 catcher practice, 1 bunting
  CFG_ITEM5 = 32,
  CFG_ITEM23 = 34,  // base running
  CFG_ITEM26 = 36,  // trainer walk
  GROUND_CONFIG_BYTES = 40,
};
inline constexpr int kLapRunners = 20;

// The schedule's practice kinds the day hook passes (day code mod 100) and
// the kinds the set-up turns them into.
enum PracticeKind : int {
  KIND_PRACTICE_A = 1,
  KIND_PRACTICE_B = 2,
  KIND_PRACTICE_C = 3,
  KIND_INDOOR = 4,
  KIND_INTRA_SQUAD = 5,
  KIND_RAINY_DAY = 6,
  KIND_CAMP_REST = 7,  // a camp Wednesday: nothing on the map
  KIND_CAMP = 8,
};

// Practice-menu entries of a player (PlayerRecord::practice_menu).
inline constexpr int kMenuIndoor = 3;
inline constexpr int kMenuRainyDay = 4;
inline constexpr int kNoMenu = -1;

// What the set-up reads.
struct GroundRecords {
  const SchoolRecord* school;
  const PlayerRecord* team;  // TEAM_PLAYERS records
  DateWord date;
  int camp_kind;  // SystemRecord::camp_state
};

struct GroundSetUp {
  std::array<std::uint8_t, GROUND_CONFIG_BYTES> config{};
  int kind = 0;              // the kind after the weather, ground and camp rules
  int menu_entry = kNoMenu;  // 0..4, or kNoMenu for kinds 5 and 7
  bool special = false;      // the intra-squad game
  bool indoor = false;       // the indoor menu is played
  bool moved = false;        // outdoor practice moved to the rainy-day menu
  bool camp = false;         // a training-camp day
};

// The set-up for the day's practice kind (1..5 or 8). Ties between drill
// candidates draw from the game's generator (Rand_Range).
GroundSetUp Ground_SetUpScene(const GroundRecords& records, int kind);

// The own club's records in the game.
GroundRecords Ground_RecordsOf(const GameState& g);

// Today's scene as the day's run set it up, and that set-up over the
// game's records.
GroundSetUp& Ground_Today();
void Ground_SetUpToday(int kind);

// The kind a practice kind becomes by the camp, the weather and the ground,
// with the flags that come with it (no drills, no draws).
GroundSetUp Ground_ChooseMenu(const GroundRecords& records, int kind);

// Fills the drill slots from the players' items of a menu entry.
void Ground_FillDrillSlots(const GroundRecords& records, int menu_entry,
                           std::array<std::uint8_t, GROUND_CONFIG_BYTES>& config);

// 1 when nobody practises on the ground today: the ground is taken by the
// other clubs (not on a camp day, without a dedicated ground), the day has
// rain or snow, today's schedule code is the indoor practice (4) or a
// practice match (6), or no player has an item in the menu entry.
int Ground_IsGroundIdle(const GroundRecords& records, const ScheduleRecord& schedule, int menu_entry, bool camp);

}  // namespace school
