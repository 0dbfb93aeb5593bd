/*
 * Generates the year's newcomers and shows them in a framed window with a player tab and a manager
 * tab. Newbuin_Create takes the intake first and builds the window afterwards; WM_CREATE allocates
 * the NewbuinState and hangs it on the client window, where the handlers find it. Drawing goes to
 * an off-screen page: a click on a tab or a row changes that page and invalidates the client, and
 * WM_PAINT puts the page on the screen. WM_DESTROY frees the state and, unless all screens are
 * closing, requests the morning scene, as do the paths where no window can be made.
 */
#include "screens/season_frame/newbuin.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "app/shell/cards.h"
#include "app/shell/command_enable.h"
#include "app/shell/frame.h"
#include "app/shell/icon_window.h"
#include "app/shell/menu_window.h"
#include "app/shell/pvlist.h"
#include "app/shell/scene_ids.h"
#include "app/shell/screen_holders.h"
#include "app/shell/screen_host.h"
#include "data/gen_players.h"
#include "data/gen_staff.h"
#include "media/display.h"
#include "media/game_sound.h"
#include "media/gdi_draw.h"
#include "media/palette.h"
#include "media/portrait.h"
#include "media/random.h"
#include "media/text_draw.h"
#include "platform/cp932.h"
#include "platform/win_gdi.h"
#include "platform/win_user.h"
#include "screens/page_paint.h"
#include "screens/season_frame/newbuin.lines.h"
#include "season/training/practice_advice.h"

