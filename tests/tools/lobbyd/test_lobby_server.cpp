// The lobby's rules, driven without sockets.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>

#include "tests/tools/lobbyd/lobby_harness.h"

namespace {

using namespace lobbytest;

// The payload need not end in a zero byte, so the scan stops at m.length at the latest; a text
// that fills the payload exactly still reads back whole.
std::string Text(const NetMessage& m) {
  return std::string(reinterpret_cast<const char*>(m.payload),
                     strnlen(reinterpret_cast<const char*>(m.payload), m.length));
}

// Reads the record at the front of the payload, where login replies, room replies and member lists
// all carry one. The bytes are copied out, so the result outlives the message. m.length is not
// checked: the caller must know that the message holds a record.
NetUserRecord RecordOf(const NetMessage& m) {
  NetUserRecord r;
  std::memcpy(&r, m.payload, sizeof r);
  return r;
}

// Takes the index-th of the ChatMessages packed back to back in the payload, as log replies carry
// them; a chat or private message has just index 0. The index is not compared with m.length, so
// callers check header.param or the number of replies first.
ChatMessage LineOf(const NetMessage& m, std::size_t index = 0) {
  ChatMessage c;
  std::memcpy(&c, m.payload + index * sizeof c, sizeof c);
  return c;
}

// Looks at the raw header bytes from offset 20 to its end, so a stray value there is caught
// without naming the fields.
bool HeaderTailIsZero(const NetMessage& m) {
  const auto* b = reinterpret_cast<const std::uint8_t*>(&m.header);
  for (std::size_t i = 20; i < sizeof m.header; ++i)
    if (b[i] != 0) return false;
  return true;
}

// The client's own claims must not survive login: the claimed address gives way to the one the
// connection came from, the port keeps its low 16 bits (0x12349100 becomes 0x9100), and list_index
// 77 comes back as 0.
TEST(LobbyLogin, StampsTheObservedAddressAndTheMaskedPort) {
  Harness h;
  LoginPayload p = MakeLogin("yamada", Ip(1, 2, 3, 4), 0x12349100);
  p.user.list_index = 77;
  // With a payload given, Login ignores its name and port arguments, hence the "" and 0 here and
  // in the tests below.
  ASSERT_EQ(h.Login(1, "", 0, Ip(10, 0, 0, 1), &p), 0);
  const NetMessage& reply = *h.last_login;
  EXPECT_EQ(reply.header.code, CCR_LOGIN);
  EXPECT_EQ(reply.length, sizeof(LoginPayload));
  const NetUserRecord r = RecordOf(reply);
  EXPECT_EQ(r.address, Ip(10, 0, 0, 1));
  EXPECT_EQ(r.listen_port, 0x9100u);
  EXPECT_EQ(r.list_index, 0);
  EXPECT_STREQ(r.handle_name, "yamada");
  EXPECT_TRUE(HeaderTailIsZero(reply));
}

TEST(LobbyLogin, ALoopbackLoginKeepsItsClaimedAddressOrGetsThePublicOne) {
  struct Case {
    std::uint32_t claimed, configured, expected;
  };
  // In order: a claimed address that is not loopback is kept; a claim of 0 and a loopback claim
  // both give way to the configured public address.
  const Case cases[] = {
      {Ip(192, 0, 2, 7), 0, Ip(192, 0, 2, 7)},
      {0, Ip(203, 0, 113, 9), Ip(203, 0, 113, 9)},
      {Ip(127, 0, 0, 1), Ip(203, 0, 113, 9), Ip(203, 0, 113, 9)},
  };
  for (const Case& c : cases) {
    LobbyConfig config = TestConfig();
    config.public_address = c.configured;
    Harness h(config);
    const LoginPayload p = MakeLogin("sato", c.claimed, 9100);
    ASSERT_EQ(h.Login(1, "", 0, Ip(127, 0, 0, 1), &p), 0);
    EXPECT_EQ(RecordOf(*h.last_login).address, c.expected);
  }
}

TEST(LobbyLogin, RefusesWithTheConfiguredTexts) {
  struct Case {
    const char* what;
    std::string name;
    std::uint32_t port;
    const char* text;
  };
  const std::string sixteen(16, 'a');
  // The sixteen-byte name fills its field and leaves no room for a terminator. The control-byte
  // literal is split because "\x01c" would be read as one hex escape. "same identity" repeats the
  // address and port of the member already in, under another name. 0x10000 is not zero itself, but
  // its low 16 bits are, so it counts as no port.
  const Case cases[] = {
      {"empty", "", 9100, "bad name"},
      {"sixteen bytes", sixteen, 9100, "bad name"},
      {"control byte",
       "ab\x01"
       "c",
       9100, "bad name"},
      {"cut character", "abc\x82", 9100, "bad name"},
      {"taken", "taken", 9200, "name taken"},
      {"same identity", "other", 9100, "other port"},
      {"no port", "third", 0x10000, "other port"},
  };
  for (const Case& c : cases) {
    Harness h;
    ASSERT_EQ(h.Login(1, "taken", 9100), 0);
    LoginPayload p{};
    // Copied raw into a zeroed payload, so that the sixteen-byte name arrives without a terminator
    // while shorter ones are zero-padded.
    std::memcpy(p.user.handle_name, c.name.data(), std::min<std::size_t>(c.name.size(), 16));
    p.user.listen_port = c.port;
    EXPECT_EQ(h.Login(2, "", 0, Ip(10, 0, 0, 1), &p), -1) << c.what;
    EXPECT_EQ(Text(*h.last_login), c.text) << c.what;
  }
}

TEST(LobbyLogin, APayloadOfAnotherLengthIsRefusedWithoutText) {
  Harness h;
  h.Open(1);
  Lobby_BuildLogin(*h.m, MakeLogin("a", 0, 9100));
  // Changing the length after the build gives a frame that is well formed but whose payload is not
  // the size of a LoginPayload. The answer is -2 with an empty payload, unlike the -1 with a text
  // that the other refusals get.
  h.m->length = 1572;
  h.Send(1, *h.m);
  auto replies = h.Take(1);
  ASSERT_EQ(replies.size(), 1u);
  EXPECT_EQ(replies[0]->header.param, -2);
  EXPECT_EQ(replies[0]->length, NET_EMPTY_PAYLOAD);
}

TEST(LobbyLogin, TwoMembersBehindOneAddressKeepTheirSessionsAndTheNinthIsRefused) {
  Harness h;
  // Members behind one address are told apart by port: 9100 to 9107 make eight sessions. The ninth
  // is refused as busy although its name and port are free, while port 9100 from another address
  // is a different identity and gets in, which makes nine members.
  for (int i = 0; i < 8; ++i)
    ASSERT_EQ(h.Login(i + 1, std::string("m").append(std::to_string(i)).c_str(), 9100 + static_cast<std::uint32_t>(i)), 0);
  EXPECT_EQ(h.Login(9, "m8", 9108), -1);
  EXPECT_EQ(Text(*h.last_login), "busy");
  EXPECT_EQ(h.Login(10, "elsewhere", 9100, Ip(10, 0, 0, 2)), 0);
  EXPECT_EQ(h.server.Members(), 9);
}

TEST(LobbyLogin, AFullServerRefuses) {
  LobbyConfig config = TestConfig();
  // Each login comes from its own address, so the limit per address and the identity check play no
  // part and only max_members can refuse the third.
  config.max_members = 2;
  Harness h(config);
  ASSERT_EQ(h.Login(1, "a", 9100, Ip(10, 0, 0, 1)), 0);
  ASSERT_EQ(h.Login(2, "b", 9100, Ip(10, 0, 0, 2)), 0);
  EXPECT_EQ(h.Login(3, "c", 9100, Ip(10, 0, 0, 3)), -1);
  EXPECT_EQ(Text(*h.last_login), "busy");
}

TEST(LobbyLogin, ADeadSessionOfTheSameIdentityIsClosedLiveOnesAreNot) {
  Harness h;
  ASSERT_EQ(h.Login(1, "old", 9100), 0);
  // The first session has been silent for 599 seconds here and still holds its identity. One more
  // second makes 600, and the same login then succeeds and puts the old connection on the drop
  // list.
  h.clock.Advance(599);
  EXPECT_EQ(h.Login(2, "new", 9100), -1);
  h.clock.Advance(1);
  ASSERT_EQ(h.Login(3, "new", 9100), 0);
  const std::vector<int> drops = h.server.TakeDrops();
  EXPECT_EQ(drops, std::vector<int>{1});
  EXPECT_EQ(h.server.Members(), 1);
}

TEST(LobbyLogin, OnlyStandbyAndLoginWorkBeforeLogin) {
  Harness h;
  h.Open(1);
  // Neither a room list request nor the unknown code 99 gets any reply before login, not even an
  // error; the standby sent afterwards shows that the connection is still served.
  Lobby_BuildRoomList(*h.m);
  h.Send(1, *h.m);
  h.m->header.code = 99;
  h.Send(1, *h.m);
  EXPECT_TRUE(h.Take(1).empty());
  Lobby_BuildStandby(*h.m);
  h.Send(1, *h.m);
  EXPECT_EQ(h.Codes(1), std::vector<std::uint32_t>{CCR_STANDBY});
}

// strncpy fills the rest of the name with zeros, which keeps entries with the same value and name
// identical byte for byte; a name as long as the field would have no terminator.
RecordEntry Entry(std::uint32_t value, const char* name) {
  RecordEntry e{};
  e.value = value;
  std::strncpy(e.family_name, name, sizeof e.family_name);
  return e;
}

TEST(LobbyBook, TheServerKeepsTheBestCountsAndTheNewestFeats) {
  Harness h;
  LoginPayload first = MakeLogin("a", 0, 9100);
  RecordBook book{};
  // A member's own entries sit at even places and the server's best for the same record one place
  // before: own 2, 4 and 6 meet server entries 1, 3 and 5. The feats start at entry 24.
  book[2] = Entry(10, "two");           // record 1: own entry 2 -> server entry 1
  // As a signed number this would be negative and lose to the 1 that the second member sends for
  // the same record.
  book[4] = Entry(0x80000000u, "big");  // compared unsigned
  book[24] = Entry(1, "feat1");
  std::memcpy(first.book, book.data(), sizeof book);
  ASSERT_EQ(h.Login(1, "", 0, Ip(10, 0, 0, 1), &first), 0);

  LoginPayload second = MakeLogin("b", 0, 9101);
  RecordBook mine{};
  mine[0] = Entry(5, "own0");
  mine[2] = Entry(10, "tie");  // equal: the holder stays
  mine[4] = Entry(1, "small");
  mine[6] = Entry(3, "three");
  mine[24] = Entry(2, "feat2");
  mine[25] = Entry(1, "feat1");  // the server's already
  mine[26] = Entry(3, "feat3");
  std::memcpy(second.book, mine.data(), sizeof mine);
  ASSERT_EQ(h.Login(2, "", 0, Ip(10, 0, 0, 1), &second), 0);

  // The book follows the user record in the login payload. In the reply the new feats come first
  // in the order they were sent (feat2, feat3), then the older feat1. The repeated feat1 was not
  // added again, so the server's entry 27 is still empty.
  RecordBook reply;
  std::memcpy(reply.data(), h.last_login->payload + sizeof(NetUserRecord), sizeof reply);
  EXPECT_STREQ(reply[0].family_name, "own0");
  EXPECT_STREQ(reply[2].family_name, "tie");  // own entries come back as sent
  EXPECT_STREQ(reply[1].family_name, "two");
  EXPECT_STREQ(reply[3].family_name, "big");
  EXPECT_STREQ(reply[5].family_name, "three");
  EXPECT_STREQ(reply[24].family_name, "feat2");
  EXPECT_STREQ(reply[25].family_name, "feat3");
  EXPECT_STREQ(reply[26].family_name, "feat1");
  EXPECT_EQ(h.server.Book()[27].value, 0u);
}

TEST(LobbyRooms, EnteringLeavingAndMovingTellTheRoomInOrder) {
  Harness h;
  ASSERT_EQ(h.Login(1, "a", 9100), 0);
  ASSERT_EQ(h.Login(2, "b", 9101), 0);
  ASSERT_EQ(h.Login(3, "c", 9102), 0);
  ASSERT_EQ(h.Login(4, "d", 9103), 0);
  // From here each Take also empties a queue, so that the next check sees just what the latest
  // step sent. A skipped Take would leave older messages in front and shift index 0.
  h.Enter(1, 0);
  auto r = h.Take(1);
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0]->header.param, 0);
  EXPECT_EQ(r[0]->length, 257u);
  EXPECT_NE(r[0]->header.word8, 0u);  // stamped
  h.Enter(1, 0);
  EXPECT_EQ(h.Take(1)[0]->header.param, -1);  // already there
  h.Enter(2, 0);
  h.Take(2);
  // Those already in the room hear of a newcomer with result 1, while the newcomer's own reply has
  // result 0.
  ASSERT_EQ(h.Take(1)[0]->header.param, 1);
  h.Enter(3, 0);
  h.Take(3);
  h.Take(1);
  h.Take(2);
  h.Enter(4, 0);
  EXPECT_EQ(h.Take(4)[0]->header.param, -2);  // full (capacity 3)
  h.Enter(4, 7);
  EXPECT_EQ(h.Take(4)[0]->header.param, -2);  // no such room
  h.Enter(2, 1);                              // moves: the old room hears -3, the mover 0, nobody in room 1
  auto left = h.Take(1);
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0]->header.param, -3);
  EXPECT_STREQ(RecordOf(*left[0]).handle_name, "b");
  EXPECT_EQ(h.Take(2)[0]->header.param, 0);
  // The log of room 0 holds the entries and the exit.
  Lobby_BuildLog(*h.m, 0);
  // Four lines are expected: a, b and c entering, then b leaving. The refused attempts of d and
  // the repeated entry of a leave no line.
  h.Send(1, *h.m);
  auto log = h.Take(1);
  ASSERT_EQ(log.size(), 1u);
  ASSERT_EQ(log[0]->header.param, 4);
  EXPECT_EQ(LineOf(*log[0], 0).kind, CHAT_KIND_ENTERED);
  EXPECT_EQ(LineOf(*log[0], 3).kind, CHAT_KIND_LEFT);
  EXPECT_STREQ(LineOf(*log[0], 3).handle_name, "b");
}

