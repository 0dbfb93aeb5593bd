// The record books' pictures ("record\") and the school newspaper's
// ("newspaper\"): page frames, category titles and labels of the books; the
// newspaper's base page, edition tags, headlines, photographs, faces,
// article blocks, columns, senryu and digits. Every word comes from
// record.lines and newspaper.lines and is measured against the frame it is
// written in.
#pragma once

#include <string>
#include <vector>

#include "tools/forge/art/pictures.h"

namespace art {

void AddRecordNewsPictures(std::vector<PictureMaker>& out);
// True for a picture of this set.
bool RecordNewsArt_IsPicture(const std::string& path);
// Draws every picture of the set once and checks each text: it turns into
// CP932 and fits its frame (every line its width, all lines its height),
// and each of the texts files has one row for every frame it writes. False
// with the faults listed in *report.
bool RecordNewsArt_CheckWords(std::string* report);
// The contact sheets of the record books and of the newspaper.
bool WriteRecordSheet(const std::string& path);
bool WriteNewspaperSheet(const std::string& path);

}  // namespace art
