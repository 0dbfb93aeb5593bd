// School files: names, block layout, empty blocks, damaged data, the
// in-place flag update, the missing-file path and the director index.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "data/gen_players.h"
#include "data/gen_staff.h"
#include "data/school_file.h"
#include "media/random.h"
#include "platform/headless.h"
#include "platform/win_user.h"
#include "tests/data/test_save_fixture.h"

namespace {

using test_save::BytesOf;
using test_save::Fill;
using test_save::Notices;

// A school with its people, filled with a pattern.
struct Team {
  // The fixed tables have room for a full squad; a file holds only the part the school record
  // counts. The player table sits on the heap because it runs to 57,350 bytes, 50 records of
  // 1,147.
  SchoolRecord school{};
  DirectorRecord director{};
  ManagerTable managers{};
  std::unique_ptr<TeamBlock> players = std::make_unique<TeamBlock>();

  // The pattern goes in first and the number and count fields are set over it. The order matters:
  // a written file sizes its manager and player blocks from these counts, so pattern bytes left in
  // them would give blocks of arbitrary length. Each record takes its own seed, so a block stored
  // in another's place is noticed, and two teams built with the same arguments are equal byte for
  // byte.
  Team(int prefecture, int number, int first, int second, int third, int manager_count, std::uint32_t seed) {
    Fill(&school, sizeof school, seed);
    Fill(&director, sizeof director, seed + 1);
    Fill(managers.data(), sizeof managers, seed + 2);
    Fill(players->data(), sizeof(TeamBlock), seed + 3);
    school.prefecture = static_cast<U8>(prefecture);
    school.school = static_cast<U8>(number);
    school.first_years = static_cast<U8>(first);
    school.second_years = static_cast<U8>(second);
    school.third_years = static_cast<U8>(third);
    school.manager_count = static_cast<U8>(manager_count);
  }