TEST(LobbyRooms, TheMemberListHasOneRecordPerSlot) {
  Harness h;
  ASSERT_EQ(h.Login(1, "a", 9100), 0);
  ASSERT_EQ(h.Login(2, "b", 9101), 0);
  h.Enter(1, 0);
  h.Enter(2, 0);
  h.Take(1);
  h.Take(2);
  Harness& x = h;
  // The list has as many records as the room's capacity, not as it has members: room 0 holds 3, so
  // 3 * 253 bytes come back, and the third slot is all zeros because only two members are inside.
  Lobby_BuildMemberList(*x.m, 0);
  x.Send(2, *x.m);
  auto list = x.Take(2);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0]->header.param, 3);
  EXPECT_EQ(list[0]->length, 3u * 253);
  EXPECT_STREQ(RecordOf(*list[0]).handle_name, "a");
  for (std::size_t i = 2 * 253; i < 3 * 253; ++i) ASSERT_EQ(list[0]->payload[i], 0) << i;
  Lobby_BuildMemberList(*x.m, 2);  // a numbered room lists nobody
  x.Send(2, *x.m);
  list = x.Take(2);
  EXPECT_EQ(list[0]->header.param, 0);
  EXPECT_EQ(list[0]->length, NET_EMPTY_PAYLOAD);
}

