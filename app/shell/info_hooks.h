// The information screens the shell's controls open: the player list
// grid's mini pop-up and the refresh of the player detail screen, reached
// by the grid and by the match's windows. The program binds them at
// start-up; unbound hooks do nothing.
#pragma once

#include "platform/win_types.h"

struct InfoHooks {
  // Opens or refills the mini player pop-up for a PlayerRecord.
  int (*mini_create)(const void* player) = nullptr;
  // Refreshes the open player detail screen.
  int (*data_detail_create)() = nullptr;
};

extern InfoHooks InfoShell;
