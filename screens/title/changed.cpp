/*
 * Drives one shared edit screen whose differences come from a ChangeKind table of data and
 * function pointers, and supplies the table for the players. ChangeScreen_Create makes the frame
 * and client, and WM_CREATE hangs a ChangeScreenState on the client; BackUp then copies the
 * records before Build makes the controls. Spin buttons and the family name search write to the
 * loaded records at once, while names and lists stay in their controls until check copies them
 * over, on OK or before another row is selected. Cancel copies the backup over the records, and
 * Destroy frees the state.
 */
#include "screens/title/changed.h"

#include <cstring>

#include "app/shell/cards.h"
#include "app/shell/command_enable.h"
#include "app/shell/frame.h"
#include "app/shell/icon_window.h"
#include "app/shell/pvlist.h"
#include "app/shell/scene_ids.h"
#include "app/shell/screen_host.h"
#include "data/game_state.h"
#include "data/names.h"
#include "data/save_slots.h"
#include "media/display.h"
#include "media/gdi_draw.h"
#include "media/palette.h"
#include "media/text_draw.h"
#include "platform/cp932.h"
#include "platform/win_controls.h"
#include "platform/win_gdi.h"
#include "platform/win_user.h"
#include "screens/page_paint.h"
#include "screens/title/datchg_rules.h"
#include "screens/title/datchg_screen.h"
#include "screens/title/title_frame.h"

WindowHolder ChangedHandles;

