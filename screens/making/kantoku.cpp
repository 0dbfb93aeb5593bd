/*
 * Runs the page of new-game making where the player sets up the director: names, birthday and
 * other lists, numeric values and the portrait they produce. MakingKantoku_Create generates a
 * director into the game state and copies it into KantokuState, which the spin buttons, the reroll
 * button and the month list then change. Next stores the inputs and asks for confirmation; OK
 * stores them again, builds the new game behind a progress notice and requests the season start
 * scene. The building flag holds off commands that arrive while the build lets messages run.
 */
#include "screens/making/kantoku.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "app/shell/frame.h"
#include "app/shell/message_window.h"
#include "app/shell/scene_ids.h"
#include "app/shell/screen_host.h"
#include "data/game_state.h"
#include "data/message_scenery.h"
#include "media/display.h"
#include "media/game_sound.h"
#include "media/gdi_draw.h"
#include "media/portrait.h"
#include "media/sys_util.h"
#include "platform/cp932.h"
#include "platform/win_controls.h"
#include "platform/win_gdi.h"
#include "screens/making/new_game.h"
#include "season/plugin_host.h"

namespace kantoku {
namespace {

// These are indices into kPictureNames and so into s.pictures; moving a name in the table means
// changing the number here.
enum Pictures { kWall = 0, kPoolDigits = 1, kFace = 4, kBackdrop = 14, kDigits = 15 };
constexpr const char* kPictureNames[MAKING_KANTOKU_PICTURES] = {
    "making\\MK7WALL.v12",    "making\\MK7FN1_W.v12",   "making\\MK7_SW0.v12",    "making\\MK7_SW1.v12",
    "mess_win\\DoMsgB02.v12", "mess_win\\DoMsgB16.v12", "mess_win\\DoMsgB19.v12", "mess_win\\DoMsgB07.v12",
    "mess_win\\DoMsgB26.v12", "mess_win\\DoMsgB25.v12", "mess_win\\DoMsgB12.v12", "mess_win\\DoMsgB13.v12",
    "mess_win\\DoMsgB15.v12", "mess_win\\DoMsgB28.V12", "message\\BG0.v12",       "system\\SSFN1_B.V12"};

constexpr int kBackdropFrame = 4;
constexpr POINT kPortraitAt = {22, 69};
constexpr POINT kComposeAt = {22, 67};
constexpr RECT kPortraitArea = {22, 67, 112, 162};

// The value digits and the down buttons (the up button 16 pixels right).
constexpr POINT kDigitsAt[KANTOKU_VALUES] = {{171, 79},  {171, 107}, {171, 135}, {279, 79},  {279, 107},
                                             {279, 135}, {487, 75},  {497, 141}, {497, 173}, {497, 205},
                                             {497, 237}, {497, 269}, {497, 301}, {497, 333}};
constexpr POINT kDownAt[KANTOKU_VALUES] = {{194, 76},  {194, 104}, {194, 132}, {302, 76},  {302, 104},
                                           {302, 132}, {527, 73},  {527, 139}, {527, 171}, {527, 203},
                                           {527, 235}, {527, 267}, {527, 299}, {527, 331}};
constexpr POINT kPoolAt = {497, 110};
constexpr int kDigitWidth = 16;
constexpr int kDigitHeight = 13;
constexpr int kDigitStep = 8;

// The table below is indexed by list kind, the same number that is added to MAKING_KANTOKU_LIST_ID
// for the control's id.
struct ListPlace {
  int x, y, width;
};
constexpr ListPlace kListAt[KANTOKU_LISTS] = {{88, 248, 48},   {137, 248, 48},  {168, 290, 150},
                                              {168, 322, 150}, {168, 354, 150}, {240, 247, 84}};
// For a drop-down combo box the window height includes the opened list, so this is the room for
// the rows and not the height of the closed box.
constexpr int kListDropHeight = 180;

constexpr int kReplyConfirm = MAKING_CMD_OK;
constexpr int kConfirmWidth = 400;
constexpr int kConfirmHeight = 300;

// For a child window the menu argument of CreateWindowExA carries the control id, which later
// comes back in the low word of WM_COMMAND. The font stays owned by the caller and must outlive
// the control.
HWND Control(HWND client, const char* kind, DWORD style, int x, int y, int width, int height, int id, HFONT font) {
  HWND control = CreateWindowExA(0, kind, "", WS_CHILD | WS_VISIBLE | style, x, y, width, height, client,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), DisplayInfo.instance, nullptr);
  if (control && font) SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
  return control;
}

// The list of kind l with `rows` rows, row `selected` chosen.
HWND MakeList(HWND client, KantokuState& s, int l, int rows, int selected) {
  const DWORD style = CBS_DROPDOWNLIST | (l == KANTOKU_LIST_DAY ? WS_VSCROLL : 0);
  const ListPlace& at = kListAt[l];
  HWND list =
      Control(client, "COMBOBOX", style, at.x, at.y, at.width, kListDropHeight, MAKING_KANTOKU_LIST_ID + l, s.font);
  if (!list) return nullptr;
  for (int r = 0; r < rows; ++r) {
    SendMessageA(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(MakingKantoku_ListText(l, r)));
  }
  // The row is chosen after the strings are added, because a combo box cannot select a row it does
  // not have yet. CB_SETCURSEL sends no CBN_SELCHANGE, so filling a list does not run OnMonth.
  SendMessageA(list, CB_SETCURSEL, static_cast<WPARAM>(selected), 0);
  return list;
}

void DrawTwoDigits(KantokuState& s, const Picture& font, int x, int y, int tens, int units) {
  Pict_DrawClipped(font, &s.view, &s.view, x, y, static_cast<std::uint16_t>(tens));
  Pict_DrawClipped(font, &s.view, &s.view, x + kDigitStep, y, static_cast<std::uint16_t>(units));
}

// Each number is painted over with white before its digits are drawn, so the old ones do not show
// through.
void DrawValues(KantokuState& s) {
  for (int n = 0; n < KANTOKU_VALUES; ++n) {
    const POINT at = kDigitsAt[n];
    MakingPage_FillBox(s, at.x, at.y, at.x + kDigitWidth, at.y + kDigitHeight, PALETTERGB(255, 255, 255));
    // Values from KANTOKU_FIRST_ABILITY on are kept at ten times the shown number: 450 is drawn as
    // 45, and 457 looks the same. Earlier values are drawn as they are, 7 as 07.
    const int shown = n < KANTOKU_FIRST_ABILITY ? s.values.values[n] : s.values.values[n] / 10;
    DrawTwoDigits(s, s.pictures[kDigits], at.x, at.y, (shown / 10) % 10, shown % 10);
  }
}

// The pool is shown in tens as well, so 235 appears as 23. Its digits lie directly on the wall
// picture, so that part of the wall is restored first instead of a white box.
void DrawPool(KantokuState& s) {
  MakingPage_RedrawWall(s, kPoolAt.x, kPoolAt.y, kDigitWidth, kDigitHeight);
  const int pool = s.values.pool;
  DrawTwoDigits(s, s.pictures[kPoolDigits], kPoolAt.x, kPoolAt.y, (pool / 100) % 10, (pool / 10) % 10);
}

void DrawPortrait(KantokuState& s) {
  const int* v = s.values.values;
  // The face number joins two values: v[0] picks the group and v[2] the face inside it. The same
  // number selects the frame of the face picture and goes to the portrait composer, so both layers
  // must use this one result.
  const int face = v[0] * KANTOKU_FACES_PER_GROUP + v[2];
  // The layers go from back to front: wall, backdrop, face picture, composed portrait and then the
  // two white edge lines. Another order would cover parts already drawn.
  MakingPage_RedrawWall(s, kPortraitArea.left, kPortraitArea.top, kPortraitArea.right - kPortraitArea.left,
                        kPortraitArea.bottom - kPortraitArea.top);
  Pict_DrawClipped(s.pictures[kBackdrop], &s.view, &s.view, kPortraitAt.x, kPortraitAt.y, kBackdropFrame);
  Pict_DrawClipped(s.pictures[kFace], &s.view, &s.view, kPortraitAt.x, kPortraitAt.y, static_cast<std::uint16_t>(face));
  PortraitDesc d;
  d.target = s.view;
  d.x = kComposeAt.x;
  d.y = kComposeAt.y;
  d.face = face;
  d.clothes = 1;
  d.eyes = v[4];
  d.hair = v[3];
  d.mouth = v[5];
  d.accessory = v[1];
  d.kind = PORTRAIT_MAN;
  Portrait_Compose(d);
  Draw_Line(s.surface.dc, 22, 159, 111, 159, PALETTERGB(255, 255, 255));
  Draw_Line(s.surface.dc, 110, 67, 110, 159, PALETTERGB(255, 255, 255));
}

// Redraws only what a spin or a reroll can change, the portrait, the values and the pool. The wall
// and the strip come from DrawAll, which must have run once before.
void Draw(HWND client, KantokuState& s) {
  if (!s.view.pixels) return;
  DrawPortrait(s);
  DrawValues(s);
  DrawPool(s);
  MakingPage_Refresh(client);
}

void DrawAll(HWND client, KantokuState& s) {
  if (!s.view.pixels) return;
  MakingPage_DrawStrip(s);
  Pict_DrawClipped(s.pictures[kWall], &s.view, &s.view, 0, 0, 0);
  MakingPage_DrawStrip(s);
  Draw(client, s);
}

// A missing picture ends the initialisation where it stands.
int Initialise(HWND client, KantokuState& s) {
  if (MakingPage_MakeSurface(client, s) != 0) return -1;
  if (MakingPage_LoadPictures(s, kPictureNames, MAKING_KANTOKU_PICTURES) != 0) return -1;
  for (int n = 0; n < KANTOKU_VALUES; ++n) {
    const POINT at = kDownAt[n];
    // The value's index is part of the button id, and MakingKantoku_OnCommand gets it back by
    // subtracting the base. The down and up id ranges must therefore each have room for
    // KANTOKU_VALUES numbers without meeting.
    MakingPage_Button(client, MAKING_KANTOKU_DOWN_ID + n, "making\\MK7_SW0.v12", at.x, at.y);
    MakingPage_Button(client, MAKING_KANTOKU_UP_ID + n, "making\\MK7_SW1.v12", at.x + 16, at.y);
  }
  MakingPage_Button(client, MAKING_KANTOKU_REROLL_ID, "making\\MK3_SW4.v12", 546, 360);
  MakingPage_NextAndBack(client);
  return 0;
}

void MakeControls(HWND client, KantokuState& s, const DirectorRecord& d) {
  s.font = Font_Create(-12, 0);
  s.edits[0] = Control(client, "EDIT", 0, 90, 218, 50, 14, MAKING_KANTOKU_FAMILY_ID, s.font);
  s.edits[1] = Control(client, "EDIT", 0, 243, 218, 40, 14, MAKING_KANTOKU_GIVEN_ID, s.font);
  char family[MAKING_FAMILY_NAME_BYTES + 1] = {};
  char given[MAKING_GIVEN_NAME_BYTES + 1] = {};
  // The names are copied by field width into zeroed buffers one byte longer, so a name that fills
  // its whole field still ends in a terminator for SetWindowTextA.
  std::memcpy(family, d.family_name, MAKING_FAMILY_NAME_BYTES);
  std::memcpy(given, d.given_name, MAKING_GIVEN_NAME_BYTES);
  SetWindowTextA(s.edits[0], family);
  SetWindowTextA(s.edits[1], given);
  for (int l = 0; l < KANTOKU_LISTS; ++l) {
    // The number of day rows depends on the month already chosen, so choices must be filled from
    // the record before the controls are made.
    const int rows =
        l == KANTOKU_LIST_DAY ? MakingKantoku_DaysInMonth(s.choices[KANTOKU_LIST_MONTH]) : KantokuListRows[l];
    s.lists[l] = MakeList(client, s, l, rows, s.choices[l]);
  }
}

// The inputs of the screen as they stand.
int StoreDirector(KantokuState& s) {
  char family[64] = {};
  char given[64] = {};
  if (s.edits[0]) GetWindowTextA(s.edits[0], family, sizeof family);
  if (s.edits[1]) GetWindowTextA(s.edits[1], given, sizeof given);
  KantokuInput in;
  in.family = family;
  in.given = given;
  in.values = &s.values;
  for (int l = 0; l < KANTOKU_LISTS; ++l) {
    // CB_GETCURSEL gives a negative result when no row is selected. That case and a list that was
    // never made both fall back to the row remembered in choices.
    const LRESULT row = s.lists[l] ? SendMessageA(s.lists[l], CB_GETCURSEL, 0, 0) : s.choices[l];
    in.rows[l] = row >= 0 ? static_cast<int>(row) : s.choices[l];
  }
  // The roll is handed over only after a reroll has filled it; until then the store function gets
  // null. The pointers in the input refer to local buffers and last just for this call.
  in.roll = s.rolled ? s.roll : nullptr;
  return MakingKantoku_StoreDirector(in, Game_State().director);
}

// The confirmation and the progress notice: one line of the director's
// navigator (character 8) over the BASE window, centred for a 400 x 300
// box. Read by the message window for as long as it is open.
struct MessageLine {
  char text[MSG_TEXT_SIZE];
  ScriptEntry script[2];
  MessageCast cast;
  MessageRequest request;
};
// There is one shared instance, so showing another line overwrites the text, script and request of
// the one before. It cannot be a local of ShowLine, because the request points into it after the
// function has returned.
MessageLine g_line;

HWND ShowLine(HWND owner, const char* text, int buttons, int no_marker) {
  HWND base = Screen_Host().BaseWindow();
  RECT area{};
  if (base) GetClientRect(base, &area);
  MessageLine& m = g_line;
  std::snprintf(m.text, sizeof m.text, "%s", text);
  m.script[0] = ScriptEntry{m.text, 8, SCRIPT_NONE, 0, SCRIPT_NONE, SCRIPT_SPEAKER_LEFT, SCRIPT_NONE, MSGBG_NOTICE};
  // The entry with a null text marks the end of the script.
  m.script[1] = ScriptEntry{nullptr, SCRIPT_NONE, SCRIPT_NONE, SCRIPT_NONE, SCRIPT_NONE, 0, 0, SCRIPT_NONE};
  m.cast = MessageCast{};
  m.request = MessageRequest{};
  m.request.owner = owner;
  m.request.reply_id = kReplyConfirm;
  m.request.kind = MSGWND_CONVERSATION;
  // In a BASE client area of 640 x 480 the box starts at (120, 90). An area smaller than the box
  // would give a negative start, which max turns into 0.
  m.request.x = std::max<int>(0, (area.right - area.left - kConfirmWidth) / 2);
  m.request.y = std::max<int>(0, (area.bottom - area.top - kConfirmHeight) / 2);
  m.request.width = kConfirmWidth;
  m.request.width_from_text = 1;
  m.request.script = m.script;
  m.request.cast = &m.cast;
  m.request.buttons = buttons;
  m.request.no_marker = no_marker;
  HWND shown = nullptr;
  if (!base || MsgWnd_Show(&shown, base, &m.request, 1) != 0) return nullptr;
  return shown;
}

// Closes the frame around the message window when it has one, and otherwise asks the message
// window itself to close. The handle is dropped in both cases, so a second call does nothing.
void CloseMessage(KantokuState& s) {
  if (s.message && IsWindow(s.message)) {
    HWND frame = GetParent(s.message);
    if (frame && IsWindow(frame))
      Frame_Close(frame);
    else
      SendMessageA(s.message, WM_CLOSE, 0, 0);
  }
  s.message = nullptr;
}

HWND MakingFrame(HWND client) { return GetParent(client); }

void OnNext(HWND client, KantokuState& s) {
  // The making frame is disabled while the message is up, which keeps the player from changing
  // inputs behind it. OnCancel enables it again.
  EnableWindow(MakingFrame(client), FALSE);
  // Storing is also the check: the inputs go to the director record here, and the result decides
  // between the confirmation with OK and the notice that offers only cancel.
  if (StoreDirector(s)) {
    s.message = ShowLine(client,
                         Sj("メイキングを完了させます。\n良ければ【ＯＫ】を、やり直す場合は\n"
                            "【ＣＡＮＣＥＬ】を押してください。"),
                         MSGWND_BUTTON_OK_CANCEL, 0);
  } else {
    s.message = ShowLine(client, Sj("データが入力されていません。\n再度確認してください。"), MSGWND_BUTTON_CANCEL, 0);
  }
}

void OnCancel(HWND client, KantokuState& s) {
  s.message = nullptr;
  EnableWindow(MakingFrame(client), TRUE);
}

// The progress notice counts the schools and lets messages run between them.
class NoticeProgress : public NewGameProgress {
 public:
  explicit NoticeProgress(HWND notice) : notice_(notice) {}
  void School(int school, int count) override {
    // The window is tested again for each school, because messages run between the schools and may
    // have closed it. The build then goes on without a display.
    if (!notice_ || !IsWindow(notice_)) return;
    // The text is written straight into the message window's own buffer, which MSG_TEXT_SIZE
    // bounds.
    if (char* text = MsgWnd_GetTextBuffer(notice_)) NewGame_ProgressText(text, MSG_TEXT_SIZE, school, count);
  }
  void Pump() override { Msg_Pump(); }

