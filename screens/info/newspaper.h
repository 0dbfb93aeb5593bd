// "［ 学校新聞 ］" (menu 1260): the school newspaper, one page about the
// club composed once at opening (newspaper_compose.h) from the month, the
// club's results, the season's flags and the month's NewsWord; the Senryu
// column is drawn anew at each opening. A singleton frame; Return closes it.
#pragma once

#include "app/shell/shell_globals.h"
#include "media/dib.h"
#include "media/picture.h"
#include "media/pixel_surface.h"
#include "platform/win_types.h"
#include "screens/info/newspaper_compose.h"

constexpr int NEWSPAPER_FRAME_ID = 83;
constexpr int NEWSPAPER_CONTENT_ID = 84;
constexpr int NEWSPAPER_SCREEN_INDEX = 24;
constexpr int NEWSPAPER_PAGE_WIDTH = 636;
constexpr int NEWSPAPER_PAGE_HEIGHT = 455;

// The record of the open screen, in its content window's user data.
struct NewspaperState {
  DibSurface surface;  // one page of 636 x 455
  ImageView view{};
  PixelSurface base;  // frame 0 of the base page
  Picture pictures[NEWS_PICTURES];
  int senryu = 0;  // R, drawn once at opening
  NewsPage page;
  WindowHolder* handles = nullptr;
};

int NewspaperInfo_Register();
// Opens the newspaper into holder, or brings the open one back (not
// composed again). 0, or -1 when the frame could not be made, a picture is
// missing or the month's summer result is above 4 (nothing stays open).
int NewspaperInfo_Create(WindowHolder* holder, HWND parent);
LRESULT CALLBACK Newspaper_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
NewspaperState* Newspaper_StateOf(HWND content);

// Loads the pictures, the base page and draws R; 0 or -1.
int Newspaper_Build(NewspaperState& s);
// Composes today's page from the game's records and draws it; 0 or -1.
int Newspaper_Compose(NewspaperState& s);
// Draws a composed page: the top 636 x 423 of the base page, the grey
// bottom band and the page's pictures in order (a frame a picture lacks
// draws nothing).
void Newspaper_Paint(DibSurface& surface, ImageView view, const PixelSurface& base, const Picture* pictures,
                     const NewsPage& page);
