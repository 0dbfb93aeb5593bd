// The records that cross a network link, byte for byte: the member record,
// the chat line and the room row of the lobby, the 64-byte message header of
// every framed message, and the blocks of an internet match. Every integer
// is little-endian; texts are CP932, NUL-terminated inside their field when
// shorter than it (a receiver reads them with a bound, never past the field).
#pragma once

#include <cstddef>
#include <cstdint>

#include "data/layout.h"

// --- NetUserRecord ---------------------------------------------------------------
// One member as the lobby knows it. A member's identity is the pair
// (address, listen_port); a slot of the member table is empty when its
// address is 0.
#define ZRN_NET_USER_RECORD_LAYOUT(F)                                                               \
  F(reserved_0, 0, 4, U32, "first word; copied into every sent header at +20")                      \
  F(handle_name, 4, 16, Chars<16>, "the name the user types in the user box (at most 14 bytes)")    \
  F(director_name, 20, 16, Chars<16>, "director's name")                                            \
  F(school_name, 36, 16, Chars<16>, "school name (at most 14 bytes)")                               \
  F(prefecture, 52, 1, U8, "prefecture 0-48")                                                       \
  F(school_value, 53, 4, U32, "the school's strength byte; not read by clients")                    \
  F(wins, 57, 4, U32, "wins")                                                                       \
  F(losses, 61, 4, U32, "losses")                                                                   \
  F(draws, 65, 4, U32, "draws")                                                                     \
  F(version, 69, 4, U32, "version number; 999 in this program")                                     \
  F(team_grades, 73, 32, U32s<8>, "eight team grades 0-6, the chart's axes clockwise from the top") \
  F(face_parts, 105, 24, U32s<6>, "six portrait part numbers of the director")                      \
  F(face_kind, 129, 4, U32, "portrait kind (2)")                                                    \
  F(face_female, 133, 4, U32, "portrait female flag (0)")                                           \
  F(name_colour, 137, 4, U32, "colour of the name in chat lines")                                   \
  F(text_colour, 141, 4, U32, "colour of the text in chat lines")                                   \
  F(third_colour, 145, 4, U32, "white; not read by clients")                                        \
  F(address, 149, 4, U32, "IPv4 address, network byte order: first word of the identity")           \
  F(listen_port, 153, 4, U32, "listen port: second word of the identity")                           \
  F(last_send_date, 157, 4, U32, "date code of the last message sent")                              \
  F(last_send_seconds, 161, 4, U32, "time of day of that message in seconds")                       \
  F(reserved_165, 165, 84, Bytes<84>, "zero")                                                       \
  F(list_index, 249, 4, I32, "client side: line of the member list, -1 for an empty slot")
ZRN_DEFINE_RECORD(NetUserRecord, 253, ZRN_NET_USER_RECORD_LAYOUT)

constexpr std::uint32_t NET_VERSION = 999;

// --- ChatMessage -----------------------------------------------------------------
// A chat line, a private message, a match request or one item of the log.
#define ZRN_CHAT_MESSAGE_LAYOUT(F)                                          \
  F(kind, 0, 4, U32, "53 chat line; in log items also 51 entered, 62 left") \
  F(name_colour, 4, 4, U32, "sender's name colour")                         \
  F(text_colour, 8, 4, U32, "sender's text colour")                         \
  F(date_code, 12, 4, U32, "date code stamped by the server")               \
  F(seconds, 16, 4, U32, "time of day in seconds stamped by the server")    \
  F(number, 20, 4, U32, "message number, shown in rooms of kind 1")         \
  F(reserved_24, 24, 4, U32, "")                                            \
  F(handle_name, 28, 16, Chars<16>, "sender's handle name")                 \
  F(text, 44, 256, Chars<256>, "text")                                      \
  F(reserved_300, 300, 8, Bytes<8>, "")
ZRN_DEFINE_RECORD(ChatMessage, 308, ZRN_CHAT_MESSAGE_LAYOUT)

constexpr std::uint32_t CHAT_KIND_LINE = 53;
constexpr std::uint32_t CHAT_KIND_ENTERED = 51;
constexpr std::uint32_t CHAT_KIND_LEFT = 62;

