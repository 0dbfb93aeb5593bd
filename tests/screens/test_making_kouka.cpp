// The school song screen: the rules of its lines, list, tunes and tune
// watch as plain functions; the screen over the making frame with the
// forged art (lines, list, buttons, Next and Back); the tune watch on the
// virtual clock with the forged tunes; and its golden with fixed lines.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/shell/base_window.h"
#include "app/shell/frame.h"
#include "app/shell/icon_window.h"
#include "app/shell/scene_ids.h"
#include "app/shell/scene_state.h"
#include "app/shell/screen_host.h"
#include "app/shell/scroll_bar.h"
#include "data/game_state.h"
#include "data/lyrics.h"
#include "media/display.h"
#include "media/game_sound.h"
#include "media/midi_window.h"
#include "media/palette.h"
#include "media/path_util.h"
#include "media/picture.h"
#include "media/text_draw.h"
#include "platform/clock.h"
#include "platform/cp932.h"
#include "platform/headless.h"
#include "platform/png.h"
#include "platform/win_kernel.h"
#include "platform/win_user.h"
#include "screens/making/kouka.h"
#include "screens/making/kouka_rules.h"
#include "screens/making/making_base.h"
#include "season/services.h"
#include "tests/screens/making_desktop.h"
#include "tools/forge/art/art_resources.h"

