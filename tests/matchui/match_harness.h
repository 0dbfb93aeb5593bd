// The match window in a test: a headless desktop over the built game
// folder's forged pictures and ground maps, the fixture teams of
// tests/match/fixtures in the pre-match slots, the window opened and its
// match set up as the sequencer does at scene 4200; frames run on the
// virtual clock until a predicate holds, and the client area is compared
// with a golden picture.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

#include "app/shell/base_window.h"
#include "app/shell/command_enable.h"
#include "app/shell/frame.h"
#include "app/shell/icon_window.h"
#include "app/shell/scene_ids.h"
#include "app/shell/scene_state.h"
#include "app/shell/screen_holders.h"
#include "app/shell/screen_host.h"
#include "data/game_state.h"
#include "data/match_teams.h"
#include "data/system.h"
#include "match/flow/match_screen.h"
#include "matchui/match_orders.h"
#include "matchui/match_session.h"
#include "matchui/match_window.h"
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
#include "tests/match/team_fixture.h"
#include "tools/forge/art/art_resources.h"

namespace matchuitest {

class SceneHost : public NullScreenHost {
 public:
  HWND BaseWindow() override { return WindowHolderBlock[1].frame; }
  HWND MainFrameWindow() override { return MainFrame.frame; }
  int CurrentScene() override { return SceneState; }
  void RequestScene(int scene) override { SceneState = scene; }
};

inline std::string Fixture(const char* name) { return std::string(ZRN_MATCH_FIXTURES) + "/" + name; }

// Every registered player of a fixture team gets a name of the team's
// list (the fixtures carry none).
inline void NameTeam(MatchTeamSlot& team, const char* const (&families)[16], const char* school) {
  static const char* const kGiven[16] = {"太郎", "次郎", "三郎", "四郎", "五郎", "六郎", "七郎", "八郎",
                                         "九郎", "十郎", "一郎", "健太", "翔太", "大輔", "拓也", "直樹"};
  for (int i = 0; i < 16; ++i) {
    PlayerRecord& p = team.team[static_cast<std::size_t>(i)];
    std::memset(p.family_name, 0, sizeof p.family_name);
    std::memset(p.given_name, 0, sizeof p.given_name);
    const char* f = Sj(families[i]);
    const char* g = Sj(kGiven[i]);
    std::memcpy(p.family_name, f, std::min(std::strlen(f), sizeof p.family_name));
    std::memcpy(p.given_name, g, std::min(std::strlen(g), sizeof p.given_name));
    Player_SetUniformNumber(p, static_cast<unsigned>(i + 1));
  }
  std::memset(team.school.name, 0, sizeof team.school.name);
  const char* s = Sj(school);
  std::memcpy(team.school.name, s, std::min(std::strlen(s), sizeof team.school.name));
}

struct MatchSpec {
  int kind = 0;
  int userSide = 0;  // the user's side: 0 bats first, 1 second
  int speed = 0;
  int prefecture = 13;
  int playMode = 1;  // 1 season, 3 tournament mode
  bool skipOpening = true;
  std::function<void(MatchTeamSlot& first, MatchTeamSlot& second)> teams;
};

class MatchDesktop {
 public:
  // The desktop, the teams and the window with its match set up.
  void Open(const MatchSpec& spec) {
    opened_ = true;
    platform::Headless_Reset();
    Game_Reset();
    GamePalette_Reset();
    Frame_ResetState();
    ArtResources_Register();
    std::snprintf(GameDirectory, sizeof GameDirectory, "%s/", ZRN_GAME_DIR);
    previous_host_ = Screen_InstallHost(&host_);
    ASSERT_EQ(Frame_Register(nullptr), 0);
    ASSERT_EQ(Base_Register(nullptr), 0);
    ASSERT_NE(IconWnd_Register(nullptr), 0);
    ASSERT_EQ(Siai_RegisterClass(), 0);
    ASSERT_EQ(
        Frame_Create(&MainFrame, Sj("ルーデン２"), WS_POPUP, 0x610000, 208, 209, 112, 84, 802, 617, nullptr, 0, -1), 0);
    ASSERT_EQ(Base_Create(&WindowHolderBlock[1], MainFrame.frame), 0);
    ShowWindow(WindowHolderBlock[1].frame, SW_SHOW);
    ShowWindow(MainFrame.frame, SW_SHOW);
    platform::Headless_SetAppActive(true);
    Frame_Relayout(MainFrame.frame, 1);
    if (Pict_Load(alphabet_, "system\\Alphabet.v12", nullptr) == 0) TextPicts.alphabet = &alphabet_;

    MatchTeamSlot& first = MatchTeam_Slot(MATCH_SLOT_A);
    MatchTeamSlot& second = MatchTeam_Slot(MATCH_SLOT_B);
    first = matchtest::LoadTeamFixture(Fixture("team_east.txt"));
    second = matchtest::LoadTeamFixture(Fixture("team_west.txt"));
    static const char* const kEast[16] = {"山田", "佐藤", "鈴木", "高橋", "田中", "伊藤", "渡辺", "中村",
                                          "小林", "加藤", "吉田", "山本", "松本", "井上", "木村", "林"};
    static const char* const kWest[16] = {"清水", "山崎", "森",   "池田", "橋本", "阿部",   "石川", "山下",
                                          "中島", "石井", "小川", "前田", "岡田", "長谷川", "藤田", "後藤"};
    NameTeam(first, kEast, "東高校");
    NameTeam(second, kWest, "西高校");
    first.school.prefecture = static_cast<std::uint8_t>(spec.prefecture);
    second.school.prefecture = 27;
    if (spec.teams) spec.teams(first, second);

    SystemRecord& sys = Game_State().system;
    System_SetPlayMode(sys, static_cast<unsigned>(spec.playMode));
    sys.match_speed = static_cast<std::uint8_t>(spec.speed);
    sys.match_pace = 0;
    ActiveMatchKind = spec.kind;
    MatchOrders = MatchOrderState{};
    MatchOrders.setup[MATCH_SETUP_USER_SIDE] = static_cast<std::uint8_t>(spec.userSide);
    *Rand_CurrentState() = 0;
    SceneState = SCENE_MATCH;

    ASSERT_EQ(Siai_OpenFrame(&Holder(HOLDER_SIAI), WindowHolderBlock[1].frame), 0);
    ASSERT_EQ(Siai_CreateWindow(), 1);
    ASSERT_NE(Match_Current(), nullptr) << "the set-up failed";
    if (spec.skipOpening) {
      MatchContext& m = *Match_Current();
      MatchRandScope scope(m);
      Siai_SkipOpening(m);
    }
  }

