#include "app/menu_command.h"

#include "app/scene_calls.h"
#include "app/scene_sequencer.h"
#include "app/screen_registry.h"
#include "app/shell/command_enable.h"
#include "app/shell/frame.h"
#include "app/shell/menu_bar.h"
#include "app/shell/menu_window.h"
#include "app/shell/shortcut_bar.h"
#include "app/shell/scene_state.h"
#include "app/shell/screen_holders.h"
#include "app/shell/shell_globals.h"
#include "data/game_state.h"
#include "data/person.h"
#include "data/school.h"
#include "matchui/match_orders.h"
#include "matchui/match_session.h"
#include "matchui/substitution_window.h"
#include "net/context.h"
#include "platform/cp932.h"
#include "platform/win_types.h"
#include "platform/win_user.h"
#include "screens/commands/command_screen.h"

namespace {

HWND Base() { return Scene_BaseWindow(); }
WindowHolder* H(ScreenHolderId id) { return &Holder(id); }

bool Checked(int item) { return (Scene_Calls().MenuWnd_GetItemFlags(item) & 0x2) != 0; }
bool Locked(int item) { return (Scene_Calls().MenuWnd_GetItemFlags(item) & 0x4) != 0; }
void Check(int item) { Scene_Calls().MenuWnd_SetItemFlags(item, MENU_CHK); }
void Clear(int item) { Scene_Calls().MenuWnd_SetItemFlags(item, MENU_ON); }
void Lock(int item) { Scene_Calls().MenuWnd_SetItemFlags(item, MENU_OFF); }

bool Internet() { return ActiveMatchKind == MATCH_KIND_INTERNET; }

// Sets the order code; an internet match sends it to the peer at once.
void Order(int code) {
  MatchOrders.order_code = static_cast<std::int8_t>(code);
  if (code != -1 && Internet()) Scene_Calls().Siai_SendOrderCommand();
}

void MenuCommandBringUp(HWND frame) {
  if (!frame || !IsWindow(frame)) return;
  BringWindowToTop(frame);
  Frame_Activate(frame, frame, 1);
}

// The running items of a base: (leave it, steal, do not steal), first to
// third; and the order code of its first item.
constexpr int kRunnerItems[3] = {CMD_RUNNER_FIRST_BASE, CMD_RUNNER_SECOND_BASE, CMD_RUNNER_THIRD_BASE};
constexpr int kRunnerCodes[3] = {41, 44, 47};
int StealItem(int base) { return kRunnerItems[base] + 10; }
int StealCode(int base) { return kRunnerCodes[base] + 1; }

void SetBase(int base, void (*how)(int)) {
  for (int i = 0; i < 3; ++i) how(kRunnerItems[base] + 10 * i);
}

// A base left on "do not steal" with its "leave it" locked goes back to the
// steal that locked it.
void ReleaseBase(int base) {
  if (Checked(kRunnerItems[base] + 20) && Locked(kRunnerItems[base])) {
    SetBase(base, Clear);
    Check(StealItem(base));
    Order(StealCode(base));
  }
}

void StealFrom(int base) {
  SetBase(base, Clear);
  Check(StealItem(base));
  Order(StealCode(base));
}

void ForceSteal(int base) {
  SetBase(base, Lock);
  Check(StealItem(base));
  Order(StealCode(base));
}

void BattingOrder(int id) {
  const int k = (id - CMD_BAT_SIGN_FIRST) / 10;
  if (Checked(id)) {
    Clear(id);
    Check(CMD_BAT_SIGN_FIRST);
    Order(60 + k);
  } else {
    for (int item = CMD_BAT_SIGN_FIRST; item <= CMD_BAT_SIGN_LAST; item += 10) Clear(item);
    Check(id);
    Order(30 + k);
  }
  // The signs that put the ball in play send every runner.
  if (id == CMD_BAT_BUNT || id == CMD_BAT_RUN_AND_HIT || id == CMD_BAT_BUSTER || id == CMD_BAT_SQUEEZE) {
    for (int base = 0; base < 3; ++base) {
      if (MatchOrders.runner_on[base]) StealFrom(base);
    }
  }
  Scene_Calls().Siai_ReadOffenceSigns();
}

void RunnerOrder(int base, int id) {
  MatchOrders.order_code = -1;
  const int first = kRunnerItems[base];
  const int steal = StealItem(base);
  if (base == 0) {
    SetBase(0, Clear);
  } else if (Checked(StealItem(base - 1))) {
    SetBase(base, Lock);
  } else {
    SetBase(base, Clear);
  }
  Check(id);
  Order(kRunnerCodes[base] + (id - first) / 10);
  if (id != steal) {
    for (int next = base + 1; next < 3; ++next) ReleaseBase(next);
  } else if (base < 2 && MatchOrders.runner_on[base + 1]) {
    ForceSteal(base + 1);
    if (base == 0 && MatchOrders.runner_on[2]) ForceSteal(2);
  }
  Scene_Calls().Siai_ReadOffenceSigns();
}

// The wait notice of an internet match while the peer is busy.
void WaitNotice(int reply_id) {
  Scene_Calls().MsgWnd_ShowLine(MainFrame.frame, reply_id, 2, 400, 0, Sj("相手側の行動終了待ちの為使用できません"));
}

// A substitution of the side at bat (fielding: false) or in the field.
// base_id is the command (CMD_PINCH_HITTER, CMD_PINCH_RUNNER,
// CMD_PITCHER_CHANGE or CMD_FIELDER_CHANGE); mode the substitution window's.
int OpenSubstitution(bool fielding, int mode) {
  const int batting_side = MatchOrders.half_inning % 2 == 0 ? 0 : 1;
  return Scene_Calls().Siai_OpenSubstitution(H(HOLDER_SUBSTITUTION), Base(), fielding ? 1 - batting_side : batting_side,
                                             mode);
}

void Substitution(int base_id, bool fielding, int mode, int request) {
  if (MatchWindow) SendMessageA(MatchWindow, 0xC032, 0, 0);
  if (!Internet()) {
    // A window that could not open must not leave the match refusing clicks.
    if (OpenSubstitution(fielding, mode) != 0) return;
    Scene_Calls().Siai_DisableSignMenus();
    MatchOrders.substitution_open = 1;
    return;
  }
  // Not while this copy's sync query waits for its answer: the peer may
  // already have counted the pitch, so the request must wait for it.
  if (Lockstep.match_step == Lockstep.receive_step && Lockstep.opponent_done && Lockstep.query_out == 0) {
    Scene_Calls().Siai_DisableSignMenus();
    MatchOrders.substitution_open = 1;
    MatchOrders.lineup_request = static_cast<std::uint8_t>(request);
    Scene_Calls().Siai_SendLineupBlock();
  } else {
    WaitNotice(base_id + 2);
  }
}

void SubstitutionAnswer(int base_id, bool fielding, int mode, int request) {
  const int answer = MatchOrders.lineup_request;
  if (answer == request + 1) {
    MatchOrders.lineup_request = 0;
    WaitNotice(base_id + 2);
  } else if (answer == request + 2) {
    OpenSubstitution(fielding, mode);
    MatchOrders.lineup_request = 0;
  }
}

void SubstitutionClosed() {
  MatchOrders.substitution_open = 0;
  Scene_Calls().Siai_EnableSignMenus();
  Scene_Calls().Siai_EnableBatterSideSigns();
}

void NextDay() {
  if (SceneState != SCENE_WAIT) return;
  if (Holder(HOLDER_GAKREPORT).frame && IsWindow(Holder(HOLDER_GAKREPORT).frame)) {
    Frame_Close(Holder(HOLDER_GAKREPORT).frame);
  }
  Scene_Request(SCENE_NEXT_DAY_PLUGINS);
}

// The base (0 to 2) whose runner item the id is, -1 for none.
int RunnerBase(int id) {
  for (int base = 0; base < 3; ++base) {
    if (id == kRunnerItems[base] || id == kRunnerItems[base] + 10 || id == kRunnerItems[base] + 20) return base;
  }
  return -1;
}

void BattingCommand(int id) {
  if (id >= CMD_BAT_SIGN_FIRST && id <= CMD_BAT_SIGN_LAST && id % 10 == 0) {
    BattingOrder(id);
  } else if (const int base = RunnerBase(id); base >= 0) {
    RunnerOrder(base, id);
  } else if (id == CMD_PINCH_HITTER || id == CMD_PINCH_RUNNER) {
    const bool hitter = id == CMD_PINCH_HITTER;
    Substitution(id, false, hitter ? 0 : 1, hitter ? 1 : 11);
  } else if (id == CMD_PINCH_HITTER + 1 || id == CMD_PINCH_RUNNER + 1) {
    const bool hitter = id == CMD_PINCH_HITTER + 1;
    SubstitutionAnswer(id - 1, false, hitter ? 0 : 1, hitter ? 1 : 11);
  } else if (id == CMD_PINCH_HITTER + 2 || id == CMD_PINCH_RUNNER + 2) {
    SubstitutionClosed();
  }
}

void FieldingCommand(int id) {
  if (id == CMD_MESSENGER) {
    Scene_Calls().Siai_DisableSignMenus();
    Scene_Calls().Siai_MoundVisitPrompt();
  } else if (id >= CMD_PITCH_SIGN_FIRST && id <= CMD_PITCH_SIGN_LAST && id % 10 == 0) {
    MatchOrders.order_code = -1;
    const int k = (id - CMD_PITCH_SIGN_FIRST) / 10;
    if (Checked(id)) {
      Clear(id);
      Check(CMD_PITCH_SIGN_FIRST);
      Order(71 + k);
    } else {
      for (int item = CMD_PITCH_SIGN_FIRST; item <= CMD_PITCH_SIGN_LAST; item += 10) Clear(item);
      Check(id);
      Order(8 + k);
    }
    Scene_Calls().Siai_ReadDefenceSigns();
  } else if (id == CMD_SHIFT_NORMAL || id == CMD_SHIFT_RIGHT || id == CMD_SHIFT_LEFT) {
    MatchOrders.order_code = -1;
    for (int item : {CMD_SHIFT_NORMAL, CMD_SHIFT_RIGHT, CMD_SHIFT_LEFT}) Clear(item);
    Check(id);
    Order((id - CMD_SHIFT_NORMAL) / 10);
    Scene_Calls().Siai_ReadDefenceSigns();
  } else if (id == CMD_INFIELD_BUNT || id == CMD_INFIELD_IN || id == CMD_INFIELD_BACK) {
    MatchOrders.order_code = -1;
    const int k = (id - CMD_INFIELD_BUNT) / 10;
    if (Checked(id)) {
      Clear(id);
      Order(50 + k);
    } else {
      for (int item : {CMD_INFIELD_BUNT, CMD_INFIELD_IN, CMD_INFIELD_BACK}) Clear(item);
      Check(id);
      Order(3 + k);
    }
    Scene_Calls().Siai_ReadDefenceSigns();
  } else if (id == CMD_OUTFIELD_IN || id == CMD_OUTFIELD_BACK) {
    MatchOrders.order_code = -1;
    const int k = (id - CMD_OUTFIELD_IN) / 10;
    if (Checked(id)) {
      Clear(id);
      Order(53 + k);
    } else {
      Clear(CMD_OUTFIELD_IN);
      Clear(CMD_OUTFIELD_BACK);
      Check(id);
      Order(6 + k);
    }
    Scene_Calls().Siai_ReadDefenceSigns();
  } else if (id == CMD_PITCHER_CHANGE || id == CMD_FIELDER_CHANGE) {
    const bool pitcher = id == CMD_PITCHER_CHANGE;
    Substitution(id, true, pitcher ? 3 : 4, pitcher ? 21 : 31);
  } else if (id == CMD_PITCHER_CHANGE + 1 || id == CMD_FIELDER_CHANGE + 1) {
    const bool pitcher = id == CMD_PITCHER_CHANGE + 1;
    SubstitutionAnswer(id - 1, true, pitcher ? 3 : 4, pitcher ? 21 : 31);
  } else if (id == CMD_PITCHER_CHANGE + 2 || id == CMD_FIELDER_CHANGE + 2) {
    SubstitutionClosed();
  }
}

// Settings in a match call time on the match first; nothing while a
// time-out request waits.
bool SettingsAllowed() {
  if (ScreenMode != SCREEN_MODE_MATCH) return true;
  return Scene_Calls().Siai_CallTimeForSettings() != 0;
}

// Brings an open screen back to the front, restored when it was minimised.
void Reshow(HWND frame) {
  if (!frame || !IsWindow(frame)) return;
  ShowWindow(frame, SW_SHOW);
  Frame_Restore(frame);
}

// The commands of every mode that open no screen of the registry.
void CommonCommand(int id) {
  switch (id) {
    case CMD_BACK_TO_TITLE:
      Scene_Calls().Sys_ConfirmBackToTitle(NetLoopHolder.frame);
      return;
    case CMD_QUIT_GAME:
      Scene_Calls().Sys_ConfirmExit(NetLoopHolder.frame);
      return;
    case CMD_HELP:
      Scene_Calls().Help_Open();
      return;
    case CMD_MESSAGE_WINDOW:
      MenuCommandBringUp(Scene_Calls().MsgWnd_Frame());
      return;
    case CMD_OTHER_SCHOOL_DATA: Reshow(Holder(HOLDER_TAKOU).frame); return;
    case CMD_TOURNAMENT: Reshow(Holder(HOLDER_TOURNAMENT).frame); return;
    // Only the sequencer opens the result at a match's end; its Window-menu
    // entry brings the open one back, restored when it was minimised.
    case CMD_KEKKA: Reshow(Holder(HOLDER_KEKKA).frame); return;
    case CMD_NAVI:
      MenuCommandBringUp(Scene_Calls().Navi_Frame());
      return;
    default: return;
  }
}

// Opens the screen of a command when the registry has it for the mode.
void OpenScreen(int id, int mode) {
  const ScreenRegistryRow* row = Screen_Find(ScreenId(id));
  if (!row) return;
  const bool in_mode = row->menu_modes == SCREEN_IN_ANY_MODE ||
                       (mode >= 0 && mode <= 2 && (row->menu_modes & (1u << mode)) != 0);
  if (!in_mode) {
    // A screen of another mode whose frame still stands (the match frame,
    // minimised before the last out, under the result) comes back by its
    // Window-menu entry; nothing opens.
    if (const WindowHolder* h = Screen_Holder(ScreenId(id)); h && h->frame && IsWindow(h->frame)) Reshow(h->frame);
    return;
  }
  if ((id == CMD_CONFIG || id == CMD_SHORTCUT_CFG) && !SettingsAllowed()) return;
  Screen_Open(ScreenId(id));
}

}  // namespace

