// Contact sheets of the school map's pictures: the layout overlay with the
// figures composed as the practice scene draws them (scaled from their
// picture origin at (x - 10, y - 5)), the map frames and the figure sheets.
#include <algorithm>
#include <memory>
#include <string>

#include "media/blit.h"
#include "media/memory.h"
#include "media/picture.h"
#include "media/scaled.h"
#include "screens/school/ground_layout.h"
#include "screens/school/sprite_types.h"
#include "tools/forge/art/figure_rig.h"
#include "tools/forge/art/pictures.h"
#include "tools/forge/art/sheets.h"

namespace art {

namespace {

// A drawn picture bound as the program holds it.
struct Loaded {
  // Kept beside the attached picture because FigureRows takes its full-size cells straight from
  // here.
  std::vector<Frame> frames;
  Picture pic;
  // True only after Pict_Attach has returned 0; DrawActor and FigureRows leave out a picture
  // without it.
  bool ok = false;
};

// Encodes the frames as a V12 image and attaches that to pic, so that the sheets can be drawn with
// the Pict_ calls. The result is never null: an empty encoding, a failed allocation or a refused
// attach comes back with ok false and the frames still in place.
std::unique_ptr<Loaded> Load(std::vector<Frame> frames) {
  auto l = std::make_unique<Loaded>();
  l->frames = std::move(frames);
  const std::vector<std::uint8_t> image = EncodeV12(l->frames);
  if (image.empty()) return l;
  // The encoded vector ends with this function while pic is drawn from later, so the image gets a
  // block of its own.
  auto* block = static_cast<std::uint8_t*>(Mem_Alloc(image.size()));
  if (!block) return l;
  std::copy(image.begin(), image.end(), block);
  l->ok = Pict_Attach(l->pic, block, static_cast<std::uint32_t>(image.size())) == 0;
  return l;
}

// Asks the picture makers first and turns to the rig's pose tables only when none of them has the
// path. An empty result means that neither knows it. LayoutOverlay and BusOverlay take element 0
// without a test, so the paths they pass must be known here.
std::vector<Frame> Drawn(const std::string& path) {
  for (const PictureMaker& m : Pictures()) {
    if (m.path == path) return m.draw();
  }
  // A shared field sheet the match pictures have not drawn yet: the rig's
  // own table for it, as those sheets are made.
  const std::string name = path.substr(path.find('\\') + 1, path.find('.') - path.find('\\') - 1);
  // The name is what stands between the backslash and the first dot: "gakkou\GAK_WALL3.v12" would
  // give "GAK_WALL3".
  const std::vector<PoseKey>* keys = Figure_FieldPoses(name.c_str());
  if (!keys) return {};
  // Frames per direction. Several sprite types can name the same picture, so the sheet is made for
  // the largest count among its eight-direction types, or 1 if it has none.
  int per = 1;
  for (const school::SpriteType& t : school::kSpriteTypes) {
    if (path == t.picture && t.directions == 8) per = std::max<int>(per, t.frames);
  }
  FigureLook look;
  // The first letter decides the look: 'r' gets side 1 and empty hands, 's' a glove on the left
  // and a ball on the right, any other letter the glove alone.
  look.side = name[0] == 'r' ? 1 : 0;
  look.left = name[0] == 'r' ? Held::None : Held::Glove;
  look.right = name[0] == 's' ? Held::Ball : Held::None;
  return Figure_Sheet(*keys, per, look);
}

// The sprite pictures by type, loaded once.
struct Sprites {
  // by_path[i] belongs to paths[i], and Get appends to both together. Holding the entries by
  // unique_ptr keeps each Loaded at its address, so a pointer handed out earlier survives the
  // vector growing.
  std::vector<std::unique_ptr<Loaded>> by_path;
  std::vector<std::string> paths;

