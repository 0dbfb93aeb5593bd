// The school walk's scenes with the newspaper club's member (screens/
// commands/lines/news.tsv): interviews about the club, stories chased at
// the school's events, the deadlines. Each scene function is its
// conditions, its block draw and its cast; it plays through Walk_PlayBlock
// and returns 1, or 0 when its conditions do not hold. The member met is
// the talk's partner (%a1). No scene writes a record.
#pragma once

#include "screens/commands/walk_talk.h"

int News_Reputation(WalkTalk& t);
int News_MatchTalk(WalkTalk& t);
int News_Season(WalkTalk& t);
int News_ClassroomEvent(WalkTalk& t);
int News_GymEvent(WalkTalk& t);
int News_PoolEvent(WalkTalk& t);
int News_TournamentInterview(WalkTalk& t);
int News_GroundEvent(WalkTalk& t);
int News_RivalInterview(WalkTalk& t);
int News_StoryHunt(WalkTalk& t);
int News_CafeteriaMenu(WalkTalk& t);
int News_Manuscript(WalkTalk& t);
int News_ClubRoomVisit(WalkTalk& t);
int News_GroundDispute(WalkTalk& t);

// The member's set for Walk_RunSteps (the talk is a WalkTalk).
extern const WalkSceneSet kWalkNewsScenes;

// Walk_TalkNewspaper: the steps at the talk's place.
void Walk_TalkNewspaper(WalkTalk& t);

// The first coming day, tomorrow to seven days on, of a tournament period:
// 2 a national tournament (marks 8, 9), 1 a qualifier (5 to 7), 0 none.
int Walk_TournamentAhead(const WalkDay& day);
