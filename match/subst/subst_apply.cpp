// The commit of the substitution window: the staged rows written into the
// match by the window's mode, the registered slots of the side's school copy
// rewritten from the rows, and what OK, Cancel and the closing do.
#include <algorithm>
#include <cstring>
#include <utility>

#include "match/atbat/atbat.h"
#include "match/flow/flow.h"
#include "match/flow/internet.h"
#include "match/flow/match_screen.h"
#include "match/manager/manager.h"
#include "match/manager/tendencies.h"
#include "match/subst/subst.h"
#include "match/subst/tactics_codes.h"
#include "platform/cp932.h"

namespace {

// The pinch-entry bit of +1111: a pinch hitter or runner of that side took
// a fielding position by himself at the change of sides.
std::uint8_t PinchEntryBit(int side) { return side == kSideFirst ? 0x08 : 0x10; }

// The side's roster record of a player: the first of the school's players
// in use whose index byte is his.
PlayerRecord* RosterEntry(const SubstData& d, std::uint32_t player) {
  if (d.players == nullptr || d.school == nullptr) return nullptr;
  const int n = std::min(School_PlayerCount(*d.school), TEAM_PLAYERS);
  for (int i = 0; i < n; ++i)
    if (d.players[i].index == player) return &d.players[i];
  return nullptr;
}

MatchLineupEntry* LineupEntry(MatchContext& m, int side, std::uint32_t player) {
  const int p = static_cast<int>(player);
  const int k = side == kSideFirst ? Siai_FindFirstSlotOfPlayer(m, p) : Siai_FindSecondSlotOfPlayer(m, p);
  return k < 0 ? nullptr : &m.side[side].lineup[k];
}

void SetRowStatus(SubstRow& r, int status) {
  r.player.prefecture = static_cast<U8>(status);
  r.player.school = static_cast<U8>(status);
}

void SetHeld(PlayerRecord& p, int held) {
  p.sign_blood = static_cast<U8>((p.sign_blood & ~0x3C) | ((held & 0x0F) << 2));
}

// A new appearance at a batting-order place: the first free entry of the
// eight gets the player and the code. A place whose eight entries are taken
// keeps them (the lineup still changes).
void AppendHistory(MatchSide& s, int place, std::uint32_t player, int code) {
  if (place < 0 || place > 8) return;
  for (SlotHistoryEntry& e : s.slotHistory[place]) {
    if (e.player != -1) continue;
    e.player = static_cast<std::int32_t>(player);
    for (std::int8_t& c : e.marks) {
      if (c == 0) {
        c = static_cast<std::int8_t>(code);
        break;
      }
    }
    return;
  }
}

// Modes 0, 1 and 3: the player of bench row b comes in at place row
// `place` with history code `code` and role `role`; the player there goes
// out of the game. A pinch hitter or runner also inherits the position the
// replaced player was to take.
void ReplaceAtPlace(MatchContext& m, SubstData& d, int side, int place, int b, int code, int role, bool pinch) {
  if (place < 0 || place >= kSubstPlaceRows || !Subst_RowHasPlayer(d, place)) return;
  if (b < kSubstFirstBenchRow || b >= kSubstRows || !Subst_RowHasPlayer(d, b)) return;
  MatchSide& s = m.side[side];
  std::swap(d.rows[place], d.rows[b]);
  SubstRow& in = d.rows[place];
  SubstRow& out = d.rows[b];
  AppendHistory(s, place, in.playerIndex, code);

  in.orderTag = static_cast<std::uint16_t>(place);
  out.orderTag = kSubstTagOut;
  SetRowStatus(out, kSubstStatusOut);
  if (PlayerRecord* r = RosterEntry(d, out.playerIndex)) Match_SetInGame(*r, kSubstStatusOut);
  if (MatchLineupEntry* e = LineupEntry(m, side, out.playerIndex)) {
    e->position = kSubstRoleBench;
    e->order = kSubstTagOut;
  }

  PlayerRecord* inRecord = RosterEntry(d, in.playerIndex);
  if (pinch) {
    const int outRole = SubstRow_Role(out);
    const int held = outRole < 13 ? outRole : SubstRow_Held(out);
    SubstRow_SetHeld(in, held);
    if (inRecord != nullptr) SetHeld(*inRecord, held);
  }
  SubstRow_SetRole(in, role);
  if (inRecord != nullptr) Player_SetPosition(*inRecord, static_cast<unsigned>(role));
  SubstRow_SetRole(out, kSubstRoleBench);

  SetRowStatus(in, kSubstStatusIn);
  if (inRecord != nullptr) Match_SetInGame(*inRecord, kSubstStatusIn);
  if (MatchLineupEntry* e = LineupEntry(m, side, in.playerIndex)) {
    e->position = static_cast<std::uint8_t>(role);
    e->order = static_cast<std::uint8_t>(place);
  }
}

// Bytes 1..9: the player at each fielding position, from the place rows.
void WritePlayersByPosition(const SubstData& d, std::uint8_t code, std::uint8_t* packet) {
  if (packet == nullptr) return;
  packet[0] = code;
  for (int r = 0; r < kSubstPlaceRows; ++r) {
    const int role = SubstRow_Role(d.rows[r]);
    if (role <= 8) packet[1 + role] = static_cast<std::uint8_t>(d.rows[r].playerIndex);
  }
}

void PinchHitter(MatchContext& m, SubstData& d, std::uint8_t* packet) {
  const int side = Match_BattingSide(m);
  const int o = m.side[side].battingSlot;
  const int b = Subst_PickedBench(d);
  if (b == 0) return;
  ReplaceAtPlace(m, d, side, o, b, kHistoryPinchHitter, kSubstRolePinchHitter, true);
  m.pinchHitterIn = 1;
  m.screen.defenceChangeRequest[0] = 1;
  if (packet != nullptr && o >= 0 && o < kSubstPlaceRows) {
    packet[0] = kTacticsPinchHitter;
    packet[1] = static_cast<std::uint8_t>(d.rows[o].playerIndex);
  }
}

// Each runner replaced gets a block of its own, so that the peer hears of
// every one of them.
void PinchRunner(MatchContext& m, SubstData& d, std::uint8_t* packet) {
  if (packet != nullptr) {
    packet[0] = kTacticsPinchRunner;
    packet[1] = packet[2] = 255;
  }
  int bench[kSubstMaxBench];
  int picks = 0;
  for (int row = kSubstFirstBenchRow; row < kSubstRows && picks < kSubstMaxBench; ++row)
    if (d.flags[Subst_RowFlagSet(row)].picked) bench[picks++] = row;

  int blocks = 0;
  auto replace = [&](int base, int b) {
    Subst_ApplyPinchRunner(m, d, base, b);
    const int actor = m.runners[base].actor;
    const int r = actor - kActorFirstBatter;
    if (packet == nullptr || r < 0 || r >= kSubstPlaceRows) return;
    std::uint8_t* block = packet + kTacticsRunnerBlockBytes * static_cast<std::size_t>(blocks++);
    block[0] = kTacticsPinchRunner;
    block[1] = static_cast<std::uint8_t>(base);
    block[2] = static_cast<std::uint8_t>(d.rows[r].playerIndex);
  };

  if (d.runnerCount == 1) {
    int base = 0;
    for (int k = 1; k <= 3; ++k)
      if (Match_RunnerOn(m, k)) base = k;
    if (base != 0 && picks > 0) replace(base, bench[0]);
  } else {
    // One bench player per runner picked, in the order of the bases.
    int next = 0;
    for (int k = 1; k <= 3; ++k) {
      if (!d.flags[k - 1].picked || !Match_RunnerOn(m, k)) continue;
      if (next >= picks) break;
      replace(k, bench[next++]);
    }
  }
  m.pinchRunnerIn = 1;
  m.screen.defenceChangeRequest[1] = 1;
}

SubstCommitStatus PitcherChange(MatchContext& m, SubstData& d, std::uint8_t* packet) {
  const int side = Match_FieldingSide(m);
  int o = -1;
  for (const MatchLineupEntry& e : m.side[side].lineup) {
    if (e.position == 0) {
      o = e.order;
      break;
    }
  }
  if (o < 0 || o >= kSubstPlaceRows) return SubstCommitStatus::NoPitcher;
  const int b = Subst_PickedBench(d);
  if (b == 0) return SubstCommitStatus::Done;
  ReplaceAtPlace(m, d, side, o, b, POS_PITCHER + 1, POS_PITCHER, false);
  WritePlayersByPosition(d, kTacticsPitcherChange, packet);
  m.hitsInARow = 0;
  return SubstCommitStatus::Done;
}

void DefenceChange(MatchContext& m, SubstData& d, std::uint8_t* packet) {
  const int side = Match_FieldingSide(m);
  MatchSide& s = m.side[side];
  const std::uint8_t bit = PinchEntryBit(side);
  for (int r = 0; r < kSubstRows; ++r) {
    if (!Subst_RowHasPlayer(d, r)) continue;
    SubstRow& row = d.rows[r];
    const int role = SubstRow_Role(row);
    if (role == SubstRow_Held(row)) continue;
    PlayerRecord* record = RosterEntry(d, row.playerIndex);
    MatchLineupEntry* e = LineupEntry(m, side, row.playerIndex);
    const bool automatic = record != nullptr && (record->reserved_1111 & bit) != 0;

    if (role > 8) {
      if (SubstRow_Status(row) == kSubstStatusBench) {
        // A bench player put in and replaced again in this window never
        // came in: he goes back to the bench.
        SubstRow_SetRole(row, SubstRow_Held(row));
        row.orderTag = kSubstTagBench;
        continue;
      }
      // Leaving: the automatically recorded position is withdrawn.
      if (automatic) Siai_WithdrawAutomaticPosition(s, static_cast<int>(row.playerIndex));
      SubstRow_SetRole(row, kSubstRoleBench);
      row.orderTag = kSubstTagOut;
      SetRowStatus(row, kSubstStatusOut);
      if (record != nullptr) Match_SetInGame(*record, kSubstStatusOut);
      if (e != nullptr) {
        e->position = kSubstRoleBench;
        e->order = kSubstTagOut;
      }
    } else if (SubstRow_Status(row) == kSubstStatusIn) {
      // Moving to another position.
      if (e != nullptr) e->position = static_cast<std::uint8_t>(role);
      const int place = row.orderTag;
      if (place >= 0 && place <= 8) {
        for (SlotHistoryEntry& h : s.slotHistory[place]) {
          if (h.player != static_cast<std::int32_t>(row.playerIndex)) continue;
          Siai_RecordMove(h, role + 1, automatic);
          if (role == POS_PITCHER) m.hitsInARow = 0;
          break;
        }
      }
      if (record != nullptr) record->reserved_1111 = static_cast<U8>(record->reserved_1111 & ~bit);
    } else if (SubstRow_Status(row) == kSubstStatusBench) {
      // Entering from the bench.
      AppendHistory(s, row.orderTag, row.playerIndex, role + 1);
      if (e != nullptr) {
        e->position = static_cast<std::uint8_t>(role);
        e->order = static_cast<std::uint8_t>(row.orderTag);
      }
      SetRowStatus(row, kSubstStatusIn);
      if (role == POS_PITCHER) m.hitsInARow = 0;
      if (record != nullptr) Match_SetInGame(*record, kSubstStatusIn);
    }
  }
  WritePlayersByPosition(d, kTacticsDefenceChange, packet);
}

// The registered slots of the school copy take each listed player's role
// and order tag; players in no row keep their bytes.
void WriteBack(SubstData& d) {
  if (d.school == nullptr) return;
  for (int i = 0; i < REGISTERED_SLOTS; ++i) {
    const int player = School_RegisteredPlayer(*d.school, i);
    if (player < 0) continue;
    for (int r = 0; r < kSubstRows; ++r) {
      if (!Subst_RowHasPlayer(d, r) || d.rows[r].playerIndex != static_cast<std::uint32_t>(player)) continue;
      d.school->registered_position[i] = static_cast<U8>(SubstRow_Role(d.rows[r]));
      d.school->batting_place[i] = static_cast<U8>(d.rows[r].orderTag & 0xFF);
      break;
    }
  }
}

void ClearPinchEntryBits(MatchContext& m, const SubstData& d) {
  if (d.mode == SUBST_DEFENCE_CHANGE) Siai_ClearPinchEntryBits(m, Match_FieldingSide(m));
}

}  // namespace

