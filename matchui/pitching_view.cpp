// The pitching view's layers: panels, figures, the ball, the call and the
// lineup board, drawn from the match state into the back buffer.
#include "matchui/pitching_view.h"

#include <algorithm>
#include <cstring>

#include "data/effective_ability.h"
#include "data/menu_commands.h"
#include "data/person.h"
#include "match/flow/match_screen.h"
#include "matchui/match_session.h"
#include "matchui/scoreboard.h"
#include "media/blit.h"
#include "media/scaled.h"
#include "media/text_draw.h"
#include "media/util.h"
#include "platform/cp932.h"
#include "platform/win_user.h"

namespace {

// Draws the pitching view in layers onto page 0 of the surface, from the match state, which it
// does not change. A layer wraps the surface in a Canvas and picks its pictures from art_, the
// fixed set by looked-up index and the team sets by the constants below. The free Siai_ functions
// turn statistics and settings into frames and positions for the panels. Later layers paint over
// earlier ones, so Background has to come first. The renderer's own blink counter advances in
// CountPanel, once per call.
constexpr int kPitchingViewShadowKey = 82;
constexpr int kPitchingViewInk = 245;
constexpr int kSwitchForm = 3;

// The fixed set's pictures by name, looked up once.
int PitchingViewFixed(std::string_view name) {
  // A name the set does not have becomes index 0, so art_.fixed is never indexed with a negative
  // number; the set's first picture is drawn instead.
  const int i = Siai_FixedIndex(name);
  return i < 0 ? 0 : i;
}
// These indices are computed during static initialization. Siai_FixedIndex must therefore work
// before main starts and not rely on objects that another source file constructs later.
const int kPitchingViewBall = PitchingViewFixed("siai\\t_ball.v12");
const int kMessages = PitchingViewFixed("siai\\mess.v12");
constexpr int kOpponentChangingCaption = 14;
const int kDigits = PitchingViewFixed("siai\\td_fnt00.v12");
const int kPitcherFrame = PitchingViewFixed("siai\\td_frm_p.v12");
const int kBatterFrame = PitchingViewFixed("siai\\td_frm_b.v12");
const int kMeter = PitchingViewFixed("siai\\td_mater.v12");
const int kWind = PitchingViewFixed("siai\\td_wind.v12");
const int kNumberPlate = PitchingViewFixed("siai\\td_nmbr.v12");
const int kGradePlate = PitchingViewFixed("siai\\Td_nplt.v12");
const int kLamps = PitchingViewFixed("siai\\Td_bcnt.v12");
const int kTimerBase = PitchingViewFixed("siai\\timer_base.v12 ");
const int kTimerGauge = PitchingViewFixed("siai\\timer_gauge.v12 ");
const int kInningBase = PitchingViewFixed("siai\\t_base.v12");
const int kTopBottom = PitchingViewFixed("siai\\ini_kai.v12");
const int kInningDigits = PitchingViewFixed("siai\\ining.v12");
const int kScoreDigits = PitchingViewFixed("siai\\cunt_num.v12");
const int kCondition = PitchingViewFixed("pvlist\\tych.v12");
const int kSignIcons = PitchingViewFixed("icon\\ic_mini_00.v12");
const int kOrderNumbers = PitchingViewFixed("pvlist\\nm_nmb3.v12");
const int kPitchNames = PitchingViewFixed("siai\\kyusyu.v12");
const int kSpeedDigits = PitchingViewFixed("siai\\pcfnt_nm.v12");
const int kSpeedUnit = PitchingViewFixed("siai\\pcfnt_km.v12");
const int kPitchingViewCalls = PitchingViewFixed("siai\\mess.v12");
const int kBalloon = PitchingViewFixed("siai\\hatena.v12");
const int kDizzy = PitchingViewFixed("siai\\hiyoko.v12");
const int kSweat = PitchingViewFixed("siai\\ase.v12");
const int kFlames = PitchingViewFixed("siai\\ikn.v12");
const int kAura = PitchingViewFixed("siai\\idn.v12");
const int kBoard = PitchingViewFixed("siai\\Tm_boad.v12");
const int kBoardMarker = PitchingViewFixed("siai\\Tm_pts.v12");
const int kPositionDigits = PitchingViewFixed("siai\\tm_kazuab.v12");
const int kOverlayForm0 = PitchingViewFixed("siai\\BTS01_01R.v12");  // then L; forms 1, 2 follow
// The overlays from here on are also used as pairs: adding the side, 0 or 1, must lead from the
// right-handed picture to the left-handed one directly after it in the fixed set.
const int kOverlayWalk = PitchingViewFixed("siai\\BTS01_04R.v12");
const int kOverlayBunt = PitchingViewFixed("siai\\BTS01_05R.v12");
const int kOverlayHit = PitchingViewFixed("siai\\BTS01_09R.v12");
const int kOverlayPulled = PitchingViewFixed("siai\\BTS01_08R.v12");
const int kOverlaySwing = PitchingViewFixed("siai\\BTS01_10R.v12");

// The batting team set: runners, then the right and left batter pictures.
constexpr int kRun1 = 0, kRun1Dash = 3;
// Each constant is the right-handed picture of a pair, and adding 1 gives the left-handed one.
// kSwingBody starts three such pairs, for forms 0, 1 and 2, so it covers 16 to 21.
constexpr int kWalkBody = 6, kBuntBody = 8, kSetBody = 10, kPulledBody = 12, kHitBody = 14, kSwingBody = 16;
// The fielding team set: the three depth markers, then pit05 .. pit13.
int PitcherSetPicture(int number, int side) { return 3 + 2 * (number - 5) + side; }

// Batter rows (picture frames, one entry per drawn frame, ended by -1).
constexpr std::int8_t kSetRowForms013[] = {0, 1, 1, -1};
constexpr std::int8_t kSetRowForm2[] = {0, 1, 2, -1};
// A stance row goes on where the set row of its form stops: forms 0, 1 and 3 end their set at
// frame 1 and start here at 2, form 2 ends at 2 and starts at 3. Change the two together or the
// figure jumps.
constexpr std::int8_t kStanceRowForms03[] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, -1};
// A repeated entry holds a pose for that many steps. Form 1 holds frame 8 for three steps and 9
// for two; form 2 holds 5 for two and 6 for three.
constexpr std::int8_t kStanceRowForm1[] = {2, 3, 4, 5, 6, 7, 8, 8, 8, 9, 9, 10, 11, 12, 13, 14, 15, 16, 17, -1};
constexpr std::int8_t kStanceRowForm2[] = {3, 4, 5, 5, 6, 6, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, -1};
constexpr std::int8_t kBuntRow[] = {0, 1, 2, 2, 2, 3, 4, 5, 6, 6, -1};
// The first pose is held for six steps before the bat moves.
constexpr std::int8_t kSqueezeRow[] = {0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, -1};
constexpr std::int8_t kPulledBackRow[] = {0, 1, 2, 3, 4, 5, -1};
constexpr std::int8_t kHitByPitchRow[] = {0, 1, 2,  3,  4,  4,  4,  5,  5,  6,  6,  7,  7,  8,  8,
                                          9, 9, 10, 10, 11, 11, 12, 12, 12, 12, 12, 12, 12, 12, -1};

