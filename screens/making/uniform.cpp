/*
 * Steps six colour numbers with arrow buttons and shows them on an animated figure. The numbers
 * are copied from the school record when the screen opens, changed only in the state, and written
 * back on Next. Colours reach the picture through setters applied to the surface, while the stripe
 * flag picks between plain and striped frames. The arrows and the timer share the state: an arrow
 * recomputes the stripe flag and redraws the figure, and the timer then moves the animation on
 * with that same flag.
 */
#include "screens/making/uniform.h"

#include "app/shell/scene_ids.h"
#include "data/game_state.h"
#include "data/uniform_colours.h"
#include "media/game_sound.h"
#include "platform/win_gdi.h"

// ---- The rules ------------------------------------------------------------------------

namespace uniform {
namespace {

// Numbers run from 0 to the count less one. The second and third counts must stay equal, because
// MakingUniform_Step copies a number between those parts without checking its range.
constexpr int kColourCounts[UNIFORM_PARTS] = {17, 19, 19, 17, 17, 17};
constexpr int kShirt = 2;
constexpr int kTrousers = 3;

}  // namespace
}  // namespace uniform

// The 0 for an unknown part also makes MakingUniform_Step return before it divides by the count or
// indexes the array.
int MakingUniform_ColourCount(int part) {
  return part >= 1 && part <= UNIFORM_PARTS ? uniform::kColourCounts[part - 1] : 0;
}

void MakingUniform_Step(int colours[UNIFORM_PARTS], int part, int step) {
  const int count = MakingUniform_ColourCount(part);
  if (count == 0) return;
  int& colour = colours[part - 1];
  const int old = colour;
  // In C++ the remainder of a negative number is negative, so the count is added before the second
  // remainder. Part 1 going down from 0 gives -1, then 16; going up from 16 gives 17, then 0.
  colour = ((old + (step < 0 ? -1 : 1)) % count + count) % count;
  // The shirt and the trousers share a striped pattern: entering, leaving or
  // moving inside the striped numbers takes the partner along.
  if ((part == uniform::kShirt || part == uniform::kTrousers) &&
      (old > UNIFORM_LAST_PLAIN || colour > UNIFORM_LAST_PLAIN)) {
    // The old number is tested as well as the new one, or leaving the stripes would strand the
    // partner in them. Shirt 12 to 13 sets the trousers to 13, shirt 13 to 12 sets them to 12, and
    // shirt 0 down to 18 sets them to 18. Shirt 5 to 6 leaves them alone.
    colours[(part == uniform::kShirt ? uniform::kTrousers : uniform::kShirt) - 1] = colour;
  }
}

int MakingUniform_StripeFlag(const int colours[UNIFORM_PARTS]) {
  return colours[uniform::kShirt - 1] > UNIFORM_LAST_PLAIN || colours[uniform::kTrousers - 1] > UNIFORM_LAST_PLAIN ? 1
                                                                                                                   : 0;
}

int MakingUniform_NextFrame(int frame) { return (frame + 1) % UNIFORM_ANIMATION_FRAMES; }

// Plain steps use frames 0..15 and striped ones 16..31; step 5 with stripes is 16 + 5 = 21.
int MakingUniform_AnimationFrame(int stripe, int frame) { return UNIFORM_ANIMATION_FRAMES * stripe + frame; }

// ---- The screen -----------------------------------------------------------------------

