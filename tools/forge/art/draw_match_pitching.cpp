// The pitching view's figures. The camera stands behind home plate, raised a
// little, looking out over the catcher: the pitcher faces it from the mound
// in the middle of the picture, the batter stands in the foreground with his
// back half turned to it (so his uniform number shows), the runners are
// small figures at their bases. A right-handed batter stands left of the
// plate, a left-handed one right of it; every left-hand picture is the
// right-hand one mirrored about the middle of the screen (x 320), which is
// why each body's frame width is 640 minus its two draw x coordinates.
//
// Pitchers wear the fielding side's uniform block, batters, runners and the
// number overlays the batting side's; the effect overlays (stars, sweat,
// flames, aura, balloons) use fixed colours only. A number overlay is drawn
// from the very pose of its body frame, painted on the back of the shirt
// and cut where arms or bat cover it, so body and number never drift apart.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <tuple>

#include "tools/forge/art/figure_rig.h"
#include "tools/forge/art/pictures.h"
#include "tools/forge/art/sheets.h"

namespace art {

namespace draw_match_pitching {
namespace {

constexpr double kPi = 3.14159265358979323846;

// ---- Frames ------------------------------------------------------------------------------

Frame Mirrored(const Frame& f) {
  Frame out{Canvas(f.canvas.w, f.canvas.h, kKey), f.key};
  for (int y = 0; y < f.canvas.h; ++y) {
    for (int x = 0; x < f.canvas.w; ++x) out.canvas.Set(f.canvas.w - 1 - x, y, f.canvas.At(x, y));
  }
  return out;
}

std::vector<Frame> MirroredAll(const std::vector<Frame>& in) {
  std::vector<Frame> out;
  out.reserve(in.size());
  for (const Frame& f : in) out.push_back(Mirrored(f));
  return out;
}

// ---- Poses ---------------------------------------------------------------------------------

double Ease(double t) { return t * t * (3 - 2 * t); }

Pose Mix(const Pose& a, const Pose& b, double t) { return Pose_Mix(a, b, Ease(std::clamp(t, 0.0, 1.0))); }

// The hips dropped until the lower foot stands on the ground (the rig does
// not do that by itself: bent knees would lift the feet, a crouch sink them).
Pose Grounded(Pose p) {
  p.crouch = 0;
  const double lift = p.lift;
  p.lift = 0;
  const double a0 = Figure_Joint(p, Joint::Ankle0).y, a1 = Figure_Joint(p, Joint::Ankle1).y;
  p.crouch = std::min(a0, a1);
  p.lift = lift;
  return p;
}

Pose Standing() {
  Pose p;
  p.arm_spread[0] = p.arm_spread[1] = 9;
  p.elbow[0] = p.elbow[1] = 18;
  p.leg_spread[0] = p.leg_spread[1] = 5;
  return p;
}

// ---- The pitcher ------------------------------------------------------------------------------
//
// Drawn at (271, 227) in a 98 x 124 frame, the figure facing the camera with
// its feet at (49, 104). Right-handed: the throwing arm is the figure's right
// (index 0), on the left of the picture.

View PitcherView() {
  View v;
  v.w = 98;
  v.h = 124;
  v.foot_x = 49;
  v.foot_y = 104;  // on the rubber: the backgrounds put the mound near y 322
  v.scale = 1.85;
  v.tilt = 10;
  return v;
}

// Both hands together with the ball in the glove at the belt.
Pose PitcherIdle() {
  Pose p = Standing();
  p.arm_swing[0] = p.arm_swing[1] = 22;
  p.elbow[0] = p.elbow[1] = 78;
  p.arm_spread[0] = p.arm_spread[1] = -6;
  p.head = 4;
  return p;
}

// Hands together at the chest, the set of the stretch.
Pose PitcherSet() {
  Pose p = PitcherIdle();
  p.arm_swing[0] = p.arm_swing[1] = 34;
  p.elbow[0] = p.elbow[1] = 104;
  p.arm_spread[0] = p.arm_spread[1] = -14;
  p.turn = -20;
  p.leg_spread[0] = p.leg_spread[1] = 9;
  return p;
}

// Arm slots of the four delivery forms: 0 overhand, 1 three-quarter, 2
// sidearm, 3 underhand.
struct Slot {
  double spread;  // of the throwing arm at release
  double tilt;    // torso away from the arm
  double lean;
  double crouch;
  double swing;   // of the throwing arm at release
};
constexpr Slot kSlots[4] = {{8, 14, 28, 2, 168}, {42, 6, 26, 3, 150}, {86, -10, 30, 5, 120}, {70, -26, 52, 9, 42}};

// Frame f (0..19) of the delivery of form `form`: 0 idle; 1-5 the windup
// (hands up over the cap); 6-8 the pivot and the knee lift; 9-11 the stride
// with the arm going back; 12-14 the arm coming through; 15 the release;
// 16-19 the follow-through into the fielding stance.
Pose PitcherDelivery(int form, int f) {
  const Slot s = kSlots[std::clamp(form, 0, 3)];
  Pose idle = PitcherIdle();
  Pose chest = PitcherIdle();
  chest.arm_swing[0] = chest.arm_swing[1] = 40;
  chest.elbow[0] = chest.elbow[1] = 110;
  chest.arm_spread[0] = chest.arm_spread[1] = -16;
  Pose over = Standing();
  over.arm_swing[0] = over.arm_swing[1] = 168;
  over.elbow[0] = over.elbow[1] = 40;
  over.arm_spread[0] = over.arm_spread[1] = -16;
  over.lean = -6;
  over.head = -6;

  Pose pivot = chest;
  pivot.turn = -70;
  pivot.arm_swing[0] = pivot.arm_swing[1] = 60;
  pivot.elbow[0] = pivot.elbow[1] = 100;

  Pose lift = pivot;
  lift.turn = -88;
  lift.leg_swing[1] = 88;
  lift.knee[1] = 100;
  lift.leg_spread[1] = -2;
  lift.knee[0] = 10;
  lift.lean = -4;

  Pose stride = Standing();
  stride.turn = -75;
  stride.twist = -25;
  stride.crouch = 4 + s.crouch * 0.3;
  stride.leg_swing[1] = 55;
  stride.knee[1] = 30;
  stride.leg_swing[0] = -22;
  stride.knee[0] = 30;
  stride.arm_swing[0] = -60;
  stride.arm_spread[0] = 50;
  stride.elbow[0] = 50;
  stride.arm_swing[1] = 70;
  stride.arm_spread[1] = 20;
  stride.elbow[1] = 30;

  Pose cocked = stride;
  cocked.turn = -55;
  cocked.twist = -35;
  cocked.crouch = 6 + s.crouch * 0.5;
  cocked.leg_swing[1] = 45;
  cocked.knee[1] = 35;
  cocked.leg_swing[0] = -35;
  cocked.knee[0] = 40;
  cocked.arm_swing[0] = -110 + (s.swing < 90 ? 50 : 0);
  cocked.arm_spread[0] = 40 + s.spread * 0.3;
  cocked.elbow[0] = 95;
  cocked.arm_swing[1] = 85;
  cocked.elbow[1] = 25;
  cocked.tilt = s.tilt * 0.4;

  Pose through = cocked;
  through.turn = -20;
  through.twist = 10;
  through.lean = s.lean * 0.5;
  through.tilt = s.tilt * 0.8;
  through.crouch = 7 + s.crouch * 0.6;
  through.arm_swing[0] = s.swing - 30;
  through.arm_spread[0] = s.spread + 20;
  through.elbow[0] = 80;
  through.arm_swing[1] = 30;
  through.arm_spread[1] = 30;
  through.elbow[1] = 90;

  Pose release = through;
  release.turn = -5;
  release.twist = 28;
  release.lean = s.lean;
  release.tilt = s.tilt;
  release.crouch = 7 + s.crouch;
  release.arm_swing[0] = s.swing;
  release.arm_spread[0] = s.spread;
  release.elbow[0] = 12;
  release.arm_swing[1] = -10;
  release.arm_spread[1] = 30;
  release.elbow[1] = 100;
  release.leg_swing[1] = 40;
  release.knee[1] = 40;
  release.leg_swing[0] = -40;
  release.knee[0] = 55;

  Pose follow = release;
  follow.turn = 10;
  follow.twist = 40;
  follow.lean = s.lean + 18;
  follow.tilt = s.tilt * 0.5;
  follow.arm_swing[0] = 40;
  follow.arm_spread[0] = -30;
  follow.elbow[0] = 30;
  follow.leg_swing[0] = -70;
  follow.knee[0] = 70;

  Pose ready = Standing();
  ready.lean = 18;
  ready.crouch = 4;
  ready.knee[0] = ready.knee[1] = 28;
  ready.leg_swing[0] = ready.leg_swing[1] = 12;
  ready.leg_spread[0] = ready.leg_spread[1] = 13;
  ready.arm_swing[0] = ready.arm_swing[1] = 35;
  ready.elbow[0] = ready.elbow[1] = 40;
  ready.arm_spread[0] = ready.arm_spread[1] = 14;

  Pose land = ready;
  land.leg_swing[0] = 25;
  land.knee[0] = 45;
  land.lean = s.lean * 0.6 + 8;
  land.arm_swing[0] = 20;
  land.arm_spread[0] = -20;

  switch (f) {
    case 0: return idle;
    case 1: return Mix(idle, chest, 0.5);
    case 2: return chest;
    case 3: return Mix(chest, over, 0.45);
    case 4: return over;
    case 5: return Mix(over, chest, 0.3);
    case 6: return Mix(Mix(over, chest, 0.7), pivot, 0.5);
    case 7: return Mix(pivot, lift, 0.6);
    case 8: return lift;
    case 9: return Mix(lift, stride, 0.35);
    case 10: return Mix(lift, stride, 0.75);
    case 11: return stride;
    case 12: return Mix(stride, cocked, 0.6);
    case 13: return cocked;
    case 14: return through;
    case 15: return release;
    case 16: return Mix(release, follow, 0.6);
    case 17: return follow;
    case 18: return land;
    default: return ready;
  }
}

// The ball in the throwing hand from the break of the hands to the release.
bool BallInHand(int f) { return f >= 9 && f <= 15; }

std::vector<Frame> DrawPitcherFrames(const std::vector<Pose>& poses, bool special, const std::vector<bool>& ball = {}) {
  const View view = PitcherView();
  std::vector<Frame> out;
  for (std::size_t i = 0; i < poses.size(); ++i) {
    FigureLook look;
    look.side = 0;
    look.special = special;
    look.left = Held::Glove;
    look.right = i < ball.size() && ball[i] ? Held::Ball : Held::None;
    const Pose pose = Grounded(poses[i]);
    look.back_patch = Figure_ChestToward(pose, 0, view) < -0.5;  // his number only when he turns his back
    Frame f{Canvas(view.w, view.h, kKey), kKey};
    Figure_Draw(f.canvas, pose, 0, look, view);
    out.push_back(std::move(f));
  }
  return out;
}

std::vector<Frame> PitcherPair(int form, bool special, bool left) {
  std::vector<Pose> poses;
  std::vector<bool> ball;
  for (int f = 0; f < 20; ++f) {
    poses.push_back(PitcherDelivery(form, f));
    ball.push_back(BallInHand(f));
  }
  const std::vector<Frame> right = DrawPitcherFrames(poses, special, ball);
  return left ? MirroredAll(right) : right;
}

// The team set's poses: 5 set position, 6 tired, 7 very tired, 8 dizzy,
// 9 standing in the set, 10/11/12 glances to third, second, first, 13 sweat.
// Moods keep the head on the middle line (no sideways lean) so that the
// overlays drawn over the head fit the left-hand twin as well.
std::vector<Pose> PitcherTeamPoses(int n) {
  std::vector<Pose> out;
  const Pose idle = PitcherIdle();
  switch (n) {
    case 5: {  // from the stand to the set, hands coming to the chest and resting
      const Pose set = PitcherSet();
      for (int f = 0; f < 7; ++f) out.push_back(Mix(idle, set, f / 4.0));
      break;
    }
    case 6: {  // tired: wipes the brow with the glove hand, shoulders drop, breathes
      Pose wipe = idle;
      wipe.arm_swing[1] = 150;
      wipe.elbow[1] = 130;
      wipe.arm_spread[1] = -10;
      wipe.head = 12;
      Pose drop = idle;
      drop.lean = 10;
      drop.head = 14;
      drop.arm_swing[0] = drop.arm_swing[1] = 4;
      drop.elbow[0] = drop.elbow[1] = 10;
      Pose breathe = drop;
      breathe.lean = 4;
      breathe.head = 2;
      for (int f = 0; f < 11; ++f) {
        if (f < 5) out.push_back(Mix(idle, wipe, f / 2.0 - (f >= 3 ? (f - 2) / 2.0 : 0)));
        else out.push_back(Mix(drop, breathe, 0.5 - 0.5 * std::cos((f - 5) * kPi / 3.0)));
      }
      break;
    }
    case 7: {  // very tired: bends over with the hands on the knees, heaving
      Pose bent = Standing();
      bent.lean = 48;
      bent.crouch = 4;
      bent.knee[0] = bent.knee[1] = 30;
      bent.leg_swing[0] = bent.leg_swing[1] = 12;
      bent.leg_spread[0] = bent.leg_spread[1] = 11;
      bent.arm_swing[0] = bent.arm_swing[1] = 52;
      bent.elbow[0] = bent.elbow[1] = 10;
      bent.arm_spread[0] = bent.arm_spread[1] = 6;
      bent.head = 18;
      Pose heave = bent;
      heave.lean = 40;
      heave.head = 4;
      for (int f = 0; f < 12; ++f) {
        if (f < 4) out.push_back(Mix(idle, bent, f / 3.0));
        else out.push_back(Mix(bent, heave, 0.5 - 0.5 * std::cos((f - 4) * kPi / 2.0)));
      }
      break;
    }
    case 8: {  // dizzy: knees buckle, head rolls forward and back
      for (int f = 0; f < 10; ++f) {
        Pose p = idle;
        const double a = f * 2 * kPi / 10.0;
        p.lean = 8 + 10 * std::sin(a);
        p.head = 10 - 16 * std::sin(a);
        p.crouch = 2 + 2 * (1 - std::cos(2 * a)) * 0.5;
        p.knee[0] = p.knee[1] = 14 + 12 * (1 - std::cos(2 * a)) * 0.5;
        p.leg_swing[0] = p.leg_swing[1] = 6;
        p.arm_swing[0] = p.arm_swing[1] = 8;
        p.elbow[0] = p.elbow[1] = 12;
        p.arm_spread[0] = p.arm_spread[1] = 14 + 6 * std::sin(a);
        out.push_back(p);
      }
      break;
    }
    case 9:
      out.push_back(PitcherSet());
      break;
    case 10:
    case 11:
    case 12: {  // in the set, looking over: third is on his right, first on his left
      Pose p = PitcherSet();
      p.turn = n == 10 ? -62 : n == 12 ? 55 : -150;
      p.twist = n == 10 ? -15 : n == 12 ? 15 : -20;
      if (n == 11) p.turn = -160;
      out.push_back(p);
      break;
    }
    default: {  // 13 sweat: mops the face with the throwing arm's sleeve, then stands heavy
      Pose mop = idle;
      mop.arm_swing[0] = 145;
      mop.elbow[0] = 125;
      mop.arm_spread[0] = -8;
      mop.head = -8;
      Pose heavy = idle;
      heavy.head = 10;
      heavy.lean = 5;
      for (int f = 0; f < 10; ++f) {
        if (f < 5) out.push_back(Mix(idle, mop, f < 3 ? f / 2.0 : (4 - f) / 2.0 + 0.0));
        else out.push_back(Mix(heavy, idle, (f - 5) / 8.0));
      }
      break;
    }
  }
  return out;
}

std::vector<Frame> PitcherTeamSet(int n, bool special, bool left) {
  const std::vector<Frame> right = DrawPitcherFrames(PitcherTeamPoses(n), special);
  return left ? MirroredAll(right) : right;
}

// Where the pitcher's head sits in his frame in a pose.
Pt PitcherHead(const Pose& pose) {
  const Pose p = Grounded(pose);
  const BodyPoint head = Figure_Joint(p, Joint::Head);
  return Figure_Project(p, 0, PitcherView(), head).at;
}

// ---- Effect overlays -------------------------------------------------------------------------

std::uint8_t Fixed(int r, int g, int b) { return NearFixed(r, g, b); }

void Star(Canvas& c, double cx, double cy, double r, std::uint8_t fill, std::uint8_t rim) {
  std::vector<Pt> pts, inner;
  for (int i = 0; i < 10; ++i) {
    const double a = -kPi / 2 + kPi / 5 * i, rr = i % 2 ? r * 0.45 : r;
    pts.push_back({cx + (rr + 1) * std::cos(a), cy + (rr + 1) * std::sin(a)});
    inner.push_back({cx + rr * std::cos(a), cy + rr * std::sin(a)});
  }
  FillPolygon(c, pts, rim);
  FillPolygon(c, inner, fill);
}

// Dizzy stars and chicks circling over the dizzy pitcher's head (pit08),
// at (271, 199): the circle follows the head of the body frame.
std::vector<Frame> DizzyStars() {
  const std::vector<Pose> poses = PitcherTeamPoses(8);
  const std::uint8_t yellow = Fixed(250, 220, 60), rim = Fixed(150, 100, 20), chick = Fixed(255, 236, 120);
  const std::uint8_t beak = Fixed(240, 130, 40), eye = Fixed(30, 30, 30);
  std::vector<Frame> out;
  for (int f = 0; f < 10; ++f) {
    Frame fr{Canvas(98, 48, kKey), kKey};
    const Pt head = PitcherHead(poses[static_cast<std::size_t>(f)]);
    const double cx = head.x, cy = head.y + 227 - 199 - 13;  // the ring just over the cap
    for (int k = 0; k < 4; ++k) {
      const double a = (f / 10.0 + k / 4.0) * 2 * kPi;
      const double x = cx + 24 * std::cos(a), y = cy + 7 * std::sin(a);
      const double r = 3.5 + 1.2 * std::sin(a);  // nearer ones bigger
      if (k % 2 == 0) {
        Star(fr.canvas, x, y, r + 1.5, yellow, rim);
      } else {
        FillEllipse(fr.canvas, x - r - 1, y - r - 1, 2 * r + 2, 2 * r + 2, rim);
        FillEllipse(fr.canvas, x - r, y - r, 2 * r, 2 * r, chick);
        fr.canvas.Set(static_cast<int>(x) + (std::cos(a) > 0 ? 1 : -1), static_cast<int>(y) - 1, eye);
        fr.canvas.Set(static_cast<int>(x + (std::cos(a) > 0 ? r : -r)), static_cast<int>(y), beak);
      }
    }
    out.push_back(std::move(fr));
  }
  return out;
}

void Drop(Canvas& c, double x, double y, double size, std::uint8_t fill, std::uint8_t rim, std::uint8_t shine) {
  FillPolygon(c, {{x, y - size * 1.6}, {x + size * 0.95, y + size * 0.1}, {x - size * 0.95, y + size * 0.1}}, rim);
  FillEllipse(c, x - size - 0.5, y - size * 0.5, 2 * size + 1, 2 * size + 1, rim);
  FillPolygon(c, {{x, y - size * 1.2}, {x + size * 0.7, y + size * 0.1}, {x - size * 0.7, y + size * 0.1}}, fill);
  FillEllipse(c, x - size + 0.5, y - size * 0.5 + 1, 2 * size - 1, 2 * size - 1, fill);
  c.Set(static_cast<int>(x - size * 0.3), static_cast<int>(y), shine);
}

// Sweat drops flying off the sweating pitcher's head (pit13), at (271, 211).
std::vector<Frame> SweatDrops() {
  const std::vector<Pose> poses = PitcherTeamPoses(13);
  const std::uint8_t fill = Fixed(120, 190, 250), rim = Fixed(40, 90, 170), shine = kWhite;
  std::vector<Frame> out;
  for (int f = 0; f < 10; ++f) {
    Frame fr{Canvas(98, 64, kKey), kKey};
    const Pt head = PitcherHead(poses[static_cast<std::size_t>(f)]);
    const double cx = head.x, cy = head.y + 227 - 211;
    for (int k = 0; k < 3; ++k) {
      const double t = std::fmod(f / 10.0 + k / 3.0, 1.0);
      const double side = k == 1 ? -1 : 1;
      const double x = cx + side * (10 + 16 * t) + (k == 2 ? -22 * t : 0);
      const double y = cy - 6 - 14 * std::sin(t * kPi) + 12 * t;
      Drop(fr.canvas, x, y, 2.2 + (1 - t) * 1.2, fill, rim, shine);
    }
    out.push_back(std::move(fr));
  }
  return out;
}

// A flickering blaze: tongues of flame rising from a base line around a
// silhouette, drawn in checkerboard by the match, so full colours are fine.
void Flames(Canvas& c, const Canvas& body, int bx, int by, int f, int frames, bool blue) {
  const std::uint8_t outer = blue ? Fixed(80, 140, 255) : Fixed(230, 60, 20);
  const std::uint8_t mid = blue ? Fixed(150, 210, 255) : Fixed(250, 150, 30);
  const std::uint8_t core = blue ? Fixed(235, 250, 255) : Fixed(255, 235, 120);
  // The silhouette's columns: top of the body in each column.
  for (int x = 0; x < c.w; ++x) {
    int top = -1;
    for (int y = 0; y < body.h && top < 0; ++y) {
      const int sx = x - bx;
      if (sx >= 0 && sx < body.w && body.At(sx, y) != kKey && body.At(sx, y) != kShadowKey) top = y;
    }
    const double phase = (f * 2.0 * kPi) / frames;
    const double wob = std::sin(x * 0.31 + phase * 2) * 0.5 + std::sin(x * 0.13 - phase) * 0.5;
    double height;
    int base;
    if (top >= 0) {
      height = 18 + 12 * wob;
      base = by + top + 4;
    } else {
      // Beside the body the flames lick up from the ground, lower.
      int near = 1000;
      for (int d = 1; d < 30 && near == 1000; ++d) {
        for (int s : {-1, 1}) {
          const int sx = x + s * d - bx;
          if (sx >= 0 && sx < body.w) {
            for (int y = 0; y < body.h; ++y) {
              if (body.At(sx, y) != kKey && body.At(sx, y) != kShadowKey) {
                near = d;
                break;
              }
            }
          }
        }
      }
      if (near == 1000) continue;
      height = (30 - near) * 2.2 + 10 * wob;
      base = by + body.h - 10;
    }
    for (int y = 0; y < static_cast<int>(height); ++y) {
      const double t = y / std::max(height, 1.0);
      c.Set(x, base - y, t < 0.35 ? core : t < 0.7 ? mid : outer);
    }
  }
}

// Hot-streak flames round the pitcher standing in pit01 frame 0, at
// (237, 179): the body sits at (34, 48) of this frame.
std::vector<Frame> PitcherFlames() {
  Canvas body(PitcherView().w, PitcherView().h, kKey);
  FigureLook look;
  look.back_patch = false;
  Figure_Draw(body, Grounded(PitcherIdle()), 0, look, PitcherView());
  std::vector<Frame> out;
  for (int f = 0; f < 11; ++f) {
    Frame fr{Canvas(166, 176, kKey), kKey};
    Flames(fr.canvas, body, 271 - 237, 227 - 179, f, 11, false);
    out.push_back(std::move(fr));
  }
  return out;
}

// ---- The batter ----------------------------------------------------------------------------
//
// A right-handed batter stands left of the plate, the plate at screen x
// 320; his feet at screen (228, 465). Each body kind has its frame's draw x
// for a right- and a left-handed batter; the frame is 640 - both wide, so
// the mirrored frame is the left-handed batter.

enum class BatKind { Stance0, Stance1, Stance2, Walk, Bunt, SetPose, Streak, PulledBack, HitByPitch, Swing0, Swing1, Swing2 };

struct BatBody {
  BatKind kind;
  int frames;
  int x_right, x_left;  // draw x of the right- and left-handed frame
};

constexpr int kBatterTop = 260;    // the frames' draw y
constexpr int kBatterH = 220;      // to the bottom of the screen
constexpr double kFootX = 228;     // screen x of a right-handed batter's feet
constexpr double kFootY = 465;     // screen y

BatBody BodyOf(BatKind k) {
  switch (k) {
    case BatKind::Stance0: return {k, 18, 33, 259};
    case BatKind::Stance1: return {k, 18, 33, 259};
    case BatKind::Stance2: return {k, 19, 33, 259};
    case BatKind::Walk: return {k, 15, 31, 251};  // the walk ends at x 7 x 30 - 179 = 31 (461 - 210 = 251 left)
    case BatKind::Bunt: return {k, 7, 53, 229};
    case BatKind::SetPose: return {k, 9, 33, 259};
    case BatKind::Streak: return {k, 9, 33, 259};
    case BatKind::PulledBack: return {k, 6, 53, 229};
    case BatKind::HitByPitch: return {k, 13, 30, 265};
    default: return {k, 15, 33, 229};
  }
}

int BodyWidth(const BatBody& b) { return 640 - b.x_right - b.x_left; }

View BatterView(const BatBody& b) {
  View v;
  v.w = BodyWidth(b);
  v.h = kBatterH;
  v.foot_x = kFootX - b.x_right;
  v.foot_y = kFootY - kBatterTop;
  v.scale = 3.9;
  v.tilt = 14;
  v.yaw = -40;  // from facing the plate, turned well away so the back and its number show
  return v;
}

// A posed batter: the body pose, the bat as a direction from the hands
// and whether the bat lies behind the body.
struct Vec {
  double x = 0, y = 0, d = 0;  // on the picture: right, up, toward the camera
};
struct BatPose {
  Pose pose;
  Vec bat{0, 1, 0};  // from the hands to the bat's end
  double bat_len = 19;
  bool both_hands = true;
  bool bat_behind = false;
  bool has_bat = true;
};

BatPose Mix(const BatPose& a, const BatPose& b, double t) {
  BatPose p = t < 0.5 ? a : b;
  const double e = Ease(std::clamp(t, 0.0, 1.0));
  p.pose = Pose_Mix(a.pose, b.pose, e);
  p.bat = {a.bat.x + (b.bat.x - a.bat.x) * e, a.bat.y + (b.bat.y - a.bat.y) * e, a.bat.d + (b.bat.d - a.bat.d) * e};
  p.bat_len = a.bat_len + (b.bat_len - a.bat_len) * e;
  return p;
}

// The stance: feet apart, knees flexed, hands together by the back
// shoulder, the bat up and tipped back over the head.
BatPose Stance(double width, double crouch, double bat_tip) {
  BatPose b;
  Pose& p = b.pose;
  p = Standing();
  p.lean = 16;
  p.crouch = crouch;
  p.twist = -12;
  p.turn = 0;
  p.head = 6;
  p.leg_spread[0] = p.leg_spread[1] = width;
  p.knee[0] = p.knee[1] = 22 + crouch * 2;
  p.leg_swing[0] = p.leg_swing[1] = 10 + crouch;
  // Back (right) arm: elbow out and down, hands up by the shoulder.
  p.arm_swing[0] = -8;
  p.arm_spread[0] = 52;
  p.elbow[0] = 150;
  // Front (left) arm across the chest.
  p.arm_swing[1] = 62;
  p.arm_spread[1] = -36;
  p.elbow[1] = 62;
  b.bat = {0.35 + bat_tip * 0.01, 0.9, 0.25};
  return b;
}

// The stride of the load: front (left) foot lifted and set down toward the
// pitcher (the figure's left), hands back.
BatPose Loaded(const BatPose& stance, double lift) {
  BatPose b = stance;
  Pose& p = b.pose;
  p.leg_swing[1] = 8 + 50 * lift;
  p.knee[1] = 22 + 70 * lift;
  p.leg_spread[1] = stance.pose.leg_spread[1] + 6 * lift;
  p.twist = -22;
  p.arm_swing[0] = -16;
  p.arm_spread[0] = 58;
  p.arm_swing[1] = 56;
  p.arm_spread[1] = -44;
  b.bat = {0.1, 0.85, 0.5};
  return b;
}

BatPose Striding(const BatPose& stance) {
  BatPose b = Loaded(stance, 0);
  Pose& p = b.pose;
  p.leg_spread[1] = stance.pose.leg_spread[1] + 12;
  p.crouch = stance.pose.crouch + 2;
  p.knee[1] = 30;
  p.leg_swing[1] = 4;
  b.bat = {-0.05, 0.8, 0.6};
  return b;
}

// Taking the pitch: stride held, bat back, then easing out of it.
BatPose Taking(const BatPose& stance, double ease) {
  BatPose b = Mix(Striding(stance), stance, ease);
  b.pose.head = 2;
  return b;
}

// The stance bodies of pairs 1-3: frames 0-1 (0-2 for form 2) the set row,
// then the stance row: waggle, load, stride to the hit frame (9; 10 for
// form 1), then taking the pitch and easing back.
BatPose StanceFrame(int form, int f) {
  const BatPose base = form == 1 ? Stance(15, 3, 8) : form == 2 ? Stance(20, 5, -10) : Stance(13, 2, 0);
  BatPose waggle = base;
  waggle.bat = {0.2, 0.95, 0.15};
  const int hit = form == 1 ? 10 : 9;
  const int first = form == 2 ? 3 : 2;
  if (f == 0) {
    // The common ready pose of frame 0 (also the set pose's frame 0).
    return Stance(13, 2, 0);
  }
  if (f < first) return Mix(Stance(13, 2, 0), base, f / static_cast<double>(first));
  if (f <= hit) {
    const double t = (f - first) / static_cast<double>(hit - first);
    if (form == 1) {  // a high leg kick, hanging at the top
      if (t < 0.7) return Mix(base, Loaded(base, 1.2), t / 0.7);
      return Mix(Loaded(base, 1.2), Striding(base), (t - 0.7) / 0.3);
    }
    if (t < 0.25) return Mix(base, waggle, t / 0.25);
    if (t < 0.6) return Mix(waggle, Loaded(base, form == 2 ? 0.3 : 0.6), (t - 0.25) / 0.35);
    return Mix(Loaded(base, form == 2 ? 0.3 : 0.6), Striding(base), (t - 0.6) / 0.4);
  }
  const int last = form == 2 ? 18 : 17;
  return Taking(base, (f - hit) / static_cast<double>(last - hit));
}

// The swing, 15 frames: 0 the stride landed, 1-3 hips and hands start,
// 4-6 the bat through the zone (contact about 5), 7-10 the turn and the
// follow-through over the front shoulder, 11-14 holding the finish.
// Forms differ in the legs only (the torso and arms must match the one
// overlay all three swings share).
BatPose SwingFrame(int form, int f) {
  const BatPose base = Stance(13, 2, 0);
  BatPose start = Striding(base);
  BatPose launch = start;
  launch.pose.twist = 5;
  launch.pose.turn = 10;
  launch.pose.arm_swing[0] = 20;
  launch.pose.arm_spread[0] = 40;
  launch.pose.elbow[0] = 110;
  launch.pose.arm_swing[1] = 70;
  launch.pose.arm_spread[1] = -20;
  launch.pose.elbow[1] = 20;
  launch.bat = {-0.35, 0.3, 0.9};
  BatPose contact = launch;
  contact.pose.turn = 35;
  contact.pose.twist = 25;
  contact.pose.lean = 20;
  contact.pose.arm_swing[0] = 75;
  contact.pose.arm_spread[0] = 5;
  contact.pose.elbow[0] = 25;
  contact.pose.arm_swing[1] = 80;
  contact.pose.arm_spread[1] = 10;
  contact.pose.elbow[1] = 5;
  contact.bat = {1, 0.05, 0.1};
  contact.bat_len = 21;
  BatPose extend = contact;
  extend.pose.turn = 60;
  extend.pose.twist = 30;
  extend.pose.arm_swing[0] = 85;
  extend.pose.arm_spread[0] = -25;
  extend.pose.arm_swing[1] = 80;
  extend.pose.arm_spread[1] = 25;
  extend.bat = {0.3, 0.1, -0.95};
  BatPose finish = extend;
  finish.pose.turn = 80;
  finish.pose.twist = 35;
  finish.pose.lean = 10;
  finish.pose.arm_swing[0] = 140;
  finish.pose.arm_spread[0] = -30;
  finish.pose.elbow[0] = 90;
  finish.pose.arm_swing[1] = 120;
  finish.pose.arm_spread[1] = 40;
  finish.pose.elbow[1] = 110;
  finish.bat = {-0.8, -0.2, 0.5};
  finish.bat_behind = true;
  finish.both_hands = false;
  BatPose b;
  if (f <= 3) b = Mix(start, launch, f / 3.0);
  else if (f <= 5) b = Mix(launch, contact, (f - 3) / 2.0);
  else if (f <= 7) b = Mix(contact, extend, (f - 5) / 2.0);
  else if (f <= 10) b = Mix(extend, finish, (f - 7) / 3.0);
  else b = finish;
  // The legs of the form.
  Pose& p = b.pose;
  const double drive = std::clamp(f / 7.0, 0.0, 1.0);
  p.leg_spread[1] = 24 + (form == 1 ? 6 : 0) + (form == 2 ? -4 : 0);
  p.leg_spread[0] = 13 + (form == 2 ? 6 : 0);
  p.knee[1] = 24 - 14 * drive;
  p.knee[0] = 30 + 25 * drive;
  p.leg_swing[1] = 6 + (form == 1 ? 6 : 0);
  p.leg_swing[0] = 8 - 20 * drive + (form == 2 ? -8 : 0);
  return b;
}

// The bunt, 7 frames: squaring round to face the pitcher, the bat level in
// front, then the ball met and the first step toward first base.
BatPose BuntFrame(int f) {
  BatPose start = Stance(13, 2, 0);
  BatPose square = start;
  Pose& p = square.pose;
  p.turn = 62;
  p.twist = 10;
  p.lean = 22;
  p.crouch = 5;
  p.knee[0] = p.knee[1] = 40;
  p.leg_spread[0] = p.leg_spread[1] = 12;
  p.arm_swing[0] = 72;
  p.arm_spread[0] = -10;
  p.elbow[0] = 40;
  p.arm_swing[1] = 70;
  p.arm_spread[1] = 12;
  p.elbow[1] = 30;
  square.bat = {1, 0.1, 0};
  square.bat_len = 20;
  square.both_hands = false;
  BatPose meet = square;
  meet.pose.crouch = 7;
  meet.pose.knee[0] = meet.pose.knee[1] = 55;
  meet.pose.leg_swing[0] = meet.pose.leg_swing[1] = 24;
  meet.bat = {1, 0, -0.15};
  BatPose go = meet;
  go.pose.turn = 30;
  go.pose.lean = 28;
  go.pose.leg_swing[0] = 35;
  go.pose.knee[0] = 50;
  go.pose.leg_swing[1] = -20;
  go.bat = {0.8, -0.3, 0.3};
  if (f <= 2) return Mix(start, square, f / 2.0);
  if (f <= 4) return Mix(square, meet, (f - 2) / 2.0);
  return Mix(meet, go, (f - 4) / 2.0);
}

// Showing the bunt and pulling the bat back, 6 frames.
BatPose PulledBackFrame(int f) {
  const BatPose square = BuntFrame(2);
  BatPose back = Striding(Stance(13, 2, 0));
  back.bat = {0.1, 0.85, 0.5};
  return Mix(square, back, f / 5.0);
}

// Hit by the pitch, 13 frames: the ball strikes the hip, he doubles over,
// hops, rubs it and straightens, his back to the camera throughout.
BatPose HitByPitchFrame(int f) {
  BatPose stance = Stance(13, 2, 0);
  BatPose hit = stance;
  Pose& p = hit.pose;
  p.lean = 42;
  p.twist = 12;
  p.turn = 15;
  p.crouch = 6;
  p.knee[0] = 50;
  p.knee[1] = 30;
  p.leg_swing[1] = 30;
  p.head = 20;
  p.arm_swing[0] = 10;
  p.arm_spread[0] = 30;
  p.elbow[0] = 40;
  p.arm_swing[1] = -10;
  p.arm_spread[1] = 20;
  p.elbow[1] = 80;
  hit.bat = {0.2, -0.9, 0.3};
  hit.both_hands = false;
  BatPose hop = hit;
  hop.pose.lift = 3;
  hop.pose.leg_swing[1] = 60;
  hop.pose.knee[1] = 80;
  hop.pose.lean = 30;
  BatPose rub = hit;
  rub.pose.lean = 18;
  rub.pose.crouch = 2;
  rub.pose.head = 6;
  rub.pose.arm_swing[1] = -20;
  rub.pose.elbow[1] = 95;
  rub.has_bat = false;
  BatPose up = rub;
  up.pose.lean = 6;
  up.pose.knee[0] = up.pose.knee[1] = 8;
  up.pose.leg_swing[0] = up.pose.leg_swing[1] = 2;
  up.pose.leg_spread[0] = up.pose.leg_spread[1] = 8;
  up.pose.arm_swing[0] = 6;
  up.pose.arm_spread[0] = 12;
  up.pose.elbow[0] = 20;
  if (f <= 2) return Mix(stance, hit, f / 2.0);
  if (f <= 5) return Mix(hit, hop, (f - 2) / 3.0 * (f == 5 ? 0 : 1));
  if (f <= 8) return Mix(hop, rub, (f - 5) / 3.0);
  return Mix(rub, up, (f - 8) / 4.0);
}

// Walking in from the on-deck side, 15 frames: 0-7 at the start (a
// practice swing and a tug at the helmet), 8-14 walking toward the box.
BatPose WalkFrame(int f) {
  BatPose rest = Stance(6, 0, 0);
  rest.pose.lean = 4;
  rest.pose.knee[0] = rest.pose.knee[1] = 6;
  rest.pose.leg_swing[0] = rest.pose.leg_swing[1] = 2;
  rest.pose.arm_swing[0] = 20;
  rest.pose.arm_spread[0] = 10;
  rest.pose.elbow[0] = 60;
  rest.pose.arm_swing[1] = 10;
  rest.pose.arm_spread[1] = 10;
  rest.pose.elbow[1] = 30;
  rest.both_hands = false;
  rest.bat = {-0.3, 0.8, 0.5};
  rest.bat_len = 19;
  if (f <= 7) {
    if (f <= 4) {  // a practice swing
      const BatPose swing = SwingFrame(0, std::min(14, f * 3));
      return Mix(rest, swing, std::sin(f / 4.0 * kPi) * 0.8);
    }
    BatPose tug = rest;
    tug.pose.arm_swing[1] = 160;
    tug.pose.elbow[1] = 140;
    tug.pose.arm_spread[1] = 10;
    return Mix(rest, tug, std::sin((f - 5) / 2.0 * kPi));
  }
  // Walking: a stride cycle of 7 frames, arms swinging, bat on the shoulder.
  BatPose w = rest;
  const double ph = (f - 8) / 7.0 * 2 * kPi;
  Pose& p = w.pose;
  p.lean = 6;
  p.turn = 0;  // walking across toward the plate, his back half to the camera
  p.leg_swing[0] = 24 * std::sin(ph);
  p.leg_swing[1] = -24 * std::sin(ph);
  p.knee[0] = 10 + 26 * std::max(0.0, -std::sin(ph));
  p.knee[1] = 10 + 26 * std::max(0.0, std::sin(ph));
  p.arm_swing[1] = -22 * std::sin(ph);
  p.elbow[1] = 25;
  p.arm_swing[0] = 40;
  p.arm_spread[0] = 35;
  p.elbow[0] = 130;
  p.lift = 0.6 * std::abs(std::cos(ph));
  w.bat = {-0.6, 0.3, -0.5};
  w.bat_behind = true;
  return w;
}

// The set pose, 9 frames from the ready pose: a tap of the plate with the
// bat, a look at the pitcher, the bat up again. Frame 0 is the stance's
// frame 0, so the number overlay of frame 0 fits it.
BatPose SetFrame(int f, bool streak) {
  const BatPose ready = Stance(13, 2, 0);
  BatPose tap = ready;
  tap.pose.lean = 26;
  tap.pose.arm_swing[0] = 50;
  tap.pose.arm_spread[0] = 10;
  tap.pose.elbow[0] = 20;
  tap.pose.arm_swing[1] = 30;
  tap.pose.arm_spread[1] = 0;
  tap.pose.elbow[1] = 20;
  tap.both_hands = false;
  tap.bat = {0.5, -0.8, -0.2};
  BatPose point = ready;  // the hot streak: the bat pointed at the stands
  point.pose.arm_swing[1] = 165;
  point.pose.arm_spread[1] = -10;
  point.pose.elbow[1] = 5;
  point.pose.arm_swing[0] = 20;
  point.pose.elbow[0] = 40;
  point.both_hands = false;
  point.bat = {0.4, 0.8, -0.4};
  const BatPose& mid = streak ? point : tap;
  if (f == 0) return ready;
  if (f <= 3) return Mix(ready, mid, f / 3.0);
  if (f <= 5) return mid;
  return Mix(mid, ready, (f - 5) / 3.0);
}

BatPose RawBatterPose(BatKind k, int f) {
  switch (k) {
    case BatKind::Stance0: return StanceFrame(0, f);
    case BatKind::Stance1: return StanceFrame(1, f);
    case BatKind::Stance2: return StanceFrame(2, f);
    case BatKind::Walk: return WalkFrame(f);
    case BatKind::Bunt: return BuntFrame(f);
    case BatKind::SetPose: return SetFrame(f, false);
    case BatKind::Streak: return SetFrame(f, true);
    case BatKind::PulledBack: return PulledBackFrame(f);
    case BatKind::HitByPitch: return HitByPitchFrame(f);
    case BatKind::Swing0: return SwingFrame(0, f);
    case BatKind::Swing1: return SwingFrame(1, f);
    default: return SwingFrame(2, f);
  }
}

BatPose BatterPose(BatKind k, int f) {
  BatPose b = RawBatterPose(k, f);
  b.pose = Grounded(b.pose);
  return b;
}

constexpr int kBatterFacing = 6;  // toward the plate (the picture's right)

void DrawBat(Canvas& c, const BatPose& b, const View& view) {
  const BodyPoint h0 = Figure_Joint(b.pose, Joint::Hand0), h1 = Figure_Joint(b.pose, Joint::Hand1);
  const BodyPoint grip = b.both_hands ? BodyPoint{(h0.x + h1.x) / 2, (h0.y + h1.y) / 2, (h0.z + h1.z) / 2} : h0;
  const double n = std::max(1e-6, std::sqrt(b.bat.x * b.bat.x + b.bat.y * b.bat.y + b.bat.d * b.bat.d));
  const Pt from = Figure_Project(b.pose, kBatterFacing, view, grip).at;
  const double ce = std::cos(view.tilt * kPi / 180), se = std::sin(view.tilt * kPi / 180);
  auto along = [&](double l) {
    const double k = l / n * view.scale;
    return Pt{from.x + k * b.bat.x, from.y + k * (-b.bat.y * ce + b.bat.d * se)};
  };
  const std::uint8_t wood = Fixed(222, 184, 118), dark = Fixed(150, 110, 60), light = Fixed(246, 222, 170);
  const std::uint8_t tape = Fixed(40, 36, 34);
  const Pt knob = along(-1.2), handle = along(5), barrel = along(b.bat_len * 0.62), end = along(b.bat_len);
  const double s = view.scale;
  ThickLine(c, knob.x, knob.y, handle.x, handle.y, 1.0 * s + 1.6, dark);
  ThickLine(c, handle.x, handle.y, barrel.x, barrel.y, 1.3 * s + 1.6, dark);
  ThickLine(c, barrel.x, barrel.y, end.x, end.y, 1.9 * s + 1.6, dark);
  ThickLine(c, knob.x, knob.y, handle.x, handle.y, 1.0 * s, tape);
  ThickLine(c, handle.x, handle.y, barrel.x, barrel.y, 1.3 * s, wood);
  ThickLine(c, barrel.x, barrel.y, end.x, end.y, 1.9 * s, wood);
  ThickLine(c, barrel.x - 1, barrel.y - 1, end.x - 1, end.y - 1, 0.6 * s, light);
}

// The batter's body frame: a right-handed batter, the helmet on, the bat
// drawn with the hands.
Frame BatterBody(const BatBody& body, int f, bool special) {
  const View view = BatterView(body);
  const BatPose b = BatterPose(body.kind, f);
  Frame out{Canvas(view.w, view.h, kKey), kKey};
  FigureLook look;
  look.side = 1;
  look.special = special;
  look.helmet = true;
  look.full_helmet = true;
  look.left = Held::None;
  look.right = Held::None;
  look.back_patch = false;
  if (b.has_bat && b.bat_behind) DrawBat(out.canvas, b, view);
  Figure_Draw(out.canvas, b.pose, kBatterFacing, look, view);
  if (b.has_bat && !b.bat_behind) DrawBat(out.canvas, b, view);
  // Batting gloves over the hands.
  const std::uint8_t glove = Fixed(236, 236, 240), glove_rim = Fixed(120, 120, 130);
  for (Joint j : {Joint::Hand0, Joint::Hand1}) {
    const Pt h = Figure_Project(b.pose, kBatterFacing, view, Figure_Joint(b.pose, j)).at;
    const double r = 1.6 * view.scale;
    FillEllipse(out.canvas, h.x - r - 1, h.y - r - 1, 2 * r + 2, 2 * r + 2, glove_rim);
    FillEllipse(out.canvas, h.x - r, h.y - r, 2 * r, 2 * r, glove);
  }
  return out;
}

std::vector<Frame> BatterBodies(BatKind k, bool special, bool left) {
  const BatBody body = BodyOf(k);
  std::vector<Frame> out;
  for (int f = 0; f < body.frames; ++f) out.push_back(BatterBody(body, f, special));
  return left ? MirroredAll(out) : out;
}

// ---- Uniform numbers ------------------------------------------------------------------------

// The ink of uniform numbers 1..16 as bitmaps (true = ink), made once.
struct Digits {
  int w = 0, h = 0;
  std::vector<bool> ink;
  bool At(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h && ink[static_cast<std::size_t>(y * w + x)]; }
};

const std::array<Digits, 16>& NumberInk() {
  static const std::array<Digits, 16> all = [] {
    std::array<Digits, 16> out;
    for (int n = 0; n < 16; ++n) {
      Canvas c(48, 32, kKey);
      TextStyle ts{28, kWhite, Face::Gothic, true};
      TextCentred(c, 0, 0, 48, 32, std::to_string(n + 1), ts);
      Digits d;
      d.w = c.w;
      d.h = c.h;
      for (std::uint8_t v : c.px) d.ink.push_back(v != kKey);
      out[static_cast<std::size_t>(n)] = std::move(d);
    }
    return out;
  }();
  return all;
}

// Paints number index n (0..15) on the back of the right-handed body frame
// `body` drawn in `pose`: where the shirt shows (the arms and bat cut it)
// and only while the back is turned toward the camera. The frame comes back
// cut from its top-left corner to its last pixel; mirror gives the
// left-handed twin (the digits still read the right way).
Frame NumberOverlay(const Pose& pose, const View& view, const Canvas& body, int n, bool mirror) {
  struct Mark {
    int x, y;
    std::uint8_t colour;
  };
  std::vector<Mark> marks;
  if (Figure_ChestToward(pose, kBatterFacing, view) < -0.1) {
    // The back as an affine map from (u, v) in the number's box: 7.4 units
    // wide and 5.4 tall, its top 2.4 below the chest, on the shirt's back.
    constexpr double kW = 7.4, kH = 5.4, kTop = -2.4, kBack = -4.4;
    const Pt o = Figure_TorsoProject(pose, kBatterFacing, view, -kW / 2, kTop, kBack).at;
    const Pt ex = Figure_TorsoProject(pose, kBatterFacing, view, kW / 2, kTop, kBack).at;
    const Pt ey = Figure_TorsoProject(pose, kBatterFacing, view, -kW / 2, kTop - kH, kBack).at;
    const double ax = ex.x - o.x, ay = ex.y - o.y, bx = ey.x - o.x, by = ey.y - o.y;
    const double det = ax * by - ay * bx;
    const Digits& d = NumberInk()[static_cast<std::size_t>(n)];
    if (std::abs(det) > 1e-6) {
      const int x0 = static_cast<int>(std::floor(std::min({o.x, ex.x, ey.x, ex.x + bx}))) - 2;
      const int x1 = static_cast<int>(std::ceil(std::max({o.x, ex.x, ey.x, ex.x + bx}))) + 2;
      const int y0 = static_cast<int>(std::floor(std::min({o.y, ex.y, ey.y, ex.y + by}))) - 2;
      const int y1 = static_cast<int>(std::ceil(std::max({o.y, ex.y, ey.y, ex.y + by}))) + 2;
      const int bw = x1 - x0 + 1, bh = y1 - y0 + 1;
      // 1 ink, 2 rim, in the box.
      std::vector<std::uint8_t> box(static_cast<std::size_t>(bw * bh), 0);
      for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
          const double px = x + 0.5 - o.x, py = y + 0.5 - o.y;
          const double u = (px * by - py * bx) / det, v = (ax * py - ay * px) / det;
          if (u < 0 || u >= 1 || v < 0 || v >= 1) continue;
          const double du = mirror ? 1 - u : u;
          const int sx = static_cast<int>(du * d.w), sy = static_cast<int>(v * d.h);
          if (d.At(sx, sy) || d.At(sx + 1, sy) || d.At(sx, sy + 1)) box[static_cast<std::size_t>((y - y0) * bw + x - x0)] = 1;
        }
      }
      for (int y = 1; y + 1 < bh; ++y) {
        for (int x = 1; x + 1 < bw; ++x) {
          std::uint8_t& b = box[static_cast<std::size_t>(y * bw + x)];
          if (b) continue;
          for (int dy = -1; dy <= 1 && !b; ++dy) {
            for (int dx = -1; dx <= 1 && !b; ++dx) {
              if (box[static_cast<std::size_t>((y + dy) * bw + x + dx)] == 1) b = 2;
            }
          }
        }
      }
      const int shirt0 = Figure_PartFirst(2, 1), shirt1 = shirt0 + Figure_PartShades(2);
      const auto ink = static_cast<std::uint8_t>(Figure_PartFirst(5, 1));
      const auto rim = static_cast<std::uint8_t>(Figure_PartFirst(5, 1) + 1);
      for (int y = 0; y < bh; ++y) {
        for (int x = 0; x < bw; ++x) {
          const std::uint8_t b = box[static_cast<std::size_t>(y * bw + x)];
          const int sx = x + x0, sy = y + y0;
          if (!b || !body.Inside(sx, sy)) continue;
          const int under = body.At(sx, sy);
          if (under >= shirt0 && under < shirt1) marks.push_back({mirror ? view.w - 1 - sx : sx, sy, b == 1 ? ink : rim});
        }
      }
    }
  }
  int w = 1, h = 1;
  for (const Mark& m : marks) {
    w = std::max(w, m.x + 1);
    h = std::max(h, m.y + 1);
  }
  Frame out{Canvas(w, h, kKey), kKey};
  for (const Mark& m : marks) out.canvas.Set(m.x, m.y, m.colour);
  return out;
}

// The overlay picture of a body kind: frame = number index x frames + body
// frame.
std::vector<Frame> NumberOverlays(BatKind k, bool left) {
  const BatBody body = BodyOf(k);
  const View view = BatterView(body);
  std::vector<Frame> out(static_cast<std::size_t>(16 * body.frames));
  for (int f = 0; f < body.frames; ++f) {
    const BatPose b = BatterPose(k, f);
    const Frame drawn = BatterBody(body, f, false);
    for (int n = 0; n < 16; ++n) out[static_cast<std::size_t>(n * body.frames + f)] = NumberOverlay(b.pose, view, drawn.canvas, n, left);
  }
  return out;
}

// Hot-streak aura round the batter's set pose, drawn in checkerboard at
// (41, 152) for a right-handed batter and (277, 152) for a left-handed
// one: one picture serves both, so the blaze is symmetric about its middle
// and wide enough for either stance.
std::vector<Frame> BatterAura() {
  const BatBody body = BodyOf(BatKind::SetPose);
  const Frame right = BatterBody(body, 0, false);
  const Frame left = Mirrored(right);
  // Both silhouettes in the aura's frame: the body frame's corner is at
  // (33 - 41, 260 - 152) right and (259 - 277, 108) left.
  Canvas both(322, 328, kKey);
  Blit(both, right.canvas, 33 - 41, kBatterTop - 152);
  Blit(both, left.canvas, 259 - 277, kBatterTop - 152);
  std::vector<Frame> out;
  for (int f = 0; f < 11; ++f) {
    Frame fr{Canvas(322, 328, kKey), kKey};
    Flames(fr.canvas, both, 0, 0, f, 11, true);
    out.push_back(std::move(fr));
  }
  return out;
}

// ---- Runners -------------------------------------------------------------------------------
//
// Small figures at their bases: run1 and run3 in the corner insets (64 x 80,
// feet at (32, 72)), run2 on the field behind the pitcher (48 x 64).

View RunnerView(int base) {
  View v;
  if (base == 2) {
    v.w = 48;
    v.h = 64;
    v.foot_x = 24;
    v.foot_y = 58;
    v.scale = 1.05;
  } else {
    v.w = 64;
    v.h = 80;
    v.foot_x = 32;
    v.foot_y = 72;
    v.scale = 1.35;
  }
  v.tilt = 20;
  return v;
}

// The lead: crouched, arms hanging loose, facing the pitcher, shuffling
// sideways in cross-steps. Frame 0 the set lead.
Pose LeadPose(double phase) {
  Pose p = Standing();
  p.lean = 30;
  p.crouch = 4;
  p.knee[0] = p.knee[1] = 36;
  p.leg_swing[0] = p.leg_swing[1] = 16;
  const double s = std::sin(phase * 2 * kPi);
  p.leg_spread[0] = 16 + 8 * s;
  p.leg_spread[1] = 16 - 8 * s;
  p.lift = 0.8 * std::abs(s);
  p.arm_swing[0] = p.arm_swing[1] = 34;
  p.elbow[0] = p.elbow[1] = 30;
  p.arm_spread[0] = p.arm_spread[1] = 14;
  return p;
}

std::vector<Frame> RunnerLead(int base, bool special) {
  const int n = base == 2 ? 9 : 11;
  // Facing the pitcher: from first down-left, from second toward home, from
  // third down-right.
  const int facing = base == 1 ? 1 : base == 2 ? 0 : 7;
  const View view = RunnerView(base);
  FigureLook look;
  look.side = 1;
  look.special = special;
  look.left = Held::None;
  look.right = Held::None;
  look.helmet = true;
  std::vector<Frame> out;
  for (int f = 0; f < n; ++f) {
    Frame fr{Canvas(view.w, view.h, kKey), kKey};
    Figure_Draw(fr.canvas, Grounded(LeadPose(static_cast<double>(f) / n)), facing, look, view);
    out.push_back(std::move(fr));
  }
  return out;
}

// The steal: a sprint of five frames toward the next base.
std::vector<Frame> RunnerSteal(int base, bool special) {
  const int facing = base == 1 ? 3 : base == 2 ? 2 : 7;
  const View view = RunnerView(base);
  FigureLook look;
  look.side = 1;
  look.special = special;
  look.left = Held::None;
  look.right = Held::None;
  look.helmet = true;
  std::vector<Frame> out;
  for (int f = 0; f < 5; ++f) {
    const double ph = f / 5.0 * 2 * kPi;
    Pose p = Standing();
    p.lean = 24 - (f == 0 ? 10 : 0);
    p.crouch = 2;
    p.leg_swing[0] = 42 * std::sin(ph);
    p.leg_swing[1] = -42 * std::sin(ph);
    p.knee[0] = 25 + 50 * std::max(0.0, -std::sin(ph));
    p.knee[1] = 25 + 50 * std::max(0.0, std::sin(ph));
    p.arm_swing[0] = -45 * std::sin(ph);
    p.arm_swing[1] = 45 * std::sin(ph);
    p.elbow[0] = p.elbow[1] = 90;
    p.lift = 1.2 * std::abs(std::cos(ph));
    Frame fr{Canvas(view.w, view.h, kKey), kKey};
    Figure_Draw(fr.canvas, Grounded(p), facing, look, view);
    out.push_back(std::move(fr));
  }
  return out;
}

// ---- Balloons ------------------------------------------------------------------------------

// The question balloon of a missed sign, frame = sign counter 0..20: it pops
// up, the mark wobbles, and it fades to a smaller size at the end.
std::vector<Frame> QuestionBalloon() {
  const std::uint8_t fill = kWhite, rim = Fixed(40, 40, 50), mark = Fixed(220, 40, 40);
  std::vector<Frame> out;
  for (int f = 0; f < 21; ++f) {
    Frame fr{Canvas(36, 36, kKey), kKey};
    const double grow = f < 3 ? 0.5 + f * 0.2 : f > 18 ? 1.0 - (f - 18) * 0.15 : 1.0 + (f == 3 ? 0.08 : 0);
    const double r = 13 * grow, cx = 18, cy = 16;
    FillPolygon(fr.canvas, {{cx - 4, cy + r - 3}, {cx - 9, cy + r + 6}, {cx + 2, cy + r - 2}}, rim);
    FillEllipse(fr.canvas, cx - r - 1, cy - r - 1, 2 * r + 2, 2 * r + 2, rim);
    FillEllipse(fr.canvas, cx - r, cy - r, 2 * r, 2 * r, fill);
    FillPolygon(fr.canvas, {{cx - 3, cy + r - 3}, {cx - 7, cy + r + 3}, {cx + 1, cy + r - 1}}, fill);
    const double wob = std::sin(f * 0.9) * (f < 14 ? 2.0 : 0.5);
    TextStyle ts{static_cast<int>(std::lround(20 * grow)), mark, Face::Gothic, true};
    if (ts.size >= 8) TextCentred(fr.canvas, static_cast<int>(cx - r + wob), static_cast<int>(cy - r), static_cast<int>(2 * r), static_cast<int>(2 * r), "?", ts);
    out.push_back(std::move(fr));
  }
  return out;
}

// The exclamation mark over a field figure, frames 0..17, drawn scaled 0.6
// at (x - 22.8, y - 60.6): the mark stands over the middle (x 38) of its
// frame, jumps in, shakes and settles.
std::vector<Frame> Exclamation() {
  const std::uint8_t burst = Fixed(255, 236, 90), rim = Fixed(190, 60, 20), mark = Fixed(220, 30, 30);
  std::vector<Frame> out;
  for (int f = 0; f < 18; ++f) {
    Frame fr{Canvas(76, 52, kKey), kKey};
    const double pop = f < 3 ? 0.55 + 0.2 * f : 1.0;
    const double shake = f < 8 ? std::sin(f * 2.1) * 2.0 : 0.0;
    const double cx = 38 + shake, cy = 26 - (f < 3 ? (3 - f) * 2 : 0);
    std::vector<Pt> spikes, inner;
    for (int i = 0; i < 16; ++i) {
      const double a = i * kPi / 8 + f * 0.05, rr = (i % 2 ? 12.0 : 20.0) * pop;
      spikes.push_back({cx + (rr + 1.5) * std::cos(a), cy + (rr + 1.5) * std::sin(a) * 0.9});
      inner.push_back({cx + rr * std::cos(a), cy + rr * std::sin(a) * 0.9});
    }
    FillPolygon(fr.canvas, spikes, rim);
    FillPolygon(fr.canvas, inner, burst);
    const double h = 22 * pop;
    FillPolygon(fr.canvas, {{cx - 4.5 * pop, cy - h / 2}, {cx + 4.5 * pop, cy - h / 2}, {cx + 1.8 * pop, cy + h * 0.2}, {cx - 1.8 * pop, cy + h * 0.2}}, mark);
    FillEllipse(fr.canvas, cx - 3 * pop, cy + h * 0.27, 6 * pop, 6 * pop, mark);
    out.push_back(std::move(fr));
  }
  return out;
}

// ---- Emblem cuts ----------------------------------------------------------------------------

// The match's emblem parts are cut from the school-creation drawings, so
// every screen shows the same emblem: A the ornaments (frames 0-71), B the
// characters (72-159), C the shields (160-295), each re-based to 0.
std::vector<Frame> EmblemCut(int first, int count) {
  std::vector<PictureMaker> making;
  AddMakingPictures(making);
  for (const PictureMaker& m : making) {
    if (m.path == "making\\PtKsyo01.v12") {
      std::vector<Frame> all = m.draw();
      return {all.begin() + first, all.begin() + first + count};
    }
  }
  return {};
}

// Makers are plain function pointers: one instance per picture.
template <int Form, bool Special, bool Left>
std::vector<Frame> PairMaker() { return PitcherPair(Form, Special, Left); }
template <int N, bool Special, bool Left>
std::vector<Frame> TeamMaker() { return PitcherTeamSet(N, Special, Left); }
template <BatKind K, bool Special, bool Left>
std::vector<Frame> BatterMaker() { return BatterBodies(K, Special, Left); }
template <BatKind K, bool Left>
std::vector<Frame> NumberMaker() { return NumberOverlays(K, Left); }
template <int Base, bool Special, bool Steal>
std::vector<Frame> RunnerMaker() { return Steal ? RunnerSteal(Base, Special) : RunnerLead(Base, Special); }
template <int First, int Count>
std::vector<Frame> EmblemMaker() { return EmblemCut(First, Count); }

std::string Name(const char* stem, bool special, int n, const char* tail) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "siai\\%s%s%02d%s.v12", stem, special ? "s" : "", n, tail);
  return buf;
}

