// The record books and the school newspaper over the BASE window with the
// forged art: one screen per kind, the book switch and the scrolling, the
// newspaper composed once per opening, and the goldens of both.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/shell/base_window.h"
#include "app/shell/frame.h"
#include "app/shell/icon_window.h"
#include "app/shell/screen_holders.h"
#include "app/shell/scroll_bar.h"
#include "data/game_state.h"
#include "media/display.h"
#include "media/palette.h"
#include "media/path_util.h"
#include "media/picture.h"
#include "media/random.h"
#include "media/text_draw.h"
#include "platform/cp932.h"
#include "platform/headless.h"
#include "platform/png.h"
#include "platform/win_user.h"
#include "screens/info/newspaper.h"
#include "screens/info/record_info.h"
#include "tests/screens/list_art.h"
#include "tools/forge/art/art_resources.h"

namespace {

// Drives the record screens and the newspaper through window messages on a headless desktop and
// checks their state, their windows and their pictures. The fixture builds a main frame with the
// base window inside it, fills the books with fixed names and numbers, and clears the global
// holders and picture tables after each test. The open helpers put a screen into its global holder
// and run the message queue until it is idle; state and client window are then looked up through
// that holder. A test therefore has to open a screen before it scrolls it, sends it a command or
// reads its page. Pictures are compared either with a golden file or with a copy taken earlier in
// the same test.
HWND BaseWnd() { return WindowHolderBlock[1].frame; }

// Stores the text as CP932 in a fixed field. Zeroing first leaves no tail of an older, longer
// name: 佐々木 takes 6 of 8 bytes and two zeros follow. Longer text is cut at size, and text that
// fills the field has no terminator.
void Put(char* field, std::size_t size, const char* utf8) {
  const std::string sj = cp932::FromUtf8(utf8);
  std::memset(field, 0, size);
  std::memcpy(field, sj.data(), std::min(sj.size(), size));
}

// Makes a book that depends on nothing but its seed, so the goldens repeat and books with
// different seeds show different rows.
void Fill(RecordBook& book, int seed) {
  const char* family[6] = {"山田", "佐々木", "高橋", "中村", "小野寺", "森"};
  const char* given[6] = {"太郎", "健太", "翼", "大輔", "一", "直樹"};
  const char* school[6] = {"北町", "港南学院", "青葉台", "西ケ丘", "桜川", "東陵"};
  for (int i = 0; i < RECORD_BOOK_ENTRIES; ++i) {
    RecordEntry& e = book[static_cast<std::size_t>(i)];
    // The three columns step through their lists 2 apart: entry 0 of book 0 takes family name 0,
    // given name 2 and school 4.
    const int k = (i + seed) % 6;
    Put(e.family_name, 8, family[k]);
    Put(e.given_name, 6, given[(k + 2) % 6]);
    Put(e.school_name, 14, school[(k + 4) % 6]);
    // The first entry stands far above the rest: 512 in book 0, 612 in book 1. The others stay
    // within 3 to 42, for example 3 + 7 = 10 for entry 1 of book 0.
    e.value = static_cast<U32>(i == 0 ? 512 + seed * 100 : 3 + (i * 7 + seed) % 40);
    e.games = static_cast<U32>(3 + i % 5);
    e.year = static_cast<U32>(70 + (i + seed) % 20);
    // Entries 2, 6, 10 and so on carry a flag, which runs through 3, 1, 2; the others have 0.
    e.flag = static_cast<U32>(i % 4 == 2 ? 1 + i % 3 : 0);
  }
}

class RecordNewsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Headless_Reset();
    Game_Reset();
    GamePalette_Reset();
    Frame_ResetState();
    ArtResources_Register();
    // The directory ends in a slash, so a relative picture name can be appended directly.
    std::snprintf(GameDirectory, sizeof GameDirectory, "%s/", ZRN_GAME_DIR);
    ASSERT_EQ(Frame_Register(nullptr), 0);
    ASSERT_EQ(Base_Register(nullptr), 0);
    // These two registrations report success with a nonzero value, while the frame, base and
    // screen registrations around them return 0.
    ASSERT_NE(IconWnd_Register(nullptr), 0);
    ASSERT_NE(ScBar_Register(nullptr), 0);
    for (int k = 0; k < 3; ++k) ASSERT_EQ(RecordInfo_Register(k), 0);
    ASSERT_EQ(NewspaperInfo_Register(), 0);
    // A fatal failure inside Load() would end only Load(); the wrapper makes SetUp stop as well.
    ASSERT_NO_FATAL_FAILURE(art_.Load());
    ASSERT_EQ(Frame_Create(&MainFrame, Sj("ルーデン２"), WS_POPUP, 0x610000, 208, 209, 112, 84, 802, 617, nullptr, 0, -1),
              0);
    // BaseWnd() reads this holder, so it must be filled before any screen is opened.
    ASSERT_EQ(Base_Create(&WindowHolderBlock[1], MainFrame.frame), 0);
    ShowWindow(WindowHolderBlock[1].frame, SW_SHOW);
    ShowWindow(MainFrame.frame, SW_SHOW);
    platform::Headless_SetAppActive(true);
    Frame_Relayout(MainFrame.frame, 1);
    GameState& g = Game_State();
    // Each book is seeded with its own index, so showing the wrong book changes the picture.
    for (int b = 0; b < RECORD_BOOKS; ++b) Fill(g.record_books[static_cast<std::size_t>(b)], b);
    g.school.school = 7;
    g.school.prefecture = 12;
    g.schedule.first_day_offset = 2;
    System_ForgetAutumnChampions(g.system);
  }
  void TearDown() override {
    // Destroying the main frame takes its child windows with it. The holders are globals that
    // outlive the test, so they are emptied afterwards and the next test finds no dead handles.
    DestroyWindow(MainFrame.frame);
    MainFrame = WindowHolder{};
    WindowHolderBlock[1] = WindowHolder{};
    for (ScreenHolderId id : {HOLDER_RECORD1, HOLDER_RECORD2, HOLDER_RECORD3, HOLDER_NEWSPAPER}) {
      Holder(id) = WindowHolder{};
    }
    // These tables can hold pointers to pictures, so they are emptied before art_.Free() releases
    // the art.
    PvlistPicts = PvlistPictureSet{};
    TextPicts = TextPictures{};
    Portraits = PortraitResources{};
    art_.Free();
    Frame_ResetState();
    Pict_CloseArchive();
    GameDirectory[0] = 0;
    platform::Headless_Reset();
  }

  static ScreenHolderId RecordHolder(int kind) {
    return kind == 0 ? HOLDER_RECORD1 : kind == 1 ? HOLDER_RECORD2 : HOLDER_RECORD3;
  }
  // Returns what the creation returned, 0 on success, after the queued messages have run, so a
  // test can read the finished picture at once.
  int OpenRecord(int kind) {
    const int r = RecordInfo_Create(&Holder(RecordHolder(kind)), BaseWnd(), kind);
    platform::Headless_RunUntilIdle();
    return r;
  }
  // Works like OpenRecord(); a refused opening comes back as -1.
  int OpenNews() {
    const int r = NewspaperInfo_Create(&Holder(HOLDER_NEWSPAPER), BaseWnd());
    platform::Headless_RunUntilIdle();
    return r;
  }
  // Looks the state up anew on each call. The pointer is good only while the screen is open, since
  // closing clears the holder.
  static RecordInfoState* Record(int kind) { return RecordInfo_StateOf(Holder(RecordHolder(kind)).client); }
  static NewspaperState* News() { return Newspaper_StateOf(Holder(HOLDER_NEWSPAPER).client); }
  // Copies the pixels, so that a later drawing into the same view cannot change the saved page.
  // Row padding is included because whole strides are copied.
  static std::vector<std::uint8_t> Page(const ImageView& v) {
    return std::vector<std::uint8_t>(v.pixels, v.pixels + v.stride * v.height);
  }
  // Counts the direct children of the base window with this id, hidden or minimized ones too. A
  // result of 1 after a second opening proves that no duplicate frame was made.
  static int FramesWithId(int id) {
    int n = 0;
    for (HWND w = GetWindow(BaseWnd(), GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) n += GetDlgCtrlID(w) == id;
    return n;
  }
  // Sends what the scroll bar would send: the code in the low word, the thumb position in the high
  // word and the bar's handle in lParam. The screen must be open, because its state supplies that
  // handle.
  static void Scroll(int kind, int code, int track = 0) {
    RecordInfoState* s = Record(kind);
    SendMessageA(Holder(RecordHolder(kind)).client, WM_VSCROLL, MAKEWPARAM(code, track),
                 reinterpret_cast<LPARAM>(s->scroll_bar));
    platform::Headless_RunUntilIdle();
  }
  static void Command(HWND client, int id) {
    SendMessageA(client, WM_COMMAND, static_cast<WPARAM>(id), 0);
    platform::Headless_RunUntilIdle();
  }
  // Uses EXPECT, so a differing picture is reported and the remaining checks still run.
  static void Check(const DibSurface& surface, const std::string& name) {
    const platform::GoldenResult r = platform::Png_CompareGolden(platform::Png_SnapshotBitmap(surface.bitmap),
                                                                 std::string(ZRN_GOLDEN_DIR) + "/" + name);
    EXPECT_TRUE(r.ok) << r.message;
  }
  // Takes month and day counted from 1 and stores them from 0: May 10 becomes month 4, day 9. The
  // year is fixed at 1.
  void Month(int month, int day) {
    DateWord d = 0;
    DateWord_SetYear(d, 1);
    DateWord_SetMonth(d, static_cast<unsigned>(month - 1));
    DateWord_SetDay(d, static_cast<unsigned>(day - 1));
    Game_State().system.date = d;
  }

  ListArt art_;
};

