// The field view's layers: the window of the field picture with labels,
// the opening scene, the figures and everything drawn over them.
#include "matchui/field_view.h"

#include <algorithm>
#include <cstring>

#include "data/layout.h"
#include "match/field/field.h"
#include "match/field/field_types.h"
#include "media/block_copy.h"
#include "media/scaled.h"

namespace {

constexpr int kShadowKey = 82;
// Label pixels of exactly this value take the chaser or batting ink in bold labels; the opening
// scene draws its emblem boxes with it too.
constexpr int kInk = 245;
constexpr int kChaserInk = 229;
constexpr int kBattingInk = 192;
constexpr float kFigureScale = 0.6f;
constexpr int kViewWidth = 640;
constexpr int kViewHeight = 480;

// The indexes below are looked up during static initialisation, so Siai_FixedIndex must not rely
// on another file's globals that are themselves set up at run time.
int Fixed(std::string_view name) { return Siai_FixedIndex(name); }

const int kBall = Fixed("siai\\ball.v12");
const int kSlideDust = Fixed("siai\\r03sn.v12");
const int kDiveDust = Fixed("siai\\r04sn.v12");
const int kExclamation = Fixed("siai\\bikkuri.v12");
const int kSteal = Fixed("siai\\steal.v12");
const int kRadar = Fixed("siai\\lader.v12");
const int kRadarMark = Fixed("siai\\run_mark.v12");
const int kIndicator = Fixed("siai\\td_rhpt.v12");
const int kTalk = Fixed("siai\\Siai_fuk.v12");
const int kCalls = Fixed("siai\\mess.v12");
const int kHomeRunCalls = Fixed("siai\\mess2.v12");
const int kOtherCalls = Fixed("siai\\mess3.v12");
const int kVs = Fixed("siai\\vs_font.v12");
const int kEmblems[3] = {Fixed("siai\\ptksyo01A.v12"), Fixed("siai\\ptksyo01B.v12"), Fixed("siai\\ptksyo01C.v12")};

constexpr int kBallShadowFrame = 90;
constexpr int kBounceMarkFrame = 92;

// The ball's after-image radius at scale 0.6 (24 x 0.6).
constexpr double kBallHalf = 14.4;

// A short-lived handle on page 0, made afresh by each drawing method. Its draws do not look at
// ok() themselves: a method checks it first or, like Figure and Captions, is reached only through
// Actors, which has.
class FieldViewPage {
 public:
  FieldViewPage(const MatchArtStore& art, DibSurface& s) : art_(art), view_(Dib_GetPageView(s, 0)) {}
  bool ok() const { return view_.pixels != nullptr && view_.width == kViewWidth && view_.height == kViewHeight; }
  const ImageView& view() const { return view_; }

  // Answers null for an index outside the set or a frame the picture lacks, so picture -1 or a bad
  // frame draws nothing instead of reading past the art.
  const Picture* Pic(int index, int frame) const {
    if (index < 0 || index >= kMatchFixedPictures) return nullptr;
    const Picture& p = art_.fixed[static_cast<std::size_t>(index)];
    return frame >= 0 && frame < static_cast<int>(Pict_FrameCount(p)) ? &p : nullptr;
  }
  void Draw(int index, int x, int y, int frame) const {
    if (const Picture* p = Pic(index, frame))
      Pict_DrawClipped(*p, &view_, &view_, x, y, static_cast<std::uint16_t>(frame));
  }
  void Scaled(int index, double x, double y, int frame, bool shadow) const {
    const Picture* p = Pic(index, frame);
    if (p == nullptr) return;
    // The cast cuts towards zero after all offsets are added, so 10.9 lands on column 10 and -0.5
    // on column 0.
    const int ix = static_cast<int>(x), iy = static_cast<int>(y);
    if (shadow)
      Pict_DrawScaledShadowed(kShadowKey, kFigureScale, *p, &view_, ix, iy, static_cast<std::uint16_t>(frame));
    else
      Pict_DrawScaled(kFigureScale, *p, &view_, ix, iy, static_cast<std::uint16_t>(frame));
  }
  void Put(int x, int y, int colour) const {
    if (x < 0 || y < 0 || x >= view_.width || y >= view_.height) return;
    view_.pixels[static_cast<std::ptrdiff_t>(y) * view_.stride + x] = static_cast<std::uint8_t>(colour);
  }

