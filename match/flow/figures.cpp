// The pacing that the pitching-view figures give a pitch: each figure's
// animation steps, its sign check and its ready flag, the pitcher's release
// and the runners' start, the batter's swing frames. The drawing service
// draws the figures from this state.
#include <algorithm>

#include "match/flow/flow.h"

namespace {

// Hold lists end with -1: frame i is shown hold[i] times.
constexpr std::int8_t kDeliveryHolds[] = {1, 1, 1, 2, 3, 4, 2, 2, 2, 2, 2, 1, 2, 2, 1, 2, 2, 6, 3, 2, -1};
constexpr std::int8_t kWindupHolds[] = {1, 1, 1, 2, 4, 1, -1};
constexpr std::int8_t kSetPositionHolds[] = {1, 1, 1, 2, 4, 1, 9, -1};
constexpr std::int8_t kGlanceHolds[] = {1, 1, 2, 2, 2, 1, 1, 6, 2, 2, -1};

constexpr int kDeliveryStart = 6;
constexpr int kRunnersStartFrame = 7;
constexpr int kReleaseFrame = 15;

// Mood rows: (frame, hold) pairs, the last pair's hold is -1.
struct MoodPair {
  std::int8_t frame;
  std::int8_t hold;
};
constexpr int kMoodPairs = 25;
using MoodRow = MoodPair[kMoodPairs];

constexpr int kMoodTired = 0;
constexpr int kMoodVeryTired = 1;
constexpr int kMoodDizzy = 2;
constexpr int kMoodSweat = 3;
constexpr int kMoodHotStreak = 4;
constexpr int kMoodNone = 5;
constexpr int kNoMoodFrames = 36;

constexpr MoodRow kMoodRows[5] = {
    // tired
    {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 2}, {6, 2}, {7, 2}, {8, 2}, {9, 2}, {10, 2}, {0, -1}},
    // very tired
    {{0, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2}, {7, 2}, {8, 2}, {9, 2}, {10, 2}, {11, 2}, {0, -1}},
    // dizzy
    {{0, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2}, {7, 2}, {8, 2}, {9, 2},
     {0, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2}, {7, 2}, {8, 2}, {9, 2}, {0, -1}},
    // sweat
    {{0, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2}, {7, 2}, {8, 2}, {9, 2},
     {2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2}, {7, 2}, {8, 2}, {9, 2}, {0, -1}},
    // hot streak
    {{0, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2}, {7, 2}, {8, 2}, {9, 2}, {10, 2}, {0, 2},
     {1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2}, {7, 2}, {8, 2}, {9, 2}, {10, 2}, {0, 2}, {1, 2}, {0, -1}},
};

// Batter rows: picture frames, one entry per drawn frame, ended by -1.
constexpr std::int8_t kSetRowForms013[] = {0, 1, 1, -1};
constexpr std::int8_t kSetRowForm2[] = {0, 1, 2, -1};
constexpr std::int8_t kStanceRowForms03[] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, -1};
constexpr std::int8_t kStanceRowForm1[] = {2, 3, 4, 5, 6, 7, 8, 8, 8, 9, 9, 10, 11, 12, 13, 14, 15, 16, 17, -1};
constexpr std::int8_t kStanceRowForm2[] = {3, 4, 5, 5, 6, 6, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, -1};
constexpr std::int8_t kBuntRow[] = {0, 1, 2, 2, 2, 3, 4, 5, 6, 6, -1};
constexpr std::int8_t kHitByPitchRow[] = {0, 1, 2,  3,  4,  4,  4,  5,  5,  6,  6,  7,  7,  8,  8,
                                          9, 9, 10, 10, 11, 11, 12, 12, 12, 12, 12, 12, 12, 12, -1};

constexpr int kWalkInFrames = 29;
constexpr int kSetPoseFrames = 9;
constexpr int kAuraFrames = 21;
constexpr int kSignFrames = 20;
constexpr int kLeadOffFrames = 40;
constexpr int kStealRunFrames = 9;
constexpr int kLastSwingFrame = 14;

