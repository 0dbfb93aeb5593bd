/*
 * Works out an examination from a player record: a diagnosis picks the scene, and scene and doctor
 * together pick the lines, the face and the reply code from which the script is built. Nothing is
 * kept between calls, so the caller holds on to the doctor and passes him to every later scene. An
 * admission changes just the record it is given; the commit then carries the working copy's
 * changes over to the real records.
 */
#include "screens/commands/hospital_rules.h"

#include <cstdio>
#include <cstring>

#include "media/random.h"
#include "platform/cp932.h"
#include "screens/commands/lines/hospital.tsv.h"

const char* const kHospitalChoiceText = "■はい、お願いします\n■いいえ、大丈夫。がんばります！";

namespace {

// Byte offsets into PlayerRecord. The hospital byte holds the in-hospital flag in bit 0 and the
// days above it; the fatigue value starts at bit 2 of its byte.
constexpr std::size_t kHospitalByte = 88;
constexpr std::size_t kFatigueByte = 89;
constexpr std::size_t kStaminaMax = 93;
constexpr std::size_t kStaminaNow = 95;
constexpr std::size_t kBarredWord = 1116;

// Indexed by doctor, then scene, without a bounds check, so both orders must follow the enums.
const ConvBlockList* const kLines[2][HOSPITAL_SCENE_COUNT] = {
    {&convlines::kHospitalSeriousDoctor, &convlines::kHospitalInjuryDoctor, &convlines::kHospitalMinorDoctor,
     &convlines::kHospitalVeryTiredDoctor, &convlines::kHospitalTiredDoctor, &convlines::kHospitalHealthyDoctor,
     &convlines::kHospitalAdmittedDoctor, &convlines::kHospitalRestDoctor},
    {&convlines::kHospitalSeriousWoman, &convlines::kHospitalInjuryWoman, &convlines::kHospitalMinorWoman,
     &convlines::kHospitalVeryTiredWoman, &convlines::kHospitalTiredWoman, &convlines::kHospitalHealthyWoman,
     &convlines::kHospitalAdmittedWoman, &convlines::kHospitalRestWoman},
};

// The doctors' faces per scene: doctor, woman doctor.
constexpr int kFaces[HOSPITAL_SCENE_COUNT][2] = {{4, 4},   {14, 14}, {14, 14}, {16, 16},
                                                 {15, 15}, {13, 0},  {14, 14}, {15, 15}};

// Full-width decimal digits of n (0..255) into out (at least 8 bytes).
void FullWidthNumber(int n, char* out) {
  // 12 becomes 82 50 82 51. Three digits take six bytes and the terminator, which fits the 8 the
  // caller provides.
  char digits[8];
  std::snprintf(digits, sizeof digits, "%d", n);
  std::size_t o = 0;
  for (const char* d = digits; *d; ++d) {
    out[o++] = static_cast<char>(0x82);
    out[o++] = static_cast<char>(0x4F + (*d - '0'));  // "０" is 82 4F
  }
  out[o] = 0;
}

}  // namespace

bool Hospital_Listed(const PlayerRecord& p) {
  return Player_Absent(p) == 0 && Player_InHospital(p) == 0 && (Rec_U16(p, kBarredWord) & 0x200) == 0;
}

// 59 of 150 gives 39, the fraction dropped. The 0 for an empty maximum counts as below 20 in
// Hospital_Diagnose.
int Hospital_StaminaRatio(const PlayerRecord& p) {
  const int max = Rec_U16(p, kStaminaMax);
  return max == 0 ? 0 : Rec_U16(p, kStaminaNow) * 100 / max;
}

// The order is the priority: an injury hides any tiredness. The shift drops two low bits, so a
// fatigue byte of 3 counts as none and 4 as tired out.
HospitalScene Hospital_Diagnose(const PlayerRecord& p) {
  const int fatigue = Rec_U8(p, kFatigueByte) >> 2;
  const int ratio = Hospital_StaminaRatio(p);
  if (Player_InjurySeverity(p) != 0) return HOSPITAL_SERIOUS;
  if (p.injury_days >= 2) return HOSPITAL_INJURY;
  if (p.injury_days == 1) return HOSPITAL_MINOR;
  if (fatigue >= 1 || ratio < 20) return HOSPITAL_VERY_TIRED;
  if (ratio < 40) return HOSPITAL_TIRED;
  return HOSPITAL_HEALTHY;
}

