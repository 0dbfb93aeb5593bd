// The substitution phases: a change in the middle of a half-inning stops
// the pitch cycle, is announced on the lineup board in stages of 29 frames
// and rewrites the in-match lineup, the players' records and the batting
// slots' histories.
#include "match/manager/manager_internal.h"

using namespace atbat;

namespace {

bool Internet(const MatchContext& m) { return m.setup.kind == kMatchKindInternet; }

// Records the player in the first empty entry of a batting slot's history,
// with one mark. A slot whose eight entries are taken keeps them: the
// lineup change still applies, the history write is dropped.
void AddHistoryEntry(MatchSide& side, int battingSlot, int player, std::int8_t mark) {
  if (battingSlot < 0 || battingSlot > 8) return;
  for (SlotHistoryEntry& e : side.slotHistory[battingSlot]) {
    if (e.player != -1) continue;
    e.player = player;
    e.marks[0] = mark;
    return;
  }
}

// Puts a mark into the player's own entry in his batting slot (see
// Siai_RecordMove).
void MarkHistory(MatchSide& side, int battingSlot, int player, std::int8_t mark, bool automatic) {
  if (battingSlot < 0 || battingSlot > 8) return;
  for (SlotHistoryEntry& e : side.slotHistory[battingSlot]) {
    if (e.player != player) continue;
    Siai_RecordMove(e, mark, automatic);
    return;
  }
}

void SetPositionCode(PlayerRecord& p, unsigned code) { Player_SetPosition(p, code); }

// The position nibble of byte +81 (bits 2-5), kept for a pinch hitter or
// runner while byte +83 says what he came in as.
void SetPinchPosition(PlayerRecord& incoming, const MatchLineupEntry& replaced) {
  unsigned nibble = replaced.position;
  if (nibble > 13) nibble = (replaced.record->sign_blood >> 2) & 0x0F;
  incoming.sign_blood = static_cast<U8>((incoming.sign_blood & ~0x3C) | ((nibble & 0x0F) << 2));
}

// The side tables follow the lineup once a change has been applied.
void EndChange(MatchContext& m) {
  if (Internet(m)) {
    m.receivedSub.opponentWait = 0;
  } else {
    m.flow.newPitch = 0;
    Siai_EvalBatter(m, -1);
  }
}

// The common part of a pinch hitter and a pinch runner: the player of the
// actor's lineup slot leaves, the chosen one comes in at his batting order.
void ApplyPinch(MatchContext& m, int actor, std::int8_t mark, unsigned code) {
  const int batting = Match_BattingSide(m);
  MatchSide& side = m.side[batting];
  const int battingSlot = actor - kActorFirstBatter;
  const int incomingIndex = m.atBat.chosenSubstitute;
  if (incomingIndex < 0 || incomingIndex >= TEAM_PLAYERS) return;
  PlayerRecord& incoming = side.players[incomingIndex];

  AddHistoryEntry(side, battingSlot, incomingIndex, mark);

  const int replacedSlot = m.actors[actor].tallyIndex;
  std::uint8_t order = 10;
  if (replacedSlot < 16 && side.lineup[replacedSlot].record != nullptr) {
    MatchLineupEntry& replaced = side.lineup[replacedSlot];
    order = replaced.order;
    if (replaced.position == 0) side.pitcherPresent = 0;
    Match_SetInGame(*replaced.record, 0);
    SetPinchPosition(incoming, replaced);
    replaced.position = 9;
    replaced.order = 10;
  }
  SetPositionCode(incoming, code);
  Match_SetInGame(incoming, 1);
  const int slot = Siai_FindLineupSlot(m, batting, incomingIndex);
  if (slot >= 0) {
    side.lineup[slot].position = static_cast<std::uint8_t>(code);
    side.lineup[slot].order = order;
  }
}

void NewPitcherEntered(MatchContext& m, MatchSide& side) {
  side.pitcherPresent = 1;
  m.hitsInARow = 0;
}

}  // namespace

int Siai_FindLineupSlot(const MatchContext& m, int side, int player) {
  for (int i = 0; i < 16; ++i) {
    const MatchLineupEntry& e = m.side[side].lineup[i];
    if (e.record != nullptr && e.player == player) return i;
  }
  return -1;
}

void Siai_EnterLineupPlayer(MatchContext& m, int side, int slot, int position, int battingSlot) {
  MatchSide& s = m.side[side];
  MatchLineupEntry& e = s.lineup[slot];
  e.position = static_cast<std::uint8_t>(position);
  e.order = static_cast<std::uint8_t>(battingSlot);
  if (e.record == nullptr) return;
  Match_SetInGame(*e.record, 1);
  if (!Internet(m)) SetPositionCode(*e.record, static_cast<unsigned>(position));
  AddHistoryEntry(s, battingSlot, e.player, static_cast<std::int8_t>(position + 1));
}

