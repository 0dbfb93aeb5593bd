// The school walk's scenes with the newspaper club's member (screens/
// commands/lines/news.tsv): interviews about the club, stories chased at
// the school's events, the deadlines. Each scene function is its
// conditions, its block draw and its cast; it plays through Walk_PlayBlock
// and returns 1, or 0 when its conditions do not hold. The member met is
// the talk's partner (%a1). No scene writes a record.
#pragma once

#include "screens/commands/walk_talk.h"

int NewsReputation(WalkTalk& t);
int NewsMatchTalk(WalkTalk& t);
int NewsSeason(WalkTalk& t);
int NewsClassroomEvent(WalkTalk& t);
int NewsGymEvent(WalkTalk& t);
int NewsPoolEvent(WalkTalk& t);
int NewsTournamentInterview(WalkTalk& t);
int NewsGroundEvent(WalkTalk& t);
int NewsRivalInterview(WalkTalk& t);
int NewsStoryHunt(WalkTalk& t);
int NewsCafeteriaMenu(WalkTalk& t);
int NewsManuscript(WalkTalk& t);
int NewsClubRoomVisit(WalkTalk& t);
int NewsGroundDispute(WalkTalk& t);

// The member's set for Walk_RunSteps (the talk is a WalkTalk).
extern const WalkSceneSet kWalkNewsScenes;

// Walk_TalkNewspaper: the steps at the talk's place.
void Walk_TalkNewspaper(WalkTalk& t);

// The first coming day, tomorrow to seven days on, of a tournament period:
// 2 a national tournament (marks 8, 9), 1 a qualifier (5 to 7), 0 none.
int Walk_TournamentAhead(const WalkDay& day);
