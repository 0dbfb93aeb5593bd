// The card drawers and the info panels on marker pictures: every frame of
// a fixture picture is one opaque pixel whose colour names the picture and
// the frame, so a draw reads back as a list of (x, y, picture, frame).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "app/shell/cards.h"
#include "app/shell/info_refresh.h"
#include "app/shell/panels.h"
#include "app/shell/pvlist_columns.h"
#include "data/effective_ability.h"
#include "media/display.h"
#include "media/grade.h"
#include "media/random.h"
#include "media/text_draw.h"
#include "media/util.h"
#include "platform/cp932.h"
#include "platform/headless.h"
#include "tests/media/blit_test_util.h"
#include "tools/forge/art/art.h"
#include "tools/forge/art/pictures.h"

namespace {

using blit_test::Grid;

// Marker colours: picture base + frame.
constexpr int kBlack = 20, kWhite = 40, kAlphabet = 60, kNumbers = 70, kCaptain = 100, kPlate1 = 130,
              kMeter = 140, kTabs = 150, kPages = 160, kHands = 170, kMarks = 180, kPositions = 190, kMiniPos = 200,
              kMiniPt = 210, kSsptBat = 220, kFill = 1;

// Each frame is zero except its top-left pixel, which takes base + i, so the blit leaves one mark
// at the frame's origin. The colour must fit a byte, and a picture's frames must end before the
// next base: twelve black glyphs take 20 to 31, and white starts at 40. Raising a frame count past
// that gap makes two pictures read alike.
void Markers(Picture& pic, int base, int frames, int w = 2, int h = 1) {
  std::vector<blit_test::Coded> coded;
  for (int i = 0; i < frames; ++i) {
    Grid g(w, h, 0);
    g.At(0, 0) = static_cast<std::uint8_t>(base + i);
    coded.push_back(blit_test::Encode(g, 0));
  }
  blit_test::MakePicture(pic, coded);
}

// One pixel read back from a target. The equality lets whole vectors of marks be compared in a
// single expectation.
struct Mark {
  int x, y, colour;
  bool operator==(const Mark& o) const { return x == o.x && y == o.y && colour == o.colour; }
};
// GoogleTest prints a Mark through this operator when a comparison fails, so a mismatch shows as
// (x,y:colour) instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const Mark& m) {
  return os << "(" << m.x << "," << m.y << ":" << m.colour << ")";
}

// The drawers find their glyphs and badges through the globals TextPicts and PvlistPicts. The
// fixture points those at its own member pictures for the length of one test.
class CardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Markers(black_, kBlack, 12);
    Markers(white_, kWhite, 12);
    Markers(alphabet_, kAlphabet, 8);
    Markers(numbers_, kNumbers, 20);
    Markers(captain_, kCaptain, 18);
    // The three plates share one run of colours: plate i starts at 130 + 3 * i, so frame 2 of the
    // last plate is 138.
    for (int i = 0; i < 3; ++i) Markers(plates_[i], kPlate1 + 3 * i, 3);
    TextPicts.glyphs_black = &black_;
    TextPicts.glyphs_white = &white_;
    PvlistPicts.pictures[PVP_ALPHABET] = &alphabet_;
    PvlistPicts.pictures[PVP_NM_NMBR] = &numbers_;
    PvlistPicts.pictures[PVP_NM_NMB2] = &captain_;
    for (int i = 0; i < 3; ++i) PvlistPicts.pictures[PVP_NPLT_1 + i] = &plates_[i];
  }
  void TearDown() override {
    // The globals hold addresses of the fixture's pictures, so both sets are emptied before the
    // pictures are freed.
    TextPicts = TextPictures{};
    PvlistPicts = PvlistPictureSet{};
    for (Picture* p : {&black_, &white_, &alphabet_, &numbers_, &captain_, &plates_[0], &plates_[1], &plates_[2]}) {
      Pict_Free(*p);
    }
  }
  // Every pixel that is not the fill, in reading order.
  static std::vector<Mark> Read(blit_test::Target& t) {
    std::vector<Mark> out;
    for (int y = 0; y < t.h(); ++y) {
      for (int x = 0; x < t.w(); ++x) {
        // Rows are scanned from the top and each row from the left, so expected lists must follow
        // position and not the order of drawing.
        if (t.At(x, y) != kFill) out.push_back({x, y, t.At(x, y)});
      }
    }
    return out;
  }

  Picture black_, white_, alphabet_, numbers_, captain_, plates_[3];
};

