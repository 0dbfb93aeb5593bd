// The internet match's frame: the between-pitches step without a computer
// manager, the peer's commands, the ready signal and the sync loop, the
// reseeding, the pitch start and the substitutions the peer made.
#include "match/flow/internet.h"

#include <cassert>
#include <cstdio>
#include <cstring>

#include "match/atbat/atbat.h"
#include "match/field/play.h"
#include "match/flow/match_screen.h"
#include "match/flow/flow.h"
#include "platform/cp932.h"

namespace {

constexpr std::uint16_t kInternetFramesReadyTop = 180;
constexpr std::int32_t kNetOffenceKeep = 0x443C0;
constexpr std::int32_t kNetBatterKeep = 0x40000;
constexpr int kSyncRoundsPerQuery = 50;
constexpr int kLinkLostCountdown = 40;

// The sign items whose checked state the snapshot keeps, in snapshot order.
constexpr int kSignItems[] = {
    SIGN_BAT_LEAVE,      SIGN_TAKE,           SIGN_BUNT,          SIGN_HIT_AND_RUN,   SIGN_SLASH,
    SIGN_SQUEEZE,        SIGN_CONTACT_SWING,  SIGN_POWER_SWING,   SIGN_AIM_RIGHT,     SIGN_SIT_STRAIGHT,
    SIGN_SIT_BREAKING,   1820,                1830,               1840,               1860,
    1870,                1880,                1900,               1910,               1920,
    SIGN_FIELD_LEAVE,    SIGN_PITCH_OUT,      SIGN_WALK,          SIGN_STEAL_ALERT,   SIGN_LONG_HIT_GUARD,
    SIGN_MANY_STRAIGHT,  SIGN_MANY_BREAKING,  SIGN_NO_SHIFT,      SIGN_RIGHT_SHIFT,   SIGN_LEFT_SHIFT,
    SIGN_BUNT_SHIFT,     SIGN_INFIELD_IN,     SIGN_INFIELD_BACK,  SIGN_OUTFIELD_IN,   SIGN_OUTFIELD_BACK,
};
constexpr int kSignItemCount = static_cast<int>(sizeof kSignItems / sizeof kSignItems[0]);
static_assert(kSignItemCount <= static_cast<int>(sizeof(LockstepState::snapshot)));

int SignIndex(int item) {
  for (int i = 0; i < kSignItemCount; ++i)
    if (kSignItems[i] == item) return i;
  return -1;
}

LockstepState& L(MatchContext& m) {
  assert(m.lockstep != nullptr);
  return *m.lockstep;
}
PeerLink& Link(MatchContext& m) { return *m.services.link; }

void Tracef(MatchContext& m, const char* format, long long a, long long b = 0, long long c = 0) {
  char line[160];
  std::snprintf(line, sizeof line, format, a, b, c);
  Link(m).Trace(line);
}

int InternetStep(const LockstepState& s) {
  return s.match_step >= 0 && s.match_step < LOCKSTEP_STEPS ? s.match_step : 0;
}
bool BothReady(const LockstepState& s) {
  const int k = InternetStep(s);
  return s.own_ready[k] == 1 && s.opponent_ready[k] == 1;
}
bool OpponentSubstituting(const MatchContext& m) {
  return m.receivedSub.opponentWait != 0 || (m.lockstep != nullptr && m.lockstep->substitution_pause != 0);
}

// --- Received flags ------------------------------------------------------------------

void ClearShift(ReceivedOrders& r) { r.rightShift = r.leftShift = 0; }
void ClearInfield(ReceivedOrders& r) { r.buntShift = r.infieldIn = r.infieldBack = 0; }
void ClearOutfield(ReceivedOrders& r) { r.outfieldIn = r.outfieldBack = 0; }
void ClearPitching(ReceivedOrders& r) {
  for (auto& f : r.pitching) f = 0;
}
void ClearBatting(ReceivedOrders& r) {
  for (auto& f : r.offence) f = 0;
}

// --- The sign race mend -----------------------------------------------------------------

// The menu item and its checked state that a command stands for (false: none).
bool CommandItem(int command, int& item, bool& checked) {
  checked = true;
  if (command >= 0 && command <= 2) {
    item = SIGN_NO_SHIFT + 10 * command;
  } else if (command >= 3 && command <= 5) {
    item = SIGN_BUNT_SHIFT + 10 * (command - 3);
  } else if (command >= 6 && command <= 7) {
    item = SIGN_OUTFIELD_IN + 10 * (command - 6);
  } else if (command >= 8 && command <= 14) {
    item = SIGN_FIELD_LEAVE + 10 * (command - 8);
  } else if (command >= 30 && command <= 40) {
    item = SIGN_BAT_LEAVE + 10 * (command - 30);
  } else if (command >= 41 && command <= 49) {
    const int base = (command - 41) / 3;
    item = 1820 + 40 * base + 10 * ((command - 41) % 3);
  } else if (command >= 50 && command <= 52) {
    item = SIGN_BUNT_SHIFT + 10 * (command - 50);
    checked = false;
  } else if (command >= 53 && command <= 54) {
    item = SIGN_OUTFIELD_IN + 10 * (command - 53);
    checked = false;
  } else if (command >= 60 && command <= 70) {
    item = SIGN_BAT_LEAVE + 10 * (command - 60);
    checked = false;
  } else if (command >= 71 && command <= 77) {
    item = SIGN_FIELD_LEAVE + 10 * (command - 71);
    checked = false;
  } else {
    return false;
  }
  return true;
}

// The sign group a command belongs to (-1: none). Within a group the last
// click that sets it decides what the menu shows, so a held click replaces
// the earlier ones of its group: the hold never fills up, and the peer gets
// the same result from fewer commands.
int CommandGroup(int c) {
  if (c >= 0 && c <= 2) return 0;
  if ((c >= 3 && c <= 5) || (c >= 50 && c <= 52)) return 1;
  if (c == 6 || c == 7 || c == 53 || c == 54) return 2;
  if ((c >= 8 && c <= 15) || (c >= 71 && c <= 77)) return 3;
  if ((c >= 30 && c <= 40) || (c >= 60 && c <= 70)) return 4;
  if (c >= 41 && c <= 49) return 5 + (c - 41) / 3;
  return -1;
}

// The depth commands 50 to 54 only clear their own flag: what the group
// shows after them depends on the click before, which is kept.
bool ClearsOneFlag(int c) { return c >= 50 && c <= 54; }

// Adds a click to a held list; a click that settles its whole group replaces
// the earlier ones of the group (so a group holds at most a setting click
// and the unchecking that followed it); false when the list is full (only
// clicks of no group can fill it).
bool HoldClick(std::int32_t (&list)[LOCKSTEP_HELD_CLICKS], std::int32_t& count, int command) {
  const int group = CommandGroup(command);
  if (group >= 0 && !ClearsOneFlag(command)) {
    int kept = 0;
    for (int i = 0; i < count; ++i)
      if (CommandGroup(list[i]) != group) list[kept++] = list[i];
    count = kept;
  }
  if (count < 0 || count >= LOCKSTEP_HELD_CLICKS) return false;
  list[count++] = command;
  return true;
}

// A held click back onto the menu, where the dispatcher had put it: the
// one-shot signs of the pitch just played were put back meanwhile, and the
// peer applies the click only now.
void ReapplyClick(MatchContext& m, int command) {
  int item = 0;
  bool checked = true;
  if (!CommandItem(command, item, checked)) return;
  MatchMenu& menu = *m.services.menu;
  if (checked) {
    // The menu sets each item alone: the other items of the group that
    // are checked are cleared, as the dispatcher clears them at a click
    // (the new pitch has checked "leave it" again meanwhile).
    const int group = CommandGroup(command);
    for (int other : kSignItems)
      if (other != item && CommandGroup(Siai_SignCommand(other, true)) == group && menu.IsChecked(other))
        menu.SetItem(other, MenuItemState::Enabled);
    menu.SetItem(item, MenuItemState::Checked);
  } else {
    menu.SetItem(item, MenuItemState::Enabled);
    if (item >= SIGN_BAT_LEAVE && item <= SIGN_SIT_BREAKING) menu.SetItem(SIGN_BAT_LEAVE, MenuItemState::Checked);
    if (item >= SIGN_FIELD_LEAVE && item <= SIGN_MANY_BREAKING) menu.SetItem(SIGN_FIELD_LEAVE, MenuItemState::Checked);
  }
}

void TakeSnapshot(MatchContext& m) {
  LockstepState& s = L(m);
  const MatchMenu* menu = m.services.menu;
  for (int i = 0; i < kSignItemCount; ++i) s.snapshot[i] = menu->IsChecked(kSignItems[i]) ? 1 : 0;
  s.holding = s.hold_signs;
  s.exchanged = 0;
}

// The exchange of the held step ended: the held clicks go out with the new
// step and come back onto the menu when the next pitch is prepared.
void SendHeldClicks(MatchContext& m) {
  LockstepState& s = L(m);
  s.exchanged = 1;
  for (int i = 0; i < s.held_count; ++i) {
    Link(m).SendOrder(s.held[i], s.exchange_step);
    HoldClick(s.reapply, s.reapply_count, s.held[i]);
  }
  s.held_count = 0;
}

void ReapplyClicks(MatchContext& m) {
  LockstepState& s = L(m);
  for (int i = 0; i < s.reapply_count; ++i) ReapplyClick(m, s.reapply[i]);
  s.reapply_count = 0;
}

// --- Frame pieces ---------------------------------------------------------------------

int PeerSide(const MatchContext& m) { return 1 - Match_LocalSide(m); }
bool InternetRemoteBatting(const MatchContext& m) { return !Match_UserSide(m, Match_BattingSide(m)); }
bool InternetRemoteFielding(const MatchContext& m) { return !Match_UserSide(m, Match_FieldingSide(m)); }

// The peer's menu takes back a squeeze without a runner on third, a hit and
// run without runners and a steal alert without runners, each time its
// items are refreshed or one of its signs is clicked, without a word to
// this copy: the received flags follow the same rules at the same moments
// (the new pitch, and each command of the peer as it is applied).
void ReceivedSituationRules(MatchContext& m) {
  ReceivedOrders& r = m.received;
  if (InternetRemoteBatting(m)) {
    if (r.offence[RECV_SQUEEZE] && !Match_RunnerOn(m, 3)) ClearBatting(r);
    if (r.offence[RECV_HIT_AND_RUN] && !Match_AnyRunnerOnBase(m)) ClearBatting(r);
  }
  if (InternetRemoteFielding(m) && r.pitching[RECV_STEAL_ALERT] && !Match_AnyRunnerOnBase(m)) {
    ClearPitching(r);
    r.pitching[RECV_LEFT_TO_PLAYERS] = 1;
  }
}

// The peer reads its menu into its sign state at the reseed; this copy
// builds the same state from the received flags.
void ReadReceivedSigns(MatchContext& m) {
  const ReceivedOrders& r = m.received;
  SignState& s = m.signs;
  if (InternetRemoteBatting(m)) {
    s.buntMode = kBuntNone;
    if (r.offence[RECV_BUNT]) {
      s.buntMode = kBuntBunt;
    } else if (r.offence[RECV_SLASH]) {
      s.buntMode = kBuntSlash;
    } else if (r.offence[RECV_SQUEEZE]) {
      s.buntMode = kBuntSqueeze;
    }
    for (int base = 1; base <= 3; ++base)
      s.runnerOrder[base - 1] = Match_RunnerOn(m, base) ? L(m).received_runner[base - 1] : kRunnerFree;
  }
  if (InternetRemoteFielding(m)) {
    s.shift = r.rightShift ? 1 : r.leftShift ? 2 : 0;
    s.infieldDepth = r.buntShift ? 3 : r.infieldIn ? 1 : r.infieldBack ? 2 : 0;
    s.outfieldDepth = r.outfieldIn ? 1 : r.outfieldBack ? 2 : 0;
  }
}

void Siai_BetweenPitchesNet(MatchContext& m) {
  // A change of the peer's that came since the last pitch (its window can
  // commit at once after the change of sides, before this copy's next
  // pitch begins) is still to be applied and shown in this frame: its
  // phase stays.
  const MatchContext::ReceivedSubstitution& r = m.receivedSub;
  if (!(r.pinchHitter || r.pinchRunner || r.fieldingEntering || r.fieldingMoving)) {
    m.substitutionPhase = 0;
    m.substitutionFrames = 0;
  }
  Siai_StartPitchOrders(m);
  for (auto& o : m.signs.runnerOrder) o = kRunnerFree;
  m.signs.buntMode = kBuntNone;
  m.atBat.offenceWord &= kNetOffenceKeep;
  m.atBat.batterWord &= kNetBatterKeep;
  // The batting side's runner items go back to "leave it" (below).
  for (auto& o : L(m).received_runner) o = kRunnerFree;
}

}  // namespace

