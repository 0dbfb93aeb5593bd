// The hospital's rules, without windows: who is listed, the doctor, the
// diagnosis and its scene, the scene's script from the conversation lines,
// the stay in hospital and the commit of the working copy.
#pragma once

#include <cstddef>

#include "data/records.h"
#include "screens/commands/conv.h"
#include "season/message.h"

enum HospitalScene : int {
  HOSPITAL_SERIOUS = 0,  // a chronic injury: hospital is advised (a choice)
  HOSPITAL_INJURY,       // two or more injury days (a choice)
  HOSPITAL_MINOR,        // one injury day
  HOSPITAL_VERY_TIRED,   // fatigue, or stamina below 20 %
  HOSPITAL_TIRED,        // stamina 20 % to 39 %
  HOSPITAL_HEALTHY,
  HOSPITAL_ADMITTED,  // after "はい"
  HOSPITAL_REST,      // after "いいえ"
  HOSPITAL_SCENE_COUNT
};

enum HospitalDoctor : int { HOSPITAL_DOCTOR = 0, HOSPITAL_WOMAN_DOCTOR = 1 };

constexpr int HOSPITAL_DOCTOR_CHARACTER = 15;        // "ドクター"
constexpr int HOSPITAL_WOMAN_DOCTOR_CHARACTER = 14;  // her plate reads "ナース"
constexpr int HOSPITAL_PLAYER_CHARACTER = 2;         // the player, %s1
constexpr int HOSPITAL_HEALTHY_LINES = 3;            // per doctor

// The player's answer in the two scenes that offer hospital.
extern const char* const kHospitalChoiceText;  // UTF-8

// A player of the working copy the list shows: not absent, not in hospital,
// not barred (+1116 bit 9).
bool Hospital_Listed(const PlayerRecord& p);
// Current stamina x 100 / maximum (integer division); a maximum of 0 gives 0.
int Hospital_StaminaRatio(const PlayerRecord& p);
// The first diagnosis that applies.
HospitalScene Hospital_Diagnose(const PlayerRecord& p);
// 190 for the scenes that end in a choice, else 200.
int Hospital_SceneReply(HospitalScene scene);
// One draw: the woman doctor when Rand_Range(0, 100) < 20.
HospitalDoctor Hospital_DrawDoctor();
// The doctor's mood (portrait backdrop) in a scene, as the lines hold it.
int Hospital_DoctorFace(HospitalScene scene, HospitalDoctor doctor);
// The doctor's lines of a scene.
const ConvBlockList& Hospital_SceneLines(HospitalScene scene, HospitalDoctor doctor);
// The days a scene names: the injury days, or half of them once admitted.
int Hospital_SceneDays(HospitalScene scene, const PlayerRecord& p);

// Builds the scene's script into entries (at least 3) over texts: the
// doctor's line (healthy: line `healthy` 0..2) with {days} filled, and in
// the choice scenes the player's answer. Returns the number of lines.
int Hospital_BuildScript(HospitalScene scene, HospitalDoctor doctor, int healthy, const PlayerRecord& p,
                         ScriptEntry* entries, char (*texts)[CONV_TEXT_SIZE]);

// "はい": the stay of half the injury days (+88 = 1 | days << 1) and no
// injury days left.
void Hospital_Admit(PlayerRecord& p);

// The commit: a hospitalised patient (copy index `patient`) leaves every
// registered slot of the school and loses his uniform number (the captain
// bit stays); then only the bytes the screen changed in the working copy
// (copy against original, both of `count` records) are written into the
// real records, so what other screens or the day changed meanwhile stays.
void Hospital_Commit(const PlayerRecord* original, PlayerRecord* copy, PlayerRecord* real, int count,
                     SchoolRecord& school, int patient);

// Writes the bytes in which copy differs from original into real.
void Hospital_MergeChanges(const PlayerRecord& original, const PlayerRecord& copy, PlayerRecord& real);
