// The bench manager's comment on the match window: the lines of the chosen
// set (matchui/lines/comments.tsv) in the message window over the match
// frame, its reply (132 with 0xFFFF) to the match window. Also the match
// window's windows-side of the match screen, which adds the comment to the
// information windows' refresh.
#pragma once

#include "app/shell/conv_line.h"
#include "match/flow/manager_comment.h"
#include "match/services.h"
#include "platform/win_types.h"
#include "season/message.h"

constexpr int kManagerCommentReply = 132;
// The opponent-wait notice of an internet match: its reply to the match
// window (ignored there) and its message kind (a navigator line).
constexpr int kOpponentWaitReply = 134;
constexpr int MSGWND_NAVIGATOR_LINE = 2;

// The lines of a chosen set; null for a choice outside the sets.
const ConvBlock* Siai_CommentBlock(const ManagerCommentChoice& choice);

// Fills the comment's request (at (130, 150), width 400 from the text, the
// reply to `owner`), its script from the set's lines and its cast: the bench
// manager in the manager slot, the cast players in the first two player
// slots. Null for a choice outside the sets.
const MessageRequest* Siai_FillManagerComment(const ManagerCommentChoice& choice, HWND owner);

// Opens the comment over the match frame; false without a match window or
// when the message window cannot open.
bool Siai_OpenManagerComment(const ManagerCommentChoice& choice);

// The match screen's windows: the information windows' refresh, and the
// bench manager's comment.
class MatchWindowScreen final : public MatchScreen {
 public:
  void StartRunnerPlay(MatchContext&) override {}
  void StartWalkPlay(MatchContext&) override {}
  void RefreshInfoWindows(MatchContext& m, unsigned which) override;
  void EndPlateAppearance(MatchContext&) override {}
  void CountPitcherOut(MatchContext&) override {}
  void UpdatePitchersOfRecord(MatchContext&, int) override {}
  void SwitchSides(MatchContext&) override {}
  void PlaceFielders(MatchContext&) override {}
  void OpenDefensiveChange(MatchContext& m, int side) override;
  bool ShowManagerComment(MatchContext& m, const ManagerCommentChoice& choice) override;
  void CloseSubstitution(MatchContext& m) override;
};

// An internet match: the wait for the opponent to finish its own play end
// before this side's defensive change opens. The message
// "相手側の行動終了待ちです。しばらくお待ちください。" shows over the match
// until the peer's code 80 arrives (or the link goes); true when the peer
// finished.
bool Siai_WaitForOpponent(MatchContext& m);
