#include "season/plugin_host.h"

#include <cstdio>
#include <cstring>

#include "data/game_state.h"
#include "data/match_teams.h"
#include "media/path_util.h"
#include "platform/cp932.h"
#include "platform/win_kernel.h"
#include "platform/win_user.h"
#include "season/calendar/other_schools.h"
#include "season/events/practice_report.h"
#include "season/services.h"
#include "season/tournament/tournament.h"
#include "season/replies.h"

namespace {

// A slot without a plug-in: number -1, not loaded, every declaration field
// -1 (the repeatable and moment bytes 255), no script.
constexpr PluginSlot kNoPlugin{-1, 0, nullptr, -1, -1, -1, -1, -1, -1, -1, -1, nullptr};

}  // namespace

PluginInterface PluginInterfaceTable;
// Empty from the start, so that a year's loading before the start-up
// reading finds no plug-in.
std::array<PluginSlot, PLUGIN_NUMBERS> PluginSlots = [] {
  std::array<PluginSlot, PLUGIN_NUMBERS> slots;
  slots.fill(kNoPlugin);
  return slots;
}();
HWND PluginReplyWindow = nullptr;

namespace {

const char* Caption() { return Sj("ルーデン２プラグイン"); }

void Box(const char* text) { MessageBoxA(nullptr, text, Caption(), MB_OK); }

HMODULE ModuleOf(const PluginSlot& slot) { return static_cast<HMODULE>(slot.module); }

bool ValidNumber(int number) { return number >= 0 && number < PLUGIN_NUMBERS; }

// "<game folder>plugin\hapNNN.pli"; the game folder keeps its trailing
// backslash.
void LibraryPath(int number, char (&out)[MAX_PATH + 32]) {
  std::snprintf(out, sizeof out, "%splugin\\hap%03d.pli", GameDirectory, number);
}

HMODULE LoadPlugin(int number) {
  char path[MAX_PATH + 32];
  LibraryPath(number, path);
  return LoadLibraryA(path);
}

// The loader's words for the last error, as the system gives them.
void LastErrorText(char* out, std::size_t size) {
  out[0] = '\0';
  FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, GetLastError(), 0, out,
                 static_cast<DWORD>(size), nullptr);
}

void LoadFailedBox(int number) {
  char reason[512];
  LastErrorText(reason, sizeof reason);
  char text[768];
  std::snprintf(text, sizeof text, Sj("%s\nプラグイン%dの読み込みに失敗しました"), reason, number);
  Box(text);
}

template <class Proc>
Proc Export(HMODULE module, const char* name) {
  return reinterpret_cast<Proc>(GetProcAddress(module, name));
}

// The slot forgets its library: the script lay in it.
void MarkUnloaded(PluginSlot& slot) {
  slot.loaded = 0;
  slot.module = nullptr;
  slot.script = nullptr;
}

bool EventsOn() { return Game_State().system.plugin_events == 1; }

// A plug-in belongs to 0-based game year y by one of its single years or
// its range (a range bound of -1 never matches).
bool BelongsToYear(const PluginSlot& slot, int y) {
  if (slot.single_year - 1 == y || slot.second_year - 1 == y) return true;
  if (slot.first_year == -1 || slot.last_year == -1) return false;
  return slot.first_year - 1 <= y && y <= slot.last_year - 1;
}

}  // namespace

void Plugin_InitTable() {
  PluginSlots.fill(kNoPlugin);
  GameState& g = Game_State();
  void** r = PluginInterfaceTable.record;
  for (int i = 0; i < PLI_INTERFACE_SLOTS; ++i) r[i] = nullptr;
  r[PLI_PREFECTURES] = g.prefectures.data();
  r[PLI_SYSTEM] = &g.system;
  r[PLI_BOOK_SUMMER] = &g.record_books[RECORD_BOOK_SUMMER];
  r[PLI_BOOK_SPRING] = &g.record_books[RECORD_BOOK_SPRING];
  r[PLI_BOOK_SCHOOL] = &g.record_books[RECORD_BOOK_SCHOOL];
  r[PLI_BOOK_INTERNET] = &g.record_books[RECORD_BOOK_INTERNET];
  r[PLI_DIRECTOR_INDEX] = g.director_index.data();
  r[PLI_NEW_MEMBERS] = g.new_members.data();
  r[PLI_SCHOOL] = &g.school;
  r[PLI_DIRECTOR] = &g.director;
  r[PLI_MANAGERS] = g.managers.data();
  r[PLI_PLAYERS] = g.team.data();
  OtherSchoolWorkSet& work = Cal_OtherSchoolWorkSet();
  r[PLI_WORK_SCHOOL] = &work.school;
  r[PLI_WORK_DIRECTOR] = &work.director;
  r[PLI_WORK_MANAGERS] = work.managers.data();
  r[PLI_WORK_PLAYERS] = work.players.data();
  r[PLI_ALUMNI] = g.alumni.data();
  r[PLI_KOUNAI] = g.kounai.data();
  r[PLI_PRACTICE] = &Practice_Report();
  r[PLI_SCHEDULE] = &g.schedule;
  r[PLI_OFFICIAL_MATCH] = &OfficialMatchFlag;
  r[PLI_TOURNAMENT_DEFINITION] = TournamentDefinition();
  r[PLI_TOURNAMENT_INFO] = &g.tournament_info;
  r[PLI_TAIKAI] = &g.taikai;
  r[PLI_EVENT_STATES] = &g.events;
}

