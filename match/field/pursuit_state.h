// Play variables of the fielders chasing, catching and tagging, beyond the
// throw and the outs at the bases (fielding_state.h): the runners' tag-up
// mark, the marks the first fielder to touch the ball leaves, the start
// height before the latest bounce, the bounce marks drawn on the field and
// the infield-fly caption. FieldState holds one PursuitState (`pursuit`); the
// play starts reset it with Field_ResetPursuitState (match/field/fielding.h).
#pragma once

#include <cstdint>

// A mark drawn where a fast ball bounced; it grows with its frame counter.
struct BounceMark {
  std::uint8_t active = 0;
  double x = 0, y = 0;
  std::int16_t frames = 0;
  std::uint8_t size = 0;  // trunc(speed / 7), at most 9
};
constexpr int kBounceMarks = 20;

struct PursuitState {
  // 0 none; 1 the runners must tag up (a fly is being or has been caught);
  // 2 a runner has reacted.
  std::uint8_t tagUpState = 0;
  // 1 when an infielder touched the ball first within 500 of home plate:
  // the runners' force reading at their arrival.
  std::uint8_t forceMark = 0;
  // 1 when a bounced ball was taken nearer home plate than the fielder's
  // own position.
  std::uint8_t shallowCatch = 0;

  // The flight's start height before the latest bounce.
  double previousStartHeight = 0;

  BounceMark marks[kBounceMarks];

  // The infield-fly caption: its frames and the batting side it was called
  // against.
  std::int16_t infieldFlyCaptionFrames = 0;
  std::uint8_t infieldFlySide = 0;
};
