// The program's side of the title screens' calls (screens/title/
// title_open.h): the screens they open into their holders, and the
// session steps of the sequencer.
#pragma once

#include "screens/title/title_open.h"

// The calls, for Title_InstallShell at start-up.
const TitleShell* Program_TitleShell();
