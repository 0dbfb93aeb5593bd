// The school newspaper's page, composed as data: from the date, the system
// record (flags, the autumn champions, NewsWord), the own school's record,
// the day marks of the school year and the Senryu frame, the page kind K,
// the article number N, the four dated numbers and the list of pictures to
// draw in order. The window (newspaper.h) draws the list.
#pragma once

#include <cstdint>
#include <vector>

#include "data/records.h"
#include "data/school.h"
#include "data/system.h"

// The 42 pictures of the page, in their load order ("newspaper\<name>.v12").
enum NewsPicture : int {
  NWS_BSE1A = 0,
  NWS_BSE1B = 1,
  NWS_BSE2A = 2,
  NWS_BSE2B = 3,
  NWS_SEFT = 4,
  NWS_SEMK = 5,
  NWS_TOP1 = 6,
  NWS_PIC6 = 7,
  NWS_PIC7 = 8,
  NWS_PIC1 = 9,
  NWS_PIC3 = 10,
  NWS_PIC2 = 11,
  NWS_PIC4B = 12,
  NWS_PIC4A = 13,
  NWS_PIC5 = 14,
  NWS_CNT1A = 15,
  NWS_CNT1B = 16,
  NWS_CNT1C = 17,
  NWS_FCE1 = 18,
  NWS_FCE2 = 19,
  NWS_FCE3 = 20,
  NWS_NUM = 21,
  NWS_CNT2 = 22,
  NWS_CNT3 = 23,
  NWS_CNT4A = 24,  // Nwscnt4a..e: 24 + K
  NWS_CNT5A = 29,  // Nwscnt5a..e: 29 + K
  NWS_CNT6A = 34,  // Nwscnt6a..e: 34 + K
  NWS_SENRYU = 39,
  NWS_CNT7 = 40,
  NWS_TOP2 = 41,
  NEWS_PICTURES = 42,
};

// The file names of the 42 pictures, by index, and of the base page.
extern const char* const kNewsPictureNames[NEWS_PICTURES];
constexpr char NEWS_BASE_PICTURE[] = "newspaper\\Nwsbase.v12";

// Page kinds.
constexpr int NEWS_KIND_SPRING = 0;   // March to May
constexpr int NEWS_KIND_SUMMER = 1;   // June to August
constexpr int NEWS_KIND_AUTUMN = 2;   // September to November
constexpr int NEWS_KIND_WINTER = 3;   // December to February
constexpr int NEWS_KIND_ARTICLE = 4;  // a special issue: article N
constexpr int NEWS_KINDS = 5;
constexpr int NEWS_SENRYU_FRAMES = 32;

// The fields of NewsWord.
struct NewsWordFields {
  int a0, a1, a5, a8, a11, a12, a15, a18, a22;
};
NewsWordFields News_Fields(std::uint32_t word);

struct NewsDraw {
  int picture;  // NewsPicture
  int frame;
  int x, y;
};

struct NewsPage {
  int kind = 0;
  int article = -1;  // N for kind 4, else -1
  bool dated = false;  // the page carries the dated event's four numbers
  int numbers[4] = {};  // month, start day, month, end day
  std::vector<NewsDraw> draws;
};

// The page for today (the system record's date), or -1 when June to August
// carry a summer result above 4. marks are the 365 DayMarks of the school
// year; senryu is the Senryu frame R (0..31).
int Newspaper_Compose(const SystemRecord& sys, const SchoolRecord& own, const ScheduleRecord& schedule, int senryu,
                      NewsPage* page);
