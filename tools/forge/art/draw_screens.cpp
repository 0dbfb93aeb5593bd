// Pictures of the title and setup screens: the top menu, the settings, the
// data select and the data-change choice.
#include <cmath>
#include <string>

#include "tools/forge/art/labels.h"
#include "tools/forge/art/pictures.h"

namespace art {

namespace draw_screens {
namespace {

// The words of screens.lines by name.
const char* W(const char* key) { return art::Label("screens.lines", key); }

// Turns an Rgb into the one-byte colour that the drawing calls take, so a caller holding an Rgb
// need not split it into channels for Near.
std::uint8_t C(Rgb c) { return Near(c.r, c.g, c.b); }

// The common wall: a light ground, a heading band and a soft frame.
void Wall(Canvas& c, const std::string& title, Rgb band = {40, 70, 140}) {
  // The ground covers the whole canvas, so a caller must run Wall before it draws anything of its
  // own, or that work is painted over.
  Gradient(c, 0, 0, c.w, c.h, Ramp({236, 240, 246}, {214, 222, 236}, 6));
  // A faint diagonal weave so that large areas are not flat.
  const std::uint8_t weave = Near(226, 231, 240);
  // The first dot of a row starts at y % 8, so the dots move one pixel right per row and repeat
  // every eight rows: row 0 has x = 0, 8, 16 and row 3 has x = 3, 11, 19.
  for (int y = 0; y < c.h; ++y) {
    for (int x = (y % 8); x < c.w; x += 8) c.Set(x, y, weave);
  }
  // An empty title leaves out the heading band as well as the text, which gives the small pictures
  // a plain ground up to their top edge.
  if (!title.empty()) {
    // The sums are clamped to 255 before they are narrowed to a byte; a channel of 230 would
    // otherwise wrap from 280 to 24. The default band {40, 70, 140} starts from {90, 120, 190} and
    // runs down to itself.
    Gradient(c, 0, 0, c.w, 30, Ramp({static_cast<std::uint8_t>(std::min(255, band.r + 50)), static_cast<std::uint8_t>(std::min(255, band.g + 50)),
                                      static_cast<std::uint8_t>(std::min(255, band.b + 50))},
                                     band, 5));
    FillRect(c, 0, 30, c.w, 2, Near(band.r / 2, band.g / 2, band.b / 2));
    TextStyle ts{16, kWhite, Face::Gothic, true};
    ts.shadow = Near(band.r / 3, band.g / 3, band.b / 3);
    Text(c, 14, 7, title, ts);
  }
}

// A bevelled panel with a caption tab.
void Panel(Canvas& c, int x, int y, int w, int h, const std::string& caption, Rgb tab = {60, 100, 170}) {
  // Back to front: a shadow moved by 2, the edge, then a face inset by 1 with a smaller radius so
  // that one pixel of edge stays visible. The shadow reaches 2 pixels past w and h.
  FillRoundRect(c, x + 2, y + 2, w, h, 6, Near(170, 176, 190));
  FillRoundRect(c, x, y, w, h, 6, Near(120, 130, 150));
  FillRoundRect(c, x + 1, y + 1, w - 2, h - 2, 5, Near(250, 250, 252));
  if (!caption.empty()) {
    TextStyle ts{12, kWhite, Face::Gothic, true};
    // The tab is as wide as the caption plus 8 pixels on both sides, measured with the same style
    // that draws it. It straddles the panel's top edge, from y - 9 to y + 9, so a captioned panel
    // needs 9 free rows above it.
    const int tw = TextWidth(caption, ts) + 16;
    FillRoundRect(c, x + 8, y - 9, tw, 18, 4, Near(tab.r / 2, tab.g / 2, tab.b / 2));
    FillRoundRect(c, x + 9, y - 8, tw - 2, 16, 3, C(tab));
    TextCentred(c, x + 8, y - 9, tw, 18, caption, ts);
  }
}

// ---- Top menu ---------------------------------------------------------------------

void Field(Canvas& c) {
  // Sky, stands and a diamond of turf seen from behind home plate.
  Gradient(c, 0, 0, c.w, 150, Ramp({90, 150, 230}, {190, 220, 250}, 6));
  // Five clouds stand 130 pixels apart, the odd ones 25 lower. The second, brighter ellipse sits
  // up and to the right of the first, which is left showing as the shaded underside.
  for (int i = 0; i < 5; ++i) {
    FillEllipse(c, 60 + i * 130.0, 40 + (i % 2) * 25.0, 70, 22, Near(245, 248, 252));
    FillEllipse(c, 80 + i * 130.0, 30 + (i % 2) * 25.0, 50, 22, Near(252, 252, 255));
  }
  // From here the shapes use fixed coordinates meant for a 636 by 455 canvas; a canvas of another
  // size needs new numbers, not just another c.w.
  FillPolygon(c, {{0, 150}, {636, 150}, {636, 200}, {0, 200}}, Near(120, 126, 140));
  // The dots of the crowd are shifted by 0, 1 or 2 pixels from row to row, as y / 5 is 30, 31, 32
  // for the first three rows, so they do not line up in columns.
  for (int x = 0; x < c.w; x += 6) {
    for (int y = 154; y < 198; y += 5) c.Set(x + (y / 5) % 3, y, Near(180, 186, 200));
  }
  Gradient(c, 0, 200, c.w, c.h - 200, Ramp({70, 150, 70}, {40, 110, 50}, 6));
  // Mown stripes in perspective: 30 pixels wide at the bottom and squeezed to 15 percent around
  // the centre x = 318 at the horizon. The stripe at x = 20 runs up to 273.3 and is 4.5 wide
  // there. The loop goes 400 past both sides because stripes that start outside the picture still
  // enter it higher up.
  for (int x = -400; x < c.w + 400; x += 60) {
    FillPolygon(c, {{318 + (x - 318) * 0.15, 200.0}, {318 + (x + 30 - 318) * 0.15, 200.0}, {x + 30.0, 455.0}, {x + 0.0, 455.0}},
                Near(60, 138, 64));
  }
  // The dirt diamond goes first and the smaller turf diamond over it, which leaves the base paths
  // as a ring. The mound and the bases come last, on top of both.
  FillPolygon(c, {{318, 250}, {520, 360}, {318, 470}, {116, 360}}, Near(196, 150, 100));
  FillPolygon(c, {{318, 280}, {466, 360}, {318, 440}, {170, 360}}, Near(70, 150, 70));
  FillEllipse(c, 303, 350, 30, 14, Near(200, 156, 106));
  for (Pt p : {Pt{318, 258}, Pt{512, 360}, Pt{124, 360}}) FillRect(c, static_cast<int>(p.x) - 4, static_cast<int>(p.y) - 3, 8, 6, kWhite);
}

// A single opaque picture: its frame carries -1 where the button frames carry kKey, the value
// their canvases are first filled with.
std::vector<Frame> TopmenuWall() {
  std::vector<Frame> out;
  Frame f{Canvas(636, 455, kWhite), -1};
  Field(f.canvas);
  // The menu sits on a translucent-looking band.
  for (int y = 64; y < 448; ++y) {
    for (int x = 8; x < 628; ++x) {
      // Setting only the pixels with an even x + y lets half of the field show through: (8, 64) is
      // painted, (9, 64) is not. This works only over a finished Field.
      if (((x + y) & 1) == 0) f.canvas.Set(x, y, Near(230, 236, 246));
    }
  }
  TextStyle title{24, kWhite, Face::Mincho, true};
  title.outline = Near(20, 40, 90);
  TextCentred(f.canvas, 0, 14, 636, 40, "トップメニュー", title);
  out.push_back(std::move(f));
  return out;
}

// The text members are plain pointers, so the strings behind them must stay valid as long as the
// table is used.
struct MenuItem {
  const char* label;
  const char* note;
  Rgb face;
  const char* mark;
};

// The order is the index used by TopItem<0> to TopItem<7>. The W calls run while the program's
// globals are set up, so Label has to work before main starts.
const MenuItem kTopItems[8] = {{W("TopNew"), W("TopNewNote"), {200, 90, 50}, W("TopNewMark")},
                               {W("TopContinue"), W("TopContinueNote"), {60, 110, 190}, W("TopContinueMark")},
                               {W("TopDataChange"), W("TopDataChangeNote"), {90, 130, 80}, W("TopDataChangeMark")},
                               {"トーナメント", W("TopTournamentNote"), {180, 140, 40}, W("TopTournamentMark")},
                               {W("TopNewMember"), W("TopNewMemberNote"), {130, 90, 160}, W("TopNewMemberMark")},
                               {"インターネット対戦", W("TopNetMatchNote"), {40, 140, 160}, W("TopNetMatchMark")},
                               {"環境設定", W("TopSettingsNote"), {110, 110, 130}, W("TopSettingsMark")},
                               {"終了", W("TopQuitNote"), {150, 70, 70}, W("TopQuitMark")}};

// Draws one menu button in its four states. The index is not checked, so i must be 0 to 7. Button
// gets an empty caption because the disc, label and note are placed by hand on top of it.
std::vector<Frame> TopmenuItem(int i) {
  const MenuItem& m = kTopItems[i];
  std::vector<Frame> out;
  // The frame number is used directly as the ButtonState value, so the order of the frames follows
  // that enum.
  for (int s = 0; s < 4; ++s) {
    Frame f{Canvas(304, 86, kKey), kKey};
    ButtonLook look;
    look.face = m.face;
    look.radius = 10;
    Button(f.canvas, 0, 0, 304, 86, static_cast<ButtonState>(s), "", look);
    // The pressed frame moves disc, mark and texts by one pixel right and down together, so they
    // seem to sink with the button.
    const int d = s == kPressed ? 1 : 0;
    // The mark: a white disc with the item's character.
    FillEllipse(f.canvas, 12 + d, 15 + d, 56, 56, s == kDisabled ? Near(226, 226, 230) : kWhite);
    // The mark takes 70 percent of the face colour, so it belongs to the button yet stands out on
    // white: {200, 90, 50} becomes {140, 63, 35}.
    TextStyle mark{34, s == kDisabled ? Near(170, 170, 176) : Near(m.face.r * 7 / 10, m.face.g * 7 / 10, m.face.b * 7 / 10),
                   Face::Gothic, true};
    TextCentred(f.canvas, 12 + d, 15 + d, 56, 56, m.mark, mark);
    TextStyle label{20, s == kDisabled ? Near(236, 236, 240) : kWhite, Face::Gothic, true};
    label.shadow = Near(m.face.r / 3, m.face.g / 3, m.face.b / 3);
    // The disabled frame swaps the tinted shadow for grey, as it does with the other text colours.
    if (s == kDisabled) label.shadow = Near(150, 150, 156);
    Text(f.canvas, 82 + d, 18 + d, m.label, label);
    TextStyle note{12, s == kDisabled ? Near(236, 236, 240) : Near(250, 250, 236)};
    Text(f.canvas, 84 + d, 52 + d, m.note, note);
    out.push_back(std::move(f));
  }
  return out;
}

// The picture list takes functions without parameters, so the index becomes a template argument
// and each button gets a function of its own.
template <int I>
std::vector<Frame> TopItem() {
  return TopmenuItem(I);
}

// ---- Settings -----------------------------------------------------------------------

std::vector<Frame> ConfigWall() {
  std::vector<Frame> out;
  Frame f{Canvas(636, 455, kWhite), -1};
  Canvas& c = f.canvas;
  // The wall comes before the panels because it fills the canvas. The highest caption tab starts
  // at y = 87, well below the heading band that ends at 32.
  Wall(c, "環境設定");
  // One panel per setting, around its row of buttons.
  Panel(c, 44, 96, 264, 60, "ＢＧＭ");
  Panel(c, 64, 180, 224, 60, W("PanelCommentary"));
  Panel(c, 64, 264, 224, 60, W("PanelMessages"));
  Panel(c, 58, 348, 230, 60, W("PanelTempo"));
  Panel(c, 350, 144, 224, 60, W("PanelEffects"));
  Panel(c, 350, 228, 224, 60, W("PanelUmpire"));
  Panel(c, 336, 312, 246, 60, W("PanelSpeed"));
  // The grey strip fills the last 32 rows, as 423 + 32 is the canvas height of 455.
  FillRect(c, 0, 423, 636, 32, Near(219, 219, 219));
  TextStyle note{12, Near(60, 64, 80)};
  Text(c, 350, 100, W("SettingsNote"), note);
  out.push_back(std::move(f));
  return out;
}

// Builds a settings button whose frame numbers mean its own four states, not the ButtonState
// values, so they are translated below.
std::vector<Frame> Choice(int w, const char* label, Rgb face) {
  // Frames 1 not chosen, 2 under the mouse, 3 chosen; frame 0 disabled.
  std::vector<Frame> out;
  for (int s = 0; s < 4; ++s) {
    Frame f{Canvas(w, 32, kKey), kKey};
    ButtonLook look;
    look.face = s == 3 ? face : Rgb{150, 156, 170};
    // Under the mouse the face is averaged with grey 170: {60, 150, 90} gives {115, 160, 130},
    // between the idle grey and the chosen colour. The sums are ints and their halves are at most
    // 212, so the casts lose nothing.
    if (s == 2) look.face = {static_cast<std::uint8_t>((face.r + 170) / 2), static_cast<std::uint8_t>((face.g + 170) / 2),
                             static_cast<std::uint8_t>((face.b + 170) / 2)};
    look.radius = 6;
    // The chosen frame is drawn pressed so that it looks held down; the idle and mouse frames
    // share the normal shape and differ only in face colour.
    Button(f.canvas, 0, 0, w, 32, s == 0 ? kDisabled : (s == 3 ? kPressed : kNormal), label, look);
    out.push_back(std::move(f));
  }
  return out;
}

// ---- Data select ------------------------------------------------------------------------

std::vector<Frame> SaveloadWall() {
  std::vector<Frame> out;
  Frame f{Canvas(536, 357, kWhite), -1};
  Wall(f.canvas, "");
  TextStyle ts{12, Near(70, 80, 110)};
  Text(f.canvas, 12, 300, W("ChooseData"), ts);
  out.push_back(std::move(f));
  return out;
}

// Draws the button for one data slot, orange for saving and blue for loading. The slot counts from
// 0 while the caption counts from 1, and any value other than 0 to 3 is shown as 5.
std::vector<Frame> SlotPicture(int slot, bool save) {
  std::vector<Frame> out;
  const Rgb face = save ? Rgb{200, 110, 60} : Rgb{60, 110, 190};
  for (int s = 0; s < 4; ++s) {
    Frame f{Canvas(160, 128, kKey), kKey};
    ButtonLook look;
    look.face = face;
    look.radius = 8;
    Button(f.canvas, 0, 0, 160, 128, static_cast<ButtonState>(s), "", look);
    TextStyle ts{14, s == 0 ? Near(236, 236, 240) : kWhite, Face::Gothic, true};
    ts.shadow = Near(face.r / 3, face.g / 3, face.b / 3);
    const int d = s == kPressed ? 1 : 0;
    // The std::string around the first choice is needed, since two plain character pointers cannot
    // be added. Slot 2 for loading reads "ロード ", then the SlotData word, then "３".
    TextCentred(f.canvas, d, 6 + d, 160, 20,
                std::string(save ? "セーブ" : "ロード") + " " + W("SlotData") +
                    std::string(slot == 0   ? "１"
                                : slot == 1 ? "２"
                                : slot == 2 ? "３"
                                : slot == 3 ? "４"
                                            : "５"),
                ts);
    // The card's place, sunk into the button.
    FillRect(f.canvas, 7 + d, 32 + d, 146, 89, Near(face.r / 2, face.g / 2, face.b / 2));
    // The light area leaves one pixel of the dark rectangle around it as a sunken edge. Its 144 by
    // 87 pixels are exactly the size of SlotCard, so both sizes must change together.
    FillRect(f.canvas, 8 + d, 33 + d, 144, 87, s == 0 ? Near(214, 214, 220) : Near(236, 240, 246));
    TextStyle empty{12, Near(150, 156, 170)};
    TextCentred(f.canvas, 8 + d, 33 + d, 144, 87, W("SlotEmpty"), empty);
    out.push_back(std::move(f));
  }
  return out;
}

// Holds only the fixed words and rules of a card. Blank space is left in front of the year, month
// and day words and to the right of the two captions.
std::vector<Frame> SlotCard() {
  std::vector<Frame> out;
  Frame f{Canvas(144, 87, kWhite), -1};
  Canvas& c = f.canvas;
  Gradient(c, 0, 0, 144, 87, Ramp({250, 252, 255}, {226, 234, 246}, 5));
  FillRect(c, 0, 0, 144, 18, Near(60, 100, 170));
  TextStyle w{11, kWhite, Face::Gothic, false};
  Text(c, 38, 3, W("CardYear"), w);
  Text(c, 82, 3, "月", w);
  Text(c, 116, 3, "日", w);
  TextStyle k{11, Near(60, 80, 120), Face::Gothic, true};
  Text(c, 6, 22, W("CardSchool"), k);
  Text(c, 6, 42, W("CardDirector"), k);
  // These two thin rules run under the caption rows at y = 22 and y = 42, starting at x = 52 to
  // the right of the captions.
  FillRect(c, 52, 36, 88, 1, Near(190, 200, 220));
  FillRect(c, 52, 56, 88, 1, Near(190, 200, 220));
  FillRect(c, 0, 70, 144, 17, Near(60, 100, 170));
  out.push_back(std::move(f));
  return out;
}

// ---- Data change choice --------------------------------------------------------------------

// The version picture: the game's name over a baseball, above the band
// where the program writes the version line (y 121).
std::vector<Frame> VersionWall() {
  std::vector<Frame> out;
  Frame f{Canvas(252, 140, kWhite), -1};
  Canvas& c = f.canvas;
  // The wall has to precede the frame, because its ground would cover the outline.
  Wall(c, "");
  FrameRect(c, 0, 0, 252, 140, Near(120, 130, 150));
  // The same wall lies under the data-change and tournament-mode choices,
  // whose two wide buttons cover (13, 20)-(239, 52) and (13, 60)-(239, 92):
  // the ball and the title sit inside the first, the rule inside the second,
  // so nothing of them shows in the gap between the buttons.
  FillEllipse(c, 22, 21, 30, 30, Near(150, 150, 160));
  FillEllipse(c, 23, 22, 28, 28, Near(250, 250, 246));
  const std::uint8_t seam = Near(210, 50, 50);
  // The seams bend towards each other because k / 2 is whole-number division, giving 0, 0, 1, 1,
  // 2. The left stitch starts move from x = 29 to 31 and the right ones from 45 to 43.
  for (int k = 0; k < 5; ++k) {
    Line(c, 29 + k / 2, 25 + k * 5, 32 + k / 2, 26 + k * 5, seam);
    Line(c, 45 - k / 2, 25 + k * 5, 42 - k / 2, 26 + k * 5, seam);
  }
  TextStyle title{24, Near(40, 70, 140), Face::Gothic, true};
  title.shadow = Near(170, 180, 200);
  TextCentred(c, 60, 20, 172, 32, "ルーデン２", title);
  FillRect(c, 24, 66, 204, 2, Near(40, 70, 140));
  out.push_back(std::move(f));
  return out;
}

// The start-up splash: a plain wall under the version line and the
// plug-in progress line.
std::vector<Frame> SplashWall() {
  std::vector<Frame> out;
  Frame f{Canvas(400, 300, kWhite), -1};
  Wall(f.canvas, "");
  FrameRect(f.canvas, 0, 0, 400, 300, Near(120, 130, 150));
  out.push_back(std::move(f));
  return out;
}

// The size of 226 by 32 matches the two button areas given in VersionWall, such as (13, 20)-(239,
// 52). Changing it could uncover the ball, title or rule beneath. One look serves for all states,
// so ButtonFrames can make the frames, unlike in Choice.
std::vector<Frame> WideChoice(const char* label, Rgb face) {
  ButtonLook look;
  look.face = face;
  look.radius = 6;
  look.text_size = 14;
  return ButtonFrames(226, 32, label, look);
}

}  // namespace
}  // namespace draw_screens

// Appends to the list and leaves earlier entries in place. Nothing is drawn here: each path is
// only paired with the function that makes its frames.
void AddScreenPictures(std::vector<PictureMaker>& out) {
  auto add = [&out](const char* path, DrawFn fn) { out.push_back({path, fn}); };
  add("topmenu\\Mnw_bg.v12", draw_screens::TopmenuWall);
  add("topmenu\\Mnw_01.v12", draw_screens::TopItem<0>);
  add("topmenu\\Mnw_02.v12", draw_screens::TopItem<1>);
  add("topmenu\\Mnw_03.v12", draw_screens::TopItem<2>);
  add("topmenu\\Mnw_04.v12", draw_screens::TopItem<3>);
  add("topmenu\\Mnw_05.v12", draw_screens::TopItem<4>);
  add("topmenu\\Mnw_06.v12", draw_screens::TopItem<5>);
  add("topmenu\\Mnw_07.v12", draw_screens::TopItem<6>);
  add("topmenu\\Mnw_08.v12", draw_screens::TopItem<7>);
  add("config\\Mk0_wall.v12", draw_screens::ConfigWall);
  // These lambdas capture nothing and fix the width, word and colour of a button. Their W calls
  // run when the picture is drawn, not when it is listed.
  add("config\\Mk0_bt00.v12", [] { return draw_screens::Choice(72, draw_screens::W("On"), {60, 150, 90}); });
  add("config\\Mk0_bt01.v12", [] { return draw_screens::Choice(72, draw_screens::W("Off"), {190, 80, 70}); });
  add("config\\Mk0_bt02.v12", [] { return draw_screens::Choice(72, draw_screens::W("CommentaryOn"), {60, 150, 90}); });
  add("config\\Mk0_bt03.v12", [] { return draw_screens::Choice(72, draw_screens::W("CommentaryOff"), {190, 80, 70}); });
  add("config\\Mk0_bt04.v12", [] { return draw_screens::Choice(72, draw_screens::W("Standard"), {60, 110, 190}); });
  add("config\\Mk0_bt05.v12", [] { return draw_screens::Choice(72, draw_screens::W("DmSynth"), {60, 110, 190}); });
  add("config\\Mk0_bt06.v12", [] { return draw_screens::Choice(48, draw_screens::W("Slow"), {60, 110, 190}); });
  add("config\\Mk0_bt07.v12", [] { return draw_screens::Choice(48, draw_screens::W("Normal"), {60, 110, 190}); });
  add("config\\Mk0_bt08.v12", [] { return draw_screens::Choice(48, draw_screens::W("Fast"), {60, 110, 190}); });
  add("config\\Mk0_bt09.v12", [] { return draw_screens::Choice(48, draw_screens::W("Fastest"), {200, 110, 50}); });
  add("saveload\\MsL_bg.v12", draw_screens::SaveloadWall);
  add("saveload\\Msl_kab2.v12", draw_screens::SlotCard);
  // The digit in the file name is one higher than the slot passed; the Ms_dt names are the save
  // buttons and the Ml_dt names the load buttons.
  add("saveload\\Ms_dt1.v12", [] { return draw_screens::SlotPicture(0, true); });
  add("saveload\\Ms_dt2.v12", [] { return draw_screens::SlotPicture(1, true); });
  add("saveload\\Ms_dt3.v12", [] { return draw_screens::SlotPicture(2, true); });
  add("saveload\\Ms_dt4.v12", [] { return draw_screens::SlotPicture(3, true); });
  add("saveload\\Ms_dt5.v12", [] { return draw_screens::SlotPicture(4, true); });
  add("saveload\\Ml_dt1.v12", [] { return draw_screens::SlotPicture(0, false); });
  add("saveload\\Ml_dt2.v12", [] { return draw_screens::SlotPicture(1, false); });
  add("saveload\\Ml_dt3.v12", [] { return draw_screens::SlotPicture(2, false); });
  add("saveload\\Ml_dt4.v12", [] { return draw_screens::SlotPicture(3, false); });
  add("saveload\\Ml_dt5.v12", [] { return draw_screens::SlotPicture(4, false); });
  add("version\\VER_BG.v12", draw_screens::VersionWall);
  add("version\\splash.v12", draw_screens::SplashWall);
  add("system\\Chgd_sel.v12", [] {
    return draw_screens::WideChoice(draw_screens::W("ChangePlayers"), {60, 110, 190});
  });
  add("system\\Chgm_sel.v12", [] {
    return draw_screens::WideChoice(draw_screens::W("ChangeManagers"), {190, 90, 130});
  });
}

}  // namespace art
