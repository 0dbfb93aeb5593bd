// The Windows-shaped API of the platform layer: include this in game code.
#pragma once

#include "platform/win_types.h"
#include "platform/win_user.h"
#include "platform/win_kernel.h"
#include "platform/win_gdi.h"
#include "platform/win_controls.h"
#include "platform/win_ime.h"
#include "platform/cp932.h"
