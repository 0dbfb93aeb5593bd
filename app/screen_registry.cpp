/*
 * Holds one table with a row for each screen and answers four questions from it: the row of a
 * screen id, the row of a window class name, the holder of a screen, and how to open a screen.
 * Screen_Open is where these meet: it finds the row, picks the parent window and the holder, and
 * hands both with one int to the row's open function. That function adds the game records the
 * screen takes and calls its create function. The table is constant; what changes lies in the game
 * state, the holders and the scene calls, which are read when a screen is opened.
 */
#include "app/screen_registry.h"

#include <cstdint>
#include <cstring>

#include "app/scene_calls.h"
#include "data/game_state.h"
#include "matchui/hikiwake.h"
#include "matchui/kekka.h"
#include "matchui/kouka.h"
#include "matchui/match_window.h"
#include "matchui/siai_sub.h"
#include "matchui/substitution_window.h"
#include "screens/commands/convert.h"
#include "screens/commands/changetd.h"
#include "screens/commands/hospital.h"
#include "screens/commands/sebango.h"
#include "screens/commands/captain.h"
#include "screens/commands/katei.h"
#include "screens/commands/kyoukun.h"
#include "screens/commands/chousa.h"
#include "screens/commands/jinzai.h"
#include "screens/commands/meeting.h"
#include "screens/commands/walk.h"
#include "screens/ending/ending.h"
#include "matchui/match_orders.h"
#include "screens/commands/ob.h"
#include "screens/info/data_detail.h"
#include "screens/info/data_wnd.h"
#include "screens/info/guide_info.h"
#include "screens/info/kanyu.h"
#include "screens/info/kantoku_info.h"
#include "screens/info/manager_info.h"
#include "screens/info/mini.h"
#include "screens/info/seltakou.h"
#include "screens/info/newspaper.h"
#include "screens/info/record_info.h"
#include "screens/info/starting_order.h"
#include "screens/info/team_info.h"
#include "screens/making/eventmode.h"
#include "screens/making/kantoku.h"
#include "screens/making/kouka.h"
#include "screens/making/kousya.h"
#include "screens/making/kousyo.h"
#include "screens/making/school.h"
#include "screens/making/seihuku.h"
#include "screens/making/uniform.h"
#include "screens/movie/playmovie.h"
#include "screens/planning/appeve.h"
#include "screens/planning/appsiai.h"
#include "screens/planning/rensyu.h"
#include "screens/planning/schedule.h"
#include "screens/planning/shopping.h"
#include "screens/school/gakevent.h"
#include "screens/school/gakkou.h"
#include "screens/school/gakreport.h"
#include "screens/season_frame/newbuin.h"
#include "screens/title/config.h"
#include "screens/title/datchg.h"
#include "screens/title/selectdata.h"
#include "screens/title/shortcut_cfg.h"
#include "screens/title/sinjinsel.h"
#include "screens/title/title_rules.h"
#include "screens/title/topmenu.h"
#include "screens/title/tournamentmode.h"
#include "screens/title/version.h"
#include "screens/tournament/table.h"

