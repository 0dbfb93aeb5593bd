// Pictures of the new members screen ("newbuin\"), and the two sets it
// shares with the command screens that come later: the uniform-number set
// ("sebango\": the list tabs, blood types and star signs) and the meeting
// chips ("meeting\": positions, batting and pitching forms). The wall, the
// two tab panels and the card background put their labels beside the
// places where the program draws its values; the words come from
// season_frame.lines and each is checked to turn into CP932 and fit its box.
#include <map>
#include <string>
#include <vector>

#include "tools/forge/art/labels.h"
#include "tools/forge/art/pictures.h"
#include "tools/forge/art/season_frame_art.h"
#include "tools/forge/forge_text.h"

namespace art {

namespace draw_season_frame {
namespace {

thread_local std::vector<std::string>* t_faults = nullptr;

void Fault(const std::string& text) {
  if (t_faults) t_faults->push_back(text);
}

std::string Word(const char* name) {
  static const std::map<std::string, std::string> words = ReadLabels("season_frame.lines");
  const auto it = words.find(name);
  if (it == words.end()) {
    Fault(std::string("season_frame.lines has no ") + name);
    return {};
  }
  return it->second;
}

// A label centred in (or, not centred, left in) the box; it must fit.
void Label(Canvas& c, int x, int y, int w, int h, const std::string& text, const TextStyle& ts, bool centred = true) {
  const int tw = TextWidth(text, ts);
  std::string cp;
  if (!forge::Text_ToCp932(text, &cp)) Fault(text + ": no CP932 form");
  if (tw > w || ts.size > h) {
    Fault(text + ": " + std::to_string(tw) + "x" + std::to_string(ts.size) + " does not fit " + std::to_string(w) +
          "x" + std::to_string(h));
  }
  TextCentred(c, x, y, centred ? w : tw, h, text, ts);
}

std::uint8_t C(Rgb c) { return Near(c.r, c.g, c.b); }

// The two tabs' looks: the players in green, the managers in rose; the
// comment area's fill is the colour the screen fills it with.
struct Look {
  Rgb band, light, edge, ink, comment;
};
const Look kPlayers{{62, 140, 84}, {236, 246, 236}, {96, 160, 110}, {30, 70, 40}, {190, 229, 184}};
const Look kManagers{{196, 96, 120}, {250, 240, 238}, {214, 140, 150}, {110, 40, 60}, {247, 228, 207}};

// The client area of the screen.
constexpr int kWallW = 520, kWallH = 454;
// The panels stand at (186, 32); the comment box and the card at fixed
// places of the screen.
constexpr int kPanelX = 186, kPanelY = 32;
constexpr int kPanelW = kWallW - kPanelX, kPanelH = kWallH - kPanelY;
constexpr int kCardX = 220, kCardY = 232, kCardW = 290, kCardH = 176;

std::vector<Frame> NewbuinWall() {
  Frame f{Canvas(kWallW, kWallH, kWhite), -1};
  Canvas& c = f.canvas;
  Gradient(c, 0, 0, kWallW, kWallH, Ramp({232, 236, 228}, {206, 214, 204}, 6));
  const std::uint8_t weave = Near(222, 228, 218);
  for (int y = 0; y < c.h; y += 6) {
    for (int x = 0; x < c.w; ++x) c.Set(x, y, weave);
  }
  // The strip right of the tabs holds the screen's title.
  FillRect(c, 386, 0, kWallW - 386, 32, Near(70, 96, 78));
  TextStyle ts{13, kWhite, Face::Gothic, true};
  ts.shadow = Near(30, 40, 32);
  Label(c, 390, 8, 126, 16, Word("WallTitle"), ts);
  return {std::move(f)};
}

// A tab's panel: a band with the tab's title, the caption and the framed
// comment box, the hint and the card's empty place.
std::vector<Frame> Panel(const Look& l, const char* band, const char* hint) {
  Frame f{Canvas(kPanelW, kPanelH, kWhite), -1};
  Canvas& c = f.canvas;
  FillRect(c, 0, 0, kPanelW, kPanelH, C(l.light));
  Gradient(c, 0, 0, kPanelW, 26,
           Ramp({static_cast<std::uint8_t>(l.band.r + 40), static_cast<std::uint8_t>(l.band.g + 40),
                 static_cast<std::uint8_t>(l.band.b + 40)},
                l.band, 5));
  TextStyle title{13, kWhite, Face::Gothic, true};
  title.shadow = Near(l.band.r / 3, l.band.g / 3, l.band.b / 3);
  Label(c, 10, 5, 300, 16, Word(band), title, false);
  TextStyle small{11, C(l.ink), Face::Gothic, true};
  // The comment box (202, 98)-(509, 181) of the screen, in a frame.
  const int bx = 202 - kPanelX, by = 98 - kPanelY;
  FillRoundRect(c, bx - 4, by - 20, 82, 20, 4, C(l.edge));
  Label(c, bx - 4, by - 19, 82, 18, Word("CommentCaption"), TextStyle{11, kWhite, Face::Gothic, true});
  FillRoundRect(c, bx - 4, by - 4, 509 - 202 + 8, 181 - 98 + 8, 5, C(l.edge));
  FillRect(c, bx, by, 509 - 202, 181 - 98, C(l.comment));
  // The card's place, with the hint while no one is chosen.
  const int cx = kCardX - kPanelX, cy = kCardY - kPanelY;
  FillRoundRect(c, cx - 3, cy - 3, kCardW + 6, kCardH + 6, 6, C(l.edge));
  FillRoundRect(c, cx - 1, cy - 1, kCardW + 2, kCardH + 2, 5, Near(250, 250, 248));
  Label(c, cx, cy + kCardH / 2 - 8, kCardW, 16, Word(hint), small);
  return {std::move(f)};
}

void Field(Canvas& c, int x, int y, int w, const std::string& text) {
  FillRoundRect(c, x, y, w, 14, 3, Near(62, 140, 84));
  Label(c, x, y, w, 14, text, TextStyle{10, kWhite, Face::Gothic, true});
}

// The player card, 290 x 176 at (220, 232): the portrait's place on the
// left, the name, body, sign, hands and position on the right, strength,
// experience, forms and three grades below. Positions are the screen's
// minus the card's corner.
std::vector<Frame> PlayerCard() {
  Frame f{Canvas(kCardW, kCardH, kWhite), -1};
  Canvas& c = f.canvas;
  FillRoundRect(c, 0, 0, kCardW, kCardH, 6, Near(96, 160, 110));
  FillRoundRect(c, 1, 1, kCardW - 2, kCardH - 2, 5, Near(250, 252, 248));
  // The portrait (232, 253) 88 x 92 and the number badge above it.
  FillRect(c, 232 - kCardX - 1, 253 - kCardY - 1, 90, 94, Near(96, 160, 110));
  // The name box (360, 237) 100 x 12, right of the school-year plate.
  FillRect(c, 374 - kCardX, 235 - kCardY, 90, 16, Near(236, 246, 236));
  const int lx = 326 - kCardX;
  Field(c, lx, 256 - kCardY, 80, Word("CardBody"));
  Field(c, lx, 277 - kCardY, 40, Word("CardSign"));
  Field(c, lx, 293 - kCardY, 40, Word("CardHands"));
  Field(c, lx, 319 - kCardY, 56, Word("CardPosition"));
  Field(c, 232 - kCardX, 349 - kCardY, 40, Word("CardStrength"));
  Field(c, 380 - kCardX, 349 - kCardY, 40, Word("CardExperience"));
  Field(c, 232 - kCardX, 366 - kCardY, 40, Word("CardPitching"));
  Field(c, 370 - kCardX, 366 - kCardY, 40, Word("CardBatting"));
  Field(c, 247 - kCardX, 384 - kCardY, 40, Word("CardNerve"));
  Field(c, 327 - kCardX, 384 - kCardY, 44, Word("CardTeamwork"));
  Field(c, 411 - kCardX, 384 - kCardY, 44, Word("CardClutch"));
  return {std::move(f)};
}

// Plates of w x h with a centred word each.
std::vector<Frame> Plates(const std::vector<std::string>& words, int w, int h, Rgb face, Rgb ink, int size = 10) {
  return Frames(static_cast<int>(words.size()), w, h, [&](Canvas& c, int i) {
    FillRoundRect(c, 0, 0, w, h, 3, C(face));
    Label(c, 0, 0, w, h, words[static_cast<std::size_t>(i)], TextStyle{size, C(ink), Face::Gothic, true});
  });
}

// The list tabs, 100 x 23: players off and on, managers off and on.
std::vector<Frame> TabButtons() {
  const std::string names[2] = {Word("TabPlayers"), Word("TabManagers")};
  const Look* looks[2] = {&kPlayers, &kManagers};
  return Frames(
      4, 100, 23,
      [&](Canvas& c, int i) {
        const Look& l = *looks[i / 2];
        const bool on = i % 2 == 1;
        FillRoundRect(c, 0, 0, 100, 30, 6, on ? C(l.band) : Near(200, 204, 200));
        FillRoundRect(c, 1, 1, 98, 30, 5, on ? C(l.band) : Near(226, 228, 224));
        TextStyle ts{12, on ? kWhite : Near(90, 96, 90), Face::Gothic, true};
        Label(c, 0, 3, 100, 18, names[i / 2], ts);
      },
      -1);
}

std::vector<Frame> BattingChips() {
  return Plates({Word("BattingForm0"), Word("BattingForm1"), Word("BattingForm2"), Word("BattingChanging")}, 88, 16,
                {224, 236, 250}, {40, 60, 120});
}

std::vector<Frame> PitchingChips() {
  return Plates({Word("PitchingForm0"), Word("PitchingForm1"), Word("PitchingForm2"), Word("PitchingForm3"),
                 Word("PitchingChanging")},
                88, 16, {250, 232, 224}, {120, 50, 30});
}

std::vector<Frame> PositionChips() {
  return Plates({"投手", "捕手", "一塁手", "二塁手", "三塁手", "遊撃手", "左翼手", "中堅手", "右翼手"}, 48, 16,
                {236, 236, 220}, {80, 70, 20});
}

std::vector<Frame> BloodTypes() {
  return Plates({Word("TypeA"), Word("TypeB"), Word("TypeO"), Word("TypeAB")}, 36, 16, {250, 226, 226}, {140, 30, 40});
}

std::vector<Frame> StarSigns() {
  return Plates(
      {Word("Aries"), Word("Taurus"), Word("Gemini"), Word("Cancer"), Word("Leo"), Word("Virgo"), Word("Libra"),
       Word("Scorpio"), Word("Sagittarius"), Word("Capricorn"), Word("Aquarius"), Word("Pisces")},
      56, 16, {232, 228, 248}, {60, 40, 120});
}

std::vector<PictureMaker> Makers() {
  return {
      {"newbuin\\NEWBUINWALL.v12", [] { return NewbuinWall(); }},
      {"newbuin\\SENSHUBG.v12", [] { return Panel(kPlayers, "PlayersBand", "PlayersHint"); }},
      {"newbuin\\MANAGERBG.v12", [] { return Panel(kManagers, "ManagersBand", "ManagersHint"); }},
      {"newbuin\\SENSHUBG1.v12", [] { return PlayerCard(); }},
      {"sebango\\TAGBTN.V12", [] { return TabButtons(); }},
      {"sebango\\BLOOD.V12", [] { return BloodTypes(); }},
      {"sebango\\SEIZA.V12", [] { return StarSigns(); }},
      {"meeting\\POSCHIP.V12", [] { return PositionChips(); }},
      {"meeting\\BTCHIP.V12", [] { return BattingChips(); }},
      {"meeting\\PTCHIP.V12", [] { return PitchingChips(); }},
  };
}

}  // namespace
}  // namespace draw_season_frame

void AddSeasonFramePictures(std::vector<PictureMaker>& out) {
  for (PictureMaker& m : draw_season_frame::Makers()) out.push_back(std::move(m));
}

bool SeasonFrameArt_CheckWords(std::string* report) {
  std::vector<std::string> faults;
  draw_season_frame::t_faults = &faults;
  for (const PictureMaker& m : draw_season_frame::Makers()) m.draw();
  draw_season_frame::t_faults = nullptr;
  report->clear();
  for (const std::string& f : faults) *report += f + "\n";
  return faults.empty();
}

bool WriteSeasonFrameSheet(const std::string& path) {
  std::vector<SheetItem> items;
  for (const PictureMaker& m : draw_season_frame::Makers()) {
    const std::vector<Frame> frames = m.draw();
    for (std::size_t i = 0; i < frames.size(); ++i) {
      std::string name = m.path.substr(m.path.find('\\') + 1);
      items.push_back({name + " " + std::to_string(i), frames[i]});
    }
  }
  return WriteSheet(path, "New members screen, uniform-number set and meeting chips", items, 1200);
}

}  // namespace art
