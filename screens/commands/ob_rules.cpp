/*
 * Works out what a visiting old boy's favours do to the squad, reading and writing most fields by
 * byte offset in the records. Practice help turns his grade in a category into a coaching bonus
 * and may wake a latent sense; the judgement hands on one of his skills or has a new one learned;
 * the lecture raises three values of the players. The slot from Ob_TodaySlot selects the menu
 * entry that decides who counts as practising an item. Nothing is kept between calls: results go
 * into the records passed in.
 */
#include "screens/commands/ob_rules.h"

#include "media/grade.h"
#include "media/random.h"
#include "screens/commands/hospital_rules.h"
#include "screens/commands/skills.h"
#include "season/calendar/calendar.h"
#include "season/training/practice.h"

// The last number indexes SenseName, so no category awakens sense 3. Places past the count are
// padding and must not be read as items.
const ObCategory kObCategories[OB_CATEGORIES] = {
    {6, {7, 11, 8, 9, 10, 12}, 1},              // batting: 打撃
    {6, {14, 15, 13, 16, 17, 18}, 0},           // pitching: 投球
    {3, {20, 21, 22, 0, 0, 0}, 4},              // fielding: 守備
    {2, {23, 24, 0, 0, 0, 0}, 2},               // running: 走塁
    {6, {1, 2, 5, 3, 4, 6}, OB_NO_SENSE},       // the body
    {2, {26, 25, 0, 0, 0, 0}, OB_NO_SENSE},     // the rest
};

const char* const SenseName[OB_SENSES] = {"投球", "打撃", "走塁", "犠打", "守備"};

const int ObCoachingBonus[7] = {8, 5, 3, 3, 1, 1, 1};

namespace {

// Byte offsets into the records. The alumnus' senses and skills lie one byte lower than the
// player's (121 and 126 against 122 and 127), so the two sets cannot be swapped.
constexpr std::size_t kObPosition = 82;
constexpr std::size_t kObMental = 113;
constexpr std::size_t kObExperience = 114;
constexpr std::size_t kObSenses = 121;
constexpr std::size_t kObSkills = 126;
constexpr std::size_t kPlayerSenses = 122;
constexpr std::size_t kPlayerSkills = 127;
constexpr std::size_t kPracticeMenu = 1101;
constexpr std::size_t kVisitingOb = 41;
constexpr std::size_t kFocusItems = 77;
constexpr std::size_t kCoachedItem = 82;
constexpr std::size_t kCoachingBonus = 83;
constexpr int kSwift = 37;     // 神速
constexpr int kIronWall = 44;  // 鉄壁

// The signed cast makes a stored 0xFFFF come out as -1, which Ob_InheritableSkills takes as the
// end of the list.
int ObSkill(const ObRecord& ob, int k) {
  return static_cast<std::int16_t>(Rec_U16(ob, kObSkills + 2 * static_cast<std::size_t>(k)));
}
void SetSkill(PlayerRecord& p, int k, int skill) {
  Rec_SetU16(p, kPlayerSkills + 2 * static_cast<std::size_t>(k), static_cast<U16>(skill));
}

// Both ends of a range count as inside. A skill of no family gives null, which callers must test
// before use.
const SkillRange* FamilyOf(int skill) {
  for (const SkillRange& r : SkillFamilyRanges) {
    if (skill >= r.first && skill <= r.last) return &r;
  }
  return nullptr;
}

bool Conflicting(int a, int b) {
  for (const auto& pair : SkillConflictPairs) {
    if ((pair[0] == a && pair[1] == b) || (pair[0] == b && pair[1] == a)) return true;
  }
  return false;
}

// Whether the player's slot value p rules out inheriting c.
bool RulesOut(int p, int c) {
  if (c == p) return true;
  const SkillRange* family = FamilyOf(c);
  // Inside a family a higher number outranks a lower one: holding 12 rules out 11, while holding
  // 11 leaves 12 open, if both belong to one family. Ob_JudgeSkill then removes the lower one.
  if (family && p >= family->first && p <= family->last && p >= c) return true;
  if (Conflicting(c, p)) return true;
  // This test does not look at p, so one filled slot of any kind is enough to bar these two
  // skills.
  if (c == kSwift || c == kIronWall) return true;
  if (p == kSwift && ((c >= 31 && c <= 33) || c == 36)) return true;
  if (p == kIronWall && c >= 40 && c <= 43) return true;
  return false;
}

bool ValidItemOf(int category, int item) {
  if (category < 0 || category >= OB_CATEGORIES) return false;
  const ObCategory& c = kObCategories[category];
  // Stopping at count keeps the padding zeros from passing as item 0.
  for (int i = 0; i < c.count; ++i) {
    if (c.items[i] == item) return true;
  }
  return false;
}

}  // namespace

