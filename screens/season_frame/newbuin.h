// The new members screen "［ 新入部員詳細 ］": on the first day of each
// school year new first-year players and club managers join the club. The
// intake (Newbuin_TakeIntake) and the self-introductions each newcomer is
// given (Newbuin_DrawComments) are plain code over the records; the screen
// lists the newcomers on two tabs and shows the card and the
// self-introduction of the one clicked. Closing it continues the day.
#pragma once

#include <cstdint>

#include "app/shell/button_set.h"
#include "app/shell/panels.h"
#include "app/shell/shell_globals.h"
#include "data/game_state.h"
#include "media/dib.h"
#include "media/picture.h"
#include "platform/win_types.h"

constexpr char NEWBUIN_CLASS[] = "ZRN NEWBUIN WINDOW";
constexpr int NEWBUIN_FRAME_ID = 513;
constexpr int NEWBUIN_CLIENT_ID = 514;
constexpr int NEWBUIN_PLAYERS_ID = 500;
constexpr int NEWBUIN_MANAGERS_ID = 510;

constexpr int NEWBUIN_PLAYER_COMMENTS = 10;
constexpr int NEWBUIN_MANAGER_COMMENTS = 17;

enum NewbuinPictureSlot : int {
  NEWBUIN_WALL = 0,
  NEWBUIN_PLAYERS_PANEL,
  NEWBUIN_MANAGERS_PANEL,
  NEWBUIN_TABS,  // 0 players off, 1 players on, 2 managers off, 3 managers on
  NEWBUIN_BATTING_CHIP,
  NEWBUIN_PITCHING_CHIP,
  NEWBUIN_HANDS,
  NEWBUIN_CARD,
  NEWBUIN_BLOOD,
  NEWBUIN_SIGNS,
  NEWBUIN_POSITIONS,
  NEWBUIN_PORTRAIT_BG,
  NEWBUIN_PICTURES
};

// The comment chosen for each newcomer: one per first-year in club order
// after the older years, one per manager index.
struct NewbuinComments {
  std::uint8_t players[TEAM_PLAYERS] = {};
  std::uint8_t managers[SCHOOL_MANAGERS] = {};
};

struct NewbuinState {
  DibSurface surface;
  ImageView view{};
  Picture pictures[NEWBUIN_PICTURES];
  PanelPictureSet managerCards;
  ButtonSet tabs;
  NewbuinComments comments;
  int tab = 0;  // 0 players, 1 managers
  HWND players = nullptr;
  HWND managers = nullptr;
  WindowHolder* holder = nullptr;
};

// The intake: new first-year players (generation kind 1 with the school's
// founding byte) and 1 to 3 new club managers, as many as still fit six.
void Newbuin_TakeIntake(GameState& g);
// The comment numbers: 0..9 for each first-year (0..8 at a boys' school)
// and 0..10 for each of the six manager indices (6..16 at a boys' school).
void Newbuin_DrawComments(const SchoolRecord& school, NewbuinComments& out);
// The self-introductions, CP932; null outside the range.
const char* Newbuin_PlayerComment(int number);
const char* Newbuin_ManagerComment(int number);

// Opens the screen into holder over parent after the intake; generate_only
// 1 makes the intake and opens nothing. Opened again while it stands, it is
// only brought to the front (no second intake). 0, or -1 when the frame or
// its state cannot be made.
int Newbuin_Create(WindowHolder* holder, HWND parent, int generate_only);
int Newbuin_Register();
LRESULT CALLBACK Newbuin_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

// The state of the open content window, or null.
NewbuinState* Newbuin_StateOf(HWND client);
