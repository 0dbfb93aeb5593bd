// The frame the director's command screens share: hospital, captain,
// meeting, form change, motto, talent search, scouting, old boys, home visit
// and the school walk (the day's director command), and the two planning
// screens built the same way, uniform numbers and position change.
//
// How a command screen uses it (the hospital, screens/commands/hospital.*,
// is the worked example):
//   - its state record derives from CommandScreenState; its window
//     procedure's default case is CommandScreen_DefaultProc with the
//     function that makes the record (attached in WM_CREATE) and the
//     release function CommandScreen_Destroy calls on WM_DESTROY, which also
//     answers the paint messages;
//   - its create operation calls CommandScreen_Open with its row of
//     kCommandScreens and a build function (pictures, buttons, lists); the
//     scaffold re-shows an open screen, makes the frame and the client,
//     builds, shows, explains on the first open of the game and locks the
//     menu where the table says so;
//   - its command handler passes 114 and 120 to CommandScreen_OnCommon,
//     calls CommandScreen_UseDay on OK, plays its scenes with
//     CommandScreen_ShowScene (reply 190 for a choice, 200 at the end) and
//     closes with Frame_Close;
//   - its WM_DESTROY calls CommandScreen_Destroy, which refreshes the
//     information screens (not after the old boys and the walk), leaves the
//     Window menu, closes the explanation, frees the record, forgets the
//     frame, unlocks the menu and re-evaluates the day's commands.
// Pure rules (which screen, whether to explain) need no windows.
#pragma once

#include <cstdint>
#include <new>

#include "app/shell/shell_globals.h"
#include "data/records.h"
#include "media/dib.h"
#include "platform/win_types.h"
#include "season/message.h"

// When a screen uses up the day's director command.
enum CommandDayUse : int {
  COMMAND_DAY_ON_OK = 0,  // on OK
  COMMAND_DAY_SCENE_END,  // at the end of its scene (reply 200): talent search
  COMMAND_DAY_OWN,        // by the screen's own rule: the home visit
  COMMAND_DAY_NEVER,      // uniform numbers, position change
};

// One command screen's row.
struct CommandScreenSpec {
  int command;             // menu command id
  const char* module;      // the module word of its operations
  const char* class_name;  // its client window class
  const char* caption;     // UTF-8; the frame shows it in CP932
  int width, height;       // frame size
  int frame_id;            // control id of the frame in the BASE window; the client is frame_id + 1
  int screen_index;        // row of the screen table (Window menu, saved position)
  int explanation;         // notice number of its explanation
  int centre_width;        // the frame's x is (W - centre_width) / 2
  bool locks_menu;         // every menu command is off while it is open
  CommandDayUse day_use;
  bool refresh_on_close;  // the information screens are refreshed when it closes
  int cancel_sound;       // sound effect of Cancel
};

constexpr int COMMAND_SCREEN_COUNT = 12;
extern const CommandScreenSpec kCommandScreens[COMMAND_SCREEN_COUNT];

// The row of a command id; null for any other.
const CommandScreenSpec* CommandScreen_Find(int command);

// Commands every command screen shares.
enum CommandScreenCommand : int {
  COMMAND_LIST = 100,  // its player list: high word 1 hover, 2 click
  COMMAND_HELP = 114,  // the frame's help button
  COMMAND_EXPLANATION_GONE = 120,
  COMMAND_OK = 132,
  COMMAND_CANCEL = 133,
  COMMAND_RETURN = 136,
  COMMAND_SCENE_CHOICE = 190,  // high word the 1-based choice
  COMMAND_SCENE_END = 200,
};

constexpr int COMMAND_PAGE_WIDTH = 528;  // the drawing page (the client) of the 530-pixel screens
constexpr int COMMAND_PAGE_HEIGHT = 455;
constexpr int COMMAND_SCENE_X = 72;
constexpr int COMMAND_SCENE_Y = 115;

// The start of every command screen's state record.
struct CommandScreenState {
  const CommandScreenSpec* spec = nullptr;
  WindowHolder* holder = nullptr;
  HWND explanationWindow = nullptr;  // the open explanation, or null
  HWND ok = nullptr;                 // OK (132) and Cancel (133) picture buttons
  HWND cancel = nullptr;
  DibSurface surface;  // one page of the client's size
  ImageView view{};
  MessageRequest request{};  // the request of the screen's scenes
  virtual ~CommandScreenState() = default;
};

