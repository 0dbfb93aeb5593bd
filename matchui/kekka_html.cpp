/*
 * Turns one match result into a single web page and saves it in the game folder. The page is one
 * growing CP932 string: fixed markup pieces pass through F, record text passes through
 * Html_EscapedText, and the builders append in reading order, so the order of calls is the layout.
 * Kekka_BuildHtml runs them for both teams: title bar, line score, two scorecards, then batting
 * and pitching tables per team. Kekka_ExportHtml builds the string first, then has
 * Kekka_PrepareHtmlFolder make the folders, and finally writes the bytes under a name taken from
 * the local time.
 */
#include "matchui/kekka_html.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "data/data_files.h"
#include "data/html_text.h"
#include "matchui/kekka_rules.h"
#include "media/path_util.h"
#include "platform/cp932.h"
#include "platform/paths.h"
#include "platform/win_kernel.h"
#include "platform/win_user.h"

namespace {

// The page's fragments, written as they stand ("\n" line ends). The page
// declares its character set right after <head>, so that a browser does
// not guess another one.
constexpr const char kP1[] =
    "<html>\n<head><meta http-equiv=\"Content-Type\" content=\"text/html; "
    "charset=Shift_JIS\"><title>ルーデン２　試合結果</title></head>\n<body bgcolor=\"#E8E0D8\" text=\"#FFFFFF\" "
    "background=\"img/ed_bg1a.jpg\" >\n\n\n";
// kP2 to kP5 make one title bar. Its gaps take, in order, team 1's name, team 0's name and the
// match title.
constexpr const char kP2[] =
    "<table width=\"80%\" border=\"0\" align=\"center\">\n  <tr> \n    <td bgcolor=\"#000000\" nowrap> \n      <table "
    "width=\"100%\" border=\"0\" align=\"center\">\n        <tr> \n          <td width=\"30%\" bgcolor=\"#000000\" "
    "nowrap> \n            <div align=\"center\"><b><font color=\"#FFFFFF\" size=\"5\">　";
constexpr const char kP3[] = "　対　";
constexpr const char kP4[] =
    "　</font></b></div>\n          </td>\n          <td width=\"70%\" bgcolor=\"#FFFFFF\" nowrap> \n            <div "
    "align=\"center\"><b><font size=\"5\" color=\"#000000\">";
constexpr const char kP5[] =
    "</font></b></div>\n          </td>\n        </tr>\n      </table>\n    </td>\n  </tr>\n</table>\n<br>\n";
// The line score's pieces. Most cells are split in two, an opening piece and a closing one, and
// the value goes between them; an opener used without its closer would swallow the cells that
// follow.
constexpr const char kL1[] =
    "<TABLE BORDER=\"0\" CELLPADDING=\"0\" BGCOLOR=\"#284830\"ALIGN=\"CENTER\">\n <TR>\n  <TD>\n   <TABLE BORDER=\"1\" "
    "BGCOLOR=\"#284830\" BORDERCOLOR=\"#284830\" CELLPADDING=\"5\">\n";
constexpr const char kL2[] = "    <TR>\n";
constexpr const char kL3[] = "    </TR>\n";
constexpr const char kL4[] = "     <TD NOWRAP ALIGN=\"RIGHT\"><FONT SIZE=1 COLOR=\"WHITE\">H</FONT></TD>\n";
constexpr const char kL5[] = "     <TD NOWRAP ALIGN=\"CENTER\"><FONT SIZE=1 COLOR=\"WHITE\">";
constexpr const char kL6[] = "</FONT></TD>\n";
// The width of 150 is the same as in kL13, the empty corner cell of the inning heading, so the
// name column keeps one width in both.
constexpr const char kL7[] =
    "     <TD NOWRAP ALIGN=\"CENTER\" WIDTH=\"150\" BGCOLOR=\"BLACK\"><FONT COLOR=\"WHITE\"><B>";
constexpr const char kL8[] = "</B></FONT></TD>\n";
constexpr const char kL9[] = "     <TD NOWRAP ALIGN=\"CENTER\" BGCOLOR=\"BLACK\"><FONT COLOR=\"WHITE\"><B>";
// An HTML comment, which the browser does not show; kL11, kL12 and kL18 are of the same kind and
// only divide the source text.
constexpr const char kL10[] = "<!--------\t計 Ｈ Ｅ\t-------->\n";
constexpr const char kL11[] = "<!--------------------------->\n";
constexpr const char kL12[] = "\n<!--------\tイニング\t-------->\n";
constexpr const char kL13[] = "     <TD NOWRAP ALIGN=\"CENTER\" WIDTH=\"150\"></TD>";
constexpr const char kL14[] = "     <TD NOWRAP ALIGN=\"CENTER\"><FONT COLOR=\"WHITE\"><B>";
constexpr const char kL15[] = "     <TD NOWRAP ALIGN=\"CENTER\"><FONT COLOR=\"WHITE\"><B>計</B></FONT></TD>\n";
constexpr const char kL16[] = "     <TD NOWRAP ALIGN=\"CENTER\"><FONT COLOR=\"WHITE\"><B>Ｈ</B></FONT></TD>\n";
constexpr const char kL17[] = "     <TD NOWRAP ALIGN=\"CENTER\"><FONT COLOR=\"WHITE\"><B>Ｅ</B></FONT></TD>\n";
constexpr const char kL18[] = "<!--------------------------->\n\n";
constexpr const char kL19[] = "     <TD NOWRAP ALIGN=\"RIGHT\"><FONT SIZE=\"1\" COLOR=\"WHITE\">H</FONT></TD>\n";
constexpr const char kL20[] = "     <TD NOWRAP ALIGN=\"CENTER\"><FONT SIZE=\"1\" COLOR=\"WHITE\">";
constexpr const char kL21[] = "   </TABLE>\n  </TD>\n </TR>\n</TABLE>\n";
constexpr const char kS1[] = "\n\n<P>\n<!------------------------>\n<P>\n\n\n";
constexpr const char kS2[] = "<P>\n";
constexpr const char kS3[] = "</body></html>\n";
// The scorecard's pieces: kC1 and kC2 open the outer frame that kC16 closes, kC5 opens the grid
// that kC15 closes.
constexpr const char kC1[] = "<TABLE width=\"80%\" BORDER=\"1\" CELLPADDING=\"5\" ALIGN=\"CENTER\">\n";
constexpr const char kC2[] = " <TR>\n  <TD>\n";
constexpr const char kC3[] =
    "<table width=\"100%\" border=\"0\" align=\"center\">\n  <tr>\n    <td bgcolor=\"#000000\" nowrap>\n      <table "
    "width=\"100%\" border=\"0\" align=\"center\">\n        <tr> \n          <td width=\"30%\" bgcolor=\"#000000\" "
    "nowrap> \n            <div align=\"center\"><b><font color=\"#FFFFFF\" size=\"5\">\n";
constexpr const char kC4[] =
    "\t\t\t</font></b></div>\n          </td>\n          <td width=\"70%\" bgcolor=\"#FFFFFF\" nowrap> \n            "
    "<div align=\"center\"><b><font color=\"#000000\" size=\"5\">打撃成績</font></b></div>\n          </td>\n        "
    "</tr>\n      </table>\n    </td>\n  </tr>\n</table>\n";
constexpr const char kC5[] = "   <TABLE BORDER=\"0\" CELLPADDING=\"5\" ALIGN=\"left\">\n";
// Opens the heading row with four blank cells, which stand over number, position, name and batting
// side. The row stays open for the inning labels until kC10.
constexpr const char kC6[] =
    "    <TR>\n     <TD NOWRAP ALIGN=\"CENTER\"><FONT SIZE=2><BR></FONT></TD>\n     <TD NOWRAP ALIGN=\"CENTER\"><FONT "
    "SIZE=2><BR></FONT></TD>\n     <TD NOWRAP ALIGN=\"CENTER\"><FONT SIZE=2><BR></FONT></TD>\n     <TD NOWRAP "
    "ALIGN=\"CENTER\"><FONT SIZE=2><BR></FONT></TD>\n";
constexpr const char kC7[] = "     <TD NOWRAP ALIGN=\"CENTER\"><FONT SIZE=2 COLOR=\"BLACK\">";
constexpr const char kC8[] = "</FONT></TD>\n";
// A complete blank cell, unlike kC7, which waits for a label and kC8.
constexpr const char kC9[] = "     <TD NOWRAP ALIGN=\"CENTER\"><FONT SIZE=2><BR></TD>";
constexpr const char kC10[] = "     </TR>\n";
constexpr const char kC11[] = "     <TR>\n";
constexpr const char kC12[] = "      <TD NOWRAP ALIGN=\"CENTER\" BGCOLOR=\"BLACK\"><FONT SIZE=2 COLOR=\"WHITE\">";
constexpr const char kC13[] = "      <TD NOWRAP ALIGN=\"CENTER\" BGCOLOR=\"#006600\"><FONT SIZE=2 COLOR=\"WHITE\">";
constexpr const char kC14[] = "      <TD NOWRAP ALIGN=\"CENTER\"><FONT SIZE=2 COLOR=\"BLACK\">";
constexpr const char kC15[] = "   </TABLE>\n";
constexpr const char kC16[] = "  </TD>\n </TR>\n</TABLE><P>\n\n\n";
// The frame and name plate shared by the batting and the pitching tables; kB2 or kT1 follows the
// team name and supplies the table's caption.
constexpr const char kB1[] =
    "<table width=\"80%\" border=\"0\" align=\"center\">\n  <tr>\n    <td>\n<table width=\"100%\" border=\"0\" "
    "align=\"center\">\n  <tr>\n    <td bgcolor=\"#000000\" nowrap>\n      <table width=\"100%\" border=\"0\" "
    "align=\"center\">\n        <tr> \n          <td width=\"30%\" bgcolor=\"#000000\" nowrap> \n            <div "
    "align=\"center\"><b><font color=\"#FFFFFF\" size=\"5\">\n";
constexpr const char kB2[] =
    "\t\t\t</font></b></div>\n          </td>\n          <td width=\"70%\" bgcolor=\"#FFFFFF\" nowrap> \n            "
    "<div align=\"center\"><b><font color=\"#000000\" size=\"5\">打者成績</font></b></div>\n          </td>\n        "
    "</tr>\n      </table>\n    </td>\n  </tr>\n</table>\n";
constexpr const char kB4[] = "        <tr bgcolor=\"#FFFFFF\"> \n";
constexpr const char kB5[] = "          <td nowrap><div align=\"center\"><font color=\"#000000\">";
constexpr const char kB6[] = "</font></div></td>\n";
constexpr const char kB7[] = "         </tr>\n";
constexpr const char kB8[] = "<!------------------------>\n";
constexpr const char kB9[] =
    "          <td bgcolor=\"#000000\" nowrap><div align=\"center\"><font color=\"#FFFFFF\">合計</font></div></td>\n";
constexpr const char kB10[] = "        </tr>\n";
constexpr const char kB11[] = "    </td>\n  </tr>\n</table>\n";
constexpr const char kB12[] = "      </table>\n    </td>\n  </tr>\n</table>\n";
constexpr const char kT1[] =
    "\t\t\t</font></b></div>\n          </td>\n          <td width=\"70%\" bgcolor=\"#FFFFFF\" nowrap> \n            "
    "<div align=\"center\"><b><font color=\"#000000\" size=\"5\">投手成績</font></b></div>\n          </td>\n        "
    "</tr>\n      </table>\n    </td>\n  </tr>\n</table>\n";
// The first cell of a pitcher's row with its mark (win, loss, save) already in it. kT6 closes it,
// and it closes the unmarked cell opened with kB5 as well.
constexpr const char kT3[] = "          <td nowrap><div align=\"center\"><font color=\"#000000\">勝";
constexpr const char kT4[] = "          <td nowrap><div align=\"center\"><font color=\"#000000\">敗";
constexpr const char kT5[] = "          <td nowrap><div align=\"center\"><font color=\"#000000\">Ｓ";
constexpr const char kT6[] = "</font></div></td>";

// The order is tied to the cells Kekka_WriteHtmlBatting writes: the name, then the twelve numbers
// of its values lambda. A label moved or added here needs the same change there.
constexpr const char* kBattingLabels[] = {"名前", "打数", "安打数", "二塁打", "三塁打", "本塁打", "打点",
                                          "得点", "三振", "犠打",   "四死球", "盗塁",   "失策"};
// The empty first label stands over the mark column. The other ten match the name, the innings and
// the eight numbers of Kekka_WriteHtmlPitching, in that order.
constexpr const char* kPitchingLabels[] = {"",         "名前",   "投球回数", "対打者数", "投球数", "被安打",
                                           "被本塁打", "奪三振", "与四死球", "失点",     "自責点"};

// A table heading: the frame, one cell per label, the row's end.
std::string Heading(const char* const* labels, int count) {
  // The whole heading is put together in UTF-8 and converted once at the end, so neither the
  // pieces nor the labels may go through F here. Labels are inserted as markup, without escaping.
  std::string out =
      "<table width=\"100%\" border=\"0\" align=\"center\">\n  <tr>\n    <td bgcolor=\"#000000\" nowrap> \n"
      "      <table width=\"100%\" border=\"0\" align=\"center\">\n        <tr bgcolor=\"#000000\"> \n";
  for (int i = 0; i < count; ++i) {
    out += "          <td nowrap><div align=\"center\"><b><font color=\"#FFFFFF\">";
    out += labels[i];
    out += "</font></b></div></td>\n";
  }
  out += "        </tr>\n";
  return cp932::FromUtf8(out);
}

const std::string& BattingHeading() {
  // Built and converted on the first call and kept for the rest of the run. The count has to equal
  // the length of kBattingLabels, since Heading cannot check it.
  static const std::string heading = Heading(kBattingLabels, 13);
  return heading;
}

const std::string& PitchingHeading() {
  // As for batting, with the eleven entries of kPitchingLabels.
  static const std::string heading = Heading(kPitchingLabels, 11);
  return heading;
}

// A fragment's CP932 bytes.
const char* F(const char* fragment) { return Sj(fragment); }

std::string TeamName(const MatchResultRecord& r, int team) {
  return Html_EscapedText(r.team[team].name, kResultNameBytes);
}

// The team rows of the line score: name, runs per inning, totals.
void RunsRow(std::string& page, const MatchResultRecord& r, int team) {
  const int n = Kekka_Innings(r);
  const ResultTeamLine& t = r.team[team];
  page += F(kL2);
  page += F(kL7);
  page += TeamName(r, team);
  page += F(kL8);
  for (int i = 0; i < n; ++i) {
    page += F(kL9);
    const int runs = t.runs[i];
    // The last inning of team 1 is marked when lastHalf is 1: 3 runs there give "3X", 0 runs give
    // the wide mark alone. In other innings, and for team 0, a 0 is printed as a number.
    if (team == 1 && i == n - 1 && r.lastHalf == 1) {
      page += runs != 0 ? std::to_string(runs) + "X" : std::string("Ｘ"_sj);
    } else {
      page += std::to_string(runs);
    }
    page += F(kL8);
  }
  page += F(kL10);
  // The totals are the record's own fields, not sums of the innings printed before them. The
  // braces turn each field into an int, because the loop's list needs a single element type.
  for (int total : {int{t.runsTotal}, int{t.hitsTotal}, int{t.errors}}) {
    page += F(kL9);
    page += std::to_string(total);
    page += F(kL8);
  }
  page += F(kL11);
  page += F(kL3);
}

// Writes a label cell and one cell per inning but none under the three totals, so this row is
// three cells shorter than the runs row and still lines up with it from the left.
void HitsRow(std::string& page, const MatchResultRecord& r, int team) {
  page += F(kL2);
  // The two teams use different spellings of the same cell, with and without quotes around the
  // attribute values; they display alike.
  page += F(team == 0 ? kL4 : kL19);
  for (int i = 0; i < Kekka_Innings(r); ++i) {
    page += F(team == 0 ? kL5 : kL20);
    page += std::to_string(r.team[team].hits[i]);
    page += F(kL6);
  }
  page += F(kL3);
}

// The rows mirror each other around the inning heading: hits and runs of team 0 above it, runs and
// hits of team 1 below. Thus each team's runs stand next to the inning numbers.
void LineScore(std::string& page, const MatchResultRecord& r) {
  page += F(kL1);
  HitsRow(page, r, 0);
  RunsRow(page, r, 0);
  page += F(kL12);
  page += F(kL2);
  page += F(kL13);
  for (int i = 0; i < Kekka_Innings(r); ++i) {
    page += F(kL14);
    page += Kekka_InningLabel(i);
    page += F(kL8);
  }
  page += F(kL15);
  page += F(kL16);
  page += F(kL17);
  page += F(kL3);
  page += F(kL18);
  RunsRow(page, r, 1);
  HitsRow(page, r, 1);
  page += F(kL21);
}

// One value cell of the batting and pitching tables.
void Cell(std::string& page, const std::string& text) {
  page += F(kB5);
  page += text;
  page += F(kB6);
}

}  // namespace

