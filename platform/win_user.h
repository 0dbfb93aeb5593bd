#pragma once
#include "platform/win_types.h"
// USER32: window classes, windows, messages, timers, input, painting, message boxes.
