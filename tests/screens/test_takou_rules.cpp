// The scouting reports' and the recruiting list's rules without windows:
// the selection's row kinds, the target look-up, the level marks, the data
// screen's grid and members page, the record texts, the plate texts, and
// the recruiting filter and card values.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "data/game_state.h"
#include "platform/cp932.h"
#include "screens/commands/chousa_rules.h"
#include "screens/info/kanyu_rules.h"
#include "screens/info/takou_rules.h"
#include "screens/info/toursel_label.h"

namespace {

// Game_State is one global, so it is reset before and after each test and no test sees another's
// changes. Each prefecture gets ten schools, which makes school numbers 0 to 9 exist and 10 the
// first one past the count; the row-kind cases depend on that limit.
class TakouRulesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Game_Reset();
    GameState& g = Game_State();
    for (int p = 0; p < PREFECTURES; ++p) g.prefectures[static_cast<std::size_t>(p)].school_count = 10;
  }
  void TearDown() override { Game_Reset(); }

  // The casts keep one byte, so 255 is stored as 0xFF, the mark of a manager with no target. The
  // number passed as days goes into task_code, and the rest of the record is zero.
  static ManagerRecord Manager(int prefecture, int school, int days) {
    ManagerRecord m{};
    m.task_prefecture = static_cast<U8>(prefecture);
    m.task_school = static_cast<U8>(school);
    m.task_code = static_cast<U8>(days);
    return m;
  }
};

TEST_F(TakouRulesTest, RowKindsAndWhichRowsCanBeChosen) {
  const GameState& g = Game_State();
  struct Case {
    const char* what;
    int prefecture, school, days, count;
    SeltakouRowKind kind;
  };
  // The first case has a finished target but a count of 0, so the count decides before the record
  // does. A task code of 4 is still running and 8 is finished. The last three cases are finished
  // too, but their target is out of range, so they fall back to the name row instead of reading
  // past the tables.
  const Case cases[] = {
      {"no manager in the row", 5, 3, 8, 0, SELTAKOU_ROW_EMPTY},
      {"an idle manager", 255, 255, 0, 1, SELTAKOU_ROW_NAME},
      {"a scouting running", 5, 3, 4, 1, SELTAKOU_ROW_SCOUTING},
      {"a finished report", 5, 3, 8, 1, SELTAKOU_ROW_SCHOOL},
      {"the report expired (target cleared)", 255, 255, 0, 1, SELTAKOU_ROW_NAME},
      {"a school past the prefecture's count", 5, 10, 8, 1, SELTAKOU_ROW_NAME},
      {"a school number of 220 or more", 5, 230, 8, 1, SELTAKOU_ROW_NAME},
      {"a prefecture of 49 or more", 49, 3, 8, 1, SELTAKOU_ROW_NAME},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ManagerRecord m = Manager(c.prefecture, c.school, c.days);
    EXPECT_EQ(Seltakou_RowKind(g.school_db, g.prefectures, &m, c.count, 0), c.kind);
    // Selectable must agree with the row kind: just the finished report can be chosen, while
    // empty, name and scouting rows cannot.
    EXPECT_EQ(Seltakou_Selectable(g.school_db, g.prefectures, &m, c.count, 0), c.kind == SELTAKOU_ROW_SCHOOL);
  }
  const ManagerRecord m = Manager(5, 3, 8);
  EXPECT_EQ(Seltakou_Target(g.school_db, g.prefectures, m), &g.school_db[5][3]);
  // With a count of 6 the rows in use are 0 to 5, so row 6 is the first empty one. A null manager
  // pointer must also give an empty row, even though row 0 is within the count.
  EXPECT_EQ(Seltakou_RowKind(g.school_db, g.prefectures, &m, 6, 6), SELTAKOU_ROW_EMPTY);
  EXPECT_EQ(Seltakou_RowKind(g.school_db, g.prefectures, nullptr, 6, 0), SELTAKOU_ROW_EMPTY);
  char name[16];
  // The prefecture takes two digits and the school three, both padded with zeros: 7 and 42 become
  // C07042. With its end the name needs 11 of the 16 bytes.
  Seltakou_FileName(Manager(7, 42, 8), name);
  EXPECT_STREQ(name, "C07042.ZRD");
}