void Siai_AdvanceStepCounter(LockstepState& s) {
  const int k = ++s.match_step;
  auto clear = [&s](int from, int to) {
    for (int i = from; i <= to && i < LOCKSTEP_STEPS; ++i) s.own_ready[i] = s.opponent_ready[i] = 0;
  };
  switch (k) {
    case 200:
      clear(0, 149);
      clear(900, 1023);
      break;
    case 400:
      clear(100, 349);
      break;
    case 500:
      clear(1019, 1019);
      break;
    case 600:
      clear(300, 549);
      break;
    case 800:
      clear(500, 749);
      break;
    case 1000:
      clear(700, 949);
      break;
    case LOCKSTEP_RECEIVE_WRAP:
      s.own_ready[1019] = s.opponent_ready[1019] = 2;
      s.match_step = 0;
      break;
    default:
      break;
  }
}

namespace {

// The pitch start of the synchronised step.
void StartNetPitch(MatchContext& m) {
  LockstepState& s = L(m);
  Siai_PitchStart(m);
  // The pitch has read its signs: clicks from now on belong to the next one.
  s.holding = 0;
  s.exchanged = 0;
  s.code10 = 0;
  if (s.opponent_done_ahead) {
    // The peer finished this pitch before this copy's sync round ended.
    s.opponent_done = 1;
    s.opponent_done_ahead = 0;
  }
  if (s.skip_advance) {
    s.skip_advance = 0;
  } else {
    Siai_AdvanceStepCounter(s);
  }
}

// The ready signal and the sync loop. False when the link went down (the
// frame ends).
bool ReadyAndSync(MatchContext& m) {
  LockstepState& s = L(m);
  PitchFlow& f = m.flow;
  const int k = InternetStep(s);
  if (!BothReady(s) && s.own_ready[k] == 0 && m.pause == 0 && s.own_substitution == 0 &&
      f.framesReady >= f.waitThreshold) {
    TakeSnapshot(m);
    Link(m).SendControl(1);
    s.own_ready[k] = 1;
  }
  int rounds = 0;
  while (BothReady(s) && !OpponentSubstituting(m) && s.own_substitution == 0) {
    s.opponent_done = 0;
    s.drain_mark = -1;
    if (rounds % kSyncRoundsPerQuery == 0) {
      s.sync_answer = -1;
      s.query_out = 1;
      Link(m).SendSync();
      // The query is answered whatever happens meanwhile: an answer 1 has
      // already moved the peer's receive counter on, so giving the query up
      // when the peer's flag drops (it called time and signalled again)
      // would leave the two copies a step apart for the rest of the match.
      while (s.sync_answer == -1) {
        Link(m).WaitRound();
        Siai_DrawHud(m);
        // An answer that came in with the link's close still counts: the
        // peer took the pitch, played it (it may have ended the match) and
        // then closed, so this copy plays it too.
        if (s.sync_answer == -1 && !Link(m).LinkUp()) {
          s.query_out = 0;
          Siai_NetLinkLost(m);
          return false;
        }
      }
      s.query_out = 0;
      if (s.sync_answer == 1) {
        // The peer's orders of the step ending now have all arrived (they
        // went before its ready signal); some may have come during the wait.
        Siai_DrainMatchCommands(m);
        Siai_Reseed(m);
        ++s.exchange_step;
        SendHeldClicks(m);
        return true;
      }
    }
    ++rounds;
  }
  return true;
}

void ApplyReceivedSubstitutions(MatchContext& m) {
  MatchContext::ReceivedSubstitution& r = m.receivedSub;
  SubstitutionSteps& subs = *m.services.substitutions;
  PitchingViewDrawing& draw = *m.services.drawing;
  if (r.windowClosed) {
    // As the peer's copy did when its window closed: the pinch-entry marks
    // of its players cleared when it was the defensive change its change of
    // sides opened (set at that change of sides, which this copy had passed
    // before the window could open; no other window finds any), and the
    // lineup put on the figures, which opens a new pitcher's tally.
    r.windowClosed = 0;
    Siai_ClearPinchEntryBits(m, PeerSide(m));
    m.services.screen->SwitchSides(m);
  }
  switch (m.substitutionPhase) {
    case 1:
      draw.LineupBoard(m);
      if (r.pinchHitter) {
        m.atBat.chosenSubstitute = r.hitterPlayer;
        subs.ApplyPinchHitter(m);
        r.pinchHitter = 0;
      }
      if (r.pinchRunner) {
        for (int i = 0; i < r.runnerPairCount && i < LOCKSTEP_RUNNER_PAIRS; ++i) {
          r.runnerSlot = r.runnerPairs[i][0];
          r.runnerPlayer = r.runnerPairs[i][1];
          subs.ApplyPinchRunner(m);
        }
        r.runnerPairCount = 0;
        r.pinchRunner = 0;
      }
      break;
    case 7:
      draw.LineupBoard(m);
      if (r.fieldingEntering) subs.ApplyPitcherChange(m);
      break;
    case 4:
      draw.LineupBoard(m);
      if (r.fieldingMoving) subs.ApplyPitcherChange(m);
      break;
    default:
      break;
  }
  const int phase = m.substitutionPhase;
  if (phase == 1 || phase == 3) {
    subs.ShowOffenceSubstitution(m);
  } else if (phase == 4 || phase == 6 || phase == 7 || phase == 8) {
    subs.ShowPitcherChange(m);
  }
  // The peer's change has been shown: its window is closed, so the wait
  // for it ends (a commit sends the change, not the closing code).
  if (phase != 0 && m.substitutionPhase == 0 && m.lockstep != nullptr) {
    m.lockstep->substitution_pause = 0;
    m.receivedSub.opponentWait = 0;
  }
}

}  // namespace