 private:
  HWND notice_;
};

void OnOk(HWND client, KantokuState& s) {
  // The flag is set before the first Msg_Pump, since a second OK handled inside a pump would
  // otherwise start another build within this one.
  if (s.building) return;
  s.building = true;
  s.message = nullptr;
  HWND frame = MakingFrame(client);
  EnableWindow(frame, FALSE);
  // The page is refreshed and waiting messages are run before the notice opens, as the build then
  // keeps this handler busy for its whole length.
  MakingPage_Refresh(client);
  Msg_Pump();
  s.message = ShowLine(client, Sj("データを作成しています。\nしばらくお待ちください。"), MSGWND_BUTTON_LOCKED, 1);
  // The inputs are read once more so that the director record matches the controls when
  // NewGame_Build takes the game state.
  StoreDirector(s);
  NoticeProgress progress(s.message);
  auto* setup = static_cast<std::uint8_t*>(PluginInterfaceTable.record[PLI_MATCH_SETUP]);
  NewGame_Build(Game_State(), setup, progress);

  ShowWindow(client, SW_HIDE);
  EnableWindow(client, FALSE);
  Snd_PlaySe(0);
  CloseMessage(s);
  WindowHolder* handles = s.handles;
  // The close is posted, not sent, so the frame handles it only after this function is done with
  // the page and its state. The holder forgets the frame at once, without waiting for that.
  if (frame && IsWindow(frame)) PostMessageA(frame, WM_CLOSE, 136, 0);
  if (handles) handles->frame = nullptr;
  Screen_Host().RequestScene(SCENE_SEASON_START);
}

void OnSpin(HWND client, KantokuState& s, int n, bool up) {
  Snd_PlaySe(1);
  // A spin can answer that the values need a new roll instead of a step. It is then made here just
  // as the reroll button does it, with rolled set so that StoreDirector passes the roll on.
  if (MakingKantoku_Spin(s.values, n, up) == KANTOKU_SPIN_REROLL) {
    MakingKantoku_Reroll(s.values, s.roll);
    s.rolled = true;
  }
  Draw(client, s);
}

void OnReroll(HWND client, KantokuState& s) {
  Snd_PlaySe(1);
  MakingKantoku_Reroll(s.values, s.roll);
  s.rolled = true;
  Draw(client, s);
}

// The month list changed: the day list is made again for the month's
// days, the day chosen before kept inside it.
void OnMonth(HWND client, KantokuState& s) {
  // This is a reference, so the handle of the new list made below lands directly in s.lists.
  HWND& days = s.lists[KANTOKU_LIST_DAY];
  const LRESULT day = days ? SendMessageA(days, CB_GETCURSEL, 0, 0) : 0;
  const LRESULT month = SendMessageA(s.lists[KANTOKU_LIST_MONTH], CB_GETCURSEL, 0, 0);
  // Choosing the same month again leaves the day list alone, and a negative result means that no
  // month is selected.
  if (month < 0 || month == s.choices[KANTOKU_LIST_MONTH]) return;
  const int month_row = static_cast<int>(month);
  s.choices[KANTOKU_LIST_MONTH] = month_row;
  // The day is read from the old list before that is destroyed. Rows count from 0, so row 30
  // exists in a month of 31 days but has to be brought down for one of 30, whose last row is 29.
  s.choices[KANTOKU_LIST_DAY] = MakingKantoku_ClampDay(day >= 0 ? static_cast<int>(day) : 0, month_row);
  // The old list goes first, so that two controls never share the day list's id.
  if (days) DestroyWindow(days);
  days = MakeList(client, s, KANTOKU_LIST_DAY, MakingKantoku_DaysInMonth(month_row), s.choices[KANTOKU_LIST_DAY]);
}

// Returns true when the command is finished here; false lets the window procedure offer it to the
// common making handler.
bool MakingKantoku_OnCommand(HWND client, KantokuState& s, WPARAM wparam) {
  const int id = LOWORD(wparam);
  // During the build commands are swallowed without effect, except help and the report that a
  // notice is gone, which still reach the common handler.
  if (s.building) return id != MAKING_CMD_HELP && id != MAKING_CMD_NOTICE_GONE;
  if (id >= MAKING_KANTOKU_DOWN_ID && id < MAKING_KANTOKU_DOWN_ID + KANTOKU_VALUES) {
    OnSpin(client, s, id - MAKING_KANTOKU_DOWN_ID, false);
    return true;
  }
  if (id >= MAKING_KANTOKU_UP_ID && id < MAKING_KANTOKU_UP_ID + KANTOKU_VALUES) {
    OnSpin(client, s, id - MAKING_KANTOKU_UP_ID, true);
    return true;
  }
  switch (id) {
    case MAKING_KANTOKU_REROLL_ID:
      OnReroll(client, s);
      return true;
    case MAKING_KANTOKU_LIST_ID + KANTOKU_LIST_MONTH:
      // Other notifications of the month list, such as opening it, are taken too but change
      // nothing.
      if (HIWORD(wparam) == CBN_SELCHANGE) OnMonth(client, s);
      return true;
    case MAKING_KANTOKU_LIST_ID + KANTOKU_LIST_DAY:
      // A new day needs no action now, because StoreDirector reads the row from the control.
      return true;
    case MAKING_CMD_NEXT:
      OnNext(client, s);
      return true;
    case MAKING_CMD_OK:
      OnOk(client, s);
      return true;
    case MAKING_CMD_CANCEL:
      OnCancel(client, s);
      return true;
    default:
      return false;
  }
}

}  // namespace
}  // namespace kantoku

