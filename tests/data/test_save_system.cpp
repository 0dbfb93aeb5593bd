// Save slots on the real file system through the platform's file calls:
// names written in one case and read in another, the folder swap, a save
// that cannot stage, and a save killed at every file call.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "data/data_files.h"
#include "data/game_state.h"
#include "data/save_slots.h"
#include "data/school_file.h"
#include "media/path_util.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "tests/data/test_save_fixture.h"

namespace {

namespace fs = std::filesystem;
using test_save::BytesOf;
using test_save::Fill;

class SaveSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/zrn_save_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    std::memcpy(saved_folder_, GameDirectory, sizeof saved_folder_);
    std::snprintf(GameDirectory, sizeof GameDirectory, "%s\\", platform::Path_ToProgram(root_).c_str());
    previous_layer_ = DataFiles_SetLayer(nullptr);
    Game_Reset();
    Save_ResetTournament();
  }
  void TearDown() override {
    DataFiles_SetLayer(previous_layer_);
    std::memcpy(GameDirectory, saved_folder_, sizeof saved_folder_);
    Game_Reset();
    Save_ResetTournament();
    std::error_code ec;
    fs::remove_all(root_, ec);
  }

  static void FillGame(std::uint32_t seed) {
    GameState& g = Game_State();
    Fill(&g.system, sizeof g.system, seed);
    Fill(g.alumni.data(), sizeof g.alumni, seed + 1);
    Fill(g.team.data(), sizeof g.team, seed + 2);
    Fill(&g.school, sizeof g.school, seed + 3);
    g.system.prefecture = 2;
    g.system.school = 3;
    g.school.prefecture = 2;
    g.school.school = 3;
    g.school.first_years = 20;
    g.school.second_years = 20;
    g.school.third_years = 10;
    g.school.manager_count = 0;
  }

  std::vector<std::string> Names(const std::string& rel) const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(root_ + "/" + rel)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  std::string root_;

 private:
  char saved_folder_[sizeof GameDirectory];
  DataFileLayer* previous_layer_ = nullptr;
};

TEST_F(SaveSystemTest, ASlotIsWrittenInOneCaseAndReadInAnother) {
  FillGame(1);
  ASSERT_EQ(Save_SaveGame(0), 0);
  FillGame(2);
  const auto system = BytesOf(Game_State().system);
  const auto alumni = BytesOf(Game_State().alumni);
  const auto team = BytesOf(Game_State().team);
  ASSERT_EQ(Save_SaveGame(0), 0);  // over the first game: the old slot goes
  DataFiles_WaitForRemovals();
  const auto names = Names("");
  EXPECT_EQ(std::count(names.begin(), names.end(), "DATA1"), 1);
  EXPECT_EQ(std::count_if(names.begin(), names.end(), [](const std::string& n) { return n.rfind("DATA1.", 0) == 0; }),
            0);
  const auto slot = Names("DATA1");
  EXPECT_EQ(slot.size(), 17u);  // 16 record files and the own school file
  EXPECT_EQ(std::count(slot.begin(), slot.end(), "system.zrd"), 1);
  EXPECT_EQ(std::count(slot.begin(), slot.end(), "C02003.ZRD"), 1);

  ASSERT_EQ(Save_DeleteDataFiles(DATA_FOLDER_GAME), 0);
  EXPECT_FALSE(fs::exists(root_ + "/C02003.ZRD"));
  Game_Reset();
  ASSERT_EQ(Save_LoadGame(0), 0);  // reads "SYSTEM.ZRD"
  EXPECT_EQ(BytesOf(Game_State().system), system);
  EXPECT_EQ(BytesOf(Game_State().alumni), alumni);
  EXPECT_EQ(BytesOf(Game_State().team), team);
  EXPECT_TRUE(fs::exists(root_ + "/C02003.ZRD"));

  SYSTEMTIME t;
  EXPECT_EQ(Save_GetSlotTime(0, &t), 0);
  EXPECT_GE(t.wYear, 2000);
  EXPECT_EQ(Save_SlotFileExists(0, 0), 1);
  EXPECT_EQ(Save_SlotFileExists(1, 0), 0);
}

