// The three information windows beside a match on the built game folder:
// goldens of each window's client, the refresh of a closed window, the
// detail button, reopening and restoring, and the windows' places.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "app/shell/frame.h"
#include "app/shell/screen_holders.h"
#include "data/person.h"
#include "match_harness.h"
#include "matchui/siai_sub.h"
#include "media/portrait.h"
#include "media/text_draw.h"
#include "platform/png.h"

namespace {

using matchuitest::MatchDesktop;
using matchuitest::MatchSpec;

// The host of the test: the desktop's base window, and the detail screen
// it was asked for.
class DetailHost : public NullScreenHost {
 public:
  // Same frame that Base() hands to the Create calls, so the host and the windows agree on their
  // parent.
  HWND BaseWindow() override { return WindowHolderBlock[1].frame; }
  HWND MainFrameWindow() override { return MainFrame.frame; }
  // Keeps the bare pointer in call order and opens nothing. Tests compare the address itself,
  // which tells a pre-match record from the match's working copy with equal contents.
  int OpenPlayerDetail(const void* player) override {
    details.push_back(player);
    return 0;
  }
  std::vector<const void*> details;
};

// The index into this array is also the kind passed to SiaiSub_Place in the placement test, so the
// order must stay pitcher, batter, runner.
constexpr ScreenHolderId kHolders[3] = {HOLDER_SIAI_SUBP, HOLDER_SIAI_SUBB, HOLDER_SIAI_SUBR};

// Each test calls Open first, then edits the match data directly and calls Refresh before
// comparing pixels. The pictures live in the fixture while global tables point at them, so
// TearDown has to unhook the tables before the members go.
class SiaiSubTest : public ::testing::Test {
 protected:
  // With `windows` false, the classes, pictures and host are ready but the three holders stay
  // empty, for tests that need to create a window themselves or to refresh one that isn't there.
  void Open(const MatchSpec& spec, bool windows = true) {
    desktop.Open(spec);
    ASSERT_EQ(SiaiSubP_RegisterClass(), 0);
    ASSERT_EQ(SiaiSubB_RegisterClass(), 0);
    ASSERT_EQ(SiaiSubR_RegisterClass(), 0);
    ASSERT_EQ(Pict_Load(font_, "system\\SSFN1_B.V12", nullptr), 0);
    TextPicts.glyphs_black = &font_;
    for (int i = 0; i < PORTRAIT_PICTURE_COUNT; ++i) {
      ASSERT_EQ(Pict_Load(portraits_[static_cast<std::size_t>(i)], PortraitPictureNames[i], nullptr), 0);
      Portraits.pictures[i] = &portraits_[static_cast<std::size_t>(i)];
    }
    // A work surface of one portrait's size, filled with the empty colour before it is published
    // so that no undefined pixels can reach a golden.
    ASSERT_EQ(Surf_Alloc(hair_, PORTRAIT_WIDTH, PORTRAIT_HEIGHT), 0);
    Surf_Fill(hair_, PORTRAIT_EMPTY);
    Portraits.work = &hair_;
    previous_ = Screen_InstallHost(&host);
    if (!windows) return;
    ASSERT_EQ(SiaiSubP_Create(&Holder(HOLDER_SIAI_SUBP), Base()), 0);
    ASSERT_EQ(SiaiSubR_Create(&Holder(HOLDER_SIAI_SUBR), Base()), 0);
    ASSERT_EQ(SiaiSubB_Create(&Holder(HOLDER_SIAI_SUBB), Base()), 0);
  }

