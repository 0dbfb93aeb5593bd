/*
 * Lets a new captain be picked from a list, plays his words, and writes the result to the club's
 * records. Captain_Create takes two copies of the team and Build fills the list with pointers into
 * the first, so a row leads back to a player index by pointer arithmetic. List clicks and hovers
 * enter through Captain_OnCommand and end in Redraw, which repaints the right side from the state.
 * OK runs Accept, which shows a message while the client is disabled; its reply,
 * COMMAND_SCENE_END, runs Commit, the one place here that writes to the real records.
 */
#include "screens/commands/captain.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "app/shell/frame.h"
#include "app/shell/message_window.h"
#include "app/shell/pvlist.h"
#include "app/shell/screen_host.h"
#include "media/blit.h"
#include "media/gdi_draw.h"
#include "media/palette.h"
#include "media/random.h"
#include "platform/win_gdi.h"
#include "platform/win_user.h"
#include "screens/commands/hospital_rules.h"
#include "screens/commands/lines/captain.tsv.h"

namespace captain {
namespace {

constexpr int kListWidth = 188;
constexpr std::uint32_t kListStyle = 0x1805;
constexpr int kColumns[3] = {0, 71, 2};  // 背番号, name, 学年
constexpr int kOkX = 388, kCancelX = 456, kButtonY = 427;
constexpr int kNameRight = 526, kNameBottom = 190;

// The id has to be in the scaffold's table, as the result is dereferenced at once.
const CommandScreenSpec& Spec() { return *CommandScreen_Find(1100); }

CaptainState* StateOf(HWND client) { return static_cast<CaptainState*>(CommandScreen_StateOf(client)); }

// The card drawn when the pointer leaves the list: the chosen player, or
// the captain in office while none is chosen.
int Resting(const CaptainState& s) { return s.selected >= 0 ? s.selected : s.currentCaptain; }

// Paints from back to front: background, white name box, its picture, the name strip, the card.
// The strip follows Resting while the card follows the argument, so hovering shows another
// player's card beside the chosen player's name. A card below 0 leaves the panel empty. Both
// indices are places in the working copy.
void Redraw(HWND client, CaptainState& s, int card) {
  Pict_DrawClipped(s.background, &s.view, &s.view, 0, 0, 0);
  View_FillRect(s.view, kListWidth, 0, kNameRight - kListWidth, kNameBottom, COLOUR_WHITE);
  Pict_DrawClipped(s.nameArea, &s.view, &s.view, kListWidth, 0, 0);
  const int named = Resting(s);
  if (named >= 0) {
    Pvlist_DrawCellStrip(s.list, s.surface.dc, CAPTAIN_STRIP_X, CAPTAIN_STRIP_Y, 0, 0, &s.copy[named],
                         sizeof(PlayerRecord), 0, kColumns, 3);
  }
  if (card >= 0) {
    PlayerPanel_Draw(s.list, s.surface.dc, s.view, CAPTAIN_PANEL_X, CAPTAIN_PANEL_Y, s.copy[card], s.panel, s.page, 1,
                     0);
  }
  // The list is a child window over the left 188 pixels, so only the part to the right of it is
  // marked for repainting.
  RECT r{kListWidth, 0, COMMAND_PAGE_WIDTH, COMMAND_PAGE_HEIGHT};
  InvalidateRect(client, &r, FALSE);
}

// Turns the selected row, or the row under the cursor, into an index in the working copy. This
// relies on the row's source being the address Build gave to Pvlist_AddRow: &copy[7] minus
// copy.get() is 7. No row, a failed read or an empty source gives -1.
int RowPlayer(const CaptainState& s, bool selected) {
  int row = -1;
  if (selected) {
    Pvlist_GetSelectedRow(s.list, &row);
  } else {
    Pvlist_GetCursorRow(s.list, &row);
  }
  PvlistRow entry;
  if (row < 0 || Pvlist_GetRow(s.list, row, &entry) != 0 || !entry.source) return -1;
  return static_cast<int>(static_cast<const PlayerRecord*>(entry.source) - s.copy.get());
}

// The captain in office: the last captain met before the first listed one,
// who is also marked in the list and counts as the old captain.
void FindCaptain(CaptainState& s) {
  for (int i = 0; i < TEAM_PLAYERS; ++i) {
    if (!Player_Captain(s.copy[i])) continue;
    s.currentCaptain = i;
    int row = -1;
    // When no listed captain follows, one who is not listed, such as a player in hospital, stays
    // in currentCaptain but leaves oldCaptainIndex at -1. Commit then still takes his badge, while
    // Captain_ApplyMotivation treats the new man as a first captain.
    if (Pvlist_FindRow(s.list, &s.copy[i], &row) != 0 || row < 0) continue;
    PvlistRow entry;
    if (Pvlist_GetRow(s.list, row, &entry) == 0) {
      entry.flags |= PVF_SELECTED;
      Pvlist_SetRow(s.list, row, &entry);
    }
    s.oldCaptainIndex = i;
    return;
  }
}

// Needs copy and count filled beforehand. The rows point into copy, so that array must stay where
// it is while the list lives. A failed list, column, row, picture or button step ends the build
// with -1.
int Build(HWND client, CommandScreenState& base, void*) {
  auto& s = static_cast<CaptainState&>(base);
  s.view = Dib_GetPageView(s.surface, 0);
  s.page = 1;
  if (Pvlist_Create(&s.list, WS_CHILD | WS_VISIBLE, kListStyle, 0, 0, kListWidth, COMMAND_PAGE_HEIGHT, client,
                    COMMAND_LIST, 0, 3, client) != 0) {
    return -1;
  }
  for (int id : kColumns) {
    if (Pvlist_AddColumn(s.list, id, 1) != 0) return -1;
  }
  Pvlist_SetFrozenColumns(s.list, 3);
  for (int i = 0; i < s.count; ++i) {
    // Players left out get no row, so a row number is not a player index: with only player 2 left
    // out, the third row added is player 3.
    if (!Captain_Listed(s.copy[i])) continue;
    if (Pvlist_AddRow(s.list, &s.copy[i], sizeof(PlayerRecord)) != 0) return -1;
  }
  if (Pict_Load(s.background, "captain\\Cp_bg.v12", nullptr) != 0 ||
      Pict_Load(s.nameArea, "captain\\Cp_win1.v12", nullptr) != 0 || PlayerPanel_LoadPictures(s.panel) != 0) {
    return -1;
  }
  if (CommandScreen_MakeButtons(client, s, kOkX, kCancelX, kButtonY) != 0) return -1;
  // Stays hidden until a click in Captain_OnCommand has set selected.
  ShowWindow(s.ok, SW_HIDE);
  // Has to come after the rows, which it searches, and before the first Redraw, which is given
  // currentCaptain.
  FindCaptain(s);
  Pvlist_Relayout(s.list, 1);
  Redraw(client, s, s.currentCaptain);
  return 0;
}

void ReleasePictures(CommandScreenState* base) {
  auto* s = static_cast<CaptainState*>(base);
  Pict_Free(s->background);
  Pict_Free(s->nameArea);
  PlayerPanel_FreePictures(s->panel);
}

// The screen's record, made with its client window.
CommandScreenState* NewState() { return CommandScreen_NewRosterState<CaptainState>(); }

// Reply 200: the badge passes on the working copy, the copy's changed bytes
// reach the real records, and everyone's motivation moves.
void Commit(HWND client, CaptainState& s) {
  // Undoes the disabling done by Captain_PlayAcceptance before the first return, so the screen
  // takes input again even when nobody is chosen.
  EnableWindow(client, TRUE);
  if (s.selected < 0) return;
  Player_SetCaptain(s.copy[s.selected], 1);
  // The old badge is cleared only when it is another player's; otherwise this would take back the
  // badge just given.
  if (s.currentCaptain >= 0 && s.currentCaptain != s.selected) Player_SetCaptain(s.copy[s.currentCaptain], 0);
  for (int i = 0; i < TEAM_PLAYERS; ++i) {
    if (Player_Captain(s.copy[i])) s.newCaptainIndex = i;
  }
  for (int i = 0; i < TEAM_PLAYERS; ++i) Hospital_MergeChanges(s.original[i], s.copy[i], s.players[i]);
  // Works on the real records, not on the copy, so the moves start from each player's present
  // motivation.
  if (s.newCaptainIndex >= 0) Captain_ApplyMotivation(*s.school, s.players, s.newCaptainIndex, s.oldCaptainIndex);
  Frame_Close(GetParent(client));
}

// Naming the captain in office again closes the frame at once, without words, Commit or motivation
// moves. For another player the change waits for the scene's reply.
void Accept(HWND client, CaptainState& s) {
  if (s.selected < 0) return;
  CommandScreen_AcceptOk(s);
  if (s.selected == s.currentCaptain) {
    Frame_Close(GetParent(client));
    return;
  }
  Captain_PlayAcceptance(client, s.selected);
}

}  // namespace
}  // namespace captain

