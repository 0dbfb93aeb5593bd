// The chat window of the peer link ("VS_ChatWindow"), one per side: the
// log, the input box, 送信, the two colour buttons and 終了. Enter in the
// input box sends the line unless an input-method composition is open.
#pragma once

#include <cstdint>

#include "platform/win_types.h"

constexpr const char* PEER_CHAT_CLASS = "VS_ChatWindow";

enum PeerChatControl : int {
  PEER_CHAT_LOG = 400,
  PEER_CHAT_INPUT = 401,
  PEER_CHAT_SEND = 402,
  PEER_CHAT_NAME_COLOUR = 403,
  PEER_CHAT_TEXT_COLOUR = 404,
  PEER_CHAT_END = 405,
};

constexpr int PEER_CHAT_MIN_WIDTH = 480;
constexpr int PEER_CHAT_MIN_HEIGHT = 200;

// Opens the side's window (client 1, host 0); true when it exists.
bool PeerChat_Create(int client);
// Destroys the window, pumps until it is gone and unregisters the class.
void PeerChat_Close();
HWND PeerChat_Window();

// The typed line: at most 239 bytes, without a dangling lead byte, the box
// cleared. False (and nothing cleared) when the box is empty.
bool PeerChat_TakeInput(char* out, std::size_t size);
void PeerChat_EnableSend(bool on);
// One line of the log: " name >" then " text" and the stamp "　[MM-DD hh:mm]".
void VsChat_AppendLine(const char* name, const char* text, std::uint32_t name_colour, std::uint32_t text_colour,
                       std::uint32_t date_code, std::uint32_t seconds);
// The log's text (tests).
int PeerChat_LogText(char* out, int size);
