/*
 * Rolls the random numbers that make up a generated boy, from his player type and temper to his
 * ranks, growth values, skills and career course. The type comes from the school's strength and
 * then steers many of the other rolls, which pick their ranges and thresholds from small tables by
 * type. The pitching, batting and growth rolls also read the position and base values of a plan
 * row, and write into a list that the caller hands from one roll to the next. The pitching and
 * batting rolls therefore clear the entries they may leave unset, while the growth rolls return
 * without touching the list when the position does not fit.
 */
#include "data/gen_abilities.h"

#include <algorithm>

#include "data/grade_tables.h"
#include "media/random.h"

namespace {

// Indexed by the score 0..16 of Gen_RollPlayerType. Types 11, 12 and 14 do not occur here, so that
// roll never yields them.
constexpr int kTypeByScore[17] = {10, 10, 9, 9, 4, 5, 6, 7, 8, 2, 2, 2, 3, 3, 0, 1, 13};
// Range of the second draw by level. Levels 0 to 3 end at 5, so their score stops at 10 + 5 = 15,
// which is type 1; a score of 16 needs level 4 or more.
constexpr int kTypeScoreRange[7][2] = {{-5, 5}, {-4, 5}, {-3, 5}, {-2, 5}, {-2, 8}, {-1, 8}, {-1, 10}};

constexpr int kTypeRankEdge[15] = {3, 6, 10, 15, 20, 30, 40, 60, 70, 80, 85, 90, 94, 97, 100};

// Temper class by star sign 0..11 and blood type 0..3.
constexpr int kTemper[12][4] = {
    {0, 1, 2, 0}, {2, 0, 1, 2}, {1, 2, 0, 1}, {0, 1, 2, 0}, {2, 0, 1, 2}, {1, 2, 0, 1},
    {1, 2, 0, 1}, {0, 1, 2, 0}, {2, 0, 1, 2}, {2, 0, 1, 2}, {1, 2, 0, 1}, {0, 1, 2, 0},
};
constexpr int kTemperValue[4][2] = {{110, 130}, {100, 140}, {50, 150}, {70, 130}};

// Class of a type for its personal values.
constexpr int kTypeClass[15] = {4, 4, 3, 3, 0, 1, 0, 0, 2, 0, 0, 7, 5, 6, 5};
// The row comes from kTypeClass, so several types share one: types 4, 6, 7, 9 and 10 all read row
// 0.
constexpr int kStrengthRange[8][2] = {{-100, 100}, {0, 180}, {-50, 150}, {-50, 100},
                                      {-50, 120},  {-30, 120}, {-30, 150}, {0, 150}};
constexpr int kStaminaRange[8][2] = {{0, 3}, {1, 5}, {1, 3}, {0, 4}, {0, 4}, {0, 4}, {1, 5}, {1, 5}};

// Repertoire class by the draw 0..9, for experience above 749, above 299,
// and the rest.
constexpr int kRepertoire[3][10] = {
    {0, 0, 0, 1, 1, 1, 2, 2, 2, 3},
    {0, 0, 0, 0, 0, 1, 1, 2, 2, 2},
    {0, 0, 0, 0, 0, 0, 0, 1, 1, 1},
};
// Class 2 rows: code, main ball, second choice, third choice.
constexpr int kTwoBalls[3][4] = {{3, 7, 4, 4}, {1, 4, 5, 9}, {2, 5, 7, 8}};

// A threshold of 0 is never above a draw, so that skill cannot come up in the column; the last
// row's 100 is above every draw of 0..99, so each search finds a row. With a draw of 16, column 1
// passes skill 1 (15) and gives skill 2 (17), while column 2 gives skill 1 (18).
struct SkillRow {
  int id;
  int threshold[8];
};

// Column by position group and type group; a row is drawn when its
// threshold in the column is the first above the draw.
constexpr SkillRow kSkillDraw[38] = {
    {1, {15, 18, 0, 0, 0, 0, 0, 0}},         {2, {17, 0, 0, 0, 0, 0, 0, 0}},
    {4, {33, 36, 0, 0, 0, 0, 0, 0}},         {5, {36, 0, 0, 0, 0, 0, 0, 0}},
    {8, {38, 37, 0, 0, 0, 0, 0, 0}},         {11, {43, 43, 0, 0, 0, 0, 0, 0}},
    {12, {45, 47, 0, 0, 0, 0, 0, 0}},        {13, {48, 0, 0, 0, 0, 0, 0, 0}},
    {14, {50, 50, 0, 0, 0, 0, 0, 0}},        {15, {51, 51, 4, 4, 5, 5, 5, 5}},
    {16, {52, 52, 8, 8, 10, 10, 10, 10}},    {17, {53, 53, 9, 10, 11, 13, 11, 13}},
    {18, {54, 54, 13, 13, 15, 15, 15, 15}},  {21, {55, 55, 20, 18, 22, 20, 22, 20}},
    {22, {56, 56, 26, 23, 28, 24, 28, 24}},  {23, {57, 57, 28, 27, 31, 28, 31, 28}},
    {24, {58, 58, 31, 31, 34, 34, 34, 34}},  {25, {59, 59, 36, 36, 40, 40, 40, 40}},
    {26, {0, 0, 39, 39, 42, 42, 42, 42}},    {28, {60, 60, 42, 42, 48, 48, 48, 48}},
    {29, {61, 61, 45, 45, 55, 55, 55, 55}},  {31, {64, 64, 48, 48, 59, 59, 59, 59}},
    {32, {63, 63, 49, 49, 62, 60, 62, 60}},  {34, {67, 67, 51, 51, 66, 63, 66, 63}},
    {35, {69, 69, 53, 53, 68, 67, 68, 67}},  {36, {71, 71, 55, 55, 70, 70, 70, 70}},
    {38, {75, 75, 60, 70, 77, 79, 77, 79}},  {39, {0, 0, 75, 0, 0, 0, 0, 0}},
    {40, {82, 82, 83, 82, 85, 86, 0, 0}},    {41, {85, 85, 85, 85, 90, 90, 0, 0}},
    {42, {0, 0, 0, 0, 0, 0, 85, 86}},        {43, {0, 0, 0, 0, 0, 0, 90, 90}},
    {45, {93, 93, 93, 93, 93, 93, 93, 93}},  {46, {94, 94, 94, 94, 94, 94, 94, 94}},
    {49, {96, 96, 96, 96, 96, 96, 96, 96}},  {51, {97, 97, 97, 97, 97, 97, 97, 97}},
    {52, {99, 99, 99, 99, 99, 99, 99, 99}},  {53, {100, 100, 100, 100, 100, 100, 100, 100}},
};

// A person never holds both skills of an exclusive pair.
constexpr int kExclusive[4][2] = {{11, 12}, {21, 23}, {22, 24}, {28, 29}};
// The second skill of an upgrade pair replaces the first.
constexpr int kUpgrade[8][2] = {{1, 2}, {4, 5}, {17, 18}, {25, 26}, {31, 32}, {40, 41}, {42, 43}, {45, 46}};

int ExclusivePartner(int id) {
  for (const auto& e : kExclusive) {
    if (e[0] == id) return e[1];
    if (e[1] == id) return e[0];
  }
  return -1;
}
int UpgradeOf(int id) {
  for (const auto& u : kUpgrade) {
    if (u[0] == id) return u[1];
  }
  return -1;
}
int DowngradeOf(int id) {
  for (const auto& u : kUpgrade) {
    if (u[1] == id) return u[0];
  }
  return -1;
}

// Looks only at the first n slots, the ones that exist. The pair lookups return -1 when there is
// no partner, and that counts as not held, so their result can be passed in unchecked.
int SlotOf(const int32_t out[6], int n, int id) {
  if (id < 0) return -1;
  for (int k = 0; k < n; ++k) {
    if (out[k] == id) return k;
  }
  return -1;
}

}  // namespace

