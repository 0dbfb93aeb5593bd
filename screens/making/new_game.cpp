#include "screens/making/new_game.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "data/alumni.h"
#include "data/data_files.h"
#include "data/gen_players.h"
#include "data/gen_staff.h"
#include "data/names.h"
#include "data/save_slots.h"
#include "data/school_file.h"
#include "data/school_people.h"
#include "media/random.h"
#include "platform/cp932.h"
#include "season/events/event_records.h"
#include "season/plugin_host.h"

namespace {

// The calendar's running state from +33283 of the system record.
constexpr int kBookkeepingBytes = 33283;  // nine bytes: retired counts, flags, scouting days
constexpr int kBookkeepingByteCount = 9;
constexpr int kSchoolReferences = evt::kRivalSchool;  // eight int32 from here
constexpr int kSchoolReferenceCount = 8;
static_assert(evt::kCandidateOwn == kSchoolReferences + 4 * (kSchoolReferenceCount - 1));

constexpr std::uint8_t kNoMatchSetUp = 255;
constexpr std::uint8_t kEmptyEntry = 255;

// The registered-member table of a new game: every slot empty, the
// positions and batting places 0..9, the slots past the ninth on the bench.
void ResetRegistered(SchoolRecord& school) {
  for (int j = 0; j < REGISTERED_SLOTS; ++j) {
    school.registered[j] = REGISTERED_EMPTY_NEW_GAME;
    const U8 place = static_cast<U8>(j <= 9 ? j : 9);
    school.registered_position[j] = place;
    school.batting_place[j] = place;
  }
}

int WriteSchool(SchoolRecord& school, DirectorRecord& director, ManagerRecord* managers, PlayerRecord* players) {
  return Save_UpdateSchoolFile(1, DATA_FOLDER_GAME, nullptr, &school, sizeof(SchoolRecord), &director,
                               sizeof(DirectorRecord), managers, static_cast<int>(sizeof(ManagerTable)), players,
                               static_cast<int>(sizeof(TeamBlock)), 1);
}

}  // namespace

void NewGame_ProgressText(char* out, int size, int school, int count) {
  std::snprintf(out, static_cast<std::size_t>(size), "%s%3d / %3d",
                Sj("データを作成しています。\nしばらくお待ちください。\n       "), school, count);
}

void NewGame_StartEvents(EventStateTable& events) {
  std::memset(static_cast<void*>(events.data()), 0xFF, sizeof events);
  for (EventState& e : events) {
    e.done = 0;
    e.value = 0;
  }
  Save_WriteEvents(DATA_FOLDER_GAME, events.data(), static_cast<int>(sizeof events));
  Plugin_LoadForYear(1);
}

void NewGame_ResetYearBookkeeping(SystemRecord& system) {
  for (int i = 0; i < kBookkeepingByteCount; ++i) Rec_SetU8(system, kBookkeepingBytes + i, 0);
  for (int offset : {evt::kRivalDone, evt::kRivalState, evt::kFarewellState, evt::kExportOffer}) {
    Rec_SetU16(system, static_cast<std::size_t>(offset), 0);
  }
  for (int i = 0; i < kSchoolReferenceCount; ++i) Rec_SetI32(system, kSchoolReferences + 4 * i, -1);
  Rec_SetI32(system, evt::kInvitationalOver, 0);
}

void NewGame_Build(GameState& g, std::uint8_t* match_setup, NewGameProgress& progress) {
  // Thousands of names are drawn: the lists are read from disk once.
  NameListCache names;
  SchoolRecord& school = g.school;
  DirectorRecord& director = g.director;
  director.counter_76 = static_cast<U8>(director.counter_76 & 0xF0);

  // The own school: its two random rows, its club, its file.
  school.teacher1_family_row = static_cast<U16>(Rand_Range(1, 2000));
  school.teacher1_given_row = static_cast<U16>(Rand_Range(1, 1023));
  Gen_GeneratePlayers(kGenWholeTeam, school.founding, 0, g.team.data(), school, director);
  Gen_GenerateManagers(0, school.manager_count, school, director, g.managers.data());
  ResetRegistered(school);
  WriteSchool(school, director, g.managers.data(), g.team.data());

  // No created members; the alumni of an established club.
  std::memset(static_cast<void*>(g.new_members.data()), 0, sizeof g.new_members);
  for (PlayerRecord& p : g.new_members) p.index = kEmptyEntry;
  Gen_MakeInitialAlumni(g.alumni, school, director);

  // The system record of a season game of this school.
  SystemRecord& sys = g.system;
  sys.school = school.school;
  sys.prefecture = school.prefecture;
  sys.command_used = 0;
  System_SetPlayMode(sys, PLAY_MODE_SEASON_DAY);
  if (match_setup) match_setup[0] = kNoMatchSetUp;
  NewGame_ResetYearBookkeeping(sys);

  std::memset(static_cast<void*>(g.kounai.data()), 0, sizeof g.kounai);
  Gen_GenerateKounai(g.kounai, school, kKounaiNewGame);
  Save_WriteKounaiMaster(DATA_FOLDER_GAME, g.kounai.data());
  Save_WriteSystem(DATA_FOLDER_GAME, &sys, static_cast<int>(sizeof sys));

  // No tournament: the header and the bracket tables are cleared.
  Save_ResetTournament();
  Save_WriteTournamentInfo(DATA_FOLDER_GAME);

  NewGame_StartEvents(g.events);

  const int prefecture = school.prefecture;
  const int own = school.school;
  if (own < DIRECTOR_INDEX_ENTRIES) g.director_index[static_cast<std::size_t>(own)] = director;
  if (prefecture >= PREFECTURES) return;
  auto& row = g.school_db[static_cast<std::size_t>(prefecture)];
  // The own school stands in its row of the database too: a founded school
  // has no row of its own otherwise, and every list and bracket of the
  // prefecture walks the rows up to the count.
  if (own < SCHOOLS_PER_PREFECTURE) row[static_cast<std::size_t>(own)] = school;

  // Every other school of the prefecture: its director, club and file.
  auto team = std::make_unique<TeamBlock>();
  ManagerTable managers{};
  DirectorRecord other{};
  const int count = g.prefectures[static_cast<std::size_t>(prefecture)].school_count;
  for (int l = 0; l < count && l < SCHOOLS_PER_PREFECTURE; ++l) {
    if (l == own) continue;
    progress.School(l, count);
    std::memset(static_cast<void*>(team->data()), 0, sizeof *team);
    std::memset(static_cast<void*>(managers.data()), 0, sizeof managers);
    SchoolRecord& s = row[static_cast<std::size_t>(l)];
    s.teacher1_family_row = static_cast<U16>(Rand_Range(0, 2000));
    s.teacher1_given_row = static_cast<U16>(Rand_Range(0, 1023));
    Gen_GenerateDirector(1, s.strength, 0, other, s);
    Gen_GeneratePlayers(kGenWholeTeam, 0, 1, team->data(), s, other);
    Gen_GenerateManagers(0, s.manager_count, s, other, managers.data());
    WriteSchool(s, other, managers.data(), team->data());
    if (l < DIRECTOR_INDEX_ENTRIES) g.director_index[static_cast<std::size_t>(l)] = other;
    progress.Pump();
  }
}
