/*
 * Chooses which lines the cafeteria cook and the school nurse speak on the school walk, and which
 * people join them. Walk_TalkCanteen and Walk_TalkNurse hand the talk and a scene set to
 * Walk_RunSteps, which reaches the scene functions through small void* adapters. Each scene
 * function checks the day, the band or the match result, draws a block number and plays it with
 * the cast that block needs. The drawn number and the cast belong together: a block that brings a
 * student in must be played with a matching cast call. Event scenes return 0 when the day has
 * nothing for them.
 */
#include "screens/commands/walk_canteen.h"

#include <iterator>

#include "media/random.h"
#include "screens/commands/lines/canteen.tsv.h"
#include "screens/commands/lines/nurse.tsv.h"
#include "screens/commands/walk_news.h"

namespace walk_canteen {
namespace {

const WalkLineSet kCanteen{convlines::kCanteenIndex, static_cast<int>(std::size(convlines::kCanteenIndex))};
const WalkLineSet kNurse{convlines::kNurseIndex, static_cast<int>(std::size(convlines::kNurseIndex))};

// Students from the first slot.
constexpr WalkCastCall kBoy{1, 0, 0, 0, 2, 3, 0};
// The first field is how many students to pick, so one call brings in both boys.
constexpr WalkCastCall kBoys2{2, 0, 0, 0, 2, 3, 0};
// The fourth field is the sex: 0 male, 1 female, 2 either.
constexpr WalkCastCall kGirl{1, 0, 0, 1, 2, 3, 0};
constexpr WalkCastCall kAnyStudent{1, 0, 0, 2, 2, 3, 0};
// The fifth field narrows the club: 0 asks for a sports club, while the 2 in the other calls
// leaves the club open.
constexpr WalkCastCall kSportsBoy{1, 0, 0, 0, 0, 3, 0};   // of a sports club
// The sixth field is the school year counted from 0, so 2 is the third year; 3 accepts any year.
constexpr WalkCastCall kThirdYearBoy{1, 0, 0, 0, 2, 2, 0};
// Players are counted in the third field, so the student count in the first stays 0.
constexpr WalkCastCall kPlayer{0, 0, 1, 0, 2, 3, 0};
constexpr WalkCastCall kAnyPlayer{0, 0, 1, 2, 2, 3, 0};

// The backgrounds are the lines' own; the place only fills a line that
// names none.
int PlayCanteen(WalkTalk& t, const char* scene, int block, std::initializer_list<WalkCastCall> casts,
                const ConvLine* before = nullptr) {
  return Walk_PlayBlock(t, kCanteen, scene, "b", block, WALK_CAFETERIA, casts, before);
}
int PlayNurse(WalkTalk& t, const char* scene, int block, std::initializer_list<WalkCastCall> casts,
              const ConvLine* before = nullptr) {
  return Walk_PlayBlock(t, kNurse, scene, "b", block, WALK_INFIRMARY, casts, before);
}

bool Coed(const WalkTalk& t) { return !t.day.boys_only; }
// The year counts from 0. CanteenEventDay uses this to leave out the block that needs a third-year
// student.
bool NewSchoolsFirstYear(const WalkTalk& t) { return t.day.founding == 1 && t.day.year == 0; }

// A slot counts as filled when the first byte of its record is not 0. Without a people table the
// answer is false.
bool NewspaperMemberThere(const WalkTalk& t) {
  if (!t.people) return false;
  const PlayerRecord& p = (*t.people)[static_cast<std::size_t>(WALK_NEWSPAPER_SLOT)];
  return reinterpret_cast<const std::uint8_t*>(&p)[0] != 0;
}

// The match talk of both sets: an opening line, then the result's block.
int MatchTalk(WalkTalk& t, const WalkLineSet& set, int bg) {
  // Gives 1 or 2. It is drawn before the result is looked at because the default case below plays
  // this same opening as a whole block.
  const int opening = Rand_Range(0, 1) + 1;
  const ConvBlock* open = Walk_FindBlock(set, "match_open", "b", opening);
  // Stays null when the opening block is missing or has no lines; the result's block is then
  // played without an opening line.
  const ConvLine* first = open && open->count > 0 ? &open->lines[0] : nullptr;
  // A talk without a match setup gets -1, which leads to the opening alone.
  const int result = t.match_setup ? t.match_setup[WALK_SETUP_RESULT] : -1;
  switch (result) {
    case WALK_MATCH_WON:
      return Walk_PlayBlock(t, set, "match_won", "b", Rand_Range(1, 5), bg, {}, first);
    case WALK_MATCH_LOST:
      return Walk_PlayBlock(t, set, "match_lost", "b", Rand_Range(1, 4), bg, {}, first);
    case WALK_MATCH_DRAWN:
      return Walk_PlayBlock(t, set, "match_drawn", "b", Rand_Range(1, 4), bg, {}, first);
    default:
      // The opening is the scene itself here, so first is not passed along; passing it would put
      // the same line in twice.
      return Walk_PlayBlock(t, set, "match_open", "b", opening, bg, {});
  }
}

// The adapters cast back the pointer that Walk_TalkCanteen and Walk_TalkNurse pass as &t, so these
// sets may only be run with a WalkTalk. The place given to step G is ignored because these scenes
// do not depend on it.
int CanteenG(void* talk, int) { return CanteenEventDay(*static_cast<WalkTalk*>(talk)); }
int CanteenM(void* talk) { return CanteenMatchTalk(*static_cast<WalkTalk*>(talk)); }
int CanteenR(void* talk) { return CanteenReputation(*static_cast<WalkTalk*>(talk)); }
int CanteenF(void* talk) { return CanteenChat(*static_cast<WalkTalk*>(talk)); }
int NurseG(void* talk, int) { return NurseEventDay(*static_cast<WalkTalk*>(talk)); }
int NurseM(void* talk) { return NurseMatchTalk(*static_cast<WalkTalk*>(talk)); }
int NurseR(void* talk) { return NurseReputation(*static_cast<WalkTalk*>(talk)); }
int NurseF(void* talk) { return NurseChat(*static_cast<WalkTalk*>(talk)); }

}  // namespace
}  // namespace walk_canteen

