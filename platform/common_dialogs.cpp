// The colour box (ChooseColorA) and the open-file box (GetOpenFileNameA),
// both dialog boxes of the layer built from templates in code and drawn
// with its controls.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/controls_internal.h"
#include "platform/cp932.h"
#include "platform/win_kernel.h"

namespace platform::ctl {
namespace {

// Runs two modal boxes, one to pick a colour and one to pick a file. Each entry point keeps the
// box's state in a local object, builds a template and passes the object's address as the dialog
// parameter; the dialog procedure stores it in DWLP_USER and works on it until EndDialog. A result
// of 1 means accepted. ChooseColorA writes the colour back after its box closes, while Accept
// fills the caller's file structure just before closing. Both entry points first clear one shared
// error code, which CommDlgExtendedError returns.
DWORD& LastError() {
  static DWORD e = 0;
  return e;
}

// Lets a caller that got FALSE from GetOpenFileNameA tell a path buffer that is missing or too
// short from a cancel, which leaves the code at 0.
constexpr DWORD kBufferTooSmall = 0x3003;

DialogItemTemplate Item(const char* cls, const char* text, int id, DWORD style, int x, int y, int cx, int cy) {
  DialogItemTemplate it;
  it.class_name = cls;
  it.text = text;
  it.id = id;
  it.style = style;
  it.x = x;
  it.y = y;
  it.cx = cx;
  it.cy = cy;
  return it;
}

// ---- Colour box

constexpr int kRed = 706;
constexpr int kGreen = 707;
constexpr int kBlue = 708;
constexpr int kAddCustom = 712;

// The index is the swatch number. The box shows eight colours to a row, not six as the lines here
// do, so RGB(255, 0, 0) at index 8 opens the second row.
const COLORREF kBasic[48] = {
    RGB(255, 128, 128), RGB(255, 255, 128), RGB(128, 255, 128), RGB(0, 255, 128),   RGB(128, 255, 255), RGB(0, 128, 255),
    RGB(255, 128, 192), RGB(255, 128, 255), RGB(255, 0, 0),     RGB(255, 255, 0),   RGB(128, 255, 0),   RGB(0, 255, 64),
    RGB(0, 255, 255),   RGB(0, 128, 192),   RGB(128, 128, 192), RGB(255, 0, 255),   RGB(128, 64, 64),   RGB(255, 128, 64),
    RGB(0, 255, 0),     RGB(0, 128, 128),   RGB(0, 64, 128),    RGB(128, 128, 255), RGB(128, 0, 64),    RGB(255, 0, 128),
    RGB(128, 0, 0),     RGB(255, 128, 0),   RGB(0, 128, 0),     RGB(0, 128, 64),    RGB(0, 0, 255),     RGB(0, 0, 160),
    RGB(128, 0, 128),   RGB(128, 0, 255),   RGB(64, 0, 0),      RGB(128, 64, 0),    RGB(0, 64, 0),      RGB(0, 64, 64),
    RGB(0, 0, 128),     RGB(0, 0, 64),      RGB(64, 0, 64),     RGB(64, 0, 128),    RGB(0, 0, 0),       RGB(128, 128, 0),
    RGB(128, 128, 64),  RGB(128, 128, 128), RGB(64, 128, 128),  RGB(192, 192, 192), RGB(64, 0, 64),     RGB(255, 255, 255),
};

// Working state of one colour box; edits stay here, so a cancel leaves the caller's rgbResult as
// it was.
struct ColorBox {
  CHOOSECOLORA* cc = nullptr;
  COLORREF current = 0;
  COLORREF custom[16] = {};
  // The custom slot that the next add overwrites; it starts at 0 each time the box opens.
  int next_custom = 0;
  // True while ShowValues writes the fields, so that ColorProc ignores the changes this causes.
  bool updating = false;
};

// Swatch rectangles in dialog units: 48 basic colours, then 16 custom ones.
RECT SwatchUnits(int i) {
  const int row = i < 48 ? i / 8 : 6 + (i - 48) / 8;
  // Custom swatches can use the same formula because 48 is a multiple of 8. Swatch 50 gets row 6
  // and column 2, hence left 34 and top 100; swatch 13 gets row 1 and column 5, hence left 76 and
  // top 26.
  const int col = i % 8;
  const int top = i < 48 ? 14 + row * 12 : 100 + (row - 6) * 12;
  return RECT{6 + col * 14, top, 6 + col * 14 + 12, top + 10};
}

// Painting and hit testing both convert through here, so a click lands on the swatch that was
// drawn there whatever the dialog's font size.
RECT ToPixels(HWND dlg, RECT r) {
  MapDialogRect(dlg, &r);
  return r;
}

// Valid for i from 0 to 63; neither array is bounds-checked.
COLORREF SwatchColor(const ColorBox* b, int i) { return i < 48 ? kBasic[i] : b->custom[i - 48]; }

void ShowValues(HWND dlg, ColorBox* b) {
  // Writing a field raises EN_CHANGE. Without the flag, the change of the red field would rebuild
  // current from the new red and the old green and blue, and the remaining two fields would then
  // show the wrong colour.
  b->updating = true;
  SetDlgItemInt(dlg, kRed, GetRValue(b->current), FALSE);
  SetDlgItemInt(dlg, kGreen, GetGValue(b->current), FALSE);
  SetDlgItemInt(dlg, kBlue, GetBValue(b->current), FALSE);
  b->updating = false;
  InvalidateRect(dlg, nullptr, TRUE);
}

void PaintColorBox(HWND dlg, ColorBox* b) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(dlg, &ps);
  if (!dc) return;
  for (int i = 0; i < 64; ++i) {
    const RECT r = ToPixels(dlg, SwatchUnits(i));
    const COLORREF c = SwatchColor(b, i);
    // Compares by value, so a colour held by several swatches is framed in each, such as black in
    // the basic table and in a black custom slot. The frame lies two pixels outside the swatch,
    // clear of its edge.
    if (c == b->current) FrameRectColor(dc, RECT{r.left - 2, r.top - 2, r.right + 2, r.bottom + 2}, RGB(0, 0, 0));
    DrawEdge3D(dc, r, true);
    FillSolid(dc, RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}, c);
  }
  const RECT preview = ToPixels(dlg, RECT{126, 14, 186, 50});
  DrawEdge3D(dc, preview, true);
  FillSolid(dc, RECT{preview.left + 1, preview.top + 1, preview.right - 1, preview.bottom - 1}, b->current);
  EndPaint(dlg, &ps);
}

