/*
 * Builds the career report as one HTML string of CP932 bytes. Ending_BuildReport appends the parts
 * in page order to the same string: the picture plate, the names, the ten-year totals, then one
 * block for each year. The figures come out of the school record through Ending_ReadYear, which
 * knows where each yearly array lies, and the small text and picture functions turn them into
 * wording and image names. Nothing is kept between calls.
 */
#include "screens/ending/report.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include "data/html_text.h"
#include "data/layout.h"
#include "platform/cp932.h"

namespace report {
namespace {

// printf into a string; the format is UTF-8 and is turned to CP932 first.
std::string Fmt(const char* utf8_format, ...) {
  // Results longer than 255 bytes are cut here, so texts of open length such as the verdict are
  // appended with += instead of being formatted.
  char out[256];
  va_list args;
  va_start(args, utf8_format);
  // The conversion covers just the format; a string passed for %s has to be CP932 already.
  std::vsnprintf(out, sizeof out, Sj(utf8_format), args);
  va_end(args);
  return out;
}

// A bounded text (a record's field or an authored text), cut at its zero.
std::string Bounded(const std::string& text) { return text.substr(0, std::min(text.find('\0'), text.size())); }

// Spans are written above 1 only, because 1 is what HTML assumes without the attribute. The image
// name is made of the cell's row and column.
void Slice(std::string& out, const PlateCell& c, const std::string& src) {
  out += "<td";
  if (c.colspan > 1) out += Fmt(" colspan=\"%d\"", c.colspan);
  if (c.rowspan > 1) out += Fmt(" rowspan=\"%d\"", c.rowspan);
  out += Fmt("><img name=\"end_bg2_r%d_c%d\" src=\"%s\" width=\"%d\" height=\"%d\" border=\"0\"></td>\n", c.row,
             c.column, src.c_str(), c.width, c.height);
}

// Walks kPlateCells once and starts a table row whenever c.row changes, so the cells must be
// grouped by row. Row 0 stands for "no row open yet", so the cells' rows must not begin at 0.
// Cells with rows 1, 1, 2 give an opening tag before the first, and a closing plus an opening tag
// before the third; the last row is closed after the loop.
void Plate(std::string& out, int rating, const std::string& verdict) {
  out += "<table border=\"0\" cellpadding=\"0\" cellspacing=\"0\" width=\"503\" align=\"center\">\n";
  int row = 0;
  for (const PlateCell& c : kPlateCells) {
    if (c.row != row) {
      if (row != 0) out += "</tr>\n";
      out += "<tr>\n";
      row = c.row;
    }
    if (c.slice == kPlateSliceVerdict) {
      // The verdict cell writes its own fixed span of 7 and does not use the cell's colspan or
      // size.
      out += "<td colspan=\"7\" bgcolor=\"#FFFFFF\"><font size=\"2\">";
      out += verdict;
      out += "</font></td>\n";
    } else if (c.slice == kPlateSliceRating) {
      Slice(out, c, Ending_RatingPicture(rating));
    } else if (c.slice == kPlateSliceLetter) {
      Slice(out, c, Ending_RatingLetter(rating));
    } else {
      // An ordinary slice is named by its number in two digits: slice 5 becomes table/05.gif,
      // relative to the page.
      Slice(out, c, Fmt("table/%02d.gif", c.slice));
    }
  }
  out += "</tr>\n</table>\n<br>\n";
}

void Names(std::string& out, const SchoolRecord& school, const DirectorRecord& director) {
  // This string is itself a format: %d takes the width and %s an extra attribute, so each use must
  // pass both, with "" where there is no attribute.
  const char* cell = "<td height=\"29\" width=\"%d\"%s><div align=\"center\"><font size=\"3\"><b>";
  const char* end = "</b></font></div></td>\n";
  out += "<table width=\"503\" border=\"0\" align=\"center\" bgcolor=\"#3399FF\">\n<tr>\n";
  out += Fmt(cell, 66, "") + Sj(" 学校名 ") + end;
  out += Fmt(cell, 183, " bgcolor=\"#66CCFF\"") + Html_EscapedText(school.name, 14) + end;
  out += Fmt(cell, 65, "") + Sj(" 監督名 ") + end;
  out += Fmt(cell, 171, " bgcolor=\"#66CCFF\"") + Html_EscapedText(director.family_name, 8) + " " +
         Html_EscapedText(director.given_name, 6) + end;
  out += "</tr>\n</table>\n";
}

// Home runs, steals, strike-outs and tournament entries are added up over the yearly arrays. The
// game counts are not summed: they are read from four stored numbers at offsets 92 to 98.
void Totals(std::string& out, const SchoolRecord& school) {
  unsigned home_runs = 0, steals = 0, strike_outs = 0, spring = 0, spring_won = 0, summer = 0, summer_won = 0;
  for (int y = 0; y < kEndingPages; ++y) {
    const EndingYear r = Ending_ReadYear(school, y);
    home_runs += r.home_runs;
    steals += r.steals;
    strike_outs += r.strike_outs;
    // The comparisons add 1 or 0. Results 2, 3 and 4 all count as an entry and 4 alone as a win,
    // so yearly results 2, 4, 0, 4 give three entries and two wins.
    spring += r.spring > 1;
    spring_won += r.spring == 4;
    summer += r.summer > 1;
    summer_won += r.summer == 4;
  }
  const std::string rows[6][2] = {
      {Sj("試合数"), Ending_GamesText(Rec_U16(school, 92), Rec_U16(school, 94), Rec_U16(school, 96),
                                      Rec_U16(school, 98))},
      {Sj("本塁打数"), Fmt("%3u", home_runs)},
      {Sj("盗塁数"), Fmt("%3u", steals)},
      {Sj("奪三振"), Fmt("%4u", strike_outs)},
      {Sj("春季大会出場数"), Fmt("%2u回出場（優勝%d回）", spring, static_cast<int>(spring_won))},
      {Sj("夏季大会出場数"), Fmt("%2u回出場（優勝%d回）", summer, static_cast<int>(summer_won))},
  };
  out += "<table width=\"503\" border=\"0\" align=\"center\" cellspacing=\"0\" cellpadding=\"5\">\n";
  out += "<tr bgcolor=\"#66FFFF\">\n<td colspan=\"4\" bgcolor=\"#66CCFF\"><div align=\"center\"><b><font size=\"2\">";
  out += Sj(" ○通算チーム成績　（10年間） ○ ");
  out += "</font></b></div></td>\n</tr>\n";
  for (int i = 0; i < 6; ++i) {
    out += i % 2 == 0 ? "<tr bgcolor=\"#66FFFF\">\n" : "<tr bgcolor=\"#FFFFFF\">\n";
    out += Fmt("<td width=\"78\">%s</td>\n", Sj("　"));
    out += "<td width=\"126\"><font size=\"2\">" + rows[i][0] + "</font></td>\n";
    out += "<td width=\"2\" valign=\"top\"><div align=\"center\">:</div></td>\n";
    out += "<td width=\"257\"><font size=\"2\">" + rows[i][1] + "<br></font></td>\n</tr>\n";
  }
  // The center element opened here stays open across the year blocks; Ending_BuildReport closes it
  // at the very end.
  out += "</table>\n<br>\n<center>\n<table width=\"503\" border=\"0\">\n<tr>\n<td bgcolor=\"#FF0000\" height=\"24\">"
         "<div align=\"center\"><font color=\"#FFFFFF\"><b>";
  out += Sj("★年間チーム成績 ★");
  out += "</b></font></div></td>\n</tr>\n</table>\n<br>\n";
}

// Adds one row of label, colon and value. The label is UTF-8 and converted here, while the value
// must already be CP932. A null cell_colour leaves the attribute out, so the row's colour shows
// through.
void YearRow(std::string& out, const char* label, const std::string& value, const char* row_colour,
             const char* cell_colour, bool paragraph) {
  const std::string cell = cell_colour ? Fmt(" bgcolor=\"%s\"", cell_colour) : std::string();
  out += Fmt("<tr bgcolor=\"%s\">\n", row_colour);
  out += "<td width=\"95\"" + cell + "><font size=\"2\">" + Sj(label) + "</font></td>\n";
  out += "<td width=\"27\" valign=\"top\"" + cell + "><div align=\"center\"><font size=\"2\">:</font></div></td>\n";
  out += "<td width=\"123\"" + cell + "><font size=\"2\">" + (paragraph ? "<p>" : "") + value + "<br>" +
         (paragraph ? "</p>" : "") + "</font></td>\n</tr>\n";
}

// The year y counts from 0 and is shown as y + 1. A null page is allowed and leaves the table of
// career entries empty.
void Year(std::string& out, const SchoolRecord& school, int y, const CareerRecord* page) {
  const EndingYear r = Ending_ReadYear(school, y);
  out += "<table width=\"414\" border=\"0\" cellspacing=\"0\" cellpadding=\"3\">\n<tr>\n";
  // The picture spans 9 rows: the heading plus the eight YearRow calls below. Adding or removing a
  // row means changing this number too.
  out += Fmt("<td rowspan=\"9\" width=\"145\"><div align=\"center\"><img src=\"img/%s.gif\"></div></td>\n",
             Ending_YearPicture(y));
  out += "<td colspan=\"3\" bgcolor=\"#66CCFF\"><div align=\"center\"><b><font size=\"3\">";
  out += Fmt("%2u年目", static_cast<unsigned>(y + 1));
  out += "</font></b></div></td>\n</tr>\n";
  const char* cyan = "#66FFFF";
  const char* white = "#FFFFFF";
  YearRow(out, "試合数", Ending_GamesText(r.games, r.wins, r.losses, r.draws), cyan, cyan, false);
  YearRow(out, "打率", Ending_BattingText(r.batting), white, nullptr, false);
  YearRow(out, "本塁打数", Fmt("%3u", r.home_runs), cyan, nullptr, true);
  YearRow(out, "盗塁数", Fmt("%3u", r.steals), white, nullptr, true);
  YearRow(out, "防御率", Ending_EraText(r.era), cyan, nullptr, false);
  YearRow(out, "奪三振", Fmt("%4u", r.strike_outs), cyan, white, false);
  YearRow(out, "春大会", Ending_ResultText(r.spring), cyan, nullptr, false);
  YearRow(out, "夏大会", Ending_ResultText(r.summer), white, nullptr, false);
  out += "</table>\n<br>\n<table width=\"503\" border=\"0\" cellspacing=\"0\" cellpadding=\"5\">\n";
  // An index of 255 ends the list early; a list that fills all kEndingEntries places needs no such
  // end mark.
  for (int i = 0; page && i < kEndingEntries && page[i].index != 255; ++i) {
    const CareerRecord& c = page[i];
    out += i % 2 == 0 ? "<tr bgcolor=\"#FFFFCC\">\n" : "<tr bgcolor=\"#66FFCC\">\n";
    out += "<td width=\"93\" nowrap><font size=\"2\">" + Html_EscapedText(c.family_name, 8) + " " +
           Html_EscapedText(c.given_name, 6) + "</font></td>\n";
    out += "<td width=\"10\"></td>\n";
    out += "<td width=\"386\"><font size=\"2\">" + Bounded(c.career) + "</font></td>\n</tr>\n";
  }
  out += "</table>\n<br>\n<br>\n<br>\n<hr width=\"503\">\n<br>\n<br>\n";
}

}  // namespace
}  // namespace report

