// The substitution window over a match on the built game folder, driven by
// posted mouse messages: the picks of each mode and the OK button's state,
// what OK, Cancel and any other closing do to the match, the assistant's
// advice, the explanation notices, the right button's pop-up, the mode-4
// opening at the change of sides, and goldens of the window's client.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "app/shell/frame.h"
#include "app/shell/screen_holders.h"
#include "data/game_state.h"
#include "data/records.h"
#include "data/system.h"
#include "match/subst/advice.h"
#include "match/subst/subst.h"
#include "match_harness.h"
#include "matchui/manager_comment_window.h"
#include "matchui/match_orders.h"
#include "matchui/substitution_window.h"
#include "media/random.h"
#include "platform/headless.h"
#include "season/events/notice_table.h"
#include "season/services.h"
#include "app/shell/pvlist_columns.h"
#include "media/pixel_surface.h"
#include "media/portrait.h"
#include "media/text_draw.h"

namespace {

// The pictures the cell strips, the cards' text and the portraits draw
// with, bound where the shell looks for them.
struct ListArt {
  Picture pvlist[PVP_COUNT];
  Picture black, white;
  Picture portraits[PORTRAIT_PICTURE_COUNT];
  PixelSurface hair;

  // A failing ASSERT_ here returns from Load alone, so Open calls it inside
  // ASSERT_NO_FATAL_FAILURE, and the tests wrap Open the same way to stop at once.
  void Load() {
    for (int i = 0; i < PVP_COUNT; ++i) {
      ASSERT_EQ(Pict_Load(pvlist[i], PvlistBoundPictureNames[i], nullptr), 0) << PvlistBoundPictureNames[i];
      // The shared sets keep plain pointers into this struct, so it has to outlive all drawing.
      // TearDown empties the sets before it calls Free.
      PvlistPicts.pictures[i] = &pvlist[i];
    }
    ASSERT_EQ(Pict_Load(black, "system\\SSFN1_B.V12", nullptr), 0);
    ASSERT_EQ(Pict_Load(white, "system\\SSFN1_W.V12", nullptr), 0);
    TextPicts.glyphs_black = &black;
    TextPicts.glyphs_white = &white;
    // Borrowed from the strips rather than loaded again, so Free releases it once, with pvlist.
    TextPicts.alphabet = &pvlist[PVP_ALPHABET];
    for (int i = 0; i < PORTRAIT_PICTURE_COUNT; ++i) {
      ASSERT_EQ(Pict_Load(portraits[i], PortraitPictureNames[i], nullptr), 0) << PortraitPictureNames[i];
      Portraits.pictures[i] = &portraits[i];
    }
    // The portraits' work surface is allocated here, not loaded from a file, so it needs Surf_Free
    // instead of Pict_Free.
    ASSERT_EQ(Surf_Alloc(hair, PORTRAIT_WIDTH, PORTRAIT_HEIGHT), 0);
    Surf_Fill(hair, PORTRAIT_EMPTY);
    Portraits.work = &hair;
  }
  void Free() {
    for (Picture& p : pvlist) Pict_Free(p);
    for (Picture& p : portraits) Pict_Free(p);
    Pict_Free(black);
    Pict_Free(white);
    Surf_Free(hair);
  }
};

using matchuitest::MatchDesktop;
using matchuitest::MatchSpec;

// The base window, and the pop-ups the right button asked for.
class SubstHost : public NullScreenHost {
 public:
  HWND BaseWindow() override { return WindowHolderBlock[1].frame; }
  HWND MainFrameWindow() override { return MainFrame.frame; }
  int OpenPlayerCard(const void* player) override {
    // Keeps the address and makes no copy: the right-button test compares it with the address of
    // the window's own row. The pointers are of no use once that window is closed.
    cards.push_back(static_cast<const PlayerRecord*>(player));
    return 0;
  }
  std::vector<const PlayerRecord*> cards;
};

// Records the explanations instead of showing them.
class NoticeServices : public SeasonServices {
 public:
  // Sets the caller's handle to null because no notice window exists, and stores a null text as an
  // empty string so that Explanations can compare every entry.
  int ShowLine(HWND* out, HWND, int, int, int, int, const char* text) override {
    texts.push_back(text ? text : "");
    if (out) *out = nullptr;
    return 0;
  }
  std::vector<std::string> texts;
};

// Screen points of the page's items.
constexpr int kNothingX = 200, kNothingY = 500;
// The middle of a 20-pixel row, with bench rows numbered from 9: row 9 gives y 140 and row 15
// gives 260.
int BenchY(int row) { return 130 + 20 * (row - 9) + 10; }
// The middle of a batting place's row in mode 4: place 0 gives y 100 and place 8 gives 260.
int PlaceY(int row) { return 90 + 20 * row + 10; }
// One x inside each column: 100 lies in the name part (56 to 216), 250 in the position part (216
// to 288) and 450 in the bench rows (from 418).
constexpr int kNameX = 100, kPositionX = 250, kBenchX = 450;

// The advice ability (+46) that grades 0 on scale 1, and the bench flag.
void MakeAssistant(ManagerTable& managers, int index, int advice) {
  // Cleared for the whole table first, so that exactly one manager of the side ends up with the
  // flag.
  for (ManagerRecord& m : managers) m.reserved_54[3] = 0;
  ManagerRecord& m = managers[static_cast<std::size_t>(index)];
  m.reserved_54[3] = 1;
  m.abilities[4] = static_cast<U8>(advice);
  const U8 face[8] = {4, 11, 2, 1, 5, 0, 0, 0};
  std::memcpy(m.face, face, 8);
  // The index with bit 0x20 added: manager 1 gets 0x21, manager 2 gets 0x22.
  m.index_word = static_cast<U8>(index | 0x20);
}

// Fixture that runs a match on the headless desktop. A test calls Open once, then OpenMode for
// each window it needs, and drives it with Click, Move and the Press functions. TearDown closes
// whatever window is left and puts the shared state back.
class SubstitutionWindowTest : public ::testing::Test {
 protected:
  // Both sides get an assistant, or neither does, because the mode decides which side the window
  // works on. The optional teams callback runs last and so may override what was set up before it.
  void Open(bool assistant = true, const std::function<void(MatchTeamSlot&, MatchTeamSlot&)>& teams = nullptr) {
    MatchSpec spec;
    spec.userSide = 0;
    spec.teams = [assistant, teams](MatchTeamSlot& first, MatchTeamSlot& second) {
      if (assistant) {
        MakeAssistant(first.managers, 1, 15);
        MakeAssistant(second.managers, 2, 15);
      } else {
        for (ManagerRecord& m : first.managers) m.reserved_54[3] = 0;
        for (ManagerRecord& m : second.managers) m.reserved_54[3] = 0;
      }
      if (teams) teams(first, second);
    };
    desktop.Open(spec);
    ASSERT_EQ(Siai_RegisterSubstitutionClass(), 0);
    ASSERT_NO_FATAL_FAILURE(art_.Load());
    // The former host and services are kept, since these are process-wide and later tests must
    // find them as they were.
    previous_host_ = Screen_InstallHost(&host);
    previous_services_ = Season_InstallServices(&services);
    // Remembered advice pairs outlive a window, so a pair left by an earlier test would suppress a
    // comment here.
    Advice_ForgetPairs();
    // Restarts the auxiliary random numbers, so that the draws of earlier tests do not change what
    // this one sees.
    Rand_ResetAux();
    // Set after every step has succeeded. TearDown restores the host and services on this flag
    // alone, because after an early failure the saved pointers may not have been filled.
    opened_ = true;
  }

