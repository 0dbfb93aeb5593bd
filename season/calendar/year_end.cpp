#include "season/calendar/year_end.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "data/speech.h"
#include "data/alumni.h"
#include "data/game_state.h"
#include "data/team_totals.h"
#include "media/random.h"
#include "season/calendar/calendar.h"
#include "season/calendar/today.h"
#include "season/plugin_host.h"
#include "season/events/event_records.h"

GraduateNameLists GraduateNames = {};

namespace {

// SystemRecord bytes of the year.
constexpr int kYearEndAdvances = 0x1d;   // byte: the own school goes on
constexpr int kYearEndQualified = 0x99;  // byte: qualification bits 1, 2, 4, 8 (bit 4 is not ours)
constexpr int kRetiredPlayers = 33283;  // byte
constexpr int kRetiredManagers = 33284; // byte
constexpr int kRivalSceneState = 33295; // u16
constexpr int kRivalMemory[4] = {33313, 33317, 33329, 33333};  // int32: beaten school, standout players
constexpr int kYearEndInvitationalOver = 33345;                // int32

// Person bytes.
constexpr int kLineupBar = 78;
constexpr int kTripWord = 1114;       // u16, bit 0x2000 away on the school trip
constexpr int kAttitude = 1122;       // signed byte
constexpr int kSeasonMark = 1144;
constexpr int kManagerRetired = 41;
constexpr int kManagerAbilities = 42;  // eight bytes, 1-15
constexpr int kManagerTrip = 55;       // low five bits: away on the school trip

// School people who take part in the school's year.
constexpr int kPeopleFirst = 16;
constexpr int kPeopleLast = 56;
constexpr int kPeopleLastRetiring = 55;

// Alumni bytes.
constexpr int kObValue = 114;       // u16
constexpr int kObFlags = 121;       // five bytes
constexpr int kObSkills = 126;      // six u16
constexpr int kObAbility = 159;
constexpr int kObCounter = 1100;
constexpr int kObAbilities = 1101;  // three signed bytes
constexpr int kObState = 1104;      // signed
constexpr int kObYears = 1105;      // signed

int Clamp(int v, int lo, int hi) { return std::min(std::max(v, lo), hi); }

int PlayerCount(const SchoolRecord& s) { return std::min(School_PlayerCount(s), TEAM_PLAYERS); }
int ManagerCount(const SchoolRecord& s) { return Clamp(s.manager_count, 0, SCHOOL_MANAGERS); }

// School year 1-3 of a player or a manager.
int Grade(const PlayerRecord& p) { return static_cast<int>(Player_Year(p)) + 1; }
int Grade(const ManagerRecord& m) { return static_cast<int>(Manager_Year(m)) + 1; }
// One year up, never past the third.
void GradeUp(PlayerRecord& p) { Player_SetYear(p, std::min(Player_Year(p) + 1, 2u)); }
void GradeUp(ManagerRecord& m) { Manager_SetYear(m, std::min(Manager_Year(m) + 1, 2u)); }

void SetManagerIndex(ManagerRecord& m, int index) {
  m.index_word = static_cast<U8>((m.index_word & ~0x1F) | (index & 0x1F));
}

// A name made by one of the name formatters, cut to the list's width and
// terminated.
void PutName(char (&dest)[GRADUATE_NAME_BYTES], const char* formatted) {
  std::memset(dest, 0, sizeof dest);
  std::size_t n = 0;
  while (n < sizeof dest - 1 && formatted[n] != '\0') ++n;
  std::memcpy(dest, formatted, n);
}

// Compacts the records for which keep(i) holds to the front of the array;
// the others go, in order, to `out` when it is given. Returns the number kept.
template <class R, class Keep, class Renumber>
int Compact(R* records, int count, Keep keep, Renumber renumber, R* out, int* moved) {
  std::array<R, TEAM_PLAYERS> kept{};
  int k = 0;
  int m = 0;
  for (int i = 0; i < count; ++i) {
    if (keep(records[i])) {
      kept[static_cast<std::size_t>(k)] = records[i];
      renumber(kept[static_cast<std::size_t>(k)], k);
      ++k;
    } else {
      if (out) out[m] = records[i];
      ++m;
    }
  }
  for (int i = 0; i < count; ++i) records[i] = i < k ? kept[static_cast<std::size_t>(i)] : R{};
  if (moved) *moved = m;
  return k;
}

void RenumberPlayer(PlayerRecord& p, int i) { p.index = static_cast<U8>(i); }
void RenumberManager(ManagerRecord& m, int i) { SetManagerIndex(m, i); }

// The managers who stay move to the front and are renumbered. The days of
// the own managers' finished scouting reports are kept by manager index, so
// for the own club each kept manager's day byte moves with her to her new
// index and the bytes no manager holds any more are cleared.
template <class Keep>
int CompactManagers(ManagerRecord* managers, int count, Keep keep, ManagerRecord* out, int* moved) {
  GameState& g = Game_State();
  if (managers != g.managers.data()) return Compact(managers, count, keep, RenumberManager, out, moved);
  SystemRecord& sys = g.system;
  std::array<U8, SCHOOL_MANAGERS> days{};
  for (int i = 0; i < SCHOOL_MANAGERS; ++i) days[static_cast<std::size_t>(i)] = Rec_U8(sys, SYSTEM_SCOUTING_DAYS + i);
  std::array<int, SCHOOL_MANAGERS> old_index{};
  int n = 0;
  for (int i = 0; i < count && n < SCHOOL_MANAGERS; ++i) {
    if (keep(managers[i])) old_index[static_cast<std::size_t>(n++)] = managers[i].index_word & 0x1F;
  }
  const int kept = Compact(managers, count, keep, RenumberManager, out, moved);
  for (int i = 0; i < SCHOOL_MANAGERS; ++i) Rec_SetU8(sys, SYSTEM_SCOUTING_DAYS + i, 0);
  for (int k = 0; k < kept && k < n; ++k) {
    const int from = old_index[static_cast<std::size_t>(k)];
    const int to = managers[k].index_word & 0x1F;
    if (from < SCHOOL_MANAGERS && to < SCHOOL_MANAGERS) {
      Rec_SetU8(sys, SYSTEM_SCOUTING_DAYS + to, days[static_cast<std::size_t>(from)]);
    }
  }
  return kept;
}

// A six-bit field of +79 moved by a draw, kept to six bits.
void RollBodyBits(PlayerRecord& p, int lo_bit, int lo, int hi) {
  const unsigned word = p.body_word;
  const unsigned v = (((word >> lo_bit) & 0x3Fu) + static_cast<unsigned>(Rand_Range(lo, hi))) & 0x3Fu;
  p.body_word = static_cast<U16>((word & ~(0x3Fu << lo_bit)) | (v << lo_bit));
}

// A rank 0-15 drifts toward the middle: below 3 it tends up, above 9 down.
void RollRank(PlayerRecord& p, int offset) {
  int rank = Rec_U8(p, offset);
  const int bias = rank < 3 ? 1 : (rank > 9 ? -1 : 0);
  const int n = bias + Rand_Range(0, 10);
  if (n < 3) rank = std::max(rank - 1, 0);
  if (n > 7) rank = std::min(rank + 1, 15);
  Rec_SetU8(p, offset, static_cast<U8>(rank));
}

void RaiseObValue(ObRecord& ob, int amount) {
  Rec_SetU16(ob, kObValue, static_cast<U16>(Clamp(Rec_U16(ob, kObValue) + amount, 0, 0xFFFF)));
}

// The alumnus's four ability values: +1102, +1101, +1103 (signed) and +159.
std::array<int, 4> ObValues(const ObRecord& ob) {
  return {Rec_I8(ob, kObAbilities + 1), Rec_I8(ob, kObAbilities), Rec_I8(ob, kObAbilities + 2), Rec_U8(ob, kObAbility)};
}

bool AnyBelow(const ObRecord& ob, int bound) {
  const auto v = ObValues(ob);
  return std::any_of(v.begin(), v.end(), [bound](int x) { return x < bound; });
}

void SetObState(ObRecord& ob, int state) { Rec_SetI8(ob, kObState, static_cast<I8>(state)); }

// A year of an alumnus's career.
void AdvanceAlumnus(ObRecord& ob) {
  const int years = Rec_I8(ob, kObYears) + 1;
  Rec_SetI8(ob, kObYears, static_cast<I8>(years));
  Rec_SetU8(ob, kObCounter, static_cast<U8>(Rec_U8(ob, kObCounter) - 1));
  const int state = Rec_I8(ob, kObState);
  switch (state) {
    case 0:
    case 1:
      RaiseObValue(ob, Rand_Range(0, 10));
      if (state == 0 && years == 5) SetObState(ob, Rand_Range(0, 99) < 75 ? 1 : 5);
      break;
    case 2:
    case 3: {
      RaiseObValue(ob, Rand_Range(5, 20));
      const int bound = years > 8 ? 11 : (years >= 6 ? 10 : 0);
      if (bound != 0 && AnyBelow(ob, bound) && Rand_Range(0, 99) < 50) SetObState(ob, Rand_Range(0, 2) == 0 ? 5 : 1);
      if (Rec_I8(ob, kObState) == 3) {
        const auto v = ObValues(ob);
        const bool high = std::any_of(v.begin(), v.end(), [](int x) { return x > 12; });
        const auto fifteens = std::count(v.begin(), v.end(), 15);
        int flags = 0;
        for (int i = 0; i < 5; ++i) flags += Rec_U8(ob, kObFlags + i) == 1 ? 1 : 0;
        int skills = 0;
        for (int i = 0; i < 6; ++i) skills += Rec_U16(ob, kObSkills + 2 * i) > 0 ? 1 : 0;
        if (high && fifteens >= 2 && flags >= 2 && skills >= 4) SetObState(ob, 4);
      }
      break;
    }
    case 4:
      RaiseObValue(ob, Rand_Range(10, 25));
      if (years > 5 && AnyBelow(ob, 10) && Rand_Range(0, 99) < 80) SetObState(ob, Rand_Range(0, 1) == 0 ? 5 : 1);
      break;
    case 5:
      RaiseObValue(ob, Rand_Range(-10, 10));
      break;
    default:
      break;
  }
}

bool HasGrade(const PlayerRecord* players, int count, int grade) {
  for (int i = 0; i < count; ++i) {
    if (Grade(players[i]) == grade) return true;
  }
  return false;
}

bool HasGrade(const ManagerRecord* managers, int count, int grade) {
  for (int i = 0; i < count; ++i) {
    if (Grade(managers[i]) == grade) return true;
  }
  return false;
}

}  // namespace

