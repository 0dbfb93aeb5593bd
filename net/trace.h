// The network trace: short text lines (CP932, written as they are, no line
// end added) about what the network code sends, receives and decides. They
// go to the debug monitor when one is open, else to the debugger output.
// The trace is never shown to the user in another way.
#pragma once

// The debug monitor's log: while set, every trace line goes there instead
// of the debugger output. The monitor sets it when it opens and clears it
// (null) when it closes.
using NetMonitorAppend = void (*)(const char* text);
void Net_SetMonitor(NetMonitorAppend append);

void Net_DebugLog(const char* text);
