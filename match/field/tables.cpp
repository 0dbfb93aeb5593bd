// Fixed tables of the field: bases, mound-visit points, the animation rows
// and the three stadiums' wall tables.
#include <array>
#include <cassert>
#include <initializer_list>

#include "match/field/field.h"

// Indexed by base number, 1 to 4 with 4 as home, and y grows towards home. Slot 0 repeats second
// base, so index 0 gives a point on the field as well. Fielder_TryForcePlays takes the y of base
// 1, 1304, as its dividing line, so moving that base also moves that rule.
const FieldPoint16 kBasePositions[5] = {{830, 1091}, {1033, 1304}, {830, 1091}, {627, 1304}, {830, 1508}};

// All six points lie within 30 of x 830, the line through second base and home.
const FieldPoint16 kMoundVisitPoints[6] = {{830, 1318}, {830, 1350}, {860, 1314},
                                           {850, 1290}, {800, 1314}, {810, 1290}};

namespace {

// A run of picture frames: first..last, each shown `repeat` times.
struct Run {
  // Both ends are included: {0, 3} gives four frame bytes, and a run whose first is above its last
  // gives none.
  std::uint8_t first;
  std::uint8_t last;
  // The repeats are written out one after the other, so {10, 10, 3} becomes 10 10 10 in the row
  // and lengthens it by three bytes.
  std::uint8_t repeat = 1;
};

struct RowSpec {
  // Set by hand, not derived from the frames: row 13 has count 18 but 31 frame bytes, and row 0
  // has count 7 with a single frame byte. A change to the frames leaves this number as it was.
  std::uint8_t count;
  std::uint8_t hold;
  std::initializer_list<Run> frames;
  std::uint8_t restart;  // loop restart index; 0 for holding rows
};

using Row = std::array<std::uint8_t, kActionRowBytes>;
using Table = std::array<Row, kActionRows>;

// Lays one row out as number, a zero byte, count and hold, then the frames from kActionFirstFrame,
// an end mark of 255 and the restart index. Row 17 thus carries 17, 0, 8, 0 in front, frames 0 1 2
// 3 4 5, then 255 and 5. Bytes that are not written stay 0.
constexpr Row MakeRow(int number, const RowSpec& spec) {
  Row row{};
  row[0] = static_cast<std::uint8_t>(number);
  row[2] = spec.count;
  row[3] = spec.hold;
  int at = kActionFirstFrame;
  for (const Run& r : spec.frames)
    for (int f = r.first; f <= r.last; ++f)
      for (int k = 0; k < r.repeat; ++k) row[at++] = static_cast<std::uint8_t>(f);
  // 255 closes the frames, so it cannot serve as a frame number. The two closing bytes need room
  // too: the longest row, 13, takes 33 bytes from kActionFirstFrame on.
  row[at++] = 255;
  row[at] = spec.restart;
  return row;
}

constexpr Table MakeTable() {
  // The position in this list is the action number that MakeRow writes into byte 0, so a row put
  // in or taken out in the middle renumbers all that follow. More than kActionRows entries do not
  // compile, while fewer would leave empty rows at the end.
  const RowSpec specs[kActionRows] = {
      {7, 1, {{0, 0}}, 0},                                   // 0 stand
      {7, 1, {{0, 6}}, 0},                                   // 1
      {11, 1, {{0, 3}}, 0},                                  // 2
      {6, 1, {{0, 5}}, 0},                                   // 3
      {10, 0, {{0, 9}}, 1},                                  // 4 run
      {12, 1, {{0, 11}}, 0},                                 // 5
      {12, 1, {{0, 11}}, 0},                                 // 6
      {12, 1, {{0, 11}}, 0},                                 // 7
      {12, 1, {{0, 11}}, 0},                                 // 8
      {12, 1, {{0, 11}}, 0},                                 // 9
      {7, 1, {{0, 6}}, 0},                                   // 10
      {10, 0, {{0, 9}}, 0},                                  // 11 runner run
      {10, 1, {{0, 0}}, 0},                                  // 12 runner stop
      {18,
       1,
       {{0, 3}, {4, 4, 2}, {5, 5, 2}, {6, 6, 2}, {7, 7, 2}, {8, 9}, {10, 10, 3}, {11, 11, 2}, {12, 14},
        {15, 15, 5}, {16, 16, 2}, {17, 17, 2}},
       0},                                                   // 13
      {6, 1, {{0, 5}}, 0},                                   // 14
      {11, 1, {{0, 10}}, 0},                                 // 15
      {10, 0, {{0, 9}}, 0},                                  // 16
      {8, 0, {{0, 5}}, 5},                                   // 17
      {15, 0, {{0, 9}}, 9},                                  // 18
      {14, 1, {{0, 13}}, 0},                                 // 19
      {17, 1, {{0, 16}}, 0},                                 // 20
      {16, 1, {{0, 9}, {10, 10, 2}, {11, 11, 2}, {12, 12, 2}, {13, 13, 2}, {14, 14, 2}, {15, 15}}, 0},  // 21
      {16, 1, {{0, 9}, {10, 10, 2}, {11, 11, 2}, {12, 12, 2}, {13, 13, 2}, {14, 14, 2}, {15, 15}}, 0},  // 22
      {10, 0, {{0, 9}}, 0},                                  // 23
      {10, 0, {{0, 9}}, 0},                                  // 24
      {10, 0, {{0, 9}}, 0},                                  // 25
      {10, 0, {{0, 9}}, 0},                                  // 26
      {10, 0, {{0, 9}}, 0},                                  // 27
      {10, 0, {{0, 9}}, 0},                                  // 28
      {10, 0, {{0, 9}}, 0},                                  // 29
      {13, 1, {{0, 0}}, 0},                                  // 30
      {10, 1, {{0, 9}}, 0},                                  // 31
      {13, 1, {{0, 12}}, 0},                                 // 32
      {13, 1, {{0, 0}}, 0},                                  // 33
      {10, 1, {{0, 9}}, 0},                                  // 34
      {13, 1, {{0, 12}}, 0},                                 // 35
      {13, 0, {{0, 12}}, 0},                                 // 36
      {13, 0, {{0, 12}}, 0},                                 // 37
      {13, 0, {{0, 12}}, 0},                                 // 38
      {13, 0, {{0, 12}}, 0},                                 // 39
      {7, 1, {{0, 0}}, 0},                                   // 40
      {6, 1, {{0, 5}}, 0},                                   // 41
      {10, 0, {{0, 9}}, 0},                                  // 42 walk
      {16, 1, {{0, 0, 5}, {1, 15}}, 0},                      // 43 bow
      {16, 1, {{0, 0, 5}, {1, 15}}, 0},                      // 44 bow
      {12, 1, {{0, 11}}, 0},                                 // 45
      {20, 0, {{0, 0, 4}, {1, 1, 4}, {2, 2, 4}, {3, 3, 4}, {4, 4, 4}, {5, 5, 4}, {6, 6, 4}, {7, 7, 2}}, 0},  // 46
      {7, 0, {{0, 0, 3}, {1, 1, 2}, {2, 2, 2}, {3, 3, 2}, {4, 4, 2}, {5, 5, 2}, {6, 6, 2}, {0, 0, 4}}, 0},  // 47
      {10, 0, {{0, 9}}, 0},                                  // 48 walk
      {13, 0, {{0, 12}}, 0},                                 // 49
      {7, 0, {{1, 1}}, 0},                                   // 50
      {6, 1, {{0, 5}}, 0},                                   // 51
      {10, 0, {{0, 9}}, 0},                                  // 52
      {16, 1, {{0, 0, 5}, {1, 15}}, 0},                      // 53
      {16, 1, {{0, 0, 5}, {1, 15}}, 0},                      // 54
      {12, 1, {{0, 11}}, 0},                                 // 55
      {20, 0, {{0, 0, 4}, {1, 1, 4}, {2, 2, 4}, {3, 3, 4}, {4, 4, 4}, {5, 5, 4}, {6, 6, 4}, {7, 7, 2}}, 0},  // 56
      {7, 0, {{0, 0, 3}, {1, 1, 2}, {2, 2, 2}, {3, 3, 2}, {4, 4, 2}, {5, 5, 2}, {6, 6, 2}, {0, 0, 4}}, 0},  // 57
      {10, 0, {{0, 9}}, 0},                                  // 58
      {13, 0, {{0, 12}}, 0},                                 // 59
  };
  Table t{};
  for (int i = 0; i < kActionRows; ++i) t[i] = MakeRow(i, specs[i]);
  // Row 40 carries frames 3..12 and a second end mark after its restart
  // byte; nothing reads them.
  int at = kActionFirstFrame + 3;
  // MakeRow has left frame 0, the end mark and the restart byte in the first three places of row
  // 40. Starting at the fourth keeps these intact and puts frame f at kActionFirstFrame + f, with
  // the second 255 right behind frame 12.
  for (int f = 3; f <= 12; ++f) t[40][at++] = static_cast<std::uint8_t>(f);
  t[40][at] = 255;
  return t;
}

// Wall tables: angle and height of wall codes 4 upward.
constexpr WallRow kNationalWalls[32] = {
    {251, 100}, {266, 100}, {282, 100}, {306, 100}, {320, 100}, {328, 100}, {340, 100}, {350, 100},
    {352, 100}, {355, 100}, {0, 100},   {5, 100},   {8, 100},   {10, 100},  {20, 100},  {32, 100},
    {40, 100},  {54, 100},  {78, 100},  {94, 100},  {109, 100}, {247, 100}, {246, 100}, {246, 200},
    {246, 300}, {205, 300}, {180, 300}, {155, 300}, {114, 300}, {114, 200}, {114, 100}, {113, 100}};

// Entry i belongs to wall code i + 4. Here 28 entries are given, for codes 4 to 31, and the last
// four of the 32 are left to default initialisation.
constexpr WallRow kPrefecturalWalls[32] = {
    {306, 100}, {314, 100}, {323, 100}, {332, 100}, {340, 100}, {351, 100}, {354, 100},
    {0, 100},   {6, 100},   {9, 100},   {20, 100},  {28, 100},  {37, 100},  {46, 100},
    {54, 100},  {244, 100}, {244, 100}, {243, 100}, {180, 100}, {241, 100}, {203, 100},
    {180, 100}, {157, 100}, {119, 100}, {180, 100}, {117, 100}, {116, 100}, {116, 100}};

// Twenty entries are given, for codes 4 to 23; the other twelve carry no wall.
constexpr WallRow kPracticeWalls[32] = {
    {313, 100}, {317, 100}, {328, 100}, {334, 100}, {342, 100}, {349, 100}, {355, 100},
    {0, 100},   {5, 100},   {11, 100},  {18, 100},  {26, 100},  {32, 100},  {43, 100},
    {47, 100},  {314, 100}, {224, 100}, {180, 100}, {136, 100}, {46, 100}};

}  // namespace

