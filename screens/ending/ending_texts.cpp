/*
 * Divides one flat table of lines into groups by course, career, wish, closing, story and verdict.
 * The groups are spans into the table, cut once on first use and then shared by all callers.
 * Positions and lengths are written out here, so adding or removing a line in the table means
 * adjusting the counts and every later start.
 */
#include "screens/ending/ending_texts.h"

#include "screens/ending/ending_texts.texts.h"

namespace {

std::span<const char* const> Run(int first, int count) {
  return std::span<const char* const>(kLineEndingTexts).subspan(static_cast<std::size_t>(first),
                                                               static_cast<std::size_t>(count));
}

EndingTexts Cut() {
  EndingTexts t;
  // Status lines by course; the professionals share the last six lines of
  // those aiming at the major leagues.
  t.status[COURSE_UNIVERSITY] = Run(0, 11);
  t.status[COURSE_EMPLOYED] = Run(11, 10);
  t.status[COURSE_PRO_FOR_MAJORS] = Run(21, 9);
  t.status[COURSE_PROFESSIONAL] = Run(24, 6);
  t.status[COURSE_MAJORS] = Run(30, 3);
  t.status[COURSE_NO_JOB] = Run(33, 7);
  t.status[COURSE_AMERICA] = Run(40, 3);
  constexpr SpecialCareer kCareers[8] = {CAREER_MISSING,  CAREER_REPORTER, CAREER_STAFF,     CAREER_POLITICIAN,
                                         CAREER_EXPLORER, CAREER_FIGHTER,  CAREER_VOLUNTEER, CAREER_DEVELOPER};
  // Eight careers of three lines fill 43..66, so the wishes start at 67.
  for (int k = 0; k < 8; ++k) t.special_status[kCareers[k]] = Run(43 + 3 * k, 3);
  constexpr int kWishes[5] = {5, 5, 5, 5, 10};
  // The lengths add up to 30, which takes the wishes to 96 and the closing lines to 97.
  for (int g = 0, at = 67; g < 5; at += kWishes[g++]) t.wishes[g] = Run(at, kWishes[g]);
  constexpr int kClosing[11] = {2, 3, 4, 3, 3, 5, 6, 7, 3, 3, 7};
  for (int b = 0, at = 97; b < 11; at += kClosing[b++]) t.closing[b] = Run(at, kClosing[b]);
  // Stories by career and by the course before the last change (America,
  // a job, no steady job).
  constexpr int kStories[8][3] = {{4, 4, 3}, {4, 4, 4}, {4, 4, 4}, {4, 3, 4},
                                  {5, 6, 5}, {4, 3, 3}, {3, 3, 3}, {3, 3, 3}};
  int at = 143;
  for (int k = 0; k < 8; ++k) {
    for (int before = 0; before < 3; ++before) {
      // The closing lines end at 142, and the 90 story lines fill 143..232, just before the three
      // stage phrases. The order of kCareers therefore fixes which story belongs to whom.
      t.stories[kCareers[k]][before] = Run(at, kStories[k][before]);
      at += kStories[k][before];
    }
  }
  for (int i = 0; i < 3; ++i) t.stage_phrase[i] = kLineEndingTexts[233 + i];
  constexpr int kVerdicts[7] = {5, 5, 4, 4, 5, 5, 6};
  at = 236;
  // The verdicts run from 236 to 269, with the group number being the rating 0..6.
  for (int r = 0; r < 7; at += kVerdicts[r++]) t.verdicts[r] = Run(at, kVerdicts[r]);
  return t;
}

}  // namespace

const EndingTexts& Ending_Texts() {
  static const EndingTexts texts = Cut();
  return texts;
}