  void TearDown() override {
    // A test may have closed a window already, so a null or dead frame is skipped. Clearing the
    // holder afterwards keeps a stale handle from reaching the next test.
    for (ScreenHolderId h : kHolders) {
      if (Holder(h).frame != nullptr && IsWindow(Holder(h).frame)) Frame_Close(Holder(h).frame);
      Holder(h) = WindowHolder{};
    }
    // The installed host is a member of this fixture; leaving it in place would leave a dangling
    // pointer once the test object is destroyed.
    Screen_InstallHost(previous_);
    // The global pointers are dropped before the pictures they refer to are freed.
    TextPicts.glyphs_black = nullptr;
    Portraits = PortraitResources{};
    Pict_Free(font_);
    for (Picture& p : portraits_) Pict_Free(p);
    Surf_Free(hair_);
    desktop.Close();
  }

  static HWND Base() { return WindowHolderBlock[1].frame; }
  MatchContext& M() { return desktop.match(); }
  // A reference into the live window's state, so tests can also write to it. It needs an open
  // client: take it anew after a close and reopen.
  static SiaiSubState& State(ScreenHolderId h) { return *SiaiSub_StateOf(Holder(h).client); }
  void Refresh() { SiaiSub_RefreshFrom(M(), kInfoAll); }

  // The window's client as the desktop shows it, its frame on top.
  void ExpectGolden(ScreenHolderId h, const char* name) {
    // The shot is cut from the whole desktop, so an overlapping window would show up in it.
    // Raising the frame and then running until idle lets pending paints finish before the
    // snapshot.
    BringWindowToTop(Holder(h).frame);
    platform::Headless_RunUntilIdle();
    RECT r{};
    GetWindowRect(Holder(h).client, &r);
    const platform::Image shot = platform::Png_Crop(platform::Png_SnapshotDesktop(), r);
    const platform::GoldenResult result =
        platform::Png_CompareGolden(shot, std::string(ZRN_GOLDEN_DIR) + "/" + name + ".png");
    EXPECT_TRUE(result.ok) << result.message;
  }

