#include "season/calendar/budget.h"

#include <cstdint>

namespace {

// The first row whose limit lies above the reputation gives the share.
struct ReputationRow {
  int below;
  int grant;
};
constexpr ReputationRow kReputationGrant[] = {{100, 50}, {240, 70}, {400, 90}, {600, 110},
                                              {760, 140}, {900, 190}, {1000, 250}};

// The school year's counters (reset on April 1) and last year's results of
// the spring invitational and the summer national championship.
constexpr int kWins = 86;
constexpr int kLosses = 88;
constexpr int kNationalWins = 102;
constexpr int kSpringResult = 944;
constexpr int kSummerResult = 954;

}  // namespace

int Budget_Grant(const SchoolRecord& school, DateWord date) {
  const int reputation = static_cast<std::int16_t>(school.reputation);
  int total = 0;
  for (const ReputationRow& row : kReputationGrant) {
    if (reputation < row.below) {
      total = row.grant;
      break;
    }
  }
  const int year = static_cast<int>(DateWord_Year(date));
  if (year != 0) {
    if (Rec_U8(school, kSpringResult + year - 1) != 0) total += 100;
    if (Rec_U8(school, kSummerResult + year - 1) != 0) total += 130;
  }
  total += Rec_U16(school, kWins) / 10 + Rec_U16(school, kLosses) * 3 / 10 + Rec_U16(school, kNationalWins) * 3;
  return total;
}

void Budget_AddGrant(SchoolRecord& school, int grant) {
  const auto sum = static_cast<std::uint16_t>(school.budget + grant);
  school.budget = sum >= 10000 ? static_cast<U16>(BUDGET_MAX) : sum;
}

int Budget_TextTier(int grant) {
  if (grant < 99) return 0;
  if (grant < 134) return 1;
  if (grant < 179) return 2;
  return 3;
}
