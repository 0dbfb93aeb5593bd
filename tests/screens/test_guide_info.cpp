// The tournament guide "［ 大会ガイド ］": its rules as tables (tournament
// kind and edition, the yearly marker, page and list steps, hot spots), its
// texts against the forge's prefectures, the loading of the entrants from
// their school files in a game folder of its own (made up once a year and
// written back, the own school live, an invalid entry empty), and the screen
// over the BASE window with the forged art: one frame, the pages, the
// goldens of the overview and of a school page.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/shell/base_window.h"
#include "app/shell/frame.h"
#include "app/shell/icon_window.h"
#include "app/shell/screen_holders.h"
#include "app/shell/scroll_bar.h"
#include "data/data_files.h"
#include "data/game_state.h"
#include "media/path_util.h"
#include "data/school_file.h"
#include "data/team_guide.h"
#include "media/game_sound.h"
#include "media/palette.h"
#include "media/sound_channels.h"
#include "media/sound_events.h"
#include "media/random.h"
#include "media/picture.h"
#include "platform/cp932.h"
#include "platform/headless.h"
#include "platform/png.h"
#include "platform/win_user.h"
#include "screens/info/guide_info.h"
#include "screens/info/guide_info_rules.h"
#include "tests/screens/effect_probe.h"
#include "tests/screens/list_art.h"
#include "tools/forge/art/art_resources.h"
#include "tools/forge/forge_rules.h"

