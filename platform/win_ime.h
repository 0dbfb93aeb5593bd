// The input-method subset (IMM-shaped) of the platform layer.
//
// Input methods deliver Japanese text in compositions: the focus window gets
// WM_IME_STARTCOMPOSITION, WM_IME_COMPOSITION while the reading is edited
// (GCS_COMPSTR), WM_IME_COMPOSITION with the committed text (GCS_RESULTSTR)
// and WM_IME_ENDCOMPOSITION. The default window procedure shows the reading
// in the layer's composition window at the point set with
// ImmSetCompositionWindow, turns the committed text into WM_IME_CHAR, one
// per character (the lead byte of a double-byte character in bits 8-15),
// and WM_IME_CHAR into WM_CHAR, lead byte first. Text input is switched on
// only while the focus window answers WM_GETDLGCODE with DLGC_WANTCHARS
// (edit controls do) and WINNLSEnableIME has not switched it off.
#pragma once

#include "platform/win_types.h"

struct HIMC__;
using HIMC = HIMC__*;

// ImmGetCompositionStringA
constexpr DWORD GCS_COMPSTR = 0x0008;
constexpr DWORD GCS_CURSORPOS = 0x0080;
constexpr DWORD GCS_RESULTSTR = 0x0800;
constexpr LONG IMM_ERROR_NODATA = -1;
constexpr LONG IMM_ERROR_GENERAL = -2;

// ImmSetCompositionWindow
constexpr DWORD CFS_DEFAULT = 0x0000;
constexpr DWORD CFS_RECT = 0x0001;
constexpr DWORD CFS_POINT = 0x0002;
constexpr DWORD CFS_FORCE_POSITION = 0x0020;

struct COMPOSITIONFORM {
  DWORD dwStyle;
  POINT ptCurrentPos;  // client coordinates of the window the context belongs to
  RECT rcArea;
};

// The input context of a window (every window has one); null for a handle
// that is not a live window.
HIMC WINAPI ImmGetContext(HWND hwnd);
BOOL WINAPI ImmReleaseContext(HWND hwnd, HIMC context);
// GCS_COMPSTR / GCS_RESULTSTR: the reading or the committed text in CP932
// bytes, no terminator; GCS_CURSORPOS: the caret's byte offset in the
// reading. With a null buffer or a size of 0 the length in bytes is returned.
LONG WINAPI ImmGetCompositionStringA(HIMC context, DWORD index, LPVOID buffer, DWORD size);
// Where the reading is shown: CFS_POINT / CFS_FORCE_POSITION take
// ptCurrentPos, CFS_RECT the top-left of rcArea, CFS_DEFAULT the caret
// default (the bottom-left of the client area).
BOOL WINAPI ImmSetCompositionWindow(HIMC context, const COMPOSITIONFORM* form);
BOOL WINAPI ImmGetCompositionWindow(HIMC context, COMPOSITIONFORM* form);
// Switches input methods on or off for the whole program (the window
// argument is ignored, as on Win32); returns the previous state.
BOOL WINAPI WINNLSEnableIME(HWND hwnd, BOOL enable);