const std::int8_t* SetRow(int form) { return form == 2 ? kSetRowForm2 : kSetRowForms013; }
const std::int8_t* StanceRow(int form) {
  if (form == 1) return kStanceRowForm1;
  if (form == 2) return kStanceRowForm2;
  return kStanceRowForms03;
}
int HitFrame(int form) { return form == 1 ? 10 : 9; }

// One entry further along a row; at its end the last entry stays.
void AdvanceRow(const std::int8_t* row, std::uint8_t& index) {
  int last = 0;
  while (row[last + 1] != -1) ++last;
  index = static_cast<std::uint8_t>(std::min<int>(index + 1, last));
}

// Hold mechanics: the timer is loaded from the current frame's hold, each
// drawn frame lowers it, and at 0 the frame index moves on. Returns false
// when the index has reached the end marker.
bool StepHolds(const std::int8_t* holds, std::uint8_t& index, std::uint8_t& timer) {
  if (timer == 255) timer = static_cast<std::uint8_t>(holds[index]);
  --timer;
  if (timer == 0) {
    timer = 255;
    ++index;
    return holds[index] != -1;
  }
  return true;
}

// A player of a human side compares what he received with what his side
// ordered: mode 0 nothing ordered, 1 missed, 2 as ordered.
std::uint8_t SignMode(std::int32_t ordered, std::int32_t received) {
  if ((ordered & ~kTopForm) == 0) return 0;
  return ordered != received ? 1 : 2;
}

// A side a human directs: in an internet match both (each copy plays the
// peer's side exactly as its own, or the two copies would pace and read the
// signs differently).
bool HumanBatting(const MatchContext& m) { return m.userSide[Match_BattingSide(m)] == 1; }
bool HumanFielding(const MatchContext& m) { return m.userSide[Match_FieldingSide(m)] == 1; }

int ChooseMood(const MatchContext& m) {
  const AtBatWork& a = m.atBat;
  const PlayerRecord& pitcher = m.side[Match_FieldingSide(m)].players[a.pitcher];
  int mood = kMoodNone;
  if (m.hitsInARow >= 3) {
    mood = kMoodDizzy;
  } else if (pitcher.clutch <= 79 && Match_RunDifference(m) <= 3 && Match_RunnerInScoringPosition(m)) {
    mood = kMoodSweat;
  } else if (a.fatigue == 1) {
    mood = kMoodTired;
  } else if (a.fatigue >= 2) {
    mood = kMoodVeryTired;
  }
  if (a.pitcherWord & kTopForm) mood = kMoodHotStreak;
  return mood;
}

// Runners on first, second and third: their own pitch orders, fixed when a
// human runner has read his sign.
void Siai_FixRunnerOrders(MatchContext& m) {
  const PitchState& p = m.atBat.pitch;
  if (Match_HitByPitch(p) && m.signs.buntMode == kBuntShowed)
    for (auto& o : m.signs.runnerOrder) o = kRunnerFree;
  if (m.atBat.pitcherWord & (kDefPitchOut | kDefIntentionalWalk))
    for (auto& o : m.signs.runnerOrder) o = kRunnerHold;
}

// The hit-by-pitch row; its end ends the flight and its last frame stays.
void RunBatterHitByPitch(MatchContext& m) {
  PitchFlow& f = m.flow;
  if (kHitByPitchRow[f.batterSetupFrame + 1] == -1) {
    if (m.atBat.pitch.ballPhase == 1) m.atBat.pitch.ballPhase = 2;
    return;
  }
  if (kHitByPitchRow[f.batterSetupFrame] == 3) m.services.sound->Play(MatchSound::HitByPitchVoice);
  ++f.batterSetupFrame;
}

}  // namespace

void Siai_UpdateBatterStance(MatchContext& m) {
  const PlayerRecord& batter = m.side[Match_BattingSide(m)].players[m.atBat.batter];
  const PlayerRecord& pitcher = m.side[Match_FieldingSide(m)].players[m.atBat.pitcher];
  const int form = static_cast<int>(Player_BattingForm(batter));
  const int f = form / 2;
  m.flow.batterForm = static_cast<std::uint8_t>(f);
  const bool left = f == 3 ? Player_ThrowsLeft(pitcher) == 0 : (form & 1) != 0;
  m.flow.batterSide = left ? 1 : 0;
}