  // Passes no flag byte, which the writer stores as 0 at offset 8. The caller picks the name
  // freely, so it has to agree with the prefecture and school numbers wherever a test later finds
  // the file through those numbers.
  int WriteOf(int folder, const char* name) const {
    return Save_WriteSchoolFileOf(1, folder, name, nullptr, school, director, managers.data(), players->data());
  }
};

// Works on files held in memory: a test writes a good file, takes its bytes with File, changes
// them, puts them back under the same path and reads them through the save code. Notices raised on
// the way are collected and compared as text.
class SchoolFileTest : public test_save::SaveTest {
 protected:
  // A missing file comes back as an empty vector, so a test that goes on to index the bytes has to
  // be sure the file was written.
  std::vector<std::uint8_t> File(const char* name) {
    const auto* b = mem_.Bytes(std::string("\\GAME\\") + name);
    return b ? *b : std::vector<std::uint8_t>{};
  }
  // Fills the image straight from bytes, so a test can look at the offset table and at the decoded
  // size of each block, which the reading calls do not hand back.
  std::unique_ptr<SchoolFileImage> Decode(const std::vector<std::uint8_t>& bytes) {
    auto image = std::make_unique<SchoolFileImage>();
    SchoolFile_Decode(bytes.data(), bytes.size(), *image);
    return image;
  }
  // Offset of block i's length field in a file written by this program.
  static std::size_t LengthAt(const std::vector<std::uint8_t>& f, int block) {
    std::size_t pos = SCHOOL_FILE_FIRST_BLOCK;
    for (int i = 0; i < block; ++i) pos += 4 + static_cast<std::uint32_t>(DataFiles_Le32(f.data() + pos));
    return pos;
  }
  // Stores the value low byte first, the order DataFiles_Le32 reads. Going through unsigned keeps
  // the shifts well defined for negative lengths: -1 becomes four bytes of 0xFF.
  static void SetLength(std::vector<std::uint8_t>& f, std::size_t at, std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i) f[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(u >> (8 * i));
  }
  std::vector<std::string> NoticeTexts() {
    std::vector<std::string> out;
    for (const auto& n : Notices()) out.push_back(n.text);
    return out;
  }
  // Holds for one-digit block numbers only, as the two zeros before the digit are fixed text; a
  // school file has four blocks.
  static std::string BlockText(int block) {
    return std::string("データに異常個所が見られます"_sj) + "\n code 00" + std::to_string(block);
  }
};

TEST_F(SchoolFileTest, NamesAreMadeAndParsedWithinTheirRanges) {
  char name[16];
  // The highest prefecture and school that are accepted; 49 and 250 below are the first ones
  // refused.
  ASSERT_EQ(Save_MakeSchoolFileName(name, sizeof name, 48, 249), 0);
  EXPECT_STREQ(name, "C48249.ZRD");
  ASSERT_EQ(Save_MakeSchoolFileName(name, sizeof name, 0, 7), 0);
  EXPECT_STREQ(name, "C00007.ZRD");
  EXPECT_EQ(Save_MakeSchoolFileName(name, sizeof name, 49, 0), -1);
  EXPECT_EQ(Save_MakeSchoolFileName(name, sizeof name, 0, 250), -1);
  EXPECT_EQ(Save_MakeSchoolFileName(name, sizeof name, -1, 0), -1);
  // "C01001.ZRD" has 10 characters, so the smallest buffer that can hold it is 11 bytes.
  EXPECT_EQ(Save_MakeSchoolFileName(name, 10, 1, 1), -1);  // no room for the terminator
  EXPECT_EQ(Save_MakeSchoolFileName(nullptr, 16, 1, 1), -1);

  struct Case {
    const char* name;
    int result, prefecture, school;
  } cases[] = {
      {"C48249.ZRD", 0, 48, 249}, {"c00000.zrd", 0, 0, 0},  {"C49000.ZRD", -1, 0, 0}, {"C00250.ZRD", -1, 0, 0},
      {"C4824", -1, 0, 0},       {"C482", -1, 0, 0},   {"CA8249.ZRD", -1, 0, 0}, {"", -1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both start at 99, a value no case expects, so the checks prove that the parser writes its
    // outputs on failure too. "C49000.ZRD" must leave 0 and 0, not the 49 it read.
    int p = 99;
    int s = 99;
    EXPECT_EQ(Save_ParseSchoolFileName(c.name, &p, &s), c.result);
    EXPECT_EQ(p, c.prefecture);
    EXPECT_EQ(s, c.school);
  }
}

TEST_F(SchoolFileTest, BlockSizesAndOffsetTableFollowTheSchoolRecord) {
  // Eight players (3 + 3 + 2) of 1,147 bytes make the 9,176 of block 4, and two managers of 58
  // bytes make the 116 of block 3.
  const Team team(48, 249, 3, 3, 2, 2, 11);
  ASSERT_EQ(team.WriteOf(DATA_FOLDER_GAME, "C48249.ZRD"), 0);
  const auto file = File("c48249.zrd");
  const auto image = Decode(file);
  ASSERT_TRUE(image->magic_ok);
  EXPECT_EQ(std::string(image->magic), "QORMELAN");
  EXPECT_EQ(file[8], 0);
  // The table describes the blocks at their decoded sizes, each after a 4-byte length: 25 + 4 +
  // 1198 = 1227, then + 4 + 85 = 1316, then + 4 + 116 = 1436. The stored streams differ in size,
  // which is why LengthAt walks the lengths and does not use this table.
  EXPECT_EQ(image->offsets[0], 25);
  EXPECT_EQ(image->offsets[1], 1227);
  EXPECT_EQ(image->offsets[2], 1316);
  EXPECT_EQ(image->offsets[3], 1436);
  EXPECT_EQ(image->decoded[0], 1198);
  EXPECT_EQ(image->decoded[1], 85);
  EXPECT_EQ(image->decoded[2], 116);
  EXPECT_EQ(image->decoded[3], 9176);
  EXPECT_EQ(std::memcmp(&image->school, &team.school, sizeof team.school), 0);
  EXPECT_EQ(std::memcmp(&image->director, &team.director, sizeof team.director), 0);
  EXPECT_EQ(std::memcmp(image->managers.data(), team.managers.data(), 116), 0);
  EXPECT_EQ(std::memcmp(image->players.data(), team.players->data(), 9176), 0);

  // Read through the system record's prefecture and school bytes: a
  // 50-player table gets 9,176 bytes, the rest keeps what it held.
  SystemRecord system{};
  system.prefecture = 48;
  system.school = 249;
  auto players = std::make_unique<TeamBlock>();
  std::memset(players->data(), 0xEE, sizeof(TeamBlock));
  ManagerTable managers;
  std::memset(managers.data(), 0xEE, sizeof managers);
  SchoolRecord school{};
  std::uint8_t flag = 9;
  // A first argument of 3 is refused before the valid call below. That call passes null for the
  // director, the way to leave a block out of the results.
  EXPECT_EQ(Save_ReadSchoolFileOf(3, DATA_FOLDER_GAME, &flag, &system, &school, nullptr, nullptr, nullptr), -1);
  ASSERT_EQ(Save_ReadSchoolFileOf(1, DATA_FOLDER_GAME, &flag, &system, &school, nullptr, managers.data(),
                                  players->data()),
            0);
  // The 9 set above has been replaced by the byte stored in the file.
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(BytesOf(school), BytesOf(team.school));
  EXPECT_EQ(std::memcmp(players->data(), team.players->data(), 9176), 0);
  for (int i = 8; i < TEAM_PLAYERS; ++i) {
    EXPECT_EQ((*players)[static_cast<std::size_t>(i)].index, 0xEE) << i;
  }
  EXPECT_EQ(managers[2].index_word, 0xEE);
  EXPECT_TRUE(Notices().empty());
}

TEST_F(SchoolFileTest, EmptyBlocksAreStoredWithLengthZeroAndReadSilently) {
  const Team team(5, 17, 0, 0, 0, 0, 21);
  ASSERT_EQ(team.WriteOf(DATA_FOLDER_GAME, "C05017.ZRD"), 0);
  auto file = File("C05017.ZRD");
  // Index 2 is the managers' block, the third. With no managers and no players the file ends 8
  // bytes after this point.
  const std::size_t l3 = LengthAt(file, 2);
  // Block 3 and block 4: a zero length each and nothing after them.
  ASSERT_EQ(file.size(), l3 + 8);
  EXPECT_EQ(DataFiles_Le32(file.data() + l3), 0);
  EXPECT_EQ(DataFiles_Le32(file.data() + l3 + 4), 0);

  ManagerTable managers;
  std::memset(managers.data(), 0xEE, sizeof managers);
  SchoolRecord school{};
  ASSERT_EQ(Save_ReadSchoolFile(DATA_FOLDER_GAME, "C05017.ZRD", nullptr, nullptr, &school, nullptr, managers.data(),
                                nullptr),
            0);
  EXPECT_EQ(BytesOf(school), BytesOf(team.school));
  EXPECT_EQ(managers[0].index_word, 0xEE);
  EXPECT_TRUE(Notices().empty());

  // A length of -1 with no body, as files of another writer hold, is an
  // empty block too; the blocks after it are still read.
  const Team other(5, 18, 1, 0, 0, 0, 22);
  ASSERT_EQ(other.WriteOf(DATA_FOLDER_GAME, "C05018.ZRD"), 0);
  file = File("C05018.ZRD");
  // This school has no managers, so the block already has length 0 and no body. Only the four
  // length bytes change, and the players' length still follows directly.
  SetLength(file, LengthAt(file, 2), -1);
  mem_.Put("\\GAME\\C05018.ZRD", file);
  PlayerRecord player{};
  ASSERT_EQ(Save_ReadSchoolFile(DATA_FOLDER_GAME, "C05018.ZRD", nullptr, nullptr, nullptr, nullptr, managers.data(),
                                &player),
            0);
  EXPECT_EQ(BytesOf(player), BytesOf((*other.players)[0]));
  EXPECT_EQ(managers[0].index_word, 0xEE);
  EXPECT_TRUE(Notices().empty());
}

TEST_F(SchoolFileTest, AWrongMagicIsFatalEvenWhenOnlyTheDirectorIsWanted) {
  const Team team(3, 4, 2, 2, 2, 1, 31);
  ASSERT_EQ(team.WriteOf(DATA_FOLDER_GAME, "C03004.ZRD"), 0);
  auto file = File("C03004.ZRD");
  file[7] = 'M';  // "QORMELAM"
  mem_.Put("\\GAME\\C03004.ZRD", file);

  DirectorRecord director;
  std::memset(&director, 0xEE, sizeof director);
  // Takes the 8 characters of the magic and a terminator. It is filled even when the magic is
  // wrong, while the director asked for stays untouched.
  char scratch[10];
  EXPECT_EQ(Save_ReadSchoolFile(DATA_FOLDER_GAME, "C03004.ZRD", scratch, nullptr, nullptr, &director, nullptr,
                                nullptr),
            -1);
  EXPECT_STREQ(scratch, "QORMELAM");
  ASSERT_EQ(Notices().size(), 1u);
  EXPECT_EQ(Notices()[0].kind, DataDamage::kFatal);
  EXPECT_EQ(Notices()[0].text, "データに異常個所が見られます\nゲームを終了します"_sj);
  EXPECT_EQ(director.level, 0xEE);

  Notices().clear();
  // The index is built for the user's prefecture, so it has to be 3 for C03004.ZRD to be opened.
  // The fatal result of that one file then fails the whole rebuild.
  Game_State().system.prefecture = 3;
  EXPECT_EQ(Save_ReadDirectorIndex(DATA_FOLDER_GAME), -1);
  ASSERT_EQ(Notices().size(), 1u);
  EXPECT_EQ(Notices()[0].kind, DataDamage::kFatal);
}

// Each case damages a fresh copy of one good file. Damage inside a block never fails the read: the
// call returns 0, the block's number is reported, and its record keeps what the caller had in it.
// A block counts as empty, with no report, when its length is negative.
TEST_F(SchoolFileTest, DamagedAndHostileBlocksAreReportedAndLeftOut) {
  const Team team(7, 8, 4, 4, 4, 3, 41);
  ASSERT_EQ(team.WriteOf(DATA_FOLDER_GAME, "C07008.ZRD"), 0);
  const auto good = File("C07008.ZRD");

  struct Case {
    const char* what;
    std::vector<std::uint8_t> (*mutate)(std::vector<std::uint8_t>);
    std::vector<int> reported;  // block numbers, in order
    bool school_read, director_read, players_read;
  };
  const Case cases[] = {
      {"a huge last length reads to the end of the file",
       [](std::vector<std::uint8_t> f) {
         // Works only because the players' block is the last one: the claimed size is cut to the
         // bytes that are left, and these hold the complete stream.
         SetLength(f, LengthAt(f, 3), 0x7FFFFFFF);
         return f;
       },
       {}, true, true, true},
      {"a director stream cut short",
       [](std::vector<std::uint8_t> f) {
         const std::size_t at = LengthAt(f, 1);
         // Claim one byte: the stream has no end code within it.
         const std::int32_t old = DataFiles_Le32(f.data() + at);
         SetLength(f, at, 1);
         // Keeps the single byte now claimed and removes the rest of the old stream, so the
         // managers' length follows at once. Without this the reader would take leftover stream
         // bytes for the next length, and blocks 3 and 4 would be damaged as well.
         f.erase(f.begin() + static_cast<std::ptrdiff_t>(at + 5),
                 f.begin() + static_cast<std::ptrdiff_t>(at + 4 + static_cast<std::size_t>(old)));
         return f;
       },
       {2}, true, false, true},
      {"the file ends inside the players' stream",
       [](std::vector<std::uint8_t> f) {
         f.resize(f.size() - 10);
         return f;
       },
       {4}, true, true, false},
      {"the file ends inside the managers' length",
       [](std::vector<std::uint8_t> f) {
         // Leaves two of the four length bytes. Neither the managers nor the players behind them
         // can be found, so both are reported.
         f.resize(LengthAt(f, 2) + 2);
         return f;
       },
       {3, 4}, true, true, false},
      {"a negative director length is an empty block",
       [](std::vector<std::uint8_t> f) {
         const std::size_t at = LengthAt(f, 1);
         const std::int32_t old = DataFiles_Le32(f.data() + at);
         SetLength(f, at, -7);
         // An empty block has no body, so the whole old stream goes and the next length moves up
         // to the place right after this one.
         f.erase(f.begin() + static_cast<std::ptrdiff_t>(at + 4),
                 f.begin() + static_cast<std::ptrdiff_t>(at + 4 + static_cast<std::size_t>(old)));
         return f;
       },
       {}, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Notices().clear();
    mem_.Put("\\GAME\\C07008.ZRD", c.mutate(good));
    SchoolRecord school;
    DirectorRecord director;
    auto players = std::make_unique<TeamBlock>();
    std::memset(&school, 0xEE, sizeof school);
    std::memset(&director, 0xEE, sizeof director);
    std::memset(players->data(), 0xEE, sizeof(TeamBlock));
    // The managers are not asked for, yet damage to block 3 is still expected in the notices: a
    // block is checked whether or not the caller wants it.
    ASSERT_EQ(Save_ReadSchoolFile(DATA_FOLDER_GAME, "C07008.ZRD", nullptr, nullptr, &school, &director, nullptr,
                                  players->data()),
              0);
    std::vector<std::string> expected;
    for (int b : c.reported) expected.push_back(BlockText(b));
    EXPECT_EQ(NoticeTexts(), expected);
    for (const auto& n : Notices()) EXPECT_EQ(n.kind, DataDamage::kBlock);
    EXPECT_EQ(BytesOf(school) == BytesOf(team.school), c.school_read);
    EXPECT_EQ(director.level == 0xEE, !c.director_read);
    if (c.director_read) {
      EXPECT_EQ(BytesOf(director), BytesOf(team.director));
    }
    // Twelve players, 4 + 4 + 4. A stream cut 10 bytes short yields none of them, not the ones
    // decoded up to the cut; the check on the first index below shows it.
    EXPECT_EQ(std::memcmp(players->data(), team.players->data(), 12 * sizeof(PlayerRecord)) == 0, c.players_read);
    if (!c.players_read) {
      EXPECT_EQ((*players)[0].index, 0xEE);
    }
  }
}

// A damage notice whose handler reads another school file whole, as a
// screen shown by the notice might.
struct NestedRead {
  SchoolRecord school{};
  std::unique_ptr<TeamBlock> players = std::make_unique<TeamBlock>();
  // 1 means the nested read has not run yet; the read itself gives 0 or -1.
  int result = 1;
};
// The handler is a plain function that gets only a kind and a text, so the test hands it the place
// for its results through this pointer.
NestedRead* g_nested = nullptr;
void ReadAnotherFileOnNotice(DataDamage kind, const char* text) {
  test_save::CollectNotice(kind, text);
  // Lets the nested read happen once. The result is stored only after that read returns, so the
  // nested file has to be undamaged: a notice from it would enter here again while the result is
  // still 1.
  if (g_nested && g_nested->result == 1) {
    g_nested->result = Save_ReadSchoolFile(DATA_FOLDER_GAME, "C07010.ZRD", nullptr, nullptr, &g_nested->school,
                                           nullptr, nullptr, g_nested->players->data());
  }
}

// The two teams differ in seed and in size, 12 players against 9, so blocks of the nested file
// that reached the outer read's results through a shared buffer would show up in the comparisons.
TEST_F(SchoolFileTest, AFileReadWhileADamagedBlockIsReportedLeavesTheFirstReadItsOwnBlocks) {
  const Team damaged(7, 8, 4, 4, 4, 3, 41);
  const Team other(7, 10, 3, 3, 3, 2, 77);
  ASSERT_EQ(damaged.WriteOf(DATA_FOLDER_GAME, "C07008.ZRD"), 0);
  ASSERT_EQ(other.WriteOf(DATA_FOLDER_GAME, "C07010.ZRD"), 0);
  auto file = File("C07008.ZRD");
  const std::size_t at = LengthAt(file, 1);  // the director's stream: one byte, no end code
  const std::int32_t old = DataFiles_Le32(file.data() + at);
  SetLength(file, at, 1);
  file.erase(file.begin() + static_cast<std::ptrdiff_t>(at + 5),
             file.begin() + static_cast<std::ptrdiff_t>(at + 4 + static_cast<std::size_t>(old)));
  mem_.Put("\\GAME\\C07008.ZRD", file);

  NestedRead nested;
  g_nested = &nested;
  const DamagedDataHandler previous = Save_SetDamagedDataHandler(&ReadAnotherFileOnNotice);
  SchoolRecord school;
  DirectorRecord director;
  auto players = std::make_unique<TeamBlock>();
  std::memset(&director, 0xEE, sizeof director);
  const int result = Save_ReadSchoolFile(DATA_FOLDER_GAME, "C07008.ZRD", nullptr, nullptr, &school, &director,
                                         nullptr, players->data());
  // Put back before the first ASSERT that can leave the test early; otherwise the global would go
  // on pointing at a local that is gone.
  Save_SetDamagedDataHandler(previous);
  g_nested = nullptr;

  ASSERT_EQ(result, 0);
  EXPECT_EQ(NoticeTexts(), std::vector<std::string>{BlockText(2)});
  ASSERT_EQ(nested.result, 0);
  EXPECT_EQ(BytesOf(nested.school), BytesOf(other.school));
  EXPECT_EQ(std::memcmp(nested.players->data(), other.players->data(), 9 * sizeof(PlayerRecord)), 0);
  EXPECT_EQ(BytesOf(school), BytesOf(damaged.school));
  EXPECT_EQ(director.level, 0xEE);
  EXPECT_EQ(std::memcmp(players->data(), damaged.players->data(), 12 * sizeof(PlayerRecord)), 0);
}

TEST_F(SchoolFileTest, TheDefaultNoticeOfADamagedBlockIsASystemModalErrorBox) {
  const Team team(7, 9, 1, 1, 1, 1, 51);
  ASSERT_EQ(team.WriteOf(DATA_FOLDER_GAME, "C07009.ZRD"), 0);
  auto file = File("C07009.ZRD");
  // With one player, one manager and the cut at the very end, only block 4 is damaged, so exactly
  // one box is expected.
  file.resize(file.size() - 3);
  mem_.Put("\\GAME\\C07009.ZRD", file);
  // Null selects the built-in handler, which shows a message box; the headless platform records it
  // in a log. The log is cleared on both sides of the test so that its entries don't mix with
  // another test's.
  Save_SetDamagedDataHandler(nullptr);
  platform::Headless_ClearMessageBoxLog();
  PlayerRecord player{};
  EXPECT_EQ(Save_ReadSchoolFile(DATA_FOLDER_GAME, "C07009.ZRD", nullptr, nullptr, nullptr, nullptr, nullptr, &player),
            0);
  const auto& log = platform::Headless_MessageBoxLog();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].caption, "ルーデン２"_sj);
  EXPECT_EQ(log[0].text, BlockText(4));
  EXPECT_EQ(log[0].style, static_cast<UINT>(MB_ICONERROR | MB_SYSTEMMODAL | MB_SETFOREGROUND));
  platform::Headless_ClearMessageBoxLog();
}

TEST_F(SchoolFileTest, AWrongMagicEndsTheProgramWithAFailureCode) {
  const Team team(7, 9, 1, 1, 1, 1, 51);
  ASSERT_EQ(team.WriteOf(DATA_FOLDER_GAME, "C07009.ZRD"), 0);
  auto file = File("C07009.ZRD");
  file[0] = 'X';
  mem_.Put("\\GAME\\C07009.ZRD", file);
  Save_SetDamagedDataHandler(nullptr);
  // The exit happens in a child process of the test, so the test program itself goes on. With the
  // collecting handler the same damage comes back as -1.
  EXPECT_EXIT(Save_ReadSchoolFile(DATA_FOLDER_GAME, "C07009.ZRD", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
              ::testing::ExitedWithCode(1), "");
}

TEST_F(SchoolFileTest, RewriteFlagZeroChangesOnlyTheFlagByteInPlace) {
  Team team(10, 20, 5, 5, 5, 2, 61);
  std::uint8_t flag = 0;
  // The file name comes from the school record, 10 and 20 giving C10020.ZRD. The sizes are given
  // by the caller, so the full tables are stored: 348 and 57,350 bytes, where the counts alone
  // would give 116 and 17,205.
  ASSERT_EQ(Save_UpdateSchoolFile(1, DATA_FOLDER_GAME, &flag, &team.school, 1198, &team.director, 85,
                                  team.managers.data(), 348, team.players->data(), 57350, 1),
            0);
  const auto before = File("C10020.ZRD");
  const auto image = Decode(before);
  EXPECT_EQ(image->decoded[2], 348);
  EXPECT_EQ(image->decoded[3], 57350);

  // Another seed changes every record, so if the update wrote more than the flag, the comparison
  // of the two files would show it.
  Team changed(10, 20, 5, 5, 5, 2, 62);
  flag = 7;
  // Drops the calls logged by the first write, so the counts below cover the in-place update
  // alone.
  TakeCalls();
  ASSERT_EQ(Save_UpdateSchoolFile(0, DATA_FOLDER_GAME, &flag, &changed.school, 1198, &changed.director, 85,
                                  changed.managers.data(), 348, changed.players->data(), 57350, 1),
            0);
  auto after = File("C10020.ZRD");
  ASSERT_EQ(after.size(), before.size());
  EXPECT_EQ(after[8], 7);
  // The new flag has been checked; setting the old one back lets a single comparison cover all the
  // other bytes.
  after[8] = before[8];
  EXPECT_EQ(after, before);
  const auto calls = TakeCalls();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "OpenWrite \\GAME\\C10020.ZRD"), 1);
  for (const auto& call : calls) EXPECT_EQ(call.find("CreateWrite"), std::string::npos) << call;