// The entry at `index` of a row, its last entry past the end.
int RowFrame(const std::int8_t* row, int index) {
  // The loop looks at the following entry before it steps, so it never lands on the -1. In
  // kBuntRow index 3 gives 2 and index 50 gives the last frame, 6. A row needs at least one entry
  // before its end mark.
  int i = 0;
  while (i < index && row[i + 1] != -1) ++i;
  return row[i];
}
const std::int8_t* SetRow(int form) { return form == 2 ? kSetRowForm2 : kSetRowForms013; }
const std::int8_t* StanceRow(int form) {
  // Form 3, kSwitchForm, shares the row of form 0.
  if (form == 1) return kStanceRowForm1;
  if (form == 2) return kStanceRowForm2;
  return kStanceRowForms03;
}

// The sign marks by the index of the checked menu item: the batting menu
// runs leave it, take, bunt, hit and run, slash, squeeze, contact, power,
// to right, fastball, breaking ball, while the marks have aim right before
// the two swings; the pitching menu has the steal alert before the
// long-hit alert, the marks the other way round.
constexpr int kOffenceIcon[11] = {0, 1, 2, 3, 4, 5, 7, 8, 6, 9, 10};
constexpr int kDefenceIcon[7] = {0, 1, 2, 4, 3, 5, 6};
// Menu item 8 therefore has mark 6 and frame 40, while items 6 and 7 have frames 41 and 42.
constexpr int kOffenceIconFirst = 34;
// Items 3 and 4 of the pitching menu come out as frames 56 and 55.
constexpr int kDefenceIconFirst = 52;

// A short-lived drawing helper that each layer builds on the stack. Its picture calls skip a frame
// the picture does not have, so layers can pass computed frames, such as a uniform number times
// the frames per number, without checking them first.
class Canvas {
 public:
  explicit Canvas(DibSurface& s) : view_(Dib_GetPageView(s, 0)) {}
  // False when the surface has no pixels. Layers test it before they draw, since Put writes
  // straight through the pointer.
  bool ok() const { return view_.pixels != nullptr; }

  static bool Has(const Picture& p, int frame) { return frame >= 0 && frame < static_cast<int>(Pict_FrameCount(p)); }
  void Draw(const Picture& p, int x, int y, int frame) {
    if (Has(p, frame)) Pict_DrawClipped(p, &view_, &view_, x, y, static_cast<std::uint16_t>(frame));
  }
  void Shadowed(const Picture& p, int x, int y, int frame) {
    if (Has(p, frame))
      Pict_DrawShadowed(kPitchingViewShadowKey, p, &view_, &view_, x, y, static_cast<std::uint16_t>(frame));
  }
  void Mesh(const Picture& p, int x, int y, int frame) {
    if (Has(p, frame)) Pict_DrawMesh(p, &view_, &view_, x, y, static_cast<std::uint16_t>(frame));
  }
  void Scaled(const Picture& p, float scale, int x, int y, int frame) {
    if (Has(p, frame)) Pict_DrawScaled(scale, p, &view_, x, y, static_cast<std::uint16_t>(frame));
  }
  void Put(int x, int y, int colour) {
    // Clipping is done per pixel, so Fill and Bitmap may be given areas that stick out of the
    // view.
    if (x < 0 || y < 0 || x >= view_.width || y >= view_.height) return;
    view_.pixels[static_cast<std::ptrdiff_t>(y) * view_.stride + x] = static_cast<std::uint8_t>(colour);
  }
  void Fill(int x, int y, int w, int h, int colour) {
    for (int r = 0; r < h; ++r)
      for (int c = 0; c < w; ++c) Put(x + c, y + r, colour);
  }
  // The pixels of a w x h bitmap equal to `ink` (any non-zero with -1) as
  // `colour`, from bitmap column `from`, optionally with a colour-0 shadow
  // one pixel right and down.
  void Bitmap(const std::uint8_t* bits, int w, int h, int from, int x, int y, int ink, int colour, bool shadow) {
    // The whole shadow is laid in pass 0 before any ink in pass 1. In a single pass the shadow of
    // one pixel would overwrite the ink of its neighbour.
    for (int pass = shadow ? 0 : 1; pass < 2; ++pass)
      for (int r = 0; r < h; ++r)
        for (int c = from; c < w; ++c) {
          const std::uint8_t v = bits[r * w + c];
          // Zero is the background of the bitmap and is skipped whatever `ink` is.
          if (v == 0 || (ink >= 0 && v != ink)) continue;
          if (pass == 0)
            Put(x + c - from + 1, y + r + 1, 0);
          else
            Put(x + c - from, y + r, colour);
        }
  }
  ImageView& view() { return view_; }

 private:
  ImageView view_;
};

const PlayerRecord* PlayerOf(const MatchContext& m, int side, int player) {
  const PlayerRecord* players = m.side[side].players;
  // Covers a side without players and an index outside the team; callers then leave out what
  // depends on the record.
  if (players == nullptr || player < 0 || player >= TEAM_PLAYERS) return nullptr;
  return &players[player];
}

bool Human(const MatchContext& m, int side) { return Match_UserSide(m, side); }

// Menu commands of one group lie 10 apart, so the item with id first + 20 is index 2. The first
// checked item wins, and with none checked the result is 0, the same as the group's first item.
int CheckedFrom(const MatchContext& m, int first, int count) {
  for (int k = 0; k < count; ++k)
    if (m.services.menu->IsChecked(first + 10 * k)) return k;
  return 0;
}

// Up to three right-aligned digits from x positions (hundreds, tens,
// units); leading places only when the value reaches them.
void SmallNumber(Canvas& c, const Picture& digits, int value, const int (&x)[3], int y) {
  // 1200 is shown as 999, 105 as three digits with its zero, and 7 as the units digit alone.
  value = std::clamp(value, 0, 999);
  if (value >= 100) c.Draw(digits, x[0], y, value / 100);
  if (value > 9) c.Draw(digits, x[1], y, value / 10 % 10);
  c.Draw(digits, x[2], y, value % 10);
}

}  // namespace

// --- Values of the panels -------------------------------------------------------------------

int Siai_OffenceSignFrame(int item) { return kOffenceIconFirst + kOffenceIcon[std::clamp(item, 0, 10)]; }

int Siai_DefenceSignFrame(int item) { return kDefenceIconFirst + kDefenceIcon[std::clamp(item, 0, 6)]; }

// Earned runs per 27 outs, in hundredths as Siai_EraGlyphs reads them: 5 runs in 45 outs give 300,
// shown as 3.00.
std::int32_t Siai_PanelEra(std::int32_t earnedRuns, std::int32_t outs) {
  // Without an out there is nothing to divide by. With runs allowed the value is 99999, which
  // Siai_EraGlyphs shows as 999.9.
  if (outs <= 0) return earnedRuns > 0 ? 99999 : 0;
  const std::int32_t r =
      Calc_Ratio(static_cast<std::uint32_t>(earnedRuns * 27), static_cast<std::uint32_t>(outs), 2, 1);
  // Only the low 16 bits are kept, so a computed value is at most 65535; 99999 comes from the case
  // without outs alone.
  return static_cast<std::uint16_t>(r);
}

