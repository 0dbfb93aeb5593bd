// The information query against a one-connection web server on 127.0.0.1:
// the exact request, the reply's reading (line ends, size, the service
// status), the boxes of each failure and where the server is configured.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "media/path_util.h"
#include "net/context.h"
#include "net/dialogs.h"
#include "net/info_query.h"
#include "net/socket_layer.h"
#include "net/socket_window.h"
#include "platform/cp932.h"
#include "platform/headless.h"
#include "platform/net_test.h"
#include "platform/win_user.h"
#include "tests/net/raw_http_server.h"

namespace {

// Feeds canned HTTP replies and failures to the information query, then checks its result, its
// message boxes and what it leaves behind. The fixture resets the network and headless layers and
// points the shared NetCtx at one page and host name, so a test only has to supply a port. Queries
// run with the wait box already showing. The setting tests use no fixture: they call the parser
// and the reader directly, and the second clears the process-wide state it changes at its own end.
constexpr char kHead[] = "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\n";

std::string Body(const char* status, bool lf_only = false) {
  const char* notices[2][SERVER_INFO_NOTICES] = {};
  // Notices not set here stay null, so the formatter is also given empty places. The two that are
  // set lie in different rows and columns, which would expose swapped indices.
  notices[0][0] = "welcome";
  notices[1][2] = "board";
  std::string body = Net_FormatServerInfo(status, 0x0100007Fu, 9122, notices);
  if (lf_only) {
    std::string out;
    for (char c : body)
      if (c != '\r') out += c;
    body = out;
  }
  return body;
}

int Boxes(const char* utf8) {
  int n = 0;
  for (const auto& b : platform::Headless_MessageBoxLog()) n += b.text == Sj(utf8);
  return n;
}

constexpr char kStopped[] = "現在サーバーのサービスが停止しております\nインターネット対戦は利用できません";

class InfoQueryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Headless_Reset();
    platform::NetTest_Reset();
    platform::NetTest_SetLoopbackOnly(true);
    // Counted before the socket window exists, so TearDown must compare only after the sockets and
    // that window are gone.
    fds_ = platform::NetTest_OpenFdCount();
    Net_ResetSocketLayer();
    Net_ResetState();
    ASSERT_EQ(Net_CreateSocketWindow(1), 1);
    // Removes login messages already queued by the window's creation; the filter leaves other
    // messages in the queue.
    MSG m;
    while (PeekMessageA(&m, nullptr, NET_MSG_LOGIN, NET_MSG_LOGIN, PM_REMOVE)) {
    }
    KillTimer(NetCtx.socket_window, 0);
    std::strcpy(NetCtx.page_name, "zrn.html");
    std::strcpy(NetCtx.info_server.host, "info.test");
    platform::Headless_ClearMessageBoxLog();
  }
  void TearDown() override {
    NetWait_Close();
    NetDialogs_Reset();
    Net_ResetSocketLayer();
    // TearDown also runs when the ASSERT in SetUp fails, so the window may be null here.
    if (NetCtx.socket_window != nullptr) DestroyWindow(NetCtx.socket_window);
    Net_CreateSocketWindow(0);
    platform::NetTest_Reset();
    platform::Headless_Reset();
    Net_ResetState();
    EXPECT_EQ(platform::NetTest_OpenFdCount(), fds_) << "a file descriptor was left open";
  }
  bool Query(int port, ServerInfo& info) {
    NetWait_Show(nullptr);
    return Net_QueryInfoServer(port, info);
  }
  int fds_ = 0;
};

TEST_F(InfoQueryTest, TheRequestIsExactAndTheReplyNamesTheLobby) {
  for (bool lf_only : {false, true}) {
    // Only the body loses its carriage returns in the second pass; the header lines keep CRLF both
    // times.
    RawHttpServer server(std::string(kHead) + Body("OK", lf_only));
    ServerInfo info;
    ASSERT_TRUE(Query(server.Port(), info)) << lf_only;
    ASSERT_TRUE(server.Served(5000));
    EXPECT_EQ(server.Request(), "GET /server_info/zrn.html HTTP/1.0\r\n\r\n");
    // 4 for "GET ", 21 for the path, 9 for " HTTP/1.0" and 4 for the two line ends make 38.
    EXPECT_EQ(server.Request().size(), 38u);
    EXPECT_EQ(info.address, 0x0100007Fu);
    EXPECT_EQ(info.port, 9122);
    EXPECT_STREQ(info.notices[0][0], "welcome");
    EXPECT_STREQ(info.notices[1][2], "board");
    EXPECT_EQ(NetSock_Count(), 0) << "no connection record is left";
    EXPECT_TRUE(platform::Headless_MessageBoxLog().empty());
  }
}

