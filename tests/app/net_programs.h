// End-to-end harness of the network mode: zrn-lobbyd as a child process on
// 127.0.0.1 with kernel-chosen ports, copies of the real program run
// headless (`zrn --headless --headless-script`) on game folders of their
// own, and a script of steps that drives the program running in this
// process from its message pump (inside modal boxes too). Every child's
// standard error goes to a file the tests read (the headless program writes
// its message-box texts there, and its network trace, which it is asked
// for). At most three processes, all on 127.0.0.1.
#pragma once

#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "platform/headless.h"
#include "platform/pump_hooks.h"
#include "tests/app/program_folder.h"

extern char** environ;

// A child process with its standard error (and output) in a file.
class ChildProcess {
 public:
  ChildProcess() = default;
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  ~ChildProcess() { Kill(); }

  // Starts args[0] with the extra environment `env` (NAME=value).
  bool Start(const std::vector<std::string>& args, const std::vector<std::string>& env, const std::string& log) {
    log_ = log;
    std::vector<std::string> environment;
    for (char** e = environ; *e != nullptr; ++e) environment.emplace_back(*e);
    for (const std::string& e : env) {
      const std::string name = e.substr(0, e.find('=') + 1);
      std::erase_if(environment, [&](const std::string& have) { return have.rfind(name, 0) == 0; });
      environment.push_back(e);
    }
    std::vector<char*> argv, envp;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (const std::string& e : environment) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    const int rc = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) pid_ = -1;
    return pid_ > 0;
  }
  // The exit status once it ended within `seconds`; -1 when it still runs.
  int Wait(int seconds) {
    if (pid_ <= 0) return status_;
    for (int i = 0; i < seconds * 50; ++i) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return status_;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return -1;
  }
  void Kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    status_ = 128 + SIGKILL;
  }
  bool Running() const { return pid_ > 0; }
  pid_t Pid() const { return pid_; }
  std::string Log() const { return Slurp(log_); }

 private:
  pid_t pid_ = -1;
  int status_ = -1;
  std::string log_;
};