// Built at compile time, so a row that outgrows kActionRowBytes stops the build instead of writing
// past its array.
constexpr std::array<std::array<std::uint8_t, kActionRowBytes>, kActionRows> kActionTable = MakeTable();

// The first number returned equals the highest wall code that has an entry: 32 entries from code 4
// end at 35, 28 at 31 and 20 at 23. A wall added to a table has to raise it as well.
StadiumTables Field_StadiumTables(GroundMapKind kind) {
  switch (kind) {
    case GroundMapKind::National:
      return {35, 25, 990, -300, kNationalWalls};
    case GroundMapKind::Prefectural:
      return {31, 19, 990, -300, kPrefecturalWalls};
    case GroundMapKind::Practice:
      // Practice leaves the switch for the return below it, which also answers for a kind outside
      // the three.
      break;
  }
  return {23, 19, 800, -50, kPracticeWalls};
}

void Actor_ResetPlayBytes(MatchActor& a) {
  for (std::uint8_t& b : a.drawCache) b = 255;
  // Flags 3 and 5 are not in the list and keep their values across the reset.
  for (int i : {0, 1, 4, 6, 7, 8, 9}) a.playFlags[i] = 0;
  // 255 means that no ability draw has been made yet. With 0 here DrawThrowIfNeeded would take the
  // draw as done, and an infielder would start the play with a fixed answer.
  a.playFlags[2] = 255;
  a.labelFlag = 0;
}

// Runs over all actors, the ball included. Position and state are left alone, so whoever needs
// them fresh has to set them separately.
void Field_ResetActors(MatchContext& m) {
  for (MatchActor& a : m.actors) {
    a.active = 0;
    a.speed = 6.0;
    Actor_ResetPlayBytes(a);
  }
}
