// A port of 127.0.0.1 that nobody listens on now, chosen by the kernel, so
// that network roads run side by side never meet on one port.
#pragma once

int FreePort();
