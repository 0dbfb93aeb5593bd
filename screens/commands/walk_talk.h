// One talk of the school walk and the one player of every walk scene. A
// scene function of a scene set reads its conditions from the talk's
// WalkDay and partner, draws its block and names its cast; Walk_PlayBlock
// does the rest: the block's lines from the set's compiled lines, the
// partner in the first school-people slot (%a1), the cast drawn by
// Conv_PickCast, the place's background on the first line, and the lines
// played with Conv_Play to the walk window (which receives 132 at the end
// or with the choice). Without a window the play is only recorded, which
// is how the scene rows are tested.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "app/shell/conv_line.h"
#include "data/records.h"
#include "platform/win_types.h"
#include "screens/commands/walk_rules.h"

struct ConvCast;

// One Conv_PickCast call: (school people, managers, players, sex key, kind,
// grade, first slot).
struct WalkCastCall {
  int students, managers, players, sex, kind, grade, first;
  bool operator==(const WalkCastCall&) const = default;
};
constexpr int WALK_MAX_CASTS = 3;

// A compiled line set (convlines::k<Set>Index).
struct WalkLineSet {
  const ConvIndexEntry* index;
  int count;
};

// What the last Walk_PlayBlock played.
struct WalkPlayed {
  const char* scene = nullptr;
  char variant[24] = {};
  int block = 0;       // 1-based
  int lines = 0;       // lines played, with any line before or after the block
  int background = -1; // the first line's background
  int casts = 0;
  WalkCastCall cast[WALK_MAX_CASTS] = {};
  int choices = 0;     // of the last line
  int plays = 0;       // Walk_PlayBlock calls in this talk
};

// One talk of the walk.
struct WalkTalk {
  HWND window = nullptr;  // the walk window, null: record only
  WalkDay day;
  int place = 0;
  int number = 0;                    // the partner's person number (slot + 1), 0 none
  PlayerRecord* person = nullptr;    // the partner's record in the KounaiTable (a club player's in the club), or null
  int player = -1;                   // the club player met: his index in the club (%s1), -1 none
  int manager = -1;                  // the club manager met: her index among the managers (%m1), -1 none
  const SchoolRecord* school = nullptr;
  const ManagerRecord* managers = nullptr;
  const DirectorRecord* director = nullptr;
  std::uint8_t* match_setup = nullptr;  // MatchSetup of the match orders
  WalkPlayed played;
  // Read by the staff and newspaper scenes and by the next Walk_PlayBlock:
  const KounaiTable* people = nullptr;  // the school people, when a scene looks at a slot
  const PlayerRecord* players = nullptr;  // the club's players, when a scene looks at them
  int fixed_student = -1;  // a KounaiTable index put in the first school-people slot
  int fixed_player = -1;   // a club player put in the first player slot
  int swap_from = -1;      // a character code drawn as swap_to in the lines played
  int swap_to = -1;
};

// Plays block `block` (1-based) of `scene`'s variant `variant` (the set's
// variant named variant + block number, "b3"), with an optional line before
// it and one after it; the first line takes Conv_PlaceBackground(bg_place)
// unless it names its own background. Returns 1 (it played).
int Walk_PlayBlock(WalkTalk& talk, const WalkLineSet& set, const char* scene, const char* variant, int block,
                   int bg_place, std::initializer_list<WalkCastCall> casts, const ConvLine* before = nullptr,
                   const ConvLine* after = nullptr);

// The lines the last Walk_PlayBlock put together (what the window shows)
// and its cast.
const ConvLine* Walk_LastLines();
const ConvCast* Walk_LastCast();

// The lines of a block of the set, or null (count 0) when it has none.
const ConvBlock* Walk_FindBlock(const WalkLineSet& set, const char* scene, const char* variant, int block);

