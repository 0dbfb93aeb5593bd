// Checks of received messages, one per message kind, that run before any
// handler reads a byte of them, and the bounded readers of what they let
// through. A message that fails its check is dropped unread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "net/wire/codec.h"

// A lobby reply the client may hand to its handler: a known code whose
// payload holds everything the handler reads for its result.
bool NetCheck_LobbyReply(const NetMessage& m);

// Rows of a CCR_ROOMINFO that may be read: the count word clamped to
// min(16, (length - 4) / 48); 0 when not even the count word came.
int NetRead_RoomCount(const NetMessage& m);
// Records of a CCR_LIST that may be read: the count clamped to
// min(128, length / 253).
int NetRead_ListCount(const NetMessage& m);
// Items of a CCR_LOG that may be read: the count clamped to length / 308.
int NetRead_LogCount(const NetMessage& m);
// The refusal text of a CCR_LOGIN with result -1, bounded by the payload and
// by `size`, always terminated.
void NetRead_LoginText(const NetMessage& m, char* out, std::size_t size);
// A text field copied with its field's bound and always terminated (out
// holds field + 1 bytes).
void NetRead_Text(const char* field, std::size_t field_size, char* out);

// A peer command the side may hand to its handler (the host receives 11, 13,
// 22, 23, 24; the client 51, 53, 62, 63, 64).
bool NetCheck_PeerCommand(const NetMessage& m, bool host_side);
// A peer packet type with its exact total length: 3 with 58,985, 4 with 8,
// 5 with 512, 6 with 10.
bool NetCheck_PeerPacket(std::uint32_t type, std::uint32_t total);
// Order commands 0-15, 30-54 and 60-77.
bool NetCheck_Order(const OrderCommand& c);
// A tactics block: a known sub-code with its arguments in range.
bool NetCheck_Tactics(const TacticsBlock& t);
// A sync block of kind 1 or 2.
bool NetCheck_Sync(const SyncBlock& s);
// The answer of a sync block: 1 only for the byte 1, anything else 0.
int NetRead_SyncAnswer(const SyncBlock& s);

// Reassembly of one incoming peer packet from its data chunks. A chunk is
// taken only when it fits: the first chunk (flag 1) names a valid type and
// total and starts a transfer; every chunk carries the transfer's type and
// total, a length equal to its payload and no more than is missing. Any
// other chunk drops the transfer in progress.
struct PeerTransfer {
  std::vector<std::uint8_t> buffer;  // the packet, `total` bytes
  std::uint16_t type = 0;
  std::uint32_t total = 0;
  std::uint32_t written = 0;
  bool active = false;
};

enum class PeerFeed { Incomplete, Complete, Rejected };

// Feeds one received data message. On Complete the packet lies in
// t.buffer (t.total bytes, type t.type) and the transfer is idle again.
PeerFeed PeerTransfer_Feed(PeerTransfer& t, const NetMessage& m);