  // Rewrite flag 1 replaces the whole file through a temporary one.
  ASSERT_EQ(Save_UpdateSchoolFile(1, DATA_FOLDER_GAME, &flag, &changed.school, 1198, &changed.director, 85,
                                  changed.managers.data(), 348, changed.players->data(), 57350, 1),
            0);
  EXPECT_EQ(BytesOf(Decode(File("C10020.ZRD"))->director), BytesOf(changed.director));
  const auto replaced = TakeCalls();
  EXPECT_NE(std::find(replaced.begin(), replaced.end(), "Rename \\GAME\\C10020.ZRD.tmp -> \\GAME\\C10020.ZRD"),
            replaced.end());
}

TEST_F(SchoolFileTest, AMissingFileIsMadeWithAGeneratedTeamUnlessDefaultsAreOff) {
  Team team(12, 34, 0, 6, 6, 3, 71);
  team.school.strength = 3;
  team.school.founding = 0;
  // Starts the director at zero, so that the check further down can tell a generated director from
  // an untouched one.
  std::memset(&team.director, 0, sizeof team.director);

  // What the generators make after the same seed, in the same order.
  Team expected(12, 34, 0, 6, 6, 3, 71);
  expected.school = team.school;
  expected.director = team.director;
  Rand_Seed(4242);
  // The three generators draw from one random sequence. The order director, managers, players is
  // part of the result: in another order each would get different numbers.
  Gen_GenerateDirector(1, expected.school.strength, 0, expected.director, expected.school);
  Gen_GenerateManagers(0, expected.school.manager_count, expected.school, expected.director,
                       expected.managers.data());
  Gen_GeneratePlayers(kGenWholeTeam, 1, 1, expected.players->data(), expected.school, expected.director);

  // Makes sure the generator did something. Otherwise two zeroed directors would compare equal and
  // prove nothing.
  ASSERT_NE(BytesOf(expected.director), BytesOf(DirectorRecord{}));
  Rand_Seed(4242);
  std::uint8_t flag = 0;
  ASSERT_EQ(Save_UpdateSchoolFile(1, DATA_FOLDER_GAME, &flag, &team.school, 1198, &team.director, 85,
                                  team.managers.data(), 348, team.players->data(), 57350, 0),
            0);
  // The generated team goes into the caller's own records as well as into the file, so both are
  // compared.
  EXPECT_EQ(BytesOf(team.school), BytesOf(expected.school));
  EXPECT_EQ(BytesOf(team.director), BytesOf(expected.director));
  EXPECT_EQ(BytesOf(team.managers), BytesOf(expected.managers));
  EXPECT_EQ(BytesOf(*team.players), BytesOf(*expected.players));
  const auto image = Decode(File("C12034.ZRD"));
  EXPECT_EQ(BytesOf(image->director), BytesOf(expected.director));
  EXPECT_EQ(BytesOf(image->players), BytesOf(*expected.players));

  // With the no-defaults flag the given records are written as they are.
  Team plain(12, 35, 1, 1, 1, 1, 72);
  // The same arguments give the same bytes, so this keeps the records as they were before the
  // call.
  const Team copy(12, 35, 1, 1, 1, 1, 72);
  ASSERT_EQ(Save_UpdateSchoolFile(1, DATA_FOLDER_GAME, &flag, &plain.school, 1198, &plain.director, 85,
                                  plain.managers.data(), 348, plain.players->data(), 57350, 1),
            0);
  EXPECT_EQ(BytesOf(plain.director), BytesOf(copy.director));
  EXPECT_EQ(BytesOf(Decode(File("C12035.ZRD"))->director), BytesOf(copy.director));
}