int MakingKantoku_Register() { return MakingPage_RegisterClass(MAKING_KANTOKU_CLASS, MakingKantoku_WndProc); }

int MakingKantoku_Create(WindowHolder* handles, HWND frame) {
  HWND client = nullptr;
  const int begun = MakingPage_Begin(handles, frame, MAKING_KANTOKU_CLASS, SCENE_MAKING_KANTOKU, &client);
  if (begun != 0) return begun > 0 ? 0 : -1;
  auto* s = MakingPage_StateOf<KantokuState>(client);
  GameState& g = Game_State();
  // The generator fills the director record first and returns the pool; the values and list rows
  // below are read from that fresh record, so this call must stay ahead of them.
  const int pool = Gen_GenerateDirector(0, 0, 0, g.director, g.school);
  s->values = MakingKantoku_FromRecord(g.director, pool);
  // The record's fields serve as list rows unchanged, with no offset between the stored number and
  // the row.
  s->choices[KANTOKU_LIST_MONTH] = g.director.birth_month;
  s->choices[KANTOKU_LIST_DAY] = g.director.birth_day;
  s->choices[KANTOKU_LIST_POSITION] = g.director.position;
  s->choices[KANTOKU_LIST_PITCHING] = g.director.pitching_form;
  s->choices[KANTOKU_LIST_BATTING] = g.director.batting_form;
  s->choices[KANTOKU_LIST_JOB] = g.director.reserved_22;
  // The edits and lists are made only when the surface, pictures and buttons all succeeded. Their
  // handles are tested before use elsewhere, as in StoreDirector.
  if (kantoku::Initialise(client, *s) == 0) kantoku::MakeControls(client, *s, g.director);
  kantoku::DrawAll(client, *s);
  MakingPage_Show(client, *s);
  return 0;
}

