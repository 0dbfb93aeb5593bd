// The match window's services to the match: the menu bar and its shortcut
// buttons, and the figures' uniform colours in the window's page.
#pragma once

#include "match/services.h"
#include "media/dib.h"

// The match menu over the program's menu bar: sign items by their command
// ids, the match command groups, the commands of the current menu mode and
// the menu modes themselves (1 batting, 2 fielding).
class BarMatchMenu final : public MatchMenu {
 public:
  bool IsChecked(int item) const override;
  void SetItem(int item, MenuItemState state) override;
  void EnableGroup(int group) override;
  void DisableGroup(int group) override;
  void EnableAllCommands(bool enable) override;
  void EnableItemAndShortcut(int item) override;
  void Build(int mode) override;
};

// The uniform colours written into the page's colour table and the game
// palette (colour set s = uniform block s).
class DibUniformPalette final : public UniformPalette {
 public:
  explicit DibUniformPalette(DibSurface& surface) : surface_(surface) {}
  void SetPartColours(int part, int row, int set) override;
  void SetSpecialColours(int set, const SchoolRecord& school) override;
  void TakeIntoUse() override;

 private:
  DibSurface& surface_;
};
