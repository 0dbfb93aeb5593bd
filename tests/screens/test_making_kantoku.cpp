// The director screen of a new game's making and the build of the new
// game: the screen's rules as plain functions (spin buttons, the re-roll,
// the birthday lists, what is stored), the screen over the BASE window
// drawn with the forged art, and the build on the forge's small world.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/shell/base_window.h"
#include "app/shell/frame.h"
#include "app/shell/icon_window.h"
#include "app/shell/message_window.h"
#include "app/shell/scene_ids.h"
#include "app/shell/scene_state.h"
#include "app/shell/screen_host.h"
#include "data/game_state.h"
#include "data/master_data.h"
#include "data/save_slots.h"
#include "data/school.h"
#include "data/school_file.h"
#include "media/display.h"
#include "media/game_sound.h"
#include "media/palette.h"
#include "media/path_util.h"
#include "media/picture.h"
#include "media/pixel_surface.h"
#include "media/portrait.h"
#include "media/random.h"
#include "media/sound_channels.h"
#include "media/sound_events.h"
#include "platform/cp932.h"
#include "platform/dsound.h"
#include "platform/headless.h"
#include "platform/png.h"
#include "platform/pump_hooks.h"
#include "platform/win_controls.h"
#include "platform/win_user.h"
#include "screens/making/kantoku.h"
#include "screens/making/making_base.h"
#include "screens/making/making_rules.h"
#include "screens/making/new_game.h"
#include "season/events/event_records.h"
#include "season/plugin_host.h"
#include "season/services.h"
#include "tests/screens/making_desktop.h"
#include "tools/forge/art/art_resources.h"
#include "tools/forge/forge_world.h"

