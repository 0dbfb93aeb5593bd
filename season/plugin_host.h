// The event plug-in host. Scripted calendar events live in shared libraries
// "plugin\hapNNN.pli" of the game folder (plugin/plugin_abi.h). At start-up
// the splash reads every plug-in's declaration (load, pli_init, free); at
// the start of each school year, after a new game and after a load the host
// loads the plug-ins whose game years hold the current year; each day the
// sequencer asks them at their moment (Plugin_Check), shows a firing
// event's script in the message window and then lets the plug-in apply its
// outcome (Plugin_Result). The program owns every record; plug-ins reach
// them through the one PluginInterface.
#pragma once

#include <array>
#include <cstdint>

#include "plugin/plugin_abi.h"
#include "platform/win_types.h"

// The interface handed to every pli_init, and the 250 slots.
extern PluginInterface PluginInterfaceTable;
extern std::array<PluginSlot, PLUGIN_NUMBERS> PluginSlots;

// Clears every slot (number -1, not loaded, every declaration field -1,
// no script) and points the interface at the game's records. Records that
// live above the calendar (the match set-up, the advance mode) are bound by
// start-up afterwards.
void Plugin_InitTable();

// Reads the declaration of plug-in `number`: loads the library, calls its
// pli_init with its slot and frees it. 0 when read or when there is no such
// file; 255 after a message box when pli_init is missing or the library
// cannot be freed (the start-up scan stops there).
std::uint8_t Plugin_ReadInfo(int number);

// Shows the start-up splash, which reads the declarations of plug-ins 0 to
// 249 one per message until one fails, in its own message loop; returns the
// loop's exit code, or -1 when the window cannot be created.
int Plugin_CreateSplash();

// Frees every loaded plug-in and loads those of the current game year that
// may still fire (a non-repeatable one that has fired stays out), calling
// pli_init again; with reset_done 1 a repeatable plug-in's done flag is
// cleared. A library that cannot be loaded shows the loader's reason and
// ends the scan. Returns 0.
std::uint8_t Plugin_LoadForYear(int reset_done);

// After a saved game was loaded: every library freed, then the plug-ins of
// the loaded year loaded with the done flags as saved.
void Plugin_ReloadAfterLoad();

// Frees every loaded plug-in library; a library that cannot be freed shows
// a message box and stays marked loaded.
void Plugin_FreeAll();

// Asks plug-in `number` at `moment` (PluginMoment): 1 when its event fires
// and its script is being shown (the reply 500 / 510 / 520 goes to the
// hidden loop window), else 0. Only when the game has events switched on.
int Plugin_Check(int number, int moment);

// The fired event's outcome: the plug-in's pli_Kekka(number), or 0.
int Plugin_Result(int number);

// The window that receives the reply of a plug-in script: the hidden loop
// window, bound by start-up once it exists. The script's frame opens in the
// base window.
extern HWND PluginReplyWindow;
