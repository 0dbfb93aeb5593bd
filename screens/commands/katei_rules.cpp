/*
 * Works out a home visit to a player with the skipping flag: who can be sent, the odds, what it
 * changes in the records, and the dialogue as message scripts. Records are changed in place at
 * fixed byte offsets, and nothing is kept between calls. A caller takes a chance and a lift from
 * one of the pairs below and hands both to Katei_TryVisit; the director's visit needs no roll. The
 * outcome then goes to a draw function, whose line numbers a build function turns into a script.
 * The same outcome must reach both, because it selects the ranges drawn from and the tables read.
 */
#include "screens/commands/katei_rules.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "media/random.h"
#include "platform/cp932.h"
#include "screens/commands/lines/katei.tsv.h"

const char* const kKateiFirstLineTail = "くんの家庭訪問に行くんですね。";
const char* const kKateiDirectorPause = "そうだな…。";
const char* const kKateiChoiceDirector = "■私が行こう。";
const char* const kKateiChoiceManager = "■マネージャーに任せよう。";
const char* const kKateiChoiceCaptain = "■キャプテンに任せよう。";
const char* const kKateiDirectorDeparture = "それじゃ、お願いします。";
const char* const kKateiVisitorDeparture = "わかりました。じゃあ、行って来ます。";
const char* const kKateiWhoGoes = "誰に行かせますか？";

namespace katei_rules {
namespace {

// Offsets count bytes from the start of a record. They are read with Rec_U8, except the director's
// two, which are 16-bit values read with Rec_U16.
constexpr std::size_t kFlags = 86;
constexpr U8 kSkippingBit = 0x80;
constexpr std::size_t kTreatment = 88;
constexpr std::size_t kGuts = 109;
constexpr std::size_t kMental = 114;
constexpr std::size_t kRank = 120;
constexpr std::size_t kDirectorPersuasion = 44;
constexpr std::size_t kDirectorStanding = 48;
// Club-manager bytes: +43 and +45 abilities, +50 the errand (bits 4-7),
// +51..+53 scouting, +54 recruiting, +55 absence (bits 0-4) and the talent
// search's days (bits 5-7), +56 bit 0 the talent search's flag.
constexpr std::size_t kManagerSkill = 43;
constexpr std::size_t kManagerCharm = 45;
constexpr std::size_t kErrand = 50;
constexpr std::size_t kScoutPrefecture = 51;
constexpr std::size_t kScoutSchool = 52;
constexpr std::size_t kScoutDays = 53;
constexpr std::size_t kRecruitTarget = 54;
constexpr std::size_t kAbsence = 55;
constexpr std::size_t kSearchFlag = 56;

constexpr std::uint8_t kDirector = 7;
constexpr std::uint8_t kManager = 0;
constexpr std::uint8_t kNeutral = 14;
constexpr std::uint8_t kClubRoom = 1;
// As a line's choices value this means that the line offers none.
constexpr std::uint8_t kNone = 0xFF;

// Indexed by KateiErrand, so the order must follow that enum.
const char* const kErrandWords[4] = {"", "他校調査", "人材発掘", "勧誘"};

// The sum is made as an int and capped before it is narrowed. Without the cap 240 + 45 = 285 would
// wrap to 29 in a byte.
U8 Lift(int motivation, int amount) { return static_cast<U8>(std::min(motivation + amount, 255)); }

// Binding is repeated for every build, because Finish zeroes an entry and with it the text pointer
// that a longer script would need next time.
void Start(KateiScript& s) {
  s.count = 0;
  Conv_BindTextBuffers(s.entries, s.texts);
}

// Lines beyond CONV_MAX_LINES are dropped silently. This keeps the spare last entry free for the
// terminator that Finish writes.
void Append(KateiScript& s, const ConvLine& line) {
  if (s.count >= CONV_MAX_LINES) return;
  Conv_CopyLine(&s.entries[s.count++], &line);
}

int Finish(KateiScript& s) {
  // The zeroed entry marks the end of the script. It always fits, as count is at most
  // CONV_MAX_LINES and the array has one entry more.
  std::memset(&s.entries[s.count], 0, sizeof(ScriptEntry));
  return s.count;
}

// The director stands on the left of each line made here. Speaker 0 is that left figure and 1 is
// the right one.
ConvLine Line(const char* cp932, std::uint8_t right, std::int8_t speaker) {
  ConvLine l{};
  std::snprintf(l.text, sizeof l.text, "%s", cp932);
  l.left = kDirector;
  l.right = right;
  l.left_face = kNeutral;
  l.right_face = kNeutral;
  l.speaker = speaker;
  l.choices = kNone;
  l.background = kClubRoom;
  return l;
}

// Uses just the first line of a block; the full exchange of the director's scene is read
// elsewhere.
const ConvLine& Pick(const ConvBlockList& list, int which) { return Conv_Block(list, which).lines[0]; }

}  // namespace
}  // namespace katei_rules

