// The match records service: its bodies are the real scorebook and
// statistics.
#include "match/context.h"
#include "match/field/fielding.h"
#include "match/score/scorebook.h"
#include "match/score/stats.h"
#include "match/services.h"

// Connects the records service to the scorebook (Score_ functions) and the statistics (Stat_
// functions). Most members pass their arguments straight on; the others first turn an index into a
// player, pick the statistic or check a fielder's number. The service keeps nothing itself:
// whatever is booked goes through the MatchContext handed in.
void MatchRecords::MarkSpecial(MatchContext& m, int detail) { Score_MarkSpecial(m, detail); }
void MatchRecords::AddEarnedRuns(MatchContext& m, int pitcher) { Stat_AddEarnedRuns(m, pitcher); }
void MatchRecords::AddRunsAllowed(MatchContext& m, int pitcher) { Stat_AddRunsAllowed(m, pitcher); }
void MatchRecords::AddRunsScored(MatchContext& m, int player) { Stat_AddRunsScored(m, player); }
void MatchRecords::CloseBatterCell(MatchContext& m) { Score_CloseBatterCell(m); }
void MatchRecords::SetPlayCode(MatchContext& m, int hitType) { Score_SetPlayCode(m, hitType); }
void MatchRecords::SetRunnerCell(MatchContext& m, int fielderRow) { Score_SetRunnerCell(m, fielderRow); }
void MatchRecords::SetErrorCell(MatchContext& m, int fielderRow) { Score_SetErrorCell(m, fielderRow); }
void MatchRecords::SetDoublePlay(MatchContext& m) { Score_SetCode4(m); }
void MatchRecords::SetOut(MatchContext& m) { Score_SetCode5(m); }
void MatchRecords::ClearBatterCell(MatchContext& m) { Score_ClearCode(m); }
void MatchRecords::RecordPlateAppearance(MatchContext& m) { Score_RecordPlateAppearance(m); }
// An index outside the batter tallies books nothing, which also keeps the lineup lookup in range.
void MatchRecords::CountRunnerPutOut(MatchContext& m, int tallyIndex) {
  // The field play counts the runner's tally itself; this is his record.
  if (tallyIndex < 0 || tallyIndex >= kBatterTallyEntries) return;
  // The index is a lineup entry of the side at bat, but the statistic goes by player: if entry 3
  // holds player 12, player 12 is booked.
  Stat_AddCell40(m, m.side[Match_BattingSide(m)].lineup[tallyIndex].player);
}
void MatchRecords::AddStolenBases(MatchContext& m, int player) { Stat_AddStolenBases(m, player); }
void MatchRecords::AddCaughtStealing(MatchContext& m, int player) { Stat_AddCaughtStealing(m, player); }
void MatchRecords::AddOutsPitched(MatchContext& m, int pitcher) { Stat_AddOutsPitched(m, pitcher); }
void MatchRecords::AddGamesPlayed(MatchContext& m, int side, int player) {
  Stat_Add(m, side, player, STAT_GAMES_PLAYED);
}
void MatchRecords::AddGamesPitched(MatchContext& m, int side, int player) {
  Stat_Add(m, side, player, STAT_GAMES_PITCHED);
}
void MatchRecords::ChargeError(MatchContext& m, int fielder) {
  // Fielders are numbered 1 to 9; any other number charges nobody.
  if (fielder < 1 || fielder > 9) return;
  // Scorebook rows for fielders count from 0, so fielder 6 is passed as row 5, while the statistic
  // below takes the 6 unchanged.
  Score_SetRunnerCell(m, fielder - 1);
  Siai_CreditFielderStat(m, fielder);
}
