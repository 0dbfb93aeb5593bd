// The main frame with the forged art for the captain, club-motto and
// home-visit screens: the grid, text and portrait pictures, the message
// window, a club of twelve and the pointer helpers the tests share.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app/shell/message_window.h"
#include "app/shell/pvlist.h"
#include "app/shell/pvlist_columns.h"
#include "app/shell/scroll_bar.h"
#include "media/portrait.h"
#include "media/text_draw.h"
#include "tests/screens/making_desktop.h"

// Builds a running desktop with a club of twelve for screen tests and drives it through synthetic
// mouse and command messages. SetUp opens the desktop, registers the window classes, loads
// pictures into the fixture's own members and points the shared globals at them. Tests then reach
// controls through the static helpers, which drain the message queue after input, so effects can
// be checked at once. TearDown unhooks the globals before freeing what they pointed to.
class CommandDesktopTest : public ::testing::Test {
 protected:
  static constexpr const char* kNames[12] = {"青木", "井上", "上田", "江藤", "大野", "加藤",
                                             "木村", "工藤", "小林", "佐藤", "清水", "鈴木"};

  // A failed ASSERT here skips the test body, yet TearDown still runs.
  void SetUp() override {
    desktop_.Open(&host_, ZRN_GAME_DIR, nullptr);
    ASSERT_NE(ScBar_Register(nullptr), 0);
    ASSERT_EQ(Pvlist_Register(), 0);
    ASSERT_EQ(MsgWnd_Register(nullptr), 0);
    for (int i = 0; i < PVP_COUNT; ++i) {
      ASSERT_EQ(Pict_Load(pvlist_[i], PvlistBoundPictureNames[i], nullptr), 0) << PvlistBoundPictureNames[i];
      PvlistPicts.pictures[i] = &pvlist_[i];
    }
    ASSERT_EQ(Pict_Load(black_, "system\\SSFN1_B.V12", nullptr), 0);
    ASSERT_EQ(Pict_Load(white_, "system\\SSFN1_W.V12", nullptr), 0);
    TextPicts.glyphs_black = &black_;
    TextPicts.glyphs_white = &white_;
    // Borrows the list's own alphabet picture, so it is freed once, with pvlist_.
    TextPicts.alphabet = &pvlist_[PVP_ALPHABET];
    for (int i = 0; i < PORTRAIT_PICTURE_COUNT; ++i) {
      ASSERT_EQ(Pict_Load(portraits_[i], PortraitPictureNames[i], nullptr), 0) << PortraitPictureNames[i];
      Portraits.pictures[i] = &portraits_[i];
    }
    ASSERT_EQ(Surf_Alloc(hair_, PORTRAIT_WIDTH, PORTRAIT_HEIGHT), 0);
    Surf_Fill(hair_, PORTRAIT_EMPTY);
    Portraits.work = &hair_;
    GameState& g = Game_State();
    g.school.first_years = 4;
    g.school.second_years = 4;
    g.school.third_years = 4;
    std::memset(g.school.registered, 63, sizeof g.school.registered);
    for (int i = 0; i < 12; ++i) {
      PlayerRecord& p = g.team[static_cast<std::size_t>(i)];
      p.index = static_cast<U8>(i);
      const std::string sj = cp932::FromUtf8(kNames[i]);
      // Copies no terminator; the name ends properly only if the rest of the field is already
      // zero.
      std::memcpy(p.family_name, sj.data(), sj.size());
      Player_SetUniformNumber(p, static_cast<unsigned>(i + 1));
      // Players 0-3 get year 0, 4-7 year 1 and 8-11 year 2, matching the four per year set above.
      Player_SetYear(p, static_cast<unsigned>(i / 4));
      Rec_SetU16(p, 93, 120);
      Rec_SetU16(p, 95, static_cast<U16>(30 + 8 * i));
      Rec_SetU8(p, 120, static_cast<U8>(i + 2));  // rank
      p.motivation = static_cast<U8>(60 + 10 * i);
      // Runs from 40 to 205 for i = 11, still within a byte; a steeper step could wrap.
      p.nerve = static_cast<U8>(40 + 15 * i);
      p.experience = static_cast<U16>(7 * i);
      Player_SetCondition(p, static_cast<unsigned>(i % 5));
    }
    SceneState = SCENE_WAIT;
  }
  void TearDown() override {
    // Destroyed before the holder is cleared, as the handle would be lost afterwards.
    if (MsgWndHolder.frame && IsWindow(MsgWndHolder.frame)) DestroyWindow(MsgWndHolder.frame);
    MsgWndHolder = WindowHolder{};
    PvlistPicts = PvlistPictureSet{};
    TextPicts = TextPictures{};
    Portraits = PortraitResources{};
    desktop_.Close();
    for (Picture& p : pvlist_) Pict_Free(p);
    for (Picture& p : portraits_) Pict_Free(p);
    Pict_Free(black_);
    Pict_Free(white_);
    Surf_Free(hair_);
  }

  // The screen's explanation counts as shown already.
  static void Explained(int explanation) { Game_State().system.screen_flags[explanation] = 1; }
  // Gives screen coordinates of the row's vertical middle: row 2 lies two and a half row heights
  // below the list area's top.
  static POINT Row(HWND list, int row) {
    PvlistState st;
    Pvlist_GetState(list, &st);
    POINT p{st.area.left + 60, st.area.top + PVLIST_ROW_HEIGHT * row + PVLIST_ROW_HEIGHT / 2};
    ClientToScreen(list, &p);
    return p;
  }
  // Lets hover handling finish before Click presses at the same point.
  static void Point(POINT p) {
    platform::Headless_MouseMove(p.x, p.y);
    platform::Headless_RunUntilIdle();
  }
  static void Click(POINT p) {
    Point(p);
    platform::Headless_Click(p.x, p.y);
    platform::Headless_RunUntilIdle();
  }
  static void ClickIn(HWND hwnd, int x, int y) {
    POINT p{x, y};
    ClientToScreen(hwnd, &p);
    Click(p);
  }
  // Past the message window's current line.
  static void NextLine() {
    // A failure returns from this helper only; the calling test carries on.
    ASSERT_NE(MsgWndHolder.client, nullptr);
    ClickIn(MsgWndHolder.client, 200, 120);
  }
  static void Send(HWND client, int id, int high = 0) {
    // Packs high into the upper word of wParam: id 5 with high 1 sends 0x10005.
    SendMessageA(client, WM_COMMAND, static_cast<WPARAM>(id | (high << 16)), 0);
    platform::Headless_RunUntilIdle();
  }
  // IsWindow also rules out a handle left over from a destroyed window.
  static bool MessageShown() { return MsgWndHolder.frame && IsWindow(MsgWndHolder.frame); }
  // A point of the main frame's area, as the goldens show it.
  static POINT OnFrame(int x, int y) { return POINT{112 + x, 84 + y}; }

  MakingDesktop desktop_;
  MakingTestHost host_;
  // The shared globals hold pointers into these members, so they must outlive every use by a
  // screen.
  Picture pvlist_[PVP_COUNT];
  Picture black_, white_;
  Picture portraits_[PORTRAIT_PICTURE_COUNT];
  PixelSurface hair_;
};
