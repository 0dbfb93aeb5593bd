// The career report page: the ending's rating and year pages as one HTML
// document (Shift_JIS bytes), written into the game folder's "html". Plain
// code over the records; the screen writes the file.
#pragma once

#include <span>
#include <string>

#include "data/school.h"
#include "screens/ending/career.h"
#include "data/ending_plate.h"

// One year's results from the school's history (year index 0..9).
struct EndingYear {
  unsigned games = 0, wins = 0, losses = 0, draws = 0;
  unsigned batting = 0;   // thousandths
  unsigned home_runs = 0;
  unsigned steals = 0;
  unsigned era = 0;       // hundredths
  unsigned strike_outs = 0;
  unsigned spring = 0, summer = 0;  // 0, 1 not entered; 2 entered; 3 runner-up; 4 champion
};
EndingYear Ending_ReadYear(const SchoolRecord& school, int year);

// The texts the year page and the report share (CP932).
std::string Ending_GamesText(unsigned games, unsigned wins, unsigned losses, unsigned draws);
std::string Ending_BattingText(unsigned thousandths);  // "1.00", ".000", ".087"
std::string Ending_EraText(unsigned hundredths);       // "3.05"
// "未出場", "出場", "準優勝", "優勝".
const char* Ending_ResultText(unsigned result);

// The year pictures, by year ("se01" ...), and the rating's images.
const char* Ending_YearPicture(int year);
std::string Ending_RatingPicture(int rating);  // "img/ed_ct03.jpg"
std::string Ending_RatingLetter(int rating);   // "img/alph/ed_c.jpg"

struct EndingReportInput {
  const SchoolRecord* school = nullptr;
  const DirectorRecord* director = nullptr;
  const CareerRecord* pages[kEndingPages] = {};  // each up to an entry with index 255
  int rating = 6;
  std::string verdict_page;  // the verdict's page form
};
std::string Ending_BuildReport(const EndingReportInput& in);

// "ending-7-9--14-5.html" for 9 July at 14:05.
std::string Ending_ReportFileName(int month, int day, int hour, int minute);