// Level 8 and a known school: nine marks; the known pair is compared as a
// signed byte and a signed 16-bit number.
TEST_F(TakouRulesTest, ReportLevelAddsOneForAKnownSchool) {
  SystemRecord& sys = Game_State().system;
  // All ten known pairs are first set to -1 so that no zero entry can match by chance. The
  // prefectures are single bytes and the schools 16-bit numbers, hence the step of 2 in the second
  // offset.
  for (int k = 0; k < 10; ++k) {
    Rec_SetU8(sys, SYSTEM_KNOWN_PREFECTURES + static_cast<std::size_t>(k), 0xFF);
    Rec_SetU16(sys, SYSTEM_KNOWN_SCHOOLS + 2 * static_cast<std::size_t>(k), 0xFFFF);
  }
  // Both offsets belong to entry 4: byte 4 of the prefectures, and 2 * 4 = 8 bytes into the
  // schools.
  Rec_SetU8(sys, SYSTEM_KNOWN_PREFECTURES + 4, 12);
  Rec_SetU16(sys, SYSTEM_KNOWN_SCHOOLS + 8, 7);
  // The mark is added to the task code, whatever its value: 8 + 1 = 9 and 3 + 1 = 4. School 8 in
  // the same prefecture gets none, because both halves of the pair must match.
  EXPECT_EQ(Chousa_LevelMarks(Manager(12, 7, 8), sys), 9);
  EXPECT_EQ(Chousa_LevelMarks(Manager(12, 8, 8), sys), 8);
  EXPECT_EQ(Chousa_LevelMarks(Manager(12, 7, 3), sys), 4);
  // A stored -1 matches no target, not even 255.
  EXPECT_EQ(Chousa_LevelMarks(Manager(255, 255, 0), sys), 0);
}

TEST_F(TakouRulesTest, GridShapesAndColumnsPerTab) {
  EXPECT_EQ(Takou_GridShape(0).columns, 5);
  EXPECT_EQ(Takou_GridShape(0).width, 320);
  EXPECT_EQ(Takou_GridShape(0).height, 240);
  EXPECT_EQ(Takou_GridShape(1).columns, 37);
  EXPECT_EQ(Takou_GridShape(1).width, 0);  // the full width
  EXPECT_EQ(Takou_GridShape(1).height, 260);
  EXPECT_EQ(Takou_GridShape(2).columns, 5);
  // The buffer is sized for the widest grid asked for below, 68 columns; the function returns how
  // many ids it wrote.
  int ids[68];
  ASSERT_EQ(Takou_GridColumns(5, ids), 5);
  EXPECT_EQ(std::vector<int>(ids, ids + 5), (std::vector<int>{0, 71, 2, 3, 4}));
  ASSERT_EQ(Takou_GridColumns(37, ids), 37);
  EXPECT_EQ(ids[5], 65);
  EXPECT_EQ(ids[11], 64);
  EXPECT_EQ(ids[12], 10);
  EXPECT_EQ(ids[36], 34);
  ASSERT_EQ(Takou_GridColumns(68, ids), 68);
  EXPECT_EQ(ids[38], 37);
  EXPECT_EQ(ids[67], 92);
}

TEST_F(TakouRulesTest, GridListsThePlayersWhoHaveNotLeft) {
  SchoolRecord school{};
  // The three counts make 2 + 1 + 2 = 5 players, so just indexes 0 to 4 are looked at. Player 1
  // drops out because of lineup_block, which leaves four.
  school.first_years = 2;
  school.second_years = 1;
  school.third_years = 2;
  auto players = std::make_unique<PlayerRecord[]>(50);
  players[1].lineup_block = 1;
  players[5].lineup_block = 0;  // past the count: never listed
  int out[50];
  const int n = Takou_ListedPlayers(school, players.get(), out);
  EXPECT_EQ(std::vector<int>(out, out + n), (std::vector<int>{0, 2, 3, 4}));
  school.first_years = 40;
  school.second_years = 40;  // damaged counts stop at 50
  // The counts now add up to 40 + 40 + 2 = 82, more than both arrays hold. Stopping at 50 keeps
  // the reads and writes inside them, and player 1 is still left out, so 49 remain.
  EXPECT_EQ(Takou_ListedPlayers(school, players.get(), out), 49);
}