TEST(LobbyRooms, ANumberedRoomBroadcastsNoEntriesAndNumbersItsLines) {
  Harness h;
  ASSERT_EQ(h.Login(1, "a", 9100), 0);
  ASSERT_EQ(h.Login(2, "b", 9101), 0);
  // Room 2 is the one TestConfig sets up with a last value of 1. It tells nobody who comes or
  // goes, so member 1's queue stays empty until someone chats, and its lines are numbered from 1
  // whoever writes them.
  h.Enter(1, 2);
  h.Take(1);
  h.Enter(2, 2);
  h.Take(2);
  EXPECT_TRUE(h.Take(1).empty());
  h.Chat(1, "first");
  h.Chat(2, "second");
  auto lines = h.Take(1);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(LineOf(*lines[0]).number, 1u);
  EXPECT_EQ(LineOf(*lines[1]).number, 2u);
  h.Enter(2, 0);
  EXPECT_TRUE(h.Take(1).empty());  // no -3 either
}

TEST(LobbyChat, TheServerStampsTheLineAndForcesTheLoginName) {
  Harness h;
  ASSERT_EQ(h.Login(1, "a", 9100), 0);
  ASSERT_EQ(h.Login(2, "b", 9101), 0);
  h.Chat(1, "nowhere");
  EXPECT_TRUE(h.Take(1).empty());  // not in a room
  h.Enter(1, 1);
  h.Enter(2, 1);
  h.Take(1);
  h.Take(2);
  // A line with a false name, an unknown kind and a text without a terminator. The server puts the
  // login name in place of the first, makes it an ordinary line and ends the text at byte 255; the
  // name colour is the sender's choice and passes through.
  ChatMessage line{};
  std::strcpy(line.handle_name, "mallory");
  std::memset(line.text, 'x', sizeof line.text);  // unterminated
  line.kind = 99;
  line.name_colour = 4;
  Lobby_BuildChat(*h.m, line);
  h.Send(1, *h.m);
  for (int id : {1, 2}) {
    auto got = h.Take(id);
    ASSERT_EQ(got.size(), 1u) << id;
    const ChatMessage c = LineOf(*got[0]);
    EXPECT_EQ(c.kind, CHAT_KIND_LINE);
    EXPECT_STREQ(c.handle_name, "a");
    EXPECT_EQ(c.text[255], '\0');
    EXPECT_EQ(c.name_colour, 4u);
    // The date packs the year above bit 16, the month above bit 8 and the day below. The seconds
    // count from local midnight: the test clock's 05:05 UTC is 14:05 in the default zone, so
    // 50700.
    EXPECT_EQ(c.date_code, (2026u << 16) | (7u << 8) | 9u);
    EXPECT_EQ(c.seconds, 14u * 3600 + 5 * 60);
  }
}