 private:
  const MatchArtStore& art_;
  ImageView view_;
};

// The figure's frame count per facing (byte 2 of its action's row).
int FramesPerFacing(int action) {
  // An action without a row gives 0, which makes Figure use the bare spriteFrame for every facing.
  const std::uint8_t* row = Field_ActionRow(action);
  return row != nullptr ? row[2] : 0;
}

constexpr int kTopHalfOpenEntry = 9;
constexpr int kBottomHalfOpenEntry = 10;
// The radar mark's frame for each entry worked out in Siai_RadarMark. Entries 9 and 10 serve a
// target of 0 in the even and odd half innings.
constexpr int kDirections[11] = {0, 1, 7, 5, 3, 3, 1, 7, 0, 6, 2};

}  // namespace

// --- Geometry -------------------------------------------------------------------------

int Siai_FieldBallFrame(double z, int spin) {
  // Height 200 gives 200 x 0.5 / 40 = 2.5, cut to step 2, so spin 4 picks frame 24. Heights from
  // 480 up stay at step 6, and a negative height is lifted to step 0.
  const int step = std::min(static_cast<int>(z * 0.5 / 40), 6);
  return 10 * std::max(step, 0) + spin;
}

// Maps an action to its picture, with a separate one for the catcher where the case names two.
// Cases set shadow, dx and dy only where they differ from the defaults in ActorPicture, so editing
// those defaults moves the figures of all the other cases.
ActorPicture Siai_ActorPicture(int action, bool catcher) {
  auto pick = [catcher](const char* c, const char* s) { return Fixed(catcher && c != nullptr ? c : s); };
  ActorPicture p;
  switch (action) {
    case 0:
    case 1:
      p.picture = pick("siai\\c01.v12", "siai\\s01.v12");
      break;
    case 2:
      p.picture = pick("siai\\c02.v12", "siai\\s02.v12");
      break;
    case 3:
      p.picture = pick("siai\\c03.v12", "siai\\s03.v12");
      break;
    case 4:
      p.picture = pick("siai\\c04.v12", "siai\\s04.v12");
      break;
    case 5:
      p.picture = pick("siai\\c05.v12", "siai\\s05.v12");
      break;
    case 10:
      p.picture = pick("siai\\c01.v12", "siai\\s01.v12");
      p.shadow = false;
      p.dy = -24;
      break;
    case 11:
    case 12:
      p.picture = Fixed("siai\\r01.v12");
      break;
    case 13:
      p.picture = Fixed("siai\\s08.v12");
      p.shadow = false;
      p.dx = -22.8;
      p.dy = -24;
      break;
    case 14:
      p.picture = Fixed("siai\\s12.v12");
      break;
    case 15:
      p.picture = pick("siai\\c07.v12", "siai\\s07.v12");
      break;
    case 16:
      p.picture = Fixed("siai\\r02.v12");
      break;
    case 17:
      p.picture = Fixed("siai\\r03.v12");
      break;
    case 18:
      p.picture = Fixed("siai\\r04.v12");
      break;
    case 19:
      p.picture = pick("siai\\c11.v12", "siai\\s11.v12");
      break;
    case 20:
      p.picture = pick("siai\\c06.v12", "siai\\s06.v12");
      break;
    case 21:
      p.picture = pick("siai\\c10.v12", "siai\\s10.v12");
      break;
    case 22:
      p.picture = pick("siai\\c09.v12", "siai\\s09.v12");
      break;
    case 30:
    case 32:
      p.picture = Fixed("siai\\m01.v12");
      break;
    case 31:
      p.picture = Fixed("siai\\m02.v12");
      break;
    case 33:
    case 35:
      p.picture = Fixed("siai\\a01.v12");
      break;
    case 34:
      p.picture = Fixed("siai\\a02.v12");
      break;
    case 40:
    case 41:
      p.picture = Fixed(action == 40 ? "siai\\k01.v12" : "siai\\k02.v12");
      p.shadow = false;
      p.dx = 0;
      p.dy = 0;
      break;
    case 42:
      p.picture = Fixed("siai\\k04.v12");
      break;
    case 43:
      p.picture = Fixed("siai\\f15-1.v12");
      break;
    case 44:
      p.picture = Fixed("siai\\f15-2.v12");
      break;
    case 45:
      p.picture = Fixed("siai\\s13.v12");
      break;
    case 46:
      p.picture = Fixed("siai\\f15-3.v12");
      break;
    case 47:
      p.picture = pick("siai\\f15-5.v12", "siai\\f15-4.v12");
      break;
    case 48:
      p.picture = Fixed("siai\\k05.v12");
      break;
    default:
      // Figure skips the body for -1 but can still draw the exclamation mark, which depends on the
      // state and not on the action.
      p.picture = -1;
      break;
  }
  return p;
}

