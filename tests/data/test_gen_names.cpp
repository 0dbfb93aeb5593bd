/*
 * Checks how names are drawn, copied, looked up and loaded, using name lists written to a
 * temporary game folder. A test writes the lists, seeds the generator, calls the name function and
 * compares the text; since the generated text carries its row number, the result shows which row
 * was taken. Draws counts the random numbers a call uses, because an extra or a lost draw would
 * shift what is generated afterwards. Seed 0 leads to family row 39, boy row 559 and girl row 70,
 * and the tests that expect those rows must reseed before the call.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "data/names.h"
#include "media/path_util.h"
#include "media/random.h"
#include "platform/cp932.h"
#include "tests/data/test_gen_names_util.h"
#include "tests/data/test_gen_util.h"

namespace {

using gentest::Draws;
using gentest::NameFolder;

// A full field has no terminator, so the search for the end must stop at n.
std::string Field(const char* p, std::size_t n) { return std::string(p, strnlen(p, n)); }

// GoogleTest builds a new fixture object for each test, so a folder that one test removes or
// renames does not affect the next.
class GenNames : public ::testing::Test {
 protected:
  NameFolder folder_;
};

TEST_F(GenNames, SeedZeroBoyDrawsFamilyThenGivenRow) {
  folder_.WriteFull();
  Rand_Seed(0);
  char family[8], given[6], reading[14];
  int32_t fid = -1, gid = -1;
  EXPECT_EQ(Draws([&] { EXPECT_EQ(Gen_MakeName(family, given, reading, &fid, &gid, 0), 0); }), 2u);
  EXPECT_EQ(Field(family, 8), "F0039");
  EXPECT_EQ(Field(reading, 14), "R0039");
  // Row 39 is stored with id 39 + (5 << 11) = 10279, whose low 11 bits are 39.
  EXPECT_EQ(fid, 39);  // the id's high bits are masked off
  EXPECT_EQ(Field(given, 6), "B0559");
  EXPECT_EQ(gid, 559);
}

TEST_F(GenNames, SeedZeroGirlUsesTheGirlsListAndHasNoGivenId) {
  folder_.WriteFull();
  Rand_Seed(0);
  char family[8], given[6];
  int32_t fid = -1, gid = -1;
  EXPECT_EQ(Draws([&] { Gen_MakeName(family, given, nullptr, &fid, &gid, 1); }), 2u);
  EXPECT_EQ(Field(family, 8), "F0039");
  EXPECT_EQ(Field(given, 6), "G0070");
  // The row drawn is 70, yet the id comes back as 0; starting from -1 shows that it was written.
  EXPECT_EQ(gid, 0);
}

TEST_F(GenNames, FullFieldsAreCopiedWithoutTerminator) {
  folder_.WriteFull();
  folder_.SetFamily(39, "ABCDEFGH", "abcdefghijklmn");
  Rand_Seed(0);
  char family[9] = {}, given[6], reading[15] = {};
  // Marks the byte just past each field. A terminator written after 8 or 14 characters would
  // overwrite the mark.
  family[8] = '#';
  reading[14] = '#';
  Gen_MakeName(family, given, reading, nullptr, nullptr, 0);
  EXPECT_EQ(std::string(family, 9), "ABCDEFGH#");
  EXPECT_EQ(std::string(reading, 15), "abcdefghijklmn#");
}

TEST_F(GenNames, ShortListsWrapAndMissingListsGiveAFixedName) {
  folder_.Write(10, 100, 20);
  Rand_Seed(0);
  char family[8], given[6], reading[14];
  int32_t fid = -1, gid = -1;
  EXPECT_EQ(Draws([&] { Gen_MakeName(family, given, reading, &fid, &gid, 0); }), 2u);
  // The draw does not depend on the list length; the row is reduced afterwards, 39 % 10 = 9 and
  // 559 % 100 = 59.
  EXPECT_EQ(Field(family, 8), "F0009");  // row 39 of 10
  EXPECT_EQ(fid, 9);
  EXPECT_EQ(Field(given, 6), "B0059");  // row 559 of 100
  Rand_Seed(0);
  Gen_MakeName(family, given, nullptr, nullptr, nullptr, 1);
  EXPECT_EQ(Field(given, 6), "G0010");  // row 70 of 20

  folder_.Remove();
  Rand_Seed(0);
  // The two draws are made even without files, so the generator ends in the same state whether or
  // not the lists exist.
  EXPECT_EQ(Draws([&] { Gen_MakeName(family, given, reading, &fid, &gid, 0); }), 2u);
  EXPECT_EQ(Field(family, 8), std::string("山田"_sj));
  EXPECT_EQ(Field(reading, 14), std::string("ヤマダ"_sj));
  EXPECT_EQ(Field(given, 6), std::string("太郎"_sj));
  EXPECT_EQ(fid, 0);
  EXPECT_EQ(gid, 0);
  // Needs no reseeding, as the fixed name does not depend on the draw.
  Gen_MakeName(family, given, nullptr, nullptr, nullptr, 1);
  EXPECT_EQ(Field(given, 6), std::string("花子"_sj));
}

TEST_F(GenNames, CopyNameDrawsNothingAndLeavesTheReading) {
  folder_.WriteFull();
  char family[8], given[6], reading[14];
  std::memset(reading, 'x', sizeof reading);
  Rand_Seed(3);
  // The rows are given by the caller, and the last argument picks the list, 0 for boys and 1 for
  // girls.
  EXPECT_EQ(Draws([&] { EXPECT_EQ(Gen_CopyName(family, given, reading, 1234, 77, 0), 0); }), 0u);
  EXPECT_EQ(Field(family, 8), "F1234");
  EXPECT_EQ(Field(given, 6), "B0077");
  EXPECT_EQ(reading[0], 'x');
  Gen_CopyName(family, given, reading, 5, 200, 1);
  EXPECT_EQ(Field(given, 6), "G0200");
}

TEST_F(GenNames, FindFamilyName) {
  folder_.WriteFull();
  // Rows 12 and 40 share a reading, and the lower row is the answer. 0 stands both for row 0 and
  // for no match, which is also the result for the reading in the last row, 2001.
  folder_.SetFamily(40, "X", "DUP");
  folder_.SetFamily(12, "Y", "DUP");
  folder_.SetFamily(2001, "Z", "LAST");
  folder_.SetFamily(500, "W", "abcdefghijklmn");
  struct Case {
    const char* text;
    int row;
  } cases[] = {
      {"R0039", 39}, {"DUP", 12}, {"R0000", 0}, {"nothing", 0}, {"LAST", 0},
      {"abcdefghijklmn", 500}, {"abcdefghijklmnX", 0}, {"abcdefghijklm", 0}, {"", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(Gen_FindFamilyName(c.text), c.row) << c.text;
  folder_.Remove();
  EXPECT_EQ(Gen_FindFamilyName("R0039"), 0);
}

TEST_F(GenNames, FilesAreFoundWhateverTheirCase) {
  folder_.Write(5, 7, 3);
  namespace fs = std::filesystem;
  const fs::path root = folder_.root();
  // The folder is renamed first because the second rename uses its new path. Mname1 keeps its
  // spelling, so both forms are looked up.
  fs::rename(root / "MasterEX", root / "masterex");
  fs::rename(root / "masterex" / "Mname0.zrd", root / "masterex" / "MNAME0.ZRD");
  int32_t count = 0;
  EXPECT_TRUE(Master_LoadNames0(nullptr, &count));
  EXPECT_EQ(count, 5);
  EXPECT_TRUE(Master_LoadNames1(nullptr, &count));
  EXPECT_EQ(count, 7);
}

TEST_F(GenNames, LoadersReportSizeAndCountAndFailWithoutAFile) {
  folder_.Write(5, 7, 3);
  int32_t size = -1, count = -1;
  auto rows = Master_LoadNames0(&size, &count);
  ASSERT_TRUE(rows);
  // The size covers the rows alone, without the 12 bytes of tag and length before them.
  EXPECT_EQ(size, 5 * kFamilyNameRowSize);
  EXPECT_EQ(count, 5);
  rows = Master_LoadNames1(&size, &count);
  EXPECT_EQ(size, 7 * kBoyNameRowSize);
  EXPECT_EQ(count, 7);
  rows = Master_LoadNames2(nullptr, &count);
  EXPECT_EQ(count, 3);
  folder_.Remove();
  EXPECT_FALSE(Master_LoadNames2(&size, &count));
  EXPECT_EQ(size, 0);
  EXPECT_EQ(count, 0);
}

TEST(GenNamesRows, StoredLengthIsClampedToTheImage) {
  std::string image = "MAGICXYZ";
  auto with_length = [&](int32_t length, std::size_t body) {
    std::string s = image;
    s.append(reinterpret_cast<const char*>(&length), 4);
    s.append(body, 'a');
    return s;
  };
  struct Case {
    int32_t length;
    std::size_t body;
    int32_t size, count;
  } cases[] = {{16, 16, 16, 2}, {16, 20, 16, 2}, {100, 20, 20, 2}, {-5, 20, 0, 0}, {7, 7, 7, 0}, {0, 0, 0, 0}};
  for (const Case& c : cases) {
    const std::string s = with_length(c.length, c.body);
    int32_t size = -1, count = -1;
    auto rows = Names_ReadRows(reinterpret_cast<const uint8_t*>(s.data()), s.size(), 8, &size, &count);
    // An empty list still returns a buffer; only an image too short to hold the length, as below,
    // returns none.
    ASSERT_TRUE(rows);
    EXPECT_EQ(size, c.size) << c.length;
    EXPECT_EQ(count, c.count) << c.length;
  }
  int32_t size = -1, count = -1;
  EXPECT_FALSE(Names_ReadRows(reinterpret_cast<const uint8_t*>(image.data()), image.size(), 8, &size, &count));
  EXPECT_EQ(size, 0);
  EXPECT_EQ(count, 0);
}

TEST_F(GenNames, CacheKeepsTheListsForItsLifetime) {
  folder_.WriteFull();
  char family[8], given[6];
  {
    NameListCache cache;
    Rand_Seed(0);
    Gen_MakeName(family, given, nullptr, nullptr, nullptr, 0);
    folder_.Remove();
    // A nested cache must neither drop nor reload the lists the outer one holds, since the files
    // are gone by now.
    NameListCache inner;
    Rand_Seed(0);
    Gen_MakeName(family, given, nullptr, nullptr, nullptr, 0);
    EXPECT_EQ(Field(family, 8), "F0039");
    EXPECT_EQ(Field(given, 6), "B0559");
  }
  // Both caches have ended, so the lists are looked for again and the fixed name appears.
  Rand_Seed(0);
  Gen_MakeName(family, given, nullptr, nullptr, nullptr, 0);
  EXPECT_EQ(Field(family, 8), std::string("山田"_sj));
}

}  // namespace
