/*
 * Builds the ending's year pages from the alumni table and rates the director from the school's
 * totals. Ending_BuildPage picks one page's alumni and runs three steps on each: the course is
 * moved on and the stages left behind are noted, a status line is drawn and its number kept in
 * variant, and the closing text is chosen from course, stages and variant. The steps share the
 * CareerRecord and must run in that order. For the director, a summary gives a score, the score a
 * rating, and the rating the verdict text.
 */
#include "screens/ending/career.h"

#include <algorithm>
#include <cstring>

#include "media/random.h"
#include "platform/cp932.h"

namespace {

constexpr int kLastPage = kEndingPages - 1;  // the seniors who graduate at the ending

// Cuts a text to at most 511 bytes at a character boundary.
std::string Bounded(std::string text) {
  // Walks whole characters so that a two-byte one is never split: with 510 bytes taken, a two-byte
  // character would make 512 and is left out. A lone lead byte at the end can push end past the
  // size, hence the min below.
  std::size_t end = 0;
  while (end < text.size()) {
    const std::size_t step = cp932::IsLeadByte(static_cast<unsigned char>(text[end])) ? 2 : 1;
    if (end + step > kEndingTextBytes - 1) break;
    end += step;
  }
  text.resize(std::min(end, text.size()));
  return text;
}

const char* Pick(std::span<const char* const> list) {
  // An empty list uses no random draw, which matters to scripted draws.
  if (list.empty()) return "";
  return list[static_cast<std::size_t>(Rand_Range(0, static_cast<int>(list.size()) - 1))];
}

void LeaveCourse(CareerRecord& r, std::uint8_t next) {
  // The old course goes into the first free slot, so stages stays in order of time. With all slots
  // full it would be dropped.
  for (std::uint8_t& slot : r.stages) {
    if (slot == kNoStage) {
      slot = r.course;
      break;
    }
  }
  r.course = next;
}

// The story index of the course before the last change: America, a job, no steady job.
int BeforeIndex(std::uint8_t before) { return before == COURSE_AMERICA ? 0 : before == COURSE_EMPLOYED ? 1 : 2; }

bool HasSkill(const ObRecord& ob, int skill) {
  for (const auto& s : ob.skills)
    if (static_cast<std::int16_t>(s) == skill) return true;
  return false;
}

// Course 7's career: a draw 1..100 by bands, some with conditions; the
// band 36-50 and a failed condition draw again among five.
std::uint8_t DrawSpecialCareer(const ObRecord& ob) {
  constexpr int kFighterSkill = 48;
  const int d = Rand_Range(1, 100);
  std::uint8_t career = 0;
  if (d <= 10)
    career = CAREER_MISSING;
  else if (d <= 20)
    career = CAREER_REPORTER;
  else if (d <= 35)
    career = CAREER_STAFF;
  else if (d <= 50)
    career = 0;
  else if (d <= 60)
    career = ob.ranks[3] > 12 ? CAREER_POLITICIAN : 0;
  else if (d <= 70)
    career = ob.power > 9 && ob.ranks[1] > 9 ? CAREER_EXPLORER : 0;
  else if (d <= 80)
    career = ob.ranks[1] > 12 && HasSkill(ob, kFighterSkill) ? CAREER_FIGHTER : 0;
  else if (d <= 90)
    career = CAREER_VOLUNTEER;
  else
    career = CAREER_DEVELOPER;
  if (career != 0) return career;
  // These five careers carry no condition, so the second draw always gives a valid one.
  constexpr std::uint8_t kFallback[5] = {CAREER_MISSING, CAREER_REPORTER, CAREER_STAFF, CAREER_VOLUNTEER,
                                         CAREER_DEVELOPER};
  return kFallback[Rand_Range(1, 5) - 1];
}

}  // namespace