// The entries stand in the order S, G, M, R, O, F. The two steps chosen by place are null, as the
// cook and the nurse have no scenes for them.
const WalkSceneSet kWalkCanteenScenes{
    nullptr, &walk_canteen::CanteenG, &walk_canteen::CanteenM, &walk_canteen::CanteenR,
    nullptr, &walk_canteen::CanteenF};
const WalkSceneSet kWalkNurseScenes{nullptr, &walk_canteen::NurseG, &walk_canteen::NurseM, &walk_canteen::NurseR,
                                    nullptr, &walk_canteen::NurseF};

// --- The cafeteria ---------------------------------------------------------------

int CanteenEventDay(WalkTalk& t) {
  // The calendar day comes first. A row without a scene of its own goes on to the tournament talk
  // below the switch.
  const WalkDay& d = t.day;
  switch (d.row) {
    case 9:
      // Leaves the switch rather than the function, so in bad weather the cook can still talk
      // about a tournament ahead.
      if (!d.fine()) break;
      {
        const int block = Rand_Range(1, 5);
        if (block >= 3) return walk_canteen::PlayCanteen(t, "event_sports", block, {walk_canteen::kBoy});
        return walk_canteen::PlayCanteen(t, "event_sports", block, {});
      }
    case 10: {
      const int block = Rand_Range(1, 5);
      // Only blocks 3 and 4 have a boy in them; block 5 is played without a cast, unlike the last
      // blocks of the sports day.
      if (block == 3 || block == 4) return walk_canteen::PlayCanteen(t, "event_culture", block, {walk_canteen::kBoy});
      return walk_canteen::PlayCanteen(t, "event_culture", block, {});
    }
    case 15: {
      // Block 9 needs a third-year boy, so a new school in its first year draws from 1 to 8 only.
      const int block = walk_canteen::NewSchoolsFirstYear(t) ? Rand_Range(1, 8) : Rand_Range(1, 9);
      if (block == 9) return walk_canteen::PlayCanteen(t, "event_new_year", 9, {walk_canteen::kThirdYearBoy});
      // Block 9 has to be tested before this line, since it would also pass here and get a sports
      // club boy of any year. What remains is 6 to 8.
      if (block >= 6) return walk_canteen::PlayCanteen(t, "event_new_year", block, {walk_canteen::kSportsBoy});
      return walk_canteen::PlayCanteen(t, "event_new_year", block, {});
    }
    case 18: {
      const int block = Rand_Range(1, 6);
      if (block >= 5) return walk_canteen::PlayCanteen(t, "event_valentine", block, {walk_canteen::kBoy});
      return walk_canteen::PlayCanteen(t, "event_valentine", block, {});
    }
    default:
      break;
  }
  // 0 means no tournament is near and ends the step, 2 picks the national scene, and any other
  // value the qualifier scene.
  const int ahead = Walk_TournamentAhead(d);
  if (ahead == 0) return 0;
  const char* scene = ahead == 2 ? "event_national" : "event_qualifier";
  const int block = Rand_Range(1, 5);
  if (block >= 4) return walk_canteen::PlayCanteen(t, scene, block, {walk_canteen::kPlayer});
  return walk_canteen::PlayCanteen(t, scene, block, {});
}

