/*
 * Works out which commands may be given at the moment and rewrites menu-bar buttons, pop-up items
 * and shortcut icons to match. Switch turns a button and its shortcut group on or off together,
 * while Lock touches no icon, so Menu_EnableCommands ends by calling Shortcut_SyncWithMenu. The
 * choices depend on MenuMode, on the screen and match globals defined here and on the game state.
 * Single match orders arrive as codes and are looked up in tables that name the item, icon and
 * button concerned. Group calls come first and single exceptions after them, because a group call
 * overwrites the icons it covers.
 */
#include "app/shell/command_enable.h"

#include <initializer_list>

#include "app/shell/icon_window.h"
#include "app/shell/menu_bar.h"
#include "app/shell/menu_window.h"
#include "app/shell/screen_holders.h"
#include "app/shell/shortcut_bar.h"
#include "app/shell/shortcut_catalogue.h"
#include "data/game_state.h"
#include "data/layout.h"
#include "data/menu_commands.h"
#include "platform/win_user.h"

int ScreenMode = 0;
int ActiveMatchKind = 0;
int MatchHaltFlag = 0;
int FieldPlayFlag = 0;
// The program's tournament table lives in its screen holder from the start.
WindowHolder* TournamentTableHolder = &ScreenHolders[HOLDER_TOURNAMENT];

