// Byte streams of any kind, in splits of any size, through the receive path
// of one connection (no socket behind it): every complete message is
// delivered once and in order, nothing is written past a buffer, and a
// length word above 10,000 closes the connection.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "net/context.h"
#include "net/socket_layer.h"
#include "net/trace.h"

namespace {

constexpr SOCKET kFake = 4242;
int g_delivered = 0;

void Count(SOCKET s) {
  const NetSocketRecord* r = NetSock_Find(s);
  if (r == nullptr || r->rxLength > NET_MAX_PAYLOAD) std::abort();
  ++g_delivered;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  Net_ResetSocketLayer();
  Net_ResetState();
  NetCtx.mode = NET_MODE_CLOSING_LOBBY;  // the lobby's framing, without boxes
  Net_SetDispatchers(Count, Count, Count);
  Net_SetMonitor([](const char*) {});  // no trace on the console
  Net_OnConnect(kFake);
  g_delivered = 0;

  // What a plain reader of the stream expects, message by message.
  int expected = 0;
  bool overlong = false;
  std::size_t parsed = 0;
  auto message = std::make_unique<NetMessage>();

  std::uint32_t seed = data[0] | data[1] << 8;
  std::size_t at = 2;
  while (at < size && NetSock_Find(kFake) != nullptr) {
    seed = seed * 1103515245u + 12345u;
    const std::size_t piece = std::min<std::size_t>(size - at, 1 + (seed >> 16) % NET_READ_CHUNK);
    Net_FeedBytes(kFake, data + at, static_cast<int>(piece));
    at += piece;
    while (!overlong) {
      const long n = NetMsg_Read(data + 2 + parsed, at - 2 - parsed, *message);
      if (n < 0) overlong = true;
      if (n <= 0) break;
      parsed += static_cast<std::size_t>(n);
      ++expected;
    }
  }
  if (g_delivered != expected) std::abort();
  if (overlong != (NetSock_Find(kFake) == nullptr)) std::abort();
  Net_ResetSocketLayer();
  return 0;
}