namespace {

namespace fs = std::filesystem;

// ---- The rules ------------------------------------------------------------------------

KantokuValues Fresh() {
  // The ability range starts at 150 with a floor of 150 and 100 points in the pool, so a test case
  // needs to set only the value it is about.
  KantokuValues v;
  // limits is read in two ways. For the face parts it is a bound the value stays below: a face
  // group limit of 3 lets the value reach 2. For the abilities it is the floor that the down
  // button stops at.
  for (int n = 0; n <= KANTOKU_LEVEL; ++n) v.limits[n] = KantokuPartLimits[n];
  for (int n = KANTOKU_FIRST_ABILITY; n < KANTOKU_VALUES; ++n) {
    v.values[n] = 150;
    v.limits[n] = 150;
  }
  v.pool = 100;
  return v;
}

// Each row names a value, its state and one press, then gives the value, the pool and the result
// code that must follow. The refusals matter as much as the changes: KANTOKU_SPIN_NONE must leave
// value and pool as they were.
TEST(KantokuRules, SpinButtonsStopAtTheirEdges) {
  struct Case {
    const char* what;
    int n;
    int value;
    int pool;
    bool up;
    int value_after;
    int pool_after;
    KantokuSpin result;
  };
  // An ability moves in tens paid from the pool: up from 150 with 100 points gives 160 and 90, and
  // down from 160 gives 150 and 110. Face parts move by one and cost nothing. A level change
  // reports KANTOKU_SPIN_REROLL with the pool still at 100, so the spin itself does not draw new
  // abilities; its caller has to act on the result.
  const Case cases[] = {
      {"face group at 0, down", 0, 0, 100, false, 0, 100, KANTOKU_SPIN_NONE},
      {"face group at 1, down", 0, 1, 100, false, 0, 100, KANTOKU_SPIN_CHANGED},
      {"face group at its limit - 1, up", 0, 2, 100, true, 2, 100, KANTOKU_SPIN_NONE},
      {"face group below it, up", 0, 1, 100, true, 2, 100, KANTOKU_SPIN_CHANGED},
      {"part A at 7, up", 1, 7, 100, true, 7, 100, KANTOKU_SPIN_NONE},
      {"face within group at 10, up", 2, 10, 100, true, 10, 100, KANTOKU_SPIN_NONE},
      {"part B at 53, up", 3, 53, 100, true, 54, 100, KANTOKU_SPIN_CHANGED},
      {"part B at 54, up", 3, 54, 100, true, 54, 100, KANTOKU_SPIN_NONE},
      {"part C at 39, up", 4, 39, 100, true, 39, 100, KANTOKU_SPIN_NONE},
      {"part D at 0, down", 5, 0, 100, false, 0, 100, KANTOKU_SPIN_NONE},
      {"level at 0, down", 6, 0, 100, false, 0, 100, KANTOKU_SPIN_NONE},
      {"level at 5, up", 6, 5, 100, true, 6, 100, KANTOKU_SPIN_REROLL},
      {"level at 1, down", 6, 1, 100, false, 0, 100, KANTOKU_SPIN_REROLL},
      {"level at 10, up", 6, 10, 100, true, 10, 100, KANTOKU_SPIN_NONE},
      {"ability at its roll, down", 7, 150, 100, false, 150, 100, KANTOKU_SPIN_NONE},
      {"ability above its roll, down", 9, 160, 100, false, 150, 110, KANTOKU_SPIN_CHANGED},
      {"ability, up with points", 13, 150, 100, true, 160, 90, KANTOKU_SPIN_CHANGED},
      {"ability, up with the last ten", 8, 150, 10, true, 160, 0, KANTOKU_SPIN_CHANGED},
      {"ability, up with an empty pool", 8, 150, 0, true, 150, 0, KANTOKU_SPIN_NONE},
  };
  for (const Case& c : cases) {
    KantokuValues v = Fresh();
    // Only the value is set and its limit stays. An ability put at 160 is therefore ten above its
    // floor of 150 and can go down once.
    v.values[c.n] = c.value;
    v.pool = c.pool;
    EXPECT_EQ(MakingKantoku_Spin(v, c.n, c.up), c.result) << c.what;
    EXPECT_EQ(v.values[c.n], c.value_after) << c.what;
    EXPECT_EQ(v.pool, c.pool_after) << c.what;
  }
}

TEST(KantokuRules, TheDayListFollowsTheMonthAndKeepsTheDayInside) {
  // Months are counted from 0, and February has 28 days whatever the year, because the function is
  // given no year.
  const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  for (int m = 0; m < 12; ++m) EXPECT_EQ(MakingKantoku_DaysInMonth(m), days[m]) << m;
  struct Case {
    int day, month, kept;
  };
  // Days are list rows from 0, so 30 means day 31. Row 30 in month 1 becomes row 27, the 28th. Row
  // -1, which a combo box reports when nothing is selected, becomes the first day.
  const Case cases[] = {
      {30, 1, 27},  // February after day 31: day 28
      {30, 3, 29},  // April after day 31: day 30
      {29, 1, 27},  // February after day 30
      {14, 1, 14},  // a day every month has stays
      {30, 0, 30},  // January keeps day 31
      {-1, 4, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(MakingKantoku_ClampDay(c.day, c.month), c.kept) << c.day << " " << c.month;
}

// The draw is random, so the test checks ranges over 400 seeds for each level instead of single
// values. Rand_Seed comes before each re-roll, which makes a failing level and seed repeatable.
TEST(KantokuRules, ARerollGivesAbilitiesOnTheLevelsScaleAndAPoolInItsRange) {
  for (int level = 0; level <= KANTOKU_MAX_LEVEL; ++level) {
    // Both start outside the possible range on the wrong side, so the first seed replaces them.
    int low_pool = 1000, high_pool = 0;
    for (int seed = 0; seed < 400; ++seed) {
      Rand_Seed(seed * 7919 + level);
      KantokuValues v = Fresh();
      v.values[KANTOKU_LEVEL] = level;
      std::int32_t roll[kDirectorValues];
      MakingKantoku_Reroll(v, roll);
      for (int n = KANTOKU_FIRST_ABILITY; n < KANTOKU_VALUES; ++n) {
        // What is left after the level's centre is taken away. The centre is 140 at level 0 and
        // 190 at level 1, so abilities lie in 120 to 160 and in 170 to 210, in steps of ten. The
        // screen tests below rely on the same two ranges.
        const int k10 = v.values[n] - (level * 50 + 140);
        ASSERT_EQ(k10 % 10, 0) << level << " " << n;
        ASSERT_GE(k10, -20) << level << " " << n;
        ASSERT_LE(k10, 20) << level << " " << n;
        EXPECT_EQ(v.limits[n], v.values[n]);  // each new ability is its own floor
      }
      EXPECT_EQ(v.pool % 10, 0);
      low_pool = std::min(low_pool, v.pool);
      high_pool = std::max(high_pool, v.pool);
    }
    // The pool gets smaller at the high levels: 100 to 250 up to level 5, then 50 to 150. The
    // checks hold the drawn values inside the range but do not ask for its ends to be met.
    if (level <= 5) {
      EXPECT_GE(low_pool, 100) << level;
      EXPECT_LE(high_pool, 250) << level;
    } else {
      EXPECT_GE(low_pool, 50) << level;
      EXPECT_LE(high_pool, 150) << level;
    }
    EXPECT_LT(low_pool, high_pool) << level;  // the pool is drawn, not fixed
  }
}

TEST(KantokuRules, StoringWritesTheRecordOrRefusesAMissingName) {
  KantokuValues v = Fresh();
  // In the order of the values: face group 2, part A 5, face within the group 9, parts B, C and D
  // at 40, 12 and 33, then level 4. All differ, so a value stored in the wrong byte shows up.
  const int parts[KANTOKU_LEVEL + 1] = {2, 5, 9, 40, 12, 33, 4};
  for (int n = 0; n <= KANTOKU_LEVEL; ++n) v.values[n] = parts[n];
  // Gives 370 for value 7, 380 for value 8 and 390 to 430 for values 9 to 13. The number read back
  // from a record field tells which value went there.
  for (int n = KANTOKU_FIRST_ABILITY; n < KANTOKU_VALUES; ++n) v.values[n] = 300 + 10 * n;
  std::int32_t roll[kDirectorValues];
  Rand_Seed(5);
  // Rolled at level 4 like the level in parts. The roll fills record fields that the screen's
  // values do not cover, such as the one at offset 46.
  Gen_RollDirectorValues(0, 0, 4, roll);

  KantokuInput in;
  in.values = &v;
  // Rows in list order: month, day, position, pitching form, batting form, job. They are stored as
  // rows from 0, so the birthday here is 28 February and is kept as 1 and 27.
  const int rows[KANTOKU_LISTS] = {1, 27, 3, 5, 6, 2};
  std::copy(rows, rows + KANTOKU_LISTS, in.rows);
  in.roll = roll;
  const std::string family = cp932::FromUtf8("ﾔﾏﾀﾞ");  // half-width: stored full width
  const std::string given = cp932::FromUtf8("タロウジロウ");
  in.family = family.c_str();
  in.given = given.c_str();
  DirectorRecord d{};
  ASSERT_EQ(MakingKantoku_StoreDirector(in, d), 1);
  // strnlen bounds the read, because a name that fills its bytes need not have a terminator inside
  // them. The voiced mark typed as a character of its own has joined the one before it, so four
  // half-width characters become three full-width ones.
  EXPECT_EQ(cp932::ToUtf8(std::string(d.family_name, strnlen(d.family_name, 8))), "ヤマダ");
  // Six characters of two bytes each make 12 bytes. The cut at 6 keeps three whole characters.
  EXPECT_EQ(cp932::ToUtf8(std::string(d.given_name, strnlen(d.given_name, 6))), "タロウ");  // cut at 6 bytes
  EXPECT_EQ(d.birth_month, 1);
  EXPECT_EQ(d.birth_day, 27);
  EXPECT_EQ(d.position, 3);
  EXPECT_EQ(d.pitching_form, 5);
  EXPECT_EQ(d.batting_form, 6);
  EXPECT_EQ(Rec_U8(d, 22), 2);  // the job
  // Group and face share one byte as group * 11 + face, here 31. The factor fits a face that runs
  // from 0 to 10; the opening test of the screen checks the same packing the other way round.
  EXPECT_EQ(Rec_U8(d, 23), 2 * 11 + 9);
  EXPECT_EQ(Rec_U8(d, 29), 5);
  EXPECT_EQ(Rec_U8(d, 24), 40);
  EXPECT_EQ(Rec_U8(d, 26), 12);
  EXPECT_EQ(Rec_U8(d, 27), 33);
  EXPECT_EQ(d.level, 4);
  // Abilities are not stored in the order of their numbers: value 7 goes to offset 50, value 8 to
  // 44, and values 9 to 13 to the five 16-bit fields from 32 on.
  EXPECT_EQ(Rec_U16(d, 50), 370);
  EXPECT_EQ(Rec_U16(d, 44), 380);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Rec_U16(d, 32 + 2 * i), 390 + 10 * i);
  EXPECT_EQ(Rec_U16(d, 46), roll[7]);  // from the packed roll

  // A missing name: the roll is packed all the same, nothing else written.
  const std::string empty_cases[] = {"", "\x01", " "};
  for (const std::string& typed : empty_cases) {
    // Pass 0 spoils the family name and pass 1 the given name, while the other name stays valid.
    // Either one missing must be enough to refuse.
    for (int which = 0; which < 2; ++which) {
      DirectorRecord r{};
      KantokuInput missing = in;
      (which == 0 ? missing.family : missing.given) = typed.c_str();
      // A lone control character counts as no name, just like an empty text. A refusal returns 0
      // and a stored record returns 1.
      EXPECT_EQ(MakingKantoku_StoreDirector(missing, r), typed == " " ? 1 : 0) << which;
      if (typed == " ") continue;  // a space is a full-width space: a name
      // Holds in pass 1 too, where the family name is valid: both names are checked before either
      // is written.
      EXPECT_EQ(r.family_name[0], 0);
      EXPECT_EQ(r.level, 4);  // the roll's level
      EXPECT_EQ(Rec_U16(r, 46), roll[7]);
      EXPECT_EQ(r.birth_day, 0);
      // Offset 50 holds the rolled value here but 370 after a successful store. The roll is packed
      // first, and the screen's values are written over it only once the names have passed.
      EXPECT_EQ(Rec_U16(r, 50), roll[0]);
    }
  }
}

// Rows count from 0, so row 9 is month 10. Day 1 is written with a full-width digit and day 31
// with half-width ones, and a row past the last gives an empty text instead of a null pointer.
TEST(KantokuRules, TheListsHoldTheirRows) {
  EXPECT_EQ(cp932::ToUtf8(MakingKantoku_ListText(KANTOKU_LIST_MONTH, 9)), "10月");
  EXPECT_EQ(cp932::ToUtf8(MakingKantoku_ListText(KANTOKU_LIST_DAY, 0)), "１日");
  EXPECT_EQ(cp932::ToUtf8(MakingKantoku_ListText(KANTOKU_LIST_DAY, 30)), "31日");
  EXPECT_EQ(cp932::ToUtf8(MakingKantoku_ListText(KANTOKU_LIST_POSITION, 8)), "ライト");
  EXPECT_EQ(cp932::ToUtf8(MakingKantoku_ListText(KANTOKU_LIST_PITCHING, 7)), "左投トルネード");
  EXPECT_EQ(cp932::ToUtf8(MakingKantoku_ListText(KANTOKU_LIST_BATTING, 6)), "両打スタンダード");
  EXPECT_EQ(cp932::ToUtf8(MakingKantoku_ListText(KANTOKU_LIST_JOB, 2)), "契約");
  EXPECT_STREQ(MakingKantoku_ListText(KANTOKU_LIST_JOB, 3), "");
}

// ---- A game folder of the test's own ------------------------------------------------

// The forged archives and master files linked into a fresh folder, so that
// the build writes its work files there.
class GameFolder {
 public:
  GameFolder() {
    // mkdtemp writes the chosen name over the X characters, so the pattern has to be a writable
    // array and not a pointer to a literal.
    char pattern[] = "/tmp/zrn_kantoku_XXXXXX";
    root_ = mkdtemp(pattern);
    const fs::path forged = ZRN_GAME_DIR;
    // An archive that is not there is skipped, so a test that does not use it can still run.
    for (const char* name : {"v12.fos", "d_wave.pac"}) {
      if (fs::exists(forged / name)) fs::create_symlink(forged / name, root_ / name);
    }
    fs::create_directories(root_ / "plugin");
  }
  ~GameFolder() {
    // The error code version is used because a destructor must not throw. remove_all deletes
    // symbolic links themselves and does not follow them, so the forged files they point to stay.
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  // The forged master data of the full world.
  void LinkMaster() {
    fs::create_directories(root_ / "MasterEX");
    // Links the files one by one into a real folder, so files added to MasterEX by a test stay in
    // the test's folder.
    for (const auto& e : fs::directory_iterator(fs::path(ZRN_GAME_DIR) / "MasterEX")) {
      fs::create_symlink(e.path(), root_ / "MasterEX" / e.path().filename());
    }
  }
  const fs::path& Root() const { return root_; }
  // The work files of the folder (not the folders, links or the master).
  std::vector<std::string> WorkFiles() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(root_)) {
      // is_regular_file follows links and would accept a linked archive, so links are ruled out by
      // a test of their own.
      if (e.is_regular_file() && !e.is_symlink()) names.push_back(e.path().filename().string());
    }
    // A directory is walked in no fixed order; sorting makes the result comparable.
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  fs::path root_;
};

// Lets file names be compared whatever case they have on disk. The cast to unsigned char is needed
// because toupper is undefined for negative values other than EOF.
std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// ---- The build on the forge's small world -----------------------------------------------

class RecordingProgress : public NewGameProgress {
 public:
  void School(int school, int count) override { shown.push_back({school, count}); }
  void Pump() override { ++pumps; }
  std::vector<std::pair<int, int>> shown;
  int pumps = 0;
};

// Existing schools are numbered 0 to 6, so a school founded on top of them gets number 7.
constexpr int kSmallWorldSchools = 7;

// Builds a new game in a small forged world without any window. A test first calls ChooseExisting
// or ChooseFounded to fill in the school and the director, then Build, and then looks at the game
// state, the files and the recorded progress.
class NewGameBuildTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Headless_Reset();
    Game_Reset();
    forge::Options options;
    options.seed = 11;
    options.schools_per_prefecture = kSmallWorldSchools;
    std::string error;
    Rand_Seed(1);
    ASSERT_TRUE(forge::Forge_Write(folder_.Root().string(), options, &error)) << error;
    // The folder path is completed with a slash. It has to be set after the world is written and
    // before Master_ReadAtStartup, which loads the prefectures checked below.
    std::snprintf(GameDirectory, sizeof GameDirectory, "%s/", folder_.Root().c_str());
    Master_ReadAtStartup();
    Plugin_InitTable();
    GameState& g = Game_State();
    ASSERT_EQ(g.prefectures[13].school_count, kSmallWorldSchools);
    // The bookkeeping of a game played before, to be reset.
    for (int i = 33283; i < 33349; ++i) Rec_SetU8(g.system, i, 0x5A);
    g.system.command_used = 1;
    // Any value but 255 would do: the build is expected to set this entry to 255.
    setup_[0] = 3;
  }
  void TearDown() override {
    Plugin_FreeAll();
    // The game state and the directory name are globals that outlive the fixture, so they are
    // cleared before the folder they refer to is removed.
    GameDirectory[0] = 0;
    Game_Reset();
    platform::Headless_Reset();
  }