namespace {

// Pop-ups of the common menus: information, system in the season and in a
// match.
constexpr int kSeasonInfo = 3;
constexpr int kSeasonSystem = 5;
constexpr int kMatchInfo = 4;
constexpr int kMatchSystem = 6;

SystemRecord& System() { return Game_State().system; }
bool TournamentMode() { return System_PlayMode(System()) == PLAY_MODE_TOURNAMENT; }
bool InternetMatch() { return ActiveMatchKind == MATCH_KIND_INTERNET; }
bool CommandUsed() { return System().command_used == 1; }
bool TournamentTableOpen() { return TournamentTableHolder && IsWindow(TournamentTableHolder->frame); }

// Null before the main frame exists or when the current menu has no such button, so callers test
// the handle before using it.
HWND Button(int id) { return MainFrame.frame ? GetDlgItem(MainFrame.frame, id) : nullptr; }

// Icon k of a set on or off.
void Icon(int set, int k, bool on) {
  // Icon numbers start at 1 while the enable call takes a position from 0: season icon 27 goes out
  // as position 26. A number without a catalogue entry is skipped.
  const ShortcutCatalogueEntry* e = Shortcut_CatalogueEntry(set, k);
  if (e) Shortcut_EnableCommand(ShortcutBar, e->command, on ? 1 : 0, set, k - 1);
}
void SeasonIcon(int k, bool on) { Icon(SHORTCUT_SET_SEASON, k, on); }
void MatchIcon(int k, bool on) { Icon(SHORTCUT_SET_MATCH, k, on); }

void Icons(int set, std::initializer_list<int> numbers, bool on) {
  for (int k : numbers) Icon(set, k, on);
}
void IconRange(int set, int first, int last, bool on) {
  for (int k = first; k <= last; ++k) Icon(set, k, on);
}

// The shortcut group of a menu-bar button in the current mode.
void Group(int id, int enable) {
  switch (id) {
    case MENU_BTN_NEXTDAY:
      Shortcut_EnableNextDayGroup(enable);
      break;
    case MENU_BTN_PLAN:
      Shortcut_EnablePlanGroup(enable);
      break;
    case MENU_BTN_DIRECTOR:
      Shortcut_EnableDirectorGroup(enable);
      break;
    case MENU_BTN_INFO:
      Shortcut_EnableInfoGroup(enable);
      break;
    case MENU_BTN_SYSTEM:
      Shortcut_EnableSystemGroup(enable);
      break;
    case MENU_BTN_HELP:
      Shortcut_EnableHelpGroup(enable);
      break;
    case MENU_BTN_BATTING:
      Shortcut_EnableBattingGroup(enable);
      break;
    case MENU_BTN_RUNNING:
      Shortcut_EnableRunnerGroup(enable);
      break;
    case MENU_BTN_SUBST:
      // The substitution button serves both sides. Menu mode 2, the fielding menu, takes icons 38
      // and 39; any other mode takes 21 and 22.
      if (MenuMode == 2) {
        Shortcut_EnableFieldSubstGroup(enable);
      } else {
        Shortcut_EnableBatSubstGroup(enable);
      }
      break;
    case MENU_BTN_PITCHING:
      Shortcut_EnablePitchingGroup(enable);
      break;
    case MENU_BTN_FIELDING:
      Shortcut_EnableFieldingGroup(enable);
      break;
    case MENU_BTN_MESSENGER:
      Shortcut_EnableMessengerGroup(enable);
      break;
    default:
      break;
  }
}

// A button on or off (EnableWindow), then its shortcut group the same.
void Switch(int id, bool on) {
  if (HWND b = Button(id)) {
    EnableWindow(b, on ? TRUE : FALSE);
    // A locked button whose window was already off shows its disabled look too.
    if (!on) IconWnd_SetState(b, 0, 1);
  }
  Group(id, on ? 1 : 0);
}

// A locked button keeps its normal look but ignores the mouse; its press
// first activates the main frame, which hands the buttons back to the menu
// window.
void Lock(int id, bool lock) {
  // No shortcut group is touched here; Menu_EnableCommands brings the icons in line once the whole
  // lock set has been applied. A button missing from the current menu is passed over.
  HWND b = Button(id);
  if (!b) return;
  IconWnd_SetNotify(b, MainFrame.frame);
  IconWnd_SetEnable(b, 1, lock ? 1 : 0);
}

void ItemDisabled(int popup, int command, bool disabled) { Menu_SetItemDisabled(popup, command, disabled ? 1 : 0); }

void Items(int popup, std::initializer_list<int> commands, bool disabled) {
  for (int c : commands) ItemDisabled(popup, c, disabled);
}

// The guide item of the information pop-up follows its flag.
void GuideRule(int info_popup) {
  // This can take the guide away but not give it back; enabling is done by Menu_RefreshCommands in
  // the season and by GuideAndPaper in a match.
  if (!Command_GuideReadable()) ItemDisabled(info_popup, CMD_GUIDE, true);
}

// l is the wanted lock, yet some buttons ignore it. Before a match 140, 142 and 143 stay locked
// even for an unlock; with the tournament table open just 140 follows l. Buttons 141, 144 and 145
// are unlocked in every case, so they work while the rest is held.
void SeasonSet(bool l) {
  if (ScreenMode == SCREEN_MODE_BEFORE_MATCH) {
    Lock(140, true);
    Lock(142, true);
    Lock(143, true);
  } else if (TournamentTableOpen()) {
    Lock(140, l);
    Lock(142, true);
    Lock(143, true);
  } else {
    Lock(140, l);
    Lock(142, l);
    // A used command keeps 143 locked after the others open: l false with command_used 1 still
    // gives true.
    Lock(143, l || CommandUsed());
  }
  Lock(141, false);
  GuideRule(kSeasonInfo);
  Lock(144, false);
  if (ScreenMode == SCREEN_MODE_BEFORE_MATCH) {
    Items(kSeasonSystem, {CMD_SAVE, CMD_LOAD, CMD_CONFIG, CMD_SHORTCUT_CFG, CMD_BACK_TO_TITLE, CMD_QUIT_GAME}, true);
  } else {
    Items(kSeasonSystem, {CMD_SAVE, CMD_LOAD, CMD_SHORTCUT_CFG, CMD_BACK_TO_TITLE, CMD_QUIT_GAME}, l);
  }
  Lock(145, false);
}

// In tournament mode 142, 143 and 141 stay locked and saving and loading stay disabled whatever l
// says. Button 140 and the remaining system items follow l, except before a match, when they are
// held as well.
void SeasonTournamentModeSet(bool l) {
  Lock(140, ScreenMode == SCREEN_MODE_BEFORE_MATCH ? true : l);
  Lock(142, true);
  Lock(143, true);
  Lock(141, true);
  GuideRule(kSeasonInfo);
  Lock(144, false);
  if (ScreenMode == SCREEN_MODE_BEFORE_MATCH) {
    Items(kSeasonSystem, {CMD_SAVE, CMD_LOAD, CMD_SHORTCUT_CFG, CMD_BACK_TO_TITLE, CMD_QUIT_GAME}, true);
  } else {
    Items(kSeasonSystem, {CMD_SAVE, CMD_LOAD}, true);
    Items(kSeasonSystem, {CMD_SHORTCUT_CFG, CMD_BACK_TO_TITLE, CMD_QUIT_GAME}, l);
  }
  Lock(145, false);
}

void SeasonInternetSet(bool l) {
  Lock(140, true);
  Lock(142, true);
  Lock(143, true);
  Lock(141, false);
  GuideRule(kSeasonInfo);
  Lock(144, false);
  Items(kSeasonSystem, {CMD_SAVE, CMD_LOAD, CMD_SHORTCUT_CFG}, true);
  Items(kSeasonSystem, {CMD_BACK_TO_TITLE, CMD_QUIT_GAME}, l);
  Lock(145, false);
}

// The rest of a match set from the unlocking of the Window button.
void MatchSetTail(bool l) {
  // In a match, saving, loading, going back to the title and quitting stay disabled even on an
  // unlock, and the shortcut settings item alone follows l. In other screen modes button 146 is
  // locked as a whole, so its items are not touched.
  Lock(144, false);
  if (ScreenMode == SCREEN_MODE_MATCH) {
    Items(kMatchSystem, {CMD_SAVE, CMD_LOAD}, true);
    ItemDisabled(kMatchSystem, CMD_SHORTCUT_CFG, l);
    Items(kMatchSystem, {CMD_BACK_TO_TITLE, CMD_QUIT_GAME}, true);
  } else {
    Lock(146, true);
  }
  Lock(145, false);
}

// orders: the side's four order buttons; messenger_follows: the messenger
// takes the lock argument in a match too (fielding side).
void MatchSet(bool l, std::initializer_list<int> orders, bool messenger_follows) {
  for (int id : orders) {
    const bool follows = id != MENU_BTN_MESSENGER || messenger_follows;
    // The condition groups as (in a match and follows) ? l : true. An unlock during a match frees
    // the order buttons, but the messenger stays locked when messenger_follows is false; outside a
    // match all of them lock whatever l is.
    Lock(id, ScreenMode == SCREEN_MODE_MATCH && follows ? l : true);
  }
  Lock(141, false);
  MatchSetTail(l);
}

void MatchTournamentModeSet(bool l, std::initializer_list<int> orders) {
  for (int id : orders) Lock(id, true);
  Lock(141, true);
  MatchSetTail(l);
}

// An item switched on with its match icon; in an internet match the icon
// only while the side's button is enabled.
void OrderOn(int popup, int command, int icon, int button) {
  Menu_SetItemState(command, 0, popup, MENU_ON);
  // The item goes on regardless. The icon is held back in an internet match while the button is
  // disabled, since it would otherwise offer the order past its button.
  if (!InternetMatch() || !IconWnd_IsDisabled(Button(button))) MatchIcon(icon, true);
}

void OrderOff(int popup, int command, int icon) {
  Menu_SetItemState(command, 0, popup, MENU_OFF);
  MatchIcon(icon, false);
}

void GuideAndPaper() {
  if (Command_GuideReadable()) {
    ItemDisabled(kMatchInfo, CMD_GUIDE, false);
    SeasonIcon(27, true);
  } else {
    ItemDisabled(kMatchInfo, CMD_GUIDE, true);
    SeasonIcon(27, false);
  }
  Items(kMatchInfo, {CMD_NEWSPAPER, CMD_KANYU}, true);
  SeasonIcon(26, false);
  SeasonIcon(22, false);
}

void MatchSystemStep() {
  Items(kMatchSystem, {CMD_SAVE, CMD_LOAD}, true);
  SeasonIcon(28, false);
  SeasonIcon(29, false);
  if (InternetMatch()) {
    ItemDisabled(kMatchSystem, CMD_CONFIG, true);
    SeasonIcon(30, false);
    ItemDisabled(kMatchInfo, CMD_GUIDE, true);
    SeasonIcon(27, false);
    return;
  }
  Items(kMatchSystem, {CMD_CONFIG, CMD_SHORTCUT_CFG}, false);
  SeasonIcon(30, true);
  SeasonIcon(31, true);
  GuideAndPaper();
}

// One match order. code is what the match flow passes in; popup and command find the menu item,
// icon is its number in the match set, and button is the menu-bar button whose disabled state
// OrderOn checks in an internet match.
struct Order {
  int code, popup, command, icon, button;
};
// Pop-up 0 occurs with button 147 and again with 150, so a row cannot be told by its pop-up alone.
// Code 100 relies on pop-up 1 holding just the orders of button 148.
constexpr Order kOrders[] = {
    {5, 0, 1600, 1, 147},   {6, 0, 1610, 2, 147},   {7, 0, 1620, 3, 147},   {3, 0, 1630, 4, 147},
    {8, 0, 1640, 5, 147},   {2, 0, 1650, 6, 147},   {4, 2, 2010, 22, 149},  {23, 1, 1820, 12, 148},
    {24, 1, 1830, 13, 148}, {25, 1, 1840, 14, 148}, {33, 1, 1860, 15, 148}, {34, 1, 1870, 16, 148},
    {35, 1, 1880, 17, 148}, {43, 1, 1900, 18, 148}, {44, 1, 1910, 19, 148}, {45, 1, 1920, 20, 148},
    {11, 0, 2110, 24, 150}, {50, 0, 2120, 25, 150}, {12, 0, 2130, 26, 150},
};
// The codes Menu_DisableMatchCommands acts on. Codes 5, 6, 7, 8, 11 and 50 have a row in kOrders
// but are absent here, so a call to close them changes nothing.
constexpr int kClosingOrders[] = {2, 3, 4, 12, 23, 24, 25, 33, 34, 35, 43, 44, 45};

struct Check {
  int code, popup, command;
};
// These codes set a check mark. None of them also occurs in kOrders, so one call does one or the
// other. In pop-up 1 the check code lies three below the order code: 23 switches item 1820 on and
// 20 checks it.
constexpr Check kChecks[] = {
    {9, 0, 1600},  {99, 0, 1600}, {10, 0, 2100}, {101, 0, 2100}, {20, 1, 1820}, {21, 1, 1830},
    {22, 1, 1840}, {30, 1, 1860}, {31, 1, 1870}, {32, 1, 1880},  {40, 1, 1900}, {41, 1, 1910},
    {42, 1, 1920},
};

}  // namespace

