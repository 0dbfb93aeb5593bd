// SIGINT and SIGTERM, the requests of a terminal's Ctrl+C and of a service
// manager to end the program.
//
// The signal handlers only note the signal: a flag and a byte written into
// a pipe that every blocking wait of the message pump also watches, so a
// wait wakes at once. The pump looks at the flag whenever it looks for
// messages (in the main loop and in every modal loop alike) and then calls
// the program's stop handler on the user-interface thread; nothing else
// runs inside a signal handler.
#pragma once

namespace platform {

// Called once, from the message pump, after SIGINT or SIGTERM. It is meant
// not to return (the program ends from there); if it does, the pump goes on.
// From then on both signals have their default effect again, so a second
// one ends a program that hangs while it ends.
using StopHandler = void (*)(int signal_number);

// Installs the two handlers and the pump's look at them. False when the
// pipe or a handler could not be set up (the signals then keep their
// default effect).
bool StopSignals_Install(StopHandler handler);

// The default effect of both signals back, the pump hook removed.
void StopSignals_Remove();

// The signal that arrived and has not been handled yet, else 0.
int StopSignals_Pending();

}  // namespace platform
