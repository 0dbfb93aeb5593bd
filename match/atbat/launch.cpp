// Launch values of a batted ball: speed, vertical angle, direction and the
// ground-ball flag, from the contact result.
#include <algorithm>

#include "match/atbat/atbat.h"
#include "match/atbat/atbat_internal.h"

using namespace atbat;

namespace {

// Draws the launch of a batted ball from the contact value, the pitch and the order words. Without
// contact it writes fixed values; otherwise a sector is drawn first, then a foul or fair direction
// inside it, the vertical angle, and a power step that becomes the speed. Later steps rewrite
// earlier results, so their sequence matters. The draws share one generator state, so adding,
// dropping or moving one shifts those after it.
enum Sector { kRightSide = 0, kLeftSide = 1, kEitherSide = 2 };

bool SlowBreaking(int type) { return type == 4 || type == 5; }

int DrawSector(const MatchContext& m) {
  const AtBatWork& a = m.atBat;
  const int type = a.pitch.type;
  for (;;) {
    switch (Rand_Range(0, 2)) {
      case 0: {  // pull
        int s = a.battingSide == 1 ? kRightSide : kLeftSide;
        if (HasSkill(CurrentBatter(m), 11)) s = kEitherSide;
        return s;
      }
      case 1: {  // by the pitch
        const bool left = ThrowsLeft(CurrentPitcher(m));
        if (type == 3 || type == 4) return kEitherSide;
        if (type == 5) return left ? kRightSide : kLeftSide;
        return left ? kLeftSide : kRightSide;
      }
      default:  // by the speed, or once more
        // Here continue restarts the for loop, so the three-way choice is drawn afresh and the
        // number of draws varies from call to call.
        if (Rand_Range(0, 1) == 1) continue;
        const bool fast = a.pitch.speed > 142;
        if (a.battingSide == 1) return fast ? kLeftSide : kRightSide;
        return fast ? kRightSide : kLeftSide;
    }
  }
}

int FoulDirection(int sector) {
  if (Rand_Range(0, 1) == 1) {  // beside the lines
    if (sector == kRightSide) return Rand_Range(46, 89);
    if (sector == kLeftSide) return Rand_Range(270, 315);
    return Rand_Range(0, 1) == 1 ? Rand_Range(46, 89) : Rand_Range(270, 315);
  }
  int dir;  // behind
  if (sector == kRightSide) {
    dir = Rand_Range(90, 180);
  } else if (sector == kLeftSide) {
    dir = Rand_Range(180, 270);
  } else {
    dir = Rand_Range(90, 270);
  }
  // Directions close to straight back are spread outward: 170 with a draw of 50 becomes 120, 200
  // becomes 250. The else keeps a moved value from being moved again.
  if (dir > 140 && dir <= 180) {
    dir -= Rand_Range(0, 80);
  } else if (dir > 180 && dir < 220) {
    dir += Rand_Range(0, 80);
  }
  return dir;
}

int FairDirection(int sector) {
  if (sector == kRightSide) return Rand_Range(0, 45);
  if (sector == kLeftSide) return Rand_Range(315, 360);
  return Rand_Range(0, 1) == 1 ? Rand_Range(0, 45) : Rand_Range(315, 360);
}

}  // namespace