// ---- Conditions

bool Command_HomeVisitCandidate() {
  // The roster is scanned up to the sum of the three years' head counts, held within the team
  // array in case the sum is larger. One player with bit 0x80 set and lineup_block 0 is enough.
  const GameState& g = Game_State();
  const int n = g.school.first_years + g.school.second_years + g.school.third_years;
  for (int i = 0; i < n && i < static_cast<int>(g.team.size()); ++i) {
    const PlayerRecord& p = g.team[static_cast<std::size_t>(i)];
    if ((p.flags & 0x80) && p.lineup_block == 0) return true;
  }
  return false;
}

bool Command_RecruitCandidate() {
  const KounaiTable& people = Game_State().kounai;
  for (int i = 0; i < 56; ++i) {
    const PlayerRecord& p = people[static_cast<std::size_t>(i)];
    if (p.recruit_answer == 1 && p.lineup_block == 0) return true;
  }
  return false;
}

bool Command_AlumniVisit() { return Rec_U16(Game_State().system, 39) == 1; }

bool Command_GuideReadable() { return Rec_U8(Game_State().system, 96) == 1; }

// ---- Shortcut groups

void Shortcut_EnableNextDayGroup(int enable) { SeasonIcon(1, enable); }
void Shortcut_EnablePlanGroup(int enable) { IconRange(SHORTCUT_SET_SEASON, 2, 6, enable); }

