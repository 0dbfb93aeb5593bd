/*
 * Plays one block of a walk scene: it finds the block's lines, assembles them with optional lines
 * before and after, fills the cast and hands everything to the conversation window. Lines and cast
 * live in static buffers that the window goes on reading, so a new block must not be played while
 * one is still on show. What was chosen is also noted in the talk's played record, even when the
 * talk has no window.
 */
#include "screens/commands/walk_talk.h"

#include <cstdio>
#include <cstring>

#include "screens/commands/conv.h"

namespace walk_talk {
namespace {

// The storage of the scene being shown: read by the message window until
// the reply arrives, shared by every scene set (one talk at a time).
ConvCast g_cast;
ScriptEntry g_entries[CONV_MAX_LINES + 1];
char g_texts[CONV_MAX_LINES][CONV_TEXT_SIZE];
ConvLine g_lines[CONV_MAX_LINES];

// In a line's background or choices this value means none was given.
constexpr std::uint8_t kKeep = 0xFF;
constexpr unsigned kMaxLines = CONV_MAX_LINES;

// Without a window nothing is shown, but the lines, cast and played record are already prepared.
void Show(WalkTalk& talk, unsigned count) {
  if (!talk.window) return;
  Conv_Play(talk.window, g_entries, g_lines, &g_cast, g_texts, count);
}

}  // namespace
}  // namespace walk_talk

// The index is searched for the variant with the block number appended: variant "a" and block 2
// look for "a2". The first match decides, and an empty list there gives null, the same as no
// match.
const ConvBlock* Walk_FindBlock(const WalkLineSet& set, const char* scene, const char* variant, int block) {
  char name[24];
  std::snprintf(name, sizeof name, "%s%d", variant, block);
  for (int i = 0; i < set.count; ++i) {
    const ConvIndexEntry& e = set.index[i];
    if (std::strcmp(e.scene, scene) == 0 && std::strcmp(e.variant, name) == 0) {
      return e.list->count > 0 ? &e.list->blocks[0] : nullptr;
    }
  }
  return nullptr;
}

// Returns 1 even when no line was found, so a scene function can return its result directly as
// "played".
int Walk_PlayBlock(WalkTalk& talk, const WalkLineSet& set, const char* scene, const char* variant, int block,
                   int bg_place, std::initializer_list<WalkCastCall> casts, const ConvLine* before,
                   const ConvLine* after) {
  WalkPlayed& played = talk.played;
  ++played.plays;
  played.scene = scene;
  std::snprintf(played.variant, sizeof played.variant, "%s", variant);
  played.block = block;
  played.casts = 0;
  for (const WalkCastCall& c : casts) {
    if (played.casts < WALK_MAX_CASTS) played.cast[played.casts++] = c;
  }

  unsigned count = 0;
  if (before) walk_talk::g_lines[count++] = *before;
  if (const ConvBlock* b = Walk_FindBlock(set, scene, variant, block)) {
    // One cell is held back when there is a closing line, so a long block is cut short rather than
    // losing it.
    for (int i = 0; i < b->count && count < walk_talk::kMaxLines - (after ? 1u : 0u); ++i)
      walk_talk::g_lines[count++] = b->lines[i];
  }
  if (after && count < walk_talk::kMaxLines) walk_talk::g_lines[count++] = *after;
  // Exchanges one portrait number for another on both sides of the assembled lines; a negative
  // swap_from turns this off.
  if (talk.swap_from >= 0) {
    for (unsigned i = 0; i < count; ++i) {
      if (walk_talk::g_lines[i].left == talk.swap_from)
        walk_talk::g_lines[i].left = static_cast<std::uint8_t>(talk.swap_to);
      if (walk_talk::g_lines[i].right == talk.swap_from)
        walk_talk::g_lines[i].right = static_cast<std::uint8_t>(talk.swap_to);
    }
  }
  played.lines = static_cast<int>(count);
  played.choices = 0;
  played.background = -1;
  // Leaves before the cast is touched, so Walk_LastCast still returns the previous talk's cast.
  if (count == 0) return 1;
  // Only the opening line needs a definite background; it falls back to that of the place.
  if (walk_talk::g_lines[0].background == walk_talk::kKeep)
    walk_talk::g_lines[0].background = static_cast<std::uint8_t>(Conv_PlaceBackground(bg_place));
  played.background = walk_talk::g_lines[0].background;
  played.choices =
      walk_talk::g_lines[count - 1].choices == walk_talk::kKeep ? 0 : walk_talk::g_lines[count - 1].choices;

  Conv_ClearCast(&walk_talk::g_cast);
  // talk.number counts from 1, the slot from 0. The fixed people are set after the person met, and
  // the drawn casts come last, once the known slots are filled.
  if (talk.person && talk.number > 0) Conv_SetStudentSlot(&walk_talk::g_cast, 0, talk.number - 1);
  if (talk.player >= 0) Conv_SetPlayerSlot(&walk_talk::g_cast, 0, talk.player);
  if (talk.manager >= 0) Conv_SetManagerSlot(&walk_talk::g_cast, 0, talk.manager);
  if (talk.fixed_student >= 0) Conv_SetStudentSlot(&walk_talk::g_cast, 0, talk.fixed_student);
  if (talk.fixed_player >= 0) Conv_SetPlayerSlot(&walk_talk::g_cast, 0, talk.fixed_player);
  for (const WalkCastCall& c : casts) {
    Conv_PickCast(&walk_talk::g_cast, c.students, c.managers, c.players, c.sex, c.kind, c.grade, c.first);
  }
  walk_talk::Show(talk, count);
  return 1;
}

// Points into the shared buffer, which the next block overwrites; played.lines tells how many
// entries count.
const ConvLine* Walk_LastLines() { return walk_talk::g_lines; }
const ConvCast* Walk_LastCast() { return &walk_talk::g_cast; }