  void TearDown() override {
    // A test may end with its window open. It is closed first, while the host, the services, the
    // pictures and the match it uses are still there.
    if (Holder(HOLDER_SUBSTITUTION).frame && IsWindow(Holder(HOLDER_SUBSTITUTION).frame)) {
      Frame_Close(Holder(HOLDER_SUBSTITUTION).frame);
    }
    Holder(HOLDER_SUBSTITUTION) = WindowHolder{};
    MatchOrders.substitution_open = 0;
    if (!opened_) return;
    Season_InstallServices(previous_services_);
    Screen_InstallHost(previous_host_);
    // The three sets are emptied before art_.Free(), so that no shared pointer is left to a freed
    // picture.
    PvlistPicts = PvlistPictureSet{};
    TextPicts = TextPictures{};
    Portraits = PortraitResources{};
    desktop.Close();
    art_.Free();
  }

  MatchContext& M() { return desktop.match(); }
  static HWND Base() { return WindowHolderBlock[1].frame; }
  static HWND Client() { return Holder(HOLDER_SUBSTITUTION).client; }
  // Valid only while the window is open: the function returns null otherwise, which is what IsOpen
  // tests. Anything needed after OK or Cancel has to be copied out beforehand.
  static SubstitutionWindow& W() { return *Siai_OpenSubstitutionWindow(); }
  static bool IsOpen() { return Siai_OpenSubstitutionWindow() != nullptr; }

  // Opens the window directly, not through the menu, so MatchOrders.substitution_open is not set
  // here. The queue is run until idle so that the window has handled its opening messages before
  // the test looks at it.
  int OpenMode(int mode) {
    const int r = Siai_OpenSubstitution(&Holder(HOLDER_SUBSTITUTION), Base(), Subst_SideForMode(M(), mode), mode);
    platform::Headless_RunUntilIdle();
    return r;
  }