void Shortcut_EnableDirectorGroup(int enable) {
  // Icons 13 and 15 are left out of the list because each needs its own condition besides enable,
  // which is then tested as exactly 1.
  Icons(SHORTCUT_SET_SEASON, {7, 8, 9, 10, 11, 12, 14, 16}, enable);
  SeasonIcon(13, enable == 1 && Command_AlumniVisit());
  SeasonIcon(15, enable == 1 && Command_HomeVisitCandidate());
}

void Shortcut_EnableInfoGroup(int enable) {
  // The range first gives icon 22 the plain value, then the last line replaces it by its
  // condition. Icon 27 goes off even when the group goes on, so a caller that wants the guide must
  // switch it on afterwards.
  IconRange(SHORTCUT_SET_SEASON, 17, 26, enable);
  SeasonIcon(27, false);
  SeasonIcon(22, enable == 1 && Command_RecruitCandidate());
}

void Shortcut_EnableSystemGroup(int enable) { IconRange(SHORTCUT_SET_SEASON, 28, 33, enable); }
void Shortcut_EnableHelpGroup(int enable) { IconRange(SHORTCUT_SET_SEASON, 34, 35, enable); }
void Shortcut_EnableBattingGroup(int enable) { IconRange(SHORTCUT_SET_MATCH, 1, 11, enable); }
void Shortcut_EnableRunnerGroup(int enable) { IconRange(SHORTCUT_SET_MATCH, 12, 20, enable); }
void Shortcut_EnableBatSubstGroup(int enable) { IconRange(SHORTCUT_SET_MATCH, 21, 22, enable); }
void Shortcut_EnablePitchingGroup(int enable) { IconRange(SHORTCUT_SET_MATCH, 23, 29, enable); }
void Shortcut_EnableFieldingGroup(int enable) { IconRange(SHORTCUT_SET_MATCH, 30, 37, enable); }
void Shortcut_EnableFieldSubstGroup(int enable) { IconRange(SHORTCUT_SET_MATCH, 38, 39, enable); }
void Shortcut_EnableMessengerGroup(int enable) { MatchIcon(40, enable); }

