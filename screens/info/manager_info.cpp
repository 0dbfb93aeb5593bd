/*
 * Supplies the managers' part of the shared information-screen pattern. The spec carries the
 * callbacks, and the InfoScreen functions run them. Copy and Draw take the number of cards from
 * the copied school record, so the two agree until the next copy.
 */
#include "screens/info/manager_info.h"

#include <algorithm>

#include "app/shell/panels.h"
#include "data/game_state.h"
#include "platform/cp932.h"
#include "screens/info/info_frame.h"

WindowHolder* ManagerInfoHandles = nullptr;

namespace manager_info {
namespace {

// Capped at 6, the size of the array of copies, so a larger byte in the record cannot run past it.
int Count(const SchoolRecord& school) { return std::min<int>(Rec_U8(school, 75), 6); }

void Copy(InfoScreenState& s) {
  // The school must be copied first, because the loop below counts by the copy. Entries past the
  // count keep older data, which Draw does not reach.
  s.school_copy = *s.school;
  const auto* managers = static_cast<const ManagerRecord*>(s.source);
  for (int i = 0; i < Count(s.school_copy); ++i) s.managers_copy[i] = managers[i];
}

int Load(InfoScreenState& s) {
  if (Pict_Load(s.pictures[0], "manager_i\\Mane_bg.v12", nullptr) != 0) return -1;
  return ManagerPanel_LoadPictures(s.cards);
}

// The card pictures lie outside the record's own picture slots, so the spec has to name this
// function to get them freed.
void Release(InfoScreenState& s) { ManagerPanel_FreePictures(s.cards); }

void Draw(InfoScreenState& s) {
  if (s.pictures[0].data) Pict_DrawClipped(s.pictures[0], &s.view, &s.view, 0, 0, 0);
  for (int i = 0; i < Count(s.school_copy); ++i) {
    const POINT at = ManagerInfo_CardPlace(i);
    ManagerPanel_Draw(s.surface.dc, s.view, at.x, at.y, s.managers_copy[i], s.cards);
  }
}

const InfoScreenSpec& Spec() {
  static const InfoScreenSpec spec{
      "ZRN MANAGER INFO WINDOW", Sj("［ マネージャー情報 ］"), MANAGER_INFO_FRAME_ID, MANAGER_INFO_CONTENT_ID,
      MANAGER_INFO_SCREEN_INDEX, &ManagerInfoHandles, &Copy, &Load, &Draw, &Release};
  return spec;
}

}  // namespace
}  // namespace manager_info

// Card 3 is the right one of row 1, at x 332 and y 144; card 5 ends the last row at y 284.
POINT ManagerInfo_CardPlace(int i) { return POINT{i % 2 == 0 ? 32 : 332, (i / 2) * 140 + 4}; }

int ManagerInfo_Register() { return InfoScreen_Register("ZRN MANAGER INFO WINDOW", ManagerInfo_WndProc); }

int ManagerInfo_Create(WindowHolder* holder, HWND parent, SchoolRecord* school, ManagerRecord* managers, int refresh) {
  return InfoScreen_Open(manager_info::Spec(), holder, parent, school, managers, refresh);
}

int ManagerInfo_Refresh() { return InfoScreen_Refresh(manager_info::Spec(), Game_State().managers.data()); }

LRESULT CALLBACK ManagerInfo_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  return InfoScreen_Handle(manager_info::Spec(), window, message, wparam, lparam);
}
