/*
 * Shows short scripted conversations in the message window and chooses the people who take part in
 * them. A caller fills a ConvCast through the clear, set and pick functions, which draw on the
 * game state's people, managers and players. Conv_Play then turns static lines into a script that
 * ends in a zeroed entry, and Conv_Show copies the cast into the shared participants record, fills
 * the shared request and disables the owner. Because request and participants are single globals,
 * a second conversation overwrites the data of the first. The outcome comes back later as a posted
 * command, not as a return value.
 */
#include "screens/commands/conv.h"

#include <cassert>
#include <cstring>
#include <string>

#include "app/shell/message_window.h"
#include "app/shell/screen_host.h"
#include "data/game_state.h"
#include "data/message_scenery.h"
#include "media/random.h"
#include "platform/win_user.h"

MessageRequest ConvRequest;
MessageCast ConvParticipants;

namespace {

// The low byte of a cast slot: -1 (nobody) becomes 0xFF.
std::int8_t Low(std::int32_t slot) { return static_cast<std::int8_t>(slot & 0xFF); }

// Random tries before a picker walks the candidates once in order.
constexpr int kRandomTries = 1000;

// These bounds limit the random draws; the walk that follows them in Conv_PickStudents runs on to
// the end of the people table.
constexpr int kFirstStudent = 6;
constexpr int kLastStudent = 55;

// The student picker's rules a to e: which person may stand in a slot.
bool StudentFits(const PlayerRecord& p, int sex, int kind, int grade) {
  // The rules are alternatives, not filters applied together. With sex 1, kind 0 and grade 2, a
  // person of sex 1 passes by rule b on the grade alone, whatever the category, and one of another
  // grade still passes by rule c with category 7.
  const int own_sex = p.sex;
  const int own_grade = static_cast<int>(Player_Year(p));
  const int category = static_cast<std::int16_t>(p.category);
  const bool sex_ok = sex == 2 || own_sex == sex;
  if (sex != 2 && kind == 2 && grade == 3 && own_sex == sex) return true;  // a
  if (grade != 3 && own_grade == grade && sex_ok) return true;             // b
  if (kind == 0 && category > 5 && sex_ok) return true;                    // c
  if (kind == 1 && category < 6 && sex_ok) return true;                    // d
  return sex == 2 && grade == 3 && kind == 2;                              // e
}

// Tries candidates for one slot: `draw` gives the random ones, then the
// walk goes upwards from the last random candidate to `last_walk`. -1 when
// none is taken.
template <typename Draw, typename Takes>
int PickOne(Draw draw, int last_walk, Takes takes) {
  // Kept outside the loop because the walk starts just above the last draw: if that was 40 and
  // last_walk is 55, it tests 41 to 55. Numbers at or below the last draw have had only the random
  // tries.
  int candidate = 0;
  for (int tries = 0; tries < kRandomTries; ++tries) {
    candidate = draw();
    if (takes(candidate)) return candidate;
  }
  for (++candidate; candidate <= last_walk; ++candidate) {
    if (takes(candidate)) return candidate;
  }
  return -1;
}

}  // namespace

// Writes ten text pointers however few lines will be played, so entries needs room for ten, and
// texts must hold ten buffers.
void Conv_BindTextBuffers(ScriptEntry* entries, char (*texts)[CONV_TEXT_SIZE]) {
  for (int i = 0; i < CONV_MAX_LINES; ++i) entries[i].text = texts[i];
}

void Conv_CopyLine(ScriptEntry* entry, const ConvLine* line) {
  // The entry must be bound before this runs, since the text is written through its pointer.
  char* buffer = const_cast<char*>(entry->text);  // one of the caller's bound buffers
  // At most 255 bytes: the buffer stays terminated whatever the line holds.
  std::memset(buffer, 0, CONV_TEXT_SIZE);
  // Reads a fixed 255 bytes from the line, past its terminator too, so the line's text must be an
  // array at least that long.
  std::memcpy(buffer, line->text, CONV_TEXT_SIZE - 1);
  entry->left = line->left;
  entry->right = line->right;
  entry->left_backdrop = line->left_face;
  entry->right_backdrop = line->right_face;
  entry->speaker = line->speaker;  // sign-extended: -1 stays -1
  entry->choices = line->choices;
  entry->background = line->background;
}

int Conv_Play(HWND owner, ScriptEntry* entries, const ConvLine* lines, const ConvCast* cast,
              char (*texts)[CONV_TEXT_SIZE], unsigned count) {
  Conv_BindTextBuffers(entries, texts);
  for (unsigned i = 0; i < count; ++i) Conv_CopyLine(&entries[i], &lines[i]);
  // Also wipes the text pointer just bound for this entry, which is why the binding is repeated on
  // each play. With 10 lines this is entries[10], an eleventh entry.
  std::memset(&entries[count], 0, sizeof(ScriptEntry));  // the end of the script
  return Conv_Show(owner, nullptr, 72, 115, 1, cast, entries);
}