  // Takes client coordinates and runs the queue until idle, so the effect of the message can be
  // checked on the next line.
  static void Post(UINT message, int x, int y) {
    PostMessageA(Client(), message, message == WM_LBUTTONDOWN ? MK_LBUTTON : 0, MAKELPARAM(x, y));
    platform::Headless_RunUntilIdle();
  }
  static void Move(int x, int y) { Post(WM_MOUSEMOVE, x, y); }
  static void Click(int x, int y) {
    // The move comes first, as with a real mouse, so the row under the pointer is known before the
    // press. It can also bring up a comment in the advice box.
    Move(x, y);
    Post(WM_LBUTTONDOWN, x, y);
    Post(WM_LBUTTONUP, x, y);
  }
  // A click on a picture button of the page, as the director clicks it.
  static void PressButton(int x, int y) {
    // A point 20 right and 10 below the button's corner, turned into screen coordinates because
    // the headless mouse works on the desktop. Unlike Post, which writes to the client window,
    // this lets the desktop find the button under the pointer. OK at (546, 491) is clicked at
    // client point (566, 501).
    POINT p{x + 20, y + 10};
    ClientToScreen(Client(), &p);
    platform::Headless_MouseMove(p.x, p.y);
    platform::Headless_RunUntilIdle();
    platform::Headless_Click(p.x, p.y);
    platform::Headless_RunUntilIdle();
  }
  static void PressOk() { PressButton(546, 491); }
  static void PressCancel() { PressButton(614, 491); }
  static bool OkEnabled() { return IsWindowEnabled(W().ok) != 0; }

  // The runner on `base` is the batter of batting place `place`.
  void PutRunner(int base, int place) { M().runners[base].actor = static_cast<std::int8_t>(kActorFirstBatter + place); }

  void ExpectGolden(const char* name) {
    // The picture is cut out of a snapshot of the whole desktop, so a window lying over this one
    // would end up in it.
    BringWindowToTop(Holder(HOLDER_SUBSTITUTION).frame);
    platform::Headless_RunUntilIdle();
    RECT r{};
    GetWindowRect(Client(), &r);
    const platform::Image shot = platform::Png_Crop(platform::Png_SnapshotDesktop(), r);
    const platform::GoldenResult result =
        platform::Png_CompareGolden(shot, std::string(ZRN_GOLDEN_DIR) + "/" + name + ".png");
    EXPECT_TRUE(result.ok) << result.message;
  }

  // Compares texts, not codes, and counts from the start of the test, since nothing empties the
  // list. A notice shown once therefore still counts 1 after a second opening.
  int Explanations(int code) const {
    const std::string wanted = Evt_NoticeEntry(code)->text;
    int n = 0;
    for (const std::string& t : services.texts) n += t == wanted;
    return n;
  }

  MatchDesktop desktop;
  SubstHost host;
  NoticeServices services;

 private:
  ListArt art_;
  ScreenHost* previous_host_ = nullptr;
  SeasonServices* previous_services_ = nullptr;
  bool opened_ = false;
};

// What a commit may change of one side, compared as bytes.
struct SideBooks {
  // Copies raw bytes, so the lineup's record pointers are compared as addresses. A change inside a
  // PlayerRecord goes unnoticed here and needs its own check.
  explicit SideBooks(const MatchSide& s) {
    std::memcpy(lineup, s.lineup, sizeof lineup);
    std::memcpy(history, s.slotHistory, sizeof history);
    std::memcpy(&scorebook, &s.scorebook, sizeof scorebook);
  }
  bool operator==(const SideBooks& o) const {
    return std::memcmp(lineup, o.lineup, sizeof lineup) == 0 && std::memcmp(history, o.history, sizeof history) == 0 &&
           std::memcmp(&scorebook, &o.scorebook, sizeof scorebook) == 0;
  }
  MatchLineupEntry lineup[16];
  SlotHistoryEntry history[9][kSlotHistoryEntries];
  Scorebook scorebook;
};

// --- Opening ----------------------------------------------------------------------------------

TEST_F(SubstitutionWindowTest, EachModeOpensWithItsCaptionRowsCardAndOpeningLine) {
  ASSERT_NO_FATAL_FAILURE(Open());
  // The batters of places 3, 2 and 1 stand on first, second and third. Mode 1 is expected to open
  // with row 3 on the left card, the runner on first.
  PutRunner(1, 3);
  PutRunner(2, 2);
  PutRunner(3, 1);
  struct Case {
    int mode;
    const char* caption;
    int runners;
    int leftCard;
    int tab;
    const char* golden;
  };
  // In leftCard, -1 means no card, while -2 is this table's own mark for the row of the current
  // pitcher, which is looked up below.
  const Case cases[] = {{0, "［ 代打 ］", 1, M().side[0].battingSlot, 0, "subst_mode0_open"},
                        {1, "［ 代走 ］", 3, 3, 0, "subst_mode1_open"},
                        {3, "［ 投手交代 ］", 1, -2, 1, "subst_mode3_open"},
                        {4, "［ 守備交代 ］", 0, -1, 0, "subst_mode4_open"}};
  for (const Case& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode));
    ASSERT_EQ(OpenMode(c.mode), 0);
    ASSERT_TRUE(IsOpen());
    char caption[64] = {};
    GetWindowTextA(Holder(HOLDER_SUBSTITUTION).frame, caption, sizeof caption);
    EXPECT_EQ(std::string(caption), std::string(Sj(c.caption)));
    EXPECT_EQ(W().data.runnerCount, c.runners);
    // Nine players fill rows 0 to 8, so a bench of 7 means 16 players and a bench of 6 means 15.
    // Modes 0 and 1 work on the batting side, 3 and 4 on the fielding side.
    EXPECT_EQ(W().data.benchCount, c.mode <= 1 ? 7 : 6);  // the team in the field has 15 players
    if (c.leftCard == -2) {
      EXPECT_GE(W().state.cardRow[0], 0);  // the pitcher's row
      EXPECT_EQ(W().data.rows[W().state.cardRow[0]].playerIndex, M().screen.currentPitcher);
    } else {
      EXPECT_EQ(W().state.cardRow[0], c.leftCard);
    }
    EXPECT_EQ(W().state.tab[0], c.tab);
    EXPECT_FALSE(OkEnabled());
    EXPECT_EQ(M().pause, 1);
    EXPECT_EQ(W().data.assistantGrade, 0);
    EXPECT_NE(W().adviceText[0], 0) << "an opening line";
    ExpectGolden(c.golden);
    // The window has to go before the next round: opening over an open one would bring that one
    // back in its old mode.
    PressCancel();
    EXPECT_FALSE(IsOpen());
  }
}

