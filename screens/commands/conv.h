// The conversation runner: plays a short scripted conversation in the
// message window with the names of chosen people put into its text. The
// school walk's scenes, the daily form-change progress and the one-line
// messages of several screens (school creation, the schedule, data change,
// new members) go through it.
//
// A caller keeps its lines as static ConvLine arrays, copies the wanted
// lines into a local array, fills a ConvCast and calls Conv_Play with its
// own static script entries and text buffers (they are read until the
// reply arrives). The owner is disabled while the conversation shows; when
// the user clicks past the last line (or picks a choice) the owner receives
// WM_COMMAND 132 (high word 0xFFFF, or the 1-based choice) and enables
// itself again. A conversation owned by the school screen's frame replies
// instead with command 50 to the main loop's window, which enables the
// school frame and goes on with the evening.
#pragma once

#include <cstddef>
#include <cstdint>

#include "app/shell/conv_line.h"
#include "data/records.h"
#include "season/message.h"

// Block `which` of a list; a number outside the list is a fault of the
// caller (asserted) and gives block 0.
const ConvBlock& Conv_Block(const ConvBlockList& list, int which);

// Replaces every "{name}" of the text (size bytes, zero-terminated) by
// value; the text is cut to stay terminated within size. Returns the length.
int Conv_FillField(char* text, std::size_t size, const char* name, const char* value);

// The people a conversation's placeholders stand for; -1 nobody.
//   0, 1     club managers (%m1, %m2): indices into the club's managers
//   2, 3, 4  club players (%s1 .. %s3): indices into the club's 50 players
//   5, 6, 7  school people (%a1 .. %a3): person numbers of the school
//   8        one further participant, carried through unchanged
struct ConvCast {
  std::int32_t slot[9];
};

constexpr int CONV_TEXT_SIZE = 256;
constexpr int CONV_MAX_LINES = 10;
constexpr int CONV_REPLY = 132;         // to the owner
constexpr int CONV_REPLY_EVENING = 50;  // to the main loop's window, for the school frame

// The one request every conversation of the runner uses (kind 0, no
// buttons), and the participants record its cast is written into; both
// live for the whole run and every Conv_Show rewrites them.
extern MessageRequest ConvRequest;
extern MessageCast ConvParticipants;

// Plays lines 0 .. count - 1 (1 to 10) in the framed message window at
// (72, 115) over the base window. entries: at least count + 1 entries;
// texts: ten 256-byte buffers. Returns 0.
int Conv_Play(HWND owner, ScriptEntry* entries, const ConvLine* lines, const ConvCast* cast,
              char (*texts)[CONV_TEXT_SIZE], unsigned count);

// Shows an already built script at (x, y) of the base window (framed 1: in
// the "［ メッセージ ］" frame) and disables the owner. out (may be null)
// receives the message window. Returns 0.
int Conv_Show(HWND owner, HWND* out, int x, int y, int framed, const ConvCast* cast, const ScriptEntry* script);

// Entry i's text points at buffer i, for i = 0 .. 9.
void Conv_BindTextBuffers(ScriptEntry* entries, char (*texts)[CONV_TEXT_SIZE]);

// Copies one line into an entry whose text is already bound: at most 255
// text bytes into the entry's buffer, which stays terminated, then the seven codes (the speaker widened
// with its sign).
void Conv_CopyLine(ScriptEntry* entry, const ConvLine* line);

// --- The cast --------------------------------------------------------------------
//
// The usual order of a scene: Conv_ClearCast; Conv_HasManagers where the
// scene needs club managers (the scene is skipped otherwise); one or more
// Conv_PickCast calls; copy the wanted lines; Conv_Play; wait for 132.

// Every slot -1 (nobody); returns cast.
ConvCast* Conv_ClearCast(ConvCast* cast);
// Stores into slot `which` of the group; 1, or 0 (nothing stored) for a
// `which` outside the group (students and players 0..2, managers 0..1).
int Conv_SetStudentSlot(ConvCast* cast, int which, int person);
int Conv_SetManagerSlot(ConvCast* cast, int which, int manager);
int Conv_SetPlayerSlot(ConvCast* cast, int which, int player);

// Random picks into the cast's groups, from `first` within each group.
// Criteria are the records' own values: sex (people +49, managers' female
// bit) with 2 = any; grade field (grade - 1) with 3 = any; kind for school
// people 0 = category above 5, 1 = category 5 or below, 2 = any. The
// students come from people 6 .. 55 of the school (the walk upwards after
// the random tries may reach the table's end); the managers from the club's
// managers, the players from the club's players. A slot whose group has no
// candidate after 1,000 random tries and one pass stays -1.
ConvCast* Conv_PickCast(ConvCast* cast, int students, int managers, int players, int sex, int kind, int grade,
                        int first);
void Conv_PickStudents(ConvCast* cast, int n, int sex, int kind, int grade, int first);
void Conv_PickManagers(ConvCast* cast, int n, int sex, int grade, int first);
void Conv_PickPlayers(ConvCast* cast, int n, int grade, int first);

// 1 when at least `needed` of the club's managers match: sex 0 any, 1 male,
// 2 female; grade 0 any, 1..3 that grade. Else 0.
int Conv_HasManagers(const SchoolRecord* school, const ManagerRecord* managers, int sex, int grade, int needed);

// The background of a school-walk place (0 .. 9): staff room, cafeteria,
// classroom (2, 3, 4), gymnasium, pool, club room, ground, infirmary; 99
// for any other place.
int Conv_PlaceBackground(int place);