TEST(LobbyLog, ComesInChunksOf32WithTheNoticeFlagOnTheLast) {
  Harness h;
  ASSERT_EQ(h.Login(1, "a", 9100), 0);
  h.Enter(1, 2);
  // The board answers with its newest 128 lines, so of 130 lines numbers 1 and 2 fall out and 3 to
  // 130 come back as four chunks of 32.
  for (int i = 0; i < 130; ++i) h.Chat(1, "line");
  h.Take(1);
  Lobby_BuildLog(*h.m, 1);  // asks for 128
  h.Send(1, *h.m);
  auto chunks = h.Take(1);
  ASSERT_EQ(chunks.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(chunks[i]->header.param, 32);
    EXPECT_EQ(chunks[i]->header.word12, i == 3 ? 2u : 0u);
  }
  EXPECT_EQ(LineOf(*chunks[0]).number, 3u);  // the oldest kept first
  EXPECT_EQ(LineOf(*chunks[3], 31).number, 130u);
  // Take reads into messages of its own, so h.m still holds the log request and only the wanted
  // count has to change. The newest five of 130 lines start at number 126.
  h.m->header.param = 5;
  h.Send(1, *h.m);
  chunks = h.Take(1);
  ASSERT_EQ(chunks.size(), 1u);
  EXPECT_EQ(chunks[0]->header.param, 5);
  EXPECT_EQ(LineOf(*chunks[0]).number, 126u);
}

TEST(LobbyLog, AnEmptyLogIsOneEmptyReplyWithTheFlag) {
  Harness h;
  ASSERT_EQ(h.Login(1, "a", 9100), 0);
  // The member is in no room. The request is still answered once, with the flag that marks the
  // last chunk, so a client waiting for that flag is not left waiting.
  Lobby_BuildLog(*h.m, 0);
  h.Send(1, *h.m);
  auto got = h.Take(1);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0]->header.param, 0);
  EXPECT_EQ(got[0]->header.word12, 2u);
  EXPECT_EQ(got[0]->length, NET_EMPTY_PAYLOAD);
}