// --- The command queue -------------------------------------------------------------------

bool Siai_ApplyMatchCommand(MatchContext& m, int c) {
  ReceivedOrders& r = m.received;
  SignState& s = m.signs;
  if (c >= 0 && c <= 2) {
    // The sending copy's menu leaves its defence word alone; so does this
    // one (the word is read afresh at the pitch start on both).
    ClearShift(r);
    if (c == 1) r.rightShift = 1;
    if (c == 2) r.leftShift = 1;
    s.shift = static_cast<std::uint8_t>(c);
  } else if (c >= 3 && c <= 5) {
    ClearInfield(r);
    static constexpr std::uint8_t kDepth[3] = {3, 1, 2};
    if (c == 3) r.buntShift = 1;
    if (c == 4) r.infieldIn = 1;
    if (c == 5) r.infieldBack = 1;
    s.infieldDepth = kDepth[c - 3];
  } else if (c == 6 || c == 7) {
    ClearOutfield(r);
    if (c == 6) r.outfieldIn = 1;
    if (c == 7) r.outfieldBack = 1;
    s.outfieldDepth = static_cast<std::uint8_t>(c - 5);
  } else if (c >= 8 && c <= 15) {
    ClearPitching(r);
    if (c <= 14) r.pitching[c - 8] = 1;
  } else if (c >= 30 && c <= 40) {
    ClearBatting(r);
    if (c >= 31) r.offence[c - 31] = 1;
    if (c == 32) s.buntMode = 1;
    if (c == 34) s.buntMode = 5;
    if (c == 35) s.buntMode = 2;
  } else if (c >= 41 && c <= 49) {
    s.runnerOrder[(c - 41) / 3] = static_cast<std::uint8_t>((c - 41) % 3);
    if (m.lockstep != nullptr) m.lockstep->received_runner[(c - 41) / 3] = static_cast<std::uint8_t>((c - 41) % 3);
  } else if (c >= 50 && c <= 52) {
    if (c == 50) r.buntShift = 0;
    if (c == 51) r.infieldIn = 0;
    if (c == 52) r.infieldBack = 0;
    s.infieldDepth = 0;
  } else if (c == 53 || c == 54) {
    if (c == 53) r.outfieldIn = 0;
    if (c == 54) r.outfieldBack = 0;
    s.outfieldDepth = 0;
  } else if (c >= 60 && c <= 70) {
    ClearBatting(r);
    if (c == 62 || c == 64 || c == 65) s.buntMode = 0;
  } else if (c >= 71 && c <= 77) {
    ClearPitching(r);
    r.pitching[RECV_LEFT_TO_PLAYERS] = 1;
  } else {
    return false;
  }
  return true;
}

