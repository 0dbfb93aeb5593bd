// The school song's lyric pictures "kouka\EX_FON_01.v12" .. "EX_FON_17":
// every stored phrase code is one frame, the phrase written top to bottom
// in a 32 x 344 column.
#pragma once

#include <string>

#include "tools/forge/art/art.h"

namespace art {

// The column of one phrase (CP932 text, at most twelve full-width
// characters), transparent around the writing. An empty text gives an
// empty column.
Canvas LyricColumn(const std::string& cp932);
// The column of a stored code: its phrase, or an empty column for the six
// codes no phrase is stored under.
Canvas LyricColumnOfCode(int code);
// "kouka\EX_FON_nn.v12" of song picture n (1..17).
std::string LyricPicturePath(int picture);
// The contact sheet of the lyric pictures (a PNG at path).
bool WriteLyricSheet(const std::string& path);

}  // namespace art