// In thousandths, as Siai_AverageGlyphs expects: 1 hit in 4 at-bats gives 250, and no at-bats
// gives 0.
std::int32_t Siai_PanelAverage(std::int32_t hits, std::int32_t atBats) {
  if (atBats <= 0) return 0;
  return Calc_Ratio(static_cast<std::uint32_t>(hits), static_cast<std::uint32_t>(atBats), 3, 1);
}

int Siai_TimerSegments(int pauseSetting, int framesSincePitch) {
  static constexpr int kT[3] = {86, 43, 21};
  const int s = std::clamp(pauseSetting, 0, 2);
  const int left = kT[s] - framesSincePitch;
  // Setting 2 loses one segment per frame, the other two lose one every two frames, rounded up.
  // The gauge thus starts at 43, 22 or 21 segments, and setting 0 has 38 left after 10 frames.
  // Once the time is over the value turns negative and the clamp makes it 0.
  const int n = s == 2 ? 21 - framesSincePitch : (left + 1) / 2;
  return std::clamp(n, 0, 43);
}

// Frame 0 is the highest grade and 6 the lowest: a running value of 12 gives 2, and 0 gives 6.
int Siai_SpeedGradeFrame(int running) {
  if (running >= 15) return 0;
  if (running >= 13) return 1;
  if (running >= 10) return 2;
  if (running >= 6) return 3;
  if (running >= 3) return 4;
  if (running >= 1) return 5;
  return 6;
}

// The panel goes to the side away from the batter: a right-handed figure stands near x 33 and has
// its panel at 460, and the other way round for a left-handed one. The third value is the frame of
// the panel picture.
PanelOrigin Siai_BatterPanelOrigin(bool batsLeft) {
  return batsLeft ? PanelOrigin{12, 414, 0} : PanelOrigin{460, 414, 1};
}

PanelGlyphs Siai_AverageGlyphs(std::int32_t average, int originX) {
  PanelGlyphs g;
  g.count = 4;
  // Glyph 10 is the decimal point, so 333 is drawn as .333 without a leading zero. From 1000 on
  // the four places cannot hold three decimals and the text becomes 1.00.
  const int digits[4] = {10, average / 100 % 10, average / 10 % 10, average % 10};
  const int one[4] = {1, 10, 0, 0};
  for (int i = 0; i < 4; ++i) {
    g.glyph[i] = average >= 1000 ? one[i] : digits[i];
    g.x[i] = originX + 50 + 8 * i;
  }
  return g;
}

PanelGlyphs Siai_EraGlyphs(std::int32_t e) {
  PanelGlyphs g;
  int x = 62;
  auto put = [&](int glyph) {
    g.glyph[g.count] = glyph;
    g.x[g.count] = x;
    ++g.count;
    x += 8;
  };
  if (e >= 10000) {
    put(e / 10000 % 10);
    put(e / 1000 % 10);
    put(e / 100 % 10);
    put(10);
    put(e / 10 % 10);
    return g;
  }
  if (e > 999) put(e / 1000 % 10);
  put(e / 100 % 10);
  put(10);
  put(e / 10 % 10);
  put(e % 10);
  return g;
}

PanelGlyphs Siai_InningGlyphs(int h, int* topBottomX) {
  PanelGlyphs g;
  // Half-innings count from 0, two to an inning: 0 and 1 give inning 1, 17 gives 9. At 18 the
  // tenth inning begins and needs two digits, which also moves the top or bottom mark 6 pixels
  // right.
  const int i = (h + 2) / 2;
  if (h < 18) {
    g.count = 1;
    g.glyph[0] = i % 10;
    g.x[0] = 526;
    *topBottomX = 538;
  } else {
    g.count = 2;
    g.glyph[0] = i / 10 % 10;
    g.x[0] = 520;
    g.glyph[1] = i % 10;
    g.x[1] = 532;
    *topBottomX = 544;
  }
  return g;
}

int Siai_PrefectureRow(int n, int k) {
  // Spreads n cells of 24 pixels over 96 with equal gaps before, between and after them. The
  // result is the end of cell k: with n = 2 the gap is 16, and the cells end at 40 and 80.
  const int d = (96 - 24 * n) / (n + 1);
  return (d + 24) * (k + 1);
}

// --- Layers ---------------------------------------------------------------------------------

void PitchingViewRenderer::Background(const MatchContext&) {
  Canvas c(surface_);
  // The work picture is copied only when it is exactly the size of the view.
  if (!c.ok() || work_[1].width != 640 || work_[1].height != 480) return;
  Surf_DrawTo(work_[1], &c.view(), 0, 0, -1);
}

void PitchingViewRenderer::Panels(const MatchContext& m) {
  DefenceIndicators(m);
  PitcherPanel(m);
  BatterPanel(m);
  TimerPanel(m);
  CountPanel(m);
}

void PitchingViewRenderer::DefenceIndicators(const MatchContext& m) {
  Canvas c(surface_);
  if (!c.ok()) return;
  const SignState& s = m.signs;
  // Infield depth 3 has no marker position of its own and is drawn as normal. The clamps below
  // keep other values inside the three-entry tables.
  const int infield = s.infieldDepth == 3 ? 0 : s.infieldDepth;
  const int outfield = s.outfieldDepth;
  struct Spot {
    int x, y, frame;
  };
  // Normal, in, back.
  const Spot right[3] = {{412, 203, 1}, {399, 223, 2}, {430, 189, 0}};
  const Spot left[3] = {{143, 203, 1}, {156, 223, 2}, {129, 186, 0}};
  const int ys[3] = {172, 176, 164};
  const int frames[3] = {1, 2, 0};
  const int k = std::clamp(infield, 0, 2);
  const int o = std::clamp(outfield, 0, 2);
  c.Shadowed(art_.fielding[0], right[k].x, right[k].y, right[k].frame);
  c.Shadowed(art_.fielding[1], left[k].x, left[k].y, left[k].frame);
  // With a shift the outfield marker moves 70 pixels to one side and a second one appears at the
  // opposite edge. Shift 1 at normal depth puts them at x 374 and x 15; shift 2 mirrors this.
  const int shift = s.shift == 1 ? 70 : s.shift == 2 ? -70 : 0;
  c.Shadowed(art_.fielding[2], 304 + shift, ys[o], frames[o]);
  if (s.shift == 1) {
    const Spot second[3] = {{15, 167, 1}, {24, 176, 2}, {2, 164, 0}};
    c.Shadowed(art_.fielding[2], second[o].x, second[o].y, second[o].frame);
  } else if (s.shift == 2) {
    const Spot second[3] = {{593, 167, 1}, {584, 176, 2}, {606, 164, 0}};
    c.Shadowed(art_.fielding[2], second[o].x, second[o].y, second[o].frame);
  }
}

