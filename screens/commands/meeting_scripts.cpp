/*
 * Builds message-window scripts by copying lines from generated conversation tables into a
 * caller's MeetingScript. Each builder runs the same path: Start empties the script and binds its
 * text buffers, Append or AppendBlock adds lines, and Finish closes it with a zeroed entry and
 * returns the line count. Player scenes are found by a text key made from topic and part, manager
 * scenes by enum index. No state is kept between calls, so a script can be rebuilt in place at
 * will.
 */
#include "screens/commands/meeting_scripts.h"

#include <cstdio>
#include <cstring>

#include "data/skill_names.h"
#include "platform/cp932.h"
#include "screens/commands/lines/meeting_lecture.tsv.h"
#include "screens/commands/lines/meeting_manager.tsv.h"
#include "screens/commands/lines/meeting_player.tsv.h"

const char* const kMeetingScold = "こら！　そこ、寝るな！";
const char* const kMeetingApology = "ハッ！？　す、すいません！";

namespace meeting_scripts {
namespace {

constexpr std::uint8_t kPlayerCharacter = 2;
constexpr std::uint8_t kDirectorCharacter = 7;
constexpr std::uint8_t kStern = 12;
constexpr std::uint8_t kTroubled = 15;

// Indexed directly by MeetingManagerScene, so the order here must follow the enum.
const ConvBlockList* const kManagerLines[MEETING_MANAGER_SCENES] = {
    &convlines::kMeetingManagerLessonSkill,    &convlines::kMeetingManagerLessonTrait,
    &convlines::kMeetingManagerReportInjury,   &convlines::kMeetingManagerReportFatigue,
    &convlines::kMeetingManagerReportSpirits,  &convlines::kMeetingManagerReportSkipping,
    &convlines::kMeetingManagerReportExperience, &convlines::kMeetingManagerSmallTalkLine,
};

void Start(MeetingScript& s) {
  s.count = 0;
  Conv_BindTextBuffers(s.entries, s.texts);
}

// Lines beyond CONV_MAX_LINES are dropped silently, which leaves the last element of entries free
// for Finish.
void Append(MeetingScript& s, const ConvLine& line) {
  if (s.count >= CONV_MAX_LINES) return;
  Conv_CopyLine(&s.entries[s.count++], &line);
}

// Takes block 0 only, since a player part is one fixed scene. A null list adds nothing, so a topic
// may lack a part.
void AppendBlock(MeetingScript& s, const ConvBlockList* list) {
  if (!list) return;
  const ConvBlock& b = Conv_Block(*list, 0);
  for (int i = 0; i < b.count; ++i) Append(s, b.lines[i]);
}

int Finish(MeetingScript& s) {
  std::memset(&s.entries[s.count], 0, sizeof(ScriptEntry));
  return s.count;
}

}  // namespace
}  // namespace meeting_scripts

// Linear search on both keys: topic 5 with part "a2_good" looks for scene "t05" and variant
// "a2_good".
const ConvBlockList* Meeting_PlayerLines(int topic, const char* part) {
  char scene[8];
  std::snprintf(scene, sizeof scene, "t%02d", topic);
  for (const ConvIndexEntry& e : convlines::kMeetingPlayerIndex) {
    if (std::strcmp(e.scene, scene) == 0 && std::strcmp(e.variant, part) == 0) return e.list;
  }
  return nullptr;
}

const ConvBlockList& Meeting_ManagerLines(MeetingManagerScene scene) { return *meeting_scripts::kManagerLines[scene]; }

int Meeting_BuildTopicScript(int topic, MeetingScript& script) {
  meeting_scripts::Start(script);
  // The range check comes before kMeetingTopics is indexed; a topic outside it gives an empty
  // script and 0.
  if (topic >= 0 && topic < MEETING_TOPICS) {
    if (kMeetingTopics[topic].opening) meeting_scripts::AppendBlock(script, Meeting_PlayerLines(topic, "opening"));
    meeting_scripts::AppendBlock(script, Meeting_PlayerLines(topic, "topic"));
    meeting_scripts::AppendBlock(script, Meeting_PlayerLines(topic, "question"));
  }
  return meeting_scripts::Finish(script);
}

int Meeting_BuildAnswerScript(int topic, int answer, MeetingResult result, MeetingScript& script) {
  meeting_scripts::Start(script);
  if (Meeting_AnswerLines(topic, answer, result) > 0) {
    char part[16];
    // Answer 2 with a bad result gives "a2_bad", the variant name used in the index.
    std::snprintf(part, sizeof part, "a%d_%s", answer, result == MEETING_GOOD ? "good" : "bad");
    meeting_scripts::AppendBlock(script, Meeting_PlayerLines(topic, part));
  }
  return meeting_scripts::Finish(script);
}

int Meeting_BuildManagerScript(MeetingManagerScene scene, int line, const char* family_name, int skill,
                               MeetingScript& script) {
  meeting_scripts::Start(script);
  const ConvBlockList& list = Meeting_ManagerLines(scene);
  // A line number outside the scene falls back to its first line.
  if (line < 0 || line >= list.count) line = 0;
  // Works on a copy, so filling the fields leaves the shared table with its placeholders.
  ConvLine l = Conv_Block(list, line).lines[0];
  Conv_FillField(l.text, sizeof l.text, "player", family_name ? family_name : "");
  const char* name = Skill_Name(skill);
  Conv_FillField(l.text, sizeof l.text, "skill", name ? name : "");
  meeting_scripts::Append(script, l);
  return meeting_scripts::Finish(script);
}

int Meeting_BuildLectureScript(const MeetingLecture& lecture, MeetingScript& script) {
  meeting_scripts::Start(script);
  const int talk = lecture.lecture >= 0 && lecture.lecture < MEETING_LECTURES ? lecture.lecture : 0;
  meeting_scripts::Append(script, Conv_Block(convlines::kMeetingLectureLectureTalk, talk).lines[0]);
  if (lecture.player >= 0) {
    const int reaction =
        lecture.reaction >= 0 && lecture.reaction < MEETING_REACTIONS ? lecture.reaction : 0;
    meeting_scripts::Append(script, Conv_Block(convlines::kMeetingLectureReactionPlayer, reaction).lines[0]);
    if (reaction == MEETING_REACTION_ASLEEP) {
      ConvLine scold{};
      std::snprintf(scold.text, sizeof scold.text, "%s", Sj(kMeetingScold));
      scold.left = meeting_scripts::kPlayerCharacter;
      scold.right = meeting_scripts::kDirectorCharacter;
      scold.left_face = 0xFF;
      scold.right_face = meeting_scripts::kStern;
      scold.speaker = 1;
      scold.choices = 0xFF;
      scold.background = 0xFF;
      meeting_scripts::Append(script, scold);
      // The apology keeps the scold's seats and background; only the text, the faces and the
      // speaking side change, from right (1) to left (0).
      ConvLine sorry = scold;
      std::snprintf(sorry.text, sizeof sorry.text, "%s", Sj(kMeetingApology));
      sorry.left_face = meeting_scripts::kTroubled;
      sorry.right_face = 0xFF;
      sorry.speaker = 0;
      meeting_scripts::Append(script, sorry);
    }
  }
  return meeting_scripts::Finish(script);
}

void Meeting_FamilyName(const PlayerRecord& p, char* out) {
  // The record's name may use all 8 bytes without a terminator, hence the ninth byte in out.
  std::memcpy(out, p.family_name, 8);
  out[8] = 0;
}