namespace {

// Sets one field of a packed DateWord.
template <class Field>
void SetDate(Field& date, void (*set)(DateWord&, unsigned), unsigned value) {
  // The setter wants a DateWord&, while the record's field may be of another type, so the word is
  // copied out, changed and copied back. Its other parts keep their values.
  DateWord d = date;
  set(d, value);
  date = d;
}

// ---- Rules ----------------------------------------------------------------------

TEST(GuideInfoRules, TheMonthChoosesTheTournamentAndItsEdition) {
  // Months count from 0 here, so only 1 and 2 of the twelve give the guide of 32 entrants; the
  // other ten give 49. The year stays at 4, so that only the kind can change the edition.
  for (unsigned month = 0; month < 12; ++month) {
    DateWord date = 0;
    DateWord_SetMonth(date, month);
    DateWord_SetYear(date, 4);
    const int count = Guide_EntrantCount(date);
    EXPECT_EQ(count, month == 1 || month == 2 ? 32 : 49) << month;
    EXPECT_EQ(Guide_Edition(count, 4), month == 1 || month == 2 ? 77 : 87) << month;
  }
}

TEST(GuideInfoRules, EachKindKeepsItsOwnMarkerDigits) {
  // One marker holds a stamp for each kind: the guide of 49 owns the two low digits, the guide of
  // 32 the hundreds. From 507, stamp 8 gives 508 for the one and 807 for the other. A stamp keeps
  // two digits, so 105 in the last case goes in as 05 and leaves the 12 alone.
  const struct {
    std::uint16_t marker;
    int count, year_plus_one;
    std::uint16_t expected;
  } cases[] = {{0, 49, 3, 3}, {0, 32, 3, 300}, {507, 49, 8, 508}, {507, 32, 8, 807},
               {1204, 32, 13, 1304}, {1204, 49, 105, 1205}};
  for (const auto& c : cases) {
    const std::uint16_t m = Guide_MarkerWith(c.marker, c.count, c.year_plus_one);
    EXPECT_EQ(m, c.expected) << c.marker << " " << c.count;
    // Guide_YearStamp takes the year itself and adds the one, hence the minus 1. In the last case
    // year 104 has to stamp 5, the same two digits that were put in the marker.
    EXPECT_EQ(Guide_MarkerDigits(m, c.count), Guide_YearStamp(c.count, c.year_plus_one - 1));
  }
  EXPECT_EQ(Guide_MarkerDigits(1204, 32), 12);
  EXPECT_EQ(Guide_MarkerDigits(1204, 49), 4);
}

TEST(GuideInfoRules, PagesWrapAndTheListStaysInItsRange) {
  // Each row is page, entrant count, step and expected page. Page 0 is the overview and entrant n
  // has page n + 1, so 49 entrants make 50 pages and both ends wrap.
  const int steps[][4] = {{0, 49, -1, 49}, {49, 49, 1, 0}, {3, 49, 1, 4}, {3, 49, -1, 2}, {0, 32, -1, 32}, {32, 32, 1, 0}};
  for (const auto& s : steps) EXPECT_EQ(Guide_StepPage(s[0], s[1], s[2]), s[3]) << s[0] << " " << s[2];
  // Each row is scroll code, position, thumb position and expected position. A page is four slots
  // and 12 is the last position, so paging down from 10 stops at 12 instead of 14. A thumb
  // position replaces the current one and is held to 0 to 12.
  const int scrolls[][4] = {{SCBAR_LINE_UP, 0, 0, 0},   {SCBAR_LINE_DOWN, 12, 0, 12}, {SCBAR_PAGE_DOWN, 10, 0, 12},
                            {SCBAR_PAGE_UP, 3, 0, 0},   {SCBAR_PAGE_DOWN, 3, 0, 7},   {SCBAR_THUMB, 2, 40, 12},
                            {SCBAR_THUMB, 2, -4, 0}};
  for (const auto& s : scrolls) EXPECT_EQ(Guide_ScrollTarget(s[0], s[1], s[2]), s[3]) << s[0] << " " << s[1];
  // The plates stand in two columns, 15 pixels from row to row: entrant 24 ends the left one at 43
  // + 24 * 15 = 403, and entrant 25 starts the right one at the top.
  const int spots[][3] = {{0, 328, 43}, {24, 328, 403}, {25, 480, 43}, {48, 480, 388}};
  for (const auto& s : spots) {
    const GuideSpot g = Guide_EntrantSpot(s[0]);
    EXPECT_EQ(g.x, s[1]);
    EXPECT_EQ(g.y, s[2]);
    EXPECT_EQ(g.width, 148);
    EXPECT_EQ(g.height, 14);
  }
}

TEST(GuideInfoTexts, TwoHundredTextsWithTheForgesRegions) {
  // An index outside 0 to 199 gives an empty string and not a null pointer, which EXPECT_STREQ
  // would tell apart.
  EXPECT_STREQ(GuideInfo_Text(200), "");
  EXPECT_STREQ(GuideInfo_Text(-1), "");
  for (int p = 0; p < forge::kPrefectures; ++p) {
    EXPECT_EQ(std::string(GuideInfo_Text(p)),
              cp932::FromUtf8(forge::kPrefectureRules[static_cast<std::size_t>(p)].name))
        << p;
  }
  const std::string mark = cp932::FromUtf8(" ！");
  for (int n = 49; n < 129; ++n) {
    const std::string t = GuideInfo_Text(n);
    // Without this check a text shorter than the mark would make the unsigned subtraction below
    // wrap, and substr would throw.
    ASSERT_GT(t.size(), mark.size()) << n;
    EXPECT_EQ(t.substr(t.size() - mark.size()), mark) << n;
  }
  // The loop above would not notice texts that changed places. These fixed positions do, also at
  // 128 and 129, where the run with the common ending stops.
  EXPECT_EQ(std::string(GuideInfo_Text(85)), cp932::FromUtf8("抜群の走力 ！"));
  EXPECT_EQ(std::string(GuideInfo_Text(109)), cp932::FromUtf8("目指すは優勝 ！"));
  EXPECT_EQ(std::string(GuideInfo_Text(128)), cp932::FromUtf8("目標の初戦突破を達成にかける ！"));
  EXPECT_EQ(std::string(GuideInfo_Text(129)), cp932::FromUtf8("投手力に注目 ！"));
  EXPECT_STRNE(GuideInfo_Text(199), "");
}

// ---- A game folder of its own ------------------------------------------------------

void Name(char* field, int size, const char* utf8) {
  // The size counts bytes of CP932, two for each kanji, and not characters. A name that fills its
  // field has no closing zero, and a longer one is cut at the byte, even inside a character.
  const std::string sj = cp932::FromUtf8(utf8);
  std::memset(field, 0, static_cast<std::size_t>(size));
  std::memcpy(field, sj.data(), std::min<std::size_t>(sj.size(), static_cast<std::size_t>(size)));
}

// A school of 18 players, two of them pitchers, with names and faces.
struct School {
  SchoolRecord school{};
  DirectorRecord director{};
  ManagerTable managers{};
  std::unique_ptr<TeamBlock> team = std::make_unique<TeamBlock>();

