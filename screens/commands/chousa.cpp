/*
 * Lets the user send one of the club's managers to scout a school of the club's own prefecture.
 * The left list first shows the managers on offer; a click makes the manager ask a question and
 * lays the school list over the first. Choosing a school shows OK unless she scouts it already,
 * and the reply to the confirmation commits the choice. Up to that point the work is done on
 * managerCopy, which is then copied back to the club's records as a whole. The stage follows from
 * schoolGrid, chosenManager and chosenSchool, so OnCancel clears them together.
 */
#include "screens/commands/chousa.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "app/shell/frame.h"
#include "app/shell/menu_window.h"
#include "app/shell/pvlist.h"
#include "app/shell/pvlist_columns.h"
#include "app/shell/screen_holders.h"
#include "data/game_state.h"
#include "media/blit.h"
#include "media/game_sound.h"
#include "media/gdi_draw.h"
#include "media/palette.h"
#include "media/random.h"
#include "platform/cp932.h"
#include "platform/win_gdi.h"
#include "platform/win_user.h"
#include "screens/commands/jinzai_rules.h"

namespace chousa {
namespace {

constexpr int kListWidth = 188;
constexpr int kBandTop = 423;
constexpr int kManagerColumns[3] = {0, 3, 2};  // sex, name, grade
constexpr int kOkX = 388, kCancelX = 456, kButtonY = 427;
constexpr int kCheerful = 13;

const char* const kPictureNames[CHOUSA_PICTURES] = {"chousa\\ts_bg2.v12",   "chousa\\ts_lv.v12",   "chousa\\tc_bg.v12",
                                                    "chousa\\tc_hga.v12",   "chousa\\tc_hgb.v12",  "chousa\\tc_hgc.v12",
                                                    "pvlist\\PfScSe03.v12", "pvlist\\PfScSe06.v12"};

const CommandScreenSpec& Spec() { return *CommandScreen_Find(1150); }

ChousaState* StateOf(HWND client) { return static_cast<ChousaState*>(CommandScreen_StateOf(client)); }

// Capped at SCHOOL_MANAGERS so that a larger count in the record cannot drive the loops over
// managerCopy further.
int ClubManagers(const SchoolRecord& school) { return std::min<int>(school.manager_count, SCHOOL_MANAGERS); }

const SystemRecord& System() { return Game_State().system; }

void Draw(ChousaState& s, int picture, int x, int y, int frame = 0) {
  Pict_DrawClipped(s.pictures[picture], &s.view, &s.view, x, y, static_cast<std::uint16_t>(frame));
}

// The name column of the school column set by the name setting, and column 2.
void SchoolColumns(int (&columns)[2]) {
  columns[0] = System_SecondSchoolName(System()) ? 1 : 0;
  columns[1] = 2;
}

void Chousa_DrawSchoolRow(ChousaState& s, const SchoolRecord& school) {
  int columns[2];
  SchoolColumns(columns);
  Pvlist_DrawCellStrip(s.schoolGrid, s.surface.dc, CHOUSA_PANEL_AT.x + CHOUSA_ROW_AT.x,
                       CHOUSA_PANEL_AT.y + CHOUSA_ROW_AT.y, 0, 0, &school, sizeof school, PVLIST_SET_SCHOOLS, columns,
                       2);
}

void DrawMarks(ChousaState& s, const ManagerRecord& scout) {
  const int marks = Chousa_LevelMarks(scout, System());
  // Mark i uses frame i and stands 16 pixels right of the one before, so a level of 3 draws frames
  // 0, 1 and 2 at offsets 0, 16 and 32.
  for (int i = 0; i < marks; ++i) {
    Draw(s, CHOUSA_PICT_MARKS, CHOUSA_PANEL_AT.x + CHOUSA_MARK_AT.x + 16 * i, CHOUSA_PANEL_AT.y + CHOUSA_MARK_AT.y, i);
  }
}

void Chousa_DrawBackground(ChousaState& s) {
  View_FillRect(s.view, kListWidth, 0, COMMAND_PAGE_WIDTH - kListWidth, kBandTop, COLOUR_WHITE);
  View_FillRect(s.view, kListWidth, kBandTop, COMMAND_PAGE_WIDTH - kListWidth, COMMAND_PAGE_HEIGHT - kBandTop,
                GamePalette_NearestBuiltIn(219, 219, 219));
  Draw(s, CHOUSA_PICT_PANEL, CHOUSA_PANEL_AT.x, CHOUSA_PANEL_AT.y);
}

void Repaint(HWND client) {
  RECT r{kListWidth, 0, COMMAND_PAGE_WIDTH, COMMAND_PAGE_HEIGHT};
  InvalidateRect(client, &r, FALSE);
}

// The page: the panel of a manager with her card, or the background.
void Redraw(HWND client, ChousaState& s, const ManagerRecord* manager) {
  Chousa_DrawBackground(s);
  if (manager) {
    Chousa_DrawTargetPanel(s, *manager, s.chosenSchool ? s.displacedManager : nullptr);
    ManagerPanel_Draw(s.surface.dc, s.view, CHOUSA_CARD_AT.x, CHOUSA_CARD_AT.y, *manager, s.managerPanel);
  }
  Repaint(client);
}

void ShowOk(ChousaState& s, bool shown) {
  // Disabling as well as hiding keeps a hidden button from taking the focus or a key press.
  EnableWindow(s.ok, shown ? TRUE : FALSE);
  ShowWindow(s.ok, shown ? SW_SHOW : SW_HIDE);
}

void DestroyGrid(HWND& grid) {
  if (grid) DestroyWindow(grid);
  // A null handle is what Chousa_OnCommand and OnCancel test to tell the stages apart, so it must
  // be cleared along with the window.
  grid = nullptr;
}

int Chousa_FillManagerList(HWND client, ChousaState& s) {
  if (Pvlist_Create(&s.managerGrid, WS_CHILD | WS_VISIBLE, 0x1005, 0, 0, kListWidth, COMMAND_PAGE_HEIGHT, client,
                    CHOUSA_MANAGER_GRID, PVLIST_SET_MANAGERS, 3, client) != 0) {
    s.managerGrid = nullptr;
    return -1;
  }
  for (int c : kManagerColumns) {
    if (Pvlist_AddColumn(s.managerGrid, c, c == 3 ? 1 : 0) != 0) return -1;
  }
  Pvlist_SetFrozenColumns(s.managerGrid, 3);
  for (int i = 0; i < ClubManagers(*s.school); ++i) {
    if (!Manager_Offered(s.managerCopy[i])) continue;
    if (Pvlist_AddRow(s.managerGrid, &s.managerCopy[i], sizeof(ManagerRecord)) != 0) return -1;
  }
  Pvlist_Relayout(s.managerGrid, 1);
  return 0;
}

int Chousa_FillSchoolList(HWND client, ChousaState& s) {
  if (Pvlist_Create(&s.schoolGrid, WS_CHILD | WS_VISIBLE, 0x1005, 0, 0, kListWidth, COMMAND_PAGE_HEIGHT, client,
                    CHOUSA_SCHOOL_GRID, PVLIST_SET_SCHOOLS, 2, client) != 0) {
    s.schoolGrid = nullptr;
    return -1;
  }
  int columns[2];
  SchoolColumns(columns);
  for (int c : columns) {
    if (Pvlist_AddColumn(s.schoolGrid, c, 1) != 0) return -1;
  }
  Pvlist_SetFrozenColumns(s.schoolGrid, 2);
  const int prefecture = s.school->prefecture;
  // Row r stands for schoolNumbers[r], which need not equal r, so ChooseSchool has to translate a
  // row back through this array.
  s.schoolCount = Chousa_SchoolNumbers(*s.prefectures, prefecture, s.school->school, s.schoolNumbers);
  for (int r = 0; r < s.schoolCount; ++r) {
    SchoolRecord& entry = (*s.db)[static_cast<std::size_t>(prefecture)][static_cast<std::size_t>(s.schoolNumbers[r])];
    if (Pvlist_AddRow(s.schoolGrid, &entry, sizeof entry) != 0) return -1;
  }
  Pvlist_Relayout(s.schoolGrid, 1);
  // The manager grid still exists at the same place; raising the new grid without moving or
  // resizing it covers the old one.
  SetWindowPos(s.schoolGrid, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  return 0;
}

int GridRow(HWND grid, bool clicked) {
  int row = -1;
  if (clicked) {
    Pvlist_GetSelectedRow(grid, &row);
  } else {
    Pvlist_GetCursorRow(grid, &row);
  }
  return row;
}

// The pointer has to lead into managerCopy itself: ChooseSchool compares it with the address of an
// entry there, and the commit writes through it.
ManagerRecord* RowManager(HWND grid, bool clicked) {
  PvlistRow entry;
  const int row = GridRow(grid, clicked);
  if (row < 0 || Pvlist_GetRow(grid, row, &entry) != 0) return nullptr;
  return static_cast<ManagerRecord*>(const_cast<void*>(entry.source));
}

// One line of the chosen manager, with the reply; the screen waits for it.
void Say(HWND client, ChousaState& s, const char* cp932_text, int mood, int reply) {
  Jinzai_BuildLine(cp932_text, mood, s.entries, s.text, sizeof s.text);
  // Filling with 0xFF sets the signed one-byte indexes to -1, so no slot keeps a person from an
  // earlier line when the speaker is filled in.
  std::memset(&s.cast, 0xFF, sizeof s.cast);
  s.cast.index[CAST_MANAGER1] = static_cast<std::int8_t>(Manager_Index(*s.chosenManager));
  CommandScreen_ShowScene(client, s, s.entries, &s.cast, reply);
}

void Chousa_AskSchool(HWND client, ChousaState& s) {
  const ManagerRecord& m = *s.chosenManager;
  s.question = Chousa_DrawQuestion(Manager_Task(m));
  char name[CHOUSA_NAME_BYTES + 1];
  Chousa_TargetName(*s.db, System(), Rec_U8(m, MANAGER_TARGET_PREF), Rec_U8(m, MANAGER_TARGET_SCHOOL), name);
  char text[CONV_TEXT_SIZE];
  Chousa_QuestionText(s.question, name, text, sizeof text);
  Say(client, s, text, Chousa_QuestionMood(s.question), CHOUSA_ASKED);
}

int ChooseManager(HWND client, ChousaState& s, ManagerRecord* m) {
  // Set first because Chousa_AskSchool and Say take the speaker from chosenManager.
  s.chosenManager = m;
  Chousa_AskSchool(client, s);
  if (Chousa_FillSchoolList(client, s) != 0) {
    DestroyGrid(s.schoolGrid);
    return -1;
  }
  Redraw(client, s, s.chosenManager);
  return 0;
}

int ChooseSchool(HWND client, ChousaState& s) {
  const int row = GridRow(s.schoolGrid, true);
  if (row < 0 || row >= s.schoolCount || !s.chosenManager) return 0;
  const int number = s.schoolNumbers[row];
  s.chosenSchool = &(*s.db)[s.school->prefecture][static_cast<std::size_t>(number)];
  // Looks for a manager who already scouts this school. If it is the chosen one there is nothing
  // to commit and OK is hidden. If it is another, she is kept in displacedManager for OnCommit and
  // the panel shows her marks. With none, displacedManager is null and the panel shows no marks.
  const int scout = Chousa_FindScout(s.managerCopy, ClubManagers(*s.school), number);
  ManagerRecord* shown = nullptr;
  if (scout >= 0 && &s.managerCopy[scout] == s.chosenManager) {
    ShowOk(s, false);
    shown = s.chosenManager;
  } else {
    s.displacedManager = scout >= 0 ? &s.managerCopy[scout] : nullptr;
    shown = s.displacedManager;
    ShowOk(s, true);
  }
  Chousa_DrawBackground(s);
  Chousa_DrawTargetPanel(s, *s.chosenManager, shown);
  ManagerPanel_Draw(s.surface.dc, s.view, CHOUSA_CARD_AT.x, CHOUSA_CARD_AT.y, *s.chosenManager, s.managerPanel);
  Repaint(client);
  return 0;
}

void OnOk(HWND client, ChousaState& s) {
  // No record is written here: the change is made in OnCommit, which the CHOUSA_CONFIRMED reply
  // starts.
  if (!s.chosenManager || !s.chosenSchool) return;
  CommandScreen_AcceptOk(s);
  char name[CHOUSA_NAME_BYTES + 1];
  Chousa_SchoolName(*s.chosenSchool, System(), name);
  char text[CONV_TEXT_SIZE];
  Chousa_ConfirmText(Rand_Range(0, CHOUSA_CONFIRMATIONS - 1), name, text, sizeof text);
  Say(client, s, text, kCheerful, CHOUSA_CONFIRMED);
}

void OnCommit(HWND client, ChousaState& s) {
  EnableWindow(client, TRUE);
  if (s.chosenSchool && s.chosenManager) {
    Chousa_Commit(*s.chosenManager, s.displacedManager, *s.chosenSchool, Game_State().system, &ChousaAddMenu);
    // chosenManager and displacedManager point into managerCopy, so the commit above has changed
    // the copy, which now replaces the club's array in one piece. That array must be as long as
    // managerCopy, and a change made to it while the screen was open is overwritten.
    std::memcpy(static_cast<void*>(s.managers), s.managerCopy, sizeof s.managerCopy);
  }
  Frame_Close(GetParent(client));
}

void OnCancel(HWND client, ChousaState& s) {
  Snd_PlaySe(1);
  // Without a school list this is the first stage, so cancel leaves the screen. Otherwise it goes
  // one step back; managerCopy has not been changed yet, so dropping the pointers is enough to
  // undo the choice.
  if (!s.schoolGrid) {
    Frame_Close(GetParent(client));
    return;
  }
  ShowOk(s, false);
  DestroyGrid(s.schoolGrid);
  s.chosenSchool = nullptr;
  s.chosenManager = nullptr;
  s.displacedManager = nullptr;
  DestroyGrid(s.managerGrid);
  Chousa_FillManagerList(client, s);
  Redraw(client, s, nullptr);
}

void Chousa_OnMouseMove(HWND client, ChousaState& s) {
  // A move over the page itself means the pointer has left the list, so the preview of a hovered
  // manager is wiped.
  if (!s.chosenManager) {
    Redraw(client, s, nullptr);
    return;
  }
  if (!s.chosenSchool) {
    Redraw(client, s, s.chosenManager);
    return;
  }
  // With a school chosen just the card is drawn again. Redraw would pass displacedManager to the
  // panel, which ChooseSchool does not set to the chosen manager when she herself scouts the
  // school, so her marks would be lost.
  ManagerPanel_Draw(s.surface.dc, s.view, CHOUSA_CARD_AT.x, CHOUSA_CARD_AT.y, *s.chosenManager, s.managerPanel);
  Repaint(client);
}

int Chousa_LoadPictures(HWND client, CommandScreenState& base, void*) {
  auto& s = static_cast<ChousaState&>(base);
  s.view = Dib_GetPageView(s.surface, 0);
  for (int i = 0; i < CHOUSA_PICTURES; ++i) {
    if (Pict_Load(s.pictures[i], kPictureNames[i], nullptr) != 0) return -1;
  }
  if (ManagerPanel_LoadPictures(s.managerPanel) != 0) return -1;
  if (CommandScreen_MakeButtons(client, s, kOkX, kCancelX, kButtonY) != 0) return -1;
  // OK stays hidden until ChooseSchool has a school that can be confirmed.
  ShowWindow(s.ok, SW_HIDE);
  Chousa_DrawBackground(s);
  return Chousa_FillManagerList(client, s);
}

void ReleasePictures(CommandScreenState* base) {
  auto* s = static_cast<ChousaState*>(base);
  for (Picture& p : s->pictures) Pict_Free(p);
  ManagerPanel_FreePictures(s->managerPanel);
}

// The screen's record, made with its client window.
CommandScreenState* NewState() { return new (std::nothrow) ChousaState; }

// The scouting reports and the other school's data close with the screen.
void Chousa_OnDestroy(HWND window) {
  for (ScreenHolderId h : {HOLDER_SELTAKOU, HOLDER_TAKOU}) {
    WindowHolder& other = Holder(h);
    // A holder may still keep a handle whose window is gone, hence the IsWindow test.
    if (other.frame && IsWindow(other.frame)) Frame_Close(other.frame);
  }
  CommandScreen_Destroy(window, &ReleasePictures);
}

}  // namespace
}  // namespace chousa

void Chousa_DrawTargetPanel(ChousaState& s, const ManagerRecord& manager, const ManagerRecord* scout) {
  const int x = CHOUSA_PANEL_AT.x, y = CHOUSA_PANEL_AT.y;
  const int task = Manager_Task(manager);
  // With a school chosen the panel previews the new errand instead of the manager's present one,
  // even if she is idle. The marks then come from scout, the one who works at that school now, and
  // not from manager. A task above MANAGER_TASK_SEARCH skips this and goes to the switch.
  if (s.chosenSchool && task <= MANAGER_TASK_SEARCH) {
    chousa::Draw(s, CHOUSA_PICT_SCOUTING, x, y);
    chousa::Draw(s, CHOUSA_PICT_GAUGE, x + CHOUSA_GAUGE_AT.x, y + CHOUSA_GAUGE_AT.y);
    if (scout) chousa::DrawMarks(s, *scout);
    chousa::Chousa_DrawSchoolRow(s, *s.chosenSchool);
    return;
  }
  switch (task) {
    case MANAGER_TASK_NONE:
      chousa::Draw(s, CHOUSA_PICT_IDLE, x, y);
      chousa::Draw(s, CHOUSA_PICT_GAUGE, x + CHOUSA_GAUGE_AT.x, y + CHOUSA_GAUGE_AT.y);
      break;
    case MANAGER_TASK_SCOUTING: {
      chousa::Draw(s, CHOUSA_PICT_SCOUTING, x, y);
      chousa::Draw(s, CHOUSA_PICT_GAUGE, x + CHOUSA_GAUGE_AT.x, y + CHOUSA_GAUGE_AT.y);
      chousa::DrawMarks(s, manager);
      const int p = Rec_U8(manager, MANAGER_TARGET_PREF), n = Rec_U8(manager, MANAGER_TARGET_SCHOOL);
      // The target bytes can hold up to 255, so both are checked before they index the database; a
      // target out of range leaves the panel without a school row.
      if (s.db && p < PREFECTURES && n < SCHOOLS_PER_PREFECTURE) {
        chousa::Chousa_DrawSchoolRow(s, (*s.db)[static_cast<std::size_t>(p)][static_cast<std::size_t>(n)]);
      }
      break;
    }
    case MANAGER_TASK_SEARCH:
      chousa::Draw(s, CHOUSA_PICT_PANEL, x, y);
      chousa::Draw(s, CHOUSA_PICT_SEARCHING, x, y);
      break;
    default:
      break;
  }
}

// OnCommit hands this to Chousa_Commit as a callback, so the signature has to stay although both
// arguments go unused. The message box appears when there is no menu window or it cannot be
// invalidated.
void ChousaAddMenu(int, const char*) {
  if (MenuWindow && InvalidateRect(MenuWindow, nullptr, FALSE)) return;
  MessageBoxA(nullptr, "ChousaAddMenu", Sj("メニュー更新失敗"), MB_OK);
}

int Chousa_Register() { return CommandScreen_Register(chousa::Spec(), Chousa_WndProc); }

ChousaState* Chousa_StateOf(HWND client) { return chousa::StateOf(client); }

int Chousa_Create(WindowHolder* holder, HWND parent, SchoolRecord* school, ManagerRecord* managers, SchoolDatabase* db,
                  PrefectureTable* prefectures) {
  if (!school || !managers || !db || !prefectures) return -1;
  // The instance lives on this stack frame and the lambda gets its address, so it is valid just
  // until CommandScreen_Open returns; the lambda therefore stores the pointers in the screen's
  // state.
  struct Records {
    SchoolRecord* school;
    ManagerRecord* managers;
    SchoolDatabase* db;
    PrefectureTable* prefectures;
  } records{school, managers, db, prefectures};
  return CommandScreen_Open(
      chousa::Spec(), holder, parent,
      [](HWND client, CommandScreenState& base, void* user) {
        auto& s = static_cast<ChousaState&>(base);
        const auto& r = *static_cast<Records*>(user);
        s.school = r.school;
        s.managers = r.managers;
        s.db = r.db;
        s.prefectures = r.prefectures;
        s.chosenManager = s.displacedManager = nullptr;
        s.chosenSchool = nullptr;
        s.schoolGrid = nullptr;
        // Made before Chousa_LoadPictures, which fills the manager list from this copy.
        std::memcpy(static_cast<void*>(s.managerCopy), r.managers, sizeof s.managerCopy);
        return chousa::Chousa_LoadPictures(client, s, nullptr);
      },
      &records);
}

LRESULT Chousa_OnCommand(HWND window, WPARAM wparam, LPARAM lparam) {
  ChousaState* s = chousa::StateOf(window);
  if (!s) return -1;
  const int id = LOWORD(wparam);
  if (CommandScreen_OnCommon(window, *s, id)) return 0;
  switch (id) {
    case CHOUSA_ASKED:
      EnableWindow(window, TRUE);
      return 0;
    case CHOUSA_MANAGER_GRID: {
      // The manager grid stays alive under the school grid, so its notifications are dropped once
      // a school list exists; otherwise a hover could draw another manager's card over the chosen
      // one.
      if (!s->managerGrid || s->schoolGrid) return 0;
      ManagerRecord* m = chousa::RowManager(s->managerGrid, HIWORD(wparam) == PVN_CLICK);
      if (!m) return 0;
      if (HIWORD(wparam) == PVN_HOVER) {
        chousa::Redraw(window, *s, m);
        return 0;
      }
      return HIWORD(wparam) == PVN_CLICK ? chousa::ChooseManager(window, *s, m) : 0;
    }
    case CHOUSA_SCHOOL_GRID:
      if (!s->schoolGrid || HIWORD(wparam) != PVN_CLICK) return 0;
      return chousa::ChooseSchool(window, *s);
    case CHOUSA_CONFIRMED:
      chousa::OnCommit(window, *s);
      return 0;
    case COMMAND_OK:
      chousa::OnOk(window, *s);
      return 0;
    case COMMAND_CANCEL:
      chousa::OnCancel(window, *s);
      return 0;
    default:
      return DefWindowProcA(window, WM_COMMAND, wparam, lparam);
  }
}

LRESULT CALLBACK Chousa_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    // Handled here and not by the default procedure, since the two side screens have to be closed
    // before this screen is torn down.
    case WM_DESTROY:
      chousa::Chousa_OnDestroy(window);
      return 0;
    case WM_MOUSEMOVE:
      if (ChousaState* s = chousa::StateOf(window)) chousa::Chousa_OnMouseMove(window, *s);
      return 0;
    case WM_COMMAND:
      return Chousa_OnCommand(window, wparam, lparam);
    default:
      return CommandScreen_DefaultProc(window, message, wparam, lparam, &chousa::NewState, &chousa::ReleasePictures);
  }
}