TEST_F(SubstitutionWindowTest, WithoutAnAssistantNoPortraitAndAnEmptyBox) {
  ASSERT_NO_FATAL_FAILURE(Open(false));
  ASSERT_EQ(OpenMode(0), 0);
  EXPECT_EQ(W().data.assistant, -1);
  // 255 stands for no grade at all; an assistant with advice ability 15 gets grade 0.
  EXPECT_EQ(W().data.assistantGrade, 255);
  EXPECT_EQ(W().adviceText[0], 0);
  // Pointing at a bench row is what draws a comment from an assistant, so the box must stay empty
  // here as well.
  Move(kBenchX, BenchY(10));
  EXPECT_EQ(W().adviceText[0], 0);
  // The face place and the box stay as the background left them.
  ExpectGolden("subst_no_assistant");
}

TEST_F(SubstitutionWindowTest, ASecondOpeningBringsTheWindowBackInItsMode) {
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_EQ(OpenMode(4), 0);
  HWND frame = Holder(HOLDER_SUBSTITUTION).frame;
  // The call still reports 0, but the requested mode 3 is dropped: the frame is the same and the
  // mode remains the defensive change.
  ASSERT_EQ(OpenMode(3), 0);
  EXPECT_EQ(Holder(HOLDER_SUBSTITUTION).frame, frame);
  EXPECT_EQ(W().data.mode, SUBST_DEFENCE_CHANGE);
}

// --- The picks -------------------------------------------------------------------------------

// Mode 4 by clicks: each step's pick state, bench pick and OK.
TEST_F(SubstitutionWindowTest, DefensiveChangePicksExchangesAndReplacements) {
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_EQ(OpenMode(4), 0);
  // A reference to the window's live data, so the checks after each click read the new state. It
  // must not be used after the window closes.
  SubstData& d = W().data;
  const int role2 = SubstRow_Role(d.rows[2]);
  const int role5 = SubstRow_Role(d.rows[5]);
  struct Step {
    const char* what;
    int x, y;
    int pickState;
    int benchPicked;
    bool ok;
  };
  // The steps build on one another and cannot be reordered. A pickState of 0 means nothing is
  // picked, 1 a name and 2 a position.
  const Step steps[] = {
      {"a name picks its row", kNameX, PlaceY(2), 1, 0, false},
      {"the same name again unpicks it", kNameX, PlaceY(2), 0, 0, false},
      {"a position picks its part", kPositionX, PlaceY(2), 2, 0, false},
      {"the same position again unpicks it", kPositionX, PlaceY(2), 0, 0, false},
      {"a position", kPositionX, PlaceY(2), 2, 0, false},
      {"a name is refused while a position is picked", kNameX, PlaceY(4), 2, 0, false},
      {"a bench row is refused while a position is picked", kBenchX, BenchY(9), 2, 0, false},
      {"a second position exchanges the two", kPositionX, PlaceY(5), 0, 0, true},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    Click(s.x, s.y);
    EXPECT_EQ(d.pickState, s.pickState);
    EXPECT_EQ(W().state.benchPicked, s.benchPicked);
    EXPECT_EQ(OkEnabled(), s.ok);
  }
  // The roles change places while the players stay in their rows, because a row stands for a
  // batting place.
  EXPECT_EQ(SubstRow_Role(d.rows[2]), role5);
  EXPECT_EQ(SubstRow_Role(d.rows[5]), role2);
  // The cards read the staged position.
  EXPECT_EQ(Rec_I8(d.rows[2].player, 1137), role5);
  Move(kNothingX, kNothingY);
  ExpectGolden("subst_mode4_exchanged");

  // A bench pick, then a position is refused; a name brings him in.
  const std::uint32_t benchPlayer = d.rows[10].playerIndex;
  // Read before the clicks, since the replacement overwrites row 6 and takes the newcomer off the
  // bench.
  const std::uint32_t fielder = d.rows[6].playerIndex;
  const int role6 = SubstRow_Role(d.rows[6]);
  Click(kBenchX, BenchY(10));
  EXPECT_EQ(W().state.benchPicked, 1);
  Click(kPositionX, PlaceY(6));
  // The refused position click leaves the bench pick standing, so the name click that follows can
  // complete the replacement.
  EXPECT_EQ(d.pickState, 0);
  Click(kNameX, PlaceY(6));
  EXPECT_EQ(d.pickState, 0);
  EXPECT_EQ(W().state.benchPicked, 0);
  EXPECT_EQ(d.benchCount, 5);
  EXPECT_EQ(d.rows[6].playerIndex, benchPlayer);
  // The newcomer takes over the role of the man he replaces; only the player in the row changes.
  EXPECT_EQ(SubstRow_Role(d.rows[6]), role6);
  EXPECT_TRUE(OkEnabled());
  // The replaced player is in no list any more.
  for (int row = 9; row < 9 + d.benchCount; ++row) EXPECT_NE(d.rows[row].playerIndex, fielder);

  // A name first, then a bench row: the same replacement.
  const std::uint32_t second = d.rows[9].playerIndex;
  Click(kNameX, PlaceY(7));
  EXPECT_EQ(d.pickState, 1);
  Click(kBenchX, BenchY(9));
  EXPECT_EQ(d.pickState, 0);
  // Each replacement uses up one bench player: 6 at the opening, 5 after the first and 4 now.
  EXPECT_EQ(d.benchCount, 4);
  EXPECT_EQ(d.rows[7].playerIndex, second);
  Move(kNothingX, kNothingY);
  ExpectGolden("subst_mode4_replaced");
}

