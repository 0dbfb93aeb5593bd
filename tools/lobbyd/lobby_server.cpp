/*
 * Runs the lobby's state without touching a socket: connections, rooms, match pairs, the record
 * book and the numbered logs. The caller reports connections with Open, Receive and Closed, sends
 * what Output holds, closes what TakeDrops names and calls Tick for the time-outs. Receive cuts
 * the byte stream into messages, Handle routes each to its handler, and Send frames replies into
 * the receiver's output string. Replies are built in the one shared message out_, so each must be
 * sent before the next is built. Drop only marks a member; Reap removes it once the handlers are
 * done.
 */
#include "tools/lobbyd/lobby_server.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>

// One connection, logged in or not. room and slot are either both -1 or both set, and then that
// slot of that room holds this id. `in` keeps bytes that do not yet make a whole message.
struct LobbyServer::Member {
  int id = -1;
  // The address the connection came from. record.address, which others use to reach the member,
  // can differ from it for loopback connections (OnLogin).
  std::uint32_t observed = 0;
  std::vector<std::uint8_t> in;
  std::string out;
  bool logged_in = false;
  std::int64_t opened_ms = 0;
  std::int64_t last_ms = 0;
  // Filled by a successful login; all zero until then.
  NetUserRecord record{};
  int room = -1;
  int slot = -1;
  bool dropped = false;  // waits for Reap: no more input, nothing more sent
};

// slots gets its size from the capacity and keeps it, and a member's position in it is its row in
// the list reply. The log runs from oldest to newest. next_number moves only in rooms of kind 1.
struct LobbyServer::Room {
  LobbyRoomConfig config;
  std::vector<int> slots;  // member ids, -1 for a free slot
  std::deque<ChatMessage> log;
  std::uint32_t next_number = 1;
};

