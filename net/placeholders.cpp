// Placeholders of the network entry points (see placeholders.h): the
// lobby works, but no peer link is made yet.
#include "net/placeholders.h"

#include "app/shell/placeholder.h"

int Net_ExchangeTeamData() {
  Placeholder_Notice("Net_ExchangeTeamData", Sj("チームデータの交換"));
  return -1;
}

bool Net_StartPeerSide() {
  Placeholder_Notice("Net_StartPeerSide", Sj("対戦相手との接続"));
  return false;
}

void Vs_DispatchRequest(UINT, WPARAM, LPARAM) { Placeholder_Notice("Vs_DispatchRequest", Sj("対戦相手への要求")); }
void Net_ClosePeerChat() {}
void Net_OnPeerMessage(UINT, WPARAM, LPARAM) { Placeholder_Notice("Net_OnPeerMessage", Sj("対戦データの受信")); }
