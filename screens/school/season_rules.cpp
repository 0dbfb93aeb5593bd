/*
 * Fixed rules for the event and season pictures, kept free of drawing and of stored state. A
 * season kind selects its pictures, its music and the scene that follows, while a calendar code
 * leads through a picture index to a frame. The graduation roll is laid out by running Column
 * twice, the second block placed by the count the first returns.
 */
#include "screens/school/season_rules.h"

#include "app/shell/scene_ids.h"
#include "media/text_draw.h"

int Gakevent_PictureOfCode(int code) {
  if (code == 96) return 15;
  if (code == 97) return 3;
  return code;
}

// Pictures count from 1 and frames from 0: code 96 shows picture 15, which is frame 14.
int Gakevent_FrameOfPicture(int picture) { return picture - 1; }

SeasonPictures Season_PicturesOf(int kind) {
  switch (kind) {
    case 0:
      return {"event\\Ne_kabe1.v12", "event\\Nept_01.v12", nullptr, false, 0};
    case 1:
      return {"event\\s03_kabe.v12", "event\\s03pt.v12", nullptr, false, 0};
    case 2:
      return {"event\\s01_kabe.v12", "event\\s01pt.v12", nullptr, false, 0};
    case 3:
      return {"event\\s02_kabe.v12", "event\\s02pt.v12", nullptr, false, 0};
    case 4:
      return {"event\\s04_kabe.v12", "event\\s04pt.v12", nullptr, false, 0};
    // The one kind with a panel; the roll is listed for this kind and for kind 9.
    case 5:
      return {"event\\Es_kabe1.v12", "event\\Espt_01.v12", "event\\Es_kabe2.v12", true, 0};
    case 6:
      return {"event\\Es_kabe2.v12", "event\\Yusyou.v12", nullptr, false, 0};
    case 7:
      return {"event\\Yusyou.v12", nullptr, nullptr, false, 7};
    case 8:
      return {"event\\Haisen.v12", nullptr, nullptr, false, 9};
    case 9:
      return {"event\\Gobg.v12", "event\\Gopt_01.v12", nullptr, true, 0};
    default:
      return {};
  }
}

// Goes by the kind number, not the picture table, so a kind that gains or loses its animation
// picture must be changed in both places.
bool Season_HasAnimation(int kind) { return kind != SEASON_KIND_CHAMPIONS && kind != SEASON_KIND_DEFEAT; }

int Season_NextScene(int kind) {
  if (kind == SEASON_KIND_CHAMPIONS) return SCENE_SCHOOL_SONG;
  if (kind == SEASON_KIND_DEFEAT) return SCENE_MATCH_RESULT;
  if (kind == SEASON_KIND_GAME_OVER) return SCENE_TOP_MENU;
  return SCENE_MORNING_SECOND_LOOK;
}

int Season_NextAnimationFrame(int f) { return f + 1 > SEASON_ANIMATION_FRAMES - 1 ? 0 : f + 1; }

namespace season_rules {
namespace {

constexpr std::uint32_t kCentred = 0;
constexpr std::uint32_t kLeft = 1;
constexpr std::uint32_t kOutlined = TEXT_BOLD;

// One heading and its names from y: one name centred, several in two
// columns 100 apart; returns the count the next heading is placed by.
int Column(std::vector<RollText>& out, RollItem heading, RollItem name, int count, int heading_y, int names_y) {
  out.push_back({heading, 0, 220, heading_y, (count == 1 ? kCentred : kLeft) | kOutlined});
  if (count == 1) {
    out.push_back({name, 0, 220, names_y, kCentred});
    return 1;
  }
  // Fills row by row: index 3 stands at x 320, 12 below names_y. A count of 0 adds no names and
  // leaves the heading alone.
  for (int i = 0; i < count; ++i) out.push_back({name, i, 220 + 100 * (i % 2), names_y + 12 * (i / 2), kLeft});
  return count;
}

}  // namespace
}  // namespace season_rules

std::vector<RollText> Season_RollLayout(int members, int managers) {
  std::vector<RollText> out;
  // With only one list empty, both headings still appear.
  if (members <= 0 && managers <= 0) return out;
  const int n = season_rules::Column(out, ROLL_MEMBER_HEADING, ROLL_MEMBER, members < 0 ? 0 : members, 140, 154);
  // Five members fill rows at 154, 166 and 178, and the manager heading goes to 154 + 24 + 36 =
  // 214. Negative counts were raised to 0 above, so they cannot pull it upward.
  const int y = 154 + 12 * (n / 2) + 36;
  season_rules::Column(out, ROLL_MANAGER_HEADING, ROLL_MANAGER, managers < 0 ? 0 : managers, y, y + 12);
  return out;
}
