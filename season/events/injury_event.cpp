/*
 * Carries a practice injury from discovery to first aid on the school map. Evt_CheckInjuryFinding
 * draws whether a manager notices one of the players hurt in the practice report and leaves the
 * result in the shared SchoolMapEvent. Evt_ManagerFindsInjury later clears that event, shortens
 * the injury through Evt_FirstAidDays and opens one of three conversations.
 */
#include "season/events/injury_event.h"

#include <algorithm>

#include "data/game_state.h"
#include "media/grade.h"
#include "media/random.h"
#include "platform/cp932.h"
#include "season/events/event_scene.h"
#include "season/events/practice_report.h"

namespace {

constexpr ScriptEntry kEnd{nullptr, SCRIPT_NONE, SCRIPT_NONE, SCRIPT_NONE, SCRIPT_NONE, 0, 0, SCRIPT_NONE};

ScriptEntry Line(const char* text, std::uint8_t left, std::uint8_t right, int speaker, std::uint8_t background = 0xFF) {
  return ScriptEntry{text, left, right, 0xFF, 0xFF, speaker, 0, background};
}

constexpr int kFinding = 1;  // ManagerRecord ability +43
constexpr int kFirstAid = 2;  // ability +44

}  // namespace

SchoolMapEvent& SchoolMap_Event() {
  static SchoolMapEvent event;
  return event;
}

void SchoolMap_ClearEvent() { SchoolMap_Event() = SchoolMapEvent{}; }

int Evt_CheckInjuryFinding() {
  SchoolMapEvent& e = SchoolMap_Event();
  // A report still waiting is kept as it is: another call draws nothing new and cannot swap the
  // player.
  if (e.pending == 1) return 0;
  e.injury_found = 0;
  e.player = -1;
  GameState& g = Game_State();
  const int managers = std::min<int>(g.school.manager_count, SCHOOL_MANAGERS);
  if (managers <= 0 || DateWord_Weather(g.system.date) != WEATHER_FINE) return -1;

  // Holds the report rows marked as hurt. A row number doubles as the player's team index, so the
  // draw below goes straight into e.player.
  int hurt[REPORT_PLAYERS];
  int count = 0;
  const int players = std::min(School_PlayerCount(g.school), REPORT_PLAYERS);
  for (int i = 0; i < players; ++i) {
    if (Practice_Report().rows[i][REPORT_HURT] == 1) hurt[count++] = i;
  }
  if (count == 0) return -1;

  // The club's keenest eye decides whether the injury is noticed; the
  // first manager, who stands beside the director on the ground, is the
  // one who reports it and gives the first aid.
  int best = 0;
  // Strictly greater, so on a tie the manager with the lower index stays best.
  for (int m = 1; m < managers; ++m) {
    if (g.managers[m].abilities[kFinding] > g.managers[best].abilities[kFinding]) best = m;
  }
  static const int chance[3] = {80, 60, 45};
  const int grade = Gen_GradeOfValue(g.managers[best].abilities[kFinding], 1);
  // A lower grade is better. Rand_Range includes both ends, so grade 0 notices on 0 to 80, 81
  // draws of 101, and grades from 3 up on 0 to 30.
  if (Rand_Range(0, 100) > (grade < 3 ? chance[grade] : 30)) return -1;
  e.player = hurt[Rand_Range(0, count - 1)];
  e.manager = 0;
  e.pending = 1;
  e.injury_found = 1;
  return 0;
}

int Evt_FirstAidDays(int days, int grade) {
  static const int tenths[7] = {0, 2, 4, 6, 8, 10, 10};
  if (grade < 0 || grade > 6) grade = 6;
  // The division rounds down: 7 days at grade 2 become 7 * 4 / 10 = 2, and 2 days at grade 1
  // become 0, which the next line lifts to 1.
  const int after = grade == 0 ? 1 : days * tenths[grade] / 10;
  return after <= 0 ? 1 : after;
}

int Evt_ManagerFindsInjury(HWND owner, int manager, int player) {
  // Static because the window still reads request, cast and script after this function has
  // returned.
  static MessageRequest request;
  static MessageCast cast;
  static ScriptEntry script[5];
  GameState& g = Game_State();
  // Cleared before the index checks, so a click with an index out of range also uses the event up.
  // The two parameters are copies and survive the clearing.
  SchoolMap_ClearEvent();
  if (manager < 0 || manager >= std::min<int>(g.school.manager_count, SCHOOL_MANAGERS) || player < 0 ||
      player >= std::min(School_PlayerCount(g.school), TEAM_PLAYERS)) {
    return 1;
  }
  PlayerRecord& p = g.team[static_cast<std::size_t>(player)];
  // A player who has healed meanwhile is not given an injury of one day.
  if (p.injury_days > 0) {
    const int grade = Gen_GradeOfValue(g.managers[static_cast<std::size_t>(manager)].abilities[kFirstAid], 1);
    p.injury_days = static_cast<U8>(Evt_FirstAidDays(p.injury_days, grade));
  }

  const std::uint8_t m = CHR_MANAGER1, s = CHR_PLAYER1, k = CHR_DIRECTOR, n = CHR_NONE;
  const int L = SCRIPT_SPEAKER_LEFT, R = SCRIPT_SPEAKER_RIGHT, N = SCRIPT_SPEAKER_NARRATION;
  switch (Rand_Range(1, 3)) {
    case 1:
      script[0] = Line("あ、%s1くんがケガしちゃったみたいです！"_sj, m, k, L, 0);
      script[1] = Line("応急手当をしてやってくれ。"_sj, m, k, R);
      script[2] = Line("はい。"_sj, m, k, L);
      break;
    case 2:
      script[0] = Line("あ、大丈夫？"_sj, m, s, L, 0);
      script[1] = Line("いてて…。"_sj, m, s, R);
      script[2] = Line("ちょっと待って、今から手当するから。"_sj, m, s, L);
      break;
    default:
      script[0] = Line("ほら、無理しない。"_sj, m, s, L, 0);
      script[1] = Line("うーん…不覚…。"_sj, m, s, R);
      script[2] = Line("手当するから、ちょっと待って。"_sj, m, s, L);
      break;
  }
  script[3] = Line("%s1くんのケガが軽くなりました。"_sj, n, n, N);
  script[4] = kEnd;
  request = MessageRequest{};
  cast = MessageCast{};
  cast.index[CAST_MANAGER1] = static_cast<std::int8_t>(manager);
  cast.index[CAST_PLAYER1] = static_cast<std::int8_t>(player);
  request.owner = owner;
  request.reply_id = kFirstAidReply;  // the map holds its clock until the talk ends
  request.width = 400;
  request.script = script;
  request.cast = &cast;
  Evt_OpenScene(request);
  return 1;
}
