// The movie screen: one of the four movies in a frame of its own, played
// by the platform's video window at twice its size. Movie 0 is the
// opening (then the top menu), movies 1 and 2 the entrance of a national
// tournament, after which the entrance march, movie 3, plays in the same
// window (then the day's commands). A click on the movie skips it. While a
// movie plays, the game's own sound output is released; it is built again
// when the screen ends.
#pragma once

#include "app/shell/shell_globals.h"
#include "platform/win_types.h"

// The movie window's record, in its user data from creation to destruction.
struct PlaymovieState {
  HWND mci = nullptr;  // the video window
  int playing = 0;     // 1 from the start of playback until the screen ends or switches movies
  int movie = 0;       // 0 to 3
};

// The frame's control id in its parent, the movie window's in the frame.
constexpr int PLAYMOVIE_FRAME_ID = 524;
constexpr int PLAYMOVIE_CLIENT_ID = 10;
constexpr int PLAYMOVIE_CMD_START = 132;
constexpr int PLAYMOVIE_CMD_END = 133;

// Failures a test can cause.
struct PlaymovieFaults {
  bool video_window = false;  // the video window cannot be made
};
extern PlaymovieFaults PlaymovieFaultsForTest;

// Registers "ZRN PLAYMOVIE WINDOW"; 0, or -1.
int Playmovie_Register();
// Opens the movie screen into holder under parent and starts movie 0 to 2,
// or raises the open one. 0, or -1 when it could not be made (nothing is
// left behind; the next scene is asked for as if the movie had ended).
int Playmovie_Create(WindowHolder* holder, HWND parent, int movie);
LRESULT CALLBACK Playmovie_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
// Hands the movie of the record's index to the video window. 0; -1 when
// the window has no record or the movie does not open (the screen then
// goes on as if it had ended).
int Playmovie_Open(HWND window);
