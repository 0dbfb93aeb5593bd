/*
 * Works out what the practice scene shows today, in two stages that Ground_SetUpScene runs in
 * order. Ground_ChooseMenu first settles the kind and the menu entry without any random draw;
 * Ground_FillDrillSlots then counts the players' items in that entry and writes a variant and a
 * count for each drill slot in use. Ground_SetUpToday keeps the result in the static that
 * Ground_Today hands out. Ground_IsGroundIdle stands apart and reads the records and the schedule
 * afresh.
 */
#include "season/training/ground_setup.h"

#include <algorithm>

#include "data/game_state.h"
#include "media/random.h"
#include "season/calendar/calendar.h"
#include "season/training/practice.h"

namespace school {
namespace {

bool HasWeather(DateWord date) { return (DateWord_Weather(date) & 0xFF) != WEATHER_FINE; }

// The intra-squad game counts as ground practice too, so rain or a taken ground turns it into a
// menu practice.
bool IsGroundKind(int kind) {
  return kind == KIND_PRACTICE_A || kind == KIND_PRACTICE_B || kind == KIND_PRACTICE_C || kind == KIND_INTRA_SQUAD;
}

// A slot chosen among several items: the first candidate is current; a later
// one replaces it on a larger count, or on an equal count one time in four.
struct Candidate {
  int item;
  // Written to the slot's variant byte. Two items may share one, as 20 and 22 do in the main slot,
  // yet their counts are not added together.
  int variant;
};

template <std::size_t N>
void FillSlot(const int (&counts)[PRACTICE_ITEMS + 1], const Candidate (&candidates)[N], int cap, int byte,
              std::array<std::uint8_t, GROUND_CONFIG_BYTES>& config) {
  const Candidate* best = &candidates[0];
  for (std::size_t i = 1; i < N; ++i) {
    const int count = counts[candidates[i].item];
    const int best_count = counts[best->item];
    // A tie draws from the generator even when both counts are zero, so an early exit for an empty
    // slot would shift the later random results. With items 9 and 12 at five players each and the
    // rest lower, 12 replaces 9 one time in four; otherwise the main slot gets variant 0 and count
    // min(5, 3) = 3.
    if (count > best_count || (count == best_count && Rand_Range(0, 3) == 0)) best = &candidates[i];
  }
  const int count = counts[best->item];
  // An unused slot keeps the bytes it had, so the caller passes in a zeroed configuration.
  if (count <= 0) return;
  config[static_cast<std::size_t>(byte)] = static_cast<std::uint8_t>(best->variant);
  config[static_cast<std::size_t>(byte) + 1] = static_cast<std::uint8_t>(std::min(count, cap));
}

}  // namespace

GroundSetUp Ground_ChooseMenu(const GroundRecords& records, int kind) {
  const SchoolRecord& school = *records.school;
  const bool weather = HasWeather(records.date);
  const bool hall = School_OwnsEquipment(school, EQUIP_INDOOR_FACILITY);
  const int weekday = static_cast<int>(DateWord_Weekday(records.date));
  GroundSetUp s;
  int k = kind;
  if (k == KIND_CAMP) {
    // v % 8 + 1 below gives the kind, so 8 to 10 mean practices A to C and 11 the indoor one:
    // weekday 5 gives 9, then kind 2.
    int v = 8 + weekday % 4;
    // A rainy camp day plays the menu of its site: the hall at school when
    // the club has one, else the rainy-day menu; the cheap site has no hall,
    // the expensive one has.
    if (weather) {
      switch (CampSite(records.camp_kind)) {
        case 6:
          v = hall ? 11 : 12;
          break;
        case 7:
          v = 12;
          break;
        case 8:
          v = 11;
          break;
        default:
          break;
      }
    }
    // Tested after the weather so that the rest day wins over rain: 6 becomes kind 7, which is no
    // ground kind and is left alone below.
    if (weekday == 3) v = 6;
    s.camp = true;
    k = v % 8 + 1;
    // This is how 12 ends as the rainy-day menu: it gives kind 5, a ground kind, which is replaced
    // here.
    if (weather && IsGroundKind(k)) {
      k = KIND_RAINY_DAY;
      s.moved = true;
    }
  } else if (weather) {
    if (IsGroundKind(k)) {
      if (hall) {
        k = KIND_INDOOR;
      } else {
        k = KIND_RAINY_DAY;
        s.moved = true;
      }
    }
  } else if (School_OwnsEquipment(school, EQUIP_OWN_GROUND) || Train_IsGroundUnavailable(school, weekday) != 1) {
    s.moved = false;
  } else {
    s.moved = true;
    if (IsGroundKind(k)) k = hall ? KIND_INDOOR : KIND_RAINY_DAY;
  }
  s.kind = k;
  switch (k) {
    case KIND_PRACTICE_A:
    case KIND_PRACTICE_B:
    case KIND_PRACTICE_C:
      s.menu_entry = k - 1;
      break;
    case KIND_INDOOR:
      s.indoor = true;
      s.menu_entry = kMenuIndoor;
      break;
    case KIND_RAINY_DAY:
      s.menu_entry = kMenuRainyDay;
      break;
    case KIND_INTRA_SQUAD:
      s.special = true;
      break;
    default:
      break;
  }
  return s;
}

void Ground_FillDrillSlots(const GroundRecords& records, int menu_entry,
                           std::array<std::uint8_t, GROUND_CONFIG_BYTES>& config) {
  int counts[PRACTICE_ITEMS + 1] = {};
  const int players = std::clamp(School_PlayerCount(*records.school), 0, TEAM_PLAYERS);
  for (int i = 0; i < players; ++i) {
    const int item = records.team[i].practice_menu[menu_entry];
    // Item 0 stands for no practice, and the upper test keeps a stray value from writing past the
    // array.
    if (item >= 1 && item <= PRACTICE_ITEMS) ++counts[item];
  }
  static constexpr Candidate kMain[] = {{9, 0}, {12, 4}, {10, 1}, {20, 2}, {22, 2}, {21, 3}};
  static constexpr Candidate kPair[] = {{2, 0}, {3, 1}};
  static constexpr Candidate kBattery[] = {{13, 0}, {16, 1}, {18, 1}, {19, 2}};
  static constexpr Candidate kThrow[] = {{17, 0}, {11, 1}};
  auto single = [&](int item, int cap, int byte) {
    // With one candidate the comparison loop never runs, so these slots use no random draws.
    const Candidate one[] = {{item, 0}};
    FillSlot(counts, one, cap, byte, config);
  };
  // Slots in the order of the configuration.
  FillSlot(counts, kMain, 3, CFG_MAIN, config);
  FillSlot(counts, kPair, 3, CFG_PAIR, config);
  single(7, 3, CFG_ITEM7);
  single(6, 16, CFG_ITEM6);
  single(8, 3, CFG_ITEM8);
  FillSlot(counts, kBattery, 3, CFG_BATTERY, config);
  single(24, 3, CFG_STAIRCASE);
  single(14, 3, CFG_ITEM14);
  single(15, 3, CFG_ITEM15);
  single(1, 16, CFG_ITEM1);
  single(25, 3, CFG_ITEM25);
  single(4, 3, CFG_ITEM4);
  FillSlot(counts, kThrow, 3, CFG_THROW, config);
  single(5, 3, CFG_ITEM5);
  single(23, 3, CFG_ITEM23);
  single(26, 3, CFG_ITEM26);
}

// The result points into g and copies only the date and the camp state, so it must not outlive g.
GroundRecords Ground_RecordsOf(const GameState& g) {
  return GroundRecords{&g.school, g.team.data(), g.system.date, static_cast<int>(g.system.camp_state)};
}

GroundSetUp& Ground_Today() {
  static GroundSetUp today;
  return today;
}

// Each call draws its ties anew, so running it twice in a day can change the drills shown.
void Ground_SetUpToday(int kind) { Ground_Today() = Ground_SetUpScene(Ground_RecordsOf(Game_State()), kind); }

GroundSetUp Ground_SetUpScene(const GroundRecords& records, int kind) {
  GroundSetUp s = Ground_ChooseMenu(records, kind);
  if (s.menu_entry == kNoMenu) return s;  // the intra-squad game, or nothing on the map
  Ground_FillDrillSlots(records, s.menu_entry, s.config);
  s.config[CFG_LAP_RUNNERS] = kLapRunners;
  return s;
}

int Ground_IsGroundIdle(const GroundRecords& records, const ScheduleRecord& schedule, int menu_entry, bool camp) {
  const SchoolRecord& school = *records.school;
  const int weekday = static_cast<int>(DateWord_Weekday(records.date));
  if (!camp && Train_IsGroundUnavailable(school, weekday) == 1 && !School_OwnsEquipment(school, EQUIP_OWN_GROUND))
    return 1;
  if (HasWeather(records.date)) return 1;
  // A date outside the schedule's cells skips the code test, and the remaining tests decide.
  const int cell = Cal_SchoolDayOfWord(records.date) + schedule.first_day_offset;
  if (cell >= 0 && cell < SCHEDULE_CELLS) {
    const int code = schedule.codes[cell];
    // Here 6 is the schedule's code for a practice match, not KIND_RAINY_DAY, which has the same
    // number.
    if (code == KIND_INDOOR || code == 6) return 1;
  }
  // kNoMenu ends here too, before it could be used as an index into practice_menu.
  if (menu_entry < 0 || menu_entry > kMenuRainyDay) return 1;
  for (int i = 0; i < TEAM_PLAYERS; ++i) {
    if (records.team[i].practice_menu[menu_entry] != 0) return 0;
  }
  return 1;
}

}  // namespace school