  void Close() {
    if (!opened_) return;
    opened_ = false;
    if (MatchWindow != nullptr) DestroyWindow(MatchWindow);
    DestroyWindow(MainFrame.frame);
    MainFrame = WindowHolder{};
    WindowHolderBlock[1] = WindowHolder{};
    Holder(HOLDER_SIAI) = WindowHolder{};
    TextPicts.alphabet = nullptr;
    Pict_Free(alphabet_);
    Screen_InstallHost(previous_host_);
    Frame_ResetState();
    Pict_CloseArchive();
    GameDirectory[0] = 0;
    platform::Headless_Reset();
  }

  MatchContext& match() { return *Match_Current(); }

  // Idle turns of scene 4300 on the virtual clock, 50 ms apart, until the
  // predicate holds after a frame; false when `limit` frames ran first.
  bool RunUntil(const std::function<bool(const MatchContext&)>& done, int limit = 20000) {
    for (int i = 0; i < limit; ++i) {
      if (Match_Current() == nullptr) return false;
      platform::Headless_AdvanceClock(50);
      Field_AnimationTick();
      if (Match_Current() != nullptr && done(*Match_Current())) return true;
    }
    return false;
  }

  // The client area as the window shows it.
  platform::Image Shot() {
    platform::Headless_RunUntilIdle();
    RECT r{};
    GetWindowRect(MatchWindow, &r);
    return platform::Png_Crop(platform::Png_SnapshotDesktop(), r);
  }

  void ExpectGolden(const char* name) {
    const platform::GoldenResult result =
        platform::Png_CompareGolden(Shot(), std::string(ZRN_GOLDEN_DIR) + "/" + name + ".png");
    EXPECT_TRUE(result.ok) << result.message;
  }

 private:
  SceneHost host_;
  ScreenHost* previous_host_ = nullptr;
  bool opened_ = false;
  Picture alphabet_;
};

}  // namespace matchuitest
