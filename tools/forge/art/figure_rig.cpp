/*
 * Turns a Pose, a set of joint angles and offsets, into a figure drawn in one of eight facings.
 * Build places the joints in body space, Plant sets the feet on the ground, Whole tips, shifts and
 * turns the points, and a Painter projects them onto the picture. Drawing and the point queries
 * share these steps, so a queried point lands where the drawing has it as long as pose, facing and
 * view are the same. Pose_At blends the pose of a step from key poses, and Figure_Sheet uses it to
 * draw a row of frames for each facing.
 */
#include "tools/forge/art/figure_rig.h"

#include <algorithm>
#include <cmath>

namespace art {

namespace figure_rig {
namespace {

constexpr double kPi = 3.14159265358979323846;
double Rad(double deg) { return deg * kPi / 180.0; }

// Serves two spaces. In body space x is the figure's right, y up and z forward, with the origin on
// the ground under the pelvis; Painter::World returns x to the picture's right and z toward the
// viewer.
struct V3 {
  double x = 0, y = 0, z = 0;
};
V3 operator+(V3 a, V3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
V3 operator-(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
V3 operator*(V3 a, double k) { return {a.x * k, a.y * k, a.z * k}; }

// Forward swing: turns the downward limb toward +z (forward).
V3 RotX(V3 v, double deg) {
  const double c = std::cos(Rad(deg)), s = std::sin(Rad(deg));
  return {v.x, v.y * c + v.z * s, -v.y * s + v.z * c};
}
// Spread: turns the downward limb toward +x (the figure's right).
V3 RotZ(V3 v, double deg) {
  const double c = std::cos(Rad(deg)), s = std::sin(Rad(deg));
  return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
// Turn: forward (+z) toward the figure's left (-x).
V3 RotY(V3 v, double deg) {
  const double c = std::cos(Rad(deg)), s = std::sin(Rad(deg));
  return {v.x * c - v.z * s, v.y, v.x * s + v.z * c};
}

// A limb segment or a round part in body space, painted as a capsule.
struct Part {
  V3 a, b;
  // In body units; Figure_Draw multiplies it by the view's scale.
  double width;
  int first;   // first shade of its ramp
  int shades;  // 1: a fixed colour
  // Only a is painted for a disc, but its depth is the mean of a and b, so b has to repeat a.
  bool ring = false;  // a disc at a (head, hands, glove)
};

// In the paired joints index 0 is the figure's right (+x) and 1 its left. The joints are
// positions, while forward_dir and up_dir are unit directions that must not be moved with them.
struct Skeleton {
  V3 pelvis, chest, neck, head;
  V3 hip[2], knee[2], ankle[2], toe[2];
  V3 shoulder[2], elbow[2], hand[2];
  V3 forward_dir;  // of the chest
  V3 up_dir;       // of the torso
};

// Works outward from the pelvis, each joint being its parent plus a rotated bone of fixed length.
// The result is not yet planted, tipped or turned: Plant and then Whole have to follow in that
// order.
Skeleton Build(const Pose& p) {
  Skeleton k;
  // 23 is the thigh's 12 plus the shin's 11, the length of a straight leg.
  const double hip_h = 23.0 - p.crouch + p.lift;
  k.pelvis = {0, hip_h, 0};
  // Torso frame: lean forward, tilt sideways, then twist for the shoulders.
  auto torso = [&](V3 v, bool twisted) {
    // The twist turns about the upright axis before the torso is tipped, so it swings the
    // shoulders and chest round the spine and leaves up_dir as it is.
    if (twisted) v = RotY(v, p.twist);
    v = RotZ(v, -p.tilt);
    return RotX(v, -p.lean);
  };
  k.up_dir = torso({0, 1, 0}, false);
  k.forward_dir = torso({0, 0, 1}, true);
  k.chest = k.pelvis + k.up_dir * 14.0;
  k.neck = k.chest + k.up_dir * 3.0;
  // The nod adds to the lean: with lean 20 and head 10 the head sits 30 degrees forward of
  // upright.
  k.head = k.neck + torso(RotX({0, 1, 0}, -p.head), false) * 4.5;
  for (int i = 0; i < 2; ++i) {
    const double side = i == 0 ? 1.0 : -1.0;
    k.hip[i] = k.pelvis + torso({side * 3.6, 0, 0}, false);
    // Legs skip the torso turn, so a lean or twist leaves their angles alone. The spread is
    // multiplied by side so that a positive value opens both legs outward.
    V3 thigh = RotZ(RotX({0, -1, 0}, p.leg_swing[i]), side * p.leg_spread[i]);
    k.knee[i] = k.hip[i] + thigh * 12.0;
    // The knee angle is taken off the swing because a knee folds backward: swing 70 with knee 120
    // leaves the shin at -50, pointing behind the knee.
    V3 shin = RotZ(RotX({0, -1, 0}, p.leg_swing[i] - p.knee[i]), side * p.leg_spread[i]);
    k.ankle[i] = k.knee[i] + shin * 11.0;
    k.toe[i] = k.ankle[i] + RotX({0, 0, 1}, p.leg_swing[i] - p.knee[i]) * 3.8;
    k.shoulder[i] = k.chest + torso({side * 5.8, 0, 0}, true);
    // Arms do pass through the torso turn and follow its lean and twist. The spread turns about
    // the forward axis after the swing, so at swing 90 the arm points straight ahead whatever its
    // spread.
    V3 upper = torso(RotZ(RotX({0, -1, 0}, p.arm_swing[i]), side * p.arm_spread[i]), true);
    k.elbow[i] = k.shoulder[i] + upper * 8.5;
    // An elbow folds forward, so its angle is added: swing 40 with elbow 35 puts the forearm at
    // 75.
    V3 fore = torso(RotZ(RotX({0, -1, 0}, p.arm_swing[i] + p.elbow[i]), side * p.arm_spread[i]), true);
    k.hand[i] = k.elbow[i] + fore * 8.0;
  }
  return k;
}

// The whole-figure turn and the dive's tip about the feet.
V3 Whole(V3 v, const Pose& p) {
  // A positive prone tips the figure onto its front, a negative one onto its back. The shift comes
  // before the turn so that it runs along the figure's own forward line, and air comes after the
  // tip so that it stays vertical.
  if (p.prone != 0) v = RotX(v, -p.prone);
  v.z += p.shift;
  v.y += p.air;
  return RotY(v, p.turn);
}

struct Painter {
  Canvas& c;
  const View& view;
  double theta;  // facing angle in radians
  // Cosine and sine of the view's tilt, worked out once by the caller.
  double ce, se;

  // World: x right on the picture, d toward the viewer, y up.
  V3 World(V3 b) const {
    // At theta 0 the figure faces the viewer, so its right lies on the picture's left; at 90
    // degrees it faces the picture's left.
    const double rx = -std::cos(theta), rd = -std::sin(theta);  // the figure's right
    const double fx = -std::sin(theta), fd = std::cos(theta);   // its forward
    return {b.x * rx + b.z * fx, b.y, b.x * rd + b.z * fd};
  }
  Pt Screen(V3 w) const {
    // Picture y grows downward. With a tilt of 30 degrees and scale 1, a point 10 up is drawn 8.66
    // above the foot point, and one 10 nearer is drawn 5 below it.
    return {view.foot_x + view.scale * w.x, view.foot_y + view.scale * (-w.y * ce + w.z * se)};
  }
};

// Maps light 0..1 onto a ramp of palette entries, rounding to the nearest: light 0.55 on 6 shades
// gives 2.75, so first + 3. Light beyond the range stays on the end shades, which lets the caller
// add to it freely.
std::uint8_t Pick(int first, int shades, double light) {
  if (shades <= 1) return static_cast<std::uint8_t>(first);
  const int k = std::clamp(static_cast<int>(std::lround(light * (shades - 1))), 0, shades - 1);
  return static_cast<std::uint8_t>(first + k);
}

}  // namespace
}  // namespace figure_rig

// Blends each number in a straight line, t 0 giving a and 1 giving b. Angles don't take the
// shorter way round: an arm going from -100 to 160 passes through 30. A new Pose field needs a
// line here, or blended poses lose it.
Pose Pose_Mix(const Pose& a, const Pose& b, double t) {
  auto m = [t](double x, double y) { return x + (y - x) * t; };
  Pose p;
  p.lean = m(a.lean, b.lean);
  p.twist = m(a.twist, b.twist);
  p.tilt = m(a.tilt, b.tilt);
  p.crouch = m(a.crouch, b.crouch);
  p.lift = m(a.lift, b.lift);
  p.head = m(a.head, b.head);
  p.turn = m(a.turn, b.turn);
  p.prone = m(a.prone, b.prone);
  p.shift = m(a.shift, b.shift);
  p.air = m(a.air, b.air);
  for (int i = 0; i < 2; ++i) {
    p.arm_swing[i] = m(a.arm_swing[i], b.arm_swing[i]);
    p.arm_spread[i] = m(a.arm_spread[i], b.arm_spread[i]);
    p.elbow[i] = m(a.elbow[i], b.elbow[i]);
    p.leg_swing[i] = m(a.leg_swing[i], b.leg_swing[i]);
    p.leg_spread[i] = m(a.leg_spread[i], b.leg_spread[i]);
    p.knee[i] = m(a.knee[i], b.knee[i]);
  }
  return p;
}

// Places step 0 at t 0 and the last step at t 1, then blends the two keys around it. With keys at
// 0 and 0.5, step 1 of 5 is t 0.25, an even mix of both. Keys must be in rising t; outside their
// range the first or last pose is held.
Pose Pose_At(const std::vector<PoseKey>& keys, int step, int steps) {
  if (keys.empty()) return {};
  const double t = steps <= 1 ? 0.0 : static_cast<double>(step) / static_cast<double>(steps - 1);
  if (t <= keys.front().t) return keys.front().pose;
  for (std::size_t i = 1; i < keys.size(); ++i) {
    // Of two keys with the same t, a step exactly on it shows the earlier and later steps blend
    // from the later, which makes a sudden change.
    if (t <= keys[i].t) {
      const double span = keys[i].t - keys[i - 1].t;
      return Pose_Mix(keys[i - 1].pose, keys[i].pose, span <= 0 ? 1.0 : (t - keys[i - 1].t) / span);
    }
  }
  return keys.back().pose;
}

// First palette entry of a part, numbered 1 to 6, with other numbers clamped. One side's ramps
// fill entries 22 to 51 without a gap, so the second side's start 30 higher: part 4 begins at 40
// or 70.
int Figure_PartFirst(int part, int side) {
  static const int first[6] = {22, 28, 34, 40, 50, 45};
  return first[std::clamp(part, 1, 6) - 1] + (side ? 30 : 0);
}

int Figure_PartShades(int part) {
  // These lengths must agree with the starts in Figure_PartFirst, or a ramp runs into the next
  // part's colours.
  static const int shades[6] = {6, 6, 6, 5, 2, 5};
  return shades[std::clamp(part, 1, 6) - 1];
}

namespace figure_rig {
namespace {

// Stands the feet on the ground: the lowest ankle or toe of a figure on its
// feet rests a shoe's half height above it (lift raises it off).
void Plant(Skeleton& k, const Pose& p) {
  // A tipped figure touches the ground with more than its feet, so its height is left to the pose.
  if (p.prone != 0) return;
  double lowest = 1e9;
  for (int i = 0; i < 2; ++i) lowest = std::min({lowest, k.ankle[i].y, k.toe[i].y});
  // The lowest point already contains the lift from Build, and subtracting it takes the lift out,
  // so it is added again. With lift 3 and a lowest point at 4, dy is 0.6 and the foot ends at 4.6.
  const V3 dy{0, 1.6 + p.lift - lowest, 0};
  for (V3* v : {&k.pelvis, &k.chest, &k.neck, &k.head}) *v = *v + dy;
  for (int i = 0; i < 2; ++i) {
    for (V3* v : {&k.hip[i], &k.knee[i], &k.ankle[i], &k.toe[i], &k.shoulder[i], &k.elbow[i], &k.hand[i]}) *v = *v + dy;
  }
}

}  // namespace
}  // namespace figure_rig

// Collects the figure as capsules and discs, sorts them far to near, paints them on a canvas of
// its own and copies that onto c.
void Figure_Draw(Canvas& c, const Pose& pose, int facing, const FigureLook& look, const View& view) {
  figure_rig::Skeleton k = figure_rig::Build(pose);
  figure_rig::Plant(k, pose);
  figure_rig::Painter pt{c, view, figure_rig::Rad(45.0 * (facing & 7) + view.yaw), std::cos(figure_rig::Rad(view.tilt)),
                         std::sin(figure_rig::Rad(view.tilt))};

  // Colours of this dress.
  const int side = look.side ? 1 : 0;
  auto part = [&](int n) { return std::make_pair(Figure_PartFirst(n, side), Figure_PartShades(n)); };
  // Special dress gives the trousers the shirt's ramp, so the pinstripe pass finds both by one
  // range of palette entries. A pair here is the first entry and the number of shades.
  std::pair<int, int> cap = part(1), shirt = part(2), trousers = look.special ? part(2) : part(3),
                      sleeve = part(4), trim = part(5), socks = part(6);
  const std::uint8_t suit_dark = NearFixed(34, 40, 70), suit_mid = NearFixed(60, 68, 104);
  if (look.dress == Dress::Umpire || look.dress == Dress::BaseUmpire) {
    // No number on an umpire's back; the base umpires in grey trousers.
    cap = shirt = trousers = sleeve = socks = trim = {suit_dark, 1};
    if (look.dress == Dress::BaseUmpire) trousers = socks = {NearFixed(112, 114, 122), 1};
  }
  const bool plain = look.dress == Dress::Plain;
  if (plain) {
    cap = shirt = sleeve = trim = {look.top, 1};
    trousers = socks = {look.legs, 1};
    if (look.short_sleeves) sleeve = {kSkin0 + 3, 1};
    if (look.skirt) socks = {kSkin0 + 3, 1};
  }
  const std::pair<int, int> skin{kSkin0, 6};
  // Entry 0 in look.shoes means no colour was chosen, and the dark default is used.
  const std::pair<int, int> shoe{plain && look.shoes ? look.shoes : NearFixed(26, 24, 24), 1};
  const std::pair<int, int> glove{NearFixed(150, 92, 40), 1};
  const std::pair<int, int> bat{NearFixed(214, 180, 120), 1};
  const std::pair<int, int> guard{look.dress == Dress::Catcher ? cap : std::pair<int, int>{suit_mid, 1}};

  std::vector<figure_rig::Part> parts;
  // Applies Whole to both ends, so callers pass planted body-space points. The order of the calls
  // matters only between parts of equal depth, where the later one is painted on top.
  auto add = [&](figure_rig::V3 a, figure_rig::V3 b, double w, std::pair<int, int> col, bool ring = false) {
    parts.push_back({figure_rig::Whole(a, pose), figure_rig::Whole(b, pose), w, col.first, col.second, ring});
  };
  const bool protector = look.dress == Dress::Catcher || look.dress == Dress::Umpire;
  for (int i = 0; i < 2; ++i) {
    if (plain && look.skirt) {
      // The skirt: a wide short cone from the hips, the legs bare below it.
      add(k.hip[i], k.hip[i] + (k.knee[i] - k.hip[i]) * 0.55, 7.2, trousers);
      add(k.hip[i] + (k.knee[i] - k.hip[i]) * 0.55, k.knee[i], 4.2, socks);
    } else {
      add(k.hip[i], k.knee[i], 5.6, trousers);
    }
    const figure_rig::V3 mid = k.knee[i] + (k.ankle[i] - k.knee[i]) * 0.35;
    add(k.knee[i], mid, 4.8, look.dress == Dress::Catcher ? guard : trousers);
    add(mid, k.ankle[i], 4.2, look.dress == Dress::Catcher ? guard : socks);
    add(k.ankle[i], k.toe[i], 3.6, shoe);
  }
  add(k.pelvis + k.up_dir * 1.0, k.pelvis - k.up_dir * 1.0, 9.0, trousers);
  add(k.pelvis + k.up_dir * 2.4, k.pelvis + k.up_dir * 2.4, 9.4, plain ? trousers : socks);  // belt
  add(k.pelvis + k.up_dir * 4.0, k.chest - k.up_dir * 1.0, 11.0, shirt);
  add(k.shoulder[0], k.shoulder[1], 6.0, shirt);
  if (protector) add(k.chest + k.forward_dir * 2.0 - k.up_dir * 1.0, k.pelvis + k.forward_dir * 2.5 + k.up_dir * 5.0, 8.0,
                     look.dress == Dress::Catcher ? cap : std::pair<int, int>{suit_mid, 1});
  // The number on the back, seen when the back turns toward the viewer.
  if (look.back_patch) add(k.chest - k.forward_dir * 3.2 - k.up_dir * 4.0, k.chest - k.forward_dir * 3.2 - k.up_dir * 6.5, 3.0, trim);
  for (int i = 0; i < 2; ++i) {
    const figure_rig::V3 sleeve_end = k.shoulder[i] + (k.elbow[i] - k.shoulder[i]) * 0.5;
    add(k.shoulder[i], sleeve_end, 4.6, shirt);
    add(sleeve_end, k.elbow[i], 3.8, sleeve);
    add(k.elbow[i], k.hand[i], 3.4, sleeve);
    const Held held = i == 0 ? look.right : look.left;
    const figure_rig::V3 fore = k.hand[i] - k.elbow[i];
    if (held == Held::Glove) {
      add(k.hand[i] + fore * 0.15, k.hand[i] + fore * 0.15, 5.4, glove, true);
    } else {
      add(k.hand[i], k.hand[i], 3.2, skin, true);
    }
    // The bat's line follows the forearm and the torso's up direction, so it moves with both the
    // arm and the lean.
    if (held == Held::Bat) add(k.hand[i], k.hand[i] + fore * 2.1 + k.up_dir * 8.0, 2.6, bat);
    if (held == Held::Ball) add(k.hand[i] + fore * 0.2, k.hand[i] + fore * 0.2, 2.2, {kWhite, 1}, true);
  }
  add(k.neck, k.neck, 3.6, skin, true);
  const figure_rig::V3 crown = k.head + k.up_dir * 1.9;
  if (look.helmet && look.full_helmet) {
    // A close figure's helmet: a shell over the whole head, the face only on the front.
    add(k.head + k.forward_dir * 2.4 - k.up_dir * 0.8, k.head + k.forward_dir * 2.4 - k.up_dir * 0.8, 6.0, skin, true);
    add(k.head + k.up_dir * 0.7 - k.forward_dir * 0.6, k.head + k.up_dir * 0.7 - k.forward_dir * 0.6, 9.8, cap, true);
    add(k.head + k.forward_dir * 3.8 + k.up_dir * 1.6, k.head + k.forward_dir * 5.2 + k.up_dir * 1.2, 2.0, cap);
  } else {
    add(k.head, k.head, 8.4, skin, true);
    // Hair at the back of the head: the face shows toward the viewer, the
    // hair (or the helmet's shell) from behind.
    add(k.head - k.forward_dir * 1.8 + k.up_dir * 0.4, k.head - k.forward_dir * 1.8 + k.up_dir * 0.4, 7.8,
        look.helmet ? cap : std::pair<int, int>{NearFixed(34, 28, 26), 1}, true);
    // A plain figure with hair entry 0 goes on to the branches below and wears a helmet or cap in
    // its top colour.
    if (plain && look.hair) {
      // Hair over the crown and the back of the head.
      const figure_rig::V3 hair = crown + k.up_dir * 0.7 - k.forward_dir * 0.5;
      add(hair, hair, 9.0, {look.hair, 1}, true);
      if (look.skirt) add(k.head - k.forward_dir * 2.4, k.neck - k.forward_dir * 2.0, 5.0, {look.hair, 1});
    } else if (look.helmet || look.dress == Dress::Catcher) {
      // Set back on the head, so that the face shows under its rim.
      const figure_rig::V3 shell = crown + k.up_dir * 0.6 - k.forward_dir * 1.0;
      add(shell, shell, 8.8, cap, true);
    } else {
      add(crown + k.up_dir * 0.4, crown + k.up_dir * 0.4, 8.0, cap, true);
      add(crown + k.forward_dir * 3.6 - k.up_dir * 1.2, crown + k.forward_dir * 5.4 - k.up_dir * 1.4, 2.2, cap);
    }
  }
  if (look.dress == Dress::Catcher || look.dress == Dress::Umpire) {
    add(k.head + k.forward_dir * 3.4, k.head + k.forward_dir * 3.4, 5.4, {NearFixed(70, 70, 76), 1}, true);
  }

  // Far to near by the mean depth toward the viewer.
  struct Placed {
    Pt a, b;
    double depth, light;
    // Points into parts, which must not grow once this list is being filled.
    const figure_rig::Part* part;
  };
  std::vector<Placed> placed;
  for (const figure_rig::Part& p : parts) {
    const figure_rig::V3 wa = pt.World(p.a), wb = pt.World(p.b);
    // The small share of height settles near ties in favour of the higher part.
    const double depth = (wa.z + wb.z) * 0.5 + (wa.y + wb.y) * 0.02;
    // Near parts take the light, far ones fall into shade.
    const double light = std::clamp(0.55 + depth * 0.09, 0.15, 0.95);
    placed.push_back({pt.Screen(wa), pt.Screen(wb), depth, light, &p});
  }
  std::stable_sort(placed.begin(), placed.end(), [](const Placed& x, const Placed& y) { return x.depth < y.depth; });

  // A separate canvas of the same size lets the stripes and the outline work on the figure alone,
  // whatever c already holds.
  Canvas body(c.w, c.h, kKey);
  for (const Placed& q : placed) {
    const figure_rig::Part& p = *q.part;
    const double w = p.width * view.scale;
    const std::uint8_t base = figure_rig::Pick(p.first, p.shades, q.light);
    const std::uint8_t lit = figure_rig::Pick(p.first, p.shades, q.light + 0.3);
    if (p.ring) {
      FillEllipse(body, q.a.x - w / 2, q.a.y - w / 2, w, w, base);
      // A highlight toward the upper left, left out when the part is only a few pixels wide. On a
      // fixed colour it has the same entry as the base.
      if (w >= 4) FillEllipse(body, q.a.x - w / 2 + w * 0.15, q.a.y - w / 2 + w * 0.12, w * 0.45, w * 0.45, lit);
    } else {
      ThickLine(body, q.a.x, q.a.y, q.b.x, q.b.y, w, base);
      if (w >= 3.5) ThickLine(body, q.a.x - w * 0.18, q.a.y - w * 0.12, q.b.x - w * 0.18, q.b.y - w * 0.12, w * 0.35, lit);
    }
  }
  if (look.special && look.dress == Dress::Player) {
    // Pinstripes: every fourth column of the shirt and trousers in the trim colour.
    const int from = Figure_PartFirst(2, side), to = from + Figure_PartShades(2);
    const auto stripe = static_cast<std::uint8_t>(Figure_PartFirst(5, side) + 1);
    for (int y = 0; y < body.h; ++y) {
      for (int x = 0; x < body.w; ++x) {
        const int v = body.At(x, y);
        // Columns are counted on the picture, not on the body, so the stripes stay vertical in
        // every pose.
        if (v >= from && v < to && (x % 4) == 1) body.Set(x, y, stripe);
      }
    }
  }
  Outline(body, NearFixed(24, 22, 28));
  // Drawn on c before the body so that the figure covers it. It stays at the foot point and does
  // not follow lift, air or shift.
  if (look.shadow) {
    const double sw = 18.0 * view.scale, sh = 6.0 * view.scale;
    FillEllipse(c, view.foot_x - sw / 2, view.foot_y - sh / 2, sw, sh, kShadowKey);
  }
  Blit(c, body, 0, 0);
}

// Gives the joint planted but not yet tipped or turned, which is the form Figure_Project expects;
// applying Whole here would apply it twice.
BodyPoint Figure_Joint(const Pose& pose, Joint joint) {
  figure_rig::Skeleton k = figure_rig::Build(pose);
  figure_rig::Plant(k, pose);
  figure_rig::V3 v;
  switch (joint) {
    case Joint::Head: v = k.head; break;
    case Joint::Neck: v = k.neck; break;
    case Joint::Chest: v = k.chest; break;
    case Joint::Pelvis: v = k.pelvis; break;
    case Joint::Shoulder0: v = k.shoulder[0]; break;
    case Joint::Shoulder1: v = k.shoulder[1]; break;
    case Joint::Elbow0: v = k.elbow[0]; break;
    case Joint::Elbow1: v = k.elbow[1]; break;
    case Joint::Hand0: v = k.hand[0]; break;
    case Joint::Hand1: v = k.hand[1]; break;
    case Joint::Hip0: v = k.hip[0]; break;
    case Joint::Hip1: v = k.hip[1]; break;
    case Joint::Knee0: v = k.knee[0]; break;
    case Joint::Knee1: v = k.knee[1]; break;
    case Joint::Ankle0: v = k.ankle[0]; break;
    case Joint::Ankle1: v = k.ankle[1]; break;
  }
  return {v.x, v.y, v.z};
}

Projected Figure_Project(const Pose& pose, int facing, const View& view, BodyPoint p) {
  // Painter needs a canvas to refer to, though projecting draws nothing.
  Canvas none;
  figure_rig::Painter pt{none, view, figure_rig::Rad(45.0 * (facing & 7) + view.yaw),
                         std::cos(figure_rig::Rad(view.tilt)), std::sin(figure_rig::Rad(view.tilt))};
  const figure_rig::V3 w = pt.World(figure_rig::Whole({p.x, p.y, p.z}, pose));
  return {pt.Screen(w), w.z};
}

// Takes an offset from the chest along the torso's own right, up and forward, so that something
// fixed to the body follows its lean, tilt and twist.
Projected Figure_TorsoProject(const Pose& pose, int facing, const View& view, double x, double y, double z) {
  figure_rig::Skeleton k = figure_rig::Build(pose);
  figure_rig::Plant(k, pose);
  // Must keep the same order of turns as the torso step in Build, or this axis no longer fits
  // up_dir and forward_dir.
  const figure_rig::V3 right =
      figure_rig::RotX(figure_rig::RotZ(figure_rig::RotY({1, 0, 0}, pose.twist), -pose.tilt), -pose.lean);
  const figure_rig::V3 v = k.chest + right * x + k.up_dir * y + k.forward_dir * z;
  return Figure_Project(pose, facing, view, {v.x, v.y, v.z});
}

// Compares the depth of the chest with a point one unit in front of it. An upright, untwisted
// figure gives 1 facing the viewer, 0 side on and -1 facing away, when yaw is 0.
double Figure_ChestToward(const Pose& pose, int facing, const View& view) {
  const Projected a = Figure_TorsoProject(pose, facing, view, 0, 0, 0);
  const Projected b = Figure_TorsoProject(pose, facing, view, 0, 0, 1);
  return b.depth - a.depth;
}

// Frames run through the steps of one facing before the next: with 11 steps, frame 25 is facing 2,
// step 3. A total above 8 * per_facing repeats from the first frame, and a smaller one does not
// shorten the sheet. per_facing must be at least 1 because it is a divisor.
std::vector<Frame> Figure_Sheet(const std::vector<PoseKey>& keys, int per_facing, const FigureLook& look,
                                const View& view, int total) {
  const int n = std::max(total, 8 * per_facing);
  std::vector<Frame> out;
  out.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    const int cycle = i % (8 * per_facing);
    Frame f{Canvas(view.w, view.h, kKey), kKey};
    Figure_Draw(f.canvas, Pose_At(keys, cycle % per_facing, per_facing), cycle / per_facing, look, view);
    out.push_back(std::move(f));
  }
  return out;
}

}  // namespace art