// The third-year count is left out when the report's own first player (a
// third-year, as they come first) has left.
TEST_F(TakouRulesTest, MembersPageDropsTheThirdYearsWhoHaveLeft) {
  SchoolRecord school{};
  school.first_years = 5;
  school.second_years = 6;
  school.third_years = 7;
  school.manager_count = 3;
  auto players = std::make_unique<PlayerRecord[]>(50);
  TakouMembers m = Takou_Members(school, players.get());
  EXPECT_EQ(m.third, 7);
  EXPECT_EQ(m.total, 18);
  EXPECT_EQ(m.managers, 3);
  // One mark on player 0 drops all seven third-years from the page, and the total falls from 18 to
  // 6 + 5 = 11. The other players' marks are not set here.
  players[0].lineup_block = 1;
  m = Takou_Members(school, players.get());
  EXPECT_EQ(m.third, 0);
  EXPECT_EQ(m.second, 6);
  EXPECT_EQ(m.first, 5);
  EXPECT_EQ(m.total, 11);
}

TEST_F(TakouRulesTest, RecordTexts) {
  // The same number is read in thousandths for the average and in hundredths for the ERA: 287
  // gives .287 and 2.87. The average has a special text for 1000 and otherwise shows the last
  // three digits, so 1287 also gives .287.
  const struct {
    std::uint32_t value;
    const char* average;
    const char* era;
  } cases[] = {
      {0, ".000", "0.00"}, {1000, "1.00", "10.00"}, {287, ".287", "2.87"}, {1287, ".287", "12.87"}, {5, ".005", "0.05"},
  };
  for (const auto& c : cases) {
    char text[16];
    Takou_AverageText(c.value, text);
    EXPECT_STREQ(text, c.average) << c.value;
    Takou_EraText(c.value, text);
    EXPECT_STREQ(text, c.era) << c.value;
  }
}

TEST_F(TakouRulesTest, PlateTextsAndBoxes) {
  SchoolRecord school{};
  std::memcpy(school.name, Sj("青葉台高校"), 10);
  std::memcpy(school.name2, Sj("青葉台"), 6);
  // Fourteen bytes of name and one for the end.
  char text[15];
  Toursel_LabelText(&school, nullptr, TOURSEL_LABEL_SCHOOL, text);
  EXPECT_EQ(cp932::ToUtf8(text), "青葉台高校");
  // From here on the label takes name2 instead of name, for the same school record.
  System_SetSecondSchoolName(Game_State().system, 1);
  Toursel_LabelText(&school, nullptr, TOURSEL_LABEL_SCHOOL, text);
  EXPECT_EQ(cp932::ToUtf8(text), "青葉台");
  Toursel_LabelText(nullptr, nullptr, TOURSEL_LABEL_SCOUTING, text);
  EXPECT_EQ(cp932::ToUtf8(text), "調査中");
  Toursel_LabelText(nullptr, nullptr, TOURSEL_LABEL_ENTRIES, text);
  EXPECT_EQ(cp932::ToUtf8(text), "校登録");
  Toursel_LabelText(nullptr, nullptr, TOURSEL_LABEL_SCHOOL, text);
  EXPECT_STREQ(text, "");
  // A full 14-byte field without its end stays 14 bytes.
  std::memcpy(school.name2, Sj("ああああああああ"), 14);
  // Seven two-byte characters fill name2 to its last byte, so the length has to come from the
  // field size; searching for an end would run on into the next field.
  Toursel_LabelText(&school, nullptr, TOURSEL_LABEL_SCHOOL, text);
  EXPECT_EQ(std::strlen(text), 14u);
  // The box starts 26 to the right of and 4 below the given point: 20 + 26 = 46 and 10 + 4 = 14.
  // It is 90 wide and 12 high for both kinds tested.
  const RECT a = Toursel_LabelBox(20, 10, TOURSEL_LABEL_SCOUTING);
  EXPECT_EQ(a.left, 46);
  EXPECT_EQ(a.top, 14);
  EXPECT_EQ(a.right, 136);
  EXPECT_EQ(a.bottom, 26);
  const RECT b = Toursel_LabelBox(20, 10, TOURSEL_LABEL_DIRECTOR);
  EXPECT_EQ(b.right - b.left, 90);
  EXPECT_EQ(b.bottom - b.top, 12);
}

