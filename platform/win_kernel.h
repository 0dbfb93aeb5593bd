#pragma once
#include "platform/win_types.h"
// KERNEL32 and friends: files, paths, memory, modules, errors, registry, processes, multimedia timers.
