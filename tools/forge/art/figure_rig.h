// The figure rig: a jointed player seen from the raised view of the field
// and of the pitching view. A pose is a set of joint angles in the
// figure's own frame; the rig turns it to one of eight facings about the
// vertical, projects it with the camera's tilt and paints the limbs far to
// near in 8-bit game colours. Animations are pose tables: key poses at
// times 0..1 interpolated to any number of steps.
//
// Facings follow the field model: 0 toward home plate (toward the viewer,
// down the picture), 2 to the left, 4 away, 6 to the right, the odd ones
// between (1 down-left, 3 up-left, 5 up-right, 7 down-right).
//
// Colours: skin from 16..21; uniform pixels only from the block of the side
// that uses the sheet (22..51 the fielding side, 52..81 the batting side),
// the six parts as the match writes them (1 cap, 2 shirt, 3 trousers, 4
// undershirt and sleeves, 5 number and trim, 6 belt and stockings); other
// pixels (outline, shoes, glove, bat, umpire's suit) outside 22..82; the
// shadow under the feet in 82, the shadow key of the figures' draw.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/forge/art/art.h"

namespace art {

// Joint angles in degrees. Arms and legs: index 0 the figure's right, 1 its
// left. Swing is forward (+) or back (-) about the shoulder or hip; spread
// is out to the side; bend is the elbow's or knee's flexion (0 straight).
struct Pose {
  double lean = 0;    // torso forward (+) from upright
  double twist = 0;   // shoulders turned to the figure's left (+) against the hips
  double tilt = 0;    // torso leaning to the figure's left (+)
  double crouch = 0;  // how far the hips drop, in body units (0..12)
  double lift = 0;    // the whole figure off the ground (jumps), body units
  double head = 0;    // head nod forward (+)
  double turn = 0;    // the whole body turned to its left (+) within its facing
  double prone = 0;   // the whole figure tipped forward about the feet (dives), degrees
  double air = 0;     // the whole figure raised after the tip (a dive in flight), body units
  double shift = 0;   // the whole figure moved forward (+) along its facing, body units: a
                      // lying figure is shifted back so that its middle stays over the place
  double arm_swing[2] = {0, 0};
  double arm_spread[2] = {8, 8};
  double elbow[2] = {10, 10};
  double leg_swing[2] = {0, 0};
  double leg_spread[2] = {4, 4};
  double knee[2] = {0, 0};
};

Pose Pose_Mix(const Pose& a, const Pose& b, double t);

struct PoseKey {
  double t;  // 0..1 through the action
  Pose pose;
};

// The pose at step of steps along the keys (sorted by t); one step gives the
// first key.
Pose Pose_At(const std::vector<PoseKey>& keys, int step, int steps);

// Umpire: the plate umpire's suit with chest protector and mask; BaseUmpire
// the same suit bare-faced. Plain: everyday clothes (school wear, other
// clubs' kit, a coach's track suit) in fixed colours outside the uniform
// blocks, with hair for a cap.
enum class Dress { Player, Catcher, Umpire, Manager, BaseUmpire, Plain };
enum class Held { None, Glove, Bat, Ball };

struct FigureLook {
  int side = 0;          // 0 fielding block 22..51, 1 batting block 52..81
  bool special = false;  // the special uniform: pinstriped shirt, trousers in the shirt's colour
  Dress dress = Dress::Player;
  Held right = Held::None;  // what the right hand holds
  Held left = Held::Glove;
  bool helmet = false;   // batting helmet instead of a cap
  bool shadow = true;    // ellipse of the shadow key under the feet
  // Plain dress only: the colours of the top, the legs (trousers or skirt),
  // the shoes and the hair (0: a cap of the top's colour); a skirt instead
  // of trousers; a short-sleeved top.
  std::uint8_t top = 0, legs = 0, shoes = 0, hair = 0;
  bool skirt = false;
  bool short_sleeves = false;
  bool back_patch = true;  // the small number patch on the back (close figures carry their own number)
  bool full_helmet = false;  // with helmet: a shell over the whole head and a face only on the front (close figures)
};

struct View {
  int w = 60, h = 60;            // frame size
  double foot_x = 30, foot_y = 50;  // where the feet stand in the frame
  double scale = 1.0;            // pixels per body unit (a figure is about 46 units tall)
  double tilt = 24;              // camera elevation in degrees
  double yaw = 0;                // extra turn of the whole figure in degrees (pitching-view angles)
};

// The first palette entry of uniform part (1..6) in a side's block, and its
// number of shades.
int Figure_PartFirst(int part, int side);
int Figure_PartShades(int part);

// Draws the figure into c (which should be cleared to kKey).
void Figure_Draw(Canvas& c, const Pose& pose, int facing, const FigureLook& look, const View& view);

// A field sheet: eight facings of per_facing steps, frame = facing x
// per_facing + step; total frames (at least 8 x per_facing) repeat the
// cycle from the start past the eighth facing.
std::vector<Frame> Figure_Sheet(const std::vector<PoseKey>& keys, int per_facing, const FigureLook& look,
                                const View& view = {}, int total = 0);

// Points of a posed figure on the picture, for what is drawn with it (a
// bat, a number on the back): the screen point and its depth toward the
// viewer (larger is nearer).
struct Projected {
  Pt at;
  double depth = 0;
};
struct BodyPoint {
  double x = 0, y = 0, z = 0;  // body space: x the figure's right, y up from the feet, z forward
};
enum class Joint { Head, Neck, Chest, Pelvis, Shoulder0, Shoulder1, Elbow0, Elbow1, Hand0, Hand1, Hip0, Hip1, Knee0, Knee1, Ankle0, Ankle1 };

// A joint in body space as Figure_Draw places it (feet planted), before the
// whole-figure turn and tip.
BodyPoint Figure_Joint(const Pose& pose, Joint joint);
// A body-space point as Figure_Draw places it.
Projected Figure_Project(const Pose& pose, int facing, const View& view, BodyPoint p);
// A point in the torso's own frame (origin the chest, the shoulders' twist
// applied: x right, y up, z forward) as Figure_Draw places it.
Projected Figure_TorsoProject(const Pose& pose, int facing, const View& view, double x, double y, double z);
// The torso's forward direction on the depth axis: below 0 the back turns
// toward the viewer.
double Figure_ChestToward(const Pose& pose, int facing, const View& view);

// The pose tables of the field sheets by sheet name ("s01", "r01", ...), or
// null for a name the rig does not know.
const std::vector<PoseKey>* Figure_FieldPoses(const char* sheet);

}  // namespace art
