/*
 * Lets the user hand out sixteen numbered plates to the squad on one tab and choose the head
 * manager on the other. Sebango_WndProc turns mouse messages into tab changes, hovering and
 * dragging, while notices from the lists and buttons go through Sebango_OnCommand. Each change is
 * drawn into the page surface first and then shown by invalidating the area right of the list. The
 * numbers held at opening are saved in the record before any input; OK commits the new state, and
 * any other way of closing puts the saved ones back.
 */
#include "screens/commands/sebango.h"

#include <cstdlib>
#include <new>

#include "app/shell/cards.h"
#include "app/shell/command_enable.h"
#include "app/shell/frame.h"
#include "app/shell/icon_window.h"
#include "app/shell/pvlist.h"
#include "app/shell/scene_ids.h"
#include "app/shell/screen_host.h"
#include "data/game_state.h"
#include "data/speech.h"
#include "media/blit.h"
#include "media/display.h"
#include "media/game_sound.h"
#include "platform/win_gdi.h"
#include "platform/win_user.h"

// Top left corners, indexed by slot. The first nine are tall plates and the rest low ones;
// SlotHeight must agree with this order. Plates may touch but not overlap: slot 0 ends at 211 + 40
// = 251, where slot 1 begins.
const POINT kSebangoSlotPlace[SEBANGO_SLOTS] = {{316, 211}, {316, 251}, {436, 171}, {404, 131}, {196, 171}, {228, 131},
                                                {196, 91},  {316, 51},  {436, 91},  {228, 308}, {228, 336}, {228, 364},
                                                {228, 392}, {404, 308}, {404, 336}, {404, 364}};

