// Save slots: the round trip in the file order of the format, atomic saves
// that fail at any step, recovery of interrupted saves, and the readers'
// handling of stored lengths.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>

#include "data/lzw.h"
#include "data/save_slots.h"
#include "data/school_file.h"
#include "platform/cp932.h"
#include "tests/data/test_save_fixture.h"

namespace {

using test_save::BytesOf;
using test_save::Fill;
using test_save::MemoryLayer;

using Tree = std::map<std::string, std::vector<std::uint8_t>>;

// The records a slot keeps, by name, for comparing whole games.
std::map<std::string, std::vector<std::uint8_t>> Snapshot() {
  // The bytes are kept by name so that a mismatch points to a record. The tournament's teams and
  // nodes come from Save_TournamentTables, since their number varies; school_db and tmode are left
  // out.
  const GameState& g = Game_State();
  std::map<std::string, std::vector<std::uint8_t>> s;
  s["system"] = BytesOf(g.system);
  s["schedule"] = BytesOf(g.schedule);
  s["school"] = BytesOf(g.school);
  s["director"] = BytesOf(g.director);
  s["managers"] = BytesOf(g.managers);
  s["team"] = BytesOf(g.team);
  s["retired_players"] = BytesOf(g.retired_players);
  s["retired_managers"] = BytesOf(g.retired_managers);
  s["new_members"] = BytesOf(g.new_members);
  s["kounai"] = BytesOf(g.kounai);
  s["alumni"] = BytesOf(g.alumni);
  s["recruits"] = BytesOf(g.recruits);
  s["prefectures"] = BytesOf(g.prefectures);
  for (int k = 0; k < RECORD_BOOKS; ++k) s["book" + std::to_string(k)] = BytesOf(g.record_books[k]);
  s["events"] = BytesOf(g.events);
  s["taikai"] = BytesOf(g.taikai);
  s["tournament_info"] = BytesOf(g.tournament_info);
  s["director_index"] = BytesOf(g.director_index);
  s["teams"] = Save_TournamentTables().teams;
  s["nodes"] = Save_TournamentTables().nodes;
  return s;
}

class SaveSlotTest : public test_save::SaveTest {
 protected:
  // A game whose every saved record holds a pattern of the seed; the user's
  // school is school 34 of prefecture 12, with 50 players and 6 managers.
  static void FillGame(std::uint32_t seed) {
    GameState& g = Game_State();
    // Each fill takes the next seed, so no two records of a game share one. With steps of 100,
    // game 1 uses seeds from 101 and game 2 from 201, and a record left over from one game does
    // not pass for the other's.
    std::uint32_t s = seed * 100;
    auto fill = [&](auto& record) { Fill(&record, sizeof record, ++s); };
    fill(g.system);
    fill(g.schedule);
    fill(g.school);
    fill(g.director);
    fill(g.managers);
    fill(g.team);
    fill(g.retired_players);
    fill(g.retired_managers);
    fill(g.new_members);
    fill(g.kounai);
    fill(g.alumni);
    fill(g.recruits);
    fill(g.prefectures);
    for (auto& book : g.record_books) fill(book);
    fill(g.events);
    fill(g.taikai);
    fill(g.tournament_info);
    fill(g.director_index);
    // Pattern bytes are replaced where a number names a place or counts people. The system record
    // and the school record are given the same school, and 20 + 20 + 10 makes the 50 players.
    g.system.prefecture = 12;
    g.system.school = 34;
    g.school.prefecture = 12;
    g.school.school = 34;
    g.school.first_years = 20;
    g.school.second_years = 20;
    g.school.third_years = 10;
    g.school.manager_count = 6;
    // Handles and addresses of a running tournament are not kept.
    TournamentInfo& t = g.tournament_info;
    t.team_heap = 0;
    t.team_block = 0;
    t.node_heap = 0;
    t.node_block = 0;
    t.team_table = 0;
    t.node_table = 0;
    TournamentTables& tables = Save_TournamentTables();
    // Five entrants need four matches, so a knockout bracket has 5 + 4 = 9 nodes.
    tables.teams.resize(5 * sizeof(TournamentTeam));
    tables.nodes.resize(9 * sizeof(BracketNode));
    Fill(tables.teams.data(), tables.teams.size(), ++s);
    Fill(tables.nodes.data(), tables.nodes.size(), ++s);
    // A five-team bracket as the loader accepts it: links inside the table,
    // entrants at level 0 and the final last; the other bytes a pattern.
    t.team_count = 5;
    t.node_count = 9;
    t.depth = 3;
    // Level 0 is nodes 0-4, level 1 node 5, level 2 nodes 6 and 7, and level 3 the final, node 8.
    // Levels that are not used hold -1.
    const int starts[10] = {0, 5, 6, 8, -1, -1, -1, -1, -1, -1};
    for (int m = 0; m < 10; ++m) t.level_start[m] = starts[m];
    auto* nodes = reinterpret_cast<BracketNode*>(tables.nodes.data());
    // Each row is parent, left, right and depth, with -1 for no link. Entrants 0 and 1 meet in
    // node 5, whose winner meets entrant 2 in node 6; entrants 3 and 4 meet in node 7, and nodes 6
    // and 7 feed the final. A change to a parent link needs the matching change in that parent's
    // child links.
    const int links[9][4] = {{5, -1, -1, 3}, {5, -1, -1, 3}, {6, -1, -1, 3}, {7, -1, -1, 3}, {7, -1, -1, 3},
                             {6, 0, 1, 2},   {8, 5, 2, 1},   {8, 3, 4, 1},   {-1, 6, 7, 0}};
    for (int i = 0; i < 9; ++i) {
      nodes[i].parent = links[i][0];
      nodes[i].left = links[i][1];
      nodes[i].right = links[i][2];
      nodes[i].depth = links[i][3];
    }
    // The sizes are in bytes and are taken from the vectors, so the header agrees with the tables
    // that follow it in the file.
    t.team_table_size = static_cast<I32>(tables.teams.size());
    t.node_table_size = static_cast<I32>(tables.nodes.size());
    tables.team_count = static_cast<std::uint16_t>(static_cast<I32>(t.team_count));
  }