int Conv_Show(HWND owner, HWND* out, int x, int y, int framed, const ConvCast* cast, const ScriptEntry* script) {
  // Without a cast the participants of the previous conversation stay in place.
  if (cast) {
    // The order differs from the cast's: slot 8 goes to index 6, and the school people in slots 5
    // to 7 move to indices 7 to 9. Index 0 is not written here.
    ConvParticipants.index[1] = Low(cast->slot[0]);
    ConvParticipants.index[2] = Low(cast->slot[1]);
    ConvParticipants.index[3] = Low(cast->slot[2]);
    ConvParticipants.index[4] = Low(cast->slot[3]);
    ConvParticipants.index[5] = Low(cast->slot[4]);
    ConvParticipants.index[6] = Low(cast->slot[8]);
    ConvParticipants.index[7] = Low(cast->slot[5]);
    ConvParticipants.index[8] = Low(cast->slot[6]);
    ConvParticipants.index[9] = Low(cast->slot[7]);
  }
  ConvRequest.x = x;
  ConvRequest.y = y;
  ConvRequest.width = 400;
  ConvRequest.width_from_text = 1;
  ConvRequest.speech_style = SPEECH_PLAIN;
  ConvRequest.script = script;
  ConvRequest.cast = &ConvParticipants;
  ConvRequest.owner = owner;
  ConvRequest.reply_id = CONV_REPLY;
  // The school screen's own conversations (the evening's progress) go on
  // with the evening through the main loop's window.
  HWND school = Screen_Host().ScreenFrame(CMD_GAKKOU);
  // The null test keeps a null owner from matching when there is no school frame.
  if (school && owner == school) {
    ConvRequest.owner = Screen_Host().LoopWindow();
    ConvRequest.reply_id = CONV_REPLY_EVENING;
  }
  const int shown = MsgWnd_Show(out, Screen_Host().BaseWindow(), &ConvRequest, framed);
  // Disables the owner passed in, not the request's, so the school frame is disabled although its
  // reply goes to the loop window.
  EnableWindow(owner, FALSE);
  // A conversation that could not be shown (a picture missing, an empty
  // script) ends at once, so the owner is not left disabled waiting for
  // a reply that never comes.
  if (shown != 0 && ConvRequest.owner) {
    // Posted rather than sent, so the caller finishes its own work before the reply is handled.
    // Since 0 is returned here too, a caller sees a failure just as a conversation that has
    // already ended.
    PostMessageA(ConvRequest.owner, WM_COMMAND, MAKEWPARAM(ConvRequest.reply_id, MSGWND_REPLY_END), 0);
  }
  return 0;
}

// Without asserts a bad number falls back to block 0, so the list must hold at least one block.
const ConvBlock& Conv_Block(const ConvBlockList& list, int which) {
  assert(which >= 0 && which < list.count);
  return list.blocks[which >= 0 && which < list.count ? which : 0];
}

int Conv_FillField(char* text, std::size_t size, const char* name, const char* value) {
  const std::string key = std::string("{") + name + "}";
  std::string out(text);
  // The search goes on behind the inserted value, so a value that itself contains the key cannot
  // loop for ever.
  for (std::size_t at = out.find(key); at != std::string::npos; at = out.find(key, at + std::strlen(value))) {
    out.replace(at, key.size(), value);
  }
  if (size == 0) return 0;
  // Leaves a byte for the terminator: "Hi {n}" with "Tanaka" and size 8 becomes "Hi Tana", and 7
  // is returned.
  const std::size_t n = out.size() < size - 1 ? out.size() : size - 1;
  std::memcpy(text, out.data(), n);
  text[n] = 0;
  return static_cast<int>(n);
}

// Needed before the first pick, because the pickers read the slots to avoid choosing a person
// twice.
ConvCast* Conv_ClearCast(ConvCast* cast) {
  for (std::int32_t& s : cast->slot) s = -1;
  return cast;
}

// A return of 0 also ends the pickers' loops, so asking for more people than the group has slots
// stops at the last slot.
int Conv_SetStudentSlot(ConvCast* cast, int which, int person) {
  if (which < 0 || which > 2) return 0;
  cast->slot[5 + which] = person;
  return 1;
}

int Conv_SetManagerSlot(ConvCast* cast, int which, int manager) {
  if (which < 0 || which > 1) return 0;
  cast->slot[which] = manager;
  return 1;
}

int Conv_SetPlayerSlot(ConvCast* cast, int which, int player) {
  if (which < 0 || which > 2) return 0;
  cast->slot[2 + which] = player;
  return 1;
}

