// "［ ＯＢ ］" (menu 1160): on a day an alumnus visits, the director asks
// him one favour. "練習補助": he coaches one practice item of today's menu
// (the coaching bonus goes into the director's record at once, and a
// player practising the item may awaken a latent sense); "スキル判断": he
// looks at one player of the list and finds a skill in him (inherited from
// him or newly learned); "講習": he lectures the whole squad. Each favour
// is told in scenes of the message window that reply 132 (leading on to
// the outcome) and 204 (the outcome's scene: commit and close). Senses,
// skills and the lecture work on a copy of the players written back at
// 204. The frame, the explanation and the day's command are the command
// scaffold's (command_screen.h); closing refreshes nothing.
#pragma once

#include <memory>

#include "app/shell/button_set.h"
#include "app/shell/panels.h"
#include "app/shell/shell_globals.h"
#include "data/records.h"
#include "media/picture.h"
#include "screens/commands/command_screen.h"
#include "screens/commands/conv.h"
#include "screens/commands/ob_rules.h"

// The screen's pictures, in the order they are loaded.
enum ObPicture : int {
  OB_PICT_REQUESTS = 0,                          // "ob\Ob_ic0".."Ob_ic2": 練習補助, スキル判断, 講習
  OB_PICT_WALL = 3,                              // "ob\MT_WALL"
  OB_PICT_ITEMS = 4,                             // the 25 item buttons "ob\OB_Ric0a".."OB_Ric5b"
  OB_PICT_CATEGORY_BG = OB_PICT_ITEMS + 25,      // "ob\OB_mbg0".."OB_mbg5"
  OB_PICT_TABS = OB_PICT_CATEGORY_BG + 6,        // "ob\OB_Rtag0".."OB_Rtag5"
  OB_PICT_CARD_BG = OB_PICT_TABS + 6,            // "ob\MTSENSBG"
  OB_PICT_SKILL_HEADER,                          // "ob\ob_win1"
  OB_PICT_PLATE,                                 // "ob\CB_BTN"
  OB_PICT_PAGES,                                 // "ob\CPTAG": page i 2i, shown 2i + 1
  OB_PICT_SKILLS,                                // "sensyu_i\Sssn_aa"
  OB_PICTURES
};
static_assert(OB_PICTURES == 46);

// The alumnus' own panel's pictures.
enum ObInfoPicture : int {
  OB_INFO_PANEL = 0,  // "ob\ob_win2"
  OB_INFO_BATTING,    // "ob_i\Pmt_bt" (loaded, not drawn)
  OB_INFO_PITCHING,   // "ob_i\Pmt_pt" (loaded, not drawn)
  OB_INFO_POSITIONS,  // "ob_i\Pmt_pos" (loaded, not drawn)
  OB_INFO_METER,      // "ob_i\Ss02_mtr" (loaded, not drawn)
  OB_INFO_HANDS,      // "ob_i\Sspt_03"
  OB_INFO_MARKS,      // "ob_i\mark00" (loaded, not drawn)
  OB_INFO_TABS,       // "ob_i\cptag" (loaded, not drawn)
  OB_INFO_BACKDROP,   // "message\bg0" (loaded, not drawn)
  OB_INFO_SKILLS,     // "sensyu_i\Sssn_aa"
  OB_INFO_PICTURES
};

enum ObMode : int { OB_MODE_REQUEST = -1, OB_MODE_HELP = 0, OB_MODE_JUDGE = 1, OB_MODE_LECTURE = 2 };
// Where a request stands.
enum ObStage : int { OB_CHOOSING = 0, OB_LEAD_SCENE, OB_OUTCOME };

constexpr int OB_LIST = 8000;
constexpr int OB_COMMIT = 204;  // the outcome's scene ended: commit and close
constexpr int OB_REQUEST_SIZE = 100;
constexpr int OB_ITEM_WIDTH = 130;
constexpr int OB_ITEM_HEIGHT = 32;
constexpr int OB_TAB_WIDTH = 56;
constexpr int OB_TAB_HEIGHT = 24;
constexpr int OB_PAGE_WIDTH = 56;
constexpr int OB_PAGE_HEIGHT = 20;
constexpr int OB_PANEL_X = 204;
constexpr int OB_PANEL_Y = 214;

// A scene's script and its text buffers (entries point into texts). The
// message window reads it, and the cast, until the scene ends, which may be
// after the screen closed: the screen keeps both outside its record.
struct ObScript {
  ScriptEntry entries[CONV_MAX_LINES + 1]{};
  char texts[CONV_MAX_LINES][CONV_TEXT_SIZE]{};
  int count = 0;
};

// The screen's record, in its client window's user data.
struct ObState : CommandScreenState {
  Picture pictures[OB_PICTURES];
  PanelPictureSet playerPanel;
  Picture info[OB_INFO_PICTURES];
  PanelPictureSet obPanel;
  ButtonSet requests;
  ButtonSet categories;
  ButtonSet items;
  ButtonSet pages;
  int mode = OB_MODE_REQUEST;
  int stage = OB_CHOOSING;
  int category = 0;
  int item = -1;  // index in the category
  int page = -1;
  int hoverRequest = -1;
  int hoverItem = -1;
  int hoverPage = -1;
  int chosen = -1;   // the player judged (index in the club)
  int pointed = -1;  // the player under the pointer
  PlayerRecord* players = nullptr;  // the real 50
  SchoolRecord* school = nullptr;
  std::unique_ptr<PlayerRecord[]> copy;      // the working copy of all 50
  std::unique_ptr<PlayerRecord[]> original;  // the 50 as they were copied
  ObRecord* alumnus = nullptr;
  int count = 0;      // club players
  int todaySlot = 0;  // today's practice slot 1..5 (0: no practice day)
  HWND list = nullptr;
  // The outcome, for the scenes and the tests.
  int awakened = -1;  // the player whose sense awoke, -1 none
  int skill = 0;      // the skill the judgement found
  int lecturePlayer = -1;
  int lectureReaction = 0;
};

int Ob_Register();
// Opens the screen for the visiting alumnus (SystemRecord VisitingOb) over
// the real players and the school, or shows the open one again. -1 when
// the visitor's number is out of the table or his entry is empty.
int Ob_Create(WindowHolder* holder, HWND parent, PlayerRecord* players, SchoolRecord* school, ManagerRecord* managers,
              ObRecord* alumni);
LRESULT CALLBACK Ob_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
LRESULT Ob_OnCommand(HWND window, WPARAM wparam, LPARAM lparam);
ObState* Ob_StateOf(HWND client);

// Whether some player practises item `item` (index in the category) today;
// 0 yes, -1 no. Stores today's practice slot in the record.
int Ob_IsItemPractisedToday(HWND window, int category, int item);

// The scenes (-1 without a screen record or the person they need).
int Ob_SceneHelpAnswer(HWND window);
int Ob_SceneAwakening(HWND window, int player, int category);
int Ob_SceneJudgeRequest(HWND window);
int Ob_SceneSkillFound(HWND window, int skill);
int Ob_SceneNoSkill(HWND window);
int Ob_SceneLecture(HWND window);

// The navigator's line of an awakening: the family name, "くんの", the
// sense's name and "センスが覚醒しました！" (CP932, out: 256 bytes).
void Ob_AwakeningNotice(const PlayerRecord& p, int sense, char* out);