RadarMark Siai_RadarMark(int state, int target, int halfInning, double x, double y) {
  RadarMark mark;
  int entry = -1;
  // State 21 reads four entries further on: target 2 gives entry 6 and frame 1, while state 22
  // with target 2 gives entry 2 and frame 7. Outside state 21, target 0 depends on the half
  // inning.
  if (state == 21)
    entry = target + 4;
  else if (state == 20 || (state >= 22 && state <= 28))
    entry = target == 0 ? (halfInning % 2 == 0 ? kTopHalfOpenEntry : kBottomHalfOpenEntry) : target;
  if (entry < 0 || entry > 10) return mark;
  const int ix = static_cast<int>(x), iy = static_cast<int>(y);
  // The radar is the field at quarter size. Place 827, 1291 gives cx = 200 / 4 + 509 = 559 and cy
  // = 399, inside the box, and the mark's corner lands at 555, 393.
  const double cx = (ix - 627) / 4.0 + 509, cy = (iy - 1091) / 4.0 + 349;
  if (!(cx > 500 && cx < 620 && cy > 340 && cy < 461)) return mark;
  mark.shown = true;
  mark.x = (ix - 627) / 4 + 505;
  mark.y = (iy - 1091) / 4 + 343;
  mark.frame = kDirections[entry];
  return mark;
}

LabelOrigin Siai_LabelOrigin(double x, double y, int scrollX, int scrollY) {
  return {static_cast<int>(x - 31.2 - scrollX), static_cast<int>(y - 37.6 - scrollY)};
}

// --- The renderer ---------------------------------------------------------------------

void FieldViewRenderer::Reset() {
  spin_ = 9;
  exclamation_ = 0;
  dust_.fill(0);
}

void FieldViewRenderer::CopyWindow(int x, int y) {
  const ImageView page = Dib_GetPageView(surface_, 0);
  if (page.pixels == nullptr || field_.pixels.data == nullptr || field_.width < kViewWidth ||
      field_.height < kViewHeight)
    return;
  // The size check above keeps the upper bounds from going negative, which std::clamp does not
  // allow. The clamped values are not handed back: labels and figures use m.field.scroll, so x and
  // y have to agree with it and lie in range, or the ground shifts under them.
  x = std::clamp(x, 0, field_.width - kViewWidth);
  y = std::clamp(y, 0, field_.height - kViewHeight);
  const std::uint8_t* from = field_.pixels.data + static_cast<std::ptrdiff_t>(y) * field_.width + x;
  // The block copy takes no page stride, so it fits only a page without row padding. Any other
  // page is copied row by row, with the field's width as the source stride.
  if (page.stride == kViewWidth) {
    Blit_Copy640x480(page.pixels, from, field_.width);
    return;
  }
  for (int r = 0; r < kViewHeight; ++r)
    std::memcpy(page.pixels + static_cast<std::ptrdiff_t>(r) * page.stride,
                from + static_cast<std::ptrdiff_t>(r) * field_.width, kViewWidth);
}

void FieldViewRenderer::FieldWindow(const MatchContext& m, int x, int y, bool labels) {
  CopyWindow(x, y);
  if (labels) NameLabels(m);
}

