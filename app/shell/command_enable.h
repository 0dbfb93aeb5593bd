// Command enabling: keeps the three places where a command can be given in
// step with the game's situation: the menu-bar buttons, the items of their
// pop-ups and the shortcut icons. Nothing is stored here; every operation
// reads the game state and rewrites buttons, items and icons.
//
// A button is switched off with EnableWindow (disabled look), or locked:
// normal look, but it ignores the mouse and its icons count as off.
#pragma once

#include "app/shell/shell_globals.h"
#include "platform/win_types.h"

// ---- The situation read here and written by the sequencer, the match
// screen and the field view.
// The sequencer's screen mode: 4 before a match, 5 in a match, 6 its result.
extern int ScreenMode;
// The kind of the match in play (0..7): 6 tournament mode, 7 internet match.
extern int ActiveMatchKind;
// 1 while the running match stands still (between plays, a substitution, a
// mound visit).
extern int MatchHaltFlag;
// Not 0 while the field view plays out a ball in play.
extern int FieldPlayFlag;
// The tournament table's holder (null: no table); the table is open while
// its window exists.
extern WindowHolder* TournamentTableHolder;

constexpr int SCREEN_MODE_BEFORE_MATCH = 4;
constexpr int SCREEN_MODE_MATCH = 5;
constexpr int SCREEN_MODE_MATCH_RESULT = 6;
constexpr int MATCH_KIND_TOURNAMENT_MODE = 6;
constexpr int MATCH_KIND_INTERNET = 7;

// With flag 0: Menu_ApplyDefaultStates (set); otherwise nothing. 0.
int Menu_ResetCommandState(int flag, int set);
// Switches the season menus off: set 0 and 3 everything but the Window
// button, 1 the command buttons and the save and load items, 2 all but the
// Window button. 0.
int Menu_ApplyDefaultStates(int set);
// Kinds 0 and 1: the day's season states for the argument 0 (a day), 1 (a
// command screen closed) or 2 (a screen that takes the whole day). 0.
int Menu_RefreshCommands(int kind, int argument);
// 1 locks, 0 unlocks the commands of the current menu mode; then the icons
// follow the menus.
void Menu_EnableCommands(int lock);
// The lock sets: set 1 season, 2 batting, 3 fielding.
void Menu_EnableAll(int lock, int set);
// Open or close one group of match orders (codes of the match flow). 0.
int Menu_EnableMatchCommands(int code);
int Menu_DisableMatchCommands(int code);
// Rewrites the flags of an existing item; the result of the replace.
int Menu_SetItemState(int command, int button_row, int popup, unsigned flags);
// Disabled 1: an enabled item becomes 0x10004; 0: a disabled one 0x10000.
// Only in menu modes 0, 1, 2. 0, or -1 when the item does not exist.
int Menu_SetItemDisabled(int popup, int command, int disabled);

// The shortcut groups: every icon of one menu-bar button's commands.
void Shortcut_EnableNextDayGroup(int enable);
void Shortcut_EnablePlanGroup(int enable);
void Shortcut_EnableDirectorGroup(int enable);
void Shortcut_EnableInfoGroup(int enable);
void Shortcut_EnableSystemGroup(int enable);
void Shortcut_EnableHelpGroup(int enable);
void Shortcut_EnableBattingGroup(int enable);
void Shortcut_EnableRunnerGroup(int enable);
void Shortcut_EnableBatSubstGroup(int enable);
void Shortcut_EnablePitchingGroup(int enable);
void Shortcut_EnableFieldingGroup(int enable);
void Shortcut_EnableFieldSubstGroup(int enable);
void Shortcut_EnableMessengerGroup(int enable);

// The conditions of the optional commands.
bool Command_HomeVisitCandidate();
bool Command_RecruitCandidate();
bool Command_AlumniVisit();
bool Command_GuideReadable();