void Ending_EvolveCourse(CareerRecord& r, int page) {
  std::fill(std::begin(r.stages), std::end(r.stages), kNoStage);
  if (page == kLastPage) return;
  if (r.course == COURSE_AMERICA) {
    r.before_change = COURSE_AMERICA;
    const int d = Rand_Range(0, 99);
    if (d < 30)
      LeaveCourse(r, COURSE_MAJORS);
    else if (d < 70) {
    } else if (d < 80)
      LeaveCourse(r, COURSE_PROFESSIONAL);
    else if (d < 90)
      LeaveCourse(r, COURSE_NO_JOB);  // back from America without a steady job
    else
      LeaveCourse(r, COURSE_SPECIAL);
  }
  // The tests run on from one another, so one alumnus can change several times: America to
  // professional, then no steady job, then special leaves stages 6, 5. The two direct assignments
  // here bypass LeaveCourse, so the professional time is not recorded as a stage.
  if (r.course == COURSE_PRO_FOR_MAJORS && Rand_Range(0, 100) >= 10) r.course = COURSE_NO_JOB;
  if (r.course == COURSE_PROFESSIONAL && Rand_Range(0, 100) >= 10) r.course = COURSE_NO_JOB;
  if (r.course == COURSE_EMPLOYED) {
    r.before_change = COURSE_EMPLOYED;
    const int d = Rand_Range(0, 99);
    if (d >= 90)
      LeaveCourse(r, COURSE_SPECIAL);
    else if (d >= 80)
      LeaveCourse(r, COURSE_NO_JOB);
  }
  if (r.course == COURSE_NO_JOB) {
    r.before_change = COURSE_NO_JOB;
    if (Rand_Range(0, 99) >= 70) LeaveCourse(r, COURSE_SPECIAL);
  }
}

void Ending_PickStatus(CareerRecord& r, int page, const ObRecord& ob, const EndingTexts& texts) {
  if (page == kLastPage) {
    r.status = Sj("現在、在学中");
    return;
  }
  if (r.course == COURSE_SPECIAL) {
    r.variant = DrawSpecialCareer(ob);
    r.status = Bounded(Pick(texts.special_status[r.variant]));
    return;
  }
  const auto& list = texts.status[std::min<int>(r.course, kCourseCodes - 2)];
  // The number drawn is kept because Ending_ClosingBand later reads it, so that the closing
  // sentence fits the status line.
  r.variant = list.empty() ? 0 : static_cast<std::uint8_t>(Rand_Range(0, static_cast<int>(list.size()) - 1));
  r.status = list.empty() ? "" : Bounded(list[r.variant]);
}

// The limits refer to positions in each course's status list, so reordering those lines would pair
// them with the wrong closing sentences.
int Ending_ClosingBand(int course, int variant) {
  switch (course) {
    case COURSE_UNIVERSITY:
      return variant >= 8 ? 0 : 1;
    case COURSE_EMPLOYED:
      return variant <= 3 ? 2 : variant <= 6 ? 3 : 4;
    case COURSE_PROFESSIONAL:
      return 5;
    case COURSE_PRO_FOR_MAJORS:
      return 6;
    case COURSE_MAJORS:
      return 7;
    case COURSE_NO_JOB:
      return variant <= 3 ? 8 : 9;
    case COURSE_AMERICA:
      return 10;
    default:
      return -1;
  }
}

void Ending_ComposeCareer(CareerRecord& r, int page, const ObRecord& ob, const EndingTexts& texts) {
  if (page == kLastPage) {
    // The graduate's wish, by the course he means to take.
    constexpr int kWishGroup[kCourseCodes] = {0, 0, 1, 2, 3, 4, 4, 2};
    const int group = kWishGroup[std::min<int>(r.course, kCourseCodes - 1)];
    auto list = texts.wishes[group];
    constexpr std::size_t kPlainWishes = 8;
    // A first rank above 3 limits the undecided graduate to the first eight wishes; the others
    // draw from the whole list.
    if (group == 4 && ob.ranks[0] > 3) list = list.first(std::min(list.size(), kPlainWishes));
    r.career = Bounded(Pick(list));
    return;
  }
  const char* closing = "";
  if (r.course == COURSE_SPECIAL) {
    closing = Pick(texts.stories[std::min<int>(r.variant, 9)][BeforeIndex(r.before_change)]);
  } else {
    closing = Pick(texts.closing[Ending_ClosingBand(r.course, r.variant)]);
  }
  const std::uint8_t first = r.stages[0];
  const char* phrase = first == COURSE_AMERICA    ? texts.stage_phrase[0]
                       : first == COURSE_EMPLOYED ? texts.stage_phrase[1]
                       : first == COURSE_NO_JOB   ? texts.stage_phrase[2]
                                                  : nullptr;
  // Only the first stage left gives an opening phrase. It is dropped for variant 4, which for
  // course 7 never occurs because DrawSpecialCareer does not return that number.
  if (r.variant == 4 || phrase == nullptr)
    r.career = Bounded(closing);
  else
    r.career = Bounded(std::string(phrase) + closing);
}

