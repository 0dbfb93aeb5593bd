// The HTML result page: byte-exact pages of two records against their
// goldens, the points of the page the goldens hold, the file's name, and
// the file written whole (the same minute replaced, a read-only game
// folder's overlay, a failing write leaving nothing).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "data/data_files.h"
#include "kekka_fixtures.h"
#include "matchui/kekka_html.h"
#include "media/path_util.h"
#include "platform/cp932.h"
#include "platform/headless.h"
#include "platform/paths.h"
#include "tests/data/html_tags.h"

namespace {

namespace fs = std::filesystem;

std::string ReadHost(const fs::path& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// The page against its golden (ZRN_UPDATE_GOLDEN=1 writes the golden).
void ExpectGolden(const std::string& page, const char* name) {
  const fs::path golden = fs::path(ZRN_GOLDEN_DIR) / name;
  if (std::getenv("ZRN_UPDATE_GOLDEN")) {
    std::ofstream(golden, std::ios::binary) << page;
    return;
  }
  const std::string want = ReadHost(golden);
  ASSERT_FALSE(want.empty()) << golden;
  EXPECT_TRUE(page == want) << name << " differs from its golden (" << page.size() << " bytes, golden " << want.size()
                            << ")";
}

std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

std::string Sjis(const char* utf8) { return cp932::FromUtf8(utf8); }

TEST(KekkaHtml, WalkOffPage) {
  const std::string page = Kekka_BuildHtml(kekkatest::WalkOff());
  ExpectGolden(page, "kekka_walkoff.html");
  // Shift-JIS throughout, declared right after <head>; the school batting
  // second named first.
  EXPECT_EQ(page.rfind("<html>\n<head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=Shift_JIS\">"
                       "<title>",
                       0),
            0u);
  EXPECT_NE(page.find(Sjis("　南川商業　対　北山高校　")), std::string::npos);
  // Row 4's last cell: the 3 runs of the walk-off.
  const std::size_t row4 = page.find(Sjis("<B>南川商業</B>"));
  ASSERT_NE(row4, std::string::npos);
  EXPECT_NE(page.find("<B>3X</B></FONT></TD>\n<!--------", row4), std::string::npos);
  // The batted-around 6th of the first team: its numeral over the first
  // column and one empty heading cell after it.
  EXPECT_NE(page.find(Sjis("<FONT SIZE=2 COLOR=\"BLACK\">六</FONT></TD>\n     <TD NOWRAP ALIGN=\"CENTER\"><FONT SIZE=2>"
                           "<BR></TD>     <TD NOWRAP ALIGN=\"CENTER\"><FONT SIZE=2 COLOR=\"BLACK\">七")),
            std::string::npos);
  // The batting totals: at-bats 3+4+5+3+4+5+3+4+5 = 36 and 12 steals in
  // half-width digits, home runs 2 in full width.
  const std::size_t totals = page.find(Sjis("合計"));
  ASSERT_NE(totals, std::string::npos);
  EXPECT_NE(page.find(">36</font>", totals), std::string::npos);
  // Pitching: the loser's and the winner's marks, thirds and the capped
  // pitch count.
  EXPECT_EQ(Count(page, Sjis("<font color=\"#000000\">勝</font></div></td>")), 1u);
  EXPECT_EQ(Count(page, Sjis("<font color=\"#000000\">敗</font></div></td>")), 1u);
  EXPECT_NE(page.find(Sjis("７ 1/3")), std::string::npos);
  EXPECT_NE(page.find(Sjis("０ 0/3")), std::string::npos);
  EXPECT_NE(page.find(">255<"), std::string::npos);
  EXPECT_EQ(page.substr(page.size() - 15), "</body></html>\n");
}

TEST(KekkaHtml, DrawnTwelveInningPage) {
  const std::string page = Kekka_BuildHtml(kekkatest::Draw());
  ExpectGolden(page, "kekka_draw.html");
  // The school named <b>&" is escaped wherever it is written.
  EXPECT_EQ(page.find("<b>&\""), std::string::npos);
  EXPECT_EQ(Count(page, "&lt;b&gt;&amp;&quot;"), 5u);  // heading, line score, scorecard, batting, pitching
  // The inning header: 一 .. 九, 十, 十一, 十二, then the totals.
  std::string header;
  for (const char* n : {"一", "二", "三", "四", "五", "六", "七", "八", "九", "十", "十一", "十二"}) {
    header += Sjis("     <TD NOWRAP ALIGN=\"CENTER\"><FONT COLOR=\"WHITE\"><B>") + Sjis(n) + "</B></FONT></TD>\n";
  }
  header += Sjis("     <TD NOWRAP ALIGN=\"CENTER\"><FONT COLOR=\"WHITE\"><B>計</B></FONT></TD>\n");
  EXPECT_NE(page.find(header), std::string::npos);
  // No walk-off mark, no pitcher of record.
  EXPECT_EQ(page.find("X</B>"), std::string::npos);
  EXPECT_EQ(page.find(Sjis("Ｘ")), std::string::npos);
  EXPECT_EQ(Count(page, Sjis("<font color=\"#000000\">勝")), 0u);
  EXPECT_EQ(Count(page, Sjis("<font color=\"#000000\">敗")), 0u);
  // Twelve batting rows for the first team and its scorecard rows.
  EXPECT_EQ(Count(page, Sjis("BGCOLOR=\"BLACK\"><FONT SIZE=2 COLOR=\"WHITE\">12</FONT>")), 1u);
}

TEST(KekkaHtml, AnUnplayedLastHalfIsMarkedX) {
  MatchResultRecord r = kekkatest::WalkOff();
  r.team[1].runs[8] = 0;
  const std::string page = Kekka_BuildHtml(r);
  EXPECT_NE(page.find(Sjis("<B>Ｘ</B></FONT></TD>\n<!--------")), std::string::npos);
}

TEST(KekkaHtml, FileNames) {
  EXPECT_EQ(Kekka_HtmlFileName(true, 7, 3, 9, 5), "html\\net-7-3--9-5.html");
  EXPECT_EQ(Kekka_HtmlFileName(false, 7, 3, 9, 5), "html\\7-3--9-5.html");
  EXPECT_EQ(Kekka_HtmlFileName(false, 12, 31, 23, 59), "html\\12-31--23-59.html");
}

// A game folder in a temporary directory, the clock at July 3, 9:05.
class KekkaExport : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Headless_Reset();
    SYSTEMTIME t{};
    t.wYear = 2026;
    t.wMonth = 7;
    t.wDay = 3;
    t.wHour = 9;
    t.wMinute = 5;
    platform::Headless_SetLocalTimeBase(t);
    root_ = fs::path(::testing::TempDir()) / ("kekka_export_" + std::to_string(::getpid()));
    fs::remove_all(root_);
    game_ = root_ / "game";
    fs::create_directories(game_ / "html" / "img");
    std::ofstream(game_ / "html" / "img" / "ed_bg1a.jpg", std::ios::binary) << "tile";
    UseFolder(game_);
  }
  void TearDown() override {
    platform::Path_ClearOverlay();
    DataFiles_SetLayer(nullptr);
    GameDirectory[0] = 0;
    fs::remove_all(root_);
    platform::Headless_Reset();
  }
  static void UseFolder(const fs::path& folder) {
    std::snprintf(GameDirectory, sizeof GameDirectory, "%s\\", platform::Path_ToProgram(folder.string()).c_str());
  }
  static std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    if (!fs::exists(folder)) return names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  fs::path root_, game_;
};

