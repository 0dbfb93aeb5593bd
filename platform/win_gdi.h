#pragma once
#include "platform/win_types.h"
// GDI32: device contexts, bitmaps, DIB sections, palettes, pens, brushes, fonts and text.