int Ending_BuildPage(const ObTable& alumni, int year_field, int page, const EndingTexts& texts,
                     CareerRecord out[kEndingEntries]) {
  int n = 0;
  for (const ObRecord& ob : alumni) {
    if (ob.index == OB_EMPTY || n >= kEndingEntries) break;
    const int years = static_cast<std::int8_t>(ob.years_since_graduation);
    // With a year field of 10, someone who left 3 years ago is on page 6 and this year's graduates
    // are on page 9.
    if (year_field - 1 - years != page) continue;
    CareerRecord& r = out[n++];
    r = CareerRecord{};
    r.index = ob.index;
    // The copy length is the alumni record's field size, so the CareerRecord fields must be at
    // least as large.
    std::memcpy(r.family_name, ob.family_name, sizeof ob.family_name);
    std::memcpy(r.given_name, ob.given_name, sizeof ob.given_name);
    r.course = ob.path_code;
    Ending_EvolveCourse(r, page);
    Ending_PickStatus(r, page, ob, texts);
    Ending_ComposeCareer(r, page, ob, texts);
  }
  if (n < kEndingEntries) out[n] = CareerRecord{};
  return n;
}

// --- The director ---

namespace {

int Band(int value, std::initializer_list<std::pair<int, int>> floors_points, int otherwise) {
  // The first floor reached wins, so the floors must be listed from high to low.
  for (const auto& [floor, points] : floors_points)
    if (value >= floor) return points;
  return otherwise;
}

int StandingPoints(int v) {
  // Values outside 0 to 999 score 0 and not the -5 of the lowest band.
  if (v < 0 || v > 999) return 0;
  return Band(v, {{900, 10}, {760, 8}, {600, 5}, {400, 2}, {240, 0}, {100, -3}}, -5);
}

}  // namespace

DirectorRecordSummary Ending_SummaryOf(const SchoolRecord& school, const DirectorRecord& director) {
  DirectorRecordSummary s;
  s.national_titles = school.spring_titles + school.summer_titles;
  s.national_appearances = school.spring_appearances + school.summer_appearances;
  s.wins = school.total_wins;
  // Reads the low 16 bits as signed, so 0xFFFF becomes -1.
  s.reputation = static_cast<std::int16_t>(static_cast<std::uint16_t>(school.reputation));
  s.standing = static_cast<std::int16_t>(static_cast<std::uint16_t>(director.standing));
  constexpr int kFirstScoredItem = 16;
  // Entries are four bytes apart, so items 16 to 19 are read at offsets 64, 68, 72 and 76.
  for (int i = 0; i < 4; ++i) s.equipment[i] = school.results[4 * (kFirstScoredItem + i)] == 1;
  return s;
}

int Ending_ScoreDirector(const DirectorRecordSummary& s) {
  // The best possible sum is 10 + 10 + 5 + 10 + 10 + 25 = 70, so the top rating, from 66, allows a
  // loss of four points at most.
  int score = Band(s.national_titles, {{20, 10}, {15, 8}, {11, 6}, {8, 5}, {5, 3}, {1, 1}}, 0);
  score += Band(s.national_appearances, {{20, 10}, {15, 8}, {10, 5}, {5, 3}, {2, 0}, {1, -1}}, -5);
  score += Band(s.wins, {{300, 5}, {200, 4}, {100, 3}, {50, 2}, {1, 1}}, 0);
  score += StandingPoints(s.reputation) + StandingPoints(s.standing);
  constexpr int kEquipmentPoints[4] = {5, 5, 5, 10};
  for (int i = 0; i < 4; ++i) score += s.equipment[i] ? kEquipmentPoints[i] : 0;
  return score;
}

int Ending_RatingOfScore(int score) { return Band(score, {{66, 0}, {53, 1}, {36, 2}, {21, 3}, {11, 4}, {6, 5}}, 6); }

std::string Ending_VerdictScreen(const EndingTexts& texts, int rating) {
  std::string out;
  for (const char* sentence : texts.verdicts[std::clamp(rating, 0, 6)]) {
    if (!out.empty()) out += '\n';
    out += sentence;
  }
  return out;
}

std::string Ending_VerdictPage(const EndingTexts& texts, int rating) {
  std::string out;
  for (const char* sentence : texts.verdicts[std::clamp(rating, 0, 6)]) out += std::string(sentence) + "<br>";
  return out;
}