TEST_F(CardTest, NumbersAndAveragesStandWhereTheirAlignmentPutsThem) {
  // Glyphs advance by 9 pixels. Centring takes half the box less half the text, each half rounded
  // down: 1234 is 36 wide and starts at 20 + 20 - 18 = 22, while one digit in a box of 20 starts
  // at 10 + 10 - 4 = 16. Right alignment starts at x + box - width, so 20 + 40 - 36 = 24. Frame 10
  // is the decimal point. An average keeps its point at the aligned x, and a leading 1 goes 9
  // pixels to the left of it.
  const struct {
    const char* what;
    void (*draw)(ImageView);
    std::vector<Mark> marks;
  } cases[] = {
      {"zero is one digit", [](ImageView v) { Card_DrawNumber(v, 0, 10, 5, 40, CARD_LEFT); }, {{10, 5, kBlack}}},
      {"a negative number draws 0", [](ImageView v) { Card_DrawNumber(v, -17, 10, 5, 40, CARD_RIGHT); },
       {{10 + 40 - 9, 5, kBlack}}},
      {"1234 centred in 40", [](ImageView v) { Card_DrawNumber(v, 1234, 20, 5, 40, CARD_CENTRE); },
       {{22, 5, kBlack + 1}, {31, 5, kBlack + 2}, {40, 5, kBlack + 3}, {49, 5, kBlack + 4}}},
      {"1234 right in 40", [](ImageView v) { Card_DrawNumber(v, 1234, 20, 5, 40, CARD_RIGHT); },
       {{24, 5, kBlack + 1}, {33, 5, kBlack + 2}, {42, 5, kBlack + 3}, {51, 5, kBlack + 4}}},
      {"white digits from alignment 3", [](ImageView v) { Card_DrawNumber(v, 7, 10, 5, 0, CARD_WHITE_LEFT); },
       {{10, 5, kWhite + 7}}},
      {"white centred", [](ImageView v) { Card_DrawNumber(v, 7, 10, 5, 20, CARD_WHITE_CENTRE); },
       {{10 + 10 - 4, 5, kWhite + 7}}},
      {"white right", [](ImageView v) { Card_DrawNumber(v, 7, 10, 5, 20, CARD_WHITE_RIGHT); },
       {{21, 5, kWhite + 7}}},
      {"no at-bats: .000", [](ImageView v) { Card_DrawAverage(v, 0, 0, -1, 20, 5, 0, CARD_LEFT); },
       {{20, 5, kBlack + 10}, {29, 5, kBlack}, {38, 5, kBlack}, {47, 5, kBlack}}},
      {"3 of 3: 1 left of the point", [](ImageView v) { Card_DrawAverage(v, 3, 3, -1, 20, 5, 0, CARD_LEFT); },
       {{11, 5, kBlack + 1}, {20, 5, kBlack + 10}, {29, 5, kBlack}, {38, 5, kBlack}, {47, 5, kBlack}}},
      {".333 centred in 60", [](ImageView v) { Card_DrawAverage(v, 3, 1, -1, 20, 5, 60, CARD_CENTRE); },
       {{32, 5, kBlack + 10}, {41, 5, kBlack + 3}, {50, 5, kBlack + 3}, {59, 5, kBlack + 3}}},
      {"given average, right, white", [](ImageView v) { Card_DrawAverage(v, 0, 0, 305, 20, 5, 60, CARD_WHITE_RIGHT); },
       {{44, 5, kWhite + 10}, {53, 5, kWhite + 3}, {62, 5, kWhite + 0}, {71, 5, kWhite + 5}}},
  };
  for (const auto& c : cases) {
    blit_test::Target t(90, 12, 92, kFill);
    c.draw(t.View());
    EXPECT_EQ(Read(t), c.marks) << c.what;
    EXPECT_EQ(t.GuardDamage(), 0) << c.what;
  }
}

// The view is 30 wide and 4 high. From x = 10 the digits fall at 10, 19, 28 and then 37, so three
// remain. From x = -5 the first 9 is lost and the second lands at 4. Row 7 lies below the view, so
// the last call leaves no mark.
TEST_F(CardTest, DigitsPastTheViewAreClippedNotWritten) {
  blit_test::Target t(30, 4, 32, kFill);
  Card_DrawNumber(t.View(), 123456, 10, 0, 0, CARD_LEFT);
  Card_DrawNumber(t.View(), 99, -5, 3, 0, CARD_LEFT);
  Card_DrawNumber(t.View(), 99, 0, 7, 0, CARD_LEFT);
  EXPECT_EQ(t.GuardDamage(), 0);
  EXPECT_EQ(Read(t), (std::vector<Mark>{{10, 0, kBlack + 1}, {19, 0, kBlack + 2}, {28, 0, kBlack + 3},
                                        {4, 3, kBlack + 9}}));
}

