// The figures' name labels and the school-name strips: text printed into
// the match's text bitmap, then its ink copied into the label buffers.
#include <algorithm>
#include <cstring>

#include "match/flow/match_screen.h"
#include "matchui/match_art.h"
#include "platform/cp932.h"
#include "season/events/season_events.h"

namespace {

constexpr int kTextWidth = 640;
constexpr int kTextHeight = 480;
constexpr int kMatchLabelsInk = 245;
constexpr int kNumberInk = 211;
constexpr int kShadowColour = 4;
// 14 bytes hold seven double-byte characters; the copies of a name are one byte longer for the
// closing zero.
constexpr int kSchoolNameBytes = 14;
constexpr int kSchoolCell = 48;
constexpr int kPrefectureCell = 24;

// width and height are the cell of a single-byte character; a double-byte one takes two cells side
// by side, so the 24 x 48 font gives 48 x 48 characters. columns is a count, from which the setup
// derives the last column.
struct PrinterSpec {
  int columns, width, height;
  bool shadow;
};
// Indexed by printer number, so the rows must stay in the order of the kPrinter constants.
constexpr PrinterSpec kPrinterSpecs[kMatchPrinters] = {
    {51, 7, 12, true},   {27, 6, 12, false}, {83, 24, 48, false},
    {83, 12, 24, false}, {31, 6, 12, false}, {31, 8, 16, false},
};

// Image row y (0 = top) of the bottom-up text bitmap.
const std::uint8_t* Row(const MemBitmap& text, int y) {
  // In a bitmap 480 rows high, row 0 is the 480th in memory, at 479 * stride. y is not checked
  // here: callers keep it between 0 and height - 1.
  return text.bits + static_cast<std::ptrdiff_t>(text.height - 1 - y) * text.stride;
}

// Clears the rows a print at the cursor's first row can reach.
void ClearTop(MemBitmap& text, int rows) {
  for (int y = 0; y < rows && y < text.height; ++y)
    std::memset(const_cast<std::uint8_t*>(Row(text, y)), 0, static_cast<std::size_t>(text.stride));
}

// All printers write into the one text bitmap, and each start wipes its top 64 rows, enough for
// the tallest font (48). The ink of a print must therefore be copied out before the next start.
// The colour is left to the caller.
TextPrinter& Start(MatchArtStore& art, int printer) {
  TextPrinter& p = art.printers[static_cast<std::size_t>(printer)];
  ClearTop(art.text, 64);
  Printer_SetCursor(p, 0, 0);
  p.full_width_digits = 0;
  return p;
}

// Every non-zero pixel of the w x h area at (x, y) of the text into
// `out` (row stride `stride`) at (ox, oy); `transpose` swaps rows and
// columns so that a character stands upright in vertical writing.
void CopyInk(const MemBitmap& text, int x, int y, int w, int h, std::uint8_t* out, int stride, int outRows, int ox,
             int oy, bool transpose = false) {
  // Zero pixels are skipped, not written, so `out` keeps what it held there: callers clear it
  // first, and several copies can share one buffer.
  for (int r = 0; r < h; ++r) {
    const std::uint8_t* src = Row(text, y + r);
    for (int c = 0; c < w; ++c) {
      // Columns past the end of the row read as empty, so a cell may reach over the right edge of
      // the bitmap. Rows have no such check.
      const std::uint8_t v = x + c < text.stride ? src[x + c] : 0;
      if (v == 0) continue;
      // Transposed, the pixel in column 5 of row 2 lands in column 2 of row 5, relative to (ox,
      // oy).
      const int tx = ox + (transpose ? r : c);
      const int ty = oy + (transpose ? c : r);
      // Clips to the target; stride doubles as its width.
      if (tx < 0 || tx >= stride || ty < 0 || ty >= outRows) continue;
      out[static_cast<std::size_t>(ty) * static_cast<std::size_t>(stride) + static_cast<std::size_t>(tx)] = v;
    }
  }
}

// A negative number prints the name alone. The label is stored with w as its row stride, so
// whoever draws it must use the same width.
void PrintLabel(MatchArtStore& art, int printer, int number, const char* name, std::uint8_t* out, int w, int h,
                std::size_t size) {
  TextPrinter& p = Start(art, printer);
  if (number >= 0) {
    Printer_SetColor(p, kNumberInk);
    Printer_PrintByte(p, static_cast<std::uint8_t>(number));
  }
  Printer_SetColor(p, kMatchLabelsInk);
  Printer_Print(p, name);
  // The whole buffer is cleared, not just w x h, so nothing remains of a wider label printed into
  // it before.
  std::memset(out, 0, size);
  CopyInk(art.text, 0, 0, w, h, out, w, h, 0, 0);
}

// The lead bytes of double-byte characters in Shift_JIS. The gap from 0xA0 to 0xDF holds the
// single-byte half-width katakana.
bool IsLead(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// The brackets and dashes that stand upright only when turned.
bool TurnedInVerticalText(const char* c) {
  static const char* const kTurned[] = {
      "〔", "〕", "《", "》", "［", "］", "（", "）", "｛", "｝", "〈", "〉", "「",
      "」", "『", "』", "【", "】", "＜", "＞", "≪",  "≫",  "ー", "―",  "＝", "～",
  };
  // Compares two bytes, so c must point to a complete double-byte character; the caller tests that
  // first.
  for (const char* t : kTurned) {
    const char* s = Sj(t);
    if (s[0] == c[0] && s[1] == c[1]) return true;
  }
  return false;
}

// A zero-ended copy of the school name a match shows.
void MatchLabelsSchoolName(const SchoolRecord& school, bool second, char (&out)[kSchoolNameBytes + 1]) {
  // Copies a fixed 14 bytes, since a name that fills its field leaves no room for a closing zero.
  std::memcpy(out, Siai_SchoolName(school, second), kSchoolNameBytes);
  out[kSchoolNameBytes] = 0;
}

}  // namespace

// Points into the record itself, and the name need not be zero-ended: use at most 14 bytes of it.
const char* Siai_SchoolName(const SchoolRecord& school, bool secondForm) {
  return secondForm ? school.name2 : school.name;
}

// Must succeed (0) before labels are printed; -1 means that the bitmap or one of the printers
// failed. At 8 bits a pixel is one byte, the colour number that CopyInk carries over.
int Siai_SetUpPrinters(MatchArtStore& art) {
  MemBmp_CreateDC(art.text, 0);
  if (MemBmp_Create(art.text, kTextWidth, kTextHeight, 8) == nullptr) return -1;
  MemBmp_Fill(art.text, 0);
  for (int i = 0; i < kMatchPrinters; ++i) {
    const PrinterSpec& s = kPrinterSpecs[i];
    TextPrinter& p = art.printers[static_cast<std::size_t>(i)];
    // The area is given by its last column and row: a font 12 high gets rows 0 to 480 / 12 - 1 =
    // 39.
    if (Printer_Setup(p, &art.text, 0, 0, s.columns - 1, kTextHeight / s.height - 1, s.width, s.height, 0, 0, 0, 0) !=
        0)
      return -1;
    Printer_UseGothic(p);
    Printer_SetColor(p, 255);
    // The shadow's colour is not zero, so CopyInk takes the shadow along with the letters.
    if (s.shadow) {
      Printer_SetShadowColor(p, kShadowColour);
      p.shadow_offset = 1;
    }
  }
  return 0;
}

// Actors 1 to 9 are the fielders and 10 to 18 the batters; label set actor - 1 belongs to each. On
// an actor out of range, a side without players or an invalid player index, the old labels stay as
// they are.
void Siai_PrintFigureLabels(MatchArtStore& art, const MatchContext& m, int actor) {
  if (actor < 1 || actor > 18 || art.text.bits == nullptr) return;
  const bool fielder = actor <= 9;
  const int side = fielder ? Match_FieldingSide(m) : Match_BattingSide(m);
  const MatchActor& a = m.actors[static_cast<std::size_t>(actor)];
  const PlayerRecord* players = m.side[side].players;
  if (players == nullptr || a.playerIndex >= TEAM_PLAYERS) return;
  const PlayerRecord& p = players[a.playerIndex];
  const int number = static_cast<int>(Player_UniformNumber(p));
  FigureLabelSet& set = art.labels[static_cast<std::size_t>(actor - 1)];

  char full[kFigureNameBytes];
  char shortName[kFigureNameBytes];
  bool same = false;
  Siai_FullName(p, full);
  Siai_ShortName(m, side, a.playerIndex, shortName, &same);
  PrintLabel(art, kPrinterLabel, number, full, set.full.data(), kLabelWidth, kLabelHeight, set.full.size());
  PrintLabel(art, kPrinterLabel, number, shortName, set.shortName.data(), kLabelWidth, kLabelHeight,
             set.shortName.size());
  // Fielders and batters have large labels of different widths in buffers of one type, so the row
  // stride depends on the actor.
  PrintLabel(art, kPrinterLarge, number, full, set.large.data(), fielder ? kLargeFielderWidth : kLargeBatterWidth,
             kLargeLabelHeight, set.large.size());
  // Only a place in the batting order, 0 to 8, has a small team label. Side 1 with order 3 uses
  // entry 1 * 9 + 3 = 12.
  const int order = a.lineupInfo[4];
  if (order <= 8) {
    auto& team = art.teamShort[static_cast<std::size_t>(side * 9 + order)];
    PrintLabel(art, kPrinterSmall, -1, shortName, team.data(), kTeamShortWidth, kTeamShortHeight, team.size());
  }
}

void Siai_DrawSchoolNames(MatchArtStore& art, const MatchContext& m) {
  if (art.text.bits == nullptr) return;
  const bool second = m.secondSchoolNames != 0;
  for (int s = 0; s < 2; ++s) {
    const SchoolRecord* school = m.side[s].school;
    auto& strip = art.schoolStrips[static_cast<std::size_t>(s)];
    auto& prefecture = art.schoolStrips[static_cast<std::size_t>(2 + s)];
    // Cleared before the test for a school, so that a side without one shows blank strips and
    // length 0 instead of the previous match's names.
    strip.fill(0);
    prefecture.fill(0);
    art.smallSchool[static_cast<std::size_t>(s)].fill(0);
    art.boardSchool[static_cast<std::size_t>(s)].fill(0);
    art.schoolNameLength[static_cast<std::size_t>(s)] = 0;
    if (school == nullptr) continue;
    char name[kSchoolNameBytes + 1];
    MatchLabelsSchoolName(*school, second, name);

    // 1. The vertical school name: one 48-pixel row per character; a
    // single-byte character brings a half cell.
    TextPrinter& big = Start(art, kPrinterSchool);
    Printer_SetColor(big, kMatchLabelsInk);
    Printer_Print(big, name);
    // x walks through the printed line in pixels, k through the strip in characters. A wide, a
    // narrow and a wide character are read at x = 0, 48 and 72 but go to rows 0, 48 and 96.
    int x = 0, k = 0;
    for (int i = 0; name[i] != 0 && k < kSchoolStripHeight / kSchoolCell;) {
      // A lead byte with nothing after it, as when the 14 bytes cut a character in half, counts as
      // a single byte, so the loop cannot step over the closing zero.
      const bool wide = IsLead(static_cast<unsigned char>(name[i])) && name[i + 1] != 0;
      const int w = wide ? kSchoolCell : kSchoolCell / 2;
      CopyInk(art.text, x, 0, w, kSchoolCell, strip.data(), kSchoolStripWidth, kSchoolStripHeight, 8, kSchoolCell * k,
              wide && TurnedInVerticalText(name + i));
      x += w;
      i += wide ? 2 : 1;
      ++k;
    }
    // Counts characters placed, not bytes.
    art.schoolNameLength[static_cast<std::size_t>(s)] = static_cast<std::uint8_t>(k);

    // 2. The prefecture in brackets, spaced over 96 rows between them.
    const char* pref = Evt_PrefectureName(school->prefecture);
    // Two bytes per character; four characters of 24 rows already fill the 96 rows.
    const int n = std::min(static_cast<int>(std::strlen(pref)) / 2, 4);
    TextPrinter& mid = Start(art, kPrinterPrefecture);
    Printer_SetColor(mid, kMatchLabelsInk);
    Printer_Print(mid, pref);
    // Equal gaps before, between and after the characters. Three give d = (96 - 72) / 4 = 6 and
    // start at rows 30, 60 and 90; four give d = 0 and start at 24, 48, 72 and 96. The brackets
    // take rows 0 to 23 and 120 to 143.
    const int d = (96 - kPrefectureCell * n) / (n + 1);
    for (int c = 0; c < n; ++c)
      CopyInk(art.text, kPrefectureCell * c, 0, kPrefectureCell, kPrefectureCell, prefecture.data(),
              kPrefectureStripWidth, kPrefectureStripHeight, 0, (d + kPrefectureCell) * (c + 1));
    // This start wipes the prefecture's ink, which is in the strip by now.
    TextPrinter& brackets = Start(art, kPrinterPrefecture);
    Printer_SetColor(brackets, kMatchLabelsInk);
    Printer_Print(brackets, Sj("（）"));
    CopyInk(art.text, 0, 0, kPrefectureCell, kPrefectureCell, prefecture.data(), kPrefectureStripWidth,
            kPrefectureStripHeight, 0, 0, true);
    CopyInk(art.text, kPrefectureCell, 0, kPrefectureCell, kPrefectureCell, prefecture.data(), kPrefectureStripWidth,
            kPrefectureStripHeight, 0, 120, true);

    // 3. The two horizontal labels.
    PrintLabel(art, kPrinterSmall, -1, name, art.smallSchool[static_cast<std::size_t>(s)].data(),
               kSmallSchoolLabelWidth, kSmallSchoolLabelHeight, art.smallSchool[static_cast<std::size_t>(s)].size());
    PrintLabel(art, kPrinterBoard, -1, name, art.boardSchool[static_cast<std::size_t>(s)].data(),
               kBoardSchoolLabelWidth, kBoardSchoolLabelHeight, art.boardSchool[static_cast<std::size_t>(s)].size());
  }
}
