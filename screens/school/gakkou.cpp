#include "screens/school/gakkou.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <new>
#include <vector>

#include "app/shell/command_enable.h"
#include "app/shell/frame.h"
#include "app/shell/menu_window.h"
#include "app/shell/scene_ids.h"
#include "app/shell/screen_host.h"
#include "app/shell/shell_globals.h"
#include "data/game_state.h"
#include "data/menu_commands.h"
#include "data/uniform_colours.h"
#include "media/blit.h"
#include "media/display.h"
#include "media/game_sound.h"
#include "media/row_compare.h"
#include "media/scaled.h"
#include "platform/cp932.h"
#include "platform/win_gdi.h"
#include "platform/win_user.h"
#include "screens/planning/schedule.h"
#include "screens/school/gakevent.h"
#include "screens/school/gakkou_map.h"
#include "screens/school/ground_layout.h"
#include "screens/school/ground_scene.h"
#include "season/events/injury_event.h"

namespace gakkou {
using namespace school;
namespace {

constexpr int kFrameWidth = 690;
constexpr int kFrameHeight = 510;
constexpr std::uint32_t kFrameFlags = 0x620000;
constexpr DWORD kFrameStyle = 0x44000000;
constexpr int kScreenIndex = 41;
constexpr int kClickSound = 1;

// Frames of the two hot spots: up, hovered, pressed.
constexpr int kSpotUp = 0;
constexpr int kSpotHover = 2;
constexpr int kSpotPressed = 3;

struct GakkouState {
  DibSurface map;    // every frame is composed here
  DibSurface clean;  // the map without figures
  ImageView map_view{};
  ImageView clean_view{};
  Picture background;
  Picture report_button;
  Picture balloon;
  std::vector<Picture> ground;  // the practice scene's sprites and particles
  Picture panels[GROUND_PANELS];  // the hall, the training room, the staircase
  GakkouPointer pointer;
  std::vector<std::uint8_t> shown;  // the map as the window last showed it
  std::vector<RECT> changed;        // the areas of a step that changed
  std::vector<std::size_t> open_areas, reached_areas;  // the search for them, kept between steps
  // Where the map may differ from its clean copy: the boxes drawn since
  // the last restore (every draw is clipped to its box).
  std::vector<RECT> drawn;
  // Where the map changed since the last look for changes (boxes restored
  // and drawn); all of it while all_moved.
  std::vector<RECT> moved;
  bool all_moved = true;
  int background_frame = 0;
  WindowHolder* holder = nullptr;
  bool set_up = false;
};

HWND g_window = nullptr;

GakkouState* StateOf(HWND window) {
  return window ? reinterpret_cast<GakkouState*>(GetWindowLongPtrA(window, GWLP_USERDATA)) : nullptr;
}

GameState& G() { return Game_State(); }

bool AdvanceFlag() { return AdvanceModeFlag == 1; }

bool ReportOpen() { return Screen_Host().ScreenFrame(CMD_GAKREPORT) != nullptr; }

bool EventReady() { return SchoolMap_Event().pending == 1; }

// Set by a test: each step restores and compares the whole map, and shows
// what changed through a paint of it (as when something else waits to be
// painted), which takes all of the painted box into the copy of what is
// shown.
bool g_whole_map_steps = false;

// The box on the map, empty when it lies off the map.
RECT OnMap(const ImageView& v, LONG left, LONG top, LONG right, LONG bottom) {
  RECT r{std::max<LONG>(left, 0), std::max<LONG>(top, 0), std::min<LONG>(right, v.width),
         std::min<LONG>(bottom, v.height)};
  if (r.right <= r.left || r.bottom <= r.top) return RECT{0, 0, 0, 0};
  return r;
}

bool IsEmpty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

// More boxes than this (a heavy rain) become the one around them all, or
// the whole map for the look for changes.
constexpr std::size_t kMaxBoxes = 512;

void NoteMoved(GakkouState& s, const RECT& box) {
  if (s.all_moved) return;
  if (s.moved.size() < kMaxBoxes) {
    s.moved.push_back(box);
  } else {
    s.moved.clear();
    s.all_moved = true;
  }
}

void NoteDrawn(GakkouState& s, const RECT& box) {
  if (s.drawn.size() < kMaxBoxes) {
    s.drawn.push_back(box);
  } else {
    // Restoring the box around them all restores each.
    RECT all = box;
    for (const RECT& r : s.drawn) UnionRect(&all, &all, &r);
    s.drawn.assign(1, all);
  }
  NoteMoved(s, box);
}

// A frame at full size with its top-left corner at (x, y), clipped to the
// map and to the frame's own box.
void DrawFrame(GakkouState& s, const Picture& p, int frame, int x, int y) {
  const ImageView& v = s.map_view;
  const auto n = static_cast<std::uint32_t>(frame);
  const RECT box = OnMap(v, x, y, static_cast<LONG>(x) + Pict_GetFrameWidth(p, n),
                         static_cast<LONG>(y) + Pict_GetFrameHeight(p, n));
  if (!v.pixels || IsEmpty(box)) return;
  ImageView clip = v;
  clip.x = box.left;
  clip.y = box.top;
  clip.width = box.right - box.left;
  clip.height = box.bottom - box.top;
  Pict_DrawClipped(p, &v, &clip, x, y, static_cast<std::uint16_t>(frame));
  NoteDrawn(s, box);
}

// A frame reduced by scale with its top-left corner at (x, y). The reduced
// frame lies within its size times scale (truncated) and one column more;
// the draw gets a target of that box (with a margin), so nothing outside
// the noted box can change.
void DrawFrameScaled(GakkouState& s, const Picture& p, int frame, float scale, int x, int y) {
  const ImageView& v = s.map_view;
  if (!v.pixels || !(scale > 0)) return;
  const auto n = static_cast<std::uint32_t>(frame);
  const double w = static_cast<double>(Pict_GetFrameWidth(p, n)) * scale;
  const double h = static_cast<double>(Pict_GetFrameHeight(p, n)) * scale;
  if (!(w >= 1) || !(h >= 1)) return;  // nothing is drawn
  const double limit = 4.0 * (v.width + v.height);
  const RECT box = OnMap(v, x, y, static_cast<LONG>(x + std::min(w, limit)) + 2,
                         static_cast<LONG>(y + std::min(h, limit)) + 2);
  if (IsEmpty(box)) return;
  ImageView target = v;
  target.pixels = v.pixels + static_cast<std::ptrdiff_t>(box.top) * v.stride + box.left;
  target.x = 0;
  target.y = 0;
  target.width = box.right - box.left;
  target.height = box.bottom - box.top;
  Pict_DrawScaled(scale, p, &target, x - box.left, y - box.top, static_cast<std::uint16_t>(frame));
  NoteDrawn(s, box);
}

// The pictures the scene draws from, drawn into the map page.
class MapCanvas final : public GroundCanvas {
 public:
  explicit MapCanvas(GakkouState& s) : s_(s) {}
  int FrameCount(GroundPicture picture) const override {
    const Picture* p = Get(picture);
    return p ? Pict_FrameCount(*p) : 0;
  }
  int FrameWidth(GroundPicture picture, int frame) const override {
    const Picture* p = Get(picture);
    return p ? Pict_GetFrameWidth(*p, static_cast<std::uint32_t>(frame)) : 0;
  }
  int FrameHeight(GroundPicture picture, int frame) const override {
    const Picture* p = Get(picture);
    return p ? Pict_GetFrameHeight(*p, static_cast<std::uint32_t>(frame)) : 0;
  }
  void DrawScaled(GroundPicture picture, int frame, float scale, int x, int y) override {
    if (const Picture* p = Get(picture)) DrawFrameScaled(s_, *p, frame, scale, x, y);
  }
  void DrawClipped(GroundPicture picture, int frame, int x, int y) override {
    if (const Picture* p = Get(picture)) DrawFrame(s_, *p, frame, x, y);
  }
  void CopyPanel(int panel, int x, int y) override {
    if (panel < 0 || panel >= GROUND_PANELS || !s_.panels[panel].data) return;
    DrawFrame(s_, s_.panels[panel], 0, x, y);
  }

