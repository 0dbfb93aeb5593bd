// The internet match's exchange.
//
// BM_WaitWhilePeerCalledTime: the frames of a copy whose peer has called
// time (the peer's ready flag is 0, so the copy keeps running its waiting
// frames and never enters the sync loop). The counter "core_percent" is the
// share of one core that the frames take at the internet match's 16 ms
// frame period: the CPU time per frame divided by 16 ms.
//
// BM_ExchangeOnLoopback: one pitch's exchange over TCP on 127.0.0.1 as the
// two copies do it: code 1 each way, a sync query and its answer, each in
// the link's framing (a 4-byte control block, a 10-byte sync record).
#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <string>
#include <thread>

#include "match/field/field.h"
#include "match/flow/field_tick.h"
#include "match/flow/internet.h"
#include "match/flow/match_screen.h"
#include "match/manager/manager.h"
#include "tests/match/quiet_link.h"
#include "tests/match/team_fixture.h"
#include "tools/forge/ground_map.h"

namespace {

using IdleLink = matchtest::QuietLink;

void BM_WaitWhilePeerCalledTime(benchmark::State& st) {
  static const MatchTeamSlot east = matchtest::LoadTeamFixture(std::string(ZRN_MATCH_FIXTURES) + "/team_east.txt");
  static const MatchTeamSlot west = matchtest::LoadTeamFixture(std::string(ZRN_MATCH_FIXTURES) + "/team_west.txt");
  static const std::vector<std::uint8_t> ground =
      forge::GroundMap_Render(Field_GroundMapForMatchKind(kMatchKindInternet));
  auto ctx = std::make_unique<MatchContext>();
  MatchContext& m = *ctx;
  LockstepState state;
  IdleLink link;
  InternetMatchKit kit;
  MatchScreenLogic screen(nullptr);
  m.services.screen = &screen;
  Match_InstallManager(m.services);
  Internet_Install(m, kit, link, state);
  MatchRandScope scope(m);
  MatchStart start;
  start.kind = kMatchKindInternet;
  start.speed = 0;
  start.recordLastKind = false;
  Siai_InitMatch(m, start, east, west, ground.data(), ground.size());
  Siai_SkipOpening(m);
  std::uint32_t now = 0;
  for (auto _ : st) {
    now += kInternetFramePeriodMs;
    Field_AnimationTick(m, now);
  }
}
BENCHMARK(BM_WaitWhilePeerCalledTime);

int Listen(sockaddr_in& addr) {
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  addr = sockaddr_in{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = 0;
  bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  socklen_t len = sizeof addr;
  getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len);
  listen(s, 1);
  return s;
}

bool ReadAll(int s, void* buf, std::size_t n) {
  auto* p = static_cast<char*>(buf);
  while (n > 0) {
    const ssize_t got = read(s, p, n);
    if (got <= 0) return false;
    p += got;
    n -= static_cast<std::size_t>(got);
  }
  return true;
}

void NoDelay(int s) {
  int one = 1;
  setsockopt(s, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
}

void BM_ExchangeOnLoopback(benchmark::State& st) {
  sockaddr_in addr{};
  const int listener = Listen(addr);
  const int client = socket(AF_INET, SOCK_STREAM, 0);
  if (connect(client, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    st.SkipWithError("no loopback connection");
    close(listener);
    close(client);
    return;
  }
  const int server = accept(listener, nullptr, nullptr);
  NoDelay(client);
  NoDelay(server);
  // The peer: answers code 1 with code 1 and a query with answer 1.
  std::thread peer([server] {
    std::uint8_t code[4];
    std::uint8_t sync[10];
    while (ReadAll(server, code, 4)) {
      if (write(server, code, 4) != 4) break;
      if (!ReadAll(server, sync, 10)) break;
      sync[0] = 2;
      sync[1] = 1;
      if (write(server, sync, 10) != 10) break;
    }
  });
  for (auto _ : st) {
    const std::int32_t ready = 1;
    std::uint8_t code[4];
    if (write(client, &ready, 4) != 4 || !ReadAll(client, code, 4)) break;
    std::uint8_t query[10] = {1, 0xFF};
    std::uint8_t answer[10];
    if (write(client, query, 10) != 10 || !ReadAll(client, answer, 10)) break;
    benchmark::DoNotOptimize(answer);
  }
  shutdown(client, SHUT_RDWR);
  close(client);
  peer.join();
  close(server);
  close(listener);
}
BENCHMARK(BM_ExchangeOnLoopback)->UseRealTime();

}  // namespace