TEST(LobbyLog, AnOrdinaryRoomKeepsTwentyLines) {
  Harness h;
  ASSERT_EQ(h.Login(1, "a", 9100), 0);
  h.Enter(1, 1);
  // The lines are "0" to "24", and twenty are kept, so "5" to "24" remain. The entry line at the
  // start has fallen out as well. Asking for 128 does not bring back more than the room keeps.
  for (int i = 0; i < 25; ++i) h.Chat(1, std::to_string(i).c_str());
  h.Take(1);
  Lobby_BuildLog(*h.m, 0);
  h.m->header.param = 128;
  h.Send(1, *h.m);
  auto got = h.Take(1);
  ASSERT_EQ(got.size(), 1u);
  ASSERT_EQ(got[0]->header.param, 20);
  EXPECT_STREQ(LineOf(*got[0], 19).text, "24");
}

TEST(LobbyStore, TheBookAndTheNumberedLogSurviveARestart) {
  // mkdtemp writes the real name over the X's, so this must be a writable array and not a pointer
  // to a literal.
  char folder[] = "/tmp/lobbyd-store-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  {
    // The inner block ends this server before the second one opens the same folder, which is what
    // makes it a restart.
    Harness h(TestConfig(), folder);
    LoginPayload p = MakeLogin("a", 0, 9100);
    RecordBook book{};
    book[2] = Entry(42, "kept");
    std::memcpy(p.book, book.data(), sizeof book);
    ASSERT_EQ(h.Login(1, "", 0, Ip(10, 0, 0, 1), &p), 0);
    h.Enter(1, 2);
    h.Chat(1, "remember me");
  }
  Harness again(TestConfig(), folder);
  EXPECT_EQ(again.server.Book()[1].value, 42u);
  ASSERT_EQ(again.Login(1, "a", 9100), 0);
  again.Enter(1, 2);
  again.Chat(1, "next");
  auto got = again.Take(1);
  // The first message is the reply to entering, the second the new line. Its number 2 shows that
  // counting goes on from the stored line instead of starting again at 1.
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(LineOf(*got[1]).number, 2u);
  Lobby_BuildLog(*again.m, 1);
  again.Send(1, *again.m);
  got = again.Take(1);
  ASSERT_EQ(got[0]->header.param, 2);
  EXPECT_STREQ(LineOf(*got[0], 0).text, "remember me");
  std::filesystem::remove_all(folder);
}

// A board written line after line past the point where its file is
// compacted, then cut short in the middle of a line: after each restart the
// newest 128 lines read back whole and numbering goes on.
TEST(LobbyStore, ALongBoardReadsBackWholeAfterRestarts) {
  char folder[] = "/tmp/lobbyd-board-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  // The file name counts rooms from 1: room3.log belongs to the room entered below as number 2.
  const std::string file = std::string(folder) + "/room3.log";
  constexpr int kLines = LOBBY_NUMBERED_FILE_MAX + 90;
  // Logs in a separate reader, asks for the whole log and compares each line. The reader must not
  // be connected yet, so check runs once per Harness. A failed ASSERT leaves only this lambda, not
  // the test around it.
  auto check = [&](Harness& h, std::uint32_t newest) {
    ASSERT_EQ(h.Login(9, "reader", 9109), 0);
    h.Enter(9, 2);
    h.Take(9);
    Lobby_BuildLog(*h.m, 1);
    h.Send(9, *h.m);
    auto got = h.Take(9);
    ASSERT_EQ(got.size(), 4u);
    for (std::size_t chunk = 0; chunk < got.size(); ++chunk)
      for (std::size_t i = 0; i < LOBBY_LOG_CHUNK; ++i) {
        const ChatMessage line = LineOf(*got[chunk], i);
        // Counts up from the oldest line kept: with 128 lines the first of chunk 0 is newest -
        // 127, and the last of chunk 3 is 31 + 96 places later, the newest itself.
        const std::uint32_t number = newest - LOBBY_NUMBERED_LOG + 1 + static_cast<std::uint32_t>(chunk * 32 + i);
        EXPECT_EQ(line.number, number);
        EXPECT_EQ(std::string(line.text), "line " + std::to_string(number));
        EXPECT_STREQ(line.handle_name, "writer");
      }
  };
  {
    Harness h(TestConfig(), folder);
    ASSERT_EQ(h.Login(1, "writer", 9100), 0);
    h.Enter(1, 2);
    for (int i = 1; i <= kLines; ++i) {
      h.Chat(1, ("line " + std::to_string(i)).c_str());
      // The writer gets each of its own lines back. Emptying the queue every time keeps it under
      // the backlog limit, which would otherwise drop the writer partway through.
      h.Take(1);
    }
    check(h, kLines);
  }
  std::string bytes;
  ASSERT_TRUE(Lobby_ReadFile(file, bytes));
  // The file starts with two 32-bit numbers: the number the next line will get, and how many lines
  // follow. The size check shows that exactly the counted lines are there, with nothing left over
  // from compacting.
  std::uint32_t header[2];
  std::memcpy(header, bytes.data(), sizeof header);
  EXPECT_EQ(header[0], std::uint32_t{kLines + 1});
  EXPECT_EQ(bytes.size(), 8 + header[1] * sizeof(ChatMessage));
  {
    Harness h(TestConfig(), folder);
    check(h, kLines);
    ASSERT_EQ(h.Login(1, "writer", 9100), 0);
    h.Enter(1, 2);
    h.Chat(1, ("line " + std::to_string(kLines + 1)).c_str());
    h.Take(1);
  }
  // Half a line after the counted ones, as a write cut off by a crash leaves.
  {
    std::FILE* f = std::fopen(file.c_str(), "ab");
    ASSERT_NE(f, nullptr);
    // The count in the header does not include these bytes, so a reader that goes by the count
    // passes over them and kLines + 1 is still the newest line.
    const std::string half(sizeof(ChatMessage) / 2, 'x');
    std::fwrite(half.data(), 1, half.size(), f);
    std::fclose(f);
  }
  Harness again(TestConfig(), folder);
  check(again, kLines + 1);
  std::filesystem::remove_all(folder);
}