void PitchingViewRenderer::PitcherPanel(const MatchContext& m) {
  Canvas c(surface_);
  if (!c.ok()) return;
  const int fielding = Match_FieldingSide(m);
  const MatchActor& a = m.actors[kActorPitcher];
  const PlayerRecord* p = PlayerOf(m, fielding, a.playerIndex);
  const Picture& digits = art_.fixed[kDigits];
  c.Draw(art_.fixed[kPitcherFrame], 12, 190, 0);
  if (p == nullptr) return;
  // The picture has four frames per condition, and the blink counter chooses among them: condition
  // 2 with blink 12 is frame 10. A blink of 20 or more would run into the next condition's frames.
  c.Draw(art_.fixed[kCondition], 26, 233, 4 * static_cast<int>(Player_Condition(*p)) + m.blink / 5);
  const MatchSide& side = m.side[fielding];
  const int entry = side.currentPitcherEntry;
  // The entry counts from 1. With 0 or a value past the table there is no tally, and the pitches
  // and strikeouts are shown as 0.
  const PitcherTally* t = entry > 0 && entry <= kPitcherTallyEntries ? &side.pitchers[entry - 1] : nullptr;
  SmallNumber(c, digits, t != nullptr ? t->pitches : 0, {86, 94, 102}, 234);
  const int strikeOuts = t != nullptr ? std::min<int>(t->strikeOuts, 99) : 0;
  if (strikeOuts > 9) c.Draw(digits, 140, 234, strikeOuts / 10);
  c.Draw(digits, 148, 234, strikeOuts % 10);
  const StatBlock& block = p->stats[m.screen.statBlock == 1 ? 1 : 0];
  const PanelGlyphs era =
      Siai_EraGlyphs(Siai_PanelEra(block.cells[STAT_EARNED_RUNS].count, block.cells[STAT_OUTS_PITCHED].count));
  for (int i = 0; i < era.count; ++i) c.Draw(digits, era.x[i], 215, era.glyph[i]);
  const int number = static_cast<int>(Player_UniformNumber(*p));
  // Number 1 is frame 0. A player without a number gets no plate.
  if (number > 0) c.Draw(art_.fixed[kNumberPlate], 16, 192, number - 1);
  c.Draw(art_.fixed[kGradePlate], 136, 191, 4 * a.lineupInfo[1]);
  // The mark reflects what is checked in the user's own menu, so it means something only while the
  // user's side is fielding.
  if (Human(m, fielding))
    c.Draw(art_.fixed[kSignIcons], 152, 214, Siai_DefenceSignFrame(CheckedFrom(m, CMD_PITCH_SIGN_FIRST, 7)));
  const FigureLabelSet& label = art_.labels[0];
  constexpr int kNumberColumns = 18;  // the label's three number places
  // The name starts at column 18, past the number places, and is centred in 84 pixels at 6 per
  // byte of name. A length of 8 is 48 pixels wide and starts at x 60.
  c.Bitmap(label.shortName.data(), kLabelWidth, kLabelHeight, kNumberColumns, 42 + (84 - 6 * a.shortNameLength) / 2,
           197, kPitchingViewInk, 0, false);
}

void PitchingViewRenderer::BatterPanel(const MatchContext& m) {
  Canvas c(surface_);
  if (!c.ok()) return;
  const int batting = Match_BattingSide(m);
  // The clamp keeps the slot usable as an index for the actor, the order number and the label
  // alike.
  const int slot = std::clamp<int>(m.side[batting].battingSlot, 0, 8);
  const MatchActor& a = m.actors[static_cast<std::size_t>(kActorFirstBatter + slot)];
  const PlayerRecord* p = PlayerOf(m, batting, a.playerIndex);
  const PanelOrigin o = Siai_BatterPanelOrigin(m.flow.batterSide == 1);
  const Picture& digits = art_.fixed[kDigits];
  c.Draw(art_.fixed[kBatterFrame], o.x, o.y, o.frame);
  if (p == nullptr) return;
  const int X = o.x, Y = o.y;
  // The slot counts from 0, and so do the frames of the order numbers.
  c.Draw(art_.fixed[kOrderNumbers], X + 4, Y + 3, slot);
  c.Draw(art_.fixed[kGradePlate], X + 124, Y + 1, 4 * a.lineupInfo[1]);
  const StatBlock& block = p->stats[m.screen.statBlock == 1 ? 1 : 0];
  const PanelGlyphs avg =
      Siai_AverageGlyphs(Siai_PanelAverage(block.cells[STAT_HITS].count, block.cells[STAT_AT_BATS].count), X);
  for (int i = 0; i < avg.count; ++i) c.Draw(digits, avg.x[i], Y + 25, avg.glyph[i]);
  const int homeRuns = std::clamp<int>(block.cells[STAT_HOME_RUNS].count, 0, 99);
  if (homeRuns > 9) c.Draw(digits, X + 115, Y + 25, homeRuns / 10);
  c.Draw(digits, X + 123, Y + 25, homeRuns % 10);
  SmallNumber(c, digits, block.cells[STAT_RUNS_BATTED_IN].count, {X + 50, X + 58, X + 66}, Y + 44);
  SmallNumber(c, digits, block.cells[STAT_STOLEN_BASES].count, {X + 107, X + 115, X + 123}, Y + 44);
  c.Draw(art_.fixed[kCondition], X + 14, Y + 43, 4 * static_cast<int>(Player_Condition(*p)) + m.blink / 5);
  if (Human(m, batting))
    c.Draw(art_.fixed[kSignIcons], X + 140, Y + 24, Siai_OffenceSignFrame(CheckedFrom(m, CMD_BAT_SIGN_FIRST, 11)));
  // Labels 0 to 8 belong to the fielding figures; the batters' start at 9, in batting order.
  const FigureLabelSet& label = art_.labels[static_cast<std::size_t>(9 + slot)];
  constexpr int kNumberColumns = 18;
  c.Bitmap(label.shortName.data(), kLabelWidth, kLabelHeight, kNumberColumns, X + 30 + (84 - 6 * a.shortNameLength) / 2,
           Y + 7, kPitchingViewInk, 0, false);
}