void Conv_PickStudents(ConvCast* cast, int n, int sex, int kind, int grade, int first) {
  const KounaiTable& people = Game_State().kounai;
  for (int s = first; s < first + n; ++s) {
    const int picked = PickOne([] { return Rand_Range(kFirstStudent, kLastStudent); }, KOUNAI_PEOPLE - 1,
                               [&](int c) {
                                 if (c < 0 || c >= KOUNAI_PEOPLE) return false;
                                 const PlayerRecord& p = people[static_cast<std::size_t>(c)];
                                 // A record whose first byte is zero is never picked.
                                 if (reinterpret_cast<const std::uint8_t*>(&p)[0] == 0) return false;
                                 // Comparing slots 5 and 6 is enough while the group is filled
                                 // upwards, as slot 7 comes last. A slot's old person is refused
                                 // too, so picking again gives somebody else.
                                 if (c == cast->slot[5] || c == cast->slot[6]) return false;
                                 return StudentFits(p, sex, kind, grade);
                               });
    if (!Conv_SetStudentSlot(cast, s, picked)) return;
  }
}

void Conv_PickManagers(ConvCast* cast, int n, int sex, int grade, int first) {
  const GameState& g = Game_State();
  // The cap keeps candidates inside the managers table; a count of zero or less skips the draw and
  // stores -1.
  const int count = g.school.manager_count < SCHOOL_MANAGERS ? g.school.manager_count : SCHOOL_MANAGERS;
  for (int s = first; s < first + n; ++s) {
    const int picked =
        count <= 0 ? -1
                   : PickOne([count] { return Rand_Range(0, count - 1); }, count - 1, [&](int c) {
                       // With one manager and two slots wanted, manager 0 takes the first; the
                       // second refuses him in the tries, the walk has nothing above him, and the
                       // slot gets -1.
                       if (c == cast->slot[0]) return false;
                       const ManagerRecord& m = g.managers[static_cast<std::size_t>(c)];
                       return (sex == 2 || static_cast<int>(Manager_Female(m)) == sex) &&
                              (grade == 3 || static_cast<int>(Manager_Year(m)) == grade);
                     });
    if (!Conv_SetManagerSlot(cast, s, picked)) return;
  }
}

// Players are chosen by grade alone; the sex and kind given to Conv_PickCast do not reach this
// group.
void Conv_PickPlayers(ConvCast* cast, int n, int grade, int first) {
  const GameState& g = Game_State();
  int count = School_PlayerCount(g.school);
  if (count > TEAM_PLAYERS) count = TEAM_PLAYERS;
  for (int s = first; s < first + n; ++s) {
    const int picked =
        count <= 0 ? -1
                   : PickOne([count] { return Rand_Range(0, count - 1); }, count - 1, [&](int c) {
                       if (c == cast->slot[2] || c == cast->slot[3]) return false;
                       return grade == 3 || static_cast<int>(Player_Year(g.team[static_cast<std::size_t>(c)])) == grade;
                     });
    if (!Conv_SetPlayerSlot(cast, s, picked)) return;
  }
}

// The same first applies within each group: first 1 with one student and one manager fills slots 6
// and 1. A count of 0 leaves its group untouched, so several calls can build one cast.
ConvCast* Conv_PickCast(ConvCast* cast, int students, int managers, int players, int sex, int kind, int grade,
                        int first) {
  if (students) Conv_PickStudents(cast, students, sex, kind, grade, first);
  if (managers) Conv_PickManagers(cast, managers, sex, grade, first);
  if (players) Conv_PickPlayers(cast, players, grade, first);
  return cast;
}

// The criteria are numbered one higher than the pickers', with 0 for any: sex 1 and grade 2 there
// are 2 and 3 here. A needed of 0 is always met.
int Conv_HasManagers(const SchoolRecord* school, const ManagerRecord* managers, int sex, int grade, int needed) {
  const int count = school->manager_count < SCHOOL_MANAGERS ? school->manager_count : SCHOOL_MANAGERS;
  int found = 0;
  for (int i = 0; i < count; ++i) {
    const ManagerRecord& m = managers[i];
    const bool sex_ok = sex == 0 || static_cast<int>(Manager_Female(m)) == sex - 1;
    const bool grade_ok = grade == 0 || static_cast<int>(Manager_Year(m)) == grade - 1;
    if (sex_ok && grade_ok) ++found;
  }
  return found >= needed ? 1 : 0;
}

int Conv_PlaceBackground(int place) {
  static constexpr std::uint8_t kPlaces[10] = {MSGBG_STAFF_ROOM, MSGBG_CAFETERIA, MSGBG_CLASSROOM, MSGBG_CLASSROOM,
                                               MSGBG_CLASSROOM,  MSGBG_GYMNASIUM, MSGBG_POOL,      MSGBG_CLUB_ROOM,
                                               MSGBG_GROUND,     MSGBG_INFIRMARY};
  return place >= 0 && place < 10 ? kPlaces[place] : 99;
}
