// The checks that run before a handler reads a received message, the bounded
// readers and the reassembly of peer packets.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "match/subst/tactics_codes.h"
#include "net/wire/text.h"
#include "net/wire/validate.h"

namespace {

// The whole message is zeroed, so payload bytes a test does not write read as zero. The length is
// stored as given and never checked against the payload, which lets the tests claim lengths no
// builder would produce.
std::unique_ptr<NetMessage> Reply(std::uint32_t code, std::int32_t result, std::uint32_t length) {
  auto m = std::make_unique<NetMessage>();
  std::memset(m.get(), 0, sizeof *m);
  m->header.code = code;
  m->header.param = result;
  m->length = length;
  return m;
}

// Pairs of rows sit on either side of a limit. A login reply with result 0 needs all 1573 bytes,
// while results -1 and 7 pass with 3 and 0 bytes because no full payload is expected. A room reply
// needs its 257 bytes even with result 1. The last two rows are an unknown code and a length one
// above the 10000 byte payload limit.
TEST(WireChecks, LobbyReplyLengths) {
  struct Case {
    std::uint32_t code;
    std::int32_t result;
    std::uint32_t length;
    bool ok;
  } cases[] = {
      {CCR_LOGIN, 0, 1573, true},    {CCR_LOGIN, 0, 1572, false},   {CCR_LOGIN, -1, 3, true},
      {CCR_LOGIN, 7, 0, true},       {CCR_ROOM, 0, 257, true},      {CCR_ROOM, 1, 256, false},
      {CCR_CHATMSG, 0, 308, true},   {CCR_CHATMSG, 0, 307, false},  {CCR_MSGRECV, 2, 307, false},
      {CCR_VSREQRECV, 2, 308, true}, {CCR_VSREQRECV, 3, 16, false}, {CCR_STANDBY, 0, 16, true},
      {CCR_ROOMINFO, 0, 0, true},    {CCR_LIST, 40, 16, true},      {99, 0, 16, false},
      {CCR_LOG, 0, 10001, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NetCheck_LobbyReply(*Reply(c.code, c.result, c.length)), c.ok)
        << c.code << "/" << c.result << " length " << c.length;
  }
}

// The readable count is the smallest of the count sent, the fixed maximum and the whole entries
// that arrived. With a room count of 5 and 147 bytes, 143 remain after the count word, which hold
// two entries of 48 and a partial third, so 2 is expected. A list count of 200 in 10000 bytes
// gives 39, since a fortieth record of 253 would need 10120.
TEST(WireChecks, CountsAreClampedToWhatCame) {
  struct Case {
    std::uint32_t code;
    std::int32_t count;  // header count, or the room count word
    std::uint32_t length;
    int readable;
  } cases[] = {
      {CCR_ROOMINFO, 3, 4 + 3 * 48, 3},
      {CCR_ROOMINFO, 20, 4 + 20 * 48, 16},
      {CCR_ROOMINFO, 5, 4 + 2 * 48 + 47, 2},
      {CCR_ROOMINFO, -4, 100, 0},
      {CCR_ROOMINFO, 5, 3, 0},
      {CCR_LIST, 39, 39 * 253, 39},
      {CCR_LIST, 200, 10000, 39},
      {CCR_LIST, -1, 253, 0},
      {CCR_LOG, 32, 32 * 308, 32},
      {CCR_LOG, 5, 4 * 308 + 307, 4},
  };
  for (const Case& c : cases) {
    auto m = Reply(c.code, c.code == CCR_ROOMINFO ? 0 : c.count, c.length);
    // Room info carries its count in the first four payload bytes, the other two in the header
    // parameter. In the row of length 3 the word is written in full but counts as not received, so
    // the result must be 0.
    if (c.code == CCR_ROOMINFO) std::memcpy(m->payload, &c.count, 4);
    const int got = c.code == CCR_ROOMINFO ? NetRead_RoomCount(*m)
                    : c.code == CCR_LIST   ? NetRead_ListCount(*m)
                                           : NetRead_LogCount(*m);
    EXPECT_EQ(got, c.readable) << c.code << " count " << c.count << " length " << c.length;
  }
}

TEST(WireChecks, TextsAreReadWithTheirBound) {
  auto m = Reply(CCR_LOGIN, -1, 5);
  // Nine bytes are stored but the length says five, so any of "dXYZ" in the result would show a
  // read beyond what was received.
  std::memcpy(m->payload, "closedXYZ", 9);  // no terminator within the length
  char text[64];
  NetRead_LoginText(*m, text, sizeof text);
  EXPECT_STREQ(text, "close");
  // A size of 3 leaves room for two characters and the terminator.
  NetRead_LoginText(*m, text, 3);
  EXPECT_STREQ(text, "cl");

  ChatMessage line;
  // The 16 byte name has no terminator and the field after it holds the same letter, so the read
  // has to stop by the field size. The target has 17 bytes to hold a full name and its zero.
  std::memset(&line, 'a', sizeof line);
  char name[17];
  NetRead_Text(line.handle_name, sizeof line.handle_name, name);
  EXPECT_EQ(std::string(name), std::string(16, 'a'));
}

// Each type has one exact length, so one byte less is refused just like a type outside 3 to 6. The
// 58985 bytes of type 3 are the size of the team data block.
TEST(WireChecks, PeerPacketTypesAndLengths) {
  EXPECT_TRUE(NetCheck_PeerPacket(3, 58985));
  EXPECT_TRUE(NetCheck_PeerPacket(4, 8));
  EXPECT_TRUE(NetCheck_PeerPacket(5, 512));
  EXPECT_TRUE(NetCheck_PeerPacket(6, 10));
  EXPECT_FALSE(NetCheck_PeerPacket(3, 58984));
  EXPECT_FALSE(NetCheck_PeerPacket(6, 8));
  EXPECT_FALSE(NetCheck_PeerPacket(2, 8));
  EXPECT_FALSE(NetCheck_PeerPacket(7, 10));
}

TEST(WireChecks, OrderCommands) {
  // The loop runs past both ends and through the gaps, so 16 to 29 and 55 to 59 must be refused
  // along with -2, -1 and 78 to 80.
  for (int v = -2; v <= 80; ++v) {
    const bool ok = (v >= 0 && v <= 15) || (v >= 30 && v <= 54) || (v >= 60 && v <= 77);
    OrderCommand c{};
    c.command = v;
    EXPECT_EQ(NetCheck_Order(c), ok) << v;
  }
}

// Fills the block from its first byte and leaves the rest zero. The list must not be longer than
// the block, as nothing here checks it. A 255 stands for -1 in a signed byte.
TacticsBlock Tactics(std::initializer_list<int> bytes) {
  TacticsBlock t{};
  std::uint8_t* p = reinterpret_cast<std::uint8_t*>(&t);
  for (int b : bytes) *p++ = static_cast<std::uint8_t>(b);
  return t;
}

TEST(WireChecks, TacticsArguments) {
  struct Case {
    TacticsBlock block;
    bool ok;
    const char* what;
  } cases[] = {
      {Tactics({1}), true, "request"},
      {Tactics({33}), true, "grant"},
      {Tactics({kTacticsCancelled}), true, "closed"},
      {Tactics({4}), false, "unknown"},
      {Tactics({kTacticsPinchHitter, 49}), true, "hitter 49"},
      {Tactics({kTacticsPinchHitter, 50}), false, "hitter 50"},
      {Tactics({kTacticsPinchHitter, 255}), false, "hitter -1"},
      {Tactics({kTacticsPinchRunner, 255, 255}), true, "no runner applied"},
      {Tactics({kTacticsPinchRunner, 2, 13}), true, "runner"},
      {Tactics({kTacticsPinchRunner, 1, 11, kTacticsPinchRunner, 3, 13}), true, "two runners"},
      {Tactics({kTacticsPinchRunner, 0, 13}), false, "base 0"},
      {Tactics({kTacticsPinchRunner, 4, 13}), false, "base 4"},
      {Tactics({kTacticsPinchRunner, 255, 3}), false, "half a none"},
      {Tactics({kTacticsPinchRunner, 2, 50}), false, "player 50"},
      {Tactics({kTacticsPinchRunner, 1, 11, kTacticsPinchRunner, 3, 60}), false, "second block bad"},
      {Tactics({kTacticsPinchRunner, 1, 11, 7, 3, 13}), false, "stray code"},
      {Tactics({kTacticsPitcherChange, 0, 1, 2, 3, 4, 5, 6, 7, 49}), true, "pitcher change"},
      {Tactics({kTacticsDefenceChange, 0, 1, 2, 3, 4, 5, 6, 7, 50}), false, "defence change 50"},
      {Tactics({kTacticsDefenceChange, 0, 1, 2, 3, 255, 5, 6, 7, 8}), false, "defence change -1"},
  };
  // A runner block is a code, a base from 1 to 3 and a player up to 49, and a second one may
  // follow at byte 3. The pair 255, 255 means no runner, but 255 beside a real player is refused.
  for (const Case& c : cases) EXPECT_EQ(NetCheck_Tactics(c.block), c.ok) << c.what;
}

TEST(WireChecks, SyncKindsAndAnswers) {
  SyncBlock s{};
  for (int kind = 0; kind < 4; ++kind) {
    s.kind = static_cast<std::uint8_t>(kind);
    EXPECT_EQ(NetCheck_Sync(s), kind == 1 || kind == 2);
  }
  // Only 1 counts as yes. The -1 that a query carries in this byte reads as 0, like any other
  // value.
  for (int a : {-1, 0, 1, 2, 127}) {
    s.answer = static_cast<std::int8_t>(a);
    EXPECT_EQ(NetRead_SyncAnswer(s), a == 1 ? 1 : 0) << a;
  }
}

// The flag selects which side's commands are accepted: the same 253 byte login passes with true
// and fails with false, and the reply code passes with false.
TEST(WireChecks, PeerCommandsBySide) {
  auto m = Reply(CC_LOGIN, 0, 253);
  EXPECT_TRUE(NetCheck_PeerCommand(*m, true));
  EXPECT_FALSE(NetCheck_PeerCommand(*m, false));
  m->header.code = CCR_VSLOGIN;
  EXPECT_TRUE(NetCheck_PeerCommand(*m, false));
  m->length = 252;
  EXPECT_FALSE(NetCheck_PeerCommand(*m, false));
  auto d = Reply(CCR_VSDATA, 4, 8);
  d->header.word8 = 8;
  d->header.word12 = 8;
  EXPECT_TRUE(NetCheck_PeerCommand(*d, false));
  // A total of 9 no longer fits a type 4 packet, which is 8 bytes long, although the chunk length
  // still agrees with the message.
  d->header.word8 = 9;
  EXPECT_FALSE(NetCheck_PeerCommand(*d, false));
}

// In the flags, 1 marks the first chunk, 2 the last and 3 a packet that fits in one. The length
// must fit the payload, since that many bytes are filled.
std::unique_ptr<NetMessage> Chunk(std::uint16_t type, std::uint32_t total, std::uint32_t len, std::int32_t flags,
                                  std::uint8_t fill) {
  auto m = Reply(CC_VSDATA, type, len);
  m->header.word8 = total;
  m->header.word12 = len;
  m->header.word16 = flags;
  std::memset(m->payload, fill, len);
  return m;
}

TEST(WireChecks, ReassemblyTakesOnlyFittingChunks) {
  PeerTransfer t;
  // A chunk without a transfer begun.
  EXPECT_EQ(PeerTransfer_Feed(t, *Chunk(3, 58985, 10000, 0, 1)), PeerFeed::Rejected);
  // The team data in six chunks.
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(PeerTransfer_Feed(t, *Chunk(3, 58985, 10000, i == 0 ? 1 : 0, static_cast<std::uint8_t>(i))),
              PeerFeed::Incomplete);
  // Five chunks of 10000 leave 8985 of the 58985 bytes. The fill values 0 and 5 at the two ends
  // show that the chunks were joined in order.
  EXPECT_EQ(PeerTransfer_Feed(t, *Chunk(3, 58985, 8985, 2, 5)), PeerFeed::Complete);
  ASSERT_EQ(t.buffer.size(), 58985u);
  EXPECT_EQ(t.buffer[0], 0);
  EXPECT_EQ(t.buffer[58984], 5);
  EXPECT_EQ(t.type, 3);
  // A chunk longer than what is missing, a total of the wrong length, a
  // change of type half-way and a length word that disagrees are refused.
  EXPECT_EQ(PeerTransfer_Feed(t, *Chunk(4, 8, 8, 1, 0)), PeerFeed::Complete);
  EXPECT_EQ(PeerTransfer_Feed(t, *Chunk(3, 58985, 10000, 1, 0)), PeerFeed::Incomplete);
  EXPECT_EQ(PeerTransfer_Feed(t, *Chunk(3, 58985, 10000, 0, 0)), PeerFeed::Incomplete);
  // The refusal also ends the transfer in progress, which is why the next chunk, of the right type
  // and small enough, is refused too.
  EXPECT_EQ(PeerTransfer_Feed(t, *Chunk(5, 58985, 100, 0, 0)), PeerFeed::Rejected);
  EXPECT_EQ(PeerTransfer_Feed(t, *Chunk(3, 58985, 100, 0, 0)), PeerFeed::Rejected);  // dropped
  EXPECT_EQ(PeerTransfer_Feed(t, *Chunk(6, 10, 11, 3, 0)), PeerFeed::Rejected);
  EXPECT_EQ(PeerTransfer_Feed(t, *Chunk(3, 1000, 1000, 3, 0)), PeerFeed::Rejected);
  auto lying = Chunk(6, 10, 10, 3, 0);
  lying->length = 9;
  EXPECT_EQ(PeerTransfer_Feed(t, *lying), PeerFeed::Rejected);
  // A new first chunk completes normally after the refusals, so none of them leaves state that
  // blocks a later transfer.
  EXPECT_EQ(PeerTransfer_Feed(t, *Chunk(6, 10, 10, 3, 9)), PeerFeed::Complete);
}

// Whether the last byte is a lone lead byte depends on pairing from the start of the text. Two
// 0x82 bytes form one whole character and stay, while of three the last has no partner and is cut.
TEST(WireText, CutTrailingLeadByte) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"ab\x82", "ab"},
      {"ab\x82\xa0", "ab\x82\xa0"},
      {"\x82\x82", "\x82\x82"},
      {"\x82\x82\x82", "\x82\x82"},
      {"\xe0", ""},
      {"a\xfc", "a"},
      {"\xa0", "\xa0"},
      {"", ""},
  };
  for (const Case& c : cases) {
    std::string s = c.in;
    // The cut is made in place by writing a terminator, so the result is compared as a C string;
    // the size of the std::string does not change.
    Str_CutTrailingLeadByte(s.data());
    EXPECT_STREQ(s.c_str(), c.out) << c.in;
  }
}

}  // namespace