// Adds two draws into a score. Below 0 it counts as 0 and gives type 10, above 16 it gives type 0.
// At level 6, draws of 10 and 8 make 18 and so type 0, while 10 and 6 make 16 and type 13.
int Gen_RollPlayerType(int level, int /*unused*/) {
  const int* range = kTypeScoreRange[std::clamp(level, 0, 6)];
  int s = Rand_Range(0, 10);
  s += Rand_Range(range[0], range[1]);
  if (s < 0) s = 0;
  if (s > 16) return 0;
  return kTypeByScore[s];
}

// The rank is the place of the first edge above the draw: 12 passes 3, 6 and 10 and stops at 15,
// which gives rank 4. Draws of 97 and more give 15, and the shifts for slots 0 and 1 can raise
// that to 16.
int Gen_RollTypeRank(int slot, int type) {
  int d = Rand_Range(0, 99);
  int i = 0;
  while (i < 14 && d >= kTypeRankEdge[i]) ++i;
  if (slot == 0 && type == 9) ++i;
  if (slot == 1 && type != 9 && type != 10) ++i;
  return i + 1;
}

int Gen_RollTemperOf(int sign, int blood) {
  // The double modulo brings a negative sign into range too, so -1 reads row 11.
  int t = kTemper[((sign % 12) + 12) % 12][blood & 3];
  // Class 3 is not in the table; it comes only from this draw, one time in twenty.
  if (Rand_Range(0, 19) == 19) t = 3;
  return t;
}