TEST_F(CardTest, BadgesPickTheCaptainsPictureAndTheYearsPlate) {
  // A uniform number n shows frame n - 1, from the captain's picture for a captain and from the
  // plain one otherwise. Number 0 shows frame 16 of the captain's picture in either case. The year
  // selects both the plate and the frame in it: year 1 gives 130 + 3 + 1 = 134. The plate is
  // listed first because it stands one row higher.
  const struct {
    int number;
    bool captain;
    int year;
    int which;
    std::vector<Mark> marks;
  } cases[] = {
      {0, false, 0, CARD_BADGES_BOTH, {{130, 19, kPlate1}, {10, 20, kCaptain + 16}}},
      {0, true, 2, CARD_BADGES_NUMBER, {{10, 20, kCaptain + 16}}},
      {5, false, 1, CARD_BADGES_BOTH, {{130, 19, kPlate1 + 3 + 1}, {10, 20, kNumbers + 4}}},
      {12, true, 2, CARD_BADGES_PLATE, {{130, 19, kPlate1 + 6 + 2}}},
      {12, true, 2, CARD_BADGES_NUMBER, {{10, 20, kCaptain + 11}}},
  };
  for (const auto& c : cases) {
    PlayerRecord p{};
    Player_SetUniformNumber(p, static_cast<unsigned>(c.number));
    // The captain flag is bit 10 of the word that also holds the uniform number, so it is OR-ed in
    // after the number has been set.
    p.uniform_word = static_cast<U16>(p.uniform_word | (c.captain ? 1 << 10 : 0));
    // The school year sits from bit 2 of this word upwards; year 2 is stored as 8.
    p.body_word = static_cast<U16>(c.year << 2);
    blit_test::Target t(200, 30, 200, kFill);
    Card_DrawBadges(t.View(), p, 10, 40, c.which);
    EXPECT_EQ(Read(t), c.marks) << c.number << " " << c.which;
  }
}

TEST_F(CardTest, APitcherWithoutBreakingBallsShowsTheNoValueMark) {
  PlayerRecord p{};
  blit_test::Target t(300, 150, 300, kFill);
  EXPECT_EQ(Card_DrawPitcherStats(t.View(), p, 0, 0), 0);
  EXPECT_EQ(t.At(106, 129), kAlphabet + CARD_NO_VALUE);
  // Entries left at zero do not count towards the mean: 5 and 2 give 7 / 2 = 3 in whole numbers,
  // where dividing by every slot would pull the grade down.
  p.breaking[1] = 5;
  p.breaking[4] = 2;  // mean 3 on the scale of 0..7
  blit_test::Target u(300, 150, 300, kFill);
  Card_DrawPitcherStats(u.View(), p, 0, 0);
  EXPECT_EQ(u.At(106, 129), kAlphabet + Gen_GradeOfValue(3, 0));
}

TEST(CardFormat, AveragesAndEarnedRunAverages) {
  char text[16];
  // The value is in thousandths. A full 1000 drops its last decimal, so each text stays four
  // characters long.
  const struct {
    int value;
    const char* text;
  } averages[] = {{1000, "1.00"}, {0, ".000"}, {5, ".005"}, {333, ".333"}};
  for (const auto& a : averages) {
    Card_FormatAverage(text, a.value);
    EXPECT_STREQ(text, a.text);
  }
  // 3 earned runs in 27 outs: 3.00; no outs: 0.00. The runs are kept to 16
  // bits after the factor 27 (2,500 x 27 = 67,500 -> 1,964).
  Card_FormatEra(text, Card_EarnedRunAverage(3, 27));
  EXPECT_STREQ(text, "3.00");
  // No outs must give 0 without a division by zero.
  EXPECT_EQ(Card_EarnedRunAverage(5, 0), 0);
  EXPECT_EQ(Card_EarnedRunAverage(2500, 100), Calc_Ratio(67500 & 0xFFFF, 100, 2, 1));
}

// ---- Panels on a page with a device context ---------------------------------

