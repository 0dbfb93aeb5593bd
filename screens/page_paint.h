// The paint of a screen drawn on a back buffer: the screen draws into page
// 0 of its DIB surface whenever something changes and answers WM_PAINT by
// copying that page to the window.
#pragma once

#include "media/dib.h"
#include "platform/win_types.h"

// Answers WM_PAINT of `window`: the top-left `width` x `height` of page 0
// of `surface` copied to the window's origin. A null surface (a screen not
// set up yet, or already gone) copies nothing, but the paint still ends and
// the window is valid again.
void Page_Paint(HWND window, DibSurface* surface, int width, int height);

// The same with the game palette selected and realised in the window's
// device context for the copy, the context's own palette selected back
// after it.
void Page_PaintInPalette(HWND window, DibSurface* surface, int width, int height);

// The paint of a screen whose state keeps its back buffer as `surface` and
// the view of the page's drawn area as `view`: the view's size is copied
// once the view has pixels; a null state or a view without pixels copies
// nothing.
template <typename State>
void Page_PaintView(HWND window, State* s) {
  Page_Paint(window, s && s->view.pixels ? &s->surface : nullptr, s ? s->view.width : 0, s ? s->view.height : 0);
}
