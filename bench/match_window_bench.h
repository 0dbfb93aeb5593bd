// The match window of the benchmarks: opened on the fixture teams as the
// sequencer opens it, and closed with everything it made.
#pragma once

#include <cstdio>
#include <string>

#include "app/shell/base_window.h"
#include "app/shell/frame.h"
#include "app/shell/icon_window.h"
#include "app/shell/screen_holders.h"
#include "data/game_state.h"
#include "data/match_teams.h"
#include "data/system.h"
#include "match/flow/match_screen.h"
#include "matchui/match_orders.h"
#include "matchui/match_session.h"
#include "matchui/match_window.h"
#include "media/palette.h"
#include "media/path_util.h"
#include "media/picture.h"
#include "media/random.h"
#include "platform/cp932.h"
#include "platform/headless.h"
#include "platform/win_user.h"
#include "tests/match/team_fixture.h"
#include "tools/forge/art/art_resources.h"

namespace bench_match {

// The match window opened on the fixture teams as the sequencer opens it,
// the opening skipped. False when the set-up failed.
inline bool OpenMatch(int speed) {
  // Platform, game, palette and frame state are put back first, so opening does not depend on what
  // an earlier run left in them.
  platform::Headless_Reset();
  Game_Reset();
  GamePalette_Reset();
  Frame_ResetState();
  ArtResources_Register();
  std::snprintf(GameDirectory, sizeof GameDirectory, "%s/", ZRN_GAME_DIR);
  Frame_Register(nullptr);
  Base_Register(nullptr);
  IconWnd_Register(nullptr);
  Siai_RegisterClass();
  // Frame_Create reports success with 0. The base window comes after this test because it is given
  // MainFrame.frame.
  if (Frame_Create(&MainFrame, Sj("ルーデン２"), WS_POPUP, 0x610000, 208, 209, 112, 84, 802, 617, nullptr, 0, -1) != 0)
    return false;
  Base_Create(&WindowHolderBlock[1], MainFrame.frame);
  ShowWindow(WindowHolderBlock[1].frame, SW_SHOW);
  ShowWindow(MainFrame.frame, SW_SHOW);
  platform::Headless_SetAppActive(true);
  const std::string fixtures = ZRN_MATCH_FIXTURES;
  // Teams, speed, pace, kind and orders are all set before the match window is created below, so
  // it does not open on values from an earlier match.
  MatchTeam_Slot(MATCH_SLOT_A) = matchtest::LoadTeamFixture(fixtures + "/team_east.txt");
  MatchTeam_Slot(MATCH_SLOT_B) = matchtest::LoadTeamFixture(fixtures + "/team_west.txt");
  SystemRecord& sys = Game_State().system;
  System_SetPlayMode(sys, 1);
  sys.match_speed = static_cast<std::uint8_t>(speed);
  sys.match_pace = 0;
  ActiveMatchKind = 0;
  MatchOrders = MatchOrderState{};
  *Rand_CurrentState() = 0;
  // The two calls report success differently: 0 from Siai_OpenFrame, 1 from Siai_CreateWindow. The
  // chain stops at the first failure, so no window is created without its frame, and a null match
  // is not dereferenced below.
  if (Siai_OpenFrame(&Holder(HOLDER_SIAI), WindowHolderBlock[1].frame) != 0 || Siai_CreateWindow() != 1 ||
      Match_Current() == nullptr)
    return false;
  MatchContext& m = *Match_Current();
  // The scope object lives until the function returns, so the opening is skipped inside it.
  MatchRandScope scope(m);
  Siai_SkipOpening(m);
  return true;
}

inline void CloseMatch() {
  if (MatchWindow != nullptr) DestroyWindow(MatchWindow);
  DestroyWindow(MainFrame.frame);
  // DestroyWindow takes child windows down with the frame, so the holders are emptied here;
  // otherwise they would keep handles of windows that are gone.
  MainFrame = WindowHolder{};
  WindowHolderBlock[1] = WindowHolder{};
  Holder(HOLDER_SIAI) = WindowHolder{};
  Frame_ResetState();
  Pict_CloseArchive();
  GameDirectory[0] = 0;
  platform::Headless_Reset();
}

}  // namespace bench_match
