// Stand-ins for what would wait on the player in a long run of the running
// program's seasons: the tournaments' matches are not played (the match
// window stays closed, its first frame goes on to the result and the own
// team loses), the summer camp is declined, and a day's notice is answered
// at once. Bound into the scene calls of the season and soak runs.
#pragma once

#include "app/scene_calls.h"
#include "app/shell/scene_ids.h"
#include "app/shell/scene_state.h"
#include "data/game_state.h"
#include "platform/win_user.h"
#include "season/message.h"
#include "season/replies.h"
#include "season/tournament/tournament.h"

namespace scripted {

// The match window stays closed.
inline int NoMatchFrame(WindowHolder*, HWND) { return 0; }
inline int NoMatchWindow() { return 1; }

// The match's first frame goes on to its result.
inline void MatchFrame() {
  if (SceneState == SCENE_MATCH) SceneState = SCENE_MATCH_RESULT;
}

// The own team loses the match, by a run to none.
inline int MatchLost(WindowHolder*, HWND) {
  const int node = Game_State().tournament_info.own_node;
  if (node >= 0 && node < Tnmt_NodeCount()) {
    const BracketNode& n = Tnmt_Nodes()[node];
    const TournamentTeam& left = Tnmt_Teams()[n.left];
    const bool own_left =
        left.school == Game_State().system.school && left.prefecture == Game_State().system.prefecture;
    Tnmt_RecordOwnResult(0, own_left ? 0 : 1, own_left ? 1 : 0, 0);
  }
  SceneState = SCENE_AFTER_MATCH;
  return -1;
}

// No summer camp: the question is not asked and the evening goes on.
inline int NoCamp(HWND) {
  Game_State().system.camp_state = 0;
  SceneState = SCENE_AFTER_ACTIVITY;
  return -1;
}

// Binds the stand-ins of the matches and the camp question into `calls`.
inline void BindUnplayedMatches(SceneCalls& calls) {
  calls.Siai_OpenFrame = &NoMatchFrame;
  calls.Siai_CreateWindow = &NoMatchWindow;
  calls.Field_AnimationTick = &MatchFrame;
  calls.Kekka_Create = &MatchLost;
  calls.Evt_AskTrainingCamp = &NoCamp;
}

// A notice answered at once, as its buttons or its end would: OK where it
// has one, else its end unless it is locked. Opens no window.
inline int AnswerNotice(HWND* out, const MessageRequest* request) {
  if (out) *out = nullptr;
  HWND owner = request->owner;
  if (!owner) return 0;
  const int reply = request->reply_id & 0xFFFF;
  if (request->buttons & MSGWND_BUTTON_OK) {
    PostMessageA(owner, WM_COMMAND, MAKEWPARAM(REPLY_OK, reply), 0);
  } else if ((request->buttons & MSGWND_BUTTON_LOCKED) == 0) {
    PostMessageA(owner, WM_COMMAND, MAKEWPARAM(reply, MSGWND_REPLY_END), 0);
  }
  return 0;
}

}  // namespace scripted
