// Pictures of the pitching and batting form change ("changetd\"): the wall,
// the three action icons, the four batting and four pitching form icons
// and the director's mark over his own form.
#include <string>
#include <vector>

#include "tools/forge/art/labels.h"
#include "tools/forge/art/pictures.h"

namespace art {

namespace draw_changetd {
namespace {

// The words of changetd.lines by name.
const char* ChangeWord(const char* key) { return art::Label("changetd.lines", key); }

std::uint8_t C(Rgb c) { return Near(c.r, c.g, c.b); }

// The wall, 528 x 455: the list side plain, the ground behind a fence on
// the right, the shelf of the option icons and the grey band of OK and
// Cancel.
std::vector<Frame> Wall() {
  return Frames(
      1, 528, 455,
      [](Canvas& c, int) {
        FillRect(c, 0, 0, 528, 455, Near(235, 230, 220));
        Gradient(c, 186, 0, 342, 190, Ramp({200, 226, 246}, {236, 244, 250}, 6));
        Gradient(c, 186, 150, 342, 273, Ramp({214, 190, 150}, {190, 160, 120}, 5));
        for (int x = 186; x < 528; x += 24) FillRect(c, x, 134, 2, 20, Near(120, 140, 120));
        FillRect(c, 186, 134, 342, 2, Near(120, 140, 120));
        FillRoundRect(c, 182, 44, 344, 140, 8, Near(250, 248, 240));
        FrameRect(c, 182, 44, 344, 140, Near(150, 120, 80));
        FillRect(c, 186, 423, 342, 32, Near(219, 219, 219));
        FillRect(c, 186, 423, 342, 1, Near(160, 160, 160));
        FillRect(c, 185, 0, 1, 455, Near(120, 100, 80));
        TextStyle ts{14, Near(80, 60, 40), Face::Gothic, true};
        TextCentred(c, 186, 14, 342, 24, "投打転向", ts);
      },
      -1);
}

// One 80 x 100 icon: a plate in the state's colours, a symbol and a label.
// States: 0 disabled, 1 normal, 2 hovered, 3 chosen.
void Icon(Canvas& c, int state, Rgb face, const std::string& symbol, const std::string& label) {
  Rgb f = face;
  if (state == 0) f = Rgb{170, 170, 170};
  if (state == 2)
    f = Rgb{static_cast<std::uint8_t>(std::min(255, face.r + 40)),
            static_cast<std::uint8_t>(std::min(255, face.g + 40)),
            static_cast<std::uint8_t>(std::min(255, face.b + 40))};
  FillRoundRect(c, 3, 4, 76, 95, 8, Near(60, 50, 40));
  FillRoundRect(c, 0, 0, 76, 95, 8, C(f));
  FillRoundRect(c, 5, 5, 66, 56, 6, state == 0 ? Near(220, 220, 220) : Near(250, 248, 240));
  if (state == 3) {
    for (int k = 0; k < 3; ++k) FrameRect(c, k, k, 76 - 2 * k, 95 - 2 * k, Near(250, 210, 60));
  }
  TextStyle big{26, state == 0 ? Near(150, 150, 150) : C(face), Face::Gothic, true};
  TextCentred(c, 5, 5, 66, 56, symbol, big);
  TextStyle ts{label.size() > 15 ? 9 : 11, kWhite, Face::Gothic, true};
  TextCentred(c, 2, 62, 72, 32, label, ts);
}

std::vector<Frame> Actions() {
  static const char* const kSymbols[3] = {"打", "投", ChangeWord("CancelMark")};
  static const char* const kLabels[3] = {ChangeWord("BattingChange"), ChangeWord("PitchingChange"),
                                         ChangeWord("CancelChange")};
  static const Rgb kFaces[3] = {{60, 110, 190}, {190, 80, 70}, {90, 120, 90}};
  return Frames(12, 80, 100, [](Canvas& c, int n) { Icon(c, n % 4, kFaces[n / 4], kSymbols[n / 4], kLabels[n / 4]); });
}

std::vector<Frame> Forms(bool pitching) {
  return Frames(16, 80, 100, [pitching](Canvas& c, int n) {
    static const char* const kBatting[4] = {"スタンダード", "一本足打法", "振り子打法", "スイッチヒッター"};
    static const char* const kPitching[4] = {"オーバースロー", "サイドスロー", "アンダースロー", "トルネード"};
    static const char* const kBattingSymbols[4] = {ChangeWord("MarkStandard"), "一", ChangeWord("MarkPendulum"),
                                                   ChangeWord("MarkSwitch")};
    static const char* const kPitchingSymbols[4] = {ChangeWord("MarkOver"), ChangeWord("MarkSide"),
                                                    ChangeWord("MarkUnder"), ChangeWord("MarkTornado")};
    const int form = n / 4;
    Icon(c, n % 4, pitching ? Rgb{190, 80, 70} : Rgb{60, 110, 190},
         pitching ? kPitchingSymbols[form] : kBattingSymbols[form], pitching ? kPitching[form] : kBatting[form]);
  });
}

// "監督" over the director's own form: 0 pitching, 1 batting.
std::vector<Frame> DirectorMark() {
  return Frames(2, 70, 20, [](Canvas& c, int n) {
    Plate(c, 0, 0, 70, 20, n == 0 ? Rgb{190, 80, 70} : Rgb{60, 110, 190}, ChangeWord("Director"), 11);
  });
}

}  // namespace
}  // namespace draw_changetd

void AddChangetdPictures(std::vector<PictureMaker>& out) {
  out.push_back({"changetd\\TH_WALL.v12", [] { return draw_changetd::Wall(); }});
  out.push_back({"changetd\\TH_IC1.V12", [] { return draw_changetd::Actions(); }});
  out.push_back({"changetd\\TH_IC2.V12", [] { return draw_changetd::Forms(false); }});
  out.push_back({"changetd\\TH_IC3.V12", [] { return draw_changetd::Forms(true); }});
  out.push_back({"changetd\\TH_KN.V12", [] { return draw_changetd::DirectorMark(); }});
}

}  // namespace art