class PanelTest : public CardTest {
 protected:
  void SetUp() override {
    // The base fixture goes first: the panels also use the glyphs, grades and badges it binds.
    CardTest::SetUp();
    platform::Headless_Reset();
    ASSERT_EQ(Dib_AllocPages(surface_, 1), 0);
    ASSERT_EQ(Dib_CreatePage(surface_, 0, 640, 480), 0);
    // The view refers to the page's own pixels, so it is taken after the page exists and sees what
    // later draws put there.
    view_ = Dib_GetPageView(surface_, 0);
    Markers(mini_pos_, kMiniPos, 9);
    PvlistPicts.pictures[PVP_MINIPOS] = &mini_pos_;
    Markers(set_.pictures[PLAYER_PANEL_PAGES], kPages, 4);
    Markers(set_.pictures[PLAYER_PANEL_POSITIONS], kPositions, 9);
    Markers(set_.pictures[PLAYER_PANEL_HANDS], kHands, 6);
    Markers(set_.pictures[PLAYER_PANEL_MARKS], kMarks, 5);
    Markers(set_.pictures[PLAYER_PANEL_TABS], kTabs, 8);
    // The meter: one frame of 164 x 56 in one colour.
    std::vector<blit_test::Coded> meter{blit_test::Encode(Grid(164, 56, kMeter), -1)};
    blit_test::MakePicture(set_.pictures[PLAYER_PANEL_METER], meter);
  }
  void TearDown() override {
    PlayerPanel_FreePictures(set_);
    Pict_Free(mini_pos_);
    // The base resets the whole PvlistPicts set, which also drops the entry pointing at mini_pos_.
    CardTest::TearDown();
    platform::Headless_Reset();
  }
  void Clear() { Dib_FillPage(surface_, 0, kFill); }
  int At(int x, int y) const { return view_.pixels[y * view_.stride + x]; }
  int CountInRow(int y, int colour) const {
    int n = 0;
    // The comparison adds 1 for a match and 0 otherwise.
    for (int x = 0; x < view_.width; ++x) n += At(x, y) == colour;
    return n;
  }

  DibSurface surface_;
  ImageView view_{};
  Picture mini_pos_;
  PanelPictureSet set_;
};

TEST_F(PanelTest, TheMotivationMeterShowsItsShareFromTheLeft) {
  // The shown width is 164 * motivation / 255, rounded down: 128 gives 20992 / 255 = 82, and 1
  // gives 0, so a motivation above zero can still show an empty meter.
  const struct {
    int motivation, shown;
  } cases[] = {{255, 164}, {0, 0}, {128, 82}, {1, 0}};
  for (const auto& c : cases) {
    PlayerRecord p{};
    p.motivation = static_cast<U8>(c.motivation);
    Clear();
    ASSERT_EQ(PlayerPanel_Draw(nullptr, surface_.dc, view_, 10, 30, p, set_, PANEL_PAGE_BASIC, 0, 0), 0);
    // The meter stands at (64, 84) inside the panel, so with the panel at (10, 30) this row
    // crosses the meter 20 pixels below its top.
    EXPECT_EQ(CountInRow(30 + 84 + 20, kMeter), c.shown) << c.motivation;
    if (c.shown > 0) {
      // The count alone would also accept a share taken from the right; the mark at the meter's
      // left edge rules that out.
      EXPECT_EQ(At(10 + 64, 30 + 84), kMeter);
    }
  }
}

TEST_F(PanelTest, TheBattingPagesFieldingFollowsThePositionOrTheLineup) {
  PlayerRecord p{};
  // Each position gets its own value, 2 to 10, so the expected byte names the slot the panel
  // should have read.
  for (int k = 0; k < 9; ++k) p.fielding[k] = static_cast<U8>(2 + k);
  const struct {
    const char* what;
    // A fielding of -12 is a marker and no real value: it asks for the effective pitcher fielding,
    // which can be worked out only once the record of the case is filled in.
    int own, lineup_position, lineup, fielding, position_frame;
  } cases[] = {
      {"pitcher: the effective pitcher fielding", 0, 0, 0, -12, 0},
      {"shortstop: the raw byte of his position", 5, 0, 0, 2 + 5, 5},
      {"lineup: the lineup position's byte", 5, 7, 1, 2 + 7, 7},
      {"lineup as pitcher: the effective value", 5, 0, 1, -12, 0},
  };
  for (const auto& c : cases) {
    // The player's own position is kept in the high four bits, so position 5 is stored as 80.
    p.position_type = static_cast<U8>(c.own << 4);
    // The lineup position is a separate signed byte. The panel turns to it when the last argument
    // of the draw is 1; in the shortstop case it is 0 and must be ignored.
    Rec_SetI8(p, 1137, static_cast<I8>(c.lineup_position));
    const int value = c.fielding == -12 ? static_cast<int>(Player_EffectiveAbility(p, EA_PITCHER_FIELD)) : c.fielding;
    Clear();
    ASSERT_EQ(PlayerPanel_Draw(nullptr, surface_.dc, view_, 0, 0, p, set_, PANEL_PAGE_BATTING, 0, c.lineup), 0);
    EXPECT_EQ(At(107, 163), kAlphabet + Gen_GradeOfValue(value, 1)) << c.what;
    EXPECT_EQ(At(220, 25), kMiniPos + c.position_frame) << c.what;
  }
}