void PitchingViewRenderer::TimerPanel(const MatchContext& m) {
  Canvas c(surface_);
  if (!c.ok()) return;
  c.Draw(art_.fixed[kTimerBase], 12, 260, 0);
  const int n = Siai_TimerSegments(m.settings.wait, m.flow.framesReady);
  // Segment s uses its own frame s and sits 3 pixels after the one before, so segment 10 is at x
  // 71.
  for (int s = 0; s < n; ++s) c.Draw(art_.fixed[kTimerGauge], 41 + 3 * s, 265, s);

  c.Draw(art_.fixed[kInningBase], 460, 190, 0);
  const int h = m.progress.halfInning;
  int topBottomX = 538;
  const PanelGlyphs inning = Siai_InningGlyphs(h, &topBottomX);
  for (int i = 0; i < inning.count; ++i) c.Draw(art_.fixed[kInningDigits], inning.x[i], 195, inning.glyph[i]);
  c.Draw(art_.fixed[kTopBottom], topBottomX, 195, h % 2);

  const Picture& score = art_.fixed[kScoreDigits];
  const int runs[2] = {std::clamp<int>(m.score.runsFirst, 0, 99), std::clamp<int>(m.score.runsSecond, 0, 99)};
  // A single digit is centred between the two places of a larger score: 490 lies midway between
  // 478 and 502.
  const int one[2] = {490, 574};
  const int two[2][2] = {{478, 502}, {562, 586}};
  for (int s = 0; s < 2; ++s) {
    if (runs[s] > 9) {
      c.Draw(score, two[s][0], 216, runs[s] / 10);
      c.Draw(score, two[s][1], 216, runs[s] % 10);
    } else {
      c.Draw(score, one[s], 216, runs[s]);
    }
  }
  c.Draw(score, 532, 216, 10);

  // The bar marks the side at bat. It is filled before the school names so that they stay readable
  // on top of it.
  c.Fill(h % 2 == 0 ? 468 : 552, 238, 68, 12, 153);
  const int nameX[2] = {475, 564};
  for (int s = 0; s < 2; ++s) {
    const int len = art_.schoolNameLength[static_cast<std::size_t>(s)];
    // Eight bytes at 6 pixels fill the 48 columns. A shorter name is centred, so 4 bytes start 12
    // pixels in; a longer one starts at the left and is cut off.
    const int dx = len < 8 ? (48 - 6 * len) / 2 : 0;
    const auto& bits = art_.smallSchool[static_cast<std::size_t>(s)];
    // The first 48 columns of the 84-column label.
    for (int pass = 0; pass < 2; ++pass)
      for (int r = 0; r < kSmallSchoolLabelHeight; ++r)
        for (int col = 0; col < 48; ++col) {
          if (bits[static_cast<std::size_t>(r * kSmallSchoolLabelWidth + col)] == 0) continue;
          // As in Canvas::Bitmap, the shadow of the whole name is laid before its ink.
          if (pass == 0)
            c.Put(nameX[s] + dx + col + 1, 238 + r + 1, 0);
          else
            c.Put(nameX[s] + dx + col, 238 + r, kPitchingViewInk);
        }
  }
}

void PitchingViewRenderer::CountPanel(const MatchContext& m) {
  Canvas c(surface_);
  if (c.ok()) {
    const int strength = m.screen.windStrength;
    // Frame 0 stands for no wind, so the directions start at frame 1: direction 3 is frame 4.
    c.Draw(art_.fixed[kWind], 468, 255, strength == 0 ? 0 : m.screen.windDirection + 1);
    c.Draw(art_.fixed[kMeter], 468, 297, std::min(strength, 7));
    // The lamps follow the shown counts. Lamp i lights when its count is above i, so two strikes
    // light x 548 and 572. Strikes, balls and outs are three rows with their own frames.
    const Picture& lamps = art_.fixed[kLamps];
    const MatchScore& s = m.score;
    for (int i = 0; i < 2; ++i)
      if (s.strikesShown > i) c.Draw(lamps, 548 + 24 * i, 261, 2);
    for (int i = 0; i < 3; ++i)
      if (s.ballsShown > i) c.Draw(lamps, 548 + 24 * i, 281, 0);
    for (int i = 0; i < 2; ++i)
      if (s.outsShown > i) c.Draw(lamps, 548 + 24 * i, 301, 1);
  }
  // The counter runs from 0 to 39 and advances even when the surface could not be drawn on, so the
  // blinking keeps its pace.
  countBlink_ = static_cast<std::uint8_t>((countBlink_ + 1) % 40);
}

void PitchingViewRenderer::RunnerInsets(const MatchContext& m) {
  Canvas c(surface_);
  if (!c.ok()) return;
  const PitchFlow& f = m.flow;
  const bool human = Human(m, Match_BattingSide(m));
  for (int base = 1; base <= 3; ++base) {
    if (!Match_RunnerOn(m, base)) continue;
    const RunnerInset& r = f.inset[base - 1];
    const int lead = r.leadOff;
    // Half the lead-off count drives both the position and the walking frame. The factors are
    // chosen per base, so the figure moves along a straight line; the casts drop the fractions.
    const int h = lead / 2;
    int x = 0, y = 0;
    if (base == 1) {
      c.Draw(art_.insets[0], 450, 0, 0);
      x = static_cast<int>(533 - 2.8095 * h);
      y = static_cast<int>(15 - 0.5238 * h);
    } else if (base == 2) {
      x = static_cast<int>(266 - 2.0952 * h);
      y = static_cast<int>(197 + 0.47619 * h);
    } else {
      c.Draw(art_.insets[1], 2, 0, 0);
      x = 1 + 2 * h;
      y = static_cast<int>(19 + 1.142857 * h);
    }
    // A dash needs both lead phase 3 and the order to go. Otherwise the figure keeps the place of
    // its lead.
    const bool running = f.runnerLeadPhase == 3 && m.signs.runnerOrder[base - 1] == kRunnerGo;
    if (running) {
      // The dash starts about where a lead of 40 ends: at first base the lead reaches (476, 4) and
      // the dash begins at (474, 4). The counts 0 and 1 both give step 0, and the step is also the
      // frame.
      const int k = std::max<int>(r.stealRun, 1) / 2;
      if (base == 1) {
        x = static_cast<int>(474 - 4 * k);
        y = static_cast<int>(4 - 1.1111 * k);
      } else if (base == 2) {
        x = static_cast<int>(222 - 5.1111 * k);
        y = static_cast<int>(207 + 1.4444 * k);
      } else {
        x = static_cast<int>(43 + 4.2222 * k);
        y = static_cast<int>(43 + 3.2222 * k);
      }
      c.Shadowed(art_.batting[static_cast<std::size_t>(kRun1Dash + base - 1)], x, y, k);
    } else {
      // During the lead the walk repeats, over 9 frames at second base and 11 at the others. From
      // 40 on the runner stands still in frame 0.
      const int frame = lead >= 40 ? 0 : h % (base == 2 ? 9 : 11);
      c.Shadowed(art_.batting[static_cast<std::size_t>(kRun1 + base - 1)], x, y, frame);
    }
    // The balloon waits until the lead is complete, and the counter is its frame, so it disappears
    // after frame 20.
    if (lead >= 40 && r.signMode == 1 && r.signCounter <= 20) {
      if (base == 2)
        c.Scaled(art_.fixed[kBalloon], 0.5f, x + 40, y - 20, r.signCounter);
      else
        c.Scaled(art_.fixed[kBalloon], 0.6f, x + 50, y, r.signCounter);
    }
    // Past step 8 of a steal the name tag is left out, but the figure itself has already been
    // drawn.
    if (r.stealRun > 8) continue;
    // The name tag, and the speed grade for the user's runners.
    const int actor = m.runners[base].actor;
    // Actors 1 to 18 have labels 0 to 17; other values would index outside them.
    if (actor < 1 || actor > 18) continue;
    const FigureLabelSet& label = art_.labels[static_cast<std::size_t>(actor - 1)];
    int tx = x - 16, ty = y + 80;
    if (base == 2) ty = y + 12 + 236;
    if (base == 3) {
      tx = x + 16;
      ty = y + 12 + 80;
    }
    c.Bitmap(label.large.data(), kLargeBatterWidth, kLargeLabelHeight, 0, tx, ty, kPitchingViewInk, kPitchingViewInk,
             true);
    const PlayerRecord* p = PlayerOf(m, Match_BattingSide(m), m.actors[static_cast<std::size_t>(actor)].playerIndex);
    // The grade goes to the tag's own corner and is drawn after it, so it lies on top. The
    // alphabet picture may be absent, and then only the name is shown.
    if (human && p != nullptr && TextPicts.alphabet != nullptr)
      c.Draw(*TextPicts.alphabet, tx, ty,
             Siai_SpeedGradeFrame(static_cast<int>(Player_EffectiveAbility(*p, EA_RUNNING))));
  }
}

