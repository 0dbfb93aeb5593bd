/*
 * Finds the program registered for HTML pages and starts it on the game's help page.
 * Help_FindBrowser reads the open command from the registry, has Help_SplitOpenCommand cut it into
 * program and folder, and keeps both in HelpBrowser. Help_Open works from that record and returns
 * at once unless found is 1, so the lookup has to run first.
 */
#include "screens/help.h"

#include <cstdio>
#include <cstring>

#include "media/path_util.h"
#include "platform/cp932.h"
#include "platform/win_event.h"

HelpBrowserRecord HelpBrowser;
char HelpPageName[64] = {};

namespace {

// The default value of a key of HKEY_LOCAL_MACHINE, terminated; false when
// the key or its value cannot be read.
bool ReadDefaultValue(const char* key_path, char* out, DWORD size) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, key_path, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  DWORD type = 0;
  DWORD got = size;
  const LSTATUS status = RegQueryValueExA(key, nullptr, nullptr, &type, reinterpret_cast<LPBYTE>(out), &got);
  RegCloseKey(key);
  if (status != ERROR_SUCCESS || got == 0) return false;
  // A registry string may be stored without its closing zero, so one is set after the bytes read,
  // or over the last byte when the value fills the buffer.
  out[got < size ? got : size - 1] = 0;
  return true;
}

// The open command of one page extension, or false.
bool FindOpenCommand(const char* extension, char* command) {
  // Takes two lookups: the extension's default value names a document class, and that class's
  // shell\open\command key holds the command. The output must hold MAX_PATH bytes.
  char key[MAX_PATH];
  std::snprintf(key, sizeof key, "SOFTWARE\\Classes\\%s", extension);
  char document_class[MAX_PATH];
  if (!ReadDefaultValue(key, document_class, sizeof document_class)) return false;
  // snprintf returns the length it wanted, so a result of the buffer's size or more means the key
  // was cut and would name the wrong place.
  if (std::snprintf(key, sizeof key, "SOFTWARE\\Classes\\%s\\shell\\open\\command", document_class) >=
      static_cast<int>(sizeof key)) {
    return false;
  }
  return ReadDefaultValue(key, command, MAX_PATH);
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

// The command "C:\Web\view.exe" "%1", quotes included, gives the program C:\Web\view.exe and the
// folder C:\Web.
void Help_SplitOpenCommand(const char* command, char* program, char* folder) {
  // Quotes and blanks before the program's name go (every byte below 'A';
  // the lead bytes of double-byte characters are above it).
  const unsigned char* p = reinterpret_cast<const unsigned char*>(command);
  while (*p != 0 && *p < 'A') ++p;
  std::snprintf(program, MAX_PATH, "%s", reinterpret_cast<const char*>(p));

  // The arguments after the program's ".exe" go.
  for (char* c = program; c[0] != 0 && c[1] != 0 && c[2] != 0; ++c) {
    if (Lower(c[0]) == 'e' && Lower(c[1]) == 'x' && Lower(c[2]) == 'e') {
      c[3] = 0;
      break;
    }
  }

  std::snprintf(folder, MAX_PATH, "%s", program);
  char* last = nullptr;
  for (char* c = folder; *c != 0; ++c) {
    // The second byte of a double-byte character can equal the backslash, so both bytes are
    // stepped over together.
    if (cp932::IsLeadByte(static_cast<unsigned char>(*c)) && c[1] != 0) {
      ++c;
    } else if (*c == '\\') {
      last = c;
    }
  }
  if (last) {
    *last = 0;
  } else {
    folder[0] = 0;
  }
}

void Help_FindBrowser() {
  // Cleared first, so a failed lookup leaves Help_Open switched off.
  HelpBrowser.found = 0;
  char command[MAX_PATH];
  if (!FindOpenCommand(".htm", command) && !FindOpenCommand(".html", command)) return;
  Help_SplitOpenCommand(command, HelpBrowser.program, HelpBrowser.folder);
  HelpBrowser.found = 1;
}

void Help_Open() {
  if (HelpBrowser.found != 1) return;
  char command_line[2 * MAX_PATH];
  // The program is passed separately, and the leading blank keeps the page's path from being read
  // as the program name. GameDirectory is joined without a separator, so it must end in a
  // backslash.
  std::snprintf(command_line, sizeof command_line, " %shelp\\index.htm", GameDirectory);
  const char* folder = HelpBrowser.folder[0] != 0 ? HelpBrowser.folder : nullptr;
  if (folder) SetCurrentDirectoryA(folder);
  HelpBrowser.startup = STARTUPINFOA{};
  HelpBrowser.startup.cb = sizeof HelpBrowser.startup;
  PROCESS_INFORMATION started{};
  if (CreateProcessA(HelpBrowser.program, command_line, nullptr, nullptr, FALSE, 0, nullptr, folder,
                     &HelpBrowser.startup, &started)) {
    // Only the last start is kept.
    if (HelpBrowser.process.hProcess) CloseHandle(HelpBrowser.process.hProcess);
    // Both handles of the earlier start are closed before the record is overwritten, or they would
    // leak.
    if (HelpBrowser.process.hThread) CloseHandle(HelpBrowser.process.hThread);
    HelpBrowser.process = started;
    WaitForInputIdle(started.hProcess, INFINITE);
  }
  // Runs after a failed start as well, so the browser's folder does not stay the current
  // directory.
  SetCurrentDirectoryA(GameDirectory);
}
