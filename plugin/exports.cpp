// The three exports of an event plug-in, compiled once and linked into every
// plug-in (zrn_plugin_exports); each plug-in names its own event
// (kPluginEvent, from plugin/events/) in a one-line source of its own. Each
// plug-in keeps one context: pli_init refreshes its copies of the program's
// record pointers on every call and fills the slot; pli_check and pli_Kekka
// run the event through the common frame.
#include <cstdint>

#include "platform/win_user.h"
#include "plugin/events/events.h"
#include "plugin/plugin_abi.h"

namespace {

EvlContext g_ctx;

void ShowEventError() { MessageBoxA(nullptr, kEvlEventErrorText, kEvlEventErrorCaption, MB_OK); }

}  // namespace

PLI_EXPORT std::int32_t pli_init(PluginInterface* table, PluginSlot* slot) {
  Evl_BindModule(g_ctx, *table);
  Evl_Declare(kPluginEvent, *slot);
  return 0;
}

PLI_EXPORT std::int32_t pli_check() { return Evl_RunCheck(g_ctx, kPluginEvent); }

PLI_EXPORT std::int32_t pli_Kekka(std::int32_t number) { return Evl_RunOutcome(g_ctx, kPluginEvent, number, &ShowEventError); }