  // The chain's choices: the existing school of row 3, a director named.
  void ChooseExisting() {
    GameState& g = Game_State();
    // g.school is a copy of the database row, not a reference to it. The build has to bring the
    // finished school back into the row, which the first test checks.
    g.school = g.school_db[13][3];
    Gen_GenerateDirector(0, 0, 0, g.director, g.school);
    // Both nibbles are filled so that the test can see that only the low one is cleared: 0x37 has
    // to become 0x30.
    g.director.counter_76 = 0x37;
  }
  // A school founded in prefecture 13: number 7, the count raised.
  void ChooseFounded() {
    GameState& g = Game_State();
    NewSchoolInput in;
    in.prefecture = 13;
    // Read before the count is raised, because the old count of 7 becomes the new school's number.
    // Raising it first would number the school 8 and leave row 7 unused.
    in.schoolCount = g.prefectures[13].school_count;
    const std::string name = cp932::FromUtf8("新星");
    in.typed = name.c_str();
    in.typedBytes = static_cast<int>(name.size());
    ASSERT_EQ(MakingSchool_BuildNewSchool(in, &g.school), 1);
    g.prefectures[13].school_count = static_cast<U8>(g.prefectures[13].school_count + 1);
    Gen_GenerateDirector(0, 0, 0, g.director, g.school);
  }
  void Build() {
    // Seeded right before the build, so the draws do not depend on how many the chosen setup used.
    // The folder hash relies on this.
    Rand_Seed(20240401);
    NewGame_Build(Game_State(), setup_, progress_);
  }
  // FNV-1a over the names (upper case) and bytes of the folder's work files.
  std::uint64_t FolderHash() const {
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&h](const char* p, std::size_t n) {
      for (std::size_t i = 0; i < n; ++i) {
        h ^= static_cast<unsigned char>(p[i]);
        h *= 1099511628211ull;
      }
    };
    std::map<std::string, std::string> files;
    // The map sorts by the upper-case name, which makes the hash independent of both the order of
    // the directory and the case of the names on disk.
    for (const std::string& name : folder_.WorkFiles()) files[Upper(name)] = name;
    for (const auto& [upper, name] : files) {
      // The extra byte takes in the terminator, which separates a name from the contents that
      // follow it.
      mix(upper.c_str(), upper.size() + 1);
      std::ifstream in(folder_.Root() / name, std::ios::binary);
      const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      mix(bytes.data(), bytes.size());
    }
    return h;
  }

  // A new fixture is made for each test, so each one begins with a folder of its own and an empty
  // progress record.
  GameFolder folder_;
  RecordingProgress progress_;
  std::uint8_t setup_[27] = {};
};

