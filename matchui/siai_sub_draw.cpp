// The pages of the information windows: the pitcher and the defence, the
// batter and the line score, the runner. Every draw reads the match and
// the records only, and every picture is clipped to the page.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "data/effective_ability.h"
#include "data/game_state.h"
#include "data/person.h"
#include "data/speech.h"
#include "match/flow/match_screen.h"
#include "matchui/siai_sub.h"
#include "media/display.h"
#include "media/gdi_draw.h"
#include "media/portrait.h"
#include "media/text_draw.h"
#include "platform/win_gdi.h"

namespace {

constexpr int kFrameColour = 10;
constexpr int kCurrentBatterColour = 153;
// The value of a lettering pixel in the name strips. LineScoreTab copies the pixels holding
// exactly this value and skips the others, so the background behind a name stays visible.
constexpr int kSiaiSubDrawInk = 245;
constexpr int kHiddenMark = 8;
constexpr int kSiaiSubDrawSchoolNameBytes = 14;
constexpr COLORREF kBlack = PALETTERGB(0, 0, 0);
constexpr COLORREF kWhite = PALETTERGB(255, 255, 255);

// Picture slots of the family (the table's order).
constexpr int kBackground0 = 0, kBackground1 = 1, kTabArt = 2, kTypeMark = 3, kDetailButton = 4, kSeasonPanel = 5;
// Slots 6 and 7 hold different pictures in the pitcher and batter windows, so a slot number has a
// meaning only together with the window whose record it indexes.
constexpr int kDiamond = 6, kArrows = 7;  // pitcher
constexpr int kSideMarker = 6, kExtraHeader = 7, kCardBack = 8, kCardFielder = 9, kCardCode = 10,
              kCardMarker = 11;  // batter

// The drawing helper of one page. It lives for a single draw call, borrows the window record,
// works on its own copy of the view and owns the text font.
class Page {
 public:
  explicit Page(SiaiSubState& s) : s_(s), view_(s.view) {}
  // The font can be deleted here because Text puts the previous font back into the device context
  // before it returns; a font that is still selected must not be deleted.
  ~Page() {
    if (font_ != nullptr) DeleteObject(font_);
  }
  // A copied Page would hold the same font handle and delete it a second time.
  Page(const Page&) = delete;
  Page& operator=(const Page&) = delete;
  // The page functions ask this first and leave when the view has no pixels, since Put writes
  // through the pointer without testing it.
  bool ok() const { return view_.pixels != nullptr; }

  void Draw(const Picture& p, int x, int y, int frame) { DrawIn(p, x, y, frame, view_); }
  void DrawIn(const Picture& p, int x, int y, int frame, const ImageView& clip) {
    // A missing picture or a frame outside it draws nothing, so callers may pass computed frames
    // unchecked. The test must come before the cast below, where -1 would turn into 65535.
    if (p.data == nullptr || frame < 0 || frame >= static_cast<int>(Pict_FrameCount(p))) return;
    Pict_DrawClipped(p, &view_, &clip, x, y, static_cast<std::uint16_t>(frame));
  }
  void Picture_(int slot, int x, int y, int frame) { Draw(s_.pictures[static_cast<std::size_t>(slot)], x, y, frame); }
  void Extra(int slot, int x, int y, int frame) { Draw(ExtraPicture(slot), x, y, frame); }
  const Picture& ExtraPicture(int slot) const { return s_.extras[static_cast<std::size_t>(slot)]; }

