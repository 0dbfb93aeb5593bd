// The pose tables of the field sheets: key poses of each action, spread
// over the action's steps by Pose_At.
#include <cmath>
#include <map>
#include <string>

#include "tools/forge/art/figure_rig.h"

namespace art {

namespace {

Pose Stand() {
  Pose p;
  p.arm_spread[0] = p.arm_spread[1] = 10;
  p.elbow[0] = p.elbow[1] = 15;
  return p;
}

Pose Ready() {
  Pose p = Stand();
  p.lean = 28;
  p.crouch = 4;
  p.knee[0] = p.knee[1] = 34;
  p.leg_swing[0] = p.leg_swing[1] = 16;
  p.leg_spread[0] = p.leg_spread[1] = 14;
  p.arm_swing[0] = p.arm_swing[1] = 40;
  p.elbow[0] = p.elbow[1] = 35;
  return p;
}

// Running stride at phase 0..1 of one cycle (two steps).
Pose Stride(double phase, double size, double lean) {
  Pose p = Stand();
  const double s = phase < 0.5 ? (phase * 4.0 - 1.0) : (3.0 - phase * 4.0);  // -1..1..-1
  p.lean = lean;
  p.crouch = 1.5 * size;
  p.leg_swing[0] = 38 * size * s;
  p.leg_swing[1] = -38 * size * s;
  p.knee[0] = 20 + 45 * size * (s < 0 ? -s : 0.3);
  p.knee[1] = 20 + 45 * size * (s > 0 ? s : 0.3);
  p.arm_swing[0] = -40 * size * s;
  p.arm_swing[1] = 40 * size * s;
  p.elbow[0] = p.elbow[1] = 20 + 70 * size;
  p.lift = size * (1.0 - (s < 0 ? -s : s)) * 1.5;
  return p;
}

std::vector<PoseKey> Cycle(double size, double lean, int keys = 8) {
  std::vector<PoseKey> out;
  for (int i = 0; i <= keys; ++i) {
    const double t = static_cast<double>(i) / keys;
    out.push_back({t, Stride(t >= 1.0 ? 0.0 : t, size, lean)});
  }
  return out;
}

Pose Throw(int phase) {
  Pose p = Stand();
  switch (phase) {
    case 0:  // gather
      p = Ready();
      p.lean = 15;
      p.arm_swing[0] = p.arm_swing[1] = 60;
      p.elbow[0] = p.elbow[1] = 70;
      break;
    case 1:  // arm back, glove side aimed
      p.twist = -45;
      p.lean = 5;
      p.arm_swing[0] = -100;
      p.arm_spread[0] = 40;
      p.elbow[0] = 70;
      p.arm_swing[1] = 80;
      p.elbow[1] = 20;
      p.leg_swing[1] = 25;
      p.knee[0] = 20;
      break;
    case 2:  // release
      p.twist = 25;
      p.lean = 25;
      p.arm_swing[0] = 160;
      p.arm_spread[0] = 20;
      p.elbow[0] = 10;
      p.arm_swing[1] = -20;
      p.elbow[1] = 60;
      p.leg_swing[1] = 30;
      p.leg_swing[0] = -25;
      p.knee[0] = 30;
      break;
    default:  // follow-through
      p.twist = 35;
      p.lean = 40;
      p.crouch = 2;
      p.arm_swing[0] = 40;
      p.arm_spread[0] = -10;
      p.elbow[0] = 20;
      p.arm_swing[1] = -30;
      p.elbow[1] = 50;
      p.leg_swing[0] = -45;
      p.knee[0] = 40;
      p.leg_swing[1] = 20;
      p.knee[1] = 15;
      break;
  }
  return p;
}

Pose Reach(double up, double lean, double crouch) {
  Pose p = Ready();
  p.lean = lean;
  p.crouch = crouch;
  p.arm_swing[1] = up;
  p.elbow[1] = 10;
  p.arm_swing[0] = up - 20;
  p.elbow[0] = 25;
  return p;
}

Pose Bow(double depth) {
  Pose p = Stand();
  p.lean = depth;
  p.head = depth * 0.3;
  p.arm_spread[0] = p.arm_spread[1] = 2;
  p.arm_swing[0] = p.arm_swing[1] = depth * 0.4;
  return p;
}

Pose CatcherSquat() {
  Pose p = Stand();
  p.crouch = 11;
  p.lean = 20;
  p.leg_spread[0] = p.leg_spread[1] = 26;
  p.leg_swing[0] = p.leg_swing[1] = 70;
  p.knee[0] = p.knee[1] = 120;
  p.arm_swing[1] = 70;
  p.elbow[1] = 20;
  p.arm_swing[0] = 30;
  p.elbow[0] = 60;
  return p;
}

Pose Delivery(int phase) {
  Pose p = Stand();
  switch (phase) {
    case 0:  // set, hands together
      p.arm_swing[0] = p.arm_swing[1] = 30;
      p.elbow[0] = p.elbow[1] = 90;
      p.arm_spread[0] = p.arm_spread[1] = -10;
      break;
    case 1:  // leg kick
      p.turn = -70;
      p.leg_swing[1] = 80;
      p.knee[1] = 90;
      p.arm_swing[0] = p.arm_swing[1] = 40;
      p.elbow[0] = p.elbow[1] = 90;
      break;
    case 2:  // stride, arm back
      p.turn = -40;
      p.twist = -30;
      p.crouch = 4;
      p.leg_swing[1] = 45;
      p.leg_swing[0] = -30;
      p.knee[0] = 35;
      p.arm_swing[0] = -110;
      p.arm_spread[0] = 40;
      p.elbow[0] = 80;
      p.arm_swing[1] = 80;
      break;
    default:
      return Throw(phase == 3 ? 2 : 3);
  }
  return p;
}

std::vector<PoseKey> Seq(std::initializer_list<Pose> poses) {
  std::vector<PoseKey> out;
  const int n = static_cast<int>(poses.size());
  int i = 0;
  for (const Pose& p : poses) {
    out.push_back({n <= 1 ? 0.0 : static_cast<double>(i) / (n - 1), p});
    ++i;
  }
  return out;
}

// Keys at given steps of a row of `per` steps: the action rows show only
// some of their steps (row 2 steps 0-3 of 11, row 17 steps 0-5 of 8, ...),
// so the telling poses sit on the steps that are shown.
std::vector<PoseKey> AtSteps(int per, std::initializer_list<std::pair<int, Pose>> keys) {
  std::vector<PoseKey> out;
  for (const auto& k : keys) out.push_back({per <= 1 ? 0.0 : static_cast<double>(k.first) / (per - 1), k.second});
  return out;
}

// A run cycle over the first `steps` of a row of `per` steps (the rest
// repeats the cycle's last step).
std::vector<PoseKey> CycleIn(int per, int steps, double size, double lean) {
  std::vector<PoseKey> out;
  for (int i = 0; i < steps; ++i) {
    const double t = static_cast<double>(i) / steps;
    out.push_back({per <= 1 ? 0.0 : static_cast<double>(i) / (per - 1), Stride(t, size, lean)});
  }
  return out;
}

Pose Walk(double phase) {
  Pose p = Stride(phase, 0.42, 9);
  p.elbow[0] = p.elbow[1] = 20;
  p.lift = 0;
  return p;
}

// Lying forward along the ground (a dive), its middle over the place.
Pose Prone(double reach_up, double air) {
  Pose p = Stand();
  p.prone = 84;
  p.air = air;
  p.shift = -30;
  p.head = -25;
  p.arm_swing[0] = p.arm_swing[1] = reach_up;
  p.arm_spread[0] = p.arm_spread[1] = 12;
  p.elbow[0] = p.elbow[1] = 8;
  p.leg_swing[0] = -8;
  p.knee[0] = 35;
  p.knee[1] = 10;
  return p;
}

// Sitting back on the ground with the legs forward (a feet-first slide or
// a sliding catch), tipped back by `back` degrees.
Pose SitSlide(double back) {
  Pose p = Stand();
  p.prone = -back;
  p.crouch = 17;
  p.head = back * 0.6;
  p.leg_swing[0] = 90 - back;
  p.knee[0] = 5;
  p.leg_swing[1] = 90 - back + 10;
  p.knee[1] = 80;
  p.arm_swing[0] = 60;
  p.arm_spread[0] = 40;
  p.elbow[0] = 40;
  p.arm_swing[1] = 100;
  p.arm_spread[1] = 30;
  p.elbow[1] = 30;
  return p;
}

// The umpire's out call: the right fist thrown up high beside the head.
Pose OutCall(double raise) {
  Pose p = Stand();
  p.arm_swing[0] = 20 + 150 * raise;
  p.arm_spread[0] = 10 + 30 * raise;
  p.elbow[0] = 30 - 10 * raise;
  p.twist = -10 * raise;
  p.tilt = -6 * raise;
  p.arm_swing[1] = 20;
  p.elbow[1] = 60;
  return p;
}

// The safe sign: both arms swept out flat to the sides.
Pose SafeSign(double open) {
  Pose p = Stand();
  p.lean = 8 * open;
  p.crouch = 2 * open;
  p.arm_swing[0] = p.arm_swing[1] = 60 - 50 * open;
  p.arm_spread[0] = p.arm_spread[1] = 10 + 78 * open;
  p.elbow[0] = p.elbow[1] = 60 - 55 * open;
  p.leg_spread[0] = p.leg_spread[1] = 4 + 8 * open;
  return p;
}

// Hands on the knees: an umpire's or a coach's set.
Pose HandsOnKnees() {
  Pose p = Stand();
  p.lean = 35;
  p.crouch = 4;
  p.knee[0] = p.knee[1] = 30;
  p.leg_swing[0] = p.leg_swing[1] = 15;
  p.leg_spread[0] = p.leg_spread[1] = 12;
  p.arm_swing[0] = p.arm_swing[1] = 35;
  p.arm_spread[0] = p.arm_spread[1] = 14;
  p.elbow[0] = p.elbow[1] = 5;
  return p;
}

Pose Nod(double down) {
  Pose p = Stand();
  p.head = 30 * down;
  p.lean = 8 * down;
  p.arm_swing[1] = 70;
  p.elbow[1] = 100;
  return p;
}

const std::map<std::string, std::vector<PoseKey>>& Tables() {
  static const std::map<std::string, std::vector<PoseKey>> t = [] {
    std::map<std::string, std::vector<PoseKey>> m;
    // Row 0 shows step 0; rows 1 and 10 steps 0-6.
    m["s01"] = Seq({Stand(), Ready(), Ready()});
    // Row 2 shows steps 0-3 of 11.
    m["s02"] = AtSteps(11, {{0, Ready()}, {1, Reach(10, 55, 8)}, {2, Reach(-15, 70, 10)}, {3, Reach(20, 45, 6)}, {10, Reach(20, 45, 6)}});
    m["s03"] = AtSteps(6, {{0, Ready()}, {2, Reach(120, 8, 1)}, {3, Reach(100, 5, 0)}, {5, Reach(60, 10, 1)}});
    m["s04"] = Cycle(1.0, 18);
    m["s05"] = AtSteps(12, {{0, Throw(0)}, {2, Throw(0)}, {4, Throw(1)}, {6, Throw(1)}, {7, Throw(2)}, {9, Throw(3)}, {11, Throw(3)}});
    m["s06"] = [] {
      Pose push = Reach(90, 40, 7);
      push.leg_swing[0] = -30;
      push.knee[1] = 70;
      return AtSteps(17, {{0, Ready()}, {3, push}, {6, Prone(175, 7)}, {9, Prone(178, 3)}, {11, Prone(178, 0)}, {16, Prone(170, 0)}});
    }();
    m["s07"] = [] {
      Pose up = Reach(178, -5, 0);
      up.lift = 3;
      up.knee[0] = 50;
      up.knee[1] = 20;
      up.leg_swing[0] = 20;
      Pose down = Ready();
      down.arm_swing[1] = 120;
      Pose gather = Ready();
      gather.crouch = 7;
      return AtSteps(11, {{0, Ready()}, {2, gather}, {4, up}, {6, up}, {8, down}, {10, Ready()}});
    }();
    // Row 13 shows every step: set, kick, stride, release, follow-through.
    m["s08"] = AtSteps(18, {{0, Delivery(0)}, {3, Delivery(0)}, {6, Delivery(1)}, {8, Delivery(1)}, {10, Delivery(2)},
                            {12, Delivery(3)}, {14, Delivery(4)}, {17, Ready()}});
    m["s09"] = [] {
      Pose push = Prone(60, 0);
      push.prone = 60;
      push.shift = -20;
      push.arm_swing[0] = push.arm_swing[1] = 80;
      Pose kneel = Ready();
      kneel.crouch = 10;
      kneel.knee[0] = 110;
      kneel.leg_swing[0] = 10;
      kneel.leg_swing[1] = 70;
      kneel.knee[1] = 90;
      return AtSteps(16, {{0, Prone(170, 0)}, {4, Prone(120, 0)}, {7, push}, {10, kneel}, {13, Ready()}, {15, Ready()}});
    }();
    m["s10"] = [] {
      Pose slide = SitSlide(55);
      slide.arm_swing[1] = 70;
      slide.arm_spread[1] = 50;
      return AtSteps(16, {{0, Stride(0.25, 1.0, 18)}, {2, Stride(0.75, 1.0, 14)}, {5, slide}, {9, slide}, {12, Ready()}, {15, Ready()}});
    }();
    m["s11"] = [] {
      Pose turned = Throw(1);
      turned.turn = 60;
      return AtSteps(14, {{0, Reach(-10, 65, 9)}, {3, Reach(30, 40, 5)}, {6, turned}, {9, Throw(2)}, {11, Throw(3)}, {13, Throw(3)}});
    }();
    m["s12"] = AtSteps(6, {{0, Ready()}, {2, Reach(-20, 60, 9)}, {4, Reach(-35, 65, 10)}, {5, Reach(-35, 65, 10)}});
    m["s13"] = [] {
      Pose up = Stand();
      up.arm_swing[0] = up.arm_swing[1] = 170;
      up.arm_spread[0] = up.arm_spread[1] = 25;
      up.elbow[0] = up.elbow[1] = 10;
      up.lift = 5;
      up.knee[0] = up.knee[1] = 30;
      Pose fist = Stand();
      fist.arm_swing[0] = 150;
      fist.elbow[0] = 90;
      fist.crouch = 2;
      return AtSteps(12, {{0, Stand()}, {3, up}, {5, fist}, {8, up}, {11, Stand()}});
    }();
    m["r01"] = Cycle(1.15, 24);
    m["r02"] = Cycle(0.6, 8);
    // Row 17 shows steps 0-5 of 8: two strides, the drop, the slide held.
    m["r03"] = AtSteps(8, {{0, Stride(0.25, 1.1, 22)}, {1, Stride(0.75, 1.1, 22)}, {2, Stride(0.25, 1.0, 10)},
                           {3, SitSlide(30)}, {4, SitSlide(55)}, {5, SitSlide(60)}, {7, SitSlide(60)}});
    // Row 18 shows steps 0-9 of 15: strides, the leap, the landing, the slide held.
    m["r04"] = [] {
      Pose leap = Prone(170, 9);
      leap.prone = 60;
      leap.shift = -18;
      return AtSteps(15, {{0, Stride(0.25, 1.1, 25)}, {2, Stride(0.75, 1.1, 30)}, {4, leap}, {6, Prone(178, 5)},
                          {8, Prone(178, 0)}, {9, Prone(178, 0)}, {14, Prone(178, 0)}});
    }();
    // Umpires: step 0 the set (rows 30 and 33 show only it), then the call.
    m["m01"] = AtSteps(13, {{0, HandsOnKnees()}, {3, Stand()}, {6, OutCall(1)}, {9, OutCall(0.7)}, {12, OutCall(1)}});
    m["m02"] = AtSteps(10, {{0, Stand()}, {3, SafeSign(0.3)}, {6, SafeSign(1)}, {9, SafeSign(1)}});
    m["a01"] = AtSteps(13, {{0, HandsOnKnees()}, {3, Stand()}, {6, OutCall(1)}, {9, OutCall(0.7)}, {12, OutCall(1)}});
    m["a02"] = AtSteps(10, {{0, Stand()}, {3, SafeSign(0.3)}, {6, SafeSign(1)}, {9, SafeSign(1)}});
    // Base coaches: row 40 shows step 0; row 41 a wave of the arm round.
    m["k01"] = Seq({HandsOnKnees()});
    m["k02"] = [] {
      std::vector<PoseKey> out;
      for (int i = 0; i < 6; ++i) {
        Pose p = Stand();
        p.arm_swing[0] = 40 + 150 * std::sin(i * 3.14159 / 5.0);
        p.arm_spread[0] = 30;
        p.elbow[0] = 20;
        p.twist = 15;
        p.leg_spread[0] = p.leg_spread[1] = 10;
        out.push_back({i / 5.0, p});
      }
      return out;
    }();
    m["k04"] = [] {
      std::vector<PoseKey> out;
      for (int i = 0; i <= 8; ++i) out.push_back({i / 8.0, Walk(i >= 8 ? 0.0 : i / 8.0)});
      return out;
    }();
    m["k05"] = m["k04"];
    // Rows 43 and 44: step 0 (held), then down, held deep, and up.
    m["f15-1"] = AtSteps(16, {{0, Stand()}, {1, Stand()}, {4, Bow(55)}, {9, Bow(60)}, {13, Bow(20)}, {15, Stand()}});
    m["f15-2"] = m["f15-1"];
    // Row 46 shows steps 0-7 of 20: a run cycle.
    m["f15-3"] = CycleIn(20, 8, 0.85, 16);
    m["f15-4"] = AtSteps(7, {{0, Nod(0)}, {2, Nod(1)}, {4, Nod(0.2)}, {6, Nod(0)}});
    m["c01"] = Seq({CatcherSquat(), Stand(), Ready()});
    m["c02"] = [] {
      Pose block = CatcherSquat();
      block.knee[0] = block.knee[1] = 150;
      block.leg_swing[0] = block.leg_swing[1] = 20;
      block.arm_swing[1] = 20;
      block.lean = 35;
      return AtSteps(11, {{0, CatcherSquat()}, {1, block}, {3, block}, {10, block}});
    }();
    for (const char* s : {"03", "04", "05", "06", "07", "09", "10", "11"}) m[std::string("c") + s] = m[std::string("s") + s];
    m["f15-5"] = m["f15-4"];
    return m;
  }();
  return t;
}

}  // namespace

const std::vector<PoseKey>* Figure_FieldPoses(const char* sheet) {
  const auto& t = Tables();
  const auto it = t.find(sheet);
  return it == t.end() ? nullptr : &it->second;
}

}  // namespace art