// Each figure has its own array with one element per year, so its place is the array's start plus
// the element size times the year. Year index 3 reads games at 554 + 6 = 560, batting at 634 + 12
// = 646 and the spring result at 944 + 3 = 947. A year outside the range returns the all-zero
// default.
EndingYear Ending_ReadYear(const SchoolRecord& s, int y) {
  EndingYear r;
  if (y < 0 || y >= kEndingPages) return r;
  const std::size_t p = static_cast<std::size_t>(y);
  r.games = Rec_U16(s, 554 + 2 * p);
  r.wins = Rec_U16(s, 574 + 2 * p);
  r.losses = Rec_U16(s, 594 + 2 * p);
  r.draws = Rec_U16(s, 614 + 2 * p);
  r.batting = static_cast<unsigned>(Rec_I32(s, 634 + 4 * p));
  r.home_runs = Rec_U8(s, 674 + p);
  r.steals = static_cast<unsigned>(Rec_I32(s, 724 + 4 * p));
  r.era = Rec_U16(s, 804 + 2 * p);
  r.strike_outs = static_cast<unsigned>(Rec_I32(s, 864 + 4 * p));
  r.spring = Rec_U8(s, 944 + p);
  r.summer = Rec_U8(s, 954 + p);
  return r;
}

// Each number is padded with blanks to three places, which keeps the columns level from year to
// year; a longer number widens the text.
std::string Ending_GamesText(unsigned games, unsigned wins, unsigned losses, unsigned draws) {
  return report::Fmt("試合数%3u　勝数%3u　敗数%3u　分数%3u", games, wins, losses, draws);
}

