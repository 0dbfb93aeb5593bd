// The forged world: the master data of "MasterEX" (schools, prefectures,
// new-game defaults, record books, school people, recruiting list and the
// three name lists) and the folders of a game folder, made from one seed.
// The same seed and options give byte-identical files.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/records.h"

namespace forge {

struct Options {
  std::uint32_t seed = 1;
  // Schools per prefecture; 0 gives the full world's counts.
  int schools_per_prefecture = 0;
};

// Files of "MasterEX".
inline constexpr const char* kMasterFolder = "MasterEX";
inline constexpr const char* kFamilyFile = "Mname0.zrd";
inline constexpr const char* kBoysFile = "Mname1.zrd";
inline constexpr const char* kGirlsFile = "Mname2.zrd";
inline constexpr const char* kSchoolsFile = "Mgakkou.zrd";
inline constexpr const char* kPrefecturesFile = "Mtdfken.zrd";
inline constexpr const char* kSystemFile = "Msystem.zrd";
inline constexpr const char* kSpringBookFile = "MKKiroku_h.zrd";
inline constexpr const char* kSummerBookFile = "MKKiroku_n.zrd";
inline constexpr const char* kSchoolBookFile = "MKKiroku.zrd";
inline constexpr const char* kKounaiFile = "MMKOUNAI.zrd";
inline constexpr const char* kRecruitFile = "MBOSYU.zrd";
inline constexpr const char* kMusicFile = "DMUSIC.INI";
inline constexpr std::string_view kMusicSetting = "DMUSIC=0";
// Where the network mode asks for the lobby: the information server.
inline constexpr const char* kNetworkFile = "NETWORK.INI";
inline constexpr std::string_view kNetworkSetting = "INFOSERVER=localhost\r\n";

// Folders of the game folder besides "MasterEX" (all made empty).
inline constexpr std::array<const char*, 10> kGameFolders = {"DATA1",  "DATA2", "DATA3", "DATA4", "DATA5",
                                                             "Tnmt",   "html",  "script", "midi", "plugin"};

// Rows of the three name lists: family names with readings, boys' and
// girls' given names.
inline constexpr int kFamilyRows = 2002;
inline constexpr int kBoyRows = 1024;
inline constexpr int kGirlRows = 256;
inline constexpr std::size_t kFamilyNameBytes = 8;
inline constexpr std::size_t kGivenNameBytes = 6;
inline constexpr std::size_t kReadingBytes = 14;

// A name with its reading, both CP932.
struct NameRow {
  std::string name;
  std::string reading;
};
struct NameLists {
  std::vector<NameRow> family;
  std::vector<NameRow> boys;
  std::vector<NameRow> girls;
};

// The forge's name lists in CP932; false, with the reason, when a list is
// missing, has the wrong number of rows or a name or reading that does not
// fit its field.
bool Names_Load(NameLists* out, std::string* error);

// The world before it is written.
struct World {
  Options options;
  NameLists names;
  PrefectureTable prefectures{};
  std::array<std::vector<SchoolRecord>, PREFECTURES> schools;
  SystemRecord system{};
  std::array<RecordBook, 3> books{};  // spring, summer, in-school
  RecruitTable recruits{};
};

// Builds everything but the recruiting list, which the game's own rolls
// make from the name files on disk (Forge_Write).
bool World_Build(const Options& options, World* world, std::string* error);

// Makes the recruiting list with the game's name, portrait, body and
// position rolls from a fixed seed; the name files must already lie in
// game_folder's "MasterEX".
void World_RollRecruits(const std::string& game_folder, std::uint32_t seed, RecruitTable* out);

// Builds the world and writes it into folder (made when missing):
// "MasterEX" with its files and the empty folders above. False with the
// reason when a file cannot be written.
bool Forge_Write(const std::string& folder, const Options& options, std::string* error);

}  // namespace forge
