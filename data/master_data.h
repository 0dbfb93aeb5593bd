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

// All return 0, or -1 for a null buffer (or a size below 0).
int Master_ReadSchools(void* out, int size);
int Master_ReadPrefectures(void* out, int size);
int Master_ReadSystem(void* out, int size);
// kind 0 "MKKiroku_h.zrd", 1 "MKKiroku_n.zrd", 2 "MKKiroku.zrd"; any other
// kind names no file.
int Master_ReadRecordBook(void* out, int size, int kind);
int Master_ReadKounai(void* table);
int Master_ReadBosyu(void* table);

// The reads into the game state at the three moments the program makes
// them: start-up (the four record books, kind 2 into both the in-school and
// the internet book; schools, prefectures, system, people, recruits), the
// opening of the top menu (books, schools, prefectures) and the reset to
// the title (system, people, recruits).
void Master_ReadAtStartup();
void Master_ReadForTopMenu();
void Master_ReadForReset();
