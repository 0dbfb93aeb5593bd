// The other schools' yearly update on a game folder in memory: which files
// count and in which order, the user's school left alone, each file
// replaced whole, the four modes, and the notice and updating flag undone
// on every return.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "data/school_file.h"
#include "media/random.h"
#include "season/calendar/other_schools.h"
#include "tests/data/test_save_fixture.h"
#include "tests/season/recording_services.h"

namespace {

// Lists a folder's files in the reverse of the memory layer's order, so the
// update's own ordering shows.
class ReversedListing : public test_save::RecordingLayer {
 public:
  using RecordingLayer::RecordingLayer;
  std::vector<std::string> ListFiles(const std::string& folder, const std::string& pattern) override {
    std::vector<std::string> names = RecordingLayer::ListFiles(folder, pattern);
    std::reverse(names.begin(), names.end());
    return names;
  }
};

// flag_held starts true and is combined with AND on each text change, so a single text set while
// the updating flag is not 1 leaves it false for good.
struct NoticeLog {
  int opened = 0, closed = 0, refreshed = 0;
  bool flag_held = true;
  std::vector<std::string> texts;
};
// Points at the running fixture's log_, set in SetUp and cleared in TearDown. The services below
// use it without a null check, so they may be called only between the two.
NoticeLog* g_log = nullptr;
// A made-up handle that is compared and never used as a window. The update has to hand back the
// value it got from OpenProgressNotice.
HWND const kNotice = reinterpret_cast<HWND>(0x4321);

// The notice and the refresh, counted; the update's texts as they are.
class NoticeServices : public seasontest::RecordingServices {
 public:
  HWND OpenProgressNotice(const MessageRequest& request, int, int) override {
    ++g_log->opened;
    // The opening text lands at texts[0], so the progress lines start at index 1.
    g_log->texts.push_back(request.script[0].text);
    return kNotice;
  }
  void SetMessageText(HWND notice, const char* text) override {
    EXPECT_EQ(notice, kNotice);
    g_log->flag_held = g_log->flag_held && OtherSchoolsUpdating == 1;
    g_log->texts.push_back(text);
  }
  void CloseMessage(HWND notice) override {
    EXPECT_EQ(notice, kNotice);
    ++g_log->closed;
  }
  void RefreshPrefectureSchools() override { ++g_log->refreshed; }
};

class OtherSchoolsTest : public test_save::SaveTest {
 protected:
  void SetUp() override {
    SaveTest::SetUp();
    // Set after the base SetUp so that the reversed listing is the layer in force while the test
    // runs.
    DataFiles_SetLayer(&listing_);
    g_log = &log_;
    GameState& g = Game_State();
    g.system.prefecture = 12;
    // Together with prefecture 12 this makes C12034.ZRD the user's own file.
    g.system.school = 34;
    // A fixed seed keeps the random parts of the update the same from run to run.
    Rand_Seed(9);
  }
  void TearDown() override {
    g_log = nullptr;
    SaveTest::TearDown();
  }

  // A school with players of the given grades and managers of the given
  // grades, written as "C<pp><sss>.ZRD".
  void WriteSchool(int prefecture, int number, const std::vector<int>& grades, const std::vector<int>& manager_grades) {
    SchoolRecord s{};
    DirectorRecord d{};
    ManagerTable m{};
    TeamBlock p{};
    s.prefecture = static_cast<U8>(prefecture);
    s.school = static_cast<U8>(number);
    // The new-year test depends on this 1: the first April clears it and does not count the year
    // as unused, and only later Aprils count.
    s.reserved_2 = 1;
    for (std::size_t i = 0; i < grades.size(); ++i) {
      p[i].index = static_cast<U8>(i);
      // Grades are given as 1 to 3 and stored from 0, so a third-year is stored as 2.
      Player_SetYear(p[i], static_cast<unsigned>(grades[i] - 1));
      // A maximum of 12 over a current value of 3 leaves room to grow, which the growth mode
      // checks for.
      p[i].contact_max = 12;
      p[i].contact = 3;
      // Picks the school's counter for this grade so that the totals agree with the player
      // records. Grades {1, 1, 2, 3, 3} give 2, 1 and 2. Anything other than 1 or 2 counts as a
      // third-year.
      U8& count = grades[i] == 1 ? s.first_years : (grades[i] == 2 ? s.second_years : s.third_years);
      ++count;
    }
    for (std::size_t i = 0; i < manager_grades.size(); ++i) {
      m[i].index_word = static_cast<U8>(i);
      Manager_SetYear(m[i], static_cast<unsigned>(manager_grades[i] - 1));
    }
    s.manager_count = static_cast<U8>(manager_grades.size());
    WriteRecords(Name(prefecture, number), s, d, m, p);
  }

