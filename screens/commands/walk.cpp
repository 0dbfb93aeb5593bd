/*
 * Runs the school walk in one client window with two views: the map of places, and a place's list
 * of people with their cards. viewKind separates them, negative for the map. Walk_LoadArt makes
 * the day's people and place lists; a click on a place posts WALK_PLACE_CHOSEN, which fills the
 * list, and a click on a row sets chosen, which OK needs. Walk_StartTalk then sets talkPhase, and
 * from there COMMAND_OK carries the conversation's replies until EndTalk closes the walk. The
 * views keep pointers into the game's own records, so those arrays must stay in place while the
 * walk is open.
 */
#include "screens/commands/walk.h"
#include "screens/commands/walk.lines.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

#include "app/shell/cards.h"
#include "app/shell/frame.h"
#include "app/shell/info_refresh.h"
#include "app/shell/pvlist.h"
#include "data/alumni.h"
#include "data/game_state.h"
#include "data/school_people.h"
#include "media/display.h"
#include "media/game_sound.h"
#include "media/portrait.h"
#include "platform/cp932.h"
#include "platform/win_gdi.h"
#include "platform/win_user.h"
#include "screens/commands/walk_boys.h"
#include "screens/commands/walk_girls.h"
#include "screens/commands/walk_managers.h"
#include "screens/commands/walk_players.h"
#include "screens/commands/walk_canteen.h"
#include "screens/commands/walk_news.h"
#include "screens/commands/walk_teachers.h"