namespace {

// Rows that go through this table of calls do so inside their lambdas, so the entry used is the
// one in place when the screen opens, not when kRows was built.
SceneCalls& C() { return Scene_Calls(); }
GameState& G() { return Game_State(); }
// The address of the record inside the game state, not a copy: a screen given it works on the live
// data and must not free it.
SchoolRecord* School() { return &G().school; }
DirectorRecord* Director() { return &G().director; }
// Points at the first player only. No count goes along in the create calls below, so the receiving
// screen has to know the length of the team itself.
PlayerRecord* Players() { return G().team.data(); }
// As with Players(), a bare pointer to the first element without a count.
ManagerRecord* Managers() { return G().managers.data(); }

// Short names that keep the mode column narrow. This one marks the rows of the team plan and the
// director's commands; the single row for matches writes SCREEN_IN_MATCH out in full.
constexpr unsigned S = SCREEN_IN_SEASON;
constexpr unsigned ANY = SCREEN_IN_ANY_MODE;
// Marks the rows in the last part of the table. Several of those screens also have a command row
// further up with the same window class, so this flag belongs to the row and not to the class.
constexpr unsigned SEQ = SCREEN_BY_SEQUENCER;

// The columns are: screen id, the screen's own holder, the holder whose frame it sits inside
// (HOLDER_NONE for the base window), mode flags, window class, register function, open function.
// An id must have one row only, since a second would never be found. A class may repeat, and then
// the order of the rows matters to Screen_FindClass. Most open functions leave the int unnamed and
// pass fixed values instead: CMD_SAVE and CMD_LOAD share class and holder and differ only in the
// mode they hand to Selectdata_Create. Rows with a named int pass it on, and SCREEN_SCHOOL_EVENT
// cuts it to 8 bits first, so 257 would arrive as 1.
const ScreenRegistryRow kRows[] = {
    // Team plan and the director's commands.
    {CMD_SCHEDULE, HOLDER_SCHEDULE, HOLDER_NONE, S, SCHEDULE_CLASS, &Schedule_Register,
     [](WindowHolder* h, HWND p, int) { return Schedule_Create(h, p); }},
    {CMD_RENSYU, HOLDER_RENSYU, HOLDER_NONE, S, RENSYU_CLASS, &Rensyu_Register,
     [](WindowHolder* h, HWND p, int) { return Rensyu_Create(h, p); }},
    {CMD_SEBANGO, HOLDER_SEBANGO, HOLDER_NONE, S, "ZRN SEBANGO WINDOW", &Sebango_Register,
     [](WindowHolder* h, HWND p, int) { return Sebango_Create(h, p); }},
    {CMD_CONVERT, HOLDER_CONVERT, HOLDER_NONE, S, "ZRN CONVERT WINDOW", &Convert_Register,
     [](WindowHolder* h, HWND p, int) { return Convert_Create(h, p); }},
    {CMD_SHOPPING, HOLDER_SHOPPING, HOLDER_NONE, S, SHOPPING_CLASS, &Shopping_Register,
     [](WindowHolder* h, HWND p, int) { return Shopping_Create(h, p); }},
    {CMD_CAPTAIN, HOLDER_CAPTAIN, HOLDER_NONE, S, "ZRN CAPTAIN WINDOW", &Captain_Register,
     [](WindowHolder* h, HWND p, int) { return Captain_Create(h, p, Players(), School()); }},
    {CMD_MEETING, HOLDER_MEETING, HOLDER_NONE, S, "ZRN MEETING WINDOW", &Meeting_Register,
     [](WindowHolder* h, HWND p, int) { return Meeting_Create(h, p); }},
    {CMD_CHANGETD, HOLDER_CHANGETD, HOLDER_NONE, S, "ZRN CHANGETD WINDOW", &Changetd_Register,
     [](WindowHolder* h, HWND p, int) { return Changetd_Create(h, p); }},
    {CMD_KYOUKUN, HOLDER_KYOUKUN, HOLDER_NONE, S, "ZRN KYOUKUN WINDOW", &Kyoukun_Register,
     [](WindowHolder* h, HWND p, int) { return Kyoukun_Create(h, p, &G().system); }},
    {CMD_JINZAI, HOLDER_JINZAI, HOLDER_NONE, S, "ZRN JINZAI WINDOW", &Jinzai_Register,
     [](WindowHolder* h, HWND p, int) { return Jinzai_Create(h, p, Players(), School(), Managers()); }},
    {CMD_CHOUSA, HOLDER_CHOUSA, HOLDER_NONE, S, "ZRN CHOUSA WINDOW", &Chousa_Register,
     [](WindowHolder* h, HWND p, int) {
       // Takes the school database and the prefectures by address as well. All of these are looked
       // up when the screen opens, so the row itself keeps no pointer between two openings.
       return Chousa_Create(h, p, School(), Managers(), &G().school_db, &G().prefectures);
     }},
    {CMD_OB, HOLDER_OB, HOLDER_NONE, S, "ZRN OB WINDOW", &Ob_Register,
     [](WindowHolder* h, HWND p, int) { return Ob_Create(h, p, Players(), School(), Managers(), G().alumni.data()); }},
    {CMD_HOSPITAL, HOLDER_HOSPITAL, HOLDER_NONE, S, "ZRN HOSPITAL WINDOW", &Hospital_Register,
     [](WindowHolder* h, HWND p, int) { return Hospital_Create(h, p, Players(), School()); }},
    {CMD_KATEI, HOLDER_KATEI, HOLDER_NONE, S, "ZRN KATEI WINDOW", &Katei_Register,
     [](WindowHolder* h, HWND p, int) { return Katei_Create(h, p, Players(), School(), Managers()); }},
    {CMD_WALK, HOLDER_WALK, HOLDER_NONE, S, "ZRN WALK WINDOW", &Walk_Register,
     [](WindowHolder* h, HWND p, int) { return Walk_Create(h, p, MatchOrders.setup); }},
    // Information.
    {CMD_KANTOKU_INFO, HOLDER_KANTOKU_INFO, HOLDER_NONE, ANY, "ZRN KANTOKU INFO WINDOW", &KantokuInfo_Register,
     [](WindowHolder* h, HWND p, int) { return KantokuInfo_Create(h, p, School(), Director(), 0); }},
    {CMD_DATA_WND, HOLDER_DATA_WND, HOLDER_NONE, ANY, DATAWND_CLASS, &DataWnd_Register,
     [](WindowHolder* h, HWND p, int) { return C().DataWnd_Create(h, p, School(), Players(), 0); }},
    {CMD_TEAM_INFO, HOLDER_TEAM_INFO, HOLDER_NONE, ANY, TEAM_INFO_CLASS, &TeamInfo_Register,
     [](WindowHolder* h, HWND p, int) {
       // The order of the records differs between create functions: here the school comes first,
       // while Jinzai_Create takes the players first. Check the screen's own header before copying
       // a row. The closing 0 is fixed, so the int given to Screen_Open has no effect here.
       return C().TeamInfo_Create(h, p, School(), Director(), Players(), Managers(), 0);
     }},
    {CMD_MANAGER_INFO, HOLDER_MANAGER_INFO, HOLDER_NONE, ANY, "ZRN MANAGER INFO WINDOW", &ManagerInfo_Register,
     [](WindowHolder* h, HWND p, int) { return ManagerInfo_Create(h, p, School(), Managers(), 0); }},
    {CMD_SELTAKOU, HOLDER_SELTAKOU, HOLDER_NONE, ANY, SELTAKOU_CLASS, &Seltakou_Register,
     [](WindowHolder* h, HWND p, int) { return Seltakou_Create(h, p); }},
    {CMD_RECORD1, HOLDER_RECORD1, HOLDER_NONE, ANY, "ZRN RECORD1 INFO WINDOW", [] { return RecordInfo_Register(0); },
     [](WindowHolder* h, HWND p, int) { return RecordInfo_Create(h, p, RECORD_KIND_NATIONAL); }},
    {CMD_RECORD2, HOLDER_RECORD2, HOLDER_NONE, ANY, "ZRN RECORD2 INFO WINDOW", [] { return RecordInfo_Register(1); },
     [](WindowHolder* h, HWND p, int) { return RecordInfo_Create(h, p, RECORD_KIND_SCHOOL); }},
    {CMD_RECORD3, HOLDER_RECORD3, HOLDER_NONE, ANY, "ZRN RECORD3 INFO WINDOW", [] { return RecordInfo_Register(2); },
     [](WindowHolder* h, HWND p, int) { return RecordInfo_Create(h, p, RECORD_KIND_INTERNET); }},
    {CMD_NEWSPAPER, HOLDER_NEWSPAPER, HOLDER_NONE, ANY, "ZRN NEWSPAPER INFO WINDOW", &NewspaperInfo_Register,
     [](WindowHolder* h, HWND p, int) { return NewspaperInfo_Create(h, p); }},
    {CMD_KANYU, HOLDER_KANYU, HOLDER_NONE, ANY, KANYU_CLASS, &Kanyu_Register,
     [](WindowHolder* h, HWND p, int) { return Kanyu_Create(h, p); }},
    {CMD_GUIDE, HOLDER_GUIDE, HOLDER_NONE, ANY, GUIDE_INFO_CLASS, &GuideInfo_Register,
     [](WindowHolder* h, HWND p, int) { return C().GuideInfo_Create(h, p); }},
    // System.
    {CMD_SAVE, HOLDER_SELECTDATA, HOLDER_NONE, ANY, "ZRN SelectData Window", &Selectdata_Register,
     [](WindowHolder* h, HWND p, int) { return Selectdata_Create(h, p, SELECTDATA_MODE_SAVE); }},
    {CMD_LOAD, HOLDER_SELECTDATA, HOLDER_NONE, ANY, "ZRN SelectData Window", &Selectdata_Register,
     [](WindowHolder* h, HWND p, int) { return Selectdata_Create(h, p, SELECTDATA_MODE_LOAD); }},
    {CMD_CONFIG, HOLDER_CONFIG, HOLDER_NONE, ANY, "ZRN CONFIG WINDOW", &Config_Register,
     [](WindowHolder* h, HWND p, int) { return Config_Create(h, p); }},
    {CMD_SHORTCUT_CFG, HOLDER_SHORTCUT_CFG, HOLDER_NONE, ANY, SHORTCUT_CFG_CLASS, &ShortcutCfg_Register,
     [](WindowHolder* h, HWND p, int) { return ShortcutCfg_Create(h, p); }},
    {CMD_VERSION, HOLDER_NONE, HOLDER_NONE, ANY, "ZRN VERSION WINDOW", &Version_Register,
     [](WindowHolder*, HWND p, int) { return Version_Create(p); }},
    // The Window menu.
    {CMD_STARTING_MEMBER, HOLDER_NONE, HOLDER_NONE, ANY, STARTING_MEMBER_CLASS, &StartingMember_Register,
     [](WindowHolder* h, HWND p, int) { return StartingMember_Create(h, p, nullptr, nullptr, nullptr); }},
    // The detail screen comes back, restored, with what it showed.
    {CMD_DATA_DETAIL, HOLDER_DATA_DETAIL, HOLDER_NONE, ANY, DATA_DETAIL_CLASS, &DataDetail_Register,
     [](WindowHolder*, HWND p, int) { return C().DataDetail_Create(nullptr, p, nullptr, 0, nullptr, 0, 0); }},
    // The practice-match screens come back; the menu opens neither.
    {CMD_APPSIAI, HOLDER_APPSIAI, HOLDER_NONE, ANY, APPSIAI_CLASS, &Appsiai_Register,
     [](WindowHolder*, HWND p, int) { return Appsiai_BringBack(p); }},
    {CMD_APPEVE, HOLDER_APPEVE, HOLDER_NONE, ANY, APPEVE_CLASS, &Appeve_Register,
     [](WindowHolder*, HWND p, int) { return Appeve_BringBack(p); }},
    {CMD_GAKKOU, HOLDER_GAKKOU, HOLDER_NONE, ANY, GAKKOU_CLASS, &Gakkou_Register,
     [](WindowHolder* h, HWND p, int) { return C().Gakkou_Create(h, p); }},
    {CMD_GAKREPORT, HOLDER_GAKREPORT, HOLDER_NONE, ANY, GAKREPORT_CLASS, &Gakreport_Register,
     [](WindowHolder* h, HWND p, int) { return C().Gakreport_Create(h, p, 1); }},
    {CMD_SIAI_SUBB, HOLDER_SIAI_SUBB, HOLDER_NONE, ANY, SIAISUBB_CLASS, &SiaiSubB_RegisterClass,
     [](WindowHolder* h, HWND p, int) { return C().SiaiSubB_Create(h, p); }},
    {CMD_SIAI_SUBR, HOLDER_SIAI_SUBR, HOLDER_NONE, ANY, SIAISUBR_CLASS, &SiaiSubR_RegisterClass,
     [](WindowHolder* h, HWND p, int) { return C().SiaiSubR_Create(h, p); }},
    {CMD_SIAI_SUBP, HOLDER_SIAI_SUBP, HOLDER_NONE, ANY, SIAISUBP_CLASS, &SiaiSubP_RegisterClass,
     [](WindowHolder* h, HWND p, int) { return C().SiaiSubP_Create(h, p); }},
    // The Window menu brings an open substitution window back; the match
    // menus open it.
    {CMD_SUBSTITUTION, HOLDER_SUBSTITUTION, HOLDER_NONE, ANY, SUBSTITUTION_CLASS, &Siai_RegisterSubstitutionClass,
     [](WindowHolder* h, HWND p, int) {
       // GetDlgItem looks for a direct child of p with this id. The row has no inside holder, so p
       // is the base window, and the child exists only while the substitution frame is open there.
       // Without it nothing is opened and the answer is -1, the same value Screen_Open gives for
       // an unknown id, so a caller can't tell the two apart by the result.
       return p && GetDlgItem(p, SUBSTITUTION_FRAME_ID) ? Siai_OpenSubstitution(h, p, 0, 0) : -1;
     }},
    {CMD_SIAI, HOLDER_SIAI, HOLDER_NONE, SCREEN_IN_MATCH, SIAI_CLASS, &Siai_RegisterClass,
     [](WindowHolder* h, HWND p, int) { return C().Siai_OpenFrame(h, p); }},
    // The pop-up comes back with its player and page.
    {CMD_MINI, HOLDER_MINI, HOLDER_NONE, ANY, MINI_CLASS, &Mini_Register,
     [](WindowHolder* h, HWND p, int) { return C().Mini_Create(h, p, nullptr); }},
    // The Window menu brings an open season picture back and opens none.
    {CMD_SEASON, HOLDER_SEASON, HOLDER_NONE, ANY, SEASON_CLASS, &Season_Register,
     [](WindowHolder* h, HWND p, int) { return C().Season_Create(h, p, SEASON_BRING_BACK); }},
    {CMD_SCHOOL_SONG, HOLDER_KOUKA, HOLDER_NONE, ANY, KOUKA_CLASS, &Kouka_RegisterClass,
     [](WindowHolder* h, HWND p, int) { return C().Kouka_Create(h, p); }},
    {CMD_PLAYMOVIE, HOLDER_PLAYMOVIE, HOLDER_NONE, ANY, "ZRN PLAYMOVIE WINDOW", &Playmovie_Register,
     [](WindowHolder* h, HWND p, int) { return Playmovie_Create(h, p, 0); }},
    {CMD_HIKIWAKE, HOLDER_HIKIWAKE, HOLDER_NONE, ANY, HIKIWAKE_CLASS, &Hikiwake_RegisterClass,
     [](WindowHolder* h, HWND p, int) { return C().Hikiwake_Create(h, p); }},

    // The screens only the scene sequencer opens.
    // The title: the top menu and the screens it opens.
    {SCREEN_TOPMENU, HOLDER_TOPMENU, HOLDER_NONE, SEQ, "ZRN TOPMENU WINDOW", &Topmenu_Register,
     [](WindowHolder* h, HWND p, int) { return Topmenu_Create(h, p); }},
    {SCREEN_SELECTDATA, HOLDER_SELECTDATA, HOLDER_NONE, SEQ, "ZRN SelectData Window", &Selectdata_Register,
     [](WindowHolder* h, HWND p, int a) { return Selectdata_Create(h, p, a); }},
    {SCREEN_TOURNAMENT_MODE, HOLDER_NONE, HOLDER_NONE, SEQ, TOURNAMENTMODE_CLASS, &Tournamentmode_Register,
     [](WindowHolder*, HWND p, int a) { return Tournamentmode_Create(p, a); }},
    {SCREEN_DATA_CHANGE, HOLDER_NONE, HOLDER_NONE, SEQ, DATCHGMODE_CLASS, &Datchgmode_Register,
     [](WindowHolder*, HWND p, int a) { return C().Datchgmode_Create(p, a); }},
    {SCREEN_MEMBER_CREATION, HOLDER_NONE, HOLDER_NONE, SEQ, SINJINSEL_CLASS, &Sinjinsel_Register,
     [](WindowHolder*, HWND p, int a) { return C().Sinjinsel_Create(p, a); }},
    // School creation: the bare frame, then each page inside it.
    {SCREEN_MAKING_FRAME, HOLDER_MAKING, HOLDER_NONE, SEQ, nullptr, nullptr,
     [](WindowHolder* h, HWND p, int) { return Making_CreateFrame(h, p); }},
    {SCREEN_MAKING_EVENT_MODE, HOLDER_MAKING, HOLDER_MAKING, SEQ, MAKING_EVENTMODE_CLASS, &MakingEventMode_Register,
     [](WindowHolder* h, HWND p, int) { return MakingEventMode_Create(h, p); }},
    {SCREEN_MAKING_SCHOOL, HOLDER_MAKING, HOLDER_MAKING, SEQ, MAKING_SCHOOL_CLASS, &MakingSchool_Register,
     [](WindowHolder* h, HWND p, int) { return MakingSchool_Create(h, p); }},
    {SCREEN_MAKING_KOUSYO, HOLDER_MAKING, HOLDER_MAKING, SEQ, MAKING_KOUSYO_CLASS, &MakingKousyo_Register,
     [](WindowHolder* h, HWND p, int) { return MakingKousyo_Create(h, p); }},
    {SCREEN_MAKING_KOUKA, HOLDER_MAKING, HOLDER_MAKING, SEQ, MAKING_KOUKA_CLASS, &MakingKouka_Register,
     [](WindowHolder* h, HWND p, int) { return MakingKouka_Create(h, p); }},
    {SCREEN_MAKING_UNIFORM, HOLDER_MAKING, HOLDER_MAKING, SEQ, MAKING_UNIFORM_CLASS, &MakingUniform_Register,
     [](WindowHolder* h, HWND p, int) { return MakingUniform_Create(h, p); }},
    {SCREEN_MAKING_SEIHUKU, HOLDER_MAKING, HOLDER_MAKING, SEQ, MAKING_SEIHUKU_CLASS, &MakingSeihuku_Register,
     [](WindowHolder* h, HWND p, int) { return MakingSeihuku_Create(h, p); }},
    {SCREEN_MAKING_KOUSYA, HOLDER_MAKING, HOLDER_MAKING, SEQ, MAKING_KOUSYA_CLASS, &MakingKousya_Register,
     [](WindowHolder* h, HWND p, int) { return MakingKousya_Create(h, p); }},
    {SCREEN_MAKING_KANTOKU, HOLDER_MAKING, HOLDER_MAKING, SEQ, MAKING_KANTOKU_CLASS, &MakingKantoku_Register,
     [](WindowHolder* h, HWND p, int) { return MakingKantoku_Create(h, p); }},
    // Between days.
    {SCREEN_SEASON_PICTURE, HOLDER_SEASON, HOLDER_NONE, SEQ, SEASON_CLASS, &Season_Register,
     [](WindowHolder* h, HWND p, int a) { return C().Season_Create(h, p, a); }},
    {SCREEN_SCHOOL_EVENT, HOLDER_GAKEVENT, HOLDER_GAKKOU, SEQ, GAKEVENT_CLASS, &Gakevent_Register,
     [](WindowHolder* h, HWND p, int a) { return C().Gakevent_Create(h, p, static_cast<std::uint8_t>(a)); }},
    {SCREEN_NEW_MEMBERS, HOLDER_NEWBUIN, HOLDER_NONE, SEQ, NEWBUIN_CLASS, &Newbuin_Register,
     [](WindowHolder* h, HWND p, int a) { return C().Newbuin_Create(h, p, a); }},
    {SCREEN_DAILY_REPORT, HOLDER_GAKREPORT, HOLDER_NONE, SEQ, GAKREPORT_CLASS, &Gakreport_Register,
     [](WindowHolder* h, HWND p, int) { return C().Gakreport_Create(h, p, 0); }},
    {SCREEN_TOURNAMENT_TABLE, HOLDER_TOURNAMENT, HOLDER_NONE, SEQ, TNMT_TABLE_CLASS, &Tnmt_RegisterClass,
     [](WindowHolder* h, HWND p, int) { return Tnmt_ShowTable(h, p, School(), Director()); }},
    // The practice-match application (from the schedule) and request (scene 3220).
    {SCREEN_MATCH_APPLICATION, HOLDER_APPSIAI, HOLDER_NONE, SEQ, APPSIAI_CLASS, &Appsiai_Register,
     [](WindowHolder* h, HWND p, int) { return C().Appsiai_Create(h, p); }},
    {SCREEN_MATCH_REQUEST, HOLDER_APPEVE, HOLDER_NONE, SEQ, APPEVE_CLASS, &Appeve_Register,
     [](WindowHolder* h, HWND p, int) { return C().Appeve_Create(h, p); }},
    // Around a match.
    {SCREEN_STARTING_ORDER, HOLDER_STARTING_MEMBER, HOLDER_NONE, SEQ, STARTING_MEMBER_CLASS, &StartingMember_Register,
     [](WindowHolder* h, HWND p, int) { return StartingMember_Create(h, p, School(), Players(), Managers()); }},
    {SCREEN_MATCH_RESULT, HOLDER_KEKKA, HOLDER_NONE, SEQ, KEKKA_CLASS, &Kekka_RegisterClass,
     [](WindowHolder* h, HWND p, int) { return C().Kekka_Create(h, p); }},
    // Movies and the ending.
    {SCREEN_MOVIE, HOLDER_PLAYMOVIE, HOLDER_NONE, SEQ, "ZRN PLAYMOVIE WINDOW", &Playmovie_Register,
     [](WindowHolder* h, HWND p, int a) { return Playmovie_Create(h, p, a); }},
    {SCREEN_ENDING, HOLDER_ENDING, HOLDER_NONE, SEQ, ENDING_CLASS, &Ending_Register,
     [](WindowHolder* h, HWND p, int) { return C().Ending_Create(h, p); }},
};

}  // namespace

