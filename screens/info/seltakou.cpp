/*
 * Runs the pop-up in which one manager's scouting report is picked. Its client window owns a
 * SeltakouState with the page, the pictures, the row areas and the pointed and chosen rows, made
 * in WM_CREATE and freed in WM_DESTROY. Mouse input is mapped to a row, Seltakou_DrawRows redraws
 * the page, and a click on a selectable row reads the report into the TakouReport globals.
 * Pointers to these go to the data screen, after which the pop-up closes itself.
 */
#include "screens/info/seltakou.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "app/shell/cards.h"
#include "app/shell/frame.h"
#include "app/shell/icon_window.h"
#include "app/shell/menu_window.h"
#include "app/shell/screen_holders.h"
#include "data/data_files.h"
#include "data/game_state.h"
#include "data/regions.h"
#include "data/school_file.h"
#include "media/display.h"
#include "media/game_sound.h"
#include "media/gdi_draw.h"
#include "media/palette.h"
#include "platform/cp932.h"
#include "platform/win_gdi.h"
#include "platform/win_user.h"
#include "screens/frame_again.h"
#include "screens/info/takou.h"
#include "screens/info/toursel_label.h"
#include "screens/page_paint.h"

// These four have static storage, so pointers handed to Takou_Create stay valid after the
// selection window is gone. Each Seltakou_ReadReport overwrites them in place.
SchoolRecord TakouReportSchool{};
DirectorRecord TakouReportDirector{};
ManagerRecord TakouReportManagers[6]{};
PlayerRecord TakouReportPlayers[50]{};