INT_PTR CALLBACK ColorProc(HWND dlg, UINT msg, WPARAM wparam, LPARAM lparam) {
  // Null until WM_INITDIALOG has stored the pointer. Messages can arrive before that, which is why
  // the other cases test b first.
  auto* b = reinterpret_cast<ColorBox*>(GetWindowLongPtrA(dlg, DWLP_USER));
  switch (msg) {
    case WM_INITDIALOG:
      SetWindowLongPtrA(dlg, DWLP_USER, lparam);
      b = reinterpret_cast<ColorBox*>(lparam);
      // Three digits still allow up to 999; the EN_CHANGE case brings larger values down to 255.
      for (int id : {kRed, kGreen, kBlue}) SendDlgItemMessageA(dlg, id, EM_LIMITTEXT, 3, 0);
      ShowValues(dlg, b);
      return TRUE;
    case WM_PAINT:
      if (!b) return FALSE;
      PaintColorBox(dlg, b);
      return TRUE;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      if (!b) return FALSE;
      const POINT pt{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
      for (int i = 0; i < 64; ++i) {
        const RECT r = ToPixels(dlg, SwatchUnits(i));
        if (PtInRect(&r, pt)) {
          b->current = SwatchColor(b, i);
          ShowValues(dlg, b);
          // A double click takes the same IDOK path as the button, once this message has been
          // handled.
          if (msg == WM_LBUTTONDBLCLK) PostMessageA(dlg, WM_COMMAND, IDOK, 0);
          return TRUE;
        }
      }
      return FALSE;
    }
    case WM_COMMAND:
      if (!b) return FALSE;
      switch (LOWORD(wparam)) {
        case kRed:
        case kGreen:
        case kBlue:
          if (HIWORD(wparam) == EN_CHANGE && !b->updating) {
            // The limit is applied before the cast: 300 becomes 255, where the cast alone would
            // give 44. An empty field reads as 0.
            auto value = [&](int id) { return static_cast<BYTE>(std::min<UINT>(255, GetDlgItemInt(dlg, id, nullptr, FALSE))); };
            b->current = RGB(value(kRed), value(kGreen), value(kBlue));
            // Repaints the preview and frames but leaves the fields alone, since ShowValues would
            // rewrite the text under the user's typing.
            InvalidateRect(dlg, nullptr, TRUE);
          }
          return TRUE;
        case kAddCustom:
          b->custom[b->next_custom] = b->current;
          // Goes round the 16 slots, so the 17th colour added replaces the first.
          b->next_custom = (b->next_custom + 1) % 16;
          InvalidateRect(dlg, nullptr, TRUE);
          return TRUE;
        case IDOK:
          EndDialog(dlg, 1);
          return TRUE;
        case IDCANCEL:
          EndDialog(dlg, 0);
          return TRUE;
        default:
          return FALSE;
      }
    default:
      return FALSE;
  }
}