template <int Form>
void AddPair(std::vector<PictureMaker>& out) {
  out.push_back({Name("pit", false, Form + 1, "r"), PairMaker<Form, false, false>});
  out.push_back({Name("pit", false, Form + 1, "l"), PairMaker<Form, false, true>});
  out.push_back({Name("pit", true, Form + 1, "r"), PairMaker<Form, true, false>});
  out.push_back({Name("pit", true, Form + 1, "l"), PairMaker<Form, true, true>});
}

template <int N>
void AddTeam(std::vector<PictureMaker>& out) {
  out.push_back({Name("pit", false, N, "r"), TeamMaker<N, false, false>});
  out.push_back({Name("pit", false, N, "l"), TeamMaker<N, false, true>});
  out.push_back({Name("pit", true, N, "r"), TeamMaker<N, true, false>});
  out.push_back({Name("pit", true, N, "l"), TeamMaker<N, true, true>});
}

template <BatKind K>
void AddBatter(std::vector<PictureMaker>& out, int n) {
  out.push_back({Name("b", false, n, "r"), BatterMaker<K, false, false>});
  out.push_back({Name("b", false, n, "l"), BatterMaker<K, false, true>});
  out.push_back({Name("b", true, n, "r"), BatterMaker<K, true, false>});
  out.push_back({Name("b", true, n, "l"), BatterMaker<K, true, true>});
}

