// The match frame tick, the opening line-up scene, the per-frame flow of
// the field view and the frame driver with its per-play watchdog.
#include "match/flow/field_tick.h"

#include <cassert>
#include <cstdio>

#include "match/field/field.h"
#include "match/field/field_internal.h"
#include "match/field/play.h"
#include "match/flow/flow.h"

namespace {

// The four groups below must add up to this count (9 + 7 + 9 + 7). The scene waits until exactly
// this many walkers share a state, so a changed group without a changed count would leave it
// waiting.
constexpr int kWalkers = 32;
constexpr int kOpeningViewX = 510;

// The two files of the opening scene, in the order their speeds are drawn.
struct WalkerGroup {
  int first, last;
  bool firstFile;      // walks in from the third-base side
  int walkAction;
  int lineX;           // where the file lines up
  int lineOffset;      // y = 1532 - 12 x (i - lineOffset)
};
// Two groups share each file, and the offsets make them one unbroken line. In the first file actor
// 9 stands at y = 1532 - 12 x 8 = 1436 and actor 26 follows at 1532 - 12 x 9 = 1424.
constexpr WalkerGroup kGroups[4] = {
    {1, 9, true, 48, 790, 1},
    {26, 32, true, 48, 790, 17},
    {10, 18, false, 42, 877, 10},
    {33, 39, false, 42, 877, 24},
};
constexpr FieldPoint16 kFirstDugout{580, 1580};
constexpr FieldPoint16 kSecondDugout{1060, 1580};

template <typename F>
void ForEachWalker(F f) {
  for (const WalkerGroup& g : kGroups)
    for (int i = g.first; i <= g.last; ++i) f(g, i);
}

// A walker's fresh start: speed drawn, bytes cleared, on the field.
void StartWalker(MatchContext& m, int i) {
  MatchActor& a = m.actors[i];
  a.timer = 0;
  // The division comes before the cast, so the speeds are whole numbers: a draw of 47 gives 4.0,
  // and only a draw of 60 gives 6.0.
  a.speed = static_cast<double>(Rand_Range(40, 60) / 10);
  a.runFlagA = 0;
  a.runFlagB = 0;
  a.retarget = 0;
  a.state = 1;
  a.active = 1;
}

void SetUpWalkers(MatchContext& m) {
  // Each walker takes one draw, in table order, so reordering the groups hands the same draws to
  // other actors.
  ForEachWalker([&](const WalkerGroup& g, int i) {
    StartWalker(m, i);
    const FieldPoint16 from = g.firstFile ? kFirstDugout : kSecondDugout;
    Actor_SetMove(m.actors[i], from.x, from.y, g.lineX, 1532 - 12 * (i - g.lineOffset));
    m.actors[i].state = kStateWalkIn;
    Actor_SetAction(m, i, g.walkAction);
  });
}

// Both files walk from where they stand after the bow. Each walker draws a new speed, so the files
// do not leave at the pace they came in.
void SendWalkersOff(MatchContext& m) {
  ForEachWalker([&](const WalkerGroup& g, int i) {
    StartWalker(m, i);
    MatchActor& a = m.actors[i];
    FieldPoint16 to = g.firstFile ? kFirstDugout : kSecondDugout;
    std::uint8_t state = kStateWalkOff;
    // Actors 10 to 18 take the field instead of leaving: actor 10 goes to fielder position 1,
    // actor 18 to position 9. The other three groups return to their dugouts.
    if (g.first == 10) {
      to = m.field.fielderPositions[static_cast<std::size_t>(i - 9)];
      state = kStateWalkToPosition;
    }
    Actor_SetMove(a, a.x, a.y, to.x, to.y);
    a.state = state;
    Actor_SetAction(m, i, g.walkAction);
  });
}

int CountWalkersIn(const MatchContext& m, std::uint8_t state) {
  int n = 0;
  ForEachWalker([&](const WalkerGroup&, int i) {
    if (m.actors[i].state == state) ++n;
  });
  return n;
}

// Third out during the caption: the game-end test, and either the game-set
// or the change call.
void ThirdOutCaption(MatchContext& m) {
  FieldPlayState& play = m.field.play;
  // Restarting at 39 gives the new call its own display time. It also lifts the countdown out of
  // the range below 4 in which Field_ViewFrame calls this function.
  play.playEndCountdown = 39;
  // The test has to run before matchOver is read, so that this very out can end the match.
  Siai_CheckGameEnd(m, m.progress.halfInning);
  if (m.score.matchOver) {
    // The flag is shared with the end of a match on a pitch, so the closing sound and the game-set
    // call come once, whichever path gets there first.
    if (m.matchEndHandled == 0) {
      m.services.sound->Play(MatchSound::GameEnd);
      m.matchEndHandled = 1;
      m.services.screen->RefreshInfoWindows(m, kInfoAll);
      play.umpireCall = kCallGameSet;
      m.services.sound->StopMusic();
    }
    Field_WriteHalfInningRuns(m);
  } else {
    field::Services(m).PlaySound(m, FieldSound::ChangeVoice);
    play.umpireCall = kCallChange;
    m.actors[kActorBall].active = 0;
    m.field.live.effects[0].active = 0;
  }
}

// With drawing on, the counter rises by one a frame and stops at kCaptionFrames. With drawing off
// it goes straight to kCaptionFrames + 1, so no frames are spent on a caption nobody sees.
void CountCaption(std::int16_t& frames, bool drawing) {
  if (!drawing)
    frames = kCaptionFrames + 1;
  else if (frames < kCaptionFrames)
    ++frames;
}

}  // namespace

