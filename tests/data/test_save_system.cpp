// Save slots on the real file system through the platform's file calls:
// names written in one case and read in another, the folder swap, and a
// save that cannot stage.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "data/data_files.h"
#include "data/game_state.h"
#include "data/save_slots.h"
#include "media/path_util.h"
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

}  // namespace