// ---- Open-file box

constexpr int kFolder = 1088;
constexpr int kList = 1120;
constexpr int kName = 1152;
constexpr int kTypes = 1136;

// State of one open-file box, shared by GetOpenFileNameA, which sets the starting values, and the
// dialog procedure with its helpers.
struct FileBox {
  OPENFILENAMEA* ofn = nullptr;
  std::string folder;  // program path ending with '\'
  std::vector<std::pair<std::string, std::string>> filters;
  // One or more patterns separated by semicolons, from the chosen file type or typed by the user;
  // empty lists all files.
  std::string pattern;
  // Entry i belongs to row i of the list box, so the list must keep the order in which Fill adds
  // its rows.
  std::vector<std::pair<std::string, bool>> entries;  // name, is folder
};

bool HasWildcard(const std::string& s) { return s.find_first_of("*?") != std::string::npos; }

// The last separator of a CP932 path (a 0x5C trail byte is not one).
std::size_t LastSeparator(const std::string& s) {
  std::size_t found = std::string::npos;
  for (std::size_t i = 0; i < s.size(); i = NextChar(s, i)) {
    if (s[i] == '\\' || s[i] == '/') found = i;
  }
  return found;
}

// Rebuilds entries and the list in two passes: folders first, found with "*" so that the file
// pattern never hides them, then the files matching each pattern.
void Fill(HWND dlg, FileBox* f) {
  f->entries.clear();
  WIN32_FIND_DATAA fd;
  HANDLE h = FindFirstFileA((f->folder + "*").c_str(), &fd);
  if (h != INVALID_HANDLE_VALUE) {
    do {
      // Drops "." but keeps "..", the entry that Enter uses to go up.
      if ((fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && std::strcmp(fd.cFileName, ".") != 0) {
        f->entries.emplace_back(fd.cFileName, true);
      }
    } while (FindNextFileA(h, &fd));
    FindClose(h);
  }
  std::string patterns = f->pattern.empty() ? "*.*" : f->pattern;
  std::size_t start = 0;
  // Cuts the list at semicolons: "*.bmp;*.jpg" gives "*.bmp", then start moves to 6 and the rest,
  // "*.jpg", ends the loop. Semicolon is 0x3B, below the range of CP932 trail bytes, so a plain
  // find cannot split a character.
  while (start <= patterns.size()) {
    const std::size_t semi = patterns.find(';', start);
    const std::string one = patterns.substr(start, semi == std::string::npos ? std::string::npos : semi - start);
    h = FindFirstFileA((f->folder + one).c_str(), &fd);
    if (h != INVALID_HANDLE_VALUE) {
      do {
        if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        const std::string name = fd.cFileName;
        // A file may match several patterns: with "*.bmp;a*", a.bmp is found twice and listed
        // once.
        if (std::none_of(f->entries.begin(), f->entries.end(), [&](const auto& e) { return e.first == name; })) {
          f->entries.emplace_back(name, false);
        }
      } while (FindNextFileA(h, &fd));
      FindClose(h);
    }
    if (semi == std::string::npos) break;
    start = semi + 1;
  }
  SendDlgItemMessageA(dlg, kList, LB_RESETCONTENT, 0, 0);
  for (const auto& [name, dir] : f->entries) {
    // The brackets exist only in the list text; entries keeps the bare name that Enter appends to
    // the path.
    const std::string shown = dir ? "[" + name + "]" : name;
    SendDlgItemMessageA(dlg, kList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(shown.c_str()));
  }
  // The folder is shown by its name, as a "look in" line.
  const std::string trimmed = f->folder.empty() ? f->folder : f->folder.substr(0, f->folder.size() - 1);
  // The final backslash was cut off first, or nothing would follow the last separator.
  // "C:\data\maps\" is shown as "maps".
  const std::size_t sep = LastSeparator(trimmed);
  SetDlgItemTextA(dlg, kFolder, (sep == std::string::npos ? trimmed : trimmed.substr(sep + 1)).c_str());
}

void Enter(HWND dlg, FileBox* f, const std::string& sub) {
  if (sub == "..") {
    std::string trimmed = f->folder.substr(0, f->folder.size() - 1);
    // From "C:\data\maps\" the last separator left is at 7, which gives "C:\data\". From "C:\"
    // only "C:" is left, with no separator, so the folder stays.
    const std::size_t sep = LastSeparator(trimmed);
    if (sep != std::string::npos) f->folder = trimmed.substr(0, sep + 1);
  } else {
    f->folder += sub + "\\";
  }
  Fill(dlg, f);
}

// Takes the typed name: a pattern filters, a folder opens, a file ends the box.
void Accept(HWND dlg, FileBox* f) {
  char buf[MAX_PATH] = "";
  GetDlgItemTextA(dlg, kName, buf, sizeof buf);
  std::string name = buf;
  if (name.empty()) return;
  if (HasWildcard(name)) {
    // A typed pattern replaces that of the file type until another type is chosen.
    f->pattern = name;
    Fill(dlg, f);
    return;
  }
  // A name with a colon or a leading backslash is taken as a full path; others are relative to the
  // folder shown.
  std::string full = (name.find(':') != std::string::npos || name[0] == '\\') ? name : f->folder + name;
  DWORD attr = GetFileAttributesA(full.c_str());
  // Tested before the default extension is added, so typing the name of a folder opens it instead
  // of looking for a file with that extension.
  if (attr != INVALID_FILE_ATTRIBUTES && (attr & FILE_ATTRIBUTE_DIRECTORY)) {
    f->folder = full + "\\";
    SetDlgItemTextA(dlg, kName, "");
    Fill(dlg, f);
    return;
  }
  OPENFILENAMEA* o = f->ofn;
  const std::size_t sep = LastSeparator(full);
  const std::string title = sep == std::string::npos ? full : full.substr(sep + 1);
  // Looks for a dot in the file name alone, as one in a folder name says nothing about the
  // extension. "readme" with "txt" becomes "readme.txt", and the attributes are read again for the
  // new name.
  if (o->lpstrDefExt && *o->lpstrDefExt && title.find('.') == std::string::npos) {
    full += std::string(".") + o->lpstrDefExt;
    attr = GetFileAttributesA(full.c_str());
  }
  // Without OFN_FILEMUSTEXIST a name that does not exist is accepted. With it, the box stays open
  // after the message.
  if ((o->Flags & OFN_FILEMUSTEXIST) && attr == INVALID_FILE_ATTRIBUTES) {
    const std::string text = name + "\n" + Sj("ファイルが見つかりません。\nファイル名を確認してください。");
    char caption[128] = "";
    GetWindowTextA(dlg, caption, sizeof caption);
    MessageBoxA(dlg, text.c_str(), caption, MB_OK | MB_ICONWARNING);
    return;
  }
  // The extra 1 is for the terminating zero: a buffer of 260 bytes takes a path of up to 259.
  if (!o->lpstrFile || full.size() + 1 > o->nMaxFile) {
    LastError() = kBufferTooSmall;
    EndDialog(dlg, 0);
    return;
  }
  std::memcpy(o->lpstrFile, full.c_str(), full.size() + 1);
  const std::size_t fsep = LastSeparator(full);
  o->nFileOffset = static_cast<WORD>(fsep == std::string::npos ? 0 : fsep + 1);
  const std::size_t dot = full.rfind('.');
  // Offsets count bytes from the start of the path: "C:\data\a.bmp" gives file offset 8 and
  // extension offset 10. In "C:\v1.2\map" the dot lies before the file name, so the extension
  // offset is 0.
  o->nFileExtension = static_cast<WORD>(dot != std::string::npos && dot > o->nFileOffset ? dot + 1 : 0);
  if (o->lpstrFileTitle && o->nMaxFileTitle > 0) {
    CopyBounded(full.substr(o->nFileOffset), o->lpstrFileTitle, o->nMaxFileTitle);
  }
  // The structure counts filters from 1 and the combo box from 0; with nothing selected, -1
  // becomes 0.
  o->nFilterIndex = static_cast<DWORD>(SendDlgItemMessageA(dlg, kTypes, CB_GETCURSEL, 0, 0) + 1);
  EndDialog(dlg, 1);
}

INT_PTR CALLBACK FileProc(HWND dlg, UINT msg, WPARAM wparam, LPARAM lparam) {
  auto* f = reinterpret_cast<FileBox*>(GetWindowLongPtrA(dlg, DWLP_USER));
  switch (msg) {
    case WM_INITDIALOG: {
      SetWindowLongPtrA(dlg, DWLP_USER, lparam);
      f = reinterpret_cast<FileBox*>(lparam);
      for (const auto& [desc, pat] : f->filters) {
        SendDlgItemMessageA(dlg, kTypes, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(desc.c_str()));
      }
      // The same conversion as in GetOpenFileNameA, so the type selected here matches the pattern
      // already set there.
      const DWORD index = f->ofn->nFilterIndex ? f->ofn->nFilterIndex - 1 : 0;
      if (index < f->filters.size()) SendDlgItemMessageA(dlg, kTypes, CB_SETCURSEL, index, 0);
      // Matches the MAX_PATH buffer into which Accept reads the name.
      SendDlgItemMessageA(dlg, kName, EM_LIMITTEXT, MAX_PATH - 1, 0);
      Fill(dlg, f);
      return TRUE;
    }
    case WM_COMMAND:
      if (!f) return FALSE;
      switch (LOWORD(wparam)) {
        case kList: {
          const int i = static_cast<int>(SendDlgItemMessageA(dlg, kList, LB_GETCURSEL, 0, 0));
          if (i < 0 || i >= static_cast<int>(f->entries.size())) return TRUE;
          // A copy, because Enter refills entries while its argument still refers to this name.
          const auto entry = f->entries[static_cast<std::size_t>(i)];
          // Selecting a folder leaves the name field as it is.
          if (HIWORD(wparam) == LBN_SELCHANGE && !entry.second) SetDlgItemTextA(dlg, kName, entry.first.c_str());
          if (HIWORD(wparam) == LBN_DBLCLK) {
            if (entry.second) {
              Enter(dlg, f, entry.first);
            } else {
              // Accept reads the name field, not the list, so it relies on the selection change
              // having put the name there.
              Accept(dlg, f);
            }
          }
          return TRUE;
        }
        case kTypes:
          if (HIWORD(wparam) == CBN_SELCHANGE) {
            // With no selection, -1 turns into a huge unsigned value, fails the bound test and
            // leaves the pattern unchanged.
            const auto i = static_cast<std::size_t>(SendDlgItemMessageA(dlg, kTypes, CB_GETCURSEL, 0, 0));
            if (i < f->filters.size()) f->pattern = f->filters[i].second;
            Fill(dlg, f);
          }
          return TRUE;
        case IDOK:
          Accept(dlg, f);
          return TRUE;
        case IDCANCEL:
          EndDialog(dlg, 0);
          return TRUE;
        default:
          return FALSE;
      }
    default:
      return FALSE;
  }
}

// Keeps the trailing backslash, which Fill and Accept need because they append names directly to
// the folder.
std::string ProgramFolder() {
  char path[MAX_PATH] = "";
  GetModuleFileNameA(nullptr, path, sizeof path);
  std::string s = path;
  const std::size_t sep = LastSeparator(s);
  return sep == std::string::npos ? std::string() : s.substr(0, sep + 1);
}

}  // namespace
}  // namespace platform::ctl

