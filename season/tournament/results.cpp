// The end of a tournament: the champion announced, the own school's
// rewards and qualification, the other prefectures' and regions'
// tournaments played through, and the representatives' school files.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "data/data_files.h"
#include "data/game_state.h"
#include "data/gen_players.h"
#include "data/gen_staff.h"
#include "data/lineup.h"
#include "data/match_teams.h"
#include "data/names.h"
#include "data/record_books.h"
#include "data/school_file.h"
#include "data/team_guide.h"
#include "media/random.h"
#include "platform/cp932.h"
#include "season/calendar/calendar.h"
#include "season/tournament/tournament.h"
#include "season/training/growth.h"
#include "season/replies.h"
#include "season/events/event_records.h"

// Ends a tournament in two stages. Tnmt_SettleFinal reads the final from the bracket tables, gives
// the own school its rewards, writes the flags and results to the records and returns the
// announcement. Tnmt_CloseTournament comes later, once the reserved days are over: it reads the
// advance byte left by the first stage and plays the other prefectures' or regions' brackets.
// Those brackets reuse the same tables, so whatever needs the own tournament's nodes has to be
// read in the first stage.
std::uint8_t TnmtSkipping = 0;

namespace {

// SystemRecord fields of the tournament bookkeeping.
constexpr int kResultsAdvances = 0x1d;      // byte: the own school goes on
constexpr int kResultsNationalFlag = 0x60;  // int32
constexpr int kCampOffer = 0x98;         // byte
constexpr int kResultsQualified = 0x99;  // byte: 1 autumn, 2 invitational, 8 summer national
constexpr int kEnded = 33285;            // byte
constexpr int kResultsExportOffer = 33311;  // u16
// Byte offsets of int32 values, paired by index with kRivalCandidates: 33313 is filled from 33321,
// 33329 from 33337. The two lists interleave in the record, so neither can be copied as one block.
constexpr int kResultsRivalMemory[4] = {33313, 33317, 33329, 33333};
constexpr int kRivalCandidates[4] = {33321, 33325, 33337, 33341};
constexpr int kResultsInvitationalOver = 33345;  // int32

SystemRecord& Sys() { return Game_State().system; }
SchoolRecord& Own() { return Game_State().school; }

// School numbers restart in every prefecture, so the number alone does not identify a school; both
// parts must match.
bool ResultsIsOwn(int prefecture, int school) { return school == Own().school && prefecture == Own().prefecture; }

// A negative amount counts as zero and the total stops at 999, so 980 raised by 40 gives 999.
void RaiseReputation(int amount) {
  Own().reputation = static_cast<U16>(std::min(999, Own().reputation + std::max(0, amount)));
}

// The offset is the byte position of a 16-bit value in the director's record; the sum is capped at
// 999.
void RaiseDirector(int offset, int amount) {
  DirectorRecord& d = Game_State().director;
  Rec_SetU16(d, offset, static_cast<U16>(std::min(999, Rec_U16(d, offset) + amount)));
}

// The sum is formed as an int and capped before the cast, so 240 becomes 255 instead of wrapping
// round to 14.
void RaiseSchool43() { Own().team_base = static_cast<U8>(std::min(255, Own().team_base + 30)); }

// Each limit belongs to the band above it: 599 is band 1 and 600 is band 2. The result indexes the
// four amounts of raise_by_band.
int ReputationBand() {
  const int r = Own().reputation;
  return r < 240 ? 0 : r < 600 ? 1 : r < 900 ? 2 : 3;
}

void CopyRivalMemory() {
  for (int i = 0; i < 4; ++i) Rec_SetI32(Sys(), kResultsRivalMemory[i], Rec_I32(Sys(), kRivalCandidates[i]));
}

}  // namespace

// Depth counts down towards the final, whose node has depth 0. Returns -1 when the table has no
// such node, and callers must check this before indexing.
int Tnmt_FinalNode() {
  for (int i = 0; i < Tnmt_NodeCount(); ++i) {
    if (Tnmt_Nodes()[i].depth == 0) return i;
  }
  return -1;
}