  // A number in the black picture font, left-aligned.
  void Number(int x, int y, long value) {
    char text[16];
    // Negative counts are shown as 0. A 32-bit long then needs at most ten digits and the
    // terminator, which fits the 16 bytes.
    std::snprintf(text, sizeof text, "%ld", std::max(0L, value));
    Draw_PictText(view_, x, y, 0, 0, text, PICTFONT_BLACK | 1);
  }
  void PictText(int x, int y, const char* text) { Draw_PictText(view_, x, y, 0, 0, text, PICTFONT_BLACK | 1); }
  // A grade letter centred on x, or the question mark with its left edge
  // at x.
  void Letter(int x, int y, int value, int range, bool hidden) {
    // The return comes before the grade is worked out, so a hidden ability shows the same mark
    // whatever its value is.
    if (hidden) {
      if (TextPicts.alphabet != nullptr) Draw(*TextPicts.alphabet, x, y, kHiddenMark);
      return;
    }
    Draw_GradeLetter(view_, x, y, 0, 0, value, range, 4 | GRADE_ZERO_MARK);
  }
  // A digit-picture glyph (0..9, 10 the point).
  void Glyph(int x, int y, int glyph) {
    if (TextPicts.glyphs_black != nullptr) Draw(*TextPicts.glyphs_black, x, y, glyph);
  }
  void Fill(int x, int y, int w, int h, int colour) { View_FillRect(view_, x, y, w, h, colour); }
  void Put(int x, int y, int colour) {
    // Pixels outside the view are dropped. The order names are written pixel by pixel through
    // here, without the clipping that the picture calls have.
    if (x < 0 || y < 0 || x >= view_.width || y >= view_.height) return;
    view_.pixels[static_cast<std::ptrdiff_t>(y) * view_.stride + x] = static_cast<std::uint8_t>(colour);
  }