// --- RoomEntry -------------------------------------------------------------------
#define ZRN_ROOM_ENTRY_LAYOUT(F)                                         \
  F(members, 0, 4, I32, "members in the room")                           \
  F(capacity, 4, 4, I32, "member slots of the room")                     \
  F(kind, 8, 4, I32, "1 a numbered-message room, else an ordinary room") \
  F(reserved_12, 12, 4, U32, "")                                         \
  F(name, 16, 32, Chars<32>, "room name")
ZRN_DEFINE_RECORD(RoomEntry, 48, ZRN_ROOM_ENTRY_LAYOUT)

// --- NetHeader -------------------------------------------------------------------
// The head of every framed message. The words' use differs between the
// lobby link and the peer link; the names follow the lobby, the comments the
// peer link's data and control messages.
#define ZRN_NET_HEADER_LAYOUT(F)                                                                   \
  F(code, 0, 4, U32, "command code")                                                               \
  F(param, 4, 4, I32, "request parameter, reply result or count; peer: packet type, kind or side") \
  F(word8, 8, 4, U32, "first identity word; peer data: the packet's total length")                 \
  F(word12, 12, 4, U32, "second identity word; peer data: the chunk's length; log flags")          \
  F(word16, 16, 4, I32, "a port in the low 16 bits; peer data: chunk flags")                       \
  F(sender, 20, 4, U32, "first word of the sender's own member record")                            \
  F(control, 24, 4, U32, "peer control messages: the control code")                                \
  F(reserved_28, 28, 4, U32, "")                                                                   \
  F(check_value, 32, 4, U32, "peer data of type 6: the sender's random-sequence check value")      \
  F(reserved_36, 36, 28, Bytes<28>, "")
ZRN_DEFINE_RECORD(NetHeader, 64, ZRN_NET_HEADER_LAYOUT)

// --- Blocks of an internet match --------------------------------------------------
// The team data: the records in their save-file byte layouts, then the seed.
#define ZRN_PEER_TEAM_DATA_LAYOUT(F)                           \
  F(school, 0, 1198, Bytes<1198>, "SchoolRecord")              \
  F(director, 1198, 85, Bytes<85>, "DirectorRecord")           \
  F(managers, 1283, 348, Bytes<348>, "six ManagerRecords")     \
  F(players, 1631, 57350, Bytes<57350>, "fifty PlayerRecords") \
  F(seed, 58981, 4, U32, "the match seed")
ZRN_DEFINE_RECORD(PeerTeamData, 58985, ZRN_PEER_TEAM_DATA_LAYOUT)

#define ZRN_ORDER_COMMAND_LAYOUT(F)                                   \
  F(command, 0, 4, I32, "the order byte of the match, sign-extended") \
  F(step, 4, 4, I32, "the exchange step it belongs to")
ZRN_DEFINE_RECORD(OrderCommand, 8, ZRN_ORDER_COMMAND_LAYOUT)

#define ZRN_TACTICS_BLOCK_LAYOUT(F)        \
  F(code, 0, 1, U8, "sub-code")            \
  F(args, 1, 9, Bytes<9>, "its arguments") \
  F(reserved_10, 10, 502, Bytes<502>, "not read")
ZRN_DEFINE_RECORD(TacticsBlock, 512, ZRN_TACTICS_BLOCK_LAYOUT)

#define ZRN_SYNC_BLOCK_LAYOUT(F)                                        \
  F(kind, 0, 1, U8, "1 query, 2 answer")                                \
  F(answer, 1, 1, I8, "1 both sides ready, 0 not yet; -1 while asking") \
  F(reserved_2, 2, 8, Bytes<8>, "not read")
ZRN_DEFINE_RECORD(SyncBlock, 10, ZRN_SYNC_BLOCK_LAYOUT)

// The login payload: the own member record, then the internet record book.
constexpr std::size_t NET_RECORD_BOOK_BYTES = 1320;
#define ZRN_LOGIN_PAYLOAD_LAYOUT(F)                       \
  F(user, 0, 253, NetUserRecord, "the own member record") \
  F(book, 253, 1320, Bytes<1320>, "the internet record book")
ZRN_DEFINE_RECORD(LoginPayload, 1573, ZRN_LOGIN_PAYLOAD_LAYOUT)

// Packet types of the peer link and their exact lengths.
constexpr std::uint16_t PEER_TYPE_TEAM = 3;
constexpr std::uint16_t PEER_TYPE_ORDER = 4;
constexpr std::uint16_t PEER_TYPE_TACTICS = 5;
constexpr std::uint16_t PEER_TYPE_SYNC = 6;