TEST_F(KekkaExport, WritesThePageNamedByTheMinuteAndReplacesItInTheSameMinute) {
  EXPECT_EQ(Kekka_ExportHtml(kekkatest::WalkOff(), false), 0);
  EXPECT_EQ(ReadHost(game_ / "html" / "7-3--9-5.html"), Kekka_BuildHtml(kekkatest::WalkOff()));
  EXPECT_EQ(Kekka_ExportHtml(kekkatest::Draw(), false), 0);
  EXPECT_EQ(ReadHost(game_ / "html" / "7-3--9-5.html"), Kekka_BuildHtml(kekkatest::Draw()));
  EXPECT_EQ(Kekka_ExportHtml(kekkatest::Draw(), true), 0);
  EXPECT_EQ(Names(game_ / "html"), (std::vector<std::string>{"7-3--9-5.html", "img", "net-7-3--9-5.html"}));
}

// An internet match's page: the opponent's name comes from the peer and
// is written escaped like every other name.
TEST_F(KekkaExport, TheInternetPageEscapesThePeersSchoolName) {
  ASSERT_EQ(Kekka_ExportHtml(kekkatest::Draw(), true), 0);
  const std::string page = ReadHost(game_ / "html" / "net-7-3--9-5.html");
  ASSERT_FALSE(page.empty());
  EXPECT_EQ(page.find("<b>&\""), std::string::npos);
  EXPECT_EQ(Count(page, "&lt;b&gt;&amp;&quot;"), 5u);  // heading, line score, scorecard, batting, pitching
  EXPECT_FALSE(fs::exists(game_ / "html" / "7-3--9-5.html"));
}

TEST_F(KekkaExport, AReadOnlyGameFolderGetsThePageAndItsImagesInTheOverlay) {
  const fs::path user = root_ / "user";
  fs::create_directories(user);
  platform::Path_SetOverlay(fs::absolute(game_).string(), fs::absolute(user).string());
  EXPECT_EQ(Kekka_ExportHtml(kekkatest::WalkOff(), false), 0);
  EXPECT_EQ(ReadHost(user / "html" / "7-3--9-5.html"), Kekka_BuildHtml(kekkatest::WalkOff()));
  EXPECT_EQ(ReadHost(user / "html" / "img" / "ed_bg1a.jpg"), "tile");
  EXPECT_EQ(Names(game_ / "html"), (std::vector<std::string>{"img"}));
}