  // Number and strength alone decide the names, ratings and faces, with nothing drawn at random,
  // so the same arguments build the same school each time.
  School(int prefecture, int number, const char* name, int strength) {
    std::memset(team.get(), 0, sizeof(TeamBlock));
    school.prefecture = static_cast<U8>(prefecture);
    school.school = static_cast<U8>(number);
    Name(school.name, 14, name);
    // The three years add up to the 18 players filled in below; change them together.
    school.first_years = 6;
    school.second_years = 6;
    school.third_years = 6;
    school.manager_count = 2;
    school.teacher1_family_row = static_cast<U16>(40 + number);
    school.teacher1_given_row = static_cast<U16>(10 + number);
    school.teacher2_family_row = static_cast<U16>(300 + number);
    school.teacher2_given_row = static_cast<U16>(90 + number);
    // Two values share this word: 3 in the low five bits and 12 above them, 387 in all.
    Rec_SetU16(school, 41, static_cast<U16>(3 | (12 << 5)));
    // The feature test relies on this split: entrant 0 has the even number 4 and gets 3, entrant 1
    // has the odd number 11 and gets 14, and the two lead to different photo frames.
    Rec_SetU16(school, 62, static_cast<U16>(number % 2 == 0 ? 3 : 14));
    Name(director.family_name, 8, "北島");
    Name(director.given_name, 6, "誠");
    static const char* const kFamily[6] = {"佐藤", "鈴木", "高橋", "田中", "伊藤", "渡辺"};
    static const char* const kGiven[6] = {"太郎", "翔", "大輔", "健", "拓也", "蓮"};
    for (int i = 0; i < 18; ++i) {
      PlayerRecord& p = (*team)[static_cast<std::size_t>(i)];
      p.index = static_cast<U8>(i);
      Name(p.family_name, 8, kFamily[(i + number) % 6]);
      // Adding i / 6 shifts the given names by one for every six players. Players 0, 6 and 12
      // share a family name but get given names 0, 1 and 2, so all 18 full names differ.
      Name(p.given_name, 6, kGiven[(i / 6 + i) % 6]);
      // The value goes in the upper four bits: 0 for players 0 and 9, the two pitchers, and 1 to 8
      // for the others. Player 4 gets 5, stored as 0x50.
      Rec_SetU8(p, 83, static_cast<U8>((i == 0 || i == 9 ? 0 : 1 + i % 8) << 4));
      Rec_SetU8(p, 141, static_cast<U8>(strength + i % 5));
      // The cast to a byte would wrap below zero, so the strength must be at least 2. The lowest
      // in use is the 8 of the benchmark.
      Rec_SetU8(p, 144, static_cast<U8>(strength - 2 + i % 4));
      Rec_SetU16(p, 152, static_cast<U16>(strength + i % 6));
      Rec_SetU8(p, 157, 6);
      Rec_SetU8(p, 160, static_cast<U8>(strength - 1 + i % 7));
      Rec_SetU8(p, 164, 10);
      for (int pos = 0; pos < 9; ++pos) Rec_SetU8(p, static_cast<std::size_t>(202 + pos), 10);
      Rec_SetU8(p, 228, static_cast<U8>(strength));
      Rec_SetU8(p, 231, static_cast<U8>(strength - 1));
      Rec_SetU8(p, 234, static_cast<U8>(strength + 1));
      Rec_SetU16(p, 93, 600);
      // The factors spread the faces over the team, and the remainders bound each byte: player 17
      // gets 6, 11, 0, 19 and 35.
      const U8 face[8] = {static_cast<U8>(i % 11), static_cast<U8>(i * 3 % 40), 0, static_cast<U8>(i * 7 % 50),
                          static_cast<U8>(i * 5 % 50), 0, 0, 0};
      std::memcpy(p.face, face, 8);
    }
  }
  // Rated and commented as the tournament's preparation leaves an entrant.
  void Write() {
    // Rating and comments go into the school record, so both must be done before the file is
    // written. A failed ASSERT only leaves Write itself, which is why callers wrap it in
    // ASSERT_NO_FATAL_FAILURE.
    Team_RateStrength(school, team->data(), director, 0, 1);
    Guide_RollSchoolComments(school);
    char name[16];
    ASSERT_EQ(Save_MakeSchoolFileName(name, sizeof name, school.prefecture, school.school), 0);
    // A value other than zero, so that the load test can see that writing the seasons back keeps
    // this byte.
    const std::uint8_t flag = 7;
    ASSERT_EQ(Save_WriteSchoolFileOf(1, DATA_FOLDER_GAME, name, &flag, school, director, managers.data(), team->data()),
              0);
  }
};

// Gives each test a temporary game folder and a freshly reset global game state, with four school
// files on disk and one entry that cannot be loaded. The date is in year 5, month 7, so the guide
// of 49 applies unless a test changes the month.
class GuideFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Headless_Reset();
    Game_Reset();
    Rand_SetSeed(77);  // the made-up seasons and comments of the goldens
    // mkdtemp writes the final name over the X's, so this has to be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/zrn_guide_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    namespace fs = std::filesystem;
    fs::create_symlink(fs::path(ZRN_GAME_DIR) / "v12.fos", fs::path(root_) / "v12.fos");
    fs::create_symlink(fs::path(ZRN_GAME_DIR) / "MasterEX", fs::path(root_) / "MasterEX");
    std::snprintf(GameDirectory, sizeof GameDirectory, "%s/", root_.c_str());
    GameState& g = Game_State();
    SetDate(g.system.date, &DateWord_SetYear, 5);
    SetDate(g.system.date, &DateWord_SetMonth, 7);
    // The entrants: three schools, the own school third, then an entry of
    // no file name; every other entry empty.
    for (int i = 0; i < TAIKAI_ENTRIES; ++i) {
      // Every entry first gets a plausible prefecture and school 0xFFFF, which is -1 in 16 bits
      // and means no school. The loops below then fill the first entries.
      g.taikai.prefecture[i] = static_cast<I8>(i % 49);
      g.taikai.school[i] = static_cast<U16>(0xFFFF);
    }
    const struct {
      int prefecture, number;
      const char* name;
      int strength;
    } kSchools[4] = {{27, 4, "浪速学院", 13}, {13, 11, "東都第一", 10}, {8, 2, "青葉台", 9}, {40, 7, "博多南", 11}};
    for (int i = 0; i < 4; ++i) {
      g.taikai.prefecture[i] = static_cast<I8>(kSchools[i].prefecture);
      g.taikai.school[i] = static_cast<U16>(kSchools[i].number);
      School s(kSchools[i].prefecture, kSchools[i].number, kSchools[i].name, kSchools[i].strength);
      ASSERT_NO_FATAL_FAILURE(s.Write());
      if (i == 2) {
        // Copied after Write, so the live record has the same rating and comments as its file. The
        // figures set next exist only in the live record: a guide that shows 31 and 312 must have
        // taken them from there and not from the file.
        g.school = s.school;
        Rec_SetU16(g.school, 84, 31);
        Rec_SetU16(g.school, 86, 20);
        Rec_SetU16(g.school, 88, 11);
        Rec_SetI32(g.school, 124, 312);
      }
    }
    // The school number is an ordinary one; the prefecture alone is what keeps this entry from
    // having a file name.
    g.taikai.prefecture[4] = 60;
    g.taikai.school[4] = 3;
    // The survey's featured player: entrant 0's player 4, running.
    Rec_SetU8(g.system, 0x5c, 27);
    // Byte 0x5c above repeats entrant 0's prefecture, 27. This word is the entrant's index, and
    // player, category, phrase and goal follow, as Guide_Featured hands them back in the feature
    // test.
    Rec_SetU16(g.system, 0x5d, 0);
    Rec_SetU8(g.system, 0x5f, 4);
    Rec_SetI32(g.system, 0x64, 3);
    Rec_SetI32(g.system, 0x68, 36);
    Rec_SetI32(g.system, 0x6c, 19);
    // One year behind for the guide of 49: its digits are 05, while year 5 stamps 6. The first
    // load therefore has to make up the seasons and leave 306.
    Rec_SetU16(g.system, GUIDE_STATS_MARKER, 305);
  }
  void TearDown() override {
    // The path is a global, so it is cleared before its folder goes, and no later test works in a
    // deleted one.
    GameDirectory[0] = 0;
    std::error_code ec;
    // remove_all deletes symbolic links without following them, so the game data they point to
    // stays. With the error code it reports a failure there and does not throw.
    std::filesystem::remove_all(root_, ec);
    platform::Headless_Reset();
  }

  // The figures the guide shows of an entrant.
  static std::vector<std::int32_t> Figures(const MatchTeamSlot& e) {
    // Everything goes into one flat list, so that two loads of an entrant can be compared with a
    // single EXPECT_EQ.
    std::vector<std::int32_t> out = {Rec_U16(e.school, 84), Rec_U16(e.school, 86), Rec_U16(e.school, 88),
                                     Rec_I32(e.school, 124), Rec_U16(e.school, 141)};
    for (int k = 0; k < 16; ++k) {
      const int index = Rec_U8(e.school, static_cast<std::size_t>(984 + k));
      out.push_back(index);
      // An index past the team marks a slot without a player and must not reach e.team. It is
      // already in the list, so empty slots are compared too.
      if (index >= TEAM_PLAYERS) continue;
      for (int cell : {STAT_GAMES_PLAYED, STAT_AT_BATS, STAT_HITS, STAT_WINS, STAT_EARNED_RUNS}) {
        out.push_back(e.team[static_cast<std::size_t>(index)].stats[3].cells[cell].count);
      }
    }
    return out;
  }

  std::string root_;
};