 private:
  const Picture* Get(GroundPicture picture) const {
    if (picture < 0 || static_cast<std::size_t>(picture) >= s_.ground.size()) return nullptr;
    const Picture& p = s_.ground[static_cast<std::size_t>(picture)];
    return p.data ? &p : nullptr;
  }
  GakkouState& s_;
};

void CopyView(const ImageView& from, const ImageView& to) {
  if (!from.pixels || !to.pixels) return;
  const int width = std::min(from.width, to.width);
  const int height = std::min(from.height, to.height);
  for (int y = 0; y < height; ++y) {
    std::memcpy(to.pixels + static_cast<std::ptrdiff_t>(y) * to.stride,
                from.pixels + static_cast<std::ptrdiff_t>(y) * from.stride, static_cast<std::size_t>(width));
  }
}

// The map as it stands becomes its clean copy: nothing is drawn over it.
void TakeAsClean(GakkouState& s) {
  CopyView(s.map_view, s.clean_view);
  s.drawn.clear();
  s.moved.clear();
  s.all_moved = true;
}

// The boxes drawn since the last restore are copied back from the clean
// copy (the rest of the map is clean already).
void Restore(GakkouState& s) {
  if (g_whole_map_steps) {
    CopyView(s.clean_view, s.map_view);
    s.drawn.clear();
    s.all_moved = true;
    return;
  }
  const ImageView& from = s.clean_view;
  const ImageView& to = s.map_view;
  if (!from.pixels || !to.pixels) return;
  for (const RECT& r : s.drawn) {
    const LONG right = std::min<LONG>(r.right, std::min(from.width, to.width));
    const LONG bottom = std::min<LONG>(r.bottom, std::min(from.height, to.height));
    if (right <= r.left) continue;
    for (LONG y = r.top; y < bottom; ++y) {
      std::memcpy(to.pixels + static_cast<std::ptrdiff_t>(y) * to.stride + r.left,
                  from.pixels + static_cast<std::ptrdiff_t>(y) * from.stride + r.left,
                  static_cast<std::size_t>(right - r.left));
    }
    NoteMoved(s, r);
  }
  s.drawn.clear();
}

class MapBackground final : public GroundMap {
 public:
  explicit MapBackground(GakkouState& s) : s_(s) {}
  void RedrawBackground(int frame) override {
    s_.background_frame = frame;
    if (!s_.background.data || !s_.map_view.pixels) return;
    if (frame >= Pict_FrameCount(s_.background)) return;
    Pict_DrawClipped(s_.background, &s_.map_view, &s_.map_view, 0, 0, static_cast<std::uint16_t>(frame));
    TakeAsClean(s_);
  }
  void RestoreBackground() override { Restore(s_); }
  int BackgroundFrame() const override { return s_.background_frame; }

