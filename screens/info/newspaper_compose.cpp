/*
 * Turns the date, the season's flags, the club's results and the bits of the news word into an
 * ordered list of pictures with frames and positions, without drawing anything itself.
 * Newspaper_Compose unpacks the word with News_Fields, fills a Composer, and lets Kind choose the
 * page kind and article first, because the other steps branch on them. The steps after it append
 * to page.draws, and as the list is painted in order, backgrounds go in before the pictures that
 * lie on them.
 */
#include "screens/info/newspaper_compose.h"

#include "season/calendar/calendar.h"

// The order has to match NewsPicture, and the code adds to the indices: the five files of each of
// the Nwscnt4, 5 and 6 runs must stay together in kind order. NWS_CNT5A + 2 is 31, which is
// Nwscnt5c, the autumn one.
const char* const kNewsPictureNames[NEWS_PICTURES] = {
    "newspaper\\Nwsbse1a.v12", "newspaper\\Nwsbse1b.v12", "newspaper\\Nwsbse2a.v12", "newspaper\\Nwsbse2b.v12",
    "newspaper\\Nwsseft.v12",  "newspaper\\Nwssemk.v12",  "newspaper\\Nwstop1.v12",  "newspaper\\Nwspic6.v12",
    "newspaper\\Nwspic7.v12",  "newspaper\\Nwspic1.v12",  "newspaper\\Nwspic3.v12",  "newspaper\\Nwspic2.v12",
    "newspaper\\Nwspic4b.v12", "newspaper\\Nwspic4a.v12", "newspaper\\Nwspic5.v12",  "newspaper\\Nwscnt1a.v12",
    "newspaper\\Nwscnt1b.v12", "newspaper\\Nwscnt1c.v12", "newspaper\\Nwsfce1.v12",  "newspaper\\Nwsfce2.v12",
    "newspaper\\Nwsfce3.v12",  "newspaper\\Nwsnum.v12",   "newspaper\\Nwscnt2.v12",  "newspaper\\Nwscnt3.v12",
    "newspaper\\Nwscnt4a.v12", "newspaper\\Nwscnt4b.v12", "newspaper\\Nwscnt4c.v12", "newspaper\\Nwscnt4d.v12",
    "newspaper\\Nwscnt4e.v12", "newspaper\\Nwscnt5a.v12", "newspaper\\Nwscnt5b.v12", "newspaper\\Nwscnt5c.v12",
    "newspaper\\Nwscnt5d.v12", "newspaper\\Nwscnt5e.v12", "newspaper\\Nwscnt6a.v12", "newspaper\\Nwscnt6b.v12",
    "newspaper\\Nwscnt6c.v12", "newspaper\\Nwscnt6d.v12", "newspaper\\Nwscnt6e.v12", "newspaper\\Senryu.v12",
    "newspaper\\NWSCNT7.v12",  "newspaper\\Nwstop2.v12"};

namespace {

constexpr int kJanuary = 0, kFebruary = 1, kMarch = 2, kApril = 3, kMay = 4, kJune = 5, kJuly = 6, kAugust = 7,
              kSeptember = 8, kOctober = 9, kNovember = 10;
// SystemRecord +153: the season's flags.
constexpr unsigned kAutumnQualified = 1;  // a finalist of the autumn qualifier
constexpr unsigned kInvitational = 2;     // chosen for the spring invitational
constexpr unsigned kSummerNational = 8;   // qualified for the summer national tournament
// Result codes that make news.
constexpr int kResultLost = 2, kResultRunnerUp = 3, kResultChampion = 4;


struct Composer {
  const SystemRecord& sys;
  const SchoolRecord& own;
  const ScheduleRecord& sched;
  NewsWordFields a;
  int month;
  NewsPage& page;