// Hospital_BuildScript also tests for 190 to decide whether to add the answer, so the two must
// change together.
int Hospital_SceneReply(HospitalScene scene) {
  return scene == HOSPITAL_SERIOUS || scene == HOSPITAL_INJURY ? 190 : 200;
}

HospitalDoctor Hospital_DrawDoctor() { return Rand_Range(0, 100) < 20 ? HOSPITAL_WOMAN_DOCTOR : HOSPITAL_DOCTOR; }

// This table is indexed scene first, the lines table doctor first.
int Hospital_DoctorFace(HospitalScene scene, HospitalDoctor doctor) { return kFaces[scene][doctor]; }

const ConvBlockList& Hospital_SceneLines(HospitalScene scene, HospitalDoctor doctor) { return *kLines[doctor][scene]; }

// Hospital_Admit clears injury_days, so an admitted player's days come from the hospital byte: 7
// shifted right gives 3.
int Hospital_SceneDays(HospitalScene scene, const PlayerRecord& p) {
  return scene == HOSPITAL_ADMITTED ? (Rec_U8(p, kHospitalByte) >> 1) : p.injury_days;
}

int Hospital_BuildScript(HospitalScene scene, HospitalDoctor doctor, int healthy, const PlayerRecord& p,
                         ScriptEntry* entries, char (*texts)[CONV_TEXT_SIZE]) {
  const ConvBlockList& list = Hospital_SceneLines(scene, doctor);
  // The healthy scene alone uses the caller's choice of line; the others take their first block.
  const ConvBlock& block = Conv_Block(list, scene == HOSPITAL_HEALTHY ? healthy : 0);
  ConvLine lines[2] = {block.lines[0], {}};
  char days[8];
  FullWidthNumber(Hospital_SceneDays(scene, p), days);
  Conv_FillField(lines[0].text, sizeof lines[0].text, "days", days);
  int count = 1;
  if (Hospital_SceneReply(scene) == 190) {
    ConvLine& answer = lines[count++];
    const char* text = Sj(kHospitalChoiceText);
    // The copy stops one byte short; the terminator comes from the zero-initialised line.
    std::strncpy(answer.text, text, sizeof answer.text - 1);
    answer.left = lines[0].left;
    answer.right = HOSPITAL_PLAYER_CHARACTER;
    answer.left_face = 0xFF;
    answer.right_face = 0xFF;
    answer.speaker = 1;
    // Matches the two "■" lines of the answer text.
    answer.choices = 2;
    answer.background = 0xFF;
  }
  Conv_BindTextBuffers(entries, texts);
  for (int i = 0; i < count; ++i) Conv_CopyLine(&entries[i], &lines[i]);
  // The entry after the last line is cleared, so a choice scene fills two entries and needs a
  // third.
  std::memset(&entries[count], 0, sizeof(ScriptEntry));
  return count;
}

void Hospital_Admit(PlayerRecord& p) {
  // Read before injury_days is cleared. Seven injury days give 3, stored as 1 | 3 << 1 = 7.
  const int days = p.injury_days / 2;
  Rec_SetU8(p, kHospitalByte, static_cast<U8>(1 | (days << 1)));
  p.injury_days = 0;
}

void Hospital_MergeChanges(const PlayerRecord& original, const PlayerRecord& copy, PlayerRecord& real) {
  const auto* o = reinterpret_cast<const unsigned char*>(&original);
  const auto* c = reinterpret_cast<const unsigned char*>(&copy);
  auto* r = reinterpret_cast<unsigned char*>(&real);
  for (std::size_t i = 0; i < sizeof(PlayerRecord); ++i) {
    if (c[i] != o[i]) r[i] = c[i];
  }
}

void Hospital_Commit(const PlayerRecord* original, PlayerRecord* copy, PlayerRecord* real, int count,
                     SchoolRecord& school, int patient) {
  // The uniform number is cleared in the copy and reaches the real record through the merge below,
  // so this must come first. The school's slots are changed directly. Without a hospitalised
  // patient the merge still runs.
  if (patient >= 0 && patient < count && Player_InHospital(copy[patient])) {
    PlayerRecord& p = copy[patient];
    for (U8& slot : school.registered) {
      if (slot == p.index) slot = 63;
    }
    Player_SetUniformNumber(p, 0);
  }
  for (int i = 0; i < count; ++i) Hospital_MergeChanges(original[i], copy[i], real[i]);
}
