// The match state of both teams: the start-of-match reset, the side switch
// that points the match at the side at bat and the side in the field, the
// lineup accessors and the pitchers of record.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "data/speech.h"

#include "match/field/field.h"
#include "match/field/fielding.h"
#include "match/field/throwing.h"
#include "match/flow/match_screen.h"

namespace {

constexpr std::uint8_t kNone = 255;
constexpr std::uint8_t kSideSwitchEmptyPlayer = 63;

// Bits of the match byte of a player record (+1111).
constexpr std::uint8_t kPlayedCredited = 0x01;
constexpr std::uint8_t kClearedAtReset = 0x02;
constexpr std::uint8_t kPitchedCredited = 0x04;
constexpr std::uint8_t kPinchFieldedFirst = 0x08;
constexpr std::uint8_t kPinchFieldedSecond = 0x10;
constexpr std::uint8_t kPinchFielded = kPinchFieldedFirst | kPinchFieldedSecond;

std::uint8_t& MatchBits(PlayerRecord& p) { return p.reserved_1111; }

bool HasPlayer(const MatchLineupEntry& e) { return e.player != kSideSwitchEmptyPlayer && e.record != nullptr; }

// The first entry of a lineup with that position / batting order, or -1.
int SlotOfPosition(const MatchSide& side, int position) {
  for (int k = 0; k < 16; ++k)
    if (side.lineup[k].position == position) return k;
  return -1;
}
int SlotOfOrder(const MatchSide& side, int order) {
  for (int k = 0; k < 16; ++k)
    if (side.lineup[k].order == order) return k;
  return -1;
}

bool ReadEntry(const MatchSide& side, int slot, std::int16_t* player, std::int16_t* order, std::int16_t* position) {
  if (slot < 0 || slot >= 16) return false;
  const MatchLineupEntry& e = side.lineup[slot];
  if (player != nullptr) *player = e.player;
  if (order != nullptr) *order = e.order;
  if (position != nullptr) *position = e.position;
  return true;
}

int FindPlayer(const MatchSide& side, int player) {
  for (int k = 0; k < 16; ++k)
    if (side.lineup[k].player == player) return k;
  return -1;
}

int PositionOfOrder(const MatchSide& side, int order) {
  const int k = SlotOfOrder(side, order);
  return k < 0 ? -1 : side.lineup[k].position;
}

// Running speeds of a figure from the player's running value: the capped
// speed, the raw speed and the slow-step byte.
void SetRunningSpeed(MatchActor& a, const PlayerRecord& p, bool fielder) {
  const int v = p.running;
  const int own = static_cast<int>(Player_Position(p));
  double b = 1.0;
  if (v - 2 >= 0) {
    if (!fielder)
      b = v * 0.15 + 1.0;
    else if (own <= 5)
      b = (v - 2) * 0.15 + 1.0;
    else
      b = (v - 2) * 0.1 + 1.0;
  }
  // Movement sub-steps a frame, on the scale of the speed cap (6.0) and of
  // the ramp (trunc((10 - speed) x 4) frames a step): 4.5 for the slowest
  // fielder up to about 10 for the fastest batter.
  const double r = b * 2.0 + (fielder ? 2.5 : 3.6);
  a.baseSpeed = r;
  a.speed = r > 6.0 ? 6.0 : r;
  a.runFlagA = r > 6.0 ? static_cast<std::uint8_t>(static_cast<int>(std::trunc((10.0 - r) * 4.0))) : 0;
}

// A lineup that does not field nine (a club without a fit player for a
// position, or a starter the batting order left out) is made whole before
// the first pitch: every place of the field and of the batting order is
// held by exactly one member, as the whole match counts on. An empty slot
// holds nothing; a missing position goes to the bench member who plays it,
// else to the first bench member in slot order (the best rated); a missing
// batting place to the first fielder without one. The school copy's bytes
// follow, so that the substitution window lists the same nine.
void CompleteLineup(MatchSide& side, SchoolRecord& school) {
  auto set = [&side, &school](int k, int position, int order) {
    side.lineup[k].position = static_cast<std::uint8_t>(position);
    side.lineup[k].order = static_cast<std::uint8_t>(order);
    school.registered_position[k] = static_cast<U8>(position);
    school.batting_place[k] = static_cast<U8>(order);
  };
  for (int k = 0; k < 16; ++k)
    if (!HasPlayer(side.lineup[k]) && (side.lineup[k].position <= 8 || side.lineup[k].order <= 8)) set(k, 9, 9);

  for (int p = 0; p <= 8; ++p) {
    if (SlotOfPosition(side, p) >= 0) continue;
    int chosen = -1;
    for (int pass = 0; pass < 2 && chosen < 0; ++pass) {
      for (int k = 0; k < 16 && chosen < 0; ++k) {
        const MatchLineupEntry& e = side.lineup[k];
        if (!HasPlayer(e) || e.position <= 8 || e.order <= 8) continue;
        if (pass == 1 || static_cast<int>(Player_Position(*e.record)) == p) chosen = k;
      }
    }
    if (chosen >= 0) set(chosen, p, 9);
  }
  for (int o = 0; o <= 8; ++o) {
    if (SlotOfOrder(side, o) >= 0) continue;
    for (int k = 0; k < 16; ++k) {
      const MatchLineupEntry& e = side.lineup[k];
      if (HasPlayer(e) && e.position <= 8 && e.order > 8) {
        set(k, e.position, o);
        break;
      }
    }
  }
}

// The items a figure takes from its lineup entry. lineupInfo: uniform
// number + 1, school year - 1, pitching form, position, batting order.
void FillFigure(MatchContext& m, int actor, int slot, const MatchLineupEntry& e, bool fielder) {
  MatchActor& a = m.actors[actor];
  const PlayerRecord& p = *e.record;
  a.playerIndex = e.player;
  a.tallyIndex = static_cast<std::uint8_t>(slot);
  a.lineupInfo[0] = static_cast<std::uint8_t>(Player_UniformNumber(p) + 1);
  a.lineupInfo[1] = static_cast<std::uint8_t>(Player_Year(p));
  a.lineupInfo[2] = static_cast<std::uint8_t>(Player_BattingForm(p));
  a.lineupInfo[3] = e.position;
  a.lineupInfo[4] = e.order;
  char name[kFigureNameBytes];
  a.nameLength = static_cast<std::uint8_t>(Siai_FullName(p, name));
  bool same = false;
  const int side = fielder ? Match_FieldingSide(m) : Match_BattingSide(m);
  a.shortNameLength = static_cast<std::uint8_t>(Siai_ShortName(m, side, e.player, name, &same));
  a.sameName = same ? 1 : 0;
  if (!fielder) return;
  SetRunningSpeed(a, p, true);
  const int own = static_cast<int>(Player_Position(p));
  a.throwPower = static_cast<std::uint16_t>(p.arm + (own <= 5 ? 30 : 22));
  const int g = Siai_AbilityGrade(m, 1, e.player, e.position);
  a.reaction = static_cast<std::int16_t>(actor <= 6 ? g * 7 : static_cast<int>(std::trunc(g * 2.5)));
}

// The fielder half of the switch: appearances, the pitcher on the mound and
// the fielder figures. `full` also sets the speeds and the starting pitcher.
void PlaceFielders(MatchContext& m, bool full) {
  const int fielding = Match_FieldingSide(m);
  MatchSide& side = m.side[fielding];
  MatchScreenState& st = m.screen;
  for (int p = 0; p <= 8; ++p) {
    const int k = SlotOfPosition(side, p);
    if (k < 0 || !HasPlayer(side.lineup[k])) continue;
    MatchLineupEntry& e = side.lineup[k];
    std::uint8_t& bits = MatchBits(*e.record);
    if ((bits & kPlayedCredited) == 0) {
      m.services.records->AddGamesPlayed(m, fielding, e.player);
      bits |= kPlayedCredited;
    }
    if (p == 0 && (bits & (kPitchedCredited | kPinchFielded)) == 0) {
      m.services.records->AddGamesPitched(m, fielding, e.player);
      bits |= kPitchedCredited;
    }
    if (p == 0 && (bits & kPinchFielded) == 0) {
      st.currentPitcher = e.player;
      st.sidePitcher[fielding] = e.player;
      if (full && st.sideStarter[fielding] == kNone) st.sideStarter[fielding] = e.player;
      const int used = side.currentPitcherEntry;
      if (used < kPitcherTallyEntries &&
          (used == 0 || side.pitchers[used - 1].player != static_cast<std::int8_t>(e.player))) {
        side.pitchers[used].player = static_cast<std::int8_t>(e.player);
        side.currentPitcherEntry = static_cast<std::uint8_t>(used + 1);
      }
    }
    if (full) {
      FillFigure(m, p + 1, k, e, true);
      m.services.art->FigureLabels(m, p + 1);
    } else {
      MatchActor& a = m.actors[p + 1];
      a.playerIndex = e.player;
      a.tallyIndex = static_cast<std::uint8_t>(k);
      a.lineupInfo[3] = e.position;
      a.lineupInfo[4] = e.order;
    }
  }
}

// The family name's bytes (at most 8, up to its first zero).
std::size_t FamilyLength(const PlayerRecord& p) {
  std::size_t n = 0;
  while (n < sizeof p.family_name && p.family_name[n] != 0) ++n;
  return n;
}

bool SameFamily(const PlayerRecord& a, const PlayerRecord& b) {
  const std::size_t n = FamilyLength(a);
  return n == FamilyLength(b) && std::memcmp(a.family_name, b.family_name, n) == 0;
}

}  // namespace

