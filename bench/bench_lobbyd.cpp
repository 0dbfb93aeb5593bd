// The lobby server under its largest room: 39 members in one room, one line
// at a time, every member reading every line. Reports the lines delivered
// per second (items) and the server thread's CPU per line. And a numbered
// board written as fast as the server takes the lines.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <pthread.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "net/wire/codec.h"
#include "tools/lobbyd/lobbyd.h"

namespace {

constexpr int kMembers = 39;

class BenchClient {
 public:
  explicit BenchClient(int port) {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    sa.sin_port = htons(static_cast<std::uint16_t>(port));
    ok_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&sa), sizeof sa) == 0;
  }
  ~BenchClient() { ::close(fd_); }
  bool ok() const { return ok_; }
  void Send(const NetMessage& m) {
    std::vector<std::uint8_t> bytes(NET_FRAME_BYTES + NET_MAX_PAYLOAD);
    bytes.resize(NetMsg_Write(m, bytes.data()));
    ok_ = ok_ && ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
  }
  // The code of the next message, 0 when the connection failed.
  std::uint32_t Next() {
    while (ok_) {
      const long n = NetMsg_Read(buffer_.data(), buffer_.size(), *m_);
      if (n > 0) {
        buffer_.erase(buffer_.begin(), buffer_.begin() + n);
        return m_->header.code;
      }
      std::uint8_t chunk[16384];
      const ssize_t got = ::recv(fd_, chunk, sizeof chunk, 0);
      if (got <= 0)
        ok_ = false;
      else
        buffer_.insert(buffer_.end(), chunk, chunk + got);
    }
    return 0;
  }

 private:
  int fd_ = -1;
  bool ok_ = false;
  std::vector<std::uint8_t> buffer_;
  std::unique_ptr<NetMessage> m_ = std::make_unique<NetMessage>();
};

double ThreadCpuSeconds(std::thread& t) {
  clockid_t id;
  timespec ts{};
  if (pthread_getcpuclockid(t.native_handle(), &id) != 0 || clock_gettime(id, &ts) != 0) return 0;
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// The daemon on loopback (ports of the system's choosing, no log), its
// loop on a thread of its own until the object goes.
class RunningDaemon {
 public:
  explicit RunningDaemon(LobbyServer& server) : daemon_(server, Options(), Lobby_SystemClock()) {
    started_ = daemon_.Start(error_);
    if (!started_) return;
    loop_ = std::thread([this] {
      while (!stop_) daemon_.RunOnce(10);
    });
  }
  ~RunningDaemon() { Stop(); }
  bool Started() const { return started_; }
  const std::string& Error() const { return error_; }
  int LobbyPort() const { return daemon_.LobbyPort(); }
  std::thread& Loop() { return loop_; }
  void Stop() {
    if (!loop_.joinable()) return;
    stop_ = true;
    loop_.join();
  }

 private:
  static LobbydOptions Options() {
    LobbydOptions options;
    options.bind = "127.0.0.1";
    options.lobby_port = 0;
    options.http_port = 0;
    options.log = false;
    return options;
  }
  Lobbyd daemon_;
  std::string error_;
  bool started_ = false;
  std::atomic<bool> stop_{false};
  std::thread loop_;
};

// A member logged in under `name` (its reply read); into room 0 too when
// `enter`, the entry's echo left for the caller.
void LogIn(BenchClient& c, NetMessage& m, const std::string& name, std::uint32_t port, bool enter) {
  LoginPayload p{};
  std::memcpy(p.user.handle_name, name.data(), std::min(name.size(), sizeof p.user.handle_name - 1));
  p.user.listen_port = port;
  Lobby_BuildLogin(m, p);
  c.Send(m);
  c.Next();
  if (!enter) return;
  Lobby_BuildRoom(m, p.user, 0);
  c.Send(m);
}

void BM_LobbyChat39Members(benchmark::State& state) {
  LobbyConfig config;
  config.rooms = {{"bench", kMembers, 0}};
  config.bad_name = config.name_taken = config.busy = config.other_port = "no";
  config.per_address = kMembers;
  LobbyServer server(config, Lobby_SystemClock(), LobbyStore{});
  RunningDaemon daemon(server);
  if (!daemon.Started()) {
    state.SkipWithError(daemon.Error().c_str());
    return;
  }
  auto m = std::make_unique<NetMessage>();
  std::vector<std::unique_ptr<BenchClient>> members;
  for (int i = 0; i < kMembers; ++i) {
    members.push_back(std::make_unique<BenchClient>(daemon.LobbyPort()));
    LogIn(*members.back(), *m, "member" + std::to_string(i), 9100u + static_cast<std::uint32_t>(i), true);
  }
  // Each member hears its own entry and the entries of those after it.
  for (int i = 0; i < kMembers; ++i)
    for (int k = i; k < kMembers; ++k) members[static_cast<std::size_t>(i)]->Next();
  ChatMessage line{};
  std::strcpy(line.text, "a line of chat of an ordinary length for the room");
  Lobby_BuildChat(*m, line);
  const double cpu_start = ThreadCpuSeconds(daemon.Loop());
  std::size_t turn = 0;
  for (auto _ : state) {
    members[turn++ % kMembers]->Send(*m);
    for (auto& c : members)
      if (c->Next() != CCR_CHATMSG) state.SkipWithError("a member lost the line");
  }
  const double cpu = ThreadCpuSeconds(daemon.Loop()) - cpu_start;
  daemon.Stop();
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kMembers);
  state.counters["server_cpu_us_per_line"] =
      state.iterations() > 0 ? cpu * 1e6 / static_cast<double>(state.iterations()) : 0;
}
BENCHMARK(BM_LobbyChat39Members)->UseRealTime()->Unit(benchmark::kMicrosecond);