int Captain_Register() { return CommandScreen_Register(captain::Spec(), Captain_WndProc); }

CaptainState* Captain_StateOf(HWND client) { return captain::StateOf(client); }

// Builds a script of one line in the state and hands it to the message window. Script and cast are
// passed by address, which is why they live in CaptainState and not on the stack.
int Captain_PlayAcceptance(HWND window, int new_captain) {
  CaptainState* s = captain::StateOf(window);
  if (!s || new_captain < 0 || new_captain >= TEAM_PLAYERS) return -1;
  s->line = Rand_Range(0, 2);
  Conv_BindTextBuffers(s->entries, s->texts);
  Conv_CopyLine(&s->entries[0], &Conv_Block(convlines::kCaptainAcceptLine, s->line).lines[0]);
  std::memset(&s->entries[1], 0, sizeof(ScriptEntry));
  // Filling with 0xFF sets the signed 8-bit slots to -1. Only CAST_PLAYER1 is then given a player,
  // by the index stored in his record.
  std::memset(&s->cast, 0xFF, sizeof s->cast);
  s->cast.index[CAST_PLAYER1] = static_cast<std::int8_t>(s->copy[new_captain].index);
  // The words show a little right of the centre of the base window.
  HWND base = Screen_Host().BaseWindow();
  RECT area{};
  GetClientRect(base, &area);
  MessageRequest& r = s->request;
  r = MessageRequest{};
  r.owner = window;
  r.reply_id = COMMAND_SCENE_END;
  r.kind = MSGWND_CONVERSATION;
  // With a base window of 640 by 480 this gives x = 320 - 72 = 248 and y = 240 - 115 = 125.
  r.x = (area.right - area.left) / 2 - 72;
  r.y = (area.bottom - area.top) / 2 - 115;
  r.width = 400;
  r.width_from_text = 1;
  r.speech_style = SPEECH_PLAIN;
  r.script = s->entries;
  r.cast = &s->cast;
  MsgWnd_Show(nullptr, base, &r, 1);
  EnableWindow(window, FALSE);
  return 0;
}

