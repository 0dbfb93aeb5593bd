// The pitching view drawn into the match window's back buffer: the stadium
// background, the HUD panels (defence markers, pitcher, batter, timer and
// inning, count and wind), the runners in their corner insets, the pitcher,
// the pitched ball, the batter, the umpire's call with the pitch's name and
// speed, and the lineup board of a time-out or a computer substitution.
// Every layer reads the match and changes nothing; every picture is drawn
// clipped to the page.
#pragma once

#include <array>
#include <cstdint>

#include "match/services.h"
#include "matchui/match_art.h"
#include "media/dib.h"
#include "media/pixel_surface.h"

// The ERA a pitcher panel shows, in hundredths: earned runs x 27 x 100 /
// outs, rounded half up; 99999 when runs were earned and no out recorded.
std::int32_t Siai_PanelEra(std::int32_t earnedRuns, std::int32_t outs);
// A batting average in thousandths, rounded half up (0 without at-bats).
std::int32_t Siai_PanelAverage(std::int32_t hits, std::int32_t atBats);
// Segments of the pitch timer: T = 86, 43, 21 frames by the pause setting
// 0..2; ceil((T - c) / 2) for settings 0 and 1, 21 - c for 2; never below 0.
int Siai_TimerSegments(int pauseSetting, int framesSincePitch);
// The frame of "icon\ic_mini_00.v12" for the checked item of the batting
// menu (0 = 1600 leave it .. 10 = 1700 breaking ball) on the batter panel,
// and for the checked item of the pitching menu (0 = 2100 .. 6 = 2160) on
// the pitcher panel.
int Siai_OffenceSignFrame(int item);
int Siai_DefenceSignFrame(int item);
// The speed grade's letter of an effective running value (0 best .. 6).
int Siai_SpeedGradeFrame(int running);
// Where the batter panel stands: (12, 414) for a batter on the left of the
// picture, (460, 414) on the right.
struct PanelOrigin {
  int x, y, frame;
};
PanelOrigin Siai_BatterPanelOrigin(bool batsLeft);
// The glyphs of a panel number and their x positions, as drawn: `glyph`
// holds digits 0..9 and 10 for the point; returns how many.
struct PanelGlyphs {
  int count = 0;
  int glyph[6] = {};
  int x[6] = {};
};
PanelGlyphs Siai_AverageGlyphs(std::int32_t average, int originX);
PanelGlyphs Siai_EraGlyphs(std::int32_t era);
// The inning glyphs of half-inning h: digits with their x, then the
// top/bottom glyph's x.
PanelGlyphs Siai_InningGlyphs(int halfInning, int* topBottomX);
// The rows of a prefecture strip's characters (n characters in 96 rows).
int Siai_PrefectureRow(int characters, int k);

class PitchingViewRenderer final : public PitchingViewDrawing {
 public:
  PitchingViewRenderer(MatchArtStore& art, DibSurface& surface, std::array<PixelSurface, 3>& work)
      : art_(art), surface_(surface), work_(work) {}

  void Background(const MatchContext& m) override;
  void Panels(const MatchContext& m) override;
  void RunnerInsets(const MatchContext& m) override;
  void PitcherFigure(const MatchContext& m) override;
  void PitchedBall(const MatchContext& m) override;
  void BatterFigure(const MatchContext& m) override;
  void AfterPitch(const MatchContext& m) override;
  void LineupBoard(const MatchContext& m) override;
  // The line-score board redrawn with the current half-inning's runs (the
  // board of the window's Siai_DrawScoreboard).
  void Scoreboard(const MatchContext& m) override;
  // An internet match: the caption that the opponent changes players
  // ("siai\mess.v12" frame 14 at (0, 283)), and the repaint of the whole
  // match window without erasing.
  void WaitingCaption(const MatchContext& m) override;
  void Invalidate(const MatchContext& m) override;

 private:
  void DefenceIndicators(const MatchContext& m);
  void PitcherPanel(const MatchContext& m);
  void BatterPanel(const MatchContext& m);
  void TimerPanel(const MatchContext& m);
  void CountPanel(const MatchContext& m);
  void LineupNames(const MatchContext& m);

  MatchArtStore& art_;
  DibSurface& surface_;
  std::array<PixelSurface, 3>& work_;
  std::uint8_t countBlink_ = 0;  // 0..39, one step per count panel
};