TEST_F(KekkaExport, AGameFolderWithoutHtmlGetsTheFolder) {
  fs::remove_all(game_ / "html");
  EXPECT_EQ(Kekka_ExportHtml(kekkatest::WalkOff(), false), 0);
  EXPECT_TRUE(fs::exists(game_ / "html" / "7-3--9-5.html"));
  EXPECT_TRUE(fs::is_directory(game_ / "html" / "img"));
}

// The system's file calls, but every write fails after its first byte
// count is taken.
class FailingWrites : public DataFileLayer {
 public:
  DataFileLayer& s = DataFiles_SystemLayer();
  Handle OpenRead(const std::string& p) override { return s.OpenRead(p); }
  Handle CreateWrite(const std::string& p) override { return s.CreateWrite(p); }
  Handle OpenWrite(const std::string& p) override { return s.OpenWrite(p); }
  int Read(Handle f, void* b, int n) override { return s.Read(f, b, n); }
  bool Write(Handle f, const void* d, int n) override {
    s.Write(f, d, n / 2);  // a short write
    return false;
  }
  bool Seek(Handle f, std::int64_t o) override { return s.Seek(f, o); }
  std::int64_t Size(Handle f) override { return s.Size(f); }
  bool Flush(Handle f) override { return s.Flush(f); }
  bool Close(Handle f) override { return s.Close(f); }
  bool Delete(const std::string& p) override { return s.Delete(p); }
  bool Rename(const std::string& a, const std::string& b, bool w) override { return s.Rename(a, b, w); }
  bool MakeFolder(const std::string& p) override { return s.MakeFolder(p); }
  bool RemoveFolder(const std::string& p) override { return s.RemoveFolder(p); }
  bool SyncFolder(const std::string& p) override { return s.SyncFolder(p); }
  int Kind(const std::string& p) override { return s.Kind(p); }
  std::vector<std::string> ListFiles(const std::string& f, const std::string& p) override { return s.ListFiles(f, p); }
  bool LastWriteTime(const std::string& p, FILETIME* t) override { return s.LastWriteTime(p, t); }
  unsigned long LastError() override { return s.LastError(); }
};

TEST_F(KekkaExport, AFailingWriteLeavesNoFileAndKeepsTheEarlierPage) {
  FailingWrites failing;
  DataFiles_SetLayer(&failing);
  EXPECT_EQ(Kekka_ExportHtml(kekkatest::WalkOff(), false), -1);
  EXPECT_EQ(Names(game_ / "html"), (std::vector<std::string>{"img"}));
  DataFiles_SetLayer(nullptr);
  ASSERT_EQ(Kekka_ExportHtml(kekkatest::WalkOff(), false), 0);
  DataFiles_SetLayer(&failing);
  EXPECT_EQ(Kekka_ExportHtml(kekkatest::Draw(), false), -1);
  EXPECT_EQ(ReadHost(game_ / "html" / "7-3--9-5.html"), Kekka_BuildHtml(kekkatest::WalkOff()));
  EXPECT_EQ(Names(game_ / "html"), (std::vector<std::string>{"7-3--9-5.html", "img"}));
}

// Names from the peer with a lead byte before the page's markup characters:
// the page has exactly the tags it has with plain names, however a browser
// takes the double-byte characters.
TEST(KekkaHtml, NamesWithStrayLeadBytesOpenNoTags) {
  MatchResultRecord plain = kekkatest::Draw();
  MatchResultRecord hostile = plain;
  auto put = [](char* field, std::size_t size, const std::string& text) {
    std::memset(field, 0, size);
    std::memcpy(field, text.data(), std::min(size, text.size()));
  };
  const std::string names[] = {"\x81<svg onload=", "\x81\"><i>", "AB\x81"};
  for (int team = 0; team < 2; ++team) {
    put(plain.team[team].name, kResultNameBytes, "A");
    put(hostile.team[team].name, kResultNameBytes, names[team]);
    for (int row = 0; row < kResultBatterRows; ++row) {
      put(plain.batting[team].line[row].name, kResultNameBytes, "A");
      put(hostile.batting[team].line[row].name, kResultNameBytes, names[(row + team) % 3]);
      put(plain.scorecard[team].row[row].name, kResultNameBytes, "A");
      put(hostile.scorecard[team].row[row].name, kResultNameBytes, names[row % 3]);
    }
  }
  const std::string page = Kekka_BuildHtml(hostile);
  ASSERT_EQ(page.find("<svg"), std::string::npos);
  for (const auto reading : {html_tags::Reading::kBytes, html_tags::Reading::kGreedyPairs}) {
    EXPECT_EQ(html_tags::Tags(page, reading), html_tags::Tags(Kekka_BuildHtml(plain), reading));
  }
}

}  // namespace
