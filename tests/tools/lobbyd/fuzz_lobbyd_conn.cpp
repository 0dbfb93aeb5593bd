// Bytes from a stranger's connection into the lobby, with two members
// already chatting in a room, and the same bytes as an information-page
// request. The first byte sets the size of the pieces the bytes arrive in;
// every piece also moves the clock on a second. Whatever the server queues
// must be well-formed messages.
#include <cstdint>
#include <cstdlib>

#include "tests/tools/lobbyd/lobby_harness.h"
#include "tools/lobbyd/lobbyd.h"

namespace {

void CheckQueued(lobbytest::Harness& h, int id) {
  std::string& q = h.server.Output(id);
  std::size_t at = 0;
  while (at < q.size()) {
    const long n = NetMsg_Read(reinterpret_cast<const std::uint8_t*>(q.data()) + at, q.size() - at, *h.m);
    if (n <= 0) std::abort();
    at += static_cast<std::size_t>(n);
  }
  q.clear();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  (void)Lobby_ReadHttpRequest(std::string(reinterpret_cast<const char*>(data), size), "zrn.html");

  lobbytest::Harness h;
  h.Open(1);
  h.Open(2, lobbytest::Ip(10, 0, 0, 2));
  for (int id : {1, 2}) {
    Lobby_BuildLogin(*h.m, lobbytest::MakeLogin(id == 1 ? "one" : "two", 0, 9100));
    h.Send(id, *h.m);
    h.Enter(id, id == 1 ? 1 : 2);
  }
  h.Chat(1, "hello");
  h.Open(3, lobbytest::Ip(10, 0, 0, 1));
  const std::size_t piece = data[0] % 64 + 1;
  for (std::size_t at = 1; at < size; at += piece) {
    h.server.Receive(3, data + at, std::min(piece, size - at));
    h.clock.Advance(1);
    h.server.Tick();
    for (int id : {1, 2, 3}) CheckQueued(h, id);
  }
  (void)h.server.TakeDrops();
  return 0;
}