std::string Ending_BattingText(unsigned v) {
  // Without this case a perfect 1000 would lose its thousands in the remainder below and print as
  // .000.
  if (v == 1000) return "1.00";
  if (v == 0) return ".000";
  return report::Fmt(".%03u", v % 1000);
}

// The remainder keeps two digits, so 1250 prints as 12.50 and 305 does not shrink to 3.5.
std::string Ending_EraText(unsigned v) { return report::Fmt("%u.%02u", v / 100, v % 100); }

const char* Ending_ResultText(unsigned result) {
  switch (result) {
    case 2:
      return Sj("出場");
    case 3:
      return Sj("準優勝");
    case 4:
      return Sj("優勝");
    // Besides 0 and 1, any number above 4 also reads as not entered.
    default:
      return Sj("未出場");
  }
}

const char* Ending_YearPicture(int year) {
  static const char* const kNames[kEndingPages] = {"se01", "se02", "se03", "se04",  "mane",
                                                   "judg", "judg2", "se01", "se02", "se03"};
  // The table has one name per year and repeats its first three names for the last three years.
  // The clamp makes a year of 12 use index 9, "se03". Folder and extension are added by the
  // caller.
  return kNames[std::clamp(year, 0, kEndingPages - 1)];
}

// Ratings outside 0 to 6 take the nearest end, so 9 gives img/ed_ct06.jpg.
std::string Ending_RatingPicture(int rating) { return report::Fmt("img/ed_ct%02d.jpg", std::clamp(rating, 0, 6)); }

