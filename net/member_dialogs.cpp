/*
 * Puts up the modeless boxes about one lobby member and turns their buttons into requests posted
 * to the socket window. Show makes a Box record and passes it through dialog creation;
 * WM_INITDIALOG stores it in the window's user data, and BoxProc, which serves every kind of box,
 * reads it back for each later message. Typed text does not travel in the posted message: it is
 * left in NetCtx.lobby.outgoing_text, which must be filled before the post. A box holds a slot
 * number, not a copy of the member. Destroying the window frees the record, so nothing may touch
 * it afterwards.
 */
#include "net/member_dialogs.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "net/chat.h"
#include "net/context.h"
#include "net/dialogs.h"
#include "net/member_picture.h"
#include "net/wire/codec.h"
#include "net/wire/prefecture_names.h"
#include "net/wire/text.h"
#include "platform/cp932.h"
#include "platform/resources.h"
#include "platform/win_controls.h"
#include "platform/win_gdi.h"
#include "platform/win_user.h"

namespace {

const COLORREF kMemberDialogsOrange = RGB(248, 215, 187);
const COLORREF kMemberDialogsBlue = RGB(213, 234, 243);

// Decides a box's size, remembered place, handle, controls and commands. Several switches below
// take the request kinds in their default branch, so a new kind without its own case would be
// treated as a request box.
enum class BoxKind { Member, MessageSend, MessageReceived, RequestSend, RequestReceived };

struct BoxSize {
  int width, height;
};
// One size serves both the placing of the window and its background picture, so the two must be
// changed together.
BoxSize SizeOf(BoxKind kind) {
  switch (kind) {
    case BoxKind::Member:
      return {376, 284};
    case BoxKind::MessageSend:
    case BoxKind::MessageReceived:
      return {360, 290};
    default:
      return {376, 424};
  }
}

// One open box; owned by its window (user data) from WM_INITDIALOG on.
struct Box {
  BoxKind kind = BoxKind::Member;
  int slot = 0;
  HBITMAP picture = nullptr;
  // Both brushes stay null in the message boxes; WM_CTLCOLORSTATIC takes that as the sign to leave
  // their colours alone.
  HBRUSH orange = nullptr;
  HBRUSH blue = nullptr;
  HFONT font = nullptr;  // the dialog font, for the boxes with a member picture
  bool placed = false;   // later moves are the user's
};

// Remembered places: the two message boxes share one, the two request
// boxes another.
NetBoxPlace MemberPlace, MessagePlace, RequestPlace;

// Returns a reference because WM_MOVE writes the new position through it, for the next box that
// shares the place.
NetBoxPlace& MemberDialogsPlaceOf(BoxKind kind) {
  switch (kind) {
    case BoxKind::Member:
      return MemberPlace;
    case BoxKind::MessageSend:
    case BoxKind::MessageReceived:
      return MessagePlace;
    default:
      return RequestPlace;
  }
}

// The four handles hold just the newest box of their sort. Several member, message or
// incoming-request boxes can be open together, so the list keeps all of them for the reset.
struct OpenBoxes {
  HWND member = nullptr;
  HWND message = nullptr;
  HWND request = nullptr;  // the user's own match request: at most one
  HWND requested = nullptr;
  std::vector<HWND> all;
};
OpenBoxes Open;

// Both message kinds share one handle, so opening either replaces the other's entry without
// closing its window.
HWND& OpenSlotOf(BoxKind kind) {
  switch (kind) {
    case BoxKind::Member:
      return Open.member;
    case BoxKind::MessageSend:
    case BoxKind::MessageReceived:
      return Open.message;
    case BoxKind::RequestSend:
      return Open.request;
    default:
      return Open.requested;
  }
}

HINSTANCE MemberDialogsInstance() { return NetCtx.instance; }

HWND MemberDialogsChild(HWND box, const char* cls, const char* text, DWORD style, int id, int x, int y, int w, int h) {
  // For a child window the menu argument carries the control id, which GetDlgItem and WM_COMMAND
  // go by later.
  return CreateWindowExA(0, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, box,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), MemberDialogsInstance(), nullptr);
}

HWND MemberDialogsButton(HWND box, const char* utf8, int id, int x, int y) {
  return MemberDialogsChild(box, "BUTTON", Sj(utf8), BS_PUSHBUTTON | WS_TABSTOP, id, x, y, 118, 24);
}

