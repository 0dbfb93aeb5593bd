// The columns of the player list grid: per column set and column id the
// width, the header caption, what a cell shows of a row's record, the
// value the column sorts by and the direction of its first sort.
//
// Column sets: 0 PlayerRecord rows (1,147 bytes; column 72 reads a 16-bit
// value behind the record), 1 SchoolRecord rows, 2 ManagerRecord rows.
// Everything here is plain arithmetic over a record: the grid draws what
// Pvlist_FormatCell describes.
#pragma once

#include <cstdint>

#include "media/picture.h"

constexpr int PVLIST_COLUMN_SETS = 3;
constexpr int PVLIST_COLUMN_IDS = 270;
constexpr int PVLIST_SET_PLAYERS = 0;
constexpr int PVLIST_SET_SCHOOLS = 1;
constexpr int PVLIST_SET_MANAGERS = 2;

// Width in pixels of each column id of each set (0 for ids without a
// column).
extern const std::int32_t (&PvlistColumnWidths)[PVLIST_COLUMN_SETS][PVLIST_COLUMN_IDS];

// The pictures the grid draws, all from the shared set start-up loads.
enum PvlistPictureId : int {
  PVP_ALPHABET,   // "system\Alphabet.v12", grade letters
  PVP_NM_NMBR,    // "system\Nm_nmbr.v12", uniform numbers
  PVP_NM_NMB2,    // "system\Nm_nmb2.v12", the captain's numbers; 16/17 no number
  PVP_NM_NMB3,    // "system\Nm_nmb3.v12", batting-order numbers
  PVP_NPLT_1,     // "system\Nplt_1.v12" .. 3: school-year plates
  PVP_NPLT_2,
  PVP_NPLT_3,
  PVP_SSMN_SB,    // positions
  PVP_SSMN_TD,    // handedness
  PVP_SSMN_TH,    // pitching forms
  PVP_SSMN_DH,    // batting forms
  PVP_TYCH,       // condition faces, 4 frames per condition
  PVP_MNM_PT01,   // club managers' sex
  PVP_GSRENPT,    // "team_i\gsrenpt.v12", teamwork
  PVP_SSMN_01A,   // header sheet 1, normal and clicked
  PVP_SSMN_01C,
  PVP_SSMN_02A,   // header sheet 2, normal and clicked
  PVP_SSMN_02C,
  PVP_PFSCSE05,   // "pvlist\PfScSe05.v12", school-name caption
  PVP_PFSCSE07,   // "pvlist\Pfscse07.v12", region caption
  PVP_PFSCSE06,   // "pvlist\Pfscse06.v12", school kind words
  PVP_PFSCSE03,   // "pvlist\Pfscse03.v12", region plates
  // Shared pictures of the player cards (app/shell/cards.h, panels.h).
  PVP_SSPT_BAT,   // "sensyu_i\Sspt_bat.v12", batting forms
  PVP_MINIPT,     // "mini\MINIPT.v12", pitching forms
  PVP_MINIPOS,    // "mini\MINIPOS.v12", positions
  PVP_COUNT
};

// Archive names by PvlistPictureId.
extern const char* const PvlistBoundPictureNames[PVP_COUNT];

// The grid's pictures, bound by start-up to the shared set; an unbound
// picture draws nothing (tests bind small fixture pictures).
struct PvlistPictureSet {
  PictureRef pictures[PVP_COUNT];
};
extern PvlistPictureSet PvlistPicts;

// What one cell shows.
enum PvlistCellKind : int {
  PVC_NONE,      // nothing
  PVC_PLATE,     // picture frame centred in the cell
  PVC_PICTURE,   // picture frame at x = offset (-1: right-aligned, 1 pixel in), vertically centred
  PVC_AT_TOP,    // picture frame at (x + offset, cell top)
  PVC_GRADE,     // grade letter frame (0 best .. 6, 7 the no-value mark), centred
  PVC_PICTTEXT,  // text in the black picture font, centred
  PVC_TEXT,      // text in the 12-pixel font with its shadow: offset -1 centred, else left at x + offset;
                 // inset shrinks the box on both sides
  PVC_SPEED,     // picture-font number left at x + 8, then "Km/h"
  PVC_SCHOOL,    // kind word (frame) at x + 2, the name centred in the rightmost `offset` pixels
};

struct PvlistCell {
  int kind = PVC_NONE;
  int picture = -1;  // PvlistPictureId
  int frame = 0;
  int offset = 0;
  int inset = 0;
  char text[48] = {};  // CP932
};

// Describes the cell of a record of `size` bytes. A record shorter than
// its set's record (or, for column 72, than 1,149 bytes) shows nothing.
// 0, or -1 for a set or id out of range.
int Pvlist_FormatCell(const void* record, int size, int set, int id, PvlistCell* out);

// The column's sort value (block 0 of the statistics, whole counters),
// written to out; ids without a sort value write nothing. 0, or -1 for a
// set or id out of range.
int Pvlist_GetSortValue(const void* record, int set, int id, std::int32_t* out);

// 1 when the column has a sort value.
int Pvlist_HasSortValue(int set, int id);

// Direction of a column's first sort: 1 descending, 0 ascending.
int Pvlist_FirstSortDescending(int set, int id);

// Header caption: picture (PVP_SSMN_01A, PVP_SSMN_02A, PVP_PFSCSE05,
// PVP_PFSCSE07; the clicked variant is the next id for the two sheets) and
// frame, or -1 for a blank cell.
struct PvlistCaption {
  int picture = -1;
  int frame = 0;
};
PvlistCaption Pvlist_HeaderCaption(int set, int id);

// The statistics block the cells show: 2 while the coming match is an
// internet match, else 0.
int Pvlist_ShownBlock();
