/*
 * Prepares what this side shows and sends of itself in an internet match: the member record and
 * the raw team data. Both are taken from the game in play through Game_State and written into
 * shared buffers, NetCtx.own and PeerSendTeam, which the link code reads later. They are
 * snapshots, so a change to the game afterwards reaches the peer only if the fill or copy runs
 * again.
 */
#include "net/peer_data.h"

#include <cstring>

#include "app/shell/screen_holders.h"
#include "data/game_state.h"
#include "data/speech.h"
#include "media/team_chart.h"
#include "net/context.h"
#include "platform/win_user.h"

// The blocks are copied byte for byte with the size of the destination, so a record that changed
// its size must stop the build here.
static_assert(sizeof(PeerTeamData::school) == sizeof(SchoolRecord));
static_assert(sizeof(PeerTeamData::director) == sizeof(DirectorRecord));
static_assert(sizeof(PeerTeamData::managers) == sizeof(ManagerTable));
static_assert(sizeof(PeerTeamData::players) == sizeof(TeamBlock));
static_assert(sizeof(LoginPayload::book) == sizeof(RecordBook));

PeerTeamData PeerSendTeam;
PeerTeamData PeerReceiveTeam;

namespace {

// The chart's axes clockwise from the top, as offsets of the school
// record's team grades: overall, batting, power, bunting, running,
// fielding, pitching, match experience.
constexpr int kGradeOffsets[8] = {49, 44, 45, 50, 46, 47, 48, 51};
// The portrait parts the member picture draws, as director offsets.
constexpr int kFaceOffsets[6] = {23, 25, 26, 24, 27, 29};
constexpr std::uint32_t kFaceKind = 2;

// The field is zeroed first and keeps at least one zero at its end: a 20-byte text into a 16-byte
// field with limit 15 leaves 15 bytes and the terminator. The source needs no terminator within
// the limit.
void CopyText(char* field, std::size_t field_size, const char* text, std::size_t limit) {
  std::memset(field, 0, field_size);
  std::memcpy(field, text, strnlen(text, limit < field_size ? limit : field_size - 1));
}

}  // namespace

void Net_FillUserRecord(NetUserRecord& out, const SchoolRecord& school, const DirectorRecord& director,
                        const SystemRecord& system) {
  std::memset(&out, 0, sizeof out);
  // The director's name is at most 14 bytes, so the 16-byte fields always
  // keep a terminator.
  char name[NAME_BUFFER_SIZE] = {};
  Name_FormatDirector(name, director);
  CopyText(out.handle_name, sizeof out.handle_name, name, sizeof out.handle_name - 1);
  CopyText(out.director_name, sizeof out.director_name, name, sizeof out.director_name - 1);
  const char* school_name = System_SecondSchoolName(system) ? school.name2 : school.name;
  CopyText(out.school_name, sizeof out.school_name, school_name, sizeof school.name);
  out.prefecture = school.prefecture;
  out.school_value = school.strength;
  out.wins = Rec_U16(school, 118);
  out.losses = Rec_U16(school, 120);
  out.draws = Rec_U16(school, 122);
  out.version = NET_VERSION;
  // The grades are stored in the order of the chart, not of the school record: entry 0 comes from
  // byte 49 and entry 3 from byte 50.
  for (int i = 0; i < 8; ++i)
    out.team_grades[i] =
        static_cast<std::uint32_t>(Abil_Grade(Rec_U8(school, static_cast<std::size_t>(kGradeOffsets[i]))));
  for (int i = 0; i < 6; ++i) out.face_parts[i] = Rec_U8(director, static_cast<std::size_t>(kFaceOffsets[i]));
  out.face_kind = kFaceKind;
  out.face_female = 0;
}

void Net_PrepareUserRecord() {
  const GameState& g = Game_State();
  Net_FillUserRecord(NetCtx.own.user, g.school, g.director, g.system);
  std::memcpy(NetCtx.own.book, &g.record_books[RECORD_BOOK_INTERNET], sizeof NetCtx.own.book);
  Lockstep.handshake = 0;
  Lockstep.exchange_step = 0;
}

void Net_CopyOwnTeam() {
  const GameState& g = Game_State();
  std::memcpy(PeerSendTeam.school, &g.school, sizeof PeerSendTeam.school);
  std::memcpy(PeerSendTeam.director, &g.director, sizeof PeerSendTeam.director);
  std::memcpy(PeerSendTeam.managers, &g.managers, sizeof PeerSendTeam.managers);
  std::memcpy(PeerSendTeam.players, &g.team, sizeof PeerSendTeam.players);
}

int Net_InitPeerMatch() {
  NetCtx.owner = NetLoopHolder.frame;
  NetCtx.instance =
      NetCtx.owner != nullptr ? reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(NetCtx.owner, GWLP_HINSTANCE)) : nullptr;
  Net_CopyOwnTeam();
  NetCtx.client_side = 1;
  return 0;
}

// The address is in network byte order, so the last octet is the fourth byte in memory on any
// machine. The ports run from 9100 to 9199, and octets 37, 137 and 237 share 9137.
int Net_ListenPort(std::uint32_t address) {
  unsigned char octets[4];
  std::memcpy(octets, &address, 4);
  return 9100 + octets[3] % 100;
}