// Follows one build from the list of files to their contents, the game state and the reported
// progress. The own school is number 3, in the middle of the prefecture, so the others have to be
// made around it.
TEST_F(NewGameBuildTest, AnExistingSchoolGetsItsGameWrittenAndItsFolderHashed) {
  ChooseExisting();
  Build();
  GameState& g = Game_State();

  // The files: the system record, one school file per school of the
  // prefecture, and the other work files.
  std::vector<std::string> names;
  for (const std::string& name : folder_.WorkFiles()) names.push_back(Upper(name));
  std::sort(names.begin(), names.end());
  std::vector<std::string> expected = {"HAP.ZRD", "MMKOUNAI.ZRD", "SYSTEM.ZRD", "TNMT_INF.ZRD"};
  for (int l = 0; l < kSmallWorldSchools; ++l) {
    char name[16];
    // Prefecture and school number with three digits: school 3 of prefecture 13 is C13003.ZRD.
    std::snprintf(name, sizeof name, "C13%03d.ZRD", l);
    expected.push_back(name);
  }
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(names, expected);

  // The system record as written.
  auto sys = std::make_unique<SystemRecord>();
  // Read back from disk and not from the game state, so the check covers what was really saved.
  ASSERT_EQ(Save_ReadSystem(DATA_FOLDER_GAME, sys.get(), sizeof *sys), 0);
  EXPECT_EQ(sys->prefecture, 13);
  EXPECT_EQ(sys->school, 3);
  EXPECT_EQ(System_PlayMode(*sys), PLAY_MODE_SEASON_DAY);
  EXPECT_EQ(sys->command_used, 0);
  // The counters end at 33291. Byte 33292 must still hold the 0x5A from SetUp, which catches a
  // reset that runs one byte too far.
  for (int i = 33283; i < 33292; ++i) EXPECT_EQ(Rec_U8(*sys, i), 0) << i;
  for (int offset : {evt::kRivalDone, evt::kRivalState, 33309, evt::kExportOffer}) {
    EXPECT_EQ(Rec_U16(*sys, offset), 0) << offset;
  }
  // Eight 32-bit entries are emptied with -1 and not 0, since 0 is the number of a real school.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(Rec_I32(*sys, evt::kRivalSchool + 4 * i), -1) << i;
  EXPECT_EQ(Rec_I32(*sys, evt::kInvitationalOver), 0);
  EXPECT_EQ(Rec_U8(*sys, 33292), 0x5A);  // between the counters and the 16-bit values: not touched
  EXPECT_EQ(setup_[0], 255);

  // The event table: 255 everywhere but the done flag and the value.
  EventStateTable events;
  ASSERT_EQ(Save_ReadEvents(DATA_FOLDER_GAME, events.data(), sizeof events), 0);
  for (const EventState& e : events) {
    const auto* b = reinterpret_cast<const std::uint8_t*>(&e);
    // An entry is looked at as 17 bytes: the done flag at 0, fourteen bytes of 255, and the two
    // bytes of the value at 15 and 16, joined with OR so that both must be 0.
    EXPECT_EQ(b[0], 0);
    for (int i = 1; i < 15; ++i) EXPECT_EQ(b[i], 255) << i;
    EXPECT_EQ(b[15] | b[16], 0);
  }

  // Five alumni, made this year; the rest of the table empty; no created members.
  for (int j = 0; j < 5; ++j) {
    EXPECT_EQ(g.alumni[j].index, j);
    EXPECT_EQ(Rec_U8(g.alumni[j], 1105), 255);
    EXPECT_NE(g.alumni[j].family_name[0], 0);
  }
  EXPECT_EQ(g.alumni[5].index, 255);
  for (const PlayerRecord& p : g.new_members) EXPECT_EQ(p.index, 255);

  // The own school: its registered table, its club, its file.
  for (int j = 0; j < 16; ++j) {
    EXPECT_EQ(g.school.registered[j], 255);
    // Places 0 to 9 get their own number and the remaining ones, 10 to 15, all get 9.
    EXPECT_EQ(g.school.registered_position[j], std::min(j, 9));
    EXPECT_EQ(g.school.batting_place[j], std::min(j, 9));
  }
  EXPECT_GT(School_PlayerCount(g.school), 0);
  EXPECT_GE(g.school.teacher1_family_row, 1);
  EXPECT_EQ(g.director.counter_76, 0x30);  // the low nibble cleared
  // The school was changed as a copy during the build; this shows that the database row received
  // the final state.
  EXPECT_EQ(std::memcmp(&g.school_db[13][3], &g.school, sizeof g.school), 0);

  // The directors of the prefecture, each the one in its school's file.
  for (int l = 0; l < kSmallWorldSchools; ++l) {
    char name[16];
    std::snprintf(name, sizeof name, "C13%03d.ZRD", l);
    auto school = std::make_unique<SchoolRecord>();
    auto director = std::make_unique<DirectorRecord>();
    auto managers = std::make_unique<ManagerTable>();
    auto team = std::make_unique<TeamBlock>();
    char scratch[16] = {};
    std::uint8_t flag = 0;
    ASSERT_EQ(Save_ReadSchoolFile(DATA_FOLDER_GAME, name, scratch, &flag, school.get(), director.get(),
                                  managers->data(), team->data()),
              0)
        << name;
    // The director is kept twice, in the prefecture's index in memory and in the school's file.
    // The two must be the same byte for byte.
    EXPECT_EQ(std::memcmp(&g.director_index[l], director.get(), sizeof *director), 0) << l;
    EXPECT_EQ(school->school, l);
    EXPECT_EQ(director->school, l);
  }
  EXPECT_EQ(std::memcmp(&g.director_index[3], &g.director, sizeof g.director), 0);

  // The progress: every other school once, in order, one pump each.
  const std::vector<std::pair<int, int>> shown = {{0, 7}, {1, 7}, {2, 7}, {4, 7}, {5, 7}, {6, 7}};
  EXPECT_EQ(progress_.shown, shown);
  EXPECT_EQ(progress_.pumps, 6);

  // The written folder as a whole, after the checks above.
  EXPECT_EQ(FolderHash(), 0x3b78b8ddecf347c4ull) << std::hex << FolderHash();
}