TEST_F(RecordNewsTest, TheThreeBooksOpenAtOnceAndReopeningBringsOneBack) {
  for (int kind = 0; kind < 3; ++kind) ASSERT_EQ(OpenRecord(kind), 0) << kind;
  for (int kind = 0; kind < 3; ++kind) {
    const RecordInfoKindSpec& k = RecordInfo_Kind(kind);
    EXPECT_EQ(FramesWithId(k.frame_id), 1);
    ASSERT_NE(Record(kind), nullptr);
    EXPECT_EQ(Record(kind)->loaded, RECORD_PICTURES);
    // Only the first kind starts with toggle 1, the summer book; the two kinds without a switch
    // stay at 0.
    EXPECT_EQ(Record(kind)->toggle, kind == 0 ? 1 : 0);
  }
  EXPECT_NE(GetDlgItem(Holder(HOLDER_RECORD1).client, RECORD_CMD_SPRING), nullptr);
  EXPECT_EQ(GetDlgItem(Holder(HOLDER_RECORD2).client, RECORD_CMD_SPRING), nullptr);
  HWND frame = Holder(HOLDER_RECORD2).frame;
  // Minimized first, so that the second opening has to restore this very frame.
  ShowWindow(frame, SW_MINIMIZE);
  ASSERT_EQ(OpenRecord(1), 0);
  EXPECT_EQ(FramesWithId(RecordInfo_Kind(1).frame_id), 1);
  EXPECT_FALSE(IsIconic(frame));
  // Return closes one screen and clears its handles.
  Command(Holder(HOLDER_RECORD3).client, CMD_RETURN);
  EXPECT_EQ(FramesWithId(RecordInfo_Kind(2).frame_id), 0);
  EXPECT_EQ(Holder(HOLDER_RECORD3).frame, nullptr);
}

