/*
 * Lets the player gather schools for a tournament from .tnt files in a grid of cells. Two stores
 * outlast the window: the table in Game_State().tmode with the state and path of each entry, and
 * the array of Tmode_Entrants with the records read from those files. Toursel_Create calls
 * Save_ReadTMode, then Toursel_Init reads the listed files and lays out the cells. The mouse
 * handlers change the table and redraw from it, and OK checks the number of chosen entries, calls
 * Save_WriteTMode and requests the next scene. An entrant's record counts only while HasFile is
 * true for it.
 */
#include "screens/title/toursel.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "app/shell/cards.h"
#include "app/shell/command_enable.h"
#include "app/shell/frame.h"
#include "app/shell/icon_window.h"
#include "app/shell/menu_window.h"
#include "app/shell/message_window.h"
#include "app/shell/scene_ids.h"
#include "app/shell/screen_holders.h"
#include "app/shell/screen_host.h"
#include "data/data_files.h"
#include "data/game_state.h"
#include "data/regions.h"
#include "data/save_slots.h"
#include "data/school_file.h"
#include "media/display.h"
#include "media/game_sound.h"
#include "media/gdi_draw.h"
#include "media/palette.h"
#include "media/path_util.h"
#include "platform/cp932.h"
#include "platform/kernel_objects.h"
#include "platform/win_controls.h"
#include "platform/win_gdi.h"
#include "platform/win_kernel.h"
#include "platform/win_user.h"
#include "screens/frame_again.h"
#include "screens/info/toursel_label.h"
#include "screens/page_paint.h"
#include "screens/title/topmenu.h"
#include "screens/title/tournamentmode.h"
#include "season/events/notice_table.h"
#include "season/message.h"

// The static is set by the first call, so all callers share one block of TMODE_ENTRIES records. It
// is not released when the window closes.
TmodeEntrant* Tmode_Entrants() {
  static TmodeEntrant* const entrants =
      static_cast<TmodeEntrant*>(platform::Memory_AllocLastingZeroed(sizeof(TmodeEntrant) * TMODE_ENTRIES));
  return entrants;
}

HWND TourselFrame = nullptr;

