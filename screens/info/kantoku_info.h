// "［ 監督情報 ］": the director, the user's own character, with his
// portrait, his birthday and age, his job, his career as a player, the
// practice items he coaches for the five practice menus and his figures.
// Menu command 1200; redrawn by the information refresh.
#pragma once

#include <cstdint>

#include "app/shell/shell_globals.h"
#include "data/records.h"
#include "media/blit.h"
#include "media/picture.h"
#include "platform/win_types.h"

constexpr int KANTOKU_INFO_FRAME_ID = 25;
constexpr int KANTOKU_INFO_CONTENT_ID = 26;
constexpr int KANTOKU_INFO_SCREEN_INDEX = 15;

// The handle pair of the open screen; null while it is closed.
extern WindowHolder* KantokuInfoHandles;

int KantokuInfo_Register();
// Opens the screen (refresh 0) or, when it is open, re-reads the records
// and redraws it (refresh 1: without restoring or activating it). 0 or -1.
int KantokuInfo_Create(WindowHolder* holder, HWND parent, SchoolRecord* school, DirectorRecord* director,
                       int refresh);
// Redraws the open screen from the game's records; nothing when closed. 0.
int KantokuInfo_Refresh();
LRESULT CALLBACK KantokuInfo_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

// The figures on the birthday and age line: white card digits (8 px a
// digit) of the month (+18 + 1) at x 86, the day (+19 + 1) at x 118 and the
// age (+17) at x 247; a number of one digit stands alone in the units place
// (8 px right). Pictures: "kantoku_i\KS_Rnl0.V12" the practice-item labels,
// frame map[n - 1] for item n (any other byte draws nothing).
void KantokuInfo_DrawDateFigures(ImageView view, const DirectorRecord& director, const Picture* digits);
// The label frame of practice item n (1..26), -1 for any other byte.
int KantokuInfo_ItemFrame(int item);