TEST_F(GuideFolder, TheFirstLoadOfTheYearMakesUpTheSeasonsOnceAndWritesThemBack) {
  GameState& g = Game_State();
  auto first = std::make_unique<GuideEntrantArrays>();
  const GuideLoadReport r1 = Guide_LoadEntrants(*first, 49);
  // Entries 0 to 3 have files. Entry 4 has no file name and the rest have no school, so they do
  // not count as read.
  EXPECT_EQ(r1.read, 4);
  EXPECT_EQ(r1.fabricated, 3);  // not the own school
  EXPECT_EQ(r1.failed_writes, 0);
  EXPECT_EQ(Rec_U16(g.system, GUIDE_STATS_MARKER), 306);  // the hundreds kept
  // Entrant 2 is left out, being the own school, whose 31 lies outside the range of made-up
  // values.
  for (int i : {0, 1, 3}) {
    const MatchTeamSlot& e = first->entrant[static_cast<std::size_t>(i)];
    EXPECT_GE(Rec_U16(e.school, 84), 8) << i;
    EXPECT_LE(Rec_U16(e.school, 84), 16) << i;
  }
  // The own school keeps its real figures.
  const MatchTeamSlot& own = first->entrant[2];
  EXPECT_EQ(Rec_U16(own.school, 84), 31);
  EXPECT_EQ(Rec_I32(own.school, 124), 312);
  // An entry of no file name is empty; so is one of school -1.
  EXPECT_TRUE(first->valid[3]);
  EXPECT_FALSE(first->valid[4]);
  EXPECT_FALSE(first->valid[5]);
  EXPECT_EQ(first->entrant[4].school.name[0], 0);

  // Later loads of the year read what the first wrote back: the same
  // figures, also after the game was saved and loaded again (the marker is
  // part of the SystemRecord, the figures are in the school files).
  const std::uint16_t marker = Rec_U16(g.system, GUIDE_STATS_MARKER);
  g.system = SystemRecord{};
  SetDate(g.system.date, &DateWord_SetYear, 5);
  // Another month of the same kind: a new month alone must not make the seasons up again.
  SetDate(g.system.date, &DateWord_SetMonth, 9);
  Rec_SetU16(g.system, GUIDE_STATS_MARKER, marker);
  auto second = std::make_unique<GuideEntrantArrays>();
  const GuideLoadReport r2 = Guide_LoadEntrants(*second, 49);
  EXPECT_EQ(r2.fabricated, 0);
  for (int i = 0; i < 4; ++i) {
    // This holds for the own school too, since only the SystemRecord was replaced and g.school
    // still has its figures.
    EXPECT_EQ(Figures(second->entrant[static_cast<std::size_t>(i)]), Figures(first->entrant[static_cast<std::size_t>(i)]))
        << i;
  }
  // The file kept its flag byte.
  char name[16];
  // Prefecture 27 and number 4 are entrant 0, one of the three files the first load wrote back.
  ASSERT_EQ(Save_MakeSchoolFileName(name, sizeof name, 27, 4), 0);
  std::uint8_t flag = 0;
  auto slot = std::make_unique<MatchTeamSlot>();
  ASSERT_EQ(Save_ReadSchoolFile(DATA_FOLDER_GAME, name, nullptr, &flag, &slot->school, &slot->director,
                                slot->managers.data(), slot->team.data()),
            0);
  EXPECT_EQ(flag, 7);

  // The next year, or the other kind of guide, makes them up again.
  SetDate(g.system.date, &DateWord_SetYear, 6);
  auto third = std::make_unique<GuideEntrantArrays>();
  // Year 6 stamps 7, so 306 is out of date and becomes 307. The load for 32 entrants then finds 3
  // in its hundreds, makes the seasons up once more and leaves 707, with the low digits untouched.
  EXPECT_EQ(Guide_LoadEntrants(*third, 49).fabricated, 3);
  EXPECT_EQ(Rec_U16(g.system, GUIDE_STATS_MARKER), 307);
  EXPECT_EQ(Guide_LoadEntrants(*third, 32).fabricated, 3);
  EXPECT_EQ(Rec_U16(g.system, GUIDE_STATS_MARKER), 707);
}

