// Two copies of the real program over a direct link on 127.0.0.1: the
// program running in this process (driven from its own message pump) and a
// second one run headless as a child (`zrn --headless --headless-script`,
// driven by a script of steps, its message boxes in its standard error).
// Each has a saved club of its own in slot 1, a kernel-chosen port typed in
// its user box and its own address pinned to 127.0.0.1.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>

#include "data/game_state.h"
#include "data/save_slots.h"
#include "data/school_file.h"
#include "net/context.h"
#include "net/dialogs.h"
#include "platform/cp932.h"
#include "platform/headless.h"
#include "platform/net_test.h"
#include "platform/win_controls.h"
#include "platform/win_user.h"
#include "tests/app/net_programs.h"
#include "tests/app/title_script.h"
#include "tests/screens/starting_order_fixture.h"

namespace peer_programs {

constexpr int kPrefecture = 12;
constexpr int kOwnSchool = 34;

// This program's own address pinned to 127.0.0.1, as the other's is, and
// the network's state and boxes fresh.
inline void UseLoopbackNetwork() {
  setenv("ZRN_NET_OWN_ADDRESS", "127.0.0.1", 1);
  platform::NetTest_Reset();
  Net_ResetState();
  NetDialogs_Reset();
}

// The pinned address dropped and the other program's folder removed.
inline void LeaveLoopbackNetwork(const std::string& child_root) {
  unsetenv("ZRN_NET_OWN_ADDRESS");
  std::error_code ec;
  if (!child_root.empty()) std::filesystem::remove_all(child_root, ec);
}

// How the club of SaveClub plays: as the fixture made it, or with feeble
// batters and sharp pitchers (short innings, a match that ends by time).
enum class ClubPlay { kAsMade, kPitchersDuel };

// The club of the starting-order fixture named `school_utf8`, saved into
// slot 1 of the running program's game folder (and left loaded); a match
// speed of 0..3 is saved with it, -1 keeps the default.
inline void SaveClub(const char* school_utf8, int match_speed = -1, ClubPlay play = ClubPlay::kAsMade) {
  GameState& g = Game_State();
  order_fixture::Fill(g.school, g.team.data());
  if (play == ClubPlay::kPitchersDuel) {
    for (PlayerRecord& p : g.team) {
      p.contact = p.power = p.eye = 1;
      p.control = p.pitch_power = 15;
    }
  }
  // Every member of a saved club knows his own place in the team.
  for (int n = 0; n < TEAM_PLAYERS; ++n) g.team[static_cast<std::size_t>(n)].index = static_cast<U8>(n);
  g.system.prefecture = kPrefecture;
  g.system.school = kOwnSchool;
  g.school.prefecture = kPrefecture;
  g.school.school = kOwnSchool;
  const std::string name = cp932::FromUtf8(school_utf8);
  std::memset(g.school.name, 0, sizeof g.school.name);
  std::memcpy(g.school.name, name.data(), std::min(name.size(), sizeof g.school.name - 1));
  System_SetPlayMode(g.system, PLAY_MODE_SEASON_DAY);
  if (match_speed >= 0) g.system.match_speed = static_cast<U8>(match_speed);
  char file[16];
  ASSERT_EQ(Save_MakeSchoolFileName(file, sizeof file, kPrefecture, kOwnSchool), 0);
  ASSERT_EQ(Save_WriteSchoolFileOf(1, DATA_FOLDER_GAME, file, nullptr, g.school, g.director, g.managers.data(),
                                   g.team.data()),
            0);
  ASSERT_EQ(Save_SaveGame(1), 0);
  ASSERT_EQ(Save_LoadGame(1), 0);
}

// The folders of `from` that are the program's own (not the forged files
// linked in, nor the runtime folder), copied into `to`: a saved slot is a
// few small files.
inline void CopySavedFolders(const std::string& from, const std::string& to) {
  namespace fs = std::filesystem;
  fs::create_directories(to);
  for (const auto& e : fs::directory_iterator(from)) {
    const std::string name = e.path().filename().string();
    if (e.is_symlink() || !e.is_directory() || name == "run" || name == "MasterEX") continue;
    fs::copy(e.path(), fs::path(to) / name, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  }
}

// The steps of the child program's script, in the order it plays them.
class ChildScript {
 public:
  ChildScript& Line(const std::string& line) {
    text_ << line << "\n";
    return *this;
  }
  // From the top menu (item 5, the internet match) into the internet mode
  // on the saved slot 1.
  ChildScript& EnterInternetMode() {
    using namespace title_script;
    return Line("wait-class ZRN TOPMENU WINDOW")
        .Line("click " + std::to_string(ItemX(5)) + " " + std::to_string(ItemY(5)))
        .Line("wait-class ZRN SelectData Window")
        .Line("click " + std::to_string(kSecondSlotX) + " " + std::to_string(kSlotY))
        .Line("wait-class ZRN SELECT WINDOW2")
        .Line("click " + std::to_string(kQuestionOkX) + " " + std::to_string(kQuestionOkY));
  }
  // The user box: the handle name, the own port, the direct tick, OK.
  ChildScript& UserBox(const char* name, int port, bool direct) {
    Line(std::string("text 1251 ") + name).Line("text 1252 " + std::to_string(port));
    if (direct) Line("press 1302");
    return Line("press 1");
  }
  // The direct box: the other program at 127.0.0.1 on `port`, 接続.
  ChildScript& DirectBox(int port) {
    return Line("text 1351 127.0.0.1").Line("text 1252 " + std::to_string(port)).Line("press 1301");
  }
  // The uniform numbers and the starting order before the match, each
  // taken as it stands with its OK.
  ChildScript& AcceptStartingOrder() {
    using namespace title_script;
    return Line("wait-class ZRN SEBANGO WINDOW")
        .Line("wait-ms 500")
        .Line("click 758 637")
        .Line("wait-class ZRN STARTINGMEMBER WINDOW")
        .Line("wait-ms 500")
        .Line("click " + std::to_string(kStartingOrderOkX) + " " + std::to_string(kStartingOrderOkY));
  }
  std::string Text() const { return text_.str(); }

 private:
  std::ostringstream text_;
};

// The message-box lines of a child's standard error holding `utf8`.
inline int BoxLines(const std::string& log, const char* utf8) {
  int n = 0;
  std::istringstream in(log);
  std::string line;
  while (std::getline(in, line)) {
    n += line.rfind("[message box] ", 0) == 0 && line.find(utf8) != std::string::npos;
  }
  return n;
}

// Message boxes of this program whose text holds `utf8`.
inline int Boxes(const char* utf8) {
  int n = 0;
  for (const auto& box : platform::Headless_MessageBoxLog()) n += box.text.find(Sj(utf8)) != std::string::npos;
  return n;
}

// The active window when it is a box with the control `control`.
inline HWND ActiveBoxWith(int control) {
  HWND box = GetActiveWindow();
  return box != nullptr && GetDlgItem(box, control) != nullptr ? box : nullptr;
}

// The text of the network mode's wait box ("" while it is not open).
inline std::string WaitText() {
  HWND w = NetWait_Window();
  if (w == nullptr) return "";
  char text[256] = {};
  GetDlgItemTextA(w, NET_ID_WAIT_TEXT, text, sizeof text);
  return text;
}

}  // namespace peer_programs
