// Placeholder event plug-in, one library per number (HAP_NUMBER) of the
// events not made yet (6 to 24; the made ones are in events/): it
// declares the game year, month and moment of its calendar event, and on
// the first day of that month it fires with a one-line script saying that
// the event is not made yet. Its outcome changes nothing. The real events
// replace these bodies, on the same support library.
#include <cstdint>
#include <cstring>

#include "plugin/plugin_abi.h"
#include "plugin/support/dates.h"

namespace {

struct Declaration {
  std::int16_t year;        // single game year, 1-based; -1 for the range of number 33
  std::int8_t month;        // 1-based
  std::int8_t moment;       // PluginMoment
  const char* event_name;   // the line of the script
};

// The line of each family, CP932.
// "「正月」のイベントはまだできていません。"
constexpr char kNewYear[] =
    "\x81\x75\x90\xB3\x8C\x8E\x81\x76\x82\xCC\x83\x43\x83\x78\x83\x93\x83\x67\x82\xCD\x82\xDC\x82\xBE\x82\xC5\x82\xAB"
    "\x82\xC4\x82\xA2\x82\xDC\x82\xB9\x82\xF1\x81\x42";
// "「球技大会」のイベントはまだできていません。"
constexpr char kBallGames[] =
    "\x81\x75\x8B\x85\x8B\x5A\x91\xE5\x89\xEF\x81\x76\x82\xCC\x83\x43\x83\x78\x83\x93\x83\x67\x82\xCD\x82\xDC\x82\xBE"
    "\x82\xC5\x82\xAB\x82\xC4\x82\xA2\x82\xDC\x82\xB9\x82\xF1\x81\x42";
// "「文化祭」のイベントはまだできていません。"
constexpr char kCultureFestival[] =
    "\x81\x75\x95\xB6\x89\xBB\x8D\xD5\x81\x76\x82\xCC\x83\x43\x83\x78\x83\x93\x83\x67\x82\xCD\x82\xDC\x82\xBE\x82\xC5"
    "\x82\xAB\x82\xC4\x82\xA2\x82\xDC\x82\xB9\x82\xF1\x81\x42";
// "「バレンタインデー」のイベントはまだできていません。"
constexpr char kValentine[] =
    "\x81\x75\x83\x6F\x83\x8C\x83\x93\x83\x5E\x83\x43\x83\x93\x83\x66\x81\x5B\x81\x76\x82\xCC\x83\x43\x83\x78\x83\x93"
    "\x83\x67\x82\xCD\x82\xDC\x82\xBE\x82\xC5\x82\xAB\x82\xC4\x82\xA2\x82\xDC\x82\xB9\x82\xF1\x81\x42";

// Every number's row; a made event (events/) has no line here and no
// placeholder is built for it.
constexpr Declaration kDeclarations[33] = {
    {1, 9, 0, nullptr},  {3, 9, 0, nullptr},  {5, 9, 0, nullptr},  {7, 9, 0, nullptr},  {9, 9, 0, nullptr},
    {1, 1, 0, kNewYear},
    {3, 1, 0, kNewYear},          {5, 1, 0, kNewYear},          {7, 1, 0, kNewYear},
    {9, 1, 0, kNewYear},          {2, 6, 0, kBallGames},        {4, 6, 0, kBallGames},
    {6, 6, 0, kBallGames},        {8, 6, 0, kBallGames},        {10, 6, 0, kBallGames},
    {1, 10, 0, kCultureFestival}, {3, 10, 0, kCultureFestival}, {5, 10, 0, kCultureFestival},
    {7, 10, 0, kCultureFestival}, {9, 10, 0, kCultureFestival}, {2, 2, 0, kValentine},
    {4, 2, 0, kValentine},        {6, 2, 0, kValentine},        {8, 2, 0, kValentine},
    {2, 12, 1, nullptr},          {4, 12, 0, nullptr},          {6, 12, 1, nullptr},
    {8, 12, 0, nullptr},          {2, 2, 0, nullptr},           {4, 2, 0, nullptr},
    {6, 2, 0, nullptr},           {8, 2, 0, nullptr},           {-1, 2, 0, nullptr},
};
static_assert(HAP_NUMBER >= 1 && HAP_NUMBER <= 33);
constexpr const Declaration& kMine = kDeclarations[HAP_NUMBER - 1];
constexpr bool HasLine(const Declaration& d) { return d.event_name != nullptr; }
static_assert(HasLine(kMine), "a made event is built from events/, not as a placeholder");

const ScriptEntry kScript[] = {
    {kMine.event_name, SCRIPT_NONE, SCRIPT_NONE, SCRIPT_NONE, SCRIPT_NONE, SCRIPT_SPEAKER_NARRATION, 0, SCRIPT_NONE},
    {nullptr, SCRIPT_NONE, SCRIPT_NONE, SCRIPT_NONE, SCRIPT_NONE, 0, 0, SCRIPT_NONE},
};

EvlContext g_ctx;

bool FirstDayOfMyMonth() {
  Evl_LoadToday(g_ctx);
  return g_ctx.today.month == kMine.month - 1 && g_ctx.today.day == 0;
}

}  // namespace

PLI_EXPORT std::int32_t pli_init(PluginInterface* table, PluginSlot* slot) {
  Evl_BindModule(g_ctx, *table);
  slot->number = HAP_NUMBER;
  slot->repeatable = kMine.year == -1 ? 1 : 0;
  slot->moment = kMine.moment;
  slot->first_year = kMine.year == -1 ? 1 : -1;
  slot->last_year = kMine.year == -1 ? 9 : -1;
  slot->single_year = kMine.year;
  slot->second_year = -1;
  slot->first_month = kMine.month;
  slot->last_month = kMine.month;
  slot->script = kScript;
  return 0;
}

PLI_EXPORT std::int32_t pli_check() {
  if (!g_ctx.system || !g_ctx.events || !FirstDayOfMyMonth()) return 0;
  EventState& mine = (*g_ctx.events)[HAP_NUMBER];
  if (mine.done != 0) return 0;
  std::memset(reinterpret_cast<std::uint8_t*>(&mine) + 1, EVENT_NOBODY, 9);  // bytes 1 to 9: nobody takes part
  mine.done = 1;
  return 1;
}

PLI_EXPORT std::int32_t pli_Kekka(std::int32_t number) {
  (void)number;
  return 0;
}
