// The rules of the practice menu screen "［ 練習メニュー ］", without windows.
//
// A player's entry of menu m (0..4: practice A, B, C, indoor, rain) holds a
// practice code 1..26, 0 for rest. The screen shows the 26 items in a
// display order grouped in six categories (batting, pitching, fielding,
// running, physical, other); an item can be chosen in a menu when the
// menu's permission for its code is not 0 and the club has unlocked the
// code. Players with the out-of-lineup byte (+78) set appear in no list and
// no count.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "data/records.h"

constexpr int RENSYU_MENUS = 5;
constexpr int RENSYU_CATEGORIES = 6;
constexpr int RENSYU_ITEMS = 26;        // display items 0..25
constexpr int RENSYU_CODES = 27;        // practice codes 0..26
constexpr int RENSYU_AUTO_BUTTONS = 5;  // four assignment rules and "all rest"
constexpr int RENSYU_ITEM_BUTTONS = 7;  // the most items of one category
constexpr int RENSYU_AUTO_REST = 4;

// Per menu and practice code: 0 the code cannot be chosen in the menu, 1 or
// 2 it can (when the club has unlocked it).
extern const std::uint8_t PracticeItemTable[RENSYU_MENUS][RENSYU_CODES];
// The practice code of each display item.
extern const std::uint8_t PracticeDisplayOrder[RENSYU_ITEMS];

// Display item -> code (-1 outside 0..25); code -> display item (-1 for 0
// and outside 1..26).
int Rensyu_ItemToCode(int item);
int Rensyu_CodeToItem(int code);
// The category of a display item, the first display item and the number of
// items of a category.
int Rensyu_CategoryOf(int item);
int Rensyu_FirstItem(int category);
int Rensyu_ItemsIn(int category);

// Category 2 (fielding) is not offered in the rain menu, nor the second
// AUTO button.
bool Rensyu_CategoryAllowed(int menu, int category);
bool Rensyu_AutoAllowed(int menu, int button);

enum RensyuItemLook : int { RENSYU_ITEM_NORMAL = 0, RENSYU_ITEM_CURRENT = 1, RENSYU_ITEM_UNAVAILABLE = 2 };

// What the screen is on: menu, category, current display item, and the
// item last current in each category.
struct RensyuSelection {
  int menu = 0;
  int category = 0;
  int item = 0;
  std::array<int, RENSYU_CATEGORIES> remembered{};
};

// The look of a display item in the selection's menu.
int Rensyu_ItemState(const RensyuSelection& sel, const SchoolRecord& school, int item);
bool Rensyu_ItemAvailable(int menu, const SchoolRecord& school, int item);
// The first available item of a category in the menu; the category's
// first item when none is.
int Rensyu_FirstAvailable(int menu, const SchoolRecord& school, int category);

// On opening: menu, category and item 0; every category remembers its
// first item available in menu 0.
RensyuSelection Rensyu_Open(const SchoolRecord& school);
// The switches; true when something changed. A menu without the current
// category goes to category 0 with its remembered item; an item left
// unavailable gives way to the category's first available one.
bool Rensyu_SwitchMenu(RensyuSelection& sel, const SchoolRecord& school, int menu);
bool Rensyu_SwitchCategory(RensyuSelection& sel, const SchoolRecord& school, int category);
// Item button `button` of the current category (0..6).
bool Rensyu_SelectButton(RensyuSelection& sel, const SchoolRecord& school, int button);
// The display item under item button `button` of the category, or -1.
int Rensyu_ItemOfButton(int category, int button);
// The item a category switch lands on: its remembered one, or its first
// available one when that is unavailable.
int Rensyu_LandingItem(const RensyuSelection& sel, const SchoolRecord& school, int category);

// ---- The players ----------------------------------------------------------------------

// Whether a player takes part at all (+78 = 0).
bool Rensyu_Listed(const PlayerRecord& p);
int Rensyu_Entry(const PlayerRecord& p, int menu);
void Rensyu_SetEntry(PlayerRecord& p, int menu, int code);
// The rest list (entry 0) and the list of a display item, as player
// indices of the first `count` players.
std::vector<int> Rensyu_RestList(const PlayerRecord* team, int count, int menu);
std::vector<int> Rensyu_ItemList(const PlayerRecord* team, int count, int menu, int item);
// Players on a display item, and in a category.
int Rensyu_PlayersOnItem(const PlayerRecord* team, int count, int menu, int item);
int Rensyu_PlayersInCategory(const PlayerRecord* team, int count, int menu, int category);

