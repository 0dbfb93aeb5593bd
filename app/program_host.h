// The program's screen host: screens open, raise and close one another
// through the screen registry, their scene requests go to the sequencer,
// music and the message window go through the call table (so the
// sequencer's recording doubles see them too).
#pragma once

#include "app/shell/screen_host.h"

ScreenHost& Program_ScreenHost();