// --- Names -------------------------------------------------------------------------------

int Siai_FullName(const PlayerRecord& p, char* out) {
  char joined[NAME_BUFFER_SIZE + 8] = {};
  Name_FormatPlayer(joined, p);
  const std::size_t n = std::min(std::strlen(joined), static_cast<std::size_t>(kFigureNameBytes - 1));
  std::memcpy(out, joined, n);
  out[n] = 0;
  return static_cast<int>(n);
}

int Siai_ShortName(const MatchContext& m, int side, int player, char* out, bool* sameName) {
  const PlayerRecord* players = m.side[side].players;
  *sameName = false;
  out[0] = 0;
  if (players == nullptr || player < 0 || player >= TEAM_PLAYERS) return 0;
  const PlayerRecord& p = players[player];
  const int count = std::min<int>(m.screen.playerCount[side], TEAM_PLAYERS);
  for (int i = 0; i < count && !*sameName; ++i)
    if (i != player && SameFamily(p, players[i])) *sameName = true;
  std::size_t n = FamilyLength(p);
  std::memcpy(out, p.family_name, n);
  if (*sameName) {
    const unsigned char lead = static_cast<unsigned char>(p.given_name[0]);
    const bool dbcs = (lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC);
    out[n++] = '(';
    if (lead != 0) {
      out[n++] = p.given_name[0];
      if (dbcs && p.given_name[1] != 0) out[n++] = p.given_name[1];
    }
    out[n++] = ')';
  }
  out[n] = 0;
  return static_cast<int>(n);
}

