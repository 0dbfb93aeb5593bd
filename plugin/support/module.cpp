// The binding a plug-in makes for itself. Kept apart from the rest of the
// library so that only the plug-ins, which link their own C runtime copy
// (zrn_crt), take rand from here; the tests draw from the context's own
// generator.
#include <cstdlib>

#include "plugin/support/context.h"

void Evl_BindModule(EvlContext& ctx, const PluginInterface& table) {
  Evl_BindInterface(ctx, table);
  ctx.module_rand = &std::rand;
}
