/*
 * Forges worlds of master files into temporary folders and checks them in three ways: with the
 * forge's own checker, by reading fields at fixed byte offsets, and by running the game's name,
 * generator and file routines on them. The fixture makes one full and one small world before its
 * first test and shares both, so tests only read them; a test that changes a folder works on a
 * copy or a world of its own. Tests that run game code point the global GameDirectory at a world
 * first and put the old text back at the end. The last two tests stand outside the fixture and
 * look at the build's game folder and the help page.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "data/data_files.h"
#include "data/game_state.h"
#include "data/gen_players.h"
#include "data/gen_staff.h"
#include "data/master_data.h"
#include "data/names.h"
#include "data/school_file.h"
#include "data/records.h"
#include "data/regions.h"
#include "media/path_util.h"
#include "media/random.h"
#include "platform/cp932.h"
#include "tools/forge/forge_check.h"
#include "tools/forge/forge_help.h"
#include "tools/forge/forge_rules.h"
#include "tools/forge/forge_text.h"
#include "tools/forge/forge_world.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Makes a new, uniquely named folder that the caller has to remove. mkdtemp writes the final name
// over the six X's inside the string itself, so the string must be writable and must outlive the
// pointer that comes back. On failure the path is empty.
fs::path TempFolder(const char* tag) {
  std::string pattern = (fs::temp_directory_path() / (std::string("zrn_forge_") + tag + "_XXXXXX")).string();
  const char* made = mkdtemp(pattern.data());
  return made ? fs::path(made) : fs::path();
}

// Opens the file at its end, so the first tellg is the size, then goes back to read it in one go.
// A file that cannot be opened gives an empty vector and no error, which is why tests assert the
// size before they index.
Bytes ReadBytes(const fs::path& path) {
  std::ifstream f(path, std::ios::binary | std::ios::ate);
  Bytes bytes(f ? static_cast<std::size_t>(f.tellg()) : 0);
  f.seekg(0);
  f.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return bytes;
}

void WriteBytes(const fs::path& path, const Bytes& bytes) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Hands back the error text and not the call's result, so a test can compare it with "" and print
// the message when the two differ.
std::string Forge(const fs::path& folder, const forge::Options& options) {
  std::string error;
  forge::Forge_Write(folder.string(), options, &error);
  return error;
}

// An empty list becomes "", so comparing with "" means "no findings" and a failing test prints
// every finding on its own line.
std::string Joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines) s += l + "\n";
  return s;
}

// One full world and one small world for the whole suite.
class ForgeWorld : public ::testing::Test {
 protected:
  // Runs once, before the first test of the fixture. The small world differs from the full one
  // only in its schools per prefecture; seed and other options keep their defaults.
  static void SetUpTestSuite() {
    full_ = new fs::path(TempFolder("full"));
    small_ = new fs::path(TempFolder("small"));
    forge::Options small;
    small.schools_per_prefecture = forge::kSmallWorldSchools;
    ASSERT_EQ(Forge(*full_, forge::Options{}), "");
    ASSERT_EQ(Forge(*small_, small), "");
  }
  static void TearDownTestSuite() {
    // With an error code remove_all reports a failure there and does not throw out of the
    // teardown.
    std::error_code ec;
    fs::remove_all(*full_, ec);
    fs::remove_all(*small_, ec);
    delete full_;
    delete small_;
  }

  // The schools of a prefecture as stored in "Mgakkou.zrd".
  static std::vector<SchoolRecord> Schools(const fs::path& folder, int prefecture) {
    // Each folder's file is read once and kept for the whole run under its path. A school file
    // changed after the first call would still show its old bytes here, so pass only worlds that
    // stay as they were forged.
    static std::map<std::string, Bytes> files;
    Bytes& b = files[folder.string()];
    if (b.empty()) b = ReadBytes(folder / "MasterEX" / "Mgakkou.zrd");
    // A table of 4-byte offsets starts at byte 8, one for each prefecture. The offset leads to a
    // 4-byte length, and the school records follow directly after it. memcpy is used because these
    // positions need not be aligned.
    std::int32_t at = 0, length = 0;
    std::memcpy(&at, b.data() + 8 + 4 * prefecture, 4);
    std::memcpy(&length, b.data() + at, 4);
    // The length counts bytes, not schools: a small-world prefecture has 7188 bytes, which is 6
    // records of 1198.
    std::vector<SchoolRecord> out(static_cast<std::size_t>(length) / sizeof(SchoolRecord));
    std::memcpy(out.data(), b.data() + at + 4, out.size() * sizeof(SchoolRecord));
    return out;
  }

  static fs::path* full_;
  static fs::path* small_;
};

fs::path* ForgeWorld::full_ = nullptr;
fs::path* ForgeWorld::small_ = nullptr;

TEST_F(ForgeWorld, BothWorldsPassTheChecker) {
  EXPECT_EQ(Joined(forge::Check_World(full_->string())), "");
  EXPECT_EQ(Joined(forge::Check_World(small_->string())), "");
}

TEST_F(ForgeWorld, SmallWorldHasSixSchoolsPerPrefectureAndFullWorldItsCounts) {
  int total = 0;
  for (int p = 0; p < PREFECTURES; ++p) {
    EXPECT_EQ(Schools(*small_, p).size(), 6u) << p;
    const auto full = Schools(*full_, p);
    EXPECT_EQ(static_cast<int>(full.size()), forge::kPrefectureRules[static_cast<std::size_t>(p)].schools);
    total += static_cast<int>(full.size());
  }
  EXPECT_GT(total, 3500);
  const Bytes prefs = ReadBytes(*full_ / "MasterEX" / "Mtdfken.zrd");
  // A 12-byte header and 49 prefecture rows of five bytes each. The assert comes first because the
  // lines below index straight into the rows.
  ASSERT_EQ(prefs.size(), 12u + 245u);
  // The third byte of a row is its school count; for row 15 that is byte 12 + 75 + 2 = 89.
  EXPECT_EQ(prefs[12 + 15 * 5 + 2], 186);  // 神奈川
  // The first two bytes form a little-endian word with the region from bit 6 up. There is no mask
  // here, so the bits above the region must be zero too: the word has to lie between 192 and 255.
  EXPECT_EQ((prefs[12 + 13 * 5] | prefs[12 + 13 * 5 + 1] << 8) >> 6, 3);  // 東東京 in region 3
}

// The prefecture table's region bits, which the screens' headers read, are
// the program's own region of every prefecture; and the new game knows one
// powerhouse of each region by name (system +62 prefectures, +72 numbers).
TEST_F(ForgeWorld, RegionsMatchTheProgramsTableAndTheKnownSchoolsArePowerhouses) {
  const Bytes prefs = ReadBytes(*full_ / "MasterEX" / "Mtdfken.zrd");
  ASSERT_EQ(prefs.size(), 12u + 245u);
  for (int p = 0; p < PREFECTURES; ++p) {
    const int word = prefs[static_cast<std::size_t>(12 + p * 5)] | prefs[static_cast<std::size_t>(12 + p * 5 + 1)] << 8;
    // The region takes four bits, 6 to 9, so the shift is followed by a mask of 15.
    EXPECT_EQ((word >> 6) & 15, RegionOfPrefecture[static_cast<std::size_t>(p)]) << p;
  }
  const Bytes sys = ReadBytes(*full_ / "MasterEX" / "Msystem.zrd");
  ASSERT_GE(sys.size(), 12u + 92u);
  std::set<int> regions;
  // Known school k has its prefecture in one byte at 62 + k and its number in two bytes at 72 +
  // 2k, both counted after the 12-byte header. For k = 3 these are file bytes 77 and 90 to 91. The
  // number is read as signed, so FF FF becomes -1 and fails the check against 0.
  for (int k = 0; k < 10; ++k) {
    const int p = sys[static_cast<std::size_t>(12 + 62 + k)];
    const int s = static_cast<std::int16_t>(sys[static_cast<std::size_t>(12 + 72 + 2 * k)] |
                                            sys[static_cast<std::size_t>(12 + 72 + 2 * k + 1)] << 8);
    // These are asserts and not expects because the values index the prefecture and school lists
    // in the next lines.
    ASSERT_LT(p, PREFECTURES) << k;
    const auto schools = Schools(*full_, p);
    ASSERT_GE(s, 0) << k;
    ASSERT_LT(s, static_cast<int>(schools.size())) << k;
    EXPECT_EQ(forge::TierOf(schools[static_cast<std::size_t>(s)].strength), forge::kPowerhouse) << k;
    regions.insert(RegionOfPrefecture[static_cast<std::size_t>(p)]);
  }
  // Ten entries that give ten different regions mean that no region is named twice.
  EXPECT_EQ(regions.size(), 10u);
}

TEST_F(ForgeWorld, SameSeedGivesTheSameBytesAndAnotherSeedAnotherWorld) {
  const fs::path again = TempFolder("again");
  const fs::path other = TempFolder("other");
  ASSERT_EQ(Forge(again, forge::Options{}), "");
  forge::Options seed2;
  seed2.seed = 2;
  ASSERT_EQ(Forge(other, seed2), "");
  // Counting the files keeps the loop from passing on an empty or incomplete folder.
  int files = 0;
  for (const auto& entry : fs::directory_iterator(*full_ / "MasterEX")) {
    const std::string name = entry.path().filename().string();
    SCOPED_TRACE(name);
    EXPECT_EQ(ReadBytes(entry.path()), ReadBytes(again / "MasterEX" / name));
    ++files;
  }
  EXPECT_EQ(files, 13);  // with NETWORK.INI
  EXPECT_NE(ReadBytes(*full_ / "MasterEX" / "Mgakkou.zrd"), ReadBytes(other / "MasterEX" / "Mgakkou.zrd"));
  EXPECT_NE(ReadBytes(*full_ / "MasterEX" / "MBOSYU.zrd"), ReadBytes(other / "MasterEX" / "MBOSYU.zrd"));
  // The family-name list does not depend on the seed; only the schools and recruits compared above
  // have to differ.
  EXPECT_EQ(ReadBytes(*full_ / "MasterEX" / "Mname0.zrd"), ReadBytes(other / "MasterEX" / "Mname0.zrd"));
  EXPECT_EQ(Joined(forge::Check_World(other.string())), "");
  std::error_code ec;
  fs::remove_all(again, ec);
  fs::remove_all(other, ec);
}

// Each fault, made in a copy of the small world, is reported.
TEST_F(ForgeWorld, CheckerReportsEachFault) {
  using Edit = std::function<void(const fs::path& folder)>;
  // Builds an edit that overwrites bytes in place, so the file keeps its length and only the
  // checked value is wrong. Everything is captured by value because the edit runs later, from the
  // table. The offset and the bytes must lie inside the file, as memcpy does not check it.
  const auto patch = [](const char* file, std::size_t at, std::vector<std::uint8_t> bytes) -> Edit {
    return [=](const fs::path& folder) {
      Bytes b = ReadBytes(folder / "MasterEX" / file);
      std::memcpy(b.data() + at, bytes.data(), bytes.size());
      WriteBytes(folder / "MasterEX" / file, b);
    };
  };
  // Offset of school s of prefecture 0 in "Mgakkou.zrd" of the small world.
  const auto school_at = [](int s, std::size_t field) { return 8 + 4 * 49 + 4 + 1198u * s + field; };
  // Family-name rows are 26 bytes after a 12-byte header, with the 14-byte reading at byte 12 of
  // the row. Row 5's reading is taken here to be written over row 6's, which gives a real
  // duplicate.
  const Bytes family = ReadBytes(*small_ / "MasterEX" / "Mname0.zrd");
  const std::vector<std::uint8_t> reading5(family.begin() + 12 + 5 * 26 + 12, family.begin() + 12 + 5 * 26 + 26);
  const Bytes schools = ReadBytes(*small_ / "MasterEX" / "Mgakkou.zrd");
  // The name field runs from byte 13 up to byte 27 of the record. For school 0 that is file bytes
  // 221 to 234: 8 + 196 for the offset table, 4 for the length, then 13.
  const std::vector<std::uint8_t> name0(schools.begin() + static_cast<long>(school_at(0, 13)),
                                        schools.begin() + static_cast<long>(school_at(0, 27)));
  // Half-width letters followed by zeros fill the whole 14-byte field, so nothing of the old name
  // remains behind them.
  std::vector<std::uint8_t> bad_name(14, 0);
  std::memcpy(bad_name.data(), "ABC", 3);

  // The expected text is only a piece of the report, enough to tell which row, school or file the
  // checker blamed.
  struct Case {
    const char* what;
    Edit edit;
    const char* expected;
  };
  // Offsets are written as header + row * row size + field, so the row in the expected text can be
  // checked against them. Recruits are reported from 1: the patch at 4 + 65 * 3 is entry 4. In the
  // school-count case the table says 7 while the block still holds 6 * 1198 = 7188 bytes, the
  // length the report quotes.
  const Case cases[] = {
      {"repeated reading", patch("Mname0.zrd", 12 + 6 * 26 + 12, reading5), "row 6: reading repeats row 5"},
      {"family id not the row", patch("Mname0.zrd", 12 + 9 * 26, {3, 0, 0, 0}), "row 9: id is not the row"},
      {"short name list", patch("Mname1.zrd", 8, {0, 0, 0, 0}), "Mname1.zrd: 8204 bytes"},
      {"first-years", patch("Mgakkou.zrd", school_at(2, 72), {3}), "school 2: first-year players present"},
      {"repeated school name", patch("Mgakkou.zrd", school_at(1, 13), name0), "school 1: name repeats"},
      {"half-width name", patch("Mgakkou.zrd", school_at(3, 13), bad_name), "school 3: name is not 1 to 7"},
      {"third-years", patch("Mgakkou.zrd", school_at(4, 74), {21}), "school 4: year count 21"},
      {"emblem", patch("Mgakkou.zrd", school_at(5, 52), {0, 0}), "school 5: emblem part"},
      {"school count", patch("Mtdfken.zrd", 12 + 7 * 5 + 2, {7}), "prefecture 7: length 7188 is not its 7 schools"},
      {"region", patch("Mtdfken.zrd", 12 + 2 * 5, {0, 0}), "prefecture 2: region bits"},
      {"weekday", patch("Msystem.zrd", 12 + 5, {7}), "weekday bits disagree"},
      {"known school", patch("Msystem.zrd", 12 + 72 + 2 * 3, {200, 0}), "known school 3 is no school"},
      {"record too high", patch("MKKiroku_n.zrd", 12 + 1 * 44, {99}), "entry 1: value out of range"},
      {"unknown holder", patch("MKKiroku.zrd", 12 + 22 * 44 + 16, {'X', 0}), "entry 22: holder"},
      {"people not empty", patch("MMKOUNAI.zrd", 500, {1}), "MMKOUNAI.zrd: not a magic"},
      {"recruit name", patch("MBOSYU.zrd", 4 + 65 * 3 + 1, {0, 0}), "entry 4: family name is not its list row"},
      {"recruit height", patch("MBOSYU.zrd", 4 + 65 * 7 + 54, {5, 0}), "entry 8: height or weight"},
      {"music setting",
       [](const fs::path& folder) { WriteBytes(folder / "MasterEX" / "DMUSIC.INI", {'D', 'M', 'U', 'S', 'I', 'C', '=', '1'}); },
       "first line is not DMUSIC=0"},
      {"missing folder", [](const fs::path& folder) { fs::remove(folder / "DATA3"); }, "no folder DATA3"},
      {"missing file", [](const fs::path& folder) { fs::remove(folder / "MasterEX" / "Msystem.zrd"); },
       "Msystem.zrd: missing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from a fresh copy, so one fault cannot hide or cause the finding of the
    // next and the shared small world stays whole.
    const fs::path copy = TempFolder("fault");
    fs::copy(*small_, copy, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    c.edit(copy);
    const std::string report = Joined(forge::Check_World(copy.string()));
    // One fault may upset several checks, so the expected piece only has to occur somewhere in the
    // report.
    EXPECT_NE(report.find(c.expected), std::string::npos) << report;
    std::error_code ec;
    fs::remove_all(copy, ec);
  }
}

TEST_F(ForgeWorld, CheckerFindsFolderAndFilesWhateverTheirCase) {
  const fs::path copy = TempFolder("case");
  fs::copy(*small_, copy, fs::copy_options::recursive);
  // The file is renamed before its folder, because this path holds only while the folder still has
  // its old name.
  fs::rename(copy / "MasterEX" / "Mgakkou.zrd", copy / "MasterEX" / "MGAKKOU.ZRD");
  fs::rename(copy / "MasterEX", copy / "masterex");
  EXPECT_EQ(Joined(forge::Check_World(copy.string())), "");
  std::error_code ec;
  fs::remove_all(copy, ec);
}

TEST_F(ForgeWorld, StrengthTiersShapeEveryPrefecture) {
  int powerhouses = 0, private_powerhouses = 0, middling = 0, schools = 0;
  for (int p = 0; p < PREFECTURES; ++p) {
    int tier_count[3] = {0, 0, 0};
    for (const SchoolRecord& s : Schools(*full_, p)) {
      const forge::Tier tier = forge::TierOf(s.strength);
      // The tier itself is the index, which needs the three tiers to be 0, 1 and 2.
      ++tier_count[tier];
      if (tier == forge::kPowerhouse) {
        ++powerhouses;
        // The kind of school is the low four bits of the word at byte 41; the other bits are
        // masked away before the comparison.
        if ((Rec_U16(s, 41) & 15) == forge::kKindPrivate) ++private_powerhouses;
        EXPECT_GE(s.reputation, 600);
      } else if (tier == forge::kWeak) {
        EXPECT_LE(s.reputation, 330);
      }
    }
    EXPECT_GE(tier_count[forge::kPowerhouse], 2) << p;
    EXPECT_LE(tier_count[forge::kPowerhouse], 4) << p;
    middling += tier_count[forge::kMiddling];
    schools += tier_count[0] + tier_count[1] + tier_count[2];
  }
  // More than three fifths of the powerhouses must be private, written without a division: of 100
  // powerhouses, at least 61.
  EXPECT_GT(private_powerhouses * 5, powerhouses * 3);
  // Middling schools may make up 17 to 23 percent of all the schools.
  EXPECT_NEAR(static_cast<double>(middling) / schools, 0.20, 0.03);
}

// The game's own name routines read the forged lists.
TEST_F(ForgeWorld, GameNameRoutinesReadTheLists) {
  // GameDirectory is a global array, so its bytes are saved whole and copied back at the end for
  // the tests that run later in the same process.
  char saved[sizeof GameDirectory];
  std::memcpy(saved, GameDirectory, sizeof saved);
  std::snprintf(GameDirectory, sizeof GameDirectory, "%s/", small_->c_str());
  {
    // The cache lives in this inner block, so it is gone before GameDirectory is set back to
    // another folder.
    NameListCache cache;
    std::int32_t size = 0, count = 0;
    auto rows = Master_LoadNames0(&size, &count);
    ASSERT_TRUE(rows);
    EXPECT_EQ(count, 2002);
    EXPECT_EQ(Master_LoadNames1(nullptr, &count) != nullptr, true);
    EXPECT_EQ(count, 1024);
    EXPECT_EQ(Master_LoadNames2(nullptr, &count) != nullptr, true);
    EXPECT_EQ(count, 256);
    // Every reading finds its own row.
    for (int r = 1; r <= kFamilySearchLastRow; ++r) {
      // The reading field may fill all 14 bytes without a zero, so the buffer has one byte more
      // and starts cleared.
      char reading[15] = {};
      std::memcpy(reading, rows.get() + r * kFamilyNameRowSize + 12, 14);
      ASSERT_EQ(Gen_FindFamilyName(reading), r) << r;
    }
    std::int32_t state = 77;
    RandStateScope scope(&state);
    for (int k = 0; k < 50; ++k) {
      // These arrays have just the field sizes, with no room for a terminator, so each goes
      // through Text_Field with its length before it is used as text.
      char family[8], given[6], reading[14];
      std::int32_t fid = -1, gid = -1;
      // k % 2 gives the last argument the values 0 and 1 in turn, 25 names for each.
      Gen_MakeName(family, given, reading, &fid, &gid, k % 2);
      EXPECT_GE(forge::Text_FullWidthLength(forge::Text_Field(family, 8)), 1);
      EXPECT_GE(forge::Text_FullWidthLength(forge::Text_Field(given, 6)), 1);
      EXPECT_TRUE(forge::Text_IsKatakana(forge::Text_Field(reading, 14)));
      // The reading must lead back to the row that was drawn. A row beyond the last one searched
      // gives 0, the answer for "not found".
      EXPECT_EQ(Gen_FindFamilyName(forge::Text_Field(reading, 14).c_str()), fid <= kFamilySearchLastRow ? fid : 0);
    }
  }
  std::memcpy(GameDirectory, saved, sizeof saved);
}

// Every school of one prefecture gets its director, club managers and team
// from the game's generators, and strong schools field stronger teams.
TEST_F(ForgeWorld, GeneratorsMakeEveryTeamOfAPrefecture) {
  char saved[sizeof GameDirectory];
  std::memcpy(saved, GameDirectory, sizeof saved);
  std::snprintf(GameDirectory, sizeof GameDirectory, "%s/", full_->c_str());
  std::int32_t state = 2024;
  RandStateScope scope(&state);
  double strong_sum = 0, weak_sum = 0;
  int strong_n = 0, weak_n = 0;
  // One prefecture is enough here, since only the averages over its players are compared at the
  // end.
  for (SchoolRecord s : Schools(*full_, 20)) {
    SCOPED_TRACE(forge::Text_Field(s.name, 14));
    DirectorRecord director{};
    ManagerTable managers{};
    TeamBlock team{};
    Gen_GenerateSchool(s, director, managers.data(), team.data());
    const int players = School_PlayerCount(s);
    // Master schools hold no first-years, so the other two years make up the whole team. The
    // assert comes before the count is used to walk the team.
    ASSERT_EQ(players, s.second_years + s.third_years);
    EXPECT_GE(forge::Text_FullWidthLength(forge::Text_Field(director.family_name, 8)), 1);
    bool pitcher = false;
    for (int i = 0; i < players; ++i) {
      const PlayerRecord& p = team[static_cast<std::size_t>(i)];
      EXPECT_EQ(p.school, s.school);
      EXPECT_GE(forge::Text_FullWidthLength(forge::Text_Field(p.family_name, 8)), 1);
      // Position 0 is the pitcher; one anywhere in the team is enough.
      pitcher = pitcher || Player_Position(p) == 0;
      const int batting = p.contact + p.eye + p.running;
      (forge::TierOf(s.strength) == forge::kPowerhouse ? strong_sum : weak_sum) +=
          forge::TierOf(s.strength) == forge::kMiddling ? 0 : batting;
      // Middling players are in neither count, and the lines above add 0 for them, so the two
      // averages compare powerhouses with weak schools only.
      if (forge::TierOf(s.strength) == forge::kPowerhouse) ++strong_n;
      if (forge::TierOf(s.strength) == forge::kWeak) ++weak_n;
    }
    EXPECT_TRUE(pitcher);
    for (int m = 0; m < s.manager_count; ++m) {
      EXPECT_GE(forge::Text_FullWidthLength(forge::Text_Field(managers[static_cast<std::size_t>(m)].family_name, 8)), 1);
    }
  }
  // Both counts are divisors below, so a prefecture lacking either tier must stop the test here.
  ASSERT_GT(strong_n, 0);
  ASSERT_GT(weak_n, 0);
  EXPECT_GT(strong_sum / strong_n, weak_sum / weak_n + 3.0);
  std::memcpy(GameDirectory, saved, sizeof saved);
}

// The game's master readers load the world, and a new game's school files
// of a whole prefecture are made on it and read back.
TEST_F(ForgeWorld, GameReadersLoadTheWorldAndWriteAPrefecturesSchoolFiles) {
  // School files are written into this game folder further down, so the test takes a copy and
  // leaves the shared full world alone.
  const fs::path game = TempFolder("game");
  fs::copy(*full_, game, fs::copy_options::recursive);
  char saved[sizeof GameDirectory];
  std::memcpy(saved, GameDirectory, sizeof saved);
  std::snprintf(GameDirectory, sizeof GameDirectory, "%s/", game.c_str());
  Game_Reset();
  // The readers find the world through GameDirectory, so it has to be set before this call.
  Master_ReadAtStartup();
  GameState& g = Game_State();

  for (int p = 0; p < PREFECTURES; ++p) {
    const auto schools = Schools(*full_, p);
    // The counts are compared first, because the byte comparison below takes its length from the
    // forged list.
    ASSERT_EQ(g.prefectures[static_cast<std::size_t>(p)].school_count, schools.size());
    ASSERT_EQ(std::memcmp(g.school_db[static_cast<std::size_t>(p)].data(), schools.data(),
                          schools.size() * sizeof(SchoolRecord)),
              0)
        << p;
  }
  EXPECT_EQ(DateWord_Month(g.system.date), 3u);
  EXPECT_EQ(DateWord_Day(g.system.date), 0u);
  EXPECT_EQ(std::memcmp(&g.record_books[RECORD_BOOK_SCHOOL], &g.record_books[RECORD_BOOK_INTERNET], sizeof(RecordBook)),
            0);
  EXPECT_NE(g.record_books[RECORD_BOOK_SUMMER][1].value, 0u);
  // Recruits carry numbers from 1, so the one at index 0 has number 1.
  for (int n = 0; n < forge::kRecruits; ++n) EXPECT_EQ(g.recruits[static_cast<std::size_t>(n)].number, n + 1);

  // Every school of one prefecture, as a new game makes them: director,
  // team and club managers, then the school file.
  const int prefecture = 19;
  const int count = g.prefectures[prefecture].school_count;
  std::int32_t state = 99;
  RandStateScope scope(&state);
  const std::uint8_t flag = 0;
  for (int i = 0; i < count; ++i) {
    // Works on a copy of the record, so the loaded master stays as it was read and can be compared
    // with the files in the second loop.
    SchoolRecord school = g.school_db[prefecture][static_cast<std::size_t>(i)];
    DirectorRecord director{};
    ManagerTable managers{};
    TeamBlock team{};
    // The director is made first because the team and the managers are generated from him.
    Gen_GenerateDirector(1, school.strength, 0, director, school);
    Gen_GeneratePlayers(kGenWholeTeam, 0, 1, team.data(), school, director);
    Gen_GenerateManagers(0, school.manager_count, school, director, managers.data());
    ASSERT_EQ(Save_UpdateSchoolFile(1, DATA_FOLDER_GAME, &flag, &school, sizeof school, &director, sizeof director,
                                    managers.data(), sizeof managers, team.data(), sizeof team, 1),
              0)
        << i;
  }
  // Reading starts only after every school is written, so a later write that harmed an earlier
  // school's part would show up.
  for (int i = 0; i < count; ++i) {
    char name[16];
    ASSERT_EQ(Save_MakeSchoolFileName(name, sizeof name, prefecture, i), 0);
    SchoolRecord school{};
    DirectorRecord director{};
    ManagerTable managers{};
    TeamBlock team{};
    ASSERT_EQ(Save_ReadSchoolFile(DATA_FOLDER_GAME, name, nullptr, nullptr, &school, &director, managers.data(),
                                  team.data()),
              0)
        << name;
    const SchoolRecord& master = g.school_db[prefecture][static_cast<std::size_t>(i)];
    EXPECT_EQ(std::memcmp(school.name, master.name, sizeof school.name), 0);
    EXPECT_EQ(Director_Prefecture(director), static_cast<unsigned>(prefecture));
    for (int k = 0; k < School_PlayerCount(master); ++k) {
      const PlayerRecord& pl = team[static_cast<std::size_t>(k)];
      EXPECT_EQ(pl.school, i);
      // The search covers rows 0..2000; the last drawn row is not found.
      const int found = Gen_FindFamilyName(forge::Text_Field(pl.family_reading, 14).c_str());
      EXPECT_EQ(found, pl.family_name_id <= kFamilySearchLastRow ? pl.family_name_id : 0);
    }
  }
  DirectorIndex index{};
  EXPECT_EQ(SchoolFile_ReadDirectorIndex(game.string() + "/", prefecture, index), 0);
  // Looks at the last school's entry, so an index that stops early does not pass.
  EXPECT_EQ(index[static_cast<std::size_t>(count - 1)].school, count - 1);

  // The game state is global too; it is cleared here so that the next test does not find this
  // world in it.
  Game_Reset();
  std::memcpy(GameDirectory, saved, sizeof saved);
  std::error_code ec;
  fs::remove_all(game, ec);
}

// The build forges the world into its game folder.
TEST(ForgeBuild, BuildGameFolderPasses) {
  // Reads the build's folder in place and forges nothing, so it must not change any file there.
  EXPECT_EQ(Joined(forge::Check_World(ZRN_GAME_DIR)), "");
  EXPECT_TRUE(std::filesystem::exists(std::string(ZRN_GAME_DIR) + "/help/index.htm"));
}

}  // namespace

TEST(ForgeHelp, TheHelpPageIsShiftJisThroughout) {
  const std::string page = forge::Help_PageBytes();
  // Every character has its Shift-JIS form (an unknown one would be '?'),
  // and the page says which code page it is in.
  EXPECT_EQ(page.find('?'), std::string::npos);
  EXPECT_NE(page.find("charset=\"Shift_JIS\""), std::string::npos);
  EXPECT_NE(page.find(Sj("ルーデン２ ヘルプ")), std::string::npos);
  // Going to UTF-8 and back must give the same bytes, which a broken byte pair or a character with
  // no way back would not.
  EXPECT_EQ(cp932::FromUtf8(cp932::ToUtf8(page)), page);
}