// The span looks straight at the static table, so it stays valid for the whole run and lists the
// rows in table order.
std::span<const ScreenRegistryRow> Screen_Registry() { return kRows; }

// Walks the table from the top and compares ids exactly. Command ids and SCREEN_ ids share this
// one key, so a new id must not equal one from the other group.
const ScreenRegistryRow* Screen_Find(ScreenId screen) {
  for (const ScreenRegistryRow& row : kRows) {
    // The pointer leads into the static table; callers may keep it and must not free it.
    if (row.screen == screen) return &row;
  }
  // An id without a row gives null. Screen_Holder and Screen_Open both test for this before they
  // touch the row.
  return nullptr;
}

// Finds the first row with this window class, which need not be the row the window was opened
// through. For the SelectData class it is the CMD_SAVE row, even if the window came from CMD_LOAD
// or SCREEN_SELECTDATA. For STARTING_MEMBER_CLASS it is the command row, which has no holder,
// although SCREEN_STARTING_ORDER has one. Moving rows of a shared class therefore changes the
// answer. The name passed in must not be null.
const ScreenRegistryRow* Screen_FindClass(const char* class_name) {
  for (const ScreenRegistryRow& row : kRows) {
    // The null test has to come first: the SCREEN_MAKING_FRAME row has no class name, and strcmp
    // must not be given null. The comparison is exact, upper and lower case included.
    if (row.class_name && std::strcmp(row.class_name, class_name) == 0) return &row;
  }
  return nullptr;
}