  // Another school's file in the game folder; returns its director.
  DirectorRecord OtherSchool(int prefecture, int number, std::uint32_t seed) {
    SchoolRecord school{};
    DirectorRecord director{};
    ManagerTable managers{};
    auto players = std::make_unique<TeamBlock>();
    Fill(&school, sizeof school, seed);
    Fill(&director, sizeof director, seed + 1);
    Fill(managers.data(), sizeof managers, seed + 2);
    Fill(players->data(), sizeof(TeamBlock), seed + 3);
    // Place and counts are set after the pattern, which would otherwise overwrite them. Three
    // players in each year and two managers make a small school file.
    school.prefecture = static_cast<U8>(prefecture);
    school.school = static_cast<U8>(number);
    school.first_years = 3;
    school.second_years = 3;
    school.third_years = 3;
    school.manager_count = 2;
    char name[16];
    Save_MakeSchoolFileName(name, sizeof name, prefecture, number);
    // EXPECT is needed because a failing ASSERT returns without a value, which a function with a
    // result does not allow.
    EXPECT_EQ(Save_WriteSchoolFileOf(1, DATA_FOLDER_GAME, name, nullptr, school, director, managers.data(),
                                     players->data()),
              0);
    return director;
  }

  // Game a saved into slot 1 (DATA2) with three other schools' files.
  void SaveGameA() {
    FillGame(1);
    // School 0 shares prefecture 12 with the user's school and so enters the director index; its
    // director is kept for ExpectedA. School 7 belongs to prefecture 5, so its director must not
    // turn up there.
    a_school0_ = OtherSchool(12, 0, 500);
    OtherSchool(12, 230, 600);
    OtherSchool(5, 7, 700);
    ASSERT_EQ(Save_SaveGame(1), 0);
    a_ = Snapshot();
  }

  // The snapshot game a has after loading: its director index rebuilt from
  // the slot's school files of prefecture 12 (school 230 has no entry).
  std::map<std::string, std::vector<std::uint8_t>> ExpectedA() {
    auto expected = a_;
    DirectorIndex index{};
    index[0] = a_school0_;
    // The user's own director goes to index 34, the number of the school; the entries not set here
    // stay zero.
    std::memcpy(&index[34], a_["director"].data(), sizeof(DirectorRecord));
    expected["director_index"] = BytesOf(index);
    return expected;
  }

  // Clears memory and the game folder's school files, as the data select
  // screen does before it loads.
  void ClearGame() {
    Game_Reset();
    Save_ResetTournament();
    ASSERT_EQ(Save_DeleteDataFiles(DATA_FOLDER_GAME), 0);
  }

  static std::vector<std::string> Only(const std::vector<std::string>& calls, const std::string& op) {
    std::vector<std::string> out;
    for (const auto& c : calls) {
      // Matching the operation and its space at position 0 keeps "OpenWrite" and "CreateWrite" out
      // of a search for "Write".
      if (c.compare(0, op.size() + 1, op + " ") == 0) out.push_back(c.substr(op.size() + 1));
    }
    return out;
  }

