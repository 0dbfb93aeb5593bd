/*
 * Turns a match result record into CP932 texts, box positions and scroll offsets, keeping no state
 * and leaving the record unchanged. The line score's functions all take the last inning from
 * Kekka_Innings, so the walk-off text, the width of its cell and the column positions agree on
 * which cell is last. The lookups for numerals and bracketed positions index their tables without
 * a check and rely on the caller having tested the range. The scroll functions derive a range's
 * end from a column or row count and clamp offsets to it.
 */
#include "matchui/kekka_rules.h"

#include <cstdio>

#include "platform/cp932.h"

namespace {

// n must be 0..9. Zero gives empty text, so 20 comes out as "二十" with nothing after the tens.
const char* KanjiUnit(int n) {
  static const char* const kUnits[] = {"",      "一"_sj, "二"_sj, "三"_sj, "四"_sj,
                                       "五"_sj, "六"_sj, "七"_sj, "八"_sj, "九"_sj};
  return kUnits[n];
}

// n must be 0..5, which is why Kekka_FormatNumber uses the kanji style only up to 59.
const char* KanjiTens(int n) {
  static const char* const kTens[] = {"", "十"_sj, "二十"_sj, "三十"_sj, "四十"_sj, "五十"_sj};
  return kTens[n];
}

// The fielders' characters, code 1..11 (pitcher .. right field, pinch
// hitter, pinch runner).
const char* PositionChar(int code) {
  static const char* const kChars[] = {"投"_sj, "捕"_sj, "一"_sj, "二"_sj, "三"_sj, "遊"_sj,
                                       "左"_sj, "中"_sj, "右"_sj, "打"_sj, "走"_sj};
  return code >= 1 && code <= 11 ? kChars[code - 1] : "";
}

// Only codes 1..9 have a bracketed form; Kekka_PositionText tests the range before it calls this.
const char* BracketedPosition(int code) {
  static const char* const kTexts[] = {"（投）"_sj, "（捕）"_sj, "（一）"_sj, "（二）"_sj, "（三）"_sj,
                                       "（遊）"_sj, "（左）"_sj, "（中）"_sj, "（右）"_sj};
  return kTexts[code - 1];
}

}  // namespace

std::string Kekka_FormatNumber(int value, int kind, int width, int style) {
  if (style == KEKKA_STYLE_KANJI && value >= 0 && value <= 59) {
    if (value == 0) return "〇"_sj;
    return std::string(KanjiTens(value / 10)) + KanjiUnit(value % 10);
  }
  char digits[32];
  // limit grows to the first power of ten above value, or stops at 10^width. Value 7 with width 3
  // stops at 10 and is padded to "007"; value 1234 with width 3 stops at 1000, which is not above
  // it, so it is printed unpadded.
  long long limit = 1;
  for (int i = 0; i < width && limit <= value; ++i) limit *= 10;
  if (width > 0 && width < 20 && limit > value) {
    std::snprintf(digits, sizeof digits, "%0*d", width, value);
  } else {
    std::snprintf(digits, sizeof digits, "%d", value);
  }
  const bool full = kind == KEKKA_DIGITS_FULL || (kind == KEKKA_DIGITS_MIXED && value < 10);
  if (!full) return digits;
  std::string out;
  // In CP932 the full-width digits are 0x82 0x4F to 0x82 0x58, so adding 0x1F to an ASCII digit
  // gives the second byte: '0' is 0x30 and becomes 0x4F.
  for (const char* p = digits; *p; ++p) {
    out += static_cast<char>(0x82);
    out += static_cast<char>(*p + 0x1F);
  }
  return out;
}

std::string Kekka_RoundText(const MatchResultRecord& r) {
  if (r.round == 0) return {};
  return Kekka_FormatNumber(r.round, KEKKA_DIGITS_FULL, 0, 0) + "回戦　第"_sj +
         Kekka_FormatNumber(r.gameOfDay, KEKKA_DIGITS_FULL, 0, KEKKA_STYLE_KANJI) + "試合"_sj;
}

std::string Kekka_DurationText(const MatchResultRecord& r) {
  if (r.hours == 0) return {};
  return "試合時間　"_sj + Kekka_Number(r.hours) + "時間"_sj + Kekka_Number(r.minutes) + "分"_sj;
}

