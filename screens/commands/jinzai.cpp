/*
 * Runs the talent screen as a sequence of stages held in the state record: no command shows two
 * large buttons, a command brings up the manager grid, and a recruiting order then swaps it for
 * the student grid. Handlers change the state first and call Redraw afterwards, which picks the
 * layout from the command and from which grid exists. Choosing a manager may bring a remark, and
 * its reply, or a posted message in its place, moves the screen on. OK brings the acceptance line,
 * whose reply commits the order and closes the frame. Cancel goes back one stage at a time.
 */
#include "screens/commands/jinzai.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "app/shell/frame.h"
#include "app/shell/pvlist.h"
#include "app/shell/pvlist_columns.h"
#include "app/shell/screen_holders.h"
#include "data/game_state.h"
#include "media/blit.h"
#include "media/game_sound.h"
#include "media/gdi_draw.h"
#include "media/palette.h"
#include "platform/cp932.h"
#include "platform/win_gdi.h"
#include "platform/win_user.h"

namespace jinzai {
namespace {

// The grid takes the left 188 pixels of the page; Redraw invalidates what lies to the right of it.
constexpr int kListWidth = 188;
constexpr int kBandTop = 423;
constexpr int kBackdropTop = 171;
constexpr std::uint32_t kGridStyle = 0x1005;    // selectable, framed, single selection
// Used both for the grid and for the strip of the chosen manager, so the two show the same
// columns.
constexpr int kManagerColumns[3] = {0, 3, 2};   // sex, name, grade
constexpr int kStudentColumns[3] = {0, 71, 2};  // uniform number, name, grade
constexpr int kOkX = 388, kCancelX = 456, kButtonY = 427;
constexpr POINT kHeadingAt{204, 12};
constexpr POINT kStripAt{341, 22};
constexpr POINT kManagerCardAt{222, 251};

// Build loads these by index, so the order must be that of JinzaiPicture.
const char* const kPictureNames[JINZAI_PICTURES] = {
    "jinzai\\JIN_IC0.v12", "jinzai\\JIN_IC1.v12", "jinzai\\jin_bg.v12", "jinzai\\Jin_hga.v12", "jinzai\\Jin_hgb.v12",
    "jinzai\\Jin_hgc.v12", "jinzai\\Jin_hgd.v12", "jinzai\\Kan_BG.v12", "jinzai\\Kan_HGA.v12", "jinzai\\Kan_HGB.v12",
    "jinzai\\Kan_HGC.v12", "jinzai\\Kan_hgd.v12", "jinzai\\kt_mng.v12", "jinzai\\Kan_hge.v12"};

const CommandScreenSpec& Spec() { return *CommandScreen_Find(1140); }

JinzaiState* StateOf(HWND client) { return static_cast<JinzaiState*>(CommandScreen_StateOf(client)); }

// Capped because the result bounds a loop over the manager array.
int ClubManagers(const SchoolRecord& school) { return std::min<int>(school.manager_count, SCHOOL_MANAGERS); }

void Draw(JinzaiState& s, int picture, int x, int y, int frame = 0) {
  Pict_DrawClipped(s.pictures[picture], &s.view, &s.view, x, y, static_cast<std::uint16_t>(frame));
}

// The heading over a manager under the pointer: by her errand, or the
// chosen one's own.
void DrawManagerHeading(JinzaiState& s, const ManagerRecord& m) {
  const bool search = s.command == JINZAI_SEARCH;
  // Compared by address: both pointers come from the source of a grid row.
  if (&m == s.chosenManager) {
    if (search) {
      Draw(s, JINZAI_PICT_JIN_HGC, kHeadingAt.x, kHeadingAt.y);
    } else {
      Draw(s, JINZAI_PICT_KAN_BG, kHeadingAt.x, kHeadingAt.y);
      Draw(s, JINZAI_PICT_KAN_HGA, kHeadingAt.x, kHeadingAt.y);
    }
    return;
  }
  // For a recruiting order Redraw has already drawn KAN_BG, so the cases that draw a heading alone
  // still have the panel beneath it. Any other task leaves the heading out.
  switch (Manager_Task(m)) {
    case MANAGER_TASK_NONE:
      Draw(s, search ? JINZAI_PICT_JIN_HGA : JINZAI_PICT_KAN_HGA, kHeadingAt.x, kHeadingAt.y);
      break;
    case MANAGER_TASK_SCOUTING:
      Draw(s, search ? JINZAI_PICT_JIN_HGB : JINZAI_PICT_KAN_HGB, kHeadingAt.x, kHeadingAt.y);
      break;
    case MANAGER_TASK_SEARCH:
      if (search) {
        Draw(s, JINZAI_PICT_JIN_HGC, kHeadingAt.x, kHeadingAt.y);
      } else {
        Draw(s, JINZAI_PICT_KAN_BG, kHeadingAt.x, kHeadingAt.y);
        Draw(s, JINZAI_PICT_KAN_HGC, kHeadingAt.x, kHeadingAt.y);
      }
      break;
    default:
      break;
  }
}

void DrawManagerStrip(JinzaiState& s, HWND client) {
  if (!s.chosenManager) return;
  // The manager grid is gone once the students are shown, so the client window takes its place
  // here.
  Pvlist_DrawCellStrip(s.managerGrid ? s.managerGrid : client, s.surface.dc, kStripAt.x, kStripAt.y, 0, 0,
                       s.chosenManager, sizeof(ManagerRecord), PVLIST_SET_MANAGERS, kManagerColumns, 3);
}

// The whole page; a manager or a student under the pointer is previewed.
void Redraw(HWND client, JinzaiState& s, const ManagerRecord* manager = nullptr,
            const PlayerRecord* student = nullptr) {
  // Covers the full page first, so nothing of the previous stage or preview remains.
  Draw(s, JINZAI_PICT_BACKGROUND, 0, 0);
  if (s.command == JINZAI_NONE) {
    View_FillRect(s.view, kListWidth, 0, COMMAND_PAGE_WIDTH - kListWidth, kBandTop, COLOUR_WHITE);
    View_FillRect(s.view, kListWidth, kBandTop, COMMAND_PAGE_WIDTH - kListWidth, COMMAND_PAGE_HEIGHT - kBandTop,
                  GamePalette_NearestBuiltIn(219, 219, 219));
    const POINT at[2] = {JINZAI_SEARCH_AT, JINZAI_RECRUIT_AT};
    // k is at once the button id given in Build, the offset from the search button's picture and
    // the value compared with hovered.
    for (int k = 0; k < 2; ++k) {
      int frame = s.hovered == k ? 2 : 1;
      // Overrides the hover frame: with no students listed, the recruit button stays at frame 0
      // even under the pointer.
      if (k == 1 && s.listed == 0) frame = 0;
      Draw(s, JINZAI_PICT_SEARCH_BUTTON + k, at[k].x, at[k].y, frame);
    }
  } else if (s.studentGrid) {
    Draw(s, JINZAI_PICT_KAN_HGE, kHeadingAt.x, kHeadingAt.y);
    DrawManagerStrip(s, client);
    const PlayerRecord* shown = student ? student : s.chosenStudent;
    if (shown) {
      // A student under the pointer is shown on the batting page whichever tab is selected; the
      // tab applies to the chosen student.
      const int page = student || s.tab == 0 ? PANEL_PAGE_BATTING : PANEL_PAGE_PITCHING;
      PlayerPanel_Draw(s.studentGrid, s.surface.dc, s.view, JINZAI_TAB_AT[0].x, JINZAI_TAB_AT[0].y, *shown,
                       s.playerPanel, page, 1, 0);
    }
  } else {
    if (s.managerGrid) {
      View_FillRect(s.view, kListWidth, kBackdropTop, COMMAND_PAGE_WIDTH - kListWidth, kBandTop - kBackdropTop,
                    COLOUR_WHITE);
      Draw(s, JINZAI_PICT_MANAGER_BACKDROP, kListWidth, kBackdropTop);
    }
    if (s.command == JINZAI_RECRUIT) Draw(s, JINZAI_PICT_KAN_BG, kHeadingAt.x, kHeadingAt.y);
    // The manager under the pointer takes precedence over the chosen one. With neither, a search
    // shows the prompt to choose a manager and a recruiting order just the bare panel.
    const ManagerRecord* shown = manager ? manager : s.chosenManager;
    if (manager) {
      DrawManagerHeading(s, *manager);
    } else if (s.chosenManager && s.command == JINZAI_SEARCH) {
      Draw(s, JINZAI_PICT_JIN_HGC, kHeadingAt.x, kHeadingAt.y);
    } else if (s.command == JINZAI_SEARCH) {
      Draw(s, JINZAI_PICT_JIN_HGD, kHeadingAt.x, kHeadingAt.y);
    }
    if (shown) ManagerPanel_Draw(s.surface.dc, s.view, kManagerCardAt.x, kManagerCardAt.y, *shown, s.managerPanel);
    DrawManagerStrip(s, client);
  }
  // The page is fully redrawn, so no background erase is asked for, and the grid's area is left
  // out.
  RECT r{kListWidth, 0, COMMAND_PAGE_WIDTH, COMMAND_PAGE_HEIGHT};
  InvalidateRect(client, &r, FALSE);
}

// Say disables OK without hiding it; setting both here brings the two back in step.
void ShowOk(JinzaiState& s, bool shown) {
  EnableWindow(s.ok, shown ? TRUE : FALSE);
  ShowWindow(s.ok, shown ? SW_SHOW : SW_HIDE);
}

// When a column fails, the window already exists and stays in *out, so the caller must destroy it.
// When creation fails, *out is null, which DestroyGrid accepts.
int MakeGrid(HWND client, HWND* out, int id, int column_set, const int (&columns)[3]) {
  if (Pvlist_Create(out, WS_CHILD | WS_VISIBLE, kGridStyle, 0, 0, kListWidth, COMMAND_PAGE_HEIGHT, client, id,
                    column_set, 3, client) != 0) {
    *out = nullptr;
    return -1;
  }
  for (int c : columns) {
    if (Pvlist_AddColumn(*out, c, 0) != 0) return -1;
  }
  Pvlist_SetFrozenColumns(*out, 3);
  return 0;
}

// The handle is cleared because a null grid is how the rest of the screen knows the stage is not
// shown.
void DestroyGrid(HWND& grid) {
  if (grid) DestroyWindow(grid);
  grid = nullptr;
}

// Does nothing when the grid is already up. Any failure destroys the partly filled grid, so the
// handle is either null or a complete list.
int ShowManagerGrid(HWND client, JinzaiState& s) {
  if (s.managerGrid) return 0;
  if (MakeGrid(client, &s.managerGrid, JINZAI_MANAGER_GRID, PVLIST_SET_MANAGERS, kManagerColumns) != 0) {
    DestroyGrid(s.managerGrid);
    return -1;
  }
  for (int i = 0; i < ClubManagers(*s.school); ++i) {
    // Managers not on offer are skipped, so a row number is not an index into the managers. That
    // is why RowSource returns the record behind the row.
    if (!Manager_Offered(s.managers[i])) continue;
    if (Pvlist_AddRow(s.managerGrid, &s.managers[i], sizeof(ManagerRecord)) != 0) {
      DestroyGrid(s.managerGrid);
      return -1;
    }
  }
  Pvlist_Relayout(s.managerGrid, 1);
  return 0;
}

int ShowStudentGrid(HWND client, JinzaiState& s) {
  if (MakeGrid(client, &s.studentGrid, JINZAI_STUDENT_GRID, PVLIST_SET_PLAYERS, kStudentColumns) != 0) {
    DestroyGrid(s.studentGrid);
    return -1;
  }
  const PlayerRecord* list[JINZAI_LIST_SLOTS];
  // The array holds pointers to the students, and each row is given the pointer itself, so the
  // array need not outlive this call.
  const int n = Jinzai_RecruitingList(s.kounai, list);
  for (int i = 0; i < n; ++i) {
    if (Pvlist_AddRow(s.studentGrid, list[i], sizeof(PlayerRecord)) != 0) {
      DestroyGrid(s.studentGrid);
      return -1;
    }
  }
  Pvlist_Relayout(s.studentGrid, 1);
  return 0;
}

// A click reads the selected row and a hover the row under the pointer. With no such row the index
// stays -1 and the result is null, which the grid handlers take as nothing to do.
const void* RowSource(HWND grid, bool clicked) {
  int row = -1;
  if (clicked) {
    Pvlist_GetSelectedRow(grid, &row);
  } else {
    Pvlist_GetCursorRow(grid, &row);
  }
  PvlistRow entry;
  if (row < 0 || Pvlist_GetRow(grid, row, &entry) != 0) return nullptr;
  return entry.source;
}

// One line of the chosen manager, with the reply.
void Say(HWND client, JinzaiState& s, const char* cp932_text, int mood, int reply) {
  // The line is built in the state's own entries and text, which outlast this call while the scene
  // waits for its reply. A manager must have been chosen.
  Jinzai_BuildLine(cp932_text, mood, s.entries, s.text, sizeof s.text);
  // Filling with 0xFF makes the signed cast indices -1; the chosen manager's is then set.
  std::memset(&s.cast, 0xFF, sizeof s.cast);
  s.cast.index[CAST_MANAGER1] = static_cast<std::int8_t>(Manager_Index(*s.chosenManager));
  // The line comes up first (the client is disabled behind it), then the
  // buttons wait for the reply too.
  CommandScreen_ShowScene(client, s, s.entries, &s.cast, reply);
  EnableWindow(s.ok, FALSE);
  EnableWindow(s.cancel, FALSE);
}

// A negative remark means she says nothing, and the screen posts itself the message that the reply
// would have sent. Both ways therefore continue in the same handler.
void ChooseManager(HWND client, JinzaiState& s, ManagerRecord* m) {
  s.chosenManager = m;
  Redraw(client, s);
  const int task = Manager_Task(*m);
  const int remark = Jinzai_DrawRemark(s.command, task);
  if (s.command == JINZAI_SEARCH) {
    // Phase 1 tells OnOk that the next COMMAND_OK answers the remark and is not a press of the
    // button. The posted message is queued, so it is handled after the phase has been set below.
    s.replyPhase = 0;
    if (remark >= 0) {
      Say(client, s, Sj(Jinzai_RemarkText(s.command, remark)), 15, COMMAND_OK);
    } else {
      PostMessageA(client, WM_COMMAND, COMMAND_OK, 0);
    }
    s.replyPhase = 1;
  } else if (remark >= 0) {
    // A recruiting order continues with its own message id and so needs no reply phase.
    Say(client, s, Sj(Jinzai_RemarkText(s.command, remark)), 15, JINZAI_SHOW_STUDENTS);
  } else {
    PostMessageA(client, WM_COMMAND, JINZAI_SHOW_STUDENTS, 0);
  }
}

int OnManagerGrid(HWND client, JinzaiState& s, int code) {
  // The const is cast away because OnCommit later writes the order into the chosen manager.
  auto* m = static_cast<ManagerRecord*>(const_cast<void*>(RowSource(s.managerGrid, code == PVN_CLICK)));
  if (!m) return 0;
  if (code == PVN_HOVER) {
    Redraw(client, s, m);
  } else if (code == PVN_CLICK) {
    ChooseManager(client, s, m);
  }
  return 0;
}

int OnStudentGrid(HWND client, JinzaiState& s, int code) {
  const auto* p = static_cast<const PlayerRecord*>(RowSource(s.studentGrid, code == PVN_CLICK));
  if (!p) return 0;
  if (code == PVN_HOVER) {
    Redraw(client, s, nullptr, p);
  } else if (code == PVN_CLICK) {
    s.chosenStudent = p;
    Redraw(client, s);
    // A recruiting order offers OK only from here on, once a student has been chosen.
    EnableWindow(client, TRUE);
    ShowOk(s, true);
  }
  return 0;
}

// COMMAND_OK arrives here with two meanings: the end of a search remark while replyPhase is 1,
// otherwise the director confirming the order.
void OnOk(HWND client, JinzaiState& s) {
  Snd_PlaySe(0);
  if (s.replyPhase == 1) {
    s.replyPhase = 0;
    if (!s.chosenManager) return;
    // 1 offers OK and 0 leaves just Cancel, so that another manager can be picked. A negative
    // result changes nothing. The client and Cancel must be enabled again because the remark had
    // disabled them.
    const int ok = Jinzai_SearchOkAfterRemark(Manager_Task(*s.chosenManager));
    if (ok < 0) return;
    EnableWindow(client, TRUE);
    EnableWindow(s.cancel, TRUE);
    ShowOk(s, ok == 1);
    return;
  }
  if (!s.chosenManager || s.command == JINZAI_NONE) return;
  // A recruiting order needs both a manager and a student before she can answer.
  if (s.command == JINZAI_RECRUIT && !s.chosenStudent) return;
  s.line = Jinzai_DrawAcceptance(s.command, *s.chosenManager);
  // Composed in a local buffer because Say builds the final line in s.text.
  char text[CONV_TEXT_SIZE];
  Jinzai_AcceptanceText(s.command, s.line, s.chosenStudent, text, sizeof text);
  // The range is looked up again for its mood, which depends on the command, the manager's grade
  // and her sex.
  const JinzaiLineRange r = Jinzai_AcceptanceRange(s.command, Jinzai_AcceptanceGrade(s.command, *s.chosenManager),
                                                   Manager_Female(*s.chosenManager) != 0);
  // The reply to this line arrives as COMMAND_SCENE_END and leads to OnCommit.
  Say(client, s, text, r.mood, COMMAND_SCENE_END);
}

// The day's command is spent here and not when OK is pressed, so cancelling earlier costs nothing.
// Closing comes last because it takes down the window whose record s is.
void OnCommit(HWND client, JinzaiState& s) {
  EnableWindow(client, TRUE);
  if (!s.chosenManager) return;
  CommandScreen_UseDay();
  if (s.command == JINZAI_SEARCH) {
    Jinzai_CommitSearch(*s.chosenManager);
  } else if (s.command == JINZAI_RECRUIT && s.chosenStudent) {
    Jinzai_CommitRecruit(*s.chosenManager, *s.chosenStudent);
  }
  Frame_Close(GetParent(client));
}

void OnCancel(HWND client, JinzaiState& s) {
  if (s.command == JINZAI_NONE) {
    Snd_PlaySe(0);
    Frame_Close(GetParent(client));
    return;
  }
  // In a search the manager grid stays up, so going back only drops the choice and hides OK.
  if (s.command == JINZAI_SEARCH && s.chosenManager) {
    s.chosenManager = nullptr;
    ShowOk(s, false);
  } else if (s.command == JINZAI_RECRUIT && s.studentGrid) {
    ShowOk(s, false);
    s.chosenStudent = nullptr;
    s.chosenManager = nullptr;
    DestroyGrid(s.studentGrid);
    // The manager grid was destroyed when the students appeared, so it is built again here.
    ShowManagerGrid(client, s);
  } else {
    DestroyGrid(s.managerGrid);
    s.chosenManager = nullptr;
    s.chosenStudent = nullptr;
    // The next student list then opens on the batting page, with the tab button set to match.
    s.tab = 0;
    ButtonSet_Select(&s.tabs, 0, nullptr);
    s.command = JINZAI_NONE;
  }
  Redraw(client, s);
}

void OnButtonDown(HWND client, JinzaiState& s, POINT pt) {
  if (s.command == JINZAI_NONE) {
    const int hit = ButtonSet_HitTest(&s.commands, pt, nullptr);
    if (hit < 0) return;
    // Recruiting needs at least one student on the list. With none, the command stays unset,
    // though the click still redraws the page and plays its sound.
    if (hit == JINZAI_SEARCH || s.listed > 0) {
      s.command = static_cast<JinzaiCommand>(hit);
      // If the grid can't be made the command is taken back, so the screen remains at the two
      // buttons.
      if (ShowManagerGrid(client, s) != 0) s.command = JINZAI_NONE;
    }
    Redraw(client, s);
    Snd_PlaySe(1);
    return;
  }
  // The tabs respond only while the student grid is up; hit 0 is the batting page and 1 the
  // pitching page.
  if (s.command == JINZAI_RECRUIT && s.studentGrid) {
    const int hit = ButtonSet_HitTest(&s.tabs, pt, nullptr);
    if (hit < 0) return;
    s.tab = hit;
    ButtonSet_Select(&s.tabs, hit, nullptr);
    Redraw(client, s);
    Snd_PlaySe(1);
  }
}

void OnMouseMove(HWND client, JinzaiState& s, POINT pt) {
  if (s.command == JINZAI_NONE) {
    const int hit = ButtonSet_HitTest(&s.commands, pt, nullptr);
    // At the button stage the page is redrawn only when the pointer enters or leaves a button.
    if (hit == s.hovered) return;
    s.hovered = hit;
  }
  // In the later stages this draws without a preview, so moving from a grid onto the page brings
  // back the chosen manager or student.
  Redraw(client, s);
}

int Build(HWND client, CommandScreenState& base, void*) {
  auto& s = static_cast<JinzaiState&>(base);
  // Draw and Redraw paint into this view, so it must be set before the first Redraw below.
  s.view = Dib_GetPageView(s.surface, 0);
  for (int i = 0; i < JINZAI_PICTURES; ++i) {
    if (Pict_Load(s.pictures[i], kPictureNames[i], nullptr) != 0) return -1;
  }
  if (ManagerPanel_LoadPictures(s.managerPanel) != 0 || PlayerPanel_LoadPictures(s.playerPanel) != 0) return -1;
  if (ButtonSet_Create(&s.commands, 2, client) != 0 || ButtonSet_Create(&s.tabs, 2, client) != 0) return -1;
  // The ids 0 and 1 come back from the hit test and are cast straight to JinzaiCommand.
  ButtonSet_Add(&s.commands, JINZAI_SEARCH_AT.x, JINZAI_SEARCH_AT.y, JINZAI_BUTTON_SIZE, JINZAI_BUTTON_SIZE, 0, 0, 0,
                0);
  ButtonSet_Add(&s.commands, JINZAI_RECRUIT_AT.x, JINZAI_RECRUIT_AT.y, JINZAI_BUTTON_SIZE, JINZAI_BUTTON_SIZE, 1, 0, 0,
                0);
  for (int k = 0; k < 2; ++k) {
    ButtonSet_Add(&s.tabs, JINZAI_TAB_AT[k].x, JINZAI_TAB_AT[k].y, JINZAI_TAB_WIDTH, JINZAI_TAB_HEIGHT,
                  static_cast<std::uint16_t>(k), 0, 0, 0);
  }
  ButtonSet_Select(&s.tabs, 0, nullptr);
  if (CommandScreen_MakeButtons(client, s, kOkX, kCancelX, kButtonY) != 0) return -1;
  // Hidden until a manager (search) or a student (recruiting) has been settled on.
  ShowWindow(s.ok, SW_HIDE);
  // Counted before the first Redraw, which needs it for the recruit button's frame.
  s.listed = Jinzai_CountRecruitingList(s.kounai);
  Redraw(client, s);
  return 0;
}

// Gives back what Build loaded and created. The grids are child windows and are destroyed with the
// client.
void ReleasePictures(CommandScreenState* base) {
  auto* s = static_cast<JinzaiState*>(base);
  for (Picture& p : s->pictures) Pict_Free(p);
  ManagerPanel_FreePictures(s->managerPanel);
  PlayerPanel_FreePictures(s->playerPanel);
  ButtonSet_Destroy(&s->commands);
  ButtonSet_Destroy(&s->tabs);
}

// The screen's record, made with its client window.
CommandScreenState* NewState() { return new (std::nothrow) JinzaiState; }

}  // namespace
}  // namespace jinzai

