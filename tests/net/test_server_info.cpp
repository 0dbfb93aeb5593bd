// The information server's reply: what is read from it and what is refused.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "net/wire/server_info.h"

namespace {

// A reply with HTTP lines in front of the body, lines ended by `eol`.
std::string Reply(const std::string& eol, const std::string& status = "OK", const std::string& address = "10.0.0.7",
                  const std::string& port = "9122", int notices = 20) {
  // The blank line ends the HTTP header. The body is the marker, then status, address, port and
  // the notices, so the defaults put 3 + 20 = 23 lines after the marker.
  std::string s = "HTTP/1.0 200 OK" + eol + "Content-Type: text/plain" + eol + eol + "[ZRN]" + eol;
  s += status + eol + address + eol + port + eol;
  // Notice 3 is left empty, so a parser that skipped blank lines would shift every later notice
  // and run one line short.
  for (int i = 0; i < notices; ++i) s += (i == 3 ? std::string() : "notice " + std::to_string(i)) + eol;
  return s;
}

bool Parse(const std::string& s, ServerInfo& info) { return Net_ParseServerInfo(s.c_str(), s.size(), info); }

TEST(ServerInfo, LfAndCrLfBodiesParseAlike) {
  auto a = std::make_unique<ServerInfo>();
  auto b = std::make_unique<ServerInfo>();
  ASSERT_TRUE(Parse(Reply("\r\n"), *a));
  ASSERT_TRUE(Parse(Reply("\n"), *b));
  // The address is held in network byte order, so its bytes are compared in memory and the result
  // does not depend on the host's byte order.
  const unsigned char want[4] = {0x0A, 0x00, 0x00, 0x07};
  EXPECT_EQ(std::memcmp(&a->address, want, 4), 0);
  EXPECT_EQ(a->port, 9122);
  EXPECT_STREQ(a->notices[0][0], "notice 0");
  EXPECT_STREQ(a->notices[0][3], "");  // an empty notice line is kept
  EXPECT_STREQ(a->notices[1][9], "notice 19");
  // This compares the whole struct, including the bytes behind each notice's terminator, so a
  // stray carriage return left there would show.
  EXPECT_EQ(std::memcmp(a.get(), b.get(), sizeof *a), 0);
}

TEST(ServerInfo, RefusedReplies) {
  // The lines in front are a valid reply; what follows them takes the total past 5,000 bytes.
  const std::string big = Reply("\r\n") + std::string(5000, ' ');
  std::string long_line = Reply("\r\n");
  // The 8 characters of "notice 5" are the whole line, so the new line is exactly 512 bytes long.
  // The pair with 511 below pins the limit from both sides.
  long_line.replace(long_line.find("notice 5"), 8, std::string(512, 'n'));
  std::string just_fits = Reply("\r\n");
  just_fits.replace(just_fits.find("notice 5"), 8, std::string(511, 'n'));
  struct Case {
    std::string reply;
    bool ok;
    const char* what;
  } cases[] = {
      {Reply("\r\n", "OUT OF SERVICE"), false, "service stopped"},
      {Reply("\r\n", "now OUT OF SERVICE today"), false, "service stopped inside the line"},
      {Reply("\r\n", "OK", "10.0.0.7", "9122", 19), false, "22 lines after the marker"},
      {big, false, "5,000-byte reply"},
      {long_line, false, "512-byte line"},
      {just_fits, true, "511-byte line"},
      {Reply("\r\n", "OK", "10.0.7"), false, "three parts"},
      {Reply("\r\n", "OK", "10.0.0.7.1"), false, "five parts"},
      {Reply("\r\n", "OK", "300.1.1.1"), false, "part above 255"},
      {Reply("\r\n", "OK", "0.0.0.0"), false, "address 0"},
      {Reply("\r\n", "OK", "255.255.255.255"), false, "broadcast"},
      {Reply("\r\n", "OK", "10..0.7"), false, "empty part"},
      {Reply("\r\n", "OK", "10.0.0.x"), false, "letter"},
      {Reply("\r\n", "OK", "10.0.0.7", "0"), false, "port 0"},
      {Reply("\r\n", "OK", "10.0.0.7", "65536"), false, "port 65536"},
      {Reply("\r\n", "OK", "10.0.0.7", "65535"), true, "port 65535"},
      {"[ZR]\r\nOK\r\n", false, "no marker"},
  };
  for (const Case& c : cases) {
    // A fresh record for each case, so no port from an accepted reply can reach the check below.
    ServerInfo info;
    EXPECT_EQ(Parse(c.reply, info), c.ok) << c.what;
    if (!c.ok) {
      EXPECT_EQ(info.port, 0) << c.what;
    }
  }
}

TEST(ServerInfo, FormatterOutputParsesBack) {
  // The entries not set below stay null. The formatter has to write an empty line for each, or
  // "last" would not come back as notice 9 of the second group.
  const char* notices[2][SERVER_INFO_NOTICES] = {};
  notices[0][0] = "welcome";
  notices[1][9] = "last";
  const unsigned char addr[4] = {192, 168, 1, 20};
  std::uint32_t address;
  std::memcpy(&address, addr, 4);
  // The status here is not "OK", yet the reply is accepted below: the parser does not insist on
  // that word.
  const std::string body = Net_FormatServerInfo("RUNNING", address, 9122, notices);
  auto info = std::make_unique<ServerInfo>();
  ASSERT_TRUE(Parse(body, *info));
  EXPECT_EQ(info->address, address);
  EXPECT_EQ(info->port, 9122);
  EXPECT_STREQ(info->notices[0][0], "welcome");
  EXPECT_STREQ(info->notices[0][1], "");
  EXPECT_STREQ(info->notices[1][9], "last");
}

}  // namespace