void PitchingViewRenderer::PitcherFigure(const MatchContext& m) {
  Canvas c(surface_);
  if (!c.ok()) return;
  const PitchFlow& f = m.flow;
  const PlayerRecord* p = PlayerOf(m, Match_FieldingSide(m), m.actors[kActorPitcher].playerIndex);
  // A missing record counts as right-handed, so a figure can still be drawn.
  const int side = p != nullptr && Player_ThrowsLeft(*p) != 0 ? 1 : 0;
  const Picture& body = art_.pitcher[static_cast<std::size_t>(side)];
  // Picture 8 for a left-handed pitcher, for example, is index 3 + 2 * 3 + 1 = 10 of the fielding
  // set.
  auto team = [&](int number) -> const Picture& {
    return art_.fielding[static_cast<std::size_t>(PitcherSetPicture(number, side))];
  };
  constexpr int X = 271, Y = 227;
  // At speed setting 3 the pitcher is a still picture, whatever his state; the batter is treated
  // likewise in BatterFigure.
  if (m.settings.speed == 3) {
    c.Shadowed(body, X, Y, 0);
    return;
  }
  switch (f.pitcherState) {
    case kPitcherMood:
      switch (f.pitcherMood) {
        case 0:
          c.Shadowed(team(6), X, Y, f.pitcherPicture);
          break;
        case 1:
          c.Shadowed(team(7), X, Y, f.pitcherPicture);
          break;
        case 2:
          c.Shadowed(team(8), X, Y, f.pitcherPicture);
          c.Draw(art_.fixed[kDizzy], 271, 199, f.pitcherPicture);
          break;
        case 3:
          c.Shadowed(team(13), X, Y, f.pitcherPicture);
          c.Draw(art_.fixed[kSweat], 271, 211, f.pitcherPicture);
          break;
        case 4:
          c.Shadowed(body, X, Y, 0);
          c.Mesh(art_.fixed[kFlames], 237, 179, f.pitcherPicture);
          break;
        default:
          c.Shadowed(body, X, Y, 0);
          break;
      }
      break;
    case kPitcherReady:
      c.Shadowed(body, X, Y, 0);
      // The counter is used as the balloon's frame, and the balloon goes after frame 20.
      if (f.pitcherSignMode == 1 && f.pitcherSignCounter <= 20)
        c.Draw(art_.fixed[kBalloon], 301, 177, f.pitcherSignCounter);
      break;
    case kPitcherGlance:
      // The runner furthest ahead decides where the pitcher looks, so third base is tested first.
      // With the bases empty this state draws no pitcher.
      if (Match_RunnerOn(m, 3))
        c.Shadowed(team(10), X, Y, 0);
      else if (Match_RunnerOn(m, 2))
        c.Shadowed(team(11), X, Y, 0);
      else if (Match_RunnerOn(m, 1))
        c.Shadowed(team(12), X, Y, 0);
      break;
    case kPitcherWindup:
      // With a runner on, the windup uses a picture of its own. The delivery that follows uses the
      // common body in both cases.
      c.Shadowed(Match_AnyRunnerOnBase(m) ? team(5) : body, X, Y, f.pitcherPicture);
      break;
    case kPitcherDelivery:
      c.Shadowed(body, X, Y, f.pitcherPicture);
      break;
    default:
      c.Shadowed(body, X, Y, 0);
      break;
  }
}

void PitchingViewRenderer::PitchedBall(const MatchContext& m) {
  const ::PitchedBall& b = m.ball;
  if (!b.visible) return;
  Canvas c(surface_);
  if (!c.ok()) return;
  const Picture& ball = art_.fixed[kPitchingViewBall];
  const auto scale = static_cast<float>(b.scale);
  // The first picture marks the point below the ball, and the second is the ball itself, raised by
  // its height. Drawing the ball second keeps it in front when the height is small and the two
  // overlap.
  c.Scaled(ball, scale, b.x, b.y, 10);
  c.Scaled(ball, scale, b.x, b.y - b.height, m.flow.spinFrame);
}

