// The rules of the network mode's boxes: cancellable waits, the direct
// connection's side, what the boxes accept, the chart and the medal row.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "net/dialog_rules.h"
#include "platform/cp932.h"

namespace {

// a.b.c.d in network order: the first octet in the low byte.
std::uint32_t Ip(int a, int b, int c, int d) {
  return static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b) << 8 | static_cast<std::uint32_t>(c) << 16 |
         static_cast<std::uint32_t>(d) << 24;
}

TEST(NetDialogRulesTest, WaitTextsThatCannotBeCancelledHideCancel) {
  struct Case {
    const char* text;
    bool cancel;
  };
  const Case cases[] = {
      {nullptr, true},  // the default text: looking for the server
      {"部屋情報を取得しています", false},
      {"ログインしています", false},
      {"大会記録の送受信をしています", true},
      {"部屋変更を要求しています", false},
      {"%s さんの対戦用意を待っています", true},
      {"%s さんが対戦に応じました\n対戦準備をしています\n", false},
      {"対戦準備をしています。", false},
      {"対戦相手の接続を待っています", true},
      {"対戦相手のマシンを探しています", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NetWait_CancelShown(c.text ? Sj(c.text) : nullptr), c.cancel) << (c.text ? c.text : "(none)");
  }
}

TEST(NetDialogRulesTest, AWordIsOnlyFoundOnACharacterBoundary) {
  // "ア" is 83 41; followed by "ログイン" shifted by one byte nothing matches.
  const std::string shifted = std::string("\x83") + Sj("ログイン");
  EXPECT_TRUE(NetWait_CancelShown(shifted.c_str()));
}

TEST(NetDialogRulesTest, TheDirectConnectionSide) {
  struct Case {
    std::uint32_t own;
    std::uint16_t ownPort;
    std::uint32_t peer;
    std::uint16_t peerPort;
    DirectSide side;
  };
  const Case cases[] = {
      {Ip(10, 0, 0, 1), 9101, Ip(10, 0, 0, 2), 9102, DirectSide::Host},
      {Ip(10, 0, 0, 2), 9102, Ip(10, 0, 0, 1), 9101, DirectSide::Client},
      // The word of .200 has its top byte 200: negative, so .200 hosts.
      {Ip(192, 168, 0, 200), 9100, Ip(192, 168, 0, 5), 9105, DirectSide::Host},
      {Ip(192, 168, 0, 5), 9105, Ip(192, 168, 0, 200), 9100, DirectSide::Client},
      {Ip(192, 168, 0, 10), 9110, Ip(192, 168, 0, 200), 9100, DirectSide::Client},
      // One machine: the smaller port hosts; the same port is refused.
      {Ip(127, 0, 0, 1), 9101, Ip(127, 0, 0, 1), 9201, DirectSide::Host},
      {Ip(127, 0, 0, 1), 9201, Ip(127, 0, 0, 1), 9101, DirectSide::Client},
      {Ip(127, 0, 0, 1), 9101, Ip(127, 0, 0, 1), 9101, DirectSide::Refused},
  };
  for (const Case& c : cases) EXPECT_EQ(Net_DirectSide(c.own, c.ownPort, c.peer, c.peerPort), c.side);
  EXPECT_EQ(Net_AddressWord(Ip(192, 168, 0, 200)), -939480896);
  EXPECT_EQ(Net_AddressWord(Ip(192, 168, 0, 5)), 83929280);
}

TEST(NetDialogRulesTest, UsablePortsAndAddresses) {
  for (long p : {0L, -1L, 65536L, 70000L}) EXPECT_FALSE(Net_PortUsable(p)) << p;
  for (long p : {1L, 9100L, 65535L}) EXPECT_TRUE(Net_PortUsable(p)) << p;
  EXPECT_FALSE(Net_PeerAddressUsable(Ip(0, 0, 0, 0)));
  EXPECT_FALSE(Net_PeerAddressUsable(Ip(255, 255, 255, 255)));
  EXPECT_FALSE(Net_PeerAddressUsable(Ip(224, 0, 0, 1)));
  EXPECT_FALSE(Net_PeerAddressUsable(Ip(239, 1, 2, 3)));
  EXPECT_TRUE(Net_PeerAddressUsable(Ip(223, 255, 255, 254)));
  EXPECT_TRUE(Net_PeerAddressUsable(Ip(192, 168, 0, 0)));
}

TEST(NetDialogRulesTest, AHandleNameIsCutToFifteenBytesOnACharacterBoundary) {
  char out[16];
  // Ten full-width characters (20 bytes): seven fit, the eighth's lead byte goes.
  Net_CutHandleName(Sj("あいうえおかきくけこ"), out);
  EXPECT_STREQ(out, Sj("あいうえおかき"));
  EXPECT_EQ(std::string(out).size(), 14u);
  const std::string odd = std::string("a") + Sj("あいうえおかきく");  // 17 bytes: the 15th is whole
  Net_CutHandleName(odd.c_str(), out);
  EXPECT_EQ(std::string(out), std::string("a") + Sj("あいうえおかき"));
  Net_CutHandleName("", out);
  EXPECT_STREQ(out, "");
}

TEST(NetDialogRulesTest, ChartPoints) {
  EXPECT_EQ(Net_ChartPoint(0, 6, 278, 106), (ChartPoint{278, 63}));
  EXPECT_EQ(Net_ChartPoint(1, 6, 278, 106), (ChartPoint{308, 76}));
  EXPECT_EQ(Net_ChartPoint(2, 6, 278, 106), (ChartPoint{321, 106}));
  EXPECT_EQ(Net_ChartPoint(0, 1, 278, 106), (ChartPoint{278, 98}));
  EXPECT_EQ(Net_ChartPoint(1, 1, 278, 106), (ChartPoint{283, 101}));
  for (int axis = 0; axis < 8; ++axis) EXPECT_EQ(Net_ChartPoint(axis, 0, 278, 97), (ChartPoint{278, 97}));
  // Grades from another machine are clamped.
  EXPECT_EQ(Net_ChartPoint(4, 7, 278, 106), Net_ChartPoint(4, 6, 278, 106));
  EXPECT_EQ(Net_ChartPoint(6, -1, 278, 106), (ChartPoint{278, 106}));
  EXPECT_EQ(Net_ChartPoint(7, 3, 278, 97), (ChartPoint{263, 82}));
}

TEST(NetDialogRulesTest, TheMedalRow) {
  struct Case {
    std::uint32_t wins;
    int trophies;
    int medals;
    int start;
  };
  const Case cases[] = {{0, 0, 0, 0}, {5, 0, 1, 162}, {50, 1, 0, 162}, {123, 2, 4, 82}, {600, 11, 0, 2}};
  for (const Case& c : cases) {
    const std::vector<MedalRowItem> row = Net_MedalRow(c.wins);
    ASSERT_EQ(static_cast<int>(row.size()), c.trophies + c.medals) << c.wins;
    for (int i = 0; i < static_cast<int>(row.size()); ++i) {
      EXPECT_EQ(row[i].trophy, i < c.trophies) << c.wins << " item " << i;
      EXPECT_EQ(row[i].x, c.start + 32 * i) << c.wins << " item " << i;
    }
  }
}

}  // namespace
