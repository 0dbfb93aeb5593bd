/*
 * Runs the screen on which the user picks a school from a prefecture map and a list, or founds one
 * in a form. The window procedure passes moves, clicks and commands to handlers that change the
 * mode in the state record and redraw through MakingSchool_DrawPanel, which also shows and hides
 * controls. A map click leads to the prefecture mode, a list click to the chosen mode, the found
 * button to the form. A founded school stays in the state record until Next copies the chosen
 * record into the game state and counts it; reopening the screen takes that count back.
 */
#include "screens/making/school.h"
#include "screens/making/making.lines.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "app/shell/icon_window.h"
#include "app/shell/message_window.h"
#include "app/shell/pvlist.h"
#include "app/shell/scene_ids.h"
#include "app/shell/screen_host.h"
#include "data/game_state.h"
#include "data/message_scenery.h"
#include "data/prefecture_map.h"
#include "media/display.h"
#include "media/game_sound.h"
#include "media/team_chart.h"
#include "platform/cp932.h"
#include "platform/win_controls.h"
#include "platform/win_gdi.h"
#include "screens/commands/conv.h"

namespace school_making {
namespace {

// The order must match kPictureNames, because the pictures are loaded into the slots in sequence.
// kWall has to stay 0, the slot MakingPage_RedrawWall draws from, and kCoed must follow kBoys,
// since the choice drawing uses kBoys + i.
enum Pictures { kWall, kPieces, kPiecesLit, kPrompts, kForm, kChart, kBoys, kCoed, kLetters, kPictureCount };
constexpr const char* kPictureNames[kPictureCount] = {
    "making\\BgScSe01.v12", "making\\PfScSe01.v12", "making\\PfScSe02.v12", "making\\PfScSe04.v12",
    "making\\PtScSe02.v12", "making\\RdrChart.v12", "making\\MK1_SL0.v12",  "making\\MK1_SL1.v12",
    "system\\Alphabet.v12"};
constexpr int kChartX = 172;
constexpr int kListWidth = 172;
// Indexed by the choice value, 0 boys' and 1 co-educational; the same corners place both the
// pictures and their click areas.
constexpr POINT kChoiceAt[2] = {{193, 101}, {319, 101}};
constexpr int kChoiceWidth = 122;
constexpr int kChoiceHeight = 82;

SystemRecord& System() { return Game_State().system; }
bool SecondNameForm() { return System_SecondSchoolName(System()) != 0; }

int SchoolCount(int prefecture) {
  if (prefecture < 0 || prefecture >= PREFECTURES) return 0;
  return Game_State().prefectures[prefecture].school_count;
}

// The background over a rectangle of the page.
// The 49 pieces, the chosen prefecture and the pointed one highlighted.
void DrawPieces(MakingSchoolState& s) {
  for (int p = 0; p < PREFECTURES; ++p) {
    const PrefectureMapEntry& e = PrefectureMap[p];
    // The wall is laid again first, so that a piece which has lost its highlight is drawn on bare
    // background.
    MakingPage_RedrawWall(s, e.left, e.top, e.right - e.left, e.bottom - e.top);
    const bool lit = p == s.prefecture || p == s.pointed;
    Pict_DrawClipped(s.pictures[lit ? kPiecesLit : kPieces], &s.view, &s.view, e.left, e.top, e.frame);
  }
}

// Layers up to three frames per picture: 1 as the base, 2 when pointed at, 3 when selected. The
// selection comes last and so lies on top; a picture both pointed at and selected gets all three.
void MakingSchool_DrawChoice(MakingSchoolState& s) {
  for (int i = 0; i < 2; ++i) {
    const Picture& pic = s.pictures[kBoys + i];
    Pict_DrawClipped(pic, &s.view, &s.view, kChoiceAt[i].x, kChoiceAt[i].y, 1);
    if (i == s.choiceHover) Pict_DrawClipped(pic, &s.view, &s.view, kChoiceAt[i].x, kChoiceAt[i].y, 2);
    if (i == s.choice) Pict_DrawClipped(pic, &s.view, &s.view, kChoiceAt[i].x, kChoiceAt[i].y, 3);
  }
}

// Clears the panel back to the wall over the size of the chart's frame 0, so that a prompt does
// not land on an old chart or form.
void ChartArea(MakingSchoolState& s) {
  MakingPage_RedrawWall(s, kChartX, 0, Pict_GetFrameWidth(s.pictures[kChart], 0), Pict_GetFrameHeight(s.pictures[kChart], 0));
}

// Positions in the list are the selection numbers MakingSchool_KindOfSelection expects, so the
// words must be added in index order. Word 0 depends on the prefecture, which is why the list is
// refilled whenever the form opens.
void FillCombo(MakingSchoolState& s) {
  SendMessageA(s.combo, CB_RESETCONTENT, 0, 0);
  for (int i = 0; i < MAKING_COMBO_WORDS; ++i) {
    SendMessageA(s.combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(MakingSchool_ComboWord(s.prefecture, i)));
  }
  SendMessageA(s.combo, CB_SETCURSEL, 0, 0);
}

// The panel right of the list for the mode, with a school or none.
void MakingSchool_DrawPanel(HWND client, MakingSchoolState& s, int mode, const SchoolRecord* school) {
  // Without a page nothing is drawn, and the controls keep their present visibility as well.
  if (!s.view.pixels) return;
  if (mode == MAKING_SCHOOL_NONE) {
    ChartArea(s);
    Pict_DrawClipped(s.pictures[kPrompts], &s.view, &s.view, 238, 104, 0);
  } else if (mode == MAKING_SCHOOL_PREFECTURE && !school) {
    // A prefecture that is full takes no new school: the button stays hidden.
    ShowWindow(s.found, MakingSchool_CanFound(SchoolCount(s.prefecture)) ? SW_SHOW : SW_HIDE);
    ChartArea(s);
    Pict_DrawClipped(s.pictures[kPrompts], &s.view, &s.view, 238, 83, 1);
  } else if (mode == MAKING_SCHOOL_PREFECTURE || mode == MAKING_SCHOOL_CHOSEN) {
    // The prefecture mode gets here only with a school, that is, while the pointer previews a list
    // row. The chosen mode without a school hides the button and leaves the panel as it is.
    ShowWindow(s.found, SW_HIDE);
    if (school) {
      Abil_DrawChart(s.surface.dc, kChartX, 0, &s.view, &s.view, s.pictures[kChart], s.pictures[kLetters],
                     reinterpret_cast<const std::uint8_t*>(school), 0, System().mode_flags);
    }
  } else {
    // The form. This branch puts the sample name and the first kind back, so running it again
    // while the form is open would wipe what the user typed. The list is disabled meanwhile, so
    // that the mouse cannot pick a school behind the form; CloseForm enables it again.
    ShowWindow(s.found, SW_HIDE);
    ShowWindow(s.ok, SW_SHOW);
    ShowWindow(s.cancel, SW_SHOW);
    EnableWindow(s.list, FALSE);
    SetWindowTextA(s.edit, Sj("緑ヶ丘学園"));
    FillCombo(s);
    ShowWindow(s.combo, SW_SHOW);
    ShowWindow(s.edit, SW_SHOW);
    Pict_DrawClipped(s.pictures[kForm], &s.view, &s.view, kChartX, 0, 0);
    MakingSchool_DrawChoice(s);
    // A black box with a light one inset inside it makes the border around the edit control; the
    // grey band below lies behind OK and Cancel.
    MakingPage_FillBox(s, 303, 65, 401, 83, PALETTERGB(0, 0, 0));
    MakingPage_FillBox(s, 304, 66, 399, 81, PALETTERGB(255, 255, 250));
    MakingPage_FillBox(s, 173, 192, 463, 223, PALETTERGB(219, 219, 219));
  }
  MakingPage_Refresh(client);
}

// The list of the prefecture's schools (the founded one first); with
// keep_rows only the columns are made anew.
void MakingSchool_FillList(MakingSchoolState& s, int prefecture, bool keep_rows) {
  ShowWindow(s.list, SW_HIDE);
  int columns = 0;
  Pvlist_GetColumnCount(s.list, &columns);
  // Removed from the last to the first, so that the indexes still to be visited do not shift. The
  // rows below are removed the same way.
  for (int c = columns - 1; c >= 0; --c) Pvlist_RemoveColumn(s.list, c);
  Pvlist_AddColumn(s.list, SecondNameForm() ? 1 : 0, 1);
  Pvlist_AddColumn(s.list, 2, 1);
  Pvlist_SetFrozenColumns(s.list, 2);
  if (!keep_rows) {
    int rows = 0;
    Pvlist_GetRowCount(s.list, &rows);
    for (int r = rows - 1; r >= 0; --r) Pvlist_RemoveRow(s.list, r);
    if (s.newSchoolFlag) Pvlist_AddRow(s.list, &s.newSchool, sizeof s.newSchool);
    if (prefecture >= 0 && prefecture < PREFECTURES) {
      // The count is clamped to the length of the prefecture's row in the database before it is
      // used as an index limit.
      const int count = std::min(SchoolCount(prefecture), SCHOOLS_PER_PREFECTURE);
      for (int i = 0; i < count; ++i) {
        const SchoolRecord& row = Game_State().school_db[prefecture][i];
        Pvlist_AddRow(s.list, &row, sizeof row);
      }
    }
  }
  Pvlist_Relayout(s.list, 1);
  ShowWindow(s.list, SW_SHOW);
}

// Null for row -1, the value callers start from when nothing is selected, and for a row the list
// cannot deliver.
const SchoolRecord* RowSchool(HWND list, int row) {
  PvlistRow entry;
  if (row < 0 || Pvlist_GetRow(list, row, &entry) != 0) return nullptr;
  return static_cast<const SchoolRecord*>(entry.source);
}

// Uses the pointer's position at the time of the call, converted from screen to list coordinates,
// and not a position carried by the message.
const SchoolRecord* SchoolUnderPointer(const MakingSchoolState& s) {
  POINT pt{};
  GetCursorPos(&pt);
  ScreenToClient(s.list, &pt);
  int row = -1;
  if (Pvlist_RowFromPoint(s.list, pt, &row) != 0) return nullptr;
  return RowSchool(s.list, row);
}

// The caller must already have left the form mode and hidden OK and Cancel: the panel is redrawn
// from s.mode, and with the form mode still set it would open the form again. The sound is 0 after
// OK and 1 after Cancel.
void CloseForm(HWND client, MakingSchoolState& s, int sound) {
  EnableWindow(s.list, TRUE);
  ShowWindow(s.edit, SW_HIDE);
  ShowWindow(s.combo, SW_HIDE);
  MakingSchool_DrawPanel(client, s, s.mode, nullptr);
  Snd_PlaySe(static_cast<std::int16_t>(sound));
}

void MakingSchool_Draw(HWND client, MakingSchoolState& s) {
  if (!s.view.pixels) return;
  MakingPage_DrawStrip(s);
  Pict_DrawClipped(s.pictures[kWall], &s.view, &s.view, 0, 0, 0);
  MakingPage_DrawStrip(s);
  MakingSchool_DrawPanel(client, s, s.mode, nullptr);
  DrawPieces(s);
  // The panel's own refresh ran before the pieces were drawn, so the page is copied once more.
  MakingPage_Refresh(client);
}

// The controls are made without WS_VISIBLE and stay hidden until the form shows them. For a child
// window the menu argument carries the control id, which comes back in WM_COMMAND.
HWND Control(HWND client, const char* kind, DWORD style, int x, int y, int width, int height, int id, HFONT font) {
  HWND control = CreateWindowExA(0, kind, "", WS_CHILD | style, x, y, width, height, client,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), DisplayInfo.instance, nullptr);
  if (control && font) SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
  return control;
}

// A missing picture ends the initialisation where it stands.
int MakingSchool_Init(HWND client, MakingSchoolState& s) {
  if (MakingPage_MakeSurface(client, s) != 0) return -1;
  if (MakingPage_LoadPictures(s, kPictureNames, kPictureCount) != 0) return -1;
  // The areas cover the prefectures and also the two switches on the map. Each area's id is its
  // table index, so a hit can be used directly as an index into PrefectureMap.
  if (ButtonSet_Create(&s.map, PREFECTURE_MAP_ENTRIES, client) != 0) return -1;
  for (int i = 0; i < PREFECTURE_MAP_ENTRIES; ++i) {
    const PrefectureMapEntry& e = PrefectureMap[i];
    ButtonSet_Add(&s.map, e.left, e.top, e.right - e.left, e.bottom - e.top, static_cast<std::uint16_t>(i), 0, 0, 0);
  }
  if (ButtonSet_Create(&s.choices, 2, client) != 0) return -1;
  for (int i = 0; i < 2; ++i) {
    ButtonSet_Add(&s.choices, kChoiceAt[i].x, kChoiceAt[i].y, kChoiceWidth, kChoiceHeight,
                  static_cast<std::uint16_t>(i), 0, 0, 0);
  }
  ButtonSet_Select(&s.map, -1, nullptr);
  ButtonSet_Select(&s.choices, -1, nullptr);
  s.font = Font_Create(-12, 0);
  RECT area{};
  GetClientRect(client, &area);
  if (Pvlist_Create(&s.list, WS_CHILD | WS_VISIBLE, 0x1005, 0, 0, kListWidth, area.bottom - area.top, client,
                    MAKING_SCHOOL_LIST_ID, 1, 2, client) != 0) {
    return -1;
  }
  // Prefecture -1 sets up the columns without adding schools from the database.
  MakingSchool_FillList(s, -1, false);
  // Next starts disabled; a click on a list row enables it.
  s.next = MakingPage_NextAndBack(client, true);
  s.found = MakingPage_Button(client, MAKING_SCHOOL_FOUND_ID, "making\\mk1_bt1.v12", 240, 115);
  s.ok = MakingPage_Button(client, MAKING_CMD_OK, "btn\\btn_ok.v12", 252, 196);
  s.cancel = MakingPage_Button(client, MAKING_CMD_CANCEL, "btn\\btn_cancel.v12", 320, 196);
  for (HWND hidden : {s.found, s.ok, s.cancel}) ShowWindow(hidden, SW_HIDE);
  s.choice = 1;
  // The height of 180 includes the dropped-down list, as usual for a combo box.
  s.combo = Control(client, "COMBOBOX", WS_VSCROLL | CBS_DROPDOWNLIST, 224, 66, 60, 180, MAKING_SCHOOL_COMBO_ID, s.font);
  s.edit = Control(client, "EDIT", 0, 312, 68, 84, 12, MAKING_SCHOOL_EDIT_ID, s.font);
  return 0;
}

void MakingSchool_OnMouseMove(HWND client, MakingSchoolState& s, POINT pt) {
  // With the form open only the two choice pictures follow the pointer. Returning here also keeps
  // the panel call below from resetting the form's controls.
  if (s.mode == MAKING_SCHOOL_FORM) {
    const int hover = ButtonSet_HitTest(&s.choices, pt, nullptr);
    if (hover == s.choiceHover) return;
    s.choiceHover = hover;
    MakingSchool_DrawChoice(s);
    MakingPage_Refresh(client);
    return;
  }
  const int hit = ButtonSet_HitTest(&s.map, pt, nullptr);
  // Hits from PREFECTURES upwards are the switches, which have no piece to highlight.
  s.pointed = hit >= 0 && hit < PREFECTURES ? hit : -1;
  DrawPieces(s);
  Pvlist_SetCursorRow(s.list, -1);
  // Puts back the chosen school's chart, or the prompt when none is chosen, after a list row was
  // previewed. Its refresh also brings the redrawn pieces to the window.
  MakingSchool_DrawPanel(client, s, s.mode, s.chosen);
}

// Starts afresh in another prefecture: the chosen school is forgotten and a founded one given up.
// The flag must be cleared before the list is filled, or the founded school would head the new
// prefecture's list.
void ChoosePrefecture(HWND client, MakingSchoolState& s, int prefecture) {
  IconWnd_SetEnable(s.next, 0, 1);
  s.mode = MAKING_SCHOOL_PREFECTURE;
  s.chosen = nullptr;
  s.newSchoolFlag = 0;
  s.prefecture = prefecture;
  s.prefectureKind = PrefectureMap[prefecture].kind;
  s.pointed = -1;
  DrawPieces(s);
  MakingSchool_FillList(s, prefecture, false);
  MakingSchool_DrawPanel(client, s, s.mode, nullptr);
  Snd_PlaySe(1);
  if (!MakingSchool_CanFound(SchoolCount(prefecture))) {
    Screen_Host().ShowMessageLine(nullptr, 0, 0, 400, MSGWND_BUTTON_OK, kLineSchoolsFull);
  }
}

void MakingSchool_OnClick(HWND client, MakingSchoolState& s, POINT pt) {
  if (s.mode == MAKING_SCHOOL_FORM) {
    const int hit = ButtonSet_HitTest(&s.choices, pt, nullptr);
    if (hit < 0) return;
    s.choice = hit;
    MakingSchool_DrawChoice(s);
    MakingPage_Refresh(client);
    return;
  }
  const int hit = ButtonSet_HitTest(&s.map, pt, nullptr);
  // A click on the current prefecture is ignored, so it does not throw away the chosen or founded
  // school.
  if (hit < 0 || hit == s.prefecture) return;
  SystemRecord& sys = System();
  if (hit == PREFECTURE_MAP_NAME_FORM) {
    // The bit is flipped, so a second click restores the former setting.
    sys.mode_flags = static_cast<U8>(sys.mode_flags ^ 0x08);
    Snd_PlaySe(0);
    // With a school chosen the rows are kept and just the columns rebuilt, because s.chosen was
    // taken from one of those rows. Before a prefecture is picked there is nothing to rebuild.
    if (s.mode != MAKING_SCHOOL_NONE) MakingSchool_FillList(s, s.prefecture, s.chosen != nullptr);
    return;
  }
  if (hit == PREFECTURE_MAP_LONG_EMBLEMS) {
    sys.mode_flags = static_cast<U8>(sys.mode_flags ^ 0x04);
    Snd_PlaySe(0);
    return;
  }
  ChoosePrefecture(client, s, hit);
}

void EnableNext(MakingSchoolState& s) {
  IconWnd_SetEnable(s.next, 1, 0);
}

void OnOk(HWND client, MakingSchoolState& s) {
  // While the name message is open, OK is taken as its answer: the window is enabled again and the
  // form stays as the user left it.
  if (s.nameMessage) {
    s.nameMessage = 0;
    EnableWindow(client, TRUE);
    return;
  }
  if (s.mode != MAKING_SCHOOL_FORM) return;
  char typed[64] = {};
  GetWindowTextA(s.edit, typed, sizeof typed);
  NewSchoolInput in;
  in.prefecture = s.prefecture;
  in.schoolCount = SchoolCount(s.prefecture);
  in.selection = static_cast<int>(SendMessageA(s.combo, CB_GETCURSEL, 0, 0));
  // The combo box reports -1 when nothing is selected; that counts as the prefecture's own kind.
  if (in.selection < 0) in.selection = 0;
  in.choice = s.choice;
  in.typed = typed;
  in.typedBytes = MAKING_SCHOOL_NAME_BYTES;
  // On failure the form stays open and the window is disabled until the message is answered.
  if (MakingSchool_BuildNewSchool(in, &s.newSchool) == 0) {
    EnableWindow(client, FALSE);
    MakingSchool_ShowNameMessage(client);
    s.nameMessage = 1;
    return;
  }
  // Mode and flag are set before the calls that read them: MakingSchool_FillList puts the founded
  // school on top because of the flag, and CloseForm draws by the mode. The school is not chosen
  // yet; the user still has to click it in the list.
  s.mode = MAKING_SCHOOL_PREFECTURE;
  s.newSchoolFlag = 1;
  ShowWindow(s.ok, SW_HIDE);
  ShowWindow(s.cancel, SW_HIDE);
  MakingSchool_FillList(s, s.prefecture, false);
  CloseForm(client, s, 0);
}

void OnNext(HWND client, MakingSchoolState& s) {
  if (!s.chosen) return;
  GameState& g = Game_State();
  // Copied before MakingPage_Next, which destroys the window and with it the state record that
  // s.chosen may point into. Nothing may use s after that call.
  std::memcpy(static_cast<void*>(&g.school), s.chosen, sizeof g.school);
  // The count rises only if the copied record carries the founding mark that
  // MakingSchool_BuildNewSchool sets.
  if (g.school.founding == 1 && s.newSchoolFlag && s.prefecture >= 0) {
    U8& count = g.prefectures[s.prefecture].school_count;
    count = static_cast<U8>(count + 1);
  }
  MakingPage_Next(client, s);
}

void OnCommand(HWND client, MakingSchoolState& s, WPARAM wparam) {
  switch (LOWORD(wparam)) {
    case MAKING_SCHOOL_LIST_ID:
      if (HIWORD(wparam) == PVN_HOVER) {
        // Hovering previews a school's chart without changing the mode or the chosen school.
        if (const SchoolRecord* school = SchoolUnderPointer(s)) MakingSchool_DrawPanel(client, s, s.mode, school);
      } else if (HIWORD(wparam) == PVN_CLICK) {
        int row = -1;
        Pvlist_GetSelectedRow(s.list, &row);
        const SchoolRecord* school = RowSchool(s.list, row);
        if (!school) school = SchoolUnderPointer(s);
        if (!school) return;
        // A pointer, not a copy: the record is read again at Next, so the code that empties the
        // list for another prefecture also clears it.
        s.chosen = school;
        s.mode = MAKING_SCHOOL_CHOSEN;
        EnableNext(s);
        MakingSchool_DrawPanel(client, s, s.mode, school);
      }
      return;
    case MAKING_SCHOOL_FOUND_ID:
      // Tests the limit again, independently of whether the button is visible.
      if (s.mode == MAKING_SCHOOL_FORM || !MakingSchool_CanFound(SchoolCount(s.prefecture))) return;
      s.mode = MAKING_SCHOOL_FORM;
      MakingSchool_DrawPanel(client, s, s.mode, nullptr);
      Snd_PlaySe(0);
      return;
    case MAKING_CMD_OK:
      OnOk(client, s);
      return;
    case MAKING_CMD_CANCEL:
      if (s.mode != MAKING_SCHOOL_FORM) return;
      // Cancel leaves newSchoolFlag alone, so a school founded earlier in this prefecture remains
      // in the list.
      s.mode = MAKING_SCHOOL_PREFECTURE;
      ShowWindow(s.ok, SW_HIDE);
      ShowWindow(s.cancel, SW_HIDE);
      CloseForm(client, s, 1);
      return;
    case MAKING_CMD_NEXT:
      OnNext(client, s);
      return;
    default:
      return;
  }
}

}  // namespace
}  // namespace school_making