void Kekka_WriteHtmlBody(std::string& page, const MatchResultRecord& r, int team) {
  const ResultScorecard& card = r.scorecard[team];
  const int n = Kekka_Innings(r);
  int columns = 0;
  // An inning may take several grid columns. Innings of 1, 2 and 1 columns make 4, and the heading
  // reads label, label, blank, label. The cap keeps the cell loop below inside a row's cells
  // array.
  for (int i = 0; i < n; ++i) columns += card.columns[i];
  if (columns > kResultScoreColumns) columns = kResultScoreColumns;
  page += F(kC1);
  page += F(kC2);
  page += F(kC3);
  page += TeamName(r, team);
  page += F(kC4);
  page += F(kC5);
  page += F(kC6);
  for (int i = 0; i < n; ++i) {
    for (int k = 0; k < card.columns[i]; ++k) {
      if (k == 0) {
        page += F(kC7);
        page += Kekka_InningLabel(i);
        page += F(kC8);
      } else {
        page += F(kC9);
      }
    }
  }
  page += F(kC10);
  // The stored row count is capped to the array's size before it is used as a loop limit.
  const int rows = card.rows > kResultBatterRows ? kResultBatterRows : card.rows;
  for (int row = 0; row < rows; ++row) {
    const ResultScoreRow& s = card.row[row];
    // 255 marks a row that is not to be shown; it is passed over, and the rows after it are still
    // written.
    if (s.uniformNumber == 255) continue;
    page += F(kC11);
    if (s.uniformNumber != 0) {
      page += F(kC12);
      page += std::to_string(s.uniformNumber);
      page += F(kC8);
    }
    page += F(kC13);
    page += Kekka_PositionText(s.positions);
    page += F(kC8);
    page += F(kC13);
    page += Html_EscapedText(s.name, kResultNameBytes);
    page += F(kC8);
    page += F(kC13);
    page += Kekka_BattingSideText(s.battingSide);
    page += F(kC8);
    for (int j = 0; j < columns; ++j) {
      // Cells are stored by grid column, not by inning, so j runs straight across inning borders.
      // The highlight flag picks white on black instead of black on the page's ground.
      const KekkaCellText cell = Kekka_CellText(s.cells[j]);
      page += F(cell.highlight ? kC12 : kC14);
      page += cell.text;
      page += F(kC8);
    }
    page += F(kC10);
  }
  page += F(kC15);
  page += F(kC16);
}

