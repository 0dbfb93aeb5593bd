// Included last by a source that calls SDL or the software synthesizer:
// each listed function name becomes a call through the table loaded on
// first use (platform/library_load.h). A call to a function missing from
// the lists stays a direct one and fails the program's link.
#pragma once

#include "platform/library_load.h"

// The macros take no parameters, so they replace the bare name wherever it appears, also where the
// function is only named and not called. SDL_Delay(5) turns into
// ::platform::Sdl_Functions().SDL_Delay(5); the name after the dot stays as it is, because a macro
// is not expanded again inside its own expansion. The leading :: makes the lookup work from inside
// any namespace. A new entry needs a member of the same name in the table.
#define SDL_CaptureMouse ::platform::Sdl_Functions().SDL_CaptureMouse
#define SDL_CloseAudioDevice ::platform::Sdl_Functions().SDL_CloseAudioDevice
#define SDL_ConvertPixels ::platform::Sdl_Functions().SDL_ConvertPixels
#define SDL_CreateColorCursor ::platform::Sdl_Functions().SDL_CreateColorCursor
// A surface made this way uses the caller's pixels without copying them, so the buffer has to
// outlive the surface, and SDL_FreeSurface leaves it allocated.
#define SDL_CreateRGBSurfaceWithFormatFrom ::platform::Sdl_Functions().SDL_CreateRGBSurfaceWithFormatFrom
#define SDL_CreateSystemCursor ::platform::Sdl_Functions().SDL_CreateSystemCursor
#define SDL_CreateWindow ::platform::Sdl_Functions().SDL_CreateWindow
#define SDL_Delay ::platform::Sdl_Functions().SDL_Delay
#define SDL_DestroyWindow ::platform::Sdl_Functions().SDL_DestroyWindow
#define SDL_DisableScreenSaver ::platform::Sdl_Functions().SDL_DisableScreenSaver
#define SDL_EnableScreenSaver ::platform::Sdl_Functions().SDL_EnableScreenSaver
#define SDL_FillRect ::platform::Sdl_Functions().SDL_FillRect
#define SDL_FreeCursor ::platform::Sdl_Functions().SDL_FreeCursor
#define SDL_FreeSurface ::platform::Sdl_Functions().SDL_FreeSurface
#define SDL_GetCurrentVideoDriver ::platform::Sdl_Functions().SDL_GetCurrentVideoDriver
#define SDL_GetDisplayUsableBounds ::platform::Sdl_Functions().SDL_GetDisplayUsableBounds
// The error text lives inside the loaded library, so it has to be read through the same table as
// the call that failed.
#define SDL_GetError ::platform::Sdl_Functions().SDL_GetError
#define SDL_GetTicks64 ::platform::Sdl_Functions().SDL_GetTicks64
#define SDL_GetWindowFlags ::platform::Sdl_Functions().SDL_GetWindowFlags
// This surface belongs to the window: it is not for SDL_FreeSurface, and it has to be fetched
// again after the window changes size.
#define SDL_GetWindowSurface ::platform::Sdl_Functions().SDL_GetWindowSurface
// SDL declares this one in SDL_syswm.h, which SDL.h does not pull in. A source using it includes
// that header before this one, or the macro would rewrite the declaration itself.
#define SDL_GetWindowWMInfo ::platform::Sdl_Functions().SDL_GetWindowWMInfo
#define SDL_HasEvents ::platform::Sdl_Functions().SDL_HasEvents
#define SDL_InitSubSystem ::platform::Sdl_Functions().SDL_InitSubSystem
#define SDL_LockSurface ::platform::Sdl_Functions().SDL_LockSurface
#define SDL_LogSetOutputFunction ::platform::Sdl_Functions().SDL_LogSetOutputFunction
#define SDL_MapRGB ::platform::Sdl_Functions().SDL_MapRGB
#define SDL_OpenAudioDevice ::platform::Sdl_Functions().SDL_OpenAudioDevice
#define SDL_PauseAudioDevice ::platform::Sdl_Functions().SDL_PauseAudioDevice
#define SDL_PeepEvents ::platform::Sdl_Functions().SDL_PeepEvents
#define SDL_PumpEvents ::platform::Sdl_Functions().SDL_PumpEvents
#define SDL_PushEvent ::platform::Sdl_Functions().SDL_PushEvent
#define SDL_QuitSubSystem ::platform::Sdl_Functions().SDL_QuitSubSystem
#define SDL_RaiseWindow ::platform::Sdl_Functions().SDL_RaiseWindow
#define SDL_RegisterEvents ::platform::Sdl_Functions().SDL_RegisterEvents
#define SDL_SetCursor ::platform::Sdl_Functions().SDL_SetCursor
#define SDL_SetHint ::platform::Sdl_Functions().SDL_SetHint
#define SDL_SetTextInputRect ::platform::Sdl_Functions().SDL_SetTextInputRect
#define SDL_SetWindowFullscreen ::platform::Sdl_Functions().SDL_SetWindowFullscreen
#define SDL_SetWindowIcon ::platform::Sdl_Functions().SDL_SetWindowIcon
#define SDL_SetWindowMinimumSize ::platform::Sdl_Functions().SDL_SetWindowMinimumSize
#define SDL_SetWindowTitle ::platform::Sdl_Functions().SDL_SetWindowTitle
#define SDL_ShowCursor ::platform::Sdl_Functions().SDL_ShowCursor
#define SDL_StartTextInput ::platform::Sdl_Functions().SDL_StartTextInput
#define SDL_StopTextInput ::platform::Sdl_Functions().SDL_StopTextInput
#define SDL_UnlockSurface ::platform::Sdl_Functions().SDL_UnlockSurface
#define SDL_UpdateWindowSurface ::platform::Sdl_Functions().SDL_UpdateWindowSurface
#define SDL_UpdateWindowSurfaceRects ::platform::Sdl_Functions().SDL_UpdateWindowSurfaceRects
#define SDL_WaitEventTimeout ::platform::Sdl_Functions().SDL_WaitEventTimeout
#define SDL_WasInit ::platform::Sdl_Functions().SDL_WasInit
// Memory that SDL allocated goes back to SDL's own allocator, which may differ from the program's
// free().
#define SDL_free ::platform::Sdl_Functions().SDL_free

