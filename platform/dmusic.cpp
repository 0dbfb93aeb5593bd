// The DirectMusic-shaped performance and loader.
#include "platform/dmusic.h"

namespace platform {
HRESULT Dmusic_CreatePerformance(void**) { return REGDB_E_CLASSNOTREG; }
HRESULT Dmusic_CreateLoader(void**) { return REGDB_E_CLASSNOTREG; }
}  // namespace platform