int Ob_Position(const ObRecord& ob) { return Rec_U8(ob, kObPosition) >> 4; }

int Ob_CategoryValue(const ObRecord& ob, int category, int item) {
  switch (category) {
    case 0:
      return (Rec_U8(ob, 140) + Rec_U8(ob, 143) + Rec_U16(ob, 151)) / 3;
    case 1:
      return (Rec_U8(ob, 227) + Rec_U8(ob, 230) + Rec_U8(ob, 233)) / 3;
    case 2: {
      // The nibble can hold up to 15; the clamp to 8 keeps the read within the nine bytes 201 to
      // 209.
      const int position = Ob_Position(ob) <= 8 ? Ob_Position(ob) : 8;
      return (Rec_U8(ob, 163) + Rec_U8(ob, 223) + Rec_U8(ob, 201 + static_cast<std::size_t>(position))) / 3;
    }
    case 3:
      return Rec_U8(ob, 159);
    case 4:
      return Rec_U16(ob, kObExperience);
    case 5:
      return item == 26 ? Rec_U8(ob, kObMental) : Rec_U16(ob, kObExperience);
    default:
      return 0;
  }
}

// Must stay in step with Ob_CategoryValue: where that returns experience the scale is 4, and where
// it returns the mental value it is 3.
int Ob_CategoryScale(int category, int item) {
  if (category == 4) return 4;
  if (category == 5) return item == 26 ? 3 : 4;
  return 1;
}

int Ob_Grade(const ObRecord& ob, int category, int item) {
  return Gen_GradeOfValue(Ob_CategoryValue(ob, category, item), Ob_CategoryScale(category, item));
}

bool Ob_IsPracticeDay(const SystemRecord& system, const ScheduleRecord& schedule) {
  // The remainder drops the hundreds, so a code of 203 would count as 3, a practice day.
  const int code = Cal_TodayScheduleCode(system, schedule, 0) % 100;
  return code >= 1 && code <= 4;
}

int Ob_TodaySlot(const SystemRecord& system, const ScheduleRecord& schedule, const SchoolRecord& school) {
  if (!Ob_IsPracticeDay(system, schedule)) return 0;
  int slot = Cal_TodayScheduleCode(system, schedule, 0) % 100;
  const bool wet = DateWord_Weather(system.date) != 0;
  // The weekday test is made only for a school without its own ground; an owned ground is taken as
  // available.
  const bool no_ground = !School_OwnsEquipment(school, EQUIP_OWN_GROUND) &&
                         Train_IsGroundUnavailable(school, static_cast<int>(DateWord_Weekday(system.date))) == 1;
  if (wet || no_ground) slot = School_OwnsEquipment(school, EQUIP_INDOOR_FACILITY) ? 4 : 5;
  return slot;
}

int Ob_PracticeEntry(const PlayerRecord& p, int slot) {
  if (slot < 1 || slot > 5) return 0;
  // Entries are two-byte words counted from slot 1, so slot 3 is read at 1101 + 4 = 1105.
  return Rec_U16(p, kPracticeMenu + 2 * static_cast<std::size_t>(slot - 1));
}

bool Ob_IsItemPractised(const PlayerRecord* players, int count, int slot, int item) {
  if (!players || slot < 1 || item < 1) return false;
  for (int i = 0; i < count && i < TEAM_PLAYERS; ++i) {
    if (Ob_PracticeEntry(players[i], slot) == item) return true;
  }
  return false;
}