namespace {

// The own school's best depth and the number of nodes holding it.
struct OwnRun {
  // Stays -1 when no node holds the own school.
  int best_depth = -1;
  int nodes = 0;
};
OwnRun OwnSchoolRun() {
  OwnRun run;
  for (int i = 0; i < Tnmt_NodeCount(); ++i) {
    const BracketNode& node = Tnmt_Nodes()[i];
    if (ResultsIsOwn(node.prefecture, node.school)) {
      ++run.nodes;
      run.best_depth = node.depth;
    }
  }
  return run;
}

// The name field has a fixed width and may fill it without a terminator, so its length is bounded
// by the field size. Without a final node or a matching team the name is empty.
std::string ChampionName(int final_node) {
  if (final_node < 0) return {};
  const BracketNode& f = Tnmt_Nodes()[final_node];
  const int t = Tnmt_FindTeam(Tnmt_TeamCount(), f.school, f.prefecture);
  if (t < 0) return {};
  const char* name = Tnmt_Teams()[t].name;
  return std::string(name, strnlen(name, sizeof Tnmt_Teams()[t].name));
}

// Replaces only the first "%s" by plain concatenation, so percent signs inside a team name are not
// interpreted. A text without the mark comes back unchanged.
std::string WithName(const std::string& format_sj, const std::string& name) {
  const std::size_t at = format_sj.find("%s");
  if (at == std::string::npos) return format_sj;
  return format_sj.substr(0, at) + name + format_sj.substr(at + 2);
}

// The two finalists (the nodes of depth 1, in table order).
int Finalists(int out_nodes[2]) {
  // The search stops at two, and fewer may be found. Entries beyond the returned count are left as
  // the caller set them, so callers loop up to the count.
  int found = 0;
  for (int i = 0; i < Tnmt_NodeCount() && found < 2; ++i) {
    if (Tnmt_Nodes()[i].depth == 1) out_nodes[found++] = i;
  }
  return found;
}

// Plays every round of the bracket now in the tables. The first argument rises from 2 to depth +
// 1: with depth 3 the calls get 2, 3 and 4. The loop body runs at least once, even for depth 0.
void PlayBracketThrough() {
  const TournamentInfo& info = Game_State().tournament_info;
  int rounds = info.depth;
  for (;;) {
    Tnmt_PlayDueMatches(info.depth - rounds + 2, 1);
    if (rounds - 1 <= 0) break;
    --rounds;
  }
}

}  // namespace

// Copies the 16-bit value at byte 93 of each player over the one at byte 95. The count is capped
// at the team array's size.
void Tnmt_RestoreOwnStamina() {
  GameState& g = Game_State();
  const int count = std::min(School_PlayerCount(g.school), TEAM_PLAYERS);
  for (int i = 0; i < count; ++i) Rec_SetU16(g.team[i], 95, Rec_U16(g.team[i], 93));
}

// Bytes 944 to 953 hold the yearly results of code 14 and bytes 954 to 963 those of code 11, so
// one loop over 20 bytes covers both. The marks 2, 3 and 4 written by Tnmt_SettleFinal all count.
int Tnmt_CountNationalResults() {
  int n = 0;
  for (int y = 0; y < 20; ++y) n += Rec_U8(Own(), 944 + y) > 1;
  return n;
}

void Tnmt_CheckOwnBattingRecords() {
  GameState& g = Game_State();
  const int count = std::min(School_PlayerCount(g.school), TEAM_PLAYERS);
  for (int i = 0; i < count; ++i) {
    // Only the top five bits of this word are tested: a value below 2048 shifts to zero and the
    // player is skipped.
    if ((Rec_U16(g.team[i], 5) >> 11) == 0) continue;
    for (int category = 0; category < 3; ++category) Kiroku_CheckBattingAverage(g.team[i], g.school, category);
  }
}