TEST_F(GuideFolder, TheFeatureIsCheckedAgainstTheGuideShown) {
  GameState& g = Game_State();
  auto arrays = std::make_unique<GuideEntrantArrays>();
  Guide_LoadEntrants(*arrays, 49);
  GuideFeatured f = Guide_Featured(g.system, *arrays, 49);
  EXPECT_EQ(f.entrant, 0);
  EXPECT_EQ(f.player, 4);
  EXPECT_EQ(f.category, 3);
  EXPECT_EQ(f.phrase, 36);
  EXPECT_EQ(f.goal, 19);
  EXPECT_EQ(Guide_PhotoFrame(arrays->entrant[0].school, f.category), 6);  // +62 = 3: the first group
  EXPECT_EQ(Guide_PhotoFrame(arrays->entrant[1].school, 0), 1);           // +62 = 14: the second
  // Each row spoils one field of a record that is otherwise good. Entrant 4 is inside the range
  // but was not loaded, and 49 is one past the last. Goal 20 and category 4 are one more than the
  // 19 and 3 accepted above.
  const struct {
    std::size_t offset;
    int value;
  } spoiled[] = {{0x5c, 255}, {0x5d, 4}, {0x5d, 49}, {0x5f, 50}, {0x68, 60}, {0x6c, 20}, {0x64, 4}};
  for (const auto& s : spoiled) {
    // A fresh copy for each row, so that one spoiled field cannot hide behind the one before.
    SystemRecord sys = g.system;
    // The write must have the width of its field: 0x5d is a word that ends right before the byte
    // at 0x5f, so a wider write would spoil its neighbours as well.
    if (s.offset == 0x5c || s.offset == 0x5f) {
      Rec_SetU8(sys, s.offset, static_cast<U8>(s.value));
    } else if (s.offset == 0x5d) {
      Rec_SetU16(sys, s.offset, static_cast<U16>(s.value));
    } else {
      Rec_SetI32(sys, s.offset, s.value);
    }
    EXPECT_EQ(Guide_Featured(sys, *arrays, 49).entrant, -1) << s.offset << " " << s.value;
  }
}