void Kekka_WriteHtmlBatting(std::string& page, const MatchResultRecord& r, int team) {
  const ResultBattingTable& table = r.batting[team];
  page += F(kB1);
  page += TeamName(r, team);
  page += F(kB2);
  page += F(kC2);
  page += BattingHeading();
  // Lists a batter's numbers in heading order, so one loop can both print and add them up.
  auto values = [](const ResultBatterLine& b) {
    return std::array<int, 12>{b.atBats, b.hits,       b.doubles,    b.triples,         b.homeRuns,    b.runsBattedIn,
                               b.runs,   b.strikeOuts, b.sacrifices, b.walksHitByPitch, b.stolenBases, b.errors};
  };
  // Starts at zero and adds the plain numbers, not their printed text. With the row count capped
  // below, the totals cover just the rows that are printed.
  std::array<int, 12> sums{};
  const int rows = table.rows > kResultBatterRows ? kResultBatterRows : table.rows;
  for (int row = 0; row < rows; ++row) {
    const ResultBatterLine& b = table.line[row];
    page += F(kB4);
    Cell(page, Html_EscapedText(b.name, 14));
    const std::array<int, 12> v = values(b);
    for (int i = 0; i < 12; ++i) {
      Cell(page, Kekka_Number(v[i]));
      sums[i] += v[i];
    }
    page += F(kB7);
  }
  page += F(kB8);
  page += F(kB4);
  // Takes the place of the name cell, so the twelve sums fall under their own headings.
  page += F(kB9);
  for (int sum : sums) Cell(page, Kekka_Number(sum));
  page += F(kB10);
  page += F(kB11);
  page += F(kB12);
}