// +77 = 1 and +78 = 0 among people 0..55; 56..79 never.
TEST(KanyuRules, TheListTakesProspectsOfTheFirstFiftySixOnly) {
  auto kounai = std::make_unique<KounaiTable>();
  struct Case {
    int index, prospect, left;
    bool listed;
  };
  // The answer must be exactly 1, so 2 is refused like 0. Indexes 55 and 56 hold the same values
  // and differ just in lying on either side of the limit. The people not named here stay zero and
  // so are not listed.
  const Case cases[] = {
      {0, 1, 0, true},  {3, 1, 1, false}, {7, 0, 0, false}, {9, 2, 0, false},
      {55, 1, 0, true}, {56, 1, 0, false}, {79, 1, 0, false},
  };
  for (const Case& c : cases) {
    PlayerRecord& p = (*kounai)[static_cast<std::size_t>(c.index)];
    p.recruit_answer = static_cast<U8>(c.prospect);
    p.lineup_block = static_cast<U8>(c.left);
  }
  const PlayerRecord* out[KANYU_LIST_PEOPLE];
  const int n = Kanyu_List(kounai->data(), out);
  ASSERT_EQ(n, 2);
  // The list holds pointers into the table itself, in table order, so the table must outlive it.
  EXPECT_EQ(out[0], &(*kounai)[0]);
  EXPECT_EQ(out[1], &(*kounai)[55]);
  for (const Case& c : cases) {
    // Kanyu_Listed gets a record without its position. People 56 and 79 have values that would
    // pass, so they are skipped here; the limit is checked through Kanyu_List above.
    if (c.index < KANYU_LIST_PEOPLE) {
      EXPECT_EQ(Kanyu_Listed((*kounai)[static_cast<std::size_t>(c.index)]), c.listed);
    }
  }
  EXPECT_EQ(Kanyu_List(nullptr, out), 0);
}

TEST(KanyuRules, CardValues) {
  PlayerRecord p{};
  Rec_SetU8(p, 141, 9);
  Rec_SetU8(p, 144, 6);
  Rec_SetU16(p, 152, 0x0107);  // the low byte counts
  Rec_SetU8(p, 228, 4);
  Rec_SetU8(p, 231, 5);
  Rec_SetU8(p, 234, 9);
  Rec_SetU8(p, 160, 11);
  Rec_SetU8(p, 157, 2);
  p.position_type = 3 << 4;
  Rec_SetU8(p, 202 + 3, 13);
  Rec_SetU8(p, 164, 6);
  int g[KANYU_SUMMARY_GRADES];
  Kanyu_SummaryGrades(p, g);
  // The expected numbers fit averages rounded down: (4 + 5 + 9) / 3 = 6, and (13 + 6) / 2 = 9 for
  // the last grade, where 13 is the fielding byte of position 3. The grades 11 and 2 are single
  // bytes taken as they are.
  EXPECT_EQ(std::vector<int>(g, g + 6), (std::vector<int>{7, 7, 6, 11, 2, 9}));
  p.position_type = 12 << 4;  // no fielding byte for a damaged position
  Kanyu_SummaryGrades(p, g);
  // The fielding part counts as 0 here, so the last grade is (0 + 6) / 2 = 3.
  EXPECT_EQ(g[5], 3);

  // The frame follows the bits from 9 up: 1 gives 3, 6 gives 5, while 0 and 4 both give 2. Bit 6
  // set beside them must not change the result.
  const struct {
    unsigned form;
    int frame;
  } bats[] = {{0, 2}, {1u << 9, 3}, {6u << 9, 5}, {(6u << 9) | (1u << 6), 5}, {4u << 9, 2}};
  for (const auto& b : bats) {
    p.form_word = static_cast<U16>(b.form);
    EXPECT_EQ(Kanyu_BattingFrame(p), b.frame) << b.form;
  }
  // Just a trait of exactly 1 gives frame 0; both 2 and 0 give frame 1.
  p.traits[0] = 1;
  p.traits[1] = 2;
  p.traits[2] = 0;
  EXPECT_EQ(Kanyu_AptitudeFrame(p, 0), 0);
  EXPECT_EQ(Kanyu_AptitudeFrame(p, 1), 1);
  EXPECT_EQ(Kanyu_AptitudeFrame(p, 2), 1);
  EXPECT_EQ(cp932::ToUtf8(Kanyu_ClubText(7)), "サッカー部");
  EXPECT_EQ(cp932::ToUtf8(Kanyu_ClubText(3)), "なし");
  EXPECT_EQ(cp932::ToUtf8(Kanyu_ClubText(4)), "文化部");
  // Numbers on either side of 0 to 9 give an empty text, never a null pointer or a read outside
  // the table.
  EXPECT_STREQ(Kanyu_ClubText(-1), "");
  EXPECT_STREQ(Kanyu_ClubText(10), "");
}

}  // namespace