template <BatKind K>
void AddNumbers(std::vector<PictureMaker>& out, int n) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "siai\\BTS01_%02dR.v12", n);
  out.push_back({buf, NumberMaker<K, false>});
  std::snprintf(buf, sizeof buf, "siai\\BTS01_%02dL.v12", n);
  out.push_back({buf, NumberMaker<K, true>});
}

template <int Base>
void AddRunner(std::vector<PictureMaker>& out) {
  const std::string b = std::to_string(Base);
  out.push_back({"siai\\run" + b + ".v12", RunnerMaker<Base, false, false>});
  out.push_back({"siai\\run" + b + "d.v12", RunnerMaker<Base, false, true>});
  out.push_back({"siai\\runs" + b + ".v12", RunnerMaker<Base, true, false>});
  out.push_back({"siai\\runs" + b + "d.v12", RunnerMaker<Base, true, true>});
}

}  // namespace
}  // namespace draw_match_pitching

void AddMatchPitchingPictures(std::vector<PictureMaker>& out) {
  draw_match_pitching::AddPair<0>(out);
  draw_match_pitching::AddPair<1>(out);
  draw_match_pitching::AddPair<2>(out);
  draw_match_pitching::AddPair<3>(out);
  draw_match_pitching::AddTeam<5>(out);
  draw_match_pitching::AddTeam<6>(out);
  draw_match_pitching::AddTeam<7>(out);
  draw_match_pitching::AddTeam<8>(out);
  draw_match_pitching::AddTeam<9>(out);
  draw_match_pitching::AddTeam<10>(out);
  draw_match_pitching::AddTeam<11>(out);
  draw_match_pitching::AddTeam<12>(out);
  draw_match_pitching::AddTeam<13>(out);
  draw_match_pitching::AddBatter<draw_match_pitching::BatKind::Stance0>(out, 1);
  draw_match_pitching::AddBatter<draw_match_pitching::BatKind::Stance1>(out, 2);
  draw_match_pitching::AddBatter<draw_match_pitching::BatKind::Stance2>(out, 3);
  draw_match_pitching::AddBatter<draw_match_pitching::BatKind::Walk>(out, 4);
  draw_match_pitching::AddBatter<draw_match_pitching::BatKind::Bunt>(out, 5);
  draw_match_pitching::AddBatter<draw_match_pitching::BatKind::SetPose>(out, 7);
  draw_match_pitching::AddBatter<draw_match_pitching::BatKind::PulledBack>(out, 8);
  draw_match_pitching::AddBatter<draw_match_pitching::BatKind::HitByPitch>(out, 9);
  draw_match_pitching::AddBatter<draw_match_pitching::BatKind::Swing0>(out, 10);
  draw_match_pitching::AddBatter<draw_match_pitching::BatKind::Swing1>(out, 11);
  draw_match_pitching::AddBatter<draw_match_pitching::BatKind::Swing2>(out, 12);
  draw_match_pitching::AddBatter<draw_match_pitching::BatKind::Streak>(out, 15);
  draw_match_pitching::AddNumbers<draw_match_pitching::BatKind::Stance0>(out, 1);
  draw_match_pitching::AddNumbers<draw_match_pitching::BatKind::Stance1>(out, 2);
  draw_match_pitching::AddNumbers<draw_match_pitching::BatKind::Stance2>(out, 3);
  draw_match_pitching::AddNumbers<draw_match_pitching::BatKind::Walk>(out, 4);
  draw_match_pitching::AddNumbers<draw_match_pitching::BatKind::Bunt>(out, 5);
  draw_match_pitching::AddNumbers<draw_match_pitching::BatKind::PulledBack>(out, 8);
  draw_match_pitching::AddNumbers<draw_match_pitching::BatKind::HitByPitch>(out, 9);
  draw_match_pitching::AddNumbers<draw_match_pitching::BatKind::Swing0>(out, 10);
  draw_match_pitching::AddRunner<1>(out);
  draw_match_pitching::AddRunner<2>(out);
  draw_match_pitching::AddRunner<3>(out);
  out.push_back({"siai\\hiyoko.v12", draw_match_pitching::DizzyStars});
  out.push_back({"siai\\ase.v12", draw_match_pitching::SweatDrops});
  out.push_back({"siai\\ikn.v12", draw_match_pitching::PitcherFlames});
  out.push_back({"siai\\idn.v12", draw_match_pitching::BatterAura});
  out.push_back({"siai\\hatena.v12", draw_match_pitching::QuestionBalloon});
  out.push_back({"siai\\bikkuri.v12", draw_match_pitching::Exclamation});
  out.push_back({"siai\\ptksyo01A.v12", draw_match_pitching::EmblemMaker<0, 72>});
  out.push_back({"siai\\ptksyo01B.v12", draw_match_pitching::EmblemMaker<72, 88>});
  out.push_back({"siai\\ptksyo01C.v12", draw_match_pitching::EmblemMaker<160, 136>});
}

