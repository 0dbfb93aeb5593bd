/*
 * Runs the window in which a new team member is named, shaped and given his six grades.
 * Makesin_Create builds the frame and client, and WM_CREATE hangs a MakesinScreenState on the
 * client, from which the handlers work. Clicks change the working copy in the state's core and
 * Redraw paints it into an off-screen page that WM_PAINT shows. Game_State() gets the member at OK
 * alone, which also saves the slot. The state dies with the client window, so nothing may touch it
 * once the frame has been closed.
 */
#include "screens/title/makesin.h"

#include <cstring>

#include "app/shell/cards.h"
#include "app/shell/command_enable.h"
#include "app/shell/frame.h"
#include "app/shell/icon_window.h"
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

// CloseFrame and Destroy look at this holder, not at the one handed to Makesin_Create, so OK and
// Cancel can close the frame just when the caller passed this one.
WindowHolder MakesinHandles;

namespace makesin {
namespace {

constexpr int kFrameWidth = 642, kFrameHeight = 481;
constexpr int kCentreWidth = 640, kCentreHeight = 480;
constexpr int kScreenIndexNone = 255;
constexpr int kSpinStep = 16;

// The portrait stands right of the name boxes, clear of them.
constexpr POINT kPortraitAt = {220, 130};
constexpr POINT kFamilyIdAt = {29, 253};
constexpr int kFamilyIdWidth = 60;

// Parts 0 to 5 stand in two columns of three, parts 6 and 7 side by side below them. The up button
// is kSpinStep further right: part 3 has down at (343, 262) and up at (359, 262). kNumberAt has to
// keep the same order.
constexpr POINT kDownAt[MAKESIN_PARTS] = {{213, 262}, {213, 290}, {213, 318}, {343, 262},
                                          {343, 290}, {343, 318}, {127, 368}, {289, 368}};
constexpr POINT kNumberAt[MAKESIN_PARTS] = {{184, 265}, {184, 293}, {184, 321}, {314, 265},
                                            {314, 293}, {314, 321}, {86, 371},  {248, 371}};
// Grade i stands in column i % 3 and row i / 3, so grade 4 is drawn at (484, 292).
constexpr int kGradeX[3] = {420, 484, 548};
constexpr int kGradeY[2] = {228, 292};

// The index of a text is the value that ReadInputs stores in the record and that Build preselects,
// so the order of this table and of the two tables for batting and position must not change.
const char* const kPitchingForms[8] = {"右投オーバースロー", "左投オーバースロー", "右投サイドスロー",
                                       "左投サイドスロー",   "右投アンダースロー", "左投アンダースロー",
                                       "右投トルネード",     "左投トルネード"};
const char* const kBattingForms[7] = {"右打スタンダード", "左打スタンダード", "右打一本足打法", "左打一本足打法",
                                      "右打振り子打法",   "左打振り子打法",   "スイッチ打法"};
// The index goes to Makesin_SpinGrades as an input of the roulette; ReadInputs does not store it
// in the member.
const char* const kStarted[4] = {"高校から", "中学から", "小学校から", "小学校以前"};
const char* const kPositions[9] = {"投手",   "捕手",   "一塁手", "二塁手", "三塁手",
                                   "遊撃手", "左翼手", "中堅手", "右翼手"};

// Null until WM_CREATE has stored the state and again after Destroy has cleared it.
MakesinScreenState* StateOf(HWND client) {
  return reinterpret_cast<MakesinScreenState*>(GetWindowLongPtrA(client, GWLP_USERDATA));
}

HWND Button(HWND client, int id, const char* picture, int x, int y) {
  return IconWnd_Create(x, y, client, id, client, 1, 0, 0, ICONWND_KIND_V12, picture, picture, picture, picture);
}

// The grade itself is the frame number in the letters picture. This draws into the page alone; the
// caller must invalidate the window.
void DrawGrades(MakesinScreenState& s) {
  for (int i = 0; i < kMemberGrades; ++i) {
    Pict_DrawClipped(s.letters, &s.view, &s.view, kGradeX[i % 3], kGradeY[i / 3],
                     static_cast<std::uint16_t>(s.core.grades[i]));
  }
}

// The wall picture goes down first because it covers what was drawn before; the portrait, numbers
// and grades then go on top. Without a page there is nothing to draw on and it returns.
void Redraw(HWND client, MakesinScreenState& s) {
  if (!s.view.pixels) return;
  const PlayerRecord& p = s.core.member;
  Pict_DrawClipped(s.wall, &s.view, &s.view, 0, 0, 0);
  Datchg_DrawPlayerPortrait(s.view, s.backdrop, kPortraitAt.x, kPortraitAt.y, p);
  for (int k = 0; k < MAKESIN_PARTS; ++k) {
    // The last two parts have wider boxes than the first six, 37 pixels against 26.
    const bool body = k >= 6;
    Datchg_DrawNumber(s.view, DataChange_PlayerItemShown(p, k), kNumberAt[k].x, kNumberAt[k].y, body ? 37 : 26,
                      body ? 38 : 27);
  }
  View_FillRect(s.view, kFamilyIdAt.x, kFamilyIdAt.y, kFamilyIdWidth, 12, COLOUR_WHITE);
  Card_DrawNumber(s.view, p.family_name_id, kFamilyIdAt.x, kFamilyIdAt.y, kFamilyIdWidth, CARD_RIGHT);
  DrawGrades(s);
  InvalidateRect(client, nullptr, FALSE);
}

// Expects s.core.member to be filled, since the boxes and lists start from it. On failure it
// returns -1 and leaves what it has made: the caller destroys the frame, and the client's
// WM_DESTROY then frees the state.
int Build(HWND client, MakesinScreenState& s) {
  RECT area{};
  GetClientRect(client, &area);
  if (Dib_AllocPages(s.surface, 1) != 0 || Dib_CreatePage(s.surface, 0, area.right, area.bottom) != 0) return -1;
  s.view = Dib_GetPageView(s.surface, 0);
  if (Pict_Load(s.wall, "sinzin\\MKSINWALL.v12", nullptr) != 0 ||
      Pict_Load(s.letters, "sinzin\\ALPHABET.v12", nullptr) != 0 ||
      Pict_Load(s.backdrop, "message\\BG0.v12", nullptr) != 0) {
    return -1;
  }
  s.font = Font_Create(-12, 0);
  for (int k = 0; k < MAKESIN_PARTS; ++k) {
    s.down[k] = Button(client, MAKESIN_DOWN_ID + k, "making\\MK7_SW0.v12", kDownAt[k].x, kDownAt[k].y);
    s.up[k] = Button(client, MAKESIN_UP_ID + k, "making\\MK7_SW1.v12", kDownAt[k].x + kSpinStep, kDownAt[k].y);
    if (!s.down[k] || !s.up[k]) return -1;
  }
  s.search = Button(client, MAKESIN_SEARCH_ID, "changed\\BTNKENSAKU.v12", 86, 134);
  // Start and stop share one place, so one of them has to be hidden at any time; SetRunning swaps
  // them.
  s.start = Button(client, MAKESIN_START_ID, "sinzin\\BTNSTART.v12", 413, 365);
  s.stop = Button(client, MAKESIN_STOP_ID, "sinzin\\BTNSTOP.v12", 413, 365);
  if (!s.search || !s.start || !s.stop || !Button(client, CMD_OK, "btn\\btn_ok.v12", 498, 427) ||
      !Button(client, CMD_CANCEL, "btn\\btn_cancel.v12", 566, 427)) {
    return -1;
  }
  ShowWindow(s.stop, SW_HIDE);
  const PlayerRecord& p = s.core.member;
  // The boxes are made in the order Tab visits them, each name followed by its reading. This
  // differs from the order in s.edits, which is family, given, family reading, given reading.
  s.edits[0] = Datchg_MakeEdit(client, s.font, MAKESIN_FAMILY_ID, 88, 72, 50, 4);
  s.edits[2] = Datchg_MakeEdit(client, s.font, MAKESIN_FAMILY_READING_ID, 88, 117, 84, 7);
  s.edits[1] = Datchg_MakeEdit(client, s.font, MAKESIN_GIVEN_ID, 88, 181, 40, 3);
  s.edits[3] = Datchg_MakeEdit(client, s.font, MAKESIN_GIVEN_READING_ID, 88, 208, 84, 7);
  s.lists[0] = Datchg_MakeList(client, s.font, MAKESIN_PITCHING_ID, 460, 66, 150, kPitchingForms, 8,
                               static_cast<int>(Player_PitchingForm(p)));
  s.lists[1] = Datchg_MakeList(client, s.font, MAKESIN_BATTING_ID, 460, 96, 150, kBattingForms, 7,
                               static_cast<int>(Player_BattingForm(p)));
  s.lists[2] = Datchg_MakeList(client, s.font, MAKESIN_STARTED_ID, 460, 126, 150, kStarted, 4, 0);
  s.lists[3] = Datchg_MakeList(client, s.font, MAKESIN_POSITION_ID, 460, 156, 74, kPositions, 9,
                               static_cast<int>(Player_Position(p)));
  for (HWND h : {s.edits[0], s.edits[1], s.edits[2], s.edits[3], s.lists[0], s.lists[1], s.lists[2], s.lists[3]}) {
    if (!h) return -1;
  }
  // The sizes are bytes of the record fields: 8, 6, 14 and 14 bytes hold the 4, 3, 7 and 7
  // double-byte characters the boxes were made for.
  Datchg_SetEditField(s.edits[0], p.family_name, 8);
  Datchg_SetEditField(s.edits[1], p.given_name, 6);
  Datchg_SetEditField(s.edits[2], p.family_reading, 14);
  // A generated candidate knows no reading of his given name: the box
  // starts empty for the user to fill rather than showing the family name.
  if (!DataChange_GivenReadingIsFamilyCopy(p)) Datchg_SetEditField(s.edits[3], p.given_reading, 14);
  return 0;
}

// While the roulette runs, nothing else of the member may change.
void SetRunning(MakesinScreenState& s, bool running) {
  // OnCommand and OnTimer test this flag: it lets the timer spin the grades and makes the step and
  // search commands do nothing.
  s.running = running;
  ShowWindow(s.start, running ? SW_HIDE : SW_SHOW);
  ShowWindow(s.stop, running ? SW_SHOW : SW_HIDE);
  const BOOL enable = running ? FALSE : TRUE;
  for (HWND h : s.up) EnableWindow(h, enable);
  for (HWND h : s.down) EnableWindow(h, enable);
  for (HWND h : s.edits) EnableWindow(h, enable);
  for (HWND h : s.lists) EnableWindow(h, enable);
  EnableWindow(s.search, enable);
}

void CloseFrame() {
  if (MakesinHandles.frame && IsWindow(MakesinHandles.frame)) Frame_Close(MakesinHandles.frame);
}

// The flag marks the next CMD_OK as the reply to this line. It must be set together with disabling
// the client, because OnOk undoes both.
void ShowMessage(HWND client, MakesinScreenState& s, const char* text) {
  EnableWindow(client, FALSE);
  s.message = true;
  Datchg_ShowLine(client, text);
}

// The four boxes and the lists into the working copy; false (the copy
// untouched) when a box is empty.
bool ReadInputs(MakesinScreenState& s) {
  // Working on a copy keeps a half-read set of names out of the member when a later box turns out
  // to be empty.
  PlayerRecord copy = s.core.member;
  if (!Datchg_ReadEdit(s.edits[0], copy.family_name, 8) || !Datchg_ReadEdit(s.edits[1], copy.given_name, 6) ||
      !Datchg_ReadEdit(s.edits[2], copy.family_reading, 14) ||
      !Datchg_ReadEdit(s.edits[3], copy.given_reading, 14)) {
    return false;
  }
  Player_SetPitchingForm(copy, static_cast<unsigned>(Datchg_ListIndex(s.lists[0])));
  Player_SetBattingForm(copy, static_cast<unsigned>(Datchg_ListIndex(s.lists[1])));
  Player_SetPosition(copy, static_cast<unsigned>(Datchg_ListIndex(s.lists[3])));
  s.core.member = copy;
  return true;
}

// CMD_OK has two meanings here: with a message showing it is the reply that enables the client
// again, otherwise it is the button that stores and saves.
void OnOk(HWND client, MakesinScreenState& s) {
  if (s.message) {
    s.message = false;
    EnableWindow(client, TRUE);
    return;
  }
  if (!ReadInputs(s)) {
    ShowMessage(client, s, Sj(DATCHG_BLANK_MESSAGE));
    return;
  }
  GameState& g = Game_State();
  const auto place = static_cast<std::size_t>(s.core.place);
  // Kept because the save writes from the game state, so the member has to be put in his place
  // before it is known whether the save succeeds.
  const PlayerRecord before = g.new_members[place];
  Makesin_StoreMember(s.core);
  // A save that fails leaves the slot as it was, and the place too; OK
  // may try again.
  if (Save_SaveGame(s.slot) != 0) {
    g.new_members[place] = before;
    ShowMessage(client, s, Save_FailureText(s.slot, Save_LastSaveFailure()).c_str());
    return;
  }
  CloseFrame();
  Screen_Host().RequestScene(SCENE_TOP_MENU);
}

// Looks up the family name id for the reading now in the box and stores just that id; the typed
// text itself reaches the member at OK. At most 14 bytes are converted, the size of the reading
// field.
void OnSearch(HWND client, MakesinScreenState& s) {
  char typed[32] = {};
  GetWindowTextA(s.edits[2], typed, sizeof typed);
  char reading[16] = {};
  Str_ToFullWidth(reading, 15, typed, static_cast<int>(strnlen(typed, 14)));
  s.core.member.family_name_id = static_cast<U16>(Gen_FindFamilyName(reading));
  Redraw(client, s);
}

// The part number is the distance from the first id of its range: 502 steps part 2 up and 512
// steps part 2 down. A step repaints when DataChange_StepPlayerItem reports true.
void OnCommand(HWND client, MakesinScreenState& s, WPARAM wparam) {
  const int id = LOWORD(wparam);
  const int code = HIWORD(wparam);
  if (id >= MAKESIN_UP_ID && id < MAKESIN_UP_ID + MAKESIN_PARTS) {
    if (!s.running && DataChange_StepPlayerItem(s.core.member, id - MAKESIN_UP_ID, +1)) Redraw(client, s);
    return;
  }
  if (id >= MAKESIN_DOWN_ID && id < MAKESIN_DOWN_ID + MAKESIN_PARTS) {
    if (!s.running && DataChange_StepPlayerItem(s.core.member, id - MAKESIN_DOWN_ID, -1)) Redraw(client, s);
    return;
  }
  switch (id) {
    case MAKESIN_SEARCH_ID:
      if (!s.running) OnSearch(client, s);
      return;
    case MAKESIN_START_ID:
      SetRunning(s, true);
      return;
    case MAKESIN_STOP_ID:
      SetRunning(s, false);
      return;
    case CMD_OK:
      OnOk(client, s);
      return;
    case CMD_CANCEL:
      CloseFrame();
      Screen_Host().RequestScene(SCENE_TOP_MENU);
      return;
    default:
      // Notifications of the edit boxes end up here, since their ids have no case of their own.
      if (code == EN_CHANGE) Datchg_KeepEditWidth(GetDlgItem(client, id));
      return;
  }
}

// The timer ticks for as long as the window lives, every 100 ms, but changes grades just while the
// roulette runs. Drawing the letters alone spares a full Redraw at each tick.
void OnTimer(HWND client, MakesinScreenState& s) {
  if (!s.running) return;
  Makesin_SpinGrades(s.core.grades, Datchg_ListIndex(s.lists[2]));
  DrawGrades(s);
  InvalidateRect(client, nullptr, FALSE);
}

// The edits and lists go before the font they were made with. The last step puts back the system
// record that the slot screen saved in SystemRecordBackup before it loaded the slot for this
// screen.
void Destroy(HWND client, MakesinScreenState* s) {
  KillTimer(client, MAKESIN_TIMER);
  if (s) {
    for (HWND& e : s->edits) Datchg_DestroyControl(e);
    for (HWND& l : s->lists) Datchg_DestroyControl(l);
    if (s->font) DeleteObject(s->font);
    delete s;
  }
  SetWindowLongPtrA(client, GWLP_USERDATA, 0);
  if (MakesinHandles.client == client) MakesinHandles = WindowHolder{};
  Game_State().system = SystemRecordBackup;
}

}  // namespace
}  // namespace makesin