TEST_F(SubstitutionWindowTest, PinchRunnerNeedsARunnerPickOnlyWithSeveralRunners) {
  ASSERT_NO_FATAL_FAILURE(Open());
  // One runner: a bench pick is enough.
  PutRunner(2, 4);
  // With a single runner there is no choice to make, so he needs no click.
  ASSERT_EQ(OpenMode(1), 0);
  EXPECT_EQ(W().data.runnerCount, 1);
  Click(kBenchX, BenchY(11));
  EXPECT_TRUE(OkEnabled());
  PressCancel();

  // Two runners: the runner must be picked too; an empty base's row picks
  // nothing.
  PutRunner(1, 5);
  ASSERT_EQ(OpenMode(1), 0);
  EXPECT_EQ(W().data.runnerCount, 2);
  Click(kBenchX, BenchY(11));
  EXPECT_FALSE(OkEnabled());
  // The rows of the three bases lie 64 pixels apart, at y 100, 164 and 228. pickedRunner counts
  // from 0, so second base is 1.
  Click(kNameX, 100 + 64 * 1);  // second base
  EXPECT_EQ(W().data.pickedRunner, 1);
  EXPECT_EQ(W().data.pickState, 1);
  EXPECT_TRUE(OkEnabled());
  // Clicking the empty base drops the earlier runner pick and with it OK. The bench pick survives,
  // which is why the click on first base below is enough to enable OK again.
  Click(kNameX, 100 + 64 * 2);  // third base: empty
  EXPECT_EQ(W().data.pickState, 0);
  EXPECT_EQ(W().data.pickedRunner, -1);
  EXPECT_FALSE(OkEnabled());
  Click(kNameX, 100);  // first base
  EXPECT_TRUE(OkEnabled());
}

TEST_F(SubstitutionWindowTest, AnEmptyBenchNeverEnablesOkButPositionsStillExchange) {
  ASSERT_NO_FATAL_FAILURE(Open(true, [](MatchTeamSlot& first, MatchTeamSlot& second) {
    // Both schools are changed, because modes 0 and 1 take the bench of one side and modes 3 and 4
    // that of the other. Players with a batting place up to 8 are left alone, so the nine stay
    // complete.
    for (SchoolRecord* s : {&first.school, &second.school}) {
      for (int i = 0; i < 16; ++i)
        if (s->batting_place[i] > 8) s->registered[i] = 63;
    }
  }));
  // Gives mode 1 its single runner, so OK stays disabled for want of a bench player and not for
  // want of a runner.
  PutRunner(1, 3);
  for (int mode : {0, 1, 3}) {
    SCOPED_TRACE("mode " + std::to_string(mode));
    ASSERT_EQ(OpenMode(mode), 0);
    EXPECT_EQ(W().data.benchCount, 0);
    for (int row = 9; row <= 15; ++row) Click(kBenchX, BenchY(row));
    Click(kNameX, 100);
    EXPECT_FALSE(OkEnabled());
    PressCancel();
  }
  ASSERT_EQ(OpenMode(4), 0);
  // An exchange of positions stays among the nine and needs nobody from the bench.
  Click(kPositionX, PlaceY(0));
  Click(kPositionX, PlaceY(1));
  EXPECT_TRUE(OkEnabled());
}