// Whether a screen shows its explanation by itself on opening: the
// settings leave the explanations on and the screen's byte is still 0.
bool CommandScreen_ExplanationDue(const SystemRecord& system, int explanation);
// The screen's byte of the explanation table, in SystemRecord byte order.
std::size_t CommandScreen_ExplanationByte(int explanation);

// The state record of a client window (null without one).
CommandScreenState* CommandScreen_StateOf(HWND client);
// WM_CREATE: attaches a new state record; -1 (the creation fails) when
// state is null.
LRESULT CommandScreen_AttachState(HWND client, CommandScreenState* state);

// A new state of a screen that edits a working copy of the roster: its
// `copy` and `original` hold TEAM_PLAYERS records each. Null when memory is
// short, which WM_CREATE turns into a failed creation.
template <class State>
State* CommandScreen_NewRosterState() {
  auto* s = new (std::nothrow) State;
  if (!s) return nullptr;
  s->copy.reset(new (std::nothrow) PlayerRecord[TEAM_PLAYERS]);
  s->original.reset(new (std::nothrow) PlayerRecord[TEAM_PLAYERS]);
  if (!s->copy || !s->original) {
    delete s;
    return nullptr;
  }
  return s;
}

// Registers the screen's client class (byte-aligned, arrow cursor). 0 / -1.
int CommandScreen_Register(const CommandScreenSpec& spec, WNDPROC procedure);

// Opens the screen into holder under the BASE window parent, or shows the
// open one again. build makes its pictures, buttons and lists over the
// page (the page is made first); -1 from it destroys the frame. 0, or -1
// when nothing opened.
int CommandScreen_Open(const CommandScreenSpec& spec, WindowHolder* holder, HWND parent,
                       int (*build)(HWND client, CommandScreenState& state, void* user), void* user);

// Makes the OK and Cancel picture buttons at (x, y) of the client, both
// disabled; 0 / -1.
int CommandScreen_MakeButtons(HWND client, CommandScreenState& state, int ok_x, int cancel_x, int y);

// 114 (the explanation again) and 120 (it closed): 1 when handled.
int CommandScreen_OnCommon(HWND client, CommandScreenState& state, int command);
// Shows the screen's explanation in the navigator; it reports 120 to the client.
void CommandScreen_ShowExplanation(HWND client, CommandScreenState& state);

// OK: sound effect 0, and the day's command is used when the screen uses
// it on OK.
void CommandScreen_AcceptOk(const CommandScreenState& state);
// Sets the day's command as used.
void CommandScreen_UseDay();
// Whether the director's command of the day is used (the director button
// and its icons stay off until the next day).
bool CommandScreen_DayUsed();
// The director reached for a command after the day's is used: the club
// manager (the navigator in a club without one) says so in the
// conversation window, with OK. Nothing opens while another conversation
// is on screen. 0 when the line was shown, -1 otherwise.
int CommandScreen_SayDayUsed();
// Cancel: the row's sound, and the frame closes without writing anything.
void CommandScreen_Cancel(HWND client, const CommandScreenState& state);

// Plays one of the screen's scenes: script and cast in the state's request
// (kind 0, at the scene position, width 400 from the text, speech style 0,
// framed), the reply to the client, which is then disabled. 0.
int CommandScreen_ShowScene(HWND client, CommandScreenState& state, const ScriptEntry* script, const MessageCast* cast,
                            int reply);

// Copies the page to the window (WM_PAINT).
void CommandScreen_Paint(HWND client);

// The messages a command screen's window procedure leaves to the scaffold
// (its default case): WM_CREATE attaches the record make returns (null
// fails the creation), WM_DESTROY closes through release
// (CommandScreen_Destroy), WM_ERASEBKGND is left to the page and WM_PAINT
// copies it; every other message goes to DefWindowProcA.
LRESULT CommandScreen_DefaultProc(HWND client, UINT message, WPARAM wparam, LPARAM lparam,
                                  CommandScreenState* (*make)(), void (*release)(CommandScreenState* state));

// WM_DESTROY: the closing steps around release, which frees the screen's
// own pictures and deletes its record.
void CommandScreen_Destroy(HWND client, void (*release)(CommandScreenState* state));
