/*
 * Supplies the controls and drawing shared by the data change screens. Edits and drop-down lists
 * are made by one helper that also puts a Tab-key handler in front of their window procedure. Text
 * moves from record field to edit and back through the name rules, with lengths counted in
 * characters as well as bytes. Numbers and portraits are drawn straight into the caller's page
 * view.
 */
#include "screens/title/datchg_screen.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/shell/cards.h"
#include "data/message_scenery.h"
#include "media/gdi_draw.h"
#include "media/palette.h"
#include "media/display.h"
#include "media/portrait.h"
#include "platform/cp932.h"
#include "platform/win_controls.h"
#include "platform/win_user.h"
#include "screens/commands/conv.h"
#include "screens/title/datchg_rules.h"

namespace datchg_screen {
namespace {

constexpr int kEditHeight = 14;
constexpr int kListDropHeight = 180;
constexpr int kBackdropFrame = 4;
constexpr int kNumberHeight = 12;

// The class procedures under the Tab handling of the edits and the lists.
WNDPROC g_edit_proc = nullptr;
WNDPROC g_list_proc = nullptr;

// Moves the focus on Tab, and backwards with Shift held. The search finds controls with
// WS_TABSTOP, which Control gives to each one it makes.
LRESULT CALLBACK TabProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  char name[16] = {};
  GetClassNameA(window, name, sizeof name);
  const WNDPROC base = std::strcmp(name, "EDIT") == 0 ? g_edit_proc : g_list_proc;
  if (message == WM_KEYDOWN && wparam == VK_TAB) {
    const BOOL back = (GetKeyState(VK_SHIFT) & 0x8000) != 0 ? TRUE : FALSE;
    if (HWND next = GetNextDlgTabItem(GetParent(window), window, back)) SetFocus(next);
    return 0;
  }
  // The key press is followed by a tab character, which must be dropped too or the control would
  // still receive it.
  if (message == WM_CHAR && wparam == '\t') return 0;
  return base ? CallWindowProcA(base, window, message, wparam, lparam) : DefWindowProcA(window, message, wparam, lparam);
}

HWND Control(HWND client, const char* kind, DWORD style, int x, int y, int width, int height, int id, HFONT font) {
  // For a child window the menu argument carries the control id, hence the cast.
  HWND control = CreateWindowExA(0, kind, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, x, y, width, height, client,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), DisplayInfo.instance, nullptr);
  if (!control) return nullptr;
  if (font) SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
  WNDPROC& base = std::strcmp(kind, "EDIT") == 0 ? g_edit_proc : g_list_proc;
  const auto previous = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TabProc)));
  // Recording TabProc as its own base would make it call itself without end.
  if (previous != &TabProc) base = previous;
  return control;
}

// The number of characters of CP932 text, a double-byte character one.
int CountChars(const char* text, int* bytes_of_first = nullptr, int first = 0) {
  // When bytes_of_first is given, it receives the byte offset of character number `first`. For a
  // double-byte character followed by "A", first = 1 gives offset 2 and the count is 2.
  int chars = 0;
  int at = 0;
  const auto* t = reinterpret_cast<const unsigned char*>(text);
  while (t[at]) {
    if (bytes_of_first && chars == first) *bytes_of_first = at;
    // A lead byte with nothing after it counts as one byte, so the scan cannot step over the
    // terminator.
    at += cp932::IsLeadByte(t[at]) && t[at + 1] ? 2 : 1;
    ++chars;
  }
  // Text that ends at or before the wanted character yields its full length.
  if (bytes_of_first && chars <= first) *bytes_of_first = at;
  return chars;
}

}  // namespace
}  // namespace datchg_screen

// For 8 characters the limit is 16 bytes. Datchg_KeepEditWidth reads that limit back to learn the
// character count, so the two must keep the same factor of 2.
HWND Datchg_MakeEdit(HWND client, HFONT font, int id, int x, int y, int width, int chars) {
  HWND edit = datchg_screen::Control(client, "EDIT", ES_AUTOHSCROLL, x, y, width, datchg_screen::kEditHeight, id, font);
  // The byte limit lets full-width characters fill the field; the
  // character count is held on each change.
  if (edit) SendMessageA(edit, EM_LIMITTEXT, static_cast<WPARAM>(chars * 2), 0);
  return edit;
}

HWND Datchg_MakeList(HWND client, HFONT font, int id, int x, int y, int width, const char* const* texts, int count,
                     int selected) {
  HWND list = datchg_screen::Control(client, "COMBOBOX", CBS_DROPDOWNLIST | WS_VSCROLL, x, y, width,
                                     datchg_screen::kListDropHeight, id, font);
  if (!list) return nullptr;
  for (int i = 0; i < count; ++i) {
    // The texts are UTF-8 and the list takes CP932. The list keeps its own copy, so the temporary
    // string may go. Without a sort style the rows stay in array order, and a row number is an
    // index into texts.
    SendMessageA(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(cp932::FromUtf8(texts[i]).c_str()));
  }
  SendMessageA(list, CB_SETCURSEL, static_cast<WPARAM>(selected), 0);
  return list;
}