 private:
  GakkouState& s_;
};

int SpotFrame(const GakkouPointer& p, int spot) {
  if (p.click == spot) return kSpotPressed;
  if (p.hover == spot) return kSpotHover;
  return kSpotUp;
}

void Gakkou_DrawReportButton(GakkouState& s) {
  if (ScreenMode != kCommandScreenMode || ReportOpen() || !s.report_button.data) return;
  DrawFrame(s, s.report_button, SpotFrame(s.pointer, SPOT_REPORT), kReportButtonSpot.x, kReportButtonSpot.y);
}

void Gakkou_DrawBalloon(GakkouState& s) {
  const GroundBalloon& b = Ground_Scene().balloon;
  if (!b.shown || !EventReady() || !s.balloon.data) return;
  DrawFrame(s, s.balloon, SpotFrame(s.pointer, SPOT_BALLOON), b.x, b.y);
}

void Gakkou_Compose(GakkouState& s) {
  if (!s.map_view.pixels) return;
  if (s.background.data && s.background_frame >= 0 && s.background_frame < Pict_FrameCount(s.background)) {
    Pict_DrawClipped(s.background, &s.map_view, &s.map_view, 0, 0, static_cast<std::uint16_t>(s.background_frame));
  }
  Gakkou_DrawReportButton(s);
  Gakkou_DrawBalloon(s);
  TakeAsClean(s);
}

void Repaint(HWND window) {
  InvalidateRect(window, nullptr, FALSE);
  UpdateWindow(window);
}

// The areas become the one rectangle around them all.
void JoinAll(std::vector<RECT>* areas) {
  RECT all = areas->front();
  for (const RECT& r : *areas) UnionRect(&all, &all, &r);
  areas->assign(1, all);
}

// Changed runs of a row closer than this many pixels are one run, and a
// run this close to a rectangle of the row above joins it.
constexpr int kAreaGap = 8;
// More rectangles than this become the one around them all: for a paint
// of them (its update region keeps them apart at a cost per rectangle) and,
// the larger number, for a step that shows them at once.
constexpr std::size_t kMaxAreas = 24;
constexpr std::size_t kMaxShownAreas = 256;

// The columns of a row that may differ from what the window shows: the
// boxes moved since the last look that cross it, joined where they overlap
// or touch, from left to right.
struct Span {
  std::size_t left, right;
};

// The positions where one row differs from what the window shows, inside
// the spans (outside them the row is as the window shows it), from left to
// right: the search only moves right, so it keeps its place among the spans.
class RowDifferences {
 public:
  RowDifferences(const std::uint8_t* now, const std::uint8_t* was, const std::vector<Span>& spans, std::size_t width)
      : now_(now), was_(was), spans_(spans), width_(width) {}
  // The first difference from `from` on (width when none).
  std::size_t From(std::size_t from) {
    for (; span_ < spans_.size(); ++span_) {
      const Span& span = spans_[span_];
      if (span.right <= from) continue;
      const std::size_t x = Row_FirstDifference(now_, was_, std::max(span.left, from), span.right);
      if (x < span.right) return x;
    }
    return width_;
  }