bool Katei_Skipping(const PlayerRecord& p) { return (Rec_U8(p, katei_rules::kFlags) & katei_rules::kSkippingBit) != 0; }

bool Katei_Listed(const PlayerRecord& p) { return Katei_Skipping(p) && !Player_Absent(p) && !Player_Absent2(p); }

int Katei_FindCaptain(const PlayerRecord* players) {
  if (!players) return -1;
  for (int c = 0; c < TEAM_PLAYERS; ++c) {
    const PlayerRecord& p = players[c];
    if (!Player_Captain(p)) continue;
    // The first captain settles the matter: if he cannot go, the search ends instead of trying a
    // later record. The shift drops bit 0 of the treatment byte, so a value of 1 does not hold him
    // back.
    if ((Rec_U8(p, katei_rules::kTreatment) >> 1) != 0 || Katei_Skipping(p)) return -1;
    return c;
  }
  return -1;
}

int Katei_ChoiceCount(int captain, int chosen) { return captain >= 0 && captain != chosen ? 3 : 2; }

int Katei_Errand(const ManagerRecord& m) { return Rec_U8(m, katei_rules::kErrand) >> 4; }

bool Katei_ManagerAbsent(const ManagerRecord& m) { return (Rec_U8(m, katei_rules::kAbsence) & 0x1F) != 0; }

void Katei_AbandonErrand(ManagerRecord& m) {
  const int errand = Katei_Errand(m);
  if (errand == KATEI_SCOUTING) {
    Rec_SetU8(m, katei_rules::kScoutPrefecture, 255);
    Rec_SetU8(m, katei_rules::kScoutSchool, 255);
    Rec_SetU8(m, katei_rules::kScoutDays, 0);
  } else if (errand == KATEI_TALENT_SEARCH) {
    // Bytes +56 and +55 are shared with other data, so just the search's bits are cleared. For
    // example +55 = 0x65 holds 3 days and an absence of 5, and becomes 0x05.
    Rec_SetU8(m, katei_rules::kSearchFlag, static_cast<U8>(Rec_U8(m, katei_rules::kSearchFlag) & ~1u));
    Rec_SetU8(m, katei_rules::kAbsence, static_cast<U8>(Rec_U8(m, katei_rules::kAbsence) & 0x1F));
  } else if (errand == KATEI_RECRUITING) {
    Rec_SetU8(m, katei_rules::kRecruitTarget, 0);
  } else {
    // Errand 0 and the values 4 to 15 have nothing to abandon, and the record stays untouched.
    return;
  }
  // The low four bits of the byte are not the errand's and are kept: 0x23 becomes 0x03.
  Rec_SetU8(m, katei_rules::kErrand, static_cast<U8>(Rec_U8(m, katei_rules::kErrand) & 0x0F));
}

int Katei_DirectorVisit(PlayerRecord& p, DirectorRecord& director) {
  // The gain is taken before the visit's cost lowers the same value. Persuasion 450 gives 45,
  // while 200 would give 20 and is raised to the floor of 30.
  const int gain = std::max(Rec_U16(director, katei_rules::kDirectorPersuasion) / 10, KATEI_DIRECTOR_FLOOR);
  p.motivation = katei_rules::Lift(p.motivation, gain);
  Rec_SetU8(p, katei_rules::kFlags, static_cast<U8>(Rec_U8(p, katei_rules::kFlags) & ~katei_rules::kSkippingBit));
  for (std::size_t at : {katei_rules::kDirectorPersuasion, katei_rules::kDirectorStanding}) {
    Rec_SetU16(director, at, static_cast<U16>(std::max(Rec_U16(director, at) - KATEI_DIRECTOR_COST, 0)));
  }
  // This is the gain before the cap of 255: motivation 240 with a gain of 45 ends at 255, yet 45
  // is returned.
  return gain;
}

