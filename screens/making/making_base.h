// The school-creation frame "［ メイキング ］" and the shape every screen of
// its chain shares: the state head (one page of the client size, its view,
// the picture slots and the explanation window), the create steps, the
// window messages every chain screen answers the same way (paint, erase,
// destroy, the frame's help 114, the notice's 120, Back 134) and the steps
// of Next. MakingHandles is the making holder {frame, current screen}; each
// chain screen writes itself into its second word and clears it when it is
// destroyed.
#pragma once

#include <new>

#include "app/shell/screen_holders.h"
#include "media/dib.h"
#include "media/picture.h"
#include "platform/win_types.h"
#include "platform/win_user.h"
#include "screens/making/making_rules.h"

constexpr int MAKING_FRAME_WIDTH = 642;
constexpr int MAKING_FRAME_HEIGHT = 483;
constexpr int MAKING_PICTURE_SLOTS = 16;
constexpr int MAKING_STRIP_HEIGHT = 32;

inline WindowHolder& MakingHandles() { return Holder(HOLDER_MAKING); }

// The head of every chain screen's state record.
struct MakingPageHead {
  DibSurface surface;
  ImageView view{};
  Picture pictures[MAKING_PICTURE_SLOTS];
  const MakingChainRow* chain = nullptr;
  WindowHolder* handles = nullptr;
  HWND notice = nullptr;  // the explanation window; null when none is open
};

// Makes the frame under parent (or re-shows the open one), clears the new
// game's own records (the schedule rebuilt with its day marks; the school,
// director, managers and players zero) and stores the frame in handles. 0,
// or -1 when the frame cannot be made.
int Making_CreateFrame(WindowHolder* handles, HWND parent);

// The first create steps of a chain screen: pending clicks are dropped; an
// open window of the screen is shown and raised (1, *out that window);
// otherwise the window of class_name is made over the frame's client area
// with the scene's control id and stored in handles (0, *out the window
// with its head bound to the chain row). -1 when there is no frame or the
// window has no state record.
int MakingPage_Begin(WindowHolder* handles, HWND frame, const char* class_name, int scene, HWND* out);
// Partial redraws of a page: the background (picture slot 0) again inside
// the rectangle at (x, y), and a plain filled box.
void MakingPage_RedrawWall(MakingPageHead& head, int x, int y, int width, int height);
void MakingPage_FillBox(MakingPageHead& head, int left, int top, int right, int bottom, COLORREF colour);
// A frame of a picture drawn at `at`, clipped to the cell of width x height
// there (the picture cells of the wear and building screens).
void MakingPage_DrawInCell(MakingPageHead& head, Picture& picture, int frame, POINT at, int width, int height);
// Follows the pointer over a screen's cells: `value` is what lies under it
// now, -1 for nothing. A new value captures the mouse, leaving every cell
// releases it. True when *hover changed, so the caller redraws.
bool MakingPage_TrackHover(HWND client, int* hover, int value);
// One page of the client size in the head's surface; 0, or -1.
int MakingPage_MakeSurface(HWND client, MakingPageHead& head);
// The last create steps: frame and window shown, the frame raised and made
// active, the explanation notice shown unless explanations are off.
void MakingPage_Show(HWND client, MakingPageHead& head);
// Shows the screen's explanation notice now, owned by the screen window.
void MakingPage_ShowNotice(HWND client, MakingPageHead& head);

// The grey strip at the bottom of the page.
void MakingPage_DrawStrip(MakingPageHead& head);
// Copies the page to the window now.
void MakingPage_Refresh(HWND client);
// Loads the screen's pictures into the head's slots 0, 1, ... in order; 0,
// or -1 at the first that cannot be loaded.
int MakingPage_LoadPictures(MakingPageHead& head, const char* const* names, int count);
// A v12 picture button of the screen (all four states from one picture).
HWND MakingPage_Button(HWND client, int id, const char* picture, int x, int y, bool disabled = false);
// Next at (566, 427) and Back at (498, 427), as every chain screen has them;
// the Next button is returned.
HWND MakingPage_NextAndBack(HWND client, bool next_disabled = false);

// Next's common steps after the screen wrote its choices: the Next state,
// the window hidden and disabled, sound effect 0, the window destroyed.
void MakingPage_Next(HWND client, MakingPageHead& head);
// Back's common steps: the Back state, the window destroyed, sound effect 0.
void MakingPage_Back(HWND client, MakingPageHead& head);

// WM_PAINT, WM_ERASEBKGND and the commands 114, 120 and 134 (true, with the
// result). A screen handles its own commands first and passes the rest.
bool MakingPage_HandleCommon(HWND client, MakingPageHead* head, UINT message, WPARAM wparam, LPARAM lparam,
                             LRESULT* result);
// The head's part of WM_DESTROY: an open notice is closed, the child word
// of the handles cleared, the page freed.
void MakingPage_ReleaseHead(HWND client, MakingPageHead& head);

// Registers a chain screen's class (byte-aligned client, arrow cursor, no
// background brush, plus extra_style); 0, or -1.
int MakingPage_RegisterClass(const char* class_name, WNDPROC proc, UINT extra_style = 0);

// A chain screen's state derives from MakingPageHead; the window's user
// data holds the head.
inline MakingPageHead* MakingPage_HeadOf(HWND client) {
  return reinterpret_cast<MakingPageHead*>(GetWindowLongPtrA(client, GWLP_USERDATA));
}
template <class State>
State* MakingPage_StateOf(HWND client) {
  return static_cast<State*>(MakingPage_HeadOf(client));
}

// WM_CREATE: the state record into the window's user data; -1 (the window
// is not made) when it cannot be allocated.
template <class State>
LRESULT MakingPage_OnCreate(HWND client) {
  State* state = new (std::nothrow) State;
  if (!state) return -1;
  SetWindowLongPtrA(client, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(static_cast<MakingPageHead*>(state)));
  return 0;
}

// WM_DESTROY after the screen freed its own parts.
template <class State>
void MakingPage_OnDestroy(HWND client, State* state) {
  if (state) {
    MakingPage_ReleaseHead(client, *state);
    delete state;
  }
  SetWindowLongPtrA(client, GWLP_USERDATA, 0);
}