namespace toursel {
namespace {

constexpr int kFrameWidth = 642;
constexpr int kFrameHeight = 481;
constexpr int kScreenIndex = 255;
constexpr std::uint32_t kFrameFlags = 0x2620000;  // with the help button
constexpr int kOkX = 498, kCancelX = 566, kButtonY = 427;
constexpr int kBottomBand = 32;

// The order must match kPictureNames, because Toursel_Init loads by position. PIC_COUNT is a
// picture like the others (index 5, MNKAZU), not the number of slots; that is kLoaded, 9. The
// first four values also index kPlaces and are the range Toursel_Draw loops over, so they must
// stay 0 to 3.
enum Slot : int {
  PIC_BACKGROUND,
  PIC_EDGE,
  PIC_HEADER,
  PIC_DETAIL,
  PIC_CELL,
  PIC_COUNT,
  PIC_PARTS,
  PIC_REGION,
  PIC_EMBLEM,
};
const char* const kPictureNames[] = {
    "tournament\\MNTB01.v12", "tournament\\MNTB02.v12", "tournament\\MNTB03.v12",
    "tournament\\MNTB05.v12", "tournament\\MNMTP.v12",  "tournament\\MNKAZU.v12",
    "tournament\\MNPRT1.v12", "pvlist\\Pfscse03.v12",   "pvlist\\Pfscse06.v12",
};
constexpr int kLoaded = static_cast<int>(sizeof kPictureNames / sizeof kPictureNames[0]);
struct Place {
  int x, y;
};
constexpr Place kPlaces[4] = {{0, 0}, {628, 40}, {29, 52}, {29, 80}};

TModeTable& Table() { return Game_State().tmode; }
// Any state other than these two counts as no file. The caller must pass an entry within the
// table.
bool HasFile(int e) {
  const std::uint8_t s = Table().states[e];
  return s == TMODE_LISTED || s == TMODE_CHOSEN;
}

// Draws nothing when the picture or the page is missing or the frame is out of range.
// Toursel_Create draws even after a failed set-up and depends on this.
void Pic(TourselState& s, int slot, int x, int y, int frame = 0) {
  const Picture& p = s.pictures[slot];
  if (!p.data || !s.view.pixels || frame < 0 || frame >= Pict_FrameCount(p)) return;
  Pict_DrawClipped(p, &s.view, &s.view, x, y, static_cast<std::uint16_t>(frame));
}

void Toursel_DrawEntry(TourselState& s, const SchoolRecord& school, int x, int y, int look) {
  // The remainder keeps the frame within 0 to 15: a stored 35 gives frame 3.
  Pic(s, PIC_EMBLEM, x + 1, y + 1, Rec_U16(school, 41) % 16);
  // The prefecture comes from a file, so it is checked before it indexes the region table.
  if (school.prefecture < PREFECTURES) Pic(s, PIC_REGION, x + 116, y, RegionOfPrefecture[school.prefecture]);
  const int grey = look != 0 ? GamePalette_NearestBuiltIn(238, 238, 238) : GamePalette_NearestBuiltIn(219, 219, 219);
  // A plain patch behind the school label, 74 wide and 14 high. It is lighter when the cell is
  // hovered, clicked or chosen.
  View_FillRect(s.view, x + 34, y + 3, 108 - 34, 17 - 3, grey);
  Toursel_DrawLabel(s.surface, &school, nullptr, x, y, TOURSEL_LABEL_SCHOOL);
}

void Toursel_DrawList(TourselState& s) {
  if (!s.view.pixels) return;
  const TModeTable& t = Table();
  for (int e = 0; e < TMODE_ENTRIES; ++e) {
    const POINT at = Toursel_CellAt(e);
    const int look = Toursel_CellLook(t, e, s.clicked, s.hovered);
    Pic(s, PIC_CELL, at.x, at.y, look);
    if (HasFile(e)) Toursel_DrawEntry(s, Tmode_Entrants()[e].school, at.x, at.y, look);
  }
  // The count is drawn over the header, so painting the header again first wipes the old number.
  // When the count falls to 0, nothing is put back.
  Pic(s, PIC_HEADER, kPlaces[PIC_HEADER].x, kPlaces[PIC_HEADER].y);
  const int count = Toursel_MarkedCount(t);
  if (count > 0) {
    Card_DrawNumber(s.view, count, 530, 59, 24, CARD_WHITE_RIGHT);
    Toursel_DrawLabel(s.surface, nullptr, nullptr, 530, 59, TOURSEL_LABEL_ENTRIES);
  }
}

void ClearDetail(TourselState& s) { Pic(s, PIC_DETAIL, kPlaces[PIC_DETAIL].x, kPlaces[PIC_DETAIL].y); }

void Toursel_DrawDetail(TourselState& s, int e) {
  ClearDetail(s);
  const TmodeEntrant& t = Tmode_Entrants()[e];
  // Only the low four bits are used, shown from 1 upwards: 0x23 gives 3 and is shown as 4. The
  // result lies between 1 and 16.
  Card_DrawNumber(s.view, (t.director.counter_76 & 0x0F) + 1, 382, 90, 24, CARD_CENTRE);
  const int xs[3] = {406, 487, 539};
  for (int k = 0; k < 3; ++k) {
    // The three passes read the school's fields at 92, 94 and 96.
    Card_DrawNumber(s.view, Rec_U16(t.school, 92 + 2 * static_cast<std::size_t>(k)), xs[k], 118, 36,
                    CARD_WHITE_RIGHT);
  }
  Toursel_DrawLabel(s.surface, nullptr, &t.director, 503, 91, TOURSEL_LABEL_DIRECTOR);
}

void Toursel_Draw(TourselState& s) {
  if (!s.view.pixels) return;
  View_FillRect(s.view, 0, 0, s.view.width, s.view.height, COLOUR_WHITE);
  View_FillRect(s.view, 0, s.view.height - kBottomBand, s.view.width, kBottomBand,
                GamePalette_NearestBuiltIn(219, 219, 219));
  for (int slot = PIC_BACKGROUND; slot <= PIC_DETAIL; ++slot) Pic(s, slot, kPlaces[slot].x, kPlaces[slot].y);
  Toursel_DrawList(s);
}

void Repaint(HWND client) { InvalidateRect(client, nullptr, FALSE); }

// The open box on "Tnmt\*.tnt" of the game folder; on OK entry e holds the
// chosen file, not yet read.
bool Toursel_PickFile(HWND owner, int e) {
  char folder[sizeof GameDirectory + 8];
  // No separator is added, so GameDirectory must end with one. The 8 extra bytes hold "Tnmt".
  std::snprintf(folder, sizeof folder, "%sTnmt", GameDirectory);
  if (GetFileAttributesA(folder) == INVALID_FILE_ATTRIBUTES) CreateDirectoryA(folder, nullptr);
  char file[sizeof GameDirectory + 16];
  // The buffer works both ways: it gives the dialog its starting folder and pattern, and on OK it
  // receives the full path of the chosen file.
  std::snprintf(file, sizeof file, "%sTnmt\\*.tnt", GameDirectory);
  char title[64] = "";
  // The filter is a list of strings that ends with an empty one. The written \0 at the end and the
  // literal's own terminator together form that end, so it must stay.
  static const char kFilter[] = "Tnt\x83\x74\x83\x40\x83\x43\x83\x8b(*.tnt)\0*.tnt\0";
  OPENFILENAMEA ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = owner;
  ofn.lpstrFilter = kFilter;
  ofn.lpstrFile = file;
  ofn.nMaxFile = sizeof file;
  ofn.lpstrFileTitle = title;
  ofn.nMaxFileTitle = sizeof title;
  ofn.lpstrTitle = "File Load";
  ofn.lpstrDefExt = "tnt";
  ofn.Flags = OFN_FILEMUSTEXIST;
  // The table is still untouched here, so cancelling leaves the entry as it was. After OK the
  // entry is marked as listed before anything is read, and the caller must empty it again if the
  // reading fails.
  if (!GetOpenFileNameA(&ofn)) return false;
  TModeTable& t = Table();
  t.states[e] = TMODE_LISTED;
  std::memset(t.paths[e], 0, TMODE_PATH_BYTES);
  // A path too long for the table is left empty: it does not load.
  const std::size_t n = std::strlen(file);
  // The strict comparison leaves at least one zero behind the path. A path of exactly
  // TMODE_PATH_BYTES characters already counts as too long.
  if (n < TMODE_PATH_BYTES) std::memcpy(t.paths[e], file, n);
  return true;
}

// The entrant's record is left as it is. It is no longer drawn, because HasFile is now false.
void Empty(int e) {
  TModeTable& t = Table();
  t.states[e] = TMODE_EMPTY;
  std::memset(t.paths[e], 0, TMODE_PATH_BYTES);
}

// A message in the message window; the selection waits, disabled, until
// the window closes (command 138).
void ShowMessage(HWND client, const char* text) {
  Screen_Host().ShowMessageLine(client, 0, MSGWND_CONVERSATION, 400, MSGWND_BUTTON_CLOSE, text);
  if (TourselFrame && IsWindow(TourselFrame)) EnableWindow(TourselFrame, FALSE);
}

int EntryAt(const TourselState& s, POINT pt) { return ButtonSet_HitTest(&s.cells, pt, nullptr); }

// A click on an empty cell asks for a file, and a click on a filled one switches between listed
// and chosen. Three clicks on an empty cell, with a readable file picked, thus give listed,
// chosen, listed.
void OnLButtonDown(HWND client, TourselState& s, POINT pt) {
  const int e = EntryAt(s, pt);
  if (e < 0 || e >= TMODE_ENTRIES) return;
  // Set before the drawing below, so the cell already shows as clicked while the file dialog is
  // open.
  s.clicked = e;
  TModeTable& t = Table();
  if (t.states[e] == TMODE_EMPTY) {
    Toursel_DrawList(s);
    Repaint(client);
    // The dialog runs its own message loop, during which clicks could otherwise reach this handler
    // again. The frame is enabled before the file is read, because ShowMessage may disable it once
    // more.
    if (TourselFrame) EnableWindow(TourselFrame, FALSE);
    const bool picked = Toursel_PickFile(client, e);
    if (TourselFrame) EnableWindow(TourselFrame, TRUE);
    // A picked file that does not read is refused, and the game goes on.
    if (picked && Toursel_LoadEntry(e) != 0) {
      Empty(e);
      Toursel_DrawList(s);
      Repaint(client);
      ShowMessage(client, Sj("データに異常個所が見られます"));
      return;
    }
  } else {
    t.states[e] = t.states[e] == TMODE_CHOSEN ? TMODE_LISTED : TMODE_CHOSEN;
  }
  Toursel_DrawList(s);
  Repaint(client);
}

void OnRButtonDown(HWND client, TourselState& s, POINT pt) {
  const int e = EntryAt(s, pt);
  // The entry clicked last is skipped: a cell just filled or switched cannot be emptied until the
  // mouse has left it, which makes OnMouseMove reset clicked.
  if (e < 0 || e >= TMODE_ENTRIES || e == s.clicked || Table().states[e] == TMODE_EMPTY) return;
  s.clicked = e;
  ClearDetail(s);
  Empty(e);
  Toursel_DrawList(s);
  Repaint(client);
}

void OnMouseMove(HWND client, TourselState& s, POINT pt) {
  const int e = EntryAt(s, pt);
  const int hovered = e >= 0 && e < TMODE_ENTRIES ? e : -1;
  // Moves within one cell end here, so the page is redrawn only when the hovered cell changes.
  if (hovered == s.hovered) return;
  s.hovered = hovered;
  // The clicked mark lasts only while the mouse stays on its cell. After that, only chosen entries
  // keep the marked look.
  if (s.clicked != hovered) s.clicked = -1;
  if (hovered >= 0 && HasFile(hovered)) {
    Toursel_DrawDetail(s, hovered);
  } else {
    ClearDetail(s);
  }
  Toursel_DrawList(s);
  Repaint(client);
}

void CloseFrame() {
  HWND frame = TourselFrame;
  if (frame && IsWindow(frame)) Frame_Close(frame);
  TourselFrame = nullptr;
}

void Toursel_OnCommand(HWND client, TourselState& s, int id) {
  switch (id) {
    case CMD_OK:
      // Listed entries do not count towards the minimum. The window stays open, and ShowMessage
      // disables it until CMD_CLOSE arrives.
      if (Toursel_MarkedCount(Table()) < TOURSEL_MIN_SCHOOLS) {
        ShowMessage(client, Sj("選択校数が少なすぎます。最低でも４校は必要です。"));
        return;
      }
      Save_WriteTMode();
      Snd_PlaySe(0);
      // Closing the frame destroys the client and deletes s, so nothing after this may use either.
      // The table has been written before.
      CloseFrame();
      TournamentmodeFrame = nullptr;
      Topmenu_Enable(true);
      Screen_Host().RequestScene(SCENE_TOURNAMENT_MODE_START);
      return;
    case CMD_CANCEL:
      Snd_PlaySe(0);
      CloseFrame();
      TournamentmodeFrame = nullptr;
      Topmenu_Enable(true);
      return;
    case CMD_CLOSE:
      if (TourselFrame && IsWindow(TourselFrame)) EnableWindow(TourselFrame, TRUE);
      return;
    case CMD_SYS_HELP:
      Evt_ShowNotice(client, &s.notice, TOURSEL_NOTICE);
      return;
    case MSGWND_CMD_CLOSE_QUIET:  // the explanation has closed
      // Forgetting the handle keeps WM_DESTROY from sending a command to a notice that has already
      // closed.
      s.notice = nullptr;
      return;
    default:
      return;
  }
}

int Toursel_Init(HWND client, TourselState& s) {
  RECT c{};
  GetClientRect(client, &c);
  // The page takes the size of the client area, so the frame must have its final size by now.
  if (Dib_AllocPages(s.surface, 1) != 0 || Dib_CreatePage(s.surface, 0, c.right, c.bottom) != 0) return -1;
  s.view = Dib_GetPageView(s.surface, 0);
  for (int i = 0; i < kLoaded; ++i) {
    if (Pict_Load(s.pictures[i], kPictureNames[i], nullptr) != 0) return -1;
  }
  for (int e = 0; e < TMODE_ENTRIES; ++e) {
    // A file may have gone or changed since the table was written, and such an entry turns empty.
    // A chosen entry that still reads stays chosen.
    if (HasFile(e) && Toursel_LoadEntry(e) != 0) Table().states[e] = TMODE_EMPTY;
  }
  if (ButtonSet_Create(&s.cells, TMODE_ENTRIES, client) != 0) return -1;
  for (int e = 0; e < TMODE_ENTRIES; ++e) {
    const POINT at = Toursel_CellAt(e);
    // The button id is the entry number, so a hit test result can index the table directly.
    ButtonSet_Add(&s.cells, at.x, at.y, TOURSEL_CELL_WIDTH, TOURSEL_CELL_HEIGHT, static_cast<std::uint16_t>(e), 0, 0,
                  0);
  }
  ButtonSet_Select(&s.cells, -1, nullptr);
  const char* cancel = "btn\\btn_cancel.v12";
  const char* ok = "btn\\btn_ok.v12";
  if (!IconWnd_Create(kCancelX, kButtonY, client, CMD_CANCEL, client, 1, 0, 0, ICONWND_KIND_V12, cancel, cancel,
                      cancel, cancel) ||
      !IconWnd_Create(kOkX, kButtonY, client, CMD_OK, client, 1, 0, 0, ICONWND_KIND_V12, ok, ok, ok, ok)) {
    return -1;
  }
  return 0;
}

int Fail(WindowHolder* holder, HWND frame) {
  if (frame && IsWindow(frame)) DestroyWindow(frame);
  if (holder) *holder = WindowHolder{};
  TourselFrame = nullptr;
  return -1;
}

}  // namespace
}  // namespace toursel

