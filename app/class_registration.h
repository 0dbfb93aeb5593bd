// Every window class of the program, registered once at start-up before any
// window is made, in one fixed order: the frame and BASE windows, the
// shell's hidden and control windows, then each screen. Registration stops
// at the first step that fails.
//
// A screen whose window procedure is not built yet is registered under its
// own class name and styles with a stand-in procedure that paints
// "<class> is not built yet" over its whole client area, so a frame opened
// around it says plainly what is missing.
#pragma once

#include "platform/win_types.h"

constexpr int kClassRegistrationSteps = 81;
constexpr int kRegisteredClassCount = 93;

struct ClassRegistrationStep {
  const char* names[10];  // the classes of the step, null after the last
  UINT style;             // class style of a stand-in registration
  int (*registrar)();     // the window's own registration; null: stand-in
};

// The steps in registration order (kClassRegistrationSteps of them).
const ClassRegistrationStep* Wnd_RegistrationSteps();

// 0 when every step succeeded; -1 at the first step that failed (the later
// steps are not run, the classes registered so far stay registered).
int Wnd_RegisterAllClasses();

// 1 when the class is registered with the stand-in procedure.
int Wnd_IsStandInClass(const char* class_name);

// The stand-in procedure.
LRESULT CALLBACK StandIn_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
