// Placeholders of the match screen's windows and the substitution entry
// points (see placeholders.h).
#include "matchui/placeholders.h"

#include "app/shell/placeholder.h"
#include "app/shell/scene_ids.h"
#include "app/shell/scene_state.h"
#include "app/shell/screen_host.h"

void Siai_SendNetSignal(int) { Placeholder_Notice("Siai_SendNetSignal", Sj("対戦相手への合図")); }
void Siai_SendOrderCommand() { Placeholder_Notice("Siai_SendOrderCommand", Sj("対戦相手への作戦送信")); }
void Siai_SendLineupBlock() { Placeholder_Notice("Siai_SendLineupBlock", Sj("対戦相手への選手交代送信")); }

