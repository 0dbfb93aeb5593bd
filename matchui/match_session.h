// The match window of the match in progress and the seed it starts from.
#pragma once

#include <cstdint>

#include "platform/win_types.h"

// The match window ("ZRN SIAI"), null while none is open.
extern HWND MatchWindow;
// The seed a match or a new game starts from.
extern std::uint32_t MatchSeed;
