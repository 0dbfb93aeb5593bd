// The ending screen's rules, apart from its window: the scroll bar of the
// alumni rows, the clicks on the row buttons and the detail, the scroll
// requests, the panorama strip's step and the text of the year results.
#pragma once

#include <cstdint>
#include <string>

#include "screens/ending/report.h"

inline constexpr int kEndingRows = 7;          // alumni rows on a year page
inline constexpr int kEndingRatingPage = 10;   // after the ten year pages
inline constexpr int kEndingStripStart = 3200;
inline constexpr int kEndingStripWrap = 3840;  // the strip's columns 3840.. repeat 0..

// The list's scroll bar: shown with the range 0..alumni - 7 when a page has
// more alumni than rows.
struct EndingBarRule {
  bool shown = false;
  int maximum = 0;
};
EndingBarRule Ending_BarRule(int alumni);

// The row button under a point (0..6), or -1.
int Ending_RowAt(int x, int y);
// Whether a point closes the open detail.
bool Ending_InsideDetail(int x, int y);

// A scroll request (SCBAR_*) from position in 0..maximum: the new
// position, or -1 when nothing moves.
int Ending_ScrollTo(int position, int maximum, int code, int track);

// One repaint's step of the panorama: the tick grows while the animation
// runs; the offset drops by one and wraps from 0 to 3840, where the tick
// restarts.
void Ending_StepStrip(int& offset, std::uint32_t& tick, bool running);
// The frame of a sprite of `frames` frames at a tick.
int Ending_SpriteFrame(std::uint32_t tick, int first, int frames);

// The year page's result texts (CP932), in the order they are drawn.
struct EndingYearTexts {
  std::string year, games, batting, home_runs, steals, era, strike_outs, spring, summer;
};
EndingYearTexts Ending_YearTexts(int page, const EndingYear& y);