namespace changed {
namespace {

constexpr int kFrameWidth = 642;
constexpr int kFrameHeight = 481;
constexpr int kCentreWidth = 640;
constexpr int kCentreHeight = 480;
constexpr int kListWidth = 186;
constexpr std::uint32_t kListStyle = PVS_SINGLESEL | PVS_BORDER | PVS_SELECTABLE;
constexpr int kOkX = 498, kCancelX = 566, kButtonY = 427;
constexpr int kSpinStep = 16;

// The players screen: the creation screen's places for what the two
// share, 186 pixels to the right, clear of the list.
constexpr int kShift = 186;
constexpr POINT kPortraitAt = {220 + kShift, 130};
constexpr POINT kFamilyIdAt = {29 + kShift, 253};
constexpr int kFamilyIdWidth = 60;
constexpr int kHandsX = 520, kHandsY = 72, kHandsWidth = 100;

// The position of a text is the index that DataChange_HandIndex and DataChange_SetHand exchange
// with the combo box, so the order must follow those two.
const char* const kHands[kHandEntries] = {"右投右打", "右投左打", "右投両打", "左投右打", "左投左打", "左投両打"};

ChangeScreenState* StateOf(HWND client) {
  return reinterpret_cast<ChangeScreenState*>(GetWindowLongPtrA(client, GWLP_USERDATA));
}

HWND Button(HWND client, int id, const char* picture, int x, int y) {
  return IconWnd_Create(x, y, client, id, client, 1, 0, 0, ICONWND_KIND_V12, picture, picture, picture, picture);
}

void* RecordOf(const ChangeScreenState& s, int index) { return s.kind->record(index); }

// Packs the records one after another, record i at byte i * record_size, and takes them all,
// listed or not. It must run before a control can change a record, and Restore relies on the same
// layout.
void BackUp(ChangeScreenState& s) {
  const auto bytes = static_cast<std::size_t>(s.kind->records * s.kind->record_size);
  s.backup = std::make_unique<std::uint8_t[]>(bytes);
  for (int i = 0; i < s.kind->records; ++i) {
    std::memcpy(s.backup.get() + static_cast<std::size_t>(i * s.kind->record_size), RecordOf(s, i),
                static_cast<std::size_t>(s.kind->record_size));
  }
}

void Restore(ChangeScreenState& s) {
  if (!s.backup) return;
  for (int i = 0; i < s.kind->records; ++i) {
    std::memcpy(RecordOf(s, i), s.backup.get() + static_cast<std::size_t>(i * s.kind->record_size),
                static_cast<std::size_t>(s.kind->record_size));
  }
}

// With no selection every button is shown, but OnCommand ignores presses until a record is
// selected. Afterwards item_shown decides, so buttons hidden for one record can return for the
// next.
void ShowItemButtons(ChangeScreenState& s) {
  for (int i = 0; i < s.kind->items; ++i) {
    const bool shown = s.selected < 0 || s.kind->item_shown(s.selected, i);
    ShowWindow(s.up[i], shown ? SW_SHOW : SW_HIDE);
    ShowWindow(s.down[i], shown ? SW_SHOW : SW_HIDE);
  }
}

// A failure returns -1 without cleaning up: ChangeScreen_Create then destroys the frame, and the
// client's WM_DESTROY releases what was made so far. The font comes before make_controls, which
// hands it to the edits and lists.
int Build(HWND client, ChangeScreenState& s) {
  const ChangeKind& k = *s.kind;
  RECT area{};
  GetClientRect(client, &area);
  if (Dib_AllocPages(s.surface, 1) != 0 || Dib_CreatePage(s.surface, 0, area.right, area.bottom) != 0) return -1;
  s.view = Dib_GetPageView(s.surface, 0);
  if (Pict_Load(s.wall, k.wall, nullptr) != 0 || Pict_Load(s.backdrop, "message\\BG0.v12", nullptr) != 0) return -1;
  s.font = Font_Create(-12, 0);
  for (int i = 0; i < k.items; ++i) {
    // up_at holds the up button and the down button goes kSpinStep to its left: the player item at
    // x 229 + 186 = 415 has its down button at 399.
    s.down[i] = Button(client, k.down_id + i, "making\\MK7_SW0.v12", k.up_at[i].x - kSpinStep, k.up_at[i].y);
    s.up[i] = Button(client, k.up_id + i, "making\\MK7_SW1.v12", k.up_at[i].x, k.up_at[i].y);
    if (!s.down[i] || !s.up[i]) return -1;
  }
  if (Pvlist_Create(&s.list, WS_CHILD | WS_VISIBLE, kListStyle, 0, 0, kListWidth, area.bottom, client, CHANGE_LIST_ID,
                    k.list_column_set, 3, client) != 0) {
    return -1;
  }
  for (int id : k.list_columns) {
    if (Pvlist_AddColumn(s.list, id, 1) != 0) return -1;
  }
  // Each row is added with the record's own address, which OnListClick and SelectRow later compare
  // to match rows with records. Row numbers and record indices drift apart once an unlisted record
  // is skipped.
  for (int i = 0; i < k.records; ++i) {
    if (k.listed(i) && Pvlist_AddRow(s.list, RecordOf(s, i), k.record_size) != 0) return -1;
  }
  Pvlist_Relayout(s.list, 1);
  if (!Button(client, CMD_CANCEL, "btn\\btn_cancel.v12", kCancelX, kButtonY) ||
      !Button(client, CMD_OK, "btn\\btn_ok.v12", kOkX, kButtonY)) {
    return -1;
  }
  return k.make_controls(client, s);
}

// The message of a failed check or save; the screen waits for its end.
void ShowMessage(HWND client, ChangeScreenState& s, const char* text) {
  // A disabled client takes no mouse or keyboard input, so no edit can slip in until the next
  // CMD_OK clears the flag in OnOk.
  EnableWindow(client, FALSE);
  s.message = true;
  Datchg_ShowLine(client, text);
}

// The list shows the kept selection again after a refused change.
void SelectRow(ChangeScreenState& s, int index) {
  int rows = 0;
  Pvlist_GetRowCount(s.list, &rows);
  const void* kept = index >= 0 ? RecordOf(s, index) : nullptr;
  // The click has already moved the list's own selection, so every row's flag is set or cleared by
  // whether its source is the kept record.
  for (int r = 0; r < rows; ++r) {
    PvlistRow row;
    if (Pvlist_GetRow(s.list, r, &row) != 0) continue;
    row.flags = row.source == kept ? (row.flags | PVF_SELECTED) : (row.flags & ~PVF_SELECTED);
    Pvlist_SetRow(s.list, r, &row);
  }
  Pvlist_ReloadRows(s.list, 1);
}

void OnListClick(HWND client, ChangeScreenState& s) {
  int row = -1;
  Pvlist_GetSelectedRow(s.list, &row);
  PvlistRow entry;
  if (row < 0 || Pvlist_GetRow(s.list, row, &entry) != 0) return;
  int index = -1;
  for (int i = 0; i < s.kind->records; ++i) {
    if (RecordOf(s, i) == entry.source) index = i;
  }
  // A click on the selected row stops here, because fill would overwrite text typed but not yet
  // checked.
  if (index < 0 || index == s.selected) return;
  // check both validates and stores the boxes of the record being left, so it has to run before
  // selected changes and fill loads the controls. Example: leaving record 3 for 7 with an empty
  // name box keeps 3 selected, puts its row back and shows the message, and record 3 keeps its
  // stored names.
  if (s.selected >= 0 && !s.kind->check(s, s.selected)) {
    SelectRow(s, s.selected);
    ShowMessage(client, s, Sj(DATCHG_BLANK_MESSAGE));
    return;
  }
  Pvlist_ReloadRows(s.list, 1);
  s.selected = index;
  s.kind->fill(s, index);
  ShowItemButtons(s);
  ChangeScreen_Redraw(client, s);
}

void CloseFrame(ChangeScreenState& s) {
  HWND frame = s.holder ? s.holder->frame : nullptr;
  if (frame && IsWindow(frame)) Frame_Close(frame);
}

// Handles CMD_OK in stages: dismiss a showing message, store the controls of the selected record,
// then save. With no selection, a kind with save_without_selection skips the check and goes
// straight to saving.
void OnOk(HWND client, ChangeScreenState& s) {
  if (s.message) {
    s.message = false;
    EnableWindow(client, TRUE);
    return;
  }
  if (s.selected < 0 && !s.kind->save_without_selection) {
    CloseFrame(s);
    return;
  }
  if (s.selected >= 0 && !s.kind->check(s, s.selected)) {
    ShowMessage(client, s, Sj(DATCHG_BLANK_MESSAGE));
    return;
  }
  // A save that fails leaves the slot as it was: the screen stays with its
  // edits, and OK may try again.
  if (Save_SaveGame(s.slot) != 0) {
    ShowMessage(client, s, Save_FailureText(s.slot, Save_LastSaveFailure()).c_str());
    return;
  }
  // Closing comes after the save because Destroy replaces the loaded slot's system record. s must
  // not be used after this call, since destroying the client deletes it.
  CloseFrame(s);
  Screen_Host().RequestScene(SCENE_TOP_MENU);
}

void OnCancel(ChangeScreenState& s) {
  // The backup belongs to s, so the records are put back before CloseFrame.
  Restore(s);
  CloseFrame(s);
  Screen_Host().RequestScene(SCENE_TOP_MENU);
}

// Routes by control id first, then by notification code. Item numbers come from the distance to
// the first id: for players, 503 is the up button of item 3 and 512 the down button of item 2. The
// page is redrawn only when step returns true.
void OnCommand(HWND client, ChangeScreenState& s, WPARAM wparam) {
  const int id = LOWORD(wparam);
  const int code = HIWORD(wparam);
  const ChangeKind& k = *s.kind;
  if (id >= k.up_id && id < k.up_id + k.items) {
    if (s.selected >= 0 && k.step(s.selected, id - k.up_id, +1)) ChangeScreen_Redraw(client, s);
    return;
  }
  if (id >= k.down_id && id < k.down_id + k.items) {
    if (s.selected >= 0 && k.step(s.selected, id - k.down_id, -1)) ChangeScreen_Redraw(client, s);
    return;
  }
  if (id == CHANGE_LIST_ID) {
    if (code == PVN_CLICK) OnListClick(client, s);
    return;
  }
  if (id == CMD_OK) {
    OnOk(client, s);
    return;
  }
  if (id == CMD_CANCEL) {
    OnCancel(s);
    return;
  }
  if (code == EN_CHANGE) {
    Datchg_KeepEditWidth(GetDlgItem(client, id));
    return;
  }
  k.command(client, s, id);
}

// Also runs after a failed Build, when some controls or the font may not exist. The holder is
// cleared only if it still names this client, so one already used for another window is left
// alone.
void Destroy(HWND client, ChangeScreenState* s) {
  if (s) {
    for (HWND& e : s->edits) Datchg_DestroyControl(e);
    for (HWND& l : s->lists) Datchg_DestroyControl(l);
    if (s->font) DeleteObject(s->font);
    if (s->holder && s->holder->client == client) *s->holder = WindowHolder{};
    delete s;
  }
  SetWindowLongPtrA(client, GWLP_USERDATA, 0);
  // The loaded slot's settings do not stay in effect.
  Game_State().system = SystemRecordBackup;
}

// --- The players --------------------------------------------------------------------

PlayerRecord& PlayerAt(int index) { return Game_State().team[static_cast<std::size_t>(index)]; }

void* PlayerRecordAt(int index) { return &PlayerAt(index); }

bool PlayerListed(int index) {
  return index < School_PlayerCount(Game_State().school) && PlayerAt(index).lineup_block == 0;
}

int PlayerShown(int index, int item) { return DataChange_PlayerItemShown(PlayerAt(index), item); }
bool PlayerItemShown(int, int) { return true; }
bool PlayerStep(int index, int item, int delta) { return DataChange_StepPlayerItem(PlayerAt(index), item, delta); }

// Edits are indexed 0 family, 1 given, 2 family reading, 3 given reading, and PlayerFill and
// PlayerCheck depend on that, though they are made from top to bottom of the page. The limits 4,
// 3, 7 and 7 are half of the field sizes 8, 6, 14 and 14, as a full-width CP932 character takes
// two bytes.
int PlayerControls(HWND client, ChangeScreenState& s) {
  s.edits[0] = Datchg_MakeEdit(client, s.font, CHANGED_FAMILY_ID, 88 + kShift, 72, 50, 4);
  s.edits[2] = Datchg_MakeEdit(client, s.font, CHANGED_FAMILY_READING_ID, 88 + kShift, 117, 84, 7);
  s.edits[1] = Datchg_MakeEdit(client, s.font, CHANGED_GIVEN_ID, 88 + kShift, 181, 40, 3);
  s.edits[3] = Datchg_MakeEdit(client, s.font, CHANGED_GIVEN_READING_ID, 88 + kShift, 208, 84, 7);
  s.lists[0] = Datchg_MakeList(client, s.font, CHANGED_HANDS_ID, kHandsX, kHandsY, kHandsWidth, kHands, kHandEntries, 0);
  s.search = Button(client, CHANGED_SEARCH_ID, "changed\\BTNKENSAKU.v12", 86 + kShift, 134);
  for (HWND h : {s.edits[0], s.edits[1], s.edits[2], s.edits[3], s.lists[0], s.search}) {
    if (!h) return -1;
  }
  return 0;
}

void PlayerFill(ChangeScreenState& s, int index) {
  const PlayerRecord& p = PlayerAt(index);
  Datchg_SetEditField(s.edits[0], p.family_name, 8);
  Datchg_SetEditField(s.edits[1], p.given_name, 6);
  Datchg_SetEditField(s.edits[2], p.family_reading, 14);
  Datchg_SetEditField(s.edits[3], p.given_reading, 14);
  SendMessageA(s.lists[0], CB_SETCURSEL, static_cast<WPARAM>(DataChange_HandIndex(p)), 0);
}

bool PlayerCheck(ChangeScreenState& s, int index) {
  PlayerRecord& p = PlayerAt(index);
  // Read into a copy: a refused check leaves the record as it was.
  PlayerRecord copy = p;
  // The chain stops at the first box that fails; the half-filled copy is then dropped, and neither
  // names nor hands reach the record.
  const bool whole = Datchg_ReadEdit(s.edits[0], copy.family_name, 8) &&
                     Datchg_ReadEdit(s.edits[1], copy.given_name, 6) &&
                     Datchg_ReadEdit(s.edits[2], copy.family_reading, 14) &&
                     Datchg_ReadEdit(s.edits[3], copy.given_reading, 14);
  if (!whole) return false;
  DataChange_SetHand(copy, Datchg_ListIndex(s.lists[0]));
  p = copy;
  return true;
}

void PlayerDraw(ChangeScreenState& s, int index) {
  const PlayerRecord& p = PlayerAt(index);
  Datchg_DrawPlayerPortrait(s.view, s.backdrop, kPortraitAt.x, kPortraitAt.y, p);
  View_FillRect(s.view, kFamilyIdAt.x, kFamilyIdAt.y, kFamilyIdWidth, 12, COLOUR_WHITE);
  Card_DrawNumber(s.view, p.family_name_id, kFamilyIdAt.x, kFamilyIdAt.y, kFamilyIdWidth, CARD_RIGHT);
}

bool PlayerCommand(HWND client, ChangeScreenState& s, int id) {
  if (id != CHANGED_SEARCH_ID || s.selected < 0) return false;
  char reading[16] = {};
  char typed[32] = {};
  // Searches on the text in the box, since the record's family_reading is not updated until
  // PlayerCheck. The id found goes straight into the record, and Cancel undoes it through the
  // backup.
  GetWindowTextA(s.edits[2], typed, sizeof typed);
  Str_ToFullWidth(reading, 15, typed, static_cast<int>(std::strlen(typed)));
  PlayerAt(s.selected).family_name_id = static_cast<U16>(Gen_FindFamilyName(reading));
  ChangeScreen_Redraw(client, s);
  return true;
}

// The values are positional and must follow the member order of ChangeKind. Numbers stand 45
// pixels left of the up button for the first six items (229 - 184) and 57 for the last two (143 -
// 86), whose number_box is 37 instead of 26.
const ChangeKind kPlayers = {
    CHANGED_CLASS,
    "［ 選手データ変更 ］",
    97,
    98,
    29,
    "changed\\CHANGEDWALL.v12",
    TEAM_PLAYERS,
    sizeof(PlayerRecord),
    &PlayerRecordAt,
    &PlayerListed,
    0,
    {0, 71, 2},
    kPlayerValueItems,
    CHANGED_UP_ID,
    CHANGED_DOWN_ID,
    {{229 + kShift, 262}, {229 + kShift, 290}, {229 + kShift, 318}, {359 + kShift, 262}, {359 + kShift, 290},
     {359 + kShift, 318}, {143 + kShift, 368}, {305 + kShift, 368}},
    {{184 + kShift, 265}, {184 + kShift, 293}, {184 + kShift, 321}, {314 + kShift, 265}, {314 + kShift, 293},
     {314 + kShift, 321}, {86 + kShift, 371}, {248 + kShift, 371}},
    {26, 26, 26, 26, 26, 26, 37, 37},
    {27, 27, 27, 27, 27, 27, 38, 38},
    &PlayerShown,
    &PlayerItemShown,
    &PlayerStep,
    &PlayerControls,
    &PlayerFill,
    &PlayerCheck,
    &PlayerDraw,
    &PlayerCommand,
    true,
};

}  // namespace
}  // namespace changed

