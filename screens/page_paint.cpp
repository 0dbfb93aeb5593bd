/*
 * Both paints copy page 0 of a back buffer between BeginPaint and EndPaint; the second puts the
 * game palette around the copy when there is one.
 */
#include "screens/page_paint.h"

#include "media/display.h"
#include "platform/win_gdi.h"
#include "platform/win_user.h"

void Page_Paint(HWND window, DibSurface* surface, int width, int height) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window, &ps);
  if (surface) Dib_DrawPage(*surface, 0, dc, 0, 0, width, height);
  EndPaint(window, &ps);
}

void Page_PaintInPalette(HWND window, DibSurface* surface, int width, int height) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window, &ps);
  if (surface) {
    HPALETTE old = DisplayInfo.palette ? SelectPalette(dc, DisplayInfo.palette, FALSE) : nullptr;
    if (DisplayInfo.palette) RealizePalette(dc);
    Dib_DrawPage(*surface, 0, dc, 0, 0, width, height);
    // Null means no palette was replaced, so none is put back.
    if (old) SelectPalette(dc, old, FALSE);
  }
  EndPaint(window, &ps);
}
