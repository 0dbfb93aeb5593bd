// The school walk's scenes with the cafeteria cook (screens/commands/lines/
// canteen.tsv) and with the school nurse (nurse.tsv). The cook and the nurse
// are not cast: they stand in the lines by their character pictures, and
// every block's first line carries its own background (the cafeteria, the
// infirmary). Students picked for a scene fill the school-people slots from
// the first (%a1). Each scene function returns 1 when it played, 0 when its
// conditions do not hold. No scene writes a record.
#pragma once

#include "screens/commands/walk_talk.h"

int CanteenEventDay(WalkTalk& t);
int CanteenMatchTalk(WalkTalk& t);
int CanteenReputation(WalkTalk& t);
int CanteenChat(WalkTalk& t);

int NurseEventDay(WalkTalk& t);
int NurseMatchTalk(WalkTalk& t);
int NurseReputation(WalkTalk& t);
int NurseChat(WalkTalk& t);

extern const WalkSceneSet kWalkCanteenScenes;
extern const WalkSceneSet kWalkNurseScenes;

// Walk_TalkCanteen and Walk_TalkNurse: steps G, M, R and F.
void Walk_TalkCanteen(WalkTalk& t);
void Walk_TalkNurse(WalkTalk& t);

// The KounaiTable slot of the newspaper club's member.
constexpr int WALK_NEWSPAPER_SLOT = 56;
