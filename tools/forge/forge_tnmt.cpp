/*
 * Picks eight schools of the world, generates a team for each and saves them as tournament files,
 * and checks such files again by reading them back. Tnmt_Write works through the program's own
 * generators and writer, so for its duration it points GameDirectory at the forged folder and
 * installs a random state of its own. The file names come from a second state, so Tnmt_FileNames
 * gives them from the seed alone, without a world. Tnmt_Check shares nothing with the writing side
 * but the folder layout and collects findings instead of stopping at the first bad file.
 */
#include "tools/forge/forge_tnmt.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <set>

#include "data/data_files.h"
#include "data/gen_players.h"
#include "data/gen_staff.h"
#include "data/names.h"
#include "data/school_file.h"
#include "media/path_util.h"
#include "media/random.h"

namespace forge {

namespace {

namespace fs = std::filesystem;

// The strengths the eight entrants come closest to: a powerhouse or two,
// middling schools and weak ones.
constexpr int kTargets[kTnmtFiles] = {6, 5, 4, 3, 3, 2, 1, 0};

// The people of one school, zeroed at the start. Both users allocate it on the heap, one for each
// file, so nothing carries over from the school before.
struct Team {
  DirectorRecord director{};
  ManagerRecord managers[SCHOOL_MANAGERS]{};
  PlayerRecord players[TEAM_PLAYERS]{};
};

// Keeps the game folder the program's paths lead to for one scope.
class GameFolderScope {
 public:
  explicit GameFolderScope(const std::string& folder) {
    std::memcpy(saved_, GameDirectory, sizeof saved_);
    std::snprintf(GameDirectory, sizeof GameDirectory, "%s/", folder.c_str());
  }
  // Runs on the early returns of Tnmt_Write as well, so a failed write also leaves the program's
  // folder as it was.
  ~GameFolderScope() { std::memcpy(GameDirectory, saved_, sizeof saved_); }
  GameFolderScope(const GameFolderScope&) = delete;
  GameFolderScope& operator=(const GameFolderScope&) = delete;

