// The video window (MSVFW32's MCI window): MCIWndCreateA makes a child
// window of the class "MCIWndClass" that plays an AVI movie of the subset
// platform/avi.h reads. Frames are timed by the layer's clock (virtual in
// headless runs): they are decoded in order, and the latest frame that is
// due is drawn through GDI, scaled by the zoom with nearest pixels. The
// sound is one source on the layer's mixer. When the last frame has been
// shown and the sound has drained, or a frame does not decode, the movie
// stops.
//
// Supported: the styles below; MCIWNDM_OPEN, MCIWNDM_SETZOOM/GETZOOM,
// MCIWNDM_SETVOLUME/GETVOLUME (0 to 1000, 1000 the movie's own level),
// MCI_PLAY, MCI_STOP, MCI_CLOSE and WM_CLOSE. Notices posted to the
// parent, each when its style asks: MCIWNDM_NOTIFYMODE (wparam the video
// window, lparam the new mode: MCI_MODE_OPEN after an open, MCI_MODE_PLAY,
// MCI_MODE_STOP), MCIWNDM_NOTIFYSIZE, MCIWNDM_NOTIFYMEDIA (lparam 0) and
// MCIWNDM_NOTIFYERROR (lparam the MCI error).
#pragma once

#include "platform/win_mm.h"
#include "platform/win_user.h"

#define MCIWND_WINDOW_CLASS "MCIWndClass"

#define MCIWNDF_NOAUTOSIZEWINDOW 0x0001
#define MCIWNDF_NOPLAYBAR 0x0002
#define MCIWNDF_NOAUTOSIZEMOVIE 0x0004
#define MCIWNDF_NOMENU 0x0008
#define MCIWNDF_SHOWNAME 0x0010
#define MCIWNDF_SHOWPOS 0x0020
#define MCIWNDF_SHOWMODE 0x0040
#define MCIWNDF_NOTIFYMODE 0x0100
#define MCIWNDF_NOTIFYPOS 0x0200
#define MCIWNDF_NOTIFYSIZE 0x0400
#define MCIWNDF_NOTIFYERROR 0x1000
#define MCIWNDF_NOTIFYMEDIA 0x0880
#define MCIWNDF_NOERRORDLG 0x4000
#define MCIWNDF_NOOPEN 0x8000

#define MCIWNDM_SETZOOM (WM_USER + 108)
#define MCIWNDM_GETZOOM (WM_USER + 109)
#define MCIWNDM_SETVOLUME (WM_USER + 110)
#define MCIWNDM_GETVOLUME (WM_USER + 111)
#define MCIWNDM_OPEN (WM_USER + 153)
#define MCIWNDM_NOTIFYMODE (WM_USER + 200)
#define MCIWNDM_NOTIFYPOS (WM_USER + 201)
#define MCIWNDM_NOTIFYSIZE (WM_USER + 202)
#define MCIWNDM_NOTIFYMEDIA (WM_USER + 203)
#define MCIWNDM_NOTIFYERROR (WM_USER + 205)

// Creates the video window as a child of parent (style: the window styles
// with the MCIWNDF_ flags in the low word) and opens file when it is not
// null. Null when the window cannot be made.
HWND MCIWndCreateA(HWND parent, HINSTANCE instance, DWORD style, LPCSTR file);