TnmtAnnouncement Tnmt_SettleFinal(int code) {
  TournamentInfo& info = Game_State().tournament_info;
  // Marks the tournament as settled. Tnmt_PlayDay settles on 0 and skips days on -1, so without
  // this the final would be settled again.
  info.rounds_left = -1;
  const int final_node = Tnmt_FinalNode();
  const std::string name = ChampionName(final_node);
  // Band and national count are taken before any reward is written, so today's raise and today's
  // result do not influence their own amounts.
  const int band = ReputationBand();
  const int n = Tnmt_CountNationalResults();
  const int year = static_cast<int>(DateWord_Year(Sys().date));
  const BracketNode* f = final_node >= 0 ? &Tnmt_Nodes()[final_node] : nullptr;
  const bool own_champion = f && ResultsIsOwn(f->prefecture, f->school);
  const std::string champion_text = WithName("%sが優勝を決めました！"_sj, name);
  // The plain champion text is the default; the cases below replace the text or the reply only
  // where they have something else to say.
  TnmtAnnouncement a{champion_text, 10};
  // Reputation raises by band; most of them grow with the national record.
  auto raise_by_band = [&](int b0, int b1, int b2, int b3) {
    // Band 0 often gets a flat amount while the others are multiplied by n. With amounts 80, 65 *
    // n, 50 * n, 40 * n and n = 3, band 2 gains 150; with n = 0 bands 1 to 3 gain nothing.
    const int per_band[4] = {b0, b1, b2, b3};
    RaiseReputation(per_band[band]);
  };

  switch (code) {
    case 10: {
      // Cleared here, before the own prefecture's champion is entered. Tnmt_CloseTournament adds
      // the other prefectures later and must not clear it again.
      std::memset(&Game_State().taikai, 0, sizeof(TaikaiRecord));
      if (f) Tnmt_RecordEntrant(Game_State().taikai, f->prefecture, f->school, 0);
      if (own_champion) {
        Cal_MarkSummerNationalDays(Game_State().schedule);
        a.text = "監督！おめでとうございます！\n全国大会出場決定ですよ！"_sj;
        Rec_SetU8(Sys(), kResultsAdvances, 1);
        // The bit is added with OR so that qualifications already stored in the byte survive.
        Rec_SetU8(Sys(), kResultsQualified, Rec_U8(Sys(), kResultsQualified) | 8);
        raise_by_band(80, 65 * n, 50 * n, 40 * n);
        RaiseDirector(48, 45);
        RaiseDirector(50, 30);
        RaiseSchool43();
      } else {
        Rec_SetU8(Sys(), kResultsAdvances, 0);
        Rec_SetU16(Sys(), evt::kFarewellState, 1);
      }
      break;
    }
    case 11:
    case 14: {
      const bool summer = code == 11;
      // One byte per year, ten for each tournament: year 3 gives 957 in summer and 947 otherwise.
      // A year of 10 would run into the next block.
      const int result_at = (summer ? 954 : 944) + year;
      if (own_champion) {
        a.text = summer ? "監督！おめでとうございます！\n日本一ですよ！"_sj
                        : "監督！おめでとうございます！\n選抜大会を制しましたね！！\nこの調子で夏もがんばりましょうね！"_sj;
        Rec_SetU8(Sys(), kResultsAdvances, summer ? 0 : 1);
        Rec_SetU8(Own(), result_at, 4);
        Rec_SetU8(Own(), summer ? 79 : 78, static_cast<U8>(Rec_U8(Own(), summer ? 79 : 78) + 1));
        RaiseDirector(48, 65);
        RaiseDirector(50, 50);
        if (summer) Rec_SetU16(Sys(), evt::kFarewellState, 1);
        raise_by_band(50 * n, 50 * n, 40 * n, 30 * n);
        RaiseSchool43();
      } else {
        Rec_SetU8(Sys(), kResultsAdvances, 0);
        if (summer) Rec_SetU16(Sys(), evt::kFarewellState, 1);
        if (OwnSchoolRun().best_depth == 1) {
          Rec_SetU8(Own(), result_at, 3);
          RaiseDirector(48, 35);
        } else {
          Rec_SetU8(Own(), result_at, 2);
        }
      }
      const OwnRun run = OwnSchoolRun();
      if (summer) {
        // Counted whatever the result, unlike bytes 78 and 79 above, which grow only for the
        // champion.
        Rec_SetU8(Own(), 77, static_cast<U8>(Rec_U8(Own(), 77) + 1));
        Rec_SetU8(Own(), 974 + year, static_cast<U8>(run.nodes));
        Rec_SetU16(Sys(), kResultsExportOffer, 1);
        a.reply = REPLY_OFFER_EXPORT;
      } else {
        Rec_SetU8(Own(), 76, static_cast<U8>(Rec_U8(Own(), 76) + 1));
        CopyRivalMemory();
        Rec_SetU8(Own(), 964 + year, static_cast<U8>(run.nodes));
        Rec_SetI32(Sys(), kResultsInvitationalOver, 1);
      }
      break;
    }
    case 12: {
      // The school newspaper reports the champion of the own prefecture.
      Sys().qualifier_champion = f ? static_cast<U8>(f->school) : 255;
      std::memset(&Game_State().taikai, 0, sizeof(TaikaiRecord));
      int finalists[2] = {-1, -1};
      const int count = Finalists(finalists);
      bool own_finalist = false;
      // Both finalists are entered, numbered 1 and 2 by their order in the table and not by who
      // won. Reaching the final is therefore enough to qualify.
      for (int k = 0; k < count; ++k) {
        const BracketNode& node = Tnmt_Nodes()[finalists[k]];
        Tnmt_RecordEntrant(Game_State().taikai, node.prefecture, node.school, k + 1);
        own_finalist = own_finalist || ResultsIsOwn(node.prefecture, node.school);
      }
      if (own_finalist) {
        Cal_MarkAutumnRegionalDays(Game_State().schedule);
        a.text =
            "監督！おめでとうございます！\nこれで地方予選突破しましたね！！\n地区大会もこの調子で乗り越えましょうね！"_sj;
        Rec_SetU8(Sys(), kResultsAdvances, 1);
        Rec_SetU8(Sys(), kResultsQualified, Rec_U8(Sys(), kResultsQualified) | 1);
        const int raise = band == 0 ? 30 : band == 1 ? Rand_Range(25, 29) : band == 2 ? Rand_Range(15, 25)
                                                                                       : Rand_Range(15, 20);
        RaiseReputation(raise);
      } else {
        Rec_SetU8(Sys(), kResultsAdvances, 0);
        // Without a place in the final the four values are reset to -1 instead of being copied
        // from the candidates.
        for (int offset : kResultsRivalMemory) Rec_SetI32(Sys(), offset, -1);
      }
      break;
    }
    case 13: {
      Sys().regional_champion_prefecture = f ? static_cast<U8>(f->prefecture) : 255;
      Sys().regional_champion_school = f ? static_cast<U8>(f->school) : 255;
      const int own_pref = Own().prefecture;
      // The ranking has to precede Tnmt_RecordEntrant below, which gets only a region and -1 for
      // the school; Tnmt_PlayOtherRegionals keeps the same order.
      Tnmt_RankRegionBest(own_pref < PREFECTURES ? RegionOfPrefecture[own_pref] : 0);
      TaikaiRecord& candidates = InvitationalCandidates();
      std::memset(&candidates, 0, sizeof candidates);
      Tnmt_RecordEntrant(candidates, own_pref < PREFECTURES ? RegionOfPrefecture[own_pref] : 0, -1, 3);
      // Selection is read from the recorded entries and not from the final, so the own school can
      // be chosen without being champion; the text then names the winner.
      bool chosen = false;
      for (int e = 0; e < TAIKAI_ENTRIES; ++e) {
        chosen = chosen || ResultsIsOwn(candidates.prefecture[e], candidates.school[e]);
      }
      if (chosen) {
        a.text = own_champion
                     ? "監督！おめでとうございます！\n地区大会も突破ですね！！\n間違いなく選抜には選ばれますよね！"_sj
                     : WithName("%sが優勝を決めました！\nきっと私達も選抜に選ばれますよね！"_sj, name);
        raise_by_band(80, 65 * n, 50 * n, 40 * n);
        Rec_SetU8(Sys(), kResultsAdvances, 1);
        Rec_SetU8(Sys(), kResultsQualified, Rec_U8(Sys(), kResultsQualified) | 2);
        RaiseDirector(48, 45);
      } else {
        Rec_SetU8(Sys(), kResultsAdvances, 0);
      }
      CopyRivalMemory();
      break;
    }
    default:
      break;
  }
  // Runs for every code, after the rewards are written.
  Tnmt_RestoreOwnStamina();
  Tnmt_CheckOwnBattingRecords();
  return a;
}