 private:
  char saved_[sizeof GameDirectory];
};

// The school of a prefecture whose strength is closest to the target (the
// first among equals).
const SchoolRecord* Closest(const std::vector<SchoolRecord>& schools, int target) {
  // Stays null for an empty list. With target 5 and strengths 6 and 4 both are one away, and the
  // strict comparison keeps whichever comes first.
  const SchoolRecord* best = nullptr;
  for (const SchoolRecord& s : schools) {
    if (!best || std::abs(s.strength - target) < std::abs(best->strength - target)) best = &s;
  }
  return best;
}

}  // namespace

std::vector<std::string> Tnmt_FileNames(std::uint32_t seed) {
  // The seed is mixed with a different constant than in Tnmt_Write, so names and teams do not run
  // through the same sequence of draws.
  std::int32_t state = static_cast<std::int32_t>(seed ^ 0x7E57u);
  RandStateScope scope(&state);
  std::vector<std::string> names;
  std::set<std::string> seen;
  while (static_cast<int>(names.size()) < kTnmtFiles) {
    char name[32];
    std::snprintf(name, sizeof name, "%d-%d--%d-%d.tnt", Rand_Range(1, 12), Rand_Range(1, 28), Rand_Range(0, 23),
                  Rand_Range(0, 59));
    // A name drawn twice is drawn again, since the second file would overwrite the first. The set
    // only detects repeats; the vector keeps the order of drawing.
    if (seen.insert(name).second) names.push_back(name);
  }
  return names;
}

bool Tnmt_Write(const std::string& folder, const World& world, std::uint32_t seed, std::string* error) {
  std::error_code ec;
  fs::create_directories(fs::path(folder) / "Tnmt", ec);
  if (ec) {
    *error = "cannot make " + folder + "/Tnmt: " + ec.message();
    return false;
  }
  const std::vector<std::string> names = Tnmt_FileNames(seed);
  GameFolderScope game_folder(folder);
  std::int32_t state = static_cast<std::int32_t>(seed ^ 0x70A1u);
  RandStateScope scope(&state);
  NameListCache cache;
  // Eight different prefectures in an order of the seed.
  std::vector<int> prefectures;
  for (int p = 0; p < PREFECTURES; ++p) {
    // Empty prefectures are left out because Closest would return null for them and its result is
    // dereferenced below.
    if (!world.schools[static_cast<std::size_t>(p)].empty()) prefectures.push_back(p);
  }
  // A Fisher-Yates shuffle. Each prefecture is listed once, so the first eight entries are eight
  // different ones.
  for (int i = static_cast<int>(prefectures.size()) - 1; i > 0; --i) {
    std::swap(prefectures[static_cast<std::size_t>(i)], prefectures[static_cast<std::size_t>(Rand_Range(0, i))]);
  }
  if (static_cast<int>(prefectures.size()) < kTnmtFiles) {
    *error = "Tnmt: the world has schools in fewer than eight prefectures";
    return false;
  }
  for (int k = 0; k < kTnmtFiles; ++k) {
    const auto& schools = world.schools[static_cast<std::size_t>(prefectures[static_cast<std::size_t>(k)])];
    // A copy, so that anything the generators set in the school goes into its file and not into
    // the world.
    SchoolRecord school = *Closest(schools, kTargets[k]);
    auto team = std::make_unique<Team>();
    Gen_GenerateDirector(1, school.strength, 0, team->director, school);
    Gen_GenerateManagers(0, school.manager_count, school, team->director, team->managers);
    // The team as the game makes a school's file: an established club has
    // its second- and third-years (with their pitchers and catchers), a
    // new club its second-years.
    Gen_GeneratePlayers(kGenWholeTeam, school.founding, 1, team->players, school, team->director);
    const std::string& name = names[static_cast<std::size_t>(k)];
    if (Save_WriteSchoolFileOf(1, DATA_FOLDER_TNMT, name.c_str(), nullptr, school, team->director, team->managers,
                               team->players) != 0) {
      *error = "cannot write Tnmt/" + name;
      return false;
    }
  }
  return true;
}

std::vector<std::string> Tnmt_Check(const std::string& folder) {
  std::vector<std::string> problems;
  const fs::path dir = fs::path(folder) / "Tnmt";
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return {"Tnmt: missing"};
  if (fs::exists(fs::path(folder) / "t_mode.dat", ec)) problems.push_back("t_mode.dat: a new game folder has none");
  std::vector<fs::path> files;
  for (const fs::directory_entry& e : fs::directory_iterator(dir, ec)) {
    std::string ext = e.path().extension().string();
    // Lower case makes ".TNT" count as well. The unsigned char matters because tolower is
    // undefined for negative values other than EOF.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (e.is_regular_file() && ext == ".tnt") files.push_back(e.path());
  }
  // Directory iteration has no fixed order; sorting makes the findings come out in the same order
  // each time.
  std::sort(files.begin(), files.end());
  // Only too few files are a finding. Further ones are accepted and checked like the rest.
  if (static_cast<int>(files.size()) < kTnmtFiles) {
    problems.push_back("Tnmt: " + std::to_string(files.size()) + " tournament files, " + std::to_string(kTnmtFiles) +
                       " wanted");
  }
  for (const fs::path& path : files) {
    const std::string name = "Tnmt/" + path.filename().string();
    SchoolRecord school{};
    auto team = std::make_unique<Team>();
    if (SchoolFile_ReadQuietly(path.string().c_str(), &school, &team->director, team->managers, team->players) != 0) {
      problems.push_back(name + ": does not read as a school file");
      continue;
    }
    const int players = school.first_years + school.second_years + school.third_years;
    if (school.name[0] == 0) problems.push_back(name + ": the school has no name");
    if (school.prefecture >= PREFECTURES) problems.push_back(name + ": no prefecture");
    if (players <= 0 || players > TEAM_PLAYERS) problems.push_back(name + ": no team");
    // The second bound keeps the loop inside the array when the file's counts add up to more than
    // TEAM_PLAYERS. One nameless player is enough, so the loop ends at the first.
    for (int i = 0; i < players && i < TEAM_PLAYERS; ++i) {
      if (team->players[i].family_name[0] == 0) {
        problems.push_back(name + ": player " + std::to_string(i) + " of " + std::to_string(players) + " has no name");
        break;
      }
    }
    if (school.manager_count > SCHOOL_MANAGERS) problems.push_back(name + ": too many club managers");
  }
  return problems;
}

}  // namespace forge