void FieldViewRenderer::NameLabels(const MatchContext& m) {
  if (m.field.play.moundVisitFlag == 1) return;
  FieldViewPage page(art_, surface_);
  if (!page.ok()) return;
  const int sx = m.field.scroll.x, sy = m.field.scroll.y;
  const int chaser = m.field.play.ballChaser;
  for (int a = 1; a <= 18; ++a) {
    const MatchActor& actor = m.actors[static_cast<std::size_t>(a)];
    if (!actor.active) continue;
    const std::uint8_t* bits = art_.labels[static_cast<std::size_t>(a - 1)].shortName.data();
    const LabelOrigin o = Siai_LabelOrigin(actor.x, actor.y, sx, sy);
    const bool bold = a == chaser || a >= 10;
    const int ink = a == chaser ? kChaserInk : kBattingInk;
    // Pass 0 lays the shadow and pass 1 the ink over it, so that no shadow pixel can end up on the
    // same label's letters.
    for (int pass = 0; pass < 2; ++pass)
      for (int r = 0; r < kLabelHeight; ++r)
        for (int c = 0; c < kLabelWidth; ++c) {
          const std::uint8_t v = bits[r * kLabelWidth + c];
          const int px = o.x + c, py = o.y + r;
          if (v == 0 || !Siai_LabelPixelShown(px, py)) continue;
          if (bold) {
            if (pass == 0) {
              // Bold letters fill px and px + 1, so their shadow starts at px + 2 and reaches
              // column 639 at the limit of 637.
              page.Put(px + 2, py + 1, 0);
            } else {
              const int colour = v == kInk ? ink : v;
              page.Put(px, py, colour);
              page.Put(px + 1, py, colour);
            }
          } else if (pass == 0) {
            page.Put(px + 1, py + 1, 0);
          } else {
            page.Put(px, py, v);
          }
        }
  }
}

void FieldViewRenderer::OpeningWindow(const MatchContext& m, int x, int y) {
  CopyWindow(x, y);
  FieldViewPage page(art_, surface_);
  if (!page.ok()) return;
  const int frameX[2] = {119, 471};
  const int prefectureX[2] = {82, 542};
  const int schoolX[2] = {112, 464};
  for (int s = 0; s < 2; ++s) {
    for (int i = 0; i < 50; ++i) {
      page.Put(frameX[s] + i, 43, kInk);
      page.Put(frameX[s] + i, 43 + 49, kInk);
      page.Put(frameX[s], 43 + i, kInk);
      page.Put(frameX[s] + 49, 43 + i, kInk);
    }
    if (const SchoolRecord* school = m.side[s].school) {
      // Layer 2 goes first and layer 0 last, on top. A frame number of 0 means the layer is
      // absent; a side without a school shows the box without an emblem.
      for (int layer = 2; layer >= 0; --layer) {
        const int frame = Rec_U16(*school, static_cast<std::size_t>(52 + 2 * layer));
        if (frame != 0) page.Draw(kEmblems[layer], frameX[s] + 1, 44, frame);
      }
    }
    // The strips come in pairs: 0 and 1 hold the two names, 2 and 3 the prefectures. Zero pixels
    // are left out, so the field shows through.
    const std::uint8_t* pref = art_.schoolStrips[static_cast<std::size_t>(2 + s)].data();
    const std::uint8_t* name = art_.schoolStrips[static_cast<std::size_t>(s)].data();
    for (int r = 0; r < kSchoolStripHeight; ++r) {
      for (int c = 0; c < kPrefectureStripWidth; ++c)
        if (const std::uint8_t v = pref[r * kPrefectureStripWidth + c]) page.Put(prefectureX[s] + c, 168 + r, v);
      for (int c = 0; c < kSchoolStripWidth; ++c)
        if (const std::uint8_t v = name[r * kSchoolStripWidth + c]) page.Put(schoolX[s] + c, 100 + r, v);
    }
  }
  page.Draw(kVs, 252, 208, 0);
}

