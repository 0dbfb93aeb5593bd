/*
 * Draws a page of design thumbnails in a grid and turns mouse and button messages into a choice
 * that Next writes to the system record. The window procedure hands mouse moves, clicks and page
 * turns to handlers that change the SeihukuState and redraw the view from it. The chosen and
 * hovered designs are kept as design numbers, not cells, and the plain functions convert between
 * the two with the current page. Create must begin the page before it fills the state, because the
 * state is fetched from the new window.
 */
#include "screens/making/seihuku.h"

#include "app/shell/scene_ids.h"
#include "data/game_state.h"
#include "media/game_sound.h"

namespace seihuku {
namespace {

enum Pictures { kWall, kThumbnails, kPlates, kChosenFrame, kHoverFrame, kPictureCount };
constexpr const char* kPictureNames[kPictureCount] = {"making\\BgScun01.v12", "making\\PtScUn01.v12",
                                                      "making\\PtScUn02.v12", "making\\Mk5_SLG0.v12",
                                                      "making\\mk5_SLG1.v12"};
constexpr int kColumns = 5;
constexpr int kCellX[kColumns] = {48, 158, 268, 378, 488};
constexpr int kCellY[SEIHUKU_CELLS / kColumns] = {4, 142, 280};
// The name plate of the chosen design, from the corner of its cell.
constexpr int kPlateDx = 3;
constexpr int kPlateDy = 116;
constexpr int kBoysPictures = SEIHUKU_DESIGNS;  // the boys-only pictures follow the designs

void Draw(HWND client, SeihukuState& s) {
  // Create draws whatever Initialise returned, so a surface that could not be made ends here.
  if (!s.view.pixels) return;
  MakingPage_DrawStrip(s);
  Pict_DrawClipped(s.pictures[kWall], &s.view, &s.view, 0, 0, 0);
  for (int cell = 0; cell < SEIHUKU_CELLS; ++cell) {
    const int frame = MakingSeihuku_Frame(MakingSeihuku_DesignOf(s.page, cell), s.boysSchool);
    MakingPage_DrawInCell(s, s.pictures[kThumbnails], frame, MakingSeihuku_CellAt(cell), SEIHUKU_CELL_WIDTH,
                          SEIHUKU_CELL_HEIGHT);
  }
  // CellOf gives -1 while the chosen design is on the other page, and then neither its plate nor
  // its frame is drawn.
  const int chosen_cell = MakingSeihuku_CellOf(s.page, s.chosen);
  if (chosen_cell >= 0) {
    const POINT at = MakingSeihuku_CellAt(chosen_cell);
    Pict_DrawClipped(s.pictures[kPlates], &s.view, &s.view, at.x + kPlateDx, at.y + kPlateDy,
                     static_cast<std::uint16_t>(MakingSeihuku_Frame(s.chosen, s.boysSchool)));
    Pict_DrawClipped(s.pictures[kChosenFrame], &s.view, &s.view, at.x, at.y, 0);
  }
  // Drawn last, so the hover frame lies over the chosen frame when both fall on the same cell.
  const int hover_cell = MakingSeihuku_CellOf(s.page, s.hover);
  if (hover_cell >= 0) {
    const POINT at = MakingSeihuku_CellAt(hover_cell);
    Pict_DrawClipped(s.pictures[kHoverFrame], &s.view, &s.view, at.x, at.y, 0);
  }
  MakingPage_Refresh(client);
}

void OnClick(HWND client, SeihukuState& s, POINT pt) {
  const int cell = ButtonSet_HitTest(&s.cells, pt, nullptr);
  if (cell < 0) return;
  const int design = MakingSeihuku_DesignOf(s.page, cell);
  // A second click on the chosen design neither redraws nor plays the sound.
  if (design == s.chosen) return;
  s.chosen = design;
  Draw(client, s);
  Snd_PlaySe(0);
}

void OnMouseMove(HWND client, SeihukuState& s, POINT pt) {
  const int cell = ButtonSet_HitTest(&s.cells, pt, nullptr);
  const int design = cell >= 0 ? MakingSeihuku_DesignOf(s.page, cell) : -1;
  if (MakingPage_TrackHover(client, &s.hover, design)) Draw(client, s);
}

void OnTurn(HWND client, SeihukuState& s, int step) {
  // s.hover keeps its design number from the old page, so after a turn to another page no hover
  // frame shows until the mouse moves.
  s.page = MakingSeihuku_TurnPage(s.page, step, s.designCount);
  Draw(client, s);
  Snd_PlaySe(0);
}

void OnNext(HWND client, SeihukuState& s) {
  // Until this point the choice lives only in the state; it is stored before MakingPage_Next is
  // called.
  MakingSeihuku_StoreDesign(Game_State().system, s.chosen, s.boysSchool);
  MakingPage_Next(client, s);
}

int Initialise(HWND client, SeihukuState& s) {
  if (MakingPage_MakeSurface(client, s) != 0) return -1;
  if (MakingPage_LoadPictures(s, kPictureNames, kPictureCount) != 0) return -1;
  if (ButtonSet_Create(&s.cells, SEIHUKU_CELLS, client) != 0) return -1;
  // OnClick and OnMouseMove use the hit test's result directly as a cell number, so the cells are
  // added in that order and carry the same number as their command.
  for (int cell = 0; cell < SEIHUKU_CELLS; ++cell) {
    const POINT at = MakingSeihuku_CellAt(cell);
    ButtonSet_Add(&s.cells, at.x, at.y, SEIHUKU_CELL_WIDTH, SEIHUKU_CELL_HEIGHT, static_cast<std::uint16_t>(cell), 0, 0,
                  0);
  }
  ButtonSet_Select(&s.cells, -1, nullptr);
  MakingPage_Button(client, MAKING_SEIHUKU_PAGE_BACK, "making\\mk4_btl.v12", 16, 140);
  MakingPage_Button(client, MAKING_SEIHUKU_PAGE_ON, "making\\mk4_btr.v12", 600, 140);
  MakingPage_NextAndBack(client);
  return 0;
}

}  // namespace
}  // namespace seihuku