// Cuts the text to the allowed character count: with a limit of 16 bytes, nine half-width letters
// fit the bytes but are cut to eight. Setting the text raises another change notice; a nested call
// then finds the length in order and returns at once.
void Datchg_KeepEditWidth(HWND edit) {
  if (!edit) return;
  const int chars = static_cast<int>(SendMessageA(edit, EM_GETLIMITTEXT, 0, 0)) / 2;
  char text[64] = {};
  GetWindowTextA(edit, text, sizeof text);
  int keep = 0;
  if (datchg_screen::CountChars(text, &keep, chars) <= chars) return;
  text[keep] = 0;
  SetWindowTextA(edit, text);
  // Replacing the text puts the caret at the start, so it is moved back to the end for further
  // typing.
  SendMessageA(edit, EM_SETSEL, static_cast<WPARAM>(keep), static_cast<LPARAM>(keep));
}

// A full record field has no terminator; the zeroed buffer provides one, which is why at most 31
// bytes are copied.
void Datchg_SetEditField(HWND edit, const char* field, int bytes) {
  if (!edit) return;
  char text[32] = {};
  std::memcpy(text, field, static_cast<std::size_t>(std::min<int>(bytes, sizeof text - 1)));
  SetWindowTextA(edit, text);
}

// An empty edit gives false and leaves the record field as it was.
bool Datchg_ReadEdit(HWND edit, char* field, int bytes) {
  if (!edit) return false;
  char text[32] = {};
  GetWindowTextA(edit, text, sizeof text);
  return DataChange_ReadName(text, field, bytes);
}

// A missing list or one without a selection counts as row 0, so the result can be used as an
// index.
int Datchg_ListIndex(HWND list) {
  const LRESULT row = list ? SendMessageA(list, CB_GETCURSEL, 0, 0) : -1;
  return row >= 0 ? static_cast<int>(row) : 0;
}

// Shows one line of text as a conversation with a single line. Each call reuses the same static
// buffers, so a second call before the reply overwrites the text of the first.
void Datchg_ShowLine(HWND owner, const char* text) {
  // Read by the message window until the reply comes.
  static ScriptEntry entries[CONV_MAX_LINES + 1];
  static char texts[CONV_MAX_LINES][CONV_TEXT_SIZE];
  ConvLine line{};
  std::snprintf(line.text, sizeof line.text, "%s", text);
  line.left = 8;
  line.right = SCRIPT_NONE;
  line.left_face = 0;
  line.right_face = SCRIPT_NONE;
  line.speaker = 0;
  line.choices = SCRIPT_NONE;
  line.background = MSGBG_NOTICE;
  ConvCast cast;
  for (std::int32_t& slot : cast.slot) slot = -1;
  Conv_Play(owner, entries, &line, &cast, texts, 1);
}

void Datchg_DrawNumber(ImageView view, int number, int x, int y, int box_width, int width) {
  // The white box wipes the previous number, which may have been wider than the new one.
  View_FillRect(view, x, y, box_width, datchg_screen::kNumberHeight, COLOUR_WHITE);
  Card_DrawNumber(view, number, x, y, width, CARD_CENTRE);
}

// The backdrop goes first and the portrait is composed over it. The face byte is passed whole,
// with both of its parts, and the clothes are fixed at 0.
void Datchg_DrawPlayerPortrait(ImageView view, const Picture& backdrop, int x, int y, const PlayerRecord& p) {
  Pict_DrawClipped(backdrop, &view, &view, x, y, datchg_screen::kBackdropFrame);
  PortraitDesc d;
  d.target = view;
  d.x = x;
  d.y = y;
  d.face = p.face[0];
  d.clothes = 0;
  d.eyes = p.face[3];
  d.hair = p.face[1];
  d.mouth = p.face[4];
  d.accessory = p.face[6];
  d.kind = PORTRAIT_CLUB_MEMBER;
  d.sex = p.sex != 0 ? 1 : 0;
  Portrait_Compose(d);
}

// Differs from the player's version in taking the clothes from face[2], and so the hair, eyes and
// mouth from other bytes.
void Datchg_DrawManagerPortrait(ImageView view, const Picture& backdrop, int x, int y, const ManagerRecord& m) {
  Pict_DrawClipped(backdrop, &view, &view, x, y, datchg_screen::kBackdropFrame);
  PortraitDesc d;
  d.target = view;
  d.x = x;
  d.y = y;
  d.face = m.face[0];
  d.clothes = m.face[2];
  d.eyes = m.face[3];
  d.hair = m.face[1];
  d.mouth = m.face[4];
  d.accessory = m.face[6];
  d.kind = PORTRAIT_STUDENT;
  d.sex = static_cast<int>(Manager_Female(m));
  Portrait_Compose(d);
}

// Clears the caller's handle, so a repeated call does nothing. IsWindow covers a control that
// already went away with its parent.
void Datchg_DestroyControl(HWND& control) {
  if (control && IsWindow(control)) DestroyWindow(control);
  control = nullptr;
}