namespace seltakou {
namespace {

constexpr std::uint32_t kFrameFlags = 0x420000;  // minimise button, active at once; no close button
constexpr int kFrameWidth = 194;
constexpr int kFrameHeight = 270;
constexpr int kReturnX = 65, kReturnY = 215;

// Indexes both kPictureNames and SeltakouState::pictures, so the order here must match the order
// of the names.
enum Slot : int { SLOT_PLATE, SLOT_REGION, SLOT_EMBLEM };
const char* const kPictureNames[SELTAKOU_PICTURES] = {"tournament\\MNMTP.v12", "pvlist\\Pfscse03.v12",
                                                      "pvlist\\Pfscse06.v12"};

// Gives null until WM_CREATE has stored the state and again once WM_DESTROY has cleared it, so
// callers must check.
SeltakouState* StateOf(HWND window) {
  return reinterpret_cast<SeltakouState*>(GetWindowLongPtrA(window, GWLP_USERDATA));
}

const GameState& G() { return Game_State(); }
// Capped at the number of rows, since more managers than that could not be shown or clicked.
int ManagerCount() { return std::min<int>(G().school.manager_count, SELTAKOU_ROWS); }
bool Selectable(int row) {
  return Seltakou_Selectable(G().school_db, G().prefectures, G().managers.data(), ManagerCount(), row);
}

// Skips an unloaded picture or a frame out of range, which lets callers pass frame numbers taken
// straight from record data.
void Pic(SeltakouState& s, int slot, int x, int y, int frame) {
  const Picture& p = s.pictures[slot];
  if (!p.data || frame < 0 || frame >= Pict_FrameCount(p)) return;
  Pict_DrawClipped(p, &s.view, &s.view, x, y, static_cast<std::uint16_t>(frame));
}

// Draws into the page only; the window shows it at its next WM_PAINT.
void Redraw(HWND window, SeltakouState& s) {
  Seltakou_DrawRows(s);
  InvalidateRect(window, nullptr, FALSE);
}

// Destroying the frame takes its child client with it, and the client's WM_DESTROY frees the
// state. Returns -1 so that callers can return the call itself.
int Fail(WindowHolder* holder, HWND frame) {
  if (frame && IsWindow(frame)) DestroyWindow(frame);
  if (holder) *holder = WindowHolder{};
  return -1;
}

// The page, the pictures, the six rows and the Return button.
int Build(HWND client, SeltakouState& s) {
  RECT c{};
  GetClientRect(client, &c);
  // The page is made as large as the client area, so the frame must have its final size by now.
  if (Dib_AllocPages(s.surface, 1) != 0 || Dib_CreatePage(s.surface, 0, c.right, c.bottom) != 0) return -1;
  s.view = Dib_GetPageView(s.surface, 0);
  for (int i = 0; i < SELTAKOU_PICTURES; ++i) {
    if (Pict_Load(s.pictures[i], kPictureNames[i], nullptr) != 0) return -1;
  }
  if (ButtonSet_Create(&s.rows, SELTAKOU_ROWS, client) != 0) return -1;
  for (int i = 0; i < SELTAKOU_ROWS; ++i) {
    // The row index is the button's id, and this is what lets Seltakou_RowAt return a row
    // directly. Row 2 stands at y 10 + 35 * 2 = 80.
    ButtonSet_Add(&s.rows, SELTAKOU_ROW_X, SELTAKOU_ROW_Y + SELTAKOU_ROW_STEP * i, SELTAKOU_ROW_WIDTH,
                  SELTAKOU_ROW_HEIGHT, static_cast<std::uint16_t>(i), 0, 0, 0);
  }
  const char* name = "btn\\btn_return.v12";
  if (!IconWnd_Create(kReturnX, kReturnY, client, CMD_RETURN, client, 1, 0, 0, ICONWND_KIND_V12, name, name, name,
                      name)) {
    return -1;
  }
  return 0;
}

// Reads the chosen report and shows it in the data screen.
void OpenReport(HWND window, int row) {
  GameState& g = Game_State();
  // The index is not checked here; the row must have passed Selectable first.
  ManagerRecord& manager = g.managers[static_cast<std::size_t>(row)];
  // The result is not needed: after a failed read the copies are empty, and the data screen opens
  // on those.
  Seltakou_ReadReport(manager);
  HWND frame = GetParent(window);
  // The data screen is created under the frame's parent, not under the frame, because the frame is
  // closed at the end.
  HWND base = frame ? GetParent(frame) : nullptr;
  WindowHolder& data = Holder(HOLDER_TAKOU);
  if (data.frame && IsWindow(data.frame)) Frame_Close(data.frame);
  Takou_Create(&data, base, &TakouReportSchool, TakouReportPlayers, &manager);
  if (frame && IsWindow(frame)) Frame_Close(frame);
}

void OnLButtonDown(HWND window, SeltakouState& s, POINT pt) {
  const int row = Seltakou_RowAt(s, pt);
  // A click on the row already chosen is ignored, so the same report is not opened twice from one
  // pop-up.
  if (row < 0 || row == s.chosen || !Selectable(row)) return;
  s.chosen = row;
  Redraw(window, s);
  // Paints at once, so the chosen plate is visible before the file is read and the windows change.
  UpdateWindow(window);
  Snd_PlaySe(0);
  // Must stay the last step: it closes the frame that this window belongs to, so s may be gone
  // when it returns.
  OpenReport(window, row);
}

void OnMouseMove(HWND window, SeltakouState& s, POINT pt) {
  const int row = Seltakou_RowAt(s, pt);
  if (row < 0) {
    // Redraws only when a highlight has to be removed, not on each move outside the rows.
    if (s.pointed == -1) return;
    s.pointed = -1;
    Redraw(window, s);
    return;
  }
  // Over a row that cannot be chosen the earlier highlight stays where it was.
  if (row == s.pointed || !Selectable(row)) return;
  s.pointed = row;
  Redraw(window, s);
}

}  // namespace
}  // namespace seltakou

