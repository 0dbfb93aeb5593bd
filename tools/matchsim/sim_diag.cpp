/*
 * Turns the counters gathered over the matches into a printable text, appended piece by piece to
 * one string. It runs from pitches by count and control, through plate appearances and the
 * batters' answers in and out of the zone, to the muffs. Shares go through a helper that accepts
 * an empty whole, and rates are divided by the number of team-games. Nothing is kept between calls
 * and the counters are only read.
 */
#include "tools/matchsim/sim_diag.h"

#include <cstdarg>
#include <cstdio>

namespace matchsim {
namespace {

// Each call adds at most 255 characters; vsnprintf cuts the rest, so longer text has to be split
// over several calls or appended directly.
void SimDiagLine(std::string& out, const char* format, ...) {
  char buffer[256];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  out += buffer;
}

// An empty whole gives 0.0 instead of a division by zero; 3 of 8 gives 37.5.
double Percent(std::int64_t part, std::int64_t whole) {
  return whole > 0 ? 100.0 * static_cast<double>(part) / static_cast<double>(whole) : 0.0;
}

}  // namespace

std::string Sim_DiagReport(const MatchDiagnostics& d, int teamGames) {
  std::string out;
  // Each match counts as two team-games, so 30 hit batters in 20 matches print as 1.50 at 40
  // team-games halved to 0.75 each.
  const double games = teamGames > 0 ? teamGames : 1;

  std::int64_t pitches = 0;
  for (const auto& row : d.pitches)
    for (std::int64_t n : row) pitches += n;
  SimDiagLine(out, "\ndiagnostics: %lld pitches\n", static_cast<long long>(pitches));
  SimDiagLine(out, "count   pitches  share  in zone\n");
  // The two percentages have different wholes: of 100 pitches, 25 at 0-0 with 10 in the zone print
  // 25.0% and 40.0%.
  for (int b = 0; b < 4; ++b)
    for (int s = 0; s < 3; ++s)
      SimDiagLine(out, "  %d-%d  %8lld  %5.1f%%  %5.1f%%\n", b, s, static_cast<long long>(d.pitches[b][s]),
                  Percent(d.pitches[b][s], pitches), Percent(d.inZone[b][s], d.pitches[b][s]));

  SimDiagLine(out, "control rating at the pitch: share (in zone)\n ");
  // Ratings without a pitch are skipped, and the last slot is marked "+" as it stands for that
  // rating and above.
  for (int c = 0; c < MatchDiagnostics::kControls; ++c)
    if (d.controlPitches[c] > 0)
      SimDiagLine(out, " %d%s: %.1f%% (%.0f%%)", c, c == MatchDiagnostics::kControls - 1 ? "+" : "",
                  Percent(d.controlPitches[c], pitches), Percent(d.controlInZone[c], d.controlPitches[c]));
  out += "\n";

  SimDiagLine(out, "plate appearances %lld, reaching three balls %.1f%%; hit by pitch %.2f per team-game\n",
              static_cast<long long>(d.plateAppearances), Percent(d.threeBalls, d.plateAppearances),
              static_cast<double>(d.hitByPitch) / games);

  static const char* const kContact[4] = {"missed", "foul", "ordinary", "solid"};
  for (int z = 0; z < 2; ++z) {
    // The five ways of answering form the whole, so their shares add up to 100% apart from
    // rounding. The contact shares further down are of the swings instead.
    const std::int64_t n = d.unlooked[z] + d.orderSwings[z] + d.read[z] + d.misread[z] + d.intentional[z];
    SimDiagLine(out, "%s: %lld answered, swung at %.1f%%\n", z ? "in the zone" : "out of the zone",
                static_cast<long long>(n), Percent(d.swings[z], n));
    SimDiagLine(
        out,
        "  taken without a look %.1f%%, swung on an order %.1f%%, read %.1f%%, not read %.1f%%, intentional %.1f%%\n",
        Percent(d.unlooked[z], n), Percent(d.orderSwings[z], n), Percent(d.read[z], n), Percent(d.misread[z], n),
        Percent(d.intentional[z], n));
    out += "  swings:";
    for (int c = 0; c < 4; ++c) SimDiagLine(out, " %s %.1f%%", kContact[c], Percent(d.contact[z][c], d.swings[z]));
    out += "\n";
  }

  static const char* const kClass[3] = {"fly", "line drive", "ground/bounced"};
  out += "muff draws of the first fielder to touch the ball: draws, muffs\n";
  for (int p = 0; p < 2; ++p)
    for (int t = 0; t < 3; ++t)
      SimDiagLine(out, "  %-12s %-15s %7lld %6lld (%.1f%%)\n", p ? "catch motion" : "running", kClass[t],
                  static_cast<long long>(d.muffDraws[p][t]), static_cast<long long>(d.muffs[p][t]),
                  Percent(d.muffs[p][t], d.muffDraws[p][t]));
  // The sum spans both fielder motions and all three ball classes, the same draws the table above
  // lists row by row.
  std::int64_t draws = 0;
  for (const auto& row : d.muffDraws)
    for (std::int64_t n : row) draws += n;
  SimDiagLine(out, "  by a fielder of defence value 0: %.1f%% of the draws\n", Percent(d.zeroDefenceDraws, draws));
  SimDiagLine(
      out,
      "  per team-game: charged on the fly %.2f, charged after a bounce %.2f (either wiped by a later out),\n"
      "  outfielder after a bounce not charged %.2f, on a rolling or still ball voided %.2f, in a catch motion %.2f\n",
      static_cast<double>(d.muffsChargedOnFly) / games, static_cast<double>(d.muffsChargedAfterBounce) / games,
      static_cast<double>(d.muffsOutfieldNotCharged) / games, static_cast<double>(d.muffsLoose) / games,
      static_cast<double>(d.muffsDeflected) / games);
  return out;
}

}  // namespace matchsim