MakesinScreenState* Makesin_StateOf(HWND client) { return client ? makesin::StateOf(client) : nullptr; }

int Makesin_Register() {
  WNDCLASSA wc{};
  wc.style = CS_BYTEALIGNCLIENT | CS_PARENTDC;
  wc.lpfnWndProc = Makesin_WndProc;
  wc.hInstance = DisplayInfo.instance;
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.lpszClassName = MAKESIN_CLASS;
  return RegisterClassA(&wc) ? 0 : -1;
}

// When the screen is already open, slot and place are ignored and the open one keeps its own. On a
// failure after the frame exists, destroying the frame takes the client and its state along.
int Makesin_Create(WindowHolder* holder, HWND parent, int slot, int place) {
  Shell_FlushClicks();
  if (!holder || !parent || place < 0 || place >= NEW_MEMBERS) return -1;
  if (HWND open = GetDlgItem(parent, MAKESIN_FRAME_ID)) {
    ShowWindow(open, SW_SHOW);
    EnableWindow(open, TRUE);
    ShowWindow(open, SW_RESTORE);
    return 0;
  }
  Menu_ResetCommandState(0, 1);
  if (TitleFrame_Create(holder, parent, Sj("［ 部員作成 ］"), makesin::kCentreWidth, makesin::kCentreHeight,
                        makesin::kFrameWidth, makesin::kFrameHeight, MAKESIN_FRAME_ID,
                        makesin::kScreenIndexNone) != 0) {
    *holder = WindowHolder{};
    return -1;
  }
  HWND frame = holder->frame;
  Frame_SetSizeLimits(frame, -1, -1, -1, -1);
  ShowWindow(frame, SW_SHOW);
  RECT client_area{};
  Frame_GetClientArea(frame, &client_area);
  HWND client = CreateWindowExA(0, MAKESIN_CLASS, "", WS_CHILD | WS_CLIPCHILDREN, client_area.left, client_area.top,
                                client_area.right - client_area.left, client_area.bottom - client_area.top, frame,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(MAKESIN_CLIENT_ID)), DisplayInfo.instance,
                                nullptr);
  // CreateWindowExA sends WM_CREATE before it returns, so the state can be fetched at once.
  MakesinScreenState* s = client ? makesin::StateOf(client) : nullptr;
  if (!s) {
    DestroyWindow(frame);
    *holder = WindowHolder{};
    return -1;
  }
  holder->client = client;
  // Slot and member must be set before Build, which takes the starting texts and selections from
  // the member.
  s->slot = slot;
  Makesin_OpenPlace(s->core, place);
  if (makesin::Build(client, *s) != 0) {
    DestroyWindow(frame);
    *holder = WindowHolder{};
    return -1;
  }
  makesin::Redraw(client, *s);
  ShowWindow(client, SW_SHOW);
  BringWindowToTop(frame);
  SetTimer(client, MAKESIN_TIMER, MAKESIN_TICK_MS, nullptr);
  Frame_Activate(frame, frame, 1);
  return 0;
}

// Messages can arrive before WM_CREATE has attached the state or after Destroy has removed it,
// which is why s is tested before use.
LRESULT CALLBACK Makesin_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  MakesinScreenState* s = makesin::StateOf(window);
  switch (message) {
    case WM_CREATE:
      SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(new MakesinScreenState));
      return 0;
    case WM_DESTROY:
      makesin::Destroy(window, s);
      return 0;
    // The page is painted over the client, so erasing the background first would just make it
    // flicker.
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT:
      Page_Paint(window, s ? &s->surface : nullptr, s ? s->view.width : 0, s ? s->view.height : 0);
      return 0;
    case WM_TIMER:
      if (s && wparam == MAKESIN_TIMER) makesin::OnTimer(window, *s);
      return 0;
    case WM_COMMAND:
      if (s) makesin::OnCommand(window, *s, wparam);
      return 0;
    default:
      return DefWindowProcA(window, message, wparam, lparam);
  }
}