// ---- Contact sheets ----------------------------------------------------------------------------

namespace draw_match_pitching {
namespace {

// A frame cut to its drawn box with a margin, for the sheets.
Frame Trimmed(const Frame& f, int margin = 2) {
  int x0 = f.canvas.w, y0 = f.canvas.h, x1 = -1, y1 = -1;
  for (int y = 0; y < f.canvas.h; ++y) {
    for (int x = 0; x < f.canvas.w; ++x) {
      if (f.canvas.At(x, y) != kKey) {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
      }
    }
  }
  if (x1 < 0) return f;
  x0 = std::max(0, x0 - margin);
  y0 = std::max(0, y0 - margin);
  x1 = std::min(f.canvas.w - 1, x1 + margin);
  y1 = std::min(f.canvas.h - 1, y1 + margin);
  Frame out{Canvas(x1 - x0 + 1, y1 - y0 + 1, kKey), kKey};
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) out.canvas.Set(x - x0, y - y0, f.canvas.At(x, y));
  }
  return out;
}

// Body and overlay together, the overlay at the body's corner.
Frame Composed(const Frame& body, const Frame& overlay) {
  Frame out = body;
  Blit(out.canvas, overlay.canvas, 0, 0);
  return out;
}

// The checkerboard draw of the effect overlays.
void BlitChecker(Canvas& c, const Canvas& src, int x, int y) {
  for (int yy = 0; yy < src.h; ++yy) {
    for (int xx = 0; xx < src.w; ++xx) {
      if (((x + xx + y + yy) & 1) == 0 && src.At(xx, yy) != kKey) c.Set(x + xx, y + yy, src.At(xx, yy));
    }
  }
}

