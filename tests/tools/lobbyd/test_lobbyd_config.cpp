// The configuration's checks and the information page's answer.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "net/wire/server_info.h"
#include "tools/lobbyd/lobby_config.h"
#include "tools/lobbyd/lobbyd.h"

namespace {

// Reads the file in binary, so its CP932 bytes and line ends arrive unchanged. A file that can't
// be opened gives an empty string, which the caller refuses before it parses.
std::string ShippedConfig() {
  std::ifstream in(std::string(ZRN_BIN_DIR) + "/lobbyd.ini", std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A configuration that Lobby_CheckConfig accepts. Tests start from it and change what they are
// about, so a refusal can be put down to that change.
LobbyConfig Valid() {
  LobbyConfig c;
  c.rooms = {{"room", 10, 0}};
  c.bad_name = c.name_taken = c.busy = c.other_port = "no";
  return c;
}

TEST(LobbydConfig, TheShippedConfigurationPasses) {
  const std::string text = ShippedConfig();
  ASSERT_FALSE(text.empty());
  LobbyConfig c;
  std::string error;
  ASSERT_TRUE(Lobby_ParseConfig(text, c, error)) << error;
  ASSERT_TRUE(Lobby_CheckConfig(c, 9122, error)) << error;
  ASSERT_EQ(c.rooms.size(), 8u);
  EXPECT_EQ(std::count_if(c.rooms.begin(), c.rooms.end(), [](const LobbyRoomConfig& r) { return r.kind == 1; }), 1);
  for (const auto& set : c.notices)
    for (const std::string& line : set) EXPECT_LE(line.size(), 120u);
  // The expected text is spelled as byte escapes, so the encoding of this source file has no part
  // in the comparison.
  EXPECT_EQ(c.busy,
            "\x83\x54\x81\x5B\x83\x6F\x81\x5B\x82\xAA\x8D\xAC\x82\xDD\x8D\x87\x82\xC1\x82\xC4\x82\xA2\x82\xDC"
            "\x82\xB7\x81\x42\x82\xB5\x82\xCE\x82\xE7\x82\xAD\x82\xB5\x82\xC4\x82\xA9\x82\xE7\x90\xDA\x91\xB1"
            "\x82\xB5\x82\xC4\x82\xAD\x82\xBE\x82\xB3\x82\xA2");
}

TEST(LobbydConfig, RefusesWhatTheClientCannotHold) {
  struct Case {
    const char* what;
    void (*spoil)(LobbyConfig&);
  };
  // Each entry breaks one rule on a fresh valid configuration. The lone 0x82 is refused because it
  // is a CP932 lead byte with no second byte after it.
  const Case cases[] = {
      {"no room", [](LobbyConfig& c) { c.rooms.clear(); }},
      {"17 rooms",
       [](LobbyConfig& c) {
         c.rooms.assign(17, {"r", 1, 0});
       }},
      {"capacity 40", [](LobbyConfig& c) { c.rooms[0].capacity = 40; }},
      {"capacity 0", [](LobbyConfig& c) { c.rooms[0].capacity = 0; }},
      {"kind 2", [](LobbyConfig& c) { c.rooms[0].kind = 2; }},
      {"32-byte name", [](LobbyConfig& c) { c.rooms[0].name.assign(32, 'n'); }},
      {"511-byte line", [](LobbyConfig& c) { c.notices[0][0].assign(511, 'n'); }},
      {"not CP932", [](LobbyConfig& c) { c.notices[1][3].assign(1, '\x82'); }},
      {"control byte", [](LobbyConfig& c) { c.busy = "a\tb"; }},
      {"answer of 4,999 bytes",
       [](LobbyConfig& c) {
         // Twenty lines of 250 bytes, each with its CR LF, come to 20 * 252 = 5,040 bytes before
         // the status and address lines are added.
         for (auto& set : c.notices)
           for (auto& line : set) line.assign(250, 'n');
       }},
      {"status", [](LobbyConfig& c) { c.status = "MAYBE"; }},
      {"no connection before login", [](LobbyConfig& c) { c.waiting_per_address = 0; }},
      {"no crowded login time", [](LobbyConfig& c) { c.crowded_login_timeout = 0; }},
  };
  std::string error;
  // The unspoiled configuration must pass first, or the refusals below would prove nothing.
  ASSERT_TRUE(Lobby_CheckConfig(Valid(), 9122, error)) << error;
  for (const Case& c : cases) {
    LobbyConfig config = Valid();
    c.spoil(config);
    EXPECT_FALSE(Lobby_CheckConfig(config, 9122, error)) << c.what;
  }
}

TEST(LobbydConfig, ParsesSectionsAndRefusesUnknownKeys) {
  LobbyConfig c;
  std::string error;
  // CR LF and bare LF are mixed on purpose, and the line starting with a semicolon must be
  // skipped.
  ASSERT_TRUE(
      Lobby_ParseConfig("[server]\r\naddress=192.0.2.1\nport=9300\n; note\n[room]\nname=a\ncapacity=3\n"
                        "kind=1\n[notices]\n10=last\n",
                        c, error))
      << error;
  // The address is held in network byte order, read here as a little-endian number: the lowest
  // byte 0xC0 is 192, then 0, 2 and 1.
  EXPECT_EQ(c.public_address, 0x010200C0u);
  EXPECT_EQ(c.public_port, 9300);
  ASSERT_EQ(c.rooms.size(), 1u);
  EXPECT_EQ(c.rooms[0].kind, 1);
  // Notice keys count from 1, so key 10 fills index 9.
  EXPECT_EQ(c.notices[0][9], "last");
  // The text gave neither key, so these two are the defaults.
  EXPECT_EQ(c.waiting_per_address, 4);
  EXPECT_EQ(c.crowded_login_timeout, 5);
  ASSERT_TRUE(Lobby_ParseConfig("[server]\nwaiting_per_address=2\ncrowded_login_timeout=7\n", c, error)) << error;
  EXPECT_EQ(c.waiting_per_address, 2);
  EXPECT_EQ(c.crowded_login_timeout, 7);
  // In turn: an unknown key, a key before any section, an unclosed section header, a notice past
  // the tenth, and a port that is no number.
  for (const char* bad : {"[server]\ncolour=red\n", "name=a\n", "[room\n", "[notices]\n11=x\n", "[server]\nport=x\n"})
    EXPECT_FALSE(Lobby_ParseConfig(bad, c, error)) << bad;
}

TEST(LobbydHttp, TheAnswerIsByteExactAndTheClientReadsIt) {
  LobbyConfig c = Valid();
  c.notices[0][0] = "first";
  c.notices[1][9] = "last";
  const std::string answer = Lobby_InfoAnswer(c, 0x0700000Au, 9122);
  std::string body = "[ZRN]\r\nOK\r\n10.0.0.7\r\n9122\r\nfirst\r\n";
  // Empty notices still take a line each: nine after "first" and nine before "last".
  for (int i = 0; i < 18; ++i) body += "\r\n";
  body += "last\r\n";
  EXPECT_EQ(answer, "HTTP/1.0 200 OK\r\nContent-Type: text/plain; charset=Shift_JIS\r\nContent-Length: " +
                        std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
  ServerInfo info;
  ASSERT_TRUE(Net_ParseServerInfo(answer.data(), answer.size(), info));
  EXPECT_EQ(info.address, 0x0700000Au);
  EXPECT_EQ(info.port, 9122);
  // The last notice lands in its own place only if the client counts the blank lines too.
  EXPECT_STREQ(info.notices[1][9], "last");
}

TEST(LobbydHttp, ReadsTheRequestUpToItsBlankLine) {
  struct Case {
    std::string bytes;
    HttpRequest expected;
  };
  // A request without its blank line asks for more bytes, but 4,096 bytes without one are refused,
  // so a request can't grow for ever.
  const Case cases[] = {
      {"GET /server_info/zrn.html HTTP/1.0\r\n\r\n", HttpRequest::Page},
      {"GET /server_info/zrn.html HTTP/1.1\r\nHost: x\r\n\r\n", HttpRequest::Page},
      {"GET /server_info/zrn.html HTTP/1.0\n\n", HttpRequest::Page},
      {"GET /server_info/zrn.html HTTP/1.0\r\n", HttpRequest::More},
      {"GET /server_info/other.html HTTP/1.0\r\n\r\n", HttpRequest::NotFound},
      {"POST /server_info/zrn.html HTTP/1.0\r\n\r\n", HttpRequest::NotFound},
      {"GET /server_info/zrn.html HTTP/2.0\r\n\r\n", HttpRequest::NotFound},
      {std::string(4096, 'a'), HttpRequest::Bad},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Lobby_ReadHttpRequest(c.bytes, "zrn.html"), c.expected) << c.bytes.substr(0, 60);
}

}  // namespace
