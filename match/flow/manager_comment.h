// The bench manager's comments: when a half-inning ends, the club manager
// who sits on the user's bench may comment on the match in a short
// conversation with the director. The match decides whether a comment is
// due and which one (a situation, a group of sets by the score, one set of
// the group and the people it names); the match screen shows it and the
// play waits until the conversation replies.
//
// Every draw here comes from the auxiliary sequence (Rand_NextAux), so a
// comment never moves the match's own sequence: a match plays the same
// with or without comments.
#pragma once

#include <cstdint>

struct MatchContext;

// The situations, in the order they are looked at; the last one that
// applies is shown.
enum class CommentSituation : std::uint8_t {
  kNone = 0,
  kFirstInning,   // the 1st inning has ended
  kSixthInning,   // the 6th inning has ended
  kEighthInning,  // the 8th inning has ended
  kThreeBatters,  // the user's side has just fielded exactly three batters
  kHomeRun,       // a player of the user's side hit a home run
  kInfieldFly,    // an infield fly was called
};
constexpr int kCommentSituations = 7;

// Groups of each situation.
enum CommentGroup : std::uint8_t {
  // First inning, by the runs: user / opponent.
  kFirstBothScoreless = 0,
  kFirstOpponentFew = 1,   // the opponent 1 to 6
  kFirstOpponentMany = 2,  // the opponent 7 or more
  kFirstUserScored = 3,    // the opponent scoreless
  kFirstBothScored = 4,
  // Sixth inning.
  kSixthLeadSmall = 0,  // lead 1 to 3 (sets 0..5), 4 or 5 (sets 4 and 5)
  kSixthLeadSix = 1,    // lead 6 (sets 0..4), 7 or more (sets 0..2)
  kSixthTrailSix = 2,
  kSixthNoHit = 3,      // trailing without a hit
  kSixthTrail = 4,
  // Eighth inning.
  kEighthLead = 0,
  kEighthTrail = 1,
  // Three batters, home run.
  kTrailing = 0,
  kNotTrailing = 1,
  // Infield fly.
  kFlyUserFielded = 0,
  kFlyUserBatted = 1,
};

// The number of sets of each group of a situation; 0 past its last group.
int Comment_SetCount(CommentSituation situation, int group);

// A chosen comment. The cast indices are the user's club: the bench manager
// (its index among the six managers), and up to two players (indices of the
// club's 50 players, -1 none); the first cast player also stands for "%s1".
struct ManagerCommentChoice {
  CommentSituation situation = CommentSituation::kNone;
  std::uint8_t group = 0;
  std::uint8_t set = 0;
  std::int8_t manager = -1;
  std::int8_t player1 = -1;
  std::int8_t player2 = -1;
};

// Chooses the comment due at the third out of the current half-inning (its
// index is still the half that ended) and marks what it uses up: the
// three-batters comment and the infield fly once per match, the home-run
// hitter cleared. kNone when no comment is due: at speed 3, in an internet
// match, with the calendar events off, without a bench manager, or after a
// tie at the end of the 6th or the 8th.
ManagerCommentChoice Siai_ChooseManagerComment(MatchContext& m);

// The comment at a change of sides: chosen, then shown by the match screen;
// while it is open the end-of-play countdown holds at 127 and the match
// marks a comment as shown.
void Siai_ShowManagerComment(MatchContext& m);

// The countdown value that holds the play while a comment is open, and the
// one the comment's reply sets.
constexpr std::int8_t kCommentHold = 127;
constexpr std::int8_t kCommentReleased = 10;

// The comment's conversation closed: a held countdown goes on from 10; the
// match's comment-shown mark is cleared.
void Siai_ManagerCommentClosed(MatchContext& m);

// The three-batters mark at the third out: 1 when the side that has just
// fielded is the user's and faced exactly three batters (those booked in
// the half-inning and the batter-runner of the last play), 255 otherwise.
void Siai_MarkThreeBatters(MatchContext& m);
// The bench's count after the comment, and at every change of sides.
void Siai_ResetBattersBooked(MatchContext& m);
// A booked plate appearance of the lineup row `tallyIndex`.
void Siai_NoteBatterBooked(MatchContext& m, int tallyIndex);
// An infield fly called with the side `battingSide` at bat (the first of
// the match only).
void Siai_NoteInfieldFly(MatchContext& m, int battingSide);