void Kekka_WriteHtmlPitching(std::string& page, const MatchResultRecord& r, int team) {
  // Indexed by the thirds field, which is one higher than the fraction it stands for: 2 gives "
  // 1/3", so 5 innings with thirds 2 show the innings followed by " 1/3". At 0, or outside 1 to 3,
  // no fraction is added.
  static const char* const kThirds[] = {"", " 0/3", " 1/3", " 2/3"};
  const ResultPitchingTable& table = r.pitching[team];
  page += F(kB1);
  page += Html_EscapedText(r.team[team].name, 14);
  page += F(kT1);
  page += F(kC2);
  page += PitchingHeading();
  const int rows = table.rows > kResultPitcherRows ? kResultPitcherRows : table.rows;
  for (int s = 0; s < rows; ++s) {
    const ResultPitcherLine& p = table.line[s];
    page += F(kB4);
    // A row gets one mark at most, tested in the order win, loss, save. A stored row number that
    // matches no printed row leaves its mark out.
    if (s == table.winningRow) {
      page += F(kT3);
    } else if (s == table.losingRow) {
      page += F(kT4);
    } else if (s == table.savingRow) {
      page += F(kT5);
    } else {
      page += F(kB5);
    }
    page += F(kT6);
    Cell(page, Html_EscapedText(p.name, 14));
    Cell(page, Kekka_Number(p.innings) + (p.thirds >= 1 && p.thirds <= 3 ? kThirds[p.thirds] : ""));
    for (int v : {int{p.battersFaced}, int{p.pitches}, int{p.hits}, int{p.homeRuns}, int{p.strikeOuts},
                  int{p.walksHitBatsmen}, int{p.runs}, int{p.earnedRuns}}) {
      Cell(page, Kekka_Number(v));
    }
    page += F(kB7);
  }
  page += F(kB11);
  page += F(kB12);
}

