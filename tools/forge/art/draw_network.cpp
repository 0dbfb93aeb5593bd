// The network mode's box pictures and icons, compiled into the program as
// resources: the user box, the member boxes, the direct box, the room list
// and the message boxes, the trophy and the medal of the member picture's
// row, and the room and chat icons. The controls the boxes make sit on the
// white and tinted fields drawn here; the words come from network.lines.
#include <cmath>
#include <cstdio>
#include <map>
#include <string>

#include "tools/forge/art/labels.h"
#include "tools/forge/art/network_art.h"

namespace art {

namespace draw_network {
namespace {

std::uint8_t C(Rgb c) { return Near(c.r, c.g, c.b); }

const Rgb kGroundTop{226, 238, 248};
const Rgb kGroundBottom{190, 212, 236};
const Rgb kInk{30, 44, 70};
const Rgb kBlueField{213, 234, 243};    // the statics painted blue
const Rgb kOrangeField{248, 215, 187};  // the statics painted orange
const Rgb kFrame{96, 130, 178};
const Rgb kChart{70, 96, 140};
const Rgb kPaper{255, 255, 255};  // the fields of edits and lists
const Rgb kPanel{246, 250, 253};  // the panels, and the shelf the trophies stand on

const std::map<std::string, std::string>& Labels() {
  static const std::map<std::string, std::string> labels = ReadLabels("network.lines");
  return labels;
}

// The word of `key` from its left (align 1), centred (0) or up to the
// right edge (2) of the box; a word that is missing or does not fit stops
// the forge, so every authored text is checked against its place.
void Word(Canvas& c, const std::string& key, int x, int y, int w, int h, const TextStyle& style, int align = 2) {
  const auto it = Labels().find(key);
  if (it == Labels().end()) {
    std::fprintf(stderr, "forge: network.lines has no %s\n", key.c_str());
    std::exit(1);
  }
  const int width = TextWidth(it->second, style);
  if (width > w || style.size > h) {
    std::fprintf(stderr, "forge: network label %s is %d px wide for %d\n", key.c_str(), width, w);
    std::exit(1);
  }
  const int tx = align == 0 ? x + (w - width) / 2 : (align == 1 ? x : x + w - width);
  TextCentred(c, tx, y, width, h, it->second, style);
}

TextStyle Label() { return TextStyle{12, C(kInk), Face::Gothic, true}; }
TextStyle Small() { return TextStyle{12, C(kInk), Face::Gothic, false}; }

Canvas Ground(int w, int h) {
  Canvas c(w, h, C(kGroundTop));
  Gradient(c, 0, 0, w, h, Ramp(kGroundTop, kGroundBottom, 8));
  FrameRect(c, 0, 0, w, h, C(kFrame));
  return c;
}

// A field a control sits on: its colour with a thin sunken edge around.
void Field(Canvas& c, int x, int y, int w, int h, Rgb fill) {
  FillRect(c, x - 1, y - 1, w + 2, h + 2, C({150, 168, 196}));
  FillRect(c, x, y, w, h, C(fill));
}

// A rounded panel behind a group of fields.
void Panel(Canvas& c, int x, int y, int w, int h) {
  FillRoundRect(c, x, y, w, h, 6, C(kPanel));
  FillRoundRect(c, x, y, w, 2, 1, C({255, 255, 255}));
  FrameRect(c, x + 3, y + h - 1, w - 6, 1, C({170, 190, 214}));
}

// The face's place, framed.
void FacePlace(Canvas& c, int x, int y) {
  FillRect(c, x - 3, y - 3, 94, 96, C(kFrame));
  FillRect(c, x - 1, y - 1, 90, 92, kWhite);
  FillRect(c, x, y, 88, 90, C(kBlueField));
}

// The radar chart's frame: the outer octagon, the grade rings, the axes,
// the heading and the eight axis labels around the centre.
void Chart(Canvas& c, int cx, int cy) {
  FillEllipse(c, cx - 62, cy - 58, 124, 116, C({236, 244, 250}));
  const std::uint8_t ring = C({176, 196, 222}), axis = C({150, 172, 204}), outer = C(kChart);
  auto point = [cx, cy](int axisNo, int g) {
    static const int dx[8] = {0, 1, 1, 1, 0, -1, -1, -1}, dy[8] = {-1, -1, 0, 1, 1, 1, 0, -1};
    const bool straight = axisNo % 2 == 0;
    const int r = straight ? 7 * g + 1 : 5 * g;
    return Pt{static_cast<double>(cx + dx[axisNo] * r), static_cast<double>(cy + dy[axisNo] * r)};
  };
  for (int g = 2; g <= 6; g += 2) {
    for (int k = 0; k < 8; ++k) {
      const Pt a = point(k, g), b = point((k + 1) % 8, g);
      Line(c, static_cast<int>(a.x), static_cast<int>(a.y), static_cast<int>(b.x), static_cast<int>(b.y),
           g == 6 ? outer : ring);
    }
  }
  for (int k = 0; k < 8; ++k) {
    const Pt p = point(k, 6);
    Line(c, cx, cy, static_cast<int>(p.x), static_cast<int>(p.y), axis);
  }
  TextStyle heading{10, C(kChart), Face::Gothic, true};
  Word(c, "ChartHeading", cx - 60, cy - 74, 120, 12, heading, 0);
  TextStyle small{10, C(kInk), Face::Gothic, false};
  Word(c, "Axis0", cx - 30, cy - 60, 60, 12, small, 0);
  Word(c, "Axis1", cx + 28, cy - 44, 44, 12, small, 1);
  Word(c, "Axis2", cx + 46, cy - 6, 40, 12, small, 1);
  Word(c, "Axis3", cx + 28, cy + 32, 44, 12, small, 1);
  Word(c, "Axis4", cx - 30, cy + 48, 60, 12, small, 0);
  Word(c, "Axis5", cx - 74, cy + 32, 44, 12, small, 2);
  Word(c, "Axis6", cx - 86, cy - 6, 40, 12, small, 2);
  Word(c, "Axis7", cx - 78, cy - 44, 48, 12, small, 2);
}

// The row where the trophies and medals stand: a shelf.
void Shelf(Canvas& c, int x, int y) {
  FillRect(c, x, y + 40, 356, 3, C({150, 110, 70}));
  FillRect(c, x, y + 43, 356, 1, C({100, 70, 40}));
}

// The top of the member boxes: face, three (or four) field rows, chart, shelf.
void MemberTop(Canvas& c, int faceY, int firstRowY, bool handleRow, int chartY, int shelfY) {
  Panel(c, 6, 4, 364, shelfY + 48 - 4);
  FacePlace(c, 51, faceY);
  int y = firstRowY;
  if (handleRow) {
    Word(c, "Handle", 6, y, 68, 14, Label());
    Field(c, 77, y, 108, 14, kBlueField);
    y += 22;
  }
  for (const char* key : {"Director", "School", "Prefecture"}) {
    Word(c, key, 6, y, 68, 14, Label());
    Field(c, 77, y, 108, 14, kBlueField);
    y += 22;
  }
  Chart(c, 278, chartY);
  Shelf(c, 10, shelfY);
}

Canvas UserBox() {
  Canvas c = Ground(376, 464);
  MemberTop(c, 19, 118, false, 106, 188);
  Panel(c, 20, 252, 336, 150);
  Word(c, "Handle", 24, 265, 150, 14, Label());
  Field(c, 182, 265, 117, 14, kPaper);
  Word(c, "Address", 24, 289, 150, 16, Label());
  Field(c, 182, 289, 117, 16, kOrangeField);
  Word(c, "Port", 24, 311, 150, 16, Label());
  Field(c, 182, 311, 117, 16, kPaper);
  FillRect(c, 175, 346, 14, 14, C({150, 168, 196}));
  Word(c, "DirectLine1", 40, 362, 300, 14, Small(), 0);
  Word(c, "DirectLine2", 40, 378, 300, 14, Small(), 0);
  return c;
}

Canvas MemberBox() {
  Canvas c = Ground(376, 284);
  MemberTop(c, 10, 111, true, 97, 204);
  Word(c, "Record", 214, 176, 40, 16, Label());
  Field(c, 257, 176, 110, 16, kBlueField);
  return c;
}

Canvas RequestBox(bool incoming) {
  Canvas c = Ground(376, 424);
  MemberTop(c, 10, 111, true, 97, 204);
  Word(c, "Record", 214, 176, 40, 16, Label());
  Field(c, 257, 176, 110, 16, kBlueField);
  TextStyle line = Label();
  line.ink = C(incoming ? Rgb{170, 40, 40} : kInk);
  Word(c, incoming ? "RequestedLine" : "RequestLine", 16, 266, 344, 16, line, 0);
  Field(c, 16, 292, 344, 94, kPaper);
  return c;
}

Canvas DirectBox() {
  Canvas c = Ground(340, 108);
  Panel(c, 6, 4, 328, 64);
  Word(c, "Address", 8, 14, 110, 14, Label());
  Field(c, 126, 10, 189, 22, kPaper);
  Word(c, "Port", 8, 43, 110, 16, Label());
  Field(c, 126, 43, 189, 16, kPaper);
  return c;
}

Canvas RoomList() {
  Canvas c = Ground(338, 376);
  Panel(c, 8, 4, 322, 336);
  Field(c, 17, 31, 304, 304, kPaper);
  return c;
}

Canvas MessageBox() {
  Canvas c = Ground(360, 290);
  Panel(c, 4, 3, 352, 250);
  Field(c, 9, 7, 342, 16, kBlueField);
  Field(c, 8, 32, 344, 94, kPaper);
  // An arrow from the received text down to the answer.
  const std::uint8_t arrow = C(kFrame);
  FillRect(c, 176, 130, 8, 12, arrow);
  FillPolygon(c, {{168, 142}, {192, 142}, {180, 152}}, arrow);
  Field(c, 8, 156, 344, 94, kPaper);
  return c;
}

// A gold cup on a plinth, 32 x 40.
Canvas Trophy() {
  Canvas c(32, 40, C(kPanel));
  const std::uint8_t gold = C({232, 186, 48}), light = C({252, 226, 120}), dark = C({170, 120, 20});
  FillRect(c, 7, 32, 18, 6, C({110, 70, 40}));
  FillRect(c, 9, 30, 14, 3, dark);
  FillRect(c, 14, 22, 4, 8, gold);
  FillPolygon(c, {{6, 4}, {26, 4}, {23, 16}, {16, 22}, {9, 16}}, gold);
  FillPolygon(c, {{9, 6}, {13, 6}, {12, 15}, {10, 13}}, light);
  RingEllipse(c, 1, 6, 9, 10, 2, dark);
  RingEllipse(c, 22, 6, 9, 10, 2, dark);
  FillRect(c, 6, 3, 20, 2, dark);
  return c;
}

// A gold medal on a ribbon, 32 x 40.
Canvas Medal() {
  Canvas c(32, 40, C(kPanel));
  FillPolygon(c, {{8, 0}, {14, 0}, {18, 18}, {13, 18}}, C({200, 40, 50}));
  FillPolygon(c, {{18, 0}, {24, 0}, {19, 18}, {14, 18}}, C({40, 70, 170}));
  FillEllipse(c, 5, 16, 22, 22, C({170, 120, 20}));
  FillEllipse(c, 7, 18, 18, 18, C({232, 186, 48}));
  FillEllipse(c, 10, 21, 7, 7, C({252, 226, 120}));
  return c;
}

// A door: closed and red for a full room, open and grey for an empty one,
// open with two heads for a room with members.
Canvas RoomIcon(int id) {
  Canvas c(32, 32, kKey);
  const bool full = id == 161, used = id == 163;
  FillRect(c, 5, 2, 22, 28, C({90, 70, 50}));
  FillRect(c, 7, 4, 18, 26, C(full ? Rgb{200, 60, 50} : Rgb{40, 40, 48}));
  if (!full) {
    FillPolygon(c, {{7, 4}, {14, 7}, {14, 31}, {7, 30}}, C(used ? Rgb{200, 150, 80} : Rgb{170, 170, 170}));
  } else {
    FillEllipse(c, 20, 15, 3, 3, C({250, 220, 90}));
  }
  if (used) {
    const std::uint8_t skin = C({248, 204, 160}), shirt = C({60, 110, 200});
    FillEllipse(c, 16, 10, 6, 6, skin);
    FillRect(c, 15, 16, 8, 8, shirt);
    FillEllipse(c, 21, 13, 5, 5, skin);
    FillRect(c, 20, 18, 6, 7, C({220, 80, 80}));
  }
  FillRect(c, 3, 29, 26, 2, C({70, 56, 40}));
  return c;
}

// Two speech balloons.
Canvas ChatIcon() {
  Canvas c(32, 32, kKey);
  FillRoundRect(c, 1, 3, 22, 15, 5, C({60, 110, 200}));
  FillPolygon(c, {{5, 17}, {11, 17}, {4, 23}}, C({60, 110, 200}));
  FillRoundRect(c, 10, 13, 21, 14, 5, C({250, 250, 250}));
  FrameRect(c, 12, 13, 17, 1, C({120, 120, 130}));
  FillPolygon(c, {{24, 26}, {29, 26}, {29, 31}}, C({250, 250, 250}));
  for (int i = 0; i < 3; ++i) FillEllipse(c, 15 + 5 * i, 18, 3, 3, C({120, 120, 130}));
  return c;
}

}  // namespace
}  // namespace draw_network

std::vector<NetResource> NetworkBitmaps() {
  return {
      {167, draw_network::UserBox()},        {169, draw_network::DirectBox()}, {170, draw_network::RequestBox(false)},
      {171, draw_network::RoomList()},       {173, draw_network::MemberBox()}, {174, draw_network::MessageBox()},
      {190, draw_network::RequestBox(true)}, {386, draw_network::Trophy()},    {387, draw_network::Medal()}};
}

std::vector<NetResource> NetworkIcons() {
  return {{161, draw_network::RoomIcon(161)},
          {162, draw_network::RoomIcon(162)},
          {163, draw_network::RoomIcon(163)},
          {164, draw_network::ChatIcon()}};
}

}  // namespace art
