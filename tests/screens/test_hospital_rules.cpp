// The hospital's rules and the command screens' table, without windows:
// the diagnosis and its scene, the doctor's draw, the scripts built from
// the conversation lines, the stay, the commit that keeps what other
// screens changed meanwhile, and when a command screen explains itself.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "data/game_state.h"
#include "media/random.h"
#include "platform/cp932.h"
#include "screens/commands/command_screen.h"
#include "screens/commands/hospital_rules.h"
#include "season/events/evening.h"
#include "tests/season/recording_services.h"

namespace {

// Builds a player with stamina 100 of 100 and every other byte zero, so he starts with no chronic
// injury, no injury days and no fatigue. The tests change just the fields they are about.
PlayerRecord Fit() {
  PlayerRecord p{};
  Rec_SetU16(p, 93, 100);  // stamina maximum
  Rec_SetU16(p, 95, 100);  // current
  return p;
}

// Game text is CP932 while the literals here are UTF-8, so it must be converted before any search
// or comparison.
std::string Utf8(const char* cp932) { return cp932::ToUtf8(cp932); }

// The rows run from the strongest cause to the weakest. The second and fifth also carry weaker
// causes, which must lose: 1 injury day still gives HOSPITAL_MINOR although fatigue is set and
// stamina is 10 of 100. The stamina rows pin both sides of each limit: 19 is very tired, 20 and 39
// are tired, 40 is healthy.
TEST(HospitalRules, TheDiagnosisTakesTheFirstThatApplies) {
  struct Case {
    const char* name;
    int chronic, injury, fatigue, stamina, maximum;
    HospitalScene scene;
    int reply;
  } cases[] = {
      {"chronic, no injury days", 1, 0, 0, 100, 100, HOSPITAL_SERIOUS, 190},
      {"chronic beats injury", 3, 7, 1, 10, 100, HOSPITAL_SERIOUS, 190},
      {"7 injury days", 0, 7, 0, 100, 100, HOSPITAL_INJURY, 190},
      {"2 injury days", 0, 2, 0, 100, 100, HOSPITAL_INJURY, 190},
      {"1 injury day", 0, 1, 1, 10, 100, HOSPITAL_MINOR, 200},
      {"fatigue", 0, 0, 1, 100, 100, HOSPITAL_VERY_TIRED, 200},
      {"stamina 19 of 100", 0, 0, 0, 19, 100, HOSPITAL_VERY_TIRED, 200},
      {"stamina 20 of 100", 0, 0, 0, 20, 100, HOSPITAL_TIRED, 200},
      {"stamina 39 of 100", 0, 0, 0, 39, 100, HOSPITAL_TIRED, 200},
      {"stamina 40 of 100", 0, 0, 0, 40, 100, HOSPITAL_HEALTHY, 200},
      {"maximum 0 counts as ratio 0", 0, 0, 0, 50, 0, HOSPITAL_VERY_TIRED, 200},
  };
  for (const Case& c : cases) {
    PlayerRecord p = Fit();
    Player_SetInjurySeverity(p, static_cast<unsigned>(c.chronic));
    p.injury_days = static_cast<U8>(c.injury);
    // Fatigue is bit 2 of byte 89, so a 1 in the row becomes 4. The OR keeps the byte's other
    // bits.
    Rec_SetU8(p, 89, static_cast<U8>(Rec_U8(p, 89) | (c.fatigue << 2)));
    Rec_SetU16(p, 95, static_cast<U16>(c.stamina));
    // The last row sets 50 of 0, which has no ratio; the diagnosis must take it as 0 and not
    // divide by it.
    Rec_SetU16(p, 93, static_cast<U16>(c.maximum));
    EXPECT_EQ(Hospital_Diagnose(p), c.scene) << c.name;
    EXPECT_EQ(Hospital_SceneReply(Hospital_Diagnose(p)), c.reply) << c.name;
  }
}

TEST(HospitalRules, SeedZeroDrawsThirtyEightAndTheDoctor) {
  Rand_Seed(0);
  EXPECT_EQ(Rand_Range(0, 100), 38);
  // The call above has moved the generator on, so it is seeded again to let the doctor's draw
  // start from the same point.
  Rand_Seed(0);
  EXPECT_EQ(Hospital_DrawDoctor(), HOSPITAL_DOCTOR);
  // Twenty of the 101 outcomes bring the woman doctor.
  int women = 0;
  Rand_Seed(5);
  // 10100 draws are 100 for each of the 101 outcomes, so about 20 x 100 = 2000 should bring her.
  // The limits leave 300 on either side, and the fixed seed gives the same count on each run.
  for (int i = 0; i < 10100; ++i) women += Hospital_DrawDoctor() == HOSPITAL_WOMAN_DOCTOR;
  EXPECT_GT(women, 1700);
  EXPECT_LT(women, 2300);
}

TEST(HospitalRules, SevenInjuryDaysAreNamedAndAcceptingStaysThree) {
  PlayerRecord p = Fit();
  p.index = 12;
  p.injury_days = 7;
  // One entry more than there can be lines, which leaves room for the zero entry that ends the
  // script.
  ScriptEntry entries[CONV_MAX_LINES + 1];
  char texts[CONV_MAX_LINES][CONV_TEXT_SIZE];
  // The count covers the doctor's line and the player's reply. The checks below index both
  // entries, so a wrong count must stop the test here.
  ASSERT_EQ(Hospital_BuildScript(HOSPITAL_INJURY, HOSPITAL_DOCTOR, 0, p, entries, texts), 2);
  EXPECT_NE(Utf8(entries[0].text).find("全治７日"), std::string::npos) << Utf8(entries[0].text);
  EXPECT_EQ(Utf8(entries[1].text), "■はい、お願いします\n■いいえ、大丈夫。がんばります！");
  EXPECT_EQ(static_cast<int>(entries[1].speaker), 1);
  EXPECT_EQ(static_cast<int>(entries[1].choices), 2);
  EXPECT_EQ(static_cast<int>(entries[1].right), HOSPITAL_PLAYER_CHARACTER);
  EXPECT_EQ(static_cast<int>(entries[0].right), HOSPITAL_PLAYER_CHARACTER);
  EXPECT_EQ(static_cast<int>(entries[0].right_backdrop), 14);
  // The entry after the last must be zero as a whole: memcmp compares all its bytes, not just the
  // fields that a line uses.
  const ScriptEntry zero{};
  EXPECT_EQ(std::memcmp(&entries[2], &zero, sizeof zero), 0);

  Hospital_Admit(p);
  // Bit 0 means in hospital and the days stand above it: 3 * 2 + 1 = 7. Admission trades the 7
  // injury days for this stay, so injury_days drops to 0.
  EXPECT_EQ(Rec_U8(p, 88), 7);  // in hospital, 3 days
  EXPECT_EQ(p.injury_days, 0);
  // The script is built from the player as he is after admission, so its text names the 3 days of
  // the stay and no longer the 7 of the injury. No reply follows, hence one entry.
  ASSERT_EQ(Hospital_BuildScript(HOSPITAL_ADMITTED, HOSPITAL_WOMAN_DOCTOR, 0, p, entries, texts), 1);
  EXPECT_NE(Utf8(entries[0].text).find("３日"), std::string::npos) << Utf8(entries[0].text);
}

// Every scene of both doctors: one line (three for healthy) by the doctor
// on the left, with the face the scene gives, in the examination room.
TEST(HospitalRules, TheLinesCarryEachScenesFacesAndTheWomanDoctorIsNeverCalledADoctor) {
  for (int d = 0; d < 2; ++d) {
    const auto doctor = static_cast<HospitalDoctor>(d);
    for (int sc = 0; sc < HOSPITAL_SCENE_COUNT; ++sc) {
      const auto scene = static_cast<HospitalScene>(sc);
      const ConvBlockList& list = Hospital_SceneLines(scene, doctor);
      // A wrong count ends the test before the loop below reads blocks by index.
      ASSERT_EQ(list.count, scene == HOSPITAL_HEALTHY ? 3 : 1) << sc;
      for (int b = 0; b < list.count; ++b) {
        const ConvBlock& block = Conv_Block(list, b);
        ASSERT_EQ(block.count, 1);
        const ConvLine& line = block.lines[0];
        EXPECT_EQ(line.left, d == 0 ? 15 : 14) << sc;
        EXPECT_EQ(line.left_face, Hospital_DoctorFace(scene, doctor)) << sc << " " << d;
        EXPECT_EQ(line.speaker, 0);
        EXPECT_EQ(line.background, 9);
        const std::string text = Utf8(line.text);
        // The word check applies to the woman doctor's lines alone. Any new wording for her has to
        // avoid all five words, whichever scene it belongs to.
        if (d == 1) {
          for (const char* word : {"医者", "医師", "ドクター", "女医", "先生"}) {
            EXPECT_EQ(text.find(word), std::string::npos) << text;
          }
        }
      }
    }
  }
  // The faces of the scenes: serious 4, injury and minor 14, very tired 16,
  // tired 15, healthy 13 / 0, admitted 14, rest 15.
  const int faces[HOSPITAL_SCENE_COUNT][2] = {{4, 4},   {14, 14}, {14, 14}, {16, 16},
                                              {15, 15}, {13, 0},  {14, 14}, {15, 15}};
  // The loop above only shows that the lines agree with Hospital_DoctorFace; this one holds the
  // function to fixed numbers, so a mistake made in both places is still caught. Healthy is the
  // one scene where the two doctors differ.
  for (int sc = 0; sc < HOSPITAL_SCENE_COUNT; ++sc) {
    for (int d = 0; d < 2; ++d) {
      EXPECT_EQ(Hospital_DoctorFace(static_cast<HospitalScene>(sc), static_cast<HospitalDoctor>(d)), faces[sc][d]);
    }
  }
}

TEST(HospitalRules, ListedPlayers) {
  PlayerRecord p = Fit();
  EXPECT_TRUE(Hospital_Listed(p));
  // Each copy gets a single flag, so every one of the three must be enough by itself to keep a
  // player off the list.
  PlayerRecord absent = p;
  Player_SetAbsent(absent, 1);
  PlayerRecord inside = p;
  Player_SetInHospital(inside, 1);
  PlayerRecord barred = p;
  Player_SetAbsent2(barred, 1);
  EXPECT_FALSE(Hospital_Listed(absent));
  EXPECT_FALSE(Hospital_Listed(inside));
  EXPECT_FALSE(Hospital_Listed(barred));
}

// Sets up the three sets of records a commit works with: real_ stands for the game's own,
// original_ for their state when the screen opened, and copy_ for what the screen edits. All three
// start equal, so any difference comes from the test.
class HospitalCommit : public ::testing::Test {
 protected:
  void SetUp() override {
    Game_Reset();
    for (int i = 0; i < TEAM_PLAYERS; ++i) {
      real_[i] = Fit();
      real_[i].index = static_cast<U8>(i);
    }
    // 63 marks an empty slot; the commit writes the same value where the admitted player stood.
    std::memset(school_.registered, 63, sizeof school_.registered);
    school_.registered[0] = 5;
    school_.registered[3] = 5;  // twice, as a damaged record may hold him
    school_.registered[4] = 6;
    Player_SetUniformNumber(real_[5], 4);
    Player_SetCaptain(real_[5], 1);
    real_[5].injury_days = 7;
    // The copies are taken last. A field set in real_ after this point would count as a change
    // made elsewhere.
    std::memcpy(static_cast<void*>(original_), real_, sizeof real_);
    std::memcpy(static_cast<void*>(copy_), real_, sizeof real_);
  }
  PlayerRecord real_[TEAM_PLAYERS];
  PlayerRecord original_[TEAM_PLAYERS];
  PlayerRecord copy_[TEAM_PLAYERS];
  SchoolRecord school_{};
};

// The number and the slots are cleared by the commit itself, as the test only admits player 5 in
// copy_. Both slots that hold 5 must be emptied, while slot 4 with player 6 stays.
TEST_F(HospitalCommit, TheAdmittedLeavesTheRegisteredSlotsAndHisNumberButStaysCaptain) {
  Hospital_Admit(copy_[5]);
  Hospital_Commit(original_, copy_, real_, TEAM_PLAYERS, school_, 5);
  EXPECT_EQ(school_.registered[0], 63);
  EXPECT_EQ(school_.registered[3], 63);
  EXPECT_EQ(school_.registered[4], 6);
  EXPECT_EQ(Player_UniformNumber(real_[5]), 0u);
  EXPECT_EQ(Player_Captain(real_[5]), 1u);
  EXPECT_EQ(Rec_U8(real_[5], 88), 7);
  EXPECT_EQ(real_[5].injury_days, 0);
}

TEST_F(HospitalCommit, WhatChangedElsewhereWhileTheScreenWasOpenSurvives) {
  // While the screen is open another screen (or the day) changes another
  // player and another field of the patient.
  real_[9].motivation = 200;
  // Only real_ gets the 321; original_ and copy_ still hold 0. A commit that copied the patient's
  // whole record would put the 0 back.
  real_[5].experience = 321;
  Hospital_Admit(copy_[5]);
  Hospital_Commit(original_, copy_, real_, TEAM_PLAYERS, school_, 5);
  EXPECT_EQ(real_[9].motivation, 200);
  EXPECT_EQ(real_[5].experience, 321);
  EXPECT_EQ(Rec_U8(real_[5], 88), 7);
  // Declining changes nothing.
  SetUp();
  real_[9].motivation = 1;
  // After the second SetUp, copy_ equals original_, so there is no admission to carry over, and
  // number 4 and slot 0 must stay.
  Hospital_Commit(original_, copy_, real_, TEAM_PLAYERS, school_, 5);
  EXPECT_EQ(real_[9].motivation, 1);
  EXPECT_EQ(Player_UniformNumber(real_[5]), 4u);
  EXPECT_EQ(school_.registered[0], 5);
}

// Works on the global game state, where the evening step finds its players. A chronic injury
// without injury days gives a stay of 0 days, so byte 88 is just the hospital bit, 1, and the next
// evening has to clear it.
TEST_F(HospitalCommit, AChronicPlayerAdmittedForNoDaysLeavesTheNextEvening) {
  GameState& g = Game_State();
  g.school.first_years = 10;
  System_SetPlayMode(g.system, PLAY_MODE_SEASON_DAY);
  PlayerRecord& p = g.team[5];
  p = Fit();
  Player_SetInjurySeverity(p, 2);
  ASSERT_EQ(Hospital_Diagnose(p), HOSPITAL_SERIOUS);
  Hospital_Admit(p);
  EXPECT_EQ(Rec_U8(p, 88), 1);  // in hospital, no days
  seasontest::RecordingServices shell;
  // The step's cursors outlive a call. They are reset here so that the run starts at the
  // beginning, and again at the end so that no later test starts midway.
  Evt_ResetEveningCursors();
  EXPECT_EQ(Evt_RunRecoveryStep(nullptr, 1), 1);
  EXPECT_EQ(Rec_U8(p, 88), 0);
  EXPECT_EQ(Player_InHospital(p), 0u);
  Evt_ResetEveningCursors();
}

TEST(CommandScreens, TheTableAndTheFirstExplanation) {
  // The lines below read through the result, so a failed lookup must end the test here. An id that
  // is not in the table gives null, as 1000 shows.
  ASSERT_NE(CommandScreen_Find(1170), nullptr);
  EXPECT_EQ(CommandScreen_Find(1170)->explanation, 32);
  EXPECT_EQ(CommandScreen_Find(1170)->frame_id, 59);
  EXPECT_EQ(CommandScreen_Find(1190)->width, 642);
  EXPECT_FALSE(CommandScreen_Find(1190)->refresh_on_close);
  EXPECT_FALSE(CommandScreen_Find(1160)->refresh_on_close);
  EXPECT_EQ(CommandScreen_Find(1020)->day_use, COMMAND_DAY_NEVER);
  EXPECT_EQ(CommandScreen_Find(1030)->day_use, COMMAND_DAY_NEVER);
  EXPECT_EQ(CommandScreen_Find(1140)->day_use, COMMAND_DAY_SCENE_END);
  EXPECT_FALSE(CommandScreen_Find(1110)->locks_menu);
  EXPECT_EQ(CommandScreen_Find(1000), nullptr);
  // The sum of the twelve frame ids, 770, does not depend on the order of the rows, but changes
  // when a row is added, dropped or given another id.
  int ids = 0;
  for (const CommandScreenSpec& s : kCommandScreens) ids += s.frame_id;
  EXPECT_EQ(ids, 61 + 57 + 55 + 53 + 75 + 81 + 79 + 59 + 77 + 73 + 51 + 49);

  // The byte of explanation 13 is 33146.
  EXPECT_EQ(CommandScreen_ExplanationByte(13), 33146u);
  // An explanation is due while its own byte is 0. Setting the byte of 13 must leave 32 due, and
  // turning the balloons off must silence 32 although its byte is still 0.
  SystemRecord system{};
  EXPECT_TRUE(CommandScreen_ExplanationDue(system, 13));
  Rec_SetU8(system, 33146, 1);
  EXPECT_FALSE(CommandScreen_ExplanationDue(system, 13));
  EXPECT_TRUE(CommandScreen_ExplanationDue(system, 32));
  System_SetBalloonsOff(system, 1);
  EXPECT_FALSE(CommandScreen_ExplanationDue(system, 32));
}

}  // namespace