namespace walk {
namespace {

constexpr std::uint32_t kListStyle = 0x1201;
constexpr int kColumns[3] = {0, 71, 2};  // 背番号, name, 学年
constexpr int kMapX = 274, kMapY = 198;
constexpr int kPlaceX = 221, kPlaceY = 9;
constexpr int kTabX[2] = {259, 315};
constexpr int kTabY = 210, kTabW = 56, kTabH = 20;
// The person card's lines beside the portrait (the board at (275, 245) rules
// them every 22 pixels from its row 60); the grade plate stands at x 514.
constexpr int kCardLinesTop = 245 + 60 + 2, kCardLineHeight = 22;
constexpr int kCardLabelX = 275 + 108, kCardValueX = 275 + 156;

// The order must follow enum WalkPicture, because the enum value is the index. A null name is
// skipped when loading and leaves an empty picture, which Pic ignores.
const char* const kPictureNames[WALK_PICTURES] = {
    "walk\\KS_WALL.v12",     "walk\\KSBTN.v12",      "walk\\KSSCHOOL.v12", "walk\\KSSCPART.v12",
    "walk\\KSSCBG.v12",      "walk\\KSSCBGB.v12",    "walk\\KS_WALL2.v12", "walk\\KSABBG.v12",
    "walk\\KSNOB0.v12",      "walk\\KSNW.v12",       "meeting\\CPWIN.V12", "meeting\\CPTAG.V12",
    "conversion\\CB_BTN.V12", nullptr,               nullptr,              nullptr,
    nullptr,                 "sebango\\MANE_WIN.V12", "message\\bg0.v12",  "walk\\KSNM.v12"};

const CommandScreenSpec& Spec() { return *CommandScreen_Find(1190); }

// The downcast holds because NewState, handed to the scaffold in Walk_WndProc, makes a WalkState.
// Callers outside the screen must expect null, as the message handlers here do.
WalkState* StateOf(HWND client) { return static_cast<WalkState*>(CommandScreen_StateOf(client)); }

// Draws nothing when the picture has no data or the frame is out of range, so callers may pass a
// computed frame, or a place of -1, without testing it first.
void Pic(WalkState& s, int index, int x, int y, int frame) {
  const Picture& p = s.pictures[index];
  if (!p.data || frame < 0 || frame >= Pict_FrameCount(p)) return;
  Pict_DrawClipped(p, &s.view, &s.view, x, y, static_cast<std::uint16_t>(frame));
}

// Relies on the staff categories standing in one unbroken run from principal to nurse. Other code
// here also splits that run at WALK_CAT_TEACHER, so a new category must not be put between them
// carelessly.
bool IsStaff(int category) { return category >= WALK_CAT_PRINCIPAL && category <= WALK_CAT_NURSE; }

// The portrait set of a school person.
int PortraitKind(const PlayerRecord& p) {
  // Sex decides the set for a teacher alone; the principal and the faculty head get the man's set
  // and the cook and the nurse the woman's, whatever their record says. Students share the club
  // members' set, where DrawPortrait passes the sex separately.
  const int c = p.category;
  if (c == WALK_CAT_PRINCIPAL || c == WALK_CAT_FACULTY_HEAD) return PORTRAIT_MAN_SECOND_MOUTHS;
  if (c == WALK_CAT_TEACHER) return p.sex == 0 ? PORTRAIT_MAN_SECOND_MOUTHS : PORTRAIT_WOMAN;
  if (c == WALK_CAT_COOK || c == WALK_CAT_NURSE) return PORTRAIT_WOMAN;
  return PORTRAIT_CLUB_MEMBER;
}

// The face bytes are not in the order of the descriptor's fields: hair is face[1] and clothes
// face[2]. face[5] is not passed on.
void DrawPortrait(WalkState& s, const PlayerRecord& p, int x, int y) {
  PortraitDesc d;
  d.target = s.view;
  d.x = x;
  d.y = y;
  d.face = p.face[0];   // +51
  d.clothes = p.face[2];  // +53
  d.eyes = p.face[3];   // +54
  d.hair = p.face[1];   // +52
  d.mouth = p.face[4];  // +55
  d.accessory = p.face[6];  // +57
  d.kind = PortraitKind(p);
  d.sex = p.sex != 0 ? 1 : 0;
  Portrait_Compose(d);
}

// A manager met on the walk is a PlayerRecord copy whose index is her slot + 1. Index 1 gives
// managers[0]; index 0 gives slot -1 and so null. The result is the game's own record, not the
// copy.
const ManagerRecord* ManagerOf(const PlayerRecord& copy) {
  const int slot = copy.index - 1;
  if (slot < 0 || slot >= SCHOOL_MANAGERS) return nullptr;
  return &Game_State().managers[static_cast<std::size_t>(slot)];
}

// The card of the person shown.
void DrawCard(WalkState& s) {
  const PlayerRecord* p = s.shown;
  if (!p) return;
  HDC dc = s.surface.dc;
  // viewKind picks one of three layouts: the club player's panel with tabs, the manager's panel,
  // or the person card used for students and staff. It has to be set together with shown, or the
  // record is drawn in the wrong layout.
  if (s.viewKind == WALK_CAT_PLAYER) {
    Pic(s, WALK_PICT_PLAYER_WIN, 259, 250, s.selectedTab);
    // Frames 0 and 1 are the plain tabs and 4 and 5 the selected ones. With tab 1 selected the
    // loop draws frame 0, then frame 5.
    for (int tab = 0; tab < 2; ++tab) Pic(s, WALK_PICT_TABS, kTabX[tab], kTabY, tab + (tab == s.selectedTab ? 4 : 0));
    PlayerPanel_Draw(s.list, dc, s.view, 258, 230, *p, s.playerCards, s.selectedTab, 0, 0);
    return;
  }
  if (s.viewKind == WALK_CAT_MANAGER) {
    Pic(s, WALK_PICT_MANAGER_WIN, 275, 271, 0);
    if (const ManagerRecord* m = ManagerOf(*p)) ManagerPanel_Draw(dc, s.view, 275, 271, *m, s.managerCards);
    return;
  }
  Pic(s, WALK_PICT_PERSON, 275, 245, 0);
  // The name window has one frame each for places 0 and 1 and shares frame 2 among the rest, so
  // place 7 draws frame 2.
  Pic(s, WALK_PICT_NAME, 275, 271, std::min(s.selectedPlace < 0 ? 0 : s.selectedPlace, 2));
  Card_DrawNamePlate(s.surface, p, nullptr, 275, 291);
  if (const char* label = Walk_CategoryLabel(p->category)) Walk_DrawShadowText(s.surface, label, 432, 291);
  // Staff get a plate telling school staff from workers; students get their badges instead.
  if (IsStaff(p->category)) {
    Pic(s, WALK_PICT_STAFF, 395, 270, p->category <= WALK_CAT_TEACHER ? 0 : 1);
  } else {
    Card_DrawBadges(s.view, *p, 394, 320, CARD_BADGES_PLATE);
  }
  Pic(s, WALK_PICT_PORTRAIT_BG, 282, 296, 4);
  DrawPortrait(s, *p, 282, 296);
  // The four lines of the board's right side.
  WalkCardLine lines[WALK_CARD_LINES];
  const int n = Walk_CardLines(*p, lines);
  for (int i = 0; i < n; ++i) {
    // With a first row at 307 the four lines start at 307, 329, 351 and 373.
    const int top = kCardLinesTop + i * kCardLineHeight;
    Card_DrawNamePlate(dc, lines[i].label, RECT{kCardLabelX, top, kCardLabelX + 44, top + kCardLineHeight}, 12,
                       PALETTERGB(0, 0, 0));
    Card_DrawNamePlate(dc, lines[i].value, RECT{kCardValueX, top, kCardValueX + 80, top + kCardLineHeight}, 12,
                       PALETTERGB(0, 0, 0));
  }
}

// The chosen person's plate at the top right.
void DrawChosen(WalkState& s) {
  // This plate follows chosen, not shown, so it keeps telling whom OK will talk to while the
  // pointer moves over other rows.
  const PlayerRecord* p = s.chosen;
  if (!p) return;
  Pic(s, WALK_PICT_PLATE, 432, 20, 1);
  if (s.chosenCategory == WALK_CAT_MANAGER) {
    Card_DrawNamePlate(s.surface, nullptr, ManagerOf(*p), 432, 40);
    return;
  }
  Card_DrawNamePlate(s.surface, p, nullptr, 432, 40);
  if (IsStaff(s.chosenCategory)) {
    Pic(s, WALK_PICT_STAFF, 552, 20, s.chosenCategory <= WALK_CAT_TEACHER ? 0 : 1);
  } else {
    Card_DrawBadges(s.view, *p, 432, 40, s.chosenCategory == WALK_CAT_PLAYER ? CARD_BADGES_BOTH : CARD_BADGES_PLATE);
  }
}

// Repaints the whole page from back to front, so each picture must come after the one it lies on.
// The final InvalidateRect asks for no background erase, since the page covers the client area by
// itself.
void Walk_Redraw(HWND client, WalkState& s) {
  if (s.viewKind < 0) {
    Pic(s, WALK_PICT_WALL, 0, 0, 0);
    Pic(s, WALK_PICT_MAP, kMapX, kMapY, 0);
    // The hovered place wins over the selected one for the lit part of the map and the place
    // picture; with neither, both are left out.
    const int lit = s.hoverPlace >= 0 ? s.hoverPlace : s.selectedPlace;
    if (lit >= 0) {
      Pic(s, WALK_PICT_MAP_PART, kMapX, kMapY, lit);
      Pic(s, WALK_PICT_PLACE, kPlaceX, kPlaceY, lit);
    }
    for (int p = 0; p < WALK_PLACES; ++p) {
      // For the button itself the selected state wins over the hovered one. Each place owns four
      // frames, so place 3 selected uses 3 * 4 + 3 = 15, and hovered 14.
      const int state = p == s.selectedPlace ? 3 : p == s.hoverPlace ? 2 : 1;
      const POINT at = Walk_PlaceButton(p);
      Pic(s, WALK_PICT_BUTTONS, at.x, at.y, p * 4 + state);
    }
  } else {
    Pic(s, WALK_PICT_WALL2, WALK_LIST_WIDTH, 0, 0);
    Pic(s, WALK_PICT_CARD_BOARD, 241, 191, s.viewKind == WALK_CAT_PLAYER ? 0 : 1);
    Pic(s, WALK_PICT_PLACE, kPlaceX, kPlaceY, s.selectedPlace);
    Pic(s, WALK_PICT_PLACE_OVER, kPlaceX, kPlaceY, s.selectedPlace);
    DrawCard(s);
    DrawChosen(s);
  }
  InvalidateRect(client, nullptr, FALSE);
}

// Turns a place list's id into a record: ids below WALK_PLAYER_ID index the school people, and the
// rest index the team after subtracting it, so WALK_PLAYER_ID itself is team[0]. Ids outside 0 to
// WALK_PERSON_IDS - 1 give null.
const PlayerRecord* Record(int id) {
  GameState& g = Game_State();
  if (id < 0 || id >= WALK_PERSON_IDS) return nullptr;
  if (id < WALK_PLAYER_ID) return &g.kounai[static_cast<std::size_t>(id)];
  return &g.team[static_cast<std::size_t>(id - WALK_PLAYER_ID)];
}

// Rebuilds the list from nothing for selectedPlace, which must be 0 or higher because it indexes
// the place lists unchecked; the WALK_PLACE_CHOSEN handler tests it first. The list stays hidden
// while columns and rows are exchanged.
void Walk_FillPersonList(WalkState& s) {
  ShowWindow(s.list, SW_HIDE);
  int columns = 0;
  Pvlist_GetColumnCount(s.list, &columns);
  while (columns-- > 0) Pvlist_RemoveColumn(s.list, 0);
  // Columns are removed at index 0 over and over because the others move up, while rows go from
  // the last to the first. Both must be gone here, or the new ones would be added behind the old.
  for (int id : kColumns) Pvlist_AddColumn(s.list, id, 1);
  Pvlist_SetFrozenColumns(s.list, 3);
  int rows = 0;
  Pvlist_GetRowCount(s.list, &rows);
  while (rows-- > 0) Pvlist_RemoveRow(s.list, rows);
  // The count is also capped at WALK_PLACE_ROOM, so a place with more people than room does not
  // read past its row of ids.
  const int place = s.selectedPlace;
  for (int k = 0; k < s.lists.count[place] && k < WALK_PLACE_ROOM; ++k) {
    const PlayerRecord* p = Record(s.lists.list[place][k]);
    if (!p || Player_Absent(*p)) continue;
    // The row is given the address of the game's record, not of a local copy. RowRecord hands it
    // back as the source, and Walk_StartTalk later finds a club player by where that address lies
    // in the team.
    Pvlist_AddRow(s.list, p, sizeof(PlayerRecord));
  }
  Pvlist_Relayout(s.list, 1);
  ShowWindow(s.list, SW_SHOW);
}

// Looks up the selected row for a click and the row under the cursor for a hover. Null means no
// such row or a failed lookup, and callers then leave the state as it is.
const PlayerRecord* RowRecord(HWND list, bool selected) {
  int row = -1;
  if (selected) {
    Pvlist_GetSelectedRow(list, &row);
  } else {
    Pvlist_GetCursorRow(list, &row);
  }
  PvlistRow entry;
  if (row < 0 || Pvlist_GetRow(list, row, &entry) != 0) return nullptr;
  return static_cast<const PlayerRecord*>(entry.source);
}

// Clears the choice as well as the view. If chosen stayed set, the first mouse move in the next
// place would bring back the card of the person from the place before. hoverPlace and selectedTab
// are kept.
void BackToMap(HWND client, WalkState& s) {
  ShowWindow(s.list, SW_HIDE);
  s.viewKind = -1;
  s.chosenCategory = -1;
  s.chosenNumber = -1;
  s.shownNumber = -1;
  s.selectedPlace = -1;
  s.chosen = nullptr;
  s.shown = nullptr;
  ShowWindow(s.ok, SW_HIDE);
  Walk_Redraw(client, s);
}

// Prepares the day's people, then the pictures, buttons and list, and draws the map. Returns -1 at
// the first failure, leaving what was loaded so far to Release.
int Walk_LoadArt(HWND client, WalkState& s) {
  GameState& g = Game_State();
  s.view = Dib_GetPageView(s.surface, 0);
  // The people of today's walk.
  Walk_CopyManagers(g.kounai, g.school, g.managers.data());
  Gen_GenerateKounai(g.kounai, g.school, kKounaiSchoolWalk);
  const WalkDay day = Walk_MakeDay(g.system, g.schedule, g.school);
  // The day is worked out before the candidates and place lists that depend on it, and
  // Walk_FillPlaces comes last because it reads the people made above.
  Walk_RefillCandidates(g.kounai, g.school, g.director, day);
  Walk_BuildPlaceLists(s.lists, day);
  const WalkWorld world{&g.kounai, g.team.data(), &g.school, g.managers.data()};
  Walk_FillPlaces(s.lists, world, day);

  for (int i = 0; i < WALK_PICTURES; ++i) {
    if (kPictureNames[i] && Pict_Load(s.pictures[i], kPictureNames[i], nullptr) != 0) return -1;
  }
  if (PlayerPanel_LoadPictures(s.playerCards) != 0 || ManagerPanel_LoadPictures(s.managerCards) != 0) return -1;
  if (ButtonSet_Create(&s.places, WALK_PLACES, client) != 0 || ButtonSet_Create(&s.tabs, 2, client) != 0) return -1;
  for (int p = 0; p < WALK_PLACES; ++p) {
    const POINT at = Walk_PlaceButton(p);
    // Each button is added under its place number, so the hit test's result is used directly as a
    // place. The tabs below work the same way.
    ButtonSet_Add(&s.places, at.x, at.y, WALK_BUTTON_W, WALK_BUTTON_H, static_cast<std::uint16_t>(p), 0, 0, 0);
  }
  for (int t = 0; t < 2; ++t)
    ButtonSet_Add(&s.tabs, kTabX[t], kTabY, kTabW, kTabH, static_cast<std::uint16_t>(t), 0, 0, 0);
  ButtonSet_Select(&s.places, -1, nullptr);
  ButtonSet_Select(&s.tabs, -1, nullptr);
  RECT area{};
  GetClientRect(client, &area);
  if (Pvlist_Create(&s.list, WS_CHILD, kListStyle, 0, 0, WALK_LIST_WIDTH, area.bottom, client, WALK_LIST_ID, 0, 3,
                    client) != 0) {
    return -1;
  }
  if (CommandScreen_MakeButtons(client, s, WALK_OK_X, WALK_CANCEL_X, WALK_BUTTON_Y) != 0) return -1;
  // OK stays hidden until a row is clicked, since there is nobody to talk to before that.
  ShowWindow(s.ok, SW_HIDE);
  Pic(s, WALK_PICT_WALL, 0, 0, 0);
  Walk_Redraw(client, s);
  return 0;
}

// Undoes what Walk_LoadArt loaded, and may meet pictures that were not loaded when it stopped
// halfway. The list needs no call here: it is a child window, and Windows destroys it with its
// parent.
void Release(CommandScreenState* base) {
  auto* s = static_cast<WalkState*>(base);
  for (Picture& p : s->pictures) Pict_Free(p);
  PlayerPanel_FreePictures(s->playerCards);
  ManagerPanel_FreePictures(s->managerCards);
  ButtonSet_Destroy(&s->places);
  ButtonSet_Destroy(&s->tabs);
}

// The screen's record, made with its client window.
CommandScreenState* NewState() { return new (std::nothrow) WalkState; }

// On the map a redraw happens when the hovered place changes, not on each move. In a place view a
// move reaching the client means the pointer has left the list, a child window with its own mouse
// messages, so the card goes back from the hovered person to the chosen one.
void Walk_OnMouseMove(HWND client, WalkState& s, POINT pt) {
  if (s.viewKind < 0) {
    const int hit = ButtonSet_HitTest(&s.places, pt, nullptr);
    if (hit == s.hoverPlace) return;
    s.hoverPlace = hit;
    Walk_Redraw(client, s);
    return;
  }
  if (s.chosen && s.shown != s.chosen) {
    s.shown = s.chosen;
    s.shownNumber = s.chosenNumber;
    s.viewKind = s.chosenCategory;
    Walk_Redraw(client, s);
  }
}

// Clicks are ignored during a talk. On the map the place is stored first and the view changes when
// the posted WALK_PLACE_CHOSEN is handled; in a place view the tabs react while a club player's
// card is shown.
void Walk_OnLButtonDown(HWND client, WalkState& s, POINT pt) {
  if (s.talkPhase != 0) return;
  if (s.viewKind < 0) {
    const int hit = ButtonSet_HitTest(&s.places, pt, nullptr);
    if (hit < 0 || hit == s.selectedPlace) return;
    Snd_PlaySe(0);
    s.selectedPlace = hit;
    PostMessageA(client, WM_COMMAND, WALK_PLACE_CHOSEN, 0);
    return;
  }
  if (s.viewKind == WALK_CAT_PLAYER && s.shown) {
    const int tab = ButtonSet_HitTest(&s.tabs, pt, nullptr);
    if (tab < 0 || tab == s.selectedTab) return;
    s.selectedTab = tab;
    Walk_Redraw(client, s);
  }
}

// The end of a talk: a student who agreed joins, then the walk closes.
void EndTalk(HWND client, WalkState& s) {
  // chosenNumber counts from 1 and Gen_JoinClub gets a number from 0, so person 5 goes in as 4.
  // The join is made before Frame_Close because it still reads the screen's state.
  if (s.recruitResult == WALK_JOINS) {
    GameState& g = Game_State();
    Gen_JoinClub(g.team.data(), g.kounai, g.school, s.chosenNumber - 1);
    Info_RefreshAll();
  }
  Frame_Close(GetParent(client));
}

}  // namespace
}  // namespace walk

