// Placeholders of the network entry points (see placeholders.h): without
// the network window no link comes up.
#include "net/placeholders.h"

#include "app/shell/placeholder.h"

PeerLinkState PeerLink;
std::uint8_t PeerExchangeBuffer[PEER_EXCHANGE_BYTES];

void Net_ClearLinkState() {
  const std::uint32_t mode = PeerLink.mode_word;
  PeerLink = PeerLinkState{};
  PeerLink.mode_word = mode;
}

int Net_CreateSocketWindow(int create) {
  if (create) Placeholder_Notice("Net_CreateSocketWindow", Sj("インターネットモード"));
  return 0;
}

void Net_InitPeerMatch() { Placeholder_Notice("Net_InitPeerMatch", Sj("対戦データの準備")); }

void Net_PrepareUserRecord() { Placeholder_Notice("Net_PrepareUserRecord", Sj("インターネットモード")); }

int Net_ExchangeTeamData() {
  Placeholder_Notice("Net_ExchangeTeamData", Sj("チームデータの交換"));
  return -1;
}