namespace newbuin {
namespace {

constexpr int kFrameWidth = 526;
constexpr int kFrameHeight = 481;
constexpr std::uint32_t kFrameFlags = 0x620000;
constexpr DWORD kFrameStyle = 0x44000000;  // child, clipping its siblings
constexpr int kScreenIndex = 51;
constexpr int kListWidth = 186;
constexpr std::uint32_t kPlayersStyle = 0x1A01;
constexpr std::uint32_t kManagersStyle = 0x1201;
// The panel starts where the 186-pixel list ends. The tabs sit above it, covering x from 186 to
// 286 and from 286 to 386.
constexpr int kPanelX = 186, kPanelY = 32;
constexpr int kTabWidth = 100, kTabHeight = 23;
constexpr int kCardX = 220, kCardY = 232;
constexpr int kCommentLeft = 202, kCommentTop = 98, kCommentRight = 509, kCommentBottom = 181;
constexpr int kCommentTextY = 100, kCommentTextWidth = 305, kCommentTextHeight = 16;
constexpr int kReturnX = 450, kReturnY = 427;

// Entry i is loaded into pictures[i], so this order must match the NEWBUIN_ slot constants passed
// to Draw.
const char* const kPictureNames[NEWBUIN_PICTURES] = {
    "newbuin\\NEWBUINWALL.v12", "newbuin\\SENSHUBG.v12", "newbuin\\MANAGERBG.v12", "sebango\\TAGBTN.V12",
    "meeting\\BTCHIP.V12",      "meeting\\PTCHIP.V12",   "sensyu_i\\Sspt_03.v12",  "newbuin\\SENSHUBG1.v12",
    "sebango\\BLOOD.V12",       "sebango\\SEIZA.V12",    "meeting\\POSCHIP.V12",   "message\\bg0.v12",
};

// The position matters: a boys' school draws from 0 to 8 only, so the last line is kept for other
// schools.
const char* const kPlayerComments[NEWBUIN_PLAYER_COMMENTS] = {
    kLinePlayer0, kLinePlayer1, kLinePlayer2, kLinePlayer3, kLinePlayer4,
    kLinePlayer5, kLinePlayer6, kLinePlayer7, kLinePlayer8, kLinePlayer9,
};
// The position decides who can say a line: 0 to 5 come up only outside boys' schools, 11 to 16
// only in boys' schools, and 6 to 10 in both. Moving a line can change its group.
const char* const kManagerComments[NEWBUIN_MANAGER_COMMENTS] = {
    kLineManager0,  kLineManager1,  kLineManager2,  kLineManager3,  kLineManager4,  kLineManager5,
    kLineManager6,  kLineManager7,  kLineManager8,  kLineManager9,  kLineManager10, kLineManager11,
    kLineManager12, kLineManager13, kLineManager14, kLineManager15, kLineManager16,
};

HWND FrameOf(HWND client) { return GetParent(client); }

// A slot without loaded data is skipped. The page is both the target and the clipping area.
void Draw(const NewbuinState& s, int slot, int x, int y, int frame) {
  const Picture& p = s.pictures[slot];
  if (p.data) Pict_DrawClipped(p, &s.view, &s.view, x, y, frame);
}

// --- Lists ---------------------------------------------------------------------------

int FillList(HWND grid, const int (&columns)[3]) {
  // Empties a list and gives it three columns, leaving it hidden so that the caller can show it
  // once its rows are in. Any failing step returns -1 with the list still hidden.
  if (!grid) return -1;
  ShowWindow(grid, SW_HIDE);
  int count = 0;
  if (Pvlist_GetColumnCount(grid, &count) != 0) return -1;
  // Removed from the last to the first, because removing a lower index first would shift the ones
  // still to be removed. The rows below go the same way.
  for (int i = count - 1; i >= 0; --i) {
    if (Pvlist_RemoveColumn(grid, i) != 0) return -1;
  }
  for (int id : columns) {
    if (Pvlist_AddColumn(grid, id, 0) != 0) return -1;
  }
  if (Pvlist_SetFrozenColumns(grid, 3) != 0) return -1;
  if (Pvlist_GetRowCount(grid, &count) != 0) return -1;
  for (int i = count - 1; i >= 0; --i) {
    if (Pvlist_RemoveRow(grid, i) != 0) return -1;
  }
  return 0;
}

// Rebuilds the list from the team, keeping only players whose year is 0, the newcomers. The list
// appears only after every row has been added and the layout renewed.
int Newbuin_FillPlayerList(NewbuinState& s) {
  static constexpr int kColumns[3] = {0, 71, 2};
  if (FillList(s.players, kColumns) != 0) return -1;
  const GameState& g = Game_State();
  const int players = std::min(School_PlayerCount(g.school), TEAM_PLAYERS);
  for (int i = 0; i < players; ++i) {
    const PlayerRecord& p = g.team[static_cast<std::size_t>(i)];
    if (Player_Year(p) != 0) continue;
    if (Pvlist_AddRow(s.players, &p, sizeof(PlayerRecord)) != 0) return -1;
  }
  Pvlist_Relayout(s.players, 1);
  ShowWindow(s.players, SW_SHOW);
  return 0;
}

// Works as the player list does, with the manager count limited to the record array and a
// different middle column.
int Newbuin_FillManagerList(NewbuinState& s) {
  static constexpr int kColumns[3] = {0, 3, 2};
  if (FillList(s.managers, kColumns) != 0) return -1;
  const GameState& g = Game_State();
  const int managers = std::min<int>(g.school.manager_count, SCHOOL_MANAGERS);
  for (int i = 0; i < managers; ++i) {
    const ManagerRecord& m = g.managers[static_cast<std::size_t>(i)];
    if (Manager_Year(m) != 0) continue;
    if (Pvlist_AddRow(s.managers, &m, sizeof(ManagerRecord)) != 0) return -1;
  }
  Pvlist_Relayout(s.managers, 1);
  ShowWindow(s.managers, SW_SHOW);
  return 0;
}

// --- Drawing ------------------------------------------------------------------------

void Newbuin_DrawTabs(NewbuinState& s) {
  // Each tab has two frames, unselected and selected: 0 and 1 for players, 2 and 3 for managers.
  // With the player tab open the frames drawn are 1 and 2; with the manager tab open, 0 and 3.
  if (s.tab == 0) {
    Draw(s, NEWBUIN_PLAYERS_PANEL, kPanelX, kPanelY, 0);
    Draw(s, NEWBUIN_TABS, kPanelX, 0, 1);
    Draw(s, NEWBUIN_TABS, kPanelX + kTabWidth, 0, 2);
  } else {
    Draw(s, NEWBUIN_MANAGERS_PANEL, kPanelX, kPanelY, 0);
    Draw(s, NEWBUIN_TABS, kPanelX, 0, 0);
    Draw(s, NEWBUIN_TABS, kPanelX + kTabWidth, 0, 3);
  }
  // Both lists cover the same rectangle at the left edge, so exactly one may be visible.
  if (s.players) ShowWindow(s.players, s.tab == 0 ? SW_SHOW : SW_HIDE);
  if (s.managers) ShowWindow(s.managers, s.tab == 1 ? SW_SHOW : SW_HIDE);
}

// Filling a list ends by showing it, which undoes the visibility set by Newbuin_DrawTabs. The
// manager list is therefore hidden again at the end, which fits the player tab the screen opens
// with.
void Newbuin_DrawAll(NewbuinState& s) {
  Draw(s, NEWBUIN_WALL, 0, 0, 0);
  Newbuin_DrawTabs(s);
  Newbuin_FillPlayerList(s);
  Newbuin_FillManagerList(s);
  if (s.managers) ShowWindow(s.managers, SW_HIDE);
}

// Draws the text twice, first in grey one pixel to the right as a shadow and then in black on top.
// Null text draws nothing.
void Newbuin_DrawCommentText(NewbuinState& s, const char* text) {
  if (!text) return;
  HDC dc = s.surface.dc;
  HFONT font = Font_Create(-12, 0);
  HGDIOBJ old_font = SelectObject(dc, font);
  const int old_mode = SetBkMode(dc, TRANSPARENT);
  const COLORREF old_colour = SetTextColor(dc, PALETTERGB(128, 128, 128));
  RECT box{kCommentLeft + 1, kCommentTextY, kCommentLeft + 1 + kCommentTextWidth, kCommentTextY + kCommentTextHeight};
  // The box is only 16 pixels high, but DT_NOCLIP lets wrapped lines run on below it; the width
  // still decides where they break.
  DrawTextA(dc, text, -1, &box, DT_WORDBREAK | DT_NOCLIP);
  SetTextColor(dc, PALETTERGB(0, 0, 0));
  box = RECT{kCommentLeft, kCommentTextY, kCommentLeft + kCommentTextWidth, kCommentTextY + kCommentTextHeight};
  DrawTextA(dc, text, -1, &box, DT_WORDBREAK | DT_NOCLIP);
  SetTextColor(dc, old_colour);
  SetBkMode(dc, old_mode);
  // The old font goes back in before the deletion, since a font still selected into a device
  // context must not be deleted.
  SelectObject(dc, old_font);
  DeleteObject(font);
}

// Fills the 307 by 83 pixel box with the open tab's colour before writing, which removes the
// previous comment. With null text the box is simply left empty.
void Newbuin_DrawComment(NewbuinState& s, const char* text) {
  const int colour = s.tab == 0 ? GamePalette_NearestBuiltIn(190, 229, 184) : GamePalette_NearestBuiltIn(247, 228, 207);
  View_FillRect(s.view, kCommentLeft, kCommentTop, kCommentRight - kCommentLeft, kCommentBottom - kCommentTop, colour);
  Newbuin_DrawCommentText(s, text);
}

// Paints a whole card over the previous one. The order counts where items share a place: the card
// comes first, the portrait's background before the portrait, and the backing of the star sign
// before the sign.
void Newbuin_DrawPlayerCard(NewbuinState& s, const PlayerRecord& p) {
  const ImageView& v = s.view;
  Draw(s, NEWBUIN_CARD, kCardX, kCardY, 0);
  Card_DrawBadges(v, p, 221, 253, CARD_BADGES_BOTH);
  Card_DrawNamePlate(s.surface, &p, nullptr, 221, 253);
  Card_DrawNumber(v, Player_HeightCm(p), 409, 256, 27, CARD_RIGHT);
  Card_DrawNumber(v, Player_WeightKg(p), 445, 256, 27, CARD_RIGHT);
  // The maximum stands left of the slash and the current value right of it. The fields meet: 292 +
  // 27 = 319, where the slash is drawn.
  Card_DrawNumber(v, p.strength_max, 292, 349, 27, CARD_RIGHT);
  if (TextPicts.glyphs_black && TextPicts.glyphs_black->data) {
    Pict_DrawClipped(*TextPicts.glyphs_black, &v, &v, 319, 349, CARD_DIGIT_SLASH);
  }
  Card_DrawNumber(v, p.strength, 328, 349, 27, CARD_RIGHT);
  Card_DrawNumber(v, p.experience, 426, 349, 36, CARD_RIGHT);
  // The first eight bytes of the reading copy, as the guide labels it.
  char name[9] = {};
  // The buffer has nine zeroed bytes, so the eight copied ones are terminated even when the
  // reading fills them all.
  std::memcpy(name, &p.given_reading, 8);
  GuideInfo_DrawLabel(s.surface, nullptr, nullptr, name, 12, 0, 360, 237, 100, 12);
  const int form = p.form_word;
  // Bits 10 and 11 choose the frame, and the remainder brings a value of 3 back to frame 0.
  Draw(s, NEWBUIN_BATTING_CHIP, 416, 366, ((form >> 10) & 3) % 3);
  Draw(s, NEWBUIN_PITCHING_CHIP, 282, 366, (form >> 7) & 3);
  Draw(s, NEWBUIN_HANDS, 399, 293, (form >> 6) & 1);
  // Bits 9 to 11 are read together. The value 6, bit 9 clear with both upper bits set, gives frame
  // 4; otherwise bit 9 alone chooses frame 2 or 3. A value of 7 thus gives 3, and 4 gives 2.
  Draw(s, NEWBUIN_HANDS, 443, 293, ((form >> 9) & 7) == 6 ? 4 : ((form >> 9) & 1) + 2);
  Draw(s, NEWBUIN_POSITIONS, 428, 319, static_cast<int>(Player_Position(p)));
  Draw(s, NEWBUIN_BLOOD, 430, 277, static_cast<int>(Player_BloodType(p)));
  // Frame 0 of the blood picture serves as the backing for the star sign drawn at the same point
  // next.
  Draw(s, NEWBUIN_BLOOD, 369, 277, 0);
  Draw(s, NEWBUIN_SIGNS, 369, 277, static_cast<int>(Player_StarSign(p)));
  Draw(s, NEWBUIN_PORTRAIT_BG, 232, 253, 4);
  Card_DrawGrade(v, p.nerve, 3, 291, 384);
  Card_DrawGrade(v, p.teamwork, 3, 375, 384);
  Card_DrawGrade(v, p.clutch, 3, 459, 384);
  PortraitDesc d;
  d.target = v;
  d.x = 232;
  d.y = 253;
  // The stored parts follow another order than the descriptor's fields: hair is face[1], clothes
  // face[2] and eyes face[3]. face[5] is not passed on.
  d.face = p.face[0];
  d.clothes = p.face[2];
  d.eyes = p.face[3];
  d.hair = p.face[1];
  d.mouth = p.face[4];
  d.accessory = p.face[6];
  d.kind = PORTRAIT_CLUB_MEMBER;
  d.sex = p.sex;
  Portrait_Compose(d);
}

// --- Commands -------------------------------------------------------------------

// The record of the row under the pointer, or null.
const void* RowUnderPointer(HWND grid) {
  // The click arrives as a WM_COMMAND without a position, so the row is found from the cursor's
  // present place, converted to the list's own coordinates. A point on no row gives null, and the
  // callers then leave the page as it is.
  POINT pt{};
  GetCursorPos(&pt);
  ScreenToClient(grid, &pt);
  int row = -1;
  if (Pvlist_RowFromPoint(grid, pt, &row) != 0 || row < 0) return nullptr;
  PvlistRow entry;
  if (Pvlist_GetRow(grid, row, &entry) != 0) return nullptr;
  // A row may hold its own copy of the record or only the pointer it was given; the copy is
  // preferred when there is one.
  return entry.copy ? entry.copy : entry.source;
}

void OnPlayerRow(HWND client, NewbuinState& s) {
  const auto* p = static_cast<const PlayerRecord*>(RowUnderPointer(s.players));
  if (!p) return;
  Newbuin_DrawPlayerCard(s, *p);
  const SchoolRecord& school = Game_State().school;
  // Comments are numbered from the first newcomer, while the record's index counts the whole team
  // with the older years first. With 12 second-years and 10 third-years, index 25 becomes 3. A
  // result out of range gives -1, hence an empty comment box.
  const int position = p->index - school.second_years - school.third_years;
  const int number = position >= 0 && position < TEAM_PLAYERS ? s.comments.players[position] : -1;
  Newbuin_DrawComment(s, Newbuin_PlayerComment(number));
  InvalidateRect(client, nullptr, FALSE);
}

void OnManagerRow(HWND client, NewbuinState& s) {
  const auto* m = static_cast<const ManagerRecord*>(RowUnderPointer(s.managers));
  if (!m) return;
  ManagerPanel_Draw(s.surface.dc, s.view, kCardX, kCardY, *m, s.managerCards);
  // Managers need no such offset: Newbuin_DrawComments fills an entry for every manager place, old
  // or new, so the record's index is used directly.
  const int index = static_cast<int>(Manager_Index(*m));
  const int number = index < SCHOOL_MANAGERS ? s.comments.managers[index] : -1;
  Newbuin_DrawComment(s, Newbuin_ManagerComment(number));
  InvalidateRect(client, nullptr, FALSE);
}

void Newbuin_OnClick(HWND client, NewbuinState& s, POINT pt) {
  int index = -1, previous = -1;
  if (ButtonSet_Click(&s.tabs, pt, client, &index, &previous) != 0) return;
  // A click on the tab already open is ignored, so the card and comment on display stay.
  if (index < 0 || index == s.tab) return;
  s.tab = index;
  Newbuin_DrawTabs(s);
  InvalidateRect(client, nullptr, FALSE);
  Snd_PlaySe(1);
}

// --- Creation and destruction ------------------------------------------------------

int Newbuin_Setup(HWND client, NewbuinState& s) {
  // Makes the page, the pictures, the tabs, the two lists and the Return button, in that order.
  // The first failure returns -1 without undoing anything; what was made stays with the state
  // until Newbuin_OnClose releases it.
  RECT area{};
  GetClientRect(client, &area);
  if (Dib_AllocPages(s.surface, 1) != 0 ||
      Dib_CreatePage(s.surface, 0, area.right - area.left, area.bottom - area.top) != 0) {
    return -1;
  }
  s.view = Dib_GetPageView(s.surface, 0);
  for (int i = 0; i < NEWBUIN_PICTURES; ++i) {
    if (Pict_Load(s.pictures[i], kPictureNames[i], nullptr) != 0) return -1;
  }
  if (ManagerPanel_LoadPictures(s.managerCards) != 0) return -1;
  // Added in tab order, players first, because the clicked index becomes s.tab directly.
  ButtonSet_Add(&s.tabs, kPanelX, 0, kTabWidth, kTabHeight, 0, 0, 0, 0);
  ButtonSet_Add(&s.tabs, kPanelX + kTabWidth, 0, kTabWidth, kTabHeight, 1, 0, 0, 0);
  const int height = area.bottom - area.top;
  // Both lists are created without WS_VISIBLE and come into view only when they are filled or
  // their tab is drawn.
  if (Pvlist_Create(&s.players, WS_CHILD, kPlayersStyle, 0, 0, kListWidth, height, client, NEWBUIN_PLAYERS_ID, 0, 3,
                    client) != 0 ||
      Pvlist_Create(&s.managers, WS_CHILD, kManagersStyle, 0, 0, kListWidth, height, client, NEWBUIN_MANAGERS_ID, 2, 3,
                    client) != 0) {
    return -1;
  }
  if (!IconWnd_Create(kReturnX, kReturnY, client, CMD_RETURN, client, 1, 0, 0, ICONWND_KIND_V12, "btn\\btn_return.v12",
                      "btn\\btn_return.v12", "btn\\btn_return.v12", "btn\\btn_return.v12")) {
    return -1;
  }
  return 0;
}

void Newbuin_OnClose(HWND client) {
  // A null state means creation failed before the state was attached, or it has already been
  // released; then there is nothing to free and no scene is requested.
  NewbuinState* s = Newbuin_StateOf(client);
  if (!s) return;
  WinList_Remove(client);
  // Set-up may have failed before the page existed, so the count is tested first.
  if (s->surface.page_count > 0) Dib_FreePage(s->surface, 0);
  for (Picture& p : s->pictures) Pict_Free(p);
  ManagerPanel_FreePictures(s->managerCards);
  ButtonSet_Destroy(&s->tabs);
  // Read before the state is deleted, as it is needed afterwards. The window's pointer is cleared
  // before the deletion too, so that a later message finds null and not freed memory.
  WindowHolder* holder = s->holder;
  SetWindowLongPtrA(client, GWLP_USERDATA, 0);
  delete s;
  // Cleared only while it still names this client, so handles belonging to another window are left
  // alone.
  if (holder && holder->client == client) *holder = WindowHolder{};
  // Closed by the return to the title or a reset, the reset's scene stands;
  // otherwise the day goes on with the morning's plug-ins.
  if (!Shell_IsClosingAllScreens()) Screen_Host().RequestScene(SCENE_MORNING_PLUGINS);
}

void Newbuin_OnPaint(HWND client) {
  NewbuinState* s = Newbuin_StateOf(client);
  RECT area{};
  GetClientRect(client, &area);
  // Without a state or a page a null surface is passed, so a paint request does not depend on a
  // finished set-up.
  Page_Paint(client, s && s->surface.page_count > 0 ? &s->surface : nullptr, area.right - area.left,
             area.bottom - area.top);
}

// The screen cannot be made: the newcomers have joined, and the day goes on
// as the screen's closing would let it.
int NoScreen() {
  Screen_Host().RequestScene(SCENE_MORNING_PLUGINS);
  return -1;
}

void DiscardClicks() {
  // Takes the left-button presses waiting for this thread's windows out of the queue, so a click
  // made on the previous screen cannot act on this one.
  MSG m;
  while (PeekMessageA(&m, nullptr, WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_REMOVE)) {
  }
}

}  // namespace
}  // namespace newbuin