namespace sebango {
namespace {

constexpr std::uint32_t kListStyle = 0x1E01;  // single, drag, drop notice, mini pop-up, selectable
constexpr int kPlayerColumns[3] = {0, 71, 2};
constexpr int kManagerColumns[3] = {0, 3, 2};
constexpr int kOkX = 530, kCancelX = 598, kButtonY = 427;
constexpr int kAutoX = 588, kAutoY = 396;
constexpr WORD kDragCursor = 381;
// Each large plate's label, in the label picture's order (left, centre,
// right, short, pitcher, second, third, catcher, first).
constexpr int kLabelOfSlot[SEBANGO_FIELD_SLOTS] = {4, 7, 8, 5, 6, 3, 0, 1, 2};
constexpr int kHeadPlateX = 411, kHeadPlateY = 55;
constexpr int kHeadGradeX = 530;
constexpr int kManagerCardX = 290, kManagerCardY = 253;

// Build loads entry i into pictures[i] and the drawing code uses the SEBANGO_PICT indices, so the
// two orders must match.
const char* const kPictureNames[SEBANGO_PICTURES] = {
    "sebango\\SB_WALL.v12",  "sebango\\SB_DH.V12",     "sebango\\SB_BG2.V12",    "sebango\\SB_BG1.V12",
    "sebango\\MANE_WIN.V12", "sebango\\MANE_WINP.V12", "sebango\\MG_PRTS.V12",   "sebango\\BLOOD.V12",
    "sebango\\SEIZA.V12",    "sebango\\TAGBTN.V12",    "conversion\\CB_BTN.V12", "conversion\\CB_POJI.V12"};

// The result is dereferenced unchecked, so entry 1020 must exist in the command table.
const CommandScreenSpec& Spec() { return *CommandScreen_Find(1020); }

SebangoState* StateOf(HWND client) { return static_cast<SebangoState*>(CommandScreen_StateOf(client)); }

int SlotHeight(int k) { return k < SEBANGO_FIELD_SLOTS ? 40 : 20; }

// The whole page serves as both target and clip, so coordinates are relative to the page and not
// to a plate.
void Draw(const SebangoState& s, int picture, int x, int y, int frame) {
  ImageView view = s.view;
  Pict_DrawClipped(s.pictures[picture], &view, &view, x, y, static_cast<std::uint16_t>(frame));
}

// Draws from the picture table shared with the lists; an entry that is not loaded draws nothing.
void DrawBound(const SebangoState& s, int picture, int x, int y, int frame) {
  if (const Picture* p = PvlistPicts.pictures[picture]) {
    ImageView view = s.view;
    Pict_DrawClipped(*p, &view, &view, x, y, static_cast<std::uint16_t>(frame));
  }
}

// The wall again under one plate, so a plate that changed leaves nothing behind.
void DrawWallUnder(const SebangoState& s, int x, int y, int w, int h) {
  // Only the clip is narrowed to the plate. The wall is still drawn from the page's origin, so the
  // restored piece lines up with the wall around it.
  ImageView page = s.view;
  ImageView clip = page;
  clip.x = page.x + x;
  clip.y = page.y + y;
  clip.width = w;
  clip.height = h;
  Pict_DrawClipped(s.pictures[SEBANGO_PICT_WALL], &page, &clip, 0, 0, 0);
}

void Repaint(HWND client) {
  // Starts at the list's right edge, so the list is not repainted with the plates. The far corner
  // simply lies beyond the client area, and no erase is asked for because the page covers it.
  RECT r{SEBANGO_LIST_WIDTH, 0, 2000, 2000};
  InvalidateRect(client, &r, FALSE);
}

void DrawTabs(const SebangoState& s) {
  for (int k = 0; k < 2; ++k) {
    // Each tab has two frames, plain then shown: with tab 1 open the frames are 0 and 3.
    Draw(s, SEBANGO_PICT_TABS, SEBANGO_TAB_X + k * SEBANGO_TAB_WIDTH, 0, 2 * k + (k == s.tab ? 1 : 0));
  }
}

void DrawName(const SebangoState& s, const char* name, int x, int y) {
  RECT box{x + 26, y + 4, x + 114, y + 20};
  Card_DrawNamePlate(s.surface.dc, name, box, 12, RGB(0, 0, 0));
}

void DrawSlots(const SebangoState& s) {
  for (int k = 0; k < SEBANGO_SLOTS; ++k) {
    const int x = kSebangoSlotPlace[k].x, y = kSebangoSlotPlace[k].y;
    // Pressed wins over hovered. The state picks the frame for a filled plate and its position
    // label.
    const int state = k == s.pressed ? 3 : k == s.hover ? 2 : 1;
    const int player = s.slots.player[k];
    DrawWallUnder(s, x, y, 160, SlotHeight(k));
    if (player < 0) {
      // The empty plates' picture holds one plain frame for each slot, then the highlighted ones:
      // slot 3 under the pointer uses 3 + 16 = 19.
      Draw(s, SEBANGO_PICT_EMPTY, x, y, k + (state > 1 ? SEBANGO_SLOTS : 0));
    } else {
      const PlayerRecord& p = s.team[player];
      Draw(s, SEBANGO_PICT_PLATE, x, y, state);
      char name[64] = {};
      Name_FormatPlayer(name, p);
      DrawName(s, name, x, y);
      Card_DrawBadges(s.view, p, x, y + 23, CARD_BADGES_PLATE);
      // The captain's number comes from a picture of its own; the frame is the slot in both.
      DrawBound(s, Player_Captain(p) ? PVP_NM_NMB2 : PVP_NM_NMBR, x + 3, y + 1, k);
    }
    // Nine labels for each state: slot 0 has label 4, and hovered (state 2) it uses 4 + 9 = 13.
    // The low plates have no label.
    if (k < SEBANGO_FIELD_SLOTS) Draw(s, SEBANGO_PICT_POSITION, x, y + 20, kLabelOfSlot[k] + 9 * (state - 1));
  }
}

// Rows go before columns, and each from the end, so the remaining indices do not shift.
void ClearList(HWND list) {
  int n = 0;
  while (Pvlist_GetRowCount(list, &n) == 0 && n > 0) Pvlist_RemoveRow(list, n - 1);
  while (Pvlist_GetColumnCount(list, &n) == 0 && n > 0) Pvlist_RemoveColumn(list, n - 1);
}

// Reads the state and writes it back with one bit changed, which keeps the other style bits. If it
// cannot be read, the list is left as it is.
void SetMiniPopup(HWND list, bool on) {
  PvlistState st;
  if (Pvlist_GetState(list, &st) != 0) return;
  st.style = on ? (st.style | PVS_MINIPOPUP) : (st.style & ~PVS_MINIPOPUP);
  Pvlist_SetState(list, &st);
}

// Built anew after each change of numbers, so that Sebango_Listed is asked again for every club
// player.
void RebuildPlayerList(SebangoState& s) {
  HWND list = s.playerList;
  ClearList(list);
  SetMiniPopup(list, true);
  for (int id : kPlayerColumns) Pvlist_AddColumn(list, id, 1);
  Pvlist_SetFrozenColumns(list, 3);
  for (int i = 0; i < s.count; ++i) {
    // The row's source is the record inside the team array. OnPlayerList subtracts the array's
    // start to get the index back, so a copy must not be passed here.
    if (Sebango_Listed(s.team[i])) Pvlist_AddRow(list, &s.team[i], sizeof(PlayerRecord));
  }
  Pvlist_Relayout(list, 1);
  ShowWindow(list, SW_SHOW);
}

void RebuildManagerList(SebangoState& s) {
  HWND list = s.managerList;
  ClearList(list);
  SetMiniPopup(list, false);
  for (int id : kManagerColumns) Pvlist_AddColumn(list, id, 1);
  Pvlist_SetFrozenColumns(list, 3);
  for (int i = 0; i < s.managerCount; ++i) {
    if (Sebango_ManagerListed(s.managers[i])) Pvlist_AddRow(list, &s.managers[i], sizeof(ManagerRecord));
  }
  Pvlist_Relayout(list, 1);
  ShowWindow(list, SW_SHOW);
}

// Both tabs share one page, so this repaints from the wall upwards and covers whatever the plates
// left there.
void DrawManagerArea(SebangoState& s) {
  Draw(s, SEBANGO_PICT_WALL, 0, 0, 0);
  Draw(s, SEBANGO_PICT_ROOM, 186, 32, 0);
  Draw(s, SEBANGO_PICT_SHELF, 272, 44, 0);
  DrawTabs(s);
  // A head outside the table, such as a negative one, leaves the plate undrawn; the card below
  // follows the same rule.
  if (s.head >= 0 && s.head < s.managerCount) {
    const ManagerRecord& m = s.managers[s.head];
    Draw(s, SEBANGO_PICT_PLATE, kHeadPlateX, kHeadPlateY, 1);
    Draw(s, SEBANGO_PICT_SEX, kHeadPlateX + 1, kHeadPlateY + 1, static_cast<int>(Manager_Female(m)));
    char name[64] = {};
    Name_FormatManager(name, m);
    DrawName(s, name, kHeadPlateX, kHeadPlateY);
    const int g = static_cast<int>(Manager_Year(m));
    // The value selects both the picture and its frame; only 0 to 2 have one.
    if (g < 3) DrawBound(s, PVP_NPLT_1 + g, kHeadGradeX, kHeadPlateY + 2, g);
  }
  if (s.shown >= 0 && s.shown < s.managerCount) {
    ManagerPanel_Draw(s.surface.dc, s.view, kManagerCardX, kManagerCardY, s.managers[s.shown], s.managerPanel);
  }
}

void ShowPlayersTab(HWND client, SebangoState& s) {
  Draw(s, SEBANGO_PICT_WALL, 0, 0, 0);
  DrawTabs(s);
  ShowWindow(s.managerList, SW_HIDE);
  RebuildPlayerList(s);
  DrawSlots(s);
  Repaint(client);
}

void ShowManagersTab(HWND client, SebangoState& s) {
  DrawManagerArea(s);
  ShowWindow(s.playerList, SW_HIDE);
  RebuildManagerList(s);
  Repaint(client);
}

void UpdateOk(const SebangoState& s) { EnableWindow(s.ok, Sebango_OkEnabled(s.slots) ? TRUE : FALSE); }

// After a change of the numbers: OK's state, the list and the plates.
void NumbersChanged(HWND client, SebangoState& s) {
  // Cleared before DrawSlots, or the plate just released would still be drawn as pressed.
  s.pressed = -1;
  UpdateOk(s);
  RebuildPlayerList(s);
  DrawSlots(s);
  Repaint(client);
}

int Build(HWND client, CommandScreenState& base, void*) {
  auto& s = static_cast<SebangoState&>(base);
  // Must come before any drawing, since the draw helpers all work through this view.
  s.view = Dib_GetPageView(s.surface, 0);
  RECT area{};
  GetClientRect(client, &area);
  for (int i = 0; i < SEBANGO_PICTURES; ++i) {
    if (Pict_Load(s.pictures[i], kPictureNames[i], nullptr) != 0) return -1;
  }
  ManagerPanel_LoadPictures(s.managerPanel);
  if (ButtonSet_Create(&s.tabSet, 2, client) != 0 || ButtonSet_Create(&s.slotSet, SEBANGO_SLOTS, client) != 0) {
    return -1;
  }
  for (int k = 0; k < 2; ++k) {
    // The button's id is the tab's index, so a hit can be compared directly with s.tab.
    ButtonSet_Add(&s.tabSet, SEBANGO_TAB_X + k * SEBANGO_TAB_WIDTH, 0, SEBANGO_TAB_WIDTH, SEBANGO_TAB_HEIGHT,
                  static_cast<std::uint16_t>(k), 0, 0, 0);
  }
  for (int k = 0; k < SEBANGO_SLOTS; ++k) {
    ButtonSet_Add(&s.slotSet, kSebangoSlotPlace[k].x, kSebangoSlotPlace[k].y, 160, SlotHeight(k),
                  static_cast<std::uint16_t>(k), 0, 0, 0);
  }
  if (Pvlist_Create(&s.playerList, WS_CHILD, kListStyle, 0, 0, SEBANGO_LIST_WIDTH, area.bottom, client,
                    SEBANGO_PLAYER_LIST, 0, 3, client) != 0 ||
      Pvlist_Create(&s.managerList, WS_CHILD, kListStyle, 0, 0, SEBANGO_LIST_WIDTH, area.bottom, client,
                    SEBANGO_MANAGER_LIST, 2, 3, client) != 0) {
    return -1;
  }
  if (CommandScreen_MakeButtons(client, s, kOkX, kCancelX, kButtonY) != 0) return -1;
  s.autoButton =
      IconWnd_Create(kAutoX, kAutoY, client, SEBANGO_AUTO, client, 1, 0, 0, ICONWND_KIND_V12, "sebango\\AUTOBTN.v12",
                     "sebango\\AUTOBTN.v12", "sebango\\AUTOBTN.v12", "sebango\\AUTOBTN.v12");
  if (!s.autoButton) return -1;
  EnableWindow(s.autoButton, Sebango_AutoAllowed(s.team, s.count) ? TRUE : FALSE);
  UpdateOk(s);
  // Comes last because it fills and shows the list and draws with the pictures, all of which must
  // exist by now.
  ShowPlayersTab(client, s);
  return 0;
}

// Frees only what the windows do not own. The lists are child windows, which the system destroys
// along with the client.
void Release(CommandScreenState* base) {
  auto* s = static_cast<SebangoState*>(base);
  for (Picture& p : s->pictures) Pict_Free(p);
  ManagerPanel_FreePictures(s->managerPanel);
  ButtonSet_Destroy(&s->tabSet);
  ButtonSet_Destroy(&s->slotSet);
}

// The screen's record, made with its client window.
CommandScreenState* NewState() { return new (std::nothrow) SebangoState; }

// A second button held down makes this false, and OnMove then drops the drag.
bool OnlyLeftButton(WPARAM keys) { return (keys & MK_LBUTTON) && !(keys & (MK_RBUTTON | MK_MBUTTON)); }

void OnLeftDown(HWND client, SebangoState& s, POINT pt) {
  const int tab = ButtonSet_HitTest(&s.tabSet, pt, nullptr);
  // A hit on either tab ends here, even on the one already open, so the press never reaches the
  // plates.
  if (tab >= 0) {
    if (tab != s.tab) {
      s.tab = tab;
      if (tab == 0) {
        ShowPlayersTab(client, s);
      } else {
        ShowManagersTab(client, s);
      }
      Snd_PlaySe(1);
    }
    return;
  }
  if (s.tab != 0) return;
  const int k = Sebango_SlotAt(pt);
  // An empty plate cannot be picked up, and one already pressed is not started again.
  if (k < 0 || s.slots.player[k] < 0 || k == s.pressed) return;
  s.pressed = k;
  s.armed = true;
  s.dragging = false;
  s.press = pt;
  // Capture keeps moves and the release coming here when the pointer leaves the window during a
  // drag.
  SetCapture(client);
  Snd_PlaySe(1);
  DrawSlots(s);
  Repaint(client);
}

void OnMove(HWND client, SebangoState& s, WPARAM keys, POINT pt) {
  if (OnlyLeftButton(keys)) {
    // The drag begins once the pointer has moved more than the set distance on either axis. It
    // only changes the cursor: OnLeftUp decides by armed and the plate under the pointer.
    if (s.armed && !s.dragging &&
        (std::abs(pt.x - s.press.x) > SEBANGO_DRAG_DISTANCE || std::abs(pt.y - s.press.y) > SEBANGO_DRAG_DISTANCE)) {
      s.dragging = true;
    }
    if (s.dragging) {
      if (HCURSOR c = LoadCursorA(DisplayInfo.instance, MAKEINTRESOURCEA(kDragCursor))) SetCursor(c);
    }
  } else {
    // The button is no longer held alone, for instance after a release that was not seen here, so
    // a pending drag must not live on.
    s.armed = false;
    s.dragging = false;
  }
  if (s.tab != 0) return;
  int hover = Sebango_SlotAt(pt);
  // Empty plates light up only while a player is being carried, when they are possible targets.
  if (hover >= 0 && !s.armed && s.slots.player[hover] < 0) hover = -1;
  if (hover != s.hover) {
    s.hover = hover;
    DrawSlots(s);
    Repaint(client);
  }
}

void OnLeftUp(HWND client, SebangoState& s, POINT pt) {
  if (GetCapture() == client) ReleaseCapture();
  SetCursor(LoadCursorA(nullptr, IDC_ARROW));
  s.dragging = false;
  // Ignores a release without a press on a plate. A drag from the list is finished by the list's
  // own drop notice instead.
  if (!s.armed || s.pressed < 0 || s.pressed >= SEBANGO_SLOTS) return;
  s.armed = false;
  const int target = Sebango_SlotAt(pt);
  // Releasing on the same plate or outside the plates moves nobody, but the refresh below still
  // runs to clear the pressed look.
  if (target >= 0 && target != s.pressed) Sebango_MoveSlot(s.team, s.slots, s.pressed, target);
  NumbersChanged(client, s);
}

void OnRightDown(HWND client, SebangoState& s, POINT pt) {
  if (s.tab != 0) return;
  const int k = Sebango_SlotAt(pt);
  if (k < 0 || s.slots.player[k] < 0) return;
  (void)client;
  s.rightClicked = k;
  Screen_Host().OpenPlayerCard(&s.team[s.slots.player[k]]);
  Snd_PlaySe(1);
}

const void* RowSource(HWND list, bool selected) {
  // Stays -1 when the list reports no row, which ends in null; callers then leave the screen
  // unchanged.
  int row = -1;
  if (selected) {
    Pvlist_GetSelectedRow(list, &row);
  } else {
    Pvlist_GetCursorRow(list, &row);
  }
  PvlistRow entry;
  if (row < 0 || Pvlist_GetRow(list, row, &entry) != 0) return nullptr;
  return entry.source;
}

void OnPlayerList(HWND client, SebangoState& s, WORD code) {
  if (code == PVN_CLICK) {
    const auto* p = static_cast<const PlayerRecord*>(RowSource(s.playerList, true));
    if (!p) return;
    s.listSource = static_cast<int>(p - s.team);
    s.armed = true;
    // Marks the list as the drag's origin. With armed set, OnMove also lights up empty plates as
    // targets.
    s.pressed = SEBANGO_FROM_LIST;
  } else if (code == PVN_DROP) {
    s.armed = false;
    POINT pt{};
    // The drop position is taken from the cursor, in screen coordinates, and must be converted
    // before the plates can be tested.
    GetCursorPos(&pt);
    ScreenToClient(client, &pt);
    const int k = Sebango_SlotAt(pt);
    if (k >= 0 && s.tab == 0 && s.listSource >= 0 && s.listSource < s.count) {
      Sebango_PlaceFromList(s.team, s.slots, s.listSource, k);
    }
    // Runs for a drop beside the plates too, so the highlight and the armed look do not remain.
    s.hover = -1;
    NumbersChanged(client, s);
  }
}

void OnManagerList(HWND client, SebangoState& s, WORD code) {
  const bool click = code == PVN_CLICK;
  // A click chooses the head manager; hovering only changes whose card is shown. Other notices are
  // ignored.
  if (!click && code != PVN_HOVER) return;
  const auto* m = static_cast<const ManagerRecord*>(RowSource(s.managerList, click));
  if (!m) return;
  const int i = static_cast<int>(m - s.managers);
  if (click) {
    s.head = i;
  } else {
    s.shown = i;
  }
  DrawManagerArea(s);
  Repaint(client);
}

void OnAuto(HWND client, SebangoState& s) {
  if (s.tab == 0) {
    // Replaces the whole assignment, including plates filled by hand.
    s.slots = Sebango_AutoPlayers(s.team, s.count, *s.school, *s.director);
    NumbersChanged(client, s);
    return;
  }
  s.head = Sebango_AutoManager(s.managers, s.managerCount);
  s.shown = s.head;
  DrawManagerArea(s);
  RebuildManagerList(s);
  UpdateOk(s);
  Repaint(client);
}

}  // namespace
}  // namespace sebango

