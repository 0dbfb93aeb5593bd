// Sheets of thirty of the walk's scenes each, drawn by seeded picks over
// line sets and shown one message frame each, to be read for voice and fit:
// club players, club managers and female students; the newspaper club's
// member, the cook, the nurse and the staff.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>

#include "app/shell/message_window.h"
#include "app/shell/pvlist.h"
#include "app/shell/scroll_bar.h"
#include "data/game_state.h"
#include "media/portrait.h"
#include "media/random.h"
#include "media/text_draw.h"
#include "platform/cp932.h"
#include "screens/commands/lines/girls.tsv.h"
#include "screens/commands/lines/canteen.tsv.h"
#include "screens/commands/lines/managers.tsv.h"
#include "screens/commands/lines/news.tsv.h"
#include "screens/commands/lines/nurse.tsv.h"
#include "screens/commands/lines/players.tsv.h"
#include "screens/commands/lines/teachers.tsv.h"
#include "screens/commands/walk.h"
#include "tests/screens/list_art.h"
#include "tests/screens/making_desktop.h"

namespace {

// The field is zeroed and the copy stops at its size, so a long name is cut by bytes and a shorter
// one keeps zeros behind it.
void Name(char* family, std::size_t size, const char* utf8) {
  const std::string sj = cp932::FromUtf8(utf8);
  std::memset(family, 0, size);
  std::memcpy(family, sj.data(), sj.size() < size ? sj.size() : size);
}

// The first free student and player slots of a talk's cast.
struct WalkCasts {
  // A slot is free when the talk's partner does not hold it: a student partner takes student slot
  // 0, so further students start at 1, and a club player does the same to the player slots.
  int first_student = 0;
  int first_player = 0;
};

// Thirty scenes drawn by seeded picks over the sets, one message frame each,
// on one sheet of five columns.
template <class Setup>
platform::Image Sheet(HWND client, const WalkLineSet* sets, int set_count, int seed, Setup setup) {
  // Five columns of 400 and six rows of 280 make a sheet of 2000 by 1680 pixels.
  constexpr int kScenes = 30, kCellW = 400, kCellH = 280, kColumns = 5;
  platform::Image sheet;
  sheet.width = kCellW * kColumns;
  sheet.height = kCellH * (kScenes / kColumns);
  sheet.pixels.assign(static_cast<std::size_t>(sheet.width) * static_cast<std::size_t>(sheet.height), 0xFFFFFFFFu);
  // One seed serves the whole sheet, so each pick depends on the draws before it. An added draw or
  // a longer line set can change every later cell, and the stored picture with them.
  Rand_Seed(seed);
  for (int i = 0; i < kScenes; ++i) {
    // The sets take turns. Three sets get ten scenes each; with four, the first two get eight and
    // the last two seven.
    const int which = i % set_count;
    const WalkLineSet& set = sets[which];
    // Rand_Range includes both ends, hence count - 1 for the last entry.
    const ConvIndexEntry& e = set.index[Rand_Range(0, set.count - 1)];
    const int place = Rand_Range(0, WALK_PLACES - 1);
    WalkTalk t;
    t.window = client;
    t.place = place;
    // The caller fills in the partner for this set and reports which slots remain free, which the
    // casts below need.
    const WalkCasts c = setup(t, which);
    // A variant is a letter and a number, so skipping one character turns "b7" into block 7. The
    // three casts ask for two students, one manager and two players; their last value is the first
    // slot to take, which is 1 for the manager because slot 0 may be the partner.
    EXPECT_EQ(Walk_PlayBlock(t, set, e.scene, "b", std::atoi(e.variant + 1), place,
                             {{2, 0, 0, 2, 2, 3, c.first_student}, {0, 1, 0, 1, 2, 3, 1}, {0, 0, 2, 2, 2, 3, c.first_player}}),
              1)
        << e.scene;
    platform::Headless_RunUntilIdle();
    // ASSERT macros cannot be used in a function that returns a value, so the failure is recorded
    // and the loop goes on, leaving this cell white.
    if (MsgWndHolder.frame == nullptr) {
      ADD_FAILURE() << e.scene << " showed no message frame";
      continue;
    }
    RECT r{};
    GetWindowRect(MsgWndHolder.frame, &r);
    const platform::Image shot = platform::Png_Crop(platform::Png_SnapshotDesktop(), r);
    // Scene 7 goes to column 2 of row 1, at 800, 280; what exceeds the cell is cut off by the
    // loops below.
    const int ox = (i % kColumns) * kCellW, oy = (i / kColumns) * kCellH;
    for (int y = 0; y < shot.height && y < kCellH; ++y) {
      for (int x = 0; x < shot.width && x < kCellW; ++x) {
        sheet.pixels[static_cast<std::size_t>(oy + y) * static_cast<std::size_t>(sheet.width) +
                     static_cast<std::size_t>(ox + x)] = shot.At(x, y);
      }
    }
    // The scene is broken off after its first frame, so the holder and the walk window's enabled
    // state are restored by hand before the next one.
    DestroyWindow(MsgWndHolder.frame);
    MsgWndHolder = WindowHolder{};
    EnableWindow(client, TRUE);
    platform::Headless_RunUntilIdle();
  }
  return sheet;
}

// The same school as in the walk's screen tests, with two managers added because the managers'
// lines need a partner and a second manager to name.
class Walk2Scenes : public ::testing::Test {
 protected:
  void SetUp() override {
    desktop_.Open(&host_, ZRN_GAME_DIR);
    ASSERT_NE(ScBar_Register(nullptr), 0);
    ASSERT_EQ(Pvlist_Register(), 0);
    ASSERT_EQ(MsgWnd_Register(nullptr), 0);
    ASSERT_EQ(Walk_Register(), 0);
    ASSERT_NO_FATAL_FAILURE(art_.Load());
    GameState& g = Game_State();
    DateWord d = 0;
    DateWord_SetYear(d, 1);
    DateWord_SetMonth(d, 5);
    DateWord_SetDay(d, 10);
    DateWord_SetWeekday(d, 3);
    g.system.date = d;
    g.system.screen_flags[33] = 1;  // explained before
    g.school.first_years = 4;
    g.school.second_years = 4;
    // Has to agree with the two manager records filled in below.
    g.school.manager_count = 2;
    std::memset(g.school.registered, 63, sizeof g.school.registered);
    const char* const names[8] = {"青木", "井上", "上田", "江藤", "大野", "加藤", "木村", "工藤"};
    for (int i = 0; i < 8; ++i) {
      PlayerRecord& p = g.team[static_cast<std::size_t>(i)];
      p.index = static_cast<U8>(i);
      Name(p.family_name, sizeof p.family_name, names[i]);
      // Slots 4 to 7 become second-years; slot 5 among them is the partner in the players' scenes.
      Player_SetYear(p, static_cast<unsigned>(i / 4));
    }
    for (int i = 0; i < 2; ++i) {
      ManagerRecord& m = g.managers[static_cast<std::size_t>(i)];
      Manager_SetIndex(m, static_cast<unsigned>(i));
      // Both are girls because the manager cast in Sheet asks for sex 1.
      Manager_SetFemale(m, 1);
      Name(m.family_name, sizeof m.family_name, i == 0 ? "早川" : "小西");
    }
    SceneState = SCENE_WAIT;
  }
  void TearDown() override {
    // The handle is checked with IsWindow because the holder may still name a frame that is
    // already gone.
    if (MsgWndHolder.frame && IsWindow(MsgWndHolder.frame)) DestroyWindow(MsgWndHolder.frame);
    MsgWndHolder = WindowHolder{};
    Holder(HOLDER_WALK) = WindowHolder{};
    PvlistPicts = PvlistPictureSet{};
    TextPicts = TextPictures{};
    Portraits = PortraitResources{};
    desktop_.Close();
    art_.Free();
  }
  MakingDesktop desktop_;
  MakingTestHost host_;
  ListArt art_;
};

TEST_F(Walk2Scenes, ThirtyScenesOnOneSheet) {
  // Fixes what the walk draws on opening; Sheet seeds again for its own picks.
  Rand_Seed(5);
  ASSERT_EQ(Walk_Create(&Holder(HOLDER_WALK), MakingTest_BaseWindow(), nullptr), 0);
  platform::Headless_RunUntilIdle();
  HWND client = Holder(HOLDER_WALK).client;
  ASSERT_NE(client, nullptr);
  // The girl met: a second-year of the school.
  PlayerRecord& girl = Game_State().kounai[20];
  // Done after Walk_Create, so that nothing the opening wrote to this slot stays in the record.
  std::memset(&girl, 0, sizeof girl);
  girl.index = 21;
  girl.category = 4;
  girl.sex = 1;
  Player_SetYear(girl, 1);
  Name(girl.family_name, sizeof girl.family_name, "中村");
  girl.face[0] = 6;
  girl.face[1] = 14;
  girl.face[3] = 3;

  // The order matters: the lambda below tells the sets apart by their position, 0 for players, 1
  // for managers and 2 for girls.
  const WalkLineSet sets[3] = {
      {convlines::kPlayersIndex, static_cast<int>(std::size(convlines::kPlayersIndex))},
      {convlines::kManagersIndex, static_cast<int>(std::size(convlines::kManagersIndex))},
      {convlines::kGirlsIndex, static_cast<int>(std::size(convlines::kGirlsIndex))},
  };
  const platform::Image sheet = Sheet(client, sets, 3, 2026, [&girl](WalkTalk& t, int which) {
    if (which == 0) {
      // Each kind of partner is named in its own way: a player by team slot and record, a manager
      // by slot alone, a student by number and record.
      t.player = 5;
      t.person = &Game_State().team[5];
    } else if (which == 1) {
      t.manager = 0;
    } else {
      t.number = 21;
      t.person = &girl;
    }
    // Everyone a line may name: students from the first free slot, a
    // second manager and the club's players.
    return WalkCasts{which == 2 ? 1 : 0, which == 0 ? 1 : 0};
  });
  MakingTest_ExpectImage(sheet, "walk2_scenes");
}

// Thirty of the talks with the newspaper club's member (the girl met, in the
// first school-person slot), the cook, the nurse and the staff, whose
// students start at the first slot.
TEST_F(Walk2Scenes, ThirtyStaffScenesOnOneSheet) {
  Rand_Seed(5);
  ASSERT_EQ(Walk_Create(&Holder(HOLDER_WALK), MakingTest_BaseWindow(), nullptr), 0);
  platform::Headless_RunUntilIdle();
  HWND client = Holder(HOLDER_WALK).client;
  ASSERT_NE(client, nullptr);
  PlayerRecord& member = Game_State().kounai[20];
  std::memset(&member, 0, sizeof member);
  // Number 21 belongs to slot 20, and the talk below has to carry the same number.
  member.index = 21;
  member.category = 10;
  member.sex = 1;
  Player_SetYear(member, 1);
  Name(member.family_name, sizeof member.family_name, "中村");
  member.face[0] = 6;
  member.face[1] = 14;
  member.face[3] = 3;
  // Position 0 has to stay the newspaper club's set, because the lambda gives a partner to that
  // one alone.
  const WalkLineSet sets[4] = {
      {convlines::kNewsIndex, static_cast<int>(std::size(convlines::kNewsIndex))},
      {convlines::kCanteenIndex, static_cast<int>(std::size(convlines::kCanteenIndex))},
      {convlines::kNurseIndex, static_cast<int>(std::size(convlines::kNurseIndex))},
      {convlines::kTeachersIndex, static_cast<int>(std::size(convlines::kTeachersIndex))},
  };
  const platform::Image sheet = Sheet(client, sets, 4, 2027, [&member](WalkTalk& t, int which) {
    if (which == 0) {
      t.number = 21;
      t.person = &member;
      t.players = Game_State().team.data();
    }
    // The member holds student slot 0, so that set's further students start at 1; the other sets
    // have no student as partner and start at 0. Players start at 0 throughout.
    return WalkCasts{which == 0 ? 1 : 0, 0};
  });
  MakingTest_ExpectImage(sheet, "walk3_scenes");
}

}  // namespace
