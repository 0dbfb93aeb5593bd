/*
 * Holds the one host pointer through which screens reach the shell; null there means the built-in
 * null host.
 */
#include "app/shell/screen_host.h"

namespace {

NullScreenHost null_host;
ScreenHost* installed = nullptr;

}  // namespace

ScreenHost& Screen_Host() { return installed ? *installed : null_host; }

ScreenHost* Screen_InstallHost(ScreenHost* host) {
  ScreenHost* previous = installed;
  installed = host == &null_host ? nullptr : host;
  return previous;
}
