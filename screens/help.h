// The help page: the web browser registered for HTML pages is looked up once
// at start-up and started on the game folder's "help\index.htm" by the game
// menu's help command.
#pragma once

#include <cstdint>

#include "platform/win_kernel.h"

struct HelpBrowserRecord {
  std::uint8_t found = 0;  // 1 = a browser was found
  char program[MAX_PATH] = {};
  char folder[MAX_PATH] = {};
  STARTUPINFOA startup{};
  PROCESS_INFORMATION process{};
};

extern HelpBrowserRecord HelpBrowser;

// The help page that the help command opens.
extern char HelpPageName[64];

// Reads the open command of ".htm" (else ".html") pages from the registry.
void Help_FindBrowser();

// Starts the browser on the help page; nothing when none was found.
void Help_Open();

// The program path and its folder from a registered open command: leading
// quotes and blanks go, everything after the first "exe" goes, the folder
// is the path cut before its last backslash (empty without one). Both
// outputs hold MAX_PATH bytes.
void Help_SplitOpenCommand(const char* command, char* program, char* folder);
