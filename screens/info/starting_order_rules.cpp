/*
 * Holds the rules of the starting order without touching a window: it builds the lineup from the
 * school record, decides what each click means, exchanges slots and writes the result back. A
 * lineup is an array of slots, starters by batting place and then the bench, each with a copy of
 * the player, an order tag, a position and the index that ties it to the team. For a click, the
 * marking gives a rule, the rule and the pick in hand give a mode, and the mode decides what is
 * exchanged. The advice compares up to two slots with the team records and rankings and remembers
 * the last pair asked about.
 */
#include "screens/info/starting_order_rules.h"

#include <cstdio>
#include <cstring>
#include <utility>

#include "app/shell/pvlist.h"
#include "platform/cp932.h"

// Shared by all openings of the screen: the last pair of slots asked about and the expression that
// the face is drawn with.
StartingAdviceMemory StartingAdvice;

namespace {

constexpr int kBenchCodeFirst = 9;
constexpr int kBenchCodeLast = 11;
constexpr std::size_t kBenchFlagByte = 57;  // ManagerRecord: she goes with the team

// A slot of zeros alone would name player 0, so the index has to be set to LINEUP_NOBODY.
LineupSlot Empty() {
  LineupSlot s{};
  s.playerIndex = LINEUP_NOBODY;
  return s;
}

void Fill(LineupSlot& slot, const PlayerRecord& member, int order, int code, int index) {
  slot.player = member;
  slot.orderTag = static_cast<std::uint16_t>(order);
  Lineup_SetPosition(slot, code);
  slot.playerIndex = static_cast<std::uint32_t>(index);
}

int FirstFreeStarter(const StartingLineup& l) {
  // The lowest free batting place, or -1 when the starters are complete.
  for (int s = 0; s < LINEUP_STARTERS; ++s) {
    if (!Lineup_Filled(l.slots[s])) return s;
  }
  return -1;
}

// The member's place in the lineup: his batting slot, or the next bench
// slot; -1 when it is gone or taken.
int PlaceFor(const StartingLineup& l, int code, int order) {
  if (code >= kBenchCodeFirst && code <= kBenchCodeLast) {
    return l.benchCount < LINEUP_MAX_BENCH ? LINEUP_FIRST_BENCH + l.benchCount : -1;
  }
  // The order value is used directly as the slot index, so it counts from 0: 0 is the first
  // batting place. A second member with the same value finds the slot filled and gets -1.
  if (order < 0 || order >= LINEUP_STARTERS || Lineup_Filled(l.slots[order])) return -1;
  return order;
}

void Put(StartingLineup& l, int slot, const PlayerRecord& member, int order, int code, int index) {
  Fill(l.slots[slot], member, order, code, index);
  // The next bench member goes to LINEUP_FIRST_BENCH + benchCount, so the count has to grow with
  // each bench entry.
  if (slot >= LINEUP_FIRST_BENCH) ++l.benchCount;
}

// The 8-byte family name as a C string.
std::string Name(const LineupSlot& s) {
  // The field need not end in a zero byte when all 8 are used; the ninth byte of the buffer
  // supplies it.
  char name[9] = {};
  std::memcpy(name, s.player.family_name, 8);
  return name;
}

std::string Format(const char* pattern_utf8, const std::string& first, const std::string& second = {}) {
  char out[512];
  // Both names are passed whatever the pattern uses, since printf ignores surplus arguments: a
  // pattern without %s is fine, one with a single %s takes the first name. Text beyond 511 bytes
  // is cut off.
  std::snprintf(out, sizeof out, Sj(pattern_utf8), first.c_str(), second.c_str());
  return out;
}

int ConditionOf(const PlayerRecord& p) { return static_cast<int>(Player_Condition(p)); }

// Points added to a total for the condition, 0 being the best: 0 gives 2, 3 gives -1, and 5 or
// more gives -3.
int Bonus(int condition) {
  static constexpr int kBonus[6] = {2, 1, 0, -1, -2, -3};
  return condition >= 5 ? -3 : kBonus[condition];
}

bool InTop(const StartingRanking& r, int count, std::uint32_t index) {
  for (int i = 0; i < count; ++i) {
    // Unused ranking entries hold -1 and are skipped before the cast, which would turn them into a
    // huge unsigned index.
    if (r.index[i] >= 0 && static_cast<std::uint32_t>(r.index[i]) == index) return true;
  }
  return false;
}

// Sorts the first n entries by falling score, moving index and score together. Scores 3, 5, 9
// become 5, 3, 9, then 9, 3, 5, and the second round gives 9, 5, 3.
void Sort(StartingRanking& r, int n) {
  for (int j = 0; j < n; ++j) {
    for (int k = j; k < n; ++k) {
      if (r.score[j] < r.score[k]) {
        std::swap(r.score[j], r.score[k]);
        std::swap(r.index[j], r.index[k]);
      }
    }
  }
}

// The wordings, variants 0, 1 and 2 of each rule (UTF-8; %s the name).
constexpr const char* kPositionTexts[3] = {
    "%sくんのポジションが違いますが？", "ポジションが違ってますけど、いいんですか？", "守備位置、これでいいんですか？"};
constexpr const char* kConditionTexts[3] = {"%sくんはあまり調子がよくないですね。",
                                            "調子がよくないようです。他の選手と交代させた方がいいかもしれません。",
                                            "調子はよくないですね。いつも通りの活躍はできないかも。"};
constexpr const char* kRecommendTexts[3] = {"\n%sくんより、%sくんの方が総合的に見てよいと思いますが。",
                                            "\n今日は%sくんを使った方がよいかもしれませんよ。",
                                            "\nうーん、どっちかというと%sくんの方がいいかも…。"};
constexpr const char* kCleanupTexts[3] = {"%sくんは打撃力が高いですし、クリンナップ任せても大丈夫じゃないでしょうか。",
                                          "彼の打撃力なら、クリンナップでしょう。",
                                          "チーム内でかなり打撃力高い方ですし、クリンナップにした方がよいかも。"};
constexpr const char* kLeadOffTexts[3] = {"%sくんは足も速いし、１番の方がいいんじゃないですか？",
                                          "足の速い%sくんは、１番の方がよいのでは？", "そうですね。%sくんは１番かな？"};
constexpr const char* kPlainText = "オーダーを決めてください。";

}  // namespace

