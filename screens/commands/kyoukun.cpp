/*
 * Runs the window in which a club motto is picked from a list, previewed in large letters and set.
 * Opening it copies the motto in force into the state, and each new selection redraws the page and
 * decides whether OK is visible. OK commits the choice and plays the announcement, whose end comes
 * back as the command KYOUKUN_ANNOUNCED. That step checks the time since the last change and
 * either closes the window or plays a complaint, whose end closes it. The rule functions do the
 * record changes in the meantime.
 */
#include "screens/commands/kyoukun.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "app/shell/frame.h"
#include "data/game_state.h"
#include "media/blit.h"
#include "media/display.h"
#include "media/gdi_draw.h"
#include "media/palette.h"
#include "media/random.h"
#include "platform/cp932.h"
#include "platform/win_controls.h"
#include "platform/win_gdi.h"
#include "platform/win_user.h"
#include "screens/commands/lines/kyoukun.tsv.h"
#include "screens/controls.h"

namespace kyoukun {
namespace {

// placeholder
constexpr int kOkX = 388, kCancelX = 456, kButtonY = 427;
// For a drop-down combo box Windows counts the opened list in the height, so 160 is not the height
// of the closed control.
constexpr int kListX = 191, kListY = 346, kListWidth = 144, kListHeight = 160;

const CommandScreenSpec& Spec() { return *CommandScreen_Find(1130); }

KyoukunState* StateOf(HWND client) { return static_cast<KyoukunState*>(CommandScreen_StateOf(client)); }

// The school's count is capped at the size of the team array, which the rules index with it.
int ClubPlayers() { return std::min(School_PlayerCount(Game_State().school), static_cast<int>(TEAM_PLAYERS)); }

// The list's texts in CP932, in list order.
const char* const* MottoTexts() {
  // Filled on the first call and kept for later windows, so the pointers returned by Sj have to
  // stay valid.
  static const char* texts[KYOUKUN_ENTRIES] = {};
  if (!texts[0]) {
    for (int i = 0; i < KYOUKUN_ENTRIES; ++i) texts[i] = Sj(kClubMottos[i].text);
  }
  return texts;
}

void Redraw(HWND client, KyoukunState& s) {
  // A second view, cut to the rows above the button band, serves as the clip so that the scroll
  // picture cannot paint over the band.
  ImageView rows = s.view;
  rows.height = std::min(rows.height, KYOUKUN_SCROLL_ROWS);
  View_FillRect(s.view, 0, 0, COMMAND_PAGE_WIDTH, KYOUKUN_SCROLL_ROWS, COLOUR_WHITE);
  Pict_DrawClipped(s.scroll, &s.view, &rows, 0, 0, 0);
  View_FillRect(s.view, 0, KYOUKUN_SCROLL_ROWS, COMMAND_PAGE_WIDTH - 2, COMMAND_PAGE_HEIGHT - KYOUKUN_SCROLL_ROWS,
                GamePalette_NearestBuiltIn(219, 219, 219));
  // Entry 0 is no motto and has no letters, so the scroll stays blank.
  if (s.selected > 0) {
    Pict_DrawClipped(s.letters, &s.view, &s.view, KYOUKUN_LETTERS_X, KYOUKUN_LETTERS_Y,
                     static_cast<std::uint16_t>(s.selected - 1));
  }
  InvalidateRect(client, nullptr, FALSE);
}

int Build(HWND client, CommandScreenState& base, void*) {
  auto& s = static_cast<KyoukunState&>(base);
  s.view = Dib_GetPageView(s.surface, 0);
  if (Pict_Load(s.scroll, "kyoukun\\KY_MOTO.v12", nullptr) != 0 ||
      Pict_Load(s.letters, "kyoukun\\KY_FNT.v12", nullptr) != 0) {
    return -1;
  }
  if (CommandScreen_MakeButtons(client, s, kOkX, kCancelX, kButtonY) != 0) return -1;
  // The list opens on the motto in force, which is no change, so OK starts hidden.
  ShowWindow(s.ok, SW_HIDE);
  Redraw(client, s);
  s.font = Font_Create(-12, 0);
  if (Ctl_CreateStandard(&s.list, CTL_COMBOBOX, 0, WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | WS_VSCROLL, kListX,
                         kListY, kListWidth, kListHeight, client, KYOUKUN_LIST, s.font) != 0 ||
      Ctl_FillComboBox(client, KYOUKUN_LIST, KYOUKUN_ENTRIES, MottoTexts()) != 0) {
    return -1;
  }
  // Setting the selection by message sends no CBN_SELCHANGE, so this does not run the selection
  // code in Kyoukun_OnCommand.
  SendMessageA(s.list, CB_SETCURSEL, static_cast<WPARAM>(s.selected), 0);
  return 0;
}

void Release(CommandScreenState* base) {
  auto* s = static_cast<KyoukunState*>(base);
  Pict_Free(s->scroll);
  Pict_Free(s->letters);
  if (s->font) DeleteObject(s->font);
  // Cleared so that a second call would not delete the same font again.
  s->font = nullptr;
}

// The screen's record, made with its client window.
CommandScreenState* NewState() { return new (std::nothrow) KyoukunState; }

// Plays a one-line scene; reply is the command that reports its end. The entries, texts and cast
// belong to the window's state, so they outlive this call while the scene is shown.
void ShowLine(HWND client, KyoukunState& s, const ConvLine& line, int reply) {
  Conv_BindTextBuffers(s.entries, s.texts);
  Conv_CopyLine(&s.entries[0], &line);
  std::memset(&s.entries[1], 0, sizeof(ScriptEntry));
  CommandScreen_ShowScene(client, s, s.entries, &s.cast, reply);
}

// OK: the motto and its cost are written at once, then announced.
void Commit(HWND client, KyoukunState& s) {
  CommandScreen_AcceptOk(s);
  // Keeps mouse and keyboard input from the page, so the list and the buttons cannot be used
  // during the scenes.
  EnableWindow(client, FALSE);
  GameState& g = Game_State();
  Kyoukun_ApplyMotto(s.selected, g.team.data(), ClubPlayers());
  System_SetClubMotto(*s.system, static_cast<unsigned>(s.selected));
  // Filling with 0xFF makes each signed index -1, meaning nobody is cast.
  std::memset(&s.cast, 0xFF, sizeof s.cast);
  ConvLine line = Conv_Block(convlines::kKyoukunAnnounceDirector, 0).lines[0];
  Conv_FillField(line.text, sizeof line.text, "motto", Sj(kClubMottos[s.selected].text));
  ShowLine(client, s, line, KYOUKUN_ANNOUNCED);
}

// After the announcement: a change too soon is penalised and complained of.
void CheckChange(HWND client, KyoukunState& s) {
  GameState& g = Game_State();
  // The call also restarts the day counter, whatever it returns, so it must run once per change.
  if (!Kyoukun_CheckChange(g.school, g.director, g.team.data(), ClubPlayers())) {
    Frame_Close(GetParent(client));
    return;
  }
  s.complained = true;
  // Chosen after the penalty, so the lowered values are compared. Players at 90 and 60 are both at
  // 0 by then, and the earlier of the two in the array complains.
  s.complainer = Kyoukun_Complainer(g.team.data(), ClubPlayers());
  std::memset(&s.cast, 0xFF, sizeof s.cast);
  // The cast takes the index stored in the record, not the position in the array.
  if (s.complainer >= 0) s.cast.index[CAST_PLAYER1] = static_cast<std::int8_t>(g.team[s.complainer].index);
  ConvLine line = Conv_Block(convlines::kKyoukunComplainPlayer, Rand_Range(0, 2)).lines[0];
  ShowLine(client, s, line, COMMAND_SCENE_END);
}

}  // namespace
}  // namespace kyoukun