TEST_F(RecordNewsTest, ScrollingAndTheBookSwitch) {
  ASSERT_EQ(OpenRecord(0), 0);
  HWND client = Holder(HOLDER_RECORD1).client;
  RecordInfoState* s = Record(0);
  const std::vector<std::uint8_t> top = Page(s->view);
  // At the top a line up has nowhere to go: the position stays 0 and the page keeps its pixels.
  Scroll(0, SCBAR_LINE_UP);
  EXPECT_EQ(s->scroll, 0);
  EXPECT_EQ(Page(s->view), top);
  Scroll(0, SCBAR_THUMB, 905);
  EXPECT_EQ(s->scroll, 905);
  Scroll(0, SCBAR_LINE_DOWN);
  EXPECT_EQ(s->scroll, 909);
  int position = 0;
  // The bar keeps a position of its own, which must agree with the screen's scroll value.
  ScBar_GetPos(s->scroll_bar, &position);
  EXPECT_EQ(position, 909);
  Check(s->surface, "record_national_summer_909.png");
  // The spring book keeps the scroll position; the buttons change places.
  Command(client, RECORD_CMD_SPRING);
  EXPECT_EQ(s->toggle, 0);
  EXPECT_EQ(s->scroll, 909);
  EXPECT_TRUE(IsWindowVisible(GetDlgItem(client, RECORD_CMD_SUMMER)));
  EXPECT_FALSE(IsWindowVisible(GetDlgItem(client, RECORD_CMD_SPRING)));
  Check(s->surface, "record_national_spring_909.png");
  Scroll(0, SCBAR_THUMB, 0);
  Check(s->surface, "record_national_spring_0.png");
  Command(client, RECORD_CMD_SUMMER);
  EXPECT_EQ(s->toggle, 1);
  Check(s->surface, "record_national_summer_0.png");
  // A book changed while open shows at the next drawing.
  const std::vector<std::uint8_t> before = Page(s->view);
  // Fill() gives this entry at most 42, so 99 is sure to look different once it is drawn.
  Game_State().record_books[RECORD_BOOK_SUMMER][1].value = 99;
  EXPECT_EQ(Page(s->view), before);
  // Down and up again forces new drawings while heading back to the starting row, so the
  // difference comes from the changed value and not from another scroll position.
  Scroll(0, SCBAR_LINE_DOWN);
  Scroll(0, SCBAR_LINE_UP);
  EXPECT_NE(Page(s->view), before);
}