TEST_F(NewGameBuildTest, AFoundedSchoolStartsWithoutAlumniAndTakesItsRowOfTheDatabase) {
  ChooseFounded();
  // The rest of the test addresses the row and the file of number 7, so the setup is confirmed
  // first.
  ASSERT_EQ(Game_State().school.school, kSmallWorldSchools);
  Build();
  GameState& g = Game_State();
  EXPECT_EQ(g.system.school, kSmallWorldSchools);
  for (const ObRecord& ob : g.alumni) ASSERT_EQ(ob.index, 255);
  // The founded school's row holds it, so every walk of the prefecture's
  // rows meets its name.
  EXPECT_EQ(std::memcmp(&g.school_db[13][kSmallWorldSchools], &g.school, sizeof g.school), 0);
  EXPECT_EQ(cp932::ToUtf8(std::string(g.school_db[13][kSmallWorldSchools].name, 4)), "新星");
  EXPECT_TRUE(fs::exists(folder_.Root() / "C13007.ZRD") || fs::exists(folder_.Root() / "c13007.zrd"));
  // The founded school is the last of eight and is the one left out, so schools 0 to 6 are
  // reported, with the raised count of 8 as the total.
  EXPECT_EQ(progress_.shown.size(), 7u);
  EXPECT_EQ(progress_.shown.back(), (std::pair<int, int>{6, 8}));
}

// ---- The screen ------------------------------------------------------------------------

constexpr char kNoticeClass[] = "ZRN TEST KANTOKU NOTICE";

LRESULT CALLBACK NoticeProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  // DefWindowProcA does nothing with WM_COMMAND, so without this branch a notice told to close
  // would stay open.
  if (message == WM_COMMAND && LOWORD(wparam) == MSGWND_CMD_CLOSE_QUIET) {
    DestroyWindow(window);
    return 0;
  }
  return DefWindowProcA(window, message, wparam, lparam);
}