int Gen_RollTemper(const PlayerRecord& p) {
  return Gen_RollTemperOf(static_cast<int>(Player_StarSign(p)), static_cast<int>(Player_BloodType(p)));
}

int Gen_RollTemperValue(int temper) {
  const int* range = kTemperValue[std::clamp(temper, 0, 3)];
  return Rand_Range(range[0], range[1]);
}

// Each pair holds cumulative limits out of 100. For slot 0 of type 11, {40, 85} gives grade 0 for
// draws 0..39, grade 1 for 40..84 and grade 2 for the rest.
int Gen_RollTrait(int slot, int type) {
  static constexpr int kPairs[5][5][2] = {
      {{40, 85}, {60, 95}, {60, 85}, {75, 95}, {60, 90}},  // types 11 and 13
      {{75, 80}, {50, 65}, {30, 65}, {70, 80}, {60, 70}},  // types 4, 5 and 8
      {{30, 65}, {50, 65}, {74, 79}, {70, 80}, {60, 70}},  // types 6 and 7
      {{50, 65}, {50, 65}, {55, 65}, {60, 70}, {55, 65}},  // types 9 and 10
      {{65, 90}, {40, 85}, {50, 85}, {65, 90}, {60, 85}},  // other types
  };
  int group;
  switch (type) {
    case 11: case 13: group = 0; break;
    case 4: case 5: case 8: group = 1; break;
    case 6: case 7: group = 2; break;
    case 9: case 10: group = 3; break;
    default: group = 4; break;
  }
  const int* pair = kPairs[group][std::clamp(slot, 0, 4)];
  int d = Rand_Range(0, 99);
  if (d < pair[0]) return 0;
  if (d < pair[1]) return 1;
  return 2;
}

void Gen_RollPersonalValuesOf(int type, const GenRow& row, RollList& list) {
  const int32_t g = row[kRowYear];
  const int c = (type >= 0 && type <= 14) ? kTypeClass[type] : 0;
  // The base grows by 250 a year and the class adds its spread: with year 1, type 4 (class 0) gets
  // 400..600 and type 11 (class 7) gets 500..650.
  list[0] = (g + 1) * 250 + Rand_Range(kStrengthRange[c][0], kStrengthRange[c][1]);
  list[1] = Rand_Range(kStaminaRange[c][0], kStaminaRange[c][1]) + 2 * g + 2;
  // Entry 2 becomes the experience that later picks the repertoire band in Gen_RollPitching. Type
  // 11 with year 2 gets 750..850 and so always falls into the band above 749.
  for (int k = 2; k <= 6; ++k) {
    if (type >= 4 && type <= 10) {
      list[k] = (g + 1) * 100 + Rand_Range(-100, 100);
    } else if (type == 0 || type == 1 || type == 11 || type == 12) {
      list[k] = (g + 1) * 250 + Rand_Range(0, 100);
    } else {
      list[k] = (g + 1) * 200 + Rand_Range(-50, 100);
    }
  }
  for (int k = 7; k <= 11; ++k) list[k] = Gen_RollTrait(k - 7, type);

  // The ranges keep entries 12 to 14 within 0..200, so they fit the bytes the player record stores
  // them in.
  if (type == 9 || type == 10) {
    list[12] = 120 + Rand_Range(-75, 75);
  } else if (type == 7) {
    list[12] = 120 + Rand_Range(-25, 75);
  } else if (type >= 4 && type <= 8) {
    list[12] = 120 + Rand_Range(-50, 75);
  } else {
    list[12] = 120 + Rand_Range(-10, 80);
  }

  if (type == 8) {
    list[13] = 120 + Rand_Range(-25, 75);
  } else if (type >= 3 && type <= 10) {
    list[13] = 120 + Rand_Range(-75, 75);
  } else {
    list[13] = 120 + Rand_Range(-10, 80);
  }

  if (type == 9 || type == 10) {
    list[14] = Rand_Range(0, 69);
  } else if (type >= 4 && type <= 7) {
    list[14] = Rand_Range(50, 99);
  } else if (type == 8) {
    list[14] = Rand_Range(50, 119);
  } else if (type == 2 || type == 3 || type == 13 || type == 14) {
    list[14] = Rand_Range(70, 130);
  } else {
    list[14] = Rand_Range(80, 130);
  }
}

