// Arbitrary record bytes through the plug-ins' support library: the date
// functions, every picker, counter and adjuster, and pairs; then the made
// events' checks and outcomes over the same records and arbitrary
// EventState bytes (on their day when the input asks for it). Nothing may
// read outside a record or loop for ever, whatever the saved values say.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "plugin/events/events.h"
#include "plugin/support/adjusters.h"
#include "plugin/support/dates.h"
#include "plugin/support/pickers.h"
#include "tests/plugin/support_world.h"

namespace {

// Fills a record with the input's bytes, over and over.
template <class R>
void Fill(R& record, const std::uint8_t* data, std::size_t size, std::size_t& at) {
  auto* bytes = reinterpret_cast<std::uint8_t*>(&record);
  std::size_t from = at;
  for (std::size_t i = 0; i < sizeof record;) {
    const std::size_t n = std::min(size - from, sizeof record - i);
    std::memcpy(bytes + i, data + from, n);
    i += n;
    from = 0;
  }
  at = (at + 131) % size;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 8) return 0;
  auto world = std::make_unique<evltest::World>();
  evltest::World& w = *world;
  std::size_t at = 0;
  Fill(w.system, data, size, at);
  Fill(w.school, data, size, at);
  Fill(w.director, data, size, at);
  Fill(w.managers, data, size, at);
  Fill(w.players, data, size, at);
  Fill(w.kounai, data, size, at);
  Fill(w.schedule, data, size, at);
  EvlContext& c = w.ctx;
  // Small arguments from the first bytes, some out of range.
  const int a = static_cast<std::int8_t>(data[0]) % 20;
  const int b = static_cast<std::int8_t>(data[1]) % 70;
  const int n = static_cast<std::int8_t>(data[2]);

  Evl_LoadToday(c);
  if (data[3] & 1) c.today.code = data[4] % 8;  // practice days as well
  Evl_TodaySpecialDay(c);
  Evl_WeekOfMonth(w.system);
  Evl_DayOfNthWeekday(w.system, a, b);
  Evl_SchoolYearDay(a, b);
  Evl_SchoolDayOfNthWeekday(c, a, b, n);
  Evl_ScheduleCodeOn(c, w.system, 1);
  Evl_DayOfYearOfNthWeekday(c, a, b, n);
  Evl_DaysSinceFirstMonth(c, a, b);

  Evl_PickManagerGradeAbility6(c, a);
  Evl_CountManagersGrade1(c);
  Evl_CountFemaleManagers(c);
  Evl_CountManagersGrade2(c);
  Evl_PickRandomFemaleManager(c);
  Evl_PickRandomManager(c);
  Evl_PickRandomManagerGrade1(c);
  Evl_PickRandomManagerGrade2(c);
  Evl_PickManagerGrade1BySex(c, a);
  Evl_PickRandomManagerGrade3(c);
  Evl_PickManagerGrade1Ability7High(c);
  Evl_PickManagerGrade1Ability7(c);
  Evl_PickBestFemaleManager(c, a);
  Evl_PickManagerGradeAbility1(c, a);
  Evl_PickNumberedPlayer(c, a);
  Evl_PickFastNumberedPlayer(c);
  Evl_PickPlayerByPosition(c, a);
  Evl_PickRandomPlayer(c, a);
  Evl_PickBestPlayerByValue112(c, a);
  Evl_PickBestPlayerByStat(c, a, b);
  Evl_PickUnnumberedPlayer(c, a);
  Evl_PickPlayerMenu20or21(c, a);
  Evl_PickPlayerMenu9Strong(c, a);
  Evl_PickPlayerWithSkill(c, a, b);
  Evl_PickPlayerFreeSkillRank13(c);
  Evl_PickPlayerMenu25(c);
  Evl_PickPlayerMenu9or20or22(c);
  Evl_PickPlayerStatOver12(c, a);
  Evl_PickPlayerValue120Over12(c);
  Evl_PickPlayerByNumber(c, a);
  Evl_PickPlayerMenu9WithSkill(c, b);
  Evl_CountUnnumberedPlayers(c, a);
  Evl_PickPlayerMenu20to22Grade(c, a);
  Evl_PickCaptain(c);
  Evl_PickCatcherFreeSkill(c);
  Evl_CountSchoolmates(c, a);
  Evl_PickSchoolmateA(c, a);
  Evl_PickSchoolmate(c, a, b);
  Evl_CountSchoolmatesBySex(c, b);
  Evl_PickSchoolmateC(c, b);
  Evl_CountSchoolmatesByGradeSex(c, a, b);
  Evl_SortCandidates(c, a * 4);
  int first = 0, second = 0;
  Evl_PickPair(c, Evl_WhoPlayer(a), &first, &second);
  Evl_PickPair(c, Evl_WhoSchoolmateByGradeSex(a, b), &first, &second);
  Evl_PickPair(c, Evl_WhoManagersGrade1(), &first, &second);
  Evl_PickPair(c, Evl_WhoPlayerByNumber(b), &first, &second);