void Cal_SetSchoolTrip(PlayerRecord* team, ManagerRecord* managers, PlayerRecord* kounai, SchoolRecord* school,
                       int mode) {
  auto mark = [mode](PlayerRecord& p) {
    if (Grade(p) != 2) return;
    const unsigned word = Rec_U16(p, kTripWord);
    Rec_SetU16(p, kTripWord, static_cast<U16>(mode == 0 ? (word | 0x2000u) : (word & ~0x2000u)));
  };
  if (team) {
    for (int i = 0; i < PlayerCount(*school); ++i) mark(team[i]);
  }
  if (kounai) {
    for (int i = kPeopleFirst; i <= kPeopleLast; ++i) mark(kounai[i]);
  }
  if (managers) {
    for (int i = 0; i < ManagerCount(*school); ++i) {
      ManagerRecord& m = managers[i];
      if (Grade(m) != 2) continue;
      const int b = Rec_U8(m, kManagerTrip);
      Rec_SetU8(m, kManagerTrip, static_cast<U8>(mode == 0 ? ((b & ~0x1F) | 1) : (b & ~0x1F)));
    }
  }
}

void Cal_RetireSeniors(SchoolRecord* school, PlayerRecord* players, ManagerRecord* managers, PlayerRecord* kounai) {
  GameState& g = Game_State();
  const int count = PlayerCount(*school);
  const int manager_count = ManagerCount(*school);

  // 1, 2. The third-years leave the registered slots and the lineup.
  for (int i = 0; i < count; ++i) {
    if (Grade(players[i]) != 3) continue;
    for (int k = 0; k < REGISTERED_SLOTS; ++k) {
      if (school->registered[k] == i) school->registered[k] = REGISTERED_EMPTY;
    }
    Rec_SetU8(players[i], kLineupBar, 1);
  }
  for (int i = 0; i < manager_count; ++i) {
    if (Grade(managers[i]) == 3) Rec_SetU8(managers[i], kManagerRetired, 1);
  }
  if (kounai) {
    for (int i = kPeopleFirst; i <= kPeopleLastRetiring; ++i) {
      if (Grade(kounai[i]) == 3) Rec_SetU8(kounai[i], kLineupBar, 1);
    }
  }

  // 3. The players move into the retired array.
  g.retired_players.fill(PlayerRecord{});
  int retired = 0;
  Compact(players, count, [](const PlayerRecord& p) { return Grade(p) != 3; }, RenumberPlayer,
          g.retired_players.data(), &retired);
  Rec_SetU8(g.system, kRetiredPlayers, static_cast<U8>(retired));
  school->third_years = 0;

  // 4. The managers as well.
  g.retired_managers.fill(ManagerRecord{});
  int retired_managers = 0;
  const int kept = CompactManagers(managers, manager_count, [](const ManagerRecord& m) { return Grade(m) != 3; },
                                   g.retired_managers.data(), &retired_managers);
  Rec_SetU8(g.system, kRetiredManagers, static_cast<U8>(retired_managers));
  school->manager_count = static_cast<U8>(kept);

  // 5. The uniform numbers of those who stay hold their slots (1-16).
  for (int i = 0; i < PlayerCount(*school); ++i) {
    const int slot = Player_RegisteredSlot(players[i]);
    if (slot >= 0) school->registered[slot] = static_cast<U8>(i);
  }

  // 6. The rival memory is forgotten.
  for (int offset : kRivalMemory) Rec_SetI32(g.system, offset, -1);
  Rec_SetI32(g.system, kYearEndInvitationalOver, 0);
  Rec_SetU16(g.system, kRivalSceneState, 0);
}

