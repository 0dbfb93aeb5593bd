// "［ 個人ミーティング ］" (menu 1110): the director talks with one player,
// with one club manager or with the whole squad. The mode menu offers the
// three; the player and manager modes list the people on the left and show
// the one under the pointer (or the one chosen) on the right, the player on
// a card of four pages. OK starts the meeting: a player meeting asks the
// topic his state gives and plays the answer the director picks; a manager
// may report a skill taught, trouble or just chat; the lecture lifts the
// squad. There is no working copy: every effect is written when it happens
// (rules in meeting_rules.h, scenes in meeting_scripts.h). The menu stays
// usable while the screen is open. The frame, the explanation, the day's
// command and the closing are the command scaffold's (command_screen.h).
#pragma once

#include "app/shell/button_set.h"
#include "app/shell/panels.h"
#include "app/shell/shell_globals.h"
#include "data/records.h"
#include "media/picture.h"
#include "screens/commands/command_screen.h"
#include "screens/commands/meeting_rules.h"
#include "screens/commands/meeting_scripts.h"

// The screen's pictures, in the order they are loaded.
enum MeetingPicture : int {
  MEETING_PICT_WALL = 0,     // "meeting\MT_WALL": the background
  MEETING_PICT_MANAGER_BG,   // "meeting\MTMANABG": behind the manager's card
  MEETING_PICT_PLAYER_BG,    // "meeting\MTSENSBG": behind the player's card
  MEETING_PICT_CARD_WINDOW,  // "meeting\CPWIN" (loaded, not drawn)
  MEETING_PICT_TABS,         // "meeting\CPTAG": 0-3 the pages, 4-7 the page shown
  MEETING_PICT_MODES,        // "meeting\MTBTN": mode k frames 4k + state
  MEETING_PICT_ICON,         // "meeting\MTICON" (loaded, not drawn)
  MEETING_PICT_POSITION,     // "meeting\POSCHIP"
  MEETING_PICT_BATTING,      // "meeting\BTCHIP"
  MEETING_PICT_PITCHING,     // "meeting\PTCHIP"
  MEETING_PICT_SB_BG,        // "meeting\SB_BG" (loaded, not drawn)
  MEETING_PICT_SLOT_PLATE,   // "conversion\CB_BTN" (loaded, not drawn)
  MEETING_PICT_FIGURES,      // "sebango\MANE_WINP" (loaded, not drawn)
  MEETING_PICT_SEX,          // "sebango\MG_PRTS": 0 male, 1 female
  MEETING_PICT_BLOOD,        // "sebango\BLOOD" (loaded, not drawn)
  MEETING_PICT_SIGN,         // "sebango\SEIZA" (loaded, not drawn)
  MEETING_PICT_MANAGER_CARD, // "sebango\MANE_WIN" (loaded, not drawn)
  MEETING_PICTURES
};

enum MeetingMode : int { MEETING_MODE_MENU = -1, MEETING_MODE_PLAYER = 0, MEETING_MODE_MANAGER, MEETING_MODE_SQUAD };
enum MeetingStage : int { MEETING_CHOOSING = 0, MEETING_FIRST_SCENE, MEETING_ANSWER_SCENE };

constexpr int MEETING_PLAYER_LIST = 8000;
constexpr int MEETING_MANAGER_LIST = 8010;
constexpr int MEETING_MODE_BUTTON = 160;  // the mode buttons' size
constexpr int MEETING_TAB_WIDTH = 56;
constexpr int MEETING_TAB_HEIGHT = 20;

// The screen's record, in its client window's user data.
struct MeetingState : CommandScreenState {
  Picture pictures[MEETING_PICTURES];
  PanelPictureSet managerPanel;
  PanelPictureSet playerPanel;
  ButtonSet modes;
  ButtonSet tabs;
  int mode = MEETING_MODE_MENU;
  int hoverButton = -1;
  int tab[3] = {0, 0, 0};  // tab[0]: the page of the player card
  int stage = MEETING_CHOOSING;
  int selected = -1;  // player index (mode 0) or manager index (mode 1)
  int hovered = -1;
  int topic = 0;
  HWND playerList = nullptr;
  HWND managerList = nullptr;
  // The running meeting: the answer and its judgement, the manager's scene.
  int answer = 0;
  MeetingResult result = MEETING_GOOD;
  MeetingManagerScene managerScene = MEETING_SMALL_TALK;
  int managerLine = 0;
  int lessonSkill = 0;
  int lessonPlayer = -1;
  MeetingLecture lecture{};
  MeetingScript script;
  MessageCast cast{};
};

int Meeting_Register();
// Opens the screen over the club's records, or shows the open one again.
// 0 / -1.
int Meeting_Create(WindowHolder* holder, HWND parent);
LRESULT CALLBACK Meeting_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
LRESULT Meeting_OnCommand(HWND window, WPARAM wparam, LPARAM lparam);
MeetingState* Meeting_StateOf(HWND client);

// Shows a built script of the meeting framed at the scenes' place (72,
// 115) with the player (%s1) and the manager (%m1) as participants (-1
// nobody), reply 132 to the owner, which is disabled meanwhile. 0.
int Meeting_ShowScene(HWND owner, int player, int manager, MeetingScript& script);

// The three runs of OK: the player meeting (topic, then on the reply the
// answer), the club-manager meeting and the squad lecture. -1 without a
// screen record.
int Meeting_ChoosePlayerTopic(HWND window, int player);
int Meeting_PlayAnswer(HWND window, int answer);
int Meeting_RunManagerMeeting(HWND window, int manager);
int Meeting_PlayLecture(HWND window);