void PitchingViewRenderer::BatterFigure(const MatchContext& m) {
  Canvas c(surface_);
  if (!c.ok()) return;
  const PitchFlow& f = m.flow;
  const int batting = Match_BattingSide(m);
  const int slot = std::clamp<int>(m.side[batting].battingSlot, 0, 8);
  const PlayerRecord* p =
      PlayerOf(m, batting, m.actors[static_cast<std::size_t>(kActorFirstBatter + slot)].playerIndex);
  // Counted from 0 to match the overlay pictures. Without a record, or with uniform number 0, it
  // is -1 and the number overlay is left out.
  const int number = p != nullptr ? static_cast<int>(Player_UniformNumber(*p)) - 1 : -1;
  const int side = f.batterSide == 1 ? 1 : 0;  // 1 bats left
  const int form = f.batterForm & 3;
  const int x = side == 0 ? 33 : 259;
  constexpr int Y = 260;
  const Picture& stance = art_.batter[static_cast<std::size_t>(side)];
  auto team = [&](int first) -> const Picture& { return art_.batting[static_cast<std::size_t>(first + side)]; };
  auto overlay = [&](int first) -> const Picture& { return art_.fixed[static_cast<std::size_t>(first + side)]; };
  // The stance body with the overlay of his form.
  auto stanceBody = [&](int frame, int bx) {
    c.Shadowed(stance, bx, Y, frame);
    // The overlay pictures cover forms 0 to 2. For form 3 the index would pass them, so the body
    // is drawn without a number.
    if (number < 0 || form == kSwitchForm) return;
    // An overlay holds all frames for one number, then those for the next. Number 12 in form 0 at
    // frame 5 is 11 * 18 + 5 = 203. Form 2 has one frame more per number, and a wrong count here
    // would show another player's number.
    const int per = form == 2 ? 19 : 18;
    c.Draw(overlay(kOverlayForm0 + 2 * form), bx, Y, number * per + frame);
  };
  // The same for a team picture: `body` and `over` are right-handed indices to which the side is
  // added, and `per` is the overlay's frame count for one number.
  auto withOverlay = [&](int body, int over, int per, int frame, int bx, int by) {
    c.Shadowed(team(body), bx, by, frame);
    if (number >= 0) c.Draw(overlay(over), bx, by, number * per + frame);
  };
  auto bunt = [&](int frame, int bx) { withOverlay(kBuntBody, kOverlayBunt, 7, frame, bx, Y); };

  if (m.settings.speed == 3) {
    // The tests are ordered: the special form hides a bunt, and a bunt hides the plain stance.
    if (m.atBat.batterWord & kTopForm) {
      c.Shadowed(team(kSetBody), x, Y, 0);
      if (number >= 0 && form != kSwitchForm)
        c.Draw(overlay(kOverlayForm0 + 2 * form), x, Y, number * (form == 2 ? 19 : 18));
      c.Mesh(art_.fixed[kAura], side == 0 ? 41 : 277, 152, 0);
    } else if (m.signs.buntMode == kBuntBunt) {
      bunt(0, side == 0 ? 33 : 289);
    } else if (m.signs.buntMode == kBuntShowed) {
      withOverlay(kPulledBody, kOverlayPulled, 6, 0, side == 0 ? 33 : 289, Y);
    } else {
      stanceBody(StanceRow(form)[0], x);
    }
    return;
  }

  const PitchState& pitch = m.atBat.pitch;
  // This comes before the walk and the state switch because it replaces the swing or the waiting
  // pose once the ball has hit the batter.
  if (f.hitByPitchDrawn && (f.batterState == kBatterPitchComing || f.batterState == kBatterSwing) &&
      Match_HitByPitch(pitch)) {
    withOverlay(kHitBody, kOverlayHit, 13, RowFrame(kHitByPitchRow, f.batterSetupFrame), side == 0 ? 30 : 265, Y);
    return;
  }
  if (f.batterPhase < 2 && f.batterState == kBatterWalkIn) {
    if (f.batterPhase == 0) {
      // In phase 0 the batter waits at the side in his first frame, 4 pixels lower than when he
      // walks.
      withOverlay(kWalkBody, kOverlayWalk, 15, 0, side == 0 ? -67 : 349, 264);
      return;
    }
    const int w = f.walkCounter;
    // He stays in place up to a count of 15 and then moves 7 pixels per count. The formulas join
    // without a jump: at 16 they give 7 * 16 - 179 = -67 and 461 - 7 * 16 = 349, the places he
    // waited at.
    const int wx = w / 2 <= 7 ? (side == 0 ? -67 : 349) : (side == 0 ? 7 * w - 179 : 461 - 7 * w);
    withOverlay(kWalkBody, kOverlayWalk, 15, std::min(w / 2, 14), wx, Y);
    return;
  }
  switch (f.batterState) {
    case kBatterSet:
      c.Shadowed(team(kSetBody), x, Y, std::min<int>(f.poseCounter, 8));
      break;
    case kBatterAura:
      c.Shadowed(team(kSetBody), x, Y, 0);
      c.Mesh(art_.fixed[kAura], side == 0 ? 41 : 277, 152, f.poseCounter / 2);
      break;
    case kBatterStance:
      stanceBody(0, x);
      break;
    case kBatterSignCheck:
      stanceBody(0, x);
      if (f.batterSignMode == 1 && f.batterSignCounter <= 20)
        c.Draw(art_.fixed[kBalloon], side == 0 ? 234 : 429, 238, f.batterSignCounter);
      break;
    case kBatterPitchComing:
      // A squeeze still looks like a normal stance while the pitch is coming. Bunt, slash and
      // shown bunt all take the bunt pose here and part in the swing state.
      if (m.signs.buntMode == kBuntNone || m.signs.buntMode == kBuntSqueeze)
        stanceBody(RowFrame(SetRow(form), f.batterSetupFrame), x);
      else
        bunt(RowFrame(kBuntRow, f.batterSetupFrame), side == 0 ? 53 : 229);
      break;
    case kBatterSwing: {
      int mode = m.signs.buntMode;
      // A slash starts from the bunt pose and is then drawn as a full swing.
      if (mode == kBuntSlash) mode = kBuntNone;
      if (mode == kBuntNone) {
        if (!f.swingBegun) {
          stanceBody(RowFrame(StanceRow(form), f.batterSwingFrame), x);
        } else {
          // Form 3 borrows the swing body of form 0. The number overlay is the same for all forms,
          // with 15 frames per number, which is why the frame stops at 14.
          const int body = kSwingBody + 2 * (form == 1 ? 1 : form == 2 ? 2 : 0);
          withOverlay(body, kOverlaySwing, 15, std::min<int>(f.batterSwingFrame, 14), side == 0 ? 33 : 229, Y);
        }
      } else if (mode == kBuntBunt) {
        bunt(RowFrame(kBuntRow, f.batterSetupFrame), side == 0 ? 53 : 229);
      } else if (mode == kBuntSqueeze) {
        // The squeeze takes up its bunt pose only now, so it counts by the swing frame, while the
        // plain bunt carries on with the setup frame it began with.
        bunt(RowFrame(kSqueezeRow, f.batterSwingFrame), side == 0 ? -7 : 229);
      } else if (mode == kBuntShowed) {
        withOverlay(kPulledBody, kOverlayPulled, 6, RowFrame(kPulledBackRow, f.batterSwingFrame), side == 0 ? 53 : 229,
                    Y);
      }
      break;
    }
    default:
      break;
  }
}

void PitchingViewRenderer::AfterPitch(const MatchContext& m) {
  Canvas c(surface_);
  if (!c.ok()) return;
  const PitchFlow& f = m.flow;
  // 255 means that there is no call to show.
  if (f.callPicture != 255) c.Draw(art_.fixed[kPitchingViewCalls], 0, 254, f.callPicture);
  if (!f.showPitchName) return;
  const PitchState& p = m.atBat.pitch;
  static constexpr int kNameFrame[7] = {2, 3, 4, 5, 6, 8, 1};
  int frame = kNameFrame[std::clamp<int>(p.displayType, 0, 6)];
  const PlayerRecord* pitcher = PlayerOf(m, Match_FieldingSide(m), m.actors[kActorPitcher].playerIndex);
  // Frame 7 is the one the table leaves out: it replaces frame 6 for display type 4 when the
  // pitcher throws left.
  if (p.displayType == 4 && pitcher != nullptr && Player_ThrowsLeft(*pitcher) != 0) frame = 7;
  c.Draw(art_.fixed[kPitchNames], 216, 326, frame);
  const int speed = std::clamp<int>(p.displaySpeed, 0, 999);
  const Picture& digits = art_.fixed[kSpeedDigits];
  // The hundreds appear only when needed, while the tens are always drawn, so 98 takes the two
  // right places.
  if (speed >= 100) c.Draw(digits, 336, 326, speed / 100);
  c.Draw(digits, 348, 326, speed / 10 % 10);
  c.Draw(digits, 360, 326, speed % 10);
  c.Draw(art_.fixed[kSpeedUnit], 372, 326, 0);
}