TEST_F(SubstitutionWindowTest, ClickingThePickedBenchRowAgainClearsTheRightCardAndOk) {
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_EQ(OpenMode(0), 0);
  Click(kBenchX, BenchY(12));
  EXPECT_TRUE(OkEnabled());
  EXPECT_EQ(W().state.cardRow[1], 12);
  EXPECT_EQ(W().data.pickedBenchRow, 12);
  // Sends the button-down alone, without a move or a release: the press itself undoes the pick.
  Post(WM_LBUTTONDOWN, kBenchX, BenchY(12));
  EXPECT_FALSE(OkEnabled());
  EXPECT_EQ(W().state.cardRow[1], -1);
  EXPECT_EQ(W().data.pickedBenchRow, -1);
  EXPECT_EQ(Subst_PickedBench(W().data), 0);
}

// --- Commits ---------------------------------------------------------------------------------

TEST_F(SubstitutionWindowTest, AnExchangeAndBackThenOkChangesNothing) {
  ASSERT_NO_FATAL_FAILURE(Open());
  const int side = Match_FieldingSide(M());
  const SideBooks before(M().side[side]);
  ASSERT_EQ(OpenMode(4), 0);
  // The first two clicks exchange places 3 and 8, the next two exchange them back. OK remains
  // enabled although the staged lineup equals the starting one, so the commit really runs.
  Click(kPositionX, PlaceY(3));
  Click(kPositionX, PlaceY(8));
  Click(kPositionX, PlaceY(8));
  Click(kPositionX, PlaceY(3));
  ASSERT_TRUE(OkEnabled());
  PressOk();
  EXPECT_FALSE(IsOpen());
  EXPECT_EQ(Siai_LastSubstitutionClose(), SUBSTITUTION_CLOSED_OK);
  EXPECT_TRUE(SideBooks(M().side[side]) == before);
}

TEST_F(SubstitutionWindowTest, APinchHitterCommitsAsTheStagingDoes) {
  ASSERT_NO_FATAL_FAILURE(Open());
  MatchSide& side = M().side[Match_BattingSide(M())];
  const int place = side.battingSlot;
  ASSERT_EQ(OpenMode(0), 0);
  // Both indices are taken from the window now, because its rows are gone once OK has closed it.
  const int batter = static_cast<int>(W().data.rows[place].playerIndex);
  const int hitter = static_cast<int>(W().data.rows[11].playerIndex);
  Click(kBenchX, BenchY(11));
  PressOk();
  ASSERT_FALSE(IsOpen());
  // Searches by record index and skips entries without a record, since the commit may move a
  // player to another entry. It has to return a reference, so a player who is not found yields the
  // last entry.
  auto entry = [&](int player) -> const MatchLineupEntry& {
    for (const MatchLineupEntry& e : side.lineup)
      if (e.record != nullptr && e.record->index == player) return e;
    return side.lineup[15];
  };
  EXPECT_EQ(entry(hitter).position, kSubstRolePinchHitter);
  EXPECT_EQ(entry(hitter).order, place);
  EXPECT_EQ(entry(batter).position, kSubstRoleBench);
  // The batter gives up his place in the order: it goes to the pinch hitter, and he himself is
  // marked kSubstTagOut.
  EXPECT_EQ(entry(batter).order, kSubstTagOut);
  EXPECT_EQ(side.slotHistory[place][1].player, hitter);
  EXPECT_EQ(side.slotHistory[place][1].marks[0], kHistoryPinchHitter);
  EXPECT_EQ(M().screen.defenceChangeRequest[0], 1);
  EXPECT_EQ(M().pinchHitterIn, 1);
  // The side switch put him on the batter's figure.
  EXPECT_EQ(M().actors[kActorFirstBatter + place].playerIndex, hitter);
}

TEST_F(SubstitutionWindowTest, CancelChangesNothingButClearsThePinchEntryBits) {
  ASSERT_NO_FATAL_FAILURE(Open());
  const int side = Match_FieldingSide(M());
  // The bit depends on the side: 0x08 for the first, 0x10 for the other.
  const std::uint8_t bit = side == kSideFirst ? 0x08 : 0x10;
  // Sets the bit on the players in the batting order beforehand, so that its clearing by Cancel
  // can be seen.
  for (MatchLineupEntry& e : M().side[side].lineup)
    if (e.record != nullptr && e.order < 9) e.record->reserved_1111 |= bit;
  // The bits live in the player records, which this copy holds as pointers only, so clearing them
  // does not disturb the comparison below.
  const SideBooks before(M().side[side]);
  ASSERT_EQ(OpenMode(4), 0);
  // Stages both an exchange (places 0 and 4) and a replacement (bench row 9 for place 2), so that
  // Cancel has something of each kind to throw away.
  Click(kPositionX, PlaceY(0));
  Click(kPositionX, PlaceY(4));
  Click(kBenchX, BenchY(9));
  Click(kNameX, PlaceY(2));
  PressCancel();
  EXPECT_FALSE(IsOpen());
  EXPECT_EQ(Siai_LastSubstitutionClose(), SUBSTITUTION_CLOSED_CANCEL);
  EXPECT_TRUE(SideBooks(M().side[side]) == before);
  for (const MatchLineupEntry& e : M().side[side].lineup) {
    if (e.record != nullptr && e.order < 9) {
      EXPECT_EQ(e.record->reserved_1111 & bit, 0);
    }
  }
}