  // A left click of the child at a point of its client, its frame on top.
  static void Click(ScreenHolderId h, int x, int y) {
    // SendMessageA returns after the window procedure has handled the message, so callers can
    // check the state right after the click without pumping messages.
    BringWindowToTop(Holder(h).frame);
    HWND child = Holder(h).client;
    SendMessageA(child, WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
    SendMessageA(child, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    SendMessageA(child, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
  }

  // Resolves the actor to a roster index on the fielding side. Passing a batter or runner actor
  // would index the wrong team. The result is the match's working copy, not the pre-match record.
  PlayerRecord& FieldingPlayer(int actor) {
    MatchContext& m = M();
    return m.side[Match_FieldingSide(m)].players[m.actors[actor].playerIndex];
  }

  MatchDesktop desktop;
  DetailHost host;

 private:
  ScreenHost* previous_ = nullptr;
  Picture font_;
  std::array<Picture, PORTRAIT_PICTURE_COUNT> portraits_;
  PixelSurface hair_;
};

// userSide 0 bats first and 1 bats second, so in the opening half inning the user's team fields
// with 1. Play mode 3 sets two computer sides against each other.
MatchSpec Spec(int userSide, int playMode = 1) {
  MatchSpec spec;
  spec.userSide = userSide;
  spec.playMode = playMode;
  return spec;
}

// Tallies of a few pitches, and season figures worth showing.
void PitchAFew(MatchDesktop& desktop) {
  // currentPitcherEntry counts from one and 0 means no pitcher yet, so it is tested before the
  // subtraction; otherwise the index would be -1.
  ASSERT_TRUE(desktop.RunUntil([](const MatchContext& m) {
    const MatchSide& side = m.side[Match_FieldingSide(m)];
    return side.currentPitcherEntry > 0 && side.pitchers[side.currentPitcherEntry - 1].pitches >= 4 && m.viewMode == 1;
  }));
}

void SeasonFigures(PlayerRecord& p) {
  // Block 0 is the one these windows' season figures are set in throughout the tests. The earned
  // run average comes from 2 runs over 27 outs: 2 * 27 / 27 = 2.00.
  StatBlock& b = p.stats[0];
  b.cells[STAT_WINS].count = 3;
  b.cells[STAT_LOSSES].count = 1;
  b.cells[STAT_STRIKEOUTS_PITCHED].count = 41;
  b.cells[STAT_WALKS_HBP_ALLOWED].count = 12;
  b.cells[STAT_EARNED_RUNS].count = 2;
  b.cells[STAT_OUTS_PITCHED].count = 27;  // 2.00
}

TEST_F(SiaiSubTest, AnOwnPitcherShowsHisLettersAndEra) {
  Open(Spec(1));  // the user's team bats second: it fields first
  PitchAFew(desktop);
  PlayerRecord& p = FieldingPlayer(kActorPitcher);
  SeasonFigures(p);
  p.strength = 900;
  p.clutch = 200;
  p.pitch_repertoire = 2;
  Refresh();
  ExpectGolden(HOLDER_SIAI_SUBP, "siai_sub_pitcher_own");
}

TEST_F(SiaiSubTest, AnUnscoutedOpponentIsHidden) {
  Open(Spec(0));
  PitchAFew(desktop);
  // The same figures as for the own pitcher, so a difference between the two goldens comes from
  // whose player he is, not from missing data.
  SeasonFigures(FieldingPlayer(kActorPitcher));
  Refresh();
  ExpectGolden(HOLDER_SIAI_SUBP, "siai_sub_pitcher_hidden");
}

TEST_F(SiaiSubTest, TheDefenceTabShowsTheOrders) {
  Open(Spec(0));  // the computer fields: its order word
  // Set before the click, but the data edits are sure to be on screen after the Refresh below; the
  // click is there to switch the tab.
  M().atBat.defenceWord = kDefRightShift | kDefInfieldIn;
  FieldingPlayer(kActorPitcher + 5).stats[0].cells[STAT_ERRORS].count = 3;
  Click(HOLDER_SIAI_SUBP, 120, 440);  // the defence tab
  EXPECT_EQ(State(HOLDER_SIAI_SUBP).selectedTab, 1);
  Refresh();
  ExpectGolden(HOLDER_SIAI_SUBP, "siai_sub_defence");
}

TEST_F(SiaiSubTest, TheRunnerWindowFollowsTheRunners) {
  Open(Spec(1));
  MatchContext& m = M();
  // Runners are indexed by base, with -1 for an empty one, while selectedTab counts from zero:
  // first base is tab 0, third base is tab 2.
  m.runners[1].actor = kActorFirstBatter + 1;
  m.runners[3].actor = kActorFirstBatter + 2;
  PlayerRecord& first = m.side[Match_BattingSide(m)].players[m.actors[kActorFirstBatter + 1].playerIndex];
  first.stats[0].cells[STAT_STOLEN_BASES].count = 3;
  first.stats[0].cells[STAT_BASE_RUNNING_35].count = 1;
  Refresh();
  EXPECT_EQ(State(HOLDER_SIAI_SUBR).selectedTab, 0);
  ExpectGolden(HOLDER_SIAI_SUBR, "siai_sub_runner_first_third");
  // A click on the empty second base changes nothing; third base is chosen.
  Click(HOLDER_SIAI_SUBR, 70, 5);
  EXPECT_EQ(State(HOLDER_SIAI_SUBR).selectedTab, 0);
  Click(HOLDER_SIAI_SUBR, 120, 5);
  EXPECT_EQ(State(HOLDER_SIAI_SUBR).selectedTab, 2);
  // The runner on third scores: the tab falls back to first.
  m.runners[3].actor = -1;
  // The chosen tab's base is now empty, so the refresh must move to an occupied one; with first
  // base emptied as well it ends at -1, no tab.
  SiaiSubR_Refresh();
  EXPECT_EQ(State(HOLDER_SIAI_SUBR).selectedTab, 0);
  m.runners[1].actor = -1;
  SiaiSubR_Refresh();
  EXPECT_EQ(State(HOLDER_SIAI_SUBR).selectedTab, -1);
  ExpectGolden(HOLDER_SIAI_SUBR, "siai_sub_runner_empty");
}

TEST_F(SiaiSubTest, TheBatterAfterSevenPlateAppearances) {
  Open(Spec(0));
  MatchContext& m = M();
  const int side = Match_BattingSide(m);
  // The batter's actor follows from the batting slot, and his tallyIndex picks both the scorebook
  // row and the BatterTally, so the two stay in step.
  const int actor = kActorFirstBatter + m.side[side].battingSlot;
  const int row = m.actors[actor].tallyIndex;
  Scorebook& book = m.side[side].scorebook;
  const ScoreCell cells[7] = {{10, 3}, {7, 1}, {5, 6}, {10, 1}, {8, 0}, {3, 11}, {6, 3}};
  // The appearances go into every second column: k = 0 to 6 fills columns 0, 2, up to 12. The
  // column count of 14 is 2 * 7.
  for (int k = 0; k < 7; ++k) book.cells[row][2 * k] = cells[k];
  book.columns = 14;
  BatterTally& t = m.side[side].batters[row];
  t.scoringPositionHits = 2;
  t.sacrifices = 1;
  PlayerRecord& p = m.side[side].players[m.actors[actor].playerIndex];
  StatBlock& b = p.stats[0];
  // 10 hits in 30 at-bats give .333, while the 9 of 9 below reaches a full 1.000, the widest value
  // such a ratio can take.
  b.cells[STAT_AT_BATS].count = 30;
  b.cells[STAT_HITS].count = 10;
  b.cells[STAT_WALKS].count = 4;
  b.cells[STAT_AT_BATS_RISP].count = 9;
  b.cells[STAT_HITS_RISP].count = 9;
  b.cells[STAT_HOME_RUNS].count = 2;
  b.cells[STAT_RUNS_BATTED_IN].count = 11;
  Refresh();
  ExpectGolden(HOLDER_SIAI_SUBB, "siai_sub_batter_seven");
}

TEST_F(SiaiSubTest, TheLineScoreInTheThirdAndTheEleventh) {
  Open(Spec(0));
  MatchContext& m = M();
  Click(HOLDER_SIAI_SUBB, 5, 60);  // the line-score tab
  // An assertion, since the goldens below would otherwise picture the wrong tab.
  ASSERT_EQ(State(HOLDER_SIAI_SUBB).selectedTab, 1);
  // One row per inning, first side then second. The totals set below agree with it: two innings
  // give 2 and 1, plus the run in progress 3 and 1; all ten give 15 and 4. The 12 tests a
  // two-digit inning.
  const std::uint8_t runs[10][2] = {{0, 1}, {2, 0}, {0, 0}, {1, 0}, {0, 3}, {0, 0}, {0, 0}, {12, 0}, {0, 0}, {0, 0}};
  // Half innings count from zero: 4 / 2 = 2 innings are complete and the even number means the
  // first side bats. Likewise 20 is the top of the 11th.
  m.progress.halfInning = 4;  // top of the 3rd, one run so far
  for (int i = 0; i < 2; ++i) {
    m.score.lineScore[i][0] = runs[i][0];
    m.score.lineScore[i][1] = runs[i][1];
  }
  m.score.halfInningRuns = 1;
  m.score.runsFirst = 3;
  m.score.runsSecond = 1;
  m.score.hits[0] = 6;
  m.score.hits[1] = 2;
  m.score.errors[1] = 1;
  Refresh();
  ExpectGolden(HOLDER_SIAI_SUBB, "siai_sub_linescore_3rd");

  m.progress.halfInning = 20;  // top of the 11th: innings 10 to 18
  for (int i = 0; i < 10; ++i) {
    m.score.lineScore[i][0] = runs[i][0];
    m.score.lineScore[i][1] = runs[i][1];
  }
  m.score.halfInningRuns = 0;
  m.score.runsFirst = 15;
  m.score.runsSecond = 4;
  m.score.hits[0] = 17;
  m.score.hits[1] = 9;
  Refresh();
  ExpectGolden(HOLDER_SIAI_SUBB, "siai_sub_linescore_11th");
}

TEST_F(SiaiSubTest, ThePauseDrawsBackgroundsAndTabsOnly) {
  Open(Spec(1));
  MatchContext& m = M();
  // A runner on first gives the runner window something it would draw outside the pause.
  m.runners[1].actor = kActorFirstBatter + 1;
  m.field.play.changeoverFlag = 1;
  Refresh();
  ExpectGolden(HOLDER_SIAI_SUBP, "siai_sub_pause_pitcher");
  ExpectGolden(HOLDER_SIAI_SUBB, "siai_sub_pause_batter");
  ExpectGolden(HOLDER_SIAI_SUBR, "siai_sub_pause_runner");
}

TEST_F(SiaiSubTest, AClosedWindowsRefreshDoesNothing) {
  Open(Spec(0), false);
  // The holders are still empty here, so these calls and the shared refresh must cope without a
  // window.
  SiaiSubP_Refresh();
  SiaiSubB_Refresh();
  SiaiSubR_Refresh();
  SiaiSub_RefreshFrom(M(), kInfoAll);
  ASSERT_EQ(SiaiSubP_Create(&Holder(HOLDER_SIAI_SUBP), Base()), 0);
  HWND frame = Holder(HOLDER_SIAI_SUBP).frame;
  Frame_Close(frame);
  EXPECT_FALSE(IsWindow(frame));
  // Closing the frame also clears the holder, which is how the refreshes below can tell that the
  // window is gone.
  EXPECT_EQ(Holder(HOLDER_SIAI_SUBP).frame, nullptr);
  SiaiSubP_Refresh();
  SiaiSub_RefreshFrom(M(), kInfoAll);
  // The match window's service reaches the windows.
  ASSERT_EQ(SiaiSubR_Create(&Holder(HOLDER_SIAI_SUBR), Base()), 0);
  M().runners[2].actor = kActorFirstBatter;
  // Forced to "no tab" so that the later value 1, second base, can only come from the refresh made
  // through the service.
  State(HOLDER_SIAI_SUBR).selectedTab = -1;
  M().services.screen->RefreshInfoWindows(M(), kInfoRunner);
  EXPECT_EQ(State(HOLDER_SIAI_SUBR).selectedTab, 1);
}

TEST_F(SiaiSubTest, TheDetailButtonOpensTheOwnPlayersRecord) {
  Open(Spec(1));
  MatchContext& m = M();
  // The user's team bats second and so is fielding now, which makes this pitcher his own player.
  const int index = m.actors[kActorPitcher].playerIndex;
  // Tab 1: nothing.
  State(HOLDER_SIAI_SUBP).selectedTab = 1;
  Click(HOLDER_SIAI_SUBP, 30, 420);
  EXPECT_TRUE(host.details.empty());
  // In the pause: nothing.
  State(HOLDER_SIAI_SUBP).selectedTab = 0;
  m.field.play.changeoverFlag = 1;
  Click(HOLDER_SIAI_SUBP, 30, 420);
  EXPECT_TRUE(host.details.empty());
  m.field.play.changeoverFlag = 0;
  // The own pitcher: his record in the pre-match team data.
  Click(HOLDER_SIAI_SUBP, 30, 420);
  ASSERT_EQ(host.details.size(), 1u);
  // Compared by address: the host must receive the record in the pre-match slot, not its working
  // copy in m.side.
  EXPECT_EQ(host.details[0], &MatchTeam_Slot(MATCH_SLOT_B).team[static_cast<std::size_t>(index)]);
  // After the button is released both fields are back at -1, with no button held.
  EXPECT_EQ(State(HOLDER_SIAI_SUBP).pressedButton, -1);
  EXPECT_EQ(State(HOLDER_SIAI_SUBP).buttonState, -1);
  // The batter at the plate is the opponent's: nothing.
  Click(HOLDER_SIAI_SUBB, 280, 75);
  EXPECT_EQ(host.details.size(), 1u);
}

TEST_F(SiaiSubTest, NoDetailBetweenTwoComputerSides) {
  Open(Spec(1, 3));
  // The same point and user side as the click that opens a record in the test above; the play mode
  // alone makes the difference.
  Click(HOLDER_SIAI_SUBP, 30, 420);
  EXPECT_TRUE(host.details.empty());
}

TEST_F(SiaiSubTest, OpeningAgainRestoresTheWindow) {
  Open(Spec(0));
  HWND frame = Holder(HOLDER_SIAI_SUBB).frame;
  ShowWindow(frame, SW_MINIMIZE);
  ASSERT_TRUE(IsIconic(frame));
  // Creating a window that is already open succeeds, keeps the same frame and restores it from its
  // icon. After a close, the same call builds a new one.
  EXPECT_EQ(SiaiSubB_Create(&Holder(HOLDER_SIAI_SUBB), Base()), 0);
  EXPECT_EQ(Holder(HOLDER_SIAI_SUBB).frame, frame);
  EXPECT_FALSE(IsIconic(frame));
  Frame_Close(frame);
  EXPECT_EQ(Holder(HOLDER_SIAI_SUBB).frame, nullptr);
  EXPECT_EQ(SiaiSubB_Create(&Holder(HOLDER_SIAI_SUBB), Base()), 0);
  EXPECT_NE(Holder(HOLDER_SIAI_SUBB).frame, nullptr);
  EXPECT_TRUE(IsWindow(Holder(HOLDER_SIAI_SUBB).client));
}

RECT InParent(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  // GetWindowRect answers in screen coordinates; both corners are mapped so the result compares
  // directly with the base's client area and with SiaiSub_Place.
  POINT p[2] = {{r.left, r.top}, {r.right, r.bottom}};
  MapWindowPoints(nullptr, GetParent(window), p, 2);
  return RECT{p[0].x, p[0].y, p[1].x, p[1].y};
}

TEST_F(SiaiSubTest, WindowsStandBesideTheMatchFrameInsideTheBase) {
  Open(Spec(0));
  RECT area{};
  GetClientRect(Base(), &area);
  const RECT match = InParent(Holder(HOLDER_SIAI).frame);
  for (int kind = 0; kind < 3; ++kind) {
    const RECT r = InParent(Holder(kHolders[kind]).frame);
    // The expected place comes from the production function, so this checks that Create uses it.
    // The bounds and the left-edge check below hold independently of it.
    const POINT want = SiaiSub_Place(kind, match, area.right, area.bottom);
    EXPECT_EQ(r.left, want.x) << kind;
    EXPECT_EQ(r.top, want.y) << kind;
    EXPECT_LE(r.right, area.right) << kind;
    EXPECT_LE(r.bottom, area.bottom) << kind;
  }
  // The batter window stands at the match frame's left edge.
  EXPECT_EQ(InParent(Holder(HOLDER_SIAI_SUBB).frame).left, match.left);
}

TEST_F(SiaiSubTest, AMinimisedMatchFramePlacesByItsSavedPosition) {
  Open(Spec(0), false);
  // Set before the window is created, since the place is derived then. The runner window's top
  // left corner lands on this rectangle's bottom right corner, (300, 200), rather than beside the
  // icon.
  SavedPositionTable[SIAI_SCREEN_INDEX] = RECT{10, 20, 300, 200};
  ShowWindow(Holder(HOLDER_SIAI).frame, SW_MINIMIZE);
  ASSERT_EQ(SiaiSubR_Create(&Holder(HOLDER_SIAI_SUBR), Base()), 0);
  const RECT r = InParent(Holder(HOLDER_SIAI_SUBR).frame);
  EXPECT_EQ(r.left, 300);
  EXPECT_EQ(r.top, 200);
}

}  // namespace
