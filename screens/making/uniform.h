// The uniform colours screen of a new game's making (scene 2400): six parts
// of the club's uniform, each stepped through its colours with a pair of
// arrows, shown on an animated player in those colours. The shirt (part 2)
// and the trousers (part 3) also offer striped patterns, and whenever a
// striped pattern is involved the two take the same number. Next stores the
// six colour numbers in the own school record (+60..+70).
#pragma once

#include "platform/win_types.h"
#include "screens/making/making_base.h"

constexpr char MAKING_UNIFORM_CLASS[] = "ZRN MAKING UNIFORM WINDOW";

constexpr int UNIFORM_PARTS = 6;
// 220 + part - 1 lowers part 1..6, 226 + part - 1 raises it.
constexpr int UNIFORM_CMD_LOWER = 220;
constexpr int UNIFORM_CMD_RAISE = 226;
constexpr UINT_PTR UNIFORM_TIMER_ID = 1;
constexpr UINT UNIFORM_TIMER_MS = 100;
constexpr int UNIFORM_ANIMATION_FRAMES = 16;
// In parts 2 and 3 the numbers above this one are striped patterns.
constexpr int UNIFORM_LAST_PLAIN = 12;

// ---- The rules, as plain functions over the six colour numbers (part k at
// index k - 1) --------------------------------------------------------------------

// Colours a part offers: 17, 19, 19, 17, 17, 17; 0 for a part outside 1..6.
int MakingUniform_ColourCount(int part);
// One arrow: part 1..6 one colour down (step -1) or up (+1), wrapping at
// both ends. When the shirt or the trousers leave, enter or move inside the
// striped numbers, the other of the two takes the changed part's new
// number; plain changes leave it alone. Nothing for a part outside 1..6.
void MakingUniform_Step(int colours[UNIFORM_PARTS], int part, int step);
// 1 when the shirt or the trousers wear a striped pattern, else 0.
int MakingUniform_StripeFlag(const int colours[UNIFORM_PARTS]);
// The animation's next step, 0..15 round.
int MakingUniform_NextFrame(int frame);
// The frame of the animation picture for a step: 16 x stripe flag + step.
int MakingUniform_AnimationFrame(int stripe, int frame);

// ---- The screen ---------------------------------------------------------------------

struct MakingUniformState : MakingPageHead {
  int frame = 1;   // the animation's step
  int stripe = 0;  // 1 while the figure is striped
  int colours[UNIFORM_PARTS] = {};
  bool timer = false;
};

int MakingUniform_Register();
// Opens the screen in the making frame (0), or -1 without a state record.
int MakingUniform_Create(WindowHolder* handles, HWND frame);
LRESULT CALLBACK MakingUniform_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