// Reads the school's saved file, or makes up a whole school if that fails, then brings it up to
// date and saves it. Stage 1, used after the autumn qualifiers, also drops the graduating year.
int Tnmt_UpdateRepresentativeFile(int prefecture, int school_number, int stage) {
  auto slot = std::make_unique<MatchTeamSlot>();  // value-initialised: all zero
  SchoolRecord& school = slot->school;
  char name[16];
  const bool read = Save_MakeSchoolFileName(name, sizeof name, prefecture, school_number) == 0 &&
                    Save_ReadSchoolFile(DATA_FOLDER_GAME, name, nullptr, nullptr, &school, &slot->director,
                                        slot->managers.data(), slot->team.data()) == 0;
  if (!read) {
    // A failed read may have filled part of the slot, so it is zeroed before generation starts.
    std::memset(slot.get(), 0, sizeof(MatchTeamSlot));
    // Numbers outside the school table are not looked up; the record then stays all zero.
    if (prefecture >= 0 && prefecture < PREFECTURES && school_number >= 0 && school_number < SCHOOLS_PER_PREFECTURE) {
      school = Game_State().school_db[prefecture][school_number];
    }
    school.teacher1_family_row = static_cast<U16>(Rand_Range(0, 2000));
    school.teacher1_given_row = static_cast<U16>(Rand_Range(0, 1023));
    // The director comes first because the players and managers are generated from his record.
    Gen_GenerateDirector(1, school.strength, 0, slot->director, school);
    Gen_GeneratePlayers(kGenWholeTeam, school.founding, 1, slot->team.data(), school, slot->director);
    Gen_GenerateManagers(0, school.manager_count, school, slot->director, slot->managers.data());
    Gen_GeneratePlayers(kGenIntake, school.founding, 1, slot->team.data(), school, slot->director);
    // One to three further managers, but no more than the free places: with one place left, a roll
    // of 3 gives 1.
    const int more = std::min(Rand_Range(1, 3), std::max(0, SCHOOL_MANAGERS - school.manager_count));
    Gen_GenerateManagers(1, more, school, slot->director, slot->managers.data());
  }
  Train_SimulateSeasonGrowth(slot->team, school, 0);
  // Must come before the lineup, statistics and strength below, so that they are worked out from
  // the players who remain.
  if (stage == 1) Team_RemoveGraduatingYear(school, slot->team.data());
  Lineup_AutoSelectMembers(slot->team.data(), school, slot->director);
  Guide_GenerateEntrantStats(school, slot->team.data(), stage == 1 ? 32 : 49);
  Team_RateStrength(school, slot->team.data(), slot->director, 0, 1);
  Guide_RollSchoolComments(school);
  // The representative takes part this year: its file must outlive the
  // yearly clean-up while it is in use.
  Rec_SetU8(school, 2, 1);
  Rec_SetU8(school, 1037, 0);
  return Save_UpdateSchoolFile(1, DATA_FOLDER_GAME, nullptr, &school, sizeof(SchoolRecord), &slot->director,
                               sizeof(DirectorRecord), slot->managers.data(), sizeof(ManagerTable),
                               slot->team.data(), sizeof(TeamBlock), 1);
}