// The picture static covers the box and clips itself against the
// controls; it goes behind all of them once they exist.
void MemberDialogsBackground(HWND box, int id, HBITMAP picture, BoxSize size) {
  HWND s = MemberDialogsChild(box, "STATIC", "", SS_BITMAP | WS_CLIPSIBLINGS, id, 0, 0, size.width, size.height);
  SendMessageA(s, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(picture));
}
void MemberDialogsBackgroundBehind(HWND box, int id) {
  // Only the stacking order changes; the flags make the zero position and size ignored.
  SetWindowPos(GetDlgItem(box, id), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

HWND TextEdit(HWND box, int id, int x, int y, bool read_only) {
  return MemberDialogsChild(
      box, "EDIT", "",
      WS_BORDER | ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL | WS_TABSTOP | (read_only ? ES_READONLY : 0), id, x, y,
      344, 94);
}

// A slot of the member table the boxes may be about.
bool SlotUsable(int slot) { return slot >= 0 && slot < Chat_SlotCount(); }

// No range check here: Show turns away an unusable slot before any box exists.
const NetUserRecord& Member(int slot) { return NetCtx.lobby.members[slot]; }

void ShowField(HWND box, int id, const char* field, std::size_t size) {
  // The extra byte leaves room for a terminator when the text fills its field to the last byte.
  std::vector<char> shown(size + 1);
  Chat_ShownText(field, size, shown.data());
  SetDlgItemTextA(box, id, shown.data());
}

// A received text as an edit shows it: within its field, line breaks kept,
// other control bytes as spaces.
void ShowReceivedText(HWND box, int id, const char* field, std::size_t size) {
  // Filled with zeros, so the copy is terminated even when the field has no null and n equals
  // size.
  std::vector<char> shown(size + 1, '\0');
  const std::size_t n = strnlen(field, size);
  for (std::size_t i = 0; i < n; ++i) {
    // The cast matters: as a signed char, the lead byte of a Japanese character would be negative,
    // compare below 0x20 and be turned into a space.
    const auto b = static_cast<unsigned char>(field[i]);
    shown[i] = (b < 0x20 && b != '\r' && b != '\n') ? ' ' : field[i];
  }
  Str_CutTrailingLeadByte(shown.data());
  SetDlgItemTextA(box, id, shown.data());
}

// Reads an input into the outgoing text: at most 239 bytes, never ending
// in half a character. True when something was typed.
bool TakeOutgoing(HWND box, int id) {
  char* out = NetCtx.lobby.outgoing_text;
  // The whole field is cleared, so no tail of an earlier, longer text stays behind the new one.
  std::memset(out, 0, sizeof NetCtx.lobby.outgoing_text);
  // The count includes the terminator, hence the + 1. The copy is limited in bytes and may stop
  // inside a two-byte character, which the next line repairs.
  GetDlgItemTextA(box, id, out, CHAT_INPUT_BYTES + 1);
  Str_CutTrailingLeadByte(out);
  return out[0] != '\0';
}

// Posting returns at once and the request is handled later from the message queue, so the outgoing
// text has to stay in place after the box is gone. The slot travels in lparam; wparam is used only
// for the answer to a match request.
void Post(UINT request, WPARAM wparam, int slot) { PostMessageA(NetCtx.socket_window, request, wparam, slot); }

// The member's picture and the five statics beside it.
void MemberPart(HWND box, Box* b, int background, int picture_id) {
  const NetUserRecord& m = Member(b->slot);
  b->orange = CreateSolidBrush(kMemberDialogsOrange);
  b->blue = CreateSolidBrush(kMemberDialogsBlue);
  const BoxSize size = SizeOf(b->kind);
  MemberPictureSpec spec;
  spec.background = background;
  spec.width = size.width;
  spec.height = size.height;
  spec.face_x = 51;
  spec.face_y = 10;
  spec.chart_x = 278;
  spec.chart_y = 97;
  spec.row_x = 10;
  spec.row_y = 204;
  // The static only displays the bitmap. The Box keeps ownership and frees it in WM_NCDESTROY.
  b->picture = Net_MakeMemberPicture(box, spec, &m);
  MemberDialogsBackground(box, picture_id, b->picture, size);
  const int rows[4] = {MEMBER_ID_HANDLE, MEMBER_ID_DIRECTOR, MEMBER_ID_SCHOOL, MEMBER_ID_PREFECTURE};
  // The rows are 22 pixels apart, with tops at 111, 133, 155 and 177; the order of the ids above
  // decides which field stands where.
  for (int i = 0; i < 4; ++i) MemberDialogsChild(box, "STATIC", "", SS_CENTER, rows[i], 77, 111 + 22 * i, 108, 14);
  MemberDialogsChild(box, "STATIC", "", SS_CENTER, MEMBER_ID_RECORD, 257, 176, 110, 16);
  ShowField(box, MEMBER_ID_HANDLE, m.handle_name, sizeof m.handle_name);
  ShowField(box, MEMBER_ID_DIRECTOR, m.director_name, sizeof m.director_name);
  ShowField(box, MEMBER_ID_SCHOOL, m.school_name, sizeof m.school_name);
  SetDlgItemTextA(box, MEMBER_ID_PREFECTURE, Net_PrefectureName(m.prefecture));
  for (int id : rows) SendDlgItemMessageA(box, id, WM_SETFONT, reinterpret_cast<WPARAM>(b->font), TRUE);
  char line[64];
  // Three ints take at most 11 characters each and the labels with their spaces 11 bytes, so 45
  // bytes with the terminator fit into the 64.
  std::snprintf(line, sizeof line, Sj("%d 勝 %d 敗 %d 分"), static_cast<int>(m.wins), static_cast<int>(m.losses),
                static_cast<int>(m.draws));
  SetDlgItemTextA(box, MEMBER_ID_RECORD, line);
}

void InitMember(HWND box, Box* b) {
  MemberPart(box, b, NET_BMP_MEMBER_BOX, MEMBER_ID_MEMBER_PICTURE);
  MemberDialogsButton(box, "メッセージ送信", MEMBER_ID_SEND_MESSAGE, 6, 252);
  HWND ask = MemberDialogsButton(box, "対戦を申し込む", MEMBER_ID_ASK_MATCH, 129, 252);
  MemberDialogsButton(box, "キャンセル", IDOK, 252, 252);
  // Nobody can ask themselves for a match. The button is disabled rather than left out, and the
  // command handler tests that same state.
  if (b->slot == NetCtx.lobby.own_slot) {
    SetWindowTextA(ask, Sj("対戦不可"));
    EnableWindow(ask, FALSE);
  }
  // Checked after the own slot, so this label wins if both conditions hold.
  if (Member(b->slot).version != NetCtx.own.user.version) {
    SetWindowTextA(ask, Sj("(ﾊﾞｰｼﾞｮﾝ相違)"));
    EnableWindow(ask, FALSE);
  }
  MemberDialogsBackgroundBehind(box, MEMBER_ID_MEMBER_PICTURE);
}

// Both message kinds use the same layout: a read-only edit above and an input below. When sending,
// the upper edit stays empty; in a received message, the input takes the reply.
void InitMessage(HWND box, Box* b) {
  const bool received = b->kind == BoxKind::MessageReceived;
  const NetUserRecord& m = Member(b->slot);
  b->picture = static_cast<HBITMAP>(LoadImageA(nullptr, MAKEINTRESOURCEA(NET_BMP_MESSAGE_BOX), IMAGE_BITMAP, 0, 0, 0));
  MemberDialogsBackground(box, MEMBER_ID_MESSAGE_PICTURE, b->picture, SizeOf(b->kind));
  MemberDialogsChild(box, "STATIC", "", 0, MEMBER_ID_MESSAGE_TITLE, 9, 7, 342, 16);
  TextEdit(box, MEMBER_ID_MESSAGE_SHOWN, 8, 32, true);
  HWND input = TextEdit(box, MEMBER_ID_MESSAGE_INPUT, 8, 156, false);
  MemberDialogsButton(box, received ? "返信" : "送信", IDOK, 59, 258);
  MemberDialogsButton(box, received ? "閉じる" : "キャンセル", IDCANCEL, 182, 258);
  SendMessageA(input, EM_LIMITTEXT, 240, 0);
  char name[sizeof m.handle_name + 1];
  Chat_ShownText(m.handle_name, sizeof m.handle_name, name);
  char title[96];
  std::snprintf(title, sizeof title,
                received ? Sj("%s さんからのメッセージを受信しました") : Sj("%s さんにメッセージを送信します"), name);
  SetDlgItemTextA(box, MEMBER_ID_MESSAGE_TITLE, title);
  if (received) {
    // The edit gets its own copy, so a later message written into the shared incoming text does
    // not change a box already open.
    ShowReceivedText(box, MEMBER_ID_MESSAGE_SHOWN, NetCtx.lobby.incoming_text, sizeof NetCtx.lobby.incoming_text);
  }
  MemberDialogsBackgroundBehind(box, MEMBER_ID_MESSAGE_PICTURE);
}

// Adds a single edit to the member part: read-only with the requester's words when received, an
// input when sending. The picture id differs between the two kinds, and the last call must name
// the one MemberPart created.
void InitRequest(HWND box, Box* b) {
  const bool received = b->kind == BoxKind::RequestReceived;
  MemberPart(box, b, received ? NET_BMP_MATCH_REQUESTED : NET_BMP_MATCH_REQUEST,
             received ? MEMBER_ID_REQUESTED_PICTURE : MEMBER_ID_REQUEST_PICTURE);
  HWND text = TextEdit(box, MEMBER_ID_REQUEST_TEXT, 16, 292, received);
  MemberDialogsButton(box, received ? "対戦了承" : "申し込む", IDOK, 67, 392);
  MemberDialogsButton(box, "キャンセル", IDCANCEL, 190, 392);
  if (received) {
    ShowReceivedText(box, MEMBER_ID_REQUEST_TEXT, NetCtx.lobby.incoming_text, sizeof NetCtx.lobby.incoming_text);
  } else {
    SendMessageA(text, EM_LIMITTEXT, 240, 0);
  }
  MemberDialogsBackgroundBehind(box, received ? MEMBER_ID_REQUESTED_PICTURE : MEMBER_ID_REQUEST_PICTURE);
}

// The commands of each box; true when the box went.
void MemberDialogsOnCommand(HWND box, Box* b, int id) {
  // Copied out first because DestroyWindow runs WM_NCDESTROY before it returns, and that deletes
  // b. Below, nothing reads b after a DestroyWindow.
  const int slot = b->slot;
  switch (b->kind) {
    case BoxKind::Member:
      if (id == IDOK) {
        DestroyWindow(box);
      } else if (id == MEMBER_ID_SEND_MESSAGE) {
        DestroyWindow(box);
        MsgDlg_ShowSend(slot);
      } else if (id == MEMBER_ID_ASK_MATCH && IsWindowEnabled(GetDlgItem(box, MEMBER_ID_ASK_MATCH))) {
        DestroyWindow(box);
        VsReqDlg_ShowSend(slot);
      }
      return;
    case BoxKind::MessageSend:
    case BoxKind::MessageReceived:
      if (id == IDOK) {
        // An empty message is not sent: the box stays open and the focus goes back to the input.
        if (!TakeOutgoing(box, MEMBER_ID_MESSAGE_INPUT)) {
          PostMessageA(box, MEMBER_MSG_FOCUS, 0, 0);
          return;
        }
        // Posted before the box is destroyed, since the choice of request still reads b->kind.
        Post(b->kind == BoxKind::MessageSend ? CSM_MSGSEND : CSM_MSGRECV, 0, slot);
        DestroyWindow(box);
      } else if (id == IDCANCEL) {
        DestroyWindow(box);
      }
      return;
    case BoxKind::RequestSend:
      if (id == IDOK) {
        TakeOutgoing(box, MEMBER_ID_REQUEST_TEXT);  // an empty text goes too
        Post(CSM_VSREQSEND, 0, slot);
        DestroyWindow(box);
      } else if (id == IDCANCEL) {
        DestroyWindow(box);
      }
      return;
    case BoxKind::RequestReceived:
      if (id == IDOK || id == IDCANCEL) {
        // Both buttons send an answer: cancelling is a refusal the requester is to be told of, not
        // a silent close.
        Post(CSM_VSREQRECV, static_cast<WPARAM>(id == IDOK ? VS_ANSWER_ACCEPT : VS_ANSWER_REFUSE), slot);
        DestroyWindow(box);
      }
      return;
  }
}

INT_PTR BoxProc(HWND box, UINT message, WPARAM wparam, LPARAM lparam) {
  // Null until WM_INITDIALOG has stored the record and again after WM_NCDESTROY has cleared it.
  // Windows sends messages outside that span, hence the null checks in the cases below.
  Box* b = reinterpret_cast<Box*>(GetWindowLongPtrA(box, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG: {
      b = reinterpret_cast<Box*>(lparam);
      SetWindowLongPtrA(box, DWLP_USER, lparam);
      // Entered before the controls are made; from here on WM_DESTROY takes the box out again.
      OpenSlotOf(b->kind) = box;
      Open.all.push_back(box);
      switch (b->kind) {
        case BoxKind::Member:
          InitMember(box, b);
          break;
        case BoxKind::MessageSend:
        case BoxKind::MessageReceived:
          InitMessage(box, b);
          break;
        default:
          InitRequest(box, b);
          break;
      }
      const BoxSize size = SizeOf(b->kind);
      NetBox_Place(box, MemberDialogsPlaceOf(b->kind), size.width, size.height);
      // Set only after the placing, so the moves it causes are not recorded by WM_MOVE as the
      // user's choice.
      b->placed = true;
      ShowWindow(box, SW_SHOW);
      if (b->kind == BoxKind::RequestReceived) {
        // The answer buttons take the focus; the request's text only shows.
        SetFocus(GetDlgItem(box, IDOK));
        // FALSE tells the dialog manager to keep the focus just set; TRUE would let it choose a
        // control itself.
        return FALSE;
      }
      // Posted, not set directly: after TRUE is returned the dialog manager sets its own focus,
      // and this message arrives later and has the last word.
      if (b->kind != BoxKind::Member) PostMessageA(box, MEMBER_MSG_FOCUS, 0, 0);
      return TRUE;
    }
    case MEMBER_MSG_FOCUS:
      if (b != nullptr) {
        const int input = b->kind == BoxKind::RequestSend ? MEMBER_ID_REQUEST_TEXT : MEMBER_ID_MESSAGE_INPUT;
        if (HWND edit = GetDlgItem(box, input)) SetFocus(edit);
      }
      return TRUE;
    case WM_CTLCOLORSTATIC: {
      // Read-only edits send this message too. They and the background static match no id below
      // and keep the default colours.
      if (b == nullptr || b->orange == nullptr) return FALSE;
      const int id = GetDlgCtrlID(reinterpret_cast<HWND>(lparam));
      // The range test relies on the ids from MEMBER_ID_DIRECTOR to MEMBER_ID_RECORD being
      // consecutive, 1203 to 1206; an id inserted among them would turn blue as well.
      HBRUSH brush = id == MEMBER_ID_HANDLE                                 ? b->orange
                     : (id >= MEMBER_ID_DIRECTOR && id <= MEMBER_ID_RECORD) ? b->blue
                                                                            : nullptr;
      if (brush == nullptr) return FALSE;
      SetBkMode(reinterpret_cast<HDC>(wparam), TRANSPARENT);
      // Colour messages are among the few whose result a dialog procedure returns directly, so the
      // brush handle itself is the return value. It must outlive the painting, which is why the
      // Box holds it.
      return reinterpret_cast<INT_PTR>(brush);
    }
    case WM_COMMAND:
      if (b != nullptr) MemberDialogsOnCommand(box, b, LOWORD(wparam));
      return TRUE;
    case WM_SYSCOMMAND:
      // Windows uses the low four bits of wparam internally, so they are masked off before the
      // comparison.
      if ((wparam & 0xFFF0) == SC_CLOSE && b != nullptr) {
        // The close box: as the box's way out (the member box's キャンセル is 1).
        if (b->kind == BoxKind::RequestReceived) return TRUE;  // no close box: an answer is asked for
        MemberDialogsOnCommand(box, b, b->kind == BoxKind::Member ? IDOK : IDCANCEL);
        return TRUE;
      }
      return FALSE;
    case WM_MOVE:
      if (b != nullptr && b->placed) {
        RECT r;
        GetWindowRect(box, &r);
        NetBoxPlace& place = MemberDialogsPlaceOf(b->kind);
        place.left = r.left;
        place.top = r.top;
      }
      return FALSE;
    case WM_DESTROY:
      if (b != nullptr) {
        HWND& open = OpenSlotOf(b->kind);
        // Cleared only if it still names this box. If member box A is opened and then B, closing A
        // must leave B's handle in place.
        if (open == box) open = nullptr;
      }
      std::erase(Open.all, box);
      return TRUE;
    case WM_NCDESTROY:
      if (b != nullptr) {
        // Freed here and not in WM_DESTROY, because the child controls still exist at that point
        // and use the picture and the font. WM_NCDESTROY comes after the children are gone.
        if (b->picture) DeleteObject(b->picture);
        if (b->orange) DeleteObject(b->orange);
        if (b->blue) DeleteObject(b->blue);
        if (b->font) DeleteObject(b->font);
        SetWindowLongPtrA(box, DWLP_USER, 0);
        delete b;
      }
      return FALSE;
    default:
      return FALSE;
  }
}

// Does nothing for a slot outside the member table. The record must be complete before the dialog
// is created, since WM_INITDIALOG runs inside that call and already reads kind, slot and font.
void Show(BoxKind kind, int slot, int dialog_template, DLGPROC proc) {
  if (!SlotUsable(slot)) return;
  auto* b = new Box;
  b->kind = kind;
  b->slot = slot;
  if (kind == BoxKind::Member || kind == BoxKind::RequestSend || kind == BoxKind::RequestReceived) {
    b->font = Net_InitDialogFont();
  }
  HWND box = CreateDialogParamA(MemberDialogsInstance(), MAKEINTRESOURCEA(dialog_template), NetCtx.socket_window, proc,
                                reinterpret_cast<LPARAM>(b));
  if (box == nullptr) {
    // The box never took the record: free it here.
    if (b->font) DeleteObject(b->font);
    delete b;
  }
}

}  // namespace

// This and the next four procedures behave alike: the kind in the Box, not the procedure, decides
// what a box does.
INT_PTR CALLBACK MemberDlg_Proc(HWND box, UINT message, WPARAM wparam, LPARAM lparam) {
  return BoxProc(box, message, wparam, lparam);
}
INT_PTR CALLBACK MsgDlg_SendProc(HWND box, UINT message, WPARAM wparam, LPARAM lparam) {
  return BoxProc(box, message, wparam, lparam);
}
INT_PTR CALLBACK MsgDlg_ReceivedProc(HWND box, UINT message, WPARAM wparam, LPARAM lparam) {
  return BoxProc(box, message, wparam, lparam);
}
INT_PTR CALLBACK VsReqDlg_SendProc(HWND box, UINT message, WPARAM wparam, LPARAM lparam) {
  return BoxProc(box, message, wparam, lparam);
}
INT_PTR CALLBACK VsReqDlg_ReceivedProc(HWND box, UINT message, WPARAM wparam, LPARAM lparam) {
  return BoxProc(box, message, wparam, lparam);
}

void MemberDlg_Show(int slot) { Show(BoxKind::Member, slot, NET_DLG_MEMBER, MemberDlg_Proc); }
void MsgDlg_ShowSend(int slot) { Show(BoxKind::MessageSend, slot, NET_DLG_MESSAGE, MsgDlg_SendProc); }
void MsgDlg_ShowReceived(int slot) { Show(BoxKind::MessageReceived, slot, NET_DLG_MESSAGE, MsgDlg_ReceivedProc); }

void VsReqDlg_ShowSend(int slot) {
  // The user asks one member at a time.
  VsReqDlg_CloseSend();
  Show(BoxKind::RequestSend, slot, NET_DLG_MATCH_REQUEST, VsReqDlg_SendProc);
}

// Unlike the user's own request, earlier boxes are left open, so requests from several members can
// wait side by side for their answers.
void VsReqDlg_ShowReceived(int slot) {
  Show(BoxKind::RequestReceived, slot, NET_DLG_MATCH_REQUESTED, VsReqDlg_ReceivedProc);
}

void VsReqDlg_CloseSend() {
  // Destroying the window already clears the handle through WM_DESTROY; the assignment after it
  // also drops a handle whose window no longer exists.
  if (Open.request != nullptr && IsWindow(Open.request)) DestroyWindow(Open.request);
  Open.request = nullptr;
}

HWND MemberDlg_Window() { return Open.member; }
HWND MsgDlg_Window() { return Open.message; }
HWND VsReqDlg_SendWindow() { return Open.request; }
HWND VsReqDlg_ReceivedWindow() { return Open.requested; }

void MemberDialogs_Reset() {
  // Works on a copy because each DestroyWindow erases its box from Open.all, which would
  // invalidate a loop over the list itself.
  const std::vector<HWND> boxes = Open.all;
  for (HWND w : boxes) {
    if (IsWindow(w)) DestroyWindow(w);
  }
  Open = OpenBoxes{};
  MemberPlace = MessagePlace = RequestPlace = NetBoxPlace{};
}
