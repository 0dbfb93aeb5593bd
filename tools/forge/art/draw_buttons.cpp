// Buttons: the screens' OK/Cancel/Return set, the menu-bar buttons, the
// frames' system buttons, the scroll arrows, the shortcut icons and the
// mini icons.
#include <string>

#include "tools/forge/art/labels.h"
#include "tools/forge/art/pictures.h"

namespace art {

namespace {

// A word of the buttons and icons, from buttons.lines.
const char* ButtonWord(const char* key) { return art::Label("buttons.lines", key); }

// One shortcut icon: the picture it is stored as, its words and the command it stands for. The
// position of a row in kIcons is the index that IconAt and the list at the end of
// AddButtonPictures use.
struct IconDef {
  const char* path;
  // Kept as a bare pointer and read when the icon is drawn, so the text behind it must live as
  // long as the table. It may hold a line break, written as a backslash and an n, which
  // ShortcutIcon splits on.
  const char* label;
  // Picks the tile's colour in ShortcutIcon; nothing else in the drawing reads it.
  int command;
};

// The ButtonWord calls run when this table is initialised at program start, not when an icon is
// drawn, so buttons.lines is needed even before a picture is asked for. A row added here is not
// drawn until AddButtonPictures also gets a line with its index.
const IconDef kIcons[] = {
    {"icon\\Ic00_01.v12", ButtonWord("IconNextDay"), 140},
    {"icon\\Ic00_02.v12", ButtonWord("IconSchedule"), 1000},
    {"icon\\Ic00_03.v12", ButtonWord("IconPractice"), 1010},
    {"icon\\Ic00_04.v12", ButtonWord("IconCaptain"), 1100},
    {"icon\\Ic00_05.v12", ButtonWord("IconNumbers"), 1020},
    {"icon\\Ic00_06.v12", ButtonWord("IconConvert"), 1030},
    {"icon\\Ic00_07.v12", ButtonWord("IconMeeting"), 1110},
    {"icon\\Ic00_08.v12", ButtonWord("IconScouting"), 1150},
    {"icon\\Ic00_09.v12", ButtonWord("IconLessons"), 1130},
    {"icon\\Ic00_10.v12", ButtonWord("IconDirectorInfo"), 1200},
    {"icon\\Ic00_11.v12", ButtonWord("IconPlayerInfo"), 1210},
    {"icon\\Ic00_12.v12", ButtonWord("IconTeamInfo"), 1220},
    {"icon\\Ic00_13.v12", ButtonWord("IconManagerInfo"), 1230},
    {"icon\\Ic00_14.v12", ButtonWord("IconRivals"), 1240},
    {"icon\\Ic00_15.v12", ButtonWord("IconRecords"), 1250},
    {"icon\\Ic00_17.v12", "セーブ", 1400},
    {"icon\\Ic00_18.v12", "ロード", 1410},
    {"icon\\Ic00_19.v12", ButtonWord("IconSettings"), 1420},
    {"icon\\Ic00_20.v12", ButtonWord("IconQuit"), 1450},
    {"icon\\Ic00_21.v12", "ヘルプ", 1500},
    {"icon\\Ic00_22.v12", ButtonWord("IconVersion"), 1510},
    {"icon\\Ic00_23.v12", ButtonWord("IconGuide"), 1280},
    {"icon\\Ic00_24.v12", ButtonWord("IconTalent"), 1140},
    {"icon\\Ic00_25.v12", ButtonWord("IconHomeVisit"), 1180},
    {"icon\\Ic00_26.v12", "病院", 1170},
    {"icon\\Ic00_27.v12", ButtonWord("IconWalk"), 1190},
    {"icon\\Ic00_28.v12", ButtonWord("IconEquipment"), 1040},
    {"icon\\Ic00_29.v12", "ＯＢ", 1160},
    {"icon\\Ic00_30.v12", ButtonWord("IconSwitch"), 1120},
    {"icon\\Ic00_31.v12", ButtonWord("IconRecruits"), 1270},
    {"icon\\Ic00_32.v12", ButtonWord("IconToTitle"), 1440},
    {"icon\\Ic00_33.v12", ButtonWord("IconNewspaper"), 1260},
    {"icon\\Ic00_34.v12", ButtonWord("IconShortcuts"), 1430},
    {"icon\\Ic00_35.v12", ButtonWord("IconNetRecords"), 1300},
    {"icon\\Ic00_36.v12", ButtonWord("IconSchoolRecords"), 1290},
    {"icon\\Ic02_01.v12", ButtonWord("IconLeaveIt"), 1600},
    {"icon\\Ic02_02.v12", ButtonWord("IconTake"), 1610},
    {"icon\\Ic02_03.v12", "バント", 1620},
    {"icon\\Ic02_04.v12", ButtonWord("IconHitAndRun"), 1630},
    {"icon\\Ic02_05.v12", "バスター", 1640},
    {"icon\\Ic02_06.v12", "スクイズ", 1650},
    {"icon\\Ic02_07.v12", ButtonWord("IconContact"), 1660},
    {"icon\\Ic02_08.v12", ButtonWord("IconPower"), 1670},
    {"icon\\Ic02_09.v12", "右狙い", 1680},
    {"icon\\Ic02_10.v12", ButtonWord("IconSitFastball"), 1690},
    {"icon\\Ic02_11.v12", ButtonWord("IconSitBreaking"), 1700},
    {"icon\\Ic02_15.v12", "代打", 2000},
    {"icon\\Ic02_16.v12", "代走", 2010},
    {"icon\\Ic02_18.v12", "伝令", 152},
    {"icon\\Ic02_19.v12", ButtonWord("IconLeaveIt"), 2100},
    {"icon\\Ic02_20.v12", "ウエスト", 2110},
    {"icon\\Ic02_21.v12", "敬遠", 2120},
    {"icon\\Ic02_22.v12", ButtonWord("IconStealAlert"), 2130},
    {"icon\\Ic02_23.v12", ButtonWord("IconLongHitAlert"), 2140},
    {"icon\\Ic02_24.v12", ButtonWord("IconManyFastballs"), 2150},
    {"icon\\Ic02_25.v12", ButtonWord("IconManyBreaking"), 2160},
    {"icon\\Ic02_26.v12", ButtonWord("IconShiftNormal"), 2220},
    {"icon\\Ic02_27.v12", ButtonWord("IconShiftRight"), 2230},
    {"icon\\Ic02_28.v12", ButtonWord("IconShiftLeft"), 2240},
    {"icon\\Ic02_29.v12", ButtonWord("IconShiftBunt"), 2260},
    {"icon\\Ic02_30.v12", ButtonWord("IconInfieldIn"), 2270},
    {"icon\\Ic02_31.v12", ButtonWord("IconInfieldBack"), 2280},
    {"icon\\Ic02_32.v12", ButtonWord("IconOutfieldIn"), 2300},
    {"icon\\Ic02_33.v12", ButtonWord("IconOutfieldBack"), 2310},
    {"icon\\Ic02_34.v12", ButtonWord("IconPitcherChange"), 2400},
    {"icon\\Ic02_35.v12", ButtonWord("IconFieldingChange"), 2410},
    {"icon\\Ic02_37.v12", ButtonWord("IconLeaveIt"), 1820},
    {"icon\\Ic02_38.v12", ButtonWord("IconStealGo"), 1830},
    {"icon\\Ic02_39.v12", ButtonWord("IconNoSteal"), 1840},
    {"icon\\Ic02_40.v12", ButtonWord("IconLeaveIt"), 1860},
    {"icon\\Ic02_41.v12", ButtonWord("IconStealGo"), 1870},
    {"icon\\Ic02_42.v12", ButtonWord("IconNoSteal"), 1880},
    {"icon\\Ic02_43.v12", ButtonWord("IconLeaveIt"), 1900},
    {"icon\\Ic02_44.v12", ButtonWord("IconStealGo"), 1910},
    {"icon\\Ic02_45.v12", ButtonWord("IconNoSteal"), 1920},
};

// Shortcut icons: a rounded tile in the colour of the command's group with
// its label in one or two lines.
std::vector<Frame> ShortcutIcon(const IconDef& def) {
  // The colour for commands below 1000, which no branch below changes. In the table these are 140,
  // the next day, and 152, the messenger of the match.
  Rgb face{70, 110, 190};
  const int cmd = def.command;
  // The ranges include their lower end and exclude their upper end, and follow on from 1000
  // without gaps. So 1280 gives the information blue and 2100 the first fielding colour, while
  // 2000 and 2010, the pinch hitter and pinch runner, still fall under batting and running. The
  // last branch has no upper end.
  if (cmd >= 1000 && cmd < 1100) face = {60, 140, 90};        // planning
  else if (cmd >= 1100 && cmd < 1200) face = {200, 110, 50};  // director's commands
  else if (cmd >= 1200 && cmd < 1400) face = {60, 110, 190};  // information
  else if (cmd >= 1400 && cmd < 1600) face = {110, 110, 130}; // system
  else if (cmd >= 1600 && cmd < 2100) face = {200, 70, 70};   // batting and running
  else if (cmd >= 2100 && cmd < 2400) face = {50, 120, 170};  // fielding
  else if (cmd >= 2400) face = {140, 90, 170};                 // substitutions
  // Copied to a std::string once, outside the loop, because the search for the break and the
  // cutting below need one.
  std::string label = def.label;
  std::vector<Frame> frames;
  // Frame s shows the button state whose number is s, so the order of the frames follows the
  // numeric values of ButtonState. Reordering that enum would reorder the frames of the icons and
  // small buttons.
  for (int s = 0; s < 4; ++s) {
    // The canvas and the frame are given the same key colour; the two have to agree if one of them
    // changes.
    Frame f{Canvas(48, 48, kKey), kKey};
    ButtonLook look;
    look.face = face;
    look.radius = 7;
    // The plate is drawn with an empty word, because the label may need two lines and a smaller
    // size. The words go on top afterwards, so this call must stay ahead of the text.
    Button(f.canvas, 0, 0, 48, 48, static_cast<ButtonState>(s), "", look);
    // A label of two lines holds its break as the two characters \n, as
    // buttons.lines writes it.
    TextStyle ts{11, s == 0 ? Near(230, 230, 230) : kWhite, Face::Gothic, true};
    // The shadow is the tile's own colour at a third of its strength: a face of 60, 140, 90 gives
    // 20, 46, 30. It therefore follows the command's group without a table of its own.
    ts.shadow = Near(face.r / 3, face.g / 3, face.b / 3);
    // A pressed icon moves its words one pixel right and down, so they sink with the plate.
    const int d = s == kPressed ? 1 : 0;
    std::vector<std::string> lines;
    // This looks for two characters, a backslash and an n, not for a newline. For a label ab\ncd
    // it finds position 2.
    const std::size_t bar = label.find("\\n");
    if (bar == std::string::npos) {
      lines.push_back(label);
    } else {
      // The first line ends just before the backslash, and the second starts two characters on to
      // skip the mark itself: ab\ncd gives ab and cd. Just the first mark is split on; a later one
      // would stay in the second line as text.
      lines.push_back(label.substr(0, bar));
      lines.push_back(label.substr(bar + 2));
    }
    // Both lines share one style, so the size found for the wider line holds for the other too,
    // and it never grows back. It goes from 11 down to 9 at the lowest; a line still wider than 45
    // pixels at 9 is drawn as it is. The limit of 45 leaves three pixels of the 48 free.
    for (const std::string& l : lines) {
      while (ts.size > 9 && TextWidth(l, ts) > 45) --ts.size;
    }
    // Shrunk words lose their bold strokes. This comes after the loop, so the widths were measured
    // in bold.
    if (ts.size < 11) ts.bold = false;
    // Line height is the final size plus two pixels, so it has to be worked out after the
    // shrinking.
    const int lh = ts.size + 2;
    // Centres the block of lines in the tile. Two lines at size 11 are 13 high each, so the block
    // starts at (48 - 26) / 2 = 11 and its second line at 24; a single line starts at (48 - 13) /
    // 2 = 17, rounded down. The cast keeps the sum in signed numbers.
    const int top = (48 - lh * static_cast<int>(lines.size())) / 2;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      // The shift d is added to both x and y, while the box keeps its full width of 48, so the
      // centring itself is the same in every state.
      TextCentred(f.canvas, d, top + static_cast<int>(i) * lh + d, 48, lh, lines[i], ts);
    }
    // The frame is moved into the list to spare a copy of its canvas; f is not used after this.
    frames.push_back(std::move(f));
  }
  return frames;
}

// A picture maker is called without arguments, so the icon's index is made part of the type: each
// index gives a plain function of its own that can be stored in the list.
template <int I>
std::vector<Frame> IconAt() {
  return ShortcutIcon(kIcons[I]);
}

// Frame system buttons: a small square with a symbol.
enum class Sym { Close, Maximise, Restore, Minimise, Help, Up, Down, Left, Right };

// Draws one symbol in ink over a plate that is already there, measured from the middle of the
// canvas and moved by d both ways. On a 16 x 14 button the middle is 8, 7. The switch has no
// default, so a new Sym without a case here would leave its button blank.
void Symbol(Canvas& c, Sym s, std::uint8_t ink, int d) {
  const int w = c.w, h = c.h;
  const double cx = w / 2.0 + d, cy = h / 2.0 + d;
  switch (s) {
    case Sym::Close:
      // Two strokes crossing at the middle. On a 16 x 14 button the first runs from 4.5, 3.5 to
      // 11.5, 10.5.
      ThickLine(c, cx - 3.5, cy - 3.5, cx + 3.5, cy + 3.5, 1.8, ink);
      ThickLine(c, cx + 3.5, cy - 3.5, cx - 3.5, cy + 3.5, 1.8, ink);
      break;
    case Sym::Maximise:
      // A window's outline, 9 x 8, starting at 4, 3 on a 16 x 14 button. The filled row right
      // below its top edge makes that edge two pixels thick, like a title bar.
      FrameRect(c, static_cast<int>(cx) - 4, static_cast<int>(cy) - 4, 9, 8, ink);
      FillRect(c, static_cast<int>(cx) - 4, static_cast<int>(cy) - 3, 9, 1, ink);
      break;
    case Sym::Restore:
      // Two 7 x 6 outlines, the second three pixels further left and three lower, so that they
      // overlap like two windows.
      FrameRect(c, static_cast<int>(cx) - 2, static_cast<int>(cy) - 5, 7, 6, ink);
      FrameRect(c, static_cast<int>(cx) - 5, static_cast<int>(cy) - 2, 7, 6, ink);
      break;
    case Sym::Minimise:
      // A bar two pixels high below the middle: on a 16 x 14 button it covers rows 9 and 10.
      FillRect(c, static_cast<int>(cx) - 4, static_cast<int>(cy) + 2, 8, 2, ink);
      break;
    case Sym::Help: {
      // The question mark is text, so it is centred in the whole canvas, and d moves that box
      // instead of cx and cy.
      TextStyle ts{11, ink, Face::Gothic, true};
      TextCentred(c, d, d, w, h, "?", ts);
      break;
    }
    // The arrows are triangles with a base 8 pixels long and a height of 5. On a 16 x 16 button
    // this one has its base from 4, 10 to 12, 10 and its tip at 8, 5; the three others are the
    // same shape turned.
    case Sym::Up: FillPolygon(c, {{cx - 4, cy + 2}, {cx + 4, cy + 2}, {cx, cy - 3}}, ink); break;
    case Sym::Down: FillPolygon(c, {{cx - 4, cy - 2}, {cx + 4, cy - 2}, {cx, cy + 3}}, ink); break;
    case Sym::Left: FillPolygon(c, {{cx + 2, cy - 4}, {cx + 2, cy + 4}, {cx - 3, cy}}, ink); break;
    case Sym::Right: FillPolygon(c, {{cx - 2, cy - 4}, {cx - 2, cy + 4}, {cx + 3, cy}}, ink); break;
  }
}

// Makes the four state frames of a symbol button the way ShortcutIcon does, with the same
// numbering of states and the same pressed shift, but lets Symbol draw the content.
std::vector<Frame> SmallButton(int w, int h, Sym s, Rgb face) {
  std::vector<Frame> frames;
  for (int st = 0; st < 4; ++st) {
    Frame f{Canvas(w, h, kKey), kKey};
    ButtonLook look;
    look.face = face;
    look.radius = 3;
    // The plate goes first with no word; drawn after the symbol, it would cover it.
    Button(f.canvas, 0, 0, w, h, static_cast<ButtonState>(st), "", look);
    // State 0 gets a duller ink than the other three, and the pressed state hands Symbol a shift
    // of one pixel.
    Symbol(f.canvas, s, st == 0 ? Near(220, 220, 224) : kWhite, st == kPressed ? 1 : 0);
    frames.push_back(std::move(f));
  }
  return frames;
}

// The dialog buttons share one size and differ in word and colour. The corner radius is left at
// ButtonLook's own value, and the word is handed to ButtonFrames, so nothing here checks its
// width.
std::vector<Frame> WideButton(const char* label, Rgb face) {
  ButtonLook look;
  look.face = face;
  return ButtonFrames(64, 24, label, look);
}

// Menu-bar buttons share one dark blue and a radius of 4, so the word alone tells them apart.
std::vector<Frame> MenuButton(const char* label) {
  ButtonLook look;
  look.face = {52, 72, 120};
  look.radius = 4;
  return ButtonFrames(72, 20, label, look);
}

// Mini icons: 16 x 16 marks used in menus and the match screen. Frame
// 34 + s is the batting sign s of the batter panel (0 leave it, 1 take,
// 2 bunt, 3 hit and run, 4 slash, 5 squeeze, 6 aim right, 7 contact swing,
// 8 power swing, 9 sit on the fastball, 10 sit on the breaking ball);
// frame 52 + d the fielding order d of the pitcher panel (0 none, shown as
// nothing, 1 pitch-out, 2 intentional walk, 3 long-hit alert, 4 steal
// alert, 5 many fastballs, 6 many breaking balls).
const char* MiniMark(int n) {
  // Filled on the first call and kept from then on. The position in the table is the frame number,
  // so a mark inserted in the middle would move the batting signs at 34 and the fielding orders at
  // 52 away from their places. Some marks stand twice on purpose of that numbering: the fastball
  // is frame 43 as a batting sign (34 + 9) and frame 57 as a fielding order (52 + 5).
  static const char* const kMiniMarks[64] = {"日",
                                             ButtonWord("MarkYo"),
                                             ButtonWord("MarkRen"),
                                             ButtonWord("MarkSe"),
                                             ButtonWord("MarkTen"),
                                             ButtonWord("MarkKou"),
                                             ButtonWord("MarkShu"),
                                             ButtonWord("MarkKo"),
                                             "投",
                                             ButtonWord("MarkKun"),
                                             ButtonWord("MarkHatsu"),
                                             ButtonWord("MarkChou"),
                                             "Ｏ",
                                             ButtonWord("MarkByou"),
                                             ButtonWord("MarkKa"),
                                             ButtonWord("MarkSan"),
                                             ButtonWord("MarkKan"),
                                             ButtonWord("MarkSen"),
                                             ButtonWord("MarkChi"),
                                             ButtonWord("MarkMa"),
                                             ButtonWord("MarkTa"),
                                             ButtonWord("MarkKan2"),
                                             ButtonWord("MarkKou2"),
                                             ButtonWord("MarkNai"),
                                             ButtonWord("MarkNe"),
                                             ButtonWord("MarkShin"),
                                             ButtonWord("MarkGa"),
                                             ButtonWord("MarkHo"),
                                             ButtonWord("MarkYomi"),
                                             ButtonWord("MarkSetsu"),
                                             ButtonWord("MarkTan"),
                                             ButtonWord("MarkShuu"),
                                             ButtonWord("MarkDai"),
                                             ButtonWord("MarkJo"),
                                             ButtonWord("MarkNin"),
                                             ButtonWord("MarkTai"),
                                             ButtonWord("MarkBa"),
                                             ButtonWord("MarkE"),
                                             "ス",
                                             ButtonWord("MarkKu"),
                                             "右",
                                             ButtonWord("MarkMi"),
                                             "一",
                                             "直",
                                             ButtonWord("MarkHen"),
                                             ButtonWord("MarkHan"),
                                             "走",
                                             ButtonWord("MarkTou"),
                                             ButtonWord("MarkShi"),
                                             ButtonWord("MarkDai2"),
                                             ButtonWord("MarkDen"),
                                             ButtonWord("MarkShu2"),
                                             "",
                                             ButtonWord("MarkGai"),
                                             ButtonWord("MarkKei"),
                                             ButtonWord("MarkChou2"),
                                             ButtonWord("MarkTou"),
                                             "直",
                                             ButtonWord("MarkHen"),
                                             ButtonWord("MarkShi2"),
                                             ButtonWord("MarkZen"),
                                             ButtonWord("MarkGo"),
                                             ButtonWord("MarkKou3"),
                                             ButtonWord("MarkRei")};
  // There is no range check, so n must be from 0 to 63. MiniIcons keeps to that by asking for 64
  // frames, and MiniIconMark tests the number first.
  return kMiniMarks[n];
}

// Draws the tiles from the same table that MiniIconMark reads, so the mark given as text and the
// mark in the picture cannot differ.
std::vector<Frame> MiniIcons() {
  return Frames(64, 16, 16, [&](Canvas& c, int n) {
    // The colours outside the fielding orders just go round in fours by frame number and carry no
    // meaning of a group: frame 38, the batting sign 4, has 38 % 4 = 2 and is green, its neighbour
    // 39 red.
    const Rgb cols[4] = {{60, 110, 190}, {200, 110, 50}, {60, 140, 90}, {200, 70, 70}};
    // The fielding orders, frames 52 to 58, share one blue, the same as the fielding group of the
    // shortcut icons. Frame 59 goes back to the round of four.
    const Rgb f = n >= 52 && n <= 58 ? Rgb{50, 120, 170} : cols[n % 4];
    // Leaves before the tile is drawn; otherwise an empty blue square would stand for no order.
    if (n == 52) return;  // no order: nothing shown
    // A full tile at half strength, then a smaller one in the full colour on top, leaves a dark
    // rim one pixel wide. For the fielding blue the rim is 25, 60, 85.
    FillRoundRect(c, 0, 0, 16, 16, 3, Near(f.r / 2, f.g / 2, f.b / 2));
    FillRoundRect(c, 1, 1, 14, 14, 2, Near(f.r, f.g, f.b));
    TextStyle ts{12, kWhite, Face::Gothic, false};
    TextCentred(c, 0, 0, 16, 16, MiniMark(n), ts);
  });
}

}  // namespace

