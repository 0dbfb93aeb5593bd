// The check of an opponent's team data before the match uses it: every
// byte that the match, the starting order or the result screens read as an
// index or a count lies inside the table it indexes.
#pragma once

#include "net/wire/records.h"

// True when the team may be played.
bool Team_CheckPeerData(const PeerTeamData& team);