// The explanation notices stand in as hidden windows.
class NoticeServices : public SeasonServices {
 public:
  // Counts the call and hands back a window of the test's own class, which has to be registered
  // before the screen opens. The window lacks WS_VISIBLE, so it does not appear in the compared
  // pictures.
  int ShowLine(HWND* out, HWND, int, int, int, int, const char*) override {
    ++shown;
    HWND w = CreateWindowExA(0, kNoticeClass, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    if (out) *out = w;
    return 0;
  }
  int shown = 0;
};

// A snapshot of the progress notice while the build runs: taken from the
// pump between two schools, once the notice counts school 4.
struct ProgressShot {
  bool taken = false;
  std::string text;
  platform::Image image;
};
// The hook ignores its context argument and finds its target here. It is null unless a test waits
// for a snapshot.
ProgressShot* g_shot = nullptr;

void TakeProgressShot(void*, std::uint64_t) {
  // The hook is called on pumps before the notice exists and after it has closed, so each of these
  // conditions can occur in a normal run.
  if (!g_shot || g_shot->taken || !MsgWndHolder.client || !IsWindow(MsgWndHolder.client)) return;
  MsgWndState st{};
  if (MsgWnd_Inspect(MsgWndHolder.client, &st) != 0 || !st.text) return;
  const std::string text = cp932::ToUtf8(st.text);
  // The two spaces before the 4 belong to the match: with a text such as 14 / 20 the character
  // before the 4 is a digit, and the search fails.
  if (text.find("  4 /") == std::string::npos) return;
  // Set before the message goes out, so a poll arriving while the notice draws would return at
  // once.
  g_shot->taken = true;
  g_shot->text = text;
  SendMessageA(MsgWndHolder.client, WM_TIMER, MSGWND_TIMER, 0);  // the notice draws its text on its timer
  g_shot->image = MakingTest_Shot();
}

// Runs the director screen on a headless desktop over the linked master data. SetUp brings
// everything up to the making frame, Open creates the page inside it, and the helpers then act on
// the page with messages, as a player's input would.
class KantokuScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_.LinkMaster();
    // A fatal failure inside Open only leaves that function. The wrapper makes SetUp stop as well.
    ASSERT_NO_FATAL_FAILURE(desktop_.Open(&host_, folder_.Root().string(), &notices_));
    Master_ReadAtStartup();
    Plugin_InitTable();
    WNDCLASSA wc{};
    wc.lpfnWndProc = NoticeProc;
    wc.lpszClassName = kNoticeClass;
    RegisterClassA(&wc);
    ASSERT_EQ(MsgWnd_Register(nullptr), 0);
    ASSERT_EQ(MakingKantoku_Register(), 0);
    // The shared portrait parts and the message window's pictures.
    for (int i = 0; i < PORTRAIT_PICTURE_COUNT; ++i) {
      ASSERT_EQ(Pict_Load(parts_[i], PortraitPictureNames[i], nullptr), 0) << PortraitPictureNames[i];
      // Portraits is shared by the whole program but points to pictures that belong to this
      // fixture, so TearDown has to empty it again.
      Portraits.pictures[i] = &parts_[i];
    }
    ASSERT_EQ(Surf_Alloc(work_, PORTRAIT_WIDTH, PORTRAIT_HEIGHT), 0);
    Portraits.work = &work_;
    Portraits.uniform_word = reinterpret_cast<const std::uint8_t*>(&Game_State().system) + 9;
    // The chain's school: row 3 of prefecture 13, in a prefecture of six.
    GameState& g = Game_State();
    // Six schools keep the build short and fix the total of 6 that the progress text and the file
    // check below expect.
    g.prefectures[13].school_count = 6;
    g.school = g.school_db[13][3];
    ASSERT_EQ(Making_CreateFrame(&H(), MakingTest_BaseWindow()), 0);
    // Copied in once more, so the page starts from school 3 whatever making the frame leaves in
    // g.school.
    g.school = g.school_db[13][3];
  }
  void TearDown() override {
    // The hook goes first, because g_shot may point to a local variable of the test body, which no
    // longer exists at this point.
    if (hook_ >= 0) platform::Pump_RemoveHook(hook_);
    g_shot = nullptr;
    desktop_.Close();
    Portraits = PortraitResources{};
    Plugin_FreeAll();
    Game_Reset();
  }

  WindowHolder& H() { return Holder(HOLDER_MAKING); }
  HWND Frame() { return H().frame; }
  HWND Client() { return H().client; }
  // The state belongs to the page's window. Call this only after Open, and do not keep the
  // reference once the page has closed.
  KantokuState& K() { return *MakingPage_StateOf<KantokuState>(Client()); }

  void Open() {
    // The director and the pool are drawn while the page is created. The fixed seed makes them the
    // same in each run, which the golden pictures need.
    Rand_Seed(777);
    ASSERT_EQ(MakingKantoku_Create(&H(), Frame()), 0);
    ASSERT_NE(Client(), nullptr);
    platform::Headless_RunUntilIdle();
  }
  void Command(int id, int high = 0) {
    SendMessageA(Client(), WM_COMMAND, MAKEWPARAM(id, high), 0);
    // SendMessageA returns after the handler; the loop then deals with whatever the handler
    // posted.
    platform::Headless_RunUntilIdle();
  }
  void Names(const char* family, const char* given) {
    // The controls take CP932 bytes, while the test's texts are UTF-8.
    SetWindowTextA(K().edits[0], cp932::FromUtf8(family).c_str());
    SetWindowTextA(K().edits[1], cp932::FromUtf8(given).c_str());
  }
  void PickMonth(int row) {
    HWND month = K().lists[KANTOKU_LIST_MONTH];
    SendMessageA(month, CB_SETCURSEL, static_cast<WPARAM>(row), 0);
    // CB_SETCURSEL does not send CBN_SELCHANGE to the parent, so the notification is sent by hand.
    // Without it the day list would not follow the month.
    SendMessageA(Client(), WM_COMMAND, MAKEWPARAM(MAKING_KANTOKU_LIST_ID + KANTOKU_LIST_MONTH, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(month));
  }
  int Rows(int list) { return static_cast<int>(SendMessageA(K().lists[list], CB_GETCOUNT, 0, 0)); }
  int Selected(int list) { return static_cast<int>(SendMessageA(K().lists[list], CB_GETCURSEL, 0, 0)); }
  // Gives the text of the open message, or an empty text when there is none, so a missing message
  // fails the comparison instead of stopping the test.
  std::string Shown() {
    MsgWndState st{};
    if (!MsgWndHolder.client || MsgWnd_Inspect(MsgWndHolder.client, &st) != 0 || !st.text) return "";
    return cp932::ToUtf8(st.text);
  }
  int ShownButtons() {
    MsgWndState st{};
    return MsgWndHolder.client && MsgWnd_Inspect(MsgWndHolder.client, &st) == 0 ? st.buttons : -1;
  }
  static void ExpectGolden(const char* name) { MakingTest_ExpectGolden(name); }
  static void ExpectImage(const platform::Image& shot, const char* name) { MakingTest_ExpectImage(shot, name); }

  GameFolder folder_;
  MakingTestHost host_;
  MakingDesktop desktop_;
  NoticeServices notices_;
  Picture parts_[PORTRAIT_PICTURE_COUNT];
  PixelSurface work_;
  int hook_ = -1;
};