// The bytes of a slot on the disk, names and contents: a save writes the
// same files however it puts them on the disk. Two saves over each other
// (the second replaces the first) with other schools in the game folder.
TEST_F(SaveSystemTest, TheSlotsFilesKeepTheirBytes) {
  FillGame(5);
  GameState& g = Game_State();
  Fill(g.kounai.data(), sizeof g.kounai, 11);
  Fill(&g.record_books, sizeof g.record_books, 12);
  Fill(&g.events, sizeof g.events, 13);
  for (const int school : {0, 7, 40}) {
    char name[16];
    ASSERT_EQ(Save_MakeSchoolFileName(name, sizeof name, 2, school), 0);
    SchoolRecord other = g.school;
    other.school = static_cast<U8>(school);
    TeamBlock team{};
    Fill(team.data(), sizeof team, 100u + static_cast<std::uint32_t>(school));
    ASSERT_EQ(Save_WriteSchoolFileOf(1, DATA_FOLDER_GAME, name, nullptr, other, g.director, g.managers.data(),
                                     team.data()),
              0);
  }
  ASSERT_EQ(Save_SaveGame(2), 0);
  ASSERT_EQ(Save_SaveGame(2), 0);
  // FNV-1a over each file's name and bytes, in name order.
  std::uint64_t h = 1469598103934665603ull;
  auto add = [&h](const void* p, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) h = (h ^ static_cast<const std::uint8_t*>(p)[i]) * 1099511628211ull;
  };
  const auto names = Names("DATA3");
  ASSERT_EQ(names.size(), 20u);
  for (const std::string& name : names) {
    std::ifstream in(root_ + "/DATA3/" + name, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    add(name.data(), name.size() + 1);
    add(bytes.data(), bytes.size());
  }
  EXPECT_EQ(h, 7047470432192375302ull);
}

TEST_F(SaveSystemTest, ASaveThatCannotStageKeepsTheSlot) {
  FillGame(1);
  ASSERT_EQ(Save_SaveGame(0), 0);
  const auto before = BytesOf(Game_State().system);
  // A file where the staging folder would go.
  std::ofstream(root_ + "/data1.new") << "x";
  FillGame(2);
  EXPECT_EQ(Save_SaveGame(0), -1);
  Game_Reset();
  ASSERT_EQ(Save_LoadGame(0), 0);
  EXPECT_EQ(BytesOf(Game_State().system), before);
}

// The process ends at the file call that brings this count to 0.
int g_calls_left = 0;
constexpr int kKilled = 70;
constexpr int kSaved = 71;

void StopAtCall(const char*) {
  if (--g_calls_left == 0) _exit(kKilled);
}

// Every record a slot keeps, as loaded, in one string of bytes.
std::vector<std::uint8_t> LoadedGame() {
  const GameState& g = Game_State();
  std::vector<std::uint8_t> out;
  auto add = [&](const auto& record) {
    const auto bytes = BytesOf(record);
    out.insert(out.end(), bytes.begin(), bytes.end());
  };
  add(g.system);
  add(g.schedule);
  add(g.alumni);
  add(g.kounai);
  add(g.taikai);
  add(g.events);
  add(g.record_books);
  add(g.school);
  add(g.director);
  add(g.team);
  add(g.director_index);
  return out;
}

