// The stream bytes of the builders: sizes, header words and the chunking of
// peer packets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "net/wire/codec.h"

namespace {

// Every field of the member record at its offset.
static_assert(offsetof(NetUserRecord, handle_name) == 4 && offsetof(NetUserRecord, director_name) == 20 &&
              offsetof(NetUserRecord, school_name) == 36 && offsetof(NetUserRecord, prefecture) == 52 &&
              offsetof(NetUserRecord, school_value) == 53 && offsetof(NetUserRecord, wins) == 57 &&
              offsetof(NetUserRecord, losses) == 61 && offsetof(NetUserRecord, draws) == 65 &&
              offsetof(NetUserRecord, version) == 69 && offsetof(NetUserRecord, team_grades) == 73 &&
              offsetof(NetUserRecord, face_parts) == 105 && offsetof(NetUserRecord, face_kind) == 129 &&
              offsetof(NetUserRecord, face_female) == 133 && offsetof(NetUserRecord, name_colour) == 137 &&
              offsetof(NetUserRecord, text_colour) == 141 && offsetof(NetUserRecord, third_colour) == 145 &&
              offsetof(NetUserRecord, address) == 149 && offsetof(NetUserRecord, listen_port) == 153 &&
              offsetof(NetUserRecord, last_send_date) == 157 && offsetof(NetUserRecord, last_send_seconds) == 161 &&
              offsetof(NetUserRecord, reserved_165) == 165 && offsetof(NetUserRecord, list_index) == 249);
// The text field takes 256 bytes, from 44 to 299, and 8 reserved bytes complete the 308.
static_assert(offsetof(ChatMessage, handle_name) == 28 && offsetof(ChatMessage, text) == 44 &&
              offsetof(ChatMessage, reserved_300) == 300 && sizeof(ChatMessage) == 308);
static_assert(offsetof(RoomEntry, name) == 16 && sizeof(RoomEntry) == 48);
static_assert(offsetof(NetHeader, sender) == 20 && offsetof(NetHeader, check_value) == 32 && sizeof(NetHeader) == 64);
// The seed is the last four bytes of the team data, which makes 58985 in all. The login payload is
// the 253 byte member record followed by 1320 bytes of book.
static_assert(offsetof(PeerTeamData, seed) == 58981 && sizeof(LoginPayload) == 1573);

// The buffer is sized for the largest message before writing and then cut to the count the writer
// returns.
std::vector<std::uint8_t> Wire(const NetMessage& m) {
  std::vector<std::uint8_t> out(NET_FRAME_BYTES + NET_MAX_PAYLOAD);
  out.resize(NetMsg_Write(m, out.data()));
  return out;
}

// The vector must hold at least n bytes, otherwise the start iterator would lie before its
// beginning.
std::vector<std::uint8_t> Tail(const std::vector<std::uint8_t>& v, std::size_t n) {
  return {v.end() - static_cast<long>(n), v.end()};
}

// The first word is a distinctive value because it later has to turn up as the sender in the
// header. Zeroing the record first keeps the bytes after the short name defined for the memcmp.
NetUserRecord Own() {
  NetUserRecord r{};
  r.reserved_0 = 0xA1B2C3D4u;
  std::strcpy(r.handle_name, "taro");
  r.address = 0x0700000Au;
  r.listen_port = 9107;
  return r;
}

TEST(WireCodec, RoomCarriesTheRecordThenTheChoice) {
  auto m = std::make_unique<NetMessage>();
  std::memset(m.get(), 0xEE, sizeof *m);  // stale bytes of an earlier message
  const NetUserRecord own = Own();
  Lobby_BuildRoom(*m, own, 3);
  const auto w = Wire(*m);
  // The stream is a 64 byte header, a 4 byte length and the payload, here a 253 byte record plus a
  // 4 byte choice. The length 257 is 0x0101, hence the little-endian bytes 1, 1, 0, 0 further
  // down.
  ASSERT_EQ(w.size(), 64u + 4 + 257);
  EXPECT_EQ(std::vector<std::uint8_t>(w.begin(), w.begin() + 4), (std::vector<std::uint8_t>{12, 0, 0, 0}));
  EXPECT_EQ(std::vector<std::uint8_t>(w.begin() + 64, w.begin() + 68), (std::vector<std::uint8_t>{1, 1, 0, 0}));
  EXPECT_EQ(std::memcmp(w.data() + 68, &own, 253), 0);
  EXPECT_EQ(Tail(w, 4), (std::vector<std::uint8_t>{3, 0, 0, 0}));
  // The header is cleared: no stale byte goes out, the sender word is set
  // when the message is sent.
  EXPECT_EQ(std::count(w.begin() + 4, w.begin() + 64, 0), 60);
  NetMsg_SetSender(*m, own);
  EXPECT_EQ(m->header.sender, 0xA1B2C3D4u);

  // A choice of -1 goes out as four 0xFF bytes, and leaving a room sends the same value under its
  // own code.
  Lobby_BuildRoom(*m, own, -1);
  EXPECT_EQ(Tail(Wire(*m), 4), (std::vector<std::uint8_t>{0xFF, 0xFF, 0xFF, 0xFF}));
  Lobby_BuildRoomOut(*m, own);
  EXPECT_EQ(m->header.code, CC_ROOMOUT);
  EXPECT_EQ(Tail(Wire(*m), 4), (std::vector<std::uint8_t>{0xFF, 0xFF, 0xFF, 0xFF}));
}

TEST(WireCodec, StandbyIs84BytesWithSixteenUnreadZeros) {
  auto m = std::make_unique<NetMessage>();
  std::memset(m.get(), 0xEE, sizeof *m);
  Lobby_BuildStandby(*m);
  // The 84 bytes are 64 of header, 4 of length and 16 of payload. Because the message was filled
  // with 0xEE, the comparison also proves that the builder clears the payload it sends.
  std::vector<std::uint8_t> want(84, 0);
  want[0] = 0x0a;
  want[64] = 0x10;
  EXPECT_EQ(Wire(*m), want);
}

TEST(WireCodec, RequestSizesAndHeaderWords) {
  auto m = std::make_unique<NetMessage>();
  LoginPayload login{};
  login.user = Own();
  // The last byte of the book must land at 253 + 1319 = 1572, the last byte of the payload.
  login.book[1319] = 7;
  Lobby_BuildLogin(*m, login);
  EXPECT_EQ(m->header.code, CC_LOGIN);
  EXPECT_EQ(m->length, 1573u);
  EXPECT_EQ(m->payload[1572], 7);

  Lobby_BuildLog(*m, 1);
  EXPECT_EQ(m->header.param, 128);
  EXPECT_EQ(m->length, 16u);
  // Only an argument of 1 asks for 128; both 0 and 2 fall back to 20.
  Lobby_BuildLog(*m, 0);
  EXPECT_EQ(m->header.param, 20);
  Lobby_BuildLog(*m, 2);
  EXPECT_EQ(m->header.param, 20);

  Lobby_BuildMemberList(*m, 5);
  EXPECT_EQ(m->header.code, CC_LIST);
  EXPECT_EQ(m->header.param, 5);

  char text[300];
  // The source is longer than the 256 byte field, so the copy must stop at payload byte 299. The
  // zero at 300 shows that the reserved bytes after it are not overwritten.
  std::memset(text, 'x', sizeof text);  // no terminator inside the field
  Lobby_BuildToMember(*m, CC_MSGSEND, 11, 22, text);
  EXPECT_EQ(m->length, 308u);
  EXPECT_EQ(m->header.word8, 11u);
  EXPECT_EQ(m->header.word12, 22u);
  EXPECT_EQ(m->payload[44], 'x');
  EXPECT_EQ(m->payload[299], 'x');
  EXPECT_EQ(m->payload[300], 0);

  Lobby_BuildVsReply(*m, VS_ANSWER_ACCEPT, 11, 22, "");
  EXPECT_EQ(m->header.code, CC_VSREQRECV);
  EXPECT_EQ(m->header.param, 3);

  Lobby_BuildVsServerReady(*m, 11, 22);
  EXPECT_EQ(m->header.code, CC_VSSERVERREADY);
  EXPECT_EQ(m->length, 16u);
}

TEST(WireCodec, PeerBlocks) {
  // Both words are little-endian, so 33 becomes 0x21 followed by three zeros.
  const OrderCommand c = Peer_MakeOrder(33, 5);
  const std::uint8_t want[8] = {0x21, 0, 0, 0, 5, 0, 0, 0};
  EXPECT_EQ(std::memcmp(&c, want, 8), 0);
  const OrderCommand neg = Peer_MakeOrder(-1, 0);
  EXPECT_EQ(neg.command, -1);  // sign-extended

  const SyncBlock q = Peer_MakeSyncQuery();
  // A query is kind 1 with the answer byte at -1, an answer is kind 2 with 1 for yes. The unlisted
  // array elements are zero, so the remaining eight bytes are checked as well.
  const std::uint8_t query[10] = {0x01, 0xFF};
  EXPECT_EQ(std::memcmp(&q, query, 10), 0);
  const SyncBlock a = Peer_MakeSyncAnswer(true);
  const std::uint8_t answer[10] = {0x02, 0x01};
  EXPECT_EQ(std::memcmp(&a, answer, 10), 0);

  auto m = std::make_unique<NetMessage>();
  Peer_BuildControl(*m, CC_VSCONTROL, 80);
  EXPECT_EQ(m->header.param, 1);
  // The control value travels in the header, and the payload keeps the 16 byte size of the other
  // short requests.
  EXPECT_EQ(m->header.control, 80u);
  EXPECT_EQ(m->length, 16u);
}

TEST(WireCodec, TeamDataGoesInSixChunks) {
  std::vector<std::uint8_t> team(sizeof(PeerTeamData));
  // The pattern repeats every 256 bytes and 10000 is not a multiple of that, so a chunk copied
  // from another chunk's offset would not match.
  for (std::size_t i = 0; i < team.size(); ++i) team[i] = static_cast<std::uint8_t>(i * 7);
  auto m = std::make_unique<NetMessage>();
  std::vector<std::int32_t> flags;
  std::vector<std::uint32_t> lengths;
  std::vector<std::uint8_t> joined;
  // The builder returns 0 once the offset reaches the total, which ends the loop. Each step
  // advances by the length actually built, so the sixth chunk is 58985 - 50000 = 8985 bytes.
  for (std::uint32_t off = 0;;) {
    const std::uint32_t n = Peer_BuildDataChunk(*m, CC_VSDATA, PEER_TYPE_TEAM, team.data(), 58985, off, 0x1234);
    if (n == 0) break;
    EXPECT_EQ(m->header.code, CC_VSDATA);
    EXPECT_EQ(m->header.param, 3);
    EXPECT_EQ(m->header.word8, 58985u);
    EXPECT_EQ(m->header.word12, n);
    EXPECT_EQ(m->header.check_value, 0u);  // only sync packets carry it
    flags.push_back(m->header.word16);
    lengths.push_back(n);
    joined.insert(joined.end(), m->payload, m->payload + n);
    off += n;
  }
  EXPECT_EQ(flags, (std::vector<std::int32_t>{1, 0, 0, 0, 0, 2}));
  EXPECT_EQ(lengths, (std::vector<std::uint32_t>{10000, 10000, 10000, 10000, 10000, 8985}));
  EXPECT_EQ(joined, team);

  const SyncBlock q = Peer_MakeSyncQuery();
  EXPECT_EQ(Peer_BuildDataChunk(*m, CCR_VSDATA, PEER_TYPE_SYNC, reinterpret_cast<const std::uint8_t*>(&q), 10, 0,
                                0xCAFEF00Du),
            10u);
  // A block that fits in one chunk is both first and last, so flags 1 and 2 are combined to 3.
  EXPECT_EQ(m->header.word16, 3);
  EXPECT_EQ(m->header.check_value, 0xCAFEF00Du);
}

TEST(WireCodec, StreamReadTakesWholeMessagesOnly) {
  auto m = std::make_unique<NetMessage>();
  auto back = std::make_unique<NetMessage>();
  Lobby_BuildMemberList(*m, 9);
  const auto w = Wire(*m);
  // With one byte missing the reader returns 0, meaning that more data is needed. A whole message
  // returns the number of bytes used, so a caller can advance in the stream by it.
  EXPECT_EQ(NetMsg_Read(w.data(), w.size() - 1, *back), 0);
  EXPECT_EQ(NetMsg_Read(w.data(), w.size(), *back), static_cast<long>(w.size()));
  EXPECT_EQ(back->header.param, 9);
  auto bad = w;
  const std::uint32_t too_long = 10001;
  // The length word follows the 64 byte header. A value over the limit gives -1 and not 0,
  // although fewer bytes than claimed are present, so a stream with a bad length does not wait for
  // data forever.
  std::memcpy(bad.data() + 64, &too_long, 4);
  EXPECT_EQ(NetMsg_Read(bad.data(), bad.size(), *back), -1);
}

}  // namespace
