// Pictures of three director commands: the captain ("captain\": the
// background and the name area), the club motto ("kyoukun\": the hanging
// scroll and the motto letters, one frame per motto) and the home visit
// ("katei\": the house front).
#include <algorithm>
#include <string>
#include <vector>

#include "data/club_motto.h"
#include "tools/forge/art/labels.h"
#include "tools/forge/art/pictures.h"

namespace art {

namespace draw_club_commands {
namespace {

// The words of club_commands.lines by name.
const char* ClubWord(const char* key) { return art::Label("club_commands.lines", key); }

std::uint8_t C(Rgb c) { return Near(c.r, c.g, c.b); }

const Rgb kNavy{40, 60, 110};
const Rgb kInk{30, 30, 40};

// The grey band of the OK and Cancel buttons (423..455) and its rule.
void ButtonBand(Canvas& c) {
  FillRect(c, 188, 423, 340, 32, Near(219, 219, 219));
  FillRect(c, 188, 423, 340, 1, Near(160, 160, 160));
}

// A field label: a tinted tab with its text centred.
void Tag(Canvas& c, int x, int y, int w, int h, Rgb face, const std::string& text) {
  FillRoundRect(c, x, y, w, h, 3, C(face));
  TextStyle ts{11, kWhite, Face::Gothic, true};
  TextCentred(c, x, y, w, h, text, ts);
}

// The captain's background, 528 x 455: the list side transparent, the card
// area a pale blue panel with the card's heading, and the button band.
std::vector<Frame> CaptainBackground() {
  return Frames(1, 528, 455, [](Canvas& c, int) {
    Gradient(c, 188, 190, 340, 233, Ramp({236, 242, 250}, {210, 222, 240}, 5));
    FillRect(c, 188, 190, 340, 2, C(kNavy));
    FillRect(c, 187, 0, 1, 455, Near(120, 130, 150));
    ButtonBand(c);
  });
}

// The name area, 338 x 190: a title band with the armband, the plate of
// the chosen player's strip (at 153, 22 of the area) and a pennant.
std::vector<Frame> CaptainNameArea() {
  return Frames(
      1, 338, 190,
      [](Canvas& c, int) {
        FillRect(c, 0, 0, 338, 190, kWhite);
        Gradient(c, 0, 0, 338, 60, Ramp({214, 226, 246}, {170, 190, 228}, 5));
        FillRect(c, 0, 60, 338, 2, C(kNavy));
        // The armband: a red band with a white "C".
        FillRoundRect(c, 10, 12, 36, 36, 6, Near(200, 40, 40));
        TextStyle mark{26, kWhite, Face::Gothic, true};
        TextCentred(c, 10, 12, 36, 36, "C", mark);
        TextStyle title{16, C(kNavy), Face::Mincho, true};
        Text(c, 54, 30, ClubWord("Captain"), title);
        FillRect(c, 152, 21, 178, 22, Near(250, 252, 255));
        FrameRect(c, 152, 21, 178, 22, C(kNavy));
        // A pennant over the lower part.
        FillPolygon(c, {{24, 84}, {150, 112}, {24, 140}}, Near(60, 90, 160));
        FillRect(c, 20, 80, 4, 100, Near(120, 90, 60));
        TextStyle pennant{14, kWhite, Face::Mincho, true};
        Text(c, 32, 104, ClubWord("Unity"), pennant);
        TextStyle hint{12, C(kInk), Face::Gothic, false};
        Text(c, 168, 92, ClubWord("NewCaptain1"), hint);
        Text(c, 168, 110, ClubWord("NewCaptain2"), hint);
      },
      -1);
}

// The hanging scroll, 528 x 423, opaque: a wall, the rod and the cord, the
// mounting and the paper where the motto letters go (128, 128)-(400, 328).
std::vector<Frame> MottoScroll() {
  return Frames(
      1, 528, 423,
      [](Canvas& c, int) {
        Gradient(c, 0, 0, 528, 423, Ramp({226, 214, 190}, {196, 178, 146}, 6));
        for (int y = 0; y < 423; y += 30) FillRect(c, 0, y, 528, 1, Near(210, 196, 168));
        // Cord and hook.
        ThickLine(c, 264, 8, 150, 44, 2, Near(90, 60, 40));
        ThickLine(c, 264, 8, 378, 44, 2, Near(90, 60, 40));
        FillEllipse(c, 259, 3, 10, 10, Near(140, 110, 60));
        // Mounting (brocade) and paper.
        FillRect(c, 104, 44, 320, 330, Near(110, 50, 40));
        FrameRect(c, 104, 44, 320, 330, Near(70, 30, 25));
        for (int y = 50; y < 370; y += 12) FillRect(c, 108, y, 312, 1, Near(130, 64, 50));
        FillRect(c, 118, 92, 292, 252, Near(250, 246, 232));
        FrameRect(c, 118, 92, 292, 252, Near(180, 150, 110));
        // Rods at the top and the bottom with their knobs.
        FillRoundRect(c, 96, 38, 336, 10, 4, Near(60, 40, 30));
        FillRoundRect(c, 90, 370, 348, 14, 6, Near(60, 40, 30));
        FillEllipse(c, 80, 368, 18, 18, Near(180, 150, 80));
        FillEllipse(c, 430, 368, 18, 18, Near(180, 150, 80));
        TextStyle head{12, Near(120, 90, 60), Face::Mincho, true};
        TextCentred(c, 118, 96, 292, 18, ClubWord("LessonsHead"), head);
        // The red seal at the lower right of the paper.
        FillRect(c, 374, 306, 22, 22, Near(200, 40, 40));
        TextStyle seal{12, kWhite, Face::Mincho, true};
        TextCentred(c, 374, 306, 22, 22, ClubWord("Seal"), seal);
        TextStyle label{12, C(kInk), Face::Gothic, true};
        Text(c, 118, 396, ClubWord("PickLesson"), label);
      },
      -1);
}

// The characters of a UTF-8 text, one string each.
std::vector<std::string> Characters(const std::string& s) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < s.size();) {
    const unsigned char lead = static_cast<unsigned char>(s[i]);
    const std::size_t n = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    out.push_back(s.substr(i, n));
    i += n;
  }
  return out;
}

// The motto letters, 26 frames of 272 x 200 on the transparent key: motto
// n in frame n - 1, in large brush-like letters, one row for up to four
// characters, else two.
std::vector<Frame> MottoLetters() {
  return Frames(CLUB_MOTTO_ENTRIES - 1, 272, 200, [](Canvas& c, int n) {
    const std::vector<std::string> chars = Characters(kClubMottos[n + 1].text);
    const int count = static_cast<int>(chars.size());
    const int rows = count <= 4 ? 1 : 2;
    const int per_row = (count + rows - 1) / rows;
    const int size = std::min({72, 256 / std::max(per_row, 1), rows == 1 ? 120 : 88});
    TextStyle ts{size, Near(20, 20, 24), Face::Mincho, true};
    ts.outline = Near(90, 90, 96);
    for (int r = 0; r < rows; ++r) {
      const int first = r * per_row, last = std::min(count, first + per_row);
      std::string row;
      for (int k = first; k < last; ++k) row += chars[static_cast<std::size_t>(k)];
      const int top = rows == 1 ? 0 : r * 100;
      TextCentred(c, 0, top, 272, rows == 1 ? 200 : 100, row, ts);
    }
  });
}

// The house front, 528 x 455: the list side transparent; a house with a
// roof, a door and a garden fence behind the name plate (341, 22), the
// heading of the card and the button band.
std::vector<Frame> HouseFront() {
  return Frames(1, 528, 455, [](Canvas& c, int) {
    Gradient(c, 188, 0, 340, 190, Ramp({200, 226, 246}, {236, 244, 250}, 6));
    // Roof and wall.
    FillPolygon(c, {{210, 92}, {358, 40}, {506, 92}}, Near(120, 60, 50));
    FillRect(c, 224, 92, 268, 84, Near(244, 232, 206));
    FrameRect(c, 224, 92, 268, 84, Near(150, 120, 90));
    // Windows and the door.
    for (int x : {240, 420}) {
      FillRect(c, x, 108, 52, 36, Near(170, 210, 236));
      FrameRect(c, x, 108, 52, 36, Near(120, 90, 60));
      FillRect(c, x + 25, 108, 2, 36, Near(120, 90, 60));
    }
    FillRect(c, 338, 118, 40, 58, Near(130, 80, 50));
    FillEllipse(c, 368, 146, 5, 5, Near(220, 190, 80));
    // Garden fence and the ground.
    FillRect(c, 188, 176, 340, 14, Near(150, 190, 110));
    for (int x = 192; x < 528; x += 14) FillRect(c, x, 164, 8, 20, Near(250, 250, 246));
    FillRect(c, 188, 170, 340, 3, Near(250, 250, 246));
    // The plate of the strip.
    FillRect(c, 340, 21, 178, 22, Near(250, 252, 252));
    FrameRect(c, 340, 21, 178, 22, Near(120, 90, 60));
    TextStyle title{18, Near(60, 40, 30), Face::Mincho, true};
    Text(c, 200, 16, "家庭訪問", title);
    // The card's heading; (261, 194)-(317, 210) is left for the program.
    Tag(c, 204, 194, 56, 16, {150, 110, 70}, ClubWord("VisitTarget"));
    FillRect(c, 204, 210, 306, 1, Near(150, 110, 70));
    FillRect(c, 187, 0, 1, 455, Near(120, 100, 80));
    ButtonBand(c);
  });
}

}  // namespace
}  // namespace draw_club_commands

void AddClubCommandPictures(std::vector<PictureMaker>& out) {
  out.push_back({"captain\\Cp_bg.v12", [] { return draw_club_commands::CaptainBackground(); }});
  out.push_back({"captain\\Cp_win1.v12", [] { return draw_club_commands::CaptainNameArea(); }});
  out.push_back({"kyoukun\\KY_MOTO.v12", [] { return draw_club_commands::MottoScroll(); }});
  out.push_back({"kyoukun\\KY_FNT.v12", [] { return draw_club_commands::MottoLetters(); }});
  out.push_back({"katei\\kt_bg.v12", [] { return draw_club_commands::HouseFront(); }});
}

}  // namespace art
