// SDL and the software synthesizer are not linked into the program: each is
// loaded when it is first needed (the window, the sound device, music that
// is heard), so that a run without them (headless, silent) does not load
// the seventy-odd libraries they bring along at every start. Their
// functions are called through a table filled when the library loads; the
// sources that call them include "platform/library_calls.h" last, which
// sends every listed name through the table.
#pragma once

#include <SDL.h>
#include <fluidsynth.h>

#include <string>

// Declared by SDL_syswm.h, which brings the display system's own headers
// along; only the source that reads the window's display includes it.
struct SDL_SysWMinfo;
extern "C" SDL_bool SDL_GetWindowWMInfo(SDL_Window* window, SDL_SysWMinfo* info);

// Every SDL function the layer calls.
#define ZRN_SDL_FUNCTIONS(X)                                                                                         \
  X(SDL_CaptureMouse) X(SDL_CloseAudioDevice) X(SDL_ConvertPixels) X(SDL_CreateColorCursor)                         \
  X(SDL_CreateRGBSurfaceWithFormatFrom) X(SDL_CreateSystemCursor) X(SDL_CreateWindow) X(SDL_Delay)                   \
  X(SDL_DestroyWindow) X(SDL_DisableScreenSaver) X(SDL_EnableScreenSaver) X(SDL_FillRect) X(SDL_FreeCursor)          \
  X(SDL_FreeSurface) X(SDL_GetCurrentVideoDriver) X(SDL_GetDisplayUsableBounds) X(SDL_GetError) X(SDL_GetTicks64)    \
  X(SDL_GetWindowFlags) X(SDL_GetWindowSurface) X(SDL_GetWindowWMInfo) X(SDL_HasEvents) X(SDL_InitSubSystem) X(SDL_LockSurface)             \
  X(SDL_LogSetOutputFunction) X(SDL_MapRGB) X(SDL_OpenAudioDevice) X(SDL_PauseAudioDevice) X(SDL_PeepEvents)         \
  X(SDL_PumpEvents) X(SDL_PushEvent) X(SDL_QuitSubSystem) X(SDL_RaiseWindow) X(SDL_RegisterEvents) X(SDL_SetCursor) X(SDL_SetHint) X(SDL_SetTextInputRect)  \
  X(SDL_SetWindowFullscreen) X(SDL_SetWindowIcon) X(SDL_SetWindowMinimumSize) X(SDL_SetWindowTitle)                  \
  X(SDL_ShowCursor) X(SDL_StartTextInput) X(SDL_StopTextInput) X(SDL_UnlockSurface) X(SDL_UpdateWindowSurface)       \
  X(SDL_UpdateWindowSurfaceRects) X(SDL_WaitEventTimeout) X(SDL_WasInit) X(SDL_free)

// Every function of the software synthesizer the layer calls.
#define ZRN_SYNTH_FUNCTIONS(X)                                                                                       \
  X(new_fluid_settings) X(delete_fluid_settings) X(fluid_settings_setint) X(fluid_settings_setnum)                   \
  X(new_fluid_synth) X(delete_fluid_synth) X(fluid_synth_sfload) X(fluid_synth_system_reset)                         \
  X(fluid_synth_all_notes_off) X(fluid_synth_all_sounds_off) X(fluid_synth_cc) X(fluid_synth_channel_pressure)       \
  X(fluid_synth_key_pressure) X(fluid_synth_noteoff) X(fluid_synth_noteon) X(fluid_synth_pitch_bend)                 \
  X(fluid_synth_program_change) X(fluid_synth_sysex) X(fluid_synth_write_float) X(fluid_set_log_function)

namespace platform {

#define ZRN_LIBRARY_SLOT(name) decltype(&::name) name = nullptr;
struct SdlFunctions {
  ZRN_SDL_FUNCTIONS(ZRN_LIBRARY_SLOT)
};
struct SynthFunctions {
  ZRN_SYNTH_FUNCTIONS(ZRN_LIBRARY_SLOT)
};
#undef ZRN_LIBRARY_SLOT

// Loads SDL once (later calls give the first answer) and puts the
// libraries' log handler into it; false, with the reason in *error when
// given, if the library or one of its functions is missing.
bool Sdl_Load(std::string* error = nullptr);
// Whether SDL has been loaded (nothing of it can have started before).
bool Sdl_Loaded();
// The table; filled only after Sdl_Load succeeded.
const SdlFunctions& Sdl_Functions();

// The same for the software synthesizer.
bool Synth_Load(std::string* error = nullptr);
bool Synth_Loaded();
const SynthFunctions& Synth_Functions();

}  // namespace platform
