#include "season/events/notice_table.h"

#include "season/events/event_scene.h"
#include "season/events/notices.lines.h"
#include "season/services.h"
#include "season/replies.h"

std::uint8_t NoticeShownFlags[NOTICE_COUNT] = {};

namespace {

constexpr int kReplyOk = REPLY_OK;
constexpr int kNavigatorWidth = 400;

const NoticeEntry NoticeTable[NOTICE_COUNT] = {
    // 1-3: the schedule.
    {kLineNotice01, 1},
    {kLineNotice02, 1},
    {kLineNotice03, 3},
    // 4-5: the practice menu.
    {kLineNotice04, 1},
    {kLineNotice05, 3},
    // 6-9: positions and conversion.
    {kLineNotice06, 2},
    {kLineNotice07, 3},
    {kLineNotice08, 3},
    {kLineNotice09, 3},
    // 10-12: equipment.
    {kLineNotice10, 2},
    {kLineNotice11, 2},
    {kLineNotice12, 3},
    // 13: the captain.
    {kLineNotice13, 2},
    // 14-18: meetings and the motto.
    {kLineNotice14, 3},
    {kLineNotice15, 3},
    {kLineNotice16, 3},
    {kLineNotice17, 3},
    {kLineNotice18, 3},
    // 19-23: changes of pitching and batting form.
    {kLineNotice19, 2},
    {kLineNotice20, 3},
    {kLineNotice21, 3},
    {kLineNotice22, 3},
    {kLineNotice23, 3},
    // 24-27: recruiting, the search, scouting.
    {kLineNotice24, 2},
    {kLineNotice25, 3},
    {kLineNotice26, 2},
    {kLineNotice27, 2},
    // 28-31: the old boys.
    {kLineNotice28, 3},
    {kLineNotice29, 2},
    {kLineNotice30, 3},
    {kLineNotice31, 2},
    // 32: the hospital.
    {kLineNotice32, 2},
    // 33-36: the school walk and the home visit.
    {kLineNotice33, 3},
    {kLineNotice34, 3},
    {kLineNotice35, 3},
    {kLineNotice36, 2},
    // 37: the tournament mode.
    {kLineNotice37, 2},
    // 38-48: making a school.
    {kLineNotice38, 3},
    {kLineNotice39, 1},
    {kLineNotice40, 3},
    {kLineNotice41, 2},
    {kLineNotice42, 3},
    {kLineNotice43, 2},
    {kLineNotice44, 2},
    {kLineNotice45, 2},
    {kLineNotice46, 3},
    {kLineNotice47, 2},
    {kLineNotice48, 2},
    // 49: the internet match.
    {kLineNotice49, 3},
    // 50-55: the starting order and the substitutions.
    {kLineNotice50, 2},
    {kLineNotice51, 3},
    {kLineNotice52, 2},
    {kLineNotice53, 3},
    {kLineNotice54, 3},
    {kLineNotice55, 2},
};

}  // namespace

const NoticeEntry* Evt_NoticeEntry(int code) {
  if (code < 1 || code > NOTICE_COUNT) return nullptr;
  return &NoticeTable[code - 1];
}

int Evt_ShowNotice(HWND owner, HWND* out, int code) {
  if (out) *out = nullptr;
  const NoticeEntry* entry = Evt_NoticeEntry(code);
  if (!entry) return -1;
  return Season_Services().ShowLine(out, owner, kReplyOk, entry->size, kNavigatorWidth, MSGWND_BUTTON_CLOSE,
                                   entry->text);
}
