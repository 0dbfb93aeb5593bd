// The pose tables of the field sheets: key poses of each action, spread
// over the action's steps by Pose_At.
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

Pose Dive(double tip, double reach) {
  Pose p = Stand();
  p.prone = tip;
  p.lean = 10;
  p.arm_swing[0] = p.arm_swing[1] = reach;
  p.elbow[0] = p.elbow[1] = 5;
  p.leg_swing[0] = -15;
  p.leg_swing[1] = -5;
  p.knee[0] = 30;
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

Pose Talk(double gesture) {
  Pose p = Stand();
  p.arm_swing[0] = 30 + 40 * gesture;
  p.elbow[0] = 80 - 30 * gesture;
  p.arm_spread[0] = 20;
  p.head = 10 * gesture;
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

const std::map<std::string, std::vector<PoseKey>>& Tables() {
  static const std::map<std::string, std::vector<PoseKey>> t = [] {
    std::map<std::string, std::vector<PoseKey>> m;
    m["s01"] = Seq({Stand(), Ready(), Ready()});
    m["s02"] = Seq({Ready(), Reach(20, 55, 7), Reach(-10, 65, 9), Reach(10, 50, 6), Ready()});
    m["s03"] = Seq({Ready(), Reach(110, 10, 1), Reach(90, 5, 0)});
    m["s04"] = Cycle(1.0, 18);
    m["s05"] = Seq({Throw(0), Throw(1), Throw(2), Throw(3)});
    m["s06"] = Seq({Ready(), Reach(90, 40, 6), Dive(45, 160), Dive(80, 175), Dive(88, 175)});
    m["s07"] = [] {
      Pose up = Reach(175, 0, 0);
      up.lift = 9;
      up.knee[0] = 40;
      up.knee[1] = 20;
      Pose down = Ready();
      down.arm_swing[1] = 120;
      return Seq({Ready(), up, up, down});
    }();
    m["s08"] = Seq({Delivery(0), Delivery(0), Delivery(1), Delivery(2), Delivery(3), Delivery(4)});
    m["s09"] = Seq({Dive(88, 175), Dive(90, 150), Dive(60, 90), Ready()});
    m["s10"] = [] {
      Pose slide = Dive(-40, 120);
      slide.knee[0] = 90;
      slide.crouch = 8;
      return Seq({Ready(), Reach(60, 30, 6), slide, slide, Ready()});
    }();
    m["s11"] = [] {
      Pose turned = Throw(1);
      turned.turn = 90;
      return Seq({Reach(-10, 60, 8), Reach(30, 40, 5), turned, Throw(2), Throw(3)});
    }();
    m["s12"] = Seq({Ready(), Reach(-20, 55, 8), Reach(-30, 60, 9), Ready()});
    m["s13"] = [] {
      Pose up = Stand();
      up.arm_swing[0] = up.arm_swing[1] = 170;
      up.lift = 5;
      return Seq({Stand(), up, Stand(), up});
    }();
    m["r01"] = Cycle(1.1, 22);
    m["r02"] = Cycle(0.55, 8);
    m["r03"] = [] {
      Pose slide = Dive(-55, 60);
      slide.crouch = 10;
      slide.leg_swing[0] = 80;
      slide.knee[0] = 10;
      slide.leg_swing[1] = 60;
      slide.knee[1] = 70;
      return Seq({Stride(0.25, 1.1, 22), Stride(0.75, 1.0, 10), slide, slide});
    }();
    m["r04"] = Seq({Stride(0.25, 1.1, 25), Dive(40, 140), Dive(75, 170), Dive(90, 178), Dive(90, 178)});
    m["m01"] = Cycle(0.4, 4);
    m["m02"] = Seq({Talk(0), Talk(1), Talk(0.3), Talk(0.8), Talk(0)});
    m["a01"] = Cycle(0.4, 4);
    m["a02"] = Seq({Talk(0), Talk(0.7), Talk(0.2), Talk(1), Talk(0)});
    m["k01"] = [] {
      Pose p = Ready();
      p.arm_swing[0] = p.arm_swing[1] = 20;
      p.elbow[0] = p.elbow[1] = 60;
      return Seq({p});
    }();
    m["k02"] = [] {
      Pose call = Stand();
      call.arm_swing[0] = 165;
      call.elbow[0] = 60;
      call.twist = 15;
      return Seq({Stand(), call, call});
    }();
    m["k04"] = Cycle(0.45, 3);
    m["k05"] = Cycle(0.45, 3);
    m["f15-1"] = Seq({Stand(), Bow(15), Bow(60), Bow(60), Bow(20), Stand()});
    m["f15-2"] = m["f15-1"];
    m["f15-3"] = Cycle(0.8, 14);
    m["f15-4"] = Seq({Talk(0), Talk(1), Talk(0.5), Talk(0)});
    m["c01"] = Seq({CatcherSquat(), Stand(), Ready()});
    m["c02"] = [] {
      Pose block = CatcherSquat();
      block.knee[0] = block.knee[1] = 150;
      block.leg_swing[0] = block.leg_swing[1] = 20;
      block.arm_swing[1] = 20;
      return Seq({CatcherSquat(), block, block, CatcherSquat()});
    }();
    for (const char* s : {"03", "04", "05", "06", "07", "09", "10", "11"}) m[std::string("c") + s] = m[std::string("s") + s];
    m["f15-5"] = m["f15-4"];
    // The practice figures of the school map ("t-" tables).
    m["t-walk"] = Cycle(0.4, 4);
    m["t-jog"] = Cycle(0.7, 10);
    m["t-run"] = Cycle(1.0, 18);
    m["t-idle"] = Seq({Stand(), Talk(0.2), Stand(), Talk(0.4), Stand()});
    m["t-talk"] = Seq({Talk(0), Talk(1), Talk(0.3), Talk(0.8), Talk(0)});
    m["t-cheer"] = [] {
      Pose up = Stand();
      up.arm_swing[0] = up.arm_swing[1] = 160;
      up.arm_spread[0] = up.arm_spread[1] = 25;
      up.lift = 2;
      return Seq({Stand(), up, Stand(), Talk(0.6), Stand()});
    }();
    m["t-swing"] = [] {
      Pose set = Stand();
      set.crouch = 2;
      set.leg_spread[0] = set.leg_spread[1] = 14;
      set.knee[0] = set.knee[1] = 15;
      set.twist = -35;
      set.arm_swing[0] = set.arm_swing[1] = 70;
      set.arm_spread[0] = -20;
      set.arm_spread[1] = 30;
      set.elbow[0] = set.elbow[1] = 100;
      Pose load = set;
      load.twist = -55;
      load.leg_swing[1] = 20;
      Pose hit = set;
      hit.twist = 20;
      hit.arm_swing[0] = hit.arm_swing[1] = 85;
      hit.elbow[0] = hit.elbow[1] = 15;
      hit.knee[0] = 30;
      Pose finish = set;
      finish.twist = 70;
      finish.arm_swing[0] = finish.arm_swing[1] = 120;
      finish.elbow[0] = finish.elbow[1] = 80;
      finish.knee[0] = 40;
      return Seq({set, set, load, hit, finish, finish, set});
    }();
    m["t-pitch"] = Seq({Delivery(0), Delivery(1), Delivery(2), Delivery(3), Delivery(4), Ready()});
    m["t-squat"] = [] {
      Pose down = Stand();
      down.crouch = 9;
      down.lean = 20;
      down.leg_swing[0] = down.leg_swing[1] = 60;
      down.knee[0] = down.knee[1] = 110;
      down.arm_swing[0] = down.arm_swing[1] = 90;
      down.elbow[0] = down.elbow[1] = 5;
      return Seq({Stand(), down, Stand()});
    }();
    m["t-stretch"] = [] {
      Pose left = Stand();
      left.tilt = 25;
      left.arm_swing[0] = 170;
      left.arm_spread[0] = 30;
      Pose right = Stand();
      right.tilt = -25;
      right.arm_swing[1] = 170;
      right.arm_spread[1] = 30;
      return Seq({Stand(), left, Stand(), right, Stand()});
    }();
    m["t-jack"] = [] {
      Pose out = Stand();
      out.arm_spread[0] = out.arm_spread[1] = 150;
      out.leg_spread[0] = out.leg_spread[1] = 16;
      out.lift = 2;
      return Seq({Stand(), out, Stand(), out, Stand()});
    }();
    m["t-bend"] = Seq({Stand(), Bow(40), Bow(80), Bow(40), Stand()});
    m["t-press"] = [] {
      Pose low = Stand();
      low.crouch = 6;
      low.knee[0] = low.knee[1] = 70;
      low.leg_swing[0] = low.leg_swing[1] = 35;
      low.arm_swing[0] = low.arm_swing[1] = 150;
      low.elbow[0] = low.elbow[1] = 120;
      Pose high = Stand();
      high.arm_swing[0] = high.arm_swing[1] = 175;
      high.elbow[0] = high.elbow[1] = 5;
      return Seq({low, high, low});
    }();
    m["t-row"] = [] {
      Pose reach = Stand();
      reach.crouch = 8;
      reach.lean = 35;
      reach.knee[0] = reach.knee[1] = 90;
      reach.leg_swing[0] = reach.leg_swing[1] = 60;
      reach.arm_swing[0] = reach.arm_swing[1] = 80;
      reach.elbow[0] = reach.elbow[1] = 5;
      Pose pull = reach;
      pull.lean = -5;
      pull.elbow[0] = pull.elbow[1] = 120;
      pull.arm_swing[0] = pull.arm_swing[1] = 10;
      return Seq({reach, pull, reach});
    }();
    m["t-kick"] = [] {
      Pose back = Stride(0.25, 0.8, 10);
      back.leg_swing[0] = -50;
      back.knee[0] = 80;
      Pose kick = Stand();
      kick.leg_swing[0] = 70;
      kick.knee[0] = 10;
      kick.lean = -10;
      kick.arm_spread[0] = kick.arm_spread[1] = 45;
      return Seq({Stand(), back, kick, Stand()});
    }();
    m["t-keep"] = Seq({Ready(), Reach(90, 20, 3), Reach(150, 5, 0), Ready()});
    m["t-catch"] = Seq({CatcherSquat(), CatcherSquat(), Reach(60, 20, 4), Throw(1), Throw(2), Throw(3)});
    m["t-throw"] = Seq({Throw(0), Throw(1), Throw(2), Throw(3), Stand()});
    m["t-jump"] = [] {
      Pose up = Reach(120, -20, 0);
      up.lift = 10;
      up.prone = -30;
      up.knee[0] = up.knee[1] = 60;
      return Seq({Stride(0.25, 1.0, 15), Stride(0.75, 1.0, 15), up, up, Ready()});
    }();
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