// Left and top edges belong to a plate, right and bottom do not, so touching plates never both
// claim a point: y = 251 is slot 1 and not slot 0.
int Sebango_SlotAt(POINT point) {
  for (int k = 0; k < SEBANGO_SLOTS; ++k) {
    const POINT& o = kSebangoSlotPlace[k];
    if (point.x >= o.x && point.x < o.x + 160 && point.y >= o.y && point.y < o.y + sebango::SlotHeight(k)) return k;
  }
  return -1;
}

int Sebango_Register() { return CommandScreen_Register(sebango::Spec(), Sebango_WndProc); }

SebangoState* Sebango_StateOf(HWND client) { return sebango::StateOf(client); }

int Sebango_Create(WindowHolder* holder, HWND parent) {
  Menu_RefreshCommands(0, 1);
  // Taken before the open call, because afterwards a screen just made and one merely shown again
  // look alike.
  const bool open = holder && holder->frame && IsWindow(holder->frame);
  const int r = CommandScreen_Open(
      sebango::Spec(), holder, parent,
      [](HWND client, CommandScreenState& base, void*) {
        auto& s = static_cast<SebangoState&>(base);
        GameState& g = Game_State();
        s.team = g.team.data();
        s.school = &g.school;
        s.director = &g.director;
        s.managers = g.managers.data();
        s.count = Sebango_ClubCount(g.school);
        // The school's count is capped at the table's size, since later loops index the table with
        // it.
        s.managerCount = g.school.manager_count < SCHOOL_MANAGERS ? g.school.manager_count : SCHOOL_MANAGERS;
        s.slots = Sebango_SlotsFromNumbers(s.team, s.count);
        // Saved before Build makes the controls, so no input can have changed the numbers yet.
        Sebango_SaveOpening(s.team, s.count, s.opening);
        s.head = Sebango_CurrentHeadManager(s.managers, s.managerCount);
        s.shown = s.head;
        return sebango::Build(client, s, nullptr);
      },
      nullptr);
  // Before a match the numbers must be settled: no Cancel.
  if (r == 0 && !open && holder->client && ScreenMode == SCREEN_MODE_BEFORE_MATCH) {
    if (SebangoState* s = sebango::StateOf(holder->client)) EnableWindow(s->cancel, FALSE);
  }
  return r;
}

