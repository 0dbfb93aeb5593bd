/*
 * Carries each school file through a single shared work set: wipe, read, apply the step of the
 * mode, remake the lineup, write back. Cal_ReadOtherSchool and Cal_WriteOtherSchool use the same
 * buffer, so a write saves whatever was last put there, and contents held from an earlier read do
 * not survive Cal_UpdateOtherSchools. Window messages are pumped between schools, so other
 * handlers can run in the middle of the update; OtherSchoolsUpdating is how they can tell.
 */
#include "season/calendar/other_schools.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "data/data_files.h"
#include "data/game_state.h"
#include "data/gen_players.h"
#include "data/gen_staff.h"
#include "data/lineup.h"
#include "data/names.h"
#include "data/save_slots.h"
#include "data/school_file.h"
#include "media/random.h"
#include "media/sys_util.h"
#include "platform/cp932.h"
#include "platform/win_user.h"
#include "season/calendar/year_end.h"
#include "season/services.h"
#include "season/training/growth.h"

std::uint8_t OtherSchoolsUpdating = 0;

namespace {

constexpr int kYearsUnused = 1037;  // u16 of the SchoolRecord: years without taking part
constexpr int kNoticeWidth = 400;
constexpr int kNoticeHeight = 300;

OtherSchoolWorkSet g_work = {};

// --- The notice in the message window --------------------------------------------

MessageRequest g_request;
// The request holds pointers to this script and the cast, so they live at file scope and outlast
// OpenNotice.
ScriptEntry g_script[2] = {};
MessageCast g_cast = {};

// A locked notice of one small centred line, as wide as its text.
HWND OpenNotice(const char* text) {
  g_script[0] = ScriptEntry{text, SCRIPT_NONE, SCRIPT_NONE, SCRIPT_NONE, SCRIPT_NONE, SCRIPT_SPEAKER_SMALL, 0, 0};
  g_script[1] = ScriptEntry{};
  g_request = MessageRequest{};
  g_request.kind = MSGWND_CONVERSATION;
  g_request.width = kNoticeWidth;
  g_request.width_from_text = 1;
  g_request.script = g_script;
  g_request.cast = &g_cast;
  g_request.buttons = MSGWND_BUTTON_LOCKED;
  return Season_Services().OpenProgressNotice(g_request, kNoticeWidth, kNoticeHeight);
}

// --- Names --------------------------------------------------------------------------

bool IsSchoolFileName(const std::string& name) {
  // The length test comes first because the checks below index up to the tenth character. Letters
  // match in either case, and the casts to unsigned char are needed since the ctype functions are
  // undefined for negative values.
  if (name.size() != 10) return false;
  if (std::toupper(static_cast<unsigned char>(name[0])) != 'C') return false;
  for (int i = 1; i <= 5; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(name[static_cast<std::size_t>(i)]))) return false;
  }
  static constexpr char kExt[] = ".ZRD";
  for (int i = 0; i < 4; ++i) {
    if (std::toupper(static_cast<unsigned char>(name[static_cast<std::size_t>(6 + i)])) != kExt[i]) return false;
  }
  return true;
}

// The step of one school in the work set.
void ApplyMode(int mode, int prefecture, int own_prefecture) {
  OtherSchoolWorkSet& w = g_work;
  switch (mode) {
    case OTHER_SCHOOLS_GRADUATION:
      Cal_GraduateSeniors(&w.school, w.players.data(), w.managers.data(), nullptr, 1);
      break;
    case OTHER_SCHOOLS_INTAKE: {
      Gen_GeneratePlayers(kGenIntake, 0, 1, w.players.data(), w.school, w.director);
      const int managers = std::clamp<int>(w.school.manager_count, 0, SCHOOL_MANAGERS);
      // New managers are limited to the free places: with one place left a draw of 3 becomes 1,
      // and with none it becomes 0. The count is clamped beforehand so that a bad value in a file
      // cannot make the room negative or too large.
      const int n = std::min(Rand_Range(1, 3), SCHOOL_MANAGERS - managers);
      w.school.manager_count = static_cast<U8>(managers);
      Gen_GenerateManagers(1, n, w.school, w.director, w.managers.data());
      break;
    }
    case OTHER_SCHOOLS_GROWTH:
      Train_SimulateSeasonGrowth(w.players, w.school, 0);
      break;
    case OTHER_SCHOOLS_NEW_YEAR:
      // The work set has no kounai or alumni records, hence the two null pointers.
      Cal_StartSchoolYear(&w.school, w.players.data(), w.managers.data(), nullptr, nullptr, 1);
      // A year is counted only when reserved_2 is still 0 at the turn of the year, and never for
      // the user's own prefecture. The mark is then cleared so that the coming year starts
      // unmarked.
      if (prefecture != own_prefecture && w.school.reserved_2 == 0) {
        Rec_SetU16(w.school, kYearsUnused, static_cast<U16>(Rec_U16(w.school, kYearsUnused) + 1));
      }
      w.school.reserved_2 = 0;
      break;
    default:
      break;
  }
}

}  // namespace

OtherSchoolWorkSet& Cal_OtherSchoolWorkSet() { return g_work; }

