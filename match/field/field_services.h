// What the field model reaches outside itself beyond the match services
// (match/services.h, which carry the cheering music, the statistics, the
// plate appearance and the pitchers' outs): the field's own sounds, the
// scorebook cell of the batter, and the parts of the field play that are
// built elsewhere.
//
// The scorebook calls go to the match's records (MatchServices::records,
// the real scorebook unless a test installs a double) and the re-choice of
// the chaser to Field_ChooseInterceptor, the trot to
// Runner_StartHomeRunTrot; every other method has a
// do-nothing body, so a match without a screen (tests, simulations) runs on
// FieldServices as it is. The program installs a subclass that reaches the real screen; tests
// install recording doubles.
#pragma once

#include <cstdint>

struct MatchContext;

enum class FieldSound : std::uint8_t {
  HomeRunEffect,      // sound effect 14 on a home run
  OutVoice,           // the umpire's out call (voice 9)
  FoulVoice,          // the umpire's foul call (voice 12)
  BallContactRestart, // the ball-contact effect started again
  OpeningBow,         // effect 82: the two files bow in the opening scene
  OpeningSendOff,     // effect 53: the files leave (tournament stadiums)
  ChangeVoice,        // the umpire's change call (voice 5)
  SafeVoice,          // the umpire's safe call (voice 10)
  GameSetVoice,       // the end of the match (voice 8)
  CatchEffect,        // effect 11: the ball into a glove
  MuffEffect,         // effect 81: the ball off a glove
  BounceEffect,       // effect 13: a bounce of a ball faster than 30
};

class FieldServices {
 public:
  virtual ~FieldServices() = default;

  // Sounds, silent when switched off.
  virtual void PlaySound(MatchContext& m, FieldSound sound);

  // The current plate appearance's scorebook cell.
  virtual void SetPlayCode(MatchContext& m, int hitType);  // 6 = ground-rule double
  virtual void ClearBatterCell(MatchContext& m);
  // Statistics cell 40 of a batting-side player put out at a base (the
  // player record; the match's batter tally is counted by the field).
  virtual void CountRunnerPutOut(MatchContext& m, int tallyIndex);

  // The field play around the ball: the runners' home-run trot (by default
  // Runner_StartHomeRunTrot), and a new chaser for a thrown ball that
  // passed its receiver (chosen along the throw's path; by default
  // Field_ChooseInterceptor).
  virtual void StartHomeRunTrot(MatchContext& m);
  virtual void RechooseChaserAfterPass(MatchContext& m);
};