int Seltakou_ReadReport(const ManagerRecord& manager) {
  // Cleared before the read, so nothing of the previous report can remain in records that the read
  // does not fill.
  TakouReportSchool = SchoolRecord{};
  TakouReportDirector = DirectorRecord{};
  for (ManagerRecord& m : TakouReportManagers) m = ManagerRecord{};
  for (PlayerRecord& p : TakouReportPlayers) p = PlayerRecord{};
  char name[16];
  Seltakou_FileName(manager, name);
  if (Save_ReadSchoolFile(DATA_FOLDER_GAME, name, nullptr, nullptr, &TakouReportSchool, &TakouReportDirector,
                          TakouReportManagers, TakouReportPlayers) == 0) {
    return 0;
  }
  // Whatever a failed read left behind is no report.
  TakouReportSchool = SchoolRecord{};
  TakouReportDirector = DirectorRecord{};
  for (ManagerRecord& m : TakouReportManagers) m = ManagerRecord{};
  for (PlayerRecord& p : TakouReportPlayers) p = PlayerRecord{};
  return -1;
}

int Seltakou_RowAt(const SeltakouState& s, POINT pt) { return ButtonSet_HitTest(&s.rows, pt, nullptr); }

void Seltakou_DrawRows(SeltakouState& s) {
  // Without a page there is nothing to draw on.
  if (!s.view.pixels) return;
  const GameState& g = seltakou::G();
  const int count = seltakou::ManagerCount();
  for (int i = 0; i < SELTAKOU_ROWS; ++i) {
    const int x = SELTAKOU_ROW_X, y = SELTAKOU_ROW_Y + SELTAKOU_ROW_STEP * i;
    // Chosen wins over pointed, so a row that is both gets frame 2.
    const int frame = i == s.chosen ? 2 : (i == s.pointed ? 1 : 0);
    seltakou::Pic(s, seltakou::SLOT_PLATE, x, y, frame);
    const SeltakouRowKind kind = Seltakou_RowKind(g.school_db, g.prefectures, g.managers.data(), count, i);
    // An empty row shows its bare plate.
    if (kind == SELTAKOU_ROW_EMPTY) continue;
    const int grey = frame != 0 ? GamePalette_NearestBuiltIn(238, 238, 238) : GamePalette_NearestBuiltIn(219, 219, 219);
    // Clears the text area from x 54 to 128 before anything is written on it; the grey is lighter
    // on a pointed or chosen plate.
    View_FillRect(s.view, 54, y + 3, 128 - 54, 14, grey);
    const ManagerRecord& m = g.managers[static_cast<std::size_t>(i)];
    switch (kind) {
      case SELTAKOU_ROW_NAME:
        Card_DrawNamePlate(s.surface, nullptr, &m, x, y + 20);
        break;
      case SELTAKOU_ROW_SCHOOL: {
        const SchoolRecord* school = Seltakou_Target(g.school_db, g.prefectures, m);
        if (!school) break;
        // The low four bits select the emblem frame, 0 to 15; a value of 0x0123 gives frame 3.
        seltakou::Pic(s, seltakou::SLOT_EMBLEM, 21, y + 1, Rec_U16(*school, 41) & 0x0F);
        // Guards the table lookup: a prefecture number past the table gets no region mark.
        if (school->prefecture < PREFECTURES) {
          seltakou::Pic(s, seltakou::SLOT_REGION, 136, y, RegionOfPrefecture[school->prefecture]);
        }
        Toursel_DrawLabel(s.surface, school, nullptr, x, y, TOURSEL_LABEL_SCHOOL);
        break;
      }
      case SELTAKOU_ROW_SCOUTING:
        Toursel_DrawLabel(s.surface, nullptr, nullptr, x, y, TOURSEL_LABEL_SCOUTING);
        break;
      default:
        break;
    }
  }
}

int Seltakou_Register() { return Frame_RegisterClientClass(SELTAKOU_CLASS, Seltakou_WndProc); }

