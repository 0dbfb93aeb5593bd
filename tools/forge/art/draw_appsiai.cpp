// Pictures of the practice-match screens: the application's background
// (the school list's strip at the left, the chart's ground at the right),
// the request's background, the data panel with its label boxes, and the
// prefecture names the panel and the team screen show. The words come from
// schedule.lines; a word that does not fit its box stops the forge.
#include <cstdio>
#include <map>
#include <string>

#include "tools/forge/art/labels.h"
#include "tools/forge/art/pictures.h"
#include "tools/forge/forge_rules.h"

namespace art {

namespace draw_appsiai {
namespace {

constexpr int kPanelWidth = 300;
constexpr int kPanelHeight = 116;
constexpr int kNameWidth = 64;
constexpr int kNameHeight = 16;
// The label boxes the program writes into (86 x 16 each).
constexpr int kBoxWidth = 86;
constexpr int kBoxHeight = 16;

std::uint8_t C(Rgb c) { return Near(c.r, c.g, c.b); }

const std::map<std::string, std::string>& Labels() {
  static const std::map<std::string, std::string> labels = ReadLabels("schedule.lines");
  return labels;
}

bool Label(Canvas& c, const std::string& key, int x, int y, int w, int h, const TextStyle& style) {
  const auto it = Labels().find(key);
  if (it == Labels().end()) {
    std::fprintf(stderr, "forge: schedule.lines has no %s\n", key.c_str());
    return false;
  }
  if (TextWidth(it->second, style) > w || style.size > h) {
    std::fprintf(stderr, "forge: practice-match label %s does not fit %d px\n", key.c_str(), w);
    return false;
  }
  TextCentred(c, x, y, w, h, it->second, style);
  return true;
}

template <typename Fn>
std::vector<Frame> Checked(int n, int w, int h, Fn fn, int key = kKey) {
  bool ok = true;
  std::vector<Frame> out = Frames(
      n, w, h, [&](Canvas& c, int i) { ok = fn(c, i) && ok; }, key);
  if (!ok) out.clear();
  return out;
}

// A ground of light green turf under a pale sky, with a faint diamond.
void Ground(Canvas& c, int x, int y, int w, int h) {
  Gradient(c, x, y, w, h / 3, Ramp({196, 222, 244}, {236, 244, 250}, 6));
  Gradient(c, x, y + h / 3, w, h - h / 3, Ramp({190, 220, 170}, {150, 196, 130}, 6));
  const double cx = x + w / 2.0, cy = y + h * 0.72;
  const std::uint8_t line = C({236, 240, 226});
  ThickLine(c, cx, cy + 40, cx + 70, cy - 30, 2, line);
  ThickLine(c, cx, cy + 40, cx - 70, cy - 30, 2, line);
  ThickLine(c, cx + 70, cy - 30, cx, cy - 100, 2, line);
  ThickLine(c, cx - 70, cy - 30, cx, cy - 100, 2, line);
}

std::vector<Frame> ApplicationBackground() {
  return Checked(
      1, 636, 455,
      [](Canvas& c, int) {
        FillRect(c, 0, 0, 186, 455, C({70, 80, 96}));
        Ground(c, 186, 0, 450, 455);
        FillRect(c, 186, 0, 2, 455, C({40, 46, 56}));
        // The chart's place and the prompt under it.
        FillRoundRect(c, 250, 178, 304, 238, 8, C({228, 236, 226}));
        FillRoundRect(c, 200, 424, 286, 26, 6, C({250, 248, 236}));
        TextStyle ts{12, C({60, 70, 90}), Face::Gothic, true};
        return Label(c, "ApplicationPrompt", 204, 424, 278, 26, ts);
      },
      -1);
}

std::vector<Frame> RequestBackground() {
  return Frames(
      1, 448, 455,
      [](Canvas& c, int) {
        Ground(c, 0, 0, 448, 455);
        FillRoundRect(c, 64, 178, 304, 238, 8, C({228, 236, 226}));
      },
      -1);
}

std::vector<Frame> DataPanel() {
  return Checked(
      1, kPanelWidth, kPanelHeight,
      [](Canvas& c, int) {
        const std::uint8_t face = C({246, 242, 228}), edge = C({120, 110, 90}), box = kWhite;
        FillRect(c, 0, 0, kPanelWidth, kPanelHeight, edge);
        FillRect(c, 1, 1, kPanelWidth - 2, kPanelHeight - 2, face);
        // The header strip: kind word, name, region plate, prefecture.
        FillRect(c, 1, 1, kPanelWidth - 2, 23, C({214, 206, 180}));
        // The name box stands on the same line as the kind word, the region
        // plate and the prefecture box.
        FillRect(c, 24, 2, kBoxWidth, kNameHeight + 4, box);
        FillRect(c, 212, 2, kNameWidth + 4, kNameHeight + 4, box);
        TextStyle caption{12, C({70, 60, 40}), Face::Gothic, true};
        bool ok = true;
        // Rows: the teacher, the director, the record, the best result.
        static const char* kRows[4] = {"PanelTeacher", "PanelDirector", "PanelRecord", "PanelBest"};
        for (int r = 0; r < 4; ++r) {
          const int y = 28 + 22 * r;
          ok = Label(c, kRows[r], 4, y - 1, 44, 18, caption) && ok;
        }
        FillRect(c, 62, 27, kBoxWidth, kBoxHeight + 2, box);
        FillRect(c, 62, 49, kBoxWidth, kBoxHeight + 2, box);
        // Wins and losses: the two dashes at 93 and 126, their words after.
        FillRect(c, 52, 71, 116, kBoxHeight + 2, box);
        ok = Label(c, "PanelWins", 100, 71, 14, 18, caption) && ok;
        ok = Label(c, "PanelLosses", 133, 71, 14, 18, caption) && ok;
        FillRect(c, 62, 93, kBoxWidth, kBoxHeight + 2, box);
        return ok;
      },
      -1);
}

// 49 frames: the prefecture names in the game's order.
std::vector<Frame> PrefectureNames() {
  return Frames(forge::kPrefectures, kNameWidth, kNameHeight, [](Canvas& c, int p) {
    TextStyle ts{12, C({40, 40, 60}), Face::Gothic, true};
    TextCentred(c, 0, 0, kNameWidth, kNameHeight, forge::kPrefectureRules[static_cast<std::size_t>(p)].name, ts);
  });
}

}  // namespace
}  // namespace draw_appsiai

void AddAppsiaiPictures(std::vector<PictureMaker>& out) {
  out.push_back({"schedule\\RSMBG.v12", draw_appsiai::ApplicationBackground});
  out.push_back({"schedule\\RSMBG2.v12", draw_appsiai::RequestBackground});
  out.push_back({"schedule\\RSPT01.v12", draw_appsiai::DataPanel});
  out.push_back({"team_i\\Gs_TDFK.v12", draw_appsiai::PrefectureNames});
}

}  // namespace art