// --- Private messages and match requests ---

class LobbyPairs : public ::testing::Test {
 protected:
  // Member n logs in from 10.0.0.n with port 9000 + 100 * n. The helpers below work out a target's
  // address and port from its number by this rule, so a changed login here must be matched there.
  // Login takes its own reply, so the tests start with empty queues.
  void SetUp() override {
    ASSERT_EQ(h.Login(A, "a", 9100, Ip(10, 0, 0, 1)), 0);
    ASSERT_EQ(h.Login(B, "b", 9200, Ip(10, 0, 0, 2)), 0);
    ASSERT_EQ(h.Login(C, "c", 9300, Ip(10, 0, 0, 3)), 0);
  }
  void ToMember(int from, std::uint32_t code, int to, const char* text = "hi") {
    Lobby_BuildToMember(*h.m, code, Ip(10, 0, 0, static_cast<int>(to)), 9000 + 100 * static_cast<std::uint32_t>(to),
                        text);
    h.Send(from, *h.m);
  }
  // `to` is the member who asked, since an answer is addressed back to the requester.
  void Answer(int from, std::int32_t answer, int to) {
    Lobby_BuildVsReply(*h.m, answer, Ip(10, 0, 0, to), 9000 + 100 * static_cast<std::uint32_t>(to), "");
    h.Send(from, *h.m);
  }
  void Ready(int from, int to) {
    Lobby_BuildVsServerReady(*h.m, Ip(10, 0, 0, to), 9000 + 100 * static_cast<std::uint32_t>(to));
    h.Send(from, *h.m);
  }
  // The one reply `id` got: code and result.
  std::pair<std::uint32_t, std::int32_t> One(int id) {
    // An empty queue gives {0, 0}, so the caller's comparison fails instead of the test reading
    // past the end. The message moves into `last` for checks of header and payload; the next call
    // replaces it, and a call that finds nothing leaves the older one there.
    auto got = h.Take(id);
    EXPECT_EQ(got.size(), 1u) << "member " << id;
    if (got.empty()) return {0, 0};
    last = std::move(got[0]);
    return {last->header.code, last->header.param};
  }
  static constexpr int A = 1, B = 2, C = 3, Gone = 9;
  Harness h;
  std::unique_ptr<NetMessage> last;
};

TEST_F(LobbyPairs, PrivateMessagesCarryTheSendersIdentityAndName) {
  ChatMessage forged{};
  std::strcpy(forged.handle_name, "c");
  std::strcpy(forged.text, "psst");
  Lobby_BuildToMember(*h.m, CC_MSGSEND, Ip(10, 0, 0, 2), 9200, "psst");
  // Replaces the built line with one that claims to be from "c"; B must still see the name "a",
  // with A's address in word8 and A's port in word12.
  std::memcpy(h.m->payload, &forged, sizeof forged);
  h.Send(A, *h.m);
  EXPECT_EQ(One(A), std::make_pair(CCR_MSGSEND, 0));
  EXPECT_EQ(last->length, NET_EMPTY_PAYLOAD);
  EXPECT_EQ(One(B), std::make_pair(CCR_MSGRECV, 2));
  EXPECT_EQ(last->header.word8, Ip(10, 0, 0, 1));
  EXPECT_EQ(last->header.word12, 9100u);
  EXPECT_STREQ(LineOf(*last).handle_name, "a");
  EXPECT_STREQ(LineOf(*last).text, "psst");
  // A member may also send under the receive code. Its own result then comes back under that code,
  // and if the target is gone the reply carries a whole line instead of the empty payload that
  // CC_MSGSEND gets.
  ToMember(B, CC_MSGRECV, A);
  EXPECT_EQ(One(B), std::make_pair(CCR_MSGRECV, 0));
  EXPECT_EQ(One(A), std::make_pair(CCR_MSGRECV, 2));
  ToMember(A, CC_MSGSEND, Gone);
  EXPECT_EQ(One(A), std::make_pair(CCR_MSGSEND, -1));
  ToMember(A, CC_MSGRECV, Gone);
  EXPECT_EQ(One(A), std::make_pair(CCR_MSGRECV, -1));
  EXPECT_EQ(last->length, sizeof(ChatMessage));
}