int Cal_ParseSchoolFileName(const char* name, int* prefecture, int* school) {
  if (prefecture) *prefecture = 0;
  if (school) *school = 0;
  if (!name || !IsSchoolFileName(name)) return -1;
  // "C12034.ZRD" gives prefecture 12 and school 34. The name check has already proved these
  // characters to be digits.
  const int p = (name[1] - '0') * 10 + (name[2] - '0');
  const int s = (name[3] - '0') * 100 + (name[4] - '0') * 10 + (name[5] - '0');
  if (p >= PREFECTURES || s >= SCHOOLS_PER_PREFECTURE) return -1;
  if (prefecture) *prefecture = p;
  if (school) *school = s;
  return 0;
}

int Cal_ReadOtherSchool(const char* name) {
  OtherSchoolWorkSet& w = g_work;
  // The wipe keeps the previous school's people from showing through where a read fills less or
  // fails.
  std::memset(static_cast<void*>(&w), 0, sizeof w);
  char scratch[16] = {};
  return Save_ReadSchoolFile(DATA_FOLDER_GAME, name, scratch, &w.flag, &w.school, &w.director, w.managers.data(),
                             w.players.data());
}

int Cal_WriteOtherSchool(const char* name) {
  OtherSchoolWorkSet& w = g_work;
  return Save_WriteSchoolFileOf(1, DATA_FOLDER_GAME, name, &w.flag, w.school, w.director, w.managers.data(),
                                w.players.data());
}

int Cal_UpdateOtherSchools(int folder, int mode) {
  SeasonServices& shell = Season_Services();
  // Static because the notice's script keeps a pointer to this text after OpenNotice returns.
  static const std::string kWaiting = "データの更新をしています。\nしばらくお待ちください。"_sj;

  // 1. The flag and the notice first; both are undone on every return.
  OtherSchoolsUpdating = 1;
  HWND notice = OpenNotice(kWaiting.c_str());
  shell.PumpMessages();
  // Every return after the notice opens must go through this, or the window stays up and the flag
  // stays 1.
  auto finish = [&](int result) {
    shell.CloseMessage(notice);
    OtherSchoolsUpdating = 0;
    return result;
  };

  char folder_path[MAX_PATH] = {};
  if (Save_MakeDataPath(folder, folder_path, sizeof folder_path, "") != 0) return finish(-1);

  // 2. One listing, in byte-wise order of the names that count.
  std::vector<std::string> names;
  for (std::string& n : DataFiles_Layer().ListFiles(folder_path, "C*.ZRD")) {
    // The wildcard is looser than the naming rule: "C1.ZRD" fits the pattern but is dropped here.
    if (IsSchoolFileName(n)) names.push_back(std::move(n));
  }
  std::sort(names.begin(), names.end());

  // 3. Each school but the user's. The name lists are read once for all
  // the people the intake makes.
  NameListCache name_lists;
  const GameState& g = Game_State();
  const int own_prefecture = g.system.prefecture;
  const int own_school = g.system.school;
  const int total = static_cast<int>(names.size());
  char text[256];
  for (int i = 0; i < total; ++i) {
    const char* name = names[static_cast<std::size_t>(i)].c_str();
    // The count includes files that are skipped, the user's own among them, so it ends at total of
    // total.
    std::snprintf(text, sizeof text, "%s\n       %3d / %3d", kWaiting.c_str(), i + 1, total);
    shell.SetMessageText(notice, text);
    shell.PumpMessages();
    int prefecture = 0, school = 0;
    // Five digits can still name a prefecture or school out of range, and such a file is left
    // untouched.
    if (Cal_ParseSchoolFileName(name, &prefecture, &school) != 0) continue;
    if (prefecture == own_prefecture && school == own_school) continue;
    char scratch[16] = {};
    OtherSchoolWorkSet& w = g_work;
    std::memset(static_cast<void*>(&w), 0, sizeof w);
    if (Save_ReadSchoolFile(folder, name, scratch, &w.flag, &w.school, &w.director, w.managers.data(),
                            w.players.data()) != 0) {
      continue;
    }
    ApplyMode(mode, prefecture, own_prefecture);
    w.school.founding = 1;
    // The lineup is made after the step, since graduation and intake change who is in the club.
    Lineup_AutoSelectMembers(w.players.data(), w.school, w.director);
    Lineup_AutoOrder(w.players.data(), w.school, w.director);
    const int written =
        Save_WriteSchoolFileOf(1, folder, name, &w.flag, w.school, w.director, w.managers.data(), w.players.data());
    // Schools of other prefectures are kept for two Aprils without use.
    if (written == 0 && mode == OTHER_SCHOOLS_NEW_YEAR && prefecture != own_prefecture &&
        Rec_U16(w.school, kYearsUnused) > 1) {
      // The first unused April raises the count from 0 to 1 and the file stays; the second makes
      // it 2 and the file goes. After a failed write the old file, with its old count, is left for
      // another year.
      Save_DeleteFile(folder, name);
    }
  }

  // 4.
  shell.RefreshPrefectureSchools();
  // Schools that could not be read or written do not change the result.
  return finish(0);
}
