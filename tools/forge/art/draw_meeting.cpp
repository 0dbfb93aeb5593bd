// Pictures of the individual meeting ("meeting\"): the wall, the three mode
// buttons, the backdrops of the player and manager cards, the card tabs and
// the pictures the screen loads without drawing; and the club-manager marks
// and card parts it shares with the uniform numbers ("sebango\") and the
// slot plates of the position change ("conversion\CB_BTN").
#include <algorithm>
#include <string>
#include <vector>

#include "tools/forge/art/info_art.h"
#include "tools/forge/art/labels.h"
#include "tools/forge/art/pictures.h"

namespace art {

namespace draw_meeting {
namespace {

// The words of meeting.lines by name.
const char* W(const char* key) { return art::Label("meeting.lines", key); }

const Rgb kWood{150, 110, 70};

std::uint8_t C(Rgb c) { return Near(c.r, c.g, c.b); }

// The wall, 528 x 455: the list side (left 186 pixels) plain, the meeting
// room on the right (panelled wall, a window, a blackboard strip) and the
// grey band of the OK and Cancel buttons.
std::vector<Frame> Wall() {
  return Frames(
      1, 528, 455,
      [](Canvas& c, int) {
        FillRect(c, 0, 0, 528, 455, Near(235, 230, 220));
        Gradient(c, 186, 0, 342, 300, Ramp({242, 232, 214}, {222, 206, 182}, 6));
        for (int x = 186; x < 528; x += 38) FillRect(c, x, 0, 1, 300, Near(210, 192, 166));
        Gradient(c, 186, 300, 342, 123, Ramp({176, 136, 96}, {140, 104, 70}, 5));
        for (int y = 312; y < 423; y += 22) FillRect(c, 186, y, 342, 1, C(kWood));
        FillRect(c, 186, 298, 342, 3, Near(120, 86, 56));
        // Two windows high on the wall, and the shelf of the name plate (343, 43).
        for (int x : {196, 264}) {
          FillRect(c, x, 8, 60, 40, Near(200, 226, 240));
          FrameRect(c, x, 8, 60, 40, Near(120, 100, 80));
          FillRect(c, x + 29, 8, 2, 40, Near(120, 100, 80));
        }
        FillRoundRect(c, 338, 14, 184, 36, 5, Near(250, 246, 238));
        FrameRect(c, 338, 14, 184, 36, C(kWood));
        FillRect(c, 186, 423, 342, 32, Near(219, 219, 219));
        FillRect(c, 186, 423, 342, 1, Near(160, 160, 160));
        FillRect(c, 185, 0, 1, 455, Near(120, 100, 80));
      },
      -1);
}

// A figure for the mode buttons: a head and shoulders.
void Person(Canvas& c, int x, int y, int scale, std::uint8_t colour) {
  FillEllipse(c, x - 6 * scale, y, 12 * scale, 12 * scale, colour);
  FillRoundRect(c, x - 10 * scale, y + 13 * scale, 20 * scale, 14 * scale, 4 * scale, colour);
}

// Three modes (player, club manager, whole squad) x four states (normal,
// hovered, chosen, off), 160 x 160 each.
std::vector<Frame> ModeButtons() {
  static const char* const kLabels[3] = {W("TalkPlayer"), W("TalkManager"), W("WholeMeeting")};
  static const Rgb kFaces[3] = {{70, 110, 190}, {200, 90, 120}, {70, 150, 90}};
  return Frames(12, 160, 160, [](Canvas& c, int n) {
    const int mode = n / 4, state = n % 4;
    Rgb face = kFaces[mode];
    auto lift = [](std::uint8_t v) { return static_cast<std::uint8_t>(std::min(255, v + 40)); };
    if (state == 1) face = Rgb{lift(face.r), lift(face.g), lift(face.b)};
    if (state == 3) face = Rgb{150, 150, 150};
    FillRoundRect(c, 4, 6, 152, 150, 14, Near(60, 50, 40));  // shadow
    FillRoundRect(c, 0, 0, 152, 150, 14, C(face));
    FillRoundRect(c, 6, 6, 140, 104, 10, Near(248, 244, 236));
    if (state == 1) {
      FrameRect(c, 0, 0, 152, 150, kWhite);
      FrameRect(c, 1, 1, 150, 148, kWhite);
    }
    if (state == 2) {
      FrameRect(c, 0, 0, 152, 150, Near(250, 210, 60));
      FrameRect(c, 1, 1, 150, 148, Near(250, 210, 60));
      FrameRect(c, 2, 2, 148, 146, Near(250, 210, 60));
    }
    const std::uint8_t ink = C(face);
    if (mode == 2) {
      for (int k = 0; k < 3; ++k) Person(c, 40 + 36 * k, 28 + (k == 1 ? -6 : 4), 2, ink);
    } else {
      Person(c, 76, 24, 3, ink);
    }
    TextStyle ts{14, kWhite, Face::Gothic, true};
    TextCentred(c, 0, 112, 152, 36, kLabels[mode], ts);
  });
}

// A card backdrop, 342 x 232 at (186, 191): a soft panel with a frame.
std::vector<Frame> Backdrop(Rgb tint) {
  return Frames(1, 342, 232, [tint](Canvas& c, int) {
    FillRoundRect(c, 8, 0, 326, 228, 10, Near(tint.r - 40, tint.g - 40, tint.b - 40));
    FillRoundRect(c, 10, 2, 322, 224, 9, C(tint));
  });
}

// Page tabs 56 x 20: 0-3 the pages, 4-7 the page shown.
std::vector<Frame> CardTabs() {
  static const char* const kPages[4] = {"基本", W("PersonalPage"), "打撃", "投球"};
  return Frames(8, 56, 20, [](Canvas& c, int n) {
    const bool on = n >= 4;
    FillRoundRect(c, 0, 0, 56, 22, 5, on ? Near(70, 110, 190) : Near(190, 196, 210));
    TextStyle ts{11, on ? kWhite : kGrey0, Face::Gothic, true};
    TextCentred(c, 0, 0, 56, 20, kPages[n % 4], ts);
  });
}

std::vector<Frame> Small(int w, int h, Rgb face, const char* label) {
  return Frames(1, w, h, [w, h, face, label](Canvas& c, int) { Plate(c, 0, 0, w, h, face, label, 10); });
}

// Slot plates 160 x 20: empty, normal, hover, selected.
std::vector<Frame> SlotPlates() {
  return Frames(4, 160, 20, [](Canvas& c, int n) {
    static const Rgb kFaces[4] = {{200, 200, 200}, {90, 120, 170}, {120, 160, 220}, {220, 150, 60}};
    FillRoundRect(c, 0, 0, 160, 20, 4, C(kFaces[n]));
    FrameRect(c, 0, 0, 160, 20, Near(60, 60, 70));
  });
}

// The club manager's card background 270 x 140 and the female figures box 160 x 14.
std::vector<Frame> ManagerCard() {
  return Frames(1, 270, 140, [](Canvas& c, int) {
    FillRect(c, 0, 0, 270, 140, Near(252, 246, 248));
    FrameRect(c, 0, 0, 270, 140, Near(200, 90, 120));
    FillRect(c, 1, 20, 268, 1, Near(200, 90, 120));
  }, -1);
}

std::vector<Frame> SexMarks() {
  return Frames(2, 23, 18, [](Canvas& c, int n) {
    Plate(c, 0, 0, 23, 18, n == 0 ? Rgb{70, 110, 190} : Rgb{210, 80, 120}, n == 0 ? W("Male") : W("Female"), 11);
  });
}

}  // namespace
}  // namespace draw_meeting

void AddMeetingPictures(std::vector<PictureMaker>& out) {
  out.push_back({"meeting\\MT_WALL.v12", [] { return draw_meeting::Wall(); }});
  out.push_back({"meeting\\MTBTN.V12", [] { return draw_meeting::ModeButtons(); }});
  out.push_back({"meeting\\MTSENSBG.V12", [] { return draw_meeting::Backdrop({214, 226, 244}); }});
  out.push_back({"meeting\\MTMANABG.V12", [] { return draw_meeting::Backdrop({246, 220, 228}); }});
  out.push_back({"meeting\\CPTAG.V12", [] { return draw_meeting::CardTabs(); }});
  out.push_back({"meeting\\CPWIN.V12", [] { return InfoArt_CardPages(); }});
  out.push_back({"meeting\\MTICON.V12", [] {
                   return draw_meeting::Small(32, 32, {70, 110, 190}, draw_meeting::W("TalkIcon"));
                 }});
  out.push_back({"meeting\\SB_BG.V12", [] { return draw_meeting::Small(64, 32, {150, 110, 70}, ""); }});
  out.push_back({"conversion\\CB_BTN.V12", [] { return draw_meeting::SlotPlates(); }});
  out.push_back({"sebango\\MANE_WIN.V12", [] { return draw_meeting::ManagerCard(); }});
  out.push_back({"sebango\\MANE_WINP.V12", [] {
                   return draw_meeting::Small(160, 14, {200, 90, 120}, draw_meeting::W("Measurements"));
                 }});
  out.push_back({"sebango\\MG_PRTS.V12", [] { return draw_meeting::SexMarks(); }});
}

}  // namespace art