// The cell must be 0..14. Cell 7 is column 7 % 5 = 2 and row 7 / 5 = 1, which gives (268, 142).
POINT MakingSeihuku_CellAt(int cell) {
  return POINT{seihuku::kCellX[cell % seihuku::kColumns], seihuku::kCellY[cell / seihuku::kColumns]};
}

int MakingSeihuku_DesignOf(int page, int cell) { return page * SEIHUKU_CELLS + cell; }

// Undoes DesignOf: design 19 is cell 4 of page 1. Negative numbers are turned away first because
// -1 / 15 is 0 in C++ and would pass as page 0.
int MakingSeihuku_CellOf(int page, int design) {
  if (design < 0 || design / SEIHUKU_CELLS != page) return -1;
  return design % SEIHUKU_CELLS;
}

int MakingSeihuku_Frame(int design, bool boys_school) { return boys_school ? design + seihuku::kBoysPictures : design; }

// With 30 designs the last page is 30 / 15 - 1 = 1, so turning on from page 1 gives 0 and turning
// back from page 0 gives 1. Fewer than two full pages always give page 0.
int MakingSeihuku_TurnPage(int page, int step, int design_count) {
  const int last = design_count / SEIHUKU_CELLS - 1;
  if (last <= 0) return 0;
  if (step < 0) return page <= 0 ? last : page - 1;
  return page >= last ? 0 : page + 1;
}

void MakingSeihuku_StoreDesign(SystemRecord& system, int chosen, bool boys_school) {
  System_SetBoysUniformFrame(system, static_cast<unsigned>(chosen));
  System_SetGirlsUniformFrame(system, boys_school ? SEIHUKU_NO_DESIGN : static_cast<unsigned>(chosen));
}

int MakingSeihuku_Register() { return MakingPage_RegisterClass(MAKING_SEIHUKU_CLASS, MakingSeihuku_WndProc); }

int MakingSeihuku_Create(WindowHolder* handles, HWND frame) {
  HWND client = nullptr;
  const int begun = MakingPage_Begin(handles, frame, MAKING_SEIHUKU_CLASS, SCENE_MAKING_SEIHUKU, &client);
  // A positive result ends here as success and a negative one as failure; only 0 goes on to fill
  // the state.
  if (begun != 0) return begun > 0 ? 0 : -1;
  auto* s = MakingPage_StateOf<SeihukuState>(client);
  const GameState& g = Game_State();
  s->page = 0;
  // The screen opens on page 0 whatever is stored, so a stored design 20 is not marked until the
  // page is turned.
  s->chosen = static_cast<int>(System_BoysUniformFrame(g.system));
  s->hover = -1;
  s->designCount = SEIHUKU_DESIGNS;
  s->boysSchool = School_BoysSchool(g.school) != 0;
  seihuku::Initialise(client, *s);
  seihuku::Draw(client, *s);
  MakingPage_Show(client, *s);
  return 0;
}

LRESULT CALLBACK MakingSeihuku_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  // Windows sends some messages before WM_CREATE, so the state is checked before each use below.
  auto* s = MakingPage_StateOf<SeihukuState>(window);
  switch (message) {
    case WM_CREATE:
      return MakingPage_OnCreate<SeihukuState>(window);
    case WM_DESTROY:
      // The cells are part of the state, so they are released before MakingPage_OnDestroy is given
      // it.
      if (s) ButtonSet_Destroy(&s->cells);
      MakingPage_OnDestroy(window, s);
      return 0;
    case WM_MOUSEMOVE:
      if (s && s->view.pixels) seihuku::OnMouseMove(window, *s, PointFromLParam(lparam));
      return 0;
    case WM_LBUTTONDOWN:
      if (s && s->view.pixels) seihuku::OnClick(window, *s, PointFromLParam(lparam));
      return 0;
    case WM_COMMAND:
      if (!s) break;
      switch (LOWORD(wparam)) {
        case MAKING_SEIHUKU_PAGE_BACK:
          seihuku::OnTurn(window, *s, -1);
          return 0;
        case MAKING_SEIHUKU_PAGE_ON:
          seihuku::OnTurn(window, *s, +1);
          return 0;
        case MAKING_CMD_NEXT:
          seihuku::OnNext(window, *s);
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
