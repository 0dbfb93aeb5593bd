// The end-of-match test, run after a run scores and after a third out: a
// walk-off, the innings limit of the match kind and the run margins that
// call a game. It only sets the marks; the play and the pitch cycle end the
// match.
#include "match/flow/flow.h"

namespace {

constexpr int kHomeRunTrot = 25;  // the batter-runner's actor state on a home run

void End(MatchScore& s, int code) {
  s.matchOver = 1;
  if (code != 0) s.endCode = static_cast<std::uint8_t>(code);
}

}  // namespace

void Siai_CheckGameEnd(MatchContext& m, int half) {
  MatchScore& s = m.score;
  const int a = s.runsFirst;
  const int b = s.runsSecond;
  const bool top = (half & 1) == 0;
  const bool sideOut = s.outs == 3;

  // From the top of the ninth.
  if (half >= 16) {
    if (top && sideOut && a < b) {
      const RunnerSlot& batter = m.runners[0];
      const bool trotting =
          batter.actor >= 0 && batter.actor < kActorCount && m.actors[batter.actor].state == kHomeRunTrot;
      if (!trotting || (batter.target == 4 && batter.holding == 1)) End(s, 1);
    }
    if (!top && a != b) {
      if (a < b) {
        End(s, 1);
      } else if (sideOut) {
        End(s, 0);
      }
    }
  }

  // Innings limit: nine for a practice match, fifteen otherwise; a tie stays
  // a draw.
  const int lastHalf = m.setup.kind == 0 ? 17 : 29;
  if (half >= lastHalf && sideOut) End(s, 0);

  // Run margins.
  const int margin = half < 12 ? 10 : 7;
  if (top && sideOut && b - a >= margin) {
    End(s, 2);
    s.calledGame = 1;
  }
  if (!top && a != b) {
    if (b - a >= margin) {
      End(s, 1);
      s.calledGame = 1;
    } else if (sideOut && a - b >= margin) {
      End(s, 0);
      s.calledGame = 1;
    }
  }
}