// --- Reset -------------------------------------------------------------------------------

void Siai_ResetMatchState(MatchContext& m, const MatchTeamSlot& first, const MatchTeamSlot& second) {
  // 1. The per-match values of the pitch cycle, the field play, the received
  // orders and the substitutions.
  m.progress.playStart = 0;
  m.progress.commentShown = 0;
  m.progress.halfInning = 0;
  m.score = MatchScore{};
  m.atBat = AtBatWork{};
  m.buntAttempt = 0;
  for (auto& s : m.pitchTypeCount) s[0] = s[1] = 0;
  m.offenceReadRoll = m.defenceReadRoll = 1;
  m.viewMode = 1;
  m.pause = 0;
  m.flow = PitchFlow{};
  m.ball = PitchedBall{};
  m.signs = SignState{};
  m.received = ReceivedOrders{};
  m.blink = 0;
  m.pitchCounter[0] = m.pitchCounter[1] = 0;
  m.hitsInARow = 0;
  m.substitutionPhase = 0;
  m.substitutionFrames = 0;
  for (auto& mark : m.substitutionMarks) mark = 255;
  m.plateAppearanceGuard = 0;
  m.pinchHitterIn = m.pinchRunnerIn = 0;
  m.receivedSub = MatchContext::ReceivedSubstitution{};
  if (m.lockstep != nullptr) m.lockstep->seed_counter = 0;
  m.manager = MatchContext::ManagerTurn{};
  m.playStatus = 0;
  m.matchEndHandled = 0;

  FieldState& f = m.field;
  f.play = FieldPlayState{};
  f.flight = BallFlight{};
  Field_ClearPathTables(m);
  f.scroll = {640, 704};
  f.play.viewFollowMode = 3;
  Actor_ClearDistanceList(m);
  f.drawNearest = f.nearest;
  const std::uint32_t now = f.tick.now, last = f.tick.lastFrame;
  f.tick = FieldTickState{};
  f.tick.now = now;
  f.tick.lastFrame = last;
  f.live = LivePlayState{};
  Field_ResetFieldingState(m);
  Field_ResetPursuitState(m);

  MatchScreenState& st = m.screen;
  const std::uint8_t statBlock = st.statBlock;
  const std::uint8_t tournament = st.tournament;
  st = MatchScreenState{};
  st.statBlock = statBlock;
  st.tournament = tournament;

  // 2. Both teams copied.
  st.roster[kSideFirst] = first;
  st.roster[kSideSecond] = second;
  for (int s = 0; s < 2; ++s) {
    MatchSide& side = m.side[s];
    MatchTeamSlot& team = st.roster[s];
    side.school = &team.school;
    side.players = team.team.data();
    side.managers = team.managers.data();
    side.director = team.director;
    side.battingSlot = 0;
    side.scorebook = Scorebook{};
    // 4. Batter tallies; 6. order histories and pitcher tallies.
    for (BatterTally& b : side.batters) b = BatterTally{};
    for (auto& slot : side.slotHistory)
      for (SlotHistoryEntry& e : slot) e = SlotHistoryEntry{};
    for (PitcherTally& t : side.pitchers) t = PitcherTally{};
    side.currentPitcherEntry = 0;
    // 12. The pitcher-still-in byte.
    side.pitcherPresent = 1;

    // 5. The lineup from the registered members.
    for (int k = 0; k < 16; ++k) {
      MatchLineupEntry& e = side.lineup[k];
      const int player = School_RegisteredPlayer(team.school, k);
      e.position = team.school.registered_position[k];
      e.order = team.school.batting_place[k];
      if (player < 0 || player >= TEAM_PLAYERS) {
        e.player = kSideSwitchEmptyPlayer;
        e.record = nullptr;
      } else {
        e.player = static_cast<std::uint8_t>(player);
        e.record = &team.team[static_cast<std::size_t>(player)];
      }
    }
    CompleteLineup(side, team.school);
    // 7. Player count.
    st.playerCount[s] = static_cast<std::uint8_t>(std::min(School_PlayerCount(team.school), TEAM_PLAYERS));
  }

  // 8. The players' match bytes.
  for (int s = 0; s < 2; ++s) {
    MatchSide& side = m.side[s];
    for (int i = 0; i < st.playerCount[s]; ++i) side.players[i].prefecture = 0;
    for (const MatchLineupEntry& e : side.lineup) {
      if (!HasPlayer(e)) continue;
      const bool fielding = e.position < 9;
      e.record->prefecture = fielding ? 1 : 2;
      e.record->school = fielding ? 1 : 0;
    }
  }
  for (int s = 0; s < 2; ++s)
    for (int i = 0; i < TEAM_PLAYERS; ++i)
      MatchBits(m.side[s].players[i]) &= static_cast<std::uint8_t>(
          ~(kPlayedCredited | kClearedAtReset | kPitchedCredited | kPinchFieldedFirst | kPinchFieldedSecond));

  // 9. The starting line-up: games played, the first history entry.
  for (int s = 0; s < 2; ++s) {
    MatchSide& side = m.side[s];
    for (const MatchLineupEntry& e : side.lineup) {
      if (!HasPlayer(e) || e.order == 9) continue;
      m.services.records->AddGamesPlayed(m, s, e.player);
      if (e.order <= 8) {
        SlotHistoryEntry& h = side.slotHistory[e.order][0];
        h.player = e.player;
        h.marks[0] = static_cast<std::int8_t>(-(e.position + 1));
        h.marks[1] = h.marks[2] = 0;
      }
      MatchBits(*e.record) |= kPlayedCredited;
    }
  }

  // 11. Count, runs, scorebooks and pitchers of record (MatchScore and
  // MatchScreenState start cleared); 12. the first click.
  st.firstClick = 1;
  m.winningPitcher = m.losingPitcher = kNone;

  // 14. The runner slots.
  for (RunnerSlot& r : m.runners) {
    r = RunnerSlot{};
    r.origin = r.base = r.target = -1;
  }

  // 15. The line score: nothing played.
  for (auto& inning : m.score.lineScore) {
    inning[0] = inning[1] = 255;
    inning[2] = inning[3] = 0;
  }
}

