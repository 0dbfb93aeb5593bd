// The set-up of a match for its kind, without the window: statistics block
// and seed, the stadium, the opening scene, the sides the user directs, the
// side switch, the first plate appearance, the figures and the wind; the
// skip of the opening scene.
#include <cassert>

#include "data/record_books.h"
#include "match/atbat/atbat.h"
#include "match/field/field.h"
#include "match/flow/field_tick.h"
#include "match/flow/flow.h"
#include "match/flow/match_screen.h"

namespace {

constexpr std::uint8_t kKindTournamentMode = 6;

// The condition of a computer side's players 0 and 9 is drawn again.
void RandomCondition(MatchTeamSlot& team) {
  const unsigned c0 = static_cast<unsigned>(Rand_Range(0, 2));
  const unsigned c9 = static_cast<unsigned>(Rand_Range(0, 2));
  Player_SetCondition(team.team[0], c0);
  Player_SetCondition(team.team[9], c9);
  if (Rand_Range(0, 100) > 60) {
    Player_SetCondition(team.team[0], 0);
    Player_SetCondition(team.team[9], 0);
  }
}

// In tournament mode the registered players' condition is kept to 1..3.
void ClampRegisteredCondition(MatchTeamSlot& team) {
  for (int k = 0; k < REGISTERED_SLOTS; ++k) {
    const int player = School_RegisteredPlayer(team.school, k);
    if (player < 0 || player >= TEAM_PLAYERS) continue;
    PlayerRecord& p = team.team[static_cast<std::size_t>(player)];
    unsigned c = Player_Condition(p);
    if (c > 3) c = 3;
    if (c == 0) c = 1;
    Player_SetCondition(p, c);
  }
}

}  // namespace

std::uint8_t Match_StatBlockIndex(int kind) {
  static constexpr std::uint8_t kBlock[8] = {0, 3, 3, 1, 3, 1, 0, 2};
  return kind >= 0 && kind < 8 ? kBlock[kind] : 0;
}

std::uint32_t Match_SeedForKind(int kind, std::uint32_t clockMs, std::uint32_t internetSeed) {
  if (kind == kMatchKindInternet) return internetSeed;
  return kind == kKindTournamentMode ? clockMs : 0;
}

std::uint16_t Siai_PauseBetweenPitches(const MatchContext& m) {
  static constexpr std::uint16_t kPause[3] = {86, 43, 21};
  if (m.setup.kind == kMatchKindInternet) return 50;
  return kPause[m.settings.wait < 3 ? m.settings.wait : 2];
}

void Siai_DrawWind(MatchContext& m) {
  assert(Match_RandIsCurrent(m));
  MatchScreenState& st = m.screen;
  int d = st.windBaseDirection + Rand_Range(0, 3);
  if (d > 7) d -= 8;
  st.windDirection = static_cast<std::uint8_t>(d);
  st.windStrength = static_cast<std::uint8_t>(st.windBaseStrength + Rand_Range(0, 3));
}

void Siai_InitMatch(MatchContext& m, const MatchStart& start, const MatchTeamSlot& first, const MatchTeamSlot& second,
                    const std::uint8_t* groundMap, std::size_t groundMapSize) {
  Siai_InitMatchStart(m, start, first, second, groundMap, groundMapSize);
  Siai_InitMatchFinish(m);
}