TEST_F(SubstitutionWindowTest, ClosedAnyOtherWayItCommitsNothing) {
  ASSERT_NO_FATAL_FAILURE(Open());
  const int side = Match_BattingSide(M());
  const SideBooks before(M().side[side]);
  ASSERT_EQ(OpenMode(0), 0);
  Click(kBenchX, BenchY(9));
  // Closes the frame without either button, and with a pick waiting that OK would have committed.
  Frame_Close(Holder(HOLDER_SUBSTITUTION).frame);
  platform::Headless_RunUntilIdle();
  EXPECT_FALSE(IsOpen());
  EXPECT_EQ(Siai_LastSubstitutionClose(), SUBSTITUTION_CLOSED_OTHERWISE);
  EXPECT_TRUE(SideBooks(M().side[side]) == before);
  EXPECT_EQ(Holder(HOLDER_SUBSTITUTION).frame, nullptr);
}

TEST_F(SubstitutionWindowTest, PlayResumesOnlyAtTheNextClickOnTheMatch) {
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_EQ(M().pause, 0);
  // As the menu opens it.
  ASSERT_EQ(OpenMode(0), 0);
  // Set by hand because OpenMode goes past the menu. The match's click handling is expected to
  // refuse to resume while this is set.
  MatchOrders.substitution_open = 1;
  EXPECT_EQ(M().pause, 1);
  PostMessageA(MatchWindow, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(320, 240));
  platform::Headless_RunUntilIdle();
  EXPECT_EQ(M().pause, 1) << "refused while the window is open";
  Click(kBenchX, BenchY(10));
  PressOk();
  EXPECT_EQ(MatchOrders.substitution_open, 0);
  EXPECT_EQ(M().pause, 1) << "the match stays in time-out";
  // The same click as before, which now resumes play because the window is closed and the flag is
  // 0.
  PostMessageA(MatchWindow, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(320, 240));
  platform::Headless_RunUntilIdle();
  EXPECT_EQ(M().pause, 0);
}

TEST_F(SubstitutionWindowTest, APitcherChangeWithoutAPitcherShowsTheBoxAndChangesNothing) {
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_EQ(OpenMode(3), 0);
  const int side = Match_FieldingSide(M());
  // Done after the opening, so the window starts with a pitcher and the lack of one shows when OK
  // commits. Position 0 is the pitcher's, and moving it to 10 leaves none.
  for (MatchLineupEntry& e : M().side[side].lineup)
    if (e.position == 0) e.position = 10;
  // Taken after the pitcher was removed, so the comparison covers only what OK does.
  const SideBooks before(M().side[side]);
  platform::Headless_ClearMessageBoxLog();
  Click(kBenchX, BenchY(9));
  PressOk();
  EXPECT_FALSE(IsOpen());
  // An ASSERT, because the next lines read entry 0 of the log.
  ASSERT_EQ(platform::Headless_MessageBoxLog().size(), 1u);
  EXPECT_EQ(platform::Headless_MessageBoxLog()[0].text, Sj("投手交代エラー"));
  EXPECT_EQ(platform::Headless_MessageBoxLog()[0].caption, Subst_NoPitcherCaption(side));
  EXPECT_TRUE(SideBooks(M().side[side]) == before);
}

// --- Advice ----------------------------------------------------------------------------------

// With a reliable assistant a candidate under the pointer gets a comment;
// with the advice unreliable this time the box keeps the opening line.
TEST_F(SubstitutionWindowTest, AReliableAssistantCommentsOnTheCandidate) {
  ASSERT_NO_FATAL_FAILURE(Open());
  PutRunner(1, 3);
  for (int reliable : {1, 0}) {
    for (int mode : {0, 1, 3, 4}) {
      SCOPED_TRACE("mode " + std::to_string(mode) + " reliable " + std::to_string(reliable));
      // Every round points at bench row 10. Without this, a pair commented on in an earlier round
      // would be passed over and the box would keep its opening line.
      Advice_ForgetPairs();
      ASSERT_EQ(OpenMode(mode), 0);
      // Overrides what the opening decided, before the pointer reaches a candidate, so the result
      // does not hang on chance.
      W().data.adviceReliable = static_cast<std::uint8_t>(reliable);
      const std::string opening = W().adviceText;
      // In the defensive change a comment needs a pair: the bench player is picked first, then the
      // pointer goes to the man he would replace. In the other modes, pointing at the bench row is
      // enough.
      if (mode == 4) {
        Click(kBenchX, BenchY(10));
        Move(kNameX, PlaceY(3));
      } else {
        Move(kBenchX, BenchY(10));
      }
      if (reliable) {
        EXPECT_NE(std::string(W().adviceText), opening);
        EXPECT_NE(W().adviceText[0], 0);
      } else {
        EXPECT_EQ(std::string(W().adviceText), opening);
      }
      if (mode == 0 && reliable) ExpectGolden("subst_mode0_advice");
      if (mode == 3 && reliable) ExpectGolden("subst_mode3_pitching_card");
      PressCancel();
    }
  }
}

