// A port of 127.0.0.1 that nobody listens on now, chosen by the kernel, so
// that network roads run side by side never meet on one port.
#pragma once

int FreePort();

// A port of 127.0.0.1 held by a listening socket of the test, so that a
// program cannot listen on it; the socket's descriptor, -1 when the port
// could not be taken. ReleasePort gives it back.
int HoldPort(int port);
void ReleasePort(int held);
