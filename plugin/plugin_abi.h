// The records that cross between the program and its event plug-ins, and
// the three entry points every plug-in exports. The program and every
// plug-in include this one header, so both sides agree on each layout; the
// static_asserts below hold it fixed for the 64-bit build of both.
//
// - PluginInterface: built once by the program; a table of pointers into
//   the game's records, handed to every pli_init. A plug-in copies the
//   pointers it needs and reads and changes those records in place.
// - PluginSlot: one per plug-in number (250); the plug-in's pli_init fills
//   its declaration, the program keeps the module fields.
// - EventState: one per plug-in number, saved with the game ("hap.zrd");
//   pli_check writes its done flag and participants (data/tables.h).
//
// A plug-in is a shared library "plugin\hapNNN.pli" in the game folder with
// exactly three exported functions, pli_init, pli_check and pli_Kekka
// (extern "C"). The program exports MessageBoxA to its plug-ins.
#pragma once

#include <cstddef>
#include <cstdint>

#include "data/tables.h"
#include "plugin/script_entry.h"

// ---- PluginInterface -----------------------------------------------------------
//
// One pointer per record, at the index that is the record's 32-bit table
// offset divided by four. Index 1 to 10780 are reserved and stay null.
enum PluginInterfaceIndex : int {
  PLI_PREFECTURES = 0,             // PrefectureTable (49 rows of 5 bytes)
  PLI_SYSTEM = 10781,              // SystemRecord
  PLI_BOOK_SUMMER = 10782,         // RecordBook of the summer national tournament
  PLI_BOOK_SPRING = 10783,         // RecordBook of the spring invitational
  PLI_BOOK_SCHOOL = 10784,         // in-school RecordBook
  PLI_BOOK_INTERNET = 10785,       // internet RecordBook
  PLI_DIRECTOR_INDEX = 10786,      // DirectorIndex of the user's prefecture
  PLI_NEW_MEMBERS = 10787,         // the five members made in the data editor (NewMemberTable)
  PLI_SCHOOL = 10788,              // the user's SchoolRecord
  PLI_DIRECTOR = 10789,            // the user's DirectorRecord
  PLI_MANAGERS = 10790,            // the user's six ManagerRecords
  PLI_PLAYERS = 10791,             // the user's 50 PlayerRecords
  PLI_WORK_SCHOOL = 10792,         // the other-school work set: SchoolRecord
  PLI_WORK_DIRECTOR = 10793,       //   DirectorRecord
  PLI_WORK_MANAGERS = 10794,       //   six ManagerRecords
  PLI_WORK_PLAYERS = 10795,        //   50 PlayerRecords
  PLI_ALUMNI = 10796,              // ObTable (250 alumni)
  PLI_KOUNAI = 10797,              // KounaiTable (80 school people, PlayerRecord layout)
  PLI_MATCH_SETUP = 10798,         // the match set-up record
  PLI_PRACTICE = 10799,            // the day's practice-menu slot (byte), then the report rows
  PLI_SCHEDULE = 10800,            // ScheduleRecord
  PLI_OFFICIAL_MATCH = 10801,      // OfficialMatchFlag (byte)
  PLI_ADVANCE_MODE = 10802,        // ScheduleAdvanceMode (byte)
  PLI_TOURNAMENT_DEFINITION = 10803,
  PLI_TOURNAMENT_INFO = 10804,     // TournamentInfo
  PLI_TAIKAI = 10805,              // TaikaiRecord
  PLI_EVENT_STATES = 10806,        // EventStateTable (250 EventStates)
  PLI_INTERFACE_SLOTS = 10807,
};

struct PluginInterface {
  void* record[PLI_INTERFACE_SLOTS];
};
static_assert(sizeof(PluginInterface) == PLI_INTERFACE_SLOTS * sizeof(void*));
static_assert(PLI_EVENT_STATES == 43224 / 4 && PLI_SYSTEM == 43124 / 4);

// ---- PluginSlot ------------------------------------------------------------------

// When a plug-in is asked during the day (its slot's moment).
enum PluginMoment : std::int8_t {
  PLUGIN_MOMENT_MORNING = 0,          // with the morning events
  PLUGIN_MOMENT_EVENING = 1,          // after the day's activity
  PLUGIN_MOMENT_BEFORE_SCHEDULE = 2,  // on the next-day command, before the schedule runs
};


// Game years are 1-based here; -1 is "none" for every year and month field.
struct PluginSlot {
  std::int16_t number;          // plug-in number; -1 = no plug-in
  std::uint8_t loaded;          // program: 1 while the library is loaded
  void* module;                 // program: module handle of the loaded library; null when not loaded
  std::int8_t repeatable;       // 0 fires once per career; 1 may fire again each year
  std::int8_t moment;           // PluginMoment
  std::int16_t first_year;      // first game year of a range
  std::int16_t last_year;       // last game year of the range
  std::int16_t single_year;     // one game year
  std::int16_t second_year;     // another single game year
  std::int16_t first_month;     // 1-based; declarative only
  std::int16_t last_month;      // 1-based; declarative only
  const ScriptEntry* script;    // the plug-in's script; valid only while the library is loaded
};
static_assert(offsetof(PluginSlot, number) == 0);
static_assert(offsetof(PluginSlot, loaded) == 2);
static_assert(offsetof(PluginSlot, module) == 8);
static_assert(offsetof(PluginSlot, repeatable) == 16);
static_assert(offsetof(PluginSlot, moment) == 17);
static_assert(offsetof(PluginSlot, first_year) == 18);
static_assert(offsetof(PluginSlot, last_month) == 28);
static_assert(offsetof(PluginSlot, script) == 32);
static_assert(sizeof(PluginSlot) == 40);

// ---- EventState -----------------------------------------------------------------

static_assert(sizeof(EventState) == 17 && alignof(EventState) == 1, "EventState is saved as it lies in memory");
static_assert(sizeof(EventStateTable) == PLUGIN_NUMBERS * 17);
// Participant bytes of an EventState, as the host hands them to the message
// window's cast.
constexpr std::uint8_t EVENT_NOBODY = 0xFF;

// ---- The exports ----------------------------------------------------------------

#define PLI_EXPORT extern "C" __attribute__((visibility("default")))

// Copies the interface pointers the plug-in needs and fills its slot with
// its declaration. The result is not used.
using PliInitProc = std::int32_t (*)(PluginInterface* table, PluginSlot* slot);
// Low byte 1: the event happens now (the plug-in has set its done flag and
// written its participants into its EventState).
using PliCheckProc = std::int32_t (*)();
// Applies the event's outcome; 0, or -1 when a participant is missing.
using PliKekkaProc = std::int32_t (*)(std::int32_t number);

constexpr char PLI_INIT_NAME[] = "pli_init";
constexpr char PLI_CHECK_NAME[] = "pli_check";
constexpr char PLI_KEKKA_NAME[] = "pli_Kekka";

#ifdef ZRN_PLUGIN_SIDE
PLI_EXPORT std::int32_t pli_init(PluginInterface* table, PluginSlot* slot);
PLI_EXPORT std::int32_t pli_check();
PLI_EXPORT std::int32_t pli_Kekka(std::int32_t number);
static_assert(std::is_same_v<decltype(&pli_init), PliInitProc>);
static_assert(std::is_same_v<decltype(&pli_check), PliCheckProc>);
static_assert(std::is_same_v<decltype(&pli_Kekka), PliKekkaProc>);
#endif