LRESULT CALLBACK MakingKantoku_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  auto* s = MakingPage_StateOf<KantokuState>(window);
  switch (message) {
    case WM_CREATE:
      return MakingPage_OnCreate<KantokuState>(window);
    case WM_DESTROY:
      if (s) {
        // An open message is closed before the page's own state is taken down, since its request
        // names this window as owner.
        if (s->message && IsWindow(s->message)) SendMessageA(s->message, WM_CLOSE, 0, 0);
        s->message = nullptr;
        for (HWND& edit : s->edits) {
          if (edit && IsWindow(edit)) DestroyWindow(edit);
          edit = nullptr;
        }
        for (HWND& list : s->lists) {
          if (list && IsWindow(list)) DestroyWindow(list);
          list = nullptr;
        }
        // The font is deleted only after the edits and lists that use it are destroyed.
        if (s->font) DeleteObject(s->font);
        s->font = nullptr;
      }
      // This comes last because it takes the state pointer, and the clean-up above still needs
      // that state.
      MakingPage_OnDestroy(window, s);
      return 0;
    case WM_COMMAND:
      if (s && kantoku::MakingKantoku_OnCommand(window, *s, wparam)) return 0;
      break;
    default:
      break;
  }
  LRESULT result = 0;
  if (MakingPage_HandleCommon(window, s, message, wparam, lparam, &result)) return result;
  return DefWindowProcA(window, message, wparam, lparam);
}
