// The bench manager's comments at a change of sides: whether one is due,
// which set of lines and who is named in it.
#include "match/flow/manager_comment.h"

#include <bit>

#include "match/context.h"
#include "match/field/field_types.h"
#include "match/services.h"
#include "media/random.h"

namespace {

constexpr int kSpeedNoDrawing = 3;
constexpr int kBenchFlagByte = 3;  // ManagerRecord +57
constexpr std::uint8_t kDefaultPlayerBit = 0x01;  // PlayerRecord +1111 bit 0: a game credited

// Sets per group, by situation.
constexpr int kFirstSets[] = {6, 3, 3, 3, 3};
constexpr int kSixthSets[] = {6, 5, 5, 4, 4};
constexpr int kEighthSets[] = {5, 6};
constexpr int kThreeSets[] = {5, 5};
constexpr int kHomeRunSets[] = {1, 4};
constexpr int kInfieldFlySets[] = {1, 2};

template <std::size_t N>
int CountOf(const int (&sets)[N], int group) {
  return group >= 0 && group < static_cast<int>(N) ? sets[group] : 0;
}

// A draw in 0..n-1 from the auxiliary sequence; one choice takes no draw.
int DrawBelow(int n) { return n > 1 ? Rand_NextAux() % n : 0; }

int BenchManager(const MatchContext& m) {
  const ManagerTable& managers = m.screen.roster[Match_LocalSide(m)].managers;
  for (int i = 0; i < SCHOOL_MANAGERS; ++i)
    if (managers[static_cast<std::size_t>(i)].reserved_54[kBenchFlagByte] == 1) return i;
  return -1;
}

// The first player of the user's team credited with a game in this match.
int DefaultPlayer(const MatchContext& m) {
  const PlayerRecord* players = m.side[Match_LocalSide(m)].players;
  if (players == nullptr) return -1;
  for (int i = 0; i < TEAM_PLAYERS; ++i)
    if (players[i].reserved_1111 & kDefaultPlayerBit) return i;
  return -1;
}

// The player of a fielder's figure 1..9, -1 for anything else.
std::int8_t FielderPlayer(const MatchContext& m, int actor) {
  if (actor < 1 || actor > 9) return -1;
  return static_cast<std::int8_t>(m.actors[actor].playerIndex);
}

void Choose(ManagerCommentChoice& c, CommentSituation situation, int group, int set) {
  c.situation = situation;
  c.group = static_cast<std::uint8_t>(group);
  c.set = static_cast<std::uint8_t>(set);
}

}  // namespace

int Comment_SetCount(CommentSituation situation, int group) {
  switch (situation) {
    case CommentSituation::kFirstInning: return CountOf(kFirstSets, group);
    case CommentSituation::kSixthInning: return CountOf(kSixthSets, group);
    case CommentSituation::kEighthInning: return CountOf(kEighthSets, group);
    case CommentSituation::kThreeBatters: return CountOf(kThreeSets, group);
    case CommentSituation::kHomeRun: return CountOf(kHomeRunSets, group);
    case CommentSituation::kInfieldFly: return CountOf(kInfieldFlySets, group);
    default: return 0;
  }
}

