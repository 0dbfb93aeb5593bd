// The record files of a game and the five save slots.
//
// A slot is the folder "DATA1\" .. "DATA5\" under the game folder holding
// fifteen record files (raw or LZW bodies in the common data-file format),
// "TNMT_INF.ZRD" and a copy of the game folder's school files.
//
// Saving is atomic: the slot is written whole into the staging folder
// "DATAn.NEW\" (every write checked, every file flushed), then swapped in
// by renaming the old slot to "DATAn.OLD\" and the staging folder to
// "DATAn\"; the old slot is removed last. A failed save removes the staging
// folder, leaves the previous slot as it was and returns -1. A stray
// staging folder from an interrupted save is recovered at start-up
// (Save_RecoverSlots) and before every save and load of its slot.
//
// Loading reads the whole slot into a private copy and checks it before
// anything of the game in play changes: every file as a save writes it
// (its own magic, a stored length inside the record and the file, a body
// that decodes to the whole record), the system record, the tournament
// file and the own school's file present, every school file intact. Only
// then are the slot's school files put into the game folder (all written
// under temporary names, then renamed) and the game's records replaced.
//
// All functions return 0 for success and -1 for failure unless said.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/data_files.h"
#include "data/records.h"
#include "platform/win_types.h"

// --- Record files ------------------------------------------------------------------
//
// Readers: a missing file leaves the record as it was and succeeds (except
// the system record and "TNMT_INF.ZRD"); a record whose body does not
// decode is left all zero and the reader still succeeds. Writers replace
// the file whole; -1 when the path cannot be made or any write fails.

// "SYSTEM.ZRD" ("MSYSTEM.ZRD" in folder 6) into buffer. Fails for a null
// buffer, a missing file, a magic other than "ZRNSYSTM", a stored length
// of 0 or less or above the capacity, or a body shorter than its length;
// otherwise clears the capacity and reads the body.
int Save_ReadSystem(int folder, void* buffer, int capacity);
// "sche.zrd": clears the record and reads the stored length (at most the
// record) into it.
int Save_ReadSchedule(int folder, ScheduleRecord* record);

int Save_ReadOb(int folder, void* record, int size);
int Save_ReadNwstd(int folder, void* record, int size);
int Save_ReadBosyu(int folder, void* record, int size);
int Save_ReadPrefectures(int folder, void* record, int size);
int Save_ReadKounai(int folder, void* record, int size);
int Save_ReadTaikai(int folder, void* record, int size);
int Save_ReadEvents(int folder, void* record, int size);
// kind 0-3: "kkiroku_h.zrd", "kkiroku_n.zrd", "kkiroku_k.zrd", "kkiroku_i.zrd".
int Save_ReadRecordBook(int folder, void* record, int size, int kind);
// The retired players ("intai_s.zrd") and club managers ("intai_m.zrd")
// of the game state.
int Save_ReadRetired(int folder);

int Save_WriteSystem(int folder, const void* record, int size);
int Save_WriteSchedule(int folder, const void* record, int size);
int Save_WriteOb(int folder, const void* record, int size);
int Save_WriteNwstd(int folder, const void* record, int size);
int Save_WriteBosyu(int folder, const void* record, int size);
int Save_WritePrefectures(int folder, const void* record, int size);
int Save_WriteKounai(int folder, const void* record, int size);
int Save_WriteTaikai(int folder, const void* record, int size);
int Save_WriteEvents(int folder, const void* record, int size);
int Save_WriteRecordBook(int folder, const void* record, int size, int kind);
int Save_WriteRetired(int folder);

// "MMKOUNAI.ZRD": the magic "ZRNKUNAI" and the LZW stream of the 91,760-byte
// people table, with no length field.
int Save_WriteKounaiMaster(int folder, const void* table);