// --- Side switch ------------------------------------------------------------------------

void Siai_SwitchSides(MatchContext& m) {
  PlaceFielders(m, true);
  const int batting = Match_BattingSide(m);
  MatchSide& side = m.side[batting];
  for (int o = 0; o <= 8; ++o) {
    const int k = SlotOfOrder(side, o);
    if (k < 0 || !HasPlayer(side.lineup[k])) continue;
    MatchLineupEntry& e = side.lineup[k];
    std::uint8_t& bits = MatchBits(*e.record);
    if ((bits & kPlayedCredited) == 0) {
      m.services.records->AddGamesPlayed(m, batting, e.player);
      bits |= kPlayedCredited;
    }
    const int actor = kActorFirstBatter + o;
    FillFigure(m, actor, k, e, false);
    SetRunningSpeed(m.actors[actor], *e.record, false);
    m.services.art->FigureLabels(m, actor);
  }
  // The computer waits for one booked plate appearance before it changes
  // its pitcher.
  m.plateAppearanceGuard = 1;
  // The pictures of the pitcher on the mound and of the batter at the plate.
  m.services.art->PitcherPair(m);
  m.services.art->BatterStance(m);
}

void Siai_PlaceFielders(MatchContext& m) { PlaceFielders(m, false); }

void Siai_ClearPinchEntryBits(MatchContext& m, int side) {
  const std::uint8_t bit = side == kSideFirst ? kPinchFieldedFirst : kPinchFieldedSecond;
  for (MatchLineupEntry& e : m.side[side].lineup)
    if (e.record != nullptr && e.order < 9) MatchBits(*e.record) = static_cast<std::uint8_t>(MatchBits(*e.record) & ~bit);
}