  // Accepts any picture and frame; Newspaper_Paint skips an entry whose picture or frame does not
  // exist, so frames taken straight from the news word need no check here.
  void Draw(int picture, int frame, int x, int y) { page.draws.push_back({picture, frame, x, y}); }
  // V(f): the special headline frames 6 and 7 follow A5.
  int V(int f) const { return a.a5 == 6 ? 6 : a.a5 == 7 ? 7 : f; }
  // W(p, f) and X(p): the special blocks of Nwscnt3 follow A5.
  void W(int picture, int frame) {
    if (a.a5 == 6) {
      Draw(NWS_CNT3, 2, 386, 284);
    } else if (a.a5 == 7) {
      Draw(NWS_CNT3, 7, 386, 284);
    } else {
      Draw(picture, frame, 386, 284);
    }
  }
  void X(int picture) { W(picture, 2); }

  // An offset outside the record reads as 0, which matches none of the result codes, so a year
  // that leads past the record's end makes no news.
  int OwnByte(int offset) const {
    return offset >= 0 && offset < static_cast<int>(sizeof(SchoolRecord)) ? Rec_U8(own, static_cast<std::size_t>(offset))
                                                                           : 0;
  }
  int SchoolDayToday() const {
    return Cal_DayOfSchoolYearFor(month, static_cast<int>(DateWord_Day(sys.date)));
  }
  int QualifierArticle() const { return sys.qualifier_champion == own.school ? 1 : 2; }
  int LastDayMarked(int mark) const {
    for (int d = SCHOOL_YEAR_DAYS - 1; d >= 0; --d) {
      if (sched.marks[d] == mark) return d;
    }
    return -1;
  }

  // Step 1: the page kind and the article; -1 ends the composition.
  int Kind() {
    const unsigned flags = sys.help_flags;
    // On a tournament day the result 2 shows the tournament under way.
    const bool tournament_day = System_PlayMode(sys) == PLAY_MODE_TOURNAMENT_DAY;
    const int year = static_cast<int>(DateWord_Year(sys.date));
    switch (month) {
      case kJanuary:
        return NEWS_KIND_WINTER;
      case kFebruary:
        if ((flags & kInvitational) && SchoolDayToday() >= Cal_SchoolDayOfNthWeekday(sched, 2, 2, 3)) {
          page.article = 99;
          return NEWS_KIND_ARTICLE;
        }
        return NEWS_KIND_WINTER;
      case kMarch:
      case kApril: {
        // The year picks one byte per year: year 3 reads offset 947 here and 957 in the summer
        // months. Of the result articles from 30 to 71, those ending in 1 are the spring ones and
        // those ending in 0 the summer ones.
        const int e = OwnByte(944 + year);
        if (e == kResultLost) page.article = tournament_day ? 31 : 51;
        if (e == kResultRunnerUp) page.article = 61;
        if (e == kResultChampion) page.article = 71;
        return page.article >= 0 ? NEWS_KIND_ARTICLE : NEWS_KIND_SPRING;
      }
      case kMay:
        return NEWS_KIND_SPRING;
      case kJune:
      case kJuly:
      case kAugust: {
        const int e = OwnByte(954 + year);
        // Only the summer months refuse a result above 4 and end the composition; in March and
        // April such a value matches no test and gives the plain spring page.
        if (e > kResultChampion) return -1;
        if (e == kResultLost) page.article = tournament_day ? 30 : 50;
        if (e == kResultRunnerUp) page.article = 60;
        if (e == kResultChampion) page.article = 70;
        if (page.article < 0 && (flags & kSummerNational)) page.article = 0;
        return page.article >= 0 ? NEWS_KIND_ARTICLE : NEWS_KIND_SUMMER;
      }
      case kSeptember:
        return NEWS_KIND_AUTUMN;
      case kOctober:
        if (flags & kAutumnQualified) {
          page.article = QualifierArticle();
          return NEWS_KIND_ARTICLE;
        }
        return NEWS_KIND_AUTUMN;
      case kNovember:
        if (flags & kInvitational) {
          const bool champion =
              sys.regional_champion_prefecture == own.prefecture && sys.regional_champion_school == own.school;
          // The invitational flag is tested before the qualifier flag, so a chosen club gets 21,
          // 22 or 23 even when both are set. Being champion needs prefecture and school to match,
          // and it outranks bytes 76 and 77.
          page.article = champion ? 21 : (Rec_U8(own, 76) != 0 || Rec_U8(own, 77) != 0) ? 23 : 22;
          return NEWS_KIND_ARTICLE;
        }
        if (flags & kAutumnQualified) {
          // The regional tournament's dated article while it runs, then the
          // qualifier's article as in October.
          page.article = SchoolDayToday() <= LastDayMarked(MARK_AUTUMN_REGIONAL) ? 11 : QualifierArticle();
          return NEWS_KIND_ARTICLE;
        }
        return NEWS_KIND_AUTUMN;
      default:  // December
        return NEWS_KIND_WINTER;
    }
  }

