// The own member record filled from a school, director and system record;
// the listen port; the team copied for a peer match.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "data/game_state.h"
#include "data/speech.h"
#include "net/context.h"
#include "net/peer_data.h"

namespace {

// Holds the three source records with a different value in nearly every field, so a field copied
// from the wrong place shows up in the comparison.
struct Fixture {
  SchoolRecord school{};
  DirectorRecord director{};
  SystemRecord system{};
  Fixture() {
    std::memcpy(director.family_name, "ABCDEFGH", 8);  // a full 8-byte family name
    std::memcpy(director.given_name, "ijklmn", 6);
    std::memcpy(school.name, "FirstName12345", 14);  // no terminator inside the field
    std::memcpy(school.name2, "Second", 6);
    school.prefecture = 48;
    school.strength = 5;
    // Read as a signed 16-bit number 60001 would be -5535, and widening that would give a huge win
    // count.
    Rec_SetU16(school, 118, 60001);  // widened, not sign-extended
    Rec_SetU16(school, 120, 7);
    Rec_SetU16(school, 122, 2);
    // Team grade levels +44..+51: a distinct grade per byte.
    const std::uint8_t levels[8] = {240, 210, 170, 120, 70, 30, 0, 239};  // +44..+51
    std::memcpy(school.team_grades, levels, 8);
    // Each face byte is its index plus 10, so an expected value names its source directly: 12 is
    // index 2, or +25.
    for (int i = 0; i < 8; ++i) director.face[i] = static_cast<std::uint8_t>(10 + i);  // +23..+30
  }
};

TEST(OwnRecord, FilledFromTheRecords) {
  Fixture f;
  NetUserRecord r;
  // Filled with a pattern first, so the zero checks further down prove that the fields were
  // written and not just left alone.
  std::memset(&r, 0xEE, sizeof r);
  Net_FillUserRecord(r, f.school, f.director, f.system);
  char name[NAME_BUFFER_SIZE];
  Name_FormatDirector(name, f.director);
  EXPECT_STREQ(r.handle_name, name);
  EXPECT_STREQ(r.director_name, name);
  EXPECT_EQ(std::string(r.school_name), "FirstName12345");
  EXPECT_EQ(r.prefecture, 48);
  EXPECT_EQ(r.school_value, 5u);
  EXPECT_EQ(r.wins, 60001u);
  EXPECT_EQ(r.losses, 7u);
  EXPECT_EQ(r.draws, 2u);
  EXPECT_EQ(r.version, 999u);
  // Order +49, +44, +45, +50, +46, +47, +48, +51 of the levels above.
  const std::uint32_t grades[8] = {1, 6, 5, 0, 4, 3, 2, 5};
  // The levels become grades from 0 to 6: +49 holds 30 and gives 1, +44 holds 240 and gives 6. The
  // last, +51, holds 239 and gives only 5, which pins the lower edge of grade 6 at 240.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(r.team_grades[i], grades[i]) << i;
  // Director +23, +25, +26, +24, +27, +29.
  const std::uint32_t face[6] = {10, 12, 13, 11, 14, 16};
  // The order swaps in +24 after +26, and the bytes at +28 and +30 (15 and 17) are not taken over.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(r.face_parts[i], face[i]) << i;
  EXPECT_EQ(r.face_kind, 2u);
  EXPECT_EQ(r.face_female, 0u);
  // Everything the driver fills later is zero.
  EXPECT_EQ(r.reserved_0, 0u);
  EXPECT_EQ(r.name_colour, 0u);
  EXPECT_EQ(r.address, 0u);
  EXPECT_EQ(r.list_index, 0);
  for (std::uint8_t b : r.reserved_165) EXPECT_EQ(b, 0);

  System_SetSecondSchoolName(f.system, 1);
  Net_FillUserRecord(r, f.school, f.director, f.system);
  // The shorter name is written over the fourteen characters of the first and must leave no tail
  // of them.
  EXPECT_STREQ(r.school_name, "Second");
}

TEST(OwnRecord, PreparedWithTheBookBehindIt) {
  Game_Reset();
  GameState& g = Game_State();
  g.school.prefecture = 13;
  std::memset(&g.record_books[RECORD_BOOK_INTERNET], 0x5A, sizeof(RecordBook));
  // Both counters start away from zero, so the checks below show that preparing the record resets
  // them.
  Lockstep.handshake = 3;
  Lockstep.exchange_step = 40;
  Net_PrepareUserRecord();
  EXPECT_EQ(NetCtx.own.user.prefecture, 13);
  EXPECT_EQ(NetCtx.own.user.version, 999u);
  EXPECT_EQ(NetCtx.own.book[0], 0x5A);
  EXPECT_EQ(NetCtx.own.book[1319], 0x5A);
  EXPECT_EQ(Lockstep.handshake, 0);
  EXPECT_EQ(Lockstep.exchange_step, 0u);
  Game_Reset();
}

TEST(OwnRecord, InitPeerMatchCopiesTheTeam) {
  Game_Reset();
  GameState& g = Game_State();
  g.school.prefecture = 21;
  g.director.level = 4;
  // The marks sit in manager 5 and player 49 and are looked for deep in the copied bytes, so a
  // copy that stops early fails. players[0] staying 0 shows that the mark reached only its own
  // entry.
  std::memset(&g.managers[5], 0x33, sizeof g.managers[5]);
  std::memset(&g.team[49], 0x44, sizeof g.team[49]);
  PeerSendTeam.seed = 77;
  NetCtx.client_side = 0;
  EXPECT_EQ(Net_InitPeerMatch(), 0);
  EXPECT_EQ(NetCtx.client_side, 1);
  EXPECT_EQ(PeerSendTeam.school[3], 21);
  EXPECT_EQ(PeerSendTeam.director[17], 4);
  EXPECT_EQ(PeerSendTeam.managers[347], 0x33);
  EXPECT_EQ(PeerSendTeam.players[0], 0);
  EXPECT_EQ(PeerSendTeam.players[57349], 0x44);
  EXPECT_EQ(PeerSendTeam.seed, 77u);  // the seed is drawn at the exchange
  Net_ResetState();
  Game_Reset();
}

TEST(OwnRecord, ListenPortFromTheLastOctet) {
  auto port = [](unsigned a, unsigned b, unsigned c, unsigned d) {
    const unsigned char octets[4] = {static_cast<unsigned char>(a), static_cast<unsigned char>(b),
                                     static_cast<unsigned char>(c), static_cast<unsigned char>(d)};
    std::uint32_t address;
    // Copying the bytes keeps the octets in network order in memory, whatever the byte order of
    // the machine.
    std::memcpy(&address, octets, 4);
    return Net_ListenPort(address);
  };
  // The port is 9100 plus the last octet modulo 100: 200 gives 9100, 99 gives 9199 and 255 gives
  // 9155. Addresses whose last octets differ by 100 therefore share a port.
  EXPECT_EQ(port(10, 0, 0, 200), 9100);
  EXPECT_EQ(port(10, 0, 0, 99), 9199);
  EXPECT_EQ(port(192, 168, 1, 255), 9155);
  EXPECT_EQ(port(127, 0, 0, 1), 9101);
}

}  // namespace