// --- Per-frame flow of the field view ----------------------------------------------

void Field_ViewFrame(MatchContext& m) {
  FieldPlayState& play = m.field.play;
  LivePlayState& live = m.field.live;
  const bool drawing = Field_DrawingOn(m);

  // The batter-runner trots on a home run.
  if (drawing && play.homeRun == 1) {
    const int br = m.runners[0].actor;
    // An empty slot holds -1, so the index is checked before the actor is touched. Only the run
    // and stop actions are replaced, which leaves any other action of the runner to play on.
    if (br >= 0 && br < kActorCount && m.actors[br].active &&
        (m.actors[br].action == kActionRunnerRun || m.actors[br].action == kActionRunnerStop))
      Actor_SetAction(m, br, 16);
  }

  for (EffectSprite& e : live.effects) {
    if (!e.active) continue;
    e.timer = static_cast<std::int16_t>(e.timer + 1);
    // A sprite started at timer 0 with end 5 goes out in the fifth frame.
    if (e.timer >= e.end) e.active = 0;
  }

  const std::int8_t countdown = play.playEndCountdown;
  if (play.openingSceneFlag == 0 && play.moundVisitFlag == 0 && play.umpireCall != kCallNone &&
      ((countdown >= 1 && countdown <= 39) || countdown == 127)) {
    // Together with the outer test this lets a third out through only at countdown 1, 2 or 3. A
    // countdown of 127 passes the outer test but fails here.
    if (play.umpireCall < 100 && m.score.outs == 3 && countdown < 4 && play.umpireCall == kCallOut)
      ThirdOutCaption(m);
  }

  if (play.changeoverFlag == 1) {
    // The counter runs from 0 to 199 and wraps, a cycle of 200 frames.
    live.boardBlink = static_cast<std::int16_t>(live.boardBlink >= 199 ? 0 : live.boardBlink + 1);
    m.actors[kActorBall].active = 0;
    for (EffectSprite& e : live.effects) e.active = 0;
  } else {
    // At most one caption counter moves in a frame: a shown error comes before a throw, and a
    // throw before a hit. The later ones stand still meanwhile.
    if (live.errorCaption != 0 && live.errorCaptionShown == 1)
      CountCaption(live.errorCaptionFrames, drawing);
    else if (live.throwCaptionShown == 1)
      CountCaption(live.throwCaptionFrames, drawing);
    else if (live.hitCaptionShown == 1)
      CountCaption(live.hitCaptionFrames, drawing);

    if (live.scorePanelFlag == 1) {
      live.scorePanelFrames = static_cast<std::int16_t>(live.scorePanelFrames + 1);
      // Counted from 0, the panel is switched off in its 101st frame.
      if (live.scorePanelFrames > 100) {
        live.scorePanelFrames = 0;
        live.scorePanelFlag = 0;
      }
    }
  }
  // The depth order is the drawing's own list: without a field view
  // (a match run with nothing drawn) there is nothing to sort it for.
  if (drawing && m.field.viewDrawing != nullptr) {
    Field_SortDrawList(m);
    Field_ViewDrawing(m).Actors(m);
  }
}

// --- Opening scene --------------------------------------------------------------------

void Field_StartOpeningScene(MatchContext& m) {
  m.field.tick.openingStage = 1;
  m.field.tick.openingScroll = 0;
}

void Field_EndOpeningScene(MatchContext& m) {
  assert(Match_RandIsCurrent(m));
  FieldTickState& t = m.field.tick;
  t.openingStage = 0;
  m.field.play.openingSceneFlag = 0;
  // Seeding here makes the match's sequence independent of how many draws the scene used, so a
  // scene cut short and one played out start the match alike. It must come before the cheer music,
  // whose tune is drawn from the same generator.
  Rand_Seed(static_cast<std::int32_t>(t.matchSeed));
  Field_ResetActors(m);
  // Mode 99 draws a tune as mode 0 does but is remembered as 99, so a later request for mode 0 in
  // this half-inning is not dropped as a repeat.
  Siai_PlayCheerMusic(m, 99);
  Field_Hooks(m).SendNetSignal(m, 80);
}