// ---- The screen -----------------------------------------------------------------

HWND BaseWnd() { return WindowHolderBlock[1].frame; }

// Adds the window side to the game folder: the window classes, the forged art, the main frame and
// the BASE window in it. No guide is opened here, so a test can still change the date that chooses
// the guide.
class GuideScreenTest : public GuideFolder {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(GuideFolder::SetUp());
    GamePalette_Reset();
    Frame_ResetState();
    ArtResources_Register();
    ASSERT_EQ(Frame_Register(nullptr), 0);
    ASSERT_EQ(Base_Register(nullptr), 0);
    // The success values differ: IconWnd_Register and ScBar_Register give nonzero, the other
    // registrations here give 0.
    ASSERT_NE(IconWnd_Register(nullptr), 0);
    ASSERT_NE(ScBar_Register(nullptr), 0);
    ASSERT_EQ(GuideInfo_Register(), 0);
    ASSERT_NO_FATAL_FAILURE(art_.Load());
    ASSERT_EQ(Frame_Create(&MainFrame, "ZRN", WS_POPUP, 0x610000, 208, 209, 112, 84, 802, 617, nullptr, 0, -1), 0);
    ASSERT_EQ(Base_Create(&WindowHolderBlock[1], MainFrame.frame), 0);
    ShowWindow(WindowHolderBlock[1].frame, SW_SHOW);
    ShowWindow(MainFrame.frame, SW_SHOW);
    platform::Headless_SetAppActive(true);
    Frame_Relayout(MainFrame.frame, 1);
  }
  void TearDown() override {
    // Destroying the main frame takes its child windows along, the BASE window and an open guide
    // included. The holders afterwards only need clearing, so that the next test finds no stale
    // handles.
    DestroyWindow(MainFrame.frame);
    MainFrame = WindowHolder{};
    WindowHolderBlock[1] = WindowHolder{};
    Holder(HOLDER_GUIDE) = WindowHolder{};
    PvlistPicts = PvlistPictureSet{};
    TextPicts = TextPictures{};
    Portraits = PortraitResources{};
    art_.Free();
    Frame_ResetState();
    Pict_CloseArchive();
    // Comes last because it deletes the game folder, which the windows and the picture archive
    // must have let go of by then.
    GuideFolder::TearDown();
  }
  int Open() {
    const int r = GuideInfo_Create(&Holder(HOLDER_GUIDE), BaseWnd());
    // Handles the waiting messages, paints included, so that the caller sees a finished screen.
    platform::Headless_RunUntilIdle();
    return r;
  }
  static HWND Client() { return Holder(HOLDER_GUIDE).client; }
  static void Send(UINT message, WPARAM w, LPARAM l) {
    SendMessageA(Client(), message, w, l);
    platform::Headless_RunUntilIdle();
  }
  static int FramesWithId(int id) {
    int n = 0;
    // Walks the direct children of the BASE window and adds 1 for each match, so a second guide
    // frame would show as 2.
    for (HWND w = GetWindow(BaseWnd(), GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) n += GetDlgCtrlID(w) == id;
    return n;
  }
  static void Check(const char* name) {
    GuideInfoState* s = GuideInfo_State();
    ASSERT_NE(s, nullptr);
    // Compares the guide's own drawing surface and not the desktop, so other windows cannot change
    // the result.
    const platform::GoldenResult r = platform::Png_CompareGolden(platform::Png_SnapshotBitmap(s->surface.bitmap),
                                                                 std::string(ZRN_GOLDEN_DIR) + "/" + name);
    EXPECT_TRUE(r.ok) << r.message;
  }

  ListArt art_;
};