void Gen_RollPersonalValues(const PlayerRecord& p, const GenRow& row, RollList& list) {
  Gen_RollPersonalValuesOf(static_cast<int>(Player_PlayerType(p)), row, list);
}

int Gen_PitchRank(int32_t a, int32_t b, int32_t pitcher_mod, int32_t other_mod, const GenRow& row) {
  if (row[kRowPosition] == 0) return Gen_RankFromBase(a, b, pitcher_mod);
  int d = Rand_Range(0, 99);
  // The comparison includes b8 itself: a b8 of 12 gives the two-thirds base 13 chances in 100, and
  // a b8 of 0 still gives it one. With a at 500 the base becomes 333 or 100 after integer
  // division.
  if (d <= row[kRowBase8]) return Gen_RankFromBase(a * 2 / 3, b * 2 / 3, other_mod);
  return Gen_RankFromBase(a / 5, b / 5, other_mod);
}

// The bonus is added before the percentage, and the division drops the fraction: a draw of 1 at 50
// percent becomes 0 and is replaced by the floor. A floor of 1 therefore guarantees the ball,
// while a floor of 0 lets it drop out.
int32_t Gen_RollBreak(int32_t b7, int32_t percent, int32_t floor, int32_t bonus) {
  int g = Gen_GradeOfValue(b7 / 2, 1);
  int32_t v = (Rand_Range(6 - g, b7 / 2) + bonus) * percent / 100;
  return v < 1 ? floor : v;
}

