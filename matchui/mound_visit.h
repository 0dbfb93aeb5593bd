// The mound visit: while his side fields, the director calls time and sends
// a messenger to the mound with one of three pieces of advice (or thinks
// better of it). At most three visits per match, both sides together. The
// prompt asks; the match window carries the visit out when the reply
// arrives: the pitcher settles and the fielders gather at the mound.
//
// The advice lines are drawn from the match's own generator, so opening the
// prompt advances the match's sequence.
#pragma once

#include <cstddef>
#include <cstdint>

#include "season/message.h"

struct MatchContext;

constexpr int kMoundVisitLimit = 3;
constexpr int kMoundAdviceLines = 8;
// The replies: the prompt's (the chosen line in the high word: 1..3 advice,
// 4 declines) and the refusal's.
constexpr int kMoundPromptReply = 132;
constexpr int kMoundDecline = 4;
constexpr int kMoundRefusalReply = 300;

// The three advice lists (UTF-8), index 0..7.
extern const char* const kMoundAdvice[3][kMoundAdviceLines];

// The advice drawn for a prompt: a line of each list.
struct MoundAdvice {
  int first = 0;
  int second = 0;
  int third = 0;
};
// Draws the three lines, each Rand_Range(0, 70) / 10, and draws all three
// again while the second is "runners don't matter" with the bases empty, or
// "one out at a time" with two outs.
MoundAdvice Siai_DrawMoundAdvice(bool basesEmpty, int outs);
// The prompt's text: the three lines and the line that declines (CP932).
void Siai_FormatMoundPrompt(const MoundAdvice& advice, char* out, std::size_t size);

// What the prompt shows.
enum class MoundPrompt : std::uint8_t {
  kNothing,  // a prompt or visit already runs, or a pitch is under way
  kAdvice,   // the three lines and the fourth that declines
  kRefusal,  // three visits are used up
};
// The prompt's step on the match: nothing while the mound-visit flag is set
// or a pitch is under way; else the flag is set, time is called (the
// umpire's voice and the board, when the match was running), and with
// visits left the advice is drawn into `advice`.
MoundPrompt Siai_OpenMoundPrompt(MatchContext& m, MoundAdvice* advice);

// The pitcher settles after the messenger's word, by the draw r (1..3):
// his steadiness, the three current values toward their maximums, his
// condition; the at-bat engine's fatigue level is 0.
void Siai_MoundVisitOutcome(MatchContext& m, int r);

// The visit itself after one of the three advice lines: the field view, the
// count of visits, the draw of the outcome and the talk picture's row, the
// information windows, and the visit's scene.
void Siai_StartMoundVisit(MatchContext& m);
// The prompt declined, or the refusal read: the flag is cleared and the
// sign menus come back; time stays called.
void Siai_EndMoundPrompt(MatchContext& m);

// The request, script and cast the prompt last filled (tests look at them).
const MessageRequest& Siai_MoundPromptRequest();
const MessageCast& Siai_MoundPromptCast();
// The first manager of the side's six with the bench flag, or -1.
int Siai_SideBenchManager(const MatchContext& m, int side);

// Command 152 of the fielding menus: the prompt over the match window (at
// (130, 150) in the match frame), its reply to the match window.
void Siai_MoundVisitPrompt();
