// The picture archive: every picture drawn, coded and packed.
#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

#include "media/fos.h"
#include "tools/forge/art/info_art.h"
#include "tools/forge/art/season_frame_art.h"
#include "tools/forge/art/pictures.h"
#include "tools/forge/art/record_news_art.h"

namespace art {

// Gathers the art modules' picture makers into one list, built on first use, and turns that list
// into the packed file v12.fos. WriteArchive draws and codes the pictures in parallel in memory,
// then writes them in list order to a staging folder that is handed to the packer. The first
// picture that cannot be coded or written ends the run before packing.
const std::vector<PictureMaker>& Pictures() {
  static const std::vector<PictureMaker> all = [] {
    std::vector<PictureMaker> out;
    AddSharedPictures(out);
    AddButtonPictures(out);
    AddPortraitPictures(out);
    AddScreenPictures(out);
    AddMakingPictures(out);
    AddDatchgPictures(out);
    AddLyricPictures(out);
    AddMessagePictures(out);
    AddMatchPitchingPictures(out);
    AddMatchStadiumPictures(out);
    AddMatchFieldPictures(out);
    AddMatchHudPictures(out);
    AddSchoolPictures(out);
    AddInfoPictures(out);
    AddSchedulePictures(out);
    AddReportPictures(out);
    AddTournamentPictures(out);
    AddCommandPictures(out);
    AddKekkaPictures(out);
    AddEndingPictures(out);
    AddHikiwakePictures(out);
    AddSubstitutionPictures(out);
    AddShoppingPictures(out);
    AddAppsiaiPictures(out);
    AddRensyuPictures(out);
    AddRecordNewsPictures(out);
    AddSeasonFramePictures(out);
    AddTeamGuidePictures(out);
    return out;
  }();
  return all;
}

bool WriteArchive(const std::string& game_folder, int jobs, std::string* error) {
  namespace fs = std::filesystem;
  const fs::path root = fs::path(game_folder) / ".v12stage";
  std::error_code ec;
  // Files left by an earlier run would otherwise sit in the folder given to the packer.
  fs::remove_all(root, ec);
  const std::vector<PictureMaker>& makers = Pictures();
  std::vector<std::vector<std::uint8_t>> images(makers.size());
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    // The atomic counter gives each index to one worker, and images already has its full size, so
    // the workers fill separate slots without a lock. The draw functions must therefore bear
    // running at the same time.
    for (std::size_t i = next++; i < makers.size(); i = next++) images[i] = EncodeV12(makers[i].draw());
  };
  std::vector<std::thread> threads;
  // The calling thread works too: jobs 4 starts three threads, jobs 1 or less starts none.
  for (int t = 1; t < std::max(jobs, 1); ++t) threads.emplace_back(work);
  work();
  for (std::thread& t : threads) t.join();
  for (std::size_t i = 0; i < makers.size(); ++i) {
    if (images[i].empty()) {
      *error = "cannot code " + makers[i].path;
      return false;
    }
    std::string rel = makers[i].path;
    std::replace(rel.begin(), rel.end(), '\\', '/');
    const fs::path file = root / "V12" / rel;
    // An error here needs no test of its own, since the file then fails to open and the stream
    // check below reports it.
    fs::create_directories(file.parent_path(), ec);
    std::ofstream f(file, std::ios::binary);
    f.write(reinterpret_cast<const char*>(images[i].data()), static_cast<std::streamsize>(images[i].size()));
    if (!f) {
      *error = "cannot write " + file.string();
      return false;
    }
  }
  const std::string source = (root / "V12").string() + "/";
  const std::string archive = (fs::path(game_folder) / "v12.fos").string();
  const bool ok = Fos_Build(source.c_str(), archive.c_str(), jobs) > 0;
  fs::remove_all(root, ec);
  if (!ok) *error = "cannot pack " + archive;
  return ok;
}

}  // namespace art