ManagerCommentChoice Siai_ChooseManagerComment(MatchContext& m) {
  ManagerCommentChoice c;
  if (m.settings.speed == kSpeedNoDrawing || m.setup.kind == kMatchKindInternet || m.settings.benchComments == 0)
    return c;
  const int user = Match_LocalSide(m);
  const int manager = BenchManager(m);
  if (manager < 0) return c;
  c.manager = static_cast<std::int8_t>(manager);
  c.player1 = static_cast<std::int8_t>(DefaultPlayer(m));

  const int own = user == kSideFirst ? m.score.runsFirst : m.score.runsSecond;
  const int other = user == kSideFirst ? m.score.runsSecond : m.score.runsFirst;
  const int lead = own - other;
  const int half = m.progress.halfInning;

  // a. The 1st inning.
  if (half == 1) {
    int group = kFirstBothScored;
    if (own == 0)
      group = other == 0 ? kFirstBothScoreless : other <= 6 ? kFirstOpponentFew : kFirstOpponentMany;
    else if (other == 0)
      group = kFirstUserScored;
    Choose(c, CommentSituation::kFirstInning, group, DrawBelow(kFirstSets[group]));
  }
  // b. The 6th inning; a tie says nothing at all.
  if (half == 11) {
    if (lead == 0) return ManagerCommentChoice{};
    if (lead >= 1 && lead <= 3) {
      Choose(c, CommentSituation::kSixthInning, kSixthLeadSmall, DrawBelow(6));
    } else if (lead == 4 || lead == 5) {
      Choose(c, CommentSituation::kSixthInning, kSixthLeadSmall, 4 + DrawBelow(2));
    } else if (lead == 6) {
      Choose(c, CommentSituation::kSixthInning, kSixthLeadSix, DrawBelow(5));
    } else if (lead >= 7) {
      Choose(c, CommentSituation::kSixthInning, kSixthLeadSix, DrawBelow(3));
    } else {
      const int group = lead == -6 ? kSixthTrailSix : m.score.hits[user] == 0 ? kSixthNoHit : kSixthTrail;
      Choose(c, CommentSituation::kSixthInning, group, DrawBelow(kSixthSets[group]));
    }
  }
  // c. The 8th inning; a tie says nothing at all.
  if (half == 15) {
    if (lead == 0) return ManagerCommentChoice{};
    const int group = lead > 0 ? kEighthLead : kEighthTrail;
    Choose(c, CommentSituation::kEighthInning, group, DrawBelow(kEighthSets[group]));
  }
  // d. Three batters faced, from the top of the 4th on, once per match: the
  // pitcher is named, and when trailing one more fielder of his side.
  MatchScreenState& st = m.screen;
  if (half > 5 && st.threeBattersGiven == 0 && st.threeBattersSide == 1) {
    const int group = lead < 0 ? kTrailing : kNotTrailing;
    Choose(c, CommentSituation::kThreeBatters, group, DrawBelow(kThreeSets[group]));
    c.player1 = FielderPlayer(m, kActorPitcher);
    c.player2 = -1;
    if (lead < 0) c.player2 = FielderPlayer(m, Rand_NextAux() % 8 + 2);
    st.threeBattersGiven = 1;
  }
  // e. A home run by the user's side: the hitter is named.
  std::uint8_t& hitter = m.records.lastHomeRunHitter;
  if (hitter != 255) {
    const int group = lead < 0 ? kTrailing : kNotTrailing;
    Choose(c, CommentSituation::kHomeRun, group, DrawBelow(kHomeRunSets[group]));
    c.player1 = static_cast<std::int8_t>(hitter);
    c.player2 = -1;
    hitter = 255;
  }
  // f. An infield fly, once per match. A fielder is named only when he is
  // one of the user's (the cast names club players).
  if (st.infieldFlyMark == 1) {
    const bool userBatted = st.infieldFlySide == user;
    const int group = userBatted ? kFlyUserBatted : kFlyUserFielded;
    Choose(c, CommentSituation::kInfieldFly, group, DrawBelow(kInfieldFlySets[group]));
    const std::int8_t fielder = FielderPlayer(m, Rand_NextAux() % 9 + 1);
    c.player1 = userBatted ? static_cast<std::int8_t>(-1) : fielder;
    c.player2 = -1;
    st.infieldFlyMark = 2;
  }
  if (c.situation == CommentSituation::kNone) return ManagerCommentChoice{};
  return c;
}

void Siai_ShowManagerComment(MatchContext& m) {
  const ManagerCommentChoice c = Siai_ChooseManagerComment(m);
  if (c.situation == CommentSituation::kNone) return;
  if (!m.services.screen->ShowManagerComment(m, c)) return;
  m.field.play.playEndCountdown = kCommentHold;
  m.progress.commentShown = 1;
}

void Siai_ManagerCommentClosed(MatchContext& m) {
  if (m.field.play.playEndCountdown == kCommentHold) m.field.play.playEndCountdown = kCommentReleased;
  m.progress.commentShown = 0;
}

void Siai_MarkThreeBatters(MatchContext& m) {
  MatchScreenState& st = m.screen;
  std::uint16_t faced = st.battersBooked;
  const RunnerSlot& batter = m.runners[0];
  if (batter.actor >= kActorFirstBatter && batter.actor < kActorFirstBatter + 9) {
    const int row = m.actors[batter.actor].tallyIndex;
    if (row < 16) faced = static_cast<std::uint16_t>(faced | (1u << row));
  }
  const int fielded = 1 - (m.progress.halfInning & 1);
  const int user = Match_LocalSide(m);
  st.threeBattersSide = std::popcount(faced) == 3 && fielded == user ? 1 : 255;
}

void Siai_ResetBattersBooked(MatchContext& m) {
  m.screen.battersBooked = 0;
  m.screen.threeBattersSide = 255;
}

void Siai_NoteBatterBooked(MatchContext& m, int tallyIndex) {
  if (tallyIndex >= 0 && tallyIndex < 16)
    m.screen.battersBooked = static_cast<std::uint16_t>(m.screen.battersBooked | (1u << tallyIndex));
}

void Siai_NoteInfieldFly(MatchContext& m, int battingSide) {
  if (m.screen.infieldFlyMark != 0) return;
  m.screen.infieldFlyMark = 1;
  m.screen.infieldFlySide = static_cast<std::uint8_t>(battingSide);
}
