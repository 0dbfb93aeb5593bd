// The ending ("［ エンディング ］"): after the tenth season, ten year pages
// with the club's results and what became of each year's graduates, then
// the rating page with the director's letter, picture and verdict, from
// which the career report is written into "html" and Close leads to the
// top menu. The sequencer repaints it on its idle turns (WM_USER); each
// repaint is one step of the cheering animation over the panorama.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/shell/shell_globals.h"
#include "media/dib.h"
#include "media/picture.h"
#include "platform/win_types.h"
#include "screens/ending/career.h"

inline constexpr char ENDING_CLASS[] = "ZRN ENDING WINDOW";
inline constexpr int ENDING_FRAME_ID = 535;
inline constexpr int ENDING_CLIENT_ID = 536;
inline constexpr int ENDING_CMD_BACK = 134;
inline constexpr int ENDING_CMD_NEXT = 135;
inline constexpr int ENDING_CMD_CLOSE = 138;
inline constexpr int ENDING_CMD_HTML = 300;
inline constexpr int ENDING_PICTURES = 30;
inline constexpr int ENDING_PAGE_WIDTH = 640;
inline constexpr int ENDING_PAGE_HEIGHT = 480;
inline constexpr int ENDING_STRIP_WIDTH = 4480;

struct EndingState {
  HWND client = nullptr;
  WindowHolder* holder = nullptr;
  DibSurface screen;  // one 640 x 480 page
  ImageView view;
  Picture backdrop[2];
  DibSurface strip;  // the 4480 x 480 panorama
  ImageView strip_view;
  Picture pictures[ENDING_PICTURES];
  int clicked = -1;
  int list_top = 0;
  int alumni = 0;
  HWND bar = nullptr;
  HWND next = nullptr, back = nullptr, html = nullptr, close = nullptr;
  std::unique_ptr<CareerRecord[]> careers;  // 10 pages x 250 entries
  int page = 0;
  bool rating_page = false;
  bool detail_open = false;
  int strip_offset = 0;
  int rating = 6;           // stored by the rating page
  std::string verdict_page; // the verdict's page form, stored with the rating

  CareerRecord* Page(int p) { return careers.get() + static_cast<std::ptrdiff_t>(p) * kEndingEntries; }
};

int Ending_Register();
int Ending_Create(WindowHolder* holder, HWND parent);
LRESULT CALLBACK Ending_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
EndingState* Ending_StateOf(HWND client);

// The alumni of a page (0 above page 9).
int Ending_CountAlumni(const EndingState& s, int page);
// Writes the career report into the game folder's "html"; 0, or -1 when
// the file cannot be written (nothing is said).
int Ending_ExportHtml(EndingState& s);

// Draws a text wrapped at `columns` half-width columns from (x, y) in the
// 12-pixel font, each character twice; "$" and the next byte change the
// colour. -1 (nothing drawn) for a text of 2048 bytes or more.
int Ending_DrawText(HDC dc, int x, int y, const char* text, int columns, COLORREF colour);