void Siai_UpdateRunnerFigures(MatchContext& m) {
  PitchFlow& f = m.flow;
  const bool human = HumanBatting(m);
  for (int base = 1; base <= 3; ++base) {
    RunnerInset& r = f.inset[base - 1];
    std::uint8_t& ready = f.ready[kReadyFirst + base - 1];
    std::uint8_t& order = m.signs.runnerOrder[base - 1];
    if (!Match_RunnerOn(m, base) || !human) ready = 1;
    if (!Match_RunnerOn(m, base)) continue;

    if (f.runnerLeadPhase == 0) {
      r.signCounter = kSignPending;
      r.signMode = 0;
      r.seen = 0;
    }
    if (f.runnerLeadPhase == 1) {
      if (r.leadOff < kLeadOffFrames) ++r.leadOff;
      if (human && r.signCounter == kSignPending) {
        const std::int32_t ordered = m.atBat.offenceWord & 0x43C;
        const std::int32_t received = m.atBat.runnerOrders[base].orders & 0x43C;
        bool passes = ordered == 0 || ordered == received;
        if (base > 1 && f.inset[base - 2].seen) passes = true;
        if (passes) {
          r.seen = 1;
          r.signMode = order;
          Siai_FixRunnerOrders(m);
        } else {
          r.signMode = 1;
          order = kRunnerFree;
        }
        r.signCounter = 0;
      }
    }
    if (f.runnerLeadPhase == 3 && order == kRunnerGo && r.stealRun < kStealRunFrames) ++r.stealRun;
    if (human && r.leadOff >= kLeadOffFrames && r.signCounter <= kSignFrames) {
      if (r.signCounter == kSignFrames) {
        r.signCounter = kSignDone;
        ready = 1;
      } else {
        ++r.signCounter;
      }
    }
  }
}

void Siai_UpdatePitcherFigure(MatchContext& m) {
  PitchFlow& f = m.flow;
  switch (f.pitcherState) {
    case kPitcherIdle:
      f.pitcherPicture = 0;
      f.pitcherTimer = 255;
      f.pitcherSignCounter = kSignPending;
      f.pitcherMood = 255;
      f.moodStep = 0;
      break;

    case kPitcherMood: {
      if (HumanFielding(m) && f.pitcherSignCounter == kSignPending) {
        f.pitcherSignMode = SignMode(m.atBat.defenceWord & 0x4007E, m.atBat.pitcherWord & 0x4007E);
        f.pitcherSignCounter = 0;
      }
      if (f.pitcherMood == 255) {
        f.pitcherMood = static_cast<std::uint8_t>(ChooseMood(m));
        f.pitcherTimer = 255;
        f.moodStep = 0;
      }
      if (f.pitcherMood == kMoodNone) {
        f.pitcherPicture = 0;
        if (++f.moodStep >= kNoMoodFrames) f.pitcherState = kPitcherReady;
        break;
      }
      const MoodRow& row = kMoodRows[f.pitcherMood];
      f.pitcherPicture = static_cast<std::uint8_t>(row[f.moodStep].frame);
      if (f.pitcherTimer == 255) f.pitcherTimer = static_cast<std::uint8_t>(row[f.moodStep].hold);
      if (--f.pitcherTimer == 0) {
        f.pitcherTimer = 255;
        ++f.moodStep;
        if (row[f.moodStep].hold == -1) f.pitcherState = kPitcherReady;
      }
      break;
    }

    case kPitcherReady:
      f.pitcherPicture = 0;
      if (f.pitcherSignCounter == kSignPending) {
        f.ready[kReadyPitcher] = 1;
      } else if (++f.pitcherSignCounter > kSignFrames) {
        f.pitcherSignCounter = kSignPending;
      }
      break;

    case kPitcherGlance:
      f.pitcherPicture = 0;
      if (!StepHolds(kGlanceHolds, f.pitcherFrame, f.pitcherTimer)) {
        f.pitcherState = kPitcherDelivery;
        f.pitcherFrame = kDeliveryStart;
        f.pitcherTimer = 255;
      }
      break;

    case kPitcherWindup: {
      const std::int8_t* holds = Match_AnyRunnerOnBase(m) ? kSetPositionHolds : kWindupHolds;
      f.pitcherPicture = f.pitcherFrame;
      if (!StepHolds(holds, f.pitcherFrame, f.pitcherTimer)) {
        f.pitcherState = kPitcherDelivery;
        f.pitcherFrame = kDeliveryStart;
        f.pitcherTimer = 255;
      }
      break;
    }

    case kPitcherDelivery:
      f.pitcherPicture = f.pitcherFrame;
      if (f.pitcherFrame == kReleaseFrame && f.release == 0) f.release = 1;
      if (f.pitcherFrame == kRunnersStartFrame) f.runnerLeadPhase = 3;
      if (!StepHolds(kDeliveryHolds, f.pitcherFrame, f.pitcherTimer)) --f.pitcherFrame;
      break;

    default:
      break;
  }
}