int Ob_AwakeningChance(const ObRecord& ob, const DirectorRecord& director, int category, int item) {
  if (category < 0 || category >= OB_CATEGORIES) return 0;
  // For category 5 this address is 77 + 5 = 82, the same byte as kCoachedItem, so the answer
  // changes once the help has written there.
  const bool focus = Rec_U8(director, kFocusItems + static_cast<std::size_t>(category)) == item;
  const int sense = kObCategories[category].sense;
  if (sense == OB_NO_SENSE) return focus ? 5 : 0;
  static const int kBySense[3] = {1, 15, 5};
  const int own = Rec_U8(ob, kObSenses + static_cast<std::size_t>(sense));
  // Example: an alumnus who has the sense (1) gives 15, and a matching focus item makes it 20.
  // Values above 2 count as none.
  return (own <= 2 ? kBySense[own] : 1) + (focus ? 5 : 0);
}

int Ob_PickAwakenedPlayer(const PlayerRecord* players, int count, int slot, int category, int item) {
  if (!players || category < 0 || category >= OB_CATEGORIES) return -1;
  const int sense = kObCategories[category].sense;
  if (sense == OB_NO_SENSE) return -1;
  int candidates[TEAM_PLAYERS];
  int n = 0;
  for (int i = 0; i < count && i < TEAM_PLAYERS; ++i) {
    const PlayerRecord& p = players[i];
    if (Ob_PracticeEntry(p, slot) != item) continue;
    if (Rec_U8(p, kPlayerSenses + static_cast<std::size_t>(sense)) != 2) continue;
    candidates[n++] = i;
  }
  if (n == 0) return -1;
  return candidates[Rand_Range(0, n - 1)];
}

int Ob_RunPracticeHelp(const ObRecord& ob, DirectorRecord& director, PlayerRecord* players, int count, int slot,
                       int category, int item) {
  // Checked before anything is written, so an item that does not belong to the category leaves the
  // director's record untouched.
  if (!ValidItemOf(category, item)) return -1;
  const int grade = Ob_Grade(ob, category, item);
  const int bonus = ObCoachingBonus[grade >= 0 && grade <= 6 ? grade : 6];
  // Category 5's chance reads the coached item as it stood before this help.
  const int chance = Ob_AwakeningChance(ob, director, category, item);
  Rec_SetU8(director, kCoachingBonus, static_cast<U8>(bonus));
  Rec_SetU8(director, kCoachedItem, static_cast<U8>(item));
  // Bonus and coached item stay written even when this draw fails or nobody is eligible; -1 only
  // means that no sense awoke.
  if (!Rand_Chance(chance)) return -1;
  const int player = Ob_PickAwakenedPlayer(players, count, slot, category, item);
  if (player < 0) return -1;
  Rec_SetU8(players[player], kPlayerSenses + static_cast<std::size_t>(kObCategories[category].sense), 1);
  return player;
}

int Ob_InheritableSkills(const PlayerRecord& p, const ObRecord& ob, int out[6]) {
  int n = 0;
  for (int k = 0; k < SKILL_SLOTS; ++k) {
    const int c = ObSkill(ob, k);
    // The first empty slot ends the list, so a skill stored behind a gap is not offered.
    if (c == 0 || c == -1) break;
    out[n++] = c;
  }
  // Filters the list in place once per held skill. The write index never passes the read index, so
  // the alumnus' order is kept.
  for (int k = 0; k < SKILL_SLOTS; ++k) {
    const int held = Skill_Slot(p, k);
    if (held == 0) continue;
    int kept = 0;
    for (int i = 0; i < n; ++i) {
      if (!RulesOut(held, out[i])) out[kept++] = out[i];
    }
    n = kept;
  }
  return n;
}

// Each row holds rising upper bounds, and the first one above the roll wins. Position 1 with roll
// 55 passes 0 and 50 and stops at 60, kind 2. The leading 0 means that positions other than 0
// never get kind 0.
int Ob_LearnKind(int position, int roll) {
  static const int kRows[3][5] = {{50, 60, 70, 85, 100}, {0, 50, 60, 88, 100}, {0, 45, 65, 85, 100}};
  const int* row = kRows[position == 0 ? 0 : (position == 1 ? 1 : 2)];
  for (int kind = 0; kind < 5; ++kind) {
    if (row[kind] > roll) return kind;
  }
  return 4;
}