void Cal_GraduateSeniors(SchoolRecord* school, PlayerRecord* players, ManagerRecord* managers, PlayerRecord* kounai,
                         int mode) {
  if (mode == 1) {
    const int count = PlayerCount(*school);
    Compact(players, count, [](const PlayerRecord& p) { return Grade(p) != 3; }, RenumberPlayer,
            static_cast<PlayerRecord*>(nullptr), nullptr);
    school->third_years = 0;
    const int kept = CompactManagers(managers, ManagerCount(*school), [](const ManagerRecord& m) { return Grade(m) != 3; },
                                     static_cast<ManagerRecord*>(nullptr), nullptr);
    school->manager_count = static_cast<U8>(kept);
    return;
  }

  GameState& g = Game_State();
  // 1. The first free alumni record.
  int first_free = OB_ENTRIES;
  for (int i = 0; i < OB_ENTRIES; ++i) {
    if (g.alumni[static_cast<std::size_t>(i)].index == OB_EMPTY) {
      first_free = i;
      break;
    }
  }
  const int retired = std::min<int>(Rec_U8(g.system, kRetiredPlayers), TEAM_PLAYERS);
  const int retired_managers = std::min<int>(Rec_U8(g.system, kRetiredManagers), SCHOOL_MANAGERS);

  // 2. The names shown by the graduation picture.
  std::memset(&GraduateNames, 0, sizeof GraduateNames);
  char name[NAME_BUFFER_SIZE + 8];
  for (int d = 0; d < retired; ++d) {
    std::memset(name, 0, sizeof name);
    Name_FormatPlayer(name, g.retired_players[static_cast<std::size_t>(d)]);
    PutName(GraduateNames.players[GraduateNames.player_count++], name);
  }
  for (int d = 0; d < retired_managers; ++d) {
    const ManagerRecord& m = g.retired_managers[static_cast<std::size_t>(d)];
    if (Grade(m) != 3) continue;
    std::memset(name, 0, sizeof name);
    Name_FormatManager(name, m);
    PutName(GraduateNames.managers[GraduateNames.manager_count++], name);
  }

  // 3. Alumni records while the table has room; the rest get none.
  for (int d = 0; d < retired && first_free + d < OB_ENTRIES; ++d) {
    const int slot = first_free + d;
    Gen_MakeObRecord(g.alumni[static_cast<std::size_t>(slot)], g.retired_players[static_cast<std::size_t>(d)], slot);
  }

  // 4. The third-year school people leave the school.
  if (kounai) {
    for (int i = kPeopleFirst; i <= kPeopleLast; ++i) {
      if (Grade(kounai[i]) == 3) kounai[i] = PlayerRecord{};
    }
  }
  (void)players;
  (void)managers;
}

