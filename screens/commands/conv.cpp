#include "screens/commands/conv.h"

#include <cstring>

#include "app/shell/message_window.h"
#include "app/shell/screen_holders.h"
#include "app/shell/screen_host.h"
#include "data/message_scenery.h"
#include "platform/win_user.h"

MessageRequest ConvRequest;
MessageCast ConvParticipants;

namespace {

// The low byte of a cast slot: -1 (nobody) becomes 0xFF.
std::int8_t Low(std::int32_t slot) { return static_cast<std::int8_t>(slot & 0xFF); }

}  // namespace

void Conv_BindTextBuffers(ScriptEntry* entries, char (*texts)[CONV_TEXT_SIZE]) {
  for (int i = 0; i < CONV_MAX_LINES; ++i) entries[i].text = texts[i];
}

void Conv_CopyLine(ScriptEntry* entry, const ConvLine* line) {
  char* buffer = const_cast<char*>(entry->text);  // one of the caller's bound buffers
  std::memset(buffer, 0, CONV_TEXT_SIZE);
  std::memcpy(buffer, line->text, CONV_TEXT_SIZE);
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
  std::memset(&entries[count], 0, sizeof(ScriptEntry));  // the end of the script
  return Conv_Show(owner, nullptr, 72, 115, 1, cast, entries);
}

int Conv_Show(HWND owner, HWND* out, int x, int y, int framed, const ConvCast* cast, const ScriptEntry* script) {
  if (cast) {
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
  if (school && owner == school) {
    ConvRequest.owner = NetLoopHolder.frame;
    ConvRequest.reply_id = CONV_REPLY_EVENING;
  }
  const int shown = MsgWnd_Show(out, Screen_Host().BaseWindow(), &ConvRequest, framed);
  EnableWindow(owner, FALSE);
  // A conversation that could not be shown (a picture missing, an empty
  // script) ends at once, so the owner is not left disabled waiting for
  // a reply that never comes.
  if (shown != 0 && ConvRequest.owner) {
    PostMessageA(ConvRequest.owner, WM_COMMAND, MAKEWPARAM(ConvRequest.reply_id, MSGWND_REPLY_END), 0);
  }
  return 0;
}

int Conv_PlaceBackground(int place) {
  static constexpr std::uint8_t kPlaces[10] = {MSGBG_STAFF_ROOM, MSGBG_CAFETERIA, MSGBG_CLASSROOM, MSGBG_CLASSROOM,
                                               MSGBG_CLASSROOM,  MSGBG_GYMNASIUM, MSGBG_POOL,      MSGBG_CLUB_ROOM,
                                               MSGBG_GROUND,     MSGBG_INFIRMARY};
  return place >= 0 && place < 10 ? kPlaces[place] : 99;
}