POINT Toursel_CellAt(int e) {
  // Entries fill the grid column by column: entry 0 is at the top of the first column, entry
  // TOURSEL_ROWS at the top of the second. The remainder by TOURSEL_COLUMNS keeps the column index
  // in range for a larger e.
  return POINT{TOURSEL_CELL_X[(e / TOURSEL_ROWS) % TOURSEL_COLUMNS], TOURSEL_CELL_Y + TOURSEL_CELL_STEP * (e % TOURSEL_ROWS)};
}

int Toursel_CellLook(const TModeTable& table, int e, int clicked, int hovered) {
  // Clicked and chosen share look 2 and come before hover, so a chosen cell does not change under
  // the mouse.
  if (e == clicked || table.states[e] == TMODE_CHOSEN) return 2;
  return e == hovered ? 1 : 0;
}

int Toursel_MarkedCount(const TModeTable& table) {
  int n = 0;
  for (std::uint8_t s : table.states) n += s == TMODE_CHOSEN ? 1 : 0;
  return n;
}

int Toursel_LoadEntry(int e) {
  if (e < 0 || e >= TMODE_ENTRIES) return -1;
  // One byte longer than the stored path and zeroed, so the copy is terminated even if the table's
  // field is full.
  char path[TMODE_PATH_BYTES + 1] = {};
  std::memcpy(path, toursel::Table().paths[e], TMODE_PATH_BYTES);
  TmodeEntrant& t = Tmode_Entrants()[e];
  // Only the entrant's record is written. What a failure means for the entry's state is left to
  // the caller.
  return SchoolFile_ReadQuietly(path, &t.school, &t.director, t.managers, t.players);
}