void Siai_PopCommand(MatchContext& m) {
  LockstepState& s = L(m);
  if (s.command_count < 2) return;
  const int command = s.command_queue[0].command;
  std::memmove(&s.command_queue[0], &s.command_queue[1], sizeof(LockstepCommand) * (LOCKSTEP_QUEUE - 1));
  s.command_queue[LOCKSTEP_QUEUE - 1] = LockstepCommand{-1, -1};
  s.command_count -= 2;
  Tracef(m, "//試合受信コマンド実行( %lld )\n"_sj, command);
}

void Siai_DrainMatchCommands(MatchContext& m) {
  LockstepState& s = L(m);
  while (s.command_count >= 2) {
    const LockstepCommand c = s.command_queue[0];
    const long long step = c.step;
    const long long now = s.exchange_step;
    if (step > now) break;  // the peer's later step: it waits for it
    // A command of a step already passed would hold back the queue for
    // ever: it is applied now, in order, and said so.
    if (step < now) Tracef(m, "stale match command %lld of step %lld applied at step %lld\n", c.command, step, now);
    if (!Siai_ApplyMatchCommand(m, c.command)) {
      char text[96];
      std::snprintf(text, sizeof text, "これは珍しいコマンド「%d」ですな"_sj, static_cast<int>(c.command));
      Link(m).ShowMessage(text);
    } else {
      ReceivedSituationRules(m);
    }
    Siai_PopCommand(m);
  }
}

