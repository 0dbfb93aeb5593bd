// The picture set shared by many screens: 63 pictures of the system,
// message, match and information screens and 21 of the player lists, in a
// fixed index order, and the 88 x 92 work surface of the portraits. Start-up
// looks them up in the picture archive; each is unpacked when a screen first
// uses it (through the bound references below), once for the run.
#pragma once

#include "media/picture.h"
#include "media/pixel_surface.h"

constexpr int kSharedPictureCount = 63;
constexpr int kPvlistPictureCount = 21;

// Archive names (below "V12\"), by index.
extern const char* const SharedPictureNames[kSharedPictureCount];
extern const char* const PvlistPictureNames[kPvlistPictureCount];

extern Picture SharedPictures[kSharedPictureCount];
extern Picture PvlistPictures[kPvlistPictureCount];
// The portraits' hair surface (88 x 92, colour 1 when empty) and its view.
extern PixelSurface PortraitSurface;
extern ImageView PortraitSurfaceView;

// Makes the 63, then the 21 pictures ready to be loaded on first use, then
// the portrait surface. A picture the archive does not hold is loaded at
// once (its boxes come now) and ends it: it and what comes after stay
// unloaded. 0, or -1.
int Shell_LoadSharedPictures();
// Frees both picture sets (and the portrait surface).
void Shell_FreeSharedPictures();
// Number of pictures of both sets that hold an image or will load one when
// first used.
int Shell_CountLoadedSharedPictures();
// Number of them that hold an image already (have been used).
int Shell_CountUnpackedSharedPictures();

// Points the picture-font sets (TextPicts), the portrait parts (Portraits),
// the player list grid's pictures (PvlistPicts)
// and the message window's page-advance marker at the pictures (loaded, or
// to be loaded on first use); unloaded ones stay unbound.
void Shell_BindSharedPictures();