TEST_F(PanelTest, TabsShowTheTwoTabsOfThePagesPairAndMoveTheCardDown) {
  PlayerRecord p{};
  // Pages 0 and 1 share one pair of tabs, pages 2 and 3 the other. A tab's frame is its page
  // number, plus 4 when that page is showing: page 2 gives 6 and 3.
  const int frames[4][2] = {{4, 1}, {0, 5}, {6, 3}, {2, 7}};
  // The body frames do not follow the page numbers throughout: page 2 uses frame 3 and page 3 uses
  // frame 2.
  const int bodies[4] = {0, 1, 3, 2};
  for (int page = 0; page < 4; ++page) {
    Clear();
    ASSERT_EQ(PlayerPanel_Draw(nullptr, surface_.dc, view_, 0, 0, p, set_, page, 1, 0), 0);
    EXPECT_EQ(At(1, 0), kTabs + frames[page][0]);
    EXPECT_EQ(At(57, 0), kTabs + frames[page][1]);
    EXPECT_EQ(At(1, 40), kPages + bodies[page]);  // the body at (1, 20) of a card 20 px lower
  }
  Clear();
  ASSERT_EQ(PlayerPanel_Draw(nullptr, surface_.dc, view_, 0, 0, p, set_, 0, 0, 0), 0);
  // Without tabs the body is back at row 20, which shows that the shift of 20 pixels comes from
  // the tab argument.
  EXPECT_EQ(At(1, 20), kPages);
}

TEST_F(PanelTest, TwoDrawsLeaveTheContextsFontAndOriginAsTheyWere) {
  HFONT mine = Font_Create(-9, 0);
  HGDIOBJ before = SelectObject(surface_.dc, mine);
  // A non-zero origin is needed here, since a panel that simply reset it to (0, 0) would otherwise
  // pass.
  SetViewportOrgEx(surface_.dc, 3, 4, nullptr);
  PlayerRecord p{};
  ManagerRecord m{};
  PanelPictureSet managers;
  // The second round starts from whatever the first left in the context, so a change that builds
  // up from draw to draw shows in the checks below.
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(PlayerPanel_Draw(nullptr, surface_.dc, view_, 20, 10, p, set_, i, 1, 0), 0);
    EXPECT_EQ(ManagerPanel_Draw(surface_.dc, view_, 300, 200, m, managers), 0);
  }
  POINT origin{};
  GetViewportOrgEx(surface_.dc, &origin);
  EXPECT_EQ(origin.x, 3);
  EXPECT_EQ(origin.y, 4);
  // SelectObject returns the object it replaces. This call therefore checks that the font was
  // still selected and also takes it out of the context, which must happen before DeleteObject.
  EXPECT_EQ(SelectObject(surface_.dc, before), mine);
  SetViewportOrgEx(surface_.dc, 0, 0, nullptr);
  DeleteObject(mine);
}

TEST_F(PanelTest, AManagerWithoutAbilitiesShowsEightNoValueMarks) {
  ManagerRecord m{};
  PanelPictureSet managers;
  Clear();
  ASSERT_EQ(ManagerPanel_Draw(surface_.dc, view_, 0, 0, m, managers), 0);
  int marks = 0;
  // The eight ability marks stand in two columns of four rows, 18 pixels apart.
  for (int x : {160, 240}) {
    for (int y : {46, 64, 82, 100}) marks += At(x, y) == kAlphabet + CARD_NO_VALUE;
  }
  EXPECT_EQ(marks, 8);
  m.abilities[5] = 15;  // +47, the first row on the left
  Clear();
  ManagerPanel_Draw(surface_.dc, view_, 0, 0, m, managers);
  EXPECT_EQ(At(160, 46), kAlphabet + Gen_GradeOfValue(15, 1));
}

TEST(ManagerPanel, TaskTexts) {
  char out[32];
  ManagerRecord m{};
  const struct {
    int task, days;
    const char* text;
  } cases[] = {{0, 0, "待機中"}, {1, 0, "他校調査中"}, {2, 3, "人材発掘中(残り3日)"}, {3, 0, "勧誘中"}, {4, 0, nullptr},
               {15, 0, nullptr}};
  for (const auto& c : cases) {
    // The task is the high four bits. The low bits are filled with 7 so that a reader that forgets
    // to shift or mask fails: task 2 is stored as 39.
    m.sign_task = static_cast<U8>(c.task << 4 | 7);
    // The days left are the top three bits, with a stray low bit set for the same reason; 3 days
    // are stored as 97.
    Rec_SetU8(m, 55, static_cast<U8>(c.days << 5 | 1));
    const char* t = ManagerPanel_TaskText(m, out);
    // Tasks 4 and 15 have no text, and the function answers null for them instead of an empty
    // string.
    if (!c.text) {
      EXPECT_EQ(t, nullptr) << c.task;
    } else {
      ASSERT_NE(t, nullptr);
      EXPECT_STREQ(t, Sj(c.text)) << c.task;
    }
  }
}