std::string Kekka_BuildHtml(const MatchResultRecord& r) {
  std::string page;
  page += F(kP1);
  page += F(kP2);
  // The title bar names team 1 first, while the tables below start with team 0.
  page += TeamName(r, 1);
  page += F(kP3);
  page += TeamName(r, 0);
  page += F(kP4);
  page += Html_EscapedText(r.title, kResultTitleBytes);
  page += F(kP5);
  LineScore(page, r);
  page += F(kS1);
  Kekka_WriteHtmlBody(page, r, 0);
  Kekka_WriteHtmlBody(page, r, 1);
  page += F(kS2);
  page += F(kS1);
  Kekka_WriteHtmlBatting(page, r, 0);
  Kekka_WriteHtmlPitching(page, r, 0);
  page += F(kS2);
  page += F(kS1);
  Kekka_WriteHtmlBatting(page, r, 1);
  Kekka_WriteHtmlPitching(page, r, 1);
  page += F(kS3);
  return page;
}

// The numbers are not padded: an internet match on April 9 at 8:05 gives "html\net-4-9--8-5.html".
// Year and seconds are left out, so two exports of the same kind within one minute get the same
// name. Even four ints of the greatest length fit into the 64 bytes.
std::string Kekka_HtmlFileName(bool internet, int month, int day, int hour, int minute) {
  char name[64];
  std::snprintf(name, sizeof name, "html\\%s%d-%d--%d-%d.html", internet ? "net-" : "", month, day, hour, minute);
  return name;
}

