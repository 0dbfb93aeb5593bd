// Entry points of the network mode that are not built yet.
#pragma once

#include "net/peer_link.h"
#include "platform/win_types.h"

// The start-up sequence (information query, lobby connection, login, room):
// refused until the lobby client exists.
bool Net_Login();
void Lobby_DispatchRequest(UINT msg, WPARAM wparam, LPARAM lparam);