std::string Ending_RatingLetter(int rating) {
  static const char kLetters[] = "sabcdef";
  // The rating is the index into the letters: 0 gives s, 1 gives a and 6 gives f.
  return report::Fmt("img/alph/ed_%c.jpg", kLetters[std::clamp(rating, 0, 6)]);
}

std::string Ending_BuildReport(const EndingReportInput& in) {
  std::string out;
  out += "<html>\n<head>\n<title>";
  out += Sj("ルーデン2エンディング");
  // The charset named here has to match the bytes that Sj and the records supply, or the browser
  // shows the Japanese text garbled.
  out += "</title>\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=Shift_JIS\">\n</head>\n"
         "<body bgcolor=\"#FFFFFF\" text=\"#000000\" background=\"img/ed_bg1a.jpg\">\n";
  report::Plate(out, in.rating, in.verdict_page);
  // Without a director just the names are left out; without a school the names, totals and years
  // all go, and the page holds the plate alone.
  if (in.school && in.director) report::Names(out, *in.school, *in.director);
  if (in.school) {
    report::Totals(out, *in.school);
    for (int y = 0; y < kEndingPages; ++y) report::Year(out, *in.school, y, in.pages[y]);
  }
  out += "</center></body></html>\n";
  return out;
}

std::string Ending_ReportFileName(int month, int day, int hour, int minute) {
  return report::Fmt("ending-%d-%d--%d-%d.html", month, day, hour, minute);
}
