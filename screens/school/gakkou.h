// The school screen "［ 学校 ］": the season's home. A 684 x 484 map of the
// school on which the club practises on a practice day, with the report
// button at the top right and, while a club manager has noticed something,
// a balloon over her.
#pragma once

#include "app/shell/screen_holders.h"
#include "data/school.h"
#include "media/dib.h"
#include "media/picture.h"
#include "platform/win_types.h"

inline constexpr const char* GAKKOU_CLASS = "ZRN GAKKOU WINDOW";
inline constexpr int GAKKOU_FRAME_ID = 9;
inline constexpr int GAKKOU_CLIENT_ID = 10;
inline constexpr int GAKKOU_MAP_WIDTH = 684;
inline constexpr int GAKKOU_MAP_HEIGHT = 484;

// Commands the map receives: 1 is ignored; 132 tells it the manager's talk
// has ended.
inline constexpr int GAKKOU_CMD_NOTHING = 1;
inline constexpr int GAKKOU_CMD_TALK_ENDED = 132;

// One step of the map: the practice scene moves on by one tick and the map
// is shown again when it changed. The scene sequencer sends it at a steady
// pace while the day waits or the practice runs; painting only shows the
// map as it stands.
inline constexpr UINT GAKKOU_STEP = 0x0400 + 1;  // WM_USER + 1

int Gakkou_Register();

// Opens the screen or brings the open one back. 0, or -1 when the frame
// cannot be made or the screen's record is missing.
int Gakkou_Create(WindowHolder* holder, HWND parent);

// Loads the background for the school's state (building, grade, dedicated
// ground, camp) into the open map; with redraw the old picture is freed
// first and the map composed again. Nothing when the map is closed.
int Gakkou_LoadBackground(int redraw);

// Sets the school's uniform colours into the surface's colour table and
// rebuilds the game palette: the club's figures wear them.
void Ground_ApplySchoolColours(DibSurface& surface, const SchoolRecord& school);

// The open map's client window, or null.
HWND Gakkou_Window();

// With whole set, each step restores the whole map from its clean copy,
// compares all of it with what the window shows and takes the whole
// painted box as shown, instead of the parts drawn and painted: the plain
// way, which a test holds the usual way to.
void Gakkou_SetWholeMapSteps(bool whole);

// The practice scene's loaded picture of a sprite type (0..96) on the open
// map, or null when the map is closed or the picture is not loaded. The
// practice menu's preview draws from it.
const Picture* Gakkou_SpritePicture(int type);

// A left click on the map goes through the screen's own spots, then skips
// the practice scene on.
LRESULT CALLBACK Gakkou_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