namespace {

// Must stay the file that kP1 names as its background, "img/ed_bg1a.jpg" seen from the html
// folder.
constexpr const char kTile[] = "html\\img\\ed_bg1a.jpg";

// Adds no separator of its own, so GameDirectory has to end with one.
std::string InGame(const char* path) { return std::string(GameDirectory) + path; }

}  // namespace

int Kekka_PrepareHtmlFolder() {
  DataFileLayer& fs = DataFiles_Layer();
  // The outer folder comes first because the second lies inside it; if the first fails, the second
  // is not tried.
  if (!fs.MakeFolder(InGame("html")) || !fs.MakeFolder(InGame("html\\img"))) return -1;
  // Where the pages go the tile is missing: the game folder's own copy is
  // copied there (reads find it, writes land beside the pages).
  const platform::ResolvedPath tile = platform::Path_Resolve(InGame(kTile), platform::PathUse::Write);
  // The copy's result is not looked at: only the folders decide the return value, and a page
  // without its tile is still written.
  if (!tile.exists && !tile.shadow.empty()) DataFiles_Copy(InGame(kTile), InGame(kTile), true, DataWrite::kWork);
  return 0;
}

int Kekka_ExportHtml(const MatchResultRecord& r, bool internet) {
  const std::string page = Kekka_BuildHtml(r);
  // The clock is read once, so all four parts of the file name belong to the same moment.
  SYSTEMTIME now{};
  GetLocalTime(&now);
  if (Kekka_PrepareHtmlFolder() != 0) return -1;
  const std::string path = InGame(Kekka_HtmlFileName(internet, now.wMonth, now.wDay, now.wHour, now.wMinute).c_str());
  // Passes the string's byte count, not a character count, as CP932 text has one or two bytes per
  // character. The writer's result becomes the caller's; -1 above means that the folders could not
  // be made.
  return DataFiles_WriteReplace(path, reinterpret_cast<const std::uint8_t*>(page.data()), page.size(),
                                DataWrite::kKept);
}