// The way to a mark from outside. A number below 0 or above 63 gives an empty text instead of
// reading past the table, so a caller need not test it. The bound has to change together with the
// table and the frame count in MiniIcons.
const char* MiniIconMark(int frame) { return frame >= 0 && frame < 64 ? MiniMark(frame) : ""; }

// Appends the path and the maker of each picture here to the caller's list, without clearing what
// is already there. Nothing is drawn yet: the words inside the lambdas are looked up when a maker
// runs, whereas those of kIcons were read at program start.
void AddButtonPictures(std::vector<PictureMaker>& out) {
  // Shortens the lines below. The lambdas passed to it capture nothing, so each has its word, size
  // and colour written in itself.
  auto add = [&out](const char* path, DrawFn fn) { out.push_back({path, fn}); };
  add("btn\\btn_ok.v12", [] { return WideButton("ＯＫ", {60, 140, 90}); });
  add("btn\\btn_cancel.v12", [] { return WideButton("キャンセル", {190, 80, 70}); });
  // The step or page back, beside 次へ; 戻る is the return button.
  add("btn\\btn_back.v12", [] { return WideButton(ButtonWord("BackStep"), {110, 110, 130}); });
  add("btn\\btn_return.v12", [] { return WideButton(ButtonWord("Return"), {70, 110, 190}); });
  add("btn\\btn_close.v12", [] { return WideButton("閉じる", {110, 110, 130}); });
  add("btn\\btn_next.v12", [] { return WideButton("次へ", {70, 110, 190}); });
  add("btn\\btn_reset.v12", [] { return WideButton(ButtonWord("Reset"), {200, 140, 40}); });
  add("btn\\btn_html.v12", [] { return WideButton(ButtonWord("HtmlOut"), {70, 110, 190}); });
  add("menu\\menu_nittei.v12", [] { return MenuButton(ButtonWord("MenuSchedule")); });
  add("menu\\menu_teamkeikaku.v12", [] { return MenuButton(ButtonWord("MenuTeamPlan")); });
  add("menu\\menu_kantoku.v12", [] { return MenuButton(ButtonWord("MenuDirector")); });
  add("menu\\menu_jouhou.v12", [] { return MenuButton(ButtonWord("MenuInfo")); });
  add("menu\\menu_window.v12", [] { return MenuButton(ButtonWord("MenuWindow")); });
  add("menu\\menu_system.v12", [] { return MenuButton(ButtonWord("MenuSystem")); });
  add("menu\\menu_help.v12", [] { return MenuButton("ヘルプ"); });
  add("menu\\menu_dageki.v12", [] { return MenuButton("打撃"); });
  add("menu\\menu_sourui.v12", [] { return MenuButton("走塁"); });
  add("menu\\menu_koutai.v12", [] { return MenuButton(ButtonWord("MenuSubstitute")); });
  add("menu\\menu_denrei.v12", [] { return MenuButton("伝令"); });
  add("menu\\menu_toukyuu.v12", [] { return MenuButton("投球"); });
  add("menu\\menu_syubi.v12", [] { return MenuButton("守備"); });
  // The frame buttons are 16 x 14 and the scroll arrows below are 16 x 16; Symbol takes its middle
  // from the canvas, so the same drawing serves both.
  add("system\\sysbtn_close.v12", [] { return SmallButton(16, 14, Sym::Close, {190, 70, 60}); });
  add("system\\sysbtn_maximize.v12", [] { return SmallButton(16, 14, Sym::Maximise, {70, 100, 170}); });
  add("system\\sysbtn_restore.v12", [] { return SmallButton(16, 14, Sym::Restore, {70, 100, 170}); });
  add("system\\sysbtn_minimize.v12", [] { return SmallButton(16, 14, Sym::Minimise, {70, 100, 170}); });
  add("system\\sysbtn_help.v12", [] { return SmallButton(16, 14, Sym::Help, {70, 100, 170}); });
  add("system\\scrl_up.v12", [] { return SmallButton(16, 16, Sym::Up, {100, 110, 140}); });
  add("system\\scrl_dwn.v12", [] { return SmallButton(16, 16, Sym::Down, {100, 110, 140}); });
  add("system\\scrl_lft.v12", [] { return SmallButton(16, 16, Sym::Left, {100, 110, 140}); });
  add("system\\scrl_rig.v12", [] { return SmallButton(16, 16, Sym::Right, {100, 110, 140}); });
  add("icon\\IC_MINI_00.V12", [] { return MiniIcons(); });
  // The index is a template argument and must be a constant, which is why these lines are written
  // out and not looped. The two numbers on a line have to match, or one icon's picture would be
  // stored under another's path.
  out.push_back({kIcons[0].path, IconAt<0>});
  out.push_back({kIcons[1].path, IconAt<1>});
  out.push_back({kIcons[2].path, IconAt<2>});
  out.push_back({kIcons[3].path, IconAt<3>});
  out.push_back({kIcons[4].path, IconAt<4>});
  out.push_back({kIcons[5].path, IconAt<5>});
  out.push_back({kIcons[6].path, IconAt<6>});
  out.push_back({kIcons[7].path, IconAt<7>});
  out.push_back({kIcons[8].path, IconAt<8>});
  out.push_back({kIcons[9].path, IconAt<9>});
  out.push_back({kIcons[10].path, IconAt<10>});
  out.push_back({kIcons[11].path, IconAt<11>});
  out.push_back({kIcons[12].path, IconAt<12>});
  out.push_back({kIcons[13].path, IconAt<13>});
  out.push_back({kIcons[14].path, IconAt<14>});
  // From here the index and the number in the file name drift apart: the table goes from Ic00_15
  // to Ic00_17, so row 15 is Ic00_17.
  out.push_back({kIcons[15].path, IconAt<15>});
  out.push_back({kIcons[16].path, IconAt<16>});
  out.push_back({kIcons[17].path, IconAt<17>});
  out.push_back({kIcons[18].path, IconAt<18>});
  out.push_back({kIcons[19].path, IconAt<19>});
  out.push_back({kIcons[20].path, IconAt<20>});
  out.push_back({kIcons[21].path, IconAt<21>});
  out.push_back({kIcons[22].path, IconAt<22>});
  out.push_back({kIcons[23].path, IconAt<23>});
  out.push_back({kIcons[24].path, IconAt<24>});
  out.push_back({kIcons[25].path, IconAt<25>});
  out.push_back({kIcons[26].path, IconAt<26>});
  out.push_back({kIcons[27].path, IconAt<27>});
  out.push_back({kIcons[28].path, IconAt<28>});
  out.push_back({kIcons[29].path, IconAt<29>});
  out.push_back({kIcons[30].path, IconAt<30>});
  out.push_back({kIcons[31].path, IconAt<31>});
  out.push_back({kIcons[32].path, IconAt<32>});
  out.push_back({kIcons[33].path, IconAt<33>});
  out.push_back({kIcons[34].path, IconAt<34>});
  // Row 35 is the first of the match icons, Ic02_01; the 35 rows before it are the Ic00 ones.
  out.push_back({kIcons[35].path, IconAt<35>});
  out.push_back({kIcons[36].path, IconAt<36>});
  out.push_back({kIcons[37].path, IconAt<37>});
  out.push_back({kIcons[38].path, IconAt<38>});
  out.push_back({kIcons[39].path, IconAt<39>});
  out.push_back({kIcons[40].path, IconAt<40>});
  out.push_back({kIcons[41].path, IconAt<41>});
  out.push_back({kIcons[42].path, IconAt<42>});
  out.push_back({kIcons[43].path, IconAt<43>});
  out.push_back({kIcons[44].path, IconAt<44>});
  out.push_back({kIcons[45].path, IconAt<45>});
  out.push_back({kIcons[46].path, IconAt<46>});
  out.push_back({kIcons[47].path, IconAt<47>});
  out.push_back({kIcons[48].path, IconAt<48>});
  out.push_back({kIcons[49].path, IconAt<49>});
  out.push_back({kIcons[50].path, IconAt<50>});
  out.push_back({kIcons[51].path, IconAt<51>});
  out.push_back({kIcons[52].path, IconAt<52>});
  out.push_back({kIcons[53].path, IconAt<53>});
  out.push_back({kIcons[54].path, IconAt<54>});
  out.push_back({kIcons[55].path, IconAt<55>});
  out.push_back({kIcons[56].path, IconAt<56>});
  out.push_back({kIcons[57].path, IconAt<57>});
  out.push_back({kIcons[58].path, IconAt<58>});
  out.push_back({kIcons[59].path, IconAt<59>});
  out.push_back({kIcons[60].path, IconAt<60>});
  out.push_back({kIcons[61].path, IconAt<61>});
  out.push_back({kIcons[62].path, IconAt<62>});
  out.push_back({kIcons[63].path, IconAt<63>});
  out.push_back({kIcons[64].path, IconAt<64>});
  out.push_back({kIcons[65].path, IconAt<65>});
  // Rows 66 to 74 are three sets of the same three words for running. Their commands differ, but
  // lie in one colour range, so the three sets come out as equal pictures under different paths.
  out.push_back({kIcons[66].path, IconAt<66>});
  out.push_back({kIcons[67].path, IconAt<67>});
  out.push_back({kIcons[68].path, IconAt<68>});
  out.push_back({kIcons[69].path, IconAt<69>});
  out.push_back({kIcons[70].path, IconAt<70>});
  out.push_back({kIcons[71].path, IconAt<71>});
  out.push_back({kIcons[72].path, IconAt<72>});
  out.push_back({kIcons[73].path, IconAt<73>});
  // Row 74 is the last of the 75 in kIcons.
  out.push_back({kIcons[74].path, IconAt<74>});
}

}  // namespace art