int Katei_CaptainChance(const PlayerRecord& c) {
  // Integer divisions round each part down on its own. Rank 5, mental 90 and guts 100 give 20 + 30
  // + 5 = 55 percent, and the matching lift is 45.
  return Rec_U8(c, katei_rules::kRank) * 4 + Rec_U8(c, katei_rules::kMental) / 3 + Rec_U8(c, katei_rules::kGuts) / 20;
}
int Katei_CaptainLift(const PlayerRecord& c) { return Rec_U8(c, katei_rules::kRank) * 3 + 30; }

int Katei_ManagerChance(const ManagerRecord& g, const PlayerRecord& p) {
  // The visited player's guts count here, not the visitor's as in the captain's chance. Skill 8,
  // charm 6 and guts 60 give 32 + 12 + 3 = 47 percent.
  return Rec_U8(g, katei_rules::kManagerSkill) * 4 + Rec_U8(g, katei_rules::kManagerCharm) * 2 +
         Rec_U8(p, katei_rules::kGuts) / 20;
}
int Katei_ManagerLift(const ManagerRecord& g) { return Rec_U8(g, katei_rules::kManagerSkill) * 3 + 30; }

bool Katei_TryVisit(PlayerRecord& p, int chance, int lift) {
  // A chance of 0 can never succeed and one of 100 or more always does, so the sums above need no
  // upper limit.
  if (Rand_Range(0, 99) >= chance) return false;
  Rec_SetU8(p, katei_rules::kFlags, static_cast<U8>(Rec_U8(p, katei_rules::kFlags) & ~katei_rules::kSkippingBit));
  p.motivation = katei_rules::Lift(p.motivation, lift);
  return true;
}

int Katei_BuildFirstScene(const char* family, bool has_manager, int choices, KateiScript& script) {
  katei_rules::Start(script);
  const std::uint8_t speaker = has_manager ? katei_rules::kManager : static_cast<std::uint8_t>(KATEI_NAVIGATOR);
  char text[CONV_TEXT_SIZE];
  // The family name is already CP932 while the tail is a UTF-8 literal, so just the tail goes
  // through Sj. A null name leaves the tail alone.
  std::snprintf(text, sizeof text, "%s%s", family ? family : "", Sj(kKateiFirstLineTail));
  katei_rules::Append(script, katei_rules::Line(text, speaker, 1));
  katei_rules::Append(script, katei_rules::Line(Sj(kKateiDirectorPause), speaker, 0));
  // The rows are joined by line feeds in the order of KateiVisitor, so row 1 is the director, 2
  // the manager and 3 the captain.
  std::snprintf(text, sizeof text, "%s\n%s", Sj(kKateiChoiceDirector), Sj(kKateiChoiceManager));
  if (choices >= 3) {
    const std::size_t used = std::strlen(text);
    std::snprintf(text + used, sizeof text - used, "\n%s", Sj(kKateiChoiceCaptain));
  }
  ConvLine choice = katei_rules::Line(text, speaker, 0);
  // Must agree with the number of rows in the text, hence the same test as above.
  choice.choices = static_cast<std::uint8_t>(choices >= 3 ? 3 : 2);
  katei_rules::Append(script, choice);
  return katei_rules::Finish(script);
}

int Katei_BuildLine(const char* utf8, int speaker_character, int face, KateiScript& script) {
  katei_rules::Start(script);
  ConvLine l = katei_rules::Line(Sj(utf8), static_cast<std::uint8_t>(speaker_character), 1);
  l.right_face = static_cast<std::uint8_t>(face);
  katei_rules::Append(script, l);
  return katei_rules::Finish(script);
}