// --- Reseeding, HUD, link lost ----------------------------------------------------------------

void Siai_Reseed(MatchContext& m) {
  assert(Match_RandIsCurrent(m));
  LockstepState& s = L(m);
  Rand_Seed(static_cast<std::uint32_t>(s.seed_counter));
  s.seed_counter += 13;
  m.flow.readyFlag = 1;
  Siai_ReadUserSigns(m);
  ReadReceivedSigns(m);
  // The peer's copy reads its menu into the defence word here; this copy
  // builds the same word from the peer's received signs.
  if (!Match_UserSide(m, Match_FieldingSide(m))) {
    static constexpr std::int32_t kBits[RECV_PITCHING_COUNT] = {
        kDefLeftToPlayers, kDefPitchOut,     kDefIntentionalWalk, kDefStealAlert,
        kDefLongHitGuard,  kDefManyStraight, kDefManyBreaking,
    };
    std::int32_t word = kDefLeftToPlayers;
    for (int i = 0; i < RECV_PITCHING_COUNT; ++i) {
      if (m.received.pitching[i]) {
        word = kBits[i];
        break;
      }
    }
    if (m.atBat.pitcherWord & kTopForm) word |= kTopForm;
    m.atBat.defenceWord = word;
  }
}

void Siai_DrawHud(MatchContext& m) {
  PitchingViewDrawing& draw = *m.services.drawing;
  draw.Panels(m);
  draw.RunnerInsets(m);
  draw.PitcherFigure(m);
  draw.BatterFigure(m);
  draw.Invalidate(m);
}