// --- Slots -------------------------------------------------------------------------------

void StartingMember_BuildSlots(const SchoolRecord& school, const PlayerRecord* team, StartingLineup& out) {
  for (LineupSlot& s : out.slots) s = Empty();
  out.benchCount = 0;
  if (!team) return;
  // First every member whose own place is free, then the rest into the
  // places left, so that a faulty value never pushes out a sound one.
  bool placed[REGISTERED_SLOTS] = {};
  for (int r = 0; r < REGISTERED_SLOTS; ++r) {
    const int p = School_RegisteredPlayer(school, r);
    if (p < 0 || p >= TEAM_PLAYERS) continue;
    const int code = school.registered_position[r];
    // If two fielders both carry batting place 3, the first in register order gets slot 3 and the
    // other waits for the second pass.
    const int order = school.batting_place[r];
    const int slot = PlaceFor(out, code, order);
    if (slot < 0) continue;
    Put(out, slot, team[p], order, code, p);
    placed[r] = true;
  }
  for (int r = 0; r < REGISTERED_SLOTS; ++r) {
    const int p = School_RegisteredPlayer(school, r);
    if (placed[r] || p < 0 || p >= TEAM_PLAYERS) continue;
    const int code = school.registered_position[r];
    const bool bench_code = code >= kBenchCodeFirst && code <= kBenchCodeLast;
    int slot = FirstFreeStarter(out);
    // A faulty order value of a fielder goes to a free batting place first;
    // a bench member finds the bench full, so a batting place is free.
    if (!bench_code && slot < 0 && out.benchCount < LINEUP_MAX_BENCH) slot = LINEUP_FIRST_BENCH + out.benchCount;
    if (slot < 0) continue;  // sixteen slots for sixteen registered members: never reached
    // In a starter slot the order value is replaced by the slot number, so tag and place agree; on
    // the bench the recorded value is kept.
    const int order = slot < LINEUP_STARTERS ? slot : school.batting_place[r];
    Put(out, slot, team[p], order, code, p);
  }
}

