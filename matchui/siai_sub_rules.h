// The rules of the three information windows beside the match (pitcher,
// batter, runner) as plain functions: which values are hidden behind the
// question mark, the numbers and their texts, the defence arrows, the
// runner tab that follows the runners, the line score's columns, the
// result cards and the windows' places beside the match frame. Nothing
// here touches a window; the windows (siai_sub.h) draw what these decide.
#pragma once

#include <cstdint>

#include "data/school.h"
#include "match/context.h"
#include "platform/win_types.h"

// --- Hidden values --------------------------------------------------------------------------

// Whether an ability of a player is shown as the question mark: a player
// of the director's team never is; between two computer sides every
// opponent is; otherwise an opponent is unless one of the director's six
// club managers has the opponent's school (prefecture, school number) as
// his task's target with report days above 0 (`reportDays`, one byte per
// manager).
bool SiaiSub_ValueHidden(bool ownTeam, bool twoComputerSides, int prefecture, int school, const ManagerRecord* managers,
                         const std::uint8_t* reportDays);

// The pitching-type mark: repertoire 0 frame 0, 1..3 frame 1, 4..6 frame 2,
// hidden frame 3.
int SiaiSub_TypeMarkFrame(int repertoire, bool hidden);

// --- Numbers --------------------------------------------------------------------------------

// The stamina a pitcher's letter shows: current stamina minus 200 x the
// fatigue level, a result below 0 shown as 1.
int SiaiSub_StaminaValue(int stamina, int fatigue);
// Earned-run average: earned runs x 27 / outs, two decimals half up, as
// "%lu.%02lu" ("0.00" without outs). `out` holds at least 16 bytes.
void SiaiSub_FormatEra(char* out, std::uint32_t earnedRuns, std::uint32_t outs);
// Steal success rate stolen / (stolen + caught) to three decimals half up:
// "1.00" at 1000, ".%03lu" above 0, ".000" at 0.
void SiaiSub_FormatStealRate(char* out, std::uint32_t stolen, std::uint32_t caught);
// An average in thousandths (hits / at-bats, half up; 0 without at-bats).
std::int32_t SiaiSub_Average(std::uint32_t hits, std::uint32_t atBats);
// The four glyphs of an average drawn with the digit picture (10 is the
// point): 1000 or more the thousands digit, the point, the hundreds and
// the tens digit; otherwise the point and three digits.
void SiaiSub_AverageGlyphs(std::int32_t average, int (&glyphs)[4]);

// --- The defence tab ---------------------------------------------------------------------

// The arrow frames over the diamond (up to four): the shift's two frames,
// the outfield's and the infield's.
struct SiaiSubArrows {
  int count = 0;
  int frames[4] = {};
};
// From the computer's defence order word (0x80 / 0x100 shifts, 0x800 /
// 0x1000 outfield, 0x200 / 0x400 infield).
SiaiSubArrows SiaiSub_ArrowsFromWord(std::int32_t word);
// From the checked items of the director's defence sign menu.
SiaiSubArrows SiaiSub_ArrowsFromMenu(const MatchMenu& menu);

// --- The runner window -------------------------------------------------------------------

// The tab the runner window shows: the selected one while its base has a
// runner, else the first occupied base of first, second, third; -1 none.
int SiaiSub_RunnerTab(int selected, const bool (&occupied)[3]);

// --- The line score ----------------------------------------------------------------------

// The shown innings: from the 11th inning on (half-inning 20 or more) the
// extra-inning header and innings 10 to 18 (indices 9..17), otherwise
// innings 1 to 10 (indices 0..9).
struct SiaiSubInnings {
  bool extraHeader = false;
  int first = 0;  // inning index of column 0
  int count = 10;
};
SiaiSubInnings SiaiSub_ShownInnings(int halfInning);
// x of a run cell in column i: 361 + 18 i + 2 (i / 3), then + 7 for one
// digit or + 4 for two.
int SiaiSub_RunCellX(int column, int runs);
// Frame of the position picture of a batting-order slot: the code below 9,
// else the code - 5; the current batter's 11 (below 9) or 6 more.
int SiaiSub_PositionFrame(int code, bool currentBatter);

// --- Result cards ------------------------------------------------------------------------

constexpr int kSiaiSubResultCards = 6;
// The columns of a scorebook row's last six filled cells up to and with
// `lastColumn`, oldest first; the number of them.
int SiaiSub_ResultColumns(const ScoreCell* row, int lastColumn, int (&columns)[kSiaiSubResultCards]);
// What one card draws: its background frame, and either the marker frame
// (a cell without a fielder) or the fielder and result frames.
struct SiaiSubCard {
  int background = 0;
  bool marker = false;
  int markerFrame = -1;
  int fielderFrame = -1;
  int codeFrame = -1;
};
SiaiSubCard SiaiSub_Card(const ScoreCell& cell);
// Where the n-th shown card (from 0) stands.
inline int SiaiSub_CardX(int n) { return 115 + 53 * (n % 3); }
inline int SiaiSub_CardY(int n) { return 25 + 35 * (n / 3); }

// --- Placement ---------------------------------------------------------------------------

enum SiaiSubKind : int { SIAISUB_PITCHER = 0, SIAISUB_BATTER = 1, SIAISUB_RUNNER = 2 };
// Frame sizes.
constexpr int kSiaiSubSize[3][2] = {{166, 480}, {642, 122}, {166, 122}};

// The frame's top-left from the match frame's rectangle (in the base
// window's coordinates): the pitcher at its right edge and top, the batter
// at its left edge and bottom, the runner at its right edge and bottom;
// then moved by the smallest amount into the base window's client
// (`areaWidth` x `areaHeight`), never above or left of its origin.
POINT SiaiSub_Place(int kind, const RECT& matchFrame, int areaWidth, int areaHeight);
// Whether a window at `window` (base window coordinates) may stay there: it
// stands wholly inside the base window's client and covers no part of the
// match frame.
bool SiaiSub_PlaceHolds(const RECT& window, const RECT& matchFrame, int areaWidth, int areaHeight);

// The room the match frame (frameWidth x frameHeight) and its three
// windows take together: the frame and the pitcher window side by side,
// the batter window under both.
SIZE SiaiSub_GroupSize(int frameWidth, int frameHeight);
// Where the match frame's top-left goes so that the frame and its windows
// beside it all stand in the base window's client (areaWidth x
// areaHeight): where the frame is when they fit there; otherwise the group
// centred in the area, from its top-left corner when the area is smaller.
POINT SiaiSub_GroupOrigin(const RECT& matchFrame, int areaWidth, int areaHeight);