  std::map<std::string, std::vector<std::uint8_t>> a_;
  DirectorRecord a_school0_{};
};

TEST_F(SaveSlotTest, RoundTripKeepsEveryRecordInTheFileOrderOfTheFormat) {
  FillGame(1);
  a_school0_ = OtherSchool(12, 0, 500);
  OtherSchool(12, 230, 600);
  OtherSchool(5, 7, 700);
  a_ = Snapshot();
  // The calls made while setting up are dropped, so the next list holds the save alone.
  TakeCalls();
  ASSERT_EQ(Save_SaveGame(1), 0);
  const auto saved = TakeCalls();
  const std::string s = "\\GAME\\DATA2.NEW\\";
  // The first sixteen files are the records. The user's school is then written under a temporary
  // name and renamed, and only after that are the game folder's four school files copied, so the
  // slot gets the current state of that school.
  const std::vector<std::string> creates = {
      s + "system.zrd",    s + "sche.zrd",      s + "ob.zrd",        s + "NWSTD.ZRD",     s + "bosyu.zrd",
      s + "intai_s.zrd",   s + "intai_m.zrd",   s + "tdfken.zrd",    s + "kkiroku_h.zrd", s + "kkiroku_n.zrd",
      s + "kkiroku_k.zrd", s + "kkiroku_i.zrd", s + "kounai.zrd",    s + "taikai.zrd",    s + "hap.zrd",
      s + "TNMT_INF.ZRD",  "\\GAME\\C12034.ZRD.tmp", s + "C05007.ZRD", s + "C12000.ZRD", s + "C12034.ZRD",
      s + "C12230.ZRD",
  };
  EXPECT_EQ(Only(saved, "CreateWrite"), creates);
  EXPECT_EQ(Only(saved, "Rename"), (std::vector<std::string>{"\\GAME\\C12034.ZRD.tmp -> \\GAME\\C12034.ZRD",
                                                             "\\GAME\\DATA2.NEW -> \\GAME\\DATA2"}));
  // No file is flushed on its own: the staging folder's files and entries
  // go to the disk together before it is renamed.
  EXPECT_EQ(Only(saved, "Flush"), std::vector<std::string>{});
  const auto sync = std::find(saved.begin(), saved.end(), "SyncFolder \\GAME\\DATA2.NEW");
  ASSERT_NE(sync, saved.end());
  // Nothing may come between the sync and the rename: a slot under its final name must have its
  // files on the disk already. A loss of power could otherwise leave a DATA2 whose files were
  // never written out.
  EXPECT_EQ(*std::next(sync), "Rename \\GAME\\DATA2.NEW -> \\GAME\\DATA2");
  EXPECT_FALSE(mem_.HasFolder("\\GAME\\DATA2.NEW"));

  // Memory and the game folder are emptied so that equality after loading can come only from the
  // slot.
  ClearGame();
  TakeCalls();
  ASSERT_EQ(Save_LoadGame(1), 0);
  const std::string d = "\\GAME\\DATA2\\";
  // The whole slot is read before the game folder is written.
  const std::vector<std::string> reads = {
      d + "SYSTEM.ZRD",    d + "sche.zrd",      d + "TNMT_INF.ZRD",  d + "ob.zrd",        d + "kounai.zrd",
      d + "taikai.zrd",    d + "NWSTD.ZRD",     d + "intai_s.zrd",   d + "intai_m.zrd",   d + "bosyu.zrd",
      d + "kkiroku_h.zrd", d + "kkiroku_n.zrd", d + "kkiroku_k.zrd", d + "kkiroku_i.zrd", d + "tdfken.zrd",
      d + "hap.zrd",       d + "C05007.ZRD",    d + "C12000.ZRD",    d + "C12034.ZRD",    d + "C12230.ZRD",
  };
  const auto loaded = TakeCalls();
  EXPECT_EQ(Only(loaded, "OpenRead"), reads);
  // The school files go in under temporary names first, then all are renamed.
  std::vector<std::string> puts;
  for (const char* n : {"C05007", "C12000", "C12034", "C12230"}) {
    puts.push_back(std::string("\\GAME\\") + n + ".ZRD.tmp");
  }
  EXPECT_EQ(Only(loaded, "CreateWrite"), puts);
  // From the first rename on there must be four renames and no new file. All the copies are thus
  // made before one school file in the game folder is replaced.
  const auto first_rename = std::find_if(loaded.begin(), loaded.end(), [](const std::string& c) {
    return c.rfind("Rename ", 0) == 0;
  });
  ASSERT_NE(first_rename, loaded.end());
  EXPECT_EQ(*first_rename, "Rename " + puts.front() + " -> \\GAME\\C05007.ZRD");
  EXPECT_EQ(std::count_if(first_rename, loaded.end(), [](const std::string& c) { return c.rfind("Rename ", 0) == 0; }),
            4);
  EXPECT_EQ(std::count_if(first_rename, loaded.end(),
                          [](const std::string& c) { return c.rfind("CreateWrite ", 0) == 0; }),
            0);
  EXPECT_EQ(Snapshot(), ExpectedA());
  EXPECT_EQ(Save_TournamentTables().team_count, static_cast<std::uint16_t>(Game_State().tournament_info.team_count));
  // The slot's school files are back in the game folder.
  EXPECT_EQ(*mem_.Bytes("\\GAME\\C05007.ZRD"), *mem_.Bytes("\\GAME\\DATA2\\C05007.ZRD"));
  EXPECT_TRUE(test_save::Notices().empty());
}

TEST_F(SaveSlotTest, SavingOverASlotReplacesAllOfTheOldGame) {
  SaveGameA();
  ASSERT_NE(mem_.Bytes("\\GAME\\DATA2\\C05007.ZRD"), nullptr);
  // This also drops the game folder's school files, so C05007 is not part of the second game. Its
  // file must vanish from the slot, where a save that wrote into the old folder would leave it
  // behind.
  ClearGame();
  FillGame(2);
  OtherSchool(12, 1, 800);
  TakeCalls();
  ASSERT_EQ(Save_SaveGame(1), 0);
  // The old slot moves aside before the new one takes its name, since a folder cannot be renamed
  // onto an existing one. Until the last rename, DATA2 or DATA2.OLD holds the whole old game.
  EXPECT_EQ(Only(TakeCalls(), "Rename"),
            (std::vector<std::string>{"\\GAME\\C12034.ZRD.tmp -> \\GAME\\C12034.ZRD",
                                      "\\GAME\\DATA2 -> \\GAME\\DATA2.OLD", "\\GAME\\DATA2.NEW -> \\GAME\\DATA2"}));
  EXPECT_FALSE(mem_.HasFolder("\\GAME\\DATA2.OLD"));
  const Tree slot = mem_.Tree("\\GAME\\DATA2");
  EXPECT_EQ(slot.count("C05007.ZRD"), 0u);
  EXPECT_EQ(slot.count("C12001.ZRD"), 1u);
  // Sixteen record files and the files of schools 1 and 34.
  EXPECT_EQ(slot.size(), 16u + 2u);
}

TEST_F(SaveSlotTest, AFailedSaveLeavesThePreviousSlotLoadable) {
  struct Case {
    const char* what;
    const char* op;
    const char* path;  // a call whose path ends so fails
  };
  const Case cases[] = {
      {"the first record file cannot be made", "CreateWrite", "DATA2.NEW\\system.zrd"},
      {"a write of the eighth file fails", "Write", "DATA2.NEW\\tdfken.zrd"},
      {"the staged files cannot be put on the disk", "SyncFolder", "\\GAME\\DATA2.NEW"},
      {"a close reports an error", "Close", "DATA2.NEW\\ob.zrd"},
      {"the tournament file cannot be made", "CreateWrite", "DATA2.NEW\\TNMT_INF.ZRD"},
      {"the own school file cannot be put in place", "Rename", "C12034.ZRD.tmp -> \\GAME\\C12034.ZRD"},
      {"a school file cannot be copied", "CreateWrite", "DATA2.NEW\\C12000.ZRD"},
      {"the old slot cannot be moved aside", "Rename", "\\GAME\\DATA2 -> \\GAME\\DATA2.OLD"},
      {"the new slot cannot be moved in", "Rename", "\\GAME\\DATA2.NEW -> \\GAME\\DATA2"},
      {"the disk is full", nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Assigning a fresh layer empties the file system but keeps the object that the recording
    // layer refers to, so recording goes on.
    mem_ = MemoryLayer();
    mem_.AddFolder("\\GAME\\MasterEX");
    rec_.fail = nullptr;
    Game_Reset();
    Save_ResetTournament();
    SaveGameA();
    const Tree before = mem_.Tree("\\GAME\\DATA2");

    FillGame(2);
    if (c.op) {
      const std::string op = c.op;
      const std::string tail = c.path;
      // The strings are captured as copies, and the end of the path is compared, with the length
      // tested first so that the subtraction cannot wrap. The refusal lasts for the whole save,
      // including its own clean-up.
      rec_.fail = [op, tail](const std::string& o, const std::string& p) {
        return o == op && p.size() >= tail.size() && p.compare(p.size() - tail.size(), tail.size(), tail) == 0;
      };
    } else {
      // 200000 bytes leave room for the 33405 bytes of a full system file, so the save starts
      // normally and runs out of space later on.
      mem_.SetSpaceLeft(200000);
    }
    EXPECT_EQ(Save_SaveGame(1), -1);
    // The faults are lifted before the checks, since the load below has to run without them.
    rec_.fail = nullptr;
    mem_.SetSpaceLeft(-1);
    EXPECT_FALSE(mem_.HasFolder("\\GAME\\DATA2.NEW"));
    EXPECT_FALSE(mem_.HasFolder("\\GAME\\DATA2.OLD"));
    // Testing the comparison as a truth value keeps a mismatch from printing whole files.
    EXPECT_TRUE(mem_.Tree("\\GAME\\DATA2") == before);

    ClearGame();
    ASSERT_EQ(Save_LoadGame(1), 0);
    EXPECT_TRUE(Snapshot() == ExpectedA());
  }
}

// A failed save tells why: the reason the user reads in the box.
TEST_F(SaveSlotTest, AFailedSaveKnowsWhy) {
  struct Case {
    const char* what;
    const char* blocking_file;  // a plain file under this name in the game folder
    long long space_left;       // -1: room enough
    unsigned long error;        // a refused creation of the slot's first file with this error
    SaveFailure why;
    const char* text;
  };
  const Case cases[] = {
      {"the disk is full", nullptr, 100000, 0, SaveFailure::kDiskFull,
       "ゲームはデータ２にセーブされていません。\nディスクの空き容量が足りません。\nゲームはそのまま続けられます。"},
      {"a file holds the staging name", "DATA2.NEW", -1, 0, SaveFailure::kNameTaken,
       "ゲームはデータ２にセーブされていません。\n同じ名前のファイル「DATA2.NEW」があります。\n"
       "ゲームはそのまま続けられます。"},
      {"a file holds the old slot's name", "DATA2.OLD", -1, 0, SaveFailure::kNameTaken, nullptr},
      {"a file holds the slot's name", "DATA2", -1, 0, SaveFailure::kNameTaken, nullptr},
      {"the folder refuses writing", nullptr, -1, 5, SaveFailure::kNotWritable,
       "ゲームはデータ２にセーブされていません。\nゲームのフォルダに書き込めません。\nゲームはそのまま続けられます。"},
      {"a read-only disk", nullptr, -1, 19, SaveFailure::kNotWritable, nullptr},
      {"something else", nullptr, -1, 1, SaveFailure::kOther,
       "ゲームはデータ２にセーブされていません。\nファイルを書き込めませんでした。\nゲームはそのまま続けられます。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    mem_ = MemoryLayer();
    mem_.AddFolder("\\GAME\\MasterEX");
    rec_.fail = nullptr;
    rec_.fail_error = 0;
    Game_Reset();
    Save_ResetTournament();
    FillGame(2);
    // A plain file under a folder's name stops the slot from being made or moved into place; its
    // single byte does not matter.
    if (c.blocking_file) mem_.Put(std::string("\\GAME\\") + c.blocking_file, {1});
    mem_.SetSpaceLeft(c.space_left);
    if (c.error != 0) {
      rec_.fail_error = c.error;
      // The recording layer reports fail_error for this refusal, so the first record file decides
      // the reason: 5 and 19 both lead to kNotWritable, 1 to kOther.
      rec_.fail = [](const std::string& op, const std::string& path) {
        return op == "CreateWrite" && path.find("system.zrd") != std::string::npos;
      };
    }
    EXPECT_EQ(Save_SaveGame(1), -1);
    EXPECT_EQ(Save_LastSaveFailure(), c.why);
    if (c.text) {
      // The text comes back in code page 932 and is converted for comparison with the UTF-8
      // literals. Slots are counted from 0 but shown from 1, so slot 1 reads as data 2.
      EXPECT_EQ(cp932::ToUtf8(Save_FailureText(1, Save_LastSaveFailure())), c.text);
    }
    mem_.SetSpaceLeft(-1);
    rec_.fail = nullptr;
  }
  mem_ = MemoryLayer();
  mem_.AddFolder("\\GAME\\MasterEX");
  FillGame(2);
  // A successful save must clear the reason that the last failure left.
  ASSERT_EQ(Save_SaveGame(1), 0);
  EXPECT_EQ(Save_LastSaveFailure(), SaveFailure::kNone);
}

// The load's check reads the whole slot and changes nothing.
TEST_F(SaveSlotTest, TheSlotCheckReadsTheWholeSlotAndChangesNothing) {
  SaveGameA();
  EXPECT_EQ(Save_SlotHasData(1), 1);
  EXPECT_EQ(Save_SlotHasData(2), 0);
  // Memory is given another game, so a check that loaded a record would be seen in the snapshot.
  FillGame(9);
  const auto before = Snapshot();
  const auto files = mem_.Tree("\\GAME");
  EXPECT_EQ(Save_CheckSlot(1), 0);
  EXPECT_EQ(Save_CheckSlot(2), -1);
  mem_.Delete("\\GAME\\DATA2\\taikai.zrd");
  EXPECT_EQ(Save_CheckSlot(1), 0);  // a missing record file loads as it was
  std::vector<std::uint8_t> ob = *mem_.Bytes("\\GAME\\DATA2\\ob.zrd");
  // Unlike a file that is missing, one that is present must be whole: half of "ob.zrd" makes the
  // check refuse the slot.
  ob.resize(ob.size() / 2);
  mem_.Put("\\GAME\\DATA2\\ob.zrd", ob);
  EXPECT_EQ(Save_CheckSlot(1), -1);
  EXPECT_TRUE(Snapshot() == before);
  const auto after = mem_.Tree("\\GAME");
  EXPECT_EQ(after.count("C12034.ZRD"), files.count("C12034.ZRD"));
  EXPECT_EQ(after.size(), files.size() - 1);  // only the deleted file is gone
}

TEST_F(SaveSlotTest, InterruptedSavesAreFinishedOrUndone) {
  struct Case {
    const char* what;
    std::function<void(MemoryLayer&)> leave;  // from slots DATA1 (game a) and DATA2 (game b)
    std::uint32_t loads;                     // the game slot 0 then holds
  };
  // In these cases recovery keeps DATA1 when it exists, otherwise takes a complete DATA1.NEW, and
  // falls back to DATA1.OLD last. A staging folder counts only when whole, so the second case
  // yields game 2 while the fourth and fifth return to game 1.
  const Case cases[] = {
      {"a staging folder written half",
       [](MemoryLayer& m) {
         m.AddFolder("\\GAME\\DATA1.NEW");
         m.Put("\\GAME\\DATA1.NEW\\system.zrd", {1, 2, 3});
       },
       1},
      {"stopped between the two renames",
       [](MemoryLayer& m) {
         ASSERT_TRUE(m.Rename("\\GAME\\DATA1", "\\GAME\\DATA1.OLD", true));
         // DATA2 holds a complete game 2, so renaming it supplies a finished staging folder
         // without a save that has to be stopped halfway.
         ASSERT_TRUE(m.Rename("\\GAME\\DATA2", "\\GAME\\DATA1.NEW", true));
       },
       2},
      {"stopped while the old slot was removed",
       [](MemoryLayer& m) { ASSERT_TRUE(m.Rename("\\GAME\\DATA2", "\\GAME\\DATA1.OLD", true)); }, 1},
      {"a staged slot written half beside the old one",
       [](MemoryLayer& m) {
         ASSERT_TRUE(m.Rename("\\GAME\\DATA1", "\\GAME\\DATA1.OLD", true));
         ASSERT_TRUE(m.Rename("\\GAME\\DATA2", "\\GAME\\DATA1.NEW", true));
         // The bytes are copied first, because Put replaces the stored vector that the pointer
         // leads to.
         auto hap = *m.Bytes("\\GAME\\DATA1.NEW\\hap.zrd");
         hap.resize(hap.size() / 2);
         m.Put("\\GAME\\DATA1.NEW\\hap.zrd", hap);
       },
       1},
      {"a staged slot without its last file beside the old one",
       [](MemoryLayer& m) {
         ASSERT_TRUE(m.Rename("\\GAME\\DATA1", "\\GAME\\DATA1.OLD", true));
         ASSERT_TRUE(m.Rename("\\GAME\\DATA2", "\\GAME\\DATA1.NEW", true));
         // The user's own school file is the last one the save copies here, so its absence stands
         // for a staging folder that stopped just short of complete.
         ASSERT_TRUE(m.Delete("\\GAME\\DATA1.NEW\\C12034.ZRD"));
       },
       1},
      {"only the old slot is left",
       [](MemoryLayer& m) { ASSERT_TRUE(m.Rename("\\GAME\\DATA1", "\\GAME\\DATA1.OLD", true)); }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    mem_ = MemoryLayer();
    mem_.AddFolder("\\GAME\\MasterEX");
    Game_Reset();
    Save_ResetTournament();
    FillGame(1);
    ASSERT_EQ(Save_SaveGame(0), 0);
    const auto game1 = Snapshot();
    FillGame(2);
    ASSERT_EQ(Save_SaveGame(1), 0);
    const auto game2 = Snapshot();
    c.leave(mem_);

    ASSERT_EQ(Save_RecoverSlots(), 0);
    EXPECT_TRUE(mem_.HasFolder("\\GAME\\DATA1"));
    EXPECT_FALSE(mem_.HasFolder("\\GAME\\DATA1.NEW"));
    EXPECT_FALSE(mem_.HasFolder("\\GAME\\DATA1.OLD"));
    ClearGame();
    ASSERT_EQ(Save_LoadGame(0), 0);
    auto loaded = Snapshot();
    auto expected = c.loads == 1 ? game1 : game2;
    // Only the director index is rebuilt on loading; both games have the
    // own school alone in prefecture 12.
    expected["director_index"] = loaded["director_index"];
    EXPECT_TRUE(loaded == expected);
  }
}

TEST_F(SaveSlotTest, ALoadThatFailsChangesNoRecord) {
  SaveGameA();
  FillGame(3);
  const auto held = Snapshot();

  // Without "TNMT_INF.ZRD" a slot does not load.
  auto tnmt = *mem_.Bytes("\\GAME\\DATA2\\TNMT_INF.ZRD");
  // Each broken file is put right again before the next step, so each refused load has a single
  // cause.
  ASSERT_TRUE(mem_.Delete("\\GAME\\DATA2\\TNMT_INF.ZRD"));
  EXPECT_EQ(Save_LoadGame(1), -1);
  EXPECT_TRUE(Snapshot() == held);
  mem_.Put("\\GAME\\DATA2\\TNMT_INF.ZRD", tnmt);

  // A school file that stops the director index stops the load.
  mem_.Put("\\GAME\\DATA2\\C77000.ZRD", *mem_.Bytes("\\GAME\\DATA2\\C12000.ZRD"));
  EXPECT_EQ(Save_LoadGame(1), -1);
  EXPECT_TRUE(Snapshot() == held);
  ASSERT_TRUE(mem_.Delete("\\GAME\\DATA2\\C77000.ZRD"));

  // Without "SYSTEM.ZRD" neither.
  ASSERT_TRUE(mem_.Delete("\\GAME\\DATA2\\system.zrd"));
  EXPECT_EQ(Save_LoadGame(1), -1);
  EXPECT_TRUE(Snapshot() == held);
}

// Files of the game folder itself (not of its sub-folders).
Tree GameFolderFiles(const MemoryLayer& m) {
  Tree out;
  for (auto& [name, bytes] : m.Tree("\\GAME")) {
    // Keys from Tree are relative to "\GAME", so a separator in one means a file in a slot or
    // another sub-folder.
    if (name.find('\\') == std::string::npos) out[name] = bytes;
  }
  return out;
}

std::vector<std::uint8_t> RandomBytes(std::size_t n, std::uint32_t seed) {
  std::vector<std::uint8_t> out(n);
  std::uint32_t s = seed;
  for (auto& b : out) {
    // This is the generator step that Fill uses, but each byte is new, so there are no runs. A
    // fixed seed gives the same bytes on each run.
    s = s * 1103515245u + 12345u;
    b = static_cast<std::uint8_t>(s >> 16);
  }
  return out;
}

TEST_F(SaveSlotTest, ADamagedSlotIsRefusedBeforeTheGameInPlayIsTouched) {
  const std::string slot = "\\GAME\\DATA2\\";
  using Damage = std::function<void(MemoryLayer&)>;
  // The helpers build the damage now and apply it later, so the inner lambdas copy what they
  // capture; a reference to a parameter would be dead by then.
  auto put = [&](const char* name, std::vector<std::uint8_t> bytes) {
    return Damage([=](MemoryLayer& m) { m.Put(slot + name, bytes); });
  };
  auto cut = [&](const char* name, std::size_t keep) {
    return Damage([=](MemoryLayer& m) {
      auto bytes = *m.Bytes(slot + name);
      bytes.resize(std::min(keep, bytes.size()));
      m.Put(slot + name, bytes);
    });
  };
  auto half = [&](const char* name) {
    return Damage([=](MemoryLayer& m) {
      auto bytes = *m.Bytes(slot + name);
      bytes.resize(bytes.size() / 2);
      m.Put(slot + name, bytes);
    });
  };
  // A system file begins with eight bytes of magic and a four-byte little-endian length. Setting
  // byte 11 to 0xFF makes the length negative; byte 13 is the second of the body, where 49 is one
  // past the last prefecture, 48.
  auto change = [&](const char* name, std::size_t at, std::uint8_t value) {
    return Damage([=](MemoryLayer& m) {
      auto bytes = *m.Bytes(slot + name);
      bytes.at(at) = value;
      m.Put(slot + name, bytes);
    });
  };
  auto remove = [&](const char* name) { return Damage([=](MemoryLayer& m) { ASSERT_TRUE(m.Delete(slot + name)); }); };
  const struct Case {
    const char* what;
    Damage damage;
  } cases[] = {
      {"an empty system file", put("SYSTEM.ZRD", {})},
      {"a system file of half its length", half("SYSTEM.ZRD")},
      {"a system file of random bytes", put("SYSTEM.ZRD", RandomBytes(33405, 1))},
      {"a system file with another file's magic", change("SYSTEM.ZRD", 3, 'X')},
      {"a system file with a negative length", change("SYSTEM.ZRD", 11, 0xFF)},
      {"a user's school outside the tables", change("SYSTEM.ZRD", 12 + 1, 49)},
      {"a schedule cut short", cut("sche.zrd", 100)},
      {"a record file with a wrong magic", change("kounai.zrd", 0, 'Q')},
      {"a record file of random bytes", put("ob.zrd", RandomBytes(5000, 2))},
      {"a record file cut inside its stream", half("hap.zrd")},
      {"an empty record file", put("taikai.zrd", {})},
      {"a tournament file cut inside its tables", cut("TNMT_INF.ZRD", 8 + 104 + 10)},
      {"a tournament file with a wrong magic", change("TNMT_INF.ZRD", 7, '9')},
      {"no tournament file", remove("TNMT_INF.ZRD")},
      {"no system file", remove("SYSTEM.ZRD")},
      {"no file of the user's school", remove("C12034.ZRD")},
      {"a school file of random bytes", put("C12000.ZRD", RandomBytes(4000, 3))},
      {"a school file cut short", half("C05007.ZRD")},
      {"a school file named after no school", put("C77000.ZRD", RandomBytes(10, 4))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    mem_ = MemoryLayer();
    mem_.AddFolder("\\GAME\\MasterEX");
    test_save::Notices().clear();
    Game_Reset();
    Save_ResetTournament();
    SaveGameA();
    // The game in play: other records, and school files of its own.
    FillGame(3);
    // The slot has files under these names too, with other contents, so a load that copied before
    // it had checked everything would change the folder.
    OtherSchool(12, 0, 900);
    OtherSchool(5, 7, 901);
    const auto held = Snapshot();
    const Tree game_folder = GameFolderFiles(mem_);
    c.damage(mem_);

    EXPECT_EQ(Save_LoadGame(1), -1);
    EXPECT_TRUE(Snapshot() == held);
    EXPECT_TRUE(GameFolderFiles(mem_) == game_folder);
    // Refused quietly: the caller tells the user, and the program goes on.
    EXPECT_TRUE(test_save::Notices().empty());
  }
}

TEST_F(SaveSlotTest, ALoadThatCannotPutTheSchoolFilesInPlaceChangesNothing) {
  SaveGameA();
  FillGame(3);
  OtherSchool(12, 0, 900);
  const auto held = Snapshot();
  const Tree game_folder = GameFolderFiles(mem_);
  for (const char* op : {"Write", "Rename"}) {
    SCOPED_TRACE(op);
    test_save::SystemErrors().clear();
    // The third of the four school files fails.
    rec_.fail = [op = std::string(op)](const std::string& o, const std::string& p) {
      return o == op && p.find("C12034.ZRD.tmp") != std::string::npos;
    };
    EXPECT_EQ(Save_LoadGame(1), -1);
    rec_.fail = nullptr;
    EXPECT_TRUE(Snapshot() == held);
    EXPECT_EQ(test_save::SystemErrors().size(), 1u);
    // When the write fails no rename has been made yet, so the folder must be as before. When the
    // third rename fails, two have come before it, so for that case the check below looks for
    // leftover temporary files.
    if (std::string(op) == "Write") {
      EXPECT_TRUE(GameFolderFiles(mem_) == game_folder);
    }
    for (const auto& [name, bytes] : GameFolderFiles(mem_)) EXPECT_EQ(name.find(".TMP"), std::string::npos) << name;
  }
}

TEST_F(SaveSlotTest, AMissingRecordFileKeepsTheRecordHeldBefore) {
  SaveGameA();
  ASSERT_TRUE(mem_.Delete("\\GAME\\DATA2\\taikai.zrd"));
  FillGame(3);
  const auto held_taikai = BytesOf(Game_State().taikai);
  int hook_calls = 0;
  // The hook is a plain function pointer, which a lambda with captures cannot become, so it
  // reaches the counter through a static pointer.
  static int* counter = nullptr;
  counter = &hook_calls;
  const SaveAfterLoadHook previous = Save_SetAfterLoadHook([] { ++*counter; });
  ASSERT_EQ(Save_LoadGame(1), 0);
  Save_SetAfterLoadHook(previous);
  EXPECT_EQ(hook_calls, 1);
  // The record without a file stays as it was in memory, while the events come from the slot.
  EXPECT_EQ(BytesOf(Game_State().taikai), held_taikai);
  EXPECT_EQ(BytesOf(Game_State().events), a_["events"]);
}

// A file image: magic, a stored length, then the body.
std::vector<std::uint8_t> Image(std::int32_t stored, const std::vector<std::uint8_t>& body,
                                const char* magic = "ZRNXXXXX") {
  std::vector<std::uint8_t> out(magic, magic + 8);
  // The stored length is given apart from the body, so an image can claim more or less than it
  // holds.
  DataFiles_PutLe32(out, stored);
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

TEST_F(SaveSlotTest, TheSystemReaderTakesOnlyAWholeSystemFile) {
  mem_.AddFolder("\\GAME\\DATA1");
  const std::vector<std::uint8_t> full(33393, 0x5A);
  auto system = [&](std::int32_t stored, std::size_t present, const char* magic = "ZRNSYSTM") {
    return Image(stored, std::vector<std::uint8_t>(full.begin(), full.begin() + static_cast<long>(present)), magic);
  };
  std::vector<std::uint8_t> random(33405);
  Fill(random.data(), random.size(), 77);
  struct Case {
    const char* what;
    std::vector<std::uint8_t> file;
    int result;
    std::size_t read;  // body bytes that land in the record
  } cases[] = {
      {"the capacity", system(33393, 33393), 0, 33393},
      {"less", system(100, 33393), 0, 100},
      {"one byte above the capacity", system(33394, 33393), -1, 0},
      {"negative", system(-5, 33393), -1, 0},
      {"zero", system(0, 33393), -1, 0},
      {"more than the file holds", system(33393, 50), -1, 0},
      {"half the file", system(33393, 33393 / 2), -1, 0},
      {"another file's magic", system(33393, 33393, "ZRNSCHED"), -1, 0},
      {"empty", {}, -1, 0},
      {"a header cut short", {'Z', 'R', 'N', 'S', 'Y', 'S', 'T', 'M', 0x71}, -1, 0},
      {"random bytes", random, -1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    mem_.Put("\\GAME\\DATA1\\system.zrd", c.file);
    auto record = std::make_unique<SystemRecord>();
    std::memset(record.get(), 0xEE, sizeof(SystemRecord));
    EXPECT_EQ(Save_ReadSystem(0, record.get(), sizeof(SystemRecord)), c.result);
    const auto bytes = BytesOf(*record);
    // 0xEE marks bytes the reader did not touch. A stored length of 100 succeeds with 100 body
    // bytes and zeros up to the end of the record, whereas a refused file leaves the whole record
    // at 0xEE.
    const std::uint8_t rest = c.result == 0 ? 0 : 0xEE;
    EXPECT_EQ(std::count(bytes.begin(), bytes.begin() + static_cast<long>(c.read), 0x5A), static_cast<long>(c.read));
    EXPECT_EQ(std::count(bytes.begin() + static_cast<long>(c.read), bytes.end(), rest),
              static_cast<long>(bytes.size() - c.read));
  }
  EXPECT_EQ(Save_ReadSystem(1, Game_State().system.reserved_13, 16), -1);  // no such file
  EXPECT_EQ(Save_ReadSystem(0, nullptr, 16), -1);
}

TEST_F(SaveSlotTest, StoredLengthsAreClampedAndBadBodiesLeaveZeros) {
  mem_.AddFolder("\\GAME\\DATA1");
  TaikaiRecord original;
  Fill(&original, sizeof original, 9);
  std::vector<std::uint8_t> stream(1329);
  // The record is stored compressed, so n is the length of the stream and not of the record. Half
  // of the stream is used below as a body that cannot be decoded in full.
  const int n = Lzw_Compress(stream.data(), 1329, reinterpret_cast<const std::uint8_t*>(&original), sizeof original);
  ASSERT_GT(n, 0);
  stream.resize(static_cast<std::size_t>(n));
  const std::vector<std::uint8_t> cut(stream.begin(), stream.begin() + n / 2);

  struct Case {
    const char* what;
    std::vector<std::uint8_t> file;
    bool decoded;
  } cases[] = {
      {"the stored length", Image(n, stream), true},
      {"a huge length reads what there is", Image(0x7FFFFFFF, stream), true},
      {"a length past the read buffer", Image(5000, stream), true},
      {"a negative length", Image(-1, stream), false},
      {"a stream cut short", Image(n, cut), false},
      {"no length at all", std::vector<std::uint8_t>{'Z', 'R', 'N'}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    mem_.Put("\\GAME\\DATA1\\taikai.zrd", c.file);
    TaikaiRecord record;
    std::memset(&record, 0xEE, sizeof record);
    // Unlike the system reader, this one returns 0 for a bad body as well and leaves a zero
    // record. The 0xEE bytes set before show that the zeros are really written.
    EXPECT_EQ(Save_ReadTaikai(0, &record, sizeof record), 0);
    EXPECT_EQ(BytesOf(record), c.decoded ? BytesOf(original) : BytesOf(TaikaiRecord{}));
  }

  // The schedule takes at most its own size, whatever the length says.
  std::vector<std::uint8_t> body(5000, 0x33);
  // The schedule is stored as plain bytes: 5000 are offered, but only as many as the record holds
  // are taken.
  mem_.Put("\\GAME\\DATA1\\sche.zrd", Image(5000, body));
  ScheduleRecord schedule;
  EXPECT_EQ(Save_ReadSchedule(0, &schedule), 0);
  EXPECT_EQ(BytesOf(schedule), std::vector<std::uint8_t>(sizeof schedule, 0x33));
  mem_.Put("\\GAME\\DATA1\\sche.zrd", Image(-20, body));
  EXPECT_EQ(Save_ReadSchedule(0, &schedule), 0);
  EXPECT_EQ(BytesOf(schedule), BytesOf(ScheduleRecord{}));
}

TEST_F(SaveSlotTest, TournamentFileTablesThatDoNotFitLoadAsNoBracket) {
  mem_.AddFolder("\\GAME\\DATA1");
  TournamentInfo header{};
  // Nonzero handles and addresses in the file must come back as 0, since they mean nothing in
  // another process.
  header.team_heap = 0x1234;
  header.team_table = 0x5678;
  // Only the low 16 bits are compared below, and 0x10004 leaves 4 there.
  header.team_count = 0x10004;
  // This file has no stored length: the magic and the header are followed by tables of a and b
  // bytes. 64 + 144 = 208 bytes is what two teams and two nodes take.
  auto file = [&](std::int32_t a, std::int32_t b, std::size_t present) {
    header.team_table_size = a;
    header.node_table_size = b;
    std::vector<std::uint8_t> f = {'Z', 'R', 'N', 'T', 'N', 'M', 'T', '0'};
    const auto h = BytesOf(header);
    f.insert(f.end(), h.begin(), h.end());
    for (std::size_t i = 0; i < present; ++i) f.push_back(static_cast<std::uint8_t>(i));
    return f;
  };
  struct Case {
    const char* what;
    std::vector<std::uint8_t> image;
    int team_count;  // -1: not checked
  } cases[] = {
      // Two teams and two nodes are present but are not a bracket.
      {"tables of the wrong shape", file(64, 144, 208), 0},
      {"no team table: no tables", file(0, 144, 208), 4},
      {"sizes past the end", file(100000, 100000, 300), 0},
      {"a negative size", file(-64, 144, 208), 4},
      {"a cut header", file(64, 144, 0), -1},
  };
  // 30 bytes end inside the header, after the eight bytes of magic and 22 of the header's own.
  cases[4].image.resize(30);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    mem_.Put("\\GAME\\DATA1\\TNMT_INF.ZRD", c.image);
    // Each of these images still returns 0 and gives an empty bracket; the missing file at the end
    // gives -1.
    ASSERT_EQ(Save_ReadTournamentInfo(0), 0);
    const TournamentTables& t = Save_TournamentTables();
    EXPECT_TRUE(t.teams.empty());
    EXPECT_TRUE(t.nodes.empty());
    const TournamentInfo& info = Game_State().tournament_info;
    EXPECT_EQ(static_cast<I32>(info.team_table_size), 0);
    EXPECT_EQ(static_cast<I32>(info.node_table_size), 0);
    EXPECT_EQ(static_cast<U32>(info.team_heap), 0u);
    EXPECT_EQ(static_cast<U32>(info.team_table), 0u);
    if (c.team_count >= 0) {
      EXPECT_EQ(static_cast<I32>(info.team_count) & 0xFFFF, c.team_count);
    }
  }
  ASSERT_TRUE(mem_.Delete("\\GAME\\DATA1\\TNMT_INF.ZRD"));
  EXPECT_EQ(Save_ReadTournamentInfo(0), -1);
}

TEST_F(SaveSlotTest, DataFilesAreDeletedOnlyInAResolvedGameFolder) {
  mem_.AddFolder("\\GAME\\DATA1");
  mem_.Put("\\GAME\\C01001.ZRD", {1});
  mem_.Put("\\GAME\\kounai.zrd", {2});
  mem_.Put("\\GAME\\t_mode.dat", {3});
  mem_.Put("\\GAME\\DATA1\\system.zrd", {4});
  mem_.Put("\\other.zrd", {5});

  // Each of these folders lacks a leading separator, a closing one or both. The deletion must
  // refuse before it lists or deletes a file, which the empty call list shows.
  for (const char* folder : {"", "GAME\\", "\\GAME", ".\\"}) {
    SCOPED_TRACE(folder);
    std::snprintf(GameDirectory, sizeof GameDirectory, "%s", folder);
    TakeCalls();
    EXPECT_EQ(Save_DeleteDataFiles(DATA_FOLDER_GAME), -1);
    EXPECT_TRUE(TakeCalls().empty());
    char path[64];
    EXPECT_EQ(Save_MakeDataPath(DATA_FOLDER_GAME, path, sizeof path, "x.zrd"), -1);
  }
  std::snprintf(GameDirectory, sizeof GameDirectory, "%s", "\\GAME\\");
  ASSERT_EQ(Save_DeleteDataFiles(DATA_FOLDER_GAME), 0);
  EXPECT_EQ(mem_.Bytes("\\GAME\\C01001.ZRD"), nullptr);
  EXPECT_EQ(mem_.Bytes("\\GAME\\kounai.zrd"), nullptr);
  EXPECT_NE(mem_.Bytes("\\GAME\\t_mode.dat"), nullptr);
  EXPECT_NE(mem_.Bytes("\\GAME\\DATA1\\system.zrd"), nullptr);
  EXPECT_NE(mem_.Bytes("\\other.zrd"), nullptr);

  // "\GAME\MASTEREX\Msystem.zrd" has 6 + 9 + 11 = 26 characters, so 27 bytes with the terminator
  // just fit and 26 do not.
  char path[27];
  EXPECT_EQ(Save_MakeDataPath(6, path, sizeof path, "Msystem.zrd"), 0);
  EXPECT_STREQ(path, "\\GAME\\MASTEREX\\Msystem.zrd");
  EXPECT_EQ(Save_MakeDataPath(6, path, 26, "Msystem.zrd"), -1);
  EXPECT_EQ(Save_MakeDataPath(8, path, sizeof path, "x"), -1);
}

TEST_F(SaveSlotTest, SlotHelpers) {
  EXPECT_EQ(Save_SlotFileExists(0, 0), 0);
  SaveGameA();
  EXPECT_EQ(Save_SlotFileExists(1, 0), 1);
  EXPECT_EQ(Save_SlotFileExists(1, 1), -1);
  EXPECT_EQ(Save_SlotFileExists(9, 0), -1);

  SYSTEMTIME t;
  EXPECT_EQ(Save_GetSlotTime(1, &t), 0);
  // The memory layer dates its writes from January 2000, and a bound of 1999 leaves room for a
  // time zone behind UTC.
  EXPECT_GE(t.wYear, 1999);
  EXPECT_GE(t.wMonth, 1);
  EXPECT_EQ(Save_GetSlotTime(0, &t), -1);
  EXPECT_EQ(t.wYear, 0);
  EXPECT_EQ(Save_GetSlotTime(1, nullptr), -1);

  // Only school files are copied; a failed copy is shown and stops.
  mem_.AddFolder("\\GAME\\DATA4");
  mem_.Put("\\GAME\\DATA2\\c99999.zrd", {9});
  // The destination comes first: slot 3 is DATA4 and slot 1 is DATA2.
  ASSERT_EQ(Save_CopySchoolFiles(3, 1), 0);
  const Tree copied = mem_.Tree("\\GAME\\DATA4");
  // The five are the four school files and "c99999.zrd", which is copied for the form of its name
  // although its single byte is no school record.
  EXPECT_EQ(copied.size(), 5u);
  EXPECT_EQ(copied.count("C12000.ZRD"), 1u);
  EXPECT_EQ(copied.count("SYSTEM.ZRD"), 0u);
  rec_.fail = [](const std::string& op, const std::string& path) {
    return op == "CreateWrite" && path.find("C12000") != std::string::npos;
  };
  EXPECT_EQ(Save_CopySchoolFiles(3, 1), -1);
  EXPECT_EQ(test_save::SystemErrors().size(), 1u);

  EXPECT_EQ(Save_DeleteFile(1, "c99999.ZRD"), 0);
  EXPECT_EQ(mem_.Bytes("\\GAME\\DATA2\\C99999.ZRD"), nullptr);
  EXPECT_EQ(Save_DeleteFile(1, "c99999.ZRD"), 0);  // nothing to delete is no failure
  EXPECT_EQ(Save_DeleteFile(8, "x"), -1);
}

TEST_F(SaveSlotTest, TournamentModeListAndPeopleMaster) {
  ASSERT_EQ(Save_ReadTMode(), 0);
  TModeTable empty{};
  // Without a file the read succeeds and marks each state as empty; the other bytes are 0.
  std::memset(empty.states, TMODE_EMPTY, sizeof empty.states);
  EXPECT_EQ(BytesOf(Game_State().tmode), BytesOf(empty));

  Fill(&Game_State().tmode, sizeof(TModeTable), 3);
  const auto written = BytesOf(Game_State().tmode);
  ASSERT_EQ(Save_WriteTMode(), 0);
  const auto* file = mem_.Bytes("\\GAME\\T_MODE.DAT");
  ASSERT_NE(file, nullptr);
  // The file is eight bytes of magic and the table's 13572 bytes, with no length between them.
  EXPECT_EQ(file->size(), 8u + 13572u);
  EXPECT_EQ(std::string(file->begin(), file->begin() + 8), "ZRNTMODE");
  // The table is cleared so that the second read cannot pass on what was still in memory.
  std::memset(&Game_State().tmode, 0, sizeof(TModeTable));
  ASSERT_EQ(Save_ReadTMode(), 0);
  EXPECT_EQ(BytesOf(Game_State().tmode), written);

  // "MMKOUNAI.ZRD": the magic and the stream, no length.
  auto people = std::make_unique<KounaiTable>();
  Fill(people->data(), sizeof(KounaiTable), 4);
  ASSERT_EQ(Save_WriteKounaiMaster(DATA_FOLDER_GAME, people.get()), 0);
  const auto* master = mem_.Bytes("\\GAME\\MMKOUNAI.ZRD");
  ASSERT_NE(master, nullptr);
  EXPECT_EQ(std::string(master->begin(), master->begin() + 8), "ZRNKUNAI");
  auto back = std::make_unique<KounaiTable>();
  // Decoding starts after the eight bytes of magic and has to fill the table exactly.
  EXPECT_EQ(Lzw_Decompress(reinterpret_cast<std::uint8_t*>(back.get()), sizeof(KounaiTable), master->data() + 8,
                           static_cast<int>(master->size() - 8)),
            static_cast<int>(sizeof(KounaiTable)));
  EXPECT_EQ(BytesOf(*back), BytesOf(*people));
}

}  // namespace

namespace {

// A layer that cannot tell the size of a file.
class NoSizeLayer : public test_save::RecordingLayer {
 public:
  using RecordingLayer::RecordingLayer;
  // The memory layer gives the same answer when it cannot find the file behind a handle, so -1
  // means unknown and not empty.
  std::int64_t Size(Handle) override { return -1; }
};

TEST_F(SaveSlotTest, FilesOfUnknownSizeAreReadWhole) {
  SaveGameA();
  NoSizeLayer layer(mem_);
  DataFiles_SetLayer(&layer);
  ClearGame();
  const int loaded = Save_LoadGame(1);
  // The layer is a local object, and a failing ASSERT leaves the test at once, so the global
  // pointer is put back before the result is judged.
  DataFiles_SetLayer(&rec_);
  ASSERT_EQ(loaded, 0);
  EXPECT_TRUE(Snapshot() == ExpectedA());
}

}  // namespace