  // Draws and encodes a picture only on the first request for its path. A picture that failed to
  // load is stored too and not tried again, so callers have to look at ok.
  const Loaded* Get(const std::string& path) {
    for (std::size_t i = 0; i < paths.size(); ++i) {
      if (paths[i] == path) return by_path[i].get();
    }
    paths.push_back(path);
    by_path.push_back(Load(Drawn(path)));
    return by_path.back().get();
  }
};

// Draws an actor of a sprite type as the practice scene does.
void DrawActor(Sprites& sprites, Canvas& c, int x, int y, int type, int direction, int step) {
  const school::SpriteType& t = school::kSpriteTypes[type];
  const Loaded* l = sprites.Get(t.picture);
  if (!l || !l->ok || t.frames == 0) return;
  // Cells lie direction by direction. With 8 directions of 6 frames, direction 2 and step 7 give 2
  // * 6 + 1 = cell 13. The remainders let a caller pass a step beyond the cycle, or a facing to a
  // type that has only one direction.
  const int frame = (direction % t.directions) * t.frames + step % t.frames;
  ImageView view = View_Make(c.px.data(), c.w, c.h, c.w);
  Pict_DrawScaled(t.scale, l->pic, &view, x + school::kSpriteOriginDx, y + school::kSpriteOriginDy,
                  static_cast<std::uint16_t>(frame));
}

// Joins the points with lines and then frames each point with a 3 x 3 box centred on it; the boxes
// come second so that no segment of this path runs over them.
void DrawPath(Canvas& c, const school::PathPoint* path, std::uint8_t col) {
  const int n = school::PathLength(path);
  for (int i = 0; i + 1 < n; ++i) Line(c, path[i].x, path[i].y, path[i + 1].x, path[i + 1].y, col);
  for (int i = 0; i < n; ++i) FrameRect(c, path[i].x - 1, path[i].y - 1, 3, 3, col);
}

// Where a walker stands at a distance along a path (the scene's walk).
school::PathPoint Along(const school::PathPoint* path, int distance) {
  const int n = school::PathLength(path);
  for (int i = 0; i + 1 < n; ++i) {
    const school::PathPoint a = path[i], b = path[i + 1];
    // A segment is as long as its larger axis offset. From (0, 0) to (40, 20) it counts 40, so a
    // distance of 10 lands on (10, 5).
    const int s = std::max(std::abs(b.x - a.x), std::abs(b.y - a.y));
    if (s > distance) {
      const int x = a.x + (s ? (b.x - a.x) * distance / s : 0), y = a.y + (s ? (b.y - a.y) * distance / s : 0);
      return {static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
    }
    distance -= s;
  }
  // A distance at or beyond the end stays on the last point, so the path needs at least one.
  return path[n - 1];
}

// Steps through the segments exactly as Along does, so the same distance gives the facing that
// fits the point. The longer axis decides between 2 right, 6 left, 4 up and 0 down; equal offsets
// count as vertical, so (30, -30) gives 4. Past the end the facing is 0.
int WalkDirection(const school::PathPoint* path, int distance) {
  const int n = school::PathLength(path);
  for (int i = 0; i + 1 < n; ++i) {
    const school::PathPoint a = path[i], b = path[i + 1];
    const int dx = b.x - a.x, dy = b.y - a.y;
    const int s = std::max(std::abs(dx), std::abs(dy));
    if (s > distance) return std::abs(dx) > std::abs(dy) ? (dx >= 0 ? 2 : 6) : (dy < 0 ? 4 : 0);
    distance -= s;
  }
  return 0;
}

// Marks up frame 0 of the map in layers: paths, then anchors and panels, then the figures, which
// therefore cover the marks they stand on.
Frame LayoutOverlay(Sprites& sprites) {
  Frame f = Drawn("gakkou\\GAK_WALL1.v12")[0];
  Canvas& c = f.canvas;
  const std::uint8_t path_col = NearFixed(240, 40, 200), lap = NearFixed(250, 240, 60), anchor = NearFixed(230, 30, 30),
                     panel = NearFixed(40, 40, 240);
  DrawPath(c, school::kLapPath, lap);
  DrawPath(c, school::kRoadworkPath, path_col);
  DrawPath(c, school::kZigzagPath, NearFixed(255, 140, 0));
  DrawPath(c, school::kJoggingPath, NearFixed(0, 200, 220));
  DrawPath(c, school::kBaseRunningPath, NearFixed(160, 0, 200));
  for (const school::PathPoint* p :
       {school::kStudentsToGate, school::kStudentsByTheGround, school::kStudentsToTheTrack, school::kStudentsOutOfTheGate,
        school::kStudentsToTheBuilding, school::kHolidayStudentsByTheBuilding, school::kTrackRunnersPath,
        school::kHighJumperPath, school::kSoccerJoggingPath}) {
    DrawPath(c, p, NearFixed(255, 255, 255));
  }
  for (const school::PathPoint& p : school::kGroundAnchors) FrameRect(c, p.x - 2, p.y - 2, 5, 5, anchor);
  for (const school::PathPoint& p : school::kPanelSpots) FrameRect(c, p.x, p.y, school::kPanelWidth, school::kPanelHeight, panel);
  // Figures as the scene draws them: later y drawn over earlier.
  struct Actor {
    int x, y, type, dir, step;
  };
  // The fields are x, y, index into kSpriteTypes, direction and step.
  std::vector<Actor> actors = {
      {156, 289, 20, 6, 0},  // batter at home
      {269, 295, 12, 2, 0},  // pitcher on the mound (the field sheet's rows)
      {156, 297, 15, 6, 0},  // catcher
      {183, 272, 34, 0, 0},  // director
      {213, 252, 38, 1, 0},  // club manager
      {257, 203, 55, 0, 3},  {220, 216, 56, 0, 5}, {232, 193, 54, 0, 1},  // spectators
  };
  for (int k = 0; k < 5; ++k) {
    // Five runners at 60, 310, 560, 810 and 1060 along the lap, each three steps further on in the
    // cycle than the one before.
    const int d = 60 + k * 250;
    const school::PathPoint p = Along(school::kLapPath, d);
    const int dir = WalkDirection(school::kLapPath, d);
    // Sprite type 1 is given left and right exchanged, 2 for 6 and 6 for 2; up and down pass
    // unchanged.
    actors.push_back({p.x, p.y, 1, dir == 2 ? 6 : dir == 6 ? 2 : dir, k * 3});
  }
  for (int k = 0; k < 4; ++k) {
    const int d = 20 + k * 55;
    const school::PathPoint p = Along(school::kStudentsToGate, d);
    // The walkers at 20, 75, 130 and 185 alternate between types 62 and 58.
    actors.push_back({p.x, p.y, k % 2 ? 58 : 62, WalkDirection(school::kStudentsToGate, d), k * 4});
  }
  // The stable sort keeps actors with the same y in the order they were listed, so their overlap
  // does not depend on the library's sort.
  std::stable_sort(actors.begin(), actors.end(), [](const Actor& a, const Actor& b) { return a.y < b.y; });
  for (const Actor& a : actors) DrawActor(sprites, c, a.x, a.y, a.type, a.dir, a.step);
  return f;
}

Frame BusOverlay(Sprites& sprites) {
  Frame f = Drawn("gakkou\\GAK_WALL1c.v12")[0];
  DrawPath(f.canvas, school::kBusRoad, NearFixed(240, 40, 200));
  DrawPath(f.canvas, school::kBusStopWalk, NearFixed(255, 255, 255));
  DrawPath(f.canvas, school::kOwnGroundStudentsA, NearFixed(255, 255, 255));
  DrawPath(f.canvas, school::kOwnGroundStudentsB, NearFixed(255, 255, 255));
  DrawPath(f.canvas, school::kRoadworkPathOwnGround, NearFixed(240, 40, 200));
  // One bus shown at three points of its road, with facing 2 at each of them whatever the slope
  // there.
  for (int d : {60, 250, 420}) {
    const school::PathPoint p = Along(school::kBusRoad, d);
    DrawActor(sprites, f.canvas, p.x, p.y, 91, 2, 0);
  }
  DrawActor(sprites, f.canvas, school::kBusStopWaiting.x, school::kBusStopWaiting.y, 62, 0, 0);
  return f;
}

// Halves a frame (every other pixel) for an overview.
Frame Half(const Frame& in) {
  // Rounding the size down keeps x * 2 and y * 2 inside the source: a width of 321 gives 160
  // columns, the last one read from column 318.
  Frame out{Canvas(in.canvas.w / 2, in.canvas.h / 2, 0), in.key};
  for (int y = 0; y < out.canvas.h; ++y) {
    for (int x = 0; x < out.canvas.w; ++x) out.canvas.Set(x, y, in.canvas.At(x * 2, y * 2));
  }
  return out;
}

// One frame per direction of a sheet, at full size and as the scene draws it.
void FigureRows(Sprites& sprites, std::vector<SheetItem>& items, int type) {
  const school::SpriteType& t = school::kSpriteTypes[type];
  const Loaded* l = sprites.Get(t.picture);
  if (!l || !l->ok) return;
  const std::string name = std::string(t.picture).substr(std::string(t.picture).find('\\') + 1);
  for (int d = 0; d < t.directions; ++d) {
    // The frame halfway through the cycle stands for its direction: with 6 frames, direction 2
    // shows cell 2 * 6 + 3 = 15.
    const int frame = d * t.frames + t.frames / 2;
    items.push_back({(d == 0 ? name.substr(0, name.find('.')) + " " : std::string("dir ")) + std::to_string(d),
                     l->frames[static_cast<std::size_t>(frame)]});
  }
  const std::uint8_t grass = NearFixed(118, 160, 86);
  // A second loop, so that a type's full-size cells stay together ahead of its scaled ones.
  for (int d = 0; d < t.directions; ++d) {
    Frame small{Canvas(48, 40, grass), -1};
    ImageView view = View_Make(small.canvas.px.data(), small.canvas.w, small.canvas.h, small.canvas.w);
    Pict_DrawScaled(t.scale, l->pic, &view, 12, 8, static_cast<std::uint16_t>(d * t.frames + t.frames / 2));
    std::string label(1, 'x');
    // Keeps three characters of the number without rounding: a floating scale of 0.75 is written
    // as 0.750000 and shown as 0.7.
    label += std::to_string(t.scale).substr(0, 3);
    label += " dir ";
    label += std::to_string(d);
    items.push_back({label, small});
  }
}

}  // namespace

// Writes the five sheets in turn. After a failure the remaining WriteSheet calls are skipped,
// although their pictures are still drawn. One Sprites serves the whole run, so a sprite picture
// shared by several sheets is encoded once.
bool WriteSchoolSheets(const std::string& dir) {
  Sprites sprites;
  const Frame overlay = LayoutOverlay(sprites);
  bool ok = WriteSheet(dir + "school-layout.png",
                       "GAK_WALL1: layout at the actors' points (anchors red, lap yellow, roadwork magenta, walkers "
                       "white, panels blue; feet 2 right, 15 below), figures as drawn; GAK_WALL1c: the bus",
                       {{"GAK_WALL1", overlay}, {"GAK_WALL1c", BusOverlay(sprites)}}, 1400);
  // Close-ups at twice the size: the school yard and the diamond.
  auto crop = [&overlay](int x0, int y0, int w, int h) {
    // The two rectangles cut below reach column 439 and row 419 of the overlay.
    Frame f{Canvas(w, h, 0), -1};
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) f.canvas.Set(x, y, overlay.canvas.At(x0 + x, y0 + y));
    }
    return f;
  };
  ok = ok && WriteSheet(dir + "school-layout-detail.png", "GAK_WALL1 layout close-ups, twice the size",
                        {{"school yard", crop(0, 20, 320, 250)}, {"diamond", crop(120, 170, 320, 250)}}, 1320, 2);
  std::vector<SheetItem> frames;
  static const char* const kFrameNames[7] = {"0 fine", "1 evening", "2 rain", "3 snow", "4 snow evening",
                                             "5 evening, lights on", "6 snow, lights on"};
  const std::vector<Frame> wall3 = Drawn("gakkou\\GAK_WALL3.v12");
  // Ends with the shorter of the two lists, so no frame goes without a name.
  for (std::size_t i = 0; i < wall3.size() && i < 7; ++i) frames.push_back({kFrameNames[i], wall3[i]});
  ok = ok && WriteSheet(dir + "school-map-frames.png", "GAK_WALL3: the seven light and weather frames", frames, 1400);
  std::vector<SheetItem> maps;
  for (const PictureMaker& m : Pictures()) {
    // rfind from position 0 can match only at the start, which makes it a prefix test.
    if (m.path.rfind("gakkou\\GAK_WALL", 0) == 0 || m.path.rfind("gakkou\\GAS", 0) == 0) {
      // The 7 characters dropped are the folder and its backslash. Taking element 0 requires these
      // makers to return at least one frame.
      maps.push_back({m.path.substr(7), Half(m.draw()[0])});
    }
  }
  ok = ok && WriteSheet(dir + "school-maps.png", "Frame 0 of the 26 school maps (half size)", maps, 1420);
  std::vector<SheetItem> figures;
  // Students of a boys' school pair, a co-ed pair and in winter wear, the
  // track and soccer clubs, the club's batter and pitcher (uniform blocks in
  // the palette's default colours), the manager, the coach and the bus.
  for (int type : {62, 58, 73, 79, 85, 20, 19, 38, 90, 91}) FigureRows(sprites, figures, type);
  ok = ok && WriteSheet(dir + "school-figures.png",
                        "Practice figures, each facing (0 down, 2 right, 4 up, 6 left) at full size, then as drawn on "
                        "the map: students Gk00n, Gk01n, Gk11n; Rk00n; Sc04n; RN00N; RN02N; MG04N; Ks01n; bus_a",
                        figures, 1200);
  return ok;
}

}  // namespace art