// Finds each registered member by his team index, not by slot, so the register keeps its sequence
// and only position and batting place change. A member found in no slot keeps his old values.
void StartingMember_WriteBack(const StartingLineup& lineup, SchoolRecord& school) {
  for (int r = 0; r < REGISTERED_SLOTS; ++r) {
    const int p = School_RegisteredPlayer(school, r);
    if (p < 0) continue;
    for (const LineupSlot& s : lineup.slots) {
      if (s.playerIndex != static_cast<std::uint32_t>(p)) continue;
      school.registered_position[r] = static_cast<U8>(Lineup_Position(s));
      school.batting_place[r] = static_cast<U8>(s.orderTag & 0xFF);
      break;
    }
  }
}

void StartingMember_SetLineupBytes(PlayerRecord* team) {
  if (!team) return;
  for (int i = 0; i < TEAM_PLAYERS; ++i) {
    // Copies each player's own position into the lineup byte of his record.
    Rec_SetU8(team[i], LINEUP_POSITION_BYTE, static_cast<U8>(Player_Position(team[i])));
  }
}

// --- Picks -------------------------------------------------------------------------------

StartingMarking StartingMember_MarkingFor(const StartingPick& pick, int list, int column, bool click) {
  StartingMarking m;
  if (list == STARTING_LIST_BENCH) {
    m.rule = PVH_ROW;
    return m;
  }
  // A starter in hand can carry either mode, as StartingMember_ClickMode turns STARTER into ORDER
  // at the second click on the starters list.
  const bool starter_in_hand = pick.picking && (pick.mode == STARTING_PICK_STARTER || pick.mode == STARTING_PICK_ORDER);
  const bool bench_in_hand = pick.picking && pick.mode == STARTING_PICK_BENCH;
  if (column == STARTING_POSITION_COLUMN) {
    if (bench_in_hand) {
      // A bench player is exchanged for a whole starter, so position cells are not offered while
      // one is in hand.
      m.rule = PVH_OFF;
    } else if (starter_in_hand && !click) {
      m.rule = PVH_RANGE;  // only a click drops the starter in hand
      m.first = 0;
      m.last = 3;
    } else {
      m.rule = PVH_COLUMN;
      m.first = m.last = STARTING_POSITION_COLUMN;
      // Reached with a starter in hand only on a click, since hovering took the branch above. The
      // name pick is then dropped and a position pick can begin.
      m.cancelPick = starter_in_hand;
    }
    return m;
  }
  m.rule = PVH_RANGE;
  m.first = 0;
  m.last = 3;
  // The reverse case: a click on the name part drops a position pick, while hovering leaves it
  // alone.
  m.cancelPick = click && pick.picking && pick.mode == STARTING_PICK_POSITION;
  return m;
}

// Derives the mode from the list, the marking rule and the pick. With a starter in hand another
// starter means ORDER; with a bench player in hand it means STARTER, so the two orders of clicking
// give the same kind of exchange.
int StartingMember_ClickMode(StartingPick& pick, int list, std::uint32_t rule) {
  if (list == STARTING_LIST_BENCH) return STARTING_PICK_BENCH;
  if (rule == PVH_COLUMN) return STARTING_PICK_POSITION;
  if (pick.picking && (pick.mode == STARTING_PICK_STARTER || pick.mode == STARTING_PICK_ORDER)) {
    pick.mode = STARTING_PICK_ORDER;
    return STARTING_PICK_ORDER;
  }
  return STARTING_PICK_STARTER;
}