void Siai_MarkLineupEntry(MatchContext& m, int side, int slot, int position, int order) {
  MatchLineupEntry& e = m.side[side].lineup[slot];
  e.position = static_cast<std::uint8_t>(position);
  e.order = static_cast<std::uint8_t>(order);
  if (e.record != nullptr) Match_SetInGame(*e.record, 0);
}

void Siai_MoveLineupPlayer(MatchContext& m, int side, int slot, int position, bool automatic) {
  MatchSide& s = m.side[side];
  MatchLineupEntry& e = s.lineup[slot];
  e.position = static_cast<std::uint8_t>(position);
  if (e.record != nullptr && !Internet(m)) SetPositionCode(*e.record, static_cast<unsigned>(position));
  MarkHistory(s, e.order, e.player, static_cast<std::int8_t>(position + 1), automatic);
}

void Siai_RecordMove(SlotHistoryEntry& h, int code, bool automatic) {
  std::int8_t* c = h.marks;
  const auto v = static_cast<std::int8_t>(code);
  if (c[0] == 0) {
    c[0] = v;
  } else if (c[1] == 0) {
    (automatic ? c[0] : c[1]) = v;
  } else if (c[2] == 0) {
    (automatic ? c[1] : c[2]) = v;
  } else if (automatic) {
    c[2] = v;
  }
  for (std::int8_t& mark : h.marks)
    if (mark < 0) mark = static_cast<std::int8_t>(-mark);
}

void Siai_WithdrawAutomaticPosition(MatchSide& side, int player) {
  for (auto& place : side.slotHistory) {
    for (SlotHistoryEntry& h : place) {
      if (h.player != player) continue;
      for (int c = 2; c >= 0; --c) {
        if (h.marks[c] != 0) {
          h.marks[c] = 0;
          break;
        }
      }
      return;
    }
  }
}

void Siai_ApplyPinchHitter(MatchContext& m) {
  const int batting = Match_BattingSide(m);
  if (!Internet(m) && !(m.userSide[batting] == 0 && (m.atBat.offenceWord & kOrderPinchHitter))) return;
  ApplyPinch(m, kActorFirstBatter + m.side[batting].battingSlot, kHistoryPinchHitter, 15);
  m.pinchHitterIn = 1;
  m.services.screen->SwitchSides(m);
  m.receivedSub.pinchHitter = 0;
  m.substitutionPhase = 3;
}

void Siai_ApplyPinchRunner(MatchContext& m) {
  const int batting = Match_BattingSide(m);
  int base = 0;
  if (Internet(m)) {
    base = m.receivedSub.runnerSlot;
    m.atBat.chosenSubstitute = m.receivedSub.runnerPlayer;
  } else {
    if (!(m.userSide[batting] == 0 && (m.atBat.offenceWord & kOrderPinchRunner))) return;
    for (int b = 1; b <= 3 && base == 0; ++b)
      if (Match_RunnerOn(m, b)) base = b;
  }
  if (base < 1 || base > 3 || !Match_RunnerOn(m, base)) return;
  const int actor = m.runners[base].actor;
  if (actor < kActorFirstBatter || actor > kActorFirstBatter + 8) return;
  ApplyPinch(m, actor, kHistoryPinchRunner, 14);
  m.pinchRunnerIn = 1;
  m.services.screen->SwitchSides(m);
  m.receivedSub.pinchRunner = 0;
  m.substitutionPhase = 3;
}

