// The event and season pictures' rules as plain code: which picture of
// "EVENT_MINI" a calendar code shows, the pictures and music of each season
// kind, the scene after it, the small animation's frames and where the
// graduation roll's headings and names stand.
#pragma once

#include <cstdint>
#include <vector>

inline constexpr int SEASON_KINDS = 10;
inline constexpr int SEASON_KIND_GRADUATION = 5;
inline constexpr int SEASON_KIND_CHAMPIONS = 7;
inline constexpr int SEASON_KIND_DEFEAT = 8;
inline constexpr int SEASON_KIND_GAME_OVER = 9;
inline constexpr int SEASON_ANIMATION_FRAMES = 5;
inline constexpr int SEASON_ANIMATION_X = 256;
inline constexpr int SEASON_ANIMATION_Y = 424;
inline constexpr int SEASON_PANEL_X = 154;
inline constexpr int SEASON_PANEL_Y = 84;

// The picture index of the morning's event picture for calendar code c:
// 96 shows 15 and 97 shows 3, any other code itself.
int Gakevent_PictureOfCode(int code);
// The frame of "EVENT_MINI" that picture index shows (index - 1).
int Gakevent_FrameOfPicture(int picture);

// The pictures of a season kind (null: none), whether it shows the roll and
// the music it starts (0: none).
struct SeasonPictures {
  const char* background = nullptr;
  const char* animation = nullptr;
  const char* panel = nullptr;
  bool roll = false;
  int music = 0;
};
SeasonPictures Season_PicturesOf(int kind);
// Kinds 7 and 8 show their background alone.
bool Season_HasAnimation(int kind);
// The scene after the picture closes: 3205 for kinds 0..6, 7200 for 7,
// 4400 for 8; kind 9 goes back to the top menu (SCENE_TOP_MENU).
int Season_NextScene(int kind);
// The animation's frame after f: 0, 1, 2, 3, 4, 0, ...
int Season_NextAnimationFrame(int f);

// One text of the roll: the "＜部員＞" heading, a member's name, the
// "＜マネージャー＞" heading or a manager's name (index into its list), in
// a 196 x 12 box at (x, y) with the text box style (low word 0 centred, 1
// left; high word 1 outlined).
enum RollItem : int { ROLL_MEMBER_HEADING, ROLL_MEMBER, ROLL_MANAGER_HEADING, ROLL_MANAGER };
struct RollText {
  RollItem item;
  int index;
  int x, y;
  std::uint32_t style;
};
inline constexpr int ROLL_BOX_WIDTH = 196;
inline constexpr int ROLL_BOX_HEIGHT = 12;
// The roll of the given counts; empty when nobody is listed (no panel and
// no headings either).
std::vector<RollText> Season_RollLayout(int members, int managers);