void FieldViewRenderer::Figure(const MatchContext& m, int id) {
  FieldViewPage page(art_, surface_);
  const MatchActor& a = m.actors[static_cast<std::size_t>(id)];
  const double sx = m.field.scroll.x, sy = m.field.scroll.y;
  if (id == kActorBall) {
    // The shadow stays on the ground and is drawn first; the ball covers it, raised by half its
    // height, so z = 160 puts it 80 pixels up.
    page.Scaled(kBall, a.x - sx - kBallHalf + 3, a.y - sy - kBallHalf + 2, kBallShadowFrame, false);
    page.Scaled(kBall, a.x - sx - kBallHalf + 3, a.y - a.z / 2 - sy - kBallHalf, Siai_FieldBallFrame(a.z, spin_),
                false);
    spin_ = spin_ <= 0 ? 9 : spin_ - 1;
    return;
  }
  const ActorPicture pic = Siai_ActorPicture(a.action, id == kActorCatcher);
  if (pic.picture >= 0) {
    // Frames are stored facing by facing: facing 3 of an action with 4 frames each, at spriteFrame
    // 2, gives 3 x 4 + 2 = 14.
    const int frame = a.facing * FramesPerFacing(a.action) + a.spriteFrame;
    page.Scaled(pic.picture, a.x - sx + pic.dx, a.y - sy + pic.dy, frame, pic.shadow);
  }
  std::uint8_t& dust = dust_[static_cast<std::size_t>(id)];
  // Frame index 4 holds the slide dust at 0. In index 5 each draw advances it, and after 7 it
  // returns to 5, so 5, 6, 7 repeat while that index lasts. Each facing has 11 dust frames: facing
  // 2 with dust 3 is frame 25.
  if (a.action == 17 && (a.frameIndex == 4 || a.frameIndex == 5)) {
    if (a.frameIndex == 4)
      dust = 0;
    else
      dust = static_cast<std::uint8_t>(dust >= 7 ? 5 : dust + 1);
    page.Scaled(kSlideDust, a.x - sx - 18, a.y - sy - 24, a.facing * 11 + dust, false);
  } else if (a.action == 18 && (a.frameIndex == 8 || a.frameIndex == 9)) {
    // The dive's dust starts the same way but stops at 9 and stays there.
    if (a.frameIndex == 8)
      dust = 0;
    else if (dust < 9)
      ++dust;
    page.Scaled(kDiveDust, a.x - sx - 18, a.y - sy - 30, a.facing * 11 + dust, false);
  }
  if (a.state == 12) {
    page.Scaled(kExclamation, a.x - sx - 22.8, a.y - sy - 60.6, exclamation_, false);
    // One counter serves all marks, so two figures in state 12 show neighbouring frames and the
    // sequence runs at double pace.
    exclamation_ = exclamation_ >= 17 ? 0 : exclamation_ + 1;
  }
}

void FieldViewRenderer::Actors(const MatchContext& m) {
  FieldViewPage page(art_, surface_);
  if (!page.ok()) return;
  const FieldPlayState& play = m.field.play;
  const LivePlayState& live = m.field.live;

  // 1-2. The figures far to near.
  for (const NearestActorEntry& e : m.field.drawNearest) {
    if (e.actor >= kActorCount || !m.actors[e.actor].active) continue;
    Figure(m, e.actor);
  }
  // 3. The bounce marks.
  const double sx = m.field.scroll.x, sy = m.field.scroll.y;
  for (const EffectSprite& e : live.effects)
    if (e.active)
      page.Draw(kBall, static_cast<int>(e.x - sx - 24), static_cast<int>(e.y - sy - 24), e.timer + kBounceMarkFrame);
  // 4. The manager's talk at the mound.
  const FieldTickState& t = m.field.tick;
  // Each row has three frames shown ten counts apiece: row 1 at count 25 gives 3 + 2 = frame 5.
  if (t.moundTalkShown == 1) page.Draw(kTalk, 300, 230, 3 * t.moundTalkRow + (t.moundTalkFrames / 10) % 3);
  // 5. The play's caption.
  Captions(m);
  // 6-7. The radar, or the change-over panel.
  if (play.changeoverFlag == 1) {
    // The panel replaces everything further down: radar, indicator, score panel and steal mark
    // stay away during a change-over.
    board_.DrawChangeOverPanel(m, page.view());
    return;
  }
  RunnerRadar(m);
  // 8-10. The play indicator, the score panel, the steal mark.
  PlayIndicator(m);
  if (live.scorePanelFlag == 1) board_.DrawScorePanel(m, page.view());
  const bool stolen = play.stolenBase[0] != 0 || play.stolenBase[1] != 0 || play.stolenBase[2] != 0;
  if (play.runnerPlay == 0 && stolen) page.Draw(kSteal, 10, 10, 0);
}