void Siai_ComputeLaunch(MatchContext& m) {
  assert(Match_RandIsCurrent(m));
  AtBatWork& a = m.atBat;
  LaunchValues& out = a.launch;
  const int c = a.pitch.contact;
  const int type = a.pitch.type;
  const std::int32_t bw = a.batterWord;
  const bool buntOrder = (bw & (kOrderBunt | kOrderSqueeze)) != 0;
  const bool placeOrder = (bw & (kOrderHitAndRun | kOrderAimRight)) != 0;
  const PlayerRecord& batter = CurrentBatter(m);

  int speed;
  int angle;
  int dir;
  if (c == 0) {
    speed = 120;
    angle = 10;
    dir = 180;
  } else {
    int sector = DrawSector(m);
    // Draws only under a hit-and-run or aim-right order. The ground test below draws again, so a
    // batter may manage the direction and still miss the ground ball.
    if (placeOrder && a.eye > Rand_Range(0, 10)) sector = kRightSide;
    dir = c == 1 ? FoulDirection(sector) : FairDirection(sector);

    int ground = (type == 0 || type == 3 || type == 4 || type == 5) ? 1 : 0;
    if (placeOrder && a.eye > Rand_Range(0, 10)) ground = 1;

    if (ground == 1) {
      if (c == 3 || (c == 1 && Rand_Range(0, 1) == 1)) {
        // Gives 260 to 380; values below 340 are drawn again near level, and those above 360 wrap
        // further down. Before any skill, a draw of 110 makes 370, which ends as 10 degrees
        // rising.
        angle = Rand_Range(0, 120) + 260;
        if (angle < 340) angle = Rand_Range(350, 360);
      } else {
        angle = std::max(Rand_Range(0, 90) + 270, 350);
      }
    } else if (c == 3 || (c == 1 && Rand_Range(0, 2) != 0)) {
      angle = Rand_Range(0, 55) + 3;
      if (angle > 55) angle -= 15;
    } else {
      const int k = Rand_Range(0, 13);
      angle = k == 10 ? Rand_Range(20, 70) : Rand_Range(10, 40);
    }
    out.groundBall = static_cast<std::int8_t>(ground);

    if (buntOrder) {
      if (c == 3) angle = Rand_Range(0, 10) + 350;
      if (c == 2) angle = Rand_Range(0, 30) + 60;
    }
    if (a.buntPath == 0) {
      for (int j = 0; j < 5; ++j) {
        const int skill = Siai_GetSkillSlot(batter, j);
        if (skill == 12) {
          angle += 10;
          if (c == 3) angle = std::min(angle, 50);
        } else if (skill == 13) {
          angle -= 10;
          if (c == 3 && angle > 300 && angle < 340) angle += 20;
        }
      }
    }
    if (angle > 360) angle -= 360;
    if (angle > 85 && angle < 180) angle = 85;

    // Power step, the speed in tens.
    int P = 4;
    int zone;
    if (dir < 15 || (dir >= 253 && dir <= 275)) {
      zone = 2;
    } else {
      zone = dir < 210 ? 0 : 1;
    }
    if (Player_BatsLeft(batter) && zone < 2) zone = 1 - zone;
    // k is 0 with neither skill, 1 with a single 10 and 3 with both; 2, as from skill 11 alone,
    // matches no branch and leaves P as it is.
    const int k = SkillCount(batter, 10) + 2 * SkillCount(batter, 11);
    const int slow = SlowBreaking(type) ? 1 : 0;
    const bool left = a.battingSide == 1;
    if (k == 0) {
      if (zone == 0) P += left ? 1 : -2;
      if (zone == 1) P += left ? -2 : 1;
    } else if (k == 1) {
      if (zone == 0) P += left ? -(1 + slow) : 1 + slow;
      if (zone == 1) P += left ? 1 + slow : -(1 + slow);
    } else if (k == 3) {
      if (left && zone == 1) P += 1 + slow;
      if (!left && zone == 0) P += 1 + slow;
    }
    if (ground == 1) P += 3;
    if (type == 3) P += 1;
    if (slow) P -= 1;
    if (bw & kOrderHitAndRun) P -= 1;
    if (bw & kOrderAimRight) P -= 1;
    const bool aimMatched = (a.aim == 0 && type == kStraightBall) || (a.aim == 1 && type != kStraightBall);
    P += aimMatched ? 1 : -1;
    if (a.offenceWord & kOrderContactSwing) P -= 2;
    if (a.offenceWord & kOrderPowerSwing) P += 2;
    // Siai_SelectPitch sets this bit only when the pitcher reads the order, so the order alone in
    // the defence word takes nothing off here.
    if (a.pitcherWord & kDefLongHitGuard) P -= 3;
    // Kept in its own statement because C++ leaves the order of two calls in one subtraction open,
    // and swapped draws would give other results. Power 6 against pitch power 3 shifts P by -7 to
    // 10.
    const int hit = Rand_Range(0, a.power + 4);
    P += hit - Rand_Range(0, a.pitchPower + 4);
    if (c == 1) P += Rand_Range(0, 12);
    if (c == 3) P += 2;
    if (buntOrder) {
      P = Rand_Range(1, 3);
      if (c == 2) P = Rand_Range(3, 5);
    }
    P = std::clamp(P, 0, 12);
    // With the clamp this keeps P in 2 to 12, so the speed before the corrections lies between 10
    // and 120.
    if (P < 2) P = 2;
    speed = 10 * P - Rand_Range(0, 10);

    if (a.buntPath == 0) {
      // An ordinary air ball of medium speed becomes a high fly, turned towards the middle when
      // near a line: 320 with a draw of 15 goes to 335. Its new speed keeps it out of the
      // weak-ball branch that follows.
      if (c == 2 && speed > 60 && speed < 100 && ground == 0 && angle < 70) {
        angle = Rand_Range(55, 65);
        speed = Rand_Range(80, 100);
        if (dir > 300 && dir < 330) {
          dir += Rand_Range(0, 20);
        } else if (dir > 30 && dir < 100) {
          dir -= Rand_Range(0, 20);
        }
      }
      if (c == 2 && speed < 45 && ground == 0) {
        const int t = Rand_Range(0, 60);
        speed += t;
        angle += t / 5 + 2;
        if (speed > 100) angle = 56;
      }
      if (c == 2 && speed < 60 && ground == 1) speed = std::min(speed + Rand_Range(0, 60), 90);
      if (c == 3 && speed < 60 && ground == 0) speed = std::clamp(speed + 50, 30, 100);
      if (c == 3 && speed < 70 && ground == 1) speed = Rand_Range(70, 110);
      if (c == 2 && speed > 100 && ground == 1) {
        angle -= 10;
        if (angle < 0) angle = 350;
      }
    }
  }

  // The cast truncates: 116 gives 110.2 and is stored as 110, while 31 gives 29 and is raised to
  // the floor of 30.
  speed = static_cast<int>(speed * 9.5 / 10);
  if (speed < 30) speed = 30;
  out.speed = speed;
  out.angle = angle;
  out.direction = dir;
}