  // Returns void because ASSERT_EQ needs that. A failed write ends this helper, not the test that
  // called it.
  static void WriteRecords(const std::string& name, const SchoolRecord& s, const DirectorRecord& d,
                           const ManagerTable& m, const TeamBlock& p) {
    ASSERT_EQ(Save_WriteSchoolFileOf(1, DATA_FOLDER_GAME, name.c_str(), nullptr, s, d, m.data(), p.data()), 0);
  }

  static std::string Name(int prefecture, int number) {
    // A name such as C12034.ZRD takes 10 characters and the terminator, so 16 bytes are enough.
    char name[16];
    Save_MakeSchoolFileName(name, sizeof name, prefecture, number);
    return name;
  }

  struct Read {
    SchoolRecord school{};
    DirectorRecord director{};
    ManagerTable managers{};
    TeamBlock players{};
  };
  static Read ReadBack(const std::string& name) {
    Read r;
    // EXPECT rather than ASSERT, since a function that returns a value cannot use the fatal form.
    // After a failed read the test goes on with whatever the records hold.
    EXPECT_EQ(Save_ReadSchoolFile(DATA_FOLDER_GAME, name.c_str(), nullptr, nullptr, &r.school, &r.director,
                                  r.managers.data(), r.players.data()),
              0)
        << name;
    return r;
  }

  std::vector<std::uint8_t> Bytes(const std::string& name) const {
    const std::vector<std::uint8_t>* b = mem_.Bytes("\\GAME\\" + name);
    // A missing file gives an empty vector, which is how the tests recognise a deleted school.
    return b ? *b : std::vector<std::uint8_t>{};
  }

  // The game-folder files opened for reading or renamed into place, in order.
  std::vector<std::string> Touched() const {
    std::vector<std::string> out;
    for (const std::string& c : listing_.calls) {
      // rfind with position 0 is a prefix test. Other recorded calls, such as listings, are left
      // out of the comparison.
      if (c.rfind("OpenRead ", 0) == 0 || c.rfind("Rename ", 0) == 0 || c.rfind("Delete ", 0) == 0) out.push_back(c);
    }
    return out;
  }

