// The program's own resources: bitmaps, icons and cursors by number.
//
// The table is filled at start-up by the code that owns the art
// (Res_AddBitmap and friends), then read through the Windows-shaped calls.
// A bitmap resource is a packed DIB: a BITMAPINFOHEADER, its colour table and
// the pixel rows, as LoadResource hands it out. Icons and cursors are packed
// 32-bit DIBs whose fourth byte is the coverage (0 transparent, 255 opaque).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/win_types.h"
#include "platform/win_user.h"

// Resource types (MAKEINTRESOURCEA and the IDC_ cursor numbers come with
// platform/win_user.h).
#define RT_CURSOR MAKEINTRESOURCEA(1)
#define RT_BITMAP MAKEINTRESOURCEA(2)
#define RT_ICON MAKEINTRESOURCEA(3)

// System icons.
#define IDI_APPLICATION MAKEINTRESOURCEA(32512)
#define IDI_HAND MAKEINTRESOURCEA(32513)
#define IDI_QUESTION MAKEINTRESOURCEA(32514)
#define IDI_EXCLAMATION MAKEINTRESOURCEA(32515)
#define IDI_ASTERISK MAKEINTRESOURCEA(32516)

// LoadImageA.
constexpr UINT IMAGE_BITMAP = 0;
constexpr UINT IMAGE_ICON = 1;
constexpr UINT IMAGE_CURSOR = 2;
constexpr UINT LR_DEFAULTCOLOR = 0x0000;
constexpr UINT LR_LOADFROMFILE = 0x0010;
constexpr UINT LR_CREATEDIBSECTION = 0x2000;
constexpr UINT LR_SHARED = 0x8000;

HRSRC FindResourceA(HMODULE module, LPCSTR name, LPCSTR type);
#define FindResource FindResourceA
HGLOBAL LoadResource(HMODULE module, HRSRC resource);  // the resource's bytes
LPVOID LockResource(HGLOBAL data);
DWORD SizeofResource(HMODULE module, HRSRC resource);
BOOL FreeResource(HGLOBAL data);  // resources live as long as the program: nothing to free

HICON LoadIconA(HINSTANCE instance, LPCSTR name);
#define LoadIcon LoadIconA
// LoadCursorA (declared with the input calls of platform/win_user.h) reads
// the same table: RT_CURSOR resources, or the system cursors with a null
// instance. Icons and cursors are shared: they live as long as the program.
#ifndef LoadCursor
#define LoadCursor LoadCursorA
#endif
// IMAGE_BITMAP makes a bitmap from a bitmap resource: a DIB section of the
// resource's own format with LR_CREATEDIBSECTION, else a display-format
// bitmap; a width and height other than 0 scale it. IMAGE_ICON and
// IMAGE_CURSOR give the handles of LoadIconA and LoadCursorA. Files
// (LR_LOADFROMFILE) are not read: the program loads its bitmap files itself.
HANDLE LoadImageA(HINSTANCE instance, LPCSTR name, UINT type, int width, int height, UINT flags);
#define LoadImage LoadImageA

namespace platform {

// Adds a resource; the bytes must stay valid for the life of the program.
// A second resource with the same type and number replaces the first.
void Res_AddBitmap(WORD id, const void* packed_dib, DWORD size);
void Res_AddIcon(WORD id, const void* packed_dib, DWORD size);
void Res_AddCursor(WORD id, const void* packed_dib, DWORD size, int hot_x, int hot_y);

// What a backend needs to show an icon or a cursor. A system icon or cursor
// (IDI_*, IDC_*) has no pixels and reports its number in system_id.
struct IconImage {
  int width = 0;
  int height = 0;
  int hot_x = 0;
  int hot_y = 0;
  WORD system_id = 0;
  std::vector<std::uint32_t> argb;  // top row first, 0xAARRGGBB
};
bool Res_GetIconImage(HICON icon, IconImage* out);

}  // namespace platform