TEST_F(KantokuScreenTest, OpensOnAGeneratedDirectorOfLevelZero) {
  Open();
  const GameState& g = Game_State();
  const KantokuState& k = K();
  EXPECT_EQ(k.values.values[KANTOKU_LEVEL], 0);
  // The record keeps group and face in one byte; the page has to split it so that group * 11 +
  // face gives the byte again.
  EXPECT_EQ(k.values.values[0] * 11 + k.values.values[2], Rec_U8(g.director, 23));
  EXPECT_EQ(k.values.values[1], Rec_U8(g.director, 29));
  EXPECT_EQ(k.values.values[3], Rec_U8(g.director, 24));
  for (int n = KANTOKU_FIRST_ABILITY; n < KANTOKU_VALUES; ++n) {
    EXPECT_EQ(k.values.limits[n], k.values.values[n]);
    // Level 0 means 140 with 20 either way, the range the re-roll test checks.
    EXPECT_GE(k.values.values[n], 120);
    EXPECT_LE(k.values.values[n], 160);
  }
  EXPECT_GE(k.values.pool, 100);
  EXPECT_LE(k.values.pool, 250);
  EXPECT_EQ(g.director.school, 3);
  EXPECT_EQ(Director_Prefecture(g.director), 13u);
  // The generated name in the boxes; the lists on the record's rows.
  char family[16] = {};
  GetWindowTextA(k.edits[0], family, sizeof family);
  EXPECT_EQ(std::string(family), std::string(g.director.family_name, strnlen(g.director.family_name, 8)));
  EXPECT_EQ(Selected(KANTOKU_LIST_MONTH), 0);
  EXPECT_EQ(Rows(KANTOKU_LIST_DAY), 31);
  EXPECT_EQ(Selected(KANTOKU_LIST_POSITION), g.director.position);
  EXPECT_EQ(Rows(KANTOKU_LIST_JOB), 3);
  EXPECT_EQ(notices_.shown, 1);  // explanation 48
  ExpectGolden("making-kantoku");
}

TEST_F(KantokuScreenTest, SpinButtonsAndTheBirthdayLists) {
  Open();
  KantokuState& k = K();
  // Sound effect 1 on every press, even one that changes nothing.
  SndEvt_Reset(&GameSoundEvents);
  Ds_Reset(&GameSoundChannels);
  SndEvt_Bind(&GameSoundEvents, nullptr, &GameSoundChannels);
  ASSERT_EQ(Ds_Init(&GameSoundChannels, nullptr, MainFrame.frame, 0, (folder_.Root() / "d_wave.pac").c_str(),
                    &GameSoundEvents),
            0);
  Snd_ClearSeCache();
  Snd_LoadSe(1);
  ASSERT_GE(SeCache[1], 0);
  const auto playing = [] {
    DWORD status = 0;
    GameSoundChannels.buffer[SeCache[1]]->GetStatus(&status);
    return (status & DSBSTATUS_PLAYING) != 0;
  };
  // Spend the pool on ability 9, then once more with the pool empty.
  const int pool = k.values.pool;
  const int before = k.values.values[9];
  // Each press costs ten points, so pool / 10 presses use it up exactly: a pool of 100 takes ten.
  for (int i = 0; i < pool / 10; ++i) Command(MAKING_KANTOKU_UP_ID + 9);
  EXPECT_EQ(k.values.pool, 0);
  EXPECT_EQ(k.values.values[9], before + pool);
  // The sound may still be running from the earlier presses. It is stopped first, so that playing
  // afterwards can only come from the refused press.
  Snd_StopSe(1);
  EXPECT_FALSE(playing());
  Command(MAKING_KANTOKU_UP_ID + 9);
  EXPECT_TRUE(playing());
  EXPECT_EQ(k.values.values[9], before + pool);
  EXPECT_EQ(k.values.pool, 0);
  // The effects are unloaded while their channels still exist, then the channels and the events
  // are released. The presses that follow run without sound.
  Snd_UnloadAllSe();
  Ds_Release(&GameSoundChannels);
  SndEvt_Release(&GameSoundEvents);
  Snd_ClearSeCache();
  // Down to the rolled value and no further.
  for (int i = 0; i < pool / 10 + 3; ++i) Command(MAKING_KANTOKU_DOWN_ID + 9);
  EXPECT_EQ(k.values.values[9], before);
  EXPECT_EQ(k.values.pool, pool);
  // The level: up re-rolls at the new level.
  Command(MAKING_KANTOKU_UP_ID + KANTOKU_LEVEL);
  EXPECT_EQ(k.values.values[KANTOKU_LEVEL], 1);
  // Level 1 moves the centre to 190, so even the lowest new ability lies above the highest one of
  // level 0.
  for (int n = KANTOKU_FIRST_ABILITY; n < KANTOKU_VALUES; ++n) {
    EXPECT_GE(k.values.values[n], 170);
    EXPECT_LE(k.values.values[n], 210);
  }
  EXPECT_TRUE(k.rolled);
  Command(MAKING_KANTOKU_DOWN_ID + 0);  // the face group at 0 or above stays in range
  EXPECT_GE(k.values.values[0], 0);

  // Birthday: day 31 of January, then February, then April.
  SendMessageA(k.lists[KANTOKU_LIST_DAY], CB_SETCURSEL, 30, 0);
  PickMonth(1);
  EXPECT_EQ(Rows(KANTOKU_LIST_DAY), 28);
  EXPECT_EQ(Selected(KANTOKU_LIST_DAY), 27);
  PickMonth(0);
  EXPECT_EQ(Rows(KANTOKU_LIST_DAY), 31);
  // Going back to January brings back the rows but the day had been cut to the 28th, so day 31 is
  // chosen again before April is tried.
  SendMessageA(k.lists[KANTOKU_LIST_DAY], CB_SETCURSEL, 30, 0);
  PickMonth(3);
  EXPECT_EQ(Rows(KANTOKU_LIST_DAY), 30);
  EXPECT_EQ(Selected(KANTOKU_LIST_DAY), 29);
  EXPECT_EQ(GetDlgCtrlID(k.lists[KANTOKU_LIST_DAY]), MAKING_KANTOKU_LIST_ID + KANTOKU_LIST_DAY);
}

