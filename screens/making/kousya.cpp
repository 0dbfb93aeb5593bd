/*
 * Lets the player pick one of six building pictures, laid out three to a row, and writes the
 * choice into the school record. MakingKousya_Create reads the stored building into the window's
 * state, sets up the surface, pictures and hit cells, then draws and shows the page. After that
 * the window procedure turns mouse messages into changes of chosen or hover, and each change
 * redraws the page from that state. The record is written only on Next, so leaving by Back drops
 * an unsaved choice.
 */
#include "screens/making/kousya.h"

#include "app/shell/scene_ids.h"
#include "data/game_state.h"
#include "media/game_sound.h"

namespace kousya {
namespace {

// Each value indexes both kPictureNames and s.pictures, so the two lists must keep the same order.
enum Pictures { kWall, kBuildings, kPlates, kChosenFrame, kHoverFrame, kPictureCount };
constexpr const char* kPictureNames[kPictureCount] = {"making\\MK6WALL.v12", "making\\MK6_PT0.v12",
                                                      "making\\MK6_PF0.v12", "making\\MK6_SLG0.v12",
                                                      "making\\MK6_SLG1.v12"};
constexpr int kColumns = 3;
constexpr int kCellX[kColumns] = {56, 240, 424};
constexpr int kCellY[KOUSYA_BUILDINGS / kColumns] = {48, 232};
// The name plate of the chosen building, from the corner of its cell.
constexpr int kPlateDx = 3;
constexpr int kPlateDy = 126;

// The chosen building comes from a raw record byte and hover is -1 when nothing is pointed at, so
// both need this test before they index the cell tables.
bool IsBuilding(int b) { return b >= 0 && b < KOUSYA_BUILDINGS; }

void Draw(HWND client, KousyaState& s) {
  if (!s.view.pixels) return;
  MakingPage_DrawStrip(s);
  Pict_DrawClipped(s.pictures[kWall], &s.view, &s.view, 0, 0, 0);
  for (int b = 0; b < KOUSYA_BUILDINGS; ++b) {
    MakingPage_DrawInCell(s, s.pictures[kBuildings], b, MakingKousya_CellAt(b), KOUSYA_CELL_WIDTH, KOUSYA_CELL_HEIGHT);
  }
  // A stored value outside the six (a record from elsewhere) marks no cell.
  if (IsBuilding(s.chosen)) {
    const POINT at = MakingKousya_CellAt(s.chosen);
    Pict_DrawClipped(s.pictures[kPlates], &s.view, &s.view, at.x + kPlateDx, at.y + kPlateDy,
                     static_cast<std::uint16_t>(s.chosen));
    Pict_DrawClipped(s.pictures[kChosenFrame], &s.view, &s.view, at.x, at.y, 0);
  }
  if (IsBuilding(s.hover)) {
    const POINT at = MakingKousya_CellAt(s.hover);
    Pict_DrawClipped(s.pictures[kHoverFrame], &s.view, &s.view, at.x, at.y, 0);
  }
  MakingPage_Refresh(client);
}

void OnClick(HWND client, KousyaState& s, POINT pt) {
  const int b = ButtonSet_HitTest(&s.cells, pt, nullptr);
  // A click between the cells or on the building already chosen changes nothing, so it neither
  // redraws nor plays the sound.
  if (b < 0 || b == s.chosen) return;
  s.chosen = b;
  Draw(client, s);
  Snd_PlaySe(1);
}

void OnMouseMove(HWND client, KousyaState& s, POINT pt) {
  if (MakingPage_TrackHover(client, &s.hover, ButtonSet_HitTest(&s.cells, pt, nullptr))) Draw(client, s);
}

void OnNext(HWND client, KousyaState& s) {
  // The store has to come first, because MakingPage_Next destroys this window.
  MakingKousya_StoreBuilding(Game_State().school, s.chosen);
  MakingPage_Next(client, s);
}

int Initialise(HWND client, KousyaState& s) {
  if (MakingPage_MakeSurface(client, s) != 0) return -1;
  if (MakingPage_LoadPictures(s, kPictureNames, kPictureCount) != 0) return -1;
  if (ButtonSet_Create(&s.cells, KOUSYA_BUILDINGS, client) != 0) return -1;
  for (int b = 0; b < KOUSYA_BUILDINGS; ++b) {
    const POINT at = MakingKousya_CellAt(b);
    ButtonSet_Add(&s.cells, at.x, at.y, KOUSYA_CELL_WIDTH, KOUSYA_CELL_HEIGHT, static_cast<std::uint16_t>(b), 0, 0, 0);
  }
  ButtonSet_Select(&s.cells, -1, nullptr);
  MakingPage_NextAndBack(client);
  return 0;
}

}  // namespace
}  // namespace kousya

POINT MakingKousya_CellAt(int building) {
  // The remainder gives the column and the quotient the row: building 4 is column 1, row 1, so its
  // corner is (240, 232) and its plate goes to (243, 358). The tables are not range-checked, so
  // only 0 to 5 may be passed.
  return POINT{kousya::kCellX[building % kousya::kColumns], kousya::kCellY[building / kousya::kColumns]};
}

int MakingKousya_Building(const SchoolRecord& school) { return Rec_U8(school, SCHOOL_BUILDING_OFFSET); }

void MakingKousya_StoreBuilding(SchoolRecord& school, int building) {
  Rec_Put<U8>(school, SCHOOL_BUILDING_OFFSET, static_cast<U8>(building));
}

int MakingKousya_Register() { return MakingPage_RegisterClass(MAKING_KOUSYA_CLASS, MakingKousya_WndProc); }

int MakingKousya_Create(WindowHolder* handles, HWND frame) {
  HWND client = nullptr;
  const int begun = MakingPage_Begin(handles, frame, MAKING_KOUSYA_CLASS, SCENE_MAKING_KOUSYA, &client);
  // A positive result means the page was already open and has just been raised; its state is left
  // as it is, with the choice made so far.
  if (begun != 0) return begun > 0 ? 0 : -1;
  auto* s = MakingPage_StateOf<KousyaState>(client);
  s->chosen = MakingKousya_Building(Game_State().school);
  s->hover = -1;
  kousya::Initialise(client, *s);
  kousya::Draw(client, *s);
  MakingPage_Show(client, *s);
  return 0;
}

LRESULT CALLBACK MakingKousya_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  auto* s = MakingPage_StateOf<KousyaState>(window);
  switch (message) {
    case WM_CREATE:
      return MakingPage_OnCreate<KousyaState>(window);
    case WM_DESTROY:
      // The cells belong to this page and not to the shared head, so they are released here,
      // before the common teardown.
      if (s) ButtonSet_Destroy(&s->cells);
      MakingPage_OnDestroy(window, s);
      return 0;
    case WM_MOUSEMOVE:
      if (s && s->view.pixels) kousya::OnMouseMove(window, *s, PointFromLParam(lparam));
      return 0;
    case WM_LBUTTONDOWN:
      if (s && s->view.pixels) kousya::OnClick(window, *s, PointFromLParam(lparam));
      return 0;
    case WM_COMMAND:
      // Next is caught here because only this page knows what to store; Help and Back fall through
      // to MakingPage_HandleCommon.
      if (s && LOWORD(wparam) == MAKING_CMD_NEXT) {
        kousya::OnNext(window, *s);
        return 0;
      }
      break;
    default:
      break;
  }
  LRESULT result = 0;
  if (MakingPage_HandleCommon(window, s, message, wparam, lparam, &result)) return result;
  return DefWindowProcA(window, message, wparam, lparam);
}