// The sheets show the uniform blocks in two plausible school colourings
// (the match writes each team's own colours there).
void ShowUniforms(std::vector<SheetItem>& items) {
  std::array<std::uint8_t, 256> map{};
  for (int i = 0; i < 256; ++i) map[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
  const Rgb schemes[2][6][2] = {
      // fielding: grey road uniform, navy cap and trim
      {{{20, 30, 70}, {70, 90, 150}}, {{120, 124, 132}, {226, 228, 232}}, {{110, 114, 122}, {214, 216, 222}},
       {{20, 30, 70}, {60, 80, 140}}, {{200, 40, 40}, {20, 30, 80}}, {{20, 30, 70}, {70, 90, 150}}},
      // batting: white home uniform, maroon cap and trim
      {{{70, 10, 20}, {160, 40, 60}}, {{150, 150, 160}, {250, 250, 252}}, {{140, 140, 150}, {244, 244, 248}},
       {{70, 10, 20}, {150, 40, 60}}, {{110, 14, 30}, {210, 170, 60}}, {{70, 10, 20}, {160, 40, 60}}}};
  for (int side = 0; side < 2; ++side) {
    for (int part = 1; part <= 6; ++part) {
      const int first = Figure_PartFirst(part, side), n = Figure_PartShades(part);
      const std::vector<std::uint8_t> ramp = part == 5 ? std::vector<std::uint8_t>{Near(schemes[side][4][0].r, schemes[side][4][0].g, schemes[side][4][0].b),
                                                                                   Near(schemes[side][4][1].r, schemes[side][4][1].g, schemes[side][4][1].b)}
                                                       : Ramp(schemes[side][part - 1][0], schemes[side][part - 1][1], n);
      for (int k = 0; k < n; ++k) map[static_cast<std::size_t>(first + k)] = ramp[static_cast<std::size_t>(k)];
    }
  }
  for (SheetItem& it : items) {
    for (std::uint8_t& v : it.frame.canvas.px) {
      if (v != kKey) v = map[v];
    }
  }
}

// A picture's frame as the archive holds it.
Frame FrameOf(const char* path, int frame) {
  for (const PictureMaker& m : Pictures()) {
    if (m.path == path) return m.draw()[static_cast<std::size_t>(frame)];
  }
  return Frame{Canvas(1, 1, kKey), kKey};
}

// The shadowed draw: the shadow colour as colour 0 where frame column + row
// is even, the target unchanged where it is odd.
void BlitShadowed(Canvas& c, const Frame& f, int x, int y) {
  for (int yy = 0; yy < f.canvas.h; ++yy) {
    for (int xx = 0; xx < f.canvas.w; ++xx) {
      const std::uint8_t v = f.canvas.At(xx, yy);
      if (v == kShadowKey) {
        if (((xx + yy) & 1) == 0 && c.Inside(x + xx, y + yy)) c.Set(x + xx, y + yy, 0);
      } else if (static_cast<int>(v) != f.key && c.Inside(x + xx, y + yy)) {
        c.Set(x + xx, y + yy, v);
      }
    }
  }
}

// The pitching view put together in the match's draw order: background,
// defence markers, pitcher panel, batter panel, timer and inning, count and
// wind, the runner on first in his corner inset, the pitcher, the batter.
// Bases: a runner on first; count 2-1, one out; top of the 7th, 2-1.
Frame PitchingMockup() {
  Frame page{FrameOf("siai\\grtd_01.v12", 0).canvas, -1};
  Canvas& c = page.canvas;
  struct At {
    const char* path;
    int frame, x, y;
  };
  auto put = [&c](std::initializer_list<At> parts) {
    for (const At& a : parts) {
      const Frame f = FrameOf(a.path, a.frame);
      Blit(c, f.canvas, a.x, a.y, f.key);
    }
  };
  auto digits = [&c](const char* text, int x, int y) {
    const std::vector<Frame> font = [] {
      for (const PictureMaker& m : Pictures()) {
        if (m.path == "siai\\td_fnt00.v12") return m.draw();
      }
      return std::vector<Frame>{};
    }();
    for (int i = 0; text[i]; ++i) {
      const int g = text[i] == '.' ? 10 : text[i] - '0';
      if (text[i] != ' ' && g < static_cast<int>(font.size()))
        Blit(c, font[static_cast<std::size_t>(g)].canvas, x + 8 * i, y, font[static_cast<std::size_t>(g)].key);
    }
  };
  for (const At& a : {At{"siai\\t_sen04.v12", 1, 412, 203}, At{"siai\\t_sen06.v12", 1, 143, 203},
                      At{"siai\\t_sen08.v12", 1, 304, 172}}) {
    BlitShadowed(c, FrameOf(a.path, a.frame), a.x, a.y);
  }
  // Pitcher panel: number 18, 85 pitches, 7 in the count, ERA 2.45.
  put({{"siai\\td_frm_p.v12", 0, 12, 190}, {"pvlist\\tych.v12", 8, 26, 233}, {"siai\\td_nmbr.v12", 17, 16, 192},
       {"siai\\Td_nplt.v12", 4, 136, 191}});
  digits("2.45", 62, 215);
  digits("85", 94, 234);
  digits("7", 148, 234);
  // Batter panel of a right-handed batter, batting third: .312, 12 HR, 45 RBI, 8 SB.
  put({{"siai\\td_frm_b.v12", 1, 460, 414}, {"pvlist\\nm_nmb3.v12", 2, 464, 417}, {"siai\\Td_nplt.v12", 0, 584, 415},
       {"pvlist\\tych.v12", 4, 474, 457}});
  digits(".312", 510, 439);
  digits("12", 575, 439);
  digits("45", 518, 458);
  digits("8", 583, 458);
  // Timer with 30 segments left, the inning and the runs.
  put({{"siai\\timer_base.v12", 0, 12, 260}});
  for (int s = 0; s < 30; ++s) put({{"siai\\timer_gauge.v12", s, 41 + 3 * s, 265}});
  put({{"siai\\t_base.v12", 0, 460, 190}, {"siai\\ining.v12", 7, 526, 195}, {"siai\\ini_kai.v12", 0, 538, 195},
       {"siai\\cunt_num.v12", 2, 490, 216}, {"siai\\cunt_num.v12", 10, 532, 216}, {"siai\\cunt_num.v12", 1, 574, 216}});
  // Count and wind: wind from direction 2 at strength 3; two strikes, one ball, one out.
  put({{"siai\\td_wind.v12", 3, 468, 255}, {"siai\\td_mater.v12", 3, 468, 297}, {"siai\\Td_bcnt.v12", 2, 548, 261},
       {"siai\\Td_bcnt.v12", 2, 572, 261}, {"siai\\Td_bcnt.v12", 0, 548, 281}, {"siai\\Td_bcnt.v12", 1, 548, 301}});
  // The runner on first at the start of his lead (counter 0), in his inset.
  put({{"siai\\grtd_011.v12", 0, 450, 0}});
  {
    const int half = 0;
    const std::vector<Frame> run = RunnerLead(1, false);
    BlitShadowed(c, run[0], static_cast<int>(533 - 2.8095 * half), static_cast<int>(15 - 0.5238 * half));
  }
  // The pitcher standing ready, the batter in his stance with number 7 on his back.
  BlitShadowed(c, PitcherPair(0, false, false)[0], 271, 227);
  const int number = 6;
  BlitShadowed(c, BatterBodies(BatKind::Stance0, false, false)[0], 33, 260);
  BlitShadowed(c, NumberOverlays(BatKind::Stance0, false)[static_cast<std::size_t>(number * BodyOf(BatKind::Stance0).frames)],
               33, 260);
  return page;
}

}  // namespace
}  // namespace draw_match_pitching