// The first click stores the pick, a second on the same slot drops it, and one on another slot
// exchanges the two. A name pick and a position pick do not mix: the click is ignored and the pick
// stays.
StartingClick StartingMember_Click(StartingLineup& lineup, StartingPick& pick, int mode, int slot) {
  if (slot < 0 || slot >= LINEUP_SLOTS) return StartingClick::Ignored;
  if (!pick.picking) {
    pick = StartingPick{1, mode, slot};
    return StartingClick::Picked;
  }
  if (pick.slot == slot) {
    pick = StartingPick{};
    return StartingClick::Dropped;
  }
  const bool position_pick = pick.mode == STARTING_PICK_POSITION;
  LineupSlot& p = lineup.slots[pick.slot];
  LineupSlot& c = lineup.slots[slot];
  switch (mode) {
    case STARTING_PICK_ORDER: {
      if (position_pick) return StartingClick::Ignored;
      const std::uint16_t po = p.orderTag, co = c.orderTag;
      // The whole slots change places and the order tags go back, so each player takes his
      // position along to the new batting place.
      std::swap(p, c);
      p.orderTag = po;
      c.orderTag = co;
      break;
    }
    case STARTING_PICK_POSITION: {
      if (!position_pick) return StartingClick::Ignored;
      const int pp = Lineup_Position(p), cp = Lineup_Position(c);
      // Only the positions change; players and batting places stay where they are.
      Lineup_SetPosition(p, cp);
      Lineup_SetPosition(c, pp);
      break;
    }
    case STARTING_PICK_STARTER:
    case STARTING_PICK_BENCH: {
      if (position_pick) return StartingClick::Ignored;
      const std::uint16_t po = p.orderTag, co = c.orderTag;
      const int pp = Lineup_Position(p), cp = Lineup_Position(c);
      // Order tag and position both stay with the slot. A bench player exchanged with the starter
      // at tag 2 and position 5 bats and fields there, and the starter gets the bench player's
      // values.
      std::swap(p, c);
      p.orderTag = po;
      c.orderTag = co;
      Lineup_SetPosition(p, pp);
      Lineup_SetPosition(c, cp);
      break;
    }
    default:
      return StartingClick::Ignored;
  }
  pick = StartingPick{};
  return StartingClick::Exchanged;
}

// --- Advice ------------------------------------------------------------------------------

void StartingMember_RankMembers(const SchoolRecord& school, const PlayerRecord* team, StartingRanking& batting,
                                StartingRanking& running) {
  for (int i = 0; i < TEAM_PLAYERS; ++i) {
    // All entries start at -1, so places beyond the number of ranked members match nobody.
    batting.index[i] = running.index[i] = -1;
    batting.score[i] = running.score[i] = -1;
  }
  if (!team) return;
  int n = 0;
  const int members = School_PlayerCount(school);
  for (int i = 0; i < members && i < TEAM_PLAYERS; ++i) {
    const PlayerRecord& p = team[i];
    // Members with uniform number 0 are left out; n therefore counts ranked members and can fall
    // behind i, which is what the index field records.
    if (Player_UniformNumber(p) == 0) continue;
    const int base = Rec_U8(p, 141) + Rec_U8(p, 142) + Rec_U8(p, 144) + Rec_U8(p, 145);
    batting.index[n] = running.index[n] = i;
    // Both scores share the same four-byte base: with a base of 200 and the two words at 30 and
    // 40, the batting score is 270.
    batting.score[n] = base + Rec_U16(p, 152) + Rec_U16(p, 154);
    running.score[n] = base + Rec_U8(p, 160) + Rec_U8(p, 161);
    ++n;
  }
  Sort(batting, n);
  Sort(running, n);
}

int StartingMember_AdvisingManager(const ManagerRecord* managers) {
  if (!managers) return -1;
  for (int i = 0; i < SCHOOL_MANAGERS; ++i) {
    // The first flagged manager wins. With none flagged the result is -1, and
    // StartingMember_Advise then shows nothing.
    if (Rec_U8(managers[i], kBenchFlagByte) == 1) return i;
  }
  return -1;
}

// Compares players for one job, with different abilities for a pitcher and a fielder. Contact 12,
// eye 10, power 8 and running 9 at condition 1 give 39 + 1 = 40.
int StartingMember_RecommendTotal(const PlayerRecord& p, int pitcher) {
  const int total = pitcher ? p.control + p.pitch_power + p.speed : p.contact + p.eye + p.power + p.running;
  return total + Bonus(ConditionOf(p));
}