// --- The tournament in play --------------------------------------------------------
//
// The bracket tables of the tournament code, kept here in place of the two
// private heaps: table A (32-byte TournamentTeam entries) and table B
// (72-byte BracketNode entries). "TNMT_INF.ZRD" stores the TournamentInfo
// header (game state) followed by both tables; its size fields +20 and +28
// are written as the sizes of the tables kept here.
struct TournamentTables {
  std::vector<std::uint8_t> teams;
  std::vector<std::uint8_t> nodes;
  // Header +32 as copied on the last load: the team count of the
  // tournament definition.
  std::uint16_t team_count = 0;
};
TournamentTables& Save_TournamentTables();
// Clears the tables and the header.
void Save_ResetTournament();

// Reads "TNMT_INF.ZRD" into the header and the tables: -1 when it is
// missing. Sizes are clamped to the bytes present; a table A of size 0
// loads no tables. Tables that are not a consistent bracket (4..512 teams,
// sizes, depth 1..9, links and level starts inside the node table) load as
// no bracket: empty tables, team count 0, rounds left -1. The header's handle and address slots are cleared and
// its size fields set to the tables read.
int Save_ReadTournamentInfo(int folder);
int Save_WriteTournamentInfo(int folder);

// "t_mode.dat" of the game folder: the magic "ZRNTMODE" and the 13,572-byte
// TModeTable. A missing file reads as the empty list (states 255).
int Save_ReadTMode();
int Save_WriteTMode();

// --- Slots ---------------------------------------------------------------------------

// Saves the game into slot 0-4 (see above).
int Save_SaveGame(int slot);

// Why the last Save_SaveGame failed; kNone after one that succeeded.
enum class SaveFailure {
  kNone,
  kDiskFull,     // the disk has no room for the slot
  kNotWritable,  // the game folder or the slot's folder refuses writing
  kNameTaken,    // a file holds the name of the slot's folder (or of its staging folders)
  kOther,
};
SaveFailure Save_LastSaveFailure();
// The text of the box that tells the user the game was not saved into the
// slot and why (CP932).
std::string Save_FailureText(int slot, SaveFailure why);
// The box itself, owned by owner (which may be null); the game in play is
// not touched, so the user can save elsewhere.
void Save_ShowSaveFailure(HWND owner, int slot);

// Reads and checks the whole slot as Save_LoadGame does, changing nothing
// (neither the game in play nor the game folder): 0 when it would load.
int Save_CheckSlot(int slot);
// 1 when the slot's folder holds any data file ("*.ZRD"), 0 when not.
int Save_SlotHasData(int slot);
// Loads slot 0-4 (see above): the system record, the record files, the own
// school and the director index from the slot's school files, which are
// copied into the game folder; then the after-load hook. -1 with nothing
// changed for a slot that is missing, incomplete or damaged.
int Save_LoadGame(int slot);

// Called after a successful load (the event plug-ins of the current year
// are loaded again there). Returns the previous hook.
using SaveAfterLoadHook = void (*)();
SaveAfterLoadHook Save_SetAfterLoadHook(SaveAfterLoadHook hook);

// Finishes or undoes what an interrupted save left in the five slots: a
// staged slot beside the old one and no slot replaces the old one only
// when it reads whole; every other staged or old folder is removed. -1
// when a staging folder could not be cleared.
int Save_RecoverSlots();

// 1 when the slot file (index 0: "SYSTEM.ZRD") of the folder can be opened,
// 0 when not, -1 for another index or a path that cannot be made.
int Save_SlotFileExists(int folder, int index);
// The last-write time of the folder's "SYSTEM.ZRD" in local time; out is
// cleared first.
int Save_GetSlotTime(int folder, SYSTEMTIME* out);
// Copies every "C*.ZRD" file of the source folder to the destination,
// each replaced whole; stops with -1 (the system error shown) at the first
// failure.
int Save_CopySchoolFiles(int destination, int source);
// Deletes every "*.ZRD" file of the folder; -1 only when the folder's path
// cannot be made (never anything outside the game folder).
int Save_DeleteDataFiles(int folder);
// Deletes one file; -1 only when the path cannot be made.
int Save_DeleteFile(int folder, const char* name);