TEST_F(SchoolFileTest, DirectorIndexTakesTheUsersPrefectureBelowSchool219Only) {
  // Schools 0 and 218 are the ends of the accepted range. School 230 is beyond it, and the fourth
  // file belongs to another prefecture.
  const Team a(12, 0, 1, 1, 1, 0, 81);
  const Team b(12, 218, 1, 1, 1, 0, 82);
  const Team c(12, 230, 1, 1, 1, 0, 83);
  const Team d(13, 5, 1, 1, 1, 0, 84);
  ASSERT_EQ(a.WriteOf(DATA_FOLDER_GAME, "C12000.ZRD"), 0);
  ASSERT_EQ(b.WriteOf(DATA_FOLDER_GAME, "C12218.ZRD"), 0);
  ASSERT_EQ(c.WriteOf(DATA_FOLDER_GAME, "C12230.ZRD"), 0);
  ASSERT_EQ(d.WriteOf(DATA_FOLDER_GAME, "C13005.ZRD"), 0);
  GameState& g = Game_State();
  g.system.prefecture = 12;
  // The expected index is zero except for entries 0 and 218, so the rebuild has to clear the
  // entries of schools that have no file and not just leave them.
  std::memset(g.director_index.data(), 0xEE, sizeof g.director_index);
  // What lies after the index (an entry 230 would land in it) stays as it is.
  Fill(&g.school_db[0][0], 12 * sizeof(SchoolRecord), 85);
  const std::vector<std::uint8_t> after(reinterpret_cast<const std::uint8_t*>(&g.school_db[0][0]),
                                        reinterpret_cast<const std::uint8_t*>(&g.school_db[0][12]));
  ASSERT_EQ(Save_ReadDirectorIndex(DATA_FOLDER_GAME), 0);
  DirectorIndex expected{};
  expected[0] = a.director;
  expected[218] = b.director;
  EXPECT_EQ(BytesOf(g.director_index), BytesOf(expected));
  EXPECT_EQ(std::vector<std::uint8_t>(reinterpret_cast<const std::uint8_t*>(&g.school_db[0][0]),
                                      reinterpret_cast<const std::uint8_t*>(&g.school_db[0][12])),
            after);

  // A school file whose name does not parse stops the rebuild.
  mem_.Put("\\GAME\\C49001.ZRD", File("C12000.ZRD"));
  EXPECT_EQ(Save_ReadDirectorIndex(DATA_FOLDER_GAME), -1);
}