TEST_F(LobbyPairs, ARequestIsRelayedOnlyAgainstThePairState) {
  ToMember(A, CC_VSREQSEND, Gone);
  EXPECT_EQ(One(A), std::make_pair(CCR_VSREQSEND, -1));
  ToMember(A, CC_VSREQSEND, B, "play?");
  EXPECT_EQ(One(A), std::make_pair(CCR_VSREQSEND, 0));
  EXPECT_EQ(One(B), std::make_pair(CCR_VSREQRECV, 2));
  EXPECT_EQ(last->header.word8, Ip(10, 0, 0, 1));
  // In match requests the port travels in the low half of word16, not in word12 as for private
  // messages.
  EXPECT_EQ(last->header.word16 & 0xFFFF, 9100);
  EXPECT_STREQ(LineOf(*last).text, "play?");
  // The two kinds of refusal differ: a member with a request of its own pending gets -2 under the
  // send code, while asking someone who is already part of a pair gives a busy answer under the
  // receive code, as if the target had replied.
  ToMember(A, CC_VSREQSEND, C);  // A already asked B
  EXPECT_EQ(One(A), std::make_pair(CCR_VSREQSEND, -2));
  ToMember(C, CC_VSREQSEND, B);  // B is being asked
  EXPECT_EQ(One(C), std::make_pair(CCR_VSREQRECV, VS_ANSWER_BUSY));
  ToMember(C, CC_VSREQSEND, A);  // A is asking
  EXPECT_EQ(One(C), std::make_pair(CCR_VSREQRECV, VS_ANSWER_BUSY));
  Answer(C, VS_ANSWER_ACCEPT, A);  // nobody asked C
  EXPECT_EQ(One(C), std::make_pair(CCR_VSREQRECV, -1));
  EXPECT_TRUE(h.Take(A).empty());
  // 7 is not a known answer. It fails for B alone and leaves the pair as it was, which is why the
  // acceptance below still reaches A.
  Answer(B, 7, A);
  EXPECT_EQ(One(B), std::make_pair(CCR_VSREQRECV, -1));
  Ready(A, B);  // not accepted yet: nothing
  EXPECT_TRUE(h.Take(B).empty());
  Answer(B, VS_ANSWER_ACCEPT, A);
  EXPECT_EQ(One(A), std::make_pair(CCR_VSREQRECV, VS_ANSWER_ACCEPT));
  EXPECT_EQ(last->header.word8, Ip(10, 0, 0, 2));
  EXPECT_EQ(last->header.word16 & 0xFFFF, 9200);
  Ready(A, B);
  EXPECT_EQ(One(B), std::make_pair(CCR_VSSERVERREADY, 0));
  Ready(A, B);  // the pair is over
  EXPECT_TRUE(h.Take(B).empty());
  // B can be asked again, so the ready message did end the pair.
  ToMember(C, CC_VSREQSEND, B);
  EXPECT_EQ(One(C), std::make_pair(CCR_VSREQSEND, 0));
}

TEST_F(LobbyPairs, ARefusalClearsThePair) {
  ToMember(A, CC_VSREQSEND, B);
  h.Take(A);
  h.Take(B);
  Answer(B, VS_ANSWER_REFUSE, A);
  EXPECT_EQ(One(A), std::make_pair(CCR_VSREQRECV, VS_ANSWER_REFUSE));
  // Asking C succeeds only if the refusal freed A; with the old request still pending the result
  // would be -2.
  ToMember(A, CC_VSREQSEND, C);
  EXPECT_EQ(One(A), std::make_pair(CCR_VSREQSEND, 0));
}

TEST_F(LobbyPairs, ADisconnectOrTheTimeOutTellsThePartner) {
  ToMember(A, CC_VSREQSEND, B);
  h.Take(A);
  h.Take(B);
  // B is told with A's address in word8, so it can see which request ended. That B can then be
  // asked by C shows that the lost partner freed it.
  h.server.Closed(A);
  EXPECT_EQ(One(B), std::make_pair(CCR_VSREQRECV, -1));
  EXPECT_EQ(last->header.word8, Ip(10, 0, 0, 1));

  ToMember(C, CC_VSREQSEND, B);
  h.Take(C);
  h.Take(B);
  Answer(B, VS_ANSWER_ACCEPT, C);
  h.Take(C);
  // An accepted pair that never sends its ready message lasts 120 seconds. The clock has not moved
  // since the request, so 119 seconds change nothing and the next one ends the pair.
  h.clock.Advance(119);
  h.server.Tick();
  EXPECT_TRUE(h.Take(B).empty());
  h.clock.Advance(1);
  h.server.Tick();
  EXPECT_EQ(One(B), std::make_pair(CCR_VSREQRECV, -1));
}

// --- Time-outs and bad input ---

