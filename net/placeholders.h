// Entry points of the network mode that are not built yet.
#pragma once

#include "platform/win_types.h"

int Net_ExchangeTeamData();
// The peer link's host or client start.
bool Net_StartPeerSide();
void Vs_DispatchRequest(UINT msg, WPARAM wparam, LPARAM lparam);
void Net_ClosePeerChat();
void Net_OnPeerMessage(UINT msg, WPARAM wparam, LPARAM lparam);