TEST_F(SchoolFileTest, RawBlocksAreWrittenAtTheFilePosition) {
  const Team team(1, 2, 1, 0, 0, 0, 91);
  DataFileLayer& fs = DataFiles_Layer();
  DataFileLayer::Handle f = fs.CreateWrite("\\GAME\\raw.bin");
  ASSERT_NE(f, nullptr);
  ASSERT_TRUE(fs.Write(f, "QORMELAN", 8));
  const std::uint8_t flag = 3;
  // The managers have a size but no data. A null pointer leaves out the block together with its
  // length, unlike a school file, where an empty block still has a length of 0.
  const SchoolBlocks blocks{{&team.school, &team.director, nullptr, team.players->data()},
                            {1198, 85, 348, 1147}};
  ASSERT_EQ(Save_WriteSchoolBlocksRaw(f, &flag, nullptr, blocks), 0);
  fs.Close(f);
  const auto* bytes = mem_.Bytes("\\GAME\\raw.bin");
  ASSERT_NE(bytes, nullptr);
  // The 8 bytes written by hand come first, then the flag and three blocks with their lengths,
  // stored unpacked. The players' length therefore stands right after the director, at 13 + 1198 +
  // 4 + 85 = 1300.
  ASSERT_EQ(bytes->size(), 8u + 1 + 4 + 1198 + 4 + 85 + 4 + 1147);
  EXPECT_EQ((*bytes)[8], 3);
  EXPECT_EQ(DataFiles_Le32(bytes->data() + 9), 1198);
  EXPECT_EQ(std::memcmp(bytes->data() + 13, &team.school, 1198), 0);
  EXPECT_EQ(DataFiles_Le32(bytes->data() + 13 + 1198 + 4 + 85), 1147);
}

}  // namespace