// Adds the new players and managers to the game's records. The school's second-year and third-year
// counts must already be those of the new year, since their sum marks where the newcomers start in
// the team.
void Newbuin_TakeIntake(GameState& g) {
  SchoolRecord& school = g.school;
  const int older = std::min(school.second_years + school.third_years, TEAM_PLAYERS);
  Gen_GeneratePlayers(kGenIntake, school.founding, 0, g.team.data(), school, g.director);
  // The newcomers practise from their first day: every menu they can be put
  // in by the schedule or the weather holds an item for them.
  const int joined = std::min(older + static_cast<int>(school.first_years), TEAM_PLAYERS);
  for (int i = older; i < joined; ++i) {
    Train_FillEmptyMenus(g.team[static_cast<std::size_t>(i)], school, ADVICE_BALANCED);
  }
  int n = Rand_Range(1, 3);
  const int managers = std::clamp<int>(school.manager_count, 0, SCHOOL_MANAGERS);
  // The draw of one to three is cut to the places left: a draw of 3 with one place free becomes 1,
  // and with none free it becomes 0.
  if (n + managers > SCHOOL_MANAGERS) n = SCHOOL_MANAGERS - managers;
  Gen_GenerateManagers(1, n, school, g.director, g.managers.data());
}

// Draws here means choosing at random, not painting. The numbers are chosen once when the screen
// is made, so a newcomer says the same thing however often he is clicked. Player entries past the
// first-year count are left untouched.
void Newbuin_DrawComments(const SchoolRecord& school, NewbuinComments& out) {
  const bool boys = School_BoysSchool(school) != 0;
  const int first_years = std::min<int>(school.first_years, TEAM_PLAYERS);
  for (int i = 0; i < first_years; ++i) {
    out.players[i] = static_cast<std::uint8_t>(Rand_Range(0, boys ? 8 : 9));
  }
  for (int i = 0; i < SCHOOL_MANAGERS; ++i) {
    out.managers[i] = static_cast<std::uint8_t>(boys ? Rand_Range(6, 16) : Rand_Range(0, 10));
  }
}

