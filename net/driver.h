// The network mode's start-up: the own address, the user box (or the
// direct-connection box), the information query, the lobby connection,
// the login and the room choice that ends with the user in a room.
#pragma once

#include "net/lobby_client.h"

// The start-up sequence (message 1025). True when the user is in a room
// with the chat window open, when the direct-connection box was confirmed,
// or when a record exchange finished; false when the mode is to end.
bool Net_Login();
// Connects the lobby socket to the chat server. True when connected or when
// the wait box's Cancel was pressed (the caller looks).
bool Lobby_Connect();
// The room choice again after a cancelled wait for an opponent; ends the
// mode when the user cancels it. True with the chat window open.
bool Lobby_RoomLoop();
// The lobby client's view onto the chat window and the member boxes.
LobbyView Lobby_ChatView();