TEST_F(RecordNewsTest, GoldenInSchoolAndInternetBooks) {
  ASSERT_EQ(OpenRecord(1), 0);
  ASSERT_EQ(OpenRecord(2), 0);
  Check(Record(1)->surface, "record_school_0.png");
  Check(Record(2)->surface, "record_internet_0.png");
}

TEST_F(RecordNewsTest, TheNewspaperIsComposedOnceAndClosesWithReturn) {
  Month(5, 10);
  // The seed is fixed before opening because the page is composed at that moment.
  Rand_Seed(3);
  ASSERT_EQ(OpenNews(), 0);
  NewspaperState* s = News();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->page.kind, NEWS_KIND_SPRING);
  const std::vector<std::uint8_t> first = Page(s->view);
  // A later month does not change the open page; reopening brings it back.
  Month(7, 2);
  ASSERT_EQ(OpenNews(), 0);
  EXPECT_EQ(FramesWithId(NEWSPAPER_FRAME_ID), 1);
  EXPECT_EQ(Page(News()->view), first);
  Command(Holder(HOLDER_NEWSPAPER).client, CMD_RETURN);
  EXPECT_EQ(FramesWithId(NEWSPAPER_FRAME_ID), 0);
  // A summer result above 4 opens nothing.
  Rec_SetU8(Game_State().school, 954 + 1, 5);
  EXPECT_EQ(OpenNews(), -1);
  EXPECT_EQ(FramesWithId(NEWSPAPER_FRAME_ID), 0);
}

TEST_F(RecordNewsTest, GoldenNewspaperPages) {
  GameState& g = Game_State();
  // One newspaper page: the date and the packed word it is composed from, and the page kind
  // expected.
  struct Case {
    const char* name;
    int month, day;
    // Written as values shifted to their starting bits 1, 5, 12, 15, 18 and 22, with A11 as bit
    // 11. The first case adds up to 0x919844.
    unsigned word;
    int kind;
  };
  // A11 = 1 in the first four, 0 in the last two.
  const Case cases[] = {
      {"news_k0_april.png", 4, 12, 0x0804u | (2u << 5) | (1u << 12) | (3u << 15) | (4u << 18) | (2u << 22), 0},
      {"news_k1_july.png", 7, 3, 0x0801u | (4u << 1) | (3u << 5) | (5u << 15) | (1u << 18) | (5u << 22), 1},
      {"news_k2_september.png", 9, 20, 0x0800u | (6u << 1) | (5u << 5) | (2u << 12) | (7u << 15), 2},
      {"news_k3_january.png", 1, 8, 0x0800u | (9u << 1) | (1u << 5) | (3u << 12) | (2u << 18) | (8u << 22), 3},
      {"news_k4_summer_champion.png", 8, 25, (7u << 1) | (4u << 5) | (6u << 15) | (3u << 18) | (1u << 22), 4},
      {"news_a11_0_may.png", 5, 6, (6u << 5) | (1u << 15) | (5u << 18) | (7u << 22), 0},
  };
  // Index 0 is April 1: 30 + 31 + 30 = 91 is July 1, so 96 is July 6 and 109 is July 19. The July
  // 3 case, index 93, lies before the marked days.
  for (int d = 96; d < 110; ++d) g.schedule.marks[d] = 5;  // the summer qualifier from July 6
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Month(c.month, c.day);
    g.system.news_word = c.word;
    // Written for every case, so the 4 of the champion page does not carry over into the May page
    // after it.
    Rec_SetU8(g.school, 954 + 1, c.kind == 4 ? 4 : 0);
    Rand_Seed(static_cast<std::uint32_t>(c.month));
    ASSERT_EQ(OpenNews(), 0);
    ASSERT_NE(News(), nullptr);
    EXPECT_EQ(News()->page.kind, c.kind);
    Check(News()->surface, c.name);
    // An open newspaper keeps its page, so without closing it the next case would be given this
    // one again.
    Command(Holder(HOLDER_NEWSPAPER).client, CMD_RETURN);
  }
}

}  // namespace
