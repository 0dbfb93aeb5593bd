// The result screen's rules as plain functions over the match result
// record: the number format of every page, the texts of scorecard cells
// and positions, the line score's geometry, the layout of the summary's
// marks, and the scorecard's column totals and scroll ranges. The screen
// (kekka.h) and the HTML page (kekka_html.h) draw and write from them.
#pragma once

#include <string>
#include <vector>

#include "match/score/result_record.h"

// Digit kinds of Kekka_FormatNumber.
constexpr int KEKKA_DIGITS_FULL = 0;   // full-width digits
constexpr int KEKKA_DIGITS_HALF = 1;   // half-width digits
constexpr int KEKKA_DIGITS_MIXED = 2;  // full-width below 10, half-width from 10
// Style of Kekka_FormatNumber: a kanji numeral for 0..59.
constexpr int KEKKA_STYLE_KANJI = 2;

// A value as CP932 text. Width above 0 pads with zeros to that many digits
// when the value has fewer; style KEKKA_STYLE_KANJI writes 0..59 as a
// kanji numeral ("〇", "十", "十一", "五十九") and anything else as digits.
std::string Kekka_FormatNumber(int value, int kind, int width, int style);
// The "number" of the pages: digit kind 2, no padding.
inline std::string Kekka_Number(int value) { return Kekka_FormatNumber(value, KEKKA_DIGITS_MIXED, 0, 0); }
// An inning's label over a scorecard or the line score: "一" .. "九", "十",
// from the 11th "十" and the unit ("十一").
std::string Kekka_InningLabel(int inning_index);

// A scorecard cell's text and whether it is drawn highlighted (a hit, or a
// runner who reached home).
struct KekkaCellText {
  std::string text;  // CP932
  bool highlight = false;
};
KekkaCellText Kekka_CellText(ResultCell cell);

// The position text of a scorecard row from its three codes: a starter who
// kept his position in full-width parentheses ("（捕）"), else the
// characters of the codes in order ("捕一", "打一").
std::string Kekka_PositionText(const std::int8_t codes[3]);

// "右打", "左打" or "両打" by the batting side; empty for another value.
std::string Kekka_BattingSideText(int side);

// The text of one team's inning in the line score: for the team batting
// second's last inning after a match it did not finish, "×" (the half was
// not played) or the runs and "x" (a walk-off); else the number.
std::string Kekka_LineScoreRuns(const MatchResultRecord& r, int team, int inning);

// The line score's columns. The panel is laid out for nine innings at
// `left` and moves 10 pixels left for each further inning (right for
// fewer); the inning columns move 6 more when the last cell is a two-digit
// walk-off, which is 6 pixels wider.
struct KekkaLineScoreLayout {
  int left = 0;         // x of the name box
  int firstInning = 0;  // x of the first inning's cell
  int lastWidth = 0;    // width of the last inning's cell
  int totals = 0;       // x of the runs total; hits and errors follow
};
constexpr int KEKKA_LS_LEFT = 122;        // the name box at nine innings
constexpr int KEKKA_LS_NAME_WIDTH = 116;  // the name box
constexpr int KEKKA_LS_GAP = 8;           // between the name box and the innings
constexpr int KEKKA_LS_PITCH = 20;        // inning columns
constexpr int KEKKA_LS_CELL = 18;         // an inning's cell
constexpr int KEKKA_LS_WIDE = 6;          // what a two-digit walk-off cell adds
constexpr int KEKKA_LS_TOTAL_GAP = 6;     // between the innings and the totals
constexpr int KEKKA_LS_TOTAL_PITCH = 26;  // the three totals
constexpr int KEKKA_LS_TOTAL_CELL = 24;
KekkaLineScoreLayout Kekka_LineScoreLayout(const MatchResultRecord& r);
// x of inning i's cell.
inline int Kekka_LineScoreInningX(const KekkaLineScoreLayout& l, int inning) {
  return l.firstInning + KEKKA_LS_PITCH * inning;
}
// Whether the team batting second's last cell holds a two-digit walk-off.
bool Kekka_WideLastCell(const MatchResultRecord& r);
// The innings the record shows: innings played, within 1..18.
int Kekka_Innings(const MatchResultRecord& r);

// The summary's headline lines under the title, CP932, each empty when the
// record does not hold it: a tournament match's place ("３回戦　第二試合",
// when the round is not 0), the match's length ("試合時間　２時間８分",
// when the hours are not 0) and the attendance ("観衆　３万５千人", when not
// 0; the record holds it in thousands).
std::string Kekka_RoundText(const MatchResultRecord& r);
std::string Kekka_DurationText(const MatchResultRecord& r);
std::string Kekka_AttendanceText(const MatchResultRecord& r);

// The summary's marks: labels and name boxes.
struct KekkaMarkItem {
  bool label = false;  // a label box (17 wide) or a name box (88 wide)
  int kind = 0;        // the mark kind
  int x = 0, y = 0;
  std::string text;  // the label's character, or the name (CP932)
};
constexpr int KEKKA_MARK_TOP = 252;
constexpr int KEKKA_MARK_ROW = 24;
constexpr int KEKKA_MARK_ROWS = 6;
// In record order until the first mark of kind 255, at most 20 marks and
// six rows.
std::vector<KekkaMarkItem> Kekka_MarkLayout(const MatchResultRecord& r);

// A scorecard's columns: the column counts of the innings played added up,
// kept within what the cell page holds (20 columns).
constexpr int KEKKA_GRID_COLUMNS = 20;
constexpr int KEKKA_GRID_ROWS = 16;
constexpr int KEKKA_COLUMN_WIDTH = 36;
constexpr int KEKKA_ROW_HEIGHT = 20;
constexpr int KEKKA_VIEW_WIDTH = 360;   // ten columns
constexpr int KEKKA_VIEW_HEIGHT = 180;  // nine rows
int Kekka_ColumnTotal(const MatchResultRecord& r, int team);
// Rows of a scorecard, within 0..16.
int Kekka_RowCount(const MatchResultRecord& r, int team);
// The horizontal scroll range's end (0 and no bar for ten columns or
// fewer) and the vertical one's (0 and no bar below ten rows).
int Kekka_HScrollMax(int columns);
int Kekka_VScrollMax(int rows);
inline bool Kekka_HasHBar(int columns) { return columns > 10; }
inline bool Kekka_HasVBar(int rows) { return rows >= 10; }
int Kekka_Clamp(int offset, int max);
// The offset after a scroll code (0 line back, 1 line forward, 2 page back,
// 3 page forward, 5 thumb at `thumb`), clamped to 0..max; -1 for a code
// that does nothing.
int Kekka_ScrollTo(int offset, int code, int thumb, int page, int max);

// The next page after the previous (-1) or next (+1) button: 0..6, both
// ways round.
int Kekka_TurnPage(int page, int step);