bool Menu_CommandGivable(HWND target, int command) {
  if (target == nullptr || target != MainFrame.frame) return true;
  int count = 0;
  if (!MenuWindow || MenuWnd_GetPopupCount(MenuWindow, &count) != 0) return false;
  for (int popup = 0; popup < count; ++popup) {
    MenuItemData item;
    if (MenuWnd_GetItem(MenuWindow, popup, command, 0, &item) != 0) continue;
    const HWND button = MenuWnd_Button(popup);
    return button != nullptr && IsWindowEnabled(button) && (item.flags & MENU_ITEM_DISABLED) == 0;
  }
  return false;
}

LRESULT Menu_Command(HWND, WPARAM wparam, LPARAM) {
  const int id = static_cast<int>(wparam & 0xFFFF);
  const int mode = Menu_GetMode();
  switch (mode) {
    case 0:
      if (id == CMD_NEXT_DAY) NextDay();
      break;
    case 1:
      BattingCommand(id);
      break;
    case 2:
      FieldingCommand(id);
      break;
    default:
      break;
  }
  OpenScreen(id, mode);
  CommonCommand(id);
  return 0;
}

void Menu_PressRefused(HWND control) {
  if (!control || !MainFrame.frame || Menu_GetMode() != 0) return;
  const HWND parent = GetParent(control);
  const int id = GetDlgCtrlID(control);
  const bool director = (parent == MainFrame.frame && id == MENU_BTN_DIRECTOR) ||
                        (ShortcutBar && parent == ShortcutBar && id >= CMD_CAPTAIN && id <= CMD_WALK);
  if (!director || System_PlayMode(Game_State().system) != PLAY_MODE_SEASON_DAY) return;
  if (!CommandScreen_DayUsed()) return;
  CommandScreen_SayDayUsed();
}