  void Headline(int k) {
    const int n = page.article;
    // The fallback for an article number that kRows lacks, so a new article also needs a row
    // there.
    int picture = NWS_TOP2, frame = 15;
    if (k == NEWS_KIND_SPRING) {
      if (month == kMarch) picture = NWS_TOP2, frame = 15;
      if (month == kApril) picture = NWS_TOP1, frame = 14;
      if (month == kMay) picture = NWS_TOP2, frame = V(11);
    } else if (k == NEWS_KIND_SUMMER) {
      if (month == kJune) picture = NWS_TOP2, frame = 15;
      if (month == kJuly) picture = NWS_TOP1, frame = 0;
      if (month == kAugust) picture = NWS_TOP2, frame = V(12);
    } else if (k == NEWS_KIND_AUTUMN) {
      if (month == kSeptember) picture = NWS_TOP2, frame = V(2);
      if (month == kOctober) picture = NWS_TOP1, frame = 6;
      if (month == kNovember) picture = NWS_TOP2, frame = V(8);
    } else if (k == NEWS_KIND_WINTER) {
      if (month == kJanuary) picture = NWS_TOP1, frame = 15;
      if (month == kFebruary) picture = NWS_TOP2, frame = V(13);
      if (month == 11) picture = NWS_TOP2, frame = 15;
    } else {
      struct Row {
        int n, picture, frame;
      };
      static constexpr Row kRows[] = {{0, NWS_TOP1, 1},   {1, NWS_TOP1, 7},   {11, NWS_TOP1, 8},  {21, NWS_TOP1, 9},
                                      {30, NWS_TOP1, 2},  {31, NWS_TOP1, 10}, {50, NWS_TOP1, 3},  {51, NWS_TOP1, 11},
                                      {60, NWS_TOP1, 4},  {61, NWS_TOP1, 12}, {70, NWS_TOP1, 5},  {71, NWS_TOP1, 13},
                                      {2, NWS_TOP2, 0},   {22, NWS_TOP2, 5},  {23, NWS_TOP2, 3},  {99, NWS_TOP2, 1}};
      for (const Row& r : kRows) {
        if (r.n == n) picture = r.picture, frame = r.frame;
      }
    }
    Draw(picture, frame, 296, 42);
  }

  // Pages with the large photograph base and the faces of index 18 + A0.
  bool Featured(int k) const {
    // True for exactly the pages that Dated gives numbers and Block gives no picture: July and
    // October of the seasonal kinds and articles 11, 30 and 31. A new page of this sort has to be
    // added in all three places.
    const int n = page.article;
    if (k < NEWS_KIND_ARTICLE) return month == kJuly || month == kOctober;
    return n == 11 || n == 30 || n == 31;
  }