  PlayerRecord& p = w.players[static_cast<std::size_t>(data[5] % TEAM_PLAYERS)];
  ManagerRecord& m = w.managers[static_cast<std::size_t>(data[6] % SCHOOL_MANAGERS)];
  void (*const plain[])(PlayerRecord&, int) = {
      Evl_RaiseMotivation,  Evl_LowerMotivation,      Evl_RaiseNerve,           Evl_LowerNerve,    Evl_RecoverStamina,
      Evl_DrainStamina,     Evl_RaiseMaxStamina,      Evl_RaiseValue110,        Evl_RaiseValue112, Evl_LowerValue112,
      Evl_RaiseValue113,    Evl_RaiseValue114,        Evl_RaiseField79High,     Evl_RaiseRank,     Evl_RaiseStat117,
      Evl_RaiseStat120,     Evl_RaisePitchingStamina, Evl_LowerPitchingStamina, Evl_RaisePair141,  Evl_RaisePair144,
      Evl_RaisePair148,     Evl_RaisePair152,         Evl_RaisePair160,         Evl_RaiseArm,      Evl_RaiseValue224,
      Evl_RaisePair228,     Evl_RaisePair231,         Evl_RaisePitchSpeed,      Evl_AddSkill,      Evl_RemoveSkill,
      Evl_SetFieldingLimit, Evl_SetFlagByte};
  for (auto* adjust : plain) adjust(p, n);
  Evl_RaiseFielding(p, a, n);
  Evl_SetLimit220(p);
  Evl_HasSkill(p, b);
  Evl_RaiseAbilityLimits(c, p);
  Evl_StepManagerRank(m, a, n);
  for (int kind = -1; kind <= 16; ++kind) Evl_EffectiveAbility(p, kind);

  // The made events. Some inputs stand on an event's day: the Monday of
  // September's fourth week (the sports festival), January 1 (New Year), the
  // Monday of June's first week (the ball games), the Monday of October's
  // fourth week (the culture festival) or February 14 (a Monday, so no other
  // row takes the day), fine unless the input says otherwise.
  Fill(w.events, data, size, at);
  if (data[3] & (2 | 8 | 16)) {
    DateWord d = w.system.date;
    switch (data[4] % 5) {
      case 0:
        DateWord_SetMonth(d, 8);
        DateWord_SetDay(d, 21u + data[4] % 7u);
        DateWord_SetWeekday(d, 1);
        break;
      case 1:
        DateWord_SetMonth(d, 0);
        DateWord_SetDay(d, 0);
        break;
      case 2:
        DateWord_SetMonth(d, 5);
        DateWord_SetDay(d, data[4] % 7u);
        DateWord_SetWeekday(d, 1);
        break;
      case 3:
        DateWord_SetMonth(d, 9);
        DateWord_SetDay(d, 21u + data[4] % 7u);
        DateWord_SetWeekday(d, 1);
        break;
      default:
        DateWord_SetMonth(d, 1);
        DateWord_SetDay(d, 13);
        DateWord_SetWeekday(d, 1);
        break;
    }
    DateWord_SetWeather(d, (data[3] & 32) ? 1u : 0u);
    w.system.date = d;
    w.schedule.first_day_offset = static_cast<I8>(data[4] % 7);
  }
  for (const EvlEvent* event : {&kHap001, &kHap002, &kHap003, &kHap004, &kHap005, &kHap006, &kHap007, &kHap008,
                                &kHap009, &kHap010, &kHap011, &kHap012, &kHap013, &kHap014, &kHap015, &kHap016,
                                &kHap017, &kHap018, &kHap019, &kHap020, &kHap021, &kHap022, &kHap023, &kHap024}) {
    if (data[3] & 4) w.events[static_cast<std::size_t>(event->number)].done = 0;
    Evl_RunCheck(c, *event);
    Evl_RunOutcome(c, *event, event->number, nullptr);
    Evl_RunOutcome(c, *event, static_cast<std::int8_t>(data[7]) * 3, nullptr);
  }
  return 0;
}