void Siai_NetLinkLost(MatchContext& m) {
  FieldPlayState& play = m.field.play;
  MatchSoundService& sound = *m.services.sound;
  const bool first = m.lockstep == nullptr || m.lockstep->link_lost_handled == 0;
  if (m.lockstep != nullptr) m.lockstep->link_lost_handled = 1;
  if (first && m.matchEndHandled == 0) {
    play.playEndCountdown = kLinkLostCountdown;
    sound.Play(MatchSound::GameEnd);
    m.matchEndHandled = 1;
    m.services.screen->RefreshInfoWindows(m, kInfoAll);
    play.umpireCall = kCallGameSet;
    sound.StopMusic();
    m.services.screen->CloseSubstitution(m);
  }
  m.score.plateAppearanceComplete = 0;
  m.playStatus = kBallDead;
  Field_WriteHalfInningRuns(m);
  sound.StopMusic();
  m.score.matchOver = 1;
  play.viewFollowMode = 92;
  m.viewMode = 0;
  Siai_DrawHud(m);
}

// --- Signs of this side ------------------------------------------------------------------------

int Siai_SignCommand(int item, bool checked) {
  if (item >= SIGN_BAT_LEAVE && item <= SIGN_SIT_BREAKING && item % 10 == 0)
    return (checked ? 30 : 60) + (item - SIGN_BAT_LEAVE) / 10;
  if (item >= SIGN_FIELD_LEAVE && item <= SIGN_MANY_BREAKING && item % 10 == 0)
    return (checked ? 8 : 71) + (item - SIGN_FIELD_LEAVE) / 10;
  if (item == SIGN_NO_SHIFT || item == SIGN_RIGHT_SHIFT || item == SIGN_LEFT_SHIFT) return (item - SIGN_NO_SHIFT) / 10;
  if (item == SIGN_BUNT_SHIFT || item == SIGN_INFIELD_IN || item == SIGN_INFIELD_BACK)
    return (checked ? 3 : 50) + (item - SIGN_BUNT_SHIFT) / 10;
  if (item == SIGN_OUTFIELD_IN || item == SIGN_OUTFIELD_BACK) return (checked ? 6 : 53) + (item - SIGN_OUTFIELD_IN) / 10;
  for (int base = 0; base < 3; ++base)
    for (int k = 0; k < 3; ++k)
      if (item == 1820 + 40 * base + 10 * k) return 41 + 3 * base + k;
  return -1;
}

void Siai_NetSignClicked(MatchContext& m, int command) {
  if (m.lockstep == nullptr || command < 0) return;
  LockstepState& s = L(m);
  if (s.holding && !s.exchanged) {
    // Sent ahead of the held ones, a click would reach the peer's queue in
    // front of them and hold them back there: it waits with them (a click
    // of no sign group that finds the hold full is dropped with a trace).
    if (!HoldClick(s.held, s.held_count, command)) Tracef(m, "held sign command %lld dropped\n", command);
    return;
  }
  Link(m).SendOrder(command, s.exchange_step);
  if (s.holding) HoldClick(s.reapply, s.reapply_count, command);
}

bool Siai_NetSubstitutionAsked(MatchContext& m) {
  if (m.lockstep == nullptr) return true;
  LockstepState& s = L(m);
  if (s.query_out) return false;
  s.own_substitution = 1;
  const int k = InternetStep(s);
  if (s.own_ready[k] == 1) {
    Link(m).SendControl(0);
    s.own_ready[k] = 0;
    // The clicks held since the ready signal go now, with this step.
    for (int i = 0; i < s.held_count; ++i) Link(m).SendOrder(s.held[i], s.exchange_step);
    s.held_count = 0;
    s.holding = 0;
    s.exchanged = 0;
  }
  return true;
}

void Siai_NetSubstitutionDone(MatchContext& m) {
  if (m.lockstep != nullptr) m.lockstep->own_substitution = 0;
}

bool Siai_NetExchangeSettled(const MatchContext& m) {
  // The receive counter moves on when this copy answers 1, the step counter
  // when it starts the pitch; with both moved the step is done on both sides.
  return m.lockstep == nullptr || m.lockstep->receive_step == m.lockstep->match_step;
}