ChangeScreenState* ChangeScreen_StateOf(HWND client) { return client ? changed::StateOf(client) : nullptr; }

// Repaints the whole page from the wall up, so numbers of the previous record leave no trace.
// Drawing goes to the page in memory, and WM_PAINT brings it to the window.
void ChangeScreen_Redraw(HWND client, ChangeScreenState& s) {
  if (!s.view.pixels) return;
  Pict_DrawClipped(s.wall, &s.view, &s.view, 0, 0, 0);
  if (s.selected >= 0) {
    const ChangeKind& k = *s.kind;
    for (int i = 0; i < k.items; ++i) {
      if (!k.item_shown(s.selected, i)) continue;
      Datchg_DrawNumber(s.view, k.shown(s.selected, i), k.number_at[i].x, k.number_at[i].y, k.number_box[i],
                        k.number_width[i]);
    }
    k.draw(s, s.selected);
  }
  InvalidateRect(client, nullptr, FALSE);
}

int ChangeScreen_Register(const char* class_name) {
  WNDCLASSA wc{};
  wc.style = CS_BYTEALIGNCLIENT | CS_PARENTDC;
  wc.lpfnWndProc = ChangeScreen_WndProc;
  wc.hInstance = DisplayInfo.instance;
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.lpszClassName = class_name;
  return RegisterClassA(&wc) ? 0 : -1;
}