 private:
  const std::uint8_t* now_;
  const std::uint8_t* was_;
  const std::vector<Span>& spans_;
  std::size_t width_;
  std::size_t span_ = 0;
};

// Walks the rows the moved boxes cover, top to bottom, with the spans of
// each (the whole width of every row while all of the map moved). The
// spans change only where a box begins or ends: between those rows a step
// costs nothing, and the boxes that cross a row are kept in order of their
// left edges, so their spans are joined in one pass.
class MovedRows {
 public:
  MovedRows(const GakkouState& s, int width, int height) : height_(height), all_(s.all_moved) {
    if (all_) {
      spans_.push_back(Span{0, static_cast<std::size_t>(width)});
      return;
    }
    for (const RECT& r : s.moved) {
      const RECT c{std::max<LONG>(r.left, 0), std::max<LONG>(r.top, 0), std::min<LONG>(r.right, width),
                   std::min<LONG>(r.bottom, height)};
      if (c.right > c.left && c.bottom > c.top) boxes_.push_back(c);
    }
    std::sort(boxes_.begin(), boxes_.end(), [](const RECT& a, const RECT& b) { return a.top < b.top; });
  }
  // The next row at or after y that a box covers (height when none), its
  // spans in spans().
  int Next(int y) {
    if (all_ || y < change_) return y;
    // The boxes that ended go; with none left the walk skips to the next
    // box's top; the boxes that begin there come in.
    std::size_t kept = 0;
    for (const RECT& r : active_) {
      if (r.bottom > y) active_[kept++] = r;
    }
    active_.resize(kept);
    if (active_.empty()) {
      if (next_ == boxes_.size()) {
        spans_.clear();
        change_ = height_;
        return height_;
      }
      y = std::max<int>(y, boxes_[next_].top);
    }
    for (; next_ < boxes_.size() && boxes_[next_].top <= y; ++next_) {
      const RECT& box = boxes_[next_];
      active_.insert(std::upper_bound(active_.begin(), active_.end(), box,
                                      [](const RECT& a, const RECT& b) { return a.left < b.left; }),
                     box);
    }
    change_ = next_ < boxes_.size() ? boxes_[next_].top : height_;
    for (const RECT& r : active_) change_ = std::min<int>(change_, r.bottom);
    Join();
    return y;
  }
  const std::vector<Span>& spans() const { return spans_; }

 private:
  void Join() {
    spans_.clear();
    for (const RECT& r : active_) {
      const Span span{static_cast<std::size_t>(r.left), static_cast<std::size_t>(r.right)};
      if (!spans_.empty() && span.left <= spans_.back().right) {
        spans_.back().right = std::max(spans_.back().right, span.right);
      } else {
        spans_.push_back(span);
      }
    }
  }