TEST_F(SaveSystemTest, ASaveKilledAtAnyFileCallLeavesTheOldGameOrTheNew) {
  // A game in which every record differs between seeds, so that a slot
  // mixed of two saves loads as neither.
  auto fill_whole_game = [](std::uint32_t seed) {
    GameState& g = Game_State();
    // The head of each record is enough to tell the games apart, and a
    // mostly empty game is quick to write and read. (The game state is
    // large: only these records are cleared, so that a forked process
    // copies little of it.)
    auto mark = [&](void* record, std::size_t size, std::uint32_t n) {
      std::memset(record, 0, size);
      Fill(record, 64, seed * 100 + n);
    };
    mark(&g.system, sizeof g.system, 1);
    mark(&g.schedule, sizeof g.schedule, 2);
    mark(g.alumni.data(), sizeof g.alumni, 3);
    mark(g.kounai.data(), sizeof g.kounai, 4);
    mark(&g.taikai, sizeof g.taikai, 5);
    mark(&g.events, sizeof g.events, 6);
    mark(g.record_books.data(), sizeof g.record_books, 7);
    mark(g.team.data(), sizeof g.team, 8);
    mark(&g.director, sizeof g.director, 9);
    mark(&g.school, sizeof g.school, 10);
    g.system.prefecture = 2;
    g.system.school = 3;
    g.school.prefecture = 2;
    g.school.school = 3;
    g.school.first_years = 20;
    g.school.second_years = 20;
    g.school.third_years = 10;
    g.school.manager_count = 0;
  };
  // A process that is killed leaves the disk as it was, so the game folder
  // may be in memory, where the flushes cost nothing.
  const std::string shm_pattern = "/dev/shm/zrn_save_kill_XXXXXX";
  std::vector<char> shm(shm_pattern.begin(), shm_pattern.end());
  shm.push_back('\0');
  if (fs::is_directory("/dev/shm") && mkdtemp(shm.data())) {
    fs::remove_all(root_);
    root_ = shm.data();
    std::snprintf(GameDirectory, sizeof GameDirectory, "%s\\", platform::Path_ToProgram(root_).c_str());
  }
  // Slot 1 holds game 1; the folder as it is then is kept aside.
  fill_whole_game(1);
  ASSERT_EQ(Save_SaveGame(0), 0);
  ASSERT_EQ(Save_LoadGame(0), 0);
  const auto old_game = LoadedGame();
  char pattern[] = "/tmp/zrn_save_kept_XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const fs::path kept = fs::path(pattern) / "game";
  fs::copy(root_, kept, fs::copy_options::recursive);

  std::vector<std::uint8_t> first_new;
  int old_loads = 0;
  int new_loads = 0;
  for (int k = 1;; ++k) {
    SCOPED_TRACE("killed at file call " + std::to_string(k));
    fs::remove_all(root_);
    fs::copy(kept, root_, fs::copy_options::recursive);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      fill_whole_game(2);
      g_calls_left = k;
      Files_SetCallHook(&StopAtCall);
      const int saved = Save_SaveGame(0);
      // The old game's files go after the save has returned; a kill
      // while they go is a kill of the save as well.
      DataFiles_WaitForRemovals();
      _exit(saved == 0 ? kSaved : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    const int code = WEXITSTATUS(status);
    ASSERT_TRUE(code == kKilled || code == kSaved) << code;

    // The next start-up, then the load (which replaces every record
    // compared).
    ASSERT_EQ(Save_RecoverSlots(), 0);
    EXPECT_FALSE(fs::exists(root_ + "/DATA1.NEW"));
    EXPECT_FALSE(fs::exists(root_ + "/DATA1.OLD"));
    ASSERT_EQ(Save_LoadGame(0), 0);
    const auto loaded = LoadedGame();
    if (loaded == old_game) {
      EXPECT_EQ(new_loads, 0) << "the old game came back after the new one";
      ++old_loads;
    } else {
      if (first_new.empty()) first_new = loaded;
      EXPECT_TRUE(loaded == first_new) << "a game that is neither the old nor the new";
      ++new_loads;
    }
    if (code == kSaved) break;
    ASSERT_LT(k, 1000);
  }
  fs::remove_all(pattern);
  // Kills before the swap keep the old game, kills after it the new one,
  // and that is the game a save that ran to its end leaves.
  EXPECT_GT(old_loads, 20);
  EXPECT_GT(new_loads, 1);
  std::printf("%d kills kept the old game, %d left the new one\n", old_loads, new_loads);
  fill_whole_game(2);
  ASSERT_EQ(Save_SaveGame(0), 0);
  fill_whole_game(3);
  ASSERT_EQ(Save_LoadGame(0), 0);
  EXPECT_TRUE(LoadedGame() == first_new);
}

}  // namespace