namespace uniform {
namespace {

// The order must match kPictureNames, since these values index the loaded pictures.
enum Pictures { kWall, kFigure, kLabels, kNumbers, kAnimation, kPictureCount };
constexpr const char* kPictureNames[kPictureCount] = {"making\\BgUnif01.v12", "making\\BgUnif02.v12",
                                                      "making\\PtUnif01.v12", "making\\PtUnif02.v12",
                                                      "making\\BgUnif03.v12"};

// Each part's label frame and the places of its label, number and arrows.
struct PartPlace {
  // The label frames skip 2 and 4, so they are listed here and not worked out from the part
  // number.
  int label;
  POINT labelAt, numberAt, lowerAt, raiseAt;
};
// Entry k belongs to part k + 1, and the same k picks its colour number and its arrow commands, so
// the order must not change.
constexpr PartPlace kPlaces[UNIFORM_PARTS] = {
    {0, {40, 78}, {64, 126}, {24, 100}, {136, 100}},     {1, {40, 190}, {64, 238}, {24, 212}, {136, 212}},
    {3, {40, 302}, {64, 350}, {24, 324}, {136, 324}},    {5, {500, 78}, {524, 126}, {484, 100}, {596, 100}},
    {6, {500, 190}, {524, 238}, {484, 212}, {596, 212}}, {7, {500, 302}, {524, 350}, {484, 324}, {596, 324}},
};
constexpr POINT kFigureAt = {184, 79};

using SetColours = void (*)(DibSurface&, int, int);
constexpr SetColours kSetColours[UNIFORM_PARTS] = {&Uniform_SetColours1, &Uniform_SetColours2, &Uniform_SetColours3,
                                                   &Uniform_SetColours4, &Uniform_SetColours5, &Uniform_SetColours6};
constexpr int kLowerRange = 0;  // palette entries 22..51

// The record's field of part k (u16): +60 + 2 (k - 1).
constexpr int kColourOffset = 60;

// All six parts are set each time, because one arrow can change both the shirt and the trousers.
void MakingUniform_ApplyPalette(MakingUniformState& s) {
  for (int k = 0; k < UNIFORM_PARTS; ++k) kSetColours[k](s.surface, s.colours[k], kLowerRange);
}

std::uint16_t Frame16(int n) { return static_cast<std::uint16_t>(n); }

// Relies on the stripe flag left by the last MakingUniform_DrawFigure.
void DrawAnimation(MakingUniformState& s) {
  Pict_DrawClipped(s.pictures[kAnimation], &s.view, &s.view, kFigureAt.x, kFigureAt.y,
                   Frame16(MakingUniform_AnimationFrame(s.stripe, s.frame)));
}

void MakingUniform_DrawFigure(MakingUniformState& s) {
  // Refreshed first, since both the figure frame and the animation frame below depend on it. The
  // wall is then restored, and the animation goes on top of the figure at the same point.
  s.stripe = MakingUniform_StripeFlag(s.colours);
  const int width = Pict_GetFrameWidth(s.pictures[kFigure], 0);
  const int height = Pict_GetFrameHeight(s.pictures[kFigure], 0);
  MakingPage_RedrawWall(s, kFigureAt.x, kFigureAt.y, width, height);
  Pict_DrawClipped(s.pictures[kFigure], &s.view, &s.view, kFigureAt.x, kFigureAt.y, Frame16(s.stripe));
  DrawAnimation(s);
}

void MakingUniform_DrawLabels(MakingUniformState& s) {
  for (const PartPlace& p : kPlaces) {
    Pict_DrawClipped(s.pictures[kLabels], &s.view, &s.view, p.labelAt.x, p.labelAt.y, Frame16(p.label));
  }
}

// Each number over the wall again, so a shorter one leaves nothing behind.
void MakingUniform_DrawNumbers(MakingUniformState& s) {
  const int width = Pict_GetFrameWidth(s.pictures[kNumbers], 0);
  const int height = Pict_GetFrameHeight(s.pictures[kNumbers], 0);
  for (int k = 0; k < UNIFORM_PARTS; ++k) {
    const POINT at = kPlaces[k].numberAt;
    MakingPage_RedrawWall(s, at.x, at.y, width, height);
    Pict_DrawClipped(s.pictures[kNumbers], &s.view, &s.view, at.x, at.y, Frame16(s.colours[k]));
  }
}

void MakingUniform_Draw(MakingUniformState& s) {
  MakingPage_DrawStrip(s);
  Pict_DrawClipped(s.pictures[kWall], &s.view, &s.view, 0, 0, 0);
  MakingPage_DrawStrip(s);
  MakingUniform_DrawFigure(s);
  MakingUniform_DrawLabels(s);
  MakingUniform_DrawNumbers(s);
}

// Only the animation is redrawn here. At 100 ms a step, the 16 steps take about 1.6 seconds to
// come round.
void MakingUniform_OnTimer(HWND client, MakingUniformState& s) {
  s.frame = MakingUniform_NextFrame(s.frame);
  DrawAnimation(s);
  MakingPage_Refresh(client);
}

void OnArrow(HWND client, MakingUniformState& s, int part, int step) {
  MakingUniform_Step(s.colours, part, step);
  // The surface takes the new colours before the figure is redrawn. All the numbers are drawn
  // again because the partner's may have changed too, and the animation carries on from its
  // current step.
  MakingUniform_ApplyPalette(s);
  MakingUniform_DrawFigure(s);
  MakingUniform_DrawLabels(s);
  MakingUniform_DrawNumbers(s);
  MakingPage_Refresh(client);
  Snd_PlaySe(0);
}

void OnNext(HWND client, MakingUniformState& s) {
  SchoolRecord& school = Game_State().school;
  for (int k = 0; k < UNIFORM_PARTS; ++k) {
    // Part 1 goes to +60 and part 6 (k = 5) to +70, the same places MakingUniform_Create reads
    // from.
    Rec_Put<U16>(school, kColourOffset + 2 * k, static_cast<U16>(s.colours[k]));
  }
  MakingPage_Next(client, s);
}

int MakingUniform_Init(HWND client, MakingUniformState& s) {
  if (MakingPage_MakeSurface(client, s) != 0) return -1;
  if (MakingPage_LoadPictures(s, kPictureNames, kPictureCount) != 0) return -1;
  // The command is the base plus k, so part 3 gets 222 for its lower arrow and 228 for its raise
  // arrow. The window procedure undoes this sum.
  for (int k = 0; k < UNIFORM_PARTS; ++k) {
    const PartPlace& p = kPlaces[k];
    MakingPage_Button(client, UNIFORM_CMD_LOWER + k, "making\\unifobt_l.v12", p.lowerAt.x, p.lowerAt.y);
    MakingPage_Button(client, UNIFORM_CMD_RAISE + k, "making\\unifobt_r.v12", p.raiseAt.x, p.raiseAt.y);
  }
  MakingPage_NextAndBack(client);
  return 0;
}

// The timer and the arrows both draw, so they wait for the state, the surface and the animation
// picture.
bool Ready(const MakingUniformState* s) { return s && s->view.pixels && s->pictures[kAnimation].data; }

}  // namespace
}  // namespace uniform

