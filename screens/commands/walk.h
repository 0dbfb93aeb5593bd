// "［ 校内散策 ］" (menu 1190): the director walks the school. A map shows
// the ten places; choosing one lists the people met there today, with the
// card of the person under the pointer; OK talks with the chosen person (the
// day's director command is used then). The talk is a scene chosen from the
// person's scene set (walk_rules.h, walk_talk.h); a male student may be
// invited to join the club, and one who agrees joins when his answer has
// been read. The scene's end closes the walk. The frame, the explanation
// and the closing are the command scaffold's (command_screen.h); the walk
// does not refresh the information screens on closing, only after a
// student joined.
#pragma once

#include <cstdint>

#include "app/shell/button_set.h"
#include "app/shell/panels.h"
#include "app/shell/shell_globals.h"
#include "data/records.h"
#include "media/dib.h"
#include "media/picture.h"
#include "screens/commands/command_screen.h"
#include "screens/commands/walk_rules.h"
#include "screens/commands/walk_talk.h"

// The walk's pictures by index (13 to 16 are not used).
enum WalkPicture : int {
  WALK_PICT_WALL = 0,        // the whole background
  WALK_PICT_BUTTONS = 1,     // place buttons: place x 4 + 1 normal, + 2 hovered, + 3 selected
  WALK_PICT_MAP = 2,         // the school map at (274, 198)
  WALK_PICT_MAP_PART = 3,    // one place lit on the map
  WALK_PICT_PLACE = 4,       // the place's picture at (221, 9)
  WALK_PICT_PLACE_OVER = 5,  // its overlay in the place view
  WALK_PICT_WALL2 = 6,       // right of the person list at (186, 0)
  WALK_PICT_CARD_BOARD = 7,  // at (241, 191): 0 club player, 1 anyone else
  WALK_PICT_PERSON = 8,      // the person card board at (275, 245)
  WALK_PICT_NAME = 9,        // the name window at (275, 271)
  WALK_PICT_PLAYER_WIN = 10, // the player card window at (259, 250)
  WALK_PICT_TABS = 11,       // the player card's two tabs at (259, 210) and (315, 210)
  WALK_PICT_PLATE = 12,      // the chosen person's plate at (432, 20)
  WALK_PICT_MANAGER_WIN = 17,
  WALK_PICT_PORTRAIT_BG = 18,  // at (282, 296), frame 4
  WALK_PICT_STAFF = 19,        // staff plate: 0 principal, faculty head, teacher; 1 cook, nurse
  WALK_PICTURES = 20
};

constexpr int WALK_LIST_ID = 8000;
constexpr int WALK_PLACE_CHOSEN = 8100;  // posted to itself when a place is chosen
constexpr int WALK_LIST_WIDTH = 186;
constexpr int WALK_BUTTON_W = 80, WALK_BUTTON_H = 32;
constexpr int WALK_OK_X = 497, WALK_CANCEL_X = 567, WALK_BUTTON_Y = 427;

// The top-left corner of place p's button in the page.
POINT Walk_PlaceButton(int place);

struct WalkState : CommandScreenState {
  Picture pictures[WALK_PICTURES];
  PanelPictureSet managerCards, playerCards;
  ButtonSet places{}, tabs{};
  HWND list = nullptr;
  int selectedPlace = -1;
  int selectedTab = 0;
  int hoverPlace = -1;
  int viewKind = -1;  // -1 the map, else the category of the card shown
  int chosenCategory = -1;
  int chosenNumber = -1;
  int shownNumber = -1;
  const PlayerRecord* chosen = nullptr;  // the chosen person's record
  const PlayerRecord* shown = nullptr;   // the record whose card is shown
  WalkPlaces lists;
  int talkPhase = 0;
  int recruitResult = 0;
  WalkTalk talk;
};

int Walk_Register();
// Opens the walk over the game's records, or shows the open one; the talks
// read and use up the match orders' MatchSetup (null: no match talk). 0 / -1.
int Walk_Create(WindowHolder* holder, HWND parent, std::uint8_t* match_setup);
LRESULT CALLBACK Walk_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
LRESULT Walk_OnCommand(HWND window, WPARAM wparam, LPARAM lparam);
WalkState* Walk_StateOf(HWND client);

// The label drawer of the walk card and the recruiting list: at most 14
// bytes of text centred in (x + 26, bottom - 16)-(x + 114, bottom), grey one
// pixel to the right, then black (the name plate's look).
void Walk_DrawShadowText(DibSurface& surface, const char* text, int x, int bottom);

// The card label of a person category ("文化部" ...), CP932; null for none.
const char* Walk_CategoryLabel(int category);

// The four lines of a school person's card beside the portrait: the school
// year (a student) or the staff's role, the sex, the height and the weight;
// each a label and its value, CP932. Returns the number of lines (4).
constexpr int WALK_CARD_LINES = 4;
struct WalkCardLine {
  const char* label = nullptr;
  char value[24] = {};
};
int Walk_CardLines(const PlayerRecord& person, WalkCardLine (&out)[WALK_CARD_LINES]);

// The talk with the chosen person, by category (the walk's step 8).
void Walk_StartTalk(WalkState& s);