LRESULT Sebango_OnCommand(HWND window, WPARAM wparam, LPARAM) {
  SebangoState* s = sebango::StateOf(window);
  if (!s) return -1;
  const int id = LOWORD(wparam);
  // The commands shared by the screens of this kind are tried first; only what they do not handle
  // is looked at below.
  if (CommandScreen_OnCommon(window, *s, id)) return 0;
  switch (id) {
    case SEBANGO_PLAYER_LIST:
      sebango::OnPlayerList(window, *s, HIWORD(wparam));
      return 0;
    case SEBANGO_MANAGER_LIST:
      sebango::OnManagerList(window, *s, HIWORD(wparam));
      return 0;
    case SEBANGO_AUTO:
      sebango::OnAuto(window, *s);
      return 0;
    case COMMAND_OK:
      Sebango_Commit(s->team, s->count, *s->school, s->managers, s->managerCount, s->opening, s->head);
      // Must be set before the frame closes: the WM_DESTROY that follows would otherwise put the
      // opening numbers back over the committed ones.
      s->committed = true;
      ShowWindow(window, SW_HIDE);
      EnableWindow(window, FALSE);
      CommandScreen_AcceptOk(*s);
      Frame_Close(GetParent(window));
      return 0;
    case COMMAND_CANCEL:
      // WM_DESTROY restores them again since committed is still false, which changes nothing more.
      Sebango_RestoreOpening(s->team, s->count, s->opening);
      CommandScreen_Cancel(window, *s);
      return 0;
    default:
      return DefWindowProcA(window, WM_COMMAND, wparam, 0);
  }
}

