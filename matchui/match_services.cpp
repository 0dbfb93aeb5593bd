// The match window's menu and uniform-colour services.
#include "matchui/match_services.h"

#include "app/shell/command_enable.h"
#include "app/shell/menu_bar.h"
#include "app/shell/menu_window.h"
#include "app/shell/shell_globals.h"
#include "app/shell/shortcut_bar.h"
#include "data/menu_commands.h"
#include "data/uniform_colours.h"

namespace {

constexpr int kSettingsIconPosition = 29;
constexpr int kShortcutSettingsIconPosition = 30;

// The pop-up of the menu window that holds the item, or -1.
int FindItem(int item, MenuItemData* out) {
  int count = 0;
  if (!MenuWindow || MenuWnd_GetPopupCount(MenuWindow, &count) != 0) return -1;
  for (int popup = 0; popup < count; ++popup)
    if (MenuWnd_GetItem(MenuWindow, popup, item, 0, out) == 0) return popup;
  return -1;
}

void SetFlags(int item, std::uint32_t flags) {
  MenuItemData data;
  const int popup = FindItem(item, &data);
  if (popup < 0) return;
  data.flags = flags;
  MenuWnd_SetItem(MenuWindow, popup, MENU_REPLACE, item, data.label, data);
}

void ToSurface(void* user, int entry, U8 red, U8 green, U8 blue) {
  Dib_SetColor(*static_cast<DibSurface*>(user), entry, red, green, blue);
}

}  // namespace

bool BarMatchMenu::IsChecked(int item) const {
  MenuItemData data;
  return FindItem(item, &data) >= 0 && (data.flags & 0x2) != 0;
}

void BarMatchMenu::SetItem(int item, MenuItemState state) {
  switch (state) {
    case MenuItemState::Enabled:
      SetFlags(item, MENU_ON);
      return;
    case MenuItemState::Checked:
      SetFlags(item, MENU_CHK);
      return;
    case MenuItemState::Disabled:
      SetFlags(item, MENU_OFF);
      return;
  }
}

void BarMatchMenu::EnableGroup(int group) { Menu_EnableMatchCommands(group); }
void BarMatchMenu::DisableGroup(int group) {
  Menu_DisableMatchCommands(group);
  // The settings and the shortcut settings stay at hand through a pitch and
  // a play: the dispatcher calls time on the match before they open, and
  // play goes on when they close. Not in an internet match, whose two sides
  // run in step.
  if ((group != 0 && group != 1) || ActiveMatchKind == MATCH_KIND_INTERNET) return;
  const int items[2][2] = {{CMD_CONFIG, kSettingsIconPosition}, {CMD_SHORTCUT_CFG, kShortcutSettingsIconPosition}};
  for (const auto& [item, icon] : items) {
    MenuItemData data;
    if (FindItem(item, &data) < 0) continue;
    if ((data.flags & MENU_ITEM_DISABLED) != 0) SetFlags(item, MENU_ON);
    Shortcut_EnableCommand(ShortcutBar, item, 1, SHORTCUT_SET_SEASON, icon);
  }
}
void BarMatchMenu::EnableAllCommands(bool enable) { Menu_EnableCommands(enable ? 1 : 0); }

void BarMatchMenu::EnableItemAndShortcut(int item) {
  MenuItemData data;
  if (FindItem(item, &data) >= 0 && (data.flags & MENU_ITEM_DISABLED) != 0) SetFlags(item, MENU_ON);
  // The button on the shortcut bar follows; its enable byte is the
  // settings icon's place in the season table.
  Shortcut_EnableCommand(ShortcutBar, item, 1, SHORTCUT_SET_SEASON, kSettingsIconPosition);
}

void BarMatchMenu::Build(int mode) {
  if (MainFrame.frame != nullptr) Menu_Build(MainFrame.frame, mode);
}

void DibUniformPalette::SetPartColours(int part, int row, int set) {
  Uniform_WriteColours(part, row, set, &ToSurface, &surface_);
}

void DibUniformPalette::SetSpecialColours(int set, const SchoolRecord& school) {
  Uniform_WriteSpecialColours(set, school, &ToSurface, &surface_);
}

void DibUniformPalette::TakeIntoUse() { Uniform_GetPalette(surface_); }
