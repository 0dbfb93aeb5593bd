#include "app/menu_command.h"

#include "app/shell/frame.h"
#include "app/shell/menu_bar.h"
#include "app/scene_calls.h"
#include "app/shell/scene_state.h"
#include "app/shell/screen_holders.h"
#include "data/game_state.h"
#include "matchui/placeholders.h"
#include "net/placeholders.h"
#include "platform/cp932.h"
#include "platform/win_user.h"

namespace {

SceneCalls& C() { return Scene_Calls(); }
GameState& G() { return Game_State(); }
HWND Base() { return Scene_BaseWindow(); }
WindowHolder* H(ScreenHolderId id) { return &Holder(id); }
SchoolRecord* School() { return &G().school; }
DirectorRecord* Director() { return &G().director; }
PlayerRecord* Players() { return G().team.data(); }
ManagerRecord* Managers() { return G().managers.data(); }

bool Checked(int item) { return (C().MenuWnd_GetItemFlags(item) & 0x2) != 0; }
bool Locked(int item) { return (C().MenuWnd_GetItemFlags(item) & 0x4) != 0; }
void Check(int item) { C().MenuWnd_SetItemFlags(item, MENU_CHK); }
void Clear(int item) { C().MenuWnd_SetItemFlags(item, MENU_ON); }
void Lock(int item) { C().MenuWnd_SetItemFlags(item, MENU_OFF); }

bool Internet() { return ActiveMatchKind == MATCH_KIND_INTERNET; }

// Sets the order code; an internet match sends it to the peer at once.
void Order(int code) {
  MatchOrders.order_code = static_cast<std::int8_t>(code);
  if (code != -1 && Internet()) C().Siai_SendOrderCommand();
}

void BringUp(HWND frame) {
  if (!frame || !IsWindow(frame)) return;
  BringWindowToTop(frame);
  Frame_Activate(frame, frame, 1);
}

// The running items of a base: (leave it, steal, do not steal), first to
// third; and the order code of its first item.
constexpr int kRunnerItems[3] = {1820, 1860, 1900};
constexpr int kRunnerCodes[3] = {41, 44, 47};
int StealItem(int base) { return kRunnerItems[base] + 10; }
int StealCode(int base) { return kRunnerCodes[base] + 1; }

void SetBase(int base, void (*how)(int)) {
  for (int i = 0; i < 3; ++i) how(kRunnerItems[base] + 10 * i);
}

// A base left on "do not steal" with its "leave it" locked goes back to the
// steal that locked it.
void ReleaseBase(int base) {
  if (Checked(kRunnerItems[base] + 20) && Locked(kRunnerItems[base])) {
    SetBase(base, Clear);
    Check(StealItem(base));
    Order(StealCode(base));
  }
}

void StealFrom(int base) {
  SetBase(base, Clear);
  Check(StealItem(base));
  Order(StealCode(base));
}

void ForceSteal(int base) {
  SetBase(base, Lock);
  Check(StealItem(base));
  Order(StealCode(base));
}

void BattingOrder(int id) {
  const int k = (id - 1600) / 10;
  if (Checked(id)) {
    Clear(id);
    Check(1600);
    Order(60 + k);
  } else {
    for (int i = 0; i <= 10; ++i) Clear(1600 + 10 * i);
    Check(id);
    Order(30 + k);
  }
  if (id == 1620 || id == 1630 || id == 1640 || id == 1650) {
    for (int base = 0; base < 3; ++base) {
      if (MatchOrders.runner_on[base]) StealFrom(base);
    }
  }
  C().Siai_ReadOffenceSigns();
}

void RunnerOrder(int base, int id) {
  MatchOrders.order_code = -1;
  const int first = kRunnerItems[base];
  const int steal = StealItem(base);
  if (base == 0) {
    SetBase(0, Clear);
  } else if (Checked(StealItem(base - 1))) {
    SetBase(base, Lock);
  } else {
    SetBase(base, Clear);
  }
  Check(id);
  Order(kRunnerCodes[base] + (id - first) / 10);
  if (id != steal) {
    for (int next = base + 1; next < 3; ++next) ReleaseBase(next);
  } else if (base < 2 && MatchOrders.runner_on[base + 1]) {
    ForceSteal(base + 1);
    if (base == 0 && MatchOrders.runner_on[2]) ForceSteal(2);
  }
  C().Siai_ReadOffenceSigns();
}

// The wait notice of an internet match while the peer is busy.
void WaitNotice(int reply_id) {
  C().MsgWnd_ShowLine(MainFrame.frame, reply_id, 2, 400, 0, Sj("相手側の行動終了待ちの為使用できません"));
}

// A substitution of the side at bat (fielding: false) or in the field.
// base_id is 2000, 2010, 2400 or 2410; mode the substitution window's.
void OpenSubstitution(bool fielding, int mode) {
  const int batting_side = MatchOrders.half_inning % 2 == 0 ? 0 : 1;
  C().Siai_OpenSubstitution(H(HOLDER_SUBSTITUTION), Base(), fielding ? 1 - batting_side : batting_side, mode);
}

void Substitution(int base_id, bool fielding, int mode, int request) {
  if (MatchWindow) SendMessageA(MatchWindow, 0xC032, 0, 0);
  if (!Internet()) {
    OpenSubstitution(fielding, mode);
    C().Siai_DisableSignMenus();
    MatchOrders.substitution_open = 1;
    return;
  }
  if (MatchOrders.step == MatchOrders.peer_step && PeerLink.both_ready) {
    C().Siai_DisableSignMenus();
    MatchOrders.substitution_open = 1;
    MatchOrders.lineup_request = static_cast<std::uint8_t>(request);
    C().Siai_SendLineupBlock();
  } else {
    WaitNotice(base_id + 2);
  }
}

void SubstitutionAnswer(int base_id, bool fielding, int mode, int request) {
  const int answer = MatchOrders.lineup_request;
  if (answer == request + 1) {
    MatchOrders.lineup_request = 0;
    WaitNotice(base_id + 2);
  } else if (answer == request + 2) {
    OpenSubstitution(fielding, mode);
    MatchOrders.lineup_request = 0;
  }
}

void SubstitutionClosed() {
  MatchOrders.substitution_open = 0;
  C().Siai_EnableSignMenus();
  C().Siai_EnableBatterSideSigns();
}

void SeasonCommand(int id) {
  switch (id) {
    case CMD_NEXT_DAY:
      if (SceneState != 0) return;
      if (Holder(HOLDER_GAKREPORT).frame && IsWindow(Holder(HOLDER_GAKREPORT).frame)) {
        Frame_Close(Holder(HOLDER_GAKREPORT).frame);
      }
      SceneState = 3630;
      return;
    case 1000: C().Schedule_Create(H(HOLDER_SCHEDULE), Base()); return;
    case 1010: C().Rensyu_Create(H(HOLDER_RENSYU), Base()); return;
    case 1020: C().Sebango_Create(H(HOLDER_SEBANGO), Base()); return;
    case 1030: C().Convert_Create(H(HOLDER_CONVERT), Base()); return;
    case 1040: C().Shopping_Create(H(HOLDER_SHOPPING), Base()); return;
    case 1100: C().Captain_Create(H(HOLDER_CAPTAIN), Base(), Players(), School()); return;
    case 1110: C().Meeting_Create(H(HOLDER_MEETING), Base()); return;
    case 1120: C().Changetd_Create(H(HOLDER_CHANGETD), Base()); return;
    case 1130: C().Kyoukun_Create(H(HOLDER_KYOUKUN), Base(), &G().system); return;
    case 1140: C().Jinzai_Create(H(HOLDER_JINZAI), Base(), Players(), School(), Managers()); return;
    case 1150:
      C().Chousa_Create(H(HOLDER_CHOUSA), Base(), School(), Managers(), &G().school_db, &G().prefectures);
      return;
    case 1160: C().Ob_Create(H(HOLDER_OB), Base(), Players(), School(), Managers(), G().alumni.data()); return;
    case 1170: C().Hospital_Create(H(HOLDER_HOSPITAL), Base(), Players(), School()); return;
    case 1180: C().Katei_Create(H(HOLDER_KATEI), Base(), Players(), School(), Managers()); return;
    case 1190: C().Walk_Create(H(HOLDER_WALK), Base()); return;
    default: return;
  }
}

void BattingCommand(int id) {
  if (id >= 1600 && id <= 1700 && id % 10 == 0) {
    BattingOrder(id);
  } else if (id == 1820 || id == 1830 || id == 1840) {
    RunnerOrder(0, id);
  } else if (id == 1860 || id == 1870 || id == 1880) {
    RunnerOrder(1, id);
  } else if (id == 1900 || id == 1910 || id == 1920) {
    RunnerOrder(2, id);
  } else if (id == 2000 || id == 2010) {
    Substitution(id, false, id == 2000 ? 0 : 1, id == 2000 ? 1 : 11);
  } else if (id == 2001 || id == 2011) {
    SubstitutionAnswer(id - 1, false, id == 2001 ? 0 : 1, id == 2001 ? 1 : 11);
  } else if (id == 2002 || id == 2012) {
    SubstitutionClosed();
  } else if (id == 5120) {
    C().Siai_OpenFrame(H(HOLDER_SIAI), Base());
  }
}

void FieldingCommand(int id) {
  if (id == CMD_MESSENGER) {
    C().Siai_DisableSignMenus();
    C().Siai_MoundVisitPrompt();
  } else if (id >= 2100 && id <= 2160 && id % 10 == 0) {
    MatchOrders.order_code = -1;
    const int k = (id - 2100) / 10;
    if (Checked(id)) {
      Clear(id);
      Check(2100);
      Order(71 + k);
    } else {
      for (int i = 0; i <= 6; ++i) Clear(2100 + 10 * i);
      Check(id);
      Order(8 + k);
    }
    C().Siai_ReadDefenceSigns();
  } else if (id == 2220 || id == 2230 || id == 2240) {
    MatchOrders.order_code = -1;
    for (int item : {2220, 2230, 2240}) Clear(item);
    Check(id);
    Order((id - 2220) / 10);
    C().Siai_ReadDefenceSigns();
  } else if (id == 2260 || id == 2270 || id == 2280) {
    MatchOrders.order_code = -1;
    const int k = (id - 2260) / 10;
    if (Checked(id)) {
      Clear(id);
      Order(50 + k);
    } else {
      for (int item : {2260, 2270, 2280}) Clear(item);
      Check(id);
      Order(3 + k);
    }
    C().Siai_ReadDefenceSigns();
  } else if (id == 2300 || id == 2310) {
    MatchOrders.order_code = -1;
    const int k = (id - 2300) / 10;
    if (Checked(id)) {
      Clear(id);
      Order(53 + k);
    } else {
      Clear(2300);
      Clear(2310);
      Check(id);
      Order(6 + k);
    }
    C().Siai_ReadDefenceSigns();
  } else if (id == 2400 || id == 2410) {
    Substitution(id, true, id == 2400 ? 3 : 4, id == 2400 ? 21 : 31);
  } else if (id == 2401 || id == 2411) {
    SubstitutionAnswer(id - 1, true, id == 2401 ? 3 : 4, id == 2401 ? 21 : 31);
  } else if (id == 2402 || id == 2412) {
    SubstitutionClosed();
  } else if (id == 5120) {
    C().Siai_OpenFrame(H(HOLDER_SIAI), Base());
  }
}

// Settings in a match call time first; nothing while a time-out request
// waits.
bool SettingsAllowed() {
  if (ScreenMode != SCREEN_MODE_MATCH) return true;
  if (MatchOrders.timeout_request) return false;
  if (!MatchOrders.timeout) {
    C().Siai_VoiceTime();
    C().Siai_RedrawScoreboard();
    MatchOrders.timeout = 1;
  }
  return true;
}

// Brings an open screen back to the front, restored when it was minimised.
void Reshow(HWND frame) {
  if (!frame || !IsWindow(frame)) return;
  ShowWindow(frame, SW_SHOW);
  Frame_Restore(frame);
}

void CommonCommand(int id) {
  switch (id) {
    case 1200: C().KantokuInfo_Create(H(HOLDER_KANTOKU_INFO), Base(), School(), Director(), 0); return;
    case 1210: C().DataWnd_Create(H(HOLDER_DATA_WND), Base(), School(), Players(), 0); return;
    case 1220:
      C().TeamInfo_Create(H(HOLDER_TEAM_INFO), Base(), School(), Director(), Players(), Managers(), 0);
      return;
    case 1230: C().ManagerInfo_Create(H(HOLDER_MANAGER_INFO), Base(), School(), Managers(), 0); return;
    case 1240: C().Seltakou_Create(H(HOLDER_SELTAKOU), Base()); return;
    case 1250: C().RecordInfo_Create(H(HOLDER_RECORD1), Base(), 0); return;
    case 1290: C().RecordInfo_Create(H(HOLDER_RECORD2), Base(), 1); return;
    case 1300: C().RecordInfo_Create(H(HOLDER_RECORD3), Base(), 2); return;
    case 1260: C().NewspaperInfo_Create(H(HOLDER_NEWSPAPER), Base()); return;
    case 1270: C().Kanyu_Create(H(HOLDER_KANYU), Base()); return;
    case 1280: C().GuideInfo_Create(H(HOLDER_KANYU), Base()); return;
    case 1400: C().Selectdata_Create(H(HOLDER_SELECTDATA), Base(), 1, 1); return;
    case 1410: C().Selectdata_Create(H(HOLDER_SELECTDATA), Base(), 0, 1); return;
    case 1420:
      if (SettingsAllowed()) C().Config_Create(H(HOLDER_CONFIG), Base(), 1);
      return;
    case 1430:
      if (SettingsAllowed()) C().ShortcutCfg_Create(H(HOLDER_SHORTCUT_CFG), Base());
      return;
    case 1440: C().Sys_ConfirmBackToTitle(NetLoopHolder.frame); return;
    case 1450: C().Sys_ConfirmExit(NetLoopHolder.frame); return;
    case 1500: C().Help_Open(); return;
    case 1510: C().Version_Create(Base()); return;
    case 5000: C().StartingMember_Create(nullptr, Base(), nullptr, nullptr, nullptr); return;
    case 5010: C().DataDetail_Create(nullptr, Base()); return;
    case 5020: C().Appsiai_Create(H(HOLDER_APPSIAI), Base()); return;
    case 5030: C().Appeve_Create(H(HOLDER_APPEVE), Base()); return;
    case 5050: C().Gakkou_Create(H(HOLDER_GAKKOU), Base()); return;
    case 5060: C().Gakreport_Create(H(HOLDER_GAKREPORT), Base(), 1); return;
    case 5070: BringUp(C().MsgWnd_Frame()); return;
    case 5080: C().SiaiSubB_Create(H(HOLDER_SIAI_SUBB), Base()); return;
    case 5090: C().SiaiSubR_Create(H(HOLDER_SIAI_SUBR), Base()); return;
    case 5100: C().SiaiSubP_Create(H(HOLDER_SIAI_SUBP), Base()); return;
    case 5140: C().Mini_Create(nullptr, Base()); return;
    case 5160: C().Season_Create(H(HOLDER_SEASON), Base(), 0); return;
    case CMD_SCHOOL_SONG: C().Kouka_Create(H(HOLDER_KOUKA), Base()); return;
    case CMD_OTHER_SCHOOL_DATA: Reshow(Holder(HOLDER_TAKOU).frame); return;
    case 5190: BringUp(C().Navi_Frame()); return;
    case 5200: C().Playmovie_Create(H(HOLDER_PLAYMOVIE), Base(), 0); return;
    case 5201: C().Hikiwake_Create(H(HOLDER_HIKIWAKE), Base()); return;
    default: return;
  }
}

}  // namespace

LRESULT Menu_Command(HWND, WPARAM wparam, LPARAM) {
  const int id = static_cast<int>(wparam & 0xFFFF);
  switch (Menu_GetMode()) {
    case 0:
      SeasonCommand(id);
      break;
    case 1:
      BattingCommand(id);
      break;
    case 2:
      FieldingCommand(id);
      break;
    default:
      break;
  }
  CommonCommand(id);
  return 0;
}
