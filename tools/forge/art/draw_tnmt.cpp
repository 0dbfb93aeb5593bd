// Pictures of the shortcut settings ("shortcut\SRTBG", the function-key
// buttons "SRTFK01" .. "SRTFK12") and of the tournament mode (the mode
// selection's two buttons "tournament\TMODE_SEL01/02", the school
// selection's background "MNTB01", its edge, header and detail panel
// "MNTB02/03/05", and the two pictures it loads without drawing, "MNKAZU"
// and "MNPRT1"). The words come from tnmt.lines; a word that does not fit
// its place stops the forge.
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "tools/forge/art/labels.h"
#include "tools/forge/art/pictures.h"

namespace art {

namespace draw_tnmt {
namespace {

const Rgb kTone{44, 84, 140};  // the settings' and the tournament mode's blue
const Rgb kInk{30, 38, 56};
const Rgb kBox{255, 255, 255};
const Rgb kBlack{0, 0, 0};

std::uint8_t C(Rgb c) { return Near(c.r, c.g, c.b); }
Rgb Mix(Rgb a, Rgb b, int t) {  // t of 100 towards b
  return Rgb{static_cast<std::uint8_t>(a.r + (b.r - a.r) * t / 100),
             static_cast<std::uint8_t>(a.g + (b.g - a.g) * t / 100),
             static_cast<std::uint8_t>(a.b + (b.b - a.b) * t / 100)};
}

const std::map<std::string, std::string>& Labels() {
  static const std::map<std::string, std::string> labels = ReadLabels("tnmt.lines");
  return labels;
}

const std::string* Find(const std::string& key) {
  const auto it = Labels().find(key);
  if (it == Labels().end()) {
    std::fprintf(stderr, "forge: tnmt.lines has no %s\n", key.c_str());
    return nullptr;
  }
  return &it->second;
}

// The word of key in the box: centred (align 0) or from its left (1); false
// when it is missing or does not fit.
bool Word(Canvas& c, const std::string& key, int x, int y, int w, int h, const TextStyle& style, int align = 0) {
  const std::string* text = Find(key);
  if (!text) return false;
  const int width = TextWidth(*text, style);
  if (width > w || style.size > h) {
    std::fprintf(stderr, "forge: tournament-mode label %s does not fit %d px\n", key.c_str(), w);
    return false;
  }
  if (align == 0) {
    TextCentred(c, x, y, w, h, *text, style);
  } else {
    TextCentred(c, x, y, width, h, *text, style);
  }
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

TextStyle Caption() { return TextStyle{12, C(kInk), Face::Gothic, true}; }
TextStyle Heading(int size = 13) {
  TextStyle t{size, kWhite, Face::Gothic, true};
  t.shadow = C(Mix(kTone, kBlack, 45));
  return t;
}

// A sunken white box the program fills, with its frame one pixel outside.
void Well(Canvas& c, int x, int y, int w, int h) {
  FillRect(c, x - 1, y - 1, w + 2, h + 2, C(Mix(kTone, kBlack, 20)));
  FillRect(c, x, y, w, h, C(kBox));
}

// ---- Shortcut settings --------------------------------------------------------

// The background, 480 x 399, opaque: the two lists' frames (rows from
// (19, 24) and (305, 24), 142 x 234, the scroll bars' places beside them)
// with their captions, the buttons' column, the twelve key boxes
// ((kx + 34, ky + 1) .. (kx + 144, ky + 17) for kx 11, 161, 311 and ky 286
// .. 346) under their caption and the band of OK, Cancel and Reset.
std::vector<Frame> ShortcutBackground() {
  return Checked(
      1, 480, 399,
      [](Canvas& c, int) {
        Gradient(c, 0, 0, 480, 399, Ramp({236, 241, 248}, {214, 223, 237}, 6));
        bool ok = true;
        const int lists[2] = {19, 305};
        const char* captions[2] = {"ShortcutAvailable", "ShortcutChosen"};
        for (int i = 0; i < 2; ++i) {
          const int x = lists[i];
          FillRoundRect(c, x - 4, 2, 166, 18, 4, C(kTone));
          ok = Word(c, captions[i], x + 2, 2, 154, 18, Heading(12), 1) && ok;
          Well(c, x, 24, 142, 234);
          FillRect(c, x + 142, 22, 16, 238, C({200, 206, 216}));
        }
        // The buttons' column.
        FillRoundRect(c, 199, 52, 84, 190, 6, C(Mix(kTone, kBox, 78)));
        ok = Word(c, "ShortcutMove", 201, 58, 80, 16, Caption()) && ok;
        ok = Word(c, "ShortcutOrder", 201, 156, 80, 16, Caption()) && ok;
        // The function keys.
        FillRoundRect(c, 6, 264, 166, 18, 4, C(kTone));
        ok = Word(c, "ShortcutKeys", 12, 264, 154, 18, Heading(12), 1) && ok;
        const int kx[3] = {11, 161, 311};
        const int ky[4] = {286, 306, 326, 346};
        for (int k = 0; k < 12; ++k) Well(c, kx[k % 3] + 34, ky[k / 3] + 1, 110, 16);
        // The band of the closing buttons.
        FillRect(c, 0, 368, 480, 31, C({219, 219, 219}));
        FillRect(c, 0, 368, 480, 1, C(Mix(kTone, kBox, 40)));
        return ok;
      },
      -1);
}

// A function key's button, 32 x 18, four states, "F1" .. "F12".
std::vector<Frame> KeyButton(int k) {
  ButtonLook look;
  look.radius = 4;
  look.text_size = 10;
  std::string label(1, 'F');
  label += std::to_string(k);
  return ButtonFrames(32, 18, label, look);
}

// ---- Tournament mode ------------------------------------------------------------

// One way into the mode, 226 x 36, four states.
std::vector<Frame> ModeButton(const char* key) {
  const std::string* label = Find(key);
  if (!label) return {};
  ButtonLook look;
  look.face = kTone;
  look.radius = 6;
  look.text_size = 13;
  return ButtonFrames(226, 36, *label, look);
}

// The school selection's background, 636 x 454, opaque: the title band,
// the ground of the 52 cells (4 columns from x 28, 13 rows of 20 from
// y 151) with the column numbers' ticks, and the grey band of OK and Cancel
// from y 422.
std::vector<Frame> SelectionBackground() {
  return Checked(
      1, 636, 454,
      [](Canvas& c, int) {
        Gradient(c, 0, 0, 636, 454, Ramp({232, 238, 246}, {206, 216, 232}, 6));
        Gradient(c, 0, 0, 636, 46, Ramp(Mix(kTone, kBox, 20), Mix(kTone, kBlack, 25), 5));
        bool ok = Word(c, "TnmtTitle", 20, 6, 400, 34, Heading(20), 1);
        ok = Word(c, "TnmtHint", 330, 24, 290, 18, TextStyle{11, kWhite, Face::Gothic, false}) && ok;
        // The cells' ground.
        FillRect(c, 22, 146, 588, 270, C(Mix(kTone, kBlack, 20)));
        FillRect(c, 24, 148, 584, 266, C({244, 246, 250}));
        for (int col = 1; col < 4; ++col) FillRect(c, 28 + 144 * col - 1, 150, 1, 262, C({196, 204, 218}));
        FillRect(c, 0, 422, 636, 32, C({219, 219, 219}));
        FillRect(c, 0, 422, 636, 1, C(Mix(kTone, kBox, 40)));
        return ok;
      },
      -1);
}

// The edge at (628, 40), 8 x 104: a strip of the mode's blue.
std::vector<Frame> SelectionEdge() {
  return Frames(
      1, 8, 104, [](Canvas& c, int) { Gradient(c, 0, 0, 8, 104, Ramp(kTone, Mix(kTone, kBox, 60), 5), true); }, -1);
}

// The header at (29, 52), 592 x 24: the list's title at the left; the
// program writes the count of marked schools and "校登録" in white from
// x 501 of the strip.
std::vector<Frame> SelectionHeader() {
  return Checked(
      1, 592, 24,
      [](Canvas& c, int) {
        Gradient(c, 0, 0, 592, 24, Ramp(Mix(kTone, kBox, 15), Mix(kTone, kBlack, 30), 4));
        return Word(c, "TnmtEntrants", 10, 2, 300, 20, Heading(13), 1);
      },
      -1);
}

// The detail panel at (29, 80), 592 x 64, which also clears it: the
// director's level at (353, 10) of the panel, his name at (474, 11), the
// games, wins and losses of all years, in white, at x 377, 458 and 510,
// y 38.
std::vector<Frame> SelectionDetail() {
  return Checked(
      1, 592, 64,
      [](Canvas& c, int) {
        FillRect(c, 0, 0, 592, 64, C(Mix(kTone, kBlack, 25)));
        FillRect(c, 1, 1, 590, 62, C({248, 246, 238}));
        FillRect(c, 1, 1, 110, 62, C(Mix(kTone, kBox, 80)));
        bool ok = Word(c, "TnmtDetail", 4, 4, 104, 18, Caption());
        const TextStyle label{11, C(kInk), Face::Gothic, true};
        ok = Word(c, "TnmtLevel", 280, 8, 70, 16, label) && ok;
        Well(c, 353, 8, 24, 16);
        ok = Word(c, "TnmtDirector", 436, 8, 34, 16, label) && ok;
        Well(c, 472, 8, 96, 18);
        ok = Word(c, "TnmtCareer", 310, 36, 62, 16, label) && ok;
        const int boxes[3] = {375, 456, 508};
        for (int x : boxes) FillRoundRect(c, x, 35, 40, 18, 3, C(Mix(kTone, kBlack, 10)));
        ok = Word(c, "TnmtGames", 417, 36, 36, 16, label) && ok;
        ok = Word(c, "TnmtWins", 496, 36, 12, 16, label) && ok;
        ok = Word(c, "TnmtLosses", 550, 36, 14, 16, label) && ok;
        return ok;
      },
      -1);
}

// Loaded by the school selection and never drawn: a plate of its blue.
std::vector<Frame> Unused(int w, int h) {
  return Frames(1, w, h, [](Canvas& c, int) { FillRect(c, 0, 0, c.w, c.h, C(kTone)); });
}

}  // namespace
}  // namespace draw_tnmt

void AddTnmtPictures(std::vector<PictureMaker>& out) {
  out.push_back({"shortcut\\SRTBG.v12", [] { return draw_tnmt::ShortcutBackground(); }});
  static const DrawFn kKeys[12] = {
      [] { return draw_tnmt::KeyButton(1); },  [] { return draw_tnmt::KeyButton(2); },
      [] { return draw_tnmt::KeyButton(3); },  [] { return draw_tnmt::KeyButton(4); },
      [] { return draw_tnmt::KeyButton(5); },  [] { return draw_tnmt::KeyButton(6); },
      [] { return draw_tnmt::KeyButton(7); },  [] { return draw_tnmt::KeyButton(8); },
      [] { return draw_tnmt::KeyButton(9); },  [] { return draw_tnmt::KeyButton(10); },
      [] { return draw_tnmt::KeyButton(11); }, [] { return draw_tnmt::KeyButton(12); },
  };
  for (int k = 0; k < 12; ++k) {
    char path[40];
    std::snprintf(path, sizeof path, "shortcut\\SRTFK%02d.v12", k + 1);
    out.push_back({path, kKeys[k]});
  }
  out.push_back({"tournament\\TMODE_SEL01.v12", [] { return draw_tnmt::ModeButton("TnmtFirstWay"); }});
  out.push_back({"tournament\\TMODE_SEL02.v12", [] { return draw_tnmt::ModeButton("TnmtSecondWay"); }});
  out.push_back({"tournament\\MNTB01.v12", [] { return draw_tnmt::SelectionBackground(); }});
  out.push_back({"tournament\\MNTB02.v12", [] { return draw_tnmt::SelectionEdge(); }});
  out.push_back({"tournament\\MNTB03.v12", [] { return draw_tnmt::SelectionHeader(); }});
  out.push_back({"tournament\\MNTB05.v12", [] { return draw_tnmt::SelectionDetail(); }});
  out.push_back({"tournament\\MNKAZU.v12", [] { return draw_tnmt::Unused(24, 16); }});
  out.push_back({"tournament\\MNPRT1.v12", [] { return draw_tnmt::Unused(16, 16); }});
}

bool WriteTnmtSheet(const std::string& path) {
  std::vector<SheetItem> items;
  for (const PictureMaker& m : Pictures()) {
    const bool mine = m.path.rfind("shortcut\\SRT", 0) == 0 || m.path.rfind("tournament\\MNTB", 0) == 0 ||
                      m.path.rfind("tournament\\TMODE_SEL", 0) == 0 || m.path == "tournament\\MNKAZU.v12" ||
                      m.path == "tournament\\MNPRT1.v12";
    if (!mine) continue;
    const std::vector<Frame> frames = m.draw();
    for (std::size_t i = 0; i < frames.size(); ++i) items.push_back({m.path + " " + std::to_string(i), frames[i]});
  }
  return WriteSheet(path, "Shortcut settings and tournament mode", items, 1300);
}

}  // namespace art