// Null has two meanings here: the id has no row, or its row has HOLDER_NONE, as CMD_VERSION does.
// A caller that must tell them apart has to ask Screen_Find.
WindowHolder* Screen_Holder(ScreenId screen) {
  const ScreenRegistryRow* row = Screen_Find(screen);
  // HOLDER_NONE is sorted out before Holder() is called, so it is never used to look up a holder.
  // The result points at the shared holder itself: the school creation frame and all its pages get
  // the same one.
  return row && row->holder != HOLDER_NONE ? &Holder(row->holder) : nullptr;
}

// Opens a screen through its row and returns what the row's open function returns. The mode flags
// are not tested and the window class is not registered at this point, so a caller for whom either
// matters has to see to it beforehand.
int Screen_Open(ScreenId screen, int arg) {
  const ScreenRegistryRow* row = Screen_Find(screen);
  if (!row) return -1;
  // The frame is read at this moment, so a screen that sits inside another needs that one opened
  // first: SCREEN_MAKING_FRAME before any school creation page, the HOLDER_GAKKOU screen before
  // SCREEN_SCHOOL_EVENT.
  const HWND parent = row->inside == HOLDER_NONE ? Scene_BaseWindow() : Holder(row->inside).frame;
  // The row is known to exist here, so a null holder can only mean HOLDER_NONE, and the open
  // functions of such rows must cope with it. For example, Screen_Open(SCREEN_SCHOOL_EVENT, 3)
  // ends in Gakevent_Create with the HOLDER_GAKEVENT holder, the frame of HOLDER_GAKKOU as parent,
  // and 3.
  return row->open(Screen_Holder(screen), parent, arg);
}
