// The old boys' rules, without windows: the visiting alumnus' grade in each
// practice category, which practice items the club practises today, the
// practice help (the coaching bonus, the chance of awakening a latent sense
// and who awakens), the skill judgement (a skill inherited from an alumnus
// of the same position, else one newly learned) and the lecture's effects.
// The screen (ob.h) calls these on its working copy of the players.
#pragma once

#include "data/records.h"

constexpr int OB_CATEGORIES = 6;
constexpr int OB_ITEM_BUTTONS = 6;
constexpr int OB_SENSES = 5;
constexpr int OB_NO_SENSE = -1;

// One practice category of the screen: its items in button order, the
// player's sense it may awaken (OB_NO_SENSE for categories 4 and 5).
struct ObCategory {
  int count;
  int items[OB_ITEM_BUTTONS];
  int sense;
};
extern const ObCategory kObCategories[OB_CATEGORIES];

// The sense names "投球", "打撃", "走塁", "犠打", "守備" (UTF-8), sense 0..4.
extern const char* const SenseName[OB_SENSES];

// Coaching bonus by the alumnus' grade 0..6.
extern const int ObCoachingBonus[7];

// The alumnus' position 0..8 (+82, high nibble).
int Ob_Position(const ObRecord& ob);

// The value that judges the alumnus for item `item` of the category and its
// grade scale (1 ranks, 3 mental 0..255, 4 experience 0..999); the grade is
// Gen_GradeOfValue of the two, 0 best .. 6 worst.
int Ob_CategoryValue(const ObRecord& ob, int category, int item);
int Ob_CategoryScale(int category, int item);
int Ob_Grade(const ObRecord& ob, int category, int item);

// Today's practice slot counted from 1: 0 when today is no practice day
// (schedule code mod 100 outside 1..4); the day's code 1..4 on a fine day
// with the ground; 4 with the indoor facility or 5 without it when it
// rains or the ground is not available.
int Ob_TodaySlot(const SystemRecord& system, const ScheduleRecord& schedule, const SchoolRecord& school);
// Whether today is a practice day (schedule code mod 100 in 1..4).
bool Ob_IsPracticeDay(const SystemRecord& system, const ScheduleRecord& schedule);
// A player's practice-menu entry for slot 1..5.
int Ob_PracticeEntry(const PlayerRecord& p, int slot);
// Whether one of players 0 .. count - 1 practises item on slot (1..5).
bool Ob_IsItemPractised(const PlayerRecord* players, int count, int slot, int item);

// The chance in percent of an awakening for item of the category: the
// alumnus' own sense of the category (none 1, has it 15, latent 5) plus 5
// for the director's focus item (+77 + category); categories 4 and 5 give
// 5 with that byte equal to the item, else 0.
int Ob_AwakeningChance(const ObRecord& ob, const DirectorRecord& director, int category, int item);

// Who awakens: among players 0 .. count - 1 who practise the item on slot
// and whose sense of the category is latent (2), one drawn; -1 with none
// (no draw) or for a category without a sense.
int Ob_PickAwakenedPlayer(const PlayerRecord* players, int count, int slot, int category, int item);

// The practice help once the item is chosen: the coaching bonus and item
// written into the director's record (+83, +82), one chance draw, and on
// success the awakened player's sense set to 1. Returns his index, or -1
// when nobody awakens.
int Ob_RunPracticeHelp(const ObRecord& ob, DirectorRecord& director, PlayerRecord* players, int count, int slot,
                       int category, int item);

// The skills player p could inherit from the alumnus, in the alumnus' slot
// order: his skills up to the first empty slot, less those the player's
// slots rule out. Returns how many (at most six) are in out.
int Ob_InheritableSkills(const PlayerRecord& p, const ObRecord& ob, int out[6]);
// Kind 0..4 of a newly learned skill for roll 0..99 by the alumnus' position.
int Ob_LearnKind(int position, int roll);
// The skill judgement of p: inherited (same position and a failed 20
// percent draw), else learned into his first free slot with
// Meeting_LearnSkill. log_pair (may be null) gets {p's index, skill}.
// Returns the skill, or 0 when none.
int Ob_JudgeSkill(PlayerRecord& p, const ObRecord& ob, U8* log_pair);

// Whether a player appears in the skill-judgement list: not absent, not in
// hospital, not barred (+1116 bit 0x200) and with a free skill slot.
bool Ob_Listed(const PlayerRecord& p);

// The lecture's player: drawn among the 50 records until one with a set
// index byte comes up (so player 0 is never the one); -1 when none has.
int Ob_DrawLecturePlayer(const PlayerRecord* players);
// The lecture's effects on all 50 records by the alumnus' experience
// grade, capped at 255 and 999.
void Ob_ApplyLecture(const ObRecord& ob, PlayerRecord* players);

// The visiting alumnus: alumni[VisitingOb] when VisitingOb is below 250 and
// that entry is in use; null otherwise.
ObRecord* Ob_VisitingAlumnus(const SystemRecord& system, ObRecord* alumni);