TourselState* Toursel_StateOf(HWND client) {
  return client ? reinterpret_cast<TourselState*>(GetWindowLongPtrA(client, GWLP_USERDATA)) : nullptr;
}

int Toursel_Register() { return Frame_RegisterClientClass(TOURSEL_CLASS, Toursel_WndProc); }

int Toursel_Create(WindowHolder* holder, HWND parent, int value) {
  Shell_FlushClicks();
  if (!parent) return -1;
  // An open selection is raised before the holder is checked, so this path works without one and
  // keeps the current choices.
  if (FrameAgain_Raise(parent, TOURSEL_FRAME_ID) == 0) return 0;
  if (!holder) return -1;
  Menu_ResetCommandState(0, 1);
  RECT area{};
  GetClientRect(parent, &area);
  // Centred as if it were 640 x 480, although the frame is 642 x 481. In a parent area of 1024 x
  // 768 it lies at (192, 144).
  if (Frame_Create(holder, Sj("［ トーナメント参加高校 ］"), 0x44000000, toursel::kFrameFlags, FRAME_PICTURE_ACTIVE,
                   FRAME_PICTURE_INACTIVE, (area.right - area.left - 640) / 2, (area.bottom - area.top - 480) / 2,
                   toursel::kFrameWidth, toursel::kFrameHeight, parent, TOURSEL_FRAME_ID, toursel::kScreenIndex) != 0) {
    return -1;
  }
  HWND frame = holder->frame;
  TourselFrame = frame;
  Frame_SetSizeLimits(frame, -1, -1, -1, -1);
  ShowWindow(frame, SW_SHOW);
  HWND client = Frame_CreateClient(frame, TOURSEL_CLASS, TOURSEL_CLIENT_ID);
  TourselState* s = Toursel_StateOf(client);
  if (!s) return toursel::Fail(holder, frame);
  holder->client = client;
  s->value = value;
  Save_ReadTMode();
  // A failing set-up leaves the screen without what comes after the failure.
  toursel::Toursel_Init(client, *s);
  toursel::Toursel_Draw(*s);
  toursel::Repaint(client);
  ShowWindow(client, SW_SHOW);
  SetWindowPos(frame, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  Shell_FlushClicks();
  Frame_Activate(frame, frame, 1);
  // The notice opens by itself only while its flag is 0, and the flag is set right after. Notices
  // are numbered from 1 and the flags from 0, hence the - 1. The help command shows it regardless
  // of the flag.
  if (!System_BalloonsOff(Game_State().system) && NoticeShownFlags[TOURSEL_NOTICE - 1] == 0) {
    Evt_ShowNotice(client, &s->notice, TOURSEL_NOTICE);
    NoticeShownFlags[TOURSEL_NOTICE - 1] = 1;
  }
  return 0;
}

LRESULT CALLBACK Toursel_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  TourselState* s = Toursel_StateOf(window);
  switch (message) {
    case WM_CREATE: {
      auto* state = new (std::nothrow) TourselState;
      if (!state) return -1;
      SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state));
      return 0;
    }
    case WM_DESTROY:
      if (s) {
        // The notice was given the address of s->notice, so it is told to close before s is
        // deleted. SendMessageA returns only after the command has been handled.
        if (s->notice && IsWindow(s->notice)) SendMessageA(s->notice, WM_COMMAND, MSGWND_CMD_CLOSE_QUIET, 0);
        s->notice = nullptr;
        WinList_Remove(window);
        ButtonSet_Destroy(&s->cells);
        for (Picture& p : s->pictures) Pict_Free(p);
        SetWindowLongPtrA(window, GWLP_USERDATA, 0);
        delete s;
        WindowHolder& h = Holder(HOLDER_TOURSEL);
        // The shared holder is emptied only if it still names this window, so an entry for another
        // client is kept.
        if (h.client == window) h = WindowHolder{};
      }
      TourselFrame = nullptr;
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT:
      Page_PaintView(window, s);
      return 0;
    case WM_MOUSEMOVE:
      if (s) toursel::OnMouseMove(window, *s, PointFromLParam(lparam));
      return 0;
    case WM_LBUTTONDOWN:
      if (s) toursel::OnLButtonDown(window, *s, PointFromLParam(lparam));
      return 0;
    case WM_RBUTTONDOWN:
      if (s) toursel::OnRButtonDown(window, *s, PointFromLParam(lparam));
      return 0;
    case WM_COMMAND:
      if (s) toursel::Toursel_OnCommand(window, *s, LOWORD(wparam));
      return 0;
    default:
      return DefWindowProcA(window, message, wparam, lparam);
  }
}
