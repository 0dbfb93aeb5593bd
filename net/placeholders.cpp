// Placeholders of the network entry points (see placeholders.h): the
// socket window comes up, but no lobby login or peer link is made yet.
#include "net/placeholders.h"

#include "app/shell/placeholder.h"

bool Net_Login() {
  Placeholder_Notice("Net_Login", Sj("ロビーへのログイン"));
  return false;
}

void Lobby_DispatchRequest(UINT, WPARAM, LPARAM) { Placeholder_Notice("Lobby_DispatchRequest", Sj("ロビーへの要求")); }