std::string Kekka_AttendanceText(const MatchResultRecord& r) {
  if (r.attendance == 0) return {};
  std::string text = "観衆　"_sj;
  // Attendance is in thousands, so a unit of ten is one 万. 35 gives "３万５千人", 40 gives "４万人"
  // without a 千 part, and 8 gives "８千人".
  if (r.attendance >= 10) text += Kekka_Number(r.attendance / 10) + "万"_sj;
  if (r.attendance % 10 != 0) text += Kekka_Number(r.attendance % 10) + "千"_sj;
  return text + "人"_sj;
}

std::string Kekka_InningLabel(int inning_index) {
  const int n = inning_index + 1;
  // Index 9 is the 10th inning and gives "十" alone; index 10 adds the unit and gives "十一". One "十"
  // at most is written, enough for the 18 innings a record shows.
  std::string out = n >= 10 ? "十"_sj : "";
  if (n % 10 != 0) out += KanjiUnit(n % 10);
  return out;
}

KekkaCellText Kekka_CellText(ResultCell cell) {
  static const char* const kMarkers[] = {"走本"_sj, "四球"_sj, "死球"_sj, "三振"_sj, "敬遠"_sj, "犠野"_sj, "犠失"_sj};
  static const char* const kResults[] = {"安"_sj, "２"_sj, "３"_sj, "本"_sj, "併"_sj, "飛"_sj, "邪"_sj,
                                         "直"_sj, "ゴ"_sj, "失"_sj, "野"_sj, "犠"_sj, "ス"_sj};
  const int f = cell.fielder;
  const int c = cell.code;
  if (f == 255 && c == 255) return {"･･･"_sj, false};
  if (f == 10 && c <= 6) return {kMarkers[c], c == 0};
  if (f <= 8 && c <= 12) return {std::string(PositionChar(f + 1)) + kResults[c], c <= 3};
  return {"???", false};
}

std::string Kekka_PositionText(const std::int8_t codes[3]) {
  // The brackets need a negative first code and no later ones: {-2, 0, 0} gives "（捕）". With a
  // second code the sign is dropped, so {-2, 3, 0} gives "捕一". Zeros add nothing, because
  // PositionChar returns empty text for them.
  if (codes[0] <= -1 && codes[0] >= -9 && codes[1] == 0 && codes[2] == 0) return BracketedPosition(-codes[0]);
  std::string out;
  for (int i = 0; i < 3; ++i) {
    const int code = codes[i] < 0 ? -codes[i] : codes[i];
    out += PositionChar(code);
  }
  return out;
}

std::string Kekka_BattingSideText(int side) {
  switch (side) {
    case 0:
      return "右打"_sj;
    case 1:
      return "左打"_sj;
    case 2:
      return "両打"_sj;
    default:
      return "";
  }
}

int Kekka_Innings(const MatchResultRecord& r) {
  if (r.innings < 1) return 1;
  return r.innings > kResultInnings ? kResultInnings : r.innings;
}

bool Kekka_WideLastCell(const MatchResultRecord& r) {
  // Nine runs still fit the normal cell as "9x"; from 10 on the text has three characters and
  // needs the wide one.
  return r.lastHalf == 1 && r.team[1].runs[Kekka_Innings(r) - 1] > 9;
}

std::string Kekka_LineScoreRuns(const MatchResultRecord& r, int team, int inning) {
  const int runs = r.team[team].runs[inning];
  if (team == 1 && r.lastHalf == 1 && inning == Kekka_Innings(r) - 1) {
    if (runs == 0) return "×"_sj;
    return std::to_string(runs) + "x";
  }
  return Kekka_Number(runs);
}

KekkaLineScoreLayout Kekka_LineScoreLayout(const MatchResultRecord& r) {
  // The extra width of a walk-off cell is taken on the left, so the totals stay in place. With 12
  // innings, left is 92; the first inning is at 216, or 210 when wide, and the totals are at 460
  // both times (216 + 220 + 18 + 6, or 210 + 220 + 24 + 6).
  const int n = Kekka_Innings(r);
  const bool wide = Kekka_WideLastCell(r);
  KekkaLineScoreLayout l;
  l.left = KEKKA_LS_LEFT - 10 * (n - 9);
  l.firstInning = l.left + KEKKA_LS_NAME_WIDTH + KEKKA_LS_GAP - (wide ? KEKKA_LS_WIDE : 0);
  l.lastWidth = KEKKA_LS_CELL + (wide ? KEKKA_LS_WIDE : 0);
  // Kekka_LineScoreInningX reads l.firstInning, so that must be set before this line.
  l.totals = Kekka_LineScoreInningX(l, n - 1) + l.lastWidth + KEKKA_LS_TOTAL_GAP;
  return l;
}