  void Photograph(int k) {
    int picture = NWS_PIC7;
    const int n = page.article;
    if (k < NEWS_KIND_ARTICLE) {
      if (month == kApril) picture = NWS_PIC6;
      if (month == kJuly || month == kOctober) picture = NWS_PIC1;
    } else if (n == 30 || n == 31) {
      picture = NWS_PIC3;
    } else if (n == 50 || n == 51) {
      picture = NWS_PIC4B;
    } else if (n == 60 || n == 61) {
      picture = NWS_PIC4A;
    } else if (n == 70 || n == 71) {
      picture = NWS_PIC5;
    } else if (n != 99) {
      picture = NWS_PIC1;
    }
    Draw(picture, 0, 290, 92);
    Draw(Featured(k) ? NWS_BSE1B : NWS_BSE1A, 0, 288, 274);
    if (Featured(k)) {
      Draw(NWS_FCE1 + a.a0, 0, 386, 338);
    } else {
      Draw(NWS_FCE3, 0, 344, 282);
    }
  }

  void Block(int k) {
    const int n = page.article;
    switch (k) {
      case NEWS_KIND_SPRING:
        if (month == kMarch) Draw(NWS_CNT4A + 3, 2, 386, 284);
        if (month == kApril) Draw(NWS_CNT2, a.a1, 386, 284);
        if (month == kMay) W(NWS_CNT4A + 1, 3);
        break;
      case NEWS_KIND_SUMMER:
        if (month == kJune) Draw(NWS_CNT4A + 1, 1, 386, 284);
        if (month == kAugust) W(NWS_CNT4A + 1, 0);
        break;
      case NEWS_KIND_AUTUMN:
        if (month == kSeptember) X(NWS_CNT4A + 1);
        if (month == kNovember) X(NWS_CNT4A + 2);
        break;
      case NEWS_KIND_WINTER:
        if (month == 11) W(NWS_CNT4A + 2, 1);
        // W shows frames 2 and 7 of this picture for its special cases, so January steps past
        // them: an a1 of 2 draws frame 3 and an a1 of 7 draws frame 8.
        if (month == kJanuary) Draw(NWS_CNT3, a.a1 == 2 ? 3 : a.a1 == 7 ? 8 : a.a1, 386, 284);
        if (month == kFebruary) W(NWS_CNT4A + 3, 1);
        break;
      default:
        if (n == 0 || n == 21) Draw(NWS_CNT1B, a.a8, 386, 284);
        if (n == 1 || n == 2) Draw(NWS_CNT1B, a.a5, 386, 284);
        if (n == 22) Draw(NWS_CNT1B, 5, 386, 284);
        if (n == 23) Draw(NWS_CNT1B, 2, 386, 284);
        if (n == 99) Draw(NWS_CNT1B, 9, 386, 284);
        if (n == 50 || n == 51 || n == 60 || n == 61) Draw(NWS_CNT1A, a.a1, 386, 284);
        if (n == 70 || n == 71) Draw(NWS_CNT1C, a.a1, 386, 284);
        break;
    }
  }

  // Places the digits 12 pixels apart, with a lone digit at x itself: 14 at x 398 puts the 1 at
  // 388 and the 4 at 400. A negative value is drawn as 0, and digits above the hundreds are
  // dropped.
  void Number(int value, int x) {
    const int v = value < 0 ? 0 : value;
    if (v >= 100) Draw(NWS_NUM, v / 100 % 10, x - 22, 304);
    if (v >= 10) {
      Draw(NWS_NUM, v / 10 % 10, x - 10, 304);
      Draw(NWS_NUM, v % 10, x + 2, 304);
    } else {
      Draw(NWS_NUM, v, x, 304);
    }
  }

