// The player list grid, "ZRN PVLIST WINDOW": the one table widget of the
// game. It shows one record per row (players, schools or club managers, by
// column set, see pvlist_columns.h) and one value per column, 20 pixels a
// row under a header of column captions; keeps its own copy of every
// record; scrolls with two picture scroll bars; selects, drags and sorts;
// and tells its owner window what the user did.
//
// Every operation takes the grid window first and returns 0, or -1 when
// the window holds no grid.
#pragma once

#include <cstdint>

#include "app/shell/button_set.h"
#include "app/shell/pvlist_columns.h"
#include "media/blit.h"
#include "platform/win_types.h"

constexpr char PVLIST_CLASS[] = "ZRN PVLIST WINDOW";

// List styles.
constexpr std::uint32_t PVS_SELECTABLE = 0x1;   // Pvlist_SetRow keeps the selection count and anchor
constexpr std::uint32_t PVS_DROPTARGET = 0x2;   // rows dropped from another grid move into this one
constexpr std::uint32_t PVS_BORDER = 0x4;       // a one-pixel frame around the list
constexpr std::uint32_t PVS_WHITE = 0x8;        // white background
constexpr std::uint32_t PVS_LIGHT = 0x10;       // light grey background (else mid grey)
constexpr std::uint32_t PVS_NOHEADER = 0x20;    // no header row
constexpr std::uint32_t PVS_NOMARGIN = 0x40;    // no inner margins
constexpr std::uint32_t PVS_FIT4 = 0x80;        // the window follows the rows, at most 4 shown
constexpr std::uint32_t PVS_FIT5 = 0x100;       // the same with 5
constexpr std::uint32_t PVS_DROPNOTIFY = 0x200; // the owner hears of rows of another grid released here
constexpr std::uint32_t PVS_DRAG = 0x400;       // pressed rows can be dragged; drops are reported
constexpr std::uint32_t PVS_MINIPOPUP = 0x800;  // the right button opens the mini pop-up
constexpr std::uint32_t PVS_SINGLESEL = 0x1000; // single selection
constexpr std::uint32_t PVS_MULTISEL = 0x2000;  // Pvlist_SetRow counts the rows it selects
constexpr std::uint32_t PVS_FRAMEUP = 0x4000;   // the frame starts one pixel higher

// Row flags.
constexpr std::uint32_t PVF_SELECTED = 0x1;
constexpr std::uint32_t PVF_CURSOR = 0x2;
constexpr std::uint32_t PVF_CHANGED = 0x4;  // transient: the selection changed in this press

// Highlight rules (select rule and cursor rule).
constexpr std::uint32_t PVH_ROW = 0x10000;
constexpr std::uint32_t PVH_COLUMN = 0x20000;
constexpr std::uint32_t PVH_RANGE = 0x80000;
constexpr std::uint32_t PVH_OFF = 0x100000;

// Notifications. The two sent messages carry (control id, column position
// under the point) in wParam and the grid in lParam; the WM_COMMAND ones
// are posted with (control id, code).
constexpr UINT PVM_CELLCLICK = 0xC06E;
constexpr UINT PVM_CELLHOVER = 0xC06F;
constexpr WORD PVN_HOVER = 1;
constexpr WORD PVN_CLICK = 2;
constexpr WORD PVN_DROP = 3;

constexpr int PVLIST_ROW_HEIGHT = 20;
constexpr int PVLIST_BAR = 16;

struct PvlistRow {
  const void* source = nullptr;  // the caller's record: the row's key
  void* copy = nullptr;          // the grid's own copy; everything is drawn and sorted from it
  std::int32_t size = 0;
  std::uint32_t flags = 0;
};

// The grid's record: plain data. Pvlist_GetState copies it out; screens
// change style, the highlight rules, keepSelection, cursorRow or the
// header's clicked cell and give it back with Pvlist_SetState, which takes
// only those fields.
struct PvlistState {
  std::uint32_t style = 0;
  std::int32_t columnSet = 0;
  ButtonSet header;  // one cell per column: command = column id, flag bit 0 = not clickable
  PvlistRow* rows = nullptr;  // owned; made with the first row, freed with the last
  std::int32_t rowCount = 0;
  std::int32_t rowCapacity = 0;
  HWND notifyWindow = nullptr;
  HWND hBar = nullptr;
  HWND vBar = nullptr;
  std::int32_t firstRow = 0;
  std::int32_t hOffset = 0;
  RECT area{};    // rows and columns, without header, margins and bars
  RECT extent{};  // left/top of area; right = left + column widths; bottom = top + 20 x rows
  std::int32_t cursorRow = -1;
  std::int32_t hoverColumn = -1;
  std::int32_t anchorRow = -1;
  std::int32_t pressedRow = -1;
  std::int32_t frozenColumns = 0;
  std::uint32_t selectRule = PVH_ROW;
  std::int32_t selectFirst = 0, selectLast = 0;
  std::uint32_t cursorRule = PVH_ROW;
  std::int32_t cursorFirst = 0, cursorLast = 0;
  std::int32_t selectionCount = 0;
  std::int32_t sortDescending = 1;
  std::int32_t dragging = 0;
  POINT pressPoint{};
  std::int32_t keepSelection = 0;
  std::int32_t multiState = 0;  // 0 none; 1 a control/shift selection; 2 a plain press inside it
};

