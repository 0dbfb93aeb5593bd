// The match window: the frame "［ 試合 ］" with one 640 x 480 client window
// of class "ZRN SIAI", which owns the running match from its creation to
// its destruction and sets it up for the kind of match. The sequencer opens
// it at scene 4200 and calls Field_AnimationTick on every idle turn of
// scene 4300; the dispatcher's sign commands reach the match through the
// forms below.
#pragma once

#include <cstdint>

#include "app/shell/shell_globals.h"
#include "match/context.h"
#include "matchui/match_art.h"
#include "platform/win_types.h"

constexpr char SIAI_CLASS[] = "ZRN SIAI";
constexpr int SIAI_FRAME_ID = 15;
constexpr int SIAI_CLIENT_ID = 16;
constexpr int SIAI_SCREEN_INDEX = 48;
constexpr int SIAI_FRAME_WIDTH = 646;
constexpr int SIAI_FRAME_HEIGHT = 507;
constexpr int SIAI_VIEW_WIDTH = 640;
constexpr int SIAI_VIEW_HEIGHT = 480;
// The dispatcher's pause before a substitution command, and the end of the
// match.
constexpr unsigned SIAI_MSG_PAUSE = 49202;
constexpr unsigned SIAI_MSG_END = 49203;

int Siai_RegisterClass();
// Opens the match frame in `parent`, or shows the open one again; 0 / -1.
int Siai_OpenFrame(WindowHolder* holder, HWND parent);
// Creates the client window in the open frame and sets the match up; 1, or
// 0 when the window cannot be made.
int Siai_CreateWindow();
LRESULT CALLBACK Siai_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

// The link to the peer and the exchange state that internet matches use
// (the program binds the network's at start; unbound, an internet match
// has no peer and ends at its first frame).
void Siai_BindInternetLink(PeerLink* link, LockstepState* state);

// The match of the open match window; null without one (or while a set-up
// that failed leaves it half built).
MatchContext* Match_Current();
// The pictures and name labels of the open match window, or null.
const MatchArtStore* Siai_ArtStore();
// The back buffer of the open match window (640 x 480, rows top-down,
// stride 640), or null.
const std::uint8_t* Siai_BackBuffer();
// The colours of the back buffer's page: 256 x (red, green, blue).
void Siai_BackBufferColours(std::uint8_t* rgb);

// One idle turn of scene 4300: a frame of the match when one is due, then
// the shell's mirrors of the match; the end of the match is posted to the
// window once.
void Field_AnimationTick();

// The umpire calls time on the current match (voice 21, under the sound
// switches); nothing without a match window.
void Siai_VoiceTime();

// The sound layer the next match windows play through (tests give a
// recording double); null: the program's own.
class MatchSoundMedia;
void Siai_UseSoundMedia(MatchSoundMedia* media);

// The dispatcher's forms of the sign-menu steps, on the current match.
void Siai_EnableSignMenus();
void Siai_DisableSignMenus();
void Siai_EnableBatterSideSigns();
void Siai_ReadOffenceSigns();
void Siai_ReadDefenceSigns();

// The scene after the match, from the runs of the sides batting first and
// second, the kind, whether it is an official tournament match, the user's
// side (0 bats first) and the tournament's rounds left: 4500 the lottery
// for a drawn tournament match; in the spring invitational and the summer
// national championship (kinds 3 and 5) a defeat shows the defeat picture
// (season picture 8) and a won final the championship (7), both with scene
// 0; every other end 4400, the result screen. `seasonPicture` is -1 when
// no picture opens.
struct MatchNextScene {
  int scene = 0;
  int seasonPicture = -1;
};
MatchNextScene Siai_ChooseNextScene(int firstRuns, int secondRuns, int kind, bool tournament, int userSide,
                                    int roundsLeft);

// The end of the match waits for the umpire's game-set call, polling every
// 50 ms, and goes on without it after 5 s.
constexpr unsigned SIAI_END_TIMER = 1;
constexpr unsigned SIAI_END_POLL_MS = 50;
constexpr unsigned SIAI_END_GIVE_UP_MS = 5000;

// The shell's mirrors of the match (MatchOrders: half-inning, runners on
// base, time-out and its request) written from the context.
void Siai_WriteMirrors(const MatchContext& m);