// ---- Items

int Menu_SetItemState(int command, int button_row, int popup, unsigned flags) {
  // The item is read first so that its label and other data can go back unchanged in the replace;
  // just the flags differ. A missing item gives -1 and nothing is written.
  MenuItemData item;
  if (MenuWnd_GetItem(MenuWindow, popup, command, button_row, &item) != 0) return -1;
  item.flags = flags;
  return MenuWnd_SetItem(MenuWindow, popup, MENU_REPLACE, command, item.label, item);
}

int Menu_SetItemDisabled(int popup, int command, int disabled) {
  MenuItemData item;
  if (MenuWnd_GetItem(MenuWindow, popup, command, 0, &item) != 0) return -1;
  if (MenuMode < 0 || MenuMode > 2) return 0;
  const bool is_disabled = (item.flags & MENU_ITEM_DISABLED) != 0;
  // Only a real change is written. An item already in the wanted state keeps its flags untouched,
  // whereas a change sets the whole flags value to MENU_OFF or MENU_ON, losing any other bit it
  // had.
  if (disabled == 1 && !is_disabled) {
    item.flags = MENU_OFF;
  } else if (disabled == 0 && is_disabled) {
    item.flags = MENU_ON;
  } else {
    return 0;
  }
  MenuWnd_SetItem(MenuWindow, popup, MENU_REPLACE, command, item.label, item);
  return 0;
}

// ---- Season states

int Menu_ResetCommandState(int flag, int set) {
  if (flag == 0) Menu_ApplyDefaultStates(set);
  return 0;
}

int Menu_ApplyDefaultStates(int set) {
  switch (set) {
    case 0:
    case 3:
      for (int id : {140, 142, 143, 141}) Switch(id, false);
      if (HWND b = Button(144)) EnableWindow(b, TRUE);
      for (int id : {146, 145}) Switch(id, false);
      break;
    case 1:
      for (int id : {140, 142, 143, 146}) Switch(id, false);
      ItemDisabled(kSeasonSystem, CMD_SAVE, true);
      SeasonIcon(28, false);
      ItemDisabled(kSeasonSystem, CMD_LOAD, true);
      SeasonIcon(29, false);
      break;
    case 2:
      for (int id : {140, 142, 143, 141, 146, 145}) Switch(id, false);
      break;
    default:
      break;
  }
  return 0;
}