TEST(ManagerPanel, WeightedPickFollowsTheRunningTotal) {
  ManagerRecord m[6]{};
  SchoolRecord school{};
  const int weights[3] = {1, 0, 3};
  // Ability 6 is the weight of a manager in the draw. The zero at index 1 leaves the running total
  // unchanged, so that manager can never be the first to reach the drawn number.
  for (int i = 0; i < 3; ++i) m[i].abilities[6] = static_cast<U8>(weights[i]);
  Rec_SetU8(school, 75, 3);
  // Seed 1: the next state is 1 x 214013 + 2531011 = 2745024, bits 16-30
  // give 41; Rand_Range(1, 4) = 1 + 41 mod 4 = 2; the running totals 1, 1,
  // 4 reach 2 at index 2.
  Rand_Seed(1);
  EXPECT_EQ(ManagerPanel_PickWeighted(m, school), 2);
  // Byte 75 of the school is the number of managers to consider. With none the answer is 255,
  // which stands for no pick.
  Rec_SetU8(school, 75, 0);
  EXPECT_EQ(ManagerPanel_PickWeighted(m, school), 255);
  // With a count of 2 the third manager, whose weight is still 3, lies outside the draw, so
  // clearing the first weight makes the total zero.
  Rec_SetU8(school, 75, 2);
  m[0].abilities[6] = 0;
  // The generator's state is compared before and after: an unneeded draw here would shift every
  // later random result.
  const std::int32_t state = *Rand_CurrentState();
  EXPECT_EQ(ManagerPanel_PickWeighted(m, school), 255);  // every weight 0: no draw
  EXPECT_EQ(*Rand_CurrentState(), state);
}

// ---- Labels ---------------------------------------------------------------------

class LabelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Headless_Reset();
    for (DibSurface* s : {&a_, &b_}) {
      ASSERT_EQ(Dib_AllocPages(*s, 1), 0);
      ASSERT_EQ(Dib_CreatePage(*s, 0, 120, 160), 0);
      Dib_FillPage(*s, 0, 200);
    }
  }
  void TearDown() override { platform::Headless_Reset(); }
  static bool Same(const DibSurface& a, const DibSurface& b) {
    const ImageView va = Dib_GetPageView(a, 0), vb = Dib_GetPageView(b, 0);
    // Whole rows including their padding are compared, which works because both pages are created
    // with the same size and filled alike.
    return std::memcmp(va.pixels, vb.pixels, static_cast<std::size_t>(va.stride * va.height)) == 0;
  }
  // Two pages on which nothing was drawn are also equal, so tests that expect a text check this
  // besides Same.
  static bool Blank(const DibSurface& a) {
    const ImageView v = Dib_GetPageView(a, 0);
    for (int i = 0; i < v.stride * v.height; ++i) {
      if (v.pixels[i] != 200) return false;
    }
    return true;
  }
  // One glyph in both passes, as the label draws it.
  static void Glyph(DibSurface& s, const char* text, int bytes, RECT r, UINT format, int grey) {
    HFONT font = Font_Create(-12, 0);
    HGDIOBJ old = SelectObject(s.dc, font);
    SetBkMode(s.dc, TRANSPARENT);
    RECT shadow{r.left + 1, r.top, r.right + 1, r.bottom};
    SetTextColor(s.dc, PALETTERGB(128, 128, 128));
    DrawTextA(s.dc, text, bytes, &shadow, format);
    SetTextColor(s.dc, PALETTERGB(grey, grey, grey));
    DrawTextA(s.dc, text, bytes, &r, format);
    SelectObject(s.dc, old);
    DeleteObject(font);
  }
  DibSurface a_, b_;
};

TEST_F(LabelTest, AWideBoxDrawsTheNamePlatesLine) {
  EXPECT_EQ(GuideInfo_DrawLabel(a_, nullptr, nullptr, "名前あり"_sj, 12, 0, 4, 4, 100, 20), 0);
  // The label takes a width and a height, the plate a rectangle by its corners: 4 + 100 = 104 and
  // 4 + 20 = 24.
  Card_DrawNamePlate(b_.dc, "名前あり"_sj, RECT{4, 4, 104, 24}, 12, PALETTERGB(0, 0, 0));
  EXPECT_FALSE(Blank(a_));
  EXPECT_TRUE(Same(a_, b_));
}

