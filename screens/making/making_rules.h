// The rules of the school-creation chain as plain functions over records:
// the chain of scene states, the rule for typed names, the new school's
// record, the kind words of the new-school form and the emblem rows'
// arithmetic. The screens of screens/making/ call these; the tests check
// them without windows.
#pragma once

#include <cstdint>

#include "data/regions.h"
#include "data/school.h"

// ---- The chain ---------------------------------------------------------------------

// One screen of the chain: its scene state, the control id of its window in
// the making frame, its explanation notice and the states its Next and
// Back write.
struct MakingChainRow {
  int scene;
  int controlId;
  int notice;
  int next;
  int back;
};

constexpr int MAKING_FRAME_ID = 2;
constexpr int MAKING_CHAIN_SCREENS = 8;
extern const MakingChainRow MakingChain[MAKING_CHAIN_SCREENS];

// The row of a scene state; null for a state outside the chain.
const MakingChainRow* Making_ChainRow(int scene);

// Commands every chain screen understands.
constexpr int MAKING_CMD_HELP = 114;
constexpr int MAKING_CMD_NOTICE_GONE = 120;
constexpr int MAKING_CMD_OK = 132;
constexpr int MAKING_CMD_CANCEL = 133;
constexpr int MAKING_CMD_BACK = 134;
constexpr int MAKING_CMD_NEXT = 135;

// ---- Typed names -------------------------------------------------------------------

// Field widths in bytes of the names the chain lets the user type.
constexpr int MAKING_SCHOOL_NAME_BYTES = 14;
constexpr int MAKING_FAMILY_NAME_BYTES = 8;
constexpr int MAKING_GIVEN_NAME_BYTES = 6;

// A name typed into an edit box, as it is stored: at most read_bytes of the
// typed text (never half a double-byte character), converted to full width,
// cut at the field width. out receives field_width bytes, zero-padded. 1
// with a name; 0 when nothing is left after the conversion (out all zero).
int Making_ReadName(char* out, int field_width, const char* typed, int read_bytes);

// ---- The school screen -------------------------------------------------------------

// The eight words of the new-school form's kind list for a prefecture: its
// own kind word, then 市立, 町立, 村立, 組立, 私立, 国立, 公立.
constexpr int MAKING_COMBO_WORDS = 8;
const char* MakingSchool_ComboWord(int prefecture, int index);
// The school kind a list selection gives: 0 the prefecture's own kind, s > 0
// kind s + 3.
int MakingSchool_KindOfSelection(int prefecture, int selection);

// A prefecture holds at most this many schools: a school number must stay
// inside the prefecture's row of directors (219 entries) as well as its row
// of the school database (220).
constexpr int MAKING_MAX_SCHOOLS = DIRECTOR_INDEX_ENTRIES;
// Whether a prefecture with `count` schools can take a newly founded one.
bool MakingSchool_CanFound(int count);

struct NewSchoolInput {
  int prefecture = 0;
  int schoolCount = 0;  // the prefecture's schools now: the new school's number
  int selection = 0;    // the kind list's selection
  int choice = 1;       // 0 boys' school, 1 co-educational
  const char* typed = "";
  int typedBytes = 0;
};

// Fills *out with the new school of the form (every byte not named stays
// 0): 1. 0 and out unchanged when the name is empty after the conversion
// or the prefecture cannot take another school.
int MakingSchool_BuildNewSchool(const NewSchoolInput& in, SchoolRecord* out);

// ---- The emblem screen -------------------------------------------------------------

constexpr int KOUSYO_ROWS = 4;
// Items shown at once: 5 in the three parts rows, 4 in the colour row.
int MakingKousyo_Visible(int row);
// Values a row offers: 56, 72, 120, 8; with the longer lists 72, 88, 136, 8.
int MakingKousyo_ValueCount(int row, bool longer);
// The first value shown when the row opens on `chosen`: the smaller of the
// chosen value and count - visible (never below 0).
int MakingKousyo_FirstVisible(int chosen, int count, int visible);

struct KousyoDigit {
  int x;
  int digit;
};
// The digits of a row's number placed from x: in the colour row a value
// below 10 is one digit at x; 100 and above three at x + 6, + 18, + 30
// (hundreds, then the tens and units of value - 100); any other value two
// at x + 12 and x + 24. Returns how many were written to out (at most 3).
int MakingKousyo_Digits(int row, int value, int x, KousyoDigit out[3]);