// The club's item of a menu (DirectorRecord +77 + menu) as a display item,
// -1 for none.
int Rensyu_ClubItem(const DirectorRecord& director, int menu);
// A club mark on item button `button`: taken only when the item is
// available and at least one listed player does it in the menu; then the
// director's code of the menu is written. true when taken.
bool Rensyu_MarkClub(const RensyuSelection& sel, const SchoolRecord& school, DirectorRecord& director,
                     const PlayerRecord* team, int count, int button);

// AUTO button 0..3 sets every player's entry of the menu by the four
// assignment rules, button 4 sends everybody to rest; players kept out get
// 0 in every case. The rules also fill each player's other menus where they
// hold no item yet (by the same rule where that menu allows it, else by the
// first), so that a day the weather or the ground moves to the indoor or
// the rain menu finds him on an item; entries already set stay.
void Rensyu_AutoAssign(PlayerRecord* team, int count, const SystemRecord& system, int menu, int button);

// ---- Drag and drop --------------------------------------------------------------------

enum RensyuDropPlace : int {
  RENSYU_DROP_ELSEWHERE = 0,
  RENSYU_DROP_ITEM_BUTTON,  // an item button of the current category
  RENSYU_DROP_CATEGORY_TAG,
  RENSYU_DROP_REST_LIST,
  RENSYU_DROP_ITEM_LIST,  // the item list on view
};

struct RensyuDrop {
  bool from_rest = false;  // the rows come from the rest list
  RensyuDropPlace place = RENSYU_DROP_ELSEWHERE;
  int tag = -1;                 // the category tag under the drop point
  bool same_list = false;       // dropped onto the list they came from
  bool item_available = false;  // the current item can be chosen
};

enum RensyuDropResult : int { RENSYU_MOVE_NONE = 0, RENSYU_MOVE_TO_ITEM, RENSYU_MOVE_TO_REST };

// Where dropped rows go: into the current item's list, into the rest list,
// or nowhere. Nothing goes into an unavailable current item.
RensyuDropResult Rensyu_DropRule(const RensyuDrop& drop, int current_category);

// Moves the selected rows of source (player indices) to the end of target,
// writes `code` into the menu entry of every player of the target and takes
// the moved rows out of the source.
void Rensyu_MoveRows(std::vector<int>& source, const std::vector<bool>& selected, std::vector<int>& target,
                     PlayerRecord* team, int menu, int code);

// ---- Category switching while dragging ------------------------------------------------

// The dwell counter: 0 not counting; it starts at 1 when the pointer comes
// onto an allowed tag other than the current category, moves on the same
// tag keep it, leaving the tags or the end of the drag stop it, and the
// fifth 50-ms tick switches.
struct RensyuDwell {
  std::uint8_t counter = 0;
  std::uint8_t pending = 0;
};
constexpr int RENSYU_DWELL_SWITCH = 5;

// The pointer over tag `tag` (-1 off the tags) during a drag.
void Rensyu_DwellMove(RensyuDwell& dwell, int menu, int current_category, int tag);
// One tick: true when the pending category is to become current now.
bool Rensyu_DwellTick(RensyuDwell& dwell, bool dragging, int current_category, int tag);

// ---- Cancel ---------------------------------------------------------------------------

struct RensyuBackup {
  std::uint16_t entries[RENSYU_MENUS][TEAM_PLAYERS] = {};
  std::uint8_t club[RENSYU_MENUS] = {};
};
void Rensyu_TakeBackup(RensyuBackup& backup, const PlayerRecord* team, const DirectorRecord& director);
void Rensyu_RestoreBackup(const RensyuBackup& backup, PlayerRecord* team, DirectorRecord& director);

// ---- The preview ----------------------------------------------------------------------

struct RensyuPreview {
  int sprite;  // sprite type of the practice scene's set
  int frame;
  int x, y;
};
RensyuPreview Rensyu_PreviewOf(int category, int n);
