// The home visit's rules, without windows: who is listed, the captain who
// may go, the three visitors' chances and effects, the errand a sent club
// manager abandons, the manager's remark about it, and the scenes (the first
// scene, the departure line and the five-line visit) as message scripts.
#pragma once

#include <cstddef>

#include "data/records.h"
#include "screens/commands/conv.h"
#include "season/message.h"

enum KateiVisitor : int { KATEI_DIRECTOR = 1, KATEI_MANAGER = 2, KATEI_CAPTAIN = 3 };

// Club-manager errands (+50 bits 4-7).
enum KateiErrand : int { KATEI_NO_ERRAND = 0, KATEI_SCOUTING = 1, KATEI_TALENT_SEARCH = 2, KATEI_RECRUITING = 3 };

constexpr int KATEI_DIRECTOR_FLOOR = 30;  // the least a director's visit lifts motivation
constexpr int KATEI_DIRECTOR_COST = 5;    // off the director's +44 and +48 per visit
constexpr int KATEI_NAVIGATOR = 8;        // speaks the manager's lines of a club without managers

// Quoted lines of the screen (UTF-8).
extern const char* const kKateiFirstLineTail;  // after the player's family name
extern const char* const kKateiDirectorPause;
extern const char* const kKateiChoiceDirector;
extern const char* const kKateiChoiceManager;
extern const char* const kKateiChoiceCaptain;
extern const char* const kKateiDirectorDeparture;  // the manager, when the director goes
extern const char* const kKateiVisitorDeparture;   // the manager or the captain going
extern const char* const kKateiWhoGoes;

// The skipping flag (+86 bit 7).
bool Katei_Skipping(const PlayerRecord& p);
// A player the list offers: skipping, and neither absence bit set.
bool Katei_Listed(const PlayerRecord& p);
// The captain who can go: the first of the 50 with the captain bit, or -1
// when there is none or he is in hospital treatment (+88 bits 1-7) or
// skipping himself.
int Katei_FindCaptain(const PlayerRecord* players);
// The choices of the first scene: 3 with a captain who is not the chosen
// player, else 2.
int Katei_ChoiceCount(int captain, int chosen);

// A club manager's errand and absence (+55 bits 0-4).
int Katei_Errand(const ManagerRecord& m);
bool Katei_ManagerAbsent(const ManagerRecord& m);
// Abandons the errand: scouting clears +51, +52 (255) and +53; a talent
// search its flag (+56 bit 0) and days (+55 bits 5-7); recruiting its
// target (+54); the errand itself in every case.
void Katei_AbandonErrand(ManagerRecord& m);

// The director's visit always succeeds: motivation + max(+44 / 10, 30)
// (at most 255), the skipping flag cleared; then his +44 and +48 each lose
// 5 (not below 0). Returns the motivation gained.
int Katei_DirectorVisit(PlayerRecord& p, DirectorRecord& director);
// The chances in percent and the lifts of a successful visit.
int Katei_CaptainChance(const PlayerRecord& captain);
int Katei_CaptainLift(const PlayerRecord& captain);
int Katei_ManagerChance(const ManagerRecord& manager, const PlayerRecord& p);
int Katei_ManagerLift(const ManagerRecord& manager);
// One roll: success when Rand_Range(0, 99) < chance; on success the flag
// is cleared and motivation rises by lift (at most 255). A failure changes
// nothing.
bool Katei_TryVisit(PlayerRecord& p, int chance, int lift);

// A script and its text buffers (entries point into texts: build it where
// it stays).
struct KateiScript {
  ScriptEntry entries[CONV_MAX_LINES + 1]{};
  char texts[CONV_MAX_LINES][CONV_TEXT_SIZE]{};
  int count = 0;
};

// The first scene: the manager (the navigator without one) names the
// visit, the director pauses and offers the choices. family: the player's
// family name (CP932, terminated).
int Katei_BuildFirstScene(const char* family, bool has_manager, int choices, KateiScript& script);
// One line of the manager (the navigator without one) or the captain.
int Katei_BuildLine(const char* utf8, int speaker_character, int face, KateiScript& script);
// The manager's remark on her errand (format 0..2), as text (UTF-8 into out).
void Katei_Remark(int errand, int format, char* out, std::size_t size);

// The draws of a visit scene, in the order they are made.
struct KateiVisitDraw {
  int lines[5] = {0, 0, 0, 0, 0};
};
// Director: the exchange 0..9, then success 0..2 or failure 3..5.
KateiVisitDraw Katei_DrawDirectorScene(bool success);
// Manager or captain: greeting, visitor line, reply, visitor line, reaction.
// senior: the visitor is in a higher grade than the player (his lines 0-4,
// else 5-9); junior: in a lower one. The visitor speaks plainly to a player
// of his own grade or below (his lines 0-4) and politely to a senior (5-9).
KateiVisitDraw Katei_DrawVisitScene(bool senior, bool junior, bool success);
// The visit scene from its draws. second_set: the visitor's lines of the
// second set (a female manager); visitor_character: 0 the manager, 3 the
// captain; visitor: the visitor's family name (CP932, terminated).
int Katei_BuildDirectorScene(const KateiVisitDraw& draw, bool success, KateiScript& script);
int Katei_BuildVisitScene(const KateiVisitDraw& draw, bool second_set, int visitor_character, const char* visitor,
                          KateiScript& script);