void Field_OpeningSceneFrame(MatchContext& m) {
  FieldTickState& t = m.field.tick;
  m.field.play.openingSceneFlag = 1;
  if (t.openingScroll < kOpeningScrollEnd) {
    // One step of the scene per frame.
    if (t.openingScroll >= kOpeningWalkersStart) {
      // The scroll moves from 0 in steps of 4, so kOpeningWalkersStart must be a multiple of 4 or
      // this equality is missed and no walker is set up.
      if (t.openingScroll == kOpeningWalkersStart) SetUpWalkers(m);
      Field_PlayStep(m);
      // This holds for one frame only, because the block moves all walkers on to kStateBow. The
      // test for kStateBowed below ends itself in the same way.
      if (CountWalkersIn(m, kStateHold) == kWalkers) {
        field::Services(m).PlaySound(m, FieldSound::OpeningBow);
        ForEachWalker([&](const WalkerGroup& g, int i) {
          m.actors[i].state = kStateBow;
          Actor_SetAction(m, i, g.firstFile ? 44 : 43);
          m.actors[i].facing = g.firstFile ? 6 : 2;
        });
      }
      if (CountWalkersIn(m, kStateBowed) == kWalkers) {
        const int kind = m.setup.kind;
        if (kind == 3 || kind == 5 || kind == 6) field::Services(m).PlaySound(m, FieldSound::OpeningSendOff);
        SendWalkersOff(m);
      }
    }
    const bool drawing = Field_DrawingOn(m);
    if (t.openingScroll < kOpeningFieldViewFrom) {
      if (drawing) Field_ViewDrawing(m).OpeningWindow(m, kOpeningViewX, t.openingScroll);
    } else {
      m.field.scroll = {kOpeningViewX, kOpeningFieldViewFrom};
      if (drawing) Field_ViewDrawing(m).FieldWindow(m, kOpeningViewX, kOpeningFieldViewFrom, false);
      // The scene flag set above keeps the third-out test in this call switched off.
      Field_ViewFrame(m);
    }
    t.openingScroll += 4;
    return;
  }
  // Once the scroll is done the stage climbs from 1 by one a frame, and the fifth such frame
  // reaches 6 and ends the scene.
  t.openingStage = static_cast<std::uint8_t>(t.openingStage + 1);
  if (t.openingStage > 5) Field_EndOpeningScene(m);
}

// --- The tick --------------------------------------------------------------------------------

bool Field_AnimationTick(MatchContext& m, std::uint32_t nowMs) {
  FieldTickState& t = m.field.tick;
  t.now = nowMs;
  // Unsigned subtraction survives the clock's wrap: from 0xFFFFFFF0 to 0x10 it gives 32 ms.
  t.elapsed = nowMs - t.lastFrame;
  std::uint32_t period = 0;
  if (m.setup.kind == kMatchKindInternet) {
    if (m.settings.speed == 3) m.settings.speed = 2;
    period = kInternetFramePeriodMs;
  } else if (m.settings.speed < 3) {
    period = kFramePeriodMs[m.settings.speed];
  }
  if (t.elapsed < period) return false;
  // The time beyond the period is dropped, not carried over: a frame 70 ms after the last at a 50
  // ms period is not followed by an earlier one.
  t.lastFrame = nowMs;
  Field_RunFrame(m);
  return true;
}

bool Field_RunFrame(MatchContext& m) {
  assert(Match_RandIsCurrent(m));
  FieldTickState& t = m.field.tick;
  const int parity = m.progress.halfInning & 1;
  bool handedBack = false;
  if (t.openingStage != 0) {
    Field_OpeningSceneFrame(m);
  } else if (m.viewMode == 1) {
    FieldPlayHooks& hooks = Field_Hooks(m);
    hooks.PitchingViewFrame(m);
    hooks.StepBattedBallPhase(m);
    // The flag remembers which view the colours were last applied for, so they are set once on
    // each switch of view and not in every frame.
    if (t.fieldColoursFlag == 0) {
      t.fieldColoursFlag = 1;
      Siai_ApplyUniformColours(m, parity, 1);
    }
  } else if (Field_PlayStep(m)) {
    // The frame that hands the match back skips the scrolling, the field drawing and
    // Field_ViewFrame.
    handedBack = true;
  } else {
    Field_ScrollToBall(m);
    if (Field_DrawingOn(m)) Field_ViewDrawing(m).FieldWindow(m, m.field.scroll.x, m.field.scroll.y, true);
    Field_ViewFrame(m);
    if (t.fieldColoursFlag == 1) {
      t.fieldColoursFlag = 0;
      Siai_ApplyUniformColours(m, parity, 0);
    }
  }
  Field_ViewDrawing(m).Invalidate(m);
  return handedBack;
}

