// The pictures the player lists, their text and the portraits are drawn
// with, loaded from the forged game folder and bound where the shell looks
// for them: the art of the screen tests that show players.
#pragma once

#include <gtest/gtest.h>

#include "app/shell/pvlist.h"
#include "app/shell/pvlist_columns.h"
#include "media/picture.h"
#include "media/pixel_surface.h"
#include "media/portrait.h"
#include "media/text_draw.h"

struct ListArt {
  Picture pvlist[PVP_COUNT];
  Picture black, white;
  Picture portraits[PORTRAIT_PICTURE_COUNT];
  PixelSurface hair;

  // Call with ASSERT_NO_FATAL_FAILURE: a picture that cannot be loaded
  // fails the test.
  void Load() {
    for (int i = 0; i < PVP_COUNT; ++i) {
      ASSERT_EQ(Pict_Load(pvlist[i], PvlistBoundPictureNames[i], nullptr), 0) << PvlistBoundPictureNames[i];
      PvlistPicts.pictures[i] = &pvlist[i];
    }
    ASSERT_EQ(Pict_Load(black, "system\\SSFN1_B.V12", nullptr), 0);
    ASSERT_EQ(Pict_Load(white, "system\\SSFN1_W.V12", nullptr), 0);
    TextPicts.glyphs_black = &black;
    TextPicts.glyphs_white = &white;
    TextPicts.alphabet = &pvlist[PVP_ALPHABET];
    for (int i = 0; i < PORTRAIT_PICTURE_COUNT; ++i) {
      ASSERT_EQ(Pict_Load(portraits[i], PortraitPictureNames[i], nullptr), 0) << PortraitPictureNames[i];
      Portraits.pictures[i] = &portraits[i];
    }
    ASSERT_EQ(Surf_Alloc(hair, PORTRAIT_WIDTH, PORTRAIT_HEIGHT), 0);
    Surf_Fill(hair, PORTRAIT_EMPTY);
    Portraits.work = &hair;
  }
  // Frees what Load made; unbind the pictures from the shell first.
  void Free() {
    for (Picture& p : pvlist) Pict_Free(p);
    for (Picture& p : portraits) Pict_Free(p);
    Pict_Free(black);
    Pict_Free(white);
    Surf_Free(hair);
  }
};
