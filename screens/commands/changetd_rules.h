// The rules of the pitching and batting form change, without windows.
//
// A change writes the new form into the player's record at once and takes
// the abilities tied to the old form down; the old form is kept in +86
// (bits 0-2 the throwing arm and pitching form, bits 3-5 the batting side
// and form) and the days the change runs in +1112 (bits 0-5 pitching, bits
// 6-11 batting). Each evening the progress takes one day off every running
// change of the players who are there; when a change runs out it rolls
// against its success chance: success brings the new form's gains,
// failure puts the old form back. Stopping a change puts the old form back
// too; the drop taken at the start is not repaid.
//
// The director's own forms and his coaching values shorten a change and
// raise its chance. Every function takes the director it means.
#pragma once

#include <cstdint>

#include "data/records.h"
#include "screens/commands/conv.h"

enum FormKind : int { FORM_PITCHING = 0, FORM_BATTING = 1 };

constexpr int FORM_COUNT = 4;

// The forms' names as the screen shows them (UTF-8).
extern const char* const kPitchingFormNames[FORM_COUNT];  // "オーバースロー" ...
extern const char* const kBattingFormNames[FORM_COUNT];   // "スタンダード" ...
// The words the success notices name a form with (UTF-8).
extern const char* const kPitchingFormWords[FORM_COUNT];  // "オーバースロー" ... "トルネード投法"
extern const char* const kBattingFormWords[FORM_COUNT];   // "スタンダード打法" ... "スイッチ"

// The player's form of a kind, 0..3 (+84 bits 7-8 or bits 10-11).
int Changetd_PlayerForm(const PlayerRecord& p, FormKind kind);
// The director's own form of a kind (+20 / 2 or +31 / 2).
int Changetd_DirectorForm(const DirectorRecord& director, FormKind kind);
// The days left of the player's running change of a kind (0: none).
int Changetd_DaysLeft(const PlayerRecord& p, FormKind kind);

// The days a change runs, 16 to 35: 30, the coaching value's row, -8 when
// the director's own form of the kind equals the player's form at the
// time of the call, -3 / -1 for a strong / fair aptitude.
int Changetd_ChangeDays(const DirectorRecord& director, const PlayerRecord& p, FormKind kind);
// The chance in percent that a change succeeds, computed with the player's
// current form of the kind: 50, +30 for the director's own form, the
// coaching value's row, +10 / +3 for the aptitude; at most 99.
int Changetd_SuccessChance(const DirectorRecord& director, const PlayerRecord& p, FormKind kind);
// The drop for leaving the player's current form of the kind. The values
// the form lives on never fall below 1.
void Changetd_LeaveOldForm(PlayerRecord& p, FormKind kind);
// The gains of the player's current (new) form of the kind; the pitching
// forms roll for their breaking ball.
void Changetd_GainNewForm(const DirectorRecord& director, PlayerRecord& p, FormKind kind);

// Starts a change to form n (0..3): the drop, the old form saved, the new
// form written and the days set. The pitching days are counted with the
// new form in place, the batting days while the old one still stands. A
// switch hitter (batting form 3) has the batting side bit cleared.
void Changetd_CommitPitching(const DirectorRecord& director, PlayerRecord& p, int form);
void Changetd_CommitBatting(const DirectorRecord& director, PlayerRecord& p, int form);
// Stops the running change of a kind: the saved form back, the days 0.
void Changetd_StopChange(PlayerRecord& p, FormKind kind);

// The proposal: line 0-5 (worded for a form the director has himself)
// when the player's new form equals the director's own, else 6-9.
int Changetd_DrawProposalLine(const DirectorRecord& director, const PlayerRecord& p, FormKind kind);
// s of the answer: the director's +48 row plus the player's motivation row.
int Changetd_AnswerScore(const DirectorRecord& director, const PlayerRecord& p);
// The player's answer: willing 0-3 when Rand_Range(0, 100) < s, else
// reluctant 4-7. It changes nothing.
int Changetd_DrawAnswer(const DirectorRecord& director, const PlayerRecord& p);

// --- The evening progress ----------------------------------------------------

// A change that ended.
struct FormChangeOutcome {
  int player = -1;  // index in the club (+0)
  FormKind kind = FORM_PITCHING;
  bool success = false;
  int form = 0;  // the form the player has now
};

// Takes a day off the player's running changes: pitching first; when the
// pitching change ends today the batting change waits for the next day.
// 1 when a change ended (out filled), else 0.
int Changetd_StepPlayer(const DirectorRecord& director, PlayerRecord& p, FormChangeOutcome* out);

// Whether the evening steps a player: not marked by +78 or +1114 bit 13,
// not injured (+87), no hospital treatment left (+88 bits 1-7).
bool Changetd_Steps(const PlayerRecord& p);

// The position of the progress in a day: the first call of a date (the
// DateWord without its weather) starts at player 0, a later one after the
// last player examined.
struct FormChangeDay {
  bool started = false;
  DateWord date = 0;
  int next = 0;
};

// One call of the progress over the club's players 0 .. count - 1: steps
// each eligible player from the day's position until a change ends. 1 with
// the outcome in out, 0 when no further change ends today.
int Changetd_AdvanceOver(FormChangeDay& day, DateWord today, const DirectorRecord& director, PlayerRecord* players,
                         int count, FormChangeOutcome* out);

// The notice lines of an outcome: the group's first and last line number
// (batting success 0-17, pitching success 0-14, failure 0-6) and the line
// itself.
void Changetd_NoticeRange(const FormChangeOutcome& outcome, int* first, int* last);
const ConvLine& Changetd_NoticeLine(const FormChangeOutcome& outcome, int line);

// The progress of the game in play (the driver's entry point): the club's
// players, the own director, the day's position, the notice through
// Conv_Play with owner unless days are being skipped (AdvanceModeFlag) or
// a tournament day is played. 1 when a change ended, else 0.
int Changetd_AdvanceFormChanges(HWND owner, SchoolRecord* school);
// The day's position and the pending notice forgotten (a new or loaded game).
void Changetd_ResetProgress();
// Set while a progress notice of the evening waits for its reply: the loop
// window's reply then goes back to the progress rather than on.
extern std::uint8_t FormChangeNoticePending;

// The club manager who speaks: the last available of the club's managers
// (+55 bits 0-4 and +41 zero), or -1 for none (the navigator speaks).
int Changetd_SpeakingManager(const SchoolRecord& school, const ManagerRecord* managers);
// The one who speaks the notices: the club's first manager, on an errand or
// not, or -1 when the club has none (the navigator speaks).
int Changetd_NoticeManager(const SchoolRecord& school);

constexpr int CHANGETD_NAVIGATOR = 8;  // the message window's navigator
constexpr int CHANGETD_MANAGER = 0;    // the first club manager of the cast
constexpr int CHANGETD_DIRECTOR = 7;
constexpr int CHANGETD_PLAYER = 2;