  // Built on mem_ of the base class, which is constructed before this member, so both views share
  // one set of files.
  ReversedListing listing_{mem_};
  NoticeLog log_;
  NoticeServices services_;
};

TEST_F(OtherSchoolsTest, FilesGoInByteOrderOfTheirNamesAndOnlySchoolFileNamesCount) {
  WriteSchool(12, 1, {2, 3}, {1});
  WriteSchool(12, 0, {2, 3}, {1});
  WriteSchool(5, 3, {2, 3}, {1});
  WriteSchool(12, 34, {2, 3}, {1});  // the user's own
  const std::vector<std::uint8_t> own = Bytes("C12034.ZRD");
  // Two of these, C99000 and C12250, have the right form but numbers out of range, so they count
  // in the total of six without being opened. The others have a wrong length or a letter among the
  // digits and are not counted.
  for (const char* junk : {"C1200.ZRD", "C12A00.ZRD", "C99000.ZRD", "C12250.ZRD", "C120000.ZRD"}) {
    mem_.Put(std::string("\\GAME\\") + junk, Bytes("C12000.ZRD"));
  }
  // Drops what the setup recorded, so the list below holds the update's own calls.
  listing_.calls.clear();

  EXPECT_EQ(Cal_UpdateOtherSchools(DATA_FOLDER_GAME, OTHER_SCHOOLS_GROWTH), 0);

  // Each school is finished, up to the rename of its temporary file, before the next is opened.
  const std::vector<std::string> expected = {
      "OpenRead \\GAME\\C05003.ZRD", "Rename \\GAME\\C05003.ZRD.tmp -> \\GAME\\C05003.ZRD",
      "OpenRead \\GAME\\C12000.ZRD", "Rename \\GAME\\C12000.ZRD.tmp -> \\GAME\\C12000.ZRD",
      "OpenRead \\GAME\\C12001.ZRD", "Rename \\GAME\\C12001.ZRD.tmp -> \\GAME\\C12001.ZRD",
  };
  EXPECT_EQ(Touched(), expected);
  EXPECT_EQ(Bytes("C12034.ZRD"), own);
  // Six names have the school-file form; the last line counts them all.
  ASSERT_EQ(log_.texts.size(), 7u);
  // Both numbers are padded to three places. The user's own school and the two out-of-range names
  // move the count on as well.
  EXPECT_NE(log_.texts[1].find("  1 /   6"), std::string::npos);
  EXPECT_NE(log_.texts[6].find("  6 /   6"), std::string::npos);
  EXPECT_TRUE(log_.flag_held);
  EXPECT_EQ(OtherSchoolsUpdating, 0);
  EXPECT_EQ(log_.opened, 1);
  EXPECT_EQ(log_.closed, 1);
  EXPECT_EQ(log_.refreshed, 1);
}

TEST_F(OtherSchoolsTest, AFailedWriteLeavesTheOldFileAndTheUpdateGoesOn) {
  WriteSchool(12, 0, {2, 3}, {1});
  WriteSchool(12, 1, {2, 3}, {1});
  const std::vector<std::uint8_t> before = Bytes("C12000.ZRD");
  const std::vector<std::uint8_t> other_before = Bytes("C12001.ZRD");
  // Fails just the last step for C12000, when the new contents are already in the temporary file.
  listing_.fail = [](const std::string& op, const std::string& path) {
    return op == "Rename" && path.find("C12000.ZRD.tmp") != std::string::npos;
  };
  // The result is still 0: one school's failed write is not a failure of the whole update.
  EXPECT_EQ(Cal_UpdateOtherSchools(DATA_FOLDER_GAME, OTHER_SCHOOLS_GRADUATION), 0);
  // Removed before the read-back so that the hook has no part in the checks.
  listing_.fail = nullptr;
  EXPECT_EQ(Bytes("C12000.ZRD"), before);
  EXPECT_NE(Bytes("C12001.ZRD"), other_before);
  EXPECT_EQ(ReadBack("C12001.ZRD").school.third_years, 0);
  EXPECT_EQ(log_.closed, 1);
}

TEST_F(OtherSchoolsTest, TheFourModes) {
  // Established school of the prefecture: first-years 2, second 1, third 2;
  // five managers, one of them a third-year.
  const std::vector<int> grades = {1, 1, 2, 3, 3};
  const std::vector<int> manager_grades = {1, 2, 3, 1, 2};

  {  // 0: the third-years leave.
    WriteSchool(12, 0, grades, manager_grades);
    ASSERT_EQ(Cal_UpdateOtherSchools(DATA_FOLDER_GAME, OTHER_SCHOOLS_GRADUATION), 0);
    const Read r = ReadBack("C12000.ZRD");
    // Five players less two third-years leave 3, and five managers less one leave 4.
    EXPECT_EQ(School_PlayerCount(r.school), 3);
    EXPECT_EQ(r.school.third_years, 0);
    EXPECT_EQ(r.school.manager_count, 4);
    EXPECT_EQ(r.school.founding, 1);
  }
  {  // 1: an intake of first-years; five managers gain exactly one.
    // Written without first-years, so those found afterwards must come from the intake. This also
    // replaces the file left by the previous block.
    WriteSchool(12, 0, {2, 3, 3}, manager_grades);
    ASSERT_EQ(Cal_UpdateOtherSchools(DATA_FOLDER_GAME, OTHER_SCHOOLS_INTAKE), 0);
    const Read r = ReadBack("C12000.ZRD");
    EXPECT_GT(r.school.first_years, 0);
    EXPECT_EQ(r.school.second_years, 1);
    EXPECT_EQ(r.school.manager_count, 6);
  }
  {  // 2: a season of growth.
    WriteSchool(12, 0, grades, manager_grades);
    ASSERT_EQ(Cal_UpdateOtherSchools(DATA_FOLDER_GAME, OTHER_SCHOOLS_GROWTH), 0);
    const Read r = ReadBack("C12000.ZRD");
    int grown = 0;
    // Counts the players whose contact rose above the 3 they were written with. One is enough, as
    // growth depends on the draws.
    for (int i = 0; i < 5; ++i) grown += r.players[static_cast<std::size_t>(i)].contact > 3 ? 1 : 0;
    EXPECT_GT(grown, 0);
    EXPECT_EQ(School_PlayerCount(r.school), 5);
  }
  {  // 3: a new school year; a school of another prefecture unused for two
     // Aprils is deleted at the second.
    WriteSchool(12, 0, {1, 1, 2}, {1});
    WriteSchool(5, 3, {1, 2}, {1});
    ASSERT_EQ(Cal_UpdateOtherSchools(DATA_FOLDER_GAME, OTHER_SCHOOLS_NEW_YEAR), 0);
    const Read r = ReadBack("C12000.ZRD");
    // Everyone moves up a year: grades {1, 1, 2} become {2, 2, 3}, and no new first-years join in
    // this mode.
    EXPECT_EQ(r.school.first_years, 0);
    EXPECT_EQ(r.school.second_years, 2);
    EXPECT_EQ(r.school.third_years, 1);
    EXPECT_EQ(r.school.reserved_2, 0);
    EXPECT_EQ(Rec_U16(r.school, 1037), 0);  // own prefecture: not counted
    const Read far = ReadBack("C05003.ZRD");
    EXPECT_EQ(far.school.reserved_2, 0);
    EXPECT_EQ(Rec_U16(far.school, 1037), 0);  // it took part this year

    // Second April: reserved_2 is now 0, so the year counts as unused and the word at 1037 goes
    // from 0 to 1. The third run then deletes the file.
    ASSERT_EQ(Cal_UpdateOtherSchools(DATA_FOLDER_GAME, OTHER_SCHOOLS_NEW_YEAR), 0);
    EXPECT_EQ(Rec_U16(ReadBack("C05003.ZRD").school, 1037), 1);
    ASSERT_EQ(Cal_UpdateOtherSchools(DATA_FOLDER_GAME, OTHER_SCHOOLS_NEW_YEAR), 0);
    EXPECT_TRUE(Bytes("C05003.ZRD").empty());
    EXPECT_FALSE(Bytes("C12000.ZRD").empty());
  }
}

TEST_F(OtherSchoolsTest, AFolderThatCannotBeFormedClosesTheNoticeAndReleasesTheTimer) {
  WriteSchool(12, 0, {2}, {});
  listing_.calls.clear();
  // Without a game directory no path can be built. The notice is already open by then, so this
  // return has to close it and clear the flag itself.
  GameDirectory[0] = '\0';
  EXPECT_EQ(Cal_UpdateOtherSchools(DATA_FOLDER_GAME, OTHER_SCHOOLS_NEW_YEAR), -1);
  EXPECT_EQ(OtherSchoolsUpdating, 0);
  EXPECT_EQ(log_.opened, 1);
  EXPECT_EQ(log_.closed, 1);
  EXPECT_EQ(log_.refreshed, 0);
  // The return comes before any file call, even the listing.
  EXPECT_TRUE(listing_.calls.empty());
}

TEST_F(OtherSchoolsTest, AFolderWithOnlyTheUsersSchoolTouchesNothing) {
  WriteSchool(12, 34, {2, 3}, {1});
  listing_.calls.clear();
  EXPECT_EQ(Cal_UpdateOtherSchools(DATA_FOLDER_GAME, OTHER_SCHOOLS_NEW_YEAR), 0);
  EXPECT_TRUE(Touched().empty());
  // The opening text and one progress line: the own school is counted although its file is not
  // opened.
  ASSERT_EQ(log_.texts.size(), 2u);
  EXPECT_NE(log_.texts[1].find("  1 /   1"), std::string::npos);
}

TEST(OtherSchoolNames, ParseKeepsToThePrefecturesAndSchoolsOfTheGame) {
  struct Case {
    const char* name;
    int result, prefecture, school;
  };
  // The accepted rows reach prefecture 48 and school 219, while 49, 0 and school 220 are refused.
  // Lower case is accepted.
  const Case cases[] = {{"C12034.ZRD", 0, 12, 34},  {"C48219.ZRD", 0, 48, 219}, {"C49000.ZRD", -1, 0, 0},
                        {"C00220.ZRD", -1, 0, 0},   {"C1203.ZRD", -1, 0, 0},    {"C12034.ZRDX", -1, 0, 0},
                        {"D12034.ZRD", -1, 0, 0},   {"C12 34.ZRD", -1, 0, 0},   {"c05003.zrd", 0, 5, 3}};
  for (const Case& c : cases) {
    // Starting from 7 shows that a refused name sets both outputs to 0 rather than leaving them as
    // they were.
    int p = 7, s = 7;
    EXPECT_EQ(Cal_ParseSchoolFileName(c.name, &p, &s), c.result) << c.name;
    EXPECT_EQ(p, c.prefecture) << c.name;
    EXPECT_EQ(s, c.school) << c.name;
  }
}

}  // namespace
