// zrn-lobbyd: the lobby and information server of the internet mode.
//
//   zrn-lobbyd [--config FILE] [--bind ADDRESS] [--port N] [--http-port N]
//              [--state FOLDER] [--ready FILE]
//
// The configuration defaults to lobbyd.ini beside the program; the record
// book and the numbered rooms' logs are kept in the state folder (default:
// the current folder). Port 0 takes a port of the kernel's choice; the ready
// file names the ports chosen once both listen.
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tools/lobbyd/lobbyd.h"

namespace {

volatile std::sig_atomic_t g_stop = 0;

void OnSignal(int) { g_stop = 1; }

std::string ProgramFolder() {
  char path[4096];
  const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return ".";
  std::string s(path, static_cast<std::size_t>(n));
  const std::size_t slash = s.rfind('/');
  return slash == std::string::npos ? "." : s.substr(0, slash);
}


bool ParsePort(const char* text, int& out) {
  char* end = nullptr;
  const long v = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || v < 0 || v > 65535) return false;
  out = static_cast<int>(v);
  return true;
}

int Usage() {
  std::fputs(
      "usage: zrn-lobbyd [--config FILE] [--bind ADDRESS] [--port N] [--http-port N] [--state FOLDER] "
      "[--ready FILE]\n",
      stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string config_path = ProgramFolder() + "/lobbyd.ini";
  LobbyStore store{"."};
  LobbydOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (i + 1 >= argc) return Usage();
    const char* value = argv[++i];
    if (arg == "--config")
      config_path = value;
    else if (arg == "--bind")
      options.bind = value;
    else if (arg == "--state")
      store.folder = value;
    else if (arg == "--ready")
      options.ready_file = value;
    else if (arg == "--port") {
      if (!ParsePort(value, options.lobby_port)) return Usage();
    } else if (arg == "--http-port") {
      if (!ParsePort(value, options.http_port)) return Usage();
    } else {
      return Usage();
    }
  }
  std::string text, error;
  LobbyConfig config;
  if (!Lobby_ReadFile(config_path, text)) {
    std::fprintf(stderr, "zrn-lobbyd: cannot read %s\n", config_path.c_str());
    return 1;
  }
  if (!Lobby_ParseConfig(text, config, error) || !Lobby_CheckConfig(config, options.lobby_port, error)) {
    std::fprintf(stderr, "zrn-lobbyd: %s: %s\n", config_path.c_str(), error.c_str());
    return 1;
  }
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  LobbyServer server(config, Lobby_SystemClock(), store);
  Lobbyd daemon(server, options, Lobby_SystemClock());
  if (!daemon.Start(error)) {
    std::fprintf(stderr, "zrn-lobbyd: %s\n", error.c_str());
    return 1;
  }
  while (!g_stop) daemon.RunOnce(1000);
  return 0;
}
