#include "matchui/match_commands.h"

#include "app/shell/screen_holders.h"
#include "match/context.h"
#include "match/flow/flow.h"
#include "match/flow/internet.h"
#include "match/flow/manager_comment.h"
#include "matchui/match_orders.h"
#include "matchui/match_window.h"
#include "matchui/mound_visit.h"
#include "matchui/time_out.h"
#include "platform/win_user.h"

namespace {

bool Open(ScreenHolderId holder) {
  const HWND frame = Holder(holder).frame;
  return frame != nullptr && IsWindow(frame);
}

TimeOutInput InputOf(const MatchContext& m) {
  TimeOutInput in;
  in.pause = m.pause;
  in.ordersLocked = m.flow.ordersLocked;
  in.substitutionOpen = MatchOrders.substitution_open != 0;
  in.moundVisit = m.field.play.moundVisitFlag == 1;
  in.settingsOpen = Open(HOLDER_CONFIG) || Open(HOLDER_SHORTCUT_CFG);
  return in;
}

void Apply(MatchContext& m, const TimeOutResult& r) {
  if (r.callTime) m.services.sound->Play(MatchSound::Time);
  if (r.playBall) m.services.sound->Play(MatchSound::PlayBall);
  if (r.scoreboard) m.services.drawing->Scoreboard(m);
  if (r.restartWait) m.flow.framesReady = 0;
  m.pause = r.pause;
  m.flow.ordersLocked = r.ordersLocked;
  Siai_WriteMirrors(m);
}

// The prompt is open: its flag is set and the visit's scene has not begun.
bool PromptOpen(const MatchContext& m) { return m.field.play.moundVisitFlag == 1 && m.viewMode == 1; }

}  // namespace

namespace {

// A click on the match window of an internet match. Nothing while both
// sides are ready for the step (the pitch is about to start on both);
// calling time tells the peer (code 0) and opens the signs, resuming closes
// them; while a pitch runs the click only marks the time-out as asked.
void InternetClick(MatchContext& m) {
  if (m.lockstep == nullptr) return;
  if (!Siai_NetMayCallTime(m)) return;
  if (m.flow.ordersLocked != 0) {
    m.flow.ordersLocked = 1;
    return;
  }
  TimeOutInput in = InputOf(m);
  in.settingsOpen = false;
  const TimeOutResult r = Siai_ClickTimeOut(in);
  MatchRandScope scope(m);
  if (r.callTime) {
    Siai_NetCallTime(m);
  } else if (r.playBall) {
    Siai_DisableSignMenus(m);
  }
  Apply(m, r);
}

}  // namespace

void Siai_OnMatchClick() {
  MatchContext* m = Match_Current();
  if (m == nullptr) return;
  if (m->setup.kind == kMatchKindInternet) {
    InternetClick(*m);
    return;
  }
  Apply(*m, Siai_ClickTimeOut(InputOf(*m)));
}


void Siai_OnPauseForSubstitution() {
  MatchContext* m = Match_Current();
  if (m == nullptr) return;
  Apply(*m, Siai_PauseForSubstitution(InputOf(*m)));
}

void Siai_OnMatchCommand(int id, int notification) {
  MatchContext* m = Match_Current();
  if (m == nullptr) return;
  if (id == kMoundPromptReply && notification == 0xFFFF) {
    Siai_ManagerCommentClosed(*m);
  } else if (id == kMoundPromptReply && notification >= 1 && notification <= 3 && PromptOpen(*m)) {
    MatchRandScope scope(*m);
    Siai_StartMoundVisit(*m);
  } else if ((id == kMoundPromptReply && notification == kMoundDecline) || id == kMoundRefusalReply) {
    if (PromptOpen(*m)) Siai_EndMoundPrompt(*m);
  } else {
    return;
  }
  Siai_WriteMirrors(*m);
}

namespace {

// The settings called time on the running match: play goes on when they
// close. A time-out the director called himself stays.
bool SettingsCalledTime = false;

}  // namespace

int Siai_CallTimeForSettings() {
  MatchContext* m = Match_Current();
  if (m == nullptr) return MatchOrders.timeout_request ? 0 : 1;
  if (m->pause == kTimeRequested) return 0;
  if (m->pause == kTimeRunning) {
    m->services.sound->Play(MatchSound::Time);
    m->services.drawing->Scoreboard(*m);
    m->pause = kTimeCalled;
    SettingsCalledTime = true;
  }
  Siai_WriteMirrors(*m);
  return 1;
}

void Siai_ResumeAfterSettings(MatchContext& m) {
  if (!SettingsCalledTime || Open(HOLDER_CONFIG) || Open(HOLDER_SHORTCUT_CFG)) return;
  SettingsCalledTime = false;
  if (m.pause != kTimeCalled) return;
  m.services.sound->Play(MatchSound::PlayBall);
  // Between pitches the wait before the next pitch starts again, as after
  // a click; a pitch the settings stopped goes on where it stood.
  if (m.flow.ordersLocked == 0) m.flow.framesReady = 0;
  m.pause = kTimeRunning;
  Siai_WriteMirrors(m);
}

void Siai_ForgetSettingsTimeOut() { SettingsCalledTime = false; }