TEST_F(GuideScreenTest, OpeningTwiceGivesOneScreen) {
  ASSERT_EQ(Open(), 0);
  HWND frame = Holder(HOLDER_GUIDE).frame;
  ASSERT_NE(frame, nullptr);
  GuideInfoState* s = GuideInfo_State();
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->loaded);
  EXPECT_EQ(s->entrant_count, 49);
  EXPECT_EQ(s->load_report.fabricated, 3);
  // Minimized first, so that the second opening has something to restore. The same state pointer
  // afterwards shows that the guide was brought back and not built anew.
  ShowWindow(frame, SW_MINIMIZE);
  ASSERT_EQ(Open(), 0);
  EXPECT_EQ(FramesWithId(GUIDE_INFO_FRAME_ID), 1);
  EXPECT_FALSE(IsIconic(frame));
  EXPECT_EQ(GuideInfo_State(), s);
  Send(WM_COMMAND, GUIDE_CMD_RETURN, 0);
  EXPECT_EQ(FramesWithId(GUIDE_INFO_FRAME_ID), 0);
  EXPECT_EQ(Holder(HOLDER_GUIDE).frame, nullptr);
  EXPECT_EQ(GuideInfo_State(), nullptr);
}

// The page buttons click; Return closes the guide without a sound.
TEST_F(GuideScreenTest, ReturnClosesWithoutASound) {
  ASSERT_EQ(Open(), 0);
  ASSERT_NO_FATAL_FAILURE(ListenForEffectZero());
  Send(WM_COMMAND, GUIDE_CMD_NEXT, 0);
  EXPECT_TRUE(EffectZeroPlaying());
  // The click has to be silenced first; otherwise it could still be playing after Return and be
  // taken for a sound of its own.
  Snd_StopSe(0);
  ASSERT_FALSE(EffectZeroPlaying());
  Send(WM_COMMAND, GUIDE_CMD_RETURN, 0);
  EXPECT_EQ(FramesWithId(GUIDE_INFO_FRAME_ID), 0);
  EXPECT_FALSE(EffectZeroPlaying());
  // The fixture does not know of the sound this test set up, so the test releases it itself.
  Snd_UnloadAllSe();
  Ds_Release(&GameSoundChannels);
  SndEvt_Release(&GameSoundEvents);
  Snd_ClearSeCache();
}

