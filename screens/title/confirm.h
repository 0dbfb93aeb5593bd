// The two questions of the system menu and the top menu: end the program,
// or go back to the title. Each shows its question in the message window
// with OK and Cancel; the owner (the internet-mode loop window) gets the
// reply with the reply id 1450 (end) or 1440 (title) and acts on it.
#pragma once

#include "platform/win_types.h"

// The question's text in CP932.
const char* Confirm_ExitText();
const char* Confirm_BackToTitleText();

void Sys_ConfirmExit(HWND owner);
void Sys_ConfirmBackToTitle(HWND owner);