namespace {

// Plays each other prefecture's qualifier and hands it to the callback, which must take its
// results at once because the next pass resets the tables. The own prefecture is left out, as
// Tnmt_SettleFinal has already recorded it. A bracket that cannot be built is passed over without
// an entrant.
template <class EachBracket>
void ForOtherPrefectures(EachBracket each) {
  NameListCache names;  // the representatives made anew read the name lists once
  TournamentInfo& info = Game_State().tournament_info;
  // rounds_left belongs to the own tournament, where -1 means settled; it is put back after the
  // loop so that the borrowed brackets leave no trace in it.
  const int kept_rounds = info.rounds_left;
  const int own = Sys().prefecture;
  for (int p = 0; p < PREFECTURES; ++p) {
    if (p == own) continue;
    Tnmt_ResetForPrefecture(p);
    if (Tnmt_BuildBracket(p, 1, TNMT_KIND_QUALIFIER) != 0) continue;
    PlayBracketThrough();
    each(p);
  }
  info.rounds_left = kept_rounds;
}

}  // namespace

void Tnmt_PlayOtherSummerQualifiers() {
  ForOtherPrefectures([](int p) {
    const int f = Tnmt_FinalNode();
    if (f < 0) return;
    const BracketNode& node = Tnmt_Nodes()[f];
    // The summer qualifier sends one school per prefecture, entered at position 0; the autumn one
    // sends two, at 1 and 2.
    Tnmt_RecordEntrant(Game_State().taikai, p, node.school, 0);
    Tnmt_UpdateRepresentativeFile(p, node.school, 0);
  });
}