void Subst_ApplyPinchRunner(MatchContext& m, SubstData& d, int base, int benchRow) {
  if (base < 1 || base > 3 || !Match_RunnerOn(m, base)) return;
  const int r = m.runners[base].actor - kActorFirstBatter;
  ReplaceAtPlace(m, d, Match_BattingSide(m), r, benchRow, kHistoryPinchRunner, kSubstRolePinchRunner, true);
}

SubstCommitStatus Siai_ApplySubstitutions(MatchContext& m, SubstData& d, std::uint8_t* packet) {
  if (packet != nullptr) std::memset(packet, 0, kTacticsPacketBytes);
  Siai_LearnOrderTendencies(m);
  switch (d.mode) {
    case SUBST_PINCH_HITTER:
      PinchHitter(m, d, packet);
      break;
    case SUBST_PINCH_RUNNER:
      PinchRunner(m, d, packet);
      break;
    case SUBST_PITCHER_CHANGE:
      if (PitcherChange(m, d, packet) == SubstCommitStatus::NoPitcher) return SubstCommitStatus::NoPitcher;
      break;
    case SUBST_DEFENCE_CHANGE:
      DefenceChange(m, d, packet);
      break;
    default:
      return SubstCommitStatus::Done;
  }
  WriteBack(d);
  return SubstCommitStatus::Done;
}

SubstCommitStatus Subst_Ok(MatchContext& m, SubstData& d, std::uint8_t* packet) {
  const SubstCommitStatus status = Siai_ApplySubstitutions(m, d, packet);
  ClearPinchEntryBits(m, d);
  return status;
}

void Subst_Cancel(MatchContext& m, const SubstData& d, std::uint8_t* packet) {
  ClearPinchEntryBits(m, d);
  if (packet != nullptr) packet[0] = kTacticsCancelled;
}

void Subst_AfterClose(MatchContext& m, const SubstData& d, bool committed) {
  m.services.screen->SwitchSides(m);
  if (committed && (d.mode == SUBST_PITCHER_CHANGE || d.mode == SUBST_DEFENCE_CHANGE)) Siai_EvalDefence(m);
  Siai_NetRunnerItemsToLeave(m);
  Siai_EnableSignMenus(m);
  Siai_EnableBatterSideSigns(m);
}

const char* Subst_NoPitcherText() { return "投手交代エラー"_sj; }

const char* Subst_NoPitcherCaption(int fieldingSide) {
  return fieldingSide == kSideSecond ? "異常処理が発生しました"_sj : "異常動作の為、終了します"_sj;
}