// The synthesizer has a table of its own, so these calls do not go through the SDL one.
// new_fluid_settings is a single identifier, so the macro leaves the keyword new alone.
#define new_fluid_settings ::platform::Synth_Functions().new_fluid_settings
#define delete_fluid_settings ::platform::Synth_Functions().delete_fluid_settings
#define fluid_settings_setint ::platform::Synth_Functions().fluid_settings_setint
#define fluid_settings_setnum ::platform::Synth_Functions().fluid_settings_setnum
#define new_fluid_synth ::platform::Synth_Functions().new_fluid_synth
// A synthesizer keeps using the settings it was created from, so it is deleted before
// delete_fluid_settings is called on them.
#define delete_fluid_synth ::platform::Synth_Functions().delete_fluid_synth
#define fluid_synth_sfload ::platform::Synth_Functions().fluid_synth_sfload
#define fluid_synth_system_reset ::platform::Synth_Functions().fluid_synth_system_reset
#define fluid_synth_all_notes_off ::platform::Synth_Functions().fluid_synth_all_notes_off
// Cuts the voices at once, where fluid_synth_all_notes_off lets them fade through their release.
#define fluid_synth_all_sounds_off ::platform::Synth_Functions().fluid_synth_all_sounds_off
#define fluid_synth_cc ::platform::Synth_Functions().fluid_synth_cc
#define fluid_synth_channel_pressure ::platform::Synth_Functions().fluid_synth_channel_pressure
#define fluid_synth_key_pressure ::platform::Synth_Functions().fluid_synth_key_pressure
#define fluid_synth_noteoff ::platform::Synth_Functions().fluid_synth_noteoff
#define fluid_synth_noteon ::platform::Synth_Functions().fluid_synth_noteon
#define fluid_synth_pitch_bend ::platform::Synth_Functions().fluid_synth_pitch_bend
#define fluid_synth_program_change ::platform::Synth_Functions().fluid_synth_program_change
#define fluid_synth_sysex ::platform::Synth_Functions().fluid_synth_sysex
#define fluid_synth_write_float ::platform::Synth_Functions().fluid_synth_write_float
// The log function is set for the whole library, not for one synthesizer, so it can be set before
// any is created.
#define fluid_set_log_function ::platform::Synth_Functions().fluid_set_log_function