namespace {

// ---- Rules --------------------------------------------------------------------------

TEST(KoukaRules, TunesWrapRoundBothWays) {
  const struct {
    int tune, prev, next;
  } cases[] = {{1, 12, 2}, {12, 11, 1}, {5, 4, 6}};
  for (const auto& c : cases) {
    EXPECT_EQ(MakingKouka_PrevTune(c.tune), c.prev) << c.tune;
    EXPECT_EQ(MakingKouka_NextTune(c.tune), c.next) << c.tune;
  }
}

KoukaLyrics Full() {
  KoukaLyrics l;
  for (int i = 0; i < KOUKA_LINES; ++i) l.phrase[i] = 10 * i;
  return l;
}

TEST(KoukaRules, NextNeedsEveryLineFilled) {
  KoukaLyrics l = Full();
  EXPECT_TRUE(KoukaLyrics_Complete(l));
  // A click selects, a double click on the selected line empties it.
  KoukaLyrics_Select(l, 3);
  EXPECT_TRUE(KoukaLyrics_EmptyIfSelected(l, 3));
  EXPECT_EQ(l.selected, -1);
  EXPECT_FALSE(KoukaLyrics_Complete(l));
  // A double click on a line that is not the selected one empties nothing.
  KoukaLyrics_Select(l, 6);
  EXPECT_FALSE(KoukaLyrics_EmptyIfSelected(l, 5));
  EXPECT_EQ(l.phrase[5], 50);
  EXPECT_TRUE(KoukaLyrics_EmptySelected(l));  // the empty-line button
  EXPECT_FALSE(KoukaLyrics_EmptySelected(l));
  EXPECT_FALSE(KoukaLyrics_Complete(l));
  // Filling one of two empty lines is not enough; the last one is.
  KoukaLyrics_Select(l, 3);
  EXPECT_TRUE(KoukaLyrics_Place(l, 400));
  EXPECT_EQ(l.selected, 3);  // stays selected
  EXPECT_FALSE(KoukaLyrics_Complete(l));
  KoukaLyrics_Select(l, 6);
  EXPECT_TRUE(KoukaLyrics_Place(l, 425));
  EXPECT_TRUE(KoukaLyrics_Complete(l));
  EXPECT_EQ(l.phrase[3], 400);
  EXPECT_EQ(l.phrase[6], 425);
  KoukaLyrics_EmptyAll(l);
  EXPECT_FALSE(KoukaLyrics_Complete(l));
  EXPECT_EQ(l.selected, -1);
}

TEST(KoukaRules, PlacingWithoutASelectedLineChangesNothing) {
  KoukaLyrics l = Full();
  l.phrase[2] = KOUKA_NO_PHRASE;
  l.hovered = 4;
  const KoukaLyrics before = l;
  EXPECT_FALSE(KoukaLyrics_Place(l, 7));
  EXPECT_EQ(std::memcmp(&l, &before, sizeof l), 0);
}

TEST(KoukaRules, RandomLinesAreGeneralPhrasesFromTheCLibrary) {
  // The opening lines of a freshly seeded module: rand() % 422 in order.
  std::srand(1);
  KoukaLyrics l;
  KoukaLyrics_Select(l, 2);
  l.hovered = 5;
  KoukaLyrics_Randomise(l);
  const int want[KOUKA_LINES] = {41, 321, 4, 336, 179, 110, 84, 240};
  for (int i = 0; i < KOUKA_LINES; ++i) EXPECT_EQ(l.phrase[i], want[i]) << i;
  EXPECT_EQ(l.selected, -1);
  EXPECT_EQ(l.hovered, -1);
}

TEST(KoukaRules, TheListEndsWithTheOwnPrefecturesPhrases) {
  const struct {
    int prefecture, group;
  } cases[] = {{0, 0}, {1, 0}, {2, 1}, {13, 12}, {14, 12}, {15, 13}, {48, 46}};
  for (const auto& c : cases) {
    EXPECT_EQ(MakingKouka_Candidate(c.prefecture, 421), 421);
    EXPECT_EQ(MakingKouka_Candidate(c.prefecture, 422), 422 + 8 * c.group) << c.prefecture;
    EXPECT_EQ(MakingKouka_Candidate(c.prefecture, 429), 429 + 8 * c.group) << c.prefecture;
  }
  EXPECT_EQ(MakingKouka_Candidate(3, 430), -1);
  EXPECT_EQ(MakingKouka_Candidate(3, -1), -1);
}

TEST(KoukaRules, ScrollingStaysWithinTheList) {
  const struct {
    int first, code, thumb, want;
  } cases[] = {{0, 0, 0, 0},     {0, 1, 0, 1},     {10, 2, 0, 0},   {40, 2, 0, 8},  {390, 3, 0, 398},
               {100, 3, 0, 132}, {5, 5, 250, 250}, {5, 5, 900, 398}, {5, 4, 0, -1}, {5, 6, 0, -1}};
  for (const auto& c : cases) {
    EXPECT_EQ(MakingKouka_ScrollTo(c.first, c.code, c.thumb), c.want) << c.first << " " << c.code;
  }
}

TEST(KoukaRules, ATuneHasEndedOnlyWhenEveryConditionHolds) {
  const struct {
    bool watching;
    int music, mode, status;
    bool ended;
  } cases[] = {
      {true, 31, 1, 2, true},  {true, 29, 0, 2, true},  {true, 40, 1, 2, true},  {false, 31, 1, 2, false},
      {true, 28, 1, 2, false}, {true, 41, 1, 2, false}, {true, 10, 1, 2, false}, {true, -1, 1, 2, false},
      {true, 31, 2, 2, false}, {true, 31, 1, 1, false}, {true, 31, 1, -1, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MakingKouka_TuneEnded(c.watching, c.music, c.mode, c.status), c.ended)
        << c.watching << " " << c.music << " " << c.mode << " " << c.status;
  }
}

// ---- The screen ---------------------------------------------------------------------

class SilentServices : public SeasonServices {};

class MakingKoukaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(desktop_.Open(&host_, ZRN_GAME_DIR, &services_));
    ASSERT_NE(ScBar_Register(nullptr), 0);
    ASSERT_EQ(Midi_Register(), 0);
    ASSERT_EQ(MakingKouka_Register(), 0);
    ASSERT_EQ(Pict_Load(white_, "system\\SSFN1_W.V12", nullptr), 0);
    TextPicts.glyphs_white = &white_;
    // The own school: 県立 桜丘 of prefecture 20, explanations off, MIDI.
    GameState& g = Game_State();
    g.system.help_flags = 0x10;
    g.system.music_mode = 1;
    Snd_BindSettings(reinterpret_cast<const std::uint8_t*>(&g.system));
    DirectMusicOption = 0;
    CurrentBgm = -1;
    MusicStatus = -1;
    ASSERT_EQ(Midi_CreateWindow(&MidiWindow, MainFrame.frame), 0);
  }
  void TearDown() override {
    if (MidiWindow) DestroyWindow(MidiWindow);
    MidiWindow = nullptr;
    Snd_BindSettings(nullptr);
    desktop_.Close();
    TextPicts = TextPictures{};
    CurrentBgm = -1;
  }

  void School(int prefecture, int kind, const char* name) {
    SchoolRecord& s = Game_State().school;
    s.prefecture = static_cast<U8>(prefecture);
    Rec_Put<U16>(s, 41, static_cast<U16>(kind));
    const std::string sj = cp932::FromUtf8(name);
    std::memset(s.name, 0, sizeof s.name);
    std::memcpy(s.name, sj.data(), std::min(sj.size(), sizeof s.name));
  }
  void Open() {
    ASSERT_EQ(Making_CreateFrame(&Holder(HOLDER_MAKING), MakingTest_BaseWindow()), 0);
    School(20, 3, "桜丘");
    ASSERT_EQ(MakingKouka_Create(&Holder(HOLDER_MAKING), Holder(HOLDER_MAKING).frame), 0);
    ASSERT_NE(Client(), nullptr);
    platform::Headless_RunUntilIdle();
  }
  HWND Client() { return Holder(HOLDER_MAKING).client; }
  MakingKoukaState& S() { return *MakingPage_StateOf<MakingKoukaState>(Client()); }
  bool NextEnabled() { return IconWnd_GetRecord(S().next)->disabled == 0; }

  void Command(int id) {
    SendMessageA(Client(), WM_COMMAND, MAKEWPARAM(id, 0), 0);
    platform::Headless_RunUntilIdle();
  }
  static POINT LineAt(int line) { return POINT{KOUKA_LINE0_X - 16 * line + 8, KOUKA_LINE_Y + 70}; }
  static POINT ColumnAt(int column) { return POINT{KOUKA_LIST_X + 16 * column + 8, KOUKA_LIST_Y + 70}; }
  void Move(POINT p) { SendMessageA(Client(), WM_MOUSEMOVE, 0, MAKELPARAM(p.x, p.y)); }
  void Click(POINT p) {
    Move(p);
    SendMessageA(Client(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
    SendMessageA(Client(), WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
  }
  // A double click as the window gets it: down, up, double click, up.
  void DoubleClick(POINT p) {
    Click(p);
    SendMessageA(Client(), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(p.x, p.y));
    SendMessageA(Client(), WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
  }
  void Scroll(int code, int thumb = 0) {
    SendMessageA(Client(), WM_HSCROLL, MAKEWPARAM(code, thumb), reinterpret_cast<LPARAM>(S().bar));
  }
  // Puts a phrase of the list's column into a line, as the user does it.
  void Fill(int line, int column) {
    Click(LineAt(line));
    DoubleClick(ColumnAt(column));
  }

  MakingTestHost host_;
  SilentServices services_;
  Picture white_;
  MakingDesktop desktop_;
};

TEST_F(MakingKoukaTest, OpensWithTuneOneRandomGeneralLinesAndNextEnabled) {
  Open();
  MakingKoukaState& s = S();
  EXPECT_EQ(s.tune, 1);
  EXPECT_EQ(s.first, 0);
  for (int line = 0; line < KOUKA_LINES; ++line) {
    EXPECT_GE(s.lyrics.phrase[line], 0);
    EXPECT_LT(s.lyrics.phrase[line], LYRIC_GENERAL_PHRASES);
  }
  EXPECT_EQ(s.lyrics.selected, -1);
  EXPECT_TRUE(NextEnabled());
  // The list: the general phrases, then prefecture 20's eight.
  EXPECT_EQ(s.candidates[421], 421);
  EXPECT_EQ(s.candidates[422], 422 + 8 * SongPhraseGroup(20));
  EXPECT_EQ(s.candidates[429], 429 + 8 * SongPhraseGroup(20));
  EXPECT_EQ(GetDlgCtrlID(Client()), 5);
  int low = -1, high = -1, page = -1;
  ScBar_GetRange(s.bar, &low, &high);
  ScBar_GetPage(s.bar, &page);
  EXPECT_EQ(low, 0);
  EXPECT_EQ(high, KOUKA_LAST_FIRST);
  EXPECT_EQ(page, KOUKA_COLUMNS);
}

TEST_F(MakingKoukaTest, LinesAreEmptiedAndFilledByClicksAndNextFollows) {
  Open();
  MakingKoukaState& s = S();
  // A double click on the list with no line selected changes no line.
  const KoukaLyrics before = s.lyrics;
  DoubleClick(ColumnAt(4));
  EXPECT_EQ(std::memcmp(s.lyrics.phrase, before.phrase, sizeof before.phrase), 0);
  // A double click on a line empties it (its first click selected it).
  DoubleClick(LineAt(2));
  EXPECT_EQ(s.lyrics.phrase[2], KOUKA_NO_PHRASE);
  EXPECT_EQ(s.lyrics.selected, -1);
  EXPECT_FALSE(NextEnabled());
  DoubleClick(LineAt(7));
  EXPECT_FALSE(NextEnabled());
  Fill(2, 5);
  EXPECT_EQ(s.lyrics.phrase[2], 5);
  EXPECT_EQ(s.lyrics.selected, 2);
  EXPECT_FALSE(NextEnabled());
  // The last empty line, from the end of the list: a local phrase.
  Scroll(SCBAR_THUMB, 500);
  EXPECT_EQ(s.first, KOUKA_LAST_FIRST);
  int position = -1;
  ScBar_GetPos(s.bar, &position);
  EXPECT_EQ(position, KOUKA_LAST_FIRST);
  Fill(7, 31);
  EXPECT_EQ(s.lyrics.phrase[7], s.candidates[429]);
  EXPECT_TRUE(NextEnabled());
  // The empty-line button empties the selected line.
  Command(KOUKA_CMD_EMPTY_LINE);
  EXPECT_EQ(s.lyrics.phrase[7], KOUKA_NO_PHRASE);
  EXPECT_FALSE(NextEnabled());
  Command(KOUKA_CMD_AUTO);
  EXPECT_TRUE(NextEnabled());
  for (int p : s.lyrics.phrase) EXPECT_LT(p, LYRIC_GENERAL_PHRASES);
  Command(KOUKA_CMD_EMPTY_ALL);
  for (int p : s.lyrics.phrase) EXPECT_EQ(p, KOUKA_NO_PHRASE);
  EXPECT_FALSE(NextEnabled());
}

TEST_F(MakingKoukaTest, HoverMarksOnlyTheColumnsThatChange) {
  Open();
  MakingKoukaState& s = S();
  Move(ColumnAt(3));
  EXPECT_TRUE(s.hover[3]);
  EXPECT_EQ(GetCapture(), Client());
  Move(ColumnAt(4));
  EXPECT_FALSE(s.hover[3]);
  EXPECT_TRUE(s.hover[4]);
  for (bool d : s.dirty) EXPECT_FALSE(d);  // drawn and cleared
  Move(POINT{10, 10});
  EXPECT_FALSE(s.hover[4]);
  EXPECT_NE(GetCapture(), Client());
  Move(LineAt(6));
  EXPECT_EQ(s.lyrics.hovered, 6);
  Click(LineAt(6));
  EXPECT_EQ(s.lyrics.selected, 6);
  EXPECT_EQ(s.lyrics.hovered, -1);
}

TEST_F(MakingKoukaTest, NextStoresTheSongAndGoesToTheUniform) {
  Open();
  Command(KOUKA_CMD_PREV_TUNE);
  EXPECT_EQ(S().tune, 12);
  Command(KOUKA_CMD_NEXT_TUNE);
  Command(KOUKA_CMD_NEXT_TUNE);
  EXPECT_EQ(S().tune, 2);
  Fill(0, 0);
  Fill(4, 30);
  int phrases[KOUKA_LINES];
  std::memcpy(phrases, S().lyrics.phrase, sizeof phrases);
  SystemRecord& system = Game_State().system;
  Rec_Put<U32>(system, 9, 0xABC);
  Command(MAKING_CMD_NEXT);
  EXPECT_EQ(SceneState, SCENE_MAKING_UNIFORM);
  EXPECT_EQ(Client(), nullptr);
  EXPECT_EQ(CurrentBgm, KOUKA_SCREEN_MUSIC);
  const SchoolSong song = SchoolSong_Load(system);
  EXPECT_EQ(song.tune, 2);
  for (int i = 0; i < KOUKA_LINES; ++i) EXPECT_EQ(song.lines[i], StoredPhraseNumber(phrases[i])) << i;
  EXPECT_EQ(song.lines[0], 0);
  EXPECT_EQ(song.lines[4], 30);
  EXPECT_EQ(Rec_U32(system, 9) & 0xFFF, 0xABCu);  // the school wear stays
}

// ---- The tune watch on the virtual clock ---------------------------------------------

TEST_F(MakingKoukaTest, APlayedTuneGivesWayToTheScreensMusicWithinHalfASecondOfItsEnd) {
  if (MidiState == 0) GTEST_SKIP() << "no General MIDI sound font installed";
  Open();
  Bgm_Play(KOUKA_SCREEN_MUSIC, -1);
  Command(KOUKA_CMD_NEXT_TUNE);
  Command(KOUKA_CMD_NEXT_TUNE);
  Command(KOUKA_CMD_PLAY);
  EXPECT_EQ(CurrentBgm, 31);
  EXPECT_TRUE(S().watch.active);
  EXPECT_EQ(MusicStatus, 1);
  // Run until the tune has ended, then at most half a second more.
  std::uint64_t ended_at = 0;
  for (int step = 0; step < 2400 && MusicStatus != 2; ++step) {
    EXPECT_EQ(CurrentBgm, 31);
    platform::Headless_Step(50);
  }
  ASSERT_EQ(MusicStatus, 2) << "the tune did not end within two minutes";
  ended_at = platform::Clock_NowMs();
  while (CurrentBgm != KOUKA_SCREEN_MUSIC && platform::Clock_NowMs() < ended_at + 600) platform::Headless_Step(10);
  EXPECT_EQ(CurrentBgm, KOUKA_SCREEN_MUSIC);
  EXPECT_LE(platform::Clock_NowMs(), ended_at + 500);
  EXPECT_FALSE(S().watch.active);
  EXPECT_EQ(MusicStatus, 1);  // the screen's music plays again
}

TEST_F(MakingKoukaTest, WithoutMusicPlayStartsNoWatch) {
  Game_State().system.music_mode = 2;
  Open();
  Command(KOUKA_CMD_PLAY);
  EXPECT_FALSE(S().watch.active);
  EXPECT_EQ(S().watch.timer, 0u);
  EXPECT_EQ(CurrentBgm, 29);
}

TEST_F(MakingKoukaTest, BackAndStopAfterPlayAskForTheScreensMusic) {
  Open();
  Command(KOUKA_CMD_PLAY);
  EXPECT_EQ(CurrentBgm, 29);
  EXPECT_TRUE(S().watch.active);
  Command(KOUKA_CMD_STOP);
  EXPECT_FALSE(S().watch.active);
  EXPECT_EQ(CurrentBgm, KOUKA_SCREEN_MUSIC);
  Command(KOUKA_CMD_PLAY);
  EXPECT_TRUE(S().watch.active);
  const UINT timer = S().watch.timer;
  Command(MAKING_CMD_BACK);
  EXPECT_EQ(SceneState, SCENE_MAKING_KOUSYO);
  EXPECT_EQ(Client(), nullptr);
  EXPECT_EQ(CurrentBgm, KOUKA_SCREEN_MUSIC);
  // The watch went with the screen: its timer is gone.
  EXPECT_EQ(timeKillEvent(timer), static_cast<MMRESULT>(MMSYSERR_INVALPARAM));
}

TEST_F(MakingKoukaTest, ClosingTheFrameStopsARunningWatch) {
  Open();
  Command(KOUKA_CMD_PLAY);
  const UINT timer = S().watch.timer;
  ASSERT_NE(timer, 0u);
  DestroyWindow(Holder(HOLDER_MAKING).frame);
  EXPECT_EQ(timeKillEvent(timer), static_cast<MMRESULT>(MMSYSERR_INVALPARAM));
}

// ---- Golden -----------------------------------------------------------------------

TEST_F(MakingKoukaTest, GoldenWithFixedLines) {
  Open();
  // Fixed lines, put in by the user's clicks: six solemn phrases from the
  // start of the list, a light-hearted one and a local one from its end.
  const int columns[6] = {0, 3, 7, 12, 20, 26};
  for (int line = 0; line < 6; ++line) Fill(line, columns[line]);
  Scroll(SCBAR_THUMB, 360);
  Fill(6, 5);   // candidate 365
  Scroll(SCBAR_THUMB, KOUKA_LAST_FIRST);
  Fill(7, 28);  // candidate 426, a phrase of the prefecture
  Command(KOUKA_CMD_NEXT_TUNE);
  Command(KOUKA_CMD_NEXT_TUNE);
  Click(LineAt(3));
  Move(ColumnAt(30));
  ASSERT_TRUE(KoukaLyrics_Complete(S().lyrics));
  EXPECT_EQ(S().lyrics.phrase[6], 365);
  EXPECT_EQ(S().lyrics.phrase[7], 426 + 8 * SongPhraseGroup(20));
  MakingTest_ExpectGolden("making-kouka");
}

}  // namespace
