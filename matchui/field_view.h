// The field view drawn into the match window's back buffer: the 640 x 480
// window of the field picture with the players' name labels, the opening
// line-up scene (badges, banners, "VS"), and the figures far to near with
// the ball and its shadow, slide dust, exclamation marks, the ball's bounce
// marks, the mound talk balloon, the play's captions, the runner radar,
// the change-over panel, the play indicator, the score panel and the steal
// mark.
//
// Drawing reads the match and changes nothing in it: the depth order comes
// from the drawing's own list (FieldState::drawNearest, filled by the
// field view's per-frame flow), and the counters that only drawing
// advances (the ball's spin, the exclamation frame, the slide dust) are the
// renderer's, reset with each match.
#pragma once

#include <array>
#include <cstdint>

#include "match/context.h"
#include "match/field/play_hooks.h"
#include "matchui/match_art.h"
#include "matchui/scoreboard.h"
#include "media/dib.h"
#include "media/pixel_surface.h"

// --- Geometry -------------------------------------------------------------------------

// The ball's picture frame at height z: 10 x its height step (0..6, one per
// 80 units) + the spin.
int Siai_FieldBallFrame(double z, int spin);

// A figure's picture by its action: the fixed set's index (-1 draws
// nothing), with or without the shadowed draw, and its offset from the
// figure's place.
struct ActorPicture {
  int picture = -1;
  bool shadow = true;
  double dx = -18, dy = -30;
};
ActorPicture Siai_ActorPicture(int action, bool catcher);

// The radar mark of a runner: shown only for states 20..28 with a target
// base and inside the radar's box.
struct RadarMark {
  bool shown = false;
  int x = 0, y = 0, frame = 0;
};
RadarMark Siai_RadarMark(int state, int targetBase, int halfInning, double x, double y);

// A label pixel is drawn inside rows 0..478 and columns 0..637, so that its
// shadow stays on the page.
inline bool Siai_LabelPixelShown(int x, int y) { return x >= 0 && x <= 637 && y >= 0 && y <= 478; }
// The top-left of a figure's label on the page.
struct LabelOrigin {
  int x, y;
};
LabelOrigin Siai_LabelOrigin(double x, double y, int scrollX, int scrollY);

// --- The renderer ---------------------------------------------------------------------

class FieldViewRenderer final : public FieldViewDrawing {
 public:
  FieldViewRenderer(MatchArtStore& art, DibSurface& surface, PixelSurface& field, LineScoreBoard& board)
      : art_(art), surface_(surface), field_(field), board_(board) {}

  // The drawing-only counters back to their start (a new match).
  void Reset();

  void FieldWindow(const MatchContext& m, int x, int y, bool labels) override;
  void OpeningWindow(const MatchContext& m, int x, int y) override;
  void Actors(const MatchContext& m) override;
  void Scoreboard(const MatchContext& m, int flag) override;

 private:
  void CopyWindow(int x, int y);
  void NameLabels(const MatchContext& m);
  void Figure(const MatchContext& m, int actor);
  void Captions(const MatchContext& m);
  void RunnerRadar(const MatchContext& m);
  void PlayIndicator(const MatchContext& m);

  MatchArtStore& art_;
  DibSurface& surface_;
  PixelSurface& field_;
  LineScoreBoard& board_;
  // Counted by drawing only.
  int spin_ = 9;         // 9..0, one step per drawn ball
  int exclamation_ = 0;  // 0..17, shared by every mark
  std::array<std::uint8_t, kActorCount> dust_{};
};