bool WritePitchingSheets(const std::string& dir) {
  const std::vector<Frame> none;
  std::vector<SheetItem> pitchers;
  const int delivery[] = {0, 3, 4, 7, 8, 10, 11, 13, 14, 15, 16, 17, 19};
  const char* const forms[4] = {"overhand", "three-quarter", "sidearm", "underhand"};
  for (int form = 0; form < 4; ++form) {
    for (bool special : {false, true}) {
      for (bool left : {false, true}) {
        const std::vector<Frame> frames = draw_match_pitching::PitcherPair(form, special, left);
        const std::string name = draw_match_pitching::Name("pit", special, form + 1, left ? "l" : "r").substr(5);
        for (int f : delivery) {
          if ((special || left) && f != 0 && f != 8 && f != 13 && f != 15 && f != 17) continue;
          pitchers.push_back({(f == 0 ? name + " (" + forms[form] + ") " : "") + std::to_string(f), frames[static_cast<std::size_t>(f)]});
        }
      }
    }
  }
  for (int n = 5; n <= 13; ++n) {
    for (bool special : {false, true}) {
      for (bool left : {false, true}) {
        const std::vector<Frame> frames = draw_match_pitching::PitcherTeamSet(n, special, left);
        const std::string name = draw_match_pitching::Name("pit", special, n, left ? "l" : "r").substr(5);
        const int shown = special || left ? 1 : static_cast<int>(frames.size());
        for (int f = 0; f < shown; ++f) {
          const int k = special || left ? static_cast<int>(frames.size()) / 2 : f;
          pitchers.push_back({(f == 0 ? name + " " : "") + std::to_string(k), frames[static_cast<std::size_t>(k)]});
        }
      }
    }
  }
  // Overlays on their bodies: stars on the dizzy, drops on the sweating,
  // flames round the hot pitcher (checkerboard, as the match draws them).
  {
    const std::vector<Frame> dizzy = draw_match_pitching::PitcherTeamSet(8, false, false),
                             stars = draw_match_pitching::DizzyStars();
    const std::vector<Frame> sweat = draw_match_pitching::PitcherTeamSet(13, false, true),
                             drops = draw_match_pitching::SweatDrops();
    const std::vector<Frame> idle = draw_match_pitching::PitcherPair(0, false, false),
                             flames = draw_match_pitching::PitcherFlames();
    for (int f : {0, 3, 6}) {
      Frame c{Canvas(98, 152, kKey), kKey};
      Blit(c.canvas, dizzy[static_cast<std::size_t>(f)].canvas, 0, 28);
      Blit(c.canvas, stars[static_cast<std::size_t>(f)].canvas, 0, 0);
      pitchers.push_back({"pit08+hiyoko " + std::to_string(f), c});
      Frame d{Canvas(98, 140, kKey), kKey};
      Blit(d.canvas, sweat[static_cast<std::size_t>(f)].canvas, 0, 16);
      Blit(d.canvas, drops[static_cast<std::size_t>(f)].canvas, 0, 0);
      pitchers.push_back({"pit13l+ase " + std::to_string(f), d});
    }
    for (int f : {0, 5}) {
      Frame c{Canvas(166, 176, kKey), kKey};
      Blit(c.canvas, idle[0].canvas, 34, 48);
      draw_match_pitching::BlitChecker(c.canvas, flames[static_cast<std::size_t>(f)].canvas, 0, 0);
      pitchers.push_back({"pit01+ikn " + std::to_string(f), c});
    }
  }
  std::vector<SheetItem> batters;
  struct B {
    draw_match_pitching::BatKind k;
    int n;
    int overlay;  // BTS01 family or 0
    std::vector<int> frames;
  };
  const B kinds[] = {{draw_match_pitching::BatKind::Stance0, 1, 1, {0, 2, 5, 7, 9, 13, 17}},
                     {draw_match_pitching::BatKind::Stance1, 2, 2, {0, 4, 7, 10, 17}},
                     {draw_match_pitching::BatKind::Stance2, 3, 3, {0, 2, 6, 9, 17}},
                     {draw_match_pitching::BatKind::Walk, 4, 4, {0, 2, 6, 8, 10, 12}},
                     {draw_match_pitching::BatKind::Bunt, 5, 5, {0, 2, 4, 6}},
                     {draw_match_pitching::BatKind::SetPose, 7, 0, {0, 4, 8}},
                     {draw_match_pitching::BatKind::PulledBack, 8, 8, {0, 3, 5}},
                     {draw_match_pitching::BatKind::HitByPitch, 9, 9, {0, 2, 5, 8, 12}},
                     {draw_match_pitching::BatKind::Swing0, 10, 10, {0, 2, 4, 5, 6, 8, 11}},
                     {draw_match_pitching::BatKind::Swing1, 11, 10, {0, 5, 11}},
                     {draw_match_pitching::BatKind::Swing2, 12, 10, {0, 5, 11}},
                     {draw_match_pitching::BatKind::Streak, 15, 0, {0, 4}}};
  for (const B& b : kinds) {
    for (bool special : {false, true}) {
      for (bool left : {false, true}) {
        const std::vector<Frame> body = draw_match_pitching::BatterBodies(b.k, special, left);
        const std::vector<Frame> nums = b.overlay ? draw_match_pitching::NumberOverlays(b.k, left) : none;
        const int frames = draw_match_pitching::BodyOf(b.k).frames;
        const std::string name = draw_match_pitching::Name("b", special, b.n, left ? "l" : "r").substr(5);
        for (std::size_t i = 0; i < b.frames.size(); ++i) {
          const int f = b.frames[i];
          if ((special || left) && i != b.frames.size() / 2) continue;
          const int number = (b.n * 3 + f) % 16;  // a spread of numbers over the sheet
          Frame shown = body[static_cast<std::size_t>(f)];
          if (!nums.empty())
            shown = draw_match_pitching::Composed(shown, nums[static_cast<std::size_t>(number * frames + f)]);
          std::string caption = name + " " + std::to_string(f);
          if (!nums.empty()) caption += " #" + std::to_string(number + 1);
          batters.push_back({caption, draw_match_pitching::Trimmed(shown)});
        }
      }
    }
  }
  {
    const std::vector<Frame> set =
                                 draw_match_pitching::BatterBodies(draw_match_pitching::BatKind::SetPose, false, false),
                             aura = draw_match_pitching::BatterAura();
    Frame c{Canvas(322, 328, kKey), kKey};
    Blit(c.canvas, set[0].canvas, 33 - 41, draw_match_pitching::kBatterTop - 152);
    draw_match_pitching::BlitChecker(c.canvas, aura[4].canvas, 0, 0);
    batters.push_back({"b07r+idn 4", draw_match_pitching::Trimmed(c)});
  }
  std::vector<SheetItem> small;
  for (int base = 1; base <= 3; ++base) {
    for (bool special : {false, true}) {
      const std::vector<Frame> lead = draw_match_pitching::RunnerLead(base, special),
                               steal = draw_match_pitching::RunnerSteal(base, special);
      const std::string b = std::to_string(base), s = special ? "s" : "";
      for (std::size_t f = 0; f < lead.size(); f += special ? 4 : 2) small.push_back({(f ? "" : "run" + s + b + " ") + std::to_string(f), lead[f]});
      for (std::size_t f = 0; f < steal.size(); f += special ? 2 : 1) small.push_back({(f ? "" : "run" + s + b + "d ") + std::to_string(f), steal[f]});
    }
  }
  const std::vector<Frame> q = draw_match_pitching::QuestionBalloon(), ex = draw_match_pitching::Exclamation();
  for (int f : {0, 2, 4, 10, 20}) small.push_back({"hatena " + std::to_string(f), q[static_cast<std::size_t>(f)]});
  for (int f : {0, 2, 6, 17}) small.push_back({"bikkuri " + std::to_string(f), ex[static_cast<std::size_t>(f)]});
  for (auto [first, count, name] : {std::tuple{0, 72, "ptksyo01A"}, std::tuple{72, 88, "ptksyo01B"}, std::tuple{160, 136, "ptksyo01C"}}) {
    const std::vector<Frame> cut = draw_match_pitching::EmblemCut(first, count);
    for (int f : {1, 9, 30}) small.push_back({std::string(name) + " " + std::to_string(f), cut[static_cast<std::size_t>(f)]});
  }
  std::vector<SheetItem> mockup = {
      {"runner on first, count 2-1, one out, top of the 7th", draw_match_pitching::PitchingMockup()}};
  draw_match_pitching::ShowUniforms(pitchers);
  draw_match_pitching::ShowUniforms(batters);
  draw_match_pitching::ShowUniforms(small);
  draw_match_pitching::ShowUniforms(mockup);
  return WriteSheet(dir + "pictures-match-pitchers.png",
                    "Pitching view, pitchers (fielding block), seen from behind home plate: pairs pit01-04 by delivery form, "
                    "team set pit05-13; r/l and special (s) variants; overlays on their bodies",
                    pitchers, 1500) &&
         WriteSheet(dir + "pictures-match-batters.png",
                    "Pitching view, batters (batting block) with their number overlays: bodies b01-b15 r/l and special (bs), "
                    "each frame trimmed to the figure",
                    batters, 1600) &&
         WriteSheet(dir + "pictures-match-runners.png",
                    "Runner insets run1-3 (lead) and run1d-3d (steal) with special variants, balloons, emblem cuts (zoom 2)",
                    small, 1200, 2) &&
         WriteSheet(dir + "pictures-match-mockup-pitching.png",
                    "Pitching view put together: background, HUD, figures, runner inset",
                    mockup, 700);
}

}  // namespace art
