// "［ 勧誘リスト ］", the recruiting list (menu 1270): the students who said
// they would think about joining the club, in a grid of uniform number,
// name and grade; the pointer over a row shows that student's card on the
// right. It only reads, is built once at opening (opening it again only
// brings it to the front) and is not part of the information refresh.
#pragma once

#include <cstdint>

#include "app/shell/shell_globals.h"
#include "data/records.h"
#include "media/dib.h"
#include "media/picture.h"
#include "platform/win_types.h"
#include "screens/info/kanyu_rules.h"

constexpr char KANYU_CLASS[] = "ZRN KANYU WINDOW";
constexpr int KANYU_FRAME_ID = 89;
constexpr int KANYU_CONTENT_ID = 90;
constexpr int KANYU_SCREEN_INDEX = 20;
constexpr int KANYU_GRID_ID = 8000;
constexpr int KANYU_PICTURES = 4;
constexpr int KANYU_GRID_WIDTH = 186;

struct KanyuState {
  DibSurface surface;
  ImageView view{};
  Picture pictures[KANYU_PICTURES];  // wall, positions, hands, aptitude marks
  HWND grid = nullptr;
  WindowHolder* holder = nullptr;  // the frame's holder, cleared at the end
  HWND frame = nullptr;
};

int Kanyu_Register();
// Opens the list under parent with the game's school people, or brings the
// open one back unchanged. 0, or -1 when it could not be made.
int Kanyu_Create(WindowHolder* holder, HWND parent);
LRESULT CALLBACK Kanyu_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

// The wall, then the card of a person over it.
void Kanyu_DrawWall(KanyuState& s);
void Kanyu_DrawCard(KanyuState& s, const PlayerRecord& person);
KanyuState* Kanyu_StateOf(HWND window);