// Two columns of five places, 40 pixels apart: 0 to 4 stand at x 190, 5 to 9 at x 552. Place 7
// gives (552, 208 + 40 * 2) = (552, 288).
POINT Walk_PlaceButton(int place) {
  return POINT{place < 5 ? 190 : 552, 208 + 40 * (place % 5)};
}

// The table is indexed by category, so its order is bound to the category values. The first two
// entries have no label and give null, as does a category outside 0 to 15; callers must test for
// that.
const char* Walk_CategoryLabel(int category) {
  static const char* const kLabels[16] = {nullptr,    nullptr,      "文化部", "なし",   "文化部", "なし",
                                          "陸上部",   "サッカー部", "柔道部", "水泳部", "新聞部", "校長",
                                          "野球部長", "教師",       "学食",   "保健医"};
  if (category < 0 || category >= 16 || !kLabels[category]) return nullptr;
  return Sj(kLabels[category]);
}

void Walk_DrawShadowText(DibSurface& surface, const char* text, int x, int bottom) {
  if (!text) return;
  // At most 14 bytes, never ending inside a double-byte character.
  char shown[15] = {};
  // Seven double-byte characters fill the 14 bytes exactly. After 13 single bytes a double-byte
  // character no longer fits, so the loop stops at 13. A lead byte at the very end of the text is
  // dropped too. The fifteenth byte of shown stays zero and ends the string.
  int n = 0;
  while (text[n] && n < 14) {
    const auto c = static_cast<unsigned char>(text[n]);
    // These are the lead byte ranges of CP932. Half-width katakana, 0xA1 to 0xDF, lie between them
    // and count as one byte.
    const bool lead = (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
    if (lead && (n + 1 >= 14 || !text[n + 1])) break;
    n += lead ? 2 : 1;
  }
  std::memcpy(shown, text, static_cast<std::size_t>(n));
  Card_DrawNamePlate(surface.dc, shown, RECT{x + 26, bottom - 16, x + 114, bottom}, 12, PALETTERGB(0, 0, 0));
}

// Fills every line and so returns the full count. Values are cut to the 24-byte buffer by
// snprintf, while labels are just pointed to and must outlive the lines.
int Walk_CardLines(const PlayerRecord& person, WalkCardLine (&out)[WALK_CARD_LINES]) {
  const bool staff = walk::IsStaff(person.category);
  const bool female = person.sex != 0;
  out[0].label = staff ? kLineCardRoleLabel : kLineCardYearLabel;
  if (staff) {
    std::snprintf(out[0].value, sizeof out[0].value, "%s",
                  person.category <= WALK_CAT_TEACHER ? kLineCardStaff : kLineCardWorker);
  } else {
    // Player_Year counts from 0, so a first-year student has 0 and the card shows 1.
    std::snprintf(out[0].value, sizeof out[0].value, kLineCardYear, static_cast<int>(Player_Year(person)) + 1);
  }
  out[1].label = kLineCardSexLabel;
  std::snprintf(out[1].value, sizeof out[1].value, "%s",
                staff ? (female ? kLineCardWoman : kLineCardMan) : (female ? kLineCardGirl : kLineCardBoy));
  out[2].label = kLineCardHeightLabel;
  std::snprintf(out[2].value, sizeof out[2].value, kLineCardHeight, Player_HeightCm(person));
  out[3].label = kLineCardWeightLabel;
  std::snprintf(out[3].value, sizeof out[3].value, kLineCardWeight, Player_WeightKg(person));
  return WALK_CARD_LINES;
}

WalkState* Walk_StateOf(HWND client) { return walk::StateOf(client); }

// Takes the class name from the same spec that Walk_Create opens with, so it has to succeed before
// the first walk is opened. Returns 0, or -1 when Windows refuses the class, as it does for a
// second registration of the same name.
int Walk_Register() {
  WNDCLASSA wc{};
  wc.style = CS_BYTEALIGNCLIENT | CS_PARENTDC;
  wc.lpfnWndProc = Walk_WndProc;
  wc.hInstance = DisplayInfo.instance;
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.lpszClassName = walk::Spec().class_name;
  return RegisterClassA(&wc) ? 0 : -1;
}

namespace walk {
namespace {
std::uint8_t* g_match_setup = nullptr;  // the match orders' MatchSetup, given by the opener
}  // namespace
}  // namespace walk

int Walk_Create(WindowHolder* holder, HWND parent, std::uint8_t* match_setup) {
  // The pointer is kept, not the data behind it, and is read when a talk starts. The caller's
  // buffer must therefore live as long as the walk.
  walk::g_match_setup = match_setup;
  return CommandScreen_Open(
      walk::Spec(), holder, parent,
      [](HWND client, CommandScreenState& base, void*) {
        return walk::Walk_LoadArt(client, static_cast<WalkState&>(base));
      },
      nullptr);
}

// Starts from an empty WalkTalk so nothing is carried over, sets what every talk shares, then lets
// the chosen category decide who is cast and which talk runs.
void Walk_StartTalk(WalkState& s) {
  GameState& g = Game_State();
  WalkTalk& t = s.talk;
  t = WalkTalk{};
  t.window = s.list ? GetParent(s.list) : nullptr;
  t.day = Walk_MakeDay(g.system, g.schedule, g.school);
  t.place = s.selectedPlace;
  t.school = &g.school;
  t.managers = g.managers.data();
  t.director = &g.director;
  t.match_setup = walk::g_match_setup;
  const int category = s.chosenCategory;
  // Numbers of school people count from 1, so number 1 is kounai[0]. Categories below 2 are left
  // out here; players and managers are found in their own cases.
  if (category >= 2 && category <= WALK_CAT_NURSE && s.chosenNumber >= 1 && s.chosenNumber <= KOUNAI_PEOPLE) {
    t.number = s.chosenNumber;
    t.person = &g.kounai[static_cast<std::size_t>(s.chosenNumber - 1)];
  }
  s.recruitResult = 0;
  switch (category) {
    case WALK_CAT_PLAYER:
      // The chosen record is his in the club's players.
      if (s.chosen >= g.team.data() && s.chosen < g.team.data() + TEAM_PLAYERS) {
        t.player = static_cast<int>(s.chosen - g.team.data());
        t.person = &g.team[static_cast<std::size_t>(t.player)];
      }
      Walk_TalkPlayer(t);
      break;
    case WALK_CAT_MANAGER:
      // The walk's copy of a manager carries her index + 1.
      if (s.chosen && s.chosen->index >= 1 && s.chosen->index <= SCHOOL_MANAGERS) t.manager = s.chosen->index - 1;
      Walk_TalkManager(t);
      break;
    case WALK_CAT_NEWSPAPER:
      t.players = g.team.data();
      Walk_TalkNewspaper(t);
      break;
    case WALK_CAT_PRINCIPAL:
    case WALK_CAT_FACULTY_HEAD:
    case WALK_CAT_TEACHER:
      t.person = nullptr;  // the staff are not cast: the students picked start at the first slot
      Walk_TalkTeacher(t);
      break;
    case WALK_CAT_COOK:
      t.person = nullptr;
      t.people = &g.kounai;
      Walk_TalkCanteen(t);
      break;
    case WALK_CAT_NURSE:
      t.person = nullptr;
      Walk_TalkNurse(t);
      break;
    default:
      {
        // Student categories are passed on counted from 0, so category 4 becomes 2. A result of 0
        // or more means an invitation is being offered, and it selects the student's words should
        // the director decide against it; -1 leaves recruitResult at 0.
        const int value = Walk_TalkStudent(t, category - 2);
        if (value >= 0) s.recruitResult = value;
      }
      break;
  }
  // From here COMMAND_OK is taken as a reply of the conversation, and the list, the places and
  // cancel are ignored.
  s.talkPhase = 1;
}

// The scaffold sees each command first and the switch gets what it leaves. talkPhase decides the
// rest: 0 while browsing, 1 while a talk is on.
LRESULT Walk_OnCommand(HWND window, WPARAM wparam, LPARAM) {
  WalkState* s = walk::StateOf(window);
  if (!s) return -1;
  const int id = LOWORD(wparam);
  if (CommandScreen_OnCommon(window, *s, id)) return 0;
  switch (id) {
    case WALK_LIST_ID:
      if (s->talkPhase != 0) return 0;
      if (HIWORD(wparam) == PVN_HOVER) {
        // A hover changes the card shown and leaves chosen alone; a click below sets both and
        // brings up OK.
        if (const PlayerRecord* p = walk::RowRecord(s->list, false)) {
          s->shown = p;
          s->shownNumber = p->index;
          s->viewKind = p->category;
          walk::Walk_Redraw(window, *s);
        }
      } else if (HIWORD(wparam) == PVN_CLICK) {
        if (const PlayerRecord* p = walk::RowRecord(s->list, true)) {
          s->chosen = p;
          s->chosenNumber = p->index;
          s->chosenCategory = p->category;
          s->shown = p;
          s->shownNumber = p->index;
          s->viewKind = p->category;
          walk::Walk_Redraw(window, *s);
          EnableWindow(s->ok, TRUE);
          ShowWindow(s->ok, SW_SHOW);
        }
      }
      return 0;
    case WALK_PLACE_CHOSEN:
      if (s->selectedPlace < 0 || s->talkPhase != 0) return 0;
      // A value of 0 is enough to leave the map view. With shown null no card is drawn until the
      // pointer reaches a row.
      s->viewKind = 0;
      s->shown = nullptr;
      s->shownNumber = -1;
      walk::Walk_Redraw(window, *s);
      walk::Walk_FillPersonList(*s);
      return 0;
    case COMMAND_OK:
      if (s->talkPhase == 0) {
        if (!s->chosen) return 0;
        // Reached with a person chosen, so an OK without one does not go through AcceptOk. The
        // controls are disabled before the talk starts so the choice cannot change under it.
        CommandScreen_AcceptOk(*s);
        EnableWindow(s->list, FALSE);
        EnableWindow(s->ok, FALSE);
        EnableWindow(s->cancel, FALSE);
        Walk_StartTalk(*s);
        return 0;
      }
      // The reply of the conversation window.
      switch (HIWORD(wparam)) {
        case 1:
          s->recruitResult = Walk_AskToJoin(s->talk);
          break;
        case 2:
          Walk_RecruitDeclined(s->talk, s->recruitResult);
          // Until now this held the number of the student's reply, which shares the field with the
          // join answer. It is cleared so EndTalk cannot take it for WALK_JOINS.
          s->recruitResult = 0;
          break;
        default:
          walk::EndTalk(window, *s);
          break;
      }
      return 0;
    case COMMAND_CANCEL:
      if (s->talkPhase != 0) return 0;
      // Cancel steps back one level: from a place to the map, and from the map out of the walk.
      if (s->viewKind < 0) {
        Snd_PlaySe(0);
        Frame_Close(GetParent(window));
      } else {
        Snd_PlaySe(0);
        walk::BackToMap(window, *s);
      }
      return 0;
    default:
      return DefWindowProcA(window, WM_COMMAND, wparam, 0);
  }
}

LRESULT CALLBACK Walk_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_MOUSEMOVE:
      if (WalkState* s = walk::StateOf(window)) {
        // Mouse coordinates are signed 16-bit values, so they go through short to keep a negative
        // position negative.
        walk::Walk_OnMouseMove(window, *s,
                               POINT{static_cast<short>(LOWORD(lparam)), static_cast<short>(HIWORD(lparam))});
      }
      return 0;
    case WM_LBUTTONDOWN:
      if (WalkState* s = walk::StateOf(window)) {
        walk::Walk_OnLButtonDown(window, *s,
                                 POINT{static_cast<short>(LOWORD(lparam)), static_cast<short>(HIWORD(lparam))});
      }
      return 0;
    case WM_COMMAND:
      return Walk_OnCommand(window, wparam, lparam);
    default:
      // NewState and Release go along with each message because the scaffold makes and frees the
      // screen's record itself.
      return CommandScreen_DefaultProc(window, message, wparam, lparam, &walk::NewState, &walk::Release);
  }
}
