// Pictures of the school walk ("walk\"): the wall of the map view with the
// ten place buttons and the school map (one place lit per frame of
// KSSCPART), the ten place pictures with their overlays, the wall of the
// place view, the card boards, the name windows and the staff plates.
#include <string>
#include <vector>

#include "tools/forge/art/labels.h"
#include "tools/forge/art/pictures.h"

namespace art {

namespace draw_walk {
namespace {

// The words of walk.lines by name.
const char* WalkWord(const char* key) { return art::Label("walk.lines", key); }

const Rgb kLeaf{70, 130, 80};      // the walk's green
const Rgb kBrick{176, 96, 70};     // school buildings
const Rgb kInk{40, 46, 40};
const Rgb kCream{246, 240, 222};

std::uint8_t C(Rgb c) { return Near(c.r, c.g, c.b); }

constexpr int kPageW = 640, kPageH = 455;
constexpr int kMapW = 270, kMapH = 200;
constexpr int kPlaceW = 400, kPlaceH = 180;

const char* const kPlaceNames[10] = {WalkWord("StaffRoom"),     "学食",
                                     WalkWord("FirstYearRoom"), WalkWord("SecondYearRoom"),
                                     WalkWord("ThirdYearRoom"), WalkWord("Gym"),
                                     WalkWord("Pool"),          WalkWord("ClubRoom"),
                                     WalkWord("Ground"),        WalkWord("NurseRoom")};

// Each place's area on the map, in map pixels.
struct Area {
  int x, y, w, h;
};
const Area kAreas[10] = {
    {12, 72, 50, 34},   // staff room
    {104, 72, 40, 50},  // cafeteria
    {12, 12, 42, 40},   // first-year classroom
    {56, 12, 42, 40},   // second-year classroom
    {100, 12, 44, 40},  // third-year classroom
    {82, 136, 62, 54},  // gymnasium
    {12, 144, 62, 46},  // pool
    {160, 150, 50, 34}, // club room
    {156, 10, 106, 122},// ground
    {64, 72, 38, 34},   // infirmary
};

Rgb PlaceTone(int place) {
  static const Rgb kTones[10] = {{150, 150, 190}, {220, 170, 90},  {120, 170, 220}, {110, 190, 160}, {200, 140, 200},
                                 {200, 120, 90},  {80, 170, 220},  {150, 120, 90},  {110, 160, 80},  {230, 150, 160}};
  return kTones[place];
}

// The school from above: the ground, the buildings and the pool, each
// place's name on it.
void DrawMap(Canvas& c) {
  FillRoundRect(c, 0, 0, kMapW, kMapH, 8, Near(150, 190, 130));
  FrameRect(c, 0, 0, kMapW, kMapH, C(kLeaf));
  // Paths between the buildings.
  FillRect(c, 6, 58, 146, 10, Near(214, 206, 186));
  FillRect(c, 148, 6, 6, 188, Near(214, 206, 186));
  FillRect(c, 6, 126, 146, 8, Near(214, 206, 186));
  for (int p = 0; p < 10; ++p) {
    const Area& a = kAreas[p];
    std::uint8_t face = C(kBrick);
    if (p == 6) face = Near(90, 170, 220);
    if (p == 8) face = Near(196, 160, 110);
    if (p == 5) face = Near(160, 120, 100);
    FillRect(c, a.x, a.y, a.w, a.h, face);
    FrameRect(c, a.x, a.y, a.w, a.h, Near(90, 70, 60));
  }
  // The diamond on the ground and the pool's lanes.
  const Area& g = kAreas[8];
  FillPolygon(c,
              {{g.x + 53.0, g.y + 98.0}, {g.x + 23.0, g.y + 68.0}, {g.x + 53.0, g.y + 38.0}, {g.x + 83.0, g.y + 68.0}},
              Near(220, 190, 140));
  FillRect(c, g.x + 20, g.y + 104, 66, 2, kWhite);
  const Area& pool = kAreas[6];
  for (int k = 1; k < 4; ++k) FillRect(c, pool.x + 4, pool.y + k * 11, pool.w - 8, 1, Near(220, 240, 250));
  TextStyle label{10, kWhite, Face::Gothic, true, -1, static_cast<int>(Near(60, 50, 40))};
  for (int p = 0; p < 10; ++p) {
    const Area& a = kAreas[p];
    TextCentred(c, a.x, a.y, a.w, a.h, kPlaceNames[p], label);
  }
}

std::vector<Frame> Wall() {
  return Frames(
      1, kPageW, kPageH,
      [](Canvas& c, int) {
        Gradient(c, 0, 0, kPageW, kPageH, Ramp({196, 224, 240}, {232, 242, 226}, 8));
        // The school's silhouette along the top and the green below.
        FillRect(c, 0, 150, kPageW, 305, Near(206, 226, 190));
        for (int x = 0; x < kPageW; x += 64) FillRect(c, x, 150, 1, 305, Near(196, 216, 180));
        FillRect(c, 0, 150, kPageW, 3, C(kLeaf));
        // The left panel: the title and the hint.
        FillRoundRect(c, 10, 12, 166, 124, 10, C(kCream));
        FrameRect(c, 10, 12, 166, 124, C(kLeaf));
        TextStyle title{22, C(kInk), Face::Mincho, true};
        TextCentred(c, 10, 22, 166, 34, "校内散策", title);
        FillRect(c, 30, 58, 126, 2, C(kLeaf));
        TextStyle hint{12, C(kInk)};
        TextCentred(c, 10, 66, 166, 20, WalkWord("PickPlace"), hint);
        TextCentred(c, 10, 86, 166, 20, WalkWord("GoTalk"), hint);
        // A tree and a bench beside the buttons.
        FillRect(c, 84, 300, 10, 60, Near(120, 90, 60));
        FillEllipse(c, 48, 232, 82, 80, C(kLeaf));
        FillEllipse(c, 62, 214, 60, 56, Near(96, 160, 96));
        FillRect(c, 30, 372, 120, 8, Near(150, 110, 70));
        FillRect(c, 36, 380, 6, 14, Near(110, 80, 50));
        FillRect(c, 138, 380, 6, 14, Near(110, 80, 50));
        // The frame of the map and the band of OK and Cancel.
        FillRoundRect(c, 268, 192, 282, 212, 10, Near(120, 160, 110));
        FillRect(c, 186, 420, 454, 35, Near(219, 219, 219));
        FillRect(c, 186, 420, 454, 1, Near(160, 160, 160));
      },
      -1);
}

std::vector<Frame> PlaceButtons() {
  std::vector<Frame> out;
  for (int p = 0; p < 10; ++p) {
    ButtonLook look;
    look.face = PlaceTone(p);
    look.text_size = 12;
    std::vector<Frame> four = ButtonFrames(80, 32, kPlaceNames[p], look);
    for (Frame& f : four) out.push_back(std::move(f));
  }
  return out;
}

std::vector<Frame> Map() {
  return Frames(1, kMapW, kMapH, [](Canvas& c, int) { DrawMap(c); });
}

// One place lit: a bright wash and a yellow ring over its area.
std::vector<Frame> MapParts() {
  return Frames(10, kMapW, kMapH, [](Canvas& c, int p) {
    const Area& a = kAreas[p];
    FillRect(c, a.x, a.y, a.w, a.h, Near(255, 240, 120));
    for (int k = 0; k < 3; ++k) FrameRect(c, a.x - k, a.y - k, a.w + 2 * k, a.h + 2 * k, Near(240, 90, 40));
    TextStyle label{10, C(kInk), Face::Gothic, true};
    TextCentred(c, a.x, a.y, a.w, a.h, kPlaceNames[p], label);
  });
}

// Rows of desks seen from the back of a room.
void Desks(Canvas& c, int y0, int rows, std::uint8_t wood) {
  for (int r = 0; r < rows; ++r) {
    const int y = y0 + r * 26;
    const int inset = 40 - r * 10;
    for (int x = inset; x + 50 < kPlaceW - inset; x += 64) {
      FillRect(c, x, y, 50, 12, wood);
      FillRect(c, x + 4, y + 12, 4, 10, Shade(wood, -2));
      FillRect(c, x + 42, y + 12, 4, 10, Shade(wood, -2));
    }
  }
}

void PlaceScene(Canvas& c, int p) {
  const Rgb tone = PlaceTone(p);
  const std::uint8_t wall = Near(236, 230, 214), floor = Near(196, 170, 130), wood = Near(170, 120, 70);
  FillRect(c, 0, 0, kPlaceW, kPlaceH, wall);
  FillRect(c, 0, 120, kPlaceW, 60, floor);
  switch (p) {
    case 0:  // staff room: desks with papers and a board of notices
      FillRect(c, 20, 20, 120, 70, Near(200, 190, 150));
      for (int k = 0; k < 5; ++k) FillRect(c, 30 + 22 * k, 30 + (k % 2) * 20, 16, 22, kWhite);
      Desks(c, 110, 3, Near(150, 150, 160));
      FillRect(c, 250, 20, 120, 80, Near(180, 200, 230));
      break;
    case 1:  // cafeteria: the counter and long tables
      FillRect(c, 20, 40, 360, 50, Near(230, 210, 170));
      FillRect(c, 20, 84, 360, 8, wood);
      for (int k = 0; k < 6; ++k) FillEllipse(c, 40 + 58 * k, 52, 26, 20, Near(250, 250, 250));
      FillRect(c, 40, 130, 320, 12, wood);
      FillRect(c, 60, 158, 280, 12, wood);
      break;
    case 2:
    case 3:
    case 4: {  // classrooms: the blackboard and desks
      FillRect(c, 60, 14, 280, 80, Near(40, 90, 60));
      FrameRect(c, 60, 14, 280, 80, wood);
      TextStyle chalk{20, kWhite, Face::Gothic, true};
      TextCentred(c, 60, 14, 280, 80, std::to_string(p - 1) + WalkWord("Year"), chalk);
      Desks(c, 112, 3, wood);
      break;
    }
    case 5:  // gymnasium: the floor lines, the stage and a hoop
      FillRect(c, 0, 90, kPlaceW, 90, Near(214, 176, 120));
      for (int x = 0; x < kPlaceW; x += 40) FillRect(c, x, 90, 1, 90, Near(196, 160, 110));
      FillRect(c, 100, 20, 200, 60, Near(140, 40, 50));
      RingEllipse(c, 330, 60, 36, 14, 3, Near(230, 100, 40));
      FillRect(c, 316, 30, 64, 40, kWhite);
      FrameRect(c, 316, 30, 64, 40, Near(80, 80, 80));
      ThickLine(c, 40, 140, 360, 140, 2, kWhite);
      break;
    case 6:  // pool: water and lanes under the sky
      Gradient(c, 0, 0, kPlaceW, 70, Ramp({150, 200, 240}, {220, 238, 250}, 5));
      Gradient(c, 0, 70, kPlaceW, 110, Ramp({60, 150, 210}, {30, 110, 180}, 5));
      for (int k = 1; k < 5; ++k) {
        for (int x = 0; x < kPlaceW; x += 16) FillRect(c, x, 70 + 22 * k, 10, 3, k % 2 ? Near(230, 60, 60) : kWhite);
      }
      break;
    case 7:  // club room: lockers, bats and a pennant
      for (int k = 0; k < 6; ++k) {
        FillRect(c, 20 + 44 * k, 20, 40, 100, Near(150, 160, 170));
        FrameRect(c, 20 + 44 * k, 20, 40, 100, Near(90, 100, 110));
        FillRect(c, 52 + 44 * k, 60, 4, 12, Near(80, 80, 80));
      }
      for (int k = 0; k < 4; ++k) ThickLine(c, 300 + 18 * k, 40, 310 + 18 * k, 120, 5, wood);
      FillPolygon(c, {{290, 20}, {380, 30}, {290, 40}}, Near(200, 40, 50));
      break;
    case 8:  // ground: the field, the backstop and the sky
      Gradient(c, 0, 0, kPlaceW, 80, Ramp({140, 190, 240}, {210, 230, 250}, 5));
      FillRect(c, 0, 80, kPlaceW, 100, Near(200, 164, 110));
      FillPolygon(c, {{200, 170}, {120, 120}, {200, 92}, {280, 120}}, Near(110, 170, 90));
      for (int x = 150; x <= 250; x += 10) Line(c, x, 30, x, 84, Near(90, 90, 90));
      Line(c, 150, 30, 250, 30, Near(90, 90, 90));
      break;
    default:  // infirmary: beds behind a curtain
      FillRect(c, 30, 90, 140, 40, kWhite);
      FillRect(c, 30, 80, 40, 14, Near(240, 240, 250));
      FillRect(c, 210, 90, 140, 40, kWhite);
      for (int x = 190; x < 206; x += 4) FillRect(c, x, 10, 3, 120, Near(220, 200, 210));
      FillRect(c, 300, 20, 60, 50, Near(240, 250, 240));
      FillRect(c, 322, 30, 16, 30, Near(200, 60, 60));
      FillRect(c, 315, 37, 30, 16, Near(200, 60, 60));
      break;
  }
  // The place's colour along the bottom edge.
  FillRect(c, 0, kPlaceH - 4, kPlaceW, 4, C(tone));
}

std::vector<Frame> PlacePictures() {
  return Frames(
      10, kPlaceW, kPlaceH, [](Canvas& c, int p) { PlaceScene(c, p); }, -1);
}

// The overlay of the place view: a frame and the place's name plate.
std::vector<Frame> PlaceOverlays() {
  return Frames(10, kPlaceW, kPlaceH, [](Canvas& c, int p) {
    for (int k = 0; k < 4; ++k) FrameRect(c, k, k, kPlaceW - 2 * k, kPlaceH - 2 * k, k == 3 ? kWhite : C(kLeaf));
    Plate(c, 10, 10, 96, 24, PlaceTone(p), kPlaceNames[p], 12);
  });
}

std::vector<Frame> PlaceWall() {
  return Frames(
      1, 454, kPageH,
      [](Canvas& c, int) {
        Gradient(c, 0, 0, 454, kPageH, Ramp({232, 240, 226}, {214, 228, 206}, 8));
        FillRect(c, 0, 0, 2, kPageH, Near(120, 140, 110));
        FillRect(c, 0, 420, 454, 35, Near(219, 219, 219));
        FillRect(c, 0, 420, 454, 1, Near(160, 160, 160));
      },
      -1);
}

// The card board: 0 behind a club player's card, 1 behind anyone else's.
std::vector<Frame> CardBoards() {
  return Frames(2, 300, 228, [](Canvas& c, int n) {
    FillRoundRect(c, 0, 0, 300, 228, 10, n == 0 ? Near(206, 220, 236) : Near(236, 226, 200));
    FillRoundRect(c, 3, 3, 294, 222, 8, n == 0 ? Near(230, 238, 246) : C(kCream));
    TextStyle head{11, C(kInk), Face::Gothic, true};
    Text(c, 14, 6, n == 0 ? WalkWord("ClubMembers") : WalkWord("PeopleToTalk"), head);
  });
}

std::vector<Frame> PersonBoard() {
  return Frames(
      1, 280, 168,
      [](Canvas& c, int) {
        FillRect(c, 0, 0, 280, 168, kWhite);
        FrameRect(c, 0, 0, 280, 168, Near(150, 130, 100));
        FillRect(c, 1, 1, 278, 24, Near(240, 232, 214));
        TextStyle head{11, C(kInk), Face::Gothic, true};
        Text(c, 8, 6, WalkWord("PersonCard"), head);
        // The lines of the card's right side.
        for (int y = 60; y < 160; y += 22) FillRect(c, 104, y, 168, 1, Near(226, 220, 206));
      },
      -1);
}

// The name window: 0 at the staff room, 1 at the cafeteria, 2 elsewhere.
std::vector<Frame> NameWindows() {
  return Frames(3, 280, 24, [](Canvas& c, int n) {
    static const Rgb kFaces[3] = {{200, 210, 236}, {244, 222, 180}, {214, 236, 214}};
    FillRoundRect(c, 0, 0, 280, 24, 4, C(kFaces[n]));
    FillRect(c, 26, 4, 90, 16, kWhite);
    FillRect(c, 183, 4, 90, 16, kWhite);
  });
}

std::vector<Frame> StaffPlates() {
  return Frames(2, 88, 20, [](Canvas& c, int n) {
    Plate(c, 0, 0, 88, 20, n == 0 ? Rgb{70, 90, 150} : Rgb{170, 110, 60},
          n == 0 ? WalkWord("Teachers") : WalkWord("Staff"), 11);
  });
}

}  // namespace
}  // namespace draw_walk

void AddWalkPictures(std::vector<PictureMaker>& out) {
  out.push_back({"walk\\KS_WALL.v12", [] { return draw_walk::Wall(); }});
  out.push_back({"walk\\KSBTN.v12", [] { return draw_walk::PlaceButtons(); }});
  out.push_back({"walk\\KSSCHOOL.v12", [] { return draw_walk::Map(); }});
  out.push_back({"walk\\KSSCPART.v12", [] { return draw_walk::MapParts(); }});
  out.push_back({"walk\\KSSCBG.v12", [] { return draw_walk::PlacePictures(); }});
  out.push_back({"walk\\KSSCBGB.v12", [] { return draw_walk::PlaceOverlays(); }});
  out.push_back({"walk\\KS_WALL2.v12", [] { return draw_walk::PlaceWall(); }});
  out.push_back({"walk\\KSABBG.v12", [] { return draw_walk::CardBoards(); }});
  out.push_back({"walk\\KSNOB0.v12", [] { return draw_walk::PersonBoard(); }});
  out.push_back({"walk\\KSNW.v12", [] { return draw_walk::NameWindows(); }});
  out.push_back({"walk\\KSNM.v12", [] { return draw_walk::StaffPlates(); }});
}

bool WriteWalkSheet(const std::string& path) {
  std::vector<SheetItem> items;
  std::vector<PictureMaker> makers;
  AddWalkPictures(makers);
  for (const PictureMaker& m : makers) {
    std::vector<Frame> frames = m.draw();
    const std::size_t shown = frames.size() > 12 ? 12 : frames.size();
    for (std::size_t i = 0; i < shown; ++i) {
      items.push_back({m.path.substr(5) + " " + std::to_string(i), std::move(frames[i])});
    }
  }
  return WriteSheet(path, "School walk: walls, place buttons, map and lit places, place pictures, cards", items, 1400);
}

}  // namespace art