std::uint64_t Siai_PinchEntryPlayers(const MatchContext& m, int side) {
  const std::uint8_t bit = side == kSideFirst ? kPinchFieldedFirst : kPinchFieldedSecond;
  std::uint64_t players = 0;
  for (const MatchLineupEntry& e : m.side[side].lineup)
    if (e.record != nullptr && e.order < 9 && e.player < 64 && (e.record->reserved_1111 & bit) != 0)
      players |= std::uint64_t{1} << e.player;
  return players;
}

// --- Lineup accessors ---------------------------------------------------------------------

bool Siai_GetFirstLineupEntry(const MatchContext& m, int slot, std::int16_t* player, std::int16_t* order,
                              std::int16_t* position) {
  return ReadEntry(m.side[kSideFirst], slot, player, order, position);
}
bool Siai_GetSecondLineupEntry(const MatchContext& m, int slot, std::int16_t* player, std::int16_t* order,
                               std::int16_t* position) {
  return ReadEntry(m.side[kSideSecond], slot, player, order, position);
}
bool Siai_GetAttackLineupEntry(const MatchContext& m, int slot, std::int16_t* player, std::int16_t* order,
                               std::int16_t* position) {
  return ReadEntry(m.side[Match_BattingSide(m)], slot, player, order, position);
}
bool Siai_GetDefenceLineupEntry(const MatchContext& m, int slot, std::int16_t* player, std::int16_t* order,
                                std::int16_t* position) {
  return ReadEntry(m.side[Match_FieldingSide(m)], slot, player, order, position);
}