  // Text in a 12-pixel font, transparent, in the box its size takes at
  // (x, y) moved one pixel to the left.
  void Text(int x, int y, const char* text, COLORREF colour) {
    HDC dc = s_.surface.dc;
    if (dc == nullptr || text == nullptr || text[0] == 0) return;
    // Made at the first non-empty text and reused for the later ones of the same page, so a page
    // without text creates no font.
    if (font_ == nullptr) font_ = Font_Create(-12, 0);
    // Font, background mode and text colour are saved here and restored below in reverse order,
    // because the device context belongs to the window's surface and outlives this page.
    HGDIOBJ oldFont = SelectObject(dc, font_);
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    const COLORREF oldColour = SetTextColor(dc, colour);
    RECT size{0, 0, 0, 0};
    // The first call only measures. DT_NOPREFIX keeps an ampersand in a name as a character
    // instead of turning it into an underline.
    DrawTextA(dc, text, -1, &size, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    // For x = 33 and a measured width of 48 the box runs from 32 to 80: one pixel to the left,
    // with the width unchanged.
    RECT box{x - 1, y, x - 1 + (size.right - size.left), y + (size.bottom - size.top)};
    DrawTextA(dc, text, -1, &box, DT_WORDBREAK | DT_NOPREFIX);
    SetTextColor(dc, oldColour);
    SetBkMode(dc, oldMode);
    SelectObject(dc, oldFont);
  }

  // The portrait: condition backdrop, face and its frame.
  void Portrait(const PlayerRecord& p, int x, int y) {
    const int condition = static_cast<int>(Player_Condition(p));
    // Condition 6 has no backdrop of its own here and shares frame 5; the others use their own
    // number as the frame.
    Extra(SIAISUB_BACKDROP, x, y + 1, condition == 6 ? 5 : condition);
    PortraitDesc d;
    d.target = view_;
    d.x = x;
    d.y = y;
    d.face = p.face[0];
    d.clothes = 0;
    d.eyes = p.face[3];
    d.hair = p.face[1];
    d.mouth = p.face[4];
    d.accessory = p.face[6];
    d.kind = PORTRAIT_CLUB_MEMBER;
    Portrait_Compose(d);
    // The frame comes last so that neither the backdrop nor the face covers its lines.
    View_DrawFrame(view_, x, y, 90, 92, kFrameColour);
  }
  // Number plate (frame = number - 1; none without a number) and grade
  // plate.
  void Plates(const PlayerRecord& p, int numberX, int numberY, int plateX, int plateY) {
    const int number = static_cast<int>(Player_UniformNumber(p));
    if (number > 0) Extra(SIAISUB_NUMBERS, numberX, numberY, number - 1);
    // The year plates lie four frames apart, so year 2 takes frame 8.
    Extra(SIAISUB_PLATES, plateX, plateY, 4 * static_cast<int>(Player_Year(p)));
  }
  void Name(const PlayerRecord& p, int x, int y) {
    char name[40] = {};
    Name_FormatPlayer(name, p);
    Text(x, y, name, kBlack);
  }

  // The detail button: 1 normal, 2 hovered, 3 pressed.
  void DetailButton(int x, int y) {
    // One field carries both states: -5 is pressed, 0 is hovered, and anything else, such as -1,
    // gives the normal picture.
    const int frame = s_.buttonState == -5 ? 3 : s_.buttonState == 0 ? 2 : 1;
    Picture_(kDetailButton, x, y, frame);
  }

  ImageView& view() { return view_; }

 private:
  SiaiSubState& s_;
  ImageView view_;
  HFONT font_ = nullptr;  // the 12-pixel font, made at the first text
};

// Finds the record behind an actor number of the match. The result is null for a side without
// players, an actor outside the table or an index beyond the team, so callers must test it; `side`
// itself is not checked and must be 0 or 1.
const PlayerRecord* Player(const MatchContext& m, int side, int actor) {
  if (m.side[side].players == nullptr || actor < 0 || actor >= kActorCount) return nullptr;
  const int index = m.actors[actor].playerIndex;
  return index < TEAM_PLAYERS ? &m.side[side].players[index] : nullptr;
}

// Abilities of this side's players are hidden.
bool Hidden(const MatchContext& m, int side) {
  const GameState& g = Game_State();
  const SchoolRecord* school = m.side[side].school;
  // A side without a school record passes -1 for both prefecture and school.
  return SiaiSub_ValueHidden(side == Match_LocalSide(m), m.settings.cpuVsCpu != 0,
                             school != nullptr ? school->prefecture : -1, school != nullptr ? school->school : -1,
                             g.managers.data(), g.system.reserved_33283 + 3);
}

// The season panel's frame is chosen with the same test on statBlock, so the panel and the numbers
// drawn on it change together. Keep the two conditions alike.
const StatBlock& SeasonBlock(const MatchContext& m, const PlayerRecord& p) {
  return p.stats[m.screen.statBlock == 1 ? 1 : 0];
}

long SiaiSubDrawCell(const StatBlock& b, int id) { return b.cells[id].count; }

// Tabs of the pitcher and batter windows: normal (hovered), then the
// selected one.
void TwoTabs(Page& c, const SiaiSubState& s, const int (&x)[2], const int (&y)[2]) {
  // Each tab has four frames: for tab 1 these are 5 normal, 6 hovered and 7 selected. The selected
  // picture is drawn afterwards over the normal one, and with no selection (-1) both tabs stay
  // plain.
  for (int t = 0; t < 2; ++t) c.Picture_(kTabArt, x[t], y[t], 4 * t + (s.hoveredTab == t ? 2 : 1));
  if (s.selectedTab == 0 || s.selectedTab == 1)
    c.Picture_(kTabArt, x[s.selectedTab], y[s.selectedTab], 4 * s.selectedTab + 3);
}

// Draws the fielding side's pitcher. The panel and the button come before the null test, so they
// stand even when no pitcher is found.
void PitcherTab(Page& c, const SiaiSubState& s, const MatchContext& m) {
  const int side = Match_FieldingSide(m);
  const PlayerRecord* p = Player(m, side, kActorPitcher);
  c.Picture_(kSeasonPanel, 0, 299, m.screen.statBlock == 1 ? 1 : 0);
  c.DetailButton(25, 416);
  (void)s;
  if (p == nullptr) return;
  const bool hidden = Hidden(m, side);
  // Stamina is graded out of 1000 from the player's strength together with the fatigue of the
  // current at-bat, so the letter can change during the match; clutch is graded out of 256.
  c.Letter(104, 124, SiaiSub_StaminaValue(p->strength, m.atBat.fatigue), 1000, hidden);
  c.Letter(104, 143, p->clutch, 256, hidden);
  c.Picture_(kTypeMark, 81, 160, SiaiSub_TypeMarkFrame(p->pitch_repertoire, hidden));
  const MatchSide& team = m.side[side];
  // Entries count from 1 and 0 means none: entry 1 reads pitchers[0]. Outside the range the match
  // figures stay blank while the season figures below are still drawn.
  const int entry = team.currentPitcherEntry;
  if (entry > 0 && entry <= kPitcherTallyEntries) {
    const PitcherTally& t = team.pitchers[entry - 1];
    c.Number(98, 207, t.maxSpeed);
    c.Number(98, 225, t.straightBalls);
    c.Number(98, 243, t.otherPitches);
    c.Number(98, 261, t.strikeOuts);
    c.Number(98, 279, t.walks + t.hitBatsmen);
  }
  const StatBlock& b = SeasonBlock(m, *p);
  c.Number(98, 325, SiaiSubDrawCell(b, STAT_WINS));
  c.Number(98, 343, SiaiSubDrawCell(b, STAT_LOSSES));
  c.Number(98, 361, SiaiSubDrawCell(b, STAT_STRIKEOUTS_PITCHED));
  c.Number(98, 379, SiaiSubDrawCell(b, STAT_WALKS_HBP_ALLOWED));
  char era[16];
  // Negative cells are raised to 0 before the cast, which would otherwise make them huge unsigned
  // numbers.
  SiaiSub_FormatEra(era, static_cast<std::uint32_t>(std::max(0L, SiaiSubDrawCell(b, STAT_EARNED_RUNS))),
                    static_cast<std::uint32_t>(std::max(0L, SiaiSubDrawCell(b, STAT_OUTS_PITCHED))));
  c.PictText(95, 397, era);
  c.Portrait(*p, 36, 4);
  c.Plates(*p, 1, 98, 120, 97);
  c.Name(*p, 33, 103);
}

void DefenceTab(Page& c, const MatchContext& m) {
  const int side = Match_FieldingSide(m);
  c.Picture_(kDiamond, 44, 4, 0);
  // For a user's side with a menu present the arrows come from that menu; otherwise they come from
  // the defence word stored with the at-bat.
  const SiaiSubArrows arrows = Match_UserSide(m, side) && m.services.menu != nullptr
                                   ? SiaiSub_ArrowsFromMenu(*m.services.menu)
                                   : SiaiSub_ArrowsFromWord(m.atBat.defenceWord);
  // The arrow frames share the diamond's origin, so each frame carries its own place on the field
  // and several can be laid over one another.
  for (int i = 0; i < arrows.count; ++i) c.Picture_(kArrows, 44, 4, arrows.frames[i]);
  const bool hidden = Hidden(m, side);
  // Nine rows, 40 pixels apart, for the actors from the pitcher on. Row 0 has its name at y 84 and
  // row 8 at y 404; a row without a player is left empty.
  for (int i = 0; i < 9; ++i) {
    const PlayerRecord* p = Player(m, side, kActorPitcher + i);
    if (p == nullptr) continue;
    c.Extra(SIAISUB_PLATES, 120, 78 + 40 * i, 4 * static_cast<int>(Player_Year(*p)));
    // The pitcher's fielding is asked for with its own ability kind, while the other eight are
    // graded at their own position.
    const unsigned kind = i == 0 ? EA_MATCH_PITCHER_FIELD : EA_OWN_POSITION;
    c.Letter(61, 101 + 40 * i, static_cast<int>(Player_EffectiveAbility(*p, kind)), 16, hidden);
    c.Number(133, 102 + 40 * i, SiaiSubDrawCell(SeasonBlock(m, *p), STAT_ERRORS));
    c.Name(*p, 26, 84 + 40 * i);
  }
}

// --- The batter window --------------------------------------------------------------------

void Average(Page& c, int x, int y, std::int32_t average) {
  int g[4];
  SiaiSub_AverageGlyphs(average, g);
  for (int i = 0; i < 4; ++i) c.Glyph(x + 8 * i, y, g[i]);
}

// Lays out the result cards of one batter. `row` is his tally index, which also selects his
// scorebook row; a row outside the book draws no cards.
void SiaiSubB_DrawAtBatResults(Page& c, const MatchContext& m, int side, int row) {
  if (row < 0 || row >= kScorebookRows) return;
  const Scorebook& book = m.side[side].scorebook;
  int columns[kSiaiSubResultCards];
  const int n = SiaiSub_ResultColumns(book.cells[row], book.columns, columns);
  for (int k = 0; k < n; ++k) {
    const ScoreCell& cell = book.cells[row][columns[k]];
    const SiaiSubCard card = SiaiSub_Card(cell);
    const int x = SiaiSub_CardX(k), y = SiaiSub_CardY(k);
    c.Picture_(kCardBack, x, y, card.background);
    // A marker card shows its marker alone; the others show a fielder and a result code, both laid
    // over the card's background at the same origin.
    if (card.marker) {
      c.Picture_(kCardMarker, x, y, card.markerFrame);
    } else {
      c.Picture_(kCardFielder, x, y, card.fielderFrame);
      c.Picture_(kCardCode, x, y, card.codeFrame);
    }
  }
}

void BatterTab(Page& c, const MatchContext& m) {
  const int side = Match_BattingSide(m);
  // The slot is held to 0..8 so that the actor stays among the nine batters of the order.
  const int actor = kActorFirstBatter + std::clamp<int>(m.side[side].battingSlot, 0, 8);
  const PlayerRecord* p = Player(m, side, actor);
  c.Picture_(kSeasonPanel, 398, 7, m.screen.statBlock == 1 ? 1 : 0);
  c.DetailButton(275, 70);
  if (p == nullptr) return;
  const int tally = m.actors[actor].tallyIndex;
  if (tally < kBatterTallyEntries) {
    const BatterTally& t = m.side[side].batters[tally];
    c.Number(360, 10, t.caughtStealing);
    c.Number(360, 30, t.scoringPositionHits);
    c.Number(360, 50, t.sacrifices);
  }
  const StatBlock& b = SeasonBlock(m, *p);
  const auto u = [&](int id) { return static_cast<std::uint32_t>(std::max(0L, SiaiSubDrawCell(b, id))); };
  Average(c, 470, 32, SiaiSub_Average(u(STAT_HITS), u(STAT_AT_BATS)));
  // On-base average: 10 hits, 4 walks and 1 hit by pitch in 30 at-bats with 1 sacrifice fly give
  // 15 over 36.
  Average(c, 470, 52,
          SiaiSub_Average(u(STAT_HITS) + u(STAT_WALKS) + u(STAT_HIT_BY_PITCH),
                          u(STAT_AT_BATS) + u(STAT_WALKS) + u(STAT_HIT_BY_PITCH) + u(STAT_SACRIFICE_FLIES)));
  c.Number(483, 72, SiaiSubDrawCell(b, STAT_RUNS_BATTED_IN));
  Average(c, 590, 32, SiaiSub_Average(u(STAT_HITS_RISP), u(STAT_AT_BATS_RISP)));
  c.Number(603, 52, SiaiSubDrawCell(b, STAT_HOME_RUNS));
  c.Number(603, 72, SiaiSubDrawCell(b, STAT_SACRIFICE_BUNTS));
  c.Portrait(*p, 21, 2);
  c.Plates(*p, 114, 1, 233, 0);
  c.Name(*p, 147, 6);
  SiaiSubB_DrawAtBatResults(c, m, side, tally);
}

void RunText(Page& c, int x, int y, int value) {
  char text[8];
  std::snprintf(text, sizeof text, "%d", value);
  c.Text(x, y, text, kWhite);
}

// Draws the line score and, unless paused, the batting order of the side at bat. The pause is
// tested inside because the score stays visible during it.
void LineScoreTab(Page& c, const MatchContext& m, const MatchArtStore* art, bool paused) {
  // Half innings count from 0 and the first side bats in the even ones: half 5 is inning index 2
  // with side 1 batting.
  const int half = m.progress.halfInning;
  for (int s = 0; s < 2; ++s) {
    const SchoolRecord* school = m.side[s].school;
    if (school == nullptr) continue;
    char name[kSiaiSubDrawSchoolNameBytes + 1] = {};
    // A fixed 14 bytes are copied into 15 zeroed ones, so a name that fills the field still ends
    // with a terminator.
    std::memcpy(name, Siai_SchoolName(*school, m.secondSchoolNames != 0), kSiaiSubDrawSchoolNameBytes);
    c.Text(269, s == 0 ? 32 : 58, name, kWhite);
  }
  c.Picture_(kSideMarker, 261, half % 2 == 0 ? 27 : 53, 0);
  const SiaiSubInnings shown = SiaiSub_ShownInnings(half);
  if (shown.extraHeader) c.Picture_(kExtraHeader, 359, 8, 0);
  const int batting = half & 1;
  for (int i = 0; i < shown.count; ++i) {
    const int inning = shown.first + i;
    if (inning >= kLineScoreInnings) break;
    for (int s = 0; s < 2; ++s) {
      int runs = m.score.lineScore[inning][s];
      // 255 marks a half inning without a stored score. The one being played shows its running
      // total instead, and the others stay blank: in half 5 only inning index 2 of side 1 takes
      // halfInningRuns.
      if (runs == 255) {
        if (inning != half / 2 || s != batting) continue;
        runs = m.score.halfInningRuns;
      }
      RunText(c, SiaiSub_RunCellX(i, runs), s == 0 ? 32 : 58, runs);
    }
  }
  const int totals[3][2] = {{m.score.runsFirst, m.score.runsSecond},
                            {m.score.hits[0], m.score.hits[1]},
                            {m.score.errors[0], m.score.errors[1]}};
  const int totalX[3] = {549, 569, 589};
  // A total of 10 or more starts 3 pixels further left to keep it centred: in the first column 9
  // starts at 556 and 10 at 553.
  for (int k = 0; k < 3; ++k)
    for (int s = 0; s < 2; ++s) RunText(c, totalX[k] + (totals[k][s] >= 10 ? 4 : 7), s == 0 ? 32 : 58, totals[k][s]);
  if (paused) return;

  const int current = std::clamp<int>(m.side[batting].battingSlot, 0, 8);
  // The bar behind the current batter must be painted before the names, or it would cover his.
  // Slot 3 puts it at x 109.
  c.Fill(49 + 20 * current, 17, 16, 52, kCurrentBatterColour);
  for (int a = 0; a < 9; ++a) {
    if (art != nullptr) {
      // The strips lie side after side, nine to each: side 1, order index 2 is strip 11.
      const auto& strip = art->teamShort[static_cast<std::size_t>(batting * 9 + a)];
      // A name character takes two bytes, so a length of 8 gives 4 characters; at most 6 are
      // drawn.
      const int characters = std::min(m.actors[kActorFirstBatter + a].shortNameLength / 2, 6);
      // The strip holds the name horizontally in cells 12 pixels wide, and here it is turned into
      // a column. Character 1 is read from strip columns 12 to 23 and written 12 pixels below
      // character 0, still upright.
      for (int k = 0; k < characters; ++k)
        for (int r = 0; r < kTeamShortHeight; ++r)
          for (int q = 0; q < 12; ++q)
            if (strip[static_cast<std::size_t>(r * kTeamShortWidth + 12 * k + q)] == kSiaiSubDrawInk)
              c.Put(51 + 20 * a + q, 17 + 12 * k + r, kSiaiSubDrawInk);
    }
    const int position = Siai_AttackPositionOfOrder(m, a);
    if (position < 0) continue;
    // A copy of the view narrowed to a 16 by 19 box serves as the clip. The digit picture starts 2
    // pixels left of the box and 3 above it, so its margins are cut off.
    ImageView box = c.view();
    box.x = 49 + 20 * a;
    box.y = 73;
    box.width = 16;
    box.height = 19;
    c.DrawIn(c.ExtraPicture(SIAISUB_POSITIONS), 47 + 20 * a, 70, SiaiSub_PositionFrame(position, a == current), box);
  }
}

}  // namespace

// --- Pages ------------------------------------------------------------------------------------

void SiaiSubP_Draw(SiaiSubState& s, const MatchContext* m) {
  Page c(s);
  if (!c.ok()) return;
  c.Picture_(s.selectedTab == 1 ? kBackground1 : kBackground0, 0, 0, 0);
  TwoTabs(c, s, {0, 80}, {438, 438});
  // In the pause, as without a match, the page ends here with the background and the tabs.
  if (m == nullptr || SiaiSub_Paused(*m)) return;
  if (s.selectedTab == 0)
    PitcherTab(c, s, *m);
  else if (s.selectedTab == 1)
    DefenceTab(c, *m);
}

void SiaiSubB_Draw(SiaiSubState& s, const MatchContext* m, const MatchArtStore* art) {
  Page c(s);
  if (!c.ok()) return;
  c.Picture_(s.selectedTab == 1 ? kBackground1 : kBackground0, 0, 0, 0);
  TwoTabs(c, s, {0, 0}, {0, 47});
  if (m == nullptr) return;
  const bool paused = SiaiSub_Paused(*m);
  if (s.selectedTab == 1)
    LineScoreTab(c, *m, art, paused);
  else if (s.selectedTab == 0 && !paused)
    BatterTab(c, *m);
}

// Draws the runner of the selected base. Unlike the other two pages it can change the record: a
// selected base that has become empty sets selectedTab to -1.
void SiaiSubR_Draw(SiaiSubState& s, const MatchContext* m) {
  Page c(s);
  if (!c.ok()) return;
  const bool any = m != nullptr && Match_AnyRunnerOnBase(*m);
  const bool paused = m == nullptr || SiaiSub_Paused(*m);
  c.Picture_(any && !paused ? kBackground0 : kBackground1, 0, 0, 0);
  const int tabX[3] = {0, 54, 107};
  // All three tabs are first drawn in their empty form, frame 4 * b. Occupied bases are then drawn
  // over with the normal or hovered frame, and the selected one last.
  for (int b = 0; b < 3; ++b) c.Picture_(kTabArt, tabX[b], 0, 4 * b);
  if (paused) return;
  for (int b = 0; b < 3; ++b)
    if (Match_RunnerOn(*m, b + 1)) c.Picture_(kTabArt, tabX[b], 0, 4 * b + (s.hoveredTab == b ? 2 : 1));
  // This test must precede the frame and the table lookup below, which both use selectedTab as an
  // index and would go wrong with -1.
  if (s.selectedTab < 0 || s.selectedTab > 2 || !Match_RunnerOn(*m, s.selectedTab + 1)) {
    s.selectedTab = -1;
    return;
  }
  c.Picture_(kTabArt, tabX[s.selectedTab], 0, 4 * s.selectedTab + 3);
  const int side = Match_BattingSide(*m);
  const PlayerRecord* p = Player(*m, side, m->runners[s.selectedTab + 1].actor);
  if (p == nullptr) return;
  c.Letter(102, 41, static_cast<int>(Player_EffectiveAbility(*p, EA_RUNNING)), 16, Hidden(*m, side));
  const StatBlock& b = SeasonBlock(*m, *p);
  c.Number(98, 60, SiaiSubDrawCell(b, STAT_STOLEN_BASES));
  char rate[16];
  // The steal rate is formatted from two season counts, stolen bases first, each raised to at
  // least 0 before the unsigned cast.
  SiaiSub_FormatStealRate(rate, static_cast<std::uint32_t>(std::max(0L, SiaiSubDrawCell(b, STAT_STOLEN_BASES))),
                          static_cast<std::uint32_t>(std::max(0L, SiaiSubDrawCell(b, STAT_BASE_RUNNING_35))));
  c.PictText(85, 78, rate);
  c.Plates(*p, 1, 17, 120, 16);
  c.Name(*p, 33, 22);
}