int ChangeScreen_Create(const ChangeKind& kind, WindowHolder* holder, HWND parent, int slot) {
  Shell_FlushClicks();
  if (!holder || !parent) return -1;
  // An open frame is only shown again: its selection and edits stay, and kind and slot are
  // ignored.
  if (holder->frame && IsWindow(holder->frame)) {
    ShowWindow(holder->frame, SW_SHOW);
    EnableWindow(holder->frame, TRUE);
    BringWindowToTop(holder->frame);
    return 0;
  }
  Menu_ResetCommandState(0, 1);
  if (TitleFrame_Create(holder, parent, Sj(kind.caption), changed::kCentreWidth, changed::kCentreHeight,
                        changed::kFrameWidth, changed::kFrameHeight, kind.frame_id, kind.screen_index) != 0) {
    *holder = WindowHolder{};
    return -1;
  }
  HWND frame = holder->frame;
  RECT client_area{};
  Frame_GetClientArea(frame, &client_area);
  HWND client = CreateWindowExA(0, kind.class_name, "", WS_CHILD | WS_CLIPCHILDREN, client_area.left, client_area.top,
                                client_area.right - client_area.left, client_area.bottom - client_area.top, frame,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(kind.client_id)), DisplayInfo.instance,
                                nullptr);
  // CreateWindowExA sends WM_CREATE before it returns, so the state is already there.
  ChangeScreenState* s = client ? changed::StateOf(client) : nullptr;
  if (!s) {
    DestroyWindow(frame);
    *holder = WindowHolder{};
    return -1;
  }
  holder->client = client;
  s->kind = &kind;
  s->holder = holder;
  s->slot = slot;
  changed::BackUp(*s);
  if (changed::Build(client, *s) != 0) {
    // Destroying the frame destroys the client with it and deletes s, so s may not be touched from
    // here on.
    DestroyWindow(frame);
    *holder = WindowHolder{};
    return -1;
  }
  ChangeScreen_Redraw(client, *s);
  ShowWindow(client, SW_SHOW);
  ShowWindow(frame, SW_SHOW);
  BringWindowToTop(frame);
  Frame_Activate(frame, frame, 1);
  return 0;
}

int Changed_Register() { return ChangeScreen_Register(CHANGED_CLASS); }

int Changed_Create(WindowHolder* holder, HWND parent, int slot) {
  return ChangeScreen_Create(changed::kPlayers, holder, parent, slot);
}

LRESULT CALLBACK ChangeScreen_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  ChangeScreenState* s = changed::StateOf(window);
  switch (message) {
    case WM_CREATE:
      SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(new ChangeScreenState));
      return 0;
    case WM_DESTROY:
      changed::Destroy(window, s);
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT:
      Page_Paint(window, s ? &s->surface : nullptr, s ? s->view.width : 0, s ? s->view.height : 0);
      return 0;
    case WM_COMMAND:
      if (s && s->kind) changed::OnCommand(window, *s, wparam);
      return 0;
    default:
      return DefWindowProcA(window, message, wparam, lparam);
  }
}