int MakingUniform_Register() { return MakingPage_RegisterClass(MAKING_UNIFORM_CLASS, MakingUniform_WndProc); }

int MakingUniform_Create(WindowHolder* handles, HWND frame) {
  HWND client = nullptr;
  const int begun = MakingPage_Begin(handles, frame, MAKING_UNIFORM_CLASS, SCENE_MAKING_UNIFORM, &client);
  if (begun != 0) return begun > 0 ? 0 : -1;
  auto* s = MakingPage_StateOf<MakingUniformState>(client);
  const SchoolRecord& school = Game_State().school;
  s->frame = 1;
  s->stripe = 0;
  for (int k = 0; k < UNIFORM_PARTS; ++k) s->colours[k] = Rec_U16(school, uniform::kColourOffset + 2 * k);
  uniform::MakingUniform_ApplyPalette(*s);
  // The timer starts only after a full set-up, and s->timer records whether there is one to stop.
  // The page is shown in either case.
  if (uniform::MakingUniform_Init(client, *s) == 0) {
    uniform::MakingUniform_Draw(*s);
    s->timer = SetTimer(client, UNIFORM_TIMER_ID, UNIFORM_TIMER_MS, nullptr) != 0;
  }
  MakingPage_Show(client, *s);
  return 0;
}

LRESULT CALLBACK MakingUniform_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  auto* s = MakingPage_StateOf<MakingUniformState>(window);
  switch (message) {
    case WM_CREATE:
      return MakingPage_OnCreate<MakingUniformState>(window);
    case WM_DESTROY:
      // The flag is read and the timer stopped before MakingPage_OnDestroy is given the state.
      if (s && s->timer) KillTimer(window, UNIFORM_TIMER_ID);
      MakingPage_OnDestroy(window, s);
      return 0;
    case WM_TIMER:
      if (wparam == UNIFORM_TIMER_ID && uniform::Ready(s)) uniform::MakingUniform_OnTimer(window, *s);
      return 0;
    case WM_COMMAND: {
      const int id = LOWORD(wparam);
      if (s && id == MAKING_CMD_NEXT) {
        uniform::OnNext(window, *s);
        return 0;
      }
      // The lower commands 220..225 and the raise commands 226..231 adjoin, so one range test
      // covers both.
      if (id >= UNIFORM_CMD_LOWER && id < UNIFORM_CMD_RAISE + UNIFORM_PARTS) {
        if (uniform::Ready(s)) {
          const bool lower = id < UNIFORM_CMD_RAISE;
          // Command 228 is a raise: 228 - 226 + 1 = part 3, step +1. Command 220 is a lower: part
          // 1, step -1.
          uniform::OnArrow(window, *s, id - (lower ? UNIFORM_CMD_LOWER : UNIFORM_CMD_RAISE) + 1, lower ? -1 : 1);
        }
        return 0;
      }
      break;
    }
    default:
      break;
  }
  // Messages and commands that were not answered above go to the shared page handler first, and to
  // Windows only if it declines them.
  LRESULT result = 0;
  if (MakingPage_HandleCommon(window, s, message, wparam, lparam, &result)) return result;
  return DefWindowProcA(window, message, wparam, lparam);
}
