// Pictures of the uniform numbers ("sebango\": the wall with the field
// diagram, the empty number plates, the managers tab's parts, the Auto
// button) and of the position change ("conversion\": the wall, the boxes
// and the position labels both screens use).
#include <string>
#include <vector>

#include "tools/forge/art/labels.h"
#include "tools/forge/art/pictures.h"

namespace art {

namespace {

// The words of sebango.lines by name.
const char* NumberWord(const char* key) { return art::Label("sebango.lines", key); }

const TextStyle kLabel{12, kGrey0, Face::Gothic, true, -1, -1};

// The wall of the uniform numbers, 668 x 455: the list side plain, a field
// seen from behind the catcher under the nine large plates, the bench's
// board under the seven small ones and the grey band of the buttons.
std::vector<Frame> SebangoWall() {
  return Frames(
      1, 668, 455,
      [](Canvas& c, int) {
        FillRect(c, 0, 0, 668, 455, Near(235, 232, 224));
        Gradient(c, 186, 23, 482, 277, Ramp({96, 160, 88}, {64, 128, 64}, 6));
        // The infield: a brown diamond with the bases, the mound in the middle.
        FillPolygon(c, {{396, 285}, {516, 190}, {396, 95}, {276, 190}}, Near(186, 140, 92));
        FillPolygon(c, {{396, 262}, {488, 190}, {396, 118}, {304, 190}}, Near(110, 170, 96));
        FillEllipse(c, 384, 178, 24, 24, Near(186, 140, 92));
        for (const auto& [x, y] : std::vector<std::pair<int, int>>{{396, 285}, {516, 190}, {396, 95}, {276, 190}}) {
          FillRect(c, x - 4, y - 4, 8, 8, kWhite);
        }
        Line(c, 396, 285, 196, 60, kWhite);
        Line(c, 396, 285, 596, 60, kWhite);
        // The bench: a wooden board with its caption.
        FillRect(c, 186, 300, 482, 123, Near(150, 112, 74));
        for (int y = 306; y < 423; y += 28) FillRect(c, 186, y, 482, 1, Near(120, 86, 56));
        Text(c, 193, 312, NumberWord("Reserves"), TextStyle{12, kWhite, Face::Gothic, true, Near(60, 40, 20), -1});
        FillRect(c, 186, 423, 482, 32, Near(219, 219, 219));
        FillRect(c, 186, 423, 482, 1, Near(160, 160, 160));
        FillRect(c, 185, 0, 1, 455, Near(120, 100, 80));
      },
      -1);
}

// The empty plates with their numbers: 0-8 160 x 40, 9-15 160 x 20, and
// the same again highlighted (16 + k).
std::vector<Frame> EmptyPlates() {
  std::vector<Frame> out;
  for (int n = 0; n < 32; ++n) {
    const int k = n % 16;
    const bool lit = n >= 16;
    const int h = k < 9 ? 40 : 20;
    Frame f{Canvas(160, h, kKey), kKey};
    FillRoundRect(f.canvas, 0, 0, 160, h, 4, lit ? Near(250, 236, 170) : Near(226, 226, 220));
    FrameRect(f.canvas, 0, 0, 160, h, lit ? Near(220, 140, 40) : Near(110, 110, 120));
    TextCentred(f.canvas, 0, 0, 30, 20, std::to_string(k + 1), kLabel);
    FillRect(f.canvas, 30, 3, 1, 14, Near(150, 150, 150));
    out.push_back(std::move(f));
  }
  return out;
}

// The managers tab covers the field with a room (186, 32) and the head
// manager's shelf (272, 44) with its caption.
std::vector<Frame> ManagersRoom() {
  return Frames(
      1, 482, 391,
      [](Canvas& c, int) {
        Gradient(c, 0, 0, 482, 391, Ramp({246, 232, 236}, {226, 204, 212}, 6));
        for (int x = 0; x < 482; x += 40) FillRect(c, x, 0, 1, 391, Near(232, 214, 220));
        FillRect(c, 0, 0, 482, 2, Near(200, 90, 120));
      },
      -1);
}

std::vector<Frame> HeadManagerShelf() {
  return Frames(
      1, 300, 40,
      [](Canvas& c, int) {
        FillRoundRect(c, 0, 0, 300, 40, 6, Near(252, 246, 248));
        FrameRect(c, 0, 0, 300, 40, Near(200, 90, 120));
        TextCentred(c, 4, 10, 130, 20, NumberWord("ChiefManager"),
                    TextStyle{12, Near(160, 60, 90), Face::Gothic, true});
      },
      -1);
}

// The position labels in the position change's box order, three states
// each (normal, hover, pressed): frame = label + 9 x state.
std::vector<Frame> PositionLabels() {
  static const char* const kNames[9] = {NumberWord("LeftField"),
                                        NumberWord("CentreField"),
                                        NumberWord("RightField"),
                                        NumberWord("Shortstop"),
                                        "投手",
                                        NumberWord("SecondBase"),
                                        NumberWord("ThirdBase"),
                                        "捕手",
                                        NumberWord("FirstBase")};
  static const Rgb kFaces[3] = {{60, 100, 60}, {90, 150, 90}, {200, 130, 40}};
  return Frames(27, 60, 16, [](Canvas& c, int n) { Plate(c, 0, 0, 60, 16, kFaces[n / 9], kNames[n % 9], 11); });
}

// The position change's wall, 704 x 455: a field in three rows of boxes.
std::vector<Frame> ConvertWall() {
  return Frames(
      1, 704, 455,
      [](Canvas& c, int) {
        Gradient(c, 0, 0, 704, 423, Ramp({100, 164, 92}, {70, 134, 70}, 6));
        FillPolygon(c, {{352, 420}, {560, 280}, {352, 140}, {144, 280}}, Near(186, 140, 92));
        FillPolygon(c, {{352, 396}, {530, 280}, {352, 164}, {174, 280}}, Near(112, 172, 98));
        FillRect(c, 0, 423, 704, 32, Near(219, 219, 219));
        FillRect(c, 0, 423, 704, 1, Near(160, 160, 160));
      },
      -1);
}

// A box, 177 x 132: the label strip on top and five white rows.
std::vector<Frame> ConvertBoxes() {
  return Frames(2, 177, 132, [](Canvas& c, int n) {
    FillRoundRect(c, 0, 0, 177, 132, 6, n ? Near(250, 240, 200) : Near(240, 240, 236));
    FrameRect(c, 0, 0, 177, 132, n ? Near(220, 140, 40) : Near(90, 90, 100));
    FillRect(c, 8, 24, 160, 100, kWhite);
    FrameRect(c, 7, 23, 162, 102, Near(150, 150, 150));
  });
}

}  // namespace

void AddSebangoPictures(std::vector<PictureMaker>& out) {
  out.push_back({"sebango\\SB_WALL.v12", [] { return SebangoWall(); }});
  out.push_back({"sebango\\SB_DH.V12", [] { return EmptyPlates(); }});
  out.push_back({"sebango\\SB_BG1.V12", [] { return HeadManagerShelf(); }});
  out.push_back({"sebango\\SB_BG2.V12", [] { return ManagersRoom(); }});
  out.push_back({"sebango\\AUTOBTN.v12", [] {
                   return ButtonFrames(60, 24, "AUTO", ButtonLook{{60, 140, 90}, 5, 12});
                 }});
  out.push_back({"conversion\\CB_POJI.V12", [] { return PositionLabels(); }});
  out.push_back({"conversion\\CB_WALL.v12", [] { return ConvertWall(); }});
  out.push_back({"conversion\\CB_BOX.V12", [] { return ConvertBoxes(); }});
}

}  // namespace art
