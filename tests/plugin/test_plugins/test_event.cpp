// A test event plug-in, configured by its build: its number (HAP_NUMBER),
// its game years (TEST_SINGLE_YEAR, TEST_FIRST_YEAR, TEST_LAST_YEAR), the
// repeatable byte (TEST_REPEATABLE) and its moment (TEST_MOMENT).
//
// It leaves traces in the records the host hands it, so a test can see the
// order of the calls:
//   - pli_init: EventState 0's 16-bit value counts the pli_init calls of
//     every plug-in; the plug-in keeps the count it saw in its own +15.
//   - pli_check: fires whenever its done flag is 0: done 1, manager 0,
//     players 1 and 2, school person 3 (+6 gets 6, which the host keeps).
//   - pli_Kekka: EventState 0's byte +10 counts the results; the plug-in
//     keeps that count in its +10 and returns its number + 1000.
// Its script's first line names it ("test NNN"). test_evl_rand draws
// through the support library's context, bound as the game's plug-ins
// bind theirs.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "platform/win_user.h"
#include "plugin/plugin_abi.h"
#include "plugin/support/context.h"

namespace {

PluginInterface* g_table = nullptr;
EvlContext g_ctx;

EventState& StateOf(int number) { return (*static_cast<EventStateTable*>(g_table->record[PLI_EVENT_STATES]))[number]; }

#define TEST_STR2(x) #x
#define TEST_STR(x) TEST_STR2(x)
const ScriptEntry kScript[] = {
    {"test " TEST_STR(HAP_NUMBER), 0, 2, SCRIPT_NONE, SCRIPT_NONE, SCRIPT_SPEAKER_LEFT, 0, 1},
    {nullptr, SCRIPT_NONE, SCRIPT_NONE, SCRIPT_NONE, SCRIPT_NONE, 0, 0, SCRIPT_NONE},
};

}  // namespace

PLI_EXPORT std::int32_t pli_init(PluginInterface* table, PluginSlot* slot) {
  g_table = table;
  Evl_BindModule(g_ctx, *table);
  EventState& counter = StateOf(0);
  counter.value = static_cast<std::uint16_t>(counter.value + 1);
  StateOf(HAP_NUMBER).value = counter.value;
  slot->number = HAP_NUMBER;
  slot->repeatable = TEST_REPEATABLE;
  slot->moment = TEST_MOMENT;
  slot->first_year = TEST_FIRST_YEAR;
  slot->last_year = TEST_LAST_YEAR;
  slot->single_year = TEST_SINGLE_YEAR;
  slot->second_year = -1;
  slot->first_month = 4;
  slot->last_month = 4;
  slot->script = kScript;
  return 0;
}

PLI_EXPORT std::int32_t pli_check() {
  EventState& mine = StateOf(HAP_NUMBER);
  if (mine.done != 0) return 0;
  const std::uint8_t cast[10] = {1, 0, EVENT_NOBODY, 1, 2, EVENT_NOBODY, 6, 3, EVENT_NOBODY, EVENT_NOBODY};
  auto* bytes = reinterpret_cast<std::uint8_t*>(&mine);
  for (int i = 0; i < 10; ++i) bytes[i] = cast[i];
  return 0x7F01;  // only the low byte counts
}

PLI_EXPORT std::int32_t pli_Kekka(std::int32_t number) {
  EventState& counter = StateOf(0);
  counter.extra[0] = static_cast<std::uint8_t>(counter.extra[0] + 1);
  StateOf(number).extra[0] = counter.extra[0];
  if (number != HAP_NUMBER) MessageBoxA(nullptr, "PLI_K", "PLI_K", MB_OK);
  return number + 1000;
}

// Test hooks beyond the three entry points.
PLI_EXPORT int test_rand() { return std::rand(); }
PLI_EXPORT int test_evl_rand() { return Evl_RandRange(g_ctx, 0, 32767); }