int Menu_RefreshCommands(int kind, int a) {
  if (kind != 0 && kind != 1) return 0;
  const bool tournament_day = System_PlayMode(System()) == PLAY_MODE_TOURNAMENT_DAY;
  // A tournament day treats arguments 0 and 1 alike and keeps 142 and 143 off; argument 2 changes
  // no button and goes straight on to the optional commands.
  if (tournament_day) {
    if (a == 0 || a == 1) {
      Switch(140, true);
      Switch(142, false);
      Switch(143, false);
      for (int id : {141, 144, 146, 145}) Switch(id, true);
      if (Command_GuideReadable()) {
        ItemDisabled(kSeasonInfo, CMD_GUIDE, false);
        SeasonIcon(27, true);
      }
    }
  } else if (a >= 0 && a <= 2) {
    // With argument 1 and a used command, 140, 142, 141, 144, 146 and 145 go on and 143 goes off.
    // With argument 2, 142, 143 and 141 go off while 140, 144, 146 and 145 go on.
    Switch(140, true);
    Switch(142, a != 2);
    Switch(143, a != 2 && !CommandUsed());
    Switch(141, a != 2);
    Switch(144, true);
    Switch(146, true);
    if (a != 2) Switch(145, true);
    if (a == 0 || a == 1) {
      if (a == 1) {
        Items(kSeasonSystem, {CMD_SAVE, CMD_LOAD}, false);
        SeasonIcon(28, true);
        SeasonIcon(29, true);
      }
      // This has to follow the Switch calls, since the information group turns icon 27 off.
      if (Command_GuideReadable()) {
        ItemDisabled(kSeasonInfo, CMD_GUIDE, false);
        SeasonIcon(27, true);
      } else if (a == 0) {
        ItemDisabled(kSeasonInfo, CMD_GUIDE, true);
      }
    } else {
      Items(kSeasonSystem, {CMD_SAVE, CMD_LOAD}, true);
      SeasonIcon(28, false);
      SeasonIcon(29, false);
      Switch(145, true);
    }
  }
  // The optional commands: on while there is somebody to see (a tournament
  // day never switches them on), off while there is nobody.
  const struct {
    int popup, command;
    bool available;
  } optional[] = {
      {2, CMD_KATEI, Command_HomeVisitCandidate()},
      {kSeasonInfo, CMD_KANYU, Command_RecruitCandidate()},
      {2, CMD_OB, Command_AlumniVisit()},
  };
  for (const auto& o : optional) {
    if (!o.available) {
      ItemDisabled(o.popup, o.command, true);
    } else if (!tournament_day) {
      ItemDisabled(o.popup, o.command, false);
    }
  }
  return 0;
}

// ---- Locks

void Menu_EnableAll(int lock, int set) {
  const bool l = lock == 1;
  switch (set) {
    case 1:
      if (ActiveMatchKind == MATCH_KIND_TOURNAMENT_MODE) {
        SeasonTournamentModeSet(l);
      } else if (ActiveMatchKind == MATCH_KIND_INTERNET) {
        SeasonInternetSet(l);
      } else {
        SeasonSet(l);
      }
      break;
    case 2:
      if (ActiveMatchKind == MATCH_KIND_TOURNAMENT_MODE) {
        MatchTournamentModeSet(l, {147, 148, 149, 152});
      } else {
        MatchSet(l, {147, 148, 149, 152}, false);
      }
      break;
    case 3:
      if (ActiveMatchKind == MATCH_KIND_TOURNAMENT_MODE) {
        MatchTournamentModeSet(l, {150, 151, 149, 152});
      } else {
        MatchSet(l, {150, 151, 149, 152}, true);
      }
      break;
    default:
      break;
  }
}

void Menu_EnableCommands(int lock) {
  int set = 0;
  switch (MenuMode) {
    case 0:
      set = 1;
      break;
    case 1:
      set = 2;
      break;
    case 2:
      set = 3;
      break;
    default:
      return;
  }
  // While a match runs, outside tournament mode, the locks are left alone and just the icons are
  // brought up to date; locks change once MatchHaltFlag is 1. The season set passes in any case.
  // Example: menu mode 1 becomes set 2, and with MatchHaltFlag 0 in an internet match no button
  // changes.
  if (set != 1 && MatchHaltFlag != 1 && ActiveMatchKind != MATCH_KIND_TOURNAMENT_MODE) {
    Shortcut_SyncWithMenu();
    return;
  }
  Menu_EnableAll(lock == 1 ? 1 : 0, set);
  Shortcut_SyncWithMenu();
}

// ---- Match orders

