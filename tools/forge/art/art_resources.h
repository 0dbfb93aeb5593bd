// Registers the program's bitmap resources (frames, captions, date strips,
// menu item pictures) and the program icon in the resource table. The
// source is made by the forge at build time.
#pragma once

void ArtResources_Register();