// Walks the marks with a current row and, for names, a column of four. A change of kind puts out a
// label and normally starts a row; running out of rows ends the list with what has been placed so
// far.
std::vector<KekkaMarkItem> Kekka_MarkLayout(const MatchResultRecord& r) {
  static const int kNameX[] = {60, 196, 332, 468};
  std::vector<KekkaMarkItem> out;
  int row = -1;
  int column = 0;
  int previous = -1;
  for (const ResultMark& mark : r.marks) {
    if (mark.kind == kResultMarkNone) break;
    const int kind = mark.kind;
    if (kind != previous) {
      // A saver shares the row of the mark before him, with his label at 164 and his name at 180.
      // Only when he is the first mark does he open a row himself.
      if (kind == kResultMarkSaver && row >= 0) {
        out.push_back({true, kind, 164, KEKKA_MARK_TOP + KEKKA_MARK_ROW * row, "Ｓ"_sj});
      } else {
        if (++row >= KEKKA_MARK_ROWS) break;
        column = 0;
        const char* label = kind == kResultMarkWinner  ? "勝"_sj
                            : kind == kResultMarkLoser ? "敗"_sj
                            : kind == kResultMarkSaver ? "Ｓ"_sj
                                                       : "本"_sj;
        out.push_back({true, kind, kind == kResultMarkSaver ? 164 : 44, KEKKA_MARK_TOP + KEKKA_MARK_ROW * row, label});
      }
      previous = kind;
    }
    // The record's name field may be full with no terminator; the extra zeroed byte ends the
    // string.
    char name[kResultMarkNameBytes + 1] = {};
    for (int i = 0; i < kResultMarkNameBytes && mark.name[i]; ++i) name[i] = mark.name[i];
    if (kind == kResultMarkSaver) {
      out.push_back({false, kind, 180, KEKKA_MARK_TOP + KEKKA_MARK_ROW * row, name});
      continue;
    }
    // A fifth name of the same kind goes to the next row at x 60, without a new label.
    if (column == 4) {
      if (++row >= KEKKA_MARK_ROWS) break;
      column = 0;
    }
    out.push_back({false, kind, kNameX[column++], KEKKA_MARK_TOP + KEKKA_MARK_ROW * row, name});
  }
  return out;
}

int Kekka_ColumnTotal(const MatchResultRecord& r, int team) {
  int total = 0;
  for (int i = 0; i < Kekka_Innings(r); ++i) total += r.scorecard[team].columns[i];
  return total > KEKKA_GRID_COLUMNS ? KEKKA_GRID_COLUMNS : total;
}

int Kekka_RowCount(const MatchResultRecord& r, int team) {
  const int rows = r.scorecard[team].rows;
  return rows > KEKKA_GRID_ROWS ? KEKKA_GRID_ROWS : rows;
}

int Kekka_HScrollMax(int columns) {
  // 12 columns are 432 pixels, so the view of 360 can move 72.
  return Kekka_HasHBar(columns) ? columns * KEKKA_COLUMN_WIDTH - KEKKA_VIEW_WIDTH : 0;
}

int Kekka_VScrollMax(int rows) { return Kekka_HasVBar(rows) ? rows * KEKKA_ROW_HEIGHT - KEKKA_VIEW_HEIGHT : 0; }

int Kekka_Clamp(int offset, int max) {
  // The upper bound is applied first, so a negative max still ends at 0.
  if (offset > max) offset = max;
  return offset < 0 ? 0 : offset;
}

// Offsets are in pixels and a line step is one pixel. Kekka_Clamp never returns a negative value,
// so -1 cannot be mistaken for an offset.
int Kekka_ScrollTo(int offset, int code, int thumb, int page, int max) {
  switch (code) {
    case 0:
      return Kekka_Clamp(offset - 1, max);
    case 1:
      return Kekka_Clamp(offset + 1, max);
    case 2:
      return Kekka_Clamp(offset - page, max);
    case 3:
      return Kekka_Clamp(offset + page, max);
    case 5:
      return Kekka_Clamp(thumb, max);
    default:
      return -1;
  }
}

// The remainder of a negative number is negative in C++, hence the added 7: page 0 with step -1
// gives -1, then 6.
int Kekka_TurnPage(int page, int step) { return ((page + step) % 7 + 7) % 7; }
