// The substitution window of a match: "［ 代打 ］", "［ 代走 ］",
// "［ 投手交代 ］" and "［ 守備交代 ］". The players on the field who may be
// replaced are on the left, the bench on the right, two player cards below
// compare them and the assistant on the bench comments at the top right.
// Every pick and exchange is staged in the window's copies of the players
// (match/subst/subst.h); OK commits the staged change into the match and
// Cancel drops it. The pointer's rules are substitution_rules.h.
#pragma once

#include <cstdint>

#include "app/shell/button_set.h"
#include "app/shell/panels.h"
#include "app/shell/shell_globals.h"
#include "match/subst/subst.h"
#include "matchui/substitution_rules.h"
#include "media/dib.h"
#include "media/picture.h"
#include "platform/win_types.h"

constexpr char SUBSTITUTION_CLASS[] = "ZRN SIAI STARTINGMEMBER WINDOW";
constexpr int SUBSTITUTION_FRAME_ID = 21;
constexpr int SUBSTITUTION_CLIENT_ID = 22;
constexpr int SUBSTITUTION_PAGE_WIDTH = 684;
constexpr int SUBSTITUTION_PAGE_HEIGHT = 520;
constexpr int SUBSTITUTION_FIRST_NOTICE = 51;  // + mode

enum SubstitutionCommand : int {
  SUBSTITUTION_CMD_FIRST_CARD_HITTER = 100,
  SUBSTITUTION_CMD_FIRST_CARD_RUNNER = 102,
  SUBSTITUTION_CMD_FIRST_CARD_PITCHER = 103,
  SUBSTITUTION_CMD_HELP = 114,
  SUBSTITUTION_CMD_NOTICE_GONE = 120,
  SUBSTITUTION_CMD_OK = 132,
  SUBSTITUTION_CMD_CANCEL = 133,
};

// How the window closed: still open or closed another way, OK, Cancel.
enum SubstitutionClose : int { SUBSTITUTION_CLOSED_OTHERWISE = 0, SUBSTITUTION_CLOSED_OK = 1, SUBSTITUTION_CLOSED_CANCEL = 2 };

// The window's pictures, in their loading order.
enum SubstitutionPicture : int {
  SUBST_PICT_PLAIN_FRAME = 0,  // "siai_stamem\SMPT_01": loaded, not drawn
  SUBST_PICT_BENCH_HEADER,     // "siai_stamem\SMPT_02" at (370, 110)
  SUBST_PICT_CARD_PLACE,       // "stamen\SMBG_01" at both card places
  SUBST_PICT_TITLE_HITTER,     // "siai_stamem\Ko_Bpt" at (8, 70)
  SUBST_PICT_TITLE_DEFENCE,    // "siai_stamem\Ko_Fpt"
  SUBST_PICT_TITLE_PITCHER,    // "siai_stamem\Ko_Ppt"
  SUBST_PICT_TITLE_RUNNER,     // "siai_stamem\KO_RPT"
  SUBST_PICT_BENCH_COLUMNS,    // "siai_stamem\SMMN_02" at (418, 110)
  SUBST_PICT_BACKGROUND,       // "siai_stamem\Ko_bg" at (0, 0)
  SUBST_PICT_MESSAGE_BG1,      // "message\bg1": not drawn
  SUBST_PICT_MESSAGE_BG0,      // "message\bg0": frame 2 behind the assistant
  SUBST_PICTURES
};

// The record of the open window, in its client's user data.
struct SubstitutionWindow {
  WindowHolder* holder = nullptr;
  HWND frame = nullptr;
  HWND parent = nullptr;
  SubstData data;
  SubstWindowState state;
  SubstSituation situation;
  ButtonSet tabs[2];
  int tabsMade[2] = {};
  HWND ok = nullptr;
  HWND cancel = nullptr;
  Picture pictures[SUBST_PICTURES];
  PanelPictureSet cards;
  DibSurface surface;
  ImageView view{};
  HWND notice = nullptr;
  int closeResult = SUBSTITUTION_CLOSED_OTHERWISE;
  int pitches = 0;  // mode 3: pitches the current pitcher has thrown
  // The advice box's text, kept for tests (CP932).
  char adviceText[256] = {};
};

int Siai_RegisterSubstitutionClass();
// Opens the window for the side's players of the current match in the
// mode (0 pinch hitter, 1 pinch runner, 3 pitcher change, 4 defensive
// change) under parent, or brings an open one to the front. Calls time on
// a running match first. 0, or -1 (the holder's frame then null).
int Siai_OpenSubstitution(WindowHolder* holder, HWND parent, int side, int mode);
LRESULT CALLBACK Siai_SubstitutionWndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
SubstitutionWindow* Siai_SubstitutionOf(HWND client);
// The open window's record, or null.
SubstitutionWindow* Siai_OpenSubstitutionWindow();
// How the last window closed (SubstitutionClose).
int Siai_LastSubstitutionClose();