// Tries the rules in turn and returns the first that fits, so their order is their priority: wrong
// position, poor condition, strong batters, fastest runner, then the plain text. Slot a is the one
// judged in its place, b the one compared with it.
StartingAdviceResult StartingMember_Advise(StartingAdviceMemory& memory, const StartingAdviceInput& in, int a, int b,
                                           int (*draw)()) {
  StartingAdviceResult out;
  if (in.manager < 0 || !in.lineup || !in.team) return out;
  // Leaves before the draw, so the text does not change its wording while the pointer rests on one
  // player.
  if (a == memory.lastA && b == memory.lastB) return out;
  memory.lastA = a;
  memory.lastB = b;
  if (b == a) b = -1;
  const int r = draw() % 90;
  // Thirds of 90 pick the wording: 0 to 29 gives 0, 30 to 59 gives 1, 60 to 89 gives 2.
  const int v = r / 30;
  out.shown = true;
  out.variant = v;
  const StartingLineup& l = *in.lineup;
  // A slot counts as given when it holds a member.
  auto given = [&](int s) { return s >= 0 && s < LINEUP_SLOTS && Lineup_Filled(l.slots[s]); };
  auto team_of = [&](int s) -> const PlayerRecord& { return in.team[l.slots[s].playerIndex]; };
  auto finish = [&](int rule, std::string text, int face) {
    out.rule = rule;
    out.text = std::move(text);
    out.expression = face;
    // Kept beyond the call because the screen takes the face from the memory, not from the result.
    memory.expression = face;
    return out;
  };
  const bool has_a = given(a), has_b = given(b);
  // Limited to starters, because a bench slot holds a bench code that would differ from the
  // player's own position.
  if (has_a && a < LINEUP_STARTERS && Lineup_Position(l.slots[a]) != static_cast<int>(Player_Position(team_of(a)))) {
    return finish(1, Format(kPositionTexts[v], Name(l.slots[a])), STARTING_FACE_NEUTRAL);
  }
  if (has_a && ConditionOf(team_of(a)) >= 3) {
    std::string text = Format(kConditionTexts[v], Name(l.slots[a]));
    if (has_b && static_cast<int>(Player_Position(team_of(b))) == Lineup_Position(l.slots[a])) {
      const int pitcher = Lineup_Position(l.slots[a]) == POS_PITCHER ? 1 : 0;
      // Needs a strictly higher total. An ability sum of 40 at condition 3 gives 39, so a player
      // with 38 at condition 0 reaches 40 and is recommended.
      if (StartingMember_RecommendTotal(l.slots[b].player, pitcher) >
          StartingMember_RecommendTotal(l.slots[a].player, pitcher)) {
        // The first wording names both players, the other two only the recommended one.
        text += v == 0 ? Format(kRecommendTexts[0], Name(l.slots[a]), Name(l.slots[b]))
                       : Format(kRecommendTexts[v], Name(l.slots[b]));
        out.recommends = true;
      }
    }
    return finish(2, text, STARTING_FACE_NEUTRAL);
  }
  // One of the three best batters gets this remark unless he already stands in slots 2 to 5, the
  // third to sixth batting places. A bench slot passes the test as well.
  if (in.batting && has_a && (a < 2 || a > 5) && InTop(*in.batting, 3, l.slots[a].playerIndex)) {
    return finish(3, Format(kCleanupTexts[v], Name(l.slots[a])), STARTING_FACE_SUGGESTS);
  }
  if (in.batting && has_b && InTop(*in.batting, 3, l.slots[b].playerIndex)) {
    return finish(4, Format(kCleanupTexts[v], Name(l.slots[b])), STARTING_FACE_SUGGESTS);
  }
  // Only the top runner counts, and not if he already bats first in slot 0.
  if (in.running && has_a && a != 0 && InTop(*in.running, 1, l.slots[a].playerIndex)) {
    return finish(5, Format(kLeadOffTexts[v], Name(l.slots[a])), STARTING_FACE_SUGGESTS);
  }
  if (in.running && has_b && b != 0 && InTop(*in.running, 1, l.slots[b].playerIndex)) {
    return finish(6, Format(kLeadOffTexts[v], Name(l.slots[b])), STARTING_FACE_SUGGESTS);
  }
  return finish(0, Sj(kPlainText), STARTING_FACE_NEUTRAL);
}
