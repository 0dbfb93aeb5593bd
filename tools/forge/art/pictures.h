// The pictures the forge draws, by archive path, and the archive builder.
#pragma once

#include <string>
#include <vector>

#include "tools/forge/art/art.h"

namespace art {

using DrawFn = std::vector<Frame> (*)();

struct PictureMaker {
  std::string path;  // folder\name.v12, as the program asks for it
  DrawFn draw;
};

// Every picture the forge draws.
const std::vector<PictureMaker>& Pictures();

// The sets, each adding its makers.
void AddSharedPictures(std::vector<PictureMaker>& out);
void AddButtonPictures(std::vector<PictureMaker>& out);
// The mark on frame `frame` of the mini icons ("icon\IC_MINI_00.V12"); ""
// for the blank frame and outside 0..63.
const char* MiniIconMark(int frame);
void AddPortraitPictures(std::vector<PictureMaker>& out);
void AddScreenPictures(std::vector<PictureMaker>& out);
void AddMakingPictures(std::vector<PictureMaker>& out);
void AddLyricPictures(std::vector<PictureMaker>& out);
void AddMessagePictures(std::vector<PictureMaker>& out);
void AddMatchPitchingPictures(std::vector<PictureMaker>& out);
void AddMatchStadiumPictures(std::vector<PictureMaker>& out);
void AddMatchFieldPictures(std::vector<PictureMaker>& out);

// Contact sheets of the field view's pictures into dir (ends in '/').
bool WriteMatchFieldSheets(const std::string& dir);
void AddMatchHudPictures(std::vector<PictureMaker>& out);
void AddSchoolPictures(std::vector<PictureMaker>& out);
void AddSchedulePictures(std::vector<PictureMaker>& out);
void AddReportPictures(std::vector<PictureMaker>& out);
void AddTournamentPictures(std::vector<PictureMaker>& out);
void AddCommandPictures(std::vector<PictureMaker>& out);
void AddMeetingPictures(std::vector<PictureMaker>& out);
void AddSebangoPictures(std::vector<PictureMaker>& out);
void AddChangetdPictures(std::vector<PictureMaker>& out);
void AddManagerGridPictures(std::vector<PictureMaker>& out);
void AddClubCommandPictures(std::vector<PictureMaker>& out);
void AddJinzaiPictures(std::vector<PictureMaker>& out);
void AddWalkPictures(std::vector<PictureMaker>& out);
// The school walk's contact sheet.
bool WriteWalkSheet(const std::string& path);
void AddTakouPictures(std::vector<PictureMaker>& out);
// The scouting reports' contact sheet.
bool WriteTakouSheet(const std::string& path);
// The shortcut settings' and the tournament mode's pictures and their
// contact sheet.
void AddTnmtPictures(std::vector<PictureMaker>& out);
bool WriteTnmtSheet(const std::string& path);
void AddKekkaPictures(std::vector<PictureMaker>& out);
void AddHikiwakePictures(std::vector<PictureMaker>& out);
// The drawn-match lottery's and the school-song ceremony's contact sheet.
bool WriteHikiwakeSheet(const std::string& path);
// The match's substitution window: its pictures, their words' check (false
// with the faults in *report) and its contact sheet.
void AddSubstitutionPictures(std::vector<PictureMaker>& out);
bool SubstArt_CheckWords(std::string* report);
bool WriteSubstitutionSheet(const std::string& path);
void AddShoppingPictures(std::vector<PictureMaker>& out);
void AddAppsiaiPictures(std::vector<PictureMaker>& out);
// The equipment shopping screen's contact sheet.
bool WriteShoppingSheet(const std::string& path);
void AddTeamGuidePictures(std::vector<PictureMaker>& out);
// The team information screen's and the tournament guide's contact sheet.
bool WriteTeamGuideSheet(const std::string& path);
void AddRensyuPictures(std::vector<PictureMaker>& out);
// The practice menu's contact sheet.
bool WriteRensyuSheet(const std::string& path);
void AddObPictures(std::vector<PictureMaker>& out);
// The old boys' contact sheet.
bool WriteObSheet(const std::string& path);
void AddDatchgPictures(std::vector<PictureMaker>& out);
// The data change and member creation screens' contact sheet.
bool WriteDatchgSheet(const std::string& path);
// The match result's contact sheet.
bool WriteKekkaSheet(const std::string& path);
// The HTML result pages' images into the game folder's "html\img" (the
// paper tile "ed_bg1a.jpg"); false with *error set when one cannot be
// written.
bool WriteHtmlImages(const std::string& game_folder, std::string* error);
// The paper tile as 64 x 64 RGB bytes, and a JPEG writer of RGB bytes.
std::vector<std::uint8_t> Kekka_PaperTile();
bool Kekka_WriteJpeg(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgb,
                     int quality);

// The ending's pictures, its contact sheet and the career report's images
// into the game folder's "html" (img, img\alph, table).
void AddEndingPictures(std::vector<PictureMaker>& out);
bool WriteEndingSheet(const std::string& path);
bool WriteEndingHtmlImages(const std::string& game_folder, std::string* error);

// Shared helpers of the sets.
// The school building chosen at school creation (0..5): wall colour, floors
// and a clock tower (else a flat roof); the creation screen shows it in
// front view and the school map from above.
struct BuildingStyle {
  Rgb wall;
  int floors;
  bool clock_tower;
};
BuildingStyle SchoolBuildingStyle(int n);
// A rounded plate with a border and a centred label.
void Plate(Canvas& c, int x, int y, int w, int h, Rgb face, const std::string& label, int text_size = 10,
           std::uint8_t ink = kWhite);
// n frames of w x h, each drawn by fn(canvas, index).
template <typename Fn>
std::vector<Frame> Frames(int n, int w, int h, Fn fn, int key = kKey) {
  std::vector<Frame> out;
  for (int i = 0; i < n; ++i) {
    Frame f{Canvas(w, h, key >= 0 ? static_cast<std::uint8_t>(key) : kWhite), key};
    fn(f.canvas, i);
    out.push_back(std::move(f));
  }
  return out;
}

// Draws every picture (on jobs threads) and packs them into
// game_folder/v12.fos. The same sources give the same bytes.
bool WriteArchive(const std::string& game_folder, int jobs, std::string* error);

}  // namespace art