// Any number outside the table gives null, including the -1 that the row handlers use for no
// comment.
const char* Newbuin_PlayerComment(int number) {
  return number >= 0 && number < NEWBUIN_PLAYER_COMMENTS ? newbuin::kPlayerComments[number] : nullptr;
}

const char* Newbuin_ManagerComment(int number) {
  return number >= 0 && number < NEWBUIN_MANAGER_COMMENTS ? newbuin::kManagerComments[number] : nullptr;
}

// Null for a null window, before WM_CREATE has attached the state and after closing has detached
// it; handlers must test for it.
NewbuinState* Newbuin_StateOf(HWND client) {
  return client ? reinterpret_cast<NewbuinState*>(GetWindowLongPtrA(client, GWLP_USERDATA)) : nullptr;
}

// The class has to be registered before Newbuin_Create can make a client window of it.
int Newbuin_Register() {
  return Frame_RegisterClientClass(NEWBUIN_CLASS, Newbuin_WndProc);
}

int Newbuin_Create(WindowHolder* holder, HWND parent, int generate_only) {
  newbuin::DiscardClicks();
  // A screen that is already open is only brought forward. Returning here also keeps a second call
  // from taking another intake while it is open.
  if (HWND open = parent ? GetDlgItem(parent, NEWBUIN_FRAME_ID) : nullptr) {
    ShowWindow(open, SW_SHOW);
    EnableWindow(open, TRUE);
    SetWindowPos(open, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    Frame_Activate(open, open, 1);
    return 0;
  }
  GameState& g = Game_State();
  // Comes before the window is attempted, so the newcomers join even when only generation is
  // wanted or the window cannot be made.
  Newbuin_TakeIntake(g);
  if (generate_only == 1) return 0;
  Menu_ResetCommandState(0, 1);
  if (!holder || !parent) return newbuin::NoScreen();
  RECT area{};
  GetClientRect(parent, &area);
  // Centres a 640 by 480 area in the parent and puts the narrower frame at its top left corner. A
  // parent of 800 by 600 gives (80, 60).
  const int x = (area.right - area.left - 640) / 2;
  const int y = (area.bottom - area.top - 480) / 2;
  WindowHolder made{};
  if (Frame_Create(&made, "［ 新入部員詳細 ］"_sj, newbuin::kFrameStyle, newbuin::kFrameFlags, FRAME_PICTURE_ACTIVE,
                   FRAME_PICTURE_INACTIVE, x, y, newbuin::kFrameWidth, newbuin::kFrameHeight, parent, NEWBUIN_FRAME_ID,
                   newbuin::kScreenIndex) != 0) {
    return newbuin::NoScreen();
  }
  Frame_SetSizeLimits(made.frame, -1, -1, -1, -1);
  ShowWindow(made.frame, SW_SHOW);
  HWND client = Frame_CreateClient(made.frame, NEWBUIN_CLASS, NEWBUIN_CLIENT_ID);
  // WM_CREATE is handled while the client is being created, so the state is already attached when
  // the call returns.
  NewbuinState* s = Newbuin_StateOf(client);
  if (!client || !s) {
    DestroyWindow(made.frame);
    return newbuin::NoScreen();
  }
  // The caller's holder is filled only once both windows and the state exist. The state remembers
  // the holder so that closing can clear it.
  holder->frame = made.frame;
  holder->client = client;
  s->holder = holder;
  s->tab = 0;
  // Has to follow the intake, because it reads the number of first-years.
  Newbuin_DrawComments(g.school, s->comments);
  // A missing picture ends the set-up (the picture service said so); the
  // screen stands without its lists and Return still closes it.
  if (newbuin::Newbuin_Setup(client, *s) == 0) newbuin::Newbuin_DrawAll(*s);
  ShowWindow(client, SW_SHOW);
  SetWindowPos(made.frame, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  Shell_FlushClicks();
  SetWindowPos(made.frame, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  Frame_Activate(made.frame, made.frame, 1);
  return 0;
}

namespace newbuin {
namespace {

// The record and its two page tabs; -1 when either cannot be made.
int Newbuin_OnCreate(HWND window) {
  // Returning -1 from WM_CREATE makes the window's creation fail, which Newbuin_Create then sees
  // as a missing client.
  auto* s = new (std::nothrow) NewbuinState;
  if (!s) return -1;
  if (ButtonSet_Create(&s->tabs, 2, window) != 0) {
    // Freed here because the pointer is not yet attached to the window, so Newbuin_OnClose could
    // not find it.
    delete s;
    return -1;
  }
  SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(s));
  return 0;
}

// Return closes the screen; a click on a row of either list shows that
// newcomer. False for a command that is not the screen's.
bool Newbuin_OnCommand(HWND window, NewbuinState& s, WPARAM wparam) {
  const int id = LOWORD(wparam);
  if (id == CMD_RETURN) {
    Snd_PlaySe(1);
    // Posted and not sent: the frame closes after this handler has returned, so the state it
    // refers to is not deleted while in use.
    PostMessageA(FrameOf(window), WM_CLOSE, 0, 0);
    return true;
  }
  // The low word names the list and the high word says what happened; anything but a click is left
  // to the default handling.
  if (id == NEWBUIN_PLAYERS_ID && HIWORD(wparam) == PVN_CLICK) {
    OnPlayerRow(window, s);
    return true;
  }
  if (id == NEWBUIN_MANAGERS_ID && HIWORD(wparam) == PVN_CLICK) {
    OnManagerRow(window, s);
    return true;
  }
  return false;
}

}  // namespace
}  // namespace newbuin

// Connects the window's life to its state: creation attaches it, destruction releases it, and the
// click and command cases check for it before use.
LRESULT CALLBACK Newbuin_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_CREATE:
      return newbuin::Newbuin_OnCreate(window);
    case WM_DESTROY:
      newbuin::Newbuin_OnClose(window);
      return 0;
    case WM_ERASEBKGND:
      // Reports the background as erased without painting it, leaving the whole picture to
      // WM_PAINT and avoiding a flicker between the two.
      return 1;
    case WM_PAINT:
      newbuin::Newbuin_OnPaint(window);
      return 0;
    case WM_LBUTTONDOWN:
      if (NewbuinState* s = Newbuin_StateOf(window)) {
        newbuin::Newbuin_OnClick(window, *s, POINT{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)});
      }
      return 0;
    case WM_COMMAND:
      if (NewbuinState* s = Newbuin_StateOf(window); s && newbuin::Newbuin_OnCommand(window, *s, wparam)) return 0;
      return DefWindowProcA(window, message, wparam, lparam);
    default:
      return DefWindowProcA(window, message, wparam, lparam);
  }
}