void Tnmt_PlayOtherAutumnQualifiers() {
  ForOtherPrefectures([](int p) {
    int finalists[2] = {-1, -1};
    const int count = Finalists(finalists);
    int schools[2] = {-1, -1};
    for (int k = 0; k < count; ++k) schools[k] = Tnmt_Nodes()[finalists[k]].school;
    for (int k = 0; k < count; ++k) {
      Tnmt_RecordEntrant(Game_State().taikai, p, schools[k], k + 1);
      Tnmt_UpdateRepresentativeFile(p, schools[k], 1);
    }
  });
}

void Tnmt_PlayOtherRegionals() {
  TournamentInfo& info = Game_State().tournament_info;
  const int kept_rounds = info.rounds_left;
  const int own_pref = Own().prefecture;
  // With a prefecture outside the table this is -1, which matches no region, so none is skipped.
  const int own_region = own_pref < PREFECTURES ? RegionOfPrefecture[own_pref] : -1;
  for (int r = 0; r < REGIONS; ++r) {
    if (r == own_region) continue;
    // Two teams per prefecture, matching the two finalists the autumn qualifiers record: a region
    // of six prefectures gets room for 12.
    Tnmt_ResetTables(2 * RegionPrefectureCount[r]);
    if (Tnmt_BuildBracket(own_pref, 0, TNMT_KIND_REGIONAL0 + r) != 0) continue;
    PlayBracketThrough();
    Tnmt_RankRegionBest(r);
    // Adds to the candidates that already hold the own region from Tnmt_SettleFinal, so the record
    // is not cleared here.
    Tnmt_RecordEntrant(InvitationalCandidates(), r, -1, 3);
  }
  info.rounds_left = kept_rounds;
}

void Tnmt_CloseTournament(int code) {
  // Withdrawn for every code; only code 10 can set it again.
  Rec_SetU8(Sys(), kCampOffer, 0);
  switch (code) {
    case 10:
      Tnmt_PlayOtherSummerQualifiers();
      Guide_SurveyEntrants();
      // The offer needs both a school that does not go on and a year below 9. In year 9 the other
      // branch runs even when the school is out.
      if (Rec_U8(Sys(), kResultsAdvances) == 0 && DateWord_Year(Sys().date) < 9) {
        Rec_SetU8(Sys(), kCampOffer, 1);
      } else {
        Rec_SetI32(Sys(), kResultsNationalFlag, 1);
        Guide_RollSchoolComments(Own());
      }
      break;
    case 11:
    case 14:
      Rec_SetI32(Sys(), kResultsNationalFlag, 0);
      break;
    case 12:
      Tnmt_PlayOtherAutumnQualifiers();
      break;
    case 13:
      Tnmt_PlayOtherRegionals();
      // Copied only now, when the own region and all the others have been entered, and before the
      // survey of the entrants.
      Game_State().taikai = InvitationalCandidates();
      Guide_SurveyEntrants();
      break;
    default:
      break;
  }
  // Clears the two lowest bits and sets the lowest, leaving the rest: 0x07 becomes 0x05.
  Sys().mode_flags = static_cast<U8>((Sys().mode_flags & ~0x03) | 1);
  // Lets Tnmt_PlayDay announce the skipping again at the next tournament.
  TnmtSkipping = 0;
  Rec_SetU8(Sys(), kEnded, 1);
}