int Ob_JudgeSkill(PlayerRecord& p, const ObRecord& ob, U8* log_pair) {
  // With different positions the 20 percent draw is not made at all, because the comparison comes
  // first.
  if (Ob_Position(ob) == static_cast<int>(Player_Position(p)) && !Rand_Chance(20)) {
    int candidates[SKILL_SLOTS];
    const int n = Ob_InheritableSkills(p, ob, candidates);
    if (n > 0) {
      const int s = candidates[Rand_Range(0, n - 1)];
      const SkillRange* family = FamilyOf(s);
      // Removes the lower skills of the same family, so the inherited one replaces them. This also
      // frees a slot when all were full, which the next loop then finds.
      for (int k = 0; k < SKILL_SLOTS && family; ++k) {
        const int held = Skill_Slot(p, k);
        if (held >= family->first && held <= family->last) SetSkill(p, k, 0);
      }
      for (int k = 0; k < SKILL_SLOTS; ++k) {
        if (Skill_Slot(p, k) >= 1) continue;
        SetSkill(p, k, s);
        if (log_pair) {
          log_pair[0] = p.index;
          log_pair[1] = static_cast<U8>(s);
        }
        return s;
      }
    }
  }
  // Reached when nothing was inherited, including the case of a candidate for whom no slot was
  // free.
  const int slot = Skill_FreeSlot(p);
  if (slot < 0) return 0;
  // The odds follow the alumnus' position, not the player's.
  const int kind = Ob_LearnKind(Ob_Position(ob), Rand_Range(0, 99));
  return Meeting_LearnSkill(p, kind, slot, log_pair);
}

bool Ob_Listed(const PlayerRecord& p) { return Hospital_Listed(p) && Skill_FreeSlot(p) >= 0; }

int Ob_DrawLecturePlayer(const PlayerRecord* players) {
  if (!players) return -1;
  // The draw ends only on a record whose index byte is set; without one
  // nobody is shown.
  bool any = false;
  for (int i = 0; i < TEAM_PLAYERS && !any; ++i) any = players[i].index != 0;
  if (!any) return -1;
  for (;;) {
    const int i = Rand_Range(0, TEAM_PLAYERS - 1);
    if (players[i].index != 0) return i;
  }
}

void Ob_ApplyLecture(const ObRecord& ob, PlayerRecord* players) {
  struct Gain {
    int motivation, guts, experience;
  };
  static const Gain kGains[7] = {{10, 5, 10}, {5, 5, 8}, {5, 0, 5}, {5, 0, 5}, {3, 0, 5}, {3, 0, 5}, {3, 0, 5}};
  if (!players) return;
  // Grades the alumnus' experience on scale 4, the same scale that category 4 uses.
  const int g = Gen_GradeOfValue(Rec_U16(ob, kObExperience), 4);
  const Gain& gain = kGains[g >= 0 && g <= 6 ? g : 6];
  for (int i = 0; i < TEAM_PLAYERS; ++i) {
    PlayerRecord& p = players[i];
    // Added as int and capped before narrowing: 250 + 10 becomes 255, where a byte sum would wrap
    // to 4.
    const int motivation = p.motivation + gain.motivation;
    p.motivation = static_cast<U8>(motivation >= 255 ? 255 : motivation);
    const int guts = p.nerve + gain.guts;
    p.nerve = static_cast<U8>(guts >= 255 ? 255 : guts);
    const int experience = p.experience + gain.experience;
    p.experience = static_cast<U16>(experience >= 999 ? 999 : experience);
  }
}

ObRecord* Ob_VisitingAlumnus(const SystemRecord& system, ObRecord* alumni) {
  if (!alumni) return nullptr;
  const int v = Rec_U16(system, kVisitingOb);
  // The bound is tested first, so the table is not read past its end. The result points into the
  // caller's table and is no copy.
  if (v >= OB_ENTRIES || alumni[v].index == OB_EMPTY) return nullptr;
  return &alumni[v];
}