void Siai_InitMatchStart(MatchContext& m, const MatchStart& start, const MatchTeamSlot& first,
                         const MatchTeamSlot& second, const std::uint8_t* groundMap, std::size_t groundMapSize) {
  assert(Match_RandIsCurrent(m));
  // The window's creation: match running, kind, statistics block, seed.
  m.progress.running = 1;
  m.progress.commentShown = 0;
  m.setup.kind = start.kind;
  m.setup.userBatsSecond = start.userBatsSecond;
  m.setup.round = start.tournamentMatch ? start.round : 0;
  m.setup.gameOfDay = start.tournamentMatch ? start.gameOfDay : 0;
  m.settings.speed = start.speed;
  m.settings.wait = start.wait;
  m.settings.cpuVsCpu = start.tournamentMode ? 1 : 0;
  m.settings.benchComments = start.benchComments ? 1 : 0;
  m.screen.statBlock = Match_StatBlockIndex(start.kind);
  m.screen.tournament = start.tournamentMatch ? 1 : 0;
  m.secondSchoolNames = start.secondSchoolNames ? 1 : 0;
  const std::uint32_t seed =
      start.seedGiven ? start.seed : Match_SeedForKind(start.kind, start.clockMs, start.internetSeed);
  if (start.recordLastKind) LastMatchKind = start.kind;

  // 1-3. The ground map, the reset and the stadium's tables.
  Field_SetGroundMapBytes(m, groundMap, groundMapSize);
  Siai_ResetMatchState(m, first, second);
  Field_SetStadium(m, Field_GroundMapForMatchKind(start.kind));

  // 4. The opening scene.
  m.field.play.openingSceneFlag = 1;
  Field_StartOpeningScene(m);
  m.field.tick.matchSeed = seed;

  // 5. The sides the user directs.
  m.userSide[kSideFirst] = m.userSide[kSideSecond] = 0;
  if (start.tournamentMode) {
    m.services.menu->Build(1);
    ClampRegisteredCondition(m.screen.roster[kSideFirst]);
    ClampRegisteredCondition(m.screen.roster[kSideSecond]);
    m.services.menu->EnableAllCommands(true);
  } else {
    const bool internet = start.kind == kMatchKindInternet;
    if (start.userBatsSecond == 0 || internet) m.userSide[kSideFirst] = 1;
    if (start.userBatsSecond != 0 || internet) m.userSide[kSideSecond] = 1;
    if (!internet) {
      const int computer = m.userSide[kSideFirst] == 1 ? kSideSecond : kSideFirst;
      RandomCondition(m.screen.roster[computer]);
    }
  }
}

void Siai_InitMatchFinish(MatchContext& m) {
  assert(Match_RandIsCurrent(m));
  // 10. The side switch for the top of the 1st, the uniform colours, the
  // school-name strips and the first batter's stance.
  Siai_SwitchSides(m);
  Siai_ApplyUniformColours(m, 0, 0);
  m.field.tick.fieldColoursFlag = 0;
  m.services.art->SetUp(m);

  // 11. The match's random sequence.
  Rand_Seed(static_cast<std::int32_t>(m.field.tick.matchSeed));

  // 12. The menus of the sides the user directs, then the sign menus.
  if (m.setup.kind == kMatchKindInternet) {
    m.services.menu->Build(m.setup.userBatsSecond == 0 ? 1 : 2);
  } else {
    if (m.userSide[kSideFirst] == 1) m.services.menu->Build(1);
    if (m.userSide[kSideSecond] == 1) m.services.menu->Build(2);
  }
  Siai_DisableSignMenus(m);
  if (m.setup.kind == 3) m.services.menu->EnableAllCommands(true);

  // 13. The first plate appearance; the cheering memory is cleared so that
  // the first request after the opening plays.
  Siai_FinishPlay(m);
  m.cheer = MatchContext::CheerMemory{};
  m.services.sound->StopMusic();

  // 14. The figures.
  Field_ResetActors(m);
  for (MatchActor& a : m.actors) {
    for (std::uint8_t& b : a.batterFlags) b = 255;
    a.state = 0;
  }

  // 15. The result record's preset, the at-bat engine and its side tables.
  Kekka_ResetResultRecord(m.result);
  m.outcome = MatchOutcome{};
  Siai_ResetAtBatEngine(m);
  Siai_SetupSides(m);

  // 16. The pause between pitches.
  m.flow.waitThreshold = Siai_PauseBetweenPitches(m);

  // 18. The wind of the match and of the first plate appearance.
  m.screen.windBaseDirection = static_cast<std::uint8_t>(Rand_Range(0, 7));
  m.screen.windBaseStrength = static_cast<std::uint8_t>(Rand_Range(0, 4));
  Siai_DrawWind(m);
}

void Siai_SkipOpening(MatchContext& m) {
  if (m.setup.kind == kMatchKindInternet || m.field.tick.openingStage == 0) return;
  Field_EndOpeningScene(m);
}
