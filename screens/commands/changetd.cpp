/*
 * Runs the screen on which a player's batting or pitching form is changed, or a running change is
 * stopped. The state holds four icon sets: actions, batting forms, pitching forms and stops. The
 * mode, set through choice[0], decides which one is live, and mode + 1 is its index in options,
 * choice and hovered. Presses and list clicks change the state and call Redraw; OK commits
 * straight to the live game records and then shows a message. The reply to a message arrives as OK
 * again, so done tells OnOk whether to act or to close.
 */
#include "screens/commands/changetd.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "app/shell/cards.h"
#include "app/shell/frame.h"
#include "app/shell/pvlist.h"
#include "data/game_state.h"
#include "data/message_scenery.h"
#include "media/blit.h"
#include "media/game_sound.h"
#include "platform/cp932.h"
#include "platform/win_user.h"
#include "screens/commands/lines/changetd.tsv.h"

namespace changetd {
namespace {

constexpr int kListWidth = 186;
constexpr std::uint32_t kListStyle = 0x1E01;
constexpr int kColumns[3] = {0, 71, 2};  // 背番号, name, 学年
constexpr int kOkX = 455, kCancelX = 385, kButtonY = 427;
constexpr int kActionX[3] = {222, 316, 410};
constexpr int kFormX[4] = {190, 274, 358, 442};
constexpr int kStopX[2] = {254, 378};
// Entries per set, in the order actions, batting, pitching, stops. A count must not exceed the x
// table its set uses: kActionX, kFormX, kFormX and kStopX.
constexpr int kSetCounts[4] = {3, 4, 4, 2};
constexpr int kTabX = 204, kTabY = 194, kTabWidth = 56, kTabHeight = 17;
constexpr int kCardX = 205, kCardY = 235;
constexpr int kMarkY = 153;
constexpr int kMessageWidth = 390, kMessageHeight = 250;

const char* const kPictureNames[CHANGETD_PICTURES] = {
    "changetd\\TH_WALL.v12", "changetd\\TH_IC1.V12", "changetd\\TH_IC2.V12", "changetd\\TH_IC3.V12",
    "changetd\\TH_KN.V12",   "meeting\\CPWIN.V12",   "meeting\\CPTAG.V12",   "meeting\\POSCHIP.V12",
    "meeting\\BTCHIP.V12",   "meeting\\PTCHIP.V12"};

const char* const kAbsent = "今日は来ていませんよ。";
const char* const kBattingRuns = "現在、打法転向中です。\n変えたい場合は一旦中止してください。";
const char* const kPitchingRuns = "現在、投法転向中です。\n変えたい場合は一旦中止してください。";
const char* const kPitchingStopped = "投法の転向を中止します。";
const char* const kBattingStopped = "打法の転向を中止します。";

const CommandScreenSpec& Spec() { return *CommandScreen_Find(1120); }

ChangetdState* StateOf(HWND client) { return static_cast<ChangetdState*>(CommandScreen_StateOf(client)); }

GameState& G() { return Game_State(); }

int ClubPlayers() { return std::min(School_PlayerCount(G().school), static_cast<int>(TEAM_PLAYERS)); }

// Points into the live team, so a commit through it changes the game at once. An index out of
// range, such as -1 for no choice, gives null.
PlayerRecord* Selected(const ChangetdState& s) {
  if (s.selected < 0 || s.selected >= TEAM_PLAYERS) return nullptr;
  return &G().team[static_cast<std::size_t>(s.selected)];
}

// 0 stands both for no change running and for no player chosen, so the tests below need no null
// check of their own.
int Days(const ChangetdState& s, FormKind kind) {
  const PlayerRecord* p = Selected(s);
  return p ? Changetd_DaysLeft(*p, kind) : 0;
}

bool AnyRunning(const ChangetdState& s) { return Days(s, FORM_PITCHING) > 0 || Days(s, FORM_BATTING) > 0; }
bool BothRunning(const ChangetdState& s) { return Days(s, FORM_PITCHING) > 0 && Days(s, FORM_BATTING) > 0; }

// The player's current form in the mode (batting or pitching), else -1.
int CurrentForm(const ChangetdState& s) {
  const PlayerRecord* p = Selected(s);
  if (!p) return -1;
  if (Changetd_Mode(s) == CHANGETD_MODE_BATTING) return Changetd_PlayerForm(*p, FORM_BATTING);
  if (Changetd_Mode(s) == CHANGETD_MODE_PITCHING) return Changetd_PlayerForm(*p, FORM_PITCHING);
  // The other modes have no current form. As -1 equals no entry, Choosable lets every stop
  // through.
  return -1;
}

// Whether entry e of the current mode's set could be chosen now.
bool Choosable(const ChangetdState& s, int e) {
  if (Changetd_Mode(s) == CHANGETD_MODE_NONE) {
    if (s.selected < 0) return false;
    // Entry 2 is the stop and is offered only while a change runs. Entries 0 and 1 stay open even
    // when their own change runs; OnPress answers those with a notice.
    return e < 2 || (e == 2 && AnyRunning(s));
  }
  return e != CurrentForm(s);
}

void Draw(const ChangetdState& s, int picture, int x, int y, int frame) {
  ImageView view = s.view;
  // A frame the picture does not have is skipped, so numbers computed from a player's record
  // cannot reach past its frames.
  if (frame < 0 || frame >= Pict_FrameCount(s.pictures[picture])) return;
  Pict_DrawClipped(s.pictures[picture], &view, &view, x, y, static_cast<std::uint16_t>(frame));
}

// The place within an icon's group of four frames: 3 chosen, 2 under the pointer, 1 plain. Chosen
// is tested first, so the pointer does not change a chosen icon.
int IconState(const ChangetdState& s, int set, int entry) {
  if (s.choice[set] == entry) return 3;
  if (s.hovered[set] == entry) return 2;
  return 1;
}

void DrawActions(const ChangetdState& s) {
  for (int a = 0; a < 3; ++a) {
    // Each icon owns four frames in a row: the stop, entry 2, when chosen is frame 3 + 4 * 2 = 11.
    Draw(s, CHANGETD_PICT_ACTIONS, kActionX[a], CHANGETD_OPTION_Y, IconState(s, 0, a) + 4 * a);
  }
}

void DrawForms(const ChangetdState& s, FormKind kind) {
  const int set = kind == FORM_BATTING ? 1 : 2;
  const int current = CurrentForm(s);
  const int director = Changetd_DirectorForm(G().director, kind);
  for (int f = 0; f < FORM_COUNT; ++f) {
    // State 0 is kept for the form the player already has, which Choosable refuses. For form 2
    // that is frame 8, where a plain icon would be frame 9.
    const int state = f == current && s.choice[set] != f ? 0 : IconState(s, set, f);
    Draw(s, kind == FORM_BATTING ? CHANGETD_PICT_BATTING : CHANGETD_PICT_PITCHING, kFormX[f], CHANGETD_OPTION_Y,
         state + 4 * f);
    // Drawn after the icon so that the mark lies on top of it.
    if (f == director) Draw(s, CHANGETD_PICT_DIRECTOR, kFormX[f] + 5, kMarkY, kind == FORM_PITCHING ? 0 : 1);
  }
}

void DrawCard(ChangetdState& s) {
  Draw(s, CHANGETD_PICT_CARD, kCardX, kCardY, s.tab + 2);
  // The tabs: the batting and the pitching page, lit when shown.
  for (int i = 0; i < 2; ++i) Draw(s, CHANGETD_PICT_TABS, kCardX + kTabWidth * i, kTabY, 2 + i + (i == s.tab ? 4 : 0));
  const PlayerRecord* p = Selected(s);
  if (!p) return;
  Card_DrawBadges(s.view, *p, kCardX, kCardY, CARD_BADGES_BOTH);
  Card_DrawNamePlate(s.surface, p, nullptr, kCardX, kCardY);
  if (s.tab == 0) {
    // The high four bits of position_type pick the frame: 0x30 gives 3.
    Draw(s, CHANGETD_PICT_POSITION, 425, 240, p->position_type >> 4);
    const int form = Changetd_PlayerForm(*p, FORM_BATTING);
    // Frame 3 marks a running change. Otherwise the forms share three chips, so form 3 falls on
    // frame 0, as form 0 does.
    Draw(s, CHANGETD_PICT_BAT_CHIP, 288, 240, Changetd_DaysLeft(*p, FORM_BATTING) > 0 ? 3 : form % 3);
    Card_DrawBatterStats(s.view, *p, kCardX, kCardY);
  } else {
    // Frame 4 marks a running change; otherwise the frame is the form's own number.
    Draw(s, CHANGETD_PICT_PITCH_CHIP, 287, 253,
         Changetd_DaysLeft(*p, FORM_PITCHING) > 0 ? 4 : Changetd_PlayerForm(*p, FORM_PITCHING));
    Card_DrawPitcherStats(s.view, *p, kCardX, kCardY);
  }
}

void Redraw(HWND client, ChangetdState& s) {
  Draw(s, CHANGETD_PICT_WALL, 0, 0, 0);
  switch (Changetd_Mode(s)) {
    case CHANGETD_MODE_BATTING:
      DrawForms(s, FORM_BATTING);
      break;
    case CHANGETD_MODE_PITCHING:
      DrawForms(s, FORM_PITCHING);
      break;
    case CHANGETD_MODE_STOP:
      // With both changes running there is a choice to make, drawn with the frames of the first
      // two action icons. With one, the action row stays and its stop icon is shown as chosen.
      if (BothRunning(s)) {
        for (int k = 0; k < 2; ++k) {
          Draw(s, CHANGETD_PICT_ACTIONS, kStopX[k], CHANGETD_OPTION_Y, IconState(s, 3, k) + 4 * k);
        }
      } else {
        DrawActions(s);
      }
      break;
    default:
      DrawActions(s);
      break;
  }
  DrawCard(s);
  RECT r{kListWidth, 0, COMMAND_PAGE_WIDTH, COMMAND_PAGE_HEIGHT};
  InvalidateRect(client, &r, FALSE);
}

int Build(HWND client, CommandScreenState& base, void*) {
  auto& s = static_cast<ChangetdState&>(base);
  s.view = Dib_GetPageView(s.surface, 0);
  s.speaker = Changetd_SpeakingManager(G().school, G().managers.data());
  for (int i = 0; i < CHANGETD_PICTURES; ++i) {
    if (Pict_Load(s.pictures[i], kPictureNames[i], nullptr) != 0) return -1;
  }
  for (int set = 0; set < 4; ++set) {
    if (ButtonSet_Create(&s.options[set], kSetCounts[set], client) != 0) return -1;
    for (int e = 0; e < kSetCounts[set]; ++e) {
      int x = 0, y = 0;
      // The click areas take their places from the same tables as the drawing, so an icon and its
      // area move together. All four sets are made here; OnPress and OnMouseMove test only the one
      // for the current mode.
      Changetd_OptionPlace(set, e, &x, &y);
      ButtonSet_Add(&s.options[set], x, y, CHANGETD_ICON_WIDTH, CHANGETD_ICON_HEIGHT, static_cast<std::uint16_t>(e), 0,
                    0, 0);
    }
  }
  if (ButtonSet_Create(&s.tabs, 2, client) != 0) return -1;
  for (int i = 0; i < 2; ++i) {
    ButtonSet_Add(&s.tabs, kTabX + kTabWidth * i, kTabY, kTabWidth, kTabHeight, static_cast<std::uint16_t>(i), 0, 0, 0);
  }
  if (Pvlist_Create(&s.list, WS_CHILD | WS_VISIBLE, kListStyle, 0, 0, kListWidth, COMMAND_PAGE_HEIGHT, client,
                    CHANGETD_LIST, 0, 3, client) != 0) {
    return -1;
  }
  if (CommandScreen_MakeButtons(client, s, kOkX, kCancelX, kButtonY) != 0) return -1;
  ShowWindow(s.ok, SW_HIDE);
  for (int c : kColumns) {
    if (Pvlist_AddColumn(s.list, c, 1) != 0) return -1;
  }
  Pvlist_SetFrozenColumns(s.list, 3);
  for (int i = 0; i < ClubPlayers(); ++i) {
    // The row is given the address of the live record, which OnList reads back as entry.source.
    // The test below does not look at absent_today; OnList refuses such a player when he is
    // clicked.
    const PlayerRecord& p = G().team[static_cast<std::size_t>(i)];
    if (Rec_U8(p, 78) != 0 || Player_Absent(p)) continue;
    if (Pvlist_AddRow(s.list, &p, sizeof p) != 0) return -1;
  }
  Pvlist_Relayout(s.list, 0);
  Redraw(client, s);
  return 0;
}

// Besides the pictures this destroys the four option sets and the tabs that Build made.
void ReleasePictures(CommandScreenState* base) {
  auto* s = static_cast<ChangetdState*>(base);
  for (Picture& p : s->pictures) Pict_Free(p);
  for (ButtonSet& b : s->options) ButtonSet_Destroy(&b);
  ButtonSet_Destroy(&s->tabs);
}

// The screen's record, made with its client window.
CommandScreenState* NewState() { return new (std::nothrow) ChangetdState; }

// Leaves out the list, which has a state of its own: OnPress disables it when a mode opens, and
// OnCancel or the last step of OnOk enables it. While the client is disabled, its child windows
// get no mouse input either.
void EnableAll(ChangetdState& s, HWND client, BOOL on) {
  EnableWindow(client, on);
  EnableWindow(s.ok, on);
  EnableWindow(s.cancel, on);
}

// Shows a script of the screen centred on the frame's client area; the
// reply is 132 to the client, which stays disabled until then.
void Show(HWND client, ChangetdState& s) {
  RECT r{};
  GetClientRect(GetParent(client), &r);
  // For a frame of 640 by 480 this gives x = (640 - 390) / 2 = 125 and y = (480 - 250) / 2 = 115.
  const int x = (r.right - r.left - kMessageWidth) / 2;
  const int y = (r.bottom - r.top - kMessageHeight) / 2;
  Conv_ClearCast(&s.cast);
  Conv_SetManagerSlot(&s.cast, 0, s.speaker);
  Conv_SetPlayerSlot(&s.cast, 0, s.selected);
  Conv_Show(client, nullptr, x, y, 1, &s.cast, s.entries);
}

// A one-line message spoken by the club manager (the navigator without one).
void ShowMessage(HWND client, ChangetdState& s, const char* utf8) {
  Conv_BindTextBuffers(s.entries, s.texts);
  // Cleared first and then filled to one byte less than its size, so a text that is too long is
  // cut and still ends in a zero.
  std::memset(s.texts[0], 0, CONV_TEXT_SIZE);
  std::strncpy(s.texts[0], Sj(utf8), CONV_TEXT_SIZE - 1);
  ScriptEntry& e = s.entries[0];
  e.left = static_cast<std::uint8_t>(s.speaker >= 0 ? CHANGETD_MANAGER : CHANGETD_NAVIGATOR);
  e.right = 0xFF;
  e.left_backdrop = MOOD_NEUTRAL;
  e.right_backdrop = MOOD_NEUTRAL;
  e.speaker = 0;
  e.choices = 0xFF;
  e.background = MSGBG_GROUND;
  // Ends the script after the one line, so no entry from an earlier script follows it.
  std::memset(&s.entries[1], 0, sizeof(ScriptEntry));
  EnableAll(s, client, FALSE);
  Show(client, s);
}

// Indexed by the result of Changetd_DrawProposalLine, which has to be from 0 to 9.
const ConvBlockList* const kProposals[10] = {&convlines::kChangetdProposalLine0, &convlines::kChangetdProposalLine1,
                                             &convlines::kChangetdProposalLine2, &convlines::kChangetdProposalLine3,
                                             &convlines::kChangetdProposalLine4, &convlines::kChangetdProposalLine5,
                                             &convlines::kChangetdProposalLine6, &convlines::kChangetdProposalLine7,
                                             &convlines::kChangetdProposalLine8, &convlines::kChangetdProposalLine9};

// Commits the change and plays the director's proposal and the answer.
void Changetd_ProposeChange(HWND client, ChangetdState& s) {
  // OnOk has already checked that a player is selected and a form chosen, so neither is tested
  // again here.
  PlayerRecord& p = *Selected(s);
  const DirectorRecord& d = G().director;
  const FormKind kind = Changetd_Mode(s) == CHANGETD_MODE_PITCHING ? FORM_PITCHING : FORM_BATTING;
  if (kind == FORM_PITCHING) {
    Changetd_CommitPitching(d, p, s.choice[2]);
  } else {
    Changetd_CommitBatting(d, p, s.choice[1]);
  }
  // Read after the commit, so the proposal names the form the record holds by then.
  const int form = Changetd_PlayerForm(p, kind);
  const int line = Changetd_DrawProposalLine(d, p, kind);
  const int answer = Changetd_DrawAnswer(d, p);
  Conv_BindTextBuffers(s.entries, s.texts);
  Conv_CopyLine(&s.entries[0], &Conv_Block(*kProposals[line], 0).lines[0]);
  const ConvBlockList& answers = answer < 4 ? convlines::kChangetdAnswerWilling : convlines::kChangetdAnswerReluctant;
  Conv_CopyLine(&s.entries[1], &Conv_Block(answers, answer % 4).lines[0]);
  // Fills the field in the copied text, so it has to follow the Conv_CopyLine into entry 0.
  Conv_FillField(s.texts[0], CONV_TEXT_SIZE, "form",
                 Sj(kind == FORM_PITCHING ? kPitchingFormNames[form] : kBattingFormNames[form]));
  std::memset(&s.entries[2], 0, sizeof(ScriptEntry));
  Show(client, s);
}

// Serves both the button and the reply to a message. With done set, the closing message has been
// answered and the frame goes; otherwise a chosen form or a stop is carried out. What remains is
// the reply to a notice, which only gives input back.
void OnOk(HWND client, ChangetdState& s) {
  if (s.done) {
    EnableWindow(client, TRUE);
    Frame_Close(GetParent(client));
    return;
  }
  const int mode = Changetd_Mode(s);
  const bool chosen =
      (mode == CHANGETD_MODE_BATTING && s.choice[1] >= 0) || (mode == CHANGETD_MODE_PITCHING && s.choice[2] >= 0);
  if (chosen && Selected(s)) {
    // The day is used in the two branches that change a player, not for a notice or for closing.
    CommandScreen_UseDay();
    EnableAll(s, client, FALSE);
    Changetd_ProposeChange(client, s);
    // From here on the next OK closes the frame, and OnCancel and OnPress do nothing.
    s.done = 1;
    Snd_PlaySe(0);
    return;
  }
  // Only a change that runs is stopped: a stop without one would put back a
  // saved form that is not the player's.
  if (mode == CHANGETD_MODE_STOP && AnyRunning(s)) {
    CommandScreen_UseDay();
    EnableAll(s, client, FALSE);
    FormKind kind = FORM_BATTING;
    // OnPress offers OK without a stop chosen when a single change runs, so the running one is
    // looked up. With a choice made, entry 1 stops pitching and entry 0 batting.
    if (s.choice[3] < 0) {
      kind = Days(s, FORM_PITCHING) > 0 ? FORM_PITCHING : FORM_BATTING;
    } else {
      kind = s.choice[3] == 1 ? FORM_PITCHING : FORM_BATTING;
    }
    Changetd_StopChange(*Selected(s), kind);
    ShowMessage(client, s, kind == FORM_PITCHING ? kPitchingStopped : kBattingStopped);
    s.done = 1;
    Snd_PlaySe(0);
    return;
  }
  // The reply to one of the short messages.
  EnableWindow(s.list, TRUE);
  EnableAll(s, client, TRUE);
}

// Steps back one level: from an open mode to the actions, and from the actions out of the screen.
// Once done is set, the reply to the message does the closing.
void OnCancel(HWND client, ChangetdState& s) {
  if (s.done) return;
  if (Changetd_Mode(s) == CHANGETD_MODE_NONE) {
    Snd_PlaySe(0);
    Frame_Close(GetParent(client));
    return;
  }
  // This includes choice[0], which drops the mode and brings the actions back.
  for (int& c : s.choice) c = -1;
  Snd_PlaySe(0);
  EnableWindow(s.list, TRUE);
  ShowWindow(s.ok, SW_HIDE);
  Redraw(client, s);
}

void OnList(HWND client, ChangetdState& s, int code) {
  // The list is disabled while a form is being chosen, and the test keeps a late click from
  // changing the player under that choice.
  if (code != PVN_CLICK || !IsWindowEnabled(s.list)) return;
  int row = -1;
  Pvlist_GetSelectedRow(s.list, &row);
  PvlistRow entry;
  if (row < 0 || Pvlist_GetRow(s.list, row, &entry) != 0 || !entry.source) return;
  const auto* p = static_cast<const PlayerRecord*>(entry.source);
  if (p->absent_today != 0) {
    // The row is not chosen: unselected, and the list lets the mouse go (a
    // disabled screen would never see the button's release).
    entry.flags &= ~PVF_SELECTED;
    Pvlist_SetRow(s.list, row, &entry);
    if (GetCapture() == s.list) ReleaseCapture();
    s.selected = -1;
    ShowMessage(client, s, kAbsent);
  } else {
    // The index stored in the record, not the row number, since left-out players have no row. It
    // must equal the record's place in the team, where Selected looks it up.
    s.selected = p->index;
  }
  // The stop with one change running leaves the list open: another player
  // takes the screen back to the actions.
  if (Changetd_Mode(s) != CHANGETD_MODE_NONE) {
    for (int& c : s.choice) c = -1;
    ShowWindow(s.ok, SW_HIDE);
  }
  Redraw(client, s);
}

enum Click : int { CLICK_NONE, CLICK_TAB, CLICK_ACTION, CLICK_CHOICE };

// Finds what was hit, stores it, redraws, and then settles the OK button and the list. The mode is
// read before choice changes, so mode + 1 still names the set that was on screen when the press
// came.
void OnPress(HWND client, ChangetdState& s, POINT pt) {
  if (s.done) return;
  Click c = CLICK_NONE;
  int entry = -1;
  const int tab = ButtonSet_HitTest(&s.tabs, pt, nullptr);
  if (tab >= 0 && tab != s.tab) {
    c = CLICK_TAB;
    entry = tab;
  }
  const int mode = Changetd_Mode(s);
  const int e = ButtonSet_HitTest(&s.options[mode + 1], pt, nullptr);
  if (e >= 0 && Choosable(s, e)) {
    c = mode == CHANGETD_MODE_NONE ? CLICK_ACTION : CLICK_CHOICE;
    entry = e;
  }
  if (c == CLICK_NONE) return;
  if (c == CLICK_TAB) {
    s.tab = entry;
  } else {
    // Pressing the chosen entry again ends here, without a redraw or a sound.
    if (s.choice[mode + 1] == entry) return;
    s.choice[mode + 1] = entry;
  }
  if (c == CLICK_ACTION) {
    // This kind of change already runs, so the mode is taken back and a notice is posted. Posting
    // lets this handler finish first: the list is disabled below, then the notice opens, and its
    // reply enables the list in OnOk.
    if (entry == CHANGETD_MODE_PITCHING && Days(s, FORM_PITCHING) > 0) {
      PostMessageA(client, WM_COMMAND, CHANGETD_PITCHING_RUNS, 0);
      s.choice[0] = CHANGETD_MODE_NONE;
    } else if (entry == CHANGETD_MODE_BATTING && Days(s, FORM_BATTING) > 0) {
      PostMessageA(client, WM_COMMAND, CHANGETD_BATTING_RUNS, 0);
      s.choice[0] = CHANGETD_MODE_NONE;
    }
  }
  Redraw(client, s);
  if (c == CLICK_CHOICE) {
    EnableWindow(s.ok, TRUE);
    ShowWindow(s.ok, SW_SHOW);
  }
  if (Changetd_Mode(s) == CHANGETD_MODE_STOP && !BothRunning(s)) {
    // One change runs: nothing to choose, OK stops it.
    EnableWindow(s.ok, TRUE);
    ShowWindow(s.ok, SW_SHOW);
    return;
  }
  // Locks the player in until OK or Cancel. A tab only turns the card's page and leaves the list
  // as it is.
  if (c != CLICK_TAB) EnableWindow(s.list, FALSE);
  Snd_PlaySe(1);
}

// Redraws only when the highlight changes, as moves arrive in a stream. Away from the icons the
// highlight goes; over an icon that cannot be chosen it stays as it was.
void OnMouseMove(HWND client, ChangetdState& s, POINT pt) {
  const int set = Changetd_Mode(s) + 1;
  const int e = ButtonSet_HitTest(&s.options[set], pt, nullptr);
  int hovered = s.hovered[set];
  if (e < 0) {
    hovered = -1;
  } else if (Choosable(s, e)) {
    hovered = e;
  }
  if (hovered == s.hovered[set]) return;
  s.hovered[set] = hovered;
  Redraw(client, s);
}

}  // namespace
}  // namespace changetd

