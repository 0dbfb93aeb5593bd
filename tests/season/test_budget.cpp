// The yearly budget grant: the reputation's share, last year's national
// tournaments, this year's record, the budget's ceiling and the text tier.
#include <gtest/gtest.h>

#include "season/calendar/budget.h"

namespace {

DateWord Year(int y) {
  DateWord d = 0;
  DateWord_SetYear(d, static_cast<unsigned>(y));
  DateWord_SetMonth(d, 3);
  DateWord_SetDay(d, 19);
  return d;
}

TEST(BudgetGrant, ReputationShares) {
  const struct {
    int reputation, grant;
  } cases[] = {{0, 50},    {99, 50},   {100, 70},  {239, 70},  {240, 90},  {599, 110}, {600, 140},
               {759, 140}, {760, 190}, {899, 190}, {900, 250}, {999, 250}, {1000, 0},  {-5, 50}};
  for (const auto& c : cases) {
    SchoolRecord school{};
    school.reputation = static_cast<U16>(c.reputation);
    EXPECT_EQ(Budget_Grant(school, Year(1)), c.grant) << c.reputation;
  }
}

TEST(BudgetGrant, LastYearsNationalTournamentsAndThisYearsRecord) {
  SchoolRecord school{};
  school.reputation = 50;
  Rec_SetU8(school, 944 + 2, 3);  // spring invitational runner-up in year 2
  Rec_SetU8(school, 954 + 2, 2);  // summer national in year 2
  EXPECT_EQ(Budget_Grant(school, Year(3)), 50 + 100 + 130);
  EXPECT_EQ(Budget_Grant(school, Year(4)), 50);
  // Year 0 has no year before, whatever the bytes hold.
  Rec_SetU8(school, 944, 4);
  Rec_SetU8(school, 954, 4);
  EXPECT_EQ(Budget_Grant(school, Year(0)), 50);
  // 9 wins and 4 losses: 9 / 10 + 12 / 10; national wins count three each.
  SchoolRecord record{};
  Rec_SetU16(record, 86, 9);
  Rec_SetU16(record, 88, 4);
  EXPECT_EQ(Budget_Grant(record, Year(0)), 50 + 0 + 1);
  Rec_SetU16(record, 102, 2);
  EXPECT_EQ(Budget_Grant(record, Year(0)), 50 + 1 + 6);
}

TEST(BudgetGrant, TheBudgetStopsAt9999) {
  const struct {
    int budget, grant, want;
  } cases[] = {{9950, 90, 9999}, {9900, 99, 9999}, {9900, 100, 9999}, {100, 250, 350}, {0, 0, 0}};
  for (const auto& c : cases) {
    SchoolRecord school{};
    school.budget = static_cast<U16>(c.budget);
    Budget_AddGrant(school, c.grant);
    EXPECT_EQ(school.budget, c.want) << c.budget << " + " << c.grant;
  }
}

TEST(BudgetGrant, TextTiers) {
  const struct {
    int total, tier;
  } cases[] = {{98, 0}, {99, 1}, {133, 1}, {134, 2}, {178, 2}, {179, 3}, {500, 3}, {50, 0}};
  for (const auto& c : cases) EXPECT_EQ(Budget_TextTier(c.total), c.tier) << c.total;
}

}  // namespace
