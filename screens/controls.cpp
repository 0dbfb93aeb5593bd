/*
 * Fills combo boxes and creates standard child controls through the Win32 API, checking the parent
 * window first and reporting failure as -1.
 */
#include "screens/controls.h"

#include <cstdint>

#include "media/display.h"
#include "platform/win_controls.h"
#include "platform/win_user.h"

int Ctl_FillComboBox(HWND parent, int id, int count, const char* const* texts) {
  if (!parent || !IsWindow(parent)) return -1;
  HWND box = GetDlgItem(parent, id);
  if (!box) return -1;
  SendMessageA(box, CB_RESETCONTENT, 0, 0);
  // A null texts list adds nothing, so the box ends up empty and the call still returns 0.
  for (int i = 0; i < count && texts; ++i) {
    SendMessageA(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(texts[i]));
  }
  return 0;
}

int Ctl_CreateStandard(HWND* out, int class_index, DWORD ex_style, DWORD style, int x, int y, int width, int height,
                       HWND parent, int id, HFONT font) {
  // The order must match CtlClass, whose values index this table.
  static const char* const kClasses[4] = {"BUTTON", "COMBOBOX", "EDIT", "STATIC"};
  if (out) *out = nullptr;
  if (!parent || !IsWindow(parent) || class_index < 0 || class_index > 3) return -1;
  // For a child window the menu argument carries the control id, which GetDlgItem later looks up.
  HWND control = CreateWindowExA(ex_style, kClasses[class_index], "", style, x, y, width, height, parent,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), DisplayInfo.instance, nullptr);
  if (!control) return -1;
  if (out) *out = control;
  if (font) SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
  return 0;
}