TEST_F(InfoQueryTest, AStoppedServiceOrAReplyWithoutItsMarkerSaysTheServerIsStopped) {
  // Three ways to fail with the same box: another status, no server information at all, and a
  // valid body cut after 40 characters.
  const std::string replies[] = {std::string(kHead) + Body("OUT OF SERVICE"), std::string(kHead) + "hello\r\n",
                                 std::string(kHead) + Body("OK").substr(0, 40)};
  for (const std::string& reply : replies) {
    // The log is emptied for each reply, so the count of one below belongs to this reply alone.
    platform::Headless_ClearMessageBoxLog();
    RawHttpServer server(reply);
    ServerInfo info;
    EXPECT_FALSE(Query(server.Port(), info));
    EXPECT_EQ(Boxes(kStopped), 1);
    EXPECT_EQ(platform::Headless_MessageBoxLog().back().caption, Sj("サーバー停止中"));
    EXPECT_EQ(info.address, 0u);
  }
}

TEST_F(InfoQueryTest, AnOverlongReplyIsCutAndRefused) {
  // A valid body behind headers that make the whole reply 6,000 bytes.
  const std::string body = Body("OK");
  std::string head = "HTTP/1.0 200 OK\r\nX-Fill: ";
  // The head so far is 25 bytes and the blank line takes 4, so the fill is 5971 minus the body's
  // size. The body must stay shorter than that, or the unsigned subtraction wraps.
  head += std::string(6000 - head.size() - 4 - body.size(), 'x');
  head += "\r\n\r\n";
  const std::string reply = head + body;
  ASSERT_EQ(reply.size(), 6000u);
  RawHttpServer server(reply);
  ServerInfo info;
  EXPECT_FALSE(Query(server.Port(), info));
  // The kept text stops at 4999 characters, so the last 1001 bytes of the reply, where the body
  // lies, are lost.
  EXPECT_EQ(std::strlen(Net_InfoReply()), 4999u);
  EXPECT_EQ(Boxes(kStopped), 1);
}

TEST_F(InfoQueryTest, AClosedPortFailsTheSendThenSaysTheServerIsStopped) {
  ServerInfo info;
  EXPECT_FALSE(Query(RawHttpServer::ClosedPort(), info));
  const auto& log = platform::Headless_MessageBoxLog();
  // The order matters: the send failure is reported first, and the general stopped notice follows
  // it.
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].text, Sj("送信ができませんでした"));
  EXPECT_EQ(log[1].text, Sj(kStopped));
}

TEST_F(InfoQueryTest, AnUnknownNameSaysThereIsNoConnection) {
  std::strcpy(NetCtx.info_server.host, "nowhere.invalid");
  ServerInfo info;
  EXPECT_FALSE(Query(80, info));
  const auto& log = platform::Headless_MessageBoxLog();
  // Exactly one box: a failed name lookup must not add the stopped notice as well.
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].text,
            Sj("インターネットへの接続が確立されていない状態です。\n\nインターネットの接続と設定を確認してください。"));
  EXPECT_EQ(log[0].caption, Sj("接続不可"));
}

TEST_F(InfoQueryTest, ASecondQueryDoesNotReadTheFirstOnesBytes) {
  {
    RawHttpServer server(std::string(kHead) + Body("OK"));
    ServerInfo info;
    ASSERT_TRUE(Query(server.Port(), info));
  }
  // This server sends nothing, so any text in the reply afterwards would be left over from the
  // first query.
  RawHttpServer silent("");
  ServerInfo info;
  EXPECT_FALSE(Query(silent.Port(), info));
  EXPECT_STREQ(Net_InfoReply(), "");
  EXPECT_EQ(Boxes(kStopped), 1);
}