int Siai_FindFirstSlotOfPlayer(const MatchContext& m, int player) { return FindPlayer(m.side[kSideFirst], player); }
int Siai_FindSecondSlotOfPlayer(const MatchContext& m, int player) { return FindPlayer(m.side[kSideSecond], player); }

int Siai_FirstPositionOfOrder(const MatchContext& m, int order) { return PositionOfOrder(m.side[kSideFirst], order); }
int Siai_SecondPositionOfOrder(const MatchContext& m, int order) {
  return PositionOfOrder(m.side[kSideSecond], order);
}
int Siai_AttackPositionOfOrder(const MatchContext& m, int order) {
  return PositionOfOrder(m.side[Match_BattingSide(m)], order);
}
int Siai_DefencePositionOfOrder(const MatchContext& m, int order) {
  return PositionOfOrder(m.side[Match_FieldingSide(m)], order);
}

bool Siai_RunnerHasSkill(const MatchContext& m, int slot, int skill) {
  if (slot < 0 || slot > 3) return false;
  const int actor = m.runners[slot].actor;
  if (actor < 0 || actor >= kActorCount) return false;
  const MatchSide& side = m.side[Match_BattingSide(m)];
  const int player = m.actors[actor].playerIndex;
  if (side.players == nullptr || player >= TEAM_PLAYERS) return false;
  const PlayerRecord& p = side.players[player];
  for (int j = 0; j < 6; ++j)
    if (p.skills[static_cast<std::size_t>(j)] == skill) return true;
  return false;
}

// --- Pitchers ------------------------------------------------------------------------------

void Siai_CountPitcherOut(MatchContext& m) { m.services.records->AddOutsPitched(m, m.screen.currentPitcher); }

void Siai_UpdatePitchersOfRecord(MatchContext& m, int pitcher) {
  MatchScreenState& st = m.screen;
  const int f = m.score.runsFirst;
  const int s = m.score.runsSecond;
  const std::uint8_t charged = static_cast<std::uint8_t>(pitcher);
  // The call at the end of the bottom of the 5th charges no run: a lead
  // with no losing pitcher yet records 99 there, an index that names no
  // player, so no one is booked with the loss.
  if (pitcher == 99) {
    if (f > s && st.sidePitcher[kSideFirst] != st.sideStarter[kSideFirst])
      m.winningPitcher = st.sidePitcher[kSideFirst];
    else if (s > f && st.sidePitcher[kSideSecond] != st.sideStarter[kSideSecond])
      m.winningPitcher = st.sidePitcher[kSideSecond];
  }
  if (f > s) {
    if (m.winningPitcher == kNone) m.winningPitcher = st.sidePitcher[kSideFirst];
    if (m.losingPitcher == kNone) m.losingPitcher = charged;
  }
  if (s > f) {
    if (m.winningPitcher == kNone) m.winningPitcher = st.sidePitcher[kSideSecond];
    if (m.losingPitcher == kNone) m.losingPitcher = charged;
  }
  if (f == s) m.winningPitcher = m.losingPitcher = kNone;
}