bool Siai_NetMayCallTime(const MatchContext& m) {
  if (m.lockstep == nullptr) return true;
  const LockstepState& s = *m.lockstep;
  // A synchronised pitch whose lock a walk released (the walk closes the
  // batter's turn while its display still runs) is still being played:
  // time called then opens the signs, and a runner sent meanwhile would go
  // with that pitch's walk on this copy alone. Time waits for its end.
  if (m.flow.readyFlag == 2 && m.flow.ordersLocked == 0) return false;
  return !BothReady(s) && s.query_out == 0;
}

void Siai_NetCallTime(MatchContext& m) {
  if (m.lockstep == nullptr) return;
  LockstepState& s = L(m);
  Link(m).SendControl(0);
  s.own_ready[InternetStep(s)] = 0;
  // The peer drains these at the same step, before it can synchronise again.
  for (int i = 0; i < s.held_count; ++i) Link(m).SendOrder(s.held[i], s.exchange_step);
  s.held_count = 0;
  s.holding = 0;
  s.exchanged = 0;
  // The signs open (after the hold ended, so the menu's situation rules
  // see the items as they stand), the runner items back on "leave it".
  Siai_NetRunnerItemsToLeave(m);
  Siai_EnableSignMenus(m);
  Siai_EnableBatterSideSigns(m);
}

void Siai_NetRunnerItemsToLeave(MatchContext& m) {
  if (m.lockstep == nullptr || !Match_UserSide(m, Match_BattingSide(m))) return;
  const MatchMenu& menu = *m.services.menu;
  for (int base = 1; base <= 3; ++base)
    if (Match_RunnerOn(m, base) && (menu.IsChecked(Sign_RunnerGo(base)) || menu.IsChecked(Sign_RunnerHold(base))))
      Siai_NetSignClicked(m, 41 + 3 * (base - 1));
}

void HeldSignMenu::SetItem(int item, MenuItemState state) {
  // While the exchange runs the situation rules read the signs of the ready
  // signal; what they would write back would undo the clicks held on the
  // menu meanwhile (the rules already looked at the items at the click).
  if (state_ != nullptr && state_->holding && SignIndex(item) >= 0) return;
  inner_->SetItem(item, state);
}

bool HeldSignMenu::IsChecked(int item) const {
  if (state_ != nullptr && state_->holding) {
    const int i = SignIndex(item);
    if (i >= 0) return state_->snapshot[i] != 0;
  }
  return inner_->IsChecked(item);
}

// --- The peer's substitutions -------------------------------------------------------------------

void Siai_NetReceivedPinchHitter(MatchContext& m, int player) {
  m.receivedSub.hitterPlayer = player;
  m.receivedSub.pinchHitter = 1;
  m.substitutionPhase = 1;
}

void Siai_NetReceivedPinchRunner(MatchContext& m, int base, int player) {
  MatchContext::ReceivedSubstitution& r = m.receivedSub;
  if (r.runnerPairCount < LOCKSTEP_RUNNER_PAIRS) {
    r.runnerPairs[r.runnerPairCount][0] = static_cast<std::int8_t>(base);
    r.runnerPairs[r.runnerPairCount][1] = static_cast<std::int8_t>(player);
    ++r.runnerPairCount;
  }
  r.runnerSlot = static_cast<std::int8_t>(base);
  r.runnerPlayer = player;
  r.pinchRunner = 1;
  m.substitutionPhase = 1;
}

void Siai_NetReceivedFielding(MatchContext& m, const std::int8_t (&entries)[9], int phase) {
  for (int p = 0; p < 9; ++p) m.atBat.fieldingAssignment[p] = entries[p];
  if (phase == 7) {
    m.receivedSub.fieldingEntering = 1;
    m.receivedSub.automaticPlayers = 0;
  } else {
    m.receivedSub.fieldingMoving = 1;
    m.receivedSub.automaticPlayers = Siai_PinchEntryPlayers(m, PeerSide(m));
    // The peer's defensive change closed with OK: its copy cleared the
    // pinch-entry marks of its players (they decide whether a new pitcher
    // gets a tally of his own), so this one does too.
    Siai_ClearPinchEntryBits(m, PeerSide(m));
  }
  m.substitutionPhase = static_cast<std::uint8_t>(phase);
}

void Siai_NetOpponentSubstitutionOver(MatchContext& m) {
  m.receivedSub.windowClosed = 1;
  if (m.lockstep != nullptr) m.lockstep->substitution_pause = 0;
  m.receivedSub.opponentWait = 0;
}

// --- The frame ------------------------------------------------------------------------------------

