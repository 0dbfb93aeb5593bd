// A conversation in the message window drawn with the forged art: two
// portraits, the previous speaker's line in grey and three choices, one of
// them under the pointer.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "app/shell/frame.h"
#include "app/shell/icon_window.h"
#include "app/shell/message_window.h"
#include "data/game_state.h"
#include "data/message_scenery.h"
#include "media/dib.h"
#include "media/path_util.h"
#include "media/picture.h"
#include "media/pixel_surface.h"
#include "media/portrait.h"
#include "platform/cp932.h"
#include "platform/headless.h"
#include "platform/png.h"
#include "platform/win_user.h"
#include "tools/forge/art/art_resources.h"

namespace {

// Draws one scripted conversation into the headless desktop and compares the picture with a stored
// PNG. The order matters: the state is reset and the window classes are registered first, then the
// shared pictures and the cast are filled in, and only then is the script shown. Two clicks and a
// pointer move bring the window to the wanted state before the snapshot. Globals such as Portraits
// and MsgWndPushMarker point at locals of the test, so the end of the test clears them again.
void SetField(char* field, std::size_t width, const char* utf8) {
  const std::string sj = cp932::FromUtf8(utf8);
  std::memset(field, 0, width);
  std::memcpy(field, sj.data(), sj.size() < width ? sj.size() : width);
}

// Returning 1 for the erase message tells Windows the background is done, so the parent paints
// nothing of its own. Commands are answered with 0 and go no further.
LRESULT CALLBACK PlainProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_ERASEBKGND) return 1;
  if (msg == WM_COMMAND) return 0;
  return DefWindowProcA(hwnd, msg, wparam, lparam);
}

TEST(MessageGolden, ConversationWithTwoPortraitsAndAChoice) {
  platform::Headless_Reset();
  Game_Reset();
  Frame_ResetState();
  ArtResources_Register();
  std::snprintf(GameDirectory, sizeof GameDirectory, "%s/", ZRN_GAME_DIR);
  DibSurface colours;  // puts the game palette and the system colours in place
  ASSERT_EQ(Frame_Register(nullptr), 0);
  ASSERT_NE(IconWnd_Register(nullptr), 0);
  ASSERT_EQ(MsgWnd_Register(nullptr), 0);

  // The shared pictures the message window draws with.
  std::unique_ptr<Picture[]> parts(new Picture[PORTRAIT_PICTURE_COUNT]);
  for (int i = 0; i < PORTRAIT_PICTURE_COUNT; ++i) {
    ASSERT_EQ(Pict_Load(parts[i], PortraitPictureNames[i], nullptr), 0) << PortraitPictureNames[i];
    // Only the address is stored, so parts must outlive every drawing of the window.
    Portraits.pictures[i] = &parts[i];
  }
  PixelSurface work;
  ASSERT_EQ(Surf_Alloc(work, PORTRAIT_WIDTH, PORTRAIT_HEIGHT), 0);
  Portraits.work = &work;
  GameState& g = Game_State();
  g.system.uniform_word = 2u | (1u << 6);
  Portraits.uniform_word = reinterpret_cast<const std::uint8_t*>(&g.system.uniform_word);
  Picture push;
  ASSERT_EQ(Pict_Load(push, "system\\Push01.v12", nullptr), 0);
  MsgWndPushMarker = &push;

  // The cast: a manager on the left, a player on the right.
  SetField(g.director.family_name, 8, "岡本");
  SetField(g.school.name, 14, "桜丘");
  ManagerRecord& m = g.managers[0];
  m.index_word = 0x20;  // female
  SetField(m.family_name, 8, "水野");
  SetField(m.given_name, 6, "美咲");
  const std::uint8_t manager_face[8] = {12, 26, 5, 140, 57, 0, 0, 0};
  std::memcpy(m.face, manager_face, 8);
  PlayerRecord& p = g.team[0];
  SetField(p.family_name, 8, "一ノ瀬");
  SetField(p.given_name, 6, "翔");
  const std::uint8_t player_face[8] = {3, 4, 0, 12, 5, 0, 0, 0};
  std::memcpy(p.face, player_face, 8);
  MessageCast cast{};
  // Filling with -1 sets all the bytes to 0xFF, so the slots not assigned below do not name record
  // 0.
  std::memset(cast.index, -1, sizeof cast.index);
  cast.index[1] = 0;
  cast.index[3] = 0;

  // Speakers 0, 1 and 0 take turns, so the grey text under the choices is the second entry's. The
  // third entry holds three choices, split by newlines and counted by its 3; the null text ends
  // the script.
  const ScriptEntry script[] = {
      {"%k1監督、週末の練習試合の先発を決めないと。"_sj, 0, 2, MOOD_NEUTRAL, MOOD_RESOLUTE, 0, 0, MSGBG_CLUB_ROOM},
      {"監督！ぜひ、オレに投げさせてください！\n$4%g$*のエースはオレです。"_sj, 0, 2, 0xFF, 0xFF, 1, 0, 0xFF},
      {"%s1に任せる\n二年生を試す\nもう少し考える"_sj, 0, 2, 0xFF, 0xFF, 0, 3, 0xFF},
      {nullptr, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0},
  };
  WNDCLASSA wc{};
  wc.lpfnWndProc = PlainProc;
  wc.lpszClassName = "MSG GOLDEN PARENT";
  ASSERT_NE(RegisterClassA(&wc), 0);
  HWND parent = CreateWindowExA(0, "MSG GOLDEN PARENT", "", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480, nullptr, nullptr,
                                nullptr, nullptr);
  ASSERT_NE(parent, nullptr);
  MessageRequest q;
  q.owner = parent;
  q.reply_id = 77;
  q.x = 100;
  q.y = 60;
  q.script = script;
  q.cast = &cast;
  HWND hwnd = nullptr;
  ASSERT_EQ(MsgWnd_Show(&hwnd, parent, &q, 1), 0);
  platform::Headless_RunUntilIdle();
  // Each click moves on by one entry: from the first to the second, then to the choices.
  for (int click = 0; click < 2; ++click) {
    POINT pt{200, 120};
    ClientToScreen(hwnd, &pt);
    platform::Headless_Click(pt.x, pt.y);
    platform::Headless_RunUntilIdle();
  }
  POINT over{150, 155};  // the first choice
  ClientToScreen(hwnd, &over);
  // The pointer only moves here, since a click on the row would answer and close the window.
  platform::Headless_MouseMove(over.x, over.y);
  platform::Headless_RunUntilIdle();

  RECT frame{};
  GetWindowRect(MsgWndHolder.frame, &frame);
  // Cropping to the frame keeps the rest of the desktop out of the comparison.
  const platform::Image shot = platform::Png_Crop(platform::Png_SnapshotDesktop(), frame);
  const platform::GoldenResult result =
      platform::Png_CompareGolden(shot, std::string(ZRN_GOLDEN_DIR) + "/message_conversation.png");
  EXPECT_TRUE(result.ok) << result.message;
  EXPECT_TRUE(platform::Headless_MessageBoxLog().empty());

  // The parent goes first and takes the message window with it, while the pictures it draws with
  // still exist.
  DestroyWindow(parent);
  MsgWndPushMarker = nullptr;
  for (PictureRef& pic : Portraits.pictures) pic = nullptr;
  Portraits.work = nullptr;
  Portraits.uniform_word = nullptr;
  Frame_ResetState();
  Pict_CloseArchive();
  GameDirectory[0] = 0;
  platform::Headless_Reset();
}

}  // namespace
