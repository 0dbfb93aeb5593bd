// The lobby: members, rooms, chat, private messages and the relay of match
// requests, as a plain state machine over connections. It owns no sockets:
// the daemon (lobbyd.h) hands it each connection's bytes and writes out what
// it queues; tests and the fuzz target drive it the same way.
//
// Who a member is comes from the server, never from what a client claims:
// the identity is the observed address with the claimed listen port, names
// in chat lines and messages are the names given at login, and a match
// request is relayed only against the pair state the server keeps.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/tables.h"
#include "net/wire/codec.h"
#include "tools/lobbyd/lobby_config.h"

// The server's clocks: a monotonic one for time-outs and the wall clock for
// the stamps of chat lines and room events.
struct LobbyClock {
  std::function<std::int64_t()> monotonic_ms;
  std::function<std::int64_t()> unix_seconds;
};
LobbyClock Lobby_SystemClock();

// Where the record book and the numbered rooms' logs are kept between runs
// (an empty folder keeps nothing).
struct LobbyStore {
  std::string folder;
};

constexpr std::size_t LOBBY_SEND_QUEUE_MAX = 256 * 1024;
constexpr int LOBBY_PLAIN_LOG = 20;
constexpr int LOBBY_NUMBERED_LOG = 128;
constexpr int LOBBY_LOG_CHUNK = 32;
// A numbered room's file grows by one line at a time and is rewritten with
// only the kept lines once it holds this many.
constexpr int LOBBY_NUMBERED_FILE_MAX = 4 * LOBBY_NUMBERED_LOG;

class LobbyServer {
 public:
  LobbyServer(LobbyConfig config, LobbyClock clock, LobbyStore store);
  ~LobbyServer();
  LobbyServer(const LobbyServer&) = delete;
  LobbyServer& operator=(const LobbyServer&) = delete;

  // A connection from `address` (IPv4, network byte order).
  void Open(int id, std::uint32_t address);
  // Bytes received on a connection.
  void Receive(int id, const std::uint8_t* bytes, std::size_t size);
  // The peer went away (or the daemon dropped it).
  void Closed(int id);
  // Time-outs: logins, idle members, accepted pairs without a ready message.
  void Tick();

  // What is queued for a connection; the daemon takes what it wrote.
  std::string& Output(int id);
  // Connections the server wants closed (bad input, time-outs, a full send
  // queue). The daemon closes them and calls Closed.
  std::vector<int> TakeDrops();

  const LobbyConfig& Config() const { return config_; }
  const RecordBook& Book() const { return book_; }
  int Members() const;
  // Every connection the server knows, logged in or not, and the most the
  // daemon keeps open.
  int Connections() const { return static_cast<int>(members_.size()); }
  int ConnectionsMax() const { return config_.max_members * 2 + 16; }
  // Connections from `address` that have not logged in, and all of them.
  int Waiting(std::uint32_t address) const;
  int From(std::uint32_t address) const;

 private:
  struct Member;
  struct Room;
  struct Pair {
    int from = -1;  // the requester (the coming host)
    int to = -1;    // the requested member
    bool accepted = false;
    std::int64_t accepted_ms = 0;
  };

  Member* Find(int id);
  Member* FindByIdentity(std::uint32_t address, std::uint32_t port);
  void Handle(Member& m, const NetMessage& msg);
  void OnLogin(Member& m, const NetMessage& msg);
  void OnRoom(Member& m, const NetMessage& msg);
  void OnList(Member& m, const NetMessage& msg);
  void OnLog(Member& m, const NetMessage& msg);
  void OnChat(Member& m, const NetMessage& msg);
  void OnToMember(Member& m, const NetMessage& msg);
  void OnVsRequest(Member& m, const NetMessage& msg);
  void OnVsReply(Member& m, const NetMessage& msg);
  void OnVsReady(Member& m, const NetMessage& msg);
  void LeaveRoom(Member& m);
  void MergeBook(const RecordBook& client, RecordBook& reply);
  void AddLog(Room& room, ChatMessage line);
  ChatMessage EventLine(const Member& m, std::uint32_t kind) const;
  ChatMessage SentLine(const Member& sender, const NetMessage& msg) const;
  void Stamp(std::uint32_t& date_code, std::uint32_t& seconds) const;
  void Send(Member& m, const NetMessage& msg);
  void SendEmpty(Member& m, std::uint32_t code, std::int32_t result);
  void Drop(int id);
  void Remove(int id);
  void Reap();
  Pair* PairOf(int id);
  void EndPair(int id, bool tell_partner);
  void Load();
  void SaveBook() const;
  void SaveLog(std::size_t room);
  void AppendLog(std::size_t room, const ChatMessage& line);

  LobbyConfig config_;
  LobbyClock clock_;
  LobbyStore store_;
  RecordBook book_{};
  std::map<int, std::unique_ptr<Member>> members_;
  std::vector<Room> rooms_;
  // The open file of each numbered room (-1: none yet) and how many lines it
  // holds.
  std::vector<int> log_fds_;
  std::vector<std::uint32_t> log_lines_;
  std::vector<Pair> pairs_;
  std::vector<int> drops_;
  std::unique_ptr<NetMessage> in_, out_;
  std::vector<std::uint8_t> frame_;
  std::string none_;
};