TEST_F(InfoQueryTest, CancelInTheWaitBoxEndsTheQueryWithoutABox) {
  // The delay keeps the name lookup pending, so the query is still waiting when it comes to the
  // cancel message posted before it began.
  platform::NetTest_SetResolverDelay(200);
  NetWait_Show(nullptr);
  PostMessageA(NetWait_Window(), WM_COMMAND, IDCANCEL, 0);
  ServerInfo info;
  EXPECT_FALSE(Net_QueryInfoServer(80, info));
  EXPECT_TRUE(platform::Headless_MessageBoxLog().empty());
  EXPECT_EQ(NetWait_Window(), nullptr);
  platform::NetTest_SetResolverDelay(0);
}

// --- The setting ---------------------------------------------------------------------------------

TEST(InfoServerSetting, HostAndPort) {
  struct Case {
    const char* text;
    bool ok;
    const char* host;
    int port;
  };
  // The table keeps a pointer into this string, so it must outlive the cases.
  const std::string long_name(64, 'a');
  // Without a colon the port is 80; with one, it must be a whole number from 1 to 65535. An empty
  // host, a space or a 64-character name is refused.
  const Case cases[] = {
      {"localhost", true, "localhost", 80},       {"info.example:8080", true, "info.example", 8080},
      {"10.0.0.7:1", true, "10.0.0.7", 1},        {"h:65535", true, "h", 65535},
      {"", false, "", 0},                         {":80", false, "", 0},
      {"h:0", false, "", 0},                      {"h:65536", false, "", 0},
      {"h:", false, "", 0},                       {"h:8o", false, "", 0},
      {"a b", false, "", 0},                      {long_name.c_str(), false, "", 0},
  };
  for (const Case& c : cases) {
    std::string host = "unchanged";
    int port = -1;
    EXPECT_EQ(Net_ParseInfoServer(c.text, host, port), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(host, c.host);
      EXPECT_EQ(port, c.port);
    } else {
      // A refused text must leave the caller's host as it was.
      EXPECT_EQ(host, "unchanged");
    }
  }
}

TEST(InfoServerSetting, TheFileOfTheGameFolderAndTheEnvironment) {
  namespace fs = std::filesystem;
  // The process id keeps test processes running at the same time out of each other's folder.
  const fs::path folder = fs::temp_directory_path() / ("zrn_infoserver_" + std::to_string(::getpid()));
  fs::create_directories(folder / "MasterEX");
  std::snprintf(GameDirectory, sizeof GameDirectory, "%s/", folder.string().c_str());
  // A value inherited from the shell would override the file and spoil the first checks.
  unsetenv("ZRN_INFO_SERVER");
  NetAddress a;
  Net_ReadInfoServerSetting(a);
  EXPECT_STREQ(a.host, "localhost") << "no file";
  EXPECT_EQ(a.port, 80);
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // setting is read.
  std::ofstream(folder / "MasterEX" / "NETWORK.INI", std::ios::binary) << "INFOSERVER=info.example:8080\r\n";
  Net_ReadInfoServerSetting(a);
  EXPECT_STREQ(a.host, "info.example");
  EXPECT_EQ(a.port, 8080);
  std::ofstream(folder / "MasterEX" / "NETWORK.INI", std::ios::binary) << "SERVER=x\r\n";
  Net_ReadInfoServerSetting(a);
  // The same NetAddress still held info.example, so this shows that a file without the key brings
  // the default back.
  EXPECT_STREQ(a.host, "localhost") << "another key";
  std::ofstream(folder / "MasterEX" / "NETWORK.INI", std::ios::binary) << "INFOSERVER=info.example";
  // The file names a valid server too, which proves that the environment takes precedence over it.
  setenv("ZRN_INFO_SERVER", "127.0.0.1:8123", 1);
  Net_ReadInfoServerSetting(a);
  EXPECT_STREQ(a.host, "127.0.0.1");
  EXPECT_EQ(a.port, 8123);
  unsetenv("ZRN_INFO_SERVER");
  GameDirectory[0] = 0;
  fs::remove_all(folder);
}

}  // namespace