int CanteenMatchTalk(WalkTalk& t) { return walk_canteen::MatchTalk(t, walk_canteen::kCanteen, WALK_CAFETERIA); }

int CanteenReputation(WalkTalk& t) {
  switch (t.day.band) {
    case WALK_BAND_HIGH: {
      const int block = Rand_Range(1, 6);
      if (block >= 3) return walk_canteen::PlayCanteen(t, "reputation_high", block, {walk_canteen::kBoy});
      return walk_canteen::PlayCanteen(t, "reputation_high", block, {});
    }
    case WALK_BAND_MIDDLE: {
      // Block 6 is open to boys-only schools alone. It needs no cast, so it passes both tests
      // below and reaches the last return.
      const int block = walk_canteen::Coed(t) ? Rand_Range(1, 5) : Rand_Range(1, 6);
      if (block == 5) return walk_canteen::PlayCanteen(t, "reputation_middle", 5, {walk_canteen::kBoys2});
      if (block == 3 || block == 4)
        return walk_canteen::PlayCanteen(t, "reputation_middle", block, {walk_canteen::kBoy});
      return walk_canteen::PlayCanteen(t, "reputation_middle", block, {});
    }
    default: {
      const int block = Rand_Range(1, 6);
      if (block >= 3) return walk_canteen::PlayCanteen(t, "reputation_low", block, {walk_canteen::kBoy});
      return walk_canteen::PlayCanteen(t, "reputation_low", block, {});
    }
  }
}

int CanteenChat(WalkTalk& t) {
  if (t.day.weekday == 0) {
    const int block = Rand_Range(1, 4);
    if (block >= 2) return walk_canteen::PlayCanteen(t, "chat_sunday", block, {walk_canteen::kBoy});
    return walk_canteen::PlayCanteen(t, "chat_sunday", block, {});
  }
  // Block 11 joins the draw only while the newspaper club's slot is filled. The boy cast with it
  // is still picked by the general call, not taken from that slot.
  const int block = walk_canteen::NewspaperMemberThere(t) ? Rand_Range(1, 11) : Rand_Range(1, 10);
  if (block >= 3) return walk_canteen::PlayCanteen(t, "chat", block, {walk_canteen::kBoy});
  return walk_canteen::PlayCanteen(t, "chat", block, {});
}

void Walk_TalkCanteen(WalkTalk& t) {
  Walk_RunSteps(WALK_KIND_CANTEEN, t.place, kWalkCanteenScenes, &t, t.match_setup, t.day);
}

// --- The school nurse ------------------------------------------------------------