std::uint8_t Plugin_ReadInfo(int number) {
  if (!ValidNumber(number)) return 0;
  SetLastError(0);
  HMODULE module = LoadPlugin(number);
  if (!module) {
    // No file: no plug-in of that number. A file the loader refuses is
    // said, with the loader's reason, and skipped as well.
    if (GetLastError() != ERROR_MOD_NOT_FOUND) LoadFailedBox(number);
    return 0;
  }
  PluginSlot& slot = PluginSlots[static_cast<std::size_t>(number)];
  const auto init = Export<PliInitProc>(module, PLI_INIT_NAME);
  if (!init) {
    char text[128];
    std::snprintf(text, sizeof text, Sj("プラグイン%03dの情報取得に失敗しました"), number);
    Box(text);
    FreeLibrary(module);
    return 255;
  }
  init(&PluginInterfaceTable, &slot);
  // The declaration stays; the library and its script go.
  slot.script = nullptr;
  if (!FreeLibrary(module)) {
    Box(Sj("プラグイン解放時にエラーが発生しました"));
    return 255;
  }
  return 0;
}

std::uint8_t Plugin_LoadForYear(int reset_done) {
  for (int n = 1; n < PLUGIN_NUMBERS; ++n) {
    PluginSlot& slot = PluginSlots[static_cast<std::size_t>(n)];
    if (!slot.module) continue;
    if (!FreeLibrary(ModuleOf(slot))) {
      char text[128];
      std::snprintf(text, sizeof text, Sj("プラグイン%03dの解放時にエラーが発生しました"), n);
      Box(text);
    }
    MarkUnloaded(slot);
  }
  GameState& g = Game_State();
  const int year = static_cast<int>(DateWord_Year(g.system.date));
  for (int n = 1; n < PLUGIN_NUMBERS; ++n) {
    PluginSlot& slot = PluginSlots[static_cast<std::size_t>(n)];
    if (slot.number == -1) continue;
    EventState& state = g.events[static_cast<std::size_t>(n)];
    if (slot.repeatable == 0 && state.done != 0) continue;
    if (!BelongsToYear(slot, year)) continue;
    if (!slot.module) {
      HMODULE module = LoadPlugin(n);
      if (!module) {
        LoadFailedBox(n);
        return 0;
      }
      slot.loaded = 1;
      slot.module = module;
    }
    if (reset_done == 1 && slot.repeatable == 1) state.done = 0;
    const auto init = Export<PliInitProc>(ModuleOf(slot), PLI_INIT_NAME);
    if (!init) {
      LoadFailedBox(n);
      continue;
    }
    init(&PluginInterfaceTable, &slot);
  }
  return 0;
}

void Plugin_FreeAll() {
  for (int n = 1; n < PLUGIN_NUMBERS; ++n) {
    PluginSlot& slot = PluginSlots[static_cast<std::size_t>(n)];
    if (!slot.module) continue;
    if (!FreeLibrary(ModuleOf(slot))) {
      Box(Sj("プラグイン解放時にエラーが発生しました"));
      continue;
    }
    MarkUnloaded(slot);
  }
}

void Plugin_ReloadAfterLoad() {
  Plugin_FreeAll();
  Plugin_LoadForYear(0);
}

int Plugin_Check(int number, int moment) {
  if (!ValidNumber(number) || !EventsOn()) return 0;
  PluginSlot& slot = PluginSlots[static_cast<std::size_t>(number)];
  if (!slot.module || slot.moment != moment) return 0;
  const auto check = Export<PliCheckProc>(ModuleOf(slot), PLI_CHECK_NAME);
  if (!check) {
    Box(Sj("プラグインのチェックプログラムに異常あり"));
    return 0;
  }
  if ((check() & 0xFF) != 1) return 0;

  // One request and one cast for the one event on screen; the window reads
  // the script and the cast while it is open.
  static MessageRequest request;
  static MessageCast cast;
  static const int kReplyIds[3] = {REPLY_MORNING_PLUGIN_RESULT, REPLY_EVENING_PLUGIN_RESULT,
                                   REPLY_NEXT_DAY_PLUGIN_RESULT};
  const EventState& state = Game_State().events[static_cast<std::size_t>(number)];
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(&state);
  std::memset(cast.index, -1, sizeof cast.index);
  for (int i : {1, 2, 3, 4, 5, 7, 8, 9}) cast.index[i] = static_cast<std::int8_t>(bytes[i]);
  request = MessageRequest{};
  request.owner = PluginReplyWindow;
  request.reply_id = moment >= 0 && moment < 3 ? kReplyIds[moment] : REPLY_MORNING_PLUGIN_RESULT;
  request.kind = MSGWND_CONVERSATION;
  request.x = 0;
  request.y = 0;
  request.width = 400;
  request.width_from_text = 0;
  request.script = slot.script;
  request.cast = &cast;
  request.speech_style = 0;
  request.buttons = MSGWND_BUTTON_NONE;
  HWND shown = nullptr;
  if (Season_Services().ShowMessage(&shown, request, 1) == -1 && PluginReplyWindow) {
    // No window (no script, or its set-up failed and said so): answer as
    // if the script had ended, so that the event's result still follows
    // and the day goes on.
    PostMessageA(PluginReplyWindow, WM_COMMAND, MAKEWPARAM(request.reply_id, MSGWND_REPLY_END), 0);
  }
  return 1;
}

int Plugin_Result(int number) {
  if (!ValidNumber(number) || !EventsOn()) return 0;
  PluginSlot& slot = PluginSlots[static_cast<std::size_t>(number)];
  if (!slot.module) return 0;
  const auto kekka = Export<PliKekkaProc>(ModuleOf(slot), PLI_KEKKA_NAME);
  if (!kekka) {
    Box(Sj("プラグインの結果プログラムに異常あり"));
    return 0;
  }
  return kekka(number);
}