void Katei_Remark(int errand, int format, char* out, std::size_t size) {
  // An errand outside 0 to 3 is clamped so that it cannot index past the table.
  const char* w = katei_rules::kErrandWords[std::clamp(errand, 0, 3)];
  switch (format) {
    case 0:
      std::snprintf(out, size, "それは構いませんけど、今%s中ですよ。まあ、行けと言うなら行きますけど。", w);
      break;
    case 1:
      std::snprintf(out, size, "%sしてるんですけど、いいんですか？", w);
      break;
    default:
      std::snprintf(out, size, "私、%s中なんですけど、中止しますよ？", w);
      break;
  }
}

KateiVisitDraw Katei_DrawDirectorScene(bool success) {
  KateiVisitDraw d;
  d.lines[0] = Rand_Range(0, 9);
  // Success and failure share one slot with separate ranges, and the scene builder takes the 3 off
  // again. Slots 1 to 3 stay 0 in this scene.
  d.lines[4] = success ? Rand_Range(0, 2) : Rand_Range(3, 5);
  return d;
}

KateiVisitDraw Katei_DrawVisitScene(bool senior, bool junior, bool success) {
  KateiVisitDraw d;
  d.lines[0] = senior ? Rand_Range(0, 4) : Rand_Range(5, 7);
  d.lines[1] = junior ? Rand_Range(5, 9) : Rand_Range(0, 4);
  d.lines[2] = senior ? Rand_Range(0, 4) : Rand_Range(5, 9);
  d.lines[3] = junior ? Rand_Range(5, 9) : Rand_Range(0, 4);
  // The twenty reactions lie in four groups of five: success 0-4 for a senior visitor and 5-9
  // otherwise, failure 10-14 and 15-19. A failed visit by a classmate thus has base 15.
  const int base = (success ? 0 : 10) + (senior ? 0 : 5);
  d.lines[4] = Rand_Range(base, base + 4);
  return d;
}

int Katei_BuildDirectorScene(const KateiVisitDraw& draw, bool success, KateiScript& script) {
  katei_rules::Start(script);
  const ConvBlock& exchange = Conv_Block(convlines::kKateiDirectorExchange, draw.lines[0]);
  // The exchange can have several lines, and all of them are appended before the single closing
  // line.
  for (int i = 0; i < exchange.count; ++i) katei_rules::Append(script, exchange.lines[i]);
  if (success) {
    katei_rules::Append(script, katei_rules::Pick(convlines::kKateiDirectorSuccess, draw.lines[4]));
  } else {
    // Failure draws are 3 to 5, so the index here is 0 to 2. A draw made for a success would give
    // a negative index.
    katei_rules::Append(script, katei_rules::Pick(convlines::kKateiDirectorFailure, draw.lines[4] - 3));
  }
  return katei_rules::Finish(script);
}

int Katei_BuildVisitScene(const KateiVisitDraw& draw, bool second_set, int visitor_character, const char* visitor,
                          KateiScript& script) {
  katei_rules::Start(script);
  const ConvBlockList& ask = second_set ? convlines::kKateiVisitAskFemale : convlines::kKateiVisitAskMale;
  const ConvBlockList& plea = second_set ? convlines::kKateiVisitPleaFemale : convlines::kKateiVisitPleaMale;
  const ConvLine* lines[5] = {
      &katei_rules::Pick(convlines::kKateiVisitGreeting, draw.lines[0]), &katei_rules::Pick(ask, draw.lines[1]),
      &katei_rules::Pick(convlines::kKateiVisitReply, draw.lines[2]), &katei_rules::Pick(plea, draw.lines[3]),
      &katei_rules::Pick(convlines::kKateiVisitReaction, draw.lines[4])};
  for (const ConvLine* source : lines) {
    // The line is copied first, because the visitor's character and name are filled in and the
    // shared table must stay unchanged.
    ConvLine l = *source;
    l.right = static_cast<std::uint8_t>(visitor_character);
    Conv_FillField(l.text, sizeof l.text, "visitor", visitor ? visitor : "");
    katei_rules::Append(script, l);
  }
  return katei_rules::Finish(script);
}