void Gen_RollPitching(const GenRow& row, RollList& list, int type, int32_t experience) {
  const int32_t b4 = row[kRowBase3 + 1];
  const int32_t b7 = row[kRowBase3 + 4];
  const bool pitcher = row[kRowPosition] == 0;

  // Both modifiers are drawn before each rank whatever the position; Gen_PitchRank uses only the
  // one that fits.
  int32_t mo = Rand_Range(-1, 1);
  int32_t mp = Rand_Range(-4, 1);
  list[1] = Gen_PitchRank(b7 * 100, 0, mp, mo, row);
  mo = Rand_Range(-1, 1);
  mp = Rand_Range(-4, 1);
  list[2] = Gen_PitchRank(b4 * 100 / 2, b7 * 100 / 2, mp, mo, row);
  mo = Rand_Range(-1, 1);
  mp = Rand_Range(-1, 1);
  list[3] = Gen_PitchRank(b7 * 100, 0, mp, mo, row);

  // Anyone but a pitcher stays in class 0 without a draw, which means code 0 and no breaking ball.
  int repertoire = 0;
  if (pitcher) {
    int d = Rand_Range(0, 9);
    int band = experience > 749 ? 0 : experience > 299 ? 1 : 2;
    repertoire = kRepertoire[band][d];
  }
  // The list still holds the roll before, such as traits in entries 7 to 9, and the cases below
  // set only the balls they use.
  for (int k = 4; k <= 9; ++k) list[k] = 0;

  switch (repertoire) {
    case 0:
      list[0] = 0;
      break;
    case 1:
      if (Rand_Range(0, 2) == 2) {
        list[0] = 1;
        list[4] = Gen_RollBreak(b7, 100, 1, 0);
      } else {
        list[0] = 2;
        list[6] = Gen_RollBreak(b7, 100, 1, 0);
      }
      break;
    case 2: {
      // The row {1, 4, 5, 9} sets code 1 and entry 4 at full value, then at half value entry 5 for
      // draws 0..79 or entry 9 for 80..100.
      const int* r = kTwoBalls[Rand_Range(0, 2)];
      list[0] = r[0];
      list[r[1]] = Gen_RollBreak(b7, 100, 1, 0);
      int d = Rand_Range(0, 100);
      list[d < 80 ? r[2] : r[3]] = Gen_RollBreak(b7, 50, 0, 0);
      break;
    }
    default:
      // The second draw is made only when the first fails, so the three main balls have 60, 28 and
      // 12 chances in 100.
      if (Rand_Range(0, 9) < 6) {
        list[0] = 2;
        list[5] = Gen_RollBreak(b7, 100, 1, 1);
      } else if (Rand_Range(0, 9) <= 6) {
        list[0] = 1;
        list[9] = Gen_RollBreak(b7, 100, 1, 1);
      } else {
        list[0] = 2;
        list[8] = Gen_RollBreak(b7, 100, 1, 1);
      }
      list[4] = Gen_RollBreak(b7, 66, 1, 0);
      list[7] = Gen_RollBreak(b7, 50, 0, 0);
      break;
  }
  // A velocity rank of 10 or more moves codes 1..3 to 4..6. The test comes before the edge
  // increment, so a 9 raised to 10 below keeps the lower code.
  if (repertoire != 0 && list[3] >= 10) list[0] += 3;

  if (Gen_IsEdgeType(type)) {
    for (int k = 1; k <= 8; ++k) {
      if (list[k] != 0) ++list[k];
    }
    for (int k = 1; k <= 3; ++k) list[k] = std::min(list[k], 15);
    for (int k = 4; k <= 8; ++k) list[k] = std::min(list[k], 7);
  }
}

void Gen_RollBattingRanks(const GenRow& row, RollList& list, int type) {
  const int32_t b3 = row[kRowBase3];
  const int32_t b4 = row[kRowBase3 + 1];
  const int32_t b5 = row[kRowBase3 + 2];
  const int32_t b6 = row[kRowBase3 + 3];
  const int32_t b8 = row[kRowBase8];
  const int32_t p = row[kRowPosition];

  // The two fractions add up to one: a b3 of 8 and a b4 of 4 pass 600 and 100 here.
  list[0] = Gen_RankFromBase(b3 * 300 / 4, b4 * 100 / 4, Rand_Range(-5, 2));
  list[1] = Gen_RankFromBase(b3 * 100, 0, Rand_Range(-5, 2));
  list[2] = Gen_RankFromBase(b3 * 100, 0, Rand_Range(-5, 2));
  list[3] = Gen_RankFromBase(b4 * 300 / 4, b3 * 100 / 4, Rand_Range(-2, 2));
  list[4] = Gen_RankFromBase(b5 * 100 / 2, b3 * 100 / 2, Rand_Range(-2, 2));
  list[5] = Gen_RankFromBase(b5 * 100, 0, Rand_Range(-1, 1));
  list[6] = Gen_RankFromBase(b6 * 200 / 3, b4 * 100 / 3, Rand_Range(-2, 2));

  // h counts the positions he can play, his own included; b8 decides how many.
  int h;
  if (b8 >= 12) {
    h = Rand_Range(2, 3);
  } else if (b8 < 6) {
    h = 1;
  } else {
    h = Rand_Range(1, 2);
  }

  // A position he cannot play must read 0, and these entries may still hold traits and mental
  // values of an earlier roll.
  for (int k = 10; k <= 18; ++k) list[k] = 0;
  auto field = [&](int32_t position, int32_t value) {
    if (position >= 0 && position <= 8) list[10 + position] = value;
  };
  // 9 lies outside the positions 0..8 and marks an extra position that is not used.
  int32_t q = 9;
  int32_t r = 9;
  field(p, Gen_RankFromBase(b6 * 100, 0, Rand_Range(-1, 1)));
  // Extra positions get a smaller base than his own: a b6 of 9 gives 900, then 450, then 300. The
  // loops redraw until the position is not taken yet. An extra position of 0 or 1 is possible only
  // with three positions.
  if (h == 2) {
    do q = Rand_Range(2, 8); while (q == p);
    field(q, Gen_RankFromBase(b6 * 100 / 2, 0, Rand_Range(-1, 1)));
  } else if (h == 3) {
    do q = Rand_Range(0, 8); while (q == p);
    field(q, Gen_RankFromBase(b6 * 100 / 2, 0, Rand_Range(-1, 1)));
    do r = Rand_Range(2, 8); while (r == p || r == q);
    field(r, Gen_RankFromBase(b6 * 100 / 3, 0, Rand_Range(-1, 1)));
  }
  list[19] = Gen_RankFromBase(b6 * 100, 0, Rand_Range(-1, 1));

  if (Gen_IsEdgeType(type)) {
    for (int k = 0; k <= 19; ++k) {
      if (list[k] == 0) continue;
      ++list[k];
      if (k != 2) list[k] = std::min(list[k], 15);
    }
  }
  // Set after the increment above, which runs over entries 7 to 9 too and would turn position 3
  // into 4.
  list[7] = p;
  list[8] = q;
  list[9] = r;
}