void Siai_UpdateBatterFigure(MatchContext& m) {
  PitchFlow& f = m.flow;
  const PitchState& p = m.atBat.pitch;

  // Once the ball has struck him his animation runs to its end, whatever
  // the swing did, and ends the flight.
  if (f.hitByPitchDrawn && Match_HitByPitch(p) &&
      (f.batterState == kBatterPitchComing || f.batterState == kBatterSwing)) {
    RunBatterHitByPitch(m);
    return;
  }

  if (f.batterPhase < 2 && f.batterState == kBatterWalkIn) {
    if (f.batterPhase == 1 && ++f.walkCounter > kWalkInFrames) {
      f.batterPhase = 2;
      f.batterState = (m.atBat.batterWord & kTopForm) ? kBatterAura : kBatterStance;
      f.poseCounter = 0;
    }
    return;
  }

  switch (f.batterState) {
    case kBatterSet:
      if (++f.poseCounter >= kSetPoseFrames) {
        f.batterPhase = 2;
        f.batterState = kBatterStance;
      }
      break;

    case kBatterAura:
      if (++f.poseCounter >= kAuraFrames) {
        f.batterPhase = 2;
        f.batterState = kBatterStance;
      }
      break;

    case kBatterStance:
      f.batterSignCounter = kSignPending;
      break;

    case kBatterSignCheck:
      if (!HumanBatting(m)) {
        f.ready[kReadyBatter] = 1;
        break;
      }
      if (f.batterSignCounter == kSignPending) {
        f.batterSignMode = SignMode(m.atBat.offenceWord & 0x447FE, m.atBat.batterWord & 0x447FE);
        f.batterSignCounter = 0;
      } else if (f.batterSignCounter < kSignFrames) {
        ++f.batterSignCounter;
      } else if (f.batterSignCounter == kSignFrames) {
        f.batterSignCounter = kSignDone;
        f.ready[kReadyBatter] = 1;
      }
      break;

    case kBatterPitchComing: {
      const int mode = m.signs.buntMode;
      AdvanceRow(mode == kBuntNone || mode == kBuntSqueeze ? SetRow(f.batterForm) : kBuntRow, f.batterSetupFrame);
      break;
    }

    case kBatterSwing: {
      int mode = m.signs.buntMode;
      if (mode == kBuntSlash) mode = kBuntNone;  // he showed the bunt and swings away
      if (mode == kBuntNone) {
        if (f.swingBegun) {
          if (f.batterSwingFrame < kLastSwingFrame) ++f.batterSwingFrame;
          break;
        }
        const std::int8_t* row = StanceRow(f.batterForm);
        if (f.swingStarted && row[f.batterSwingFrame] == HitFrame(f.batterForm)) {
          f.swingBegun = 1;
          f.batterSwingFrame = 1;
        } else {
          AdvanceRow(row, f.batterSwingFrame);
        }
        break;
      }
      if (mode == kBuntBunt) AdvanceRow(kBuntRow, f.batterSetupFrame);
      if (f.batterSwingFrame < 255) ++f.batterSwingFrame;
      break;
    }

    default:
      break;
  }
}