  int height_;
  bool all_;
  std::vector<RECT> boxes_;   // by their top rows
  std::size_t next_ = 0;      // the first box not yet come in
  std::vector<RECT> active_;  // the boxes that cross the current row, by their left edges
  int change_ = 0;            // the first row where a box ends or begins
  std::vector<Span> spans_;
};

// The parts of the map that differ from what the window shows, as a few
// rectangles: the changed runs of each row (runs closer than kAreaGap
// joined) extend a rectangle of the row above that they reach, or start
// one, so a few petals far apart give a few small rectangles rather than
// one around all of them. Only the boxes moved since the last look are
// compared: elsewhere the map is as the window shows it. The whole map
// before anything was shown. False when nothing changed.
bool ChangedAreas(GakkouState& s, std::vector<RECT>* out) {
  out->clear();
  const ImageView& v = s.map_view;
  const std::size_t width = static_cast<std::size_t>(v.width);
  if (s.shown.size() != width * static_cast<std::size_t>(v.height)) {
    out->push_back(RECT{0, 0, v.width, v.height});
    s.moved.clear();
    s.all_moved = false;
    return true;
  }
  MovedRows rows(s, v.width, v.height);
  const std::vector<Span>& spans = rows.spans();
  // The rectangles that reach the row above (a run may join one of them),
  // in order of their left edges, and those that reach this row.
  std::vector<std::size_t>& open = s.open_areas;
  std::vector<std::size_t>& reached = s.reached_areas;
  open.clear();
  int last_row = -2;
  for (int y = rows.Next(0); y < v.height; y = rows.Next(y + 1)) {
    if (y != last_row + 1) open.clear();
    last_row = y;
    reached.clear();
    const std::uint8_t* now = v.pixels + static_cast<std::ptrdiff_t>(y) * v.stride;
    const std::uint8_t* was = s.shown.data() + static_cast<std::size_t>(y) * width;
    RowDifferences differences(now, was, spans, width);
    std::size_t passed = 0;
    std::size_t x = differences.From(0);
    while (x < width) {
      const std::size_t first = x;
      std::size_t last = x + 1;  // one past the run's last changed pixel
      while (true) {
        const std::size_t next = differences.From(last);
        if (next >= width || next - last >= static_cast<std::size_t>(kAreaGap)) {
          x = next;
          break;
        }
        last = next + 1;
      }
      const RECT run{static_cast<LONG>(first), y, static_cast<LONG>(last), y + 1};
      RECT* joined = nullptr;
      // The open rectangles are in order of their left edges and the runs
      // come from left to right: those that end too far left for this run
      // are too far left for the rest of the row.
      while (passed < open.size() && (*out)[open[passed]].right + kAreaGap <= run.left) ++passed;
      for (std::size_t i = passed; i < open.size(); ++i) {
        RECT& r = (*out)[open[i]];
        if (r.left >= run.right + kAreaGap) break;
        // A rectangle a run of this row joined already reaches this row.
        if (r.bottom == y && run.left < r.right + kAreaGap) {
          joined = &r;
          reached.push_back(open[i]);
          break;
        }
      }
      if (joined) {
        joined->left = std::min(joined->left, run.left);
        joined->right = std::max(joined->right, run.right);
        joined->bottom = y + 1;
      } else {
        reached.push_back(out->size());
        out->push_back(run);
      }
    }
    // Nearly in order already: a run reaches at most the rectangles above it.
    for (std::size_t i = 1; i < reached.size(); ++i) {
      const std::size_t k = reached[i];
      std::size_t j = i;
      for (; j > 0 && (*out)[reached[j - 1]].left > (*out)[k].left; --j) reached[j] = reached[j - 1];
      reached[j] = k;
    }
    open.swap(reached);
  }
  s.moved.clear();
  s.all_moved = g_whole_map_steps;
  if (out->empty()) return false;
  if (out->size() > kMaxShownAreas) JoinAll(out);
  return true;
}

// The map's pixels in the area (map coordinates) into the copy of what the
// window shows; the whole map when the copy is not made yet.
void NoteShown(GakkouState& s, const RECT& area) {
  const ImageView& v = s.map_view;
  const std::size_t width = static_cast<std::size_t>(v.width);
  RECT r = area;
  if (s.shown.size() != width * static_cast<std::size_t>(v.height)) {
    s.shown.resize(width * static_cast<std::size_t>(v.height));
    r = RECT{0, 0, v.width, v.height};
  }
  r.left = std::max<LONG>(r.left, 0);
  r.top = std::max<LONG>(r.top, 0);
  r.right = std::min<LONG>(r.right, v.width);
  r.bottom = std::min<LONG>(r.bottom, v.height);
  if (r.right <= r.left) return;
  for (LONG y = r.top; y < r.bottom; ++y) {
    std::memcpy(s.shown.data() + static_cast<std::size_t>(y) * width + static_cast<std::size_t>(r.left),
                v.pixels + static_cast<std::ptrdiff_t>(y) * v.stride + r.left, static_cast<std::size_t>(r.right - r.left));
  }
}

// The part of `paint` (window coordinates) that the window shows of the
// map, drawn from the map and taken into the copy of what it shows; the
// game palette is selected by the caller.
void DrawArea(HWND window, GakkouState& s, HDC dc, const RECT& paint) {
  RECT client{};
  GetClientRect(window, &client);
  const LONG width = std::min<LONG>(client.right - client.left, s.map_view.width);
  const LONG height = std::min<LONG>(client.bottom - client.top, s.map_view.height);
  const RECT area{std::max<LONG>(paint.left, 0), std::max<LONG>(paint.top, 0), std::min(paint.right, width),
                  std::min(paint.bottom, height)};
  NoteShown(s, area);
  if (area.right <= area.left || area.bottom <= area.top) return;
  Dib_DrawPage(s.map, 0, dc, area.left, area.top, area.right - area.left, area.bottom - area.top);
}

// Draws the areas into the device context with the game palette selected.
template <typename Areas>
void DrawAreas(HWND window, GakkouState& s, HDC dc, const Areas& areas) {
  if (!s.map_view.pixels) return;
  HPALETTE old = DisplayInfo.palette ? SelectPalette(dc, DisplayInfo.palette, FALSE) : nullptr;
  if (DisplayInfo.palette) RealizePalette(dc);
  for (const RECT& r : areas) DrawArea(window, s, dc, r);
  if (old) SelectPalette(dc, old, FALSE);
}

// The area of the window to paint, drawn from the map.
void Present(HWND window, GakkouState& s, HDC dc, const RECT& paint) {
  DrawAreas(window, s, dc, std::initializer_list<RECT>{paint});
}

// The step's changed rectangles drawn from the map into the window as a
// paint of each would draw it.
void ShowAreas(HWND window, GakkouState& s) {
  HDC dc = GetDC(window);
  if (!dc) return;
  DrawAreas(window, s, dc, s.changed);
  ReleaseDC(window, dc);
}

// One tick of the practice scene, then the hot spots; the frame is shown
// only when it differs from what the window shows (an idle map with nothing
// moving is not drawn again).
void Tick(HWND window, GakkouState& s) {
  if (!s.map_view.pixels) return;
  GroundScene& scene = Ground_Scene();
  MapBackground map(s);
  MapCanvas canvas(s);
  const GroundTickResult r = Ground_Tick(scene, map, canvas, Ground_DayOf(AdvanceFlag()));
  if (r.ended) Screen_Host().RequestScene(SCENE_DAILY_REPORT);
  if (r.draw_balloon) {
    Gakkou_DrawBalloon(s);
  } else {
    Gakkou_DrawReportButton(s);
  }
  // Only what changed is drawn again (a few falling petals, not the map):
  // at once when nothing else waits to be painted, else through a paint of
  // the changed rectangles that covers the rest as well.
  if (!ChangedAreas(s, &s.changed)) return;
  if (!g_whole_map_steps && !GetUpdateRect(window, nullptr, FALSE)) {
    // Nothing else waits to be painted: the changed rectangles are drawn
    // at once, each apart (a rain's hundreds of drops are a small part of
    // the box around them).
    ShowAreas(window, s);
    UpdateWindow(window);
    return;
  }
  if (s.changed.size() > kMaxAreas) JoinAll(&s.changed);
  for (const RECT& r : s.changed) InvalidateRect(window, &r, FALSE);
  UpdateWindow(window);
}

// The practice scene's sprites, panels and particles; a picture that
// fails to load stops the loading (-1).
int Ground_LoadSprites(GakkouState& s) {
  s.ground = std::vector<Picture>(static_cast<std::size_t>(Ground_PictureCount()));
  const int sprites = Ground_SpritePictureCount();
  static constexpr const char* kParticleFiles[3] = {"tr_anime\\Chb_01.v12", "tr_anime\\rain.v12", "tr_anime\\snow.v12"};
  for (int p = 0; p < 3; ++p) {
    if (Pict_Load(s.ground[static_cast<std::size_t>(Ground_ParticlePicture(p))], kParticleFiles[p], nullptr) != 0) {
      return -1;
    }
  }
  for (int p = 0; p < GROUND_PANELS; ++p) {
    if (Pict_Load(s.panels[p], kPanelPictures[p], nullptr) != 0) return -1;
  }
  for (int p = 0; p < sprites; ++p) {
    if (Pict_Load(s.ground[static_cast<std::size_t>(p)], Ground_SpritePictureFile(p), nullptr) != 0) return -1;
  }
  return 0;
}

int LoadBackground(GakkouState& s, bool redraw) {
  if (redraw) Pict_Free(s.background);
  const char* name = Gakkou_BackgroundNameOf(G().school, static_cast<int>(G().system.camp_state));
  char path[64];
  std::snprintf(path, sizeof path, "gakkou\\%s", name);
  if (Pict_Load(s.background, path, nullptr) != 0) return 0;
  if (redraw) {
    s.background_frame = 0;
    Gakkou_Compose(s);
  }
  return 0;
}

int SetUp(GakkouState& s) {
  for (DibSurface* surface : {&s.map, &s.clean}) {
    if (Dib_AllocPages(*surface, 1) != 0 || Dib_CreatePage(*surface, 0, GAKKOU_MAP_WIDTH, GAKKOU_MAP_HEIGHT) != 0) {
      return -1;
    }
  }
  s.map_view = Dib_GetPageView(s.map, 0);
  s.clean_view = Dib_GetPageView(s.clean, 0);
  LoadBackground(s, false);
  if (Pict_Load(s.report_button, "gakkou\\REPBTN.v12", nullptr) != 0) return -1;
  if (Pict_Load(s.balloon, "gakkou\\Fukid_00.v12", nullptr) != 0) return -1;
  s.background_frame = 0;
  GroundBalloon& b = Ground_Scene().balloon;
  b.shown = false;
  b.talk_open = false;
  SchoolMap_ClearEvent();
  s.set_up = true;
  return 0;
}

void Gakkou_OnLButtonDown(HWND window, GakkouState& s, POINT pt, WPARAM keys, LPARAM lparam) {
  GroundScene& scene = Ground_Scene();
  const int hit = Gakkou_ClickMap(s.pointer, scene.balloon, pt.x, pt.y, ScreenMode, EventReady());
  if (hit == SPOT_BALLOON) {
    const SchoolMapEvent e = SchoolMap_Event();
    // The injury report is the only manager event there is.
    if (e.injury_found == 1) Evt_ManagerFindsInjury(window, e.manager, e.player);
  }
  if (hit == SPOT_REPORT && !ReportOpen()) {
    Gakkou_DrawReportButton(s);
    Screen_Host().OpenScreen(CMD_GAKREPORT, 0);
    Repaint(window);
    Snd_PlaySe(kClickSound);
  }
  if (hit == SPOT_BALLOON && scene.balloon.shown) {
    Gakkou_DrawBalloon(s);
    Repaint(window);
    Snd_PlaySe(kClickSound);
  }
  // The event picture closes on a click on the map.
  if (HWND event = Gakevent_Window(); event && IsWindow(event)) SendMessageA(event, WM_LBUTTONDOWN, keys, lparam);
  Ground_OnClick(scene.clock, scene.balloon);
}

bool Inside(HWND window, POINT pt) {
  RECT r{};
  GetClientRect(window, &r);
  return r.left < pt.x && pt.x < r.right && r.top < pt.y && pt.y < r.bottom;
}

void Gakkou_OnMouseMove(HWND window, GakkouState& s, POINT pt) {
  HWND frame = GetParent(window);
  const bool on_top = GetTopWindow(Screen_Host().BaseWindow()) == frame;
  auto leave = [&] {
    ReleaseCapture();
    s.pointer.hover = SPOT_NONE;
    Gakkou_DrawReportButton(s);
    Repaint(window);
  };
  if (!on_top && GetCapture() == window) return leave();
  if (!Inside(window, pt)) return leave();
  if (!on_top) return;
  const GroundBalloon& b = Ground_Scene().balloon;
  bool changed = false;
  if (Gakkou_HitReportButton(pt.x, pt.y, ScreenMode)) {
    if (s.pointer.hover != SPOT_REPORT) {
      s.pointer.hover = SPOT_REPORT;
      changed = true;
    }
  } else if (b.shown) {
    if (Gakkou_HitBalloon(pt.x, pt.y, b.x, b.y) && s.pointer.hover != SPOT_BALLOON) {
      s.pointer.hover = SPOT_BALLOON;
      changed = true;
    }
  } else {
    s.pointer.hover = SPOT_NONE;
    s.pointer.click = SPOT_NONE;
    changed = true;
  }
  if (!changed) return;
  SetCapture(window);
  Gakkou_DrawReportButton(s);
  Gakkou_DrawBalloon(s);
  Repaint(window);
}

void OnReset(HWND window, GakkouState& s) {
  s.pointer = GakkouPointer{};
  Gakkou_DrawReportButton(s);
  Repaint(window);
}

void Gakkou_OnDestroy(HWND window) {
  GakkouState* s = StateOf(window);
  if (!s) return;
  HWND frame = GetParent(window);
  WinList_Remove(frame);
  WindowHolder* holder = s->holder;
  SetWindowLongPtrA(window, GWLP_USERDATA, 0);
  delete s;  // the surfaces and pictures go with it
  if (g_window == window) g_window = nullptr;
  if (holder && (holder->client == window || holder->frame == frame)) *holder = WindowHolder{};
}

// The record is made before the frame places the map; the practice animation's
// pictures load here and the animation starts with nobody on the ground.
int Gakkou_OnCreate(HWND window) {
  auto* state = new (std::nothrow) GakkouState;
  if (!state) return -1;
  SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state));
  Ground_LoadSprites(*state);  // what failed to load is simply not drawn
  GroundScene& scene = Ground_Scene();
  // The map starts with no scene: one the schedule's advance started while
  // the map was closed ends here, not in a daily report on whatever day
  // its clock would run out.
  Ground_Today().config.fill(0);
  Ground_StopClock(scene.clock);
  scene.clock.run_state = RUN_NONE;
  scene.clock.director_on_ground = false;
  return 0;
}