TEST_F(SubstitutionWindowTest, ARememberedPairLeavesTheBoxUntouched) {
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_EQ(OpenMode(0), 0);
  W().data.adviceReliable = 1;
  Move(kBenchX, BenchY(13));
  ASSERT_NE(W().adviceText[0], 0);
  // A marker no comment would produce. Had the same comment been written again, comparing with the
  // old text would not show it.
  std::snprintf(W().adviceText, sizeof W().adviceText, "%s", "kept");
  Move(kNothingX, kNothingY);
  Move(kBenchX, BenchY(13));
  EXPECT_STREQ(W().adviceText, "kept");
  // In a later window too.
  PressCancel();
  // Advice_ForgetPairs is deliberately not called in between, so the pair from the first window is
  // still remembered.
  ASSERT_EQ(OpenMode(0), 0);
  W().data.adviceReliable = 1;
  std::snprintf(W().adviceText, sizeof W().adviceText, "%s", "kept");
  Move(kBenchX, BenchY(13));
  EXPECT_STREQ(W().adviceText, "kept");
  // A different bench row makes a new pair, which shows that the box can still be written and was
  // not simply frozen.
  Move(kBenchX, BenchY(14));
  EXPECT_STRNE(W().adviceText, "kept");
}

// --- Notices, the pop-up, the change of sides ------------------------------------------------

TEST_F(SubstitutionWindowTest, EachModeIsExplainedOnceInAGameNeverWithBalloonsOffAndAgainOnHelp) {
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_EQ(OpenMode(0), 0);
  // Notice 51 belongs to mode 0, 54 to mode 3 and 55 to mode 4.
  EXPECT_EQ(Explanations(51), 1);
  PressCancel();
  ASSERT_EQ(OpenMode(0), 0);
  EXPECT_EQ(Explanations(51), 1);
  PressCancel();
  ASSERT_EQ(OpenMode(3), 0);
  EXPECT_EQ(Explanations(54), 1);
  PressCancel();
  System_SetBalloonsOff(Game_State().system, 1);
  ASSERT_EQ(OpenMode(4), 0);
  EXPECT_EQ(Explanations(55), 0);
  // Asking for help shows the notice even with balloons off. SendMessageA returns after the
  // message is handled, so the queue need not be run first.
  SendMessageA(Client(), WM_COMMAND, SUBSTITUTION_CMD_HELP, 0);
  EXPECT_EQ(Explanations(55), 1);
}

TEST_F(SubstitutionWindowTest, TheRightButtonShowsTheWindowsCopyOfThePlayer) {
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_EQ(OpenMode(4), 0);
  Post(WM_RBUTTONDOWN, kPositionX, PlaceY(4));
  Post(WM_RBUTTONDOWN, kBenchX, BenchY(14));
  Post(WM_RBUTTONDOWN, kBenchX, BenchY(15));  // beyond the bench count
  Post(WM_RBUTTONDOWN, kNothingX, kNothingY);
  // Four presses but two cards: the bench has 6 players here, rows 9 to 14, so row 15 and the
  // empty spot ask for nothing.
  ASSERT_EQ(host.cards.size(), 2u);
  // Comparing addresses proves that the pop-up gets the window's own copy of the player, not the
  // record of the match.
  EXPECT_EQ(host.cards[0], &W().data.rows[4].player);
  EXPECT_EQ(host.cards[1], &W().data.rows[14].player);
}

TEST_F(SubstitutionWindowTest, TheChangeOfSidesOpensTheDefensiveChangeForTheFieldingSide) {
  ASSERT_NO_FATAL_FAILURE(Open());
  MatchWindowScreen screen;
  // Takes the match's own way in instead of OpenMode, so it must also set substitution_open, and
  // Cancel must clear it again.
  screen.OpenDefensiveChange(M(), Match_FieldingSide(M()));
  platform::Headless_RunUntilIdle();
  ASSERT_TRUE(IsOpen());
  EXPECT_EQ(W().data.mode, SUBST_DEFENCE_CHANGE);
  EXPECT_EQ(MatchOrders.substitution_open, 1);
  PressCancel();
  EXPECT_EQ(MatchOrders.substitution_open, 0);
}

}  // namespace