namespace ctl = platform::ctl;

DWORD WINAPI CommDlgExtendedError() { return ctl::LastError(); }

BOOL WINAPI ChooseColorA(CHOOSECOLORA* cc) {
  ctl::LastError() = 0;
  if (!cc || cc->lStructSize != sizeof(CHOOSECOLORA) || !cc->lpCustColors) return FALSE;
  ctl::ColorBox box;
  box.cc = cc;
  // Clears the top byte so that the colour can equal a swatch's RGB value in the frame test.
  box.current = (cc->Flags & CC_RGBINIT) ? (cc->rgbResult & 0xFFFFFF) : RGB(0, 0, 0);
  // The caller's array must hold 16 colours.
  std::copy(cc->lpCustColors, cc->lpCustColors + 16, box.custom);
  platform::DialogTemplate t;
  t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER;
  t.cx = 204;
  t.cy = 152;
  t.caption = Sj("色の設定");
  t.items = {
      ctl::Item("STATIC", Sj("基本色"), -1, SS_LEFT, 6, 4, 100, 8),
      ctl::Item("STATIC", Sj("作成した色"), -1, SS_LEFT, 6, 90, 100, 8),
      ctl::Item("STATIC", Sj("赤:"), -1, SS_RIGHT, 126, 60, 18, 8),
      ctl::Item("EDIT", "", ctl::kRed, WS_BORDER | ES_NUMBER | WS_TABSTOP, 146, 58, 30, 12),
      ctl::Item("STATIC", Sj("緑:"), -1, SS_RIGHT, 126, 74, 18, 8),
      ctl::Item("EDIT", "", ctl::kGreen, WS_BORDER | ES_NUMBER | WS_TABSTOP, 146, 72, 30, 12),
      ctl::Item("STATIC", Sj("青:"), -1, SS_RIGHT, 126, 88, 18, 8),
      ctl::Item("EDIT", "", ctl::kBlue, WS_BORDER | ES_NUMBER | WS_TABSTOP, 146, 86, 30, 12),
      ctl::Item("BUTTON", Sj("作成した色に追加"), ctl::kAddCustom, BS_PUSHBUTTON | WS_TABSTOP, 126, 104, 72, 14),
      ctl::Item("BUTTON", "OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 76, 132, 58, 14),
      ctl::Item("BUTTON", Sj("キャンセル"), IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 140, 132, 58, 14),
  };
  const INT_PTR r = ctl::DialogBoxIndirect(nullptr, t, cc->hwndOwner, ctl::ColorProc, reinterpret_cast<LPARAM>(&box));
  // The custom colours are kept whichever way the box closed.
  std::copy(box.custom, box.custom + 16, cc->lpCustColors);
  if (r != 1) return FALSE;
  cc->rgbResult = box.current;
  return TRUE;
}

BOOL WINAPI GetOpenFileNameA(OPENFILENAMEA* ofn) {
  ctl::LastError() = 0;
  if (!ofn || ofn->lStructSize != sizeof(OPENFILENAMEA)) return FALSE;
  ctl::FileBox box;
  box.ofn = ofn;
  // The filter string is a run of description and pattern pairs, each part ending in a zero,
  // closed by an empty description: "Text\0*.txt\0All\0*.*\0\0" gives two pairs.
  for (const char* p = ofn->lpstrFilter; p && *p;) {
    const std::string desc = p;
    p += desc.size() + 1;
    const std::string pat = p;
    p += pat.size() + 1;
    box.filters.emplace_back(desc, pat);
  }
  const DWORD index = ofn->nFilterIndex ? ofn->nFilterIndex - 1 : 0;
  if (index < box.filters.size()) box.pattern = box.filters[index].second;
  std::string initial_name;
  const std::string given = ofn->lpstrFile ? ofn->lpstrFile : "";
  const std::size_t sep = ctl::LastSeparator(given);
  // A folder in lpstrFile wins over lpstrInitialDir, and the program's own folder is the last
  // choice.
  if (sep != std::string::npos) {
    box.folder = given.substr(0, sep + 1);
    initial_name = given.substr(sep + 1);
  } else {
    initial_name = given;
    if (ofn->lpstrInitialDir && *ofn->lpstrInitialDir) {
      box.folder = ofn->lpstrInitialDir;
      if (box.folder.back() != '\\') box.folder += '\\';
    } else {
      box.folder = ctl::ProgramFolder();
    }
  }
  // Comes after the filter's pattern was set, so a wildcard passed in lpstrFile overrides it for
  // the first listing.
  if (ctl::HasWildcard(initial_name)) box.pattern = initial_name;
  platform::DialogTemplate t;
  t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER;
  t.cx = 220;
  t.cy = 170;
  t.caption = ofn->lpstrTitle && *ofn->lpstrTitle ? ofn->lpstrTitle : Sj("ファイルを開く");
  t.items = {
      ctl::Item("STATIC", "", ctl::kFolder, SS_LEFT | SS_NOPREFIX, 6, 4, 208, 10),
      ctl::Item("EDIT", initial_name.c_str(), ctl::kName, WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP, 52, 116, 162, 12),
      ctl::Item("LISTBOX", "", ctl::kList, LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP, 6, 16, 208, 96),
      ctl::Item("STATIC", Sj("ファイル名:"), -1, SS_LEFT, 6, 118, 44, 10),
      ctl::Item("STATIC", Sj("種類:"), -1, SS_LEFT, 6, 134, 44, 10),
      ctl::Item("COMBOBOX", "", ctl::kTypes, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 52, 132, 162, 80),
      ctl::Item("BUTTON", Sj("開く"), IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 108, 150, 50, 14),
      ctl::Item("BUTTON", Sj("キャンセル"), IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 164, 150, 50, 14),
  };
  return ctl::DialogBoxIndirect(nullptr, t, ofn->hwndOwner, ctl::FileProc, reinterpret_cast<LPARAM>(&box)) == 1 ? TRUE
                                                                                                                 : FALSE;
}