int Seltakou_Create(WindowHolder* holder, HWND parent) {
  Shell_FlushClicks();
  if (!parent) return -1;
  // An open pop-up is raised and counts as success, even when holder is null, so this comes before
  // the holder check.
  if (FrameAgain_Raise(parent, SELTAKOU_FRAME_ID) == 0) return 0;
  if (!holder) return -1;
  RECT area{};
  GetClientRect(parent, &area);
  if (Frame_Create(holder, Sj("［ 他校戦力 ］"), 0x44000000, seltakou::kFrameFlags, FRAME_PICTURE_ACTIVE,
                   FRAME_PICTURE_INACTIVE, (area.right - area.left - 190) / 2, (area.bottom - area.top - 240) / 2,
                   seltakou::kFrameWidth, seltakou::kFrameHeight, parent, SELTAKOU_FRAME_ID,
                   SELTAKOU_SCREEN_INDEX) != 0) {
    return -1;
  }
  HWND frame = holder->frame;
  Frame_SetSizeLimits(frame, -1, -1, -1, -1);
  ShowWindow(frame, SW_SHOW);
  HWND client = Frame_CreateClient(frame, SELTAKOU_CLASS, SELTAKOU_CONTENT_ID);
  // Also null when WM_CREATE could not allocate the state, so one test covers both failures.
  SeltakouState* s = client ? seltakou::StateOf(client) : nullptr;
  if (!s) return seltakou::Fail(holder, frame);
  holder->client = client;
  if (seltakou::Build(client, *s) != 0) return seltakou::Fail(holder, frame);
  // Seltakou_DrawRows paints just the row plates, so the rest of the page must be filled once
  // here.
  View_FillRect(s->view, 0, 0, s->view.width, s->view.height, COLOUR_WHITE);
  Seltakou_DrawRows(*s);
  InvalidateRect(client, nullptr, TRUE);
  ShowWindow(client, SW_SHOW);
  SetWindowPos(frame, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  Shell_FlushClicks();
  Frame_Activate(frame, frame, 1);
  return 0;
}

LRESULT CALLBACK Seltakou_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  SeltakouState* s = seltakou::StateOf(window);
  switch (message) {
    case WM_CREATE: {
      auto* state = new (std::nothrow) SeltakouState;
      // Returning -1 from WM_CREATE makes the window creation fail, so no window exists without a
      // state.
      if (!state) return -1;
      SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state));
      return 0;
    }
    case WM_DESTROY:
      if (s) {
        WinList_Remove(window);
        ButtonSet_Destroy(&s->rows);
        for (Picture& p : s->pictures) Pict_Free(p);
        // The pointer is cleared before the delete, so a later message finds null instead of freed
        // memory.
        SetWindowLongPtrA(window, GWLP_USERDATA, 0);
        delete s;
        WindowHolder& h = Holder(HOLDER_SELTAKOU);
        // Reset only while the holder still names this window; otherwise the entry of another
        // pop-up would be wiped.
        if (h.client == window) h = WindowHolder{};
      }
      return 0;
    case WM_ERASEBKGND:
      // Reports the background as erased, so Windows does not clear it before each paint and cause
      // flicker.
      return 1;
    case WM_PAINT:
      Page_PaintView(window, s);
      return 0;
    case WM_MOUSEMOVE:
      if (s) seltakou::OnMouseMove(window, *s, PointFromLParam(lparam));
      return 0;
    case WM_LBUTTONDOWN:
      if (s) seltakou::OnLButtonDown(window, *s, PointFromLParam(lparam));
      return 0;
    case WM_COMMAND:
      if (LOWORD(wparam) == CMD_RETURN) {
        Snd_PlaySe(0);
        // Closing the frame ends this window too, so nothing after it may use s.
        Frame_Close(GetParent(window));
        return 0;
      }
      return DefWindowProcA(window, message, wparam, lparam);
    default:
      return DefWindowProcA(window, message, wparam, lparam);
  }
}