void Gen_RollPitchingGrowth(const GenRow& row, RollList& list) {
  if (row[kRowPosition] != 0) return;
  for (int k = 0; k <= 8; ++k) list[k] = Rand_Range(1, 199);
}

void Gen_RollBattingGrowth(const GenRow& row, RollList& list) {
  if (row[kRowPosition] == 0) return;
  for (int k = 0; k <= 13; ++k) list[k] = Rand_Range(1, 199);
}

void Gen_RollSkills(int type, int position, int32_t out[6], int count) {
  for (int k = 0; k < 6; ++k) out[k] = -1;

  // Columns 2, 4, 6 and 8 serve the middle types. Edge types step one to the left, so an edge
  // pitcher reads column 1.
  int column = position == 0 ? 2 : position == 1 ? 4 : (position >= 2 && position <= 5) ? 6 : 8;
  int lowest = 1;
  int most = 2;
  if (Gen_IsEdgeType(type)) {
    --column;
    lowest = 2;
    most = 5;
  }

  // Six slots must be confirmed by a second draw below 50; otherwise the number is rolled again up
  // to 5. A given count replaces the result only after these draws.
  int n = Rand_Range(lowest, 6);
  if (n == 6 && Rand_Range(0, 100) >= 50) n = Rand_Range(lowest, 5);
  if (count != -1) n = std::clamp(count, 1, 6);

  int m = std::min(Rand_Range(0, most), n);
  for (int k = 0; k < n; ++k) out[k] = 0;

  int placed = 0;
  while (placed < m) {
    int d = Rand_Range(0, 99);
    int id = -1;
    for (const SkillRow& row : kSkillDraw) {
      if (row.threshold[column - 1] > d) {
        id = row.id;
        break;
      }
    }
    if (id < 0) continue;
    // A rejected skill takes no slot and the loop draws again. Holding 11 bars 12, and holding 2
    // bars 1, the skill it replaced.
    if (SlotOf(out, n, id) >= 0 || SlotOf(out, n, ExclusivePartner(id)) >= 0 ||
        SlotOf(out, n, UpgradeOf(id)) >= 0) {
      continue;
    }
    // The upgrade takes over the slot and is not counted as placed, so the loop still ends with m
    // skills: with 17 held, drawing 18 overwrites it.
    int lower = SlotOf(out, n, DowngradeOf(id));
    if (lower >= 0) {
      out[lower] = id;
      continue;
    }
    out[placed++] = id;
  }
}

// Middle types get course 2, 4 or 0 with 60, 10 and 30 chances in 100. For edge types the shift by
// 3 makes that 30, 10 and 30, and the last 30 go to course 7, which middle types never reach.
int Gen_RollCourse(int type) {
  int d = Rand_Range(0, 9);
  if (Gen_IsEdgeType(type)) d = std::min(d + 3, 10);
  if (d < 6) return 2;
  if (d == 6) return 4;
  if (d <= 9) return 0;
  return 7;
}