int Kyoukun_Register() { return CommandScreen_Register(kyoukun::Spec(), Kyoukun_WndProc); }

KyoukunState* Kyoukun_StateOf(HWND client) { return kyoukun::StateOf(client); }

int Kyoukun_Create(WindowHolder* holder, HWND parent, SystemRecord* system) {
  if (!system) return -1;
  return CommandScreen_Open(
      kyoukun::Spec(), holder, parent,
      [](HWND client, CommandScreenState& base, void* user) {
        // The system record and the selection must be set before Build, which draws the letters
        // and sets the list from them.
        auto& s = static_cast<KyoukunState&>(base);
        s.system = static_cast<SystemRecord*>(user);
        s.selected = static_cast<int>(System_ClubMotto(*s.system));
        return kyoukun::Build(client, s, nullptr);
      },
      system);
}

LRESULT Kyoukun_OnCommand(HWND window, WPARAM wparam, LPARAM lparam) {
  KyoukunState* s = kyoukun::StateOf(window);
  if (!s) return -1;
  const int id = LOWORD(wparam);
  // The scaffold sees each command first; the cases below get what it leaves.
  if (CommandScreen_OnCommon(window, *s, id)) return 0;
  switch (id) {
    case KYOUKUN_LIST:
      if (HIWORD(wparam) == CBN_SELCHANGE) {
        const LRESULT chosen = SendMessageA(s->list, CB_GETCURSEL, 0, 0);
        // CB_GETCURSEL gives -1 when nothing is selected, and the former choice is then kept.
        if (chosen >= 0 && chosen < KYOUKUN_ENTRIES) s->selected = static_cast<int>(chosen);
        kyoukun::Redraw(window, *s);
        // Compared with the stored motto, not with the previous selection: going from 5 to 8 shows
        // OK, and going back to 5 hides it again.
        const bool change = s->selected != static_cast<int>(System_ClubMotto(*s->system));
        EnableWindow(s->ok, change ? TRUE : FALSE);
        ShowWindow(s->ok, change ? SW_SHOW : SW_HIDE);
      } else if (HIWORD(wparam) == CBN_CLOSEUP) {
        // Takes the keyboard focus from the combo box once its list has closed.
        SetFocus(MainFrame.frame);
      }
      return 0;
    case COMMAND_OK:
      kyoukun::Commit(window, *s);
      return 0;
    case COMMAND_CANCEL:
      CommandScreen_Cancel(window, *s);
      return 0;
    case KYOUKUN_ANNOUNCED:
      kyoukun::CheckChange(window, *s);
      return 0;
    case COMMAND_SCENE_END:
      Frame_Close(GetParent(window));
      return 0;
    default:
      return DefWindowProcA(window, WM_COMMAND, wparam, lparam);
  }
}

LRESULT CALLBACK Kyoukun_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_COMMAND:
      return Kyoukun_OnCommand(window, wparam, lparam);
    default:
      return CommandScreen_DefaultProc(window, message, wparam, lparam, &kyoukun::NewState, &kyoukun::Release);
  }
}
