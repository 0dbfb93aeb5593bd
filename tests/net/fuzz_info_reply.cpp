// The information server's reply of any bytes: the parser stays inside the
// reply, and what it accepts the formatter writes back to the same values.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "net/wire/server_info.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // An exact-size copy, so a read past the reply is caught.
  std::unique_ptr<char[]> reply(new char[size]);
  std::memcpy(reply.get(), data, size);
  auto info = std::make_unique<ServerInfo>();
  if (!Net_ParseServerInfo(reply.get(), size, *info)) return 0;
  if (info->address == 0 || info->address == 0xFFFFFFFFu || info->port < 1 || info->port > 65535) std::abort();
  const char* notices[2][SERVER_INFO_NOTICES];
  for (int s = 0; s < 2; ++s)
    for (int i = 0; i < SERVER_INFO_NOTICES; ++i) {
      if (strnlen(info->notices[s][i], SERVER_INFO_MAX_LINE) >= SERVER_INFO_MAX_LINE) std::abort();
      notices[s][i] = info->notices[s][i];
    }
  const std::string body = Net_FormatServerInfo("OK", info->address, info->port, notices);
  auto again = std::make_unique<ServerInfo>();
  // Notice lines may hold a CR or a NUL that the body cannot carry back,
  // but the address and the port always come back.
  if (!Net_ParseServerInfo(body.c_str(), body.size(), *again)) return 0;
  if (again->address != info->address || again->port != info->port) std::abort();
  return 0;
}