int NurseEventDay(WalkTalk& t) {
  const WalkDay& d = t.day;
  // Blocks that suit either sex get a girl at a mixed school and a boy at a boys-only one.
  const WalkCastCall girl_or_boy = walk_canteen::Coed(t) ? walk_canteen::kGirl : walk_canteen::kBoy;
  switch (d.row) {
    case 3:
      // Bad weather ends the step here; unlike the cook, the nurse has no tournament talk to fall
      // back on.
      if (!d.fine()) return 0;
      return walk_canteen::PlayNurse(t, "event_balls", Rand_Range(1, 5), {walk_canteen::kAnyStudent});
    case 9: {
      if (!d.fine()) return 0;
      const int block = Rand_Range(1, 4);
      return walk_canteen::PlayNurse(t, "event_sports", block, {block == 4 ? girl_or_boy : walk_canteen::kBoy});
    }
    case 10: {
      // Blocks 5 to 7 call for a girl, so a boys-only school stops at 4 and the girl's call below
      // is not reached there.
      const int block = walk_canteen::Coed(t) ? Rand_Range(1, 7) : Rand_Range(1, 4);
      return walk_canteen::PlayNurse(t, "event_culture", block,
                                     {block <= 4 ? walk_canteen::kBoy : walk_canteen::kGirl});
    }
    case 12:
      return walk_canteen::PlayNurse(t, "event_christmas", Rand_Range(1, 2), {girl_or_boy});
    case 15: {
      const int block = Rand_Range(1, 5);
      if (block == 5) return walk_canteen::PlayNurse(t, "event_new_year", 5, {walk_canteen::kBoy});
      return walk_canteen::PlayNurse(t, "event_new_year", block, {});
    }
    case 18: {
      const int block = Rand_Range(1, 5);
      // The draw is not repeated: at a boys-only school a 2 means the nurse has no event scene
      // this time.
      if (block == 2 && d.boys_only) return 0;
      if (block == 3 || block == 4) return walk_canteen::PlayNurse(t, "event_valentine", block, {girl_or_boy});
      if (block == 5) return walk_canteen::PlayNurse(t, "event_valentine", 5, {walk_canteen::kBoy});
      return walk_canteen::PlayNurse(t, "event_valentine", block, {});
    }
    default:
      return 0;
  }
}

int NurseMatchTalk(WalkTalk& t) { return walk_canteen::MatchTalk(t, walk_canteen::kNurse, WALK_INFIRMARY); }

int NurseReputation(WalkTalk& t) {
  // Each band's scripts, by number: the students the script brings in
  // (0 none, 1 a male student, 2 two male students, 3 a female student).
  static constexpr int kHigh[8] = {0, 0, 0, 1, 1, 1, 3, 3};
  // Scripts with a girl stand last so that a boys-only draw can stop short of them: at 6 here, at
  // 5 in kHigh. New entries must keep that order, and the draws below must stay within each
  // table's length.
  static constexpr int kMiddle[8] = {0, 0, 0, 1, 1, 1, 2, 3};
  static constexpr int kLow[7] = {0, 0, 1, 1, 1, 1, 1};
  const char* scene;
  const int* casts;
  int script;
  switch (t.day.band) {
    case WALK_BAND_HIGH:
      scene = "reputation_high";
      casts = kHigh;
      script = walk_canteen::Coed(t) ? Rand_Range(0, 7) : Rand_Range(0, 5);
      break;
    case WALK_BAND_MIDDLE:
      scene = "reputation_middle";
      casts = kMiddle;
      script = walk_canteen::Coed(t) ? Rand_Range(0, 7) : Rand_Range(0, 6);
      break;
    default:
      scene = "reputation_low";
      casts = kLow;
      script = Rand_Range(0, 6);
      break;
  }
  // The script counts from 0 and the blocks from 1. In the middle band a draw of 6 finds
  // kMiddle[6] = 2, so block 7 is played with two boys.
  switch (casts[script]) {
    case 1:
      return walk_canteen::PlayNurse(t, scene, script + 1, {walk_canteen::kBoy});
    case 2:
      return walk_canteen::PlayNurse(t, scene, script + 1, {walk_canteen::kBoys2});
    case 3:
      return walk_canteen::PlayNurse(t, scene, script + 1, {walk_canteen::kGirl});
    default:
      return walk_canteen::PlayNurse(t, scene, script + 1, {});
  }
}

int NurseChat(WalkTalk& t) {
  // Blocks 1, 2, 3 and 7 are the nurse alone and fall to the default.
  const int block = Rand_Range(1, 8);
  switch (block) {
    case 4:
    case 8:
      return walk_canteen::PlayNurse(t, "chat", block, {walk_canteen::kBoy});
    case 5:
      return walk_canteen::PlayNurse(t, "chat", block, {walk_canteen::kBoys2});
    case 6:
      return walk_canteen::PlayNurse(t, "chat", block, {walk_canteen::kAnyPlayer});
    default:
      return walk_canteen::PlayNurse(t, "chat", block, {});
  }
}

void Walk_TalkNurse(WalkTalk& t) {
  Walk_RunSteps(WALK_KIND_NURSE, t.place, kWalkNurseScenes, &t, t.match_setup, t.day);
}
