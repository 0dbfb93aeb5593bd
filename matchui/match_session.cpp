/*
 * Defines the shared match window handle and seed, initially null and 0.
 */
#include "matchui/match_session.h"

HWND MatchWindow = nullptr;
std::uint32_t MatchSeed = 0;
