// After the count of a pitch: the umpire's call, the booking of a
// strike-out, walk or hit batter, the forced advance, the change or game
// set, and the end of the pitch (a runners' play or the next pitch).
#include <algorithm>

#include "match/flow/flow.h"

namespace {

constexpr int kCallFrom = 11;
constexpr int kCallTo = 49;
constexpr int kResultFrom = 51;
constexpr int kResultTo = 89;
constexpr int kBooking = 91;
constexpr int kChangeTo = 119;
constexpr int kEnd = 120;

// Call picture frames.
constexpr std::uint8_t kCallBall = 0;
constexpr std::uint8_t kCallStrike = 1;
constexpr std::uint8_t kCallStrikeOut = 3;
constexpr std::uint8_t kCallChange = 5;
constexpr std::uint8_t kAfterPitchCallGameSet = 6;
constexpr std::uint8_t kCallFourBalls = 7;
constexpr std::uint8_t kCallDeadBall = 8;
constexpr std::uint8_t kNoCall = 255;

// Scorebook marks.
constexpr int kMarkWalk = 1;
constexpr int kMarkHitByPitch = 2;
constexpr int kMarkStrikeOut = 3;

void AddCapped(std::int8_t& v) { v = static_cast<std::int8_t>(std::min(v + 1, 99)); }

void AllRunnerOrders(MatchContext& m, std::uint8_t order) {
  for (auto& o : m.signs.runnerOrder) o = order;
}

bool RunnersGoing(const MatchContext& m) {
  for (std::uint8_t o : m.signs.runnerOrder)
    if (o == kRunnerGo || o == kRunnerCommitted) return true;
  return false;
}

void ClearCounts(MatchScore& s) {
  s.strikes = s.balls = 0;
  s.strikesShown = s.ballsShown = 0;
}

// The first of the fielding side's entries of this pitcher, or none.
PitcherTally* FieldingTallyOf(MatchContext& m, int player) {
  for (PitcherTally& t : m.side[Match_FieldingSide(m)].pitchers) {
    if (t.player == -1) break;
    if (t.player == player) return &t;
  }
  return nullptr;
}

void BookWalk(MatchContext& m, int mark) {
  MatchScore& s = m.score;
  AllRunnerOrders(m, kRunnerHold);
  Siai_WalkAdvanceRunners(m);
  m.services.records->MarkSpecial(m, mark);
  ClearCounts(s);
  s.plateAppearanceComplete = 1;
  if (s.endCode != 0) {
    // The walk ended the match: the batter's turn is closed now. Closing it
    // clears the pitch's flow; this pitch still plays its display out to
    // the game-set call and the end of the pitch (cleared, the display
    // stopped and the next pitch began with the match over).
    const PitchFlow pitch = m.flow;
    m.services.screen->EndPlateAppearance(m);
    m.flow.countApplied = pitch.countApplied;
    m.flow.afterPitch = pitch.afterPitch;
    m.flow.framesReady = pitch.framesReady;
    m.flow.readyFlag = pitch.readyFlag;
    m.flow.newPitch = pitch.newPitch;
    Scorebook& book = m.side[Match_BattingSide(m)].scorebook;
    if (book.columns < kScorebookColumns) ++book.columns;
  }
}

// Strike-out, walk or hit batter, then the display copies and the one-shot
// signs.
void Book(MatchContext& m) {
  MatchScore& s = m.score;
  if (s.strikes == 3) {
    ++s.outs;
    s.outsShown = s.outs;
    m.services.screen->CountPitcherOut(m);
    MatchSide& fielding = m.side[Match_FieldingSide(m)];
    const int entry = fielding.currentPitcherEntry;
    if (entry >= 1 && entry <= kPitcherTallyEntries) ++fielding.pitchers[entry - 1].outs;
    ClearCounts(s);
    s.plateAppearanceComplete = 1;
    m.services.records->MarkSpecial(m, kMarkStrikeOut);
  }
  if (s.balls == 4) BookWalk(m, kMarkWalk);
  if (Match_HitByPitch(m.atBat.pitch)) BookWalk(m, kMarkHitByPitch);
  s.strikesShown = s.strikes;
  s.ballsShown = s.balls;
  s.outsShown = s.outs;
  Siai_ResetDefenceOneShotSigns(m);
  Siai_ResetOffenceOneShotSigns(m);
}

// After a third out or the end of the match. Returns false when neither.
bool ChangeOrGameSet(MatchContext& m, bool drawn) {
  MatchScore& s = m.score;
  if (s.outs != 3 && s.matchOver != 1) return false;
  s.plateAppearanceComplete = 0;
  const int half = m.progress.halfInning;
  Siai_CheckGameEnd(m, half);
  m.playStatus = 3;
  if (s.matchOver) {
    if (half / 2 < kLineScoreInnings) s.lineScore[half / 2][half & 1] = static_cast<std::uint8_t>(s.halfInningRuns);
    if (!m.matchEndHandled) {
      m.matchEndHandled = 1;
      if (drawn) m.services.screen->RefreshInfoWindows(m, kInfoAll);
      m.services.sound->Play(MatchSound::GameEnd);
    }
    if (!drawn) m.services.sound->StopMusic();
    m.flow.callPicture = kAfterPitchCallGameSet;
  } else {
    m.flow.callPicture = kCallChange;
  }
  return true;
}

// The end of the pitch: runners who were going run in the field view,
// otherwise the match screen goes on to the next pitch.
void EndOfPitch(MatchContext& m, bool drawn) {
  if (RunnersGoing(m)) {
    m.services.screen->RefreshInfoWindows(m, kInfoAll);
    m.viewMode = 0;
    m.services.screen->StartWalkPlay(m);
  } else {
    if (drawn) m.services.screen->RefreshInfoWindows(m, kInfoAll);
    m.flow.framesReady = kPitchOver;
  }
}

}  // namespace

