// Host names and address texts of any bytes, as a user types them into the
// direct-connection box or a server sends them: inet_addr reads them or
// refuses them, a dotted result prints back to the same address, the
// lookup under the loopback switch answers without DNS, and a host entry
// laid out into a buffer of any size stays inside it.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/net_test.h"
#include "platform/win_sock.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

void StartOnce() {
  static bool started = false;
  if (started) return;
  started = true;
  platform::NetTest_Reset();
  platform::NetTest_SetLoopbackOnly(true);
  WSADATA data;
  Check(WSAStartup(MAKEWORD(2, 0), &data) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  StartOnce();
  if (size < 2) return 0;
  const int buflen = data[0];
  const std::size_t address_count = data[1] % 8;
  std::string text(reinterpret_cast<const char*>(data + 2), size - 2);
  text = text.c_str();  // the name ends at its first zero byte, as in C

  const std::uint32_t a = inet_addr(text.c_str());
  if (a != INADDR_NONE) {
    in_addr x{};
    x.s_addr = a;
    Check(inet_addr(inet_ntoa(x)) == a);
  }

  // Under the switch only loopback numbers and the table answer.
  if (const hostent* h = gethostbyname(text.c_str())) {
    Check(h->h_length == 4 && h->h_addrtype == AF_INET && h->h_addr_list[0] != nullptr);
    Check(h->h_aliases && h->h_aliases[0] == nullptr);
  } else {
    Check(WSAGetLastError() == WSAHOST_NOT_FOUND);
  }

  std::vector<std::uint32_t> addresses;
  for (std::size_t i = 0; i < address_count; ++i) addresses.push_back(static_cast<std::uint32_t>(0x7F000001u + i));
  std::vector<char> buf(static_cast<std::size_t>(buflen));
  const int needed = platform::NetTest_PackHostent(text, addresses, buf.data(), buflen);
  Check(needed > 0);
  if (needed <= buflen) {
    // Everything the entry points to lies inside the buffer.
    hostent h;
    std::memcpy(&h, buf.data(), sizeof h);
    const char* lo = buf.data();
    const char* hi = buf.data() + buflen;
    Check(h.h_name >= lo && h.h_name + text.size() < hi && std::strcmp(h.h_name, text.c_str()) == 0);
    for (std::size_t i = 0; i < address_count; ++i) {
      char* p;
      std::memcpy(&p, reinterpret_cast<const char*>(h.h_addr_list) + i * sizeof p, sizeof p);
      Check(p >= lo && p + 4 <= hi);
      std::uint32_t v;
      std::memcpy(&v, p, 4);
      Check(v == addresses[i]);
    }
  }
  return 0;
}