TEST_F(GuideScreenTest, PagesFollowTheListAndTheButtons) {
  ASSERT_EQ(Open(), 0);
  GuideInfoState* s = GuideInfo_State();
  ASSERT_NE(s, nullptr);
  Send(WM_COMMAND, GUIDE_CMD_BACK, 0);
  EXPECT_EQ(s->page, 49);  // the last entrant
  Send(WM_COMMAND, GUIDE_CMD_NEXT, 0);
  EXPECT_EQ(s->page, 0);
  // The plate of entrant 1, then a click on a school page does nothing.
  const GuideSpot spot = Guide_EntrantSpot(1);
  Send(WM_MOUSEMOVE, 0, MAKELPARAM(spot.x + 10, spot.y + 5));
  // hovered holds the page the plate leads to, not the entrant's index: entrant 1 gives 2.
  EXPECT_EQ(s->hovered, 2);
  Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(spot.x + 10, spot.y + 5));
  EXPECT_EQ(s->page, 2);
  // With rows 15 pixels apart, 20 below the top of plate 1 lies on the plate of entrant 2, a
  // loaded school. On the overview this click would open page 3; on a school page it must do
  // nothing.
  Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(spot.x + 10, spot.y + 20));
  EXPECT_EQ(s->page, 2);
  // An empty entry is not hit.
  Send(WM_COMMAND, GUIDE_CMD_NEXT, 0);
  // Next went from page 2 to 3, and three steps back lead over 2 and 1 to the overview, where the
  // plates can be hit again.
  Send(WM_COMMAND, GUIDE_CMD_BACK, 0);
  Send(WM_COMMAND, GUIDE_CMD_BACK, 0);
  Send(WM_COMMAND, GUIDE_CMD_BACK, 0);
  EXPECT_EQ(s->page, 0);
  const GuideSpot empty = Guide_EntrantSpot(4);
  Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(empty.x + 10, empty.y + 5));
  EXPECT_EQ(s->page, 0);
  // The player list: slots 0-3 at first, 12-15 at the end, never beyond.
  Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(spot.x + 10, spot.y + 5));
  Send(WM_VSCROLL, SCBAR_PAGE_DOWN, 0);
  EXPECT_EQ(s->list_position, 4);
  // From 4 the first two steps reach 8 and 12; the other three must not move the list any further.
  for (int i = 0; i < 5; ++i) Send(WM_VSCROLL, SCBAR_PAGE_DOWN, 0);
  EXPECT_EQ(s->list_position, 12);
  Send(WM_VSCROLL, SCBAR_LINE_DOWN, 0);
  EXPECT_EQ(s->list_position, 12);
}

TEST_F(GuideScreenTest, TheSpringGuideShowsThirtyTwoSchools) {
  // The date has to change before Open, because the guide chooses its kind when it loads.
  SetDate(Game_State().system.date, &DateWord_SetMonth, 2);
  ASSERT_EQ(Open(), 0);
  GuideInfoState* s = GuideInfo_State();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->entrant_count, 32);
  // From 305, the stamp 6 of year 5 goes into the hundreds and the 05 of the other kind stays.
  EXPECT_EQ(Rec_U16(Game_State().system, GUIDE_STATS_MARKER), 605);
  Send(WM_COMMAND, GUIDE_CMD_BACK, 0);
  EXPECT_EQ(s->page, 32);
}

TEST_F(GuideScreenTest, GoldenOverviewAndSchoolPage) {
  // The pictures show figures and comments drawn from the seed in SetUp, so an extra draw before
  // this point, such as one more school written, can change both goldens.
  ASSERT_EQ(Open(), 0);
  Check("guide_overview.png");
  const GuideSpot spot = Guide_EntrantSpot(0);
  Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(spot.x + 10, spot.y + 5));
  Check("guide_school_page.png");
}

// The loading of a whole guide: 49 school files read, made up and written
// back, and the loading of a later opening that only reads them.
TEST_F(GuideFolder, BenchmarkLoadingFortyNineSchools) {
  GameState& g = Game_State();
  for (int i = 0; i < 49; ++i) {
    // Prefecture 8 gets number 6 here, while the own school there has number 2. No entrant is the
    // own school, so all 49 seasons are made up.
    const int prefecture = i, number = 5 + i % 7;
    g.taikai.prefecture[i] = static_cast<I8>(prefecture);
    g.taikai.school[i] = static_cast<U16>(number);
    School s(prefecture, number, "百校", 8 + i % 6);
    ASSERT_NO_FATAL_FAILURE(s.Write());
  }
  auto arrays = std::make_unique<GuideEntrantArrays>();
  using Clock = std::chrono::steady_clock;
  const auto t0 = Clock::now();
  // The marker is still 305 from SetUp, so this load makes the seasons up; it leaves 306, and the
  // next one only reads.
  const GuideLoadReport first = Guide_LoadEntrants(*arrays, 49);
  const auto t1 = Clock::now();
  const GuideLoadReport later = Guide_LoadEntrants(*arrays, 49);
  const auto t2 = Clock::now();
  EXPECT_EQ(first.fabricated, 49);
  EXPECT_EQ(later.fabricated, 0);
  const auto ms = [](auto d) { return std::chrono::duration_cast<std::chrono::milliseconds>(d).count(); };
  // The times are printed and not checked, so a slow machine cannot fail the test.
  std::printf("[ bench ] guide load of 49 schools: first %lld ms (made up and written back), later %lld ms\n",
              static_cast<long long>(ms(t1 - t0)), static_cast<long long>(ms(t2 - t1)));
}

}  // namespace
