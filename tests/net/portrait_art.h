// The portrait parts of the member picture's face, loaded from the forged
// game folder into the portrait resources for one test.
#pragma once

#include <gtest/gtest.h>

#include "media/picture.h"
#include "media/pixel_surface.h"
#include "media/portrait.h"

struct PortraitArt {
  Picture parts[PORTRAIT_PICTURE_COUNT];
  PixelSurface hair;
  void Load() {
    for (int i = 0; i < PORTRAIT_PICTURE_COUNT; ++i) {
      ASSERT_EQ(Pict_Load(parts[i], PortraitPictureNames[i], nullptr), 0) << PortraitPictureNames[i];
      Portraits.pictures[i] = &parts[i];
    }
    ASSERT_EQ(Surf_Alloc(hair, PORTRAIT_WIDTH, PORTRAIT_HEIGHT), 0);
    Portraits.work = &hair;
  }
  void Free() {
    for (Picture& p : parts) Pict_Free(p);
    Surf_Free(hair);
  }
};