TEST(LobbyTimeouts, LoginWithin30SecondsIdleUpTo1200) {
  Harness h;
  h.Open(1);
  ASSERT_EQ(h.Login(2, "a", 9100), 0);
  h.clock.Advance(29);
  h.server.Tick();
  EXPECT_TRUE(h.server.TakeDrops().empty());
  h.clock.Advance(1);
  h.server.Tick();
  EXPECT_EQ(h.server.TakeDrops(), std::vector<int>{1});
  // Member 2 has now been silent for 30 + 1000 seconds, still below 1200. Without the standby the
  // next 1199 seconds would pass the limit; with it, the count starts again and runs out exactly
  // one second later.
  h.clock.Advance(1000);
  Lobby_BuildStandby(*h.m);
  h.Send(2, *h.m);  // restarts the idle time
  EXPECT_EQ(h.Codes(2), std::vector<std::uint32_t>{CCR_STANDBY});
  h.clock.Advance(1199);
  h.server.Tick();
  EXPECT_TRUE(h.server.TakeDrops().empty());
  h.clock.Advance(1);
  h.server.Tick();
  EXPECT_EQ(h.server.TakeDrops(), std::vector<int>{2});
}

// While half the connections (max_members * 2 + 16) are taken, a connection
// must log in within crowded_login_timeout instead of login_timeout.
TEST(LobbyTimeouts, ACrowdedServerShortensTheLoginTime) {
  struct Case {
    int connections;
    int seconds;
    bool dropped;
  };
  // With max_members 1 the limit is 1 * 2 + 16 = 18 connections, so 9 is half. Eight connections
  // still have the full 30 seconds; the ninth cuts the time to 5 for all of them, not just for the
  // last to arrive.
  const Case cases[] = {{8, 5, false}, {8, 29, false}, {8, 30, true}, {9, 4, false}, {9, 5, true}};
  for (const Case& c : cases) {
    LobbyConfig config = TestConfig();
    config.max_members = 1;  // 18 connections at most
    Harness h(config);
    for (int id = 1; id <= c.connections; ++id) h.Open(id, Ip(10, 0, 0, id));
    h.clock.Advance(c.seconds);
    h.server.Tick();
    EXPECT_EQ(h.server.TakeDrops().size(), c.dropped ? std::size_t(c.connections) : 0u)
        << c.connections << " connections after " << c.seconds << " s";
  }
}

TEST(LobbyInput, AnOverlongMessageDropsOnlyItsSender) {
  Harness h;
  ASSERT_EQ(h.Login(1, "a", 9100), 0);
  ASSERT_EQ(h.Login(2, "b", 9101), 0);
  h.Enter(1, 1);
  h.Enter(2, 1);
  h.Take(1);
  h.Take(2);
  // Only the fixed front part of a message is sent, with a length of 10001 and no payload. The
  // drop must therefore come from the length alone, without waiting for the bytes it announces.
  std::vector<std::uint8_t> bad(NET_FRAME_BYTES, 0);
  const std::uint32_t length = 10001;
  std::memcpy(bad.data() + sizeof(NetHeader), &length, 4);
  h.server.Receive(2, bad.data(), bad.size());
  EXPECT_EQ(h.server.TakeDrops(), std::vector<int>{2});
  EXPECT_EQ(h.Take(1)[0]->header.param, -3);
  h.Chat(1, "still here");
  EXPECT_EQ(h.Codes(1), std::vector<std::uint32_t>{CCR_CHATMSG});
}

TEST(LobbyInput, ABacklogOver256KiBDropsTheSlowMember) {
  Harness h;
  ASSERT_EQ(h.Login(1, "slow", 9100), 0);
  ASSERT_EQ(h.Login(2, "talker", 9101), 0);
  h.Enter(1, 1);
  h.Enter(2, 1);
  h.Take(2);
  int sent = 0;
  int left = 0;
  // Member 1 never reads, so its queue grows with each line. The TakeDrops call that ends the loop
  // also uses up the drop, and the 2000 bounds the loop should no drop come.
  while (h.server.TakeDrops().empty() && sent < 2000) {
    h.Chat(2, "flood");
    // Reading keeps the talker itself below the limit. Its own entry reply was taken before the
    // loop, so the one room message counted here is the slow member's exit.
    for (const auto& m : h.Take(2)) left += m->header.code == CCR_ROOM;  // the talker reads
    ++sent;
  }
  EXPECT_EQ(left, 1);
  // Two room replies of 325 bytes, then lines of 376: the 696th passes 256 KiB.
  EXPECT_EQ(sent, 696);
  EXPECT_EQ(h.server.Members(), 1);
}

TEST(LobbyInput, SplitMessagesAreJoined) {
  Harness h;
  h.Open(1);
  Lobby_BuildLogin(*h.m, MakeLogin("split", 0, 9100));
  const auto bytes = Frame(*h.m);
  // Seven bytes is less than a header, so both header and payload arrive in pieces. Exactly one
  // reply must come, once the last piece completes the message.
  for (std::size_t i = 0; i < bytes.size(); i += 7)
    h.server.Receive(1, bytes.data() + i, std::min<std::size_t>(7, bytes.size() - i));
  EXPECT_EQ(h.Codes(1), std::vector<std::uint32_t>{CCR_LOGIN});
}

}  // namespace