  void Dated(int k) {
    const int n = page.article;
    int mark = 0, days = 0;
    if (k == NEWS_KIND_SUMMER && month == kJuly) mark = MARK_SUMMER_QUALIFIER, days = 14;
    if (k == NEWS_KIND_AUTUMN && month == kOctober) mark = MARK_AUTUMN_QUALIFIER, days = 14;
    if (k == NEWS_KIND_ARTICLE && n == 11) mark = MARK_AUTUMN_REGIONAL, days = 14;
    if (k == NEWS_KIND_ARTICLE && n == 30) mark = MARK_SUMMER_NATIONAL, days = 19;
    if (k == NEWS_KIND_ARTICLE && n == 31) mark = MARK_SPRING_INVITATIONAL, days = 12;
    if (mark == 0) return;
    page.dated = true;
    int first = -1;
    for (int d = 0; d < SCHOOL_YEAR_DAYS && first < 0; ++d) {
      if (sched.marks[d] == mark) first = d;
    }
    if (first >= 0) {
      // Turns the index of the marked day into a day of the month. If day 0 of the month gives 100
      // and the first mark is on day 107, the start is 107 + 1 - 100 = 8, and 14 days end on the
      // 21st. Without a mark the four numbers stay 0 and are drawn as 0.
      const int start = first + 1 - Cal_DayOfSchoolYearFor(month, 0);
      page.numbers[0] = month + 1;
      page.numbers[1] = start;
      page.numbers[2] = month + 1;
      page.numbers[3] = start + days - 1;
    }
    Number(page.numbers[0], 356);
    Number(page.numbers[1], 398);
    Number(page.numbers[2], 448);
    Number(page.numbers[3], 490);
  }

  // a11 picks one of two layouts, each with its own background and its own places for the first
  // two columns; the other three pictures stay where they are. Since a12 is 0 to 7, 7 - a12 is
  // also 0 to 7, counted from the other end.
  void Columns(int k, int senryu) {
    Draw(a.a11 ? NWS_BSE2A : NWS_BSE2B, 0, 46, 38);
    if (a.a11) {
      Draw(NWS_CNT4A + k, 7 - a.a12, 240, 38);
      Draw(NWS_CNT5A + k, a.a15, 114, 144);
    } else {
      Draw(NWS_CNT4A + k, 7 - a.a12, 220, 92);
      Draw(NWS_CNT5A + k, a.a15, 242, 40);
    }
    Draw(NWS_CNT6A + k, a.a18, 80, 44);
    Draw(NWS_SENRYU, senryu, 88, 228);
    Draw(NWS_CNT7, a.a22, 194, 232);
  }
};

}  // namespace

// The number in each field's name is its lowest bit in the word; bit 21 is not read. A word of
// 0xC0 has bits 6 and 7 set, so a5 is 192 >> 5 = 6 and the special frames of V and W apply.
NewsWordFields News_Fields(std::uint32_t w) {
  NewsWordFields f{};
  f.a0 = static_cast<int>(w & 1u);
  f.a1 = static_cast<int>((w >> 1) & 15u);
  f.a5 = static_cast<int>((w >> 5) & 7u);
  f.a8 = static_cast<int>((w >> 8) & 7u);
  f.a11 = static_cast<int>((w >> 11) & 1u);
  f.a12 = static_cast<int>((w >> 12) & 7u);
  f.a15 = static_cast<int>((w >> 15) & 7u);
  f.a18 = static_cast<int>((w >> 18) & 7u);
  f.a22 = static_cast<int>((w >> 22) & 31u);
  return f;
}

int Newspaper_Compose(const SystemRecord& sys, const SchoolRecord& own, const ScheduleRecord& schedule, int senryu,
                      NewsPage* page) {
  *page = NewsPage{};
  // Members are set by position, so this list has to follow their order in Composer. The month is
  // taken modulo 12 to give the zero-based months used here, and the references tie the Composer
  // to the caller's records and page.
  Composer c{sys, own, schedule, News_Fields(sys.news_word), static_cast<int>(DateWord_Month(sys.date)) % 12, *page};
  const int k = c.Kind();
  // Nothing has been added to the page yet, so a refused composition leaves it blank with kind 0
  // and article -1.
  if (k < 0) return -1;
  page->kind = k;
  c.Draw(NWS_SEFT, k, 550, 14);
  c.Draw(NWS_SEMK, k, 540, 298);
  c.Headline(k);
  c.Photograph(k);
  c.Block(k);
  c.Dated(k);
  c.Columns(k, senryu);
  return 0;
}
