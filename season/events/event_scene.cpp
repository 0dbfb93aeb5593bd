/*
 * Routes the built-in events' scenes and mode checks through the season's services and supplies
 * the random picks and name copies they share. Evt_PlayScene turns an EvtScene into a request and
 * hands it to Evt_OpenScene, which calls ShowMessage. The answer goes to the reply window under
 * reply_id.
 */
#include "season/events/event_scene.h"

#include <cstring>

#include "data/game_state.h"
#include "media/random.h"
#include "season/services.h"

int Evt_OpenScene(const MessageRequest& request, int framed, HWND* out) {
  HWND window = nullptr;
  const int r = Season_Services().ShowMessage(&window, request, framed);
  if (out) *out = window;
  return r;
}

HWND Evt_ReplyWindow() { return Season_Services().ReplyWindow(); }

bool Evt_InAdvanceMode() { return Season_Services().AdvanceMode(); }
bool Evt_EventsOn(const SystemRecord& system) { return system.plugin_events == 1; }

int Evt_PickRandomManager() {
  const int managers = Game_State().school.manager_count;
  if (managers <= 0) return -1;
  return Rand_Range(0, managers - 1);
}

int Evt_CountAlumni() {
  int n = 0;
  for (const ObRecord& o : Game_State().alumni) n += o.index != OB_EMPTY ? 1 : 0;
  return n;
}

int Evt_PickRandomAlumnus() {
  const int alumni = Evt_CountAlumni();
  if (alumni <= 0) return -1;
  int k = Rand_Range(0, alumni - 1);
  const ObTable& table = Game_State().alumni;
  for (int i = 0; i < OB_ENTRIES; ++i) {
    if (table[i].index == OB_EMPTY) continue;
    // k counts down over used entries only: with entries 0, 2 and 5 in use, a draw of 1 returns
    // table index 2.
    if (k-- == 0) return i;
  }
  return -1;
}

void Evt_CopyName(char* out, std::size_t out_size, const char* field, std::size_t width) {
  if (!out || out_size == 0) return;
  // One byte stays free for the terminator: a 9-byte buffer takes at most 8 bytes of the name.
  std::size_t n = 0;
  while (n < width && n + 1 < out_size && field[n] != 0) ++n;
  std::memcpy(out, field, n);
  out[n] = 0;
}

int Evt_PlayScene(MessageRequest& request, MessageCast& cast, const EvtScene& scene) {
  request = MessageRequest{};
  cast = scene.cast;
  request.owner = Evt_ReplyWindow();
  request.reply_id = scene.reply_id;
  request.kind = scene.kind;
  request.x = scene.x;
  request.y = scene.y;
  request.width = 400;
  request.width_from_text = scene.fitted;
  request.script = scene.script;
  // Points at the caller's copy, because scene may be a local that ends before the window does.
  request.cast = &cast;
  request.buttons = scene.buttons;
  return Evt_OpenScene(request);
}