TEST_F(LabelTest, ATallNarrowBoxDrawsAColumnWithTheDashesTurned) {
  // "ア", "ー", a space, "-", "x": steps of the box width, a quarter for the space.
  const int w = 20;
  GuideInfo_DrawLabel(a_, nullptr, nullptr, "アー -x"_sj, 12, 255, 10, 2, w, 140);
  const UINT f = DT_SINGLELINE | DT_NOCLIP | DT_NOPREFIX;
  // Both passes of every glyph, grey first, in the label's order of passes.
  HFONT font = Font_Create(-12, 0);
  HGDIOBJ old = SelectObject(b_.dc, font);
  SetBkMode(b_.dc, TRANSPARENT);
  const COLORREF colours[2] = {PALETTERGB(128, 128, 128), PALETTERGB(255, 255, 255)};
  // The grey pass covers the whole column before the white one starts. Finishing glyph by glyph
  // could let a later shadow overwrite an earlier glyph where they overlap.
  for (int pass = 0; pass < 2; ++pass) {
    SetTextColor(b_.dc, colours[pass]);
    const int dx = pass == 0 ? 1 : 0;
    RECT r1{10 + dx, 2, 10 + dx + w, 2 + w};
    DrawTextA(b_.dc, "ア"_sj, 2, &r1, f | DT_CENTER);
    RECT r2{10 + dx, 2 + w, 10 + dx + w, 2 + 2 * w};
    // The long vowel mark is replaced by an upright bar, as it must run down the column. The
    // length 2 counts CP932 bytes, not characters.
    DrawTextA(b_.dc, "｜"_sj, 2, &r2, f | DT_CENTER);
    // Two full steps and the quarter step for the space give 2 + 40 + 5 = 47.
    const int y3 = 2 + 2 * w + w / 4;
    // Single-byte characters are not centred: they start a quarter of the box, 5 pixels, in from
    // the left. The hyphen becomes an upright bar here too.
    RECT r3{10 + dx + w / 4, y3, 10 + dx + w, y3 + w};
    DrawTextA(b_.dc, "|", 1, &r3, f);
    RECT r4{10 + dx + w / 4, y3 + w, 10 + dx + w, y3 + 2 * w};
    DrawTextA(b_.dc, "x", 1, &r4, f);
  }
  SelectObject(b_.dc, old);
  DeleteObject(font);
  EXPECT_FALSE(Blank(a_));
  EXPECT_TRUE(Same(a_, b_));
}

TEST_F(LabelTest, BothNamePartsAreJoined) {
  // When the two name parts are given they win over the plain text, and they are joined with a
  // full-width space.
  GuideInfo_DrawLabel(a_, "山田"_sj, "太郎"_sj, "ignored", 12, 0, 0, 0, 110, 16);
  Card_DrawNamePlate(b_.dc, "山田　太郎"_sj, RECT{0, 0, 110, 16}, 12, PALETTERGB(0, 0, 0));
  EXPECT_TRUE(Same(a_, b_));
}

TEST_F(LabelTest, ANamePlateWithoutRecordsDrawsNothing) {
  Card_DrawNamePlate(a_, nullptr, nullptr, 0, 40);
  EXPECT_TRUE(Blank(a_));
}

// ---- The refresh chain ------------------------------------------------------------

std::string g_log;

TEST(InfoRefresh, TheChainRunsInItsOrderAndSkipsUnboundEntries) {
  // The hooks are global, so the test starts and ends with an empty set to keep its entries out of
  // other tests.
  InfoRefresh = InfoRefreshHooks{};
  // The entries are bound in a different order from the one expected below, so the result shows
  // the chain's own order and not that of binding.
  InfoRefresh.refresh[INFO_REFRESH_TEAM] = [] { g_log += "TeamInfo "; return 0; };
  InfoRefresh.refresh[INFO_REFRESH_DATA_WND] = [] { g_log += "DataWnd "; return 0; };
  InfoRefresh.refresh[INFO_REFRESH_MANAGERS] = [] { g_log += "Manager "; return 0; };
  InfoRefresh.refresh[INFO_REFRESH_DATA_DETAIL] = [] { g_log += "DataDetail "; return 0; };
  InfoRefresh.refresh[INFO_REFRESH_DIRECTOR] = [] { g_log += "Kantoku "; return 0; };
  g_log.clear();
  Info_RefreshAll();
  EXPECT_EQ(g_log, "Manager Kantoku DataDetail DataWnd TeamInfo ");
  InfoRefresh.refresh[INFO_REFRESH_DATA_DETAIL] = nullptr;
  g_log.clear();
  Info_RefreshAll();
  EXPECT_EQ(g_log, "Manager Kantoku DataWnd TeamInfo ");
  InfoRefresh = InfoRefreshHooks{};
  // With nothing bound at all the chain must still run through without calling a null entry.
  Info_RefreshAll();
}