bool Changetd_OptionPlace(int set, int entry, int* x, int* y) {
  // A set or entry out of range leaves x and y untouched. Entry 2 of set 1 or 2 gives x = 358, and
  // entry 1 of set 3 gives 378.
  if (set < 0 || set > 3 || entry < 0 || entry >= changetd::kSetCounts[set]) return false;
  *y = CHANGETD_OPTION_Y;
  if (set == 0) *x = changetd::kActionX[entry];
  if (set == 1 || set == 2) *x = changetd::kFormX[entry];
  if (set == 3) *x = changetd::kStopX[entry];
  return true;
}

int Changetd_Register() { return CommandScreen_Register(changetd::Spec(), Changetd_WndProc); }

ChangetdState* Changetd_StateOf(HWND client) { return changetd::StateOf(client); }

int Changetd_Create(WindowHolder* holder, HWND parent) {
  // No user data goes along, since Build reads the team, the school and the managers from the live
  // game state.
  return CommandScreen_Open(changetd::Spec(), holder, parent, &changetd::Build, nullptr);
}

LRESULT Changetd_OnCommand(HWND window, WPARAM wparam, LPARAM) {
  ChangetdState* s = changetd::StateOf(window);
  if (!s) return -1;
  const int id = LOWORD(wparam);
  if (CommandScreen_OnCommon(window, *s, id)) return 0;
  switch (id) {
    case CHANGETD_LIST:
      changetd::OnList(window, *s, HIWORD(wparam));
      return 0;
    case COMMAND_OK:
      changetd::OnOk(window, *s);
      return 0;
    case COMMAND_CANCEL:
      changetd::OnCancel(window, *s);
      return 0;
    // This and the next command are posted by OnPress to its own window when the chosen action's
    // change already runs.
    case CHANGETD_BATTING_RUNS:
      changetd::ShowMessage(window, *s, changetd::kBattingRuns);
      return 0;
    case CHANGETD_PITCHING_RUNS:
      changetd::ShowMessage(window, *s, changetd::kPitchingRuns);
      return 0;
    default:
      return DefWindowProcA(window, WM_COMMAND, wparam, 0);
  }
}

LRESULT CALLBACK Changetd_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_LBUTTONDOWN:
      if (ChangetdState* s = changetd::StateOf(window))
        changetd::OnPress(window, *s, POINT{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)});
      return 0;
    case WM_MOUSEMOVE:
      if (ChangetdState* s = changetd::StateOf(window)) {
        changetd::OnMouseMove(window, *s, POINT{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)});
      }
      return 0;
    case WM_COMMAND:
      return Changetd_OnCommand(window, wparam, lparam);
    default:
      // Other messages go to the scaffold, along with the functions that make the state and
      // release what Build made.
      return CommandScreen_DefaultProc(window, message, wparam, lparam, &changetd::NewState,
                                       &changetd::ReleasePictures);
  }
}
