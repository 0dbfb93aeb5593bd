/*
 * Shows the bench manager's comment over the match and runs the windows around a defensive change.
 * A comment choice is looked up as a block of lines, copied into one shared script, cast and
 * request, and handed to the message window. In an internet match the defensive change first
 * blocks until the opponent has finished, and opens the substitution window only then.
 */
#include "matchui/manager_comment_window.h"

#include <cstdio>
#include <cstring>

#include "app/shell/frame.h"
#include "app/shell/message_window.h"
#include "app/shell/screen_holders.h"
#include "app/shell/screen_host.h"
#include "match/context.h"
#include "matchui/lines/comments.tsv.h"
#include "matchui/match_session.h"
#include "matchui/match_orders.h"
#include "matchui/siai_sub.h"
#include "matchui/substitution_window.h"
#include "platform/cp932.h"
#include "platform/win_user.h"

namespace {

constexpr int kMaxLines = 5;
// Indexed by the situation's number; entry 0 is never looked up, because Siai_CommentBlock rejects
// situation 0.
constexpr const char* kSceneNames[kCommentSituations] = {"", "first", "sixth", "eighth", "three", "homer", "infield"};

// One entry more than the longest comment, for the blank entry that ends the script. The request
// points at Script and Cast, so they must outlive the call that fills them; each new comment
// overwrites the last.
ScriptEntry Script[kMaxLines + 1];
MessageRequest Request;
MessageCast Cast;

}  // namespace

const ConvBlock* Siai_CommentBlock(const ManagerCommentChoice& choice) {
  const int situation = static_cast<int>(choice.situation);
  if (situation <= 0 || situation >= kCommentSituations) return nullptr;
  char variant[16];
  // Group 2, set 1 becomes "g2s1", which must match the index's variant exactly.
  std::snprintf(variant, sizeof variant, "g%ds%d", choice.group, choice.set);
  for (const ConvIndexEntry& e : convlines::kCommentsIndex) {
    if (std::strcmp(e.scene, kSceneNames[situation]) == 0 && std::strcmp(e.variant, variant) == 0)
      return e.list->count > 0 ? &e.list->blocks[0] : nullptr;
  }
  return nullptr;
}

const MessageRequest* Siai_FillManagerComment(const ManagerCommentChoice& choice, HWND owner) {
  const ConvBlock* block = Siai_CommentBlock(choice);
  if (block == nullptr || block->count < 1) return nullptr;
  // Lines beyond the fifth are dropped, which keeps the end entry inside Script.
  const int count = block->count < kMaxLines ? block->count : kMaxLines;
  for (int i = 0; i < count; ++i) {
    const ConvLine& line = block->lines[i];
    Script[i] = ScriptEntry{line.text, line.left, line.right, line.left_face, line.right_face, line.speaker, 0, 0};
  }
  Script[count] = ScriptEntry{};
  Cast = MessageCast{};
  // Slots without a person hold -1, since 0 could be read as an index.
  for (std::int8_t& i : Cast.index) i = -1;
  Cast.index[CAST_MANAGER1] = choice.manager;
  Cast.index[CAST_PLAYER1] = choice.player1;
  Cast.index[CAST_PLAYER1 + 1] = choice.player2;
  Request = MessageRequest{};
  Request.owner = owner;
  Request.reply_id = kManagerCommentReply;
  Request.kind = MSGWND_CONVERSATION;
  Request.x = 130;
  Request.y = 150;
  Request.width = 400;
  Request.width_from_text = 1;
  Request.script = Script;
  Request.cast = &Cast;
  return &Request;
}

bool Siai_OpenManagerComment(const ManagerCommentChoice& choice) {
  if (MatchWindow == nullptr) return false;
  const MessageRequest* request = Siai_FillManagerComment(choice, MatchWindow);
  if (request == nullptr) return false;
  HWND shown = nullptr;
  return MsgWnd_Show(&shown, GetParent(MatchWindow), request, 0) == 0;
}

void MatchWindowScreen::RefreshInfoWindows(MatchContext& m, unsigned which) {
  SiaiSub_Windows().RefreshInfoWindows(m, which);
}

// The director's team takes the field with a pinch hitter or runner to
// place: the substitution window in mode 4, over the base window.
bool Siai_WaitForOpponent(MatchContext& m) {
  // Outside a lockstep match, or when the opponent is already done, no notice is shown.
  if (m.lockstep == nullptr || m.lockstep->opponent_done != 0) return true;
  HWND shown = nullptr;
  const HWND parent = MatchWindow != nullptr ? GetParent(MatchWindow) : Screen_Host().BaseWindow();
  MsgWnd_ShowLine(&shown, parent, MatchWindow, kOpponentWaitReply, MSGWND_NAVIGATOR_LINE, 400, 8,
                  Sj("相手側の行動終了待ちです。しばらくお待ちください。"));
  // Control stays here round after round until the peer is done or the link drops.
  PeerLink& link = *m.services.link;
  while (m.lockstep->opponent_done == 0 && link.LinkUp()) link.WaitRound();
  // The notice may have gone during the wait, so its handle is tested before its frame is closed.
  if (shown != nullptr && IsWindow(shown)) {
    const HWND frame = GetParent(shown);
    if (frame != nullptr && IsWindow(frame)) Frame_Close(frame);
  }
  // The flag decides, not the link: a peer that finished before the link dropped still counts.
  return m.lockstep->opponent_done != 0;
}

void MatchWindowScreen::CloseSubstitution(MatchContext&) {
  const HWND frame = Holder(HOLDER_SUBSTITUTION).frame;
  if (frame != nullptr && IsWindow(frame)) Frame_Close(frame);
}

void MatchWindowScreen::OpenDefensiveChange(MatchContext& m, int side) {
  // The peer finishes its own play end first; a link lost meanwhile ends
  // the match instead.
  if (m.setup.kind == kMatchKindInternet && !Siai_WaitForOpponent(m)) return;
  // Raised before the window opens and taken back if opening fails, so a failure does not leave
  // the match held.
  MatchOrders.substitution_open = 1;
  // Without the window the next click on the match resumes play.
  if (Siai_OpenSubstitution(&Holder(HOLDER_SUBSTITUTION), Screen_Host().BaseWindow(), side, SUBST_DEFENCE_CHANGE) != 0) {
    MatchOrders.substitution_open = 0;
  }
}

bool MatchWindowScreen::ShowManagerComment(MatchContext&, const ManagerCommentChoice& choice) {
  return Siai_OpenManagerComment(choice);
}