void Siai_AfterPitchDisplay(MatchContext& m) {
  PitchFlow& f = m.flow;
  if (f.countApplied == 0) return;
  const PitchState& p = m.atBat.pitch;
  MatchScore& s = m.score;
  MatchSoundService& sound = *m.services.sound;

  f.afterPitch = static_cast<std::uint8_t>(f.afterPitch + 1);
  int c = f.afterPitch;
  f.callPicture = kNoCall;
  f.showPitchName = 0;

  if (c >= kCallFrom && c <= kCallTo) {
    const bool hit = Match_HitByPitch(p);
    if (p.outcome == 1) {
      f.callPicture = kCallStrike;
      if (c == kCallFrom) sound.Play(s.strikes == 3 ? MatchSound::StrikeOut : MatchSound::Strike);
    } else if (hit) {
      AllRunnerOrders(m, kRunnerFree);
      f.callPicture = kCallDeadBall;
    } else if (!p.inZone) {
      f.callPicture = kCallBall;
      if (c == kCallFrom) sound.Play(s.balls == 4 ? MatchSound::BallFour : MatchSound::Ball);
    } else {
      f.callPicture = kCallStrike;
      if (c == kCallFrom) sound.Play(s.strikes == 3 ? MatchSound::StrikeOut : MatchSound::Strike);
    }
    if (!hit) f.showPitchName = 1;
  }

  if (c >= kResultFrom && c <= kResultTo) {
    if (s.strikes == 3) {
      f.callPicture = kCallStrikeOut;
    } else if (s.balls == 4) {
      f.callPicture = kCallFourBalls;
    } else {
      c = kBooking;
    }
  }

  if (c == kBooking) Book(m);
  if (c >= kBooking && c <= kChangeTo && !ChangeOrGameSet(m, true)) c = kEnd;
  if (c == kEnd) EndOfPitch(m, true);

  f.afterPitch = static_cast<std::uint8_t>(c);
  m.services.drawing->AfterPitch(m);
}

void Siai_AfterPitchInstant(MatchContext& m) {
  const PitchState& p = m.atBat.pitch;
  if (Match_HitByPitch(p) && p.outcome != 1) AllRunnerOrders(m, kRunnerFree);
  m.flow.callPicture = kNoCall;
  m.flow.showPitchName = 0;
  Book(m);
  ChangeOrGameSet(m, false);
  EndOfPitch(m, false);
}

void Siai_WalkAdvanceRunners(MatchContext& m) {
  AtBatWork& a = m.atBat;
  MatchScore& s = m.score;
  MatchScreen& screen = *m.services.screen;
  MatchRecords& records = *m.services.records;
  const int batting = Match_BattingSide(m);

  if (a.pitcherWord & (kDefPitchOut | kDefIntentionalWalk)) s.intentionalWalk = 1;

  if (Match_RunnerOn(m, 1) && Match_RunnerOn(m, 2) && Match_RunnerOn(m, 3)) {
    // Bases loaded: the runner on third is forced home.
    AddCapped(batting == kSideFirst ? s.runsFirst : s.runsSecond);
    AddCapped(s.halfInningRuns);
    AddCapped(s.runsThisPlateAppearance);
    MatchActor& runner = m.actors[m.runners[3].actor];
    const int earned = runner.batterFlags[0];
    const int charged = runner.batterFlags[1];
    if (earned != 255) {
      records.AddEarnedRuns(m, earned);
      if (PitcherTally* t = FieldingTallyOf(m, earned)) ++t->earnedRuns;
    }
    if (charged != 255) {
      records.AddRunsAllowed(m, charged);
      if (PitcherTally* t = FieldingTallyOf(m, charged)) ++t->runs;
    }
    records.AddRunsScored(m, runner.playerIndex);
    if (runner.tallyIndex < kBatterTallyEntries) ++m.side[batting].batters[runner.tallyIndex].runs;
    screen.UpdatePitchersOfRecord(m, charged);
    if (m.progress.halfInning & 1) Siai_CheckGameEnd(m, m.progress.halfInning);
    runner.batterFlags[0] = runner.batterFlags[1] = 255;
    m.runners[3].actor = -1;
  }

  if (Match_RunnerOn(m, 2) && Match_RunnerOn(m, 1)) {
    m.runners[3].actor = m.runners[2].actor;
    m.runners[2].actor = -1;
  }
  if (Match_RunnerOn(m, 1)) m.runners[2].actor = m.runners[1].actor;
  const int batter = kActorFirstBatter + m.side[batting].battingSlot;
  m.runners[1].actor = static_cast<std::int8_t>(batter);
  const std::uint8_t pitcher = m.actors[kActorPitcher].playerIndex;
  m.actors[batter].batterFlags[0] = m.actors[batter].batterFlags[1] = pitcher;

  for (RunnerSlot& r : m.runners) {
    r.target = -1;
    r.overrun = r.out = r.holding = r.frozen = r.forced = r.retouch = r.tagUpPhase = 0;
  }
  const bool first = Match_RunnerOn(m, 1);
  const bool second = Match_RunnerOn(m, 2);
  const bool third = Match_RunnerOn(m, 3);
  m.runners[1].forced = first ? 1 : 0;
  m.runners[2].forced = first && second ? 1 : 0;
  m.runners[3].forced = first && second && third ? 1 : 0;

  Siai_PlayCheerMusic(m, !second && !third ? 0 : 1);
  Siai_EnableBatterSideSigns(m);
}