// Set while rows of any grid are being dragged; cleared by every press and
// release. The practice menu reads it.
extern std::uint8_t PvlistDragActive;

int Pvlist_Register();
// Creates a hidden-unless-WS_VISIBLE grid of the given client size. 0; -1
// when the window cannot be made; -5 when the header cannot be made.
int Pvlist_Create(HWND* out, DWORD window_style, std::uint32_t list_style, int x, int y, int width, int height,
                  HWND parent, int id, int column_set, int header_capacity, HWND notify);
LRESULT CALLBACK Pvlist_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

int Pvlist_AddColumn(HWND grid, int column_id, int header_flag);  // -1 also when the header is full
int Pvlist_RemoveColumn(HWND grid, int position);
int Pvlist_AddRow(HWND grid, const void* source, int size);  // -1 also when memory runs out
int Pvlist_RemoveRow(HWND grid, int row);                     // -1 also for a row at or past rowCount
int Pvlist_ReloadRows(HWND grid, int redraw);
int Pvlist_SetFrozenColumns(HWND grid, int count);
int Pvlist_Relayout(HWND grid, int redraw);
int Pvlist_GetState(HWND grid, PvlistState* out);
int Pvlist_SetState(HWND grid, const PvlistState* state);
int Pvlist_GetColumnCount(HWND grid, int* out);
int Pvlist_GetRowCount(HWND grid, int* out);
int Pvlist_GetCursorRow(HWND grid, int* out);
int Pvlist_SetCursorRow(HWND grid, int row);
int Pvlist_GetRow(HWND grid, int row, PvlistRow* out);        // -1 also for a bad index
int Pvlist_SetRow(HWND grid, int row, const PvlistRow* entry);  // takes source and flags only
int Pvlist_GetSelectedRow(HWND grid, int* out);
int Pvlist_ScrollToRow(HWND grid, int row);
int Pvlist_FindRow(HWND grid, const void* source, int* out);
int Pvlist_RowFromPoint(HWND grid, POINT point, int* out);  // -1 outside the rows
int Pvlist_SortRows(HWND grid, int column_id);              // -1 also without rows
// 1 with the grid under the screen point, 0 with another program window
// (class "ZRN...") or null.
int Pvlist_FindDropTarget(POINT screen_point, HWND* out);

// Cell drawing, also for screens that show one person in the grid's look.
// Content only, into the view (pictures) and the device context (texts).
void Pvlist_DrawCellContent(HWND grid, HDC dc, const ImageView& view, int x, int y, int width, int height,
                            const void* record, int size, int column_set, int column_id);
// A framed cell; returns its width.
int Pvlist_DrawCell(HWND grid, HDC dc, const ImageView& view, int x, int y, int light, int sunken, int light2,
                    const void* record, int size, int column_set, int column_id);
// One record as a 20-pixel strip of the listed columns at (x, y) of the
// device context.
void Pvlist_DrawCellStrip(HWND window, HDC dc, int x, int y, int highlighted, int light, const void* record,
                          int size, int column_set, const int* column_ids, int count);

// ---- Plain geometry, for the grid and its tests.

// The list area of a client rectangle for the style and the bars present.
RECT Pvlist_AreaOf(const RECT& client, std::uint32_t style, bool h_bar, bool v_bar);
// Rows that fit: floor(area height / 20).
int Pvlist_PageRows(const RECT& area);
// The hit rectangle of the rows.
RECT Pvlist_RowRect(const PvlistState& s);
// Sum of the widths of all columns, and of the frozen ones.
int Pvlist_ContentWidth(const PvlistState& s);
int Pvlist_FrozenWidth(const PvlistState& s);
// Column position under a client x (frozen columns stay, the rest scroll),
// or -1.
int Pvlist_ColumnAt(const PvlistState& s, int x);