void Siai_FrameUpdateNet(MatchContext& m) {
  assert(Match_RandIsCurrent(m));
  LockstepState& s = L(m);
  PitchFlow& f = m.flow;
  PitchingViewDrawing& draw = *m.services.drawing;

  // 1. Background, scoring position, the batter's evaluation.
  draw.Background(m);
  if (Match_RunnerInScoringPosition(m)) m.score.scoringPosition = 1;
  if (f.batterPhase == 0 && !f.announced && !m.score.matchOver && !f.evaluated) {
    Siai_EvalBatter(m, -1);
    f.evaluated = 1;
  }
  // 2. A new pitch: the orders of both sides, no computer manager.
  if (!f.newPitch) {
    Siai_BetweenPitchesNet(m);
    f.newPitch = 1;
    Siai_ClearForNewPitch(m);
    // The orders are open until the pitch starts.
    Siai_EnableSignMenus(m);
    Siai_EnableBatterSideSigns(m);
    ReceivedSituationRules(m);
    // The clicks held over the last exchange come back, and the menu's
    // situation rules look at them at once, as they did at the click (the
    // peer applies the same rules as it applies them).
    if (L(m).reapply_count > 0) {
      ReapplyClicks(m);
      Siai_RefreshSignItems(m);
    }
  }
  // 3. The peer's commands of this step. None while a synchronised pitch
  // plays out: a walk that ends the match closes the batter's turn, and
  // with it the orders' lock, while the pitch's display still runs; a sign
  // the peer held over that pitch's exchange, sent for the next one, would
  // send this copy's runners there and not the peer's. None either between
  // the synchronisation and the pitch start (a change of the peer's shown
  // in between holds the start back for its announcement): the commands
  // coming then are the peer's for the next pitch, given after it had
  // started this one.
  if (f.ordersLocked == 0) {
    if (f.readyFlag == 0) {
      s.drain_mark = 0;
      Siai_DrainMatchCommands(m);
    }
  } else if (s.drain_mark == 0) {
    Siai_DrainMatchCommands(m);
    Link(m).Trace("*\n");
  }
  // 4. The batter is announced.
  if (f.batterPhase == 0 && !f.announced && !m.score.matchOver && m.substitutionPhase == 0) {
    m.services.sound->AnnounceBatter(m);
    f.announced = 1;
  }
  // 5. The link. A pitch already synchronised is played out: both copies
  // took it, and the peer, which closed the link after its last exchange
  // had been answered, ends the match with that pitch too.
  if (f.readyFlag == 0 && !Link(m).LinkUp()) {
    Siai_NetLinkLost(m);
    return;
  }
  // 6. The state the peer's report is compared with.
  const std::uint32_t remembered = static_cast<std::uint32_t>(m.rand);
  s.check_value = remembered;
  // 7. Ready signal and synchronisation.
  if (f.readyFlag == 0 && !ReadyAndSync(m)) return;
  // 8. Seed check: only logged.
  if (s.check_value != remembered) {
    char line[96];
    std::snprintf(line, sizeof line, "乱数がズレました My(%08x) Net(%08x) \n"_sj, remembered, s.check_value);
    Link(m).Trace(line);
  }
  // 9. The pitch.
  if (m.substitutionPhase == 0) {
    if (f.readyFlag == 2) {
      // A match that ended with the synchronised pitch (a walk-off walk is
      // settled in this view) starts no further one: that would be a pitch
      // the peer never synchronised.
      if (f.ordersLocked != 1 && !m.score.matchOver) StartNetPitch(m);
      Siai_ReadyFigures(m);
    } else {
      Siai_ResetPitchedBall(m);
      if (f.batterPhase == 2 && f.batterState != kBatterAura) f.batterState = kBatterStance;
      f.ordersLocked = 0;
      if (f.readyFlag == 1) {
        f.ordersLocked = 2;
        f.readyFlag = 2;
      }
    }
    Siai_SwingCountArrival(m);
  }
  // 10. The pitching view.
  Siai_DrawPitchingView(m);
  if (m.pause == 1) draw.LineupBoard(m);
  // 11. The peer's substitutions.
  ApplyReceivedSubstitutions(m);
  // 12. The wait counter; the caption while the opponent changes players.
  if (m.substitutionPhase == 0) {
    if (f.framesReady < kInternetFramesReadyTop) ++f.framesReady;
    if (OpponentSubstituting(m)) draw.WaitingCaption(m);
  }
}

void InternetFrameLogic::Run(MatchContext& m) { Siai_FrameUpdateNet(m); }

void Internet_Install(MatchContext& m, InternetMatchKit& kit, PeerLink& link, LockstepState& state) {
  MatchMenu* inner = m.services.menu;
  if (inner == &kit.menu) inner = kit.menu.Inner();
  kit.menu.Bind(inner, &state);
  m.services.menu = &kit.menu;
  m.services.internet = &kit.frame;
  m.services.link = &link;
  m.lockstep = &state;
  link.Attach(&m);
}