TEST_F(KantokuScreenTest, AMissingNameIsRefusedWithCancelOnly) {
  Open();
  // Both texts count as no name. Running the second after the first also shows that the page can
  // refuse again after a cancel.
  for (const char* family : {"", "\x01"}) {
    SetWindowTextA(K().edits[0], family);
    Command(MAKING_CMD_NEXT);
    EXPECT_EQ(Shown(), "データが入力されていません。\n再度確認してください。");
    EXPECT_EQ(ShownButtons(), MSGWND_BUTTON_CANCEL);
    // The frame is disabled while the message is open, which keeps the page from taking input
    // behind it.
    EXPECT_FALSE(IsWindowEnabled(Frame()));
    // Cancel closes the message and gives the frame back.
    SendMessageA(MsgWndHolder.client, WM_COMMAND, MAKING_CMD_CANCEL, 0);
    platform::Headless_RunUntilIdle();
    EXPECT_TRUE(IsWindowEnabled(Frame()));
    // The refusal must not lead on to another scene.
    EXPECT_EQ(SceneState, SCENE_WAIT);
  }
}

TEST_F(KantokuScreenTest, OkBuildsTheGameUnderItsProgressNoticeAndStartsTheSeason) {
  Open();
  Names("ﾔﾏﾀﾞ", "太郎");
  Command(MAKING_KANTOKU_UP_ID + 1);  // part A
  Command(MAKING_CMD_NEXT);
  EXPECT_EQ(Shown(),
            "メイキングを完了させます。\n良ければ【ＯＫ】を、やり直す場合は\n【ＣＡＮＣＥＬ】を押してください。");
  EXPECT_EQ(ShownButtons(), MSGWND_BUTTON_OK_CANCEL);
  ExpectGolden("making-kantoku-confirm");
  // Cancel, then Next and OK.
  SendMessageA(MsgWndHolder.client, WM_COMMAND, MAKING_CMD_CANCEL, 0);
  platform::Headless_RunUntilIdle();
  EXPECT_TRUE(IsWindowEnabled(Frame()));
  Command(MAKING_CMD_NEXT);
  ProgressShot shot;
  // Snapshot and hook have to be in place before OK is sent, since the build runs and finishes
  // before control comes back here.
  g_shot = &shot;
  platform::PumpHook hook;
  hook.poll = TakeProgressShot;
  hook_ = platform::Pump_AddHook(hook);
  SendMessageA(MsgWndHolder.client, WM_COMMAND, MAKING_CMD_OK, 0);
  platform::Headless_RunUntilIdle();

  // Fatal, because the text and the image are empty if the notice never counted school 4.
  ASSERT_TRUE(shot.taken);
  EXPECT_EQ(shot.text, "データを作成しています。\nしばらくお待ちください。\n         4 /   6");
  ExpectImage(shot.image, "making-kantoku-progress");
  const GameState& g = Game_State();
  EXPECT_EQ(cp932::ToUtf8(std::string(g.director.family_name, strnlen(g.director.family_name, 8))), "ヤマダ");
  EXPECT_EQ(cp932::ToUtf8(std::string(g.director.given_name, strnlen(g.director.given_name, 6))), "太郎");
  EXPECT_EQ(g.system.school, 3);
  EXPECT_EQ(SceneState, SCENE_SEASON_START);
  // K() and Client() have nothing to refer to from here on, so the remaining checks use the game
  // state, the holders and the files.
  EXPECT_EQ(H().frame, nullptr);
  EXPECT_EQ(H().client, nullptr);
  EXPECT_EQ(GetDlgItem(MakingTest_BaseWindow(), MAKING_FRAME_ID), nullptr);
  EXPECT_EQ(MsgWndHolder.client, nullptr);
  for (int l = 0; l < 6; ++l) {
    char name[16];
    std::snprintf(name, sizeof name, "C13%03d.ZRD", l);
    EXPECT_TRUE(fs::exists(folder_.Root() / name) || fs::exists(folder_.Root() / Upper(name))) << name;
  }
}

TEST(NewGameText, TheProgressTextCountsTheSchools) {
  char text[128];
  // The school number is right-aligned in ten columns and the total in three, so 12 has eight
  // spaces before it, while the 4 in the screen test has nine.
  NewGame_ProgressText(text, sizeof text, 12, 186);
  EXPECT_EQ(cp932::ToUtf8(text), "データを作成しています。\nしばらくお待ちください。\n        12 / 186");
}

}  // namespace