int Captain_Create(WindowHolder* holder, HWND parent, PlayerRecord* players, SchoolRecord* school) {
  if (!players || !school) return -1;
  // Lives on this stack frame and reaches the callback by address, so the callback has to run
  // before CommandScreen_Open returns.
  struct Records {
    PlayerRecord* players;
    SchoolRecord* school;
  } records{players, school};
  return CommandScreen_Open(
      captain::Spec(), holder, parent,
      [](HWND client, CommandScreenState& base, void* user) {
        auto& s = static_cast<CaptainState&>(base);
        const auto& r = *static_cast<Records*>(user);
        s.players = r.players;
        s.school = r.school;
        s.count = std::min(School_PlayerCount(*r.school), static_cast<int>(TEAM_PLAYERS));
        // Both copies take TEAM_PLAYERS records whatever the school's count is, so players must
        // point to that many. They start out equal, which lets Commit tell the changed bytes from
        // the rest.
        std::memcpy(static_cast<void*>(s.copy.get()), r.players, sizeof(PlayerRecord) * TEAM_PLAYERS);
        std::memcpy(static_cast<void*>(s.original.get()), r.players, sizeof(PlayerRecord) * TEAM_PLAYERS);
        return captain::Build(client, s, nullptr);
      },
      &records);
}

LRESULT Captain_OnCommand(HWND window, WPARAM wparam, LPARAM) {
  CaptainState* s = captain::StateOf(window);
  if (!s) return -1;
  const int id = LOWORD(wparam);
  if (CommandScreen_OnCommon(window, *s, id)) return 0;
  switch (id) {
    case COMMAND_LIST:
      if (HIWORD(wparam) == PVN_HOVER) {
        // Away from a row hovered becomes -1 and nothing is drawn, so the last card stays until
        // the pointer moves over the client itself.
        s->hovered = captain::RowPlayer(*s, false);
        if (s->hovered >= 0) captain::Redraw(window, *s, s->hovered);
      } else if (HIWORD(wparam) == PVN_CLICK) {
        const int p = captain::RowPlayer(*s, true);
        // A click that hits no row keeps the earlier choice and the OK button as they are.
        if (p >= 0) {
          s->selected = p;
          captain::Redraw(window, *s, p);
          EnableWindow(s->ok, TRUE);
          ShowWindow(s->ok, SW_SHOW);
        }
      }
      return 0;
    case COMMAND_OK:
      captain::Accept(window, *s);
      return 0;
    case COMMAND_CANCEL:
      CommandScreen_Cancel(window, *s);
      return 0;
    case COMMAND_SCENE_END:
      captain::Commit(window, *s);
      return 0;
    default:
      return DefWindowProcA(window, WM_COMMAND, wparam, 0);
  }
}

LRESULT CALLBACK Captain_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    // Moves over the list go to the list's own window, so one that arrives here means the pointer
    // has left it.
    case WM_MOUSEMOVE:
      if (CaptainState* s = captain::StateOf(window)) {
        s->hovered = -1;
        captain::Redraw(window, *s, captain::Resting(*s));
      }
      return 0;
    case WM_LBUTTONDOWN:
      if (CaptainState* s = captain::StateOf(window)) {
        const int x = static_cast<std::int16_t>(LOWORD(lparam)), y = static_cast<std::int16_t>(HIWORD(lparam));
        for (int k = 0; k < 2; ++k) {
          // Tab k starts at 204 + 56 * k: x from 204 to 259 is page 0 and from 260 to 315 page 1,
          // both for y from 194 to 210.
          const int left = CAPTAIN_PANEL_X + k * CAPTAIN_TAB_WIDTH;
          if (x < left || x >= left + CAPTAIN_TAB_WIDTH || y < CAPTAIN_PANEL_Y ||
              y >= CAPTAIN_PANEL_Y + CAPTAIN_TAB_HEIGHT) {
            continue;
          }
          s->page = k;
          captain::Redraw(window, *s, s->hovered >= 0 ? s->hovered : captain::Resting(*s));
        }
      }
      return 0;
    case WM_COMMAND:
      return Captain_OnCommand(window, wparam, lparam);
    default:
      return CommandScreen_DefaultProc(window, message, wparam, lparam, &captain::NewState, &captain::ReleasePictures);
  }
}