LRESULT CALLBACK Sebango_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  // Null until the client's record has been made, so the handlers below test it before use.
  SebangoState* s = sebango::StateOf(window);
  // The casts keep the sign: while the mouse is captured, positions left of or above the client
  // are negative, and 0xFFFB must read as -5.
  const POINT pt{static_cast<std::int16_t>(LOWORD(lparam)), static_cast<std::int16_t>(HIWORD(lparam))};
  switch (message) {
    case WM_DESTROY: {
      // Closed any way but OK (Cancel, or every screen closing at once):
      // the opening numbers stand again, so they and the registered
      // members agree.
      if (s && !s->committed) Sebango_RestoreOpening(s->team, s->count, s->opening);
      if (GetCapture() == window) ReleaseCapture();
      // After the restore above, which still needs the record that is given up here.
      CommandScreen_Destroy(window, &sebango::Release);
      // Before a match the starting order comes next, whether the screen closed by OK or
      // otherwise.
      if (ScreenMode == SCREEN_MODE_BEFORE_MATCH) Screen_Host().RequestScene(SCENE_STARTING_ORDER);
      return 0;
    }
    case WM_MOUSEMOVE:
      if (s) sebango::OnMove(window, *s, wparam, pt);
      return 0;
    case WM_LBUTTONDOWN:
      if (s) sebango::OnLeftDown(window, *s, pt);
      return 0;
    case WM_LBUTTONUP:
      if (s) sebango::OnLeftUp(window, *s, pt);
      return 0;
    case WM_RBUTTONDOWN:
      if (s) sebango::OnRightDown(window, *s, pt);
      return 0;
    case WM_COMMAND:
      return Sebango_OnCommand(window, wparam, lparam);
    default:
      return CommandScreen_DefaultProc(window, message, wparam, lparam, &sebango::NewState, &sebango::Release);
  }
}