// --- The user's records during a match ------------------------------------------------------

namespace {

const MatchSide& UserMatchSide(const MatchContext& m) {
  if (m.setup.kind == kMatchKindInternet) return m.side[Match_LocalSide(m)];
  // When the first side is not marked as the user's, the second is taken without a check of its
  // own mark.
  return m.side[m.userSide[kSideFirst] == 1 ? kSideFirst : kSideSecond];
}

}  // namespace

SchoolRecord* Siai_GetUserSchool(const MatchContext& m, SchoolRecord* own) {
  return m.progress.running == 0 ? own : UserMatchSide(m).school;
}

ManagerRecord* Siai_GetUserManagers(const MatchContext& m, ManagerRecord* own) {
  return m.progress.running == 0 ? own : UserMatchSide(m).managers;
}

// --- Frame driver ----------------------------------------------------------------------------

PlayRun Field_RunPlay(MatchContext& m, int limit) {
  PlayRun run;
  if (m.viewMode == 1 && m.field.tick.openingStage == 0) {
    run.finished = true;
    return run;
  }
  // The frame that hands back is counted too. A limit of 0 runs nothing and returns unfinished
  // with a dump.
  while (run.frames < limit) {
    ++run.frames;
    if (Field_RunFrame(m)) {
      run.finished = true;
      return run;
    }
  }
  run.dump = Field_DumpPlayState(m);
  return run;
}

PlayRun Field_RunOpeningScene(MatchContext& m, int limit) {
  PlayRun run;
  while (m.field.tick.openingStage != 0 && run.frames < limit) {
    Field_RunFrame(m);
    ++run.frames;
  }
  // The stage decides, not the frame count, so a scene that ends in the last allowed frame still
  // counts as finished.
  run.finished = m.field.tick.openingStage == 0;
  if (!run.finished) run.dump = Field_DumpPlayState(m);
  return run;
}

std::string Field_DumpPlayState(const MatchContext& m) {
  const FieldPlayState& p = m.field.play;
  const LivePlayState& l = m.field.live;
  std::string out;
  // snprintf cuts a line at 255 characters, and a cut line also loses its line break.
  char line[256];
  std::snprintf(line, sizeof line,
                "frame %d view %d status %d call %d countdown %d foul %d changeover %d home run %d outs %d "
                "chaser %d holder %d runner play %d match over %d opening %d/%d mound %d\n",
                p.fieldFrameCounter, m.viewMode, m.playStatus, p.umpireCall, p.playEndCountdown, p.foulFlag,
                p.changeoverFlag, p.homeRun, m.score.outs, p.ballChaser, p.ballHolder, p.runnerPlay,
                m.score.matchOver, m.field.tick.openingStage, m.field.tick.openingScroll, p.moundVisitFlag);
  out += line;
  std::snprintf(line, sizeof line, "captions error %d/%d/%d throw %d/%d/%d hit %d/%d infield fly %d\n",
                l.errorCaption, l.errorCaptionShown, l.errorCaptionFrames, l.throwCaptionMark, l.throwCaptionShown,
                l.throwCaptionFrames, l.hitCaptionShown, l.hitCaptionFrames, l.infieldFly);
  out += line;
  const MatchActor& b = m.actors[kActorBall];
  std::snprintf(line, sizeof line, "ball active %d at (%.1f, %.1f, %.1f) to (%.1f, %.1f)\n", b.active, b.x, b.y, b.z,
                b.targetX, b.targetY);
  out += line;
  for (int i = 1; i <= 9; ++i) {
    const MatchActor& a = m.actors[i];
    std::snprintf(line, sizeof line,
                  "fielder %d state %d action %d at (%.1f, %.1f) to (%.1f, %.1f) timer %d role %d active %d\n", i,
                  a.state, a.action, a.x, a.y, a.targetX, a.targetY, a.timer, a.coverRole, a.active);
    out += line;
  }
  for (int s = 0; s < 4; ++s) {
    const RunnerSlot& r = m.runners[s];
    // Empty slots are skipped before their actor number is used as an index.
    if (r.actor < 0 || r.actor >= kActorCount) continue;
    const MatchActor& a = m.actors[r.actor];
    std::snprintf(line, sizeof line,
                  "runner slot %d actor %d state %d at (%.1f, %.1f) base %d target %d out %d holding %d forced %d "
                  "retouch %d tag-up %d\n",
                  s, r.actor, a.state, a.x, a.y, r.base, r.target, r.out, r.holding, r.forced, r.retouch,
                  r.tagUpPhase);
    out += line;
  }
  return out;
}