namespace {

// A reply with nothing to carry still sends 16 zero bytes.
void EmptyPayload(NetMessage& m) {
  std::memset(m.payload, 0, NET_EMPTY_PAYLOAD);
  m.length = NET_EMPTY_PAYLOAD;
}

bool IsLoopback(std::uint32_t address) { return (address & 0xFFu) == 127u; }

// Stops at 16 bytes when the field has no NUL; OnLogin refuses a name of that length.
std::string NameOf(const NetUserRecord& r) { return std::string(r.handle_name, strnlen(r.handle_name, 16)); }

bool IsEmpty(const RecordEntry& e) {
  static const RecordEntry zero{};
  return std::memcmp(&e, &zero, sizeof e) == 0;
}

bool SameEntry(const RecordEntry& a, const RecordEntry& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Writes a temporary file beside the target, flushes it and renames it over the target, so a
// reader finds the old contents or the new ones but not a mixture. The flush comes before the
// rename, or the name could point to data that has not reached the disk.
bool WriteAtomically(const std::string& path, const void* data, std::size_t size) {
  const std::string temp = path + ".tmp";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const auto* p = static_cast<const char*>(data);
  std::size_t done = 0;
  while (done < size) {
    // write may take fewer bytes than offered, so the loop goes on from where it stopped.
    const ssize_t n = ::write(fd, p + done, size - done);
    if (n <= 0) {
      ::close(fd);
      ::unlink(temp.c_str());
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  const bool ok = ::fsync(fd) == 0 && ::close(fd) == 0;
  if (!ok || std::rename(temp.c_str(), path.c_str()) != 0) {
    ::unlink(temp.c_str());
    return false;
  }
  return true;
}


}  // namespace

// Time-outs use the steady clock, which a change of the system time does not move; the wall clock
// serves only for date stamps.
LobbyClock Lobby_SystemClock() {
  return {[] {
            return std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::steady_clock::now().time_since_epoch())
                .count();
          },
          [] { return static_cast<std::int64_t>(std::time(nullptr)); }};
}

// Builds the rooms first, since Load fills them. rooms_ keeps its size from here on: AddLog works
// out a room's index from its address. Log descriptors start at -1, which makes the first append
// to each file a full rewrite.
LobbyServer::LobbyServer(LobbyConfig config, LobbyClock clock, LobbyStore store)
    : config_(std::move(config)),
      clock_(std::move(clock)),
      store_(std::move(store)),
      in_(std::make_unique<NetMessage>()),
      out_(std::make_unique<NetMessage>()),
      frame_(NET_FRAME_BYTES + NET_MAX_PAYLOAD) {
  for (const LobbyRoomConfig& rc : config_.rooms) {
    Room r;
    r.config = rc;
    r.slots.assign(static_cast<std::size_t>(rc.capacity), -1);
    rooms_.push_back(std::move(r));
  }
  log_fds_.assign(rooms_.size(), -1);
  log_lines_.assign(rooms_.size(), 0);
  Load();
}

LobbyServer::~LobbyServer() {
  for (int fd : log_fds_)
    if (fd >= 0) ::close(fd);
}

// Counts connections that still have to log in. From also counts logged-in and dropped ones until
// they are reaped.
int LobbyServer::Waiting(std::uint32_t address) const {
  return static_cast<int>(std::count_if(members_.begin(), members_.end(), [address](const auto& kv) {
    return !kv.second->logged_in && !kv.second->dropped && kv.second->observed == address;
  }));
}

int LobbyServer::From(std::uint32_t address) const {
  return static_cast<int>(std::count_if(members_.begin(), members_.end(),
                                        [address](const auto& kv) { return kv.second->observed == address; }));
}

int LobbyServer::Members() const {
  return static_cast<int>(std::count_if(members_.begin(), members_.end(),
                                        [](const auto& kv) { return kv.second->logged_in && !kv.second->dropped; }));
}

// Gives null for an unknown id. Callers pass slots unchecked and rely on -1 matching nobody, so no
// connection may be opened under -1. Dropped members are still found until they are removed.
LobbyServer::Member* LobbyServer::Find(int id) {
  auto it = members_.find(id);
  return it == members_.end() ? nullptr : it->second.get();
}

// Skips dropped sessions, so one on its way out cannot stand in front of the login that replaces
// it. OnLogin keeps the pair of address and port unique among the rest.
LobbyServer::Member* LobbyServer::FindByIdentity(std::uint32_t address, std::uint32_t port) {
  for (auto& [id, m] : members_)
    if (m->logged_in && !m->dropped && m->record.address == address && m->record.listen_port == port) return m.get();
  return nullptr;
}

void LobbyServer::Open(int id, std::uint32_t address) {
  auto m = std::make_unique<Member>();
  m->id = id;
  m->observed = address;
  m->opened_ms = m->last_ms = clock_.monotonic_ms();
  members_[id] = std::move(m);
}

// The reference lasts until the member is removed, so fetch it again after a call that can reap.
std::string& LobbyServer::Output(int id) {
  Member* m = Find(id);
  return m != nullptr ? m->out : none_;
}

// Hands out each dropped id once. Members that left through Closed alone are not listed, as the
// caller already knows of them.
std::vector<int> LobbyServer::TakeDrops() {
  std::vector<int> d;
  d.swap(drops_);
  return d;
}

// A dropped member is only marked: a handler may be in the middle of sending
// a message to a whole room, and taking the member out (which tells the room)
// must wait until it is done (Reap).
void LobbyServer::Drop(int id) {
  Member* m = Find(id);
  // A second Drop does nothing, which keeps an id from being listed twice.
  if (m == nullptr || m->dropped) return;
  m->dropped = true;
  m->out.clear();
  drops_.push_back(id);
}

// The order matters. Marking first stops further messages to this member, and the erase comes last
// because EndPair still looks up its address to tell the partner who is gone.
void LobbyServer::Remove(int id) {
  Member* m = Find(id);
  if (m == nullptr) return;
  m->dropped = true;
  LeaveRoom(*m);
  EndPair(id, true);
  members_.erase(id);
}

// Searches from the start after every removal: Remove erases from the map, and its farewell
// messages can overflow another member's queue and mark that one too. It ends because each pass
// takes one member out.
void LobbyServer::Reap() {
  while (true) {
    auto it = std::find_if(members_.begin(), members_.end(), [](const auto& kv) { return kv.second->dropped; });
    if (it == members_.end()) return;
    Remove(it->first);
  }
}

void LobbyServer::Closed(int id) {
  Remove(id);
  Reap();
}

// Input may arrive cut anywhere. With one and a half messages in the buffer, the first pass
// handles the whole one, the second reads 0, and the half stays for the next call. A negative
// result from NetMsg_Read drops the member.
void LobbyServer::Receive(int id, const std::uint8_t* bytes, std::size_t size) {
  Member* m = Find(id);
  if (m == nullptr) return;
  if (m->dropped) return;
  m->in.insert(m->in.end(), bytes, bytes + size);
  std::size_t used = 0;
  while (true) {
    const long n = NetMsg_Read(m->in.data() + used, m->in.size() - used, *in_);
    if (n < 0) {
      Drop(id);
      break;
    }
    if (n == 0) break;
    used += static_cast<std::size_t>(n);
    // `m` remains valid across this call, because handlers only mark members and Reap runs after
    // the loop.
    Handle(*m, *in_);
    if (m->dropped) break;  // its own send queue overflowed
  }
  if (!m->dropped) m->in.erase(m->in.begin(), m->in.begin() + static_cast<std::ptrdiff_t>(used));
  Reap();
}

// Every message renews last_ms, ignored ones included, and so puts off the idle time-out. Before
// login only CC_STANDBY and CC_LOGIN have an effect; after it a second login is ignored.
void LobbyServer::Handle(Member& m, const NetMessage& msg) {
  m.last_ms = clock_.monotonic_ms();
  const std::uint32_t code = msg.header.code;
  if (code == CC_STANDBY) {
    SendEmpty(m, CCR_STANDBY, 0);
    return;
  }
  if (code == CC_LOGIN) {
    if (!m.logged_in) OnLogin(m, msg);
    return;
  }
  if (!m.logged_in) return;
  switch (code) {
    case CC_ROOMINFO: {
      std::vector<RoomEntry> rows(rooms_.size());
      for (std::size_t i = 0; i < rooms_.size(); ++i) {
        const Room& r = rooms_[i];
        rows[i].members =
            static_cast<std::int32_t>(std::count_if(r.slots.begin(), r.slots.end(), [](int s) { return s >= 0; }));
        rows[i].capacity = r.config.capacity;
        rows[i].kind = r.config.kind;
        // The rows start zeroed and the last byte is left alone, so the name stays NUL-terminated.
        std::memcpy(rows[i].name, r.config.name.data(), std::min(r.config.name.size(), sizeof rows[i].name - 1));
      }
      LobbyReply_BuildRoomInfo(*out_, rows.data(), static_cast<int>(rows.size()));
      Send(m, *out_);
      break;
    }
    case CC_ROOM:
      OnRoom(m, msg);
      break;
    case CC_LIST:
      OnList(m, msg);
      break;
    case CC_LOG:
      OnLog(m, msg);
      break;
    case CC_CHATMSG:
      OnChat(m, msg);
      break;
    case CC_MSGSEND:
    case CC_MSGRECV:
      OnToMember(m, msg);
      break;
    case CC_VSREQSEND:
      OnVsRequest(m, msg);
      break;
    case CC_VSREQRECV:
      OnVsReply(m, msg);
      break;
    case CC_VSSERVERREADY:
      OnVsReady(m, msg);
      break;
    case CC_ROOMOUT:
      LeaveRoom(m);
      break;
    default:
      break;  // unknown codes are ignored
  }
}

// Adds the offset by hand and then uses gmtime_r, so the host's own time zone plays no part. With
// 540 minutes, Unix time 0 becomes 09:00, or 32,400 seconds. The date code holds the year in its
// upper 16 bits, then month and day in a byte each: month 3, day 5 gives 0x0305 below the year.
void LobbyServer::Stamp(std::uint32_t& date_code, std::uint32_t& seconds) const {
  const std::time_t t = static_cast<std::time_t>(clock_.unix_seconds() + config_.timezone_minutes * 60);
  std::tm tm{};
  gmtime_r(&t, &tm);
  date_code = static_cast<std::uint32_t>((tm.tm_year + 1900) << 16 | (tm.tm_mon + 1) << 8 | tm.tm_mday);
  seconds = static_cast<std::uint32_t>(tm.tm_hour * 3600 + tm.tm_min * 60 + tm.tm_sec);
}

// Adds the whole frame before checking the limit; a member whose queue then exceeds
// LOBBY_SEND_QUEUE_MAX loses the queue and is dropped. Callers can go on using `m`, since it is
// only marked.
void LobbyServer::Send(Member& m, const NetMessage& msg) {
  if (m.dropped) return;
  const std::size_t n = NetMsg_Write(msg, frame_.data());
  m.out.append(reinterpret_cast<const char*>(frame_.data()), n);
  if (m.out.size() > LOBBY_SEND_QUEUE_MAX) {
    m.out.clear();
    Drop(m.id);
  }
}

// Overwrites out_, so a reply already built there has to be sent first.
void LobbyServer::SendEmpty(Member& m, std::uint32_t code, std::int32_t result) {
  LobbyReply_BuildEmpty(*out_, code, result);
  Send(m, *out_);
}

// --- Login ---

void LobbyServer::OnLogin(Member& m, const NetMessage& msg) {
  // The size must match exactly, because the payload is copied whole and later sent back as the
  // answer.
  if (msg.length != sizeof(LoginPayload)) {
    SendEmpty(m, CCR_LOGIN, -2);
    return;
  }
  auto payload = std::make_unique<LoginPayload>();
  std::memcpy(payload.get(), msg.payload, sizeof *payload);
  const std::string name = NameOf(payload->user);
  // A refusal leaves the connection open and not logged in, so the client may try again until the
  // login limit runs out.
  auto refuse = [&](const std::string& text) {
    LobbyReply_BuildLoginRefused(*out_, text.c_str());
    Send(m, *out_);
  };
  if (name.empty() || name.size() > 15 || !Lobby_IsCleanCp932(name)) return refuse(config_.bad_name);
  const std::uint32_t port = payload->user.listen_port & 0xFFFFu;
  if (port == 0) return refuse(config_.other_port);

  // The observed address counts, except for loopback, which is of no use to other machines. Then
  // the client's own claim is taken if it is neither zero nor loopback, otherwise the configured
  // public address. With neither, the loopback address stays.
  std::uint32_t address = m.observed;
  if (IsLoopback(address)) {
    const std::uint32_t claimed = payload->user.address;
    if (claimed != 0 && !IsLoopback(claimed))
      address = claimed;
    else if (config_.public_address != 0)
      address = config_.public_address;
  }

  const std::int64_t now = clock_.monotonic_ms();
  // Silent for dead_after seconds or longer: the default of 600 means 600,000 ms since the last
  // message.
  auto dead = [&](const Member& o) { return now - o.last_ms >= std::int64_t{config_.dead_after} * 1000; };
  // A live session keeps its identity and the newcomer is refused; a dead one gives way.
  if (Member* same = FindByIdentity(address, port)) {
    if (!dead(*same)) return refuse(config_.other_port);
    Drop(same->id);
  }
  for (auto& [id, o] : members_) {
    // Skipping dropped members matters here: the session just replaced above usually has the same
    // name and would otherwise block its owner's return.
    if (o.get() == &m || !o->logged_in || o->dropped || NameOf(o->record) != name) continue;
    if (!dead(*o)) return refuse(config_.name_taken);
    Drop(id);
    break;
  }
  // Counts by observed address, not by the one in the record, so members who arrive through
  // loopback share one limit. Sessions dropped above no longer count.
  int from_address = 0;
  for (const auto& [id, o] : members_)
    if (o->logged_in && !o->dropped && o->observed == m.observed) ++from_address;
  if (Members() >= config_.max_members || from_address >= config_.per_address) return refuse(config_.busy);

  m.logged_in = true;
  m.record = payload->user;
  // The server's choice of address and port replaces the client's, and the reply carries this
  // record back.
  m.record.address = address;
  m.record.listen_port = port;
  m.record.list_index = 0;
  payload->user = m.record;
  RecordBook client;
  std::memcpy(client.data(), payload->book, sizeof client);
  RecordBook reply;
  MergeBook(client, reply);
  std::memcpy(payload->book, reply.data(), sizeof reply);
  LobbyReply_BuildLoginAccepted(*out_, *payload);
  Send(m, *out_);
}

// The server's book keeps the best of every counting record (the odd
// entries) from the members' own (the even ones), and the newest pitching
// feats. The values cannot be checked: a member can claim any record.
void LobbyServer::MergeBook(const RecordBook& client, RecordBook& reply) {
  bool changed = false;
  for (int k = 1; k <= 10; ++k) {
    // For k = 3 the member's entry 6 is held against the server's entry 5. A tie keeps the present
    // holder.
    const RecordEntry& mine = client[static_cast<std::size_t>(2 * k)];
    RecordEntry& best = book_[static_cast<std::size_t>(2 * k - 1)];
    if (mine.value > best.value) {
      best = mine;
      changed = true;
    }
  }
  // Two groups of three, 24 to 26 and 27 to 29, newest first. Entries the book or the list already
  // holds are passed over, so logging in again with the same feats changes nothing.
  for (std::size_t base : {std::size_t{24}, std::size_t{27}}) {
    std::vector<RecordEntry> list;
    for (std::size_t i = 0; i < 3; ++i) {
      const RecordEntry& e = client[base + i];
      if (IsEmpty(e)) continue;
      bool known = false;
      for (std::size_t j = 0; j < 3; ++j) known = known || SameEntry(e, book_[base + j]);
      for (const RecordEntry& n : list) known = known || SameEntry(e, n);
      if (!known) list.push_back(e);
    }
    if (list.empty()) continue;
    // The old three follow the new ones and the first three are kept: a new X before A, B, C
    // leaves X, A, B.
    for (std::size_t j = 0; j < 3; ++j) list.push_back(book_[base + j]);
    for (std::size_t j = 0; j < 3; ++j) book_[base + j] = list[j];
    changed = true;
  }
  // The member's even entries go back as they came; the odd ones up to 19 and everything from 21
  // to 29 come from the server's book.
  reply = client;
  for (int k = 1; k <= 10; ++k) reply[static_cast<std::size_t>(2 * k - 1)] = book_[static_cast<std::size_t>(2 * k - 1)];
  for (std::size_t i = 21; i < 30; ++i) reply[i] = book_[i];
  if (changed) SaveBook();
}

// --- Rooms ---

ChatMessage LobbyServer::EventLine(const Member& m, std::uint32_t kind) const {
  ChatMessage line{};
  line.kind = kind;
  line.name_colour = m.record.name_colour;
  line.text_colour = m.record.text_colour;
  std::uint32_t date = 0, seconds = 0;
  Stamp(date, seconds);
  line.date_code = date;
  line.seconds = seconds;
  std::memcpy(line.handle_name, m.record.handle_name, sizeof line.handle_name);
  return line;
}

// A line a member sent, as the others get it: stamped with the server's
// time and the sender's login name, the text ended inside its field.
ChatMessage LobbyServer::SentLine(const Member& sender, const NetMessage& msg) const {
  ChatMessage line{};
  // A short message leaves the line zeroed instead of being read past its end. OnVsReply depends
  // on this, as it does not check the length itself.
  if (msg.length >= sizeof line) std::memcpy(&line, msg.payload, sizeof line);
  std::uint32_t date = 0, seconds = 0;
  Stamp(date, seconds);
  line.date_code = date;
  line.seconds = seconds;
  std::memcpy(line.handle_name, sender.record.handle_name, sizeof line.handle_name);
  line.text[sizeof line.text - 1] = '\0';
  return line;
}

// `room` must be an element of rooms_, as its index comes from its address. The line goes into the
// log before AppendLog runs, because a full rewrite saves room.log and would otherwise miss it.
void LobbyServer::AddLog(Room& room, ChatMessage line) {
  const bool numbered = room.config.kind == 1;
  room.log.push_back(line);
  const std::size_t keep = numbered ? LOBBY_NUMBERED_LOG : LOBBY_PLAIN_LOG;
  while (room.log.size() > keep) room.log.pop_front();
  if (numbered) AppendLog(static_cast<std::size_t>(&room - rooms_.data()), line);
}

// Does nothing outside a room. The slot is freed before the others are told, so the leaving member
// gets no copy. Rooms of kind 1 neither announce nor log arrivals and departures.
void LobbyServer::LeaveRoom(Member& m) {
  if (m.room < 0) return;
  Room& room = rooms_[static_cast<std::size_t>(m.room)];
  const int index = m.room;
  room.slots[static_cast<std::size_t>(m.slot)] = -1;
  m.room = m.slot = -1;
  if (room.config.kind == 1) return;
  std::uint32_t date = 0, seconds = 0;
  Stamp(date, seconds);
  LobbyReply_BuildRoom(*out_, -3, date, seconds, m.record, index);
  std::vector<int> others(room.slots.begin(), room.slots.end());
  for (int id : others)
    if (Member* o = Find(id)) Send(*o, *out_);
  AddLog(room, EventLine(m, CHAT_KIND_LEFT));
}

// The results sent are 0 for the member who entered, 1 for the others in the room, -1 when already
// there, and -2 when the room is full or does not exist. LeaveRoom announces a departure with -3.
void LobbyServer::OnRoom(Member& m, const NetMessage& msg) {
  if (msg.length < sizeof(NetUserRecord) + 4) return;
  NetUserRecord claimed;
  std::memcpy(&claimed, msg.payload, sizeof claimed);
  std::int32_t wanted;
  std::memcpy(&wanted, msg.payload + sizeof claimed, 4);
  std::uint32_t date = 0, seconds = 0;
  Stamp(date, seconds);
  const bool valid = wanted >= 0 && wanted < static_cast<std::int32_t>(rooms_.size());
  if (valid && wanted == m.room) {
    LobbyReply_BuildRoom(*out_, -1, date, seconds, m.record, wanted);
    Send(m, *out_);
    return;
  }
  Room* room = valid ? &rooms_[static_cast<std::size_t>(wanted)] : nullptr;
  auto free_slot =
      room == nullptr ? std::vector<int>::iterator{} : std::find(room->slots.begin(), room->slots.end(), -1);
  // Decided before the old room is left, so a refused member stays where it was.
  if (room == nullptr || free_slot == room->slots.end()) {
    LobbyReply_BuildRoom(*out_, -2, date, seconds, m.record, wanted);
    Send(m, *out_);
    return;
  }
  // Only the colours are taken from the record in the request; name, address and port stay as they
  // were at login.
  m.record.name_colour = claimed.name_colour;
  m.record.text_colour = claimed.text_colour;
  // Has to come before the reply is built, since it uses out_ too. free_slot stays valid: the old
  // room is a different one, and slots are never resized.
  LeaveRoom(m);
  *free_slot = m.id;
  m.room = wanted;
  m.slot = static_cast<int>(free_slot - room->slots.begin());
  LobbyReply_BuildRoom(*out_, 0, date, seconds, m.record, wanted);
  Send(m, *out_);
  if (room->config.kind == 1) return;
  LobbyReply_BuildRoom(*out_, 1, date, seconds, m.record, wanted);
  std::vector<int> others(room->slots.begin(), room->slots.end());
  for (int other : others)
    if (Member* o = Find(other); o != nullptr && o != &m) Send(*o, *out_);
  AddLog(*room, EventLine(m, CHAT_KIND_ENTERED));
}

// Answers for any plain room, not just the member's own. Row i belongs to slot i and a free slot
// is a zeroed record. A bad index or a room of kind 1 gets an empty reply.
void LobbyServer::OnList(Member& m, const NetMessage& msg) {
  const std::int32_t index = msg.header.param;
  std::vector<NetUserRecord> records;
  if (index >= 0 && index < static_cast<std::int32_t>(rooms_.size())) {
    const Room& room = rooms_[static_cast<std::size_t>(index)];
    if (room.config.kind != 1) {
      records.resize(room.slots.size());
      for (std::size_t i = 0; i < room.slots.size(); ++i)
        if (const Member* o = Find(room.slots[i])) records[i] = o->record;
    }
  }
  LobbyReply_BuildList(*out_, records.data(), static_cast<int>(records.size()));
  if (records.empty()) EmptyPayload(*out_);
  Send(m, *out_);
}

void LobbyServer::OnLog(Member& m, const NetMessage& msg) {
  constexpr std::uint32_t kShowNotices = 2;
  std::vector<ChatMessage> items;
  if (m.room >= 0) {
    const Room& room = rooms_[static_cast<std::size_t>(m.room)];
    // The client names how many lines it wants. The signed clamp turns a negative count into 0
    // before the conversion to an unsigned size.
    const std::size_t want =
        static_cast<std::size_t>(std::clamp(static_cast<std::int32_t>(msg.header.param), 0, LOBBY_NUMBERED_LOG));
    const std::size_t n = std::min(want, room.log.size());
    items.assign(room.log.end() - static_cast<std::ptrdiff_t>(n), room.log.end());
  }
  // No room, an empty log and a count of 0 all still get one reply, with the notices flag.
  if (items.empty()) {
    LobbyReply_BuildLog(*out_, nullptr, 0, kShowNotices);
    EmptyPayload(*out_);
    Send(m, *out_);
    return;
  }
  // Sends the newest lines oldest first, in pieces, with the flag on the last piece only. With a
  // chunk of 10, say, 25 lines would go out as 10, 10 and 5.
  for (std::size_t at = 0; at < items.size(); at += LOBBY_LOG_CHUNK) {
    const std::size_t n = std::min<std::size_t>(LOBBY_LOG_CHUNK, items.size() - at);
    const bool last = at + n == items.size();
    LobbyReply_BuildLog(*out_, items.data() + at, static_cast<int>(n), last ? kShowNotices : 0);
    Send(m, *out_);
  }
}

void LobbyServer::OnChat(Member& m, const NetMessage& msg) {
  if (m.room < 0 || msg.length < sizeof(ChatMessage)) return;
  Room& room = rooms_[static_cast<std::size_t>(m.room)];
  ChatMessage line = SentLine(m, msg);
  line.kind = CHAT_KIND_LINE;
  // The counter moves on before AddLog runs, so the file stores the number of the following line,
  // not of this one.
  line.number = room.config.kind == 1 ? room.next_number++ : 0;
  LobbyReply_BuildChat(*out_, line);
  // The sender is among them and gets its own line back with the server's time and number.
  std::vector<int> everyone(room.slots.begin(), room.slots.end());
  for (int id : everyone)
    if (Member* o = Find(id)) Send(*o, *out_);
  AddLog(room, line);
}

// --- Messages and match requests ---

void LobbyServer::OnToMember(Member& m, const NetMessage& msg) {
  // Both codes deliver the line to the target in the same form, with the sender's identity and
  // result 2. They differ in the sender's answer: CC_MSGSEND gets an empty one, CC_MSGRECV gets
  // the line back under the target's identity. Both report 0 when the target was found and -1
  // otherwise.
  if (msg.length < sizeof(ChatMessage)) return;
  const bool first = msg.header.code == CC_MSGSEND;
  const std::uint32_t answer_code = first ? CCR_MSGSEND : CCR_MSGRECV;
  const ChatMessage line = SentLine(m, msg);
  Member* target = FindByIdentity(msg.header.word8, msg.header.word12);
  if (target != nullptr) {
    LobbyReply_BuildMessage(*out_, CCR_MSGRECV, 2, m.record.address, m.record.listen_port, line);
    Send(*target, *out_);
  }
  const std::int32_t result = target != nullptr ? 0 : -1;
  if (first) {
    SendEmpty(m, answer_code, result);
  } else {
    LobbyReply_BuildMessage(*out_, answer_code, result, msg.header.word8, msg.header.word12, line);
    Send(m, *out_);
  }
}

// Matches either side, accepted or still pending. The pointer is good only until pairs_ changes.
LobbyServer::Pair* LobbyServer::PairOf(int id) {
  for (Pair& p : pairs_)
    if (p.from == id || p.to == id) return &p;
  return nullptr;
}

void LobbyServer::EndPair(int id, bool tell_partner) {
  for (std::size_t i = 0; i < pairs_.size();) {
    // A copy, because the erase below moves the next pair into this place; for the same reason i
    // does not advance after an erase.
    const Pair p = pairs_[i];
    if (p.from != id && p.to != id) {
      ++i;
      continue;
    }
    pairs_.erase(pairs_.begin() + static_cast<std::ptrdiff_t>(i));
    if (!tell_partner) continue;
    Member* gone = Find(id);
    Member* partner = Find(p.from == id ? p.to : p.from);
    if (partner == nullptr) continue;
    const ChatMessage none{};
    LobbyReply_BuildVsReq(*out_, -1, gone != nullptr ? static_cast<std::uint32_t>(gone->record.address) : 0u,
                          gone != nullptr ? static_cast<std::uint32_t>(gone->record.listen_port) : 0u, 0, none);
    Send(*partner, *out_);
  }
}

void LobbyServer::OnVsRequest(Member& a, const NetMessage& msg) {
  if (msg.length < sizeof(ChatMessage)) return;
  const ChatMessage line = SentLine(a, msg);
  Member* b = FindByIdentity(msg.header.word8, msg.header.word12);
  if (b == nullptr || b == &a) return SendEmpty(a, CCR_VSREQSEND, -1);
  // A member with a request of its own out, or in an accepted match, cannot ask again. A request
  // still waiting for its answer does not stop it from asking someone else.
  for (const Pair& p : pairs_)
    if (p.from == a.id || (p.accepted && p.to == a.id)) return SendEmpty(a, CCR_VSREQSEND, -2);
  // Any pair counts here, even a pending one, so a member is asked by one other at a time.
  if (PairOf(b->id) != nullptr) {
    LobbyReply_BuildVsReq(*out_, VS_ANSWER_BUSY, b->record.address, b->record.listen_port,
                          static_cast<std::uint16_t>(b->record.listen_port), line);
    return Send(a, *out_);
  }
  // A pending pair has no time limit; it ends with an answer or when either side goes.
  pairs_.push_back({a.id, b->id, false, 0});
  SendEmpty(a, CCR_VSREQSEND, 0);
  LobbyReply_BuildVsReq(*out_, VS_ANSWER_REQUEST, a.record.address, a.record.listen_port,
                        static_cast<std::uint16_t>(a.record.listen_port), line);
  Send(*b, *out_);
}

void LobbyServer::OnVsReply(Member& b, const NetMessage& msg) {
  const ChatMessage line = SentLine(b, msg);
  const std::int32_t answer = msg.header.param;
  Member* a = FindByIdentity(msg.header.word8, msg.header.word12);
  // Only a pending request from a to b can be answered. A late, repeated or invented answer finds
  // no pair and gets -1.
  Pair* pair = nullptr;
  for (Pair& p : pairs_)
    if (a != nullptr && p.from == a->id && p.to == b.id && !p.accepted) pair = &p;
  if (pair == nullptr || (answer != VS_ANSWER_ACCEPT && answer != VS_ANSWER_REFUSE)) {
    LobbyReply_BuildVsReq(*out_, -1, msg.header.word8, msg.header.word12, 0, line);
    return Send(b, *out_);
  }
  if (answer == VS_ANSWER_ACCEPT) {
    pair->accepted = true;
    pair->accepted_ms = clock_.monotonic_ms();
  } else {
    // `pair` points into pairs_ and must not be used after this.
    pairs_.erase(pairs_.begin() + (pair - pairs_.data()));
  }
  LobbyReply_BuildVsReq(*out_, answer, b.record.address, b.record.listen_port,
                        static_cast<std::uint16_t>(b.record.listen_port), line);
  Send(*a, *out_);
}

// Only the side that made the request can report ready, and only once it was accepted. The pair
// ends here, so both may ask and be asked again; anything else is ignored without a reply.
void LobbyServer::OnVsReady(Member& a, const NetMessage& msg) {
  Member* b = FindByIdentity(msg.header.word8, msg.header.word12);
  if (b == nullptr) return;
  for (std::size_t i = 0; i < pairs_.size(); ++i) {
    if (pairs_[i].from != a.id || pairs_[i].to != b->id || !pairs_[i].accepted) continue;
    pairs_.erase(pairs_.begin() + static_cast<std::ptrdiff_t>(i));
    SendEmpty(*b, CCR_VSSERVERREADY, 0);
    return;
  }
}

// --- Time-outs ---

void LobbyServer::Tick() {
  const std::int64_t now = clock_.monotonic_ms();
  // While half the connections are taken, one that has not logged in soon
  // makes room for the next.
  const bool crowded = Connections() * 2 >= ConnectionsMax();
  // The minimum keeps the crowded limit from being longer than the normal one.
  const int login_limit = crowded ? std::min(config_.login_timeout, config_.crowded_login_timeout) : config_.login_timeout;
  std::vector<int> late;
  for (const auto& [id, m] : members_) {
    const std::int64_t limit = m->logged_in ? config_.idle_timeout : login_limit;
    // Before login the time runs from the opening, so sending messages does not stretch it; after
    // login it runs from the last message.
    if (now - (m->logged_in ? m->last_ms : m->opened_ms) >= limit * std::int64_t{1000}) late.push_back(id);
  }
  for (int id : late) Drop(id);
  for (std::size_t i = 0; i < pairs_.size();) {
    const Pair p = pairs_[i];
    // Only accepted pairs expire, when no CC_VSSERVERREADY came in time. The side that accepted is
    // told with -1; the one that asked gets nothing.
    if (!p.accepted || now - p.accepted_ms < config_.pair_timeout * std::int64_t{1000}) {
      ++i;
      continue;
    }
    pairs_.erase(pairs_.begin() + static_cast<std::ptrdiff_t>(i));
    Member* a = Find(p.from);
    Member* b = Find(p.to);
    if (b == nullptr) continue;
    const ChatMessage none{};
    LobbyReply_BuildVsReq(*out_, -1, a != nullptr ? static_cast<std::uint32_t>(a->record.address) : 0u,
                          a != nullptr ? static_cast<std::uint32_t>(a->record.listen_port) : 0u, 0, none);
    Send(*b, *out_);
  }
  Reap();
}

// --- Keeping the book and the numbered logs ---

void LobbyServer::Load() {
  // Without a folder nothing is kept between runs. A missing file, or a book of another size,
  // leaves the starting state.
  if (store_.folder.empty()) return;
  std::string book;
  Lobby_ReadFile(store_.folder + "/book.dat", book);
  if (book.size() == sizeof book_) std::memcpy(book_.data(), book.data(), sizeof book_);
  for (std::size_t r = 0; r < rooms_.size(); ++r) {
    if (rooms_[r].config.kind != 1) continue;
    std::string bytes;
    // Files are named by position in the configuration, so moving a room of kind 1 makes it read
    // another room's file.
    Lobby_ReadFile(store_.folder + "/room" + std::to_string(r + 1) + ".log", bytes);
    if (bytes.size() < 8) continue;
    std::uint32_t next = 0, count = 0;
    std::memcpy(&next, bytes.data(), 4);
    std::memcpy(&count, bytes.data() + 4, 4);
    // Bytes after the counted lines are a line whose write was cut short
    // (the count is written after the line); the next line overwrites them.
    if (count > LOBBY_NUMBERED_FILE_MAX || bytes.size() < 8 + count * sizeof(ChatMessage)) continue;
    rooms_[r].next_number = next;
    log_lines_[r] = count;
    const std::uint32_t first = count > LOBBY_NUMBERED_LOG ? count - LOBBY_NUMBERED_LOG : 0;
    for (std::uint32_t i = first; i < count; ++i) {
      ChatMessage line;
      std::memcpy(&line, bytes.data() + 8 + i * sizeof line, sizeof line);
      rooms_[r].log.push_back(line);
    }
  }
}

void LobbyServer::SaveBook() const {
  if (store_.folder.empty()) return;
  // A failure is only logged. The book stays in memory and is written whole at the next change.
  if (!WriteAtomically(store_.folder + "/book.dat", book_.data(), sizeof book_))
    std::fprintf(stderr, "zrn-lobbyd: cannot write %s/book.dat\n", store_.folder.c_str());
}

// A numbered room's file: the next number and the count of lines (two u32),
// then the lines, oldest first. A new line is written after the last one and
// then the count; the whole file is rewritten (SaveLog) when it is first
// written in a run, after a failed write, and when it reaches
// LOBBY_NUMBERED_FILE_MAX lines, so a member writing line after line costs
// two small writes per line instead of a rewrite and a flush to the disk.
void LobbyServer::AppendLog(std::size_t index, const ChatMessage& line) {
  if (store_.folder.empty()) return;
  const int fd = log_fds_[index];
  const std::uint32_t count = log_lines_[index];
  if (fd < 0 || count >= LOBBY_NUMBERED_FILE_MAX) return SaveLog(index);
  const std::uint32_t header[2] = {rooms_[index].next_number, count + 1};
  const auto at = static_cast<off_t>(8 + std::size_t{count} * sizeof line);
  // Line first, header second: if the run stops in between, the old count still describes a
  // complete file. If either write fails, SaveLog rebuilds the file from room.log, which already
  // holds this line.
  if (::pwrite(fd, &line, sizeof line, at) != static_cast<ssize_t>(sizeof line) ||
      ::pwrite(fd, header, sizeof header, 0) != static_cast<ssize_t>(sizeof header))
    return SaveLog(index);
  log_lines_[index] = count + 1;
}

// Writes just the lines in memory, so a file that reached its limit shrinks back to at most
// LOBBY_NUMBERED_LOG lines.
void LobbyServer::SaveLog(std::size_t index) {
  if (store_.folder.empty()) return;
  // The rename puts a new file under this path, and the old descriptor would go on writing to the
  // replaced one. Resetting it first also means that a failure below leaves -1, and the next line
  // tries a full rewrite again.
  if (log_fds_[index] >= 0) ::close(log_fds_[index]);
  log_fds_[index] = -1;
  log_lines_[index] = 0;
  const Room& room = rooms_[index];
  std::string bytes(8, '\0');
  const auto count = static_cast<std::uint32_t>(room.log.size());
  std::memcpy(bytes.data(), &room.next_number, 4);
  std::memcpy(bytes.data() + 4, &count, 4);
  for (const ChatMessage& line : room.log) bytes.append(reinterpret_cast<const char*>(&line), sizeof line);
  const std::string path = store_.folder + "/room" + std::to_string(index + 1) + ".log";
  if (!WriteAtomically(path, bytes.data(), bytes.size())) {
    std::fprintf(stderr, "zrn-lobbyd: cannot write %s\n", path.c_str());
    return;
  }
  // Opened without O_APPEND, because on Linux that flag makes pwrite ignore its offset and the
  // header could not be updated in place.
  log_fds_[index] = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
  log_lines_[index] = count;
}