void PitchingViewRenderer::WaitingCaption(const MatchContext&) {
  Canvas c(surface_);
  if (!c.ok()) return;
  c.Draw(art_.fixed[kMessages], 0, 283, kOpponentChangingCaption);
}

void PitchingViewRenderer::Invalidate(const MatchContext&) {
  // This only marks the window for painting, which happens with its next WM_PAINT. FALSE leaves
  // the background unerased, which would otherwise flash before the new picture.
  if (MatchWindow != nullptr && IsWindow(MatchWindow)) InvalidateRect(MatchWindow, nullptr, FALSE);
}

void PitchingViewRenderer::LineupBoard(const MatchContext& m) {
  Canvas c(surface_);
  if (!c.ok()) return;
  c.Draw(art_.fixed[kBoard], 120, 49, 0);
  const int stripY[2] = {121, 223};
  for (int s = 0; s < 2; ++s)
    c.Bitmap(art_.boardSchool[static_cast<std::size_t>(s)].data(), kBoardSchoolLabelWidth, kBoardSchoolLabelHeight, 0,
             136, stripY[s], -1, kPitchingViewInk, false);
  const int batting = Match_BattingSide(m);
  c.Draw(art_.fixed[kBoardMarker], 128, batting == 0 ? 117 : 219, 0);

  // Which columns blink: the batter or the runner a computer sends in, or
  // the fielders of a fielding change.
  const bool on = (m.substitutionFrames / 5) % 2 == 0;
  const int phase = m.substitutionPhase;
  bool lit[2][9] = {};
  if (on && (phase == 1 || phase == 2 || phase == 3)) {
    // Bit 0x800 lights the current batter's column on the batting side.
    if (m.atBat.offenceWord & 0x800) lit[batting][std::clamp<int>(m.side[batting].battingSlot, 0, 8)] = true;
    // Bit 0x1000 lights one runner, the first found from first base on. The range test keeps the
    // column inside the nine batters.
    if (m.atBat.offenceWord & 0x1000) {
      for (int base = 1; base <= 3; ++base) {
        const int actor = m.runners[base].actor;
        if (actor >= kActorFirstBatter && actor < kActorFirstBatter + 9) {
          lit[batting][actor - kActorFirstBatter] = true;
          break;
        }
      }
    }
  }
  if (on && phase >= 4) {
    // Phases 4 and 6 light the columns marked 1, the later others those marked 2. They belong to
    // the fielding side, hence the row 1 - batting.
    const int mark = phase == 4 || phase == 6 ? 1 : 2;
    for (int k = 0; k < 9; ++k)
      if (m.substitutionMarks[k] == mark) lit[1 - batting][k] = true;
  }
  const int digitY[2] = {153, 185};
  const int columnY[2] = {80, 208};
  for (int s = 0; s < 2; ++s)
    for (int k = 0; k < 9; ++k) {
      const int code = s == 0 ? Siai_FirstPositionOfOrder(m, k) : Siai_SecondPositionOfOrder(m, k);
      if (code < 0) continue;
      // Codes above 8 share the sheet at a shifted place, and the lit digits are further on. Code
      // 3 is frame 3, or 14 when lit; code 9 is frame 4, or 10 when lit.
      int frame = code > 8 ? code - 5 : code;
      if (lit[s][k]) {
        c.Fill(262 + 28 * k, columnY[s], 20, 72, 0x99);
        frame += code < 9 ? 11 : 6;
      }
      c.Draw(art_.fixed[kPositionDigits], 264 + 28 * k, digitY[s], frame);
    }
  // The names come last because the lit bars would otherwise cover them.
  LineupNames(m);
}

// Writes the names downwards by cutting the ready-made horizontal label into characters and
// stacking them 12 pixels apart. The text from Siai_ShortName serves to find the character widths,
// so it has to match the label.
void PitchingViewRenderer::LineupNames(const MatchContext& m) {
  Canvas c(surface_);
  const int batting = Match_BattingSide(m);
  const int nameY[2] = {83, 211};
  for (int s = 0; s < 2; ++s)
    for (int k = 0; k < 9; ++k) {
      // The figure of that batting order in this half-inning.
      const MatchActor* a = nullptr;
      if (s == batting) {
        a = &m.actors[static_cast<std::size_t>(kActorFirstBatter + k)];
      } else {
        // Fielding figures are not stored in batting order, so the one whose order entry equals k
        // is searched for. If none has it, the column stays empty.
        for (int f = 1; f <= 9 && a == nullptr; ++f)
          if (m.actors[static_cast<std::size_t>(f)].lineupInfo[4] == k) a = &m.actors[static_cast<std::size_t>(f)];
      }
      if (a == nullptr) continue;
      char name[kFigureNameBytes];
      bool same = false;
      const int bytes = Siai_ShortName(m, s, a->playerIndex, name, &same);
      const auto& label = art_.teamShort[static_cast<std::size_t>(s * 9 + k)];
      // The length is in bytes and a full-width character takes two, so a length of 8 allows four
      // rows.
      const int characters = a->shortNameLength / 2;
      int from = 0;
      for (int ch = 0, i = 0; ch < characters && i < bytes && from < kTeamShortWidth; ++ch) {
        const auto lead = static_cast<unsigned char>(name[i]);
        // These are the lead byte ranges of CP932. A lead byte at the very end of the name has no
        // partner and is treated as a narrow character.
        const bool wide = ((lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC)) && i + 1 < bytes;
        const int w = wide ? 12 : 6;
        bool turned = false;
        if (wide) {
          // Brackets and dashes are drawn for horizontal writing. In a column they must lie the
          // other way, so their pixels are copied with row and column exchanged.
          static const char* const kTurned[] = {"〔", "〕", "《", "》", "［", "］", "（", "）", "｛",
                                                "｝", "〈", "〉", "「", "」", "『", "』", "【", "】",
                                                "＜", "＞", "≪",  "≫",  "ー", "―",  "＝", "～"};
          for (const char* t : kTurned) {
            const char* sj = Sj(t);
            if (sj[0] == name[i] && sj[1] == name[i + 1]) turned = true;
          }
        }
        for (int r = 0; r < kTeamShortHeight; ++r)
          for (int col = 0; col < w && from + col < kTeamShortWidth; ++col) {
            if (label[static_cast<std::size_t>(r * kTeamShortWidth + from + col)] == 0) continue;
            const int tx = turned ? r : col;
            const int ty = turned ? col : r;
            c.Put(264 + 28 * k + tx, nameY[s] + 12 * ch + ty, 0xF5);
          }
        from += w;
        // The byte position and the label column must advance together: two bytes with 12 columns,
        // or one byte with 6. Otherwise the following characters would be cut in the wrong place.
        i += wide ? 2 : 1;
      }
    }
}

void PitchingViewRenderer::Scoreboard(const MatchContext&) { Siai_DrawScoreboard(1); }