int Menu_EnableMatchCommands(int code) {
  const bool t = TournamentMode();
  const bool internet = InternetMatch();
  switch (code) {
    case 0:
      if (t) {
        for (int id : {147, 148, 149, 152}) Switch(id, false);
      } else {
        for (int id : {147, 148, 149}) Switch(id, true);
      }
      MatchSystemStep();
      return 0;
    case 1:
      if (t) {
        for (int id : {150, 151, 149, 152}) Switch(id, false);
      } else {
        for (int id : {150, 151, 149}) Switch(id, true);
        Switch(152, !internet);
      }
      MatchSystemStep();
      return 0;
    case 102:
      Items(kMatchSystem, {CMD_SAVE, CMD_LOAD}, true);
      if (internet) {
        ItemDisabled(kMatchSystem, CMD_CONFIG, true);
        SeasonIcon(30, false);
        ItemDisabled(kMatchInfo, CMD_GUIDE, true);
        SeasonIcon(27, false);
      } else {
        if (FieldPlayFlag != 0) {
          ItemDisabled(kMatchSystem, CMD_CONFIG, false);
          SeasonIcon(30, true);
        }
        GuideAndPaper();
      }
      return 0;
    case 1000:
      if (MenuMode == 1 || MenuMode == 2) {
        for (int id : {147, 148, 149, 152, 141, 144, 146, 150, 151}) {
          HWND b = Button(id);
          if (IsWindow(b)) EnableWindow(b, TRUE);
        }
      }
      return 0;
    default:
      break;
  }
  if (t) return 0;
  if (code == 100) {
    for (const Order& o : kOrders) {
      if (o.popup == 1) OrderOn(o.popup, o.command, o.icon, o.button);
    }
    return 0;
  }
  // Code 3, for example, finds the row for command 1630: the item goes on in pop-up 0, and match
  // icon 4 with it unless an internet match has button 147 disabled.
  for (const Order& o : kOrders) {
    if (o.code == code) OrderOn(o.popup, o.command, o.icon, o.button);
  }
  for (const Check& c : kChecks) {
    if (c.code == code) Menu_SetItemState(c.command, 0, c.popup, MENU_CHK);
  }
  return 0;
}

int Menu_DisableMatchCommands(int code) {
  const bool t = TournamentMode();
  // Icons 52 and 53 are switched off only if their items exist in the given pop-up, so a pop-up
  // without these items leaves both icons and items alone.
  auto system_items = [&](int popup) {
    for (int c : {CMD_SAVE, CMD_LOAD, CMD_CONFIG, CMD_SHORTCUT_CFG}) ItemDisabled(popup, c, true);
    MenuItemData probe;
    if (MenuWnd_GetItem(MenuWindow, popup, CMD_CONFIG, 0, &probe) == 0) MatchIcon(52, false);
    if (MenuWnd_GetItem(MenuWindow, popup, CMD_SHORTCUT_CFG, 0, &probe) == 0) MatchIcon(53, false);
  };
  auto guide = [&]() {
    if (InternetMatch() || !Command_GuideReadable()) {
      ItemDisabled(kMatchInfo, CMD_GUIDE, true);
      MatchIcon(51, false);
    }
  };
  switch (code) {
    case 0:
      for (int id : {147, 148, 149}) Switch(id, false);
      // In tournament mode the items are looked up in the batting pop-up,
      // where none of them is, and stay as they are.
      system_items(t ? 0 : kMatchSystem);
      guide();
      return 0;
    case 1:
      for (int id : {150, 151, 149, 152}) Switch(id, false);
      system_items(kMatchSystem);
      guide();
      return 0;
    case 1000:
    case 1001:
    case 1002:
      if (MenuMode == 1 || MenuMode == 2) {
        for (int id : {147, 148, 149, 152, 141, 146, 150, 151}) {
          HWND b = Button(id);
          if (IsWindow(b)) EnableWindow(b, FALSE);
        }
        // Code 1000 leaves button 144 as it is; 1001 and 1002 disable it as well.
        if (code != 1000) {
          if (HWND b = Button(144)) EnableWindow(b, FALSE);
        }
        Shortcut_EnableBattingGroup(0);
        Shortcut_EnableRunnerGroup(0);
        Shortcut_EnableBatSubstGroup(0);
        Shortcut_EnablePitchingGroup(0);
        Shortcut_EnableFieldingGroup(0);
        Shortcut_EnableFieldSubstGroup(0);
        Shortcut_EnableMessengerGroup(0);
      }
      return 0;
    default:
      break;
  }
  if (t) return 0;
  // The code must be in the closing list before its row is used: 4 turns item 2010 and icon 22
  // off, while 5 matches nothing here and the call just returns.
  for (int c : kClosingOrders) {
    if (c != code) continue;
    for (const Order& o : kOrders) {
      if (o.code == code) OrderOff(o.popup, o.command, o.icon);
    }
  }
  return 0;
}