// Plays a conversation of one line with no cast and no choices. The static buffers are shared by
// all calls, so a second message must not begin while the first is still being read; OnOk disables
// the window beforehand.
void MakingSchool_ShowNameMessage(HWND owner) {
  // Read by the message window until the reply comes.
  static ScriptEntry entries[CONV_MAX_LINES + 1];
  static char texts[CONV_MAX_LINES][CONV_TEXT_SIZE];
  ConvLine line{};
  std::snprintf(line.text, sizeof line.text, "%s", Sj("学校名を入れてください。"));
  line.left = 8;
  line.right = SCRIPT_NONE;
  line.left_face = 0;
  line.right_face = SCRIPT_NONE;
  line.speaker = 0;
  line.choices = SCRIPT_NONE;
  line.background = MSGBG_GROUND;
  ConvCast cast;
  for (std::int32_t& slot : cast.slot) slot = -1;
  Conv_Play(owner, entries, &line, &cast, texts, 1);
}

int MakingSchool_Register() { return MakingPage_RegisterClass(MAKING_SCHOOL_CLASS, MakingSchool_WndProc); }

int MakingSchool_Create(WindowHolder* handles, HWND frame) {
  HWND client = nullptr;
  const int begun = MakingPage_Begin(handles, frame, MAKING_SCHOOL_CLASS, SCENE_MAKING_SCHOOL, &client);
  // An already open window was just raised, which counts as success; its state and the school
  // count must not be touched again.
  if (begun != 0) return begun > 0 ? 0 : -1;
  auto* s = MakingPage_StateOf<MakingSchoolState>(client);
  GameState& g = Game_State();
  // Saved before the map's switches can change the mode flags in the system record.
  std::memcpy(static_cast<void*>(&SystemRecordBackup), &g.system, sizeof SystemRecordBackup);
  // Back from the emblem screen after founding a school: the count that
  // Next added is taken back, once (the mark is cleared with it, so that
  // a later opening does not take it back again).
  if (g.school.founding == 1 && g.school.prefecture < PREFECTURES) {
    U8& count = g.prefectures[g.school.prefecture].school_count;
    if (count > 0) count = static_cast<U8>(count - 1);
    g.school.founding = 0;
  }
  std::memset(static_cast<void*>(&s->newSchool), 0, sizeof s->newSchool);
  school_making::MakingSchool_Init(client, *s);
  school_making::MakingSchool_Draw(client, *s);
  MakingPage_Show(client, *s);
  return 0;
}

