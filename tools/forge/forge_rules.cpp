#include "tools/forge/forge_rules.h"

#include <algorithm>

namespace forge {

const std::array<PrefectureRule, kPrefectures> kPrefectureRules = {{
    {"北北海道", 0, 1, 95},  {"南北海道", 0, 1, 110}, {"青森", 1, 3, 62},     {"岩手", 1, 3, 68},
    {"宮城", 1, 3, 72},      {"秋田", 1, 3, 48},      {"山形", 1, 3, 50},     {"福島", 1, 3, 86},
    {"茨城", 2, 3, 104},     {"栃木", 2, 3, 62},      {"群馬", 2, 3, 66},     {"埼玉", 2, 3, 160},
    {"千葉", 2, 3, 170},     {"東東京", 3, 0, 138},   {"西東京", 3, 0, 132},  {"神奈川", 2, 3, 186},
    {"新潟", 4, 3, 88},      {"富山", 4, 3, 44},      {"石川", 4, 3, 48},     {"福井", 4, 3, 40},
    {"山梨", 2, 3, 40},      {"長野", 4, 3, 86},      {"岐阜", 5, 3, 68},     {"静岡", 5, 3, 112},
    {"愛知", 5, 3, 182},     {"三重", 5, 3, 62},      {"滋賀", 6, 3, 52},     {"京都", 6, 2, 76},
    {"大阪", 6, 2, 178},     {"兵庫", 6, 3, 160},     {"奈良", 6, 3, 40},     {"和歌山", 6, 3, 40},
    {"鳥取", 7, 3, 40},      {"島根", 7, 3, 40},      {"岡山", 7, 3, 60},     {"広島", 7, 3, 90},
    {"山口", 7, 3, 58},      {"徳島", 8, 3, 40},      {"香川", 8, 3, 40},     {"愛媛", 8, 3, 58},
    {"高知", 8, 3, 40},      {"福岡", 9, 3, 134},     {"佐賀", 9, 3, 40},     {"長崎", 9, 3, 56},
    {"熊本", 9, 3, 62},      {"大分", 9, 3, 46},      {"宮崎", 9, 3, 48},     {"鹿児島", 9, 3, 74},
    {"沖縄", 9, 3, 64},
}};

int PowerhouseCount(int schools) {
  const int wanted = 2 + (schools >= 60 ? 1 : 0) + (schools >= 120 ? 1 : 0);
  return std::min(wanted, schools);
}

int MiddlingCount(int schools) {
  const int left = schools - PowerhouseCount(schools);
  return std::min(left, std::max(1, (schools + 2) / 5));
}

// The weak schools (0..2) all sit at grade 4 (their pitching at 5, their
// batting and fielding at 3) and the middling ones (3, 4) at grades 3..4
// (their fielding at 5..6). Within the weak schools, who are three in four
// of a prefecture's, every difference of a grade made more matches between
// them end by the run margin, and the prefectures of a few dozen schools
// drew lopsided fields; their weaker pitching gives the runs those
// matches lacked. The middling schools' fielding makes the errors of a
// prefecture's matches, and brings them nearer the weak schools they meet
// most. Wider ranges made a third of the matches between two weak schools,
// and more than half of those between a middling and a weak one, end by
// the run margin.
const std::array<StrengthRule, 7> kStrengthRules = {{
    {4, 4, 0, 150, 9, 13, 0, 3, 30, 150, 1, -1, -1, 0, -1},
    {4, 4, 60, 240, 9, 14, 0, 3, 40, 200, 1, -1, -1, 0, -1},
    {4, 4, 150, 330, 10, 15, 1, 4, 50, 250, 1, -1, -1, 0, -1},
    {3, 4, 280, 500, 11, 17, 1, 4, 80, 400, 0, 0, 0, 0, 2},
    {3, 4, 400, 650, 12, 18, 2, 5, 120, 600, 0, 0, 0, 0, 2},
    {1, 2, 600, 850, 14, 20, 3, 6, 300, 1500, 5, 2, 2, 5, 2},
    {0, 1, 780, 990, 15, 20, 3, 6, 600, 3000, 6, 2, 2, 6, 1},
}};

const std::array<std::uint8_t, 27> kPracticeUnlocks = {0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1,
                                                        1, 1, 0, 1, 0, 1, 1, 0, 1, 1, 1, 1, 1};

// Records in book order: home runs, hits, doubles, triples, runs batted in,
// strike-outs as a batter, stolen bases, sacrifice bunts, strike-outs
// pitched, walks and hit batsmen allowed.
const std::array<std::array<RecordRange, kCountingRecords>, 3> kRecordRanges = {{
    {{{3, 5, 2, 3},
      {12, 15, 9, 11},
      {4, 6, 3, 4},
      {2, 3, 2, 3},
      {10, 13, 7, 9},
      {7, 9, 5, 7},
      {5, 7, 3, 5},
      {5, 7, 3, 5},
      {45, 60, 32, 45},
      {18, 25, 12, 18}}},
    {{{4, 6, 3, 4},
      {15, 19, 11, 13},
      {5, 7, 3, 5},
      {3, 4, 2, 3},
      {12, 16, 8, 11},
      {8, 11, 6, 8},
      {6, 8, 4, 6},
      {6, 8, 4, 6},
      {55, 75, 40, 55},
      {24, 32, 16, 22}}},
    {{{1, 2, 4, 8},
      {4, 7, 18, 28},
      {1, 3, 5, 9},
      {1, 2, 2, 5},
      {3, 6, 12, 20},
      {3, 5, 8, 14},
      {2, 4, 6, 12},
      {2, 4, 5, 10},
      {15, 30, 50, 90},
      {8, 14, 20, 35}}},
}};

const std::array<RecordRange, 3> kAverageRanges = {{
    {500, 640, 0, 0},
    {520, 680, 0, 0},
    {450, 600, 0, 0},
}};

}  // namespace forge