void Gakkou_OnPaint(HWND window, GakkouState* s) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window, &ps);
  if (s && s->set_up) Present(window, *s, dc, ps.rcPaint);
  EndPaint(window, &ps);
}

// Command 1 does nothing; the end of a manager's talk frees the balloon and
// gives the map its clicks back. False for a command that is not the map's.
bool Gakkou_OnCommand(HWND window, WPARAM wparam) {
  if (LOWORD(wparam) == GAKKOU_CMD_NOTHING) return true;
  if (LOWORD(wparam) != GAKKOU_CMD_TALK_ENDED) return false;
  Gakkou_TalkEnded(Ground_Scene().balloon);
  SchoolMap_ClearEvent();
  if (!IsWindowEnabled(window)) EnableWindow(window, TRUE);
  return true;
}

int Fail(HWND frame) {
  if (frame && IsWindow(frame)) DestroyWindow(frame);
  return -1;
}

}  // namespace
}  // namespace gakkou

void Ground_ApplySchoolColours(DibSurface& surface, const SchoolRecord& school) {
  Uniform_SetSchoolColours(surface, school, 1);
  Uniform_SetSchoolColours(surface, school, 0);
  Uniform_GetPalette(surface);
}

HWND Gakkou_Window() { return gakkou::g_window; }