LRESULT CALLBACK MakingSchool_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  auto* s = MakingPage_StateOf<MakingSchoolState>(window);
  switch (message) {
    case WM_CREATE:
      return MakingPage_OnCreate<MakingSchoolState>(window);
    case WM_DESTROY:
      // The screen's own parts go first, because MakingPage_OnDestroy deletes the record that
      // holds them.
      if (s) {
        ButtonSet_Destroy(&s->map);
        ButtonSet_Destroy(&s->choices);
        if (s->font) DeleteObject(s->font);
      }
      MakingPage_OnDestroy(window, s);
      return 0;
    case WM_MOUSEMOVE:
      if (s && s->view.pixels) school_making::MakingSchool_OnMouseMove(window, *s, PointFromLParam(lparam));
      return 0;
    case WM_LBUTTONDOWN:
      if (s && s->view.pixels) school_making::MakingSchool_OnClick(window, *s, PointFromLParam(lparam));
      return 0;
    case WM_COMMAND:
      // The commands listed here belong to this screen. Others, such as help and Back, leave the
      // switch and reach MakingPage_HandleCommon, then the default procedure if that does not take
      // them.
      if (!s) break;
      switch (LOWORD(wparam)) {
        case MAKING_SCHOOL_LIST_ID:
        case MAKING_SCHOOL_FOUND_ID:
        case MAKING_CMD_OK:
        case MAKING_CMD_CANCEL:
        case MAKING_CMD_NEXT:
          school_making::OnCommand(window, *s, wparam);
          return 0;
        default:
          break;
      }
      break;
    default:
      break;
  }
  LRESULT result = 0;
  if (MakingPage_HandleCommon(window, s, message, wparam, lparam, &result)) return result;
  return DefWindowProcA(window, message, wparam, lparam);
}