void Cal_StartSchoolYear(SchoolRecord* school, PlayerRecord* players, ManagerRecord* managers, PlayerRecord* kounai,
                         ObRecord* alumni, int mode) {
  GameState& g = Game_State();
  // Third-years still in the club leave before anyone moves up.
  if (HasGrade(players, PlayerCount(*school), 3) || HasGrade(managers, ManagerCount(*school), 3)) {
    if (mode == 0) {
      Cal_RetireSeniors(school, players, managers, kounai);
      Cal_GraduateSeniors(school, players, managers, kounai, 0);
    } else {
      Cal_GraduateSeniors(school, players, managers, kounai, 1);
    }
  }

  // 1. The grade counts move up.
  school->third_years = school->second_years;
  school->second_years = school->first_years;
  school->first_years = 0;

  // 2. The school's 11-bit value at +41 (bits 5-15).
  const unsigned word = Rec_U16(*school, 41);
  int value = static_cast<int>(word >> 5);
  if (mode == 0 && school->founding == 1) {
    const unsigned year = DateWord_Year(g.system.date);
    if (year == 1) value *= 2;
    if (year == 2) value = value * 3 / 2;
  }
  value += Rand_Range(-1, 1);
  Rec_SetU16(*school, 41, static_cast<U16>((word & 0x1Fu) | ((static_cast<unsigned>(value) & 0x7FFu) << 5)));

  // 3. Every player grows a year.
  const int count = PlayerCount(*school);
  for (int i = 0; i < count; ++i) {
    PlayerRecord& p = players[i];
    GradeUp(p);
    RollBodyBits(p, 4, 1, 4);
    RollBodyBits(p, 10, -3, 3);
    RollRank(p, 117);
    RollRank(p, 118);
    Rec_SetU8(p, kSeasonMark, 0);
  }

  // 4. The user's players' attitude after the year's results.
  if (mode == 0) {
    const bool national = (Rec_U8(g.system, kYearEndQualified) & (2 | 8)) != 0;
    for (int i = 0; i < count; ++i) {
      PlayerRecord& p = players[i];
      const int k = (Player_UniformNumber(p) != 0 ? 1 : 0) + (national ? 1 : 0);
      int attitude = Rec_I8(p, kAttitude);
      if (attitude < 7) {
        if (k == 2) attitude = 7;
      } else if (attitude <= 9) {
        if (k == 0) attitude = 2 * Rand_Range(1, 2);
      } else {
        attitude = k == 0 ? 2 * Rand_Range(1, 2) : 0;
      }
      Rec_SetI8(p, kAttitude, static_cast<I8>(attitude));
    }
  }

  // 5. The managers.
  for (int i = 0; i < ManagerCount(*school); ++i) {
    ManagerRecord& m = managers[i];
    GradeUp(m);
    const int a = kManagerAbilities + Rand_Range(0, 7);
    Rec_SetU8(m, a, static_cast<U8>(std::min(Rec_U8(m, a) + 1, 15)));
  }

  // 6.
  if (mode != 0) return;

  // 7. The school people of the years.
  if (kounai) {
    for (int i = kPeopleFirst; i <= kPeopleLast; ++i) {
      PlayerRecord& p = kounai[i];
      if (p.index == 0) continue;
      GradeUp(p);
      RollBodyBits(p, 4, 1, 4);
      if (p.sex == 0) {
        RollBodyBits(p, 10, -3, 3);
        RollRank(p, 117);
        RollRank(p, 118);
      }
    }
  }

  // 8. The alumni's careers, up to the first free record.
  if (alumni) {
    for (int i = 0; i < OB_ENTRIES && alumni[i].index != OB_EMPTY; ++i) AdvanceAlumnus(alumni[i]);
  }

  // 9.
  Cal_CloseYearResults();
  Plugin_LoadForYear(1);
}

