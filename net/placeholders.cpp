// Placeholders of the network entry points (see placeholders.h): without
// the network window no link comes up.
#include "net/placeholders.h"

#include "app/shell/placeholder.h"

int Net_CreateSocketWindow(int create) {
  if (create) Placeholder_Notice("Net_CreateSocketWindow", Sj("インターネットモード"));
  return 0;
}

int Net_ExchangeTeamData() {
  Placeholder_Notice("Net_ExchangeTeamData", Sj("チームデータの交換"));
  return -1;
}