void Gakkou_SetWholeMapSteps(bool whole) { gakkou::g_whole_map_steps = whole; }

const Picture* Gakkou_SpritePicture(int type) {
  const gakkou::GakkouState* s = gakkou::StateOf(gakkou::g_window);
  const school::GroundPicture picture = school::Ground_PictureOfType(type);
  if (!s || picture < 0 || static_cast<std::size_t>(picture) >= s->ground.size()) return nullptr;
  const Picture& p = s->ground[static_cast<std::size_t>(picture)];
  return p.data ? &p : nullptr;
}

int Gakkou_Register() {
  return Frame_RegisterClientClass(GAKKOU_CLASS, Gakkou_WndProc);
}

int Gakkou_Create(WindowHolder* holder, HWND parent) {
  Shell_FlushClicks();
  if (HWND open = parent ? GetDlgItem(parent, GAKKOU_FRAME_ID) : nullptr) {
    Frame_ShowAgain(open);
    return 0;
  }
  if (!holder || !parent) return -1;
  RECT area{};
  GetClientRect(parent, &area);
  const int x = (area.right - area.left - 640) / 2;
  const int y = (area.bottom - area.top - 480) / 2;
  WindowHolder made{};
  if (Frame_Create(&made, "［ 学校 ］"_sj, gakkou::kFrameStyle, gakkou::kFrameFlags, FRAME_PICTURE_ACTIVE,
                   FRAME_PICTURE_INACTIVE, x, y, gakkou::kFrameWidth, gakkou::kFrameHeight, parent, GAKKOU_FRAME_ID,
                   gakkou::kScreenIndex) != 0) {
    return -1;
  }
  Frame_SetSizeLimits(made.frame, -1, -1, -1, -1);
  ShowWindow(made.frame, SW_SHOW);
  HWND client = Frame_CreateClient(made.frame, GAKKOU_CLASS, GAKKOU_CLIENT_ID);
  gakkou::GakkouState* s = gakkou::StateOf(client);
  if (!client || !s) return gakkou::Fail(made.frame);
  holder->frame = made.frame;
  holder->client = client;
  s->holder = holder;
  gakkou::g_window = client;
  Ground_ApplySchoolColours(s->map, gakkou::G().school);
  gakkou::SetUp(*s);  // a missing picture leaves the map open with what it has
  gakkou::Gakkou_Compose(*s);
  ShowWindow(client, SW_SHOW);
  SetWindowPos(made.frame, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  BringWindowToTop(made.frame);
  Frame_Activate(made.frame, made.frame, 1);
  return 0;
}

int Gakkou_LoadBackground(int redraw) {
  gakkou::GakkouState* s = gakkou::StateOf(gakkou::g_window);
  if (!s) return 0;
  return gakkou::LoadBackground(*s, redraw == 1);
}

LRESULT CALLBACK Gakkou_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  gakkou::GakkouState* s = gakkou::StateOf(window);
  switch (message) {
    case WM_CREATE:
      return gakkou::Gakkou_OnCreate(window);
    case WM_DESTROY:
      gakkou::Gakkou_OnDestroy(window);
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT:
      gakkou::Gakkou_OnPaint(window, s);
      return 0;
    case GAKKOU_STEP:
      if (s && s->set_up) gakkou::Tick(window, *s);
      return 0;
    case WM_KEYDOWN:
      return 0;
    case WM_COMMAND:
      if (!s) return -1;
      if (gakkou::Gakkou_OnCommand(window, wparam)) return 0;
      break;
    case WM_MOUSEMOVE:
      if (s && s->set_up) gakkou::Gakkou_OnMouseMove(window, *s, PointFromLParam(lparam));
      return 0;
    case WM_LBUTTONDOWN:
      if (s && s->set_up) gakkou::Gakkou_OnLButtonDown(window, *s, PointFromLParam(lparam), wparam, lparam);
      return 0;
    case WM_USER:
      if (s && s->set_up) gakkou::OnReset(window, *s);
      return 0;
    default:
      break;
  }
  return DefWindowProcA(window, message, wparam, lparam);
}
