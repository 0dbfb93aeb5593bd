// The information windows' rules: hidden values, numbers, arrows, the
// runner tab, the line score's columns, result cards and placement.
#include "matchui/siai_sub_rules.h"

#include <algorithm>
#include <cstdio>

#include "data/menu_commands.h"
#include "media/util.h"

// The tests run in order of precedence: the own team is settled first, so its values show even
// when both sides are the computer's. A null table counts as no report and hides the value. The
// managers come in through arrays of SCHOOL_MANAGERS entries, with index i naming the same man in
// both.
bool SiaiSub_ValueHidden(bool ownTeam, bool twoComputerSides, int prefecture, int school, const ManagerRecord* managers,
                         const std::uint8_t* reportDays) {
  if (ownTeam) return false;
  if (twoComputerSides) return true;
  if (managers == nullptr || reportDays == nullptr) return true;
  for (int i = 0; i < SCHOOL_MANAGERS; ++i) {
    const ManagerRecord& m = managers[i];
    // One manager is enough. A manager with the right target but 0 days does not end the search,
    // since a later one may have the same target and a running report.
    if (m.task_prefecture == prefecture && m.task_school == school && reportDays[i] > 0) return false;
  }
  return true;
}

int SiaiSub_TypeMarkFrame(int repertoire, bool hidden) {
  if (hidden) return 3;
  if (repertoire <= 0) return 0;
  return repertoire <= 3 ? 1 : 2;
}

int SiaiSub_StaminaValue(int stamina, int fatigue) {
  // Stamina 350 at fatigue 2 gives -50, which comes back as 1. A result of exactly 0 passes
  // through.
  const int v = stamina - 200 * fatigue;
  return v < 0 ? 1 : v;
}

void SiaiSub_FormatEra(char* out, std::uint32_t earnedRuns, std::uint32_t outs) {
  // The ratio comes back in hundredths, and 27 outs make nine innings. 5 earned runs in 40 outs
  // are 135 / 40 = 3.375, so 338, split into "3" and "38".
  const std::uint32_t era = static_cast<std::uint32_t>(Calc_Ratio(earnedRuns * 27u, outs, 2, 1));
  std::snprintf(out, 16, "%lu.%02lu", static_cast<unsigned long>(era / 100), static_cast<unsigned long>(era % 100));
}

void SiaiSub_FormatStealRate(char* out, std::uint32_t stolen, std::uint32_t caught) {
  const std::int32_t rate = Calc_Ratio(stolen, stolen + caught, 3, 1);
  // 1000 needs its own text because the form below prints only the three decimals. 7 steals and 2
  // caught give 778, hence ".778".
  if (rate >= 1000)
    std::snprintf(out, 16, "1.00");
  else if (rate > 0)
    std::snprintf(out, 16, ".%03lu", static_cast<unsigned long>(rate));
  else
    std::snprintf(out, 16, ".000");
}

std::int32_t SiaiSub_Average(std::uint32_t hits, std::uint32_t atBats) {
  return atBats == 0 ? 0 : Calc_Ratio(hits, atBats, 3, 1);
}

// 333 becomes 10, 3, 3, 3 and 1000 becomes 1, 10, 0, 0. A negative average is raised to 0 first,
// so no glyph index can be negative.
void SiaiSub_AverageGlyphs(std::int32_t a, int (&g)[4]) {
  a = std::max(a, 0);
  if (a >= 1000) {
    g[0] = a / 1000 % 10;
    g[1] = 10;
    g[2] = a / 100 % 10;
    g[3] = a / 10 % 10;
  } else {
    g[0] = 10;
    g[1] = a / 100 % 10;
    g[2] = a / 10 % 10;
    g[3] = a % 10;
  }
}

namespace {

// Frames beyond the fourth are dropped to stay inside the array. The two callers add at most two
// for the shift and one each for outfield and infield.
void Add(SiaiSubArrows& a, int frame) {
  if (a.count < 4) a.frames[a.count++] = frame;
}

}  // namespace

SiaiSubArrows SiaiSub_ArrowsFromWord(std::int32_t w) {
  SiaiSubArrows a;
  // The right shift wins if both bits are set. Without a shift nothing is added here, so the list
  // then starts with the outfield's frame.
  if (w & kDefRightShift) {
    Add(a, 1);
    Add(a, 3);
  } else if (w & kDefLeftShift) {
    Add(a, 0);
    Add(a, 2);
  }
  // Outfield and infield each add a frame even when no bit is set: a word of 0 gives 4 and 7.
  Add(a, (w & kDefOutfieldIn) ? 5 : (w & kDefOutfieldBack) ? 6 : 4);
  Add(a, (w & kDefInfieldIn) ? 8 : (w & kDefInfieldBack) ? 9 : 7);
  return a;
}

SiaiSubArrows SiaiSub_ArrowsFromMenu(const MatchMenu& menu) {
  SiaiSubArrows a;
  if (menu.IsChecked(CMD_SHIFT_RIGHT)) {
    Add(a, 1);
    Add(a, 3);
  } else if (menu.IsChecked(CMD_SHIFT_LEFT)) {
    Add(a, 0);
    Add(a, 2);
  }
  Add(a, menu.IsChecked(CMD_OUTFIELD_IN) ? 5 : menu.IsChecked(CMD_OUTFIELD_BACK) ? 6 : 4);
  // The bunt item has a frame of its own, 10, which the order word's version does not produce.
  Add(a, menu.IsChecked(CMD_INFIELD_IN)     ? 8
         : menu.IsChecked(CMD_INFIELD_BACK) ? 9
         : menu.IsChecked(CMD_INFIELD_BUNT) ? 10
                                            : 7);
  return a;
}