// The word a forged plate picture shows in frame `frame`: its ink, cut to
// the ink's own box, one string of '#' and '.' per row (empty when the
// picture or the frame is missing).
std::vector<std::string> ForgedWord(const char* path, int frame) {
  for (const art::PictureMaker& maker : art::Pictures()) {
    if (maker.path != path) continue;
    const std::vector<art::Frame> frames = maker.draw();
    // A frame read from a card can be out of range: if no marker was drawn, the fill minus the
    // base is negative. It then yields an empty word, which cannot equal the list's word.
    if (frame < 0 || frame >= static_cast<int>(frames.size())) return {};
    const art::Canvas& c = frames[static_cast<std::size_t>(frame)].canvas;
    // The box starts inside out, with the minimum past the canvas and the maximum at -1. A frame
    // without ink leaves it so, and the row loop below never runs.
    int x0 = c.w, y0 = c.h, x1 = -1, y1 = -1;
    for (int y = 0; y < c.h; ++y) {
      for (int x = 0; x < c.w; ++x) {
        if (c.At(x, y) != art::kWhite) continue;
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
      }
    }
    std::vector<std::string> rows;
    for (int y = y0; y <= y1; ++y) {
      std::string row;
      // Cutting to the ink's box drops the margins, so the same word matches even when the two
      // pictures place it differently.
      for (int x = x0; x <= x1; ++x) row += c.At(x, y) == art::kWhite ? '#' : '.';
      rows.push_back(row);
    }
    return rows;
  }
  return {};
}

// The cards name a player's pitching and batting form with the word the
// player list shows for him: for a table of players the list's cell and the
// card's page (read back through marker pictures) each pick a frame, and
// the forged pictures show the same word in the two frames.
TEST_F(PanelTest, TheCardsNameEveryFormAsThePlayerListDoes) {
  Picture pitching, batting;
  Markers(pitching, kMiniPt, 5);
  Markers(batting, kSsptBat, 4);
  PvlistPicts.pictures[PVP_MINIPT] = &pitching;
  PvlistPicts.pictures[PVP_SSPT_BAT] = &batting;
  int compared = 0;
  for (unsigned pitch = 0; pitch < 4; ++pitch) {
    for (unsigned bat = 0; bat < 7; ++bat) {  // bits 9-11: side and form; 6 is the switch hitter
      PlayerRecord p{};
      // The pitching form fills bits 7 and 8, the batting bits 9 to 11: pitch 3 with bat 6 is 384
      // + 3072 = 3456.
      p.form_word = static_cast<U16>(pitch << 7 | bat << 9);
      const std::string who = "pitching " + std::to_string(pitch) + ", batting bits " + std::to_string(bat);

      PvlistCell list_pitch, list_bat;
      ASSERT_EQ(Pvlist_FormatCell(&p, static_cast<int>(sizeof p), PVLIST_SET_PLAYERS, 5, &list_pitch), 0);
      ASSERT_EQ(Pvlist_FormatCell(&p, static_cast<int>(sizeof p), PVLIST_SET_PLAYERS, 6, &list_bat), 0);
      // The picture number is used below as an index into PvlistBoundPictureNames, so a negative
      // one has to stop the test here.
      ASSERT_GE(list_pitch.picture, 0);
      ASSERT_GE(list_bat.picture, 0);

      Clear();
      ASSERT_EQ(PlayerPanel_Draw(nullptr, surface_.dc, view_, 0, 0, p, set_, PANEL_PAGE_PITCHING, 0, 0), 0);
      // The markers turn the pixel back into a frame number: a colour of 212 on the pitching page
      // means frame 2.
      const int card_pitch = At(82, 38) - kMiniPt;
      Clear();
      ASSERT_EQ(PlayerPanel_Draw(nullptr, surface_.dc, view_, 0, 0, p, set_, PANEL_PAGE_BATTING, 0, 0), 0);
      const int card_bat = At(80, 25) - kSsptBat;

      const auto list_word = ForgedWord(PvlistBoundPictureNames[list_pitch.picture], list_pitch.frame);
      // Two missing pictures would both give an empty word and compare equal, so the list's word
      // must have ink first.
      ASSERT_FALSE(list_word.empty()) << who;
      EXPECT_EQ(ForgedWord(PvlistBoundPictureNames[PVP_MINIPT], card_pitch), list_word) << who;
      const auto list_bat_word = ForgedWord(PvlistBoundPictureNames[list_bat.picture], list_bat.frame);
      ASSERT_FALSE(list_bat_word.empty()) << who;
      EXPECT_EQ(ForgedWord(PvlistBoundPictureNames[PVP_SSPT_BAT], card_bat), list_bat_word) << who;
      ++compared;
    }
  }
  EXPECT_EQ(compared, 28);
  // Both pictures are locals of this test, so the shared set must let go of them before they are
  // freed.
  PvlistPicts.pictures[PVP_MINIPT] = nullptr;
  PvlistPicts.pictures[PVP_SSPT_BAT] = nullptr;
  Pict_Free(pitching);
  Pict_Free(batting);
}

}  // namespace