#ifdef ZRN_BIN_DIR
// zrn-lobbyd on 127.0.0.1, both ports chosen by the kernel, with the
// shipped configuration and `extra` (CP932 lines) after it. Needs the
// build's program folder (ZRN_BIN_DIR).
class LobbydChild {
 public:
  bool Start(const std::string& folder, const std::string& extra = "") {
    namespace fs = std::filesystem;
    fs::create_directories(folder + "/state");
    const std::string shipped = Slurp(std::string(ZRN_BIN_DIR) + "/lobbyd.ini");
    std::ofstream(folder + "/lobbyd.ini", std::ios::binary) << shipped << "\r\n" << extra;
    const std::string ready = folder + "/ready";
    fs::remove(ready);
    if (!child_.Start({std::string(ZRN_BIN_DIR) + "/zrn-lobbyd", "--config", folder + "/lobbyd.ini", "--bind",
                       "127.0.0.1", "--port", "0", "--http-port", "0", "--state", folder + "/state", "--ready",
                       ready},
                      {}, folder + "/lobbyd.log"))
      return false;
    for (int i = 0; i < 500; ++i) {
      std::ifstream in(ready);
      std::string word;
      int lobby = 0, http = 0;
      if (in >> word >> lobby >> word >> http) {
        lobby_port = lobby;
        http_port = http;
        return true;
      }
      if (child_.Wait(0) >= 0) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }
  void Kill() { child_.Kill(); }
  std::string Log() const { return child_.Log(); }
  // ZRN_INFO_SERVER for a program that asks this server.
  std::string InfoServer() const { return "127.0.0.1:" + std::to_string(http_port); }

  int lobby_port = 0;
  int http_port = 0;

 private:
  ChildProcess child_;
};
#endif

// A copy of the real program, headless, on a game folder of its own (the
// forged files linked in, its own runtime folder), driven by a script.
class ProgramChild {
 public:
  // `folder` is made; `script` is the text of its headless script.
  bool Start(const std::string& folder, const std::string& script, const std::vector<std::string>& env) {
    namespace fs = std::filesystem;
    fs::create_directories(folder + "/run");
    fs::permissions(folder + "/run", fs::perms::owner_all, fs::perm_options::replace);
    const fs::path forged = ZRN_GAME_DIR;
    for (const auto& e : fs::directory_iterator(forged)) {
      const std::string name = e.path().filename().string();
      if (name == "MasterEX" || name == "zrn" || fs::exists(fs::path(folder) / name)) continue;
      fs::create_symlink(e.path(), fs::path(folder) / name);
    }
    fs::create_directories(folder + "/MasterEX");
    for (const auto& e : fs::directory_iterator(forged / "MasterEX")) {
      if (e.path().filename() != "DMUSIC.INI" && !fs::exists(fs::path(folder) / "MasterEX" / e.path().filename()))
        fs::create_symlink(e.path(), fs::path(folder) / "MasterEX" / e.path().filename());
    }
    std::ofstream(folder + "/MasterEX/DMUSIC.INI") << "DMUSIC=0";
    std::ofstream(folder + "/script.txt") << script;
    // ZRN_DEBUG_OUTPUT: the child's network trace joins its message boxes
    // in the log the tests read.
    std::vector<std::string> all = {"XDG_RUNTIME_DIR=" + folder + "/run", "XDG_DATA_HOME=" + folder + "/data",
                                    "ZRN_NET_LOOPBACK_ONLY=1",
                                    "ZRN_NET_OWN_ADDRESS=127.0.0.1", "ZRN_HEADLESS_PACE=1", "ASAN_OPTIONS=detect_leaks=0",
                                    "ZRN_DEBUG_OUTPUT=1"};
    all.insert(all.end(), env.begin(), env.end());
    return child_.Start({std::string(ZRN_GAME_DIR) + "/zrn", "--headless", "--game-folder=" + folder,
                         "--headless-script=" + folder + "/script.txt"},
                        all, folder + "/stderr.txt");
  }
  int Wait(int seconds) { return child_.Wait(seconds); }
  void Kill() { child_.Kill(); }
  pid_t Pid() const { return child_.Pid(); }
  std::string Log() const { return child_.Log(); }

 private:
  ChildProcess child_;
};

// Steps run from the message pump of the program in this process: each
// waits until its condition holds, then acts once. They run inside modal
// boxes and the mode's waits as well, since every wait pumps.
class PumpScript {
 public:
  struct Step {
    std::string what;
    std::function<bool()> ready;
    std::function<void()> act;
  };
  ~PumpScript() { Stop(); }
  void Add(std::string what, std::function<bool()> ready, std::function<void()> act = [] {}) {
    steps_.push_back({std::move(what), std::move(ready), std::move(act)});
  }
  void Start() {
    platform::PumpHook hook;
    hook.context = this;
    hook.poll = [](void* self, std::uint64_t) { static_cast<PumpScript*>(self)->Poll(); };
    hook.next_deadline = [](void* self) {
      auto* s = static_cast<PumpScript*>(self);
      return s->Done() ? platform::kNoDeadline : platform::Headless_NowMs() + 20;
    };
    id_ = platform::Pump_AddHook(hook);
  }
  void Stop() {
    if (id_ >= 0) platform::Pump_RemoveHook(id_);
    id_ = -1;
  }
  bool Done() const { return next_ >= steps_.size(); }
  // The step waiting, for failure messages.
  std::string Waiting() const { return Done() ? "(done)" : steps_[next_].what; }

 private:
  void Poll() {
    // An act may open a modal box whose loop polls again and runs the
    // steps after it: a step counts as done before it acts.
    while (!Done() && steps_[next_].ready()) {
      const std::size_t at = next_++;
      steps_[at].act();
    }
  }
  std::vector<Step> steps_;
  std::size_t next_ = 0;
  int id_ = -1;
};
