// Pictures of the director's command screens: the hospital ("hospital\")
// with its player card, and the hand marks of "mini_info\SSPT_03" that the
// card shares with the pop-up.
#include <string>
#include <vector>

#include "tools/forge/art/labels.h"
#include "tools/forge/art/pictures.h"

namespace art {

namespace {

// The words of commands.lines by name.
const char* CommandsWord(const char* key) { return art::Label("commands.lines", key); }

const Rgb kCare{60, 130, 150};  // the hospital's teal
const Rgb kInk{30, 50, 60};

std::uint8_t C(Rgb c) { return Near(c.r, c.g, c.b); }

// A field label: a tinted tab with its text centred.
void Tag(Canvas& c, int x, int y, int w, int h, const std::string& text) {
  FillRoundRect(c, x, y, w, h, 3, Near(200, 226, 230));
  TextStyle ts{11, C(kInk), Face::Gothic, true};
  TextCentred(c, x, y, w, h, text, ts);
}

// The background, 528 x 455: the list side (left 188 pixels) and the free
// areas are transparent, so the white right side and the grey button band
// of the page show; a title band with the hospital's sign, the plate of
// the chosen player's strip (at 341, 22) and the heading of the card.
std::vector<Frame> HospitalBackground() {
  return Frames(1, 528, 455, [](Canvas& c, int) {
    Gradient(c, 188, 0, 340, 56, Ramp({214, 236, 240}, {176, 212, 220}, 5));
    FillRect(c, 188, 56, 340, 2, C(kCare));
    // The sign: a white disc with a teal cross.
    FillEllipse(c, 198, 8, 40, 40, kWhite);
    FillRect(c, 213, 14, 10, 28, C(kCare));
    FillRect(c, 204, 23, 28, 10, C(kCare));
    TextStyle title{20, C(kInk), Face::Mincho, true};
    Text(c, 246, 16, "病院", title);
    Tag(c, 292, 24, 46, 16, CommandsWord("Examination"));
    FillRect(c, 340, 21, 178, 22, Near(250, 252, 252));
    FrameRect(c, 340, 21, 178, 22, C(kCare));
    // The card's place.
    TextStyle head{12, C(kInk), Face::Gothic, true};
    Text(c, 206, 194, CommandsWord("PlayerState"), head);
    FillRect(c, 204, 210, 306, 1, C(kCare));
  });
}

// The card, 306 x 197 on white: a frame line, the rule under the strip at
// y 19, and the labels of what the program draws beside them.
std::vector<Frame> HospitalCard() {
  return Frames(
      1, 306, 197,
      [](Canvas& c, int) {
        FillRect(c, 0, 0, 306, 197, kWhite);
        FillRect(c, 1, 20, 304, 176, Near(244, 250, 251));
        FrameRect(c, 0, 0, 306, 197, C(kCare));
        FillRect(c, 1, 19, 304, 1, C(kCare));
        Tag(c, 8, 42, 60, 16, CommandsWord("Stamina"));
        FillRect(c, 86, 42, 78, 17, kWhite);
        FrameRect(c, 86, 42, 78, 17, Near(170, 190, 196));
        Tag(c, 180, 42, 60, 16, CommandsWord("Condition"));
        Tag(c, 8, 110, 60, 16, "やる気");
        FillRoundRect(c, 82, 90, 168, 60, 6, Near(200, 214, 218));
        FillRoundRect(c, 84, 92, 164, 56, 5, Near(236, 242, 244));
        Tag(c, 8, 168, 60, 16, "経験");
      },
      -1);
}

// The motivation gauge, 164 x 56, drawn by the program to a part of its width.
std::vector<Frame> MotivationGauge() {
  return Frames(1, 164, 56, [](Canvas& c, int) {
    FillRoundRect(c, 0, 0, 164, 56, 5, Near(40, 90, 100));
    Gradient(c, 2, 2, 160, 52, Ramp({120, 220, 200}, {40, 150, 170}, 6), false);
    for (int x = 20; x < 164; x += 20) FillRect(c, x, 42, 1, 12, Near(30, 90, 100));
  });
}

std::vector<Frame> MentalLabel(const char* text) {
  return Frames(1, 56, 16, [text](Canvas& c, int) { Plate(c, 0, 0, 56, 16, kCare, text, 11); });
}

// Throws right, throws left, bats right, bats left, both sides.
std::vector<Frame> HandMarks() {
  static const char* const kMarks[5] = {CommandsWord("RightThrow"), CommandsWord("LeftThrow"), "右打", "左打", "両打"};
  return Frames(5, 40, 14, [](Canvas& c, int n) {
    Plate(c, 0, 0, 40, 14, n < 2 ? Rgb{70, 110, 180} : Rgb{180, 90, 60}, kMarks[n], 10);
  });
}

}  // namespace

void AddCommandPictures(std::vector<PictureMaker>& out) {
  out.push_back({"hospital\\hos_bg.v12", [] { return HospitalBackground(); }});
  out.push_back({"hospital\\Cp_win0.v12", [] { return HospitalCard(); }});
  out.push_back({"hospital\\SS01_MTR.v12", [] { return MotivationGauge(); }});
  out.push_back({"hospital\\Thch_01.V12", [] { return MentalLabel("根性"); }});
  out.push_back({"hospital\\Thch_02.V12", [] { return MentalLabel("度胸"); }});
  out.push_back({"hospital\\Thch_03.V12", [] { return MentalLabel("精神力"); }});
  out.push_back({"mini_info\\SSPT_03.V12", [] { return HandMarks(); }});
  AddMeetingPictures(out);
  AddSebangoPictures(out);
  AddChangetdPictures(out);
  AddManagerGridPictures(out);
  AddClubCommandPictures(out);
  AddJinzaiPictures(out);
  AddWalkPictures(out);
  AddTakouPictures(out);
  AddTnmtPictures(out);
  AddObPictures(out);
}

}  // namespace art
