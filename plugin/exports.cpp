// The three exports of an event plug-in, compiled once per plug-in with its
// number (HAP_NUMBER) and its event (HAP_EVENT, from plugin/events/). Each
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

static_assert(HAP_NUMBER >= 1 && HAP_NUMBER < PLUGIN_NUMBERS);

}  // namespace

PLI_EXPORT std::int32_t pli_init(PluginInterface* table, PluginSlot* slot) {
  Evl_BindModule(g_ctx, *table);
  Evl_Declare(HAP_EVENT, *slot);
  return 0;
}

PLI_EXPORT std::int32_t pli_check() { return Evl_RunCheck(g_ctx, HAP_EVENT); }

PLI_EXPORT std::int32_t pli_Kekka(std::int32_t number) { return Evl_RunOutcome(g_ctx, HAP_EVENT, number, &ShowEventError); }