int Jinzai_Register() { return CommandScreen_Register(jinzai::Spec(), Jinzai_WndProc); }

JinzaiState* Jinzai_StateOf(HWND client) { return jinzai::StateOf(client); }

int Jinzai_Create(WindowHolder* holder, HWND parent, PlayerRecord* players, SchoolRecord* school,
                  ManagerRecord* managers) {
  if (!school || !managers) return -1;
  // The callback captures nothing, so the records reach it through the user pointer. They live on
  // this stack frame, and the callback copies the pointers into the state.
  struct Records {
    PlayerRecord* players;
    SchoolRecord* school;
    ManagerRecord* managers;
  } records{players, school, managers};
  return CommandScreen_Open(
      jinzai::Spec(), holder, parent,
      [](HWND client, CommandScreenState& base, void* user) {
        auto& s = static_cast<JinzaiState&>(base);
        const auto& r = *static_cast<Records*>(user);
        s.players = r.players;
        s.school = r.school;
        s.managers = r.managers;
        // Set before Build, which counts the recruiting list from it.
        s.kounai = Game_State().kounai.data();
        s.command = JINZAI_NONE;
        s.tab = 0;
        return jinzai::Build(client, s, nullptr);
      },
      &records);
}

LRESULT Jinzai_OnCommand(HWND window, WPARAM wparam, LPARAM) {
  JinzaiState* s = jinzai::StateOf(window);
  if (!s) return -1;
  const int id = LOWORD(wparam);
  // The scaffold sees the command first; an id it handles goes no further.
  if (CommandScreen_OnCommon(window, *s, id)) return 0;
  switch (id) {
    case JINZAI_SHOW_STUDENTS:
      // A remark leaves the client and Cancel disabled, so both are enabled here; OK waits for a
      // student.
      EnableWindow(window, TRUE);
      EnableWindow(s->cancel, TRUE);
      s->chosenStudent = nullptr;
      if (jinzai::ShowStudentGrid(window, *s) != 0) return -1;
      // Destroyed only once the student grid exists, so a failure above leaves the manager grid in
      // place.
      jinzai::DestroyGrid(s->managerGrid);
      jinzai::Redraw(window, *s);
      return 0;
    case JINZAI_MANAGER_GRID:
      // The high word is the grid's notification code. A notification for a grid no longer shown
      // is ignored.
      return s->managerGrid ? jinzai::OnManagerGrid(window, *s, HIWORD(wparam)) : 0;
    case JINZAI_STUDENT_GRID:
      return s->studentGrid ? jinzai::OnStudentGrid(window, *s, HIWORD(wparam)) : 0;
    case COMMAND_OK:
      jinzai::OnOk(window, *s);
      return 0;
    case COMMAND_CANCEL:
      jinzai::OnCancel(window, *s);
      return 0;
    case COMMAND_SCENE_END:
      jinzai::OnCommit(window, *s);
      return 0;
    default:
      return DefWindowProcA(window, WM_COMMAND, wparam, 0);
  }
}

LRESULT CALLBACK Jinzai_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_DESTROY: {
      // The recruiting list (or the tournament guide sharing its holder) closes with it.
      WindowHolder& list = Holder(HOLDER_KANYU);
      if (list.frame && IsWindow(list.frame)) Frame_Close(list.frame);
      CommandScreen_Destroy(window, &jinzai::ReleasePictures);
      return 0;
    }
    case WM_MOUSEMOVE:
      // A message may arrive while the window has no record, so the state is tested first.
      if (JinzaiState* s = jinzai::StateOf(window)) {
        jinzai::OnMouseMove(window, *s, POINT{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)});
      }
      return 0;
    case WM_LBUTTONDOWN:
      if (JinzaiState* s = jinzai::StateOf(window)) {
        jinzai::OnButtonDown(window, *s, POINT{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)});
      }
      return 0;
    case WM_COMMAND:
      return Jinzai_OnCommand(window, wparam, lparam);
    default:
      // The scaffold gets NewState to make the record, which is what makes the cast in StateOf
      // valid.
      return CommandScreen_DefaultProc(window, message, wparam, lparam, &jinzai::NewState, &jinzai::ReleasePictures);
  }
}