int SiaiSub_RunnerTab(int selected, const bool (&occupied)[3]) {
  // The range is tested before the array is read, so a selection of -1 is a valid argument.
  if (selected >= 0 && selected < 3 && occupied[selected]) return selected;
  for (int b = 0; b < 3; ++b)
    if (occupied[b]) return b;
  return -1;
}

SiaiSubInnings SiaiSub_ShownInnings(int halfInning) {
  SiaiSubInnings s;
  // Half-innings count from 0: 19 is the second half of the 10th and keeps the defaults, while 20
  // opens the 11th.
  if (halfInning >= 20) {
    s.extraHeader = true;
    s.first = 9;
    s.count = 9;
  }
  return s;
}

// The integer division adds 2 pixels after each third column. Column 4 with 12 runs gives 361 + 72
// + 2 + 4 = 439.
int SiaiSub_RunCellX(int i, int runs) { return 361 + 18 * i + 2 * (i / 3) + (runs >= 10 ? 4 : 7); }

int SiaiSub_PositionFrame(int code, bool current) {
  if (code < 9) return code + (current ? 11 : 0);
  return code - 5 + (current ? 6 : 0);
}

int SiaiSub_ResultColumns(const ScoreCell* row, int lastColumn, int (&columns)[kSiaiSubResultCards]) {
  // The clamp keeps the reads inside the row. A negative column skips both loops and gives 0.
  lastColumn = std::min(lastColumn, kScorebookColumns - 1);
  int found = 0;
  int start = 0;
  // The walk backwards only finds where the last six begin; the second loop then lists them oldest
  // first. With cells filled at 0, 2, 3, 5, 6, 8 and 9 it stops at 2, and column 0 is left out.
  // Code 255 marks an empty cell.
  for (int c = lastColumn; c >= 0; --c) {
    if (row[c].code == 255) continue;
    start = c;
    if (++found == kSiaiSubResultCards) break;
  }
  int n = 0;
  for (int c = start; c <= lastColumn && n < found; ++c)
    if (row[c].code != 255) columns[n++] = c;
  return n;
}

SiaiSubCard SiaiSub_Card(const ScoreCell& cell) {
  SiaiSubCard card;
  // Fielder 10 stands for no fielder. The frames of the branch not taken stay -1.
  if (cell.fielder == 10) {
    card.marker = true;
    card.background = cell.code == 0 ? 1 : cell.code == 3 ? 2 : 0;
    card.markerFrame = cell.code;
  } else {
    card.background = cell.code <= 3 ? 1 : (cell.code == 11 || cell.code == 12) ? 0 : 2;
    card.fielderFrame = cell.fielder;
    card.codeFrame = cell.code;
  }
  return card;
}

POINT SiaiSub_Place(int kind, const RECT& f, int areaWidth, int areaHeight) {
  POINT p{};
  switch (kind) {
    case SIAISUB_PITCHER:
      p = POINT{f.right, f.top};
      break;
    case SIAISUB_BATTER:
      p = POINT{f.left, f.bottom};
      break;
    default:
      p = POINT{f.right, f.bottom};
      break;
  }
  // The kind indexes the size table unchecked, so it must be 0 to 2 although the switch has a
  // default.
  const int w = kSiaiSubSize[kind][0];
  const int h = kSiaiSubSize[kind][1];
  // The lower bound is applied last, so a window larger than the area starts at 0. A pitcher
  // window 166 wide beside a frame ending at 800 in an area of 900 moves back to 734 and then
  // overlaps the frame.
  p.x = std::max(0, std::min<int>(p.x, areaWidth - w));
  p.y = std::max(0, std::min<int>(p.y, areaHeight - h));
  return p;
}

bool SiaiSub_PlaceHolds(const RECT& w, const RECT& f, int areaWidth, int areaHeight) {
  const bool inside = w.left >= 0 && w.top >= 0 && w.right <= areaWidth && w.bottom <= areaHeight;
  // The comparisons are strict because right and bottom lie just outside a rectangle: a window
  // that only touches the frame, as SiaiSub_Place puts it, does not cover it.
  const bool covers = w.left < f.right && f.left < w.right && w.top < f.bottom && f.top < w.bottom;
  return inside && !covers;
}

SIZE SiaiSub_GroupSize(int frameWidth, int frameHeight) {
  // The runner window adds nothing, being as wide as the pitcher's and as high as the batter's. A
  // frame of 642 x 480 needs 808 x 602.
  return SIZE{frameWidth + kSiaiSubSize[SIAISUB_PITCHER][0],
              std::max(frameHeight, kSiaiSubSize[SIAISUB_PITCHER][1]) + kSiaiSubSize[SIAISUB_BATTER][1]};
}

POINT SiaiSub_GroupOrigin(const RECT& f, int areaWidth, int areaHeight) {
  const SIZE group = SiaiSub_GroupSize(f.right - f.left, f.bottom - f.top);
  // The frame is the top-left corner of the group, so its own corner serves as the group's origin.
  const bool fits = f.left >= 0 && f.top >= 0 && f.left + group.cx <= areaWidth && f.top + group.cy <= areaHeight;
  if (fits) return POINT{f.left, f.top};
  return POINT{std::max<LONG>(0, (areaWidth - group.cx) / 2), std::max<LONG>(0, (areaHeight - group.cy) / 2)};
}