void Cal_CloseYearResults() {
  GameState& g = Game_State();
  SchoolRecord& s = g.school;
  const int y = static_cast<int>(DateWord_Year(g.system.date));
  if (y >= 1 && y <= 10) {
    // Each counter of the year goes to its history array, entry y.
    for (int c = 0; c < 4; ++c) Rec_SetU16(s, 552 + 20 * c + 2 * y, Rec_U16(s, 84 + 2 * c));
    Rec_SetI32(s, 630 + 4 * y, Rec_I32(s, 124));
    Rec_SetU8(s, 673 + y, Rec_U8(s, 128));
    Rec_SetI32(s, 680 + 4 * y, Rec_I32(s, 129));
    Rec_SetI32(s, 720 + 4 * y, Rec_I32(s, 133));
    Rec_SetI32(s, 760 + 4 * y, Rec_I32(s, 137));
    Rec_SetU16(s, 802 + 2 * y, Rec_U16(s, 141));
    Rec_SetI32(s, 820 + 4 * y, Rec_I32(s, 143));
    Rec_SetI32(s, 860 + 4 * y, Rec_I32(s, 147));
    Rec_SetI32(s, 900 + 4 * y, Rec_I32(s, 151));
  }
  auto clear = [&s](int from, int to) {
    for (int b = from; b <= to; ++b) Rec_SetU8(s, static_cast<std::size_t>(b), 0);
  };
  clear(84, 91);
  clear(100, 115);
  clear(124, 154);
  Rec_SetU8(g.system, kYearEndAdvances, 0);
  Rec_SetU8(g.system, kYearEndQualified, static_cast<U8>(Rec_U8(g.system, kYearEndQualified) & ~0x0F));
  Stat_SumOwnTeamTotals();
}

void Cal_NoteTournamentWithdrawal(int code) {
  if (Cal_FoldScheduleCode(code) % 100 == 10) Rec_SetU16(Game_State().system, evt::kFarewellState, 1);
}