void FieldViewRenderer::Captions(const MatchContext& m) {
  const FieldPlayState& play = m.field.play;
  const int call = play.umpireCall;
  const int countdown = play.playEndCountdown;
  if (play.openingSceneFlag != 0 || play.moundVisitFlag != 0 || call == kCallNone) return;
  // A caption shows in the countdown's range 1..39 or at the special value 127; at 0 or 40 nothing
  // is drawn.
  if (!((countdown >= 1 && countdown <= 39) || countdown == 127)) return;
  FieldViewPage page(art_, surface_);
  if (call < 100) {
    if (call == kCallInfieldFly)
      page.Draw(kOtherCalls, 0, 268, 1);
    else
      page.Draw(kCalls, 0, 268, call);
    return;
  }
  if (call == kCallGroundRuleDouble) {
    page.Draw(kOtherCalls, 0, 268, 0);
  } else if (call == kCallHomeRun) {
    // Solo, two-run, three-run and grand slam by the runners on at the start.
    switch (m.field.live.runnersOnAtPlayStart) {
      case 0:
        page.Draw(kHomeRunCalls, 0, 268, 0);
        break;
      case 1:
      case 2:
        // Two captions stack here, frame 1 or 2 sitting 80 rows above frame 0. Three runners use a
        // single upper caption, and a count outside 0..3 draws none.
        page.Draw(kHomeRunCalls, 0, 188, m.field.live.runnersOnAtPlayStart);
        page.Draw(kHomeRunCalls, 0, 268, 0);
        break;
      case 3:
        page.Draw(kHomeRunCalls, 0, 188, 3);
        break;
      default:
        break;
    }
  } else {
    page.Draw(kHomeRunCalls, 0, 268, call - 100);
  }
}

void FieldViewRenderer::RunnerRadar(const MatchContext& m) {
  FieldViewPage page(art_, surface_);
  // The background's corner, 500, 340, is also the corner of the box tested in Siai_RadarMark, so
  // the two must move together.
  page.Draw(kRadar, 500, 340, 0);
  for (const RunnerSlot& r : m.runners) {
    if (r.actor < 0 || r.actor >= kActorCount || r.target == -1) continue;
    const MatchActor& a = m.actors[static_cast<std::size_t>(r.actor)];
    const RadarMark mark = Siai_RadarMark(a.state, r.target, m.progress.halfInning, a.x, a.y);
    if (mark.shown) page.Draw(kRadarMark, mark.x, mark.y, mark.frame);
  }
}

void FieldViewRenderer::PlayIndicator(const MatchContext& m) {
  const LivePlayState& live = m.field.live;
  FieldViewPage page(art_, surface_);
  // Error, throw and hit share one place, and the first that applies blocks the others even while
  // it blinks off. The error shows in odd tens of its count, so 0..9 is dark and 10..19 lit; the
  // other two start lit.
  if (live.errorCaption != 0 && live.errorCaptionShown == 1) {
    if ((live.errorCaptionFrames / 10) % 2 == 1) page.Draw(kIndicator, 580, 284, live.errorCaption + 2);
  } else if (live.throwCaptionShown == 1) {
    if ((live.throwCaptionFrames / 10) % 2 == 0) page.Draw(kIndicator, 580, 284, 2);
  } else if (live.hitCaptionShown == 1) {
    if ((live.hitCaptionFrames / 10) % 2 == 0) page.Draw(kIndicator, 580, 284, 1);
  }
}

void FieldViewRenderer::Scoreboard(const MatchContext& m, int flag) { board_.DrawScoreboard(m, flag); }