// One member writing to a numbered board kept in a state folder, his own
// lines echoed back: the board lines the server takes per second (items),
// with every line kept in the board's file, and the round trip of another
// member's standby message meanwhile (its 99th percentile should stay under
// 50 ms).
void BM_LobbyBoardLines(benchmark::State& state) {
  char folder[] = "/tmp/lobbyd-bench-XXXXXX";
  if (::mkdtemp(folder) == nullptr) {
    state.SkipWithError("no state folder");
    return;
  }
  LobbyConfig config;
  config.rooms = {{"board", kMembers, 1}};
  config.bad_name = config.name_taken = config.busy = config.other_port = "no";
  {
    LobbyServer server(config, Lobby_SystemClock(), LobbyStore{folder});
    RunningDaemon daemon(server);
    if (!daemon.Started()) {
      state.SkipWithError(daemon.Error().c_str());
      std::filesystem::remove_all(folder);
      return;
    }
    auto m = std::make_unique<NetMessage>();
    BenchClient writer(daemon.LobbyPort());
    LogIn(writer, *m, "writer", 9100, true);
    writer.Next();
    BenchClient other(daemon.LobbyPort());
    LogIn(other, *m, "other", 9101, false);
    std::atomic<bool> measuring{true};
    std::vector<double> trips_ms;
    std::thread probe([&] {
      auto standby = std::make_unique<NetMessage>();
      Lobby_BuildStandby(*standby);
      while (measuring) {
        const auto start = std::chrono::steady_clock::now();
        other.Send(*standby);
        if (other.Next() != CCR_STANDBY) return;
        trips_ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    });
    ChatMessage line{};
    std::strcpy(line.text, "a line for the board of an ordinary length");
    Lobby_BuildChat(*m, line);
    // Sixteen lines in flight, as a member pasting text would send them.
    constexpr int kBatch = 16;
    for (auto _ : state) {
      for (int i = 0; i < kBatch; ++i) writer.Send(*m);
      for (int i = 0; i < kBatch; ++i)
        if (writer.Next() != CCR_CHATMSG) state.SkipWithError("the writer lost his line");
    }
    measuring = false;
    probe.join();
    if (!trips_ms.empty()) {
      std::sort(trips_ms.begin(), trips_ms.end());
      state.counters["others_round_trip_p99_ms"] = trips_ms[trips_ms.size() * 99 / 100];
      state.counters["others_round_trip_median_ms"] = trips_ms[trips_ms.size() / 2];
    }
    daemon.Stop();
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kBatch);
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_LobbyBoardLines)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