void Siai_ApplyPitcherChange(MatchContext& m) {
  if (!Internet(m) && !(m.atBat.defenceWord & kDefPitcherChange)) return;
  const int fielding = Match_FieldingSide(m);
  MatchSide& side = m.side[fielding];
  for (auto& mark : m.substitutionMarks) mark = 255;
  // A defensive change of the internet opponent: its pinch players whose
  // position the change of sides recorded by themselves, as its window
  // found them. Their history is written as that window wrote it on the
  // opponent's copy, so both copies keep the same box score.
  const std::uint64_t automatic =
      Internet(m) && m.receivedSub.fieldingMoving != 0 ? m.receivedSub.automaticPlayers : 0;
  auto isAutomatic = [automatic](int player) {
    return player >= 0 && player < 64 && (automatic >> player & 1) != 0;
  };

  int current[9];
  for (int& c : current) c = -1;
  for (const MatchLineupEntry& e : side.lineup)
    if (e.record != nullptr && e.position <= 8) current[e.position] = e.player;
  const std::int32_t* target = m.atBat.fieldingAssignment;
  auto targetPosition = [target](int player) {
    for (int q = 0; q < 9; ++q)
      if (target[q] == player) return q;
    return -1;
  };

  // Players who leave, and who comes in for each.
  for (int p = 0; p < 9; ++p) {
    if (current[p] < 0 || targetPosition(current[p]) >= 0) continue;
    int q = 0;
    int enteringSlot = -1;
    for (; q < 9; ++q) {
      const int slot = Siai_FindLineupSlot(m, fielding, target[q]);
      if (slot >= 0 && side.lineup[slot].position > 8) {
        enteringSlot = slot;
        break;
      }
    }
    if (enteringSlot < 0) continue;
    const int leavingSlot = Siai_FindLineupSlot(m, fielding, current[p]);
    if (isAutomatic(current[p])) Siai_WithdrawAutomaticPosition(side, current[p]);
    const int order = side.lineup[leavingSlot].order;
    if (order < 16) m.substitutionMarks[order] = 2;
    Siai_EnterLineupPlayer(m, fielding, enteringSlot, q, order);
    // The peer's pitcher-change window wrote the new pitcher's position
    // into his record on its copy, and the fielder figures take their speed
    // and arm from that position: this copy writes it too, or a bench
    // outfielder brought in to pitch would field and throw differently on
    // the two copies.
    if (Internet(m) && m.substitutionPhase == 7 && side.lineup[enteringSlot].record != nullptr)
      SetPositionCode(*side.lineup[enteringSlot].record, static_cast<unsigned>(q));
    Siai_MarkLineupEntry(m, fielding, leavingSlot, 9, 10);
    if (q == 0) NewPitcherEntered(m, side);
  }

  // Players who move to another position.
  for (int p = 0; p < 9; ++p) {
    if (current[p] < 0) continue;
    const int q = targetPosition(current[p]);
    if (q < 0 || q == p) continue;
    const int slot = Siai_FindLineupSlot(m, fielding, current[p]);
    const int order = side.lineup[slot].order;
    if (order < 16) m.substitutionMarks[order] = 1;
    Siai_MoveLineupPlayer(m, fielding, slot, q, isAutomatic(current[p]));
    if (q == 0) NewPitcherEntered(m, side);
  }

  if (Internet(m)) {
    if (m.substitutionPhase == 4 || m.substitutionPhase == 7) m.services.screen->SwitchSides(m);
    Siai_EvalDefence(m);
    m.receivedSub.fieldingEntering = 0;
    m.receivedSub.fieldingMoving = 0;
    m.receivedSub.automaticPlayers = 0;
  }
}

namespace {

// Counts a frame of the current stage; true on its 29th frame.
bool StageOver(MatchContext& m) {
  ++m.substitutionFrames;
  if (m.substitutionFrames < kSubstitutionStageFrames) return false;
  m.substitutionFrames = 0;
  return true;
}

}  // namespace

void Siai_ShowOffenceSubstitution(MatchContext& m) {
  if (StageOver(m)) {
    if (m.substitutionPhase == 1) {
      m.substitutionPhase = 2;
    } else if (m.substitutionPhase == 3) {
      m.substitutionPhase = 0;
      EndChange(m);
    }
  }
  m.services.drawing->LineupBoard(m);
}

void Siai_ShowPitcherChange(MatchContext& m) {
  if (StageOver(m)) {
    MatchScreen& screen = *m.services.screen;
    if (m.substitutionPhase == 8) {
      m.substitutionPhase = 0;
      EndChange(m);
      Siai_EvalDefence(m);
    } else if (m.substitutionPhase == 7) {
      m.substitutionPhase = 8;
      screen.SwitchSides(m);
      screen.RefreshInfoWindows(m, kInfoAll);
    } else if (m.substitutionPhase == 6) {
      bool entering = false;
      for (int i = 0; i < 9; ++i)
        if (m.substitutionMarks[i] == 2) entering = true;
      if (entering) {
        m.substitutionPhase = 7;
      } else {
        screen.SwitchSides(m);
        EndChange(m);
        m.substitutionPhase = 0;
      }
    } else if (m.substitutionPhase == 4) {
      m.substitutionPhase = 6;
      screen.PlaceFielders(m);
      screen.RefreshInfoWindows(m, kInfoAll);
    }
  }
  m.services.drawing->LineupBoard(m);
}

// --- Services --------------------------------------------------------------

namespace {

class CpuManager final : public ComputerManager {
 public:
  void DecideOffence(MatchContext& m) override { Siai_CpuOffence(m); }
  void DecideDefence(MatchContext& m) override { Siai_CpuDefence(m); }
};

class SubstitutionPhases final : public SubstitutionSteps {
 public:
  void ApplyPinchHitter(MatchContext& m) override { Siai_ApplyPinchHitter(m); }
  void ApplyPinchRunner(MatchContext& m) override { Siai_ApplyPinchRunner(m); }
  void ApplyPitcherChange(MatchContext& m) override { Siai_ApplyPitcherChange(m); }
  void ShowOffenceSubstitution(MatchContext& m) override { Siai_ShowOffenceSubstitution(m); }
  void ShowPitcherChange(MatchContext& m) override { Siai_ShowPitcherChange(m); }
};

CpuManager cpuManager;
SubstitutionPhases substitutionPhases;

}  // namespace

ComputerManager& Match_ComputerManager() { return cpuManager; }
SubstitutionSteps& Match_SubstitutionPhases() { return substitutionPhases; }

void Match_InstallManager(MatchServices& services) {
  services.computer = &cpuManager;
  services.substitutions = &substitutionPhases;
}
