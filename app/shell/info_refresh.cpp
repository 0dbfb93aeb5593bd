/*
 * Runs each bound refresh entry in array order, skipping null ones.
 */
#include "app/shell/info_refresh.h"

InfoRefreshHooks InfoRefresh;

void Info_RefreshAll() {
  for (int (*entry)() : InfoRefresh.refresh) {
    if (entry) entry();
  }
}
