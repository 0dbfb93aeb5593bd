/*
 * Holds the ending screen's arithmetic and text formatting without touching a window or the state
 * record. The window code passes in positions, points and ticks and acts on the result, where -1
 * from the row and scroll functions means that there is nothing to do.
 */
#include "screens/ending/ending_rules.h"

#include <cstdio>

#include "app/shell/scroll_bar.h"
#include "platform/cp932.h"

namespace {

std::string Fmt(const char* utf8_format, unsigned value) {
  char out[64];
  // The format is converted to CP932 before the number goes in, and a result above 63 bytes would
  // be cut.
  std::snprintf(out, sizeof out, Sj(utf8_format), value);
  return out;
}

}  // namespace

EndingBarRule Ending_BarRule(int alumni) {
  if (alumni <= kEndingRows) return {};
  return {true, alumni - kEndingRows};
}

int Ending_RowAt(int x, int y) {
  // The limits are exclusive, so x runs from 471 to 525 and the border between two rows belongs to
  // neither: y 325 is row 1, y 320 is none.
  if (x <= 470 || x >= 526) return -1;
  for (int i = 0; i < kEndingRows; ++i)
    if (y > 300 + 20 * i && y < 320 + 20 * i) return i;
  return -1;
}

bool Ending_InsideDetail(int x, int y) { return x > 120 && x < 506 && y > 100 && y < 350; }

int Ending_ScrollTo(int position, int maximum, int code, int track) {
  int step = 0;
  switch (code) {
    case SCBAR_LINE_UP:
      step = -1;
      break;
    case SCBAR_LINE_DOWN:
      step = 1;
      break;
    case SCBAR_PAGE_UP:
      step = -5;
      break;
    case SCBAR_PAGE_DOWN:
      step = 5;
      break;
    case SCBAR_THUMB:
      step = track - position;
      break;
    default:
      return -1;
  }
  // A step is shortened at the ends, so a page down from 4 with maximum 7 gives 7. A line up at 0
  // shrinks to no step and returns -1.
  if (position + step < 0) step = -position;
  if (position + step > maximum) step = maximum - position;
  if (step == 0) return -1;
  return position + step;
}

void Ending_StepStrip(int& offset, std::uint32_t& tick, bool running) {
  if (running) ++tick;
  if (--offset <= 0) {
    offset = kEndingStripWrap;
    tick = 0;
  }
}

int Ending_SpriteFrame(std::uint32_t tick, int first, int frames) {
  if (frames <= 0) return first;
  // A frame lasts two ticks: with 10 frames, tick 25 gives 12 and then frame 2.
  return first + static_cast<int>((tick / 2) % 256) % frames;
}

EndingYearTexts Ending_YearTexts(int page, const EndingYear& y) {
  EndingYearTexts t;
  t.year = Fmt("%2u年目", static_cast<unsigned>(page + 1));
  t.games = Ending_GamesText(y.games, y.wins, y.losses, y.draws);
  t.batting = std::string(Sj("打率")) + Ending_BattingText(y.batting);
  t.home_runs = Fmt("本塁打数%3u", y.home_runs);
  t.steals = Fmt("盗塁数%3u", y.steals);
  t.era = std::string(Sj("防御率")) + Ending_EraText(y.era);
  t.strike_outs = Fmt("奪三振%4u", y.strike_outs);
  t.spring = std::string(Sj("春大会：")) + Ending_ResultText(y.spring);
  t.summer = std::string(Sj("夏大会：")) + Ending_ResultText(y.summer);
  return t;
}
