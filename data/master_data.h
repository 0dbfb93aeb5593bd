// The master data of "MasterEX": the starting world, read only.
//
//     "Mgakkou.zrd"     magic, 49 absolute offsets (one per prefecture);
//                       at each a length and the prefecture's SchoolRecords
//     "Mtdfken.zrd"     magic, length, PrefectureTable
//     "Msystem.zrd"     magic, length, SystemRecord (the new-game defaults)
//     "MKKiroku_h.zrd"  magic, length, RecordBook kind 0
//     "MKKiroku_n.zrd"  magic, length, RecordBook kind 1
//     "MKKiroku.zrd"    magic, length, RecordBook kinds 2 and 3
//     "MMKOUNAI.zrd"    magic, then the 91,760-byte KounaiTable
//     "MBOSYU.zrd"      4 bytes, then the 13,000-byte RecruitTable
//
// Bodies are raw; magics are read past. A missing file leaves its record as
// it was (the length-field readers clear the first 4 bytes of their buffer
// first). Stored lengths are clamped to the buffer, to a prefecture's 220
// schools and to the bytes the file holds; an offset outside the file
// reads nothing.
#pragma once

// Whether a master file can give the game what it needs.
enum class MasterFileState : unsigned char { Ok, Missing, Damaged };

struct MasterFileCheck {
  const char* name = nullptr;  // the first file that is not Ok; null when all are
  MasterFileState state = MasterFileState::Ok;
};

// Checks every master file the game reads, the name lists included, in
// the order start-up reads them: each must be there, hold the record it
// stands for at its full size (a stored length equal to the record's,
// every prefecture of "Mgakkou.zrd" inside the file and a whole number of
// schools, every name row the generator draws) and not end early. The
// readers below stay lenient; start-up refuses a game folder that fails.
MasterFileCheck Master_CheckFiles();

// All return 0, or -1 for a null buffer (or a size below 0).
int Master_ReadSchools(void* out, int size);
int Master_ReadPrefectures(void* out, int size);
int Master_ReadSystem(void* out, int size);
// kind 0 "MKKiroku_h.zrd", 1 "MKKiroku_n.zrd", 2 "MKKiroku.zrd"; any other
// kind names no file.
int Master_ReadRecordBook(void* out, int size, int kind);
int Master_ReadKounai(void* table);
int Master_ReadBosyu(void* table);

// The reads into the game state: everything (the four record books, kind 2
// into both the in-school and the internet book; schools, prefectures,
// system, people, recruits); what the opening of the top menu reads (books,
// schools, prefectures); and what the reset to the title reads (system,
// people, recruits), which is also all the program reads at start-up, as
// the top menu that follows reads the rest.
void Master_ReadAtStartup();
void Master_ReadForTopMenu();
void Master_ReadForReset();
