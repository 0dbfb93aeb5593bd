/*
 * Shows dialogue and notice boxes: one or two portraits, a speech balloon, optional choices and
 * picture buttons, played line by line from a script. MsgWnd_Show creates the window, WM_CREATE
 * attaches a record to it, and SetUp fills that record with a private copy of the scene. Clicks go
 * through Advance and mouse moves through Hover, while the timer runs the animation counters; each
 * of them repaints the off-screen page with Draw, and WM_PAINT only copies that page. An answer is
 * posted to the owner before the window closes, because closing ends in OnDestroy, which frees the
 * record. Two global holders name the current conversation and the current navigator, and one set
 * of loaded pictures serves every box.
 */
#include "app/shell/message_window.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "app/shell/button_set.h"
#include "app/shell/frame.h"
#include "app/shell/icon_window.h"
#include "app/shell/menu_window.h"
#include "data/message_scenery.h"
#include "data/speech.h"
#include "media/blit.h"
#include "media/dib.h"
#include "media/display.h"
#include "media/game_sound.h"
#include "media/gdi_draw.h"
#include "media/path_util.h"
#include "media/portrait.h"
#include "platform/cp932.h"
#include "platform/win_kernel.h"
#include "platform/win_user.h"

// The current conversation window and, below, the current navigator. A new box overwrites its
// holder and remembers the old contents in its record, and OnDestroy puts them back.
WindowHolder MsgWndHolder;
WindowHolder NaviWndHolder;
// While this is empty Draw leaves the marker out, but still advances its frame counter.
PictureRef MsgWndPushMarker;
// Called with 0 for OK and 1 for the other closing buttons, after the window has been closed.
MsgWndEffectProc MsgWnd_PlayEffect = Snd_PlaySe;

namespace {

// Width of the drawing page and of the client window. All coordinates below are pixels in that
// page; the frame adds 3 to the width and 27 to the height.
constexpr int kClientWidth = 388;
constexpr int kFrameWidth = 391;
// Capacity of the button set and the most choices that can be clicked. LayOutChoices cuts a larger
// choice count down to it.
constexpr int kChoiceRows = 5;
// The navigator's explanations in the wide top balloon: the 12-pixel
// glyphs on a 16-pixel line, and 8 pixels of white between the text and
// every edge of the balloon. A text longer than its navigator size holds
// makes the balloon and the window taller (the buttons move down with it).
constexpr int kNoticePitch = 16;
// Its lines wrap two columns short of the conversation's, so that
// punctuation hanging past the last column stays inside the margin.
constexpr int kNoticeColumns = MSG_WRAP_COLUMNS - 2;
constexpr int kNoticeMargin = 8;
constexpr int kNoticeBalloonLeft = 130;
constexpr int kNoticeBalloonTop = 15;
constexpr int kGlyphHeight = 12;

// The order must match kPictureNames. The background must stay first, because LoadedPictures loads
// it separately and passes both arrays from index 1 on to MsgWnd_LoadPictures.
enum MsgPicture { PIC_BACKGROUND, PIC_MOVING_BACKDROPS, PIC_STILL_BACKDROPS, PIC_NAME_PLATE, PIC_OPTIONS, PIC_COUNT };
constexpr const char* kPictureNames[PIC_COUNT] = {"Msg_bg.v12", "bg1.v12", "bg0.v12", "Msg_name.v12", "Msg_opt.v12"};

// The pictures every box draws, loaded when the first box opens and kept
// for the boxes after it. The backgrounds (33 frames, 3.2 MB unpacked, of
// which a box shows one at a time) stay packed and are unpacked a frame at
// a time as boxes show them. They are loaded again when the game folder's
// picture archive is another one.
struct MessagePictures {
  std::string source;  // the archive they came from: its path, size and time written
  FramePicture background;
  Picture pictures[PIC_COUNT];  // all but the background
};

// The single object is built at first use and lives until the program ends, so the pointer each
// record holds to it outlasts the window.
MessagePictures& KeptPictures() {
  static MessagePictures kept;
  return kept;
}

// The picture archive of the game folder as a text that changes when the
// archive does; empty when there is none.
std::string ArchiveSource() {
  // The name is appended directly, so GameDirectory has to end with a separator.
  const std::string path = std::string(GameDirectory) + "v12.fos";
  WIN32_FIND_DATAA found{};
  HANDLE h = FindFirstFileA(path.c_str(), &found);
  if (h == INVALID_HANDLE_VALUE) return {};
  // The search handle has done its work once the data is filled in. Size and write time together
  // make the stamp, so an archive replaced at the same path is noticed.
  FindClose(h);
  char stamp[64];
  std::snprintf(stamp, sizeof stamp, "|%lu|%lu|%lu", static_cast<unsigned long>(found.nFileSizeLow),
                static_cast<unsigned long>(found.ftLastWriteTime.dwHighDateTime),
                static_cast<unsigned long>(found.ftLastWriteTime.dwLowDateTime));
  return path + stamp;
}

// The kept pictures, loaded first when there are none or the archive
// changed; null when one of them cannot be loaded.
MessagePictures* LoadedPictures() {
  MessagePictures& kept = KeptPictures();
  const std::string source = ArchiveSource();
  // An empty stamp means nothing is loaded. It also stays empty when there is no archive file, so
  // in that case every new box loads the pictures again.
  if (!kept.source.empty() && kept.source == source) return &kept;
  // Cleared before loading starts: if one picture fails, the set counts as not loaded and the next
  // box tries the whole load again.
  kept.source.clear();
  char background[64];
  std::snprintf(background, sizeof background, "message\\%s", kPictureNames[PIC_BACKGROUND]);
  if (kept.background.Load(background) != 0) return nullptr;
  if (MsgWnd_LoadPictures(kept.pictures + 1, kPictureNames + 1, PIC_COUNT - 1) != 0) return nullptr;
  kept.source = source;
  return &kept;
}

// Everything one box knows. WM_CREATE allocates it, the window's user data points to it, and
// OnDestroy deletes it, so no reference to it may be used once the window is destroyed.
struct MessageWindowRecord {
  HWND frame = nullptr;
  // The open window of the same holder this one took the holder from (a
  // screen's own answer shown while a conversation of the day is open): it
  // gets the holder back when this one closes.
  WindowHolder taken{};
  HWND owner = nullptr;
  // Goes into the low word of the reply to a choice or to the end of the script, but into the high
  // word of the reply to a button.
  std::int32_t reply_id = 0;
  DibSurface surface;
  ImageView view;
  MessagePictures* pictures = nullptr;
  ButtonSet choices;
  char text[MSG_TEXT_SIZE] = {};
  char previous_text[MSG_TEXT_SIZE] = {};
  std::int32_t x = 0, y = 0, width = 0, width_from_text = 0;
  // Show sets kind and navi_size to the same value: kind decides the holder and the Close reply,
  // navi_size the layout. CloseSelf uses framed to pick the window to close.
  std::int32_t speech_style = 0, framed = 0, kind = 0, navi_size = 0;
  std::int32_t notice_growth = 0;  // rows the top balloon and the window grew by
  const ScriptEntry* script = nullptr;  // own_script's entries
  const MessageCast* cast = nullptr;    // own_cast, or null
  // The window's own copy of the scene: the screen that asked for it may
  // close (and free its script and cast) before the last line.
  std::vector<ScriptEntry> own_script;
  std::vector<char> own_texts;
  MessageCast own_cast{};
  // A set of MSGWND_BUTTON_ flags, or the value MSGWND_BUTTON_LOCKED, which makes Advance ignore
  // clicks.
  std::int32_t buttons = 0, no_marker = 0;
  // line indexes own_script. previous_speaker is -1 until the speaker changes for the first time,
  // and no earlier line is drawn before then.
  std::int32_t line = 0, speaker = 0, previous_speaker = -1, previous_line = -1;
  std::int32_t left = SCRIPT_NONE, right = SCRIPT_NONE, left_backdrop = 0, right_backdrop = 0, background = 0;
  std::int32_t choice_count = 0;
  // backdrop_frame runs 0, 1, 2 and round again. blink and talk count down once per timer tick and
  // select the eye and mouth pictures.
  std::int32_t backdrop_frame = 0, blink = 0, talk = 0;
  std::int32_t hover = 0, hovered = -1;
  std::int32_t marker_frame = 0;
  std::int32_t result = 0;
  DirectorRecord director{};
  bool has_director = false;
};

// The class is checked before the user data is cast, because another class may keep something else
// there. The result is also null before WM_CREATE has stored the record and after OnDestroy has
// cleared it, so callers must test it.
MessageWindowRecord* MessageRecordOf(HWND hwnd) {
  if (!IsWindow(hwnd)) return nullptr;
  if (!Wnd_IsClass(hwnd, MSGWND_CLASS_SELECT) && !Wnd_IsClass(hwnd, MSGWND_CLASS_NAVI)) return nullptr;
  return reinterpret_cast<MessageWindowRecord*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
}

int HeightOfKind(int kind) {
  static const int heights[5] = {250, 250, 180, 120, 80};
  return kind >= 0 && kind <= 4 ? heights[kind] : 250;
}

// A second random source for the blinking, apart from the game's seeded one.
int BlinkRandom(int n) {
  static std::uint32_t state = 0;
  // The shifts below turn zero into zero for ever, so the seed gets its lowest bit set. From a
  // non-zero state they never reach zero.
  if (state == 0) state = static_cast<std::uint32_t>(GetTickCount()) | 1u;
  state ^= state << 13;
  state ^= state >> 17;
  state ^= state << 5;
  // Gives 0 to n - 1; n must be positive.
  return static_cast<int>(state % static_cast<std::uint32_t>(n));
}

// Only the two side balloons can hold choices or repeat the previous line.
bool HasChoiceSpeaker(int speaker) { return speaker == 0 || speaker == 1; }

// The origin of a speaker's text (speakers 0 and 1; the rest as drawn).
POINT TextOrigin(const MessageWindowRecord& r, int speaker) {
  switch (speaker) {
    case 0:
      // Alone, the left character's text starts at row 80. With someone on the right it moves down
      // 70 rows, leaving the upper half to the other balloon. BalloonOf and CharacterPlace move by
      // the same test and must be changed together with this.
      return r.right == SCRIPT_NONE ? POINT{134, 80} : POINT{134, 150};
    case 1:
      return r.left == SCRIPT_NONE ? POINT{15, 80} : POINT{15, 20};
    case 2:
      return POINT{kNoticeBalloonLeft + kNoticeMargin, kNoticeBalloonTop + kNoticeMargin};
    case 3:
      return POINT{84, 120};
    default:
      return POINT{134, 120};
  }
}

// The top balloon's inner bottom by navigator size: sizes 1 to 3 as the
// notices use them; the conversation window's is that of size 1, the
// one-line navigator's that of size 3.
int NoticeBottomOfSize(int navi_size) {
  static const int bottoms[5] = {195, 195, 125, 65, 65};
  return bottoms[navi_size >= 0 && navi_size <= 4 ? navi_size : 0];
}

// x0 and y0 are the top-left corner and w the inner width, but b is a bottom coordinate, not a
// height. The white area runs from x0 to x0 + w + 8 and from y0 to b + 4.
struct Balloon {
  int x0, y0, w, b;
  bool valid;
};

// Speaker codes without a balloon return valid = false, and both the balloon and the marker are
// then skipped. The positions must keep step with TextOrigin: speaker 0's text starts 5 rows below
// y0, speaker 1's 9 rows below.
Balloon BalloonOf(const MessageWindowRecord& r, int speaker) {
  switch (speaker) {
    case 0: {
      const int y0 = r.right == SCRIPT_NONE ? 75 : 145;
      return {130, y0, 240, y0 + 80, true};
    }
    case 1: {
      const int y0 = r.left == SCRIPT_NONE ? 71 : 11;
      return {11, y0, 240, y0 + 80, true};
    }
    case 2: {
      return {kNoticeBalloonLeft, kNoticeBalloonTop, 240, NoticeBottomOfSize(r.navi_size) + r.notice_growth, true};
    }
    case 3:
      return {70, 86, 240, 166, true};
    case -1:
    case 99:
      return {120, 86, 140, 166, true};
    default:
      return {0, 0, 0, 0, false};
  }
}

// FillRect leaves out the right and bottom edges, so neighbouring boxes that share a coordinate do
// not overlap.
void FillBox(HDC dc, int left, int top, int right, int bottom, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  const RECT rc{left, top, right, bottom};
  FillRect(dc, &rc, brush);
  DeleteObject(brush);
}

void DrawPicture(MessageWindowRecord& r, int pic, int frame, int x, int y) {
  // A negative frame means no picture; the test has to come before the casts to unsigned types
  // below.
  if (frame < 0) return;
  if (pic == PIC_BACKGROUND) {
    // A frame that cannot be supplied is skipped, and the page keeps what it showed before.
    if (const Picture* bg = r.pictures->background.Frame(static_cast<std::uint32_t>(frame))) {
      Pict_DrawClipped(*bg, &r.view, &r.view, x, y, 0);
    }
    return;
  }
  Pict_DrawClipped(r.pictures->pictures[pic], &r.view, &r.view, x, y, static_cast<std::uint16_t>(frame));
}

// The dark boxes go first and the white ones, one pixel smaller on their outer sides, over them,
// which leaves a one-pixel outline. For speaker 1 with x0 = 11 and w = 240 the white spans 11 to
// 259 and the dark 10 to 260. Pictures 0 to 3 then cover the square corners, and the tail comes
// last so that it breaks the outline.
void DrawBalloon(MessageWindowRecord& r, HDC dc, int speaker) {
  const Balloon bl = BalloonOf(r, speaker);
  if (!bl.valid) return;
  const int x0 = bl.x0, y0 = bl.y0, w = bl.w, b = bl.b;
  const COLORREF ink = PALETTERGB(10, 10, 10), white = PALETTERGB(255, 255, 255);
  FillBox(dc, x0 + 3, y0 - 1, x0 + 5 + w, b + 5, ink);
  FillBox(dc, x0 - 1, y0 + 3, x0 + 5, b + 1, ink);
  FillBox(dc, x0 + 3 + w, y0 + 3, x0 + 9 + w, b + 1, ink);
  FillBox(dc, x0 + 4, y0, x0 + 4 + w, b + 4, white);
  FillBox(dc, x0, y0 + 4, x0 + 4, b, white);
  FillBox(dc, x0 + 4 + w, y0 + 4, x0 + 8 + w, b, white);
  DrawPicture(r, PIC_OPTIONS, 0, x0, y0);
  DrawPicture(r, PIC_OPTIONS, 1, x0 + 4 + w, y0);
  DrawPicture(r, PIC_OPTIONS, 2, x0 + 4 + w, b);
  DrawPicture(r, PIC_OPTIONS, 3, x0, b);
  switch (speaker) {
    case 0:
      DrawPicture(r, PIC_OPTIONS, 5, x0 - 9, y0 + 72);
      break;
    case 1:
      DrawPicture(r, PIC_OPTIONS, 4, x0 + 248, y0 + 72);
      break;
    case 2:
      // The tail hangs from the bottom edge, so it moves down with a balloon that has grown.
      DrawPicture(r, PIC_OPTIONS, 5, 121, b - 15);
      break;
    case -1:
    case 99:
      // Both characters speak at once, so the balloon gets a tail on each side. The offsets are
      // those of the single balloons: 120 + 140 + 8 = 268 and 120 - 9 = 111.
      DrawPicture(r, PIC_OPTIONS, 4, 268, 96);
      DrawPicture(r, PIC_OPTIONS, 5, 111, 156);
      break;
    default:
      break;
  }
}

// The line pitch and wrap width of a speaker's text: the top balloon's
// explanations are read as paragraphs and get their leading and margins;
// the conversation keeps one line a choice row.
int LinePitch(int speaker) { return speaker == SCRIPT_SPEAKER_TOP ? kNoticePitch : kGlyphHeight; }
// NoticeLines wraps with kNoticeColumns directly. If the two ever differ, the balloon is sized for
// another number of lines than is drawn.
int WrapColumns(int speaker) { return speaker == SCRIPT_SPEAKER_TOP ? kNoticeColumns : MSG_WRAP_COLUMNS; }

// A text wrapped at its speaker's columns and drawn glyph by glyph from
// (x, y), a line every pitch pixels.
void DrawWrapped(HDC dc, const char* text, POINT at, COLORREF colour, int* lines, int speaker) {
  // The wrap works in place, so it gets a copy and the record's text stays unwrapped for the next
  // repaint. The buffer is static and shared by all boxes, which requires that drawing stays on
  // one thread.
  static char wrapped[MSG_WRAP_LIMIT + 8];
  std::strncpy(wrapped, text, sizeof wrapped - 1);
  wrapped[sizeof wrapped - 1] = 0;
  // A text that grows too long in wrapping is not drawn at all, and its line count is reported as
  // 0.
  if (MsgWnd_WrapText(wrapped, sizeof wrapped, WrapColumns(speaker)) != 0) {
    if (lines) *lines = 0;
    return;
  }
  if (lines) *lines = MsgWnd_WrapLineCount;
  const RECT rc{at.x, at.y, at.x + 400, at.y + 400};
  MsgWnd_DrawTextSpaced(dc, wrapped, static_cast<int>(std::strlen(wrapped)), &rc, colour, LinePitch(speaker));
}

// Where a side's character sits.
POINT CharacterPlace(const MessageWindowRecord& r, int side) {
  // Row 70 when alone, 140 below a partner. Navigator sizes 1 to 3 then override this, since their
  // windows have different heights.
  if (side == 0) {
    int y = r.right == SCRIPT_NONE ? 70 : 140;
    if (r.navi_size == 1) y = 140;
    if (r.navi_size == 2) y = 40;
    if (r.navi_size == 3) y = 8;
    return POINT{10, y};
  }
  return POINT{290, r.left == SCRIPT_NONE ? 70 : 10};
}

// On the right side every speaker code except 0 moves the mouth, including the top balloon and the
// narration. Codes -1 and 99 move both.
bool MouthMoves(int speaker, int side) {
  if (speaker == -1 || speaker == 99) return true;
  return side == 0 ? speaker == 0 : speaker != 0;
}

int MsgWnd_DrawCharacter(MessageWindowRecord& r, HDC dc, int side) {
  const int code = side == 0 ? r.left : r.right;
  if (code == SCRIPT_NONE) return 0;
  const POINT at = CharacterPlace(r, side);
  const int x = at.x, y = at.y;
  MsgCharacter who;
  MsgChar_Describe(code, r.cast, r.has_director ? &r.director : nullptr, &who);
  if (who.shown == MSGCHAR_NOTHING) return 0;
  if (who.shown == MSGCHAR_PORTRAIT) {
    const int backdrop = side == 0 ? r.left_backdrop : r.right_backdrop;
    // Animated backdrops take three consecutive frames each, so backdrop n uses frames 3n to 3n +
    // 2. The still ones follow in the numbering but start at frame 0 of their own picture, hence
    // the subtraction. A number outside both ranges draws no backdrop.
    if (backdrop >= 0 && backdrop < MOOD_ANIMATED_COUNT) {
      DrawPicture(r, PIC_MOVING_BACKDROPS, backdrop * 3 + r.backdrop_frame, x, y);
    } else if (backdrop >= MOOD_ANIMATED_COUNT && backdrop < MOOD_COUNT) {
      DrawPicture(r, PIC_STILL_BACKDROPS, backdrop - MOOD_ANIMATED_COUNT, x, y);
    }
    PortraitDesc d;
    d.target = r.view;
    d.x = x;
    d.y = y - 1;
    d.face = who.parts[0];
    d.clothes = who.parts[1];
    d.eyes = who.parts[2];
    d.hair = who.parts[3];
    d.mouth = who.parts[4];
    d.accessory = who.parts[5];
    d.kind = who.set;
    d.sex = who.sex;
    d.eye_variant = MsgChar_EyeFrame(r.blink);
    // The silent character keeps mouth picture 0 while the other one talks.
    d.mouth_variant = MouthMoves(r.speaker, side) ? MsgChar_MouthFrame(r.talk) : 0;
    Portrait_Compose(d);
    DrawPicture(r, PIC_NAME_PLATE, 0, x, y + 92);
  }
  // Light edges at the top and left and grey ones at the right and bottom give a raised frame. It
  // is drawn for codes without a portrait too.
  Draw_Line(dc, x, y - 1, x + 88, y - 1, PALETTERGB(255, 255, 255));
  Draw_Line(dc, x, y - 1, x, y + 90, PALETTERGB(255, 255, 255));
  Draw_Line(dc, x + 88, y - 1, x + 88, y + 91, PALETTERGB(128, 128, 128));
  Draw_Line(dc, x, y + 90, x + 88, y + 90, PALETTERGB(128, 128, 128));
  if (who.name[0] != 0) {
    SIZE extent{};
    const int len = static_cast<int>(std::strlen(who.name));
    GetTextExtentPoint32A(dc, who.name, len, &extent);
    RECT rc{x + 5, y + 94, x + 5 + extent.cx, y + 94 + extent.cy};
    // The name is drawn in grey and then in black one pixel further left, so the grey shows as a
    // shadow. DT_NOPREFIX keeps an ampersand in a name from turning into an underline.
    SetTextColor(dc, PALETTERGB(128, 128, 128));
    DrawTextA(dc, who.name, len, &rc, DT_WORDBREAK | DT_NOPREFIX);
    OffsetRect(&rc, -1, 0);
    SetTextColor(dc, PALETTERGB(0, 0, 0));
    DrawTextA(dc, who.name, len, &rc, DT_WORDBREAK | DT_NOPREFIX);
  }
  return 0;
}

// A navigator grown for a long explanation is taller than its background
// picture: the picture's last row runs on to the window's bottom.
void ExtendBackground(MessageWindowRecord& r) {
  // A negative background draws nothing, so there is no last row to repeat and the height counts
  // as 0.
  const int drawn = r.background < 0 ? 0 : r.pictures->background.FrameHeight(static_cast<std::uint32_t>(r.background));
  if (drawn <= 0 || drawn >= r.view.height) return;
  // The page has one byte per pixel, so a row is width bytes, while rows lie stride bytes apart.
  // With a picture of 120 rows in a window of 126, rows 120 to 125 become copies of row 119.
  const std::uint8_t* last = r.view.pixels + static_cast<std::ptrdiff_t>(drawn - 1) * r.view.stride;
  for (int y = drawn; y < r.view.height; ++y) {
    std::memcpy(r.view.pixels + static_cast<std::ptrdiff_t>(y) * r.view.stride, last,
                static_cast<std::size_t>(r.view.width));
  }
}

// Paints the whole page from the record without touching the screen; Redraw does that. Later steps
// cover earlier ones, so the order is background, characters, balloon, highlight, text and marker.
// It returns at once while SetUp has not yet provided the page and the pictures.
void Draw(MessageWindowRecord& r) {
  if (!r.view.pixels || !r.pictures) return;
  HDC dc = r.surface.dc;
  DrawPicture(r, PIC_BACKGROUND, r.background, 0, 0);
  ExtendBackground(r);
  HFONT font = Font_Create(-12, 0);
  HGDIOBJ old_font = SelectObject(dc, font);
  const int old_mode = SetBkMode(dc, TRANSPARENT);
  const COLORREF old_colour = SetTextColor(dc, PALETTERGB(0, 0, 0));

  MsgWnd_DrawCharacter(r, dc, 0);
  MsgWnd_DrawCharacter(r, dc, 1);
  DrawBalloon(r, dc, r.speaker);
  if (r.choice_count > 0) {
    if (r.hover && r.hovered >= 0 && r.hovered < r.choices.count) {
      const ButtonSetEntry& e = r.choices.entries[r.hovered];
      // The highlight is narrower than the clickable entry: a width of 156 gives 156 / 8 = 19,
      // times 6 plus 8 = 122 pixels.
      FillBox(dc, e.x, e.y, e.x + (e.width / 8) * 6 + 8, e.y + e.height, PALETTERGB(137, 169, 255));
    }
    // With both characters present, the line being answered stays visible in grey in its own
    // balloon beside the choices. That works only if the previous speaker had a side balloon.
    if (r.left != SCRIPT_NONE && r.right != SCRIPT_NONE && HasChoiceSpeaker(r.previous_speaker)) {
      DrawBalloon(r, dc, r.previous_speaker);
      DrawWrapped(dc, r.previous_text, TextOrigin(r, r.previous_speaker), PALETTERGB(192, 192, 192), nullptr,
                  r.previous_speaker);
    }
  }
  POINT origin = TextOrigin(r, r.speaker);
  if (r.speaker == 3) {
    // Measure first: a narration of several lines is raised by half of them.
    static char probe[MSG_WRAP_LIMIT + 8];
    std::strncpy(probe, r.text, sizeof probe - 1);
    probe[sizeof probe - 1] = 0;
    if (MsgWnd_WrapText(probe, sizeof probe, MSG_WRAP_COLUMNS) == 0 && MsgWnd_WrapLineCount > 1) {
      origin.y -= (MsgWnd_WrapLineCount / 2) * 12;
    }
  }
  DrawWrapped(dc, r.text, origin, PALETTERGB(0, 0, 0), nullptr, r.speaker);

  if (r.choice_count == 0 && (r.buttons == 0 || r.buttons == MSGWND_BUTTON_LOCKED) && r.no_marker == 0) {
    const Balloon bl = BalloonOf(r, r.speaker);
    if (bl.valid && MsgWndPushMarker) {
      // Sits in the balloon's lower right corner. For speaker 1 alone, x is 11 + 4 + 240 - 16 =
      // 239 and y is 151 - 12 = 139.
      Pict_DrawClipped(*MsgWndPushMarker, &r.view, &r.view, bl.x0 + 4 + bl.w - 16, bl.b - 16 + 4,
                       static_cast<std::uint16_t>(r.marker_frame));
    }
    // Toggles on every Draw, so mouse moves change the marker as well as the timer.
    r.marker_frame ^= 1;
  }
  SetTextColor(dc, old_colour);
  SetBkMode(dc, old_mode);
  // The old font has to go back first, because a font must not be deleted while it is selected
  // into a device context.
  SelectObject(dc, old_font);
  DeleteObject(font);
}

// UpdateWindow makes Windows send WM_PAINT at once instead of when the queue is empty, so the new
// page is on screen when this returns.
void Redraw(HWND hwnd, MessageWindowRecord& r) {
  Draw(r);
  InvalidateRect(hwnd, nullptr, FALSE);
  UpdateWindow(hwnd);
}

// Lays one button over each text line of the choices. The position depends on speaker, left and
// right and the width on the expanded text, so all of these must be set before the call. Choices
// of any speaker other than 0 or 1 get no buttons.
void LayOutChoices(HWND hwnd, MessageWindowRecord& r) {
  r.choices.count = 0;
  r.choices.selected = -1;
  if (r.choice_count <= 0 || !HasChoiceSpeaker(r.speaker)) return;
  const POINT o = TextOrigin(r, r.speaker);
  HDC dc = r.surface.dc ? r.surface.dc : nullptr;
  int widest = 0;
  if (dc) {
    HFONT font = Font_Create(-12, 0);
    HGDIOBJ old = SelectObject(dc, font);
    widest = Text_WidestLineWidth(dc, r.text);
    SelectObject(dc, old);
    DeleteObject(font);
  }
  const int rows = r.choice_count < kChoiceRows ? r.choice_count : kChoiceRows;
  for (int i = 0; i < rows; ++i) {
    // Rows are 12 apart, matching the conversation's line pitch, and 13 high, so neighbours share
    // one row. For speaker 0 alone the third choice starts at 80 - 1 + 24 = 103. The row index is
    // the button's number and later becomes the reply.
    ButtonSet_Add(&r.choices, o.x - 2, o.y - 1 + 12 * i, widest, 13, static_cast<std::uint16_t>(i), 0, 0, 0);
  }
  r.choices.selected = -1;
  (void)hwnd;
}

// SCRIPT_NONE marks a line without choices and must not be taken as a number.
int ChoiceCount(std::uint8_t n) { return n == SCRIPT_NONE ? 0 : n; }

void TakeLineText(MessageWindowRecord& r, const char* text) {
  const std::size_t n = std::strlen(text);
  // Keeps at most MSG_TEXT_SIZE - 1 = 2047 bytes, leaving room for the closing zero.
  const std::size_t kept = n < MSG_TEXT_SIZE - 1 ? n : MSG_TEXT_SIZE - 1;
  std::memcpy(r.text, text, kept);
  r.text[kept] = 0;
}

// Hides the window and closes it (its frame when framed).
void CloseSelf(HWND hwnd, MessageWindowRecord& r) {
  if (r.framed && r.frame) {
    Frame_Close(r.frame);
  } else {
    // DestroyWindow runs OnDestroy before it returns and so deletes the record; callers must not
    // touch r after this function.
    DestroyWindow(hwnd);
  }
}

// Ends the box after a choice or the last line. The reply carries reply_id in the low word and the
// answer in the high word, the reverse of the button replies. It is posted, not sent, so the owner
// handles it from its queue and not inside this call.
void Finish(HWND hwnd, MessageWindowRecord& r, WPARAM reply) {
  r.line = 0;
  ShowWindow(hwnd, SW_HIDE);
  EnableWindow(hwnd, FALSE);
  Redraw(hwnd, r);
  if (r.owner) PostMessageA(r.owner, WM_COMMAND, reply, 0);
  CloseSelf(hwnd, r);
}

void Advance(HWND hwnd, MessageWindowRecord& r, POINT pt) {
  if (r.buttons == MSGWND_BUTTON_LOCKED) return;
  if (r.choice_count > 0) {
    int hit = -1;
    // While choices are shown, a click that hits none of them does nothing; the script cannot move
    // on without an answer.
    if (ButtonSet_Click(&r.choices, pt, hwnd, &hit, nullptr) != 0 || hit < 0) return;
    // Answers count from 1: a click on the third row has hit = 2 and replies 3 in the high word.
    Finish(hwnd, r, MAKEWPARAM(static_cast<WORD>(r.reply_id), static_cast<WORD>(hit + 1)));
    return;
  }
  // Always a valid entry: the line shown has a text, and KeepScene copied the closing entry
  // without one too.
  const ScriptEntry& next = r.script[r.line + 1];
  // Must happen before the new line overwrites text. Only a change of speaker saves the line, so
  // several lines in a row by one speaker leave the other's last line in place.
  if (next.speaker != r.speaker) {
    r.previous_speaker = r.speaker;
    r.previous_line = r.line;
    std::memcpy(r.previous_text, r.text, sizeof r.text);
  }
  if (!next.text) {
    if (r.buttons != 0) return;  // the last line stays until a button is pressed
    Finish(hwnd, r, MAKEWPARAM(static_cast<WORD>(r.reply_id), static_cast<WORD>(MSGWND_REPLY_END)));
    return;
  }
  ++r.line;
  TakeLineText(r, next.text);
  // Characters are replaced on every line, and SCRIPT_NONE takes one away. For the backdrops and
  // the background below, SCRIPT_NONE means keep the present one.
  r.left = next.left;
  r.right = next.right;
  r.speaker = next.speaker;
  if (next.left_backdrop != SCRIPT_NONE) r.left_backdrop = next.left_backdrop;
  if (next.right_backdrop != SCRIPT_NONE) r.right_backdrop = next.right_backdrop;
  if (next.background != SCRIPT_NONE) r.background = next.background;
  r.choice_count = ChoiceCount(next.choices);
  // The names are inserted before the text is measured, so the talking time and the choice widths
  // fit what is shown.
  Text_ExpandPlaceholders(r.text, r.text, sizeof r.text, r.cast);
  // One tick for every two bytes: a line of 40 bytes moves the mouth for 20 timer ticks.
  r.talk = static_cast<int>(std::strlen(r.text) / 2);
  if (r.choice_count > 0) LayOutChoices(hwnd, r);
  Redraw(hwnd, r);
}

void Hover(HWND hwnd, MessageWindowRecord& r, POINT pt) {
  if (r.choice_count > 0) {
    const int hit = ButtonSet_HitTest(&r.choices, pt, nullptr);
    r.hover = hit >= 0 ? 1 : 0;
    r.hovered = hit;
  }
  // Repaints on every mouse move, whether or not the highlighted choice changed.
  Redraw(hwnd, r);
}

void MakeButtons(HWND hwnd, const MessageWindowRecord& r) {
  // The buttons stand 32 rows above the window's bottom: 250 - 218, 180 - 148 and 120 - 88 for
  // sizes 1 to 3. Adding the growth keeps that distance in a taller window.
  const int y = (r.navi_size == 2 ? 148 : (r.navi_size == 3 ? 88 : 218)) + r.notice_growth;
  const auto make = [&](int id, const char* picture, int x) {
    // The window names itself as notify window, so a button's WM_COMMAND arrives in MsgWnd_WndProc
    // and goes on to MessageWindowOnCommand.
    IconWnd_Create(x, y, hwnd, id, hwnd, 1, 0, 0, ICONWND_KIND_V12, picture, picture, picture, picture);
  };
  if (r.buttons & MSGWND_BUTTON_CLOSE) make(CMD_CLOSE, "btn\\btn_close.v12", 312);
  if (r.buttons & MSGWND_BUTTON_RETURN) make(CMD_RETURN, "btn\\btn_return.v12", 312);
  if (r.buttons & MSGWND_BUTTON_OK) {
    // OK moves left when Cancel needs the right-hand place. Close, Return and Cancel all use x =
    // 312, so a request should ask for only one of them.
    make(CMD_OK, "btn\\btn_ok.v12", (r.buttons & MSGWND_BUTTON_CANCEL) ? 240 : 312);
  }
  if (r.buttons & MSGWND_BUTTON_CANCEL) make(CMD_CANCEL, "btn\\btn_cancel.v12", 312);
}

// Copies the script, its texts and the cast into the record.
void KeepScene(MessageWindowRecord& r, const ScriptEntry* script, const MessageCast* cast) {
  std::size_t lines = 0;
  std::size_t bytes = 0;
  // Counts the lines and the bytes with their closing zeros: the texts "ab" and "c" need 3 + 2 =
  // 5. The buffer gets its full size once, because the entries will point into it and a later
  // resize would leave them dangling.
  for (; script[lines].text; ++lines) bytes += std::strlen(script[lines].text) + 1;
  r.own_texts.assign(bytes, '\0');
  // One entry more than there are lines: the closing entry without a text is what Advance
  // recognises as the end.
  r.own_script.assign(script, script + lines + 1);
  char* at = r.own_texts.data();
  for (std::size_t i = 0; i < lines; ++i) {
    const std::size_t n = std::strlen(script[i].text) + 1;
    std::memcpy(at, script[i].text, n);
    // Turns the copied entry from the caller's text to the record's own.
    r.own_script[i].text = at;
    at += n;
  }
  r.script = r.own_script.data();
  if (cast) r.own_cast = *cast;
  r.cast = cast ? &r.own_cast : nullptr;
}

// Fills the record from the request. The page comes first because measuring the choices needs its
// device context, and the scene is copied before its first line is read. On -1 the caller destroys
// the window, which also frees whatever was set up so far.
int SetUp(HWND hwnd, MessageWindowRecord& r, const MessageRequest& q, int height) {
  if (Dib_AllocPages(r.surface, 1) != 0 || Dib_CreatePage(r.surface, 0, kClientWidth, height) != 0) return -1;
  r.view = Dib_GetPageView(r.surface, 0);
  r.pictures = LoadedPictures();
  if (!r.pictures) return -1;
  r.x = q.x;
  r.y = q.y;
  r.width = q.width;
  r.width_from_text = q.width_from_text;
  r.speech_style = q.speech_style;
  KeepScene(r, q.script, q.cast);
  r.buttons = q.buttons;
  r.no_marker = q.no_marker;
  r.line = 0;
  const ScriptEntry& first = r.script[0];
  r.left = first.left;
  r.right = first.right;
  r.left_backdrop = first.left_backdrop;
  r.right_backdrop = first.right_backdrop;
  r.speaker = first.speaker;
  r.blink = r.talk = r.backdrop_frame = 0;
  r.choice_count = ChoiceCount(first.choices);
  r.background = first.background;
  if (q.director) {
    r.director = *q.director;
    r.has_director = true;
  }
  r.owner = q.owner;
  r.reply_id = q.reply_id;
  r.previous_speaker = -1;
  r.previous_line = -1;
  std::memset(r.text, 0, sizeof r.text);
  // The speech style is applied to the opening line only; Advance copies later lines as they are.
  // NoticeGrowth follows the same rule when it measures.
  Text_ApplySpeechStyle(first.text ? first.text : "", r.text, r.speech_style, sizeof r.text);
  Text_ExpandPlaceholders(r.text, r.text, sizeof r.text, r.cast);
  r.talk = static_cast<int>(std::strlen(r.text) / 2);
  if (r.choice_count > 0) LayOutChoices(hwnd, r);
  MakeButtons(hwnd, r);
  return 0;
}

// Handles the picture buttons. The owner gets the command id in the low word and reply_id in the
// high word.
void MessageWindowOnCommand(HWND hwnd, MessageWindowRecord& r, int id) {
  WORD reply = 0;
  int effect = 1;
  switch (id) {
    case CMD_OK:
      r.result = 1;
      reply = CMD_OK;
      effect = 0;
      break;
    case CMD_CANCEL:
      r.result = 2;
      reply = CMD_CANCEL;
      break;
    case CMD_RETURN:
      r.result = 3;
      reply = CMD_RETURN;
      break;
    case CMD_CLOSE:
      r.result = 3;
      // A navigator reports its Close button under the quiet id, so the owner can tell it from the
      // end of a conversation.
      reply = r.kind == MSGWND_CONVERSATION ? CMD_CLOSE : MSGWND_CMD_CLOSE_QUIET;
      break;
    case MSGWND_CMD_CLOSE_QUIET:
      // The quiet close posts nothing to the owner.
      CloseSelf(hwnd, r);
      MsgWnd_PlayEffect(1);
      return;
    default:
      return;
  }
  // Posted while the record still exists; after CloseSelf only the local variables may be used.
  if (r.owner) PostMessageA(r.owner, WM_COMMAND, MAKEWPARAM(reply, static_cast<WORD>(r.reply_id)), 0);
  CloseSelf(hwnd, r);
  MsgWnd_PlayEffect(static_cast<std::int16_t>(effect));
}

void OnTimer(HWND hwnd, MessageWindowRecord& r) {
  // Draws the present state first and advances the counters for the next tick afterwards.
  Redraw(hwnd, r);
  r.backdrop_frame = (r.backdrop_frame + 1) % 3;
  // A new countdown of 0 to 19 ticks starts when the old one has run out. A draw of 0 becomes -1
  // below and is simply drawn again on the next tick.
  if (r.blink <= 0) r.blink = BlinkRandom(20);
  --r.blink;
  // Raising to 1 before the decrement stops the countdown at 0: from 2 it goes 1, 0, 0.
  if (r.talk < 1) r.talk = 1;
  --r.talk;
}

// Runs for every way a box ends, including a failed set-up. The record is read for the holder
// before it is deleted, and the user data is cleared afterwards so that later messages find no
// record.
void OnDestroy(HWND hwnd) {
  KillTimer(hwnd, MSGWND_TIMER);
  WinList_Remove(hwnd);
  auto* r = reinterpret_cast<MessageWindowRecord*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  // The class is tested as well, because there is no record to ask when WM_CREATE failed.
  WindowHolder& holder = (r && r->kind != MSGWND_CONVERSATION) || Wnd_IsClass(hwnd, MSGWND_CLASS_NAVI)
                             ? NaviWndHolder
                             : MsgWndHolder;
  // If a newer box has taken the holder it is left alone. When this box closes first and the newer
  // one later, the newer one finds its remembered window gone and empties the holder.
  if (holder.client == hwnd) {
    holder = r && r->taken.client && r->taken.client != hwnd && IsWindow(r->taken.client) ? r->taken : WindowHolder{};
  }
  if (r) {
    ButtonSet_Destroy(&r->choices);
    delete r;
  }
  SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
}

}  // namespace

LRESULT CALLBACK MsgWnd_WndProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  switch (msg) {
    case WM_CREATE: {
      auto* r = new (std::nothrow) MessageWindowRecord;
      if (!r) return -1;
      if (ButtonSet_Create(&r->choices, kChoiceRows, hwnd) != 0) {
        // Returning -1 from WM_CREATE makes CreateWindowExA fail, and MsgWnd_Show then reports the
        // failure.
        delete r;
        return -1;
      }
      SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(r));
      return 0;
    }
    case WM_ERASEBKGND:
      // Claims the background as erased, since the page covers the client area; erasing first
      // would flicker on every tick.
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      // BeginPaint and EndPaint run even without a page, because otherwise the area stays invalid
      // and WM_PAINT keeps coming.
      HDC dc = BeginPaint(hwnd, &ps);
      if (MessageWindowRecord* r = MessageRecordOf(hwnd); r && r->view.pixels) {
        Dib_DrawPage(r->surface, 0, dc, 0, 0, r->view.width, r->view.height);
      }
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_TIMER:
      if (MessageWindowRecord* r = MessageRecordOf(hwnd); r && wparam == MSGWND_TIMER) OnTimer(hwnd, *r);
      return 0;
    case WM_LBUTTONDOWN:
      // script is null until SetUp has copied the scene, and Advance reads it without a test.
      if (MessageWindowRecord* r = MessageRecordOf(hwnd); r && r->script) {
        Advance(hwnd, *r, POINT{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)});
      }
      return 0;
    case WM_MOUSEMOVE:
      if (MessageWindowRecord* r = MessageRecordOf(hwnd); r && r->script) {
        Hover(hwnd, *r, POINT{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)});
      }
      return 0;
    case WM_COMMAND:
      if (MessageWindowRecord* r = MessageRecordOf(hwnd)) {
        const int id = LOWORD(wparam);
        if (id == CMD_OK || id == CMD_CANCEL || id == CMD_RETURN || id == CMD_CLOSE || id == MSGWND_CMD_CLOSE_QUIET) {
          MessageWindowOnCommand(hwnd, *r, id);
          return 0;
        }
      }
      return DefWindowProcA(hwnd, msg, wparam, lparam);
    case WM_DESTROY:
      OnDestroy(hwnd);
      return 0;
    default:
      return DefWindowProcA(hwnd, msg, wparam, lparam);
  }
}

int MsgWnd_LoadPictures(Picture* pictures, const char* const* names, int count) {
  for (int i = 0; i < count; ++i) {
    char path[64];
    std::snprintf(path, sizeof path, "message\\%s", names[i]);
    // The result is compared as a byte, so both 255 and -1 count as failure. Pictures loaded
    // before the failing one stay in the array.
    if (static_cast<std::uint8_t>(Pict_Load(pictures[i], path, nullptr)) == 255) return -1;
  }
  return 0;
}

namespace {

// The lines an explanation wraps to in the top balloon.
int NoticeLines(const char* text) {
  if (!text) return 0;
  static char probe[MSG_WRAP_LIMIT + 8];
  std::strncpy(probe, text, sizeof probe - 1);
  probe[sizeof probe - 1] = 0;
  // A failed wrap counts as no lines, which NoticeBalloonBottom treats as one.
  if (MsgWnd_WrapText(probe, sizeof probe, kNoticeColumns) != 0) return 0;
  // A closing "\n" opens no line of text.
  const std::size_t n = std::strlen(probe);
  return MsgWnd_WrapLineCount - (n > 0 && probe[n - 1] == '\n' ? 1 : 0);
}

// The inner bottom of a top balloon that holds lines of text and its margins.
int NoticeBalloonBottom(int lines) {
  // The balloon's white runs 4 rows below its inner bottom.
  return kNoticeBalloonTop + kNoticeMargin + (std::max(lines, 1) - 1) * kNoticePitch + kGlyphHeight + kNoticeMargin -
         4;
}

// How many rows a navigator grows by so that the top balloon holds the
// script's longest explanation with its margins.
int NoticeGrowth(const MessageRequest& q, int navi_size) {
  const int bottom = NoticeBottomOfSize(navi_size);
  static char text[MSG_TEXT_SIZE];
  int growth = 0;
  for (int i = 0; q.script[i].text; ++i) {
    // Only lines in the top balloon can make the window grow.
    if (q.script[i].speaker != SCRIPT_SPEAKER_TOP) continue;
    std::memset(text, 0, sizeof text);
    // Prepares each text just as SetUp and Advance will show it, so that the measured lines are
    // the drawn ones.
    if (i == 0) {
      Text_ApplySpeechStyle(q.script[i].text, text, q.speech_style, sizeof text);
    } else {
      std::snprintf(text, sizeof text, "%s", q.script[i].text);
    }
    Text_ExpandPlaceholders(text, text, sizeof text, q.cast);
    // Size 3 has its bottom at 65. Three lines need 15 + 8 + 32 + 12 + 8 - 4 = 71, so the window
    // grows by 6; two lines need 55 and the growth stays 0. It never goes below 0, so short texts
    // do not shrink a window.
    growth = std::max(growth, NoticeBalloonBottom(NoticeLines(text)) - bottom);
  }
  return growth;
}

}  // namespace

int MsgWnd_Register(HINSTANCE instance) {
  WNDCLASSA wc{};
  wc.style = CS_BYTEALIGNCLIENT;
  wc.lpfnWndProc = MsgWnd_WndProc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  // Both classes are registered; the answer is the second one's.
  wc.lpszClassName = MSGWND_CLASS_SELECT;
  RegisterClassA(&wc);
  wc.lpszClassName = MSGWND_CLASS_NAVI;
  return RegisterClassA(&wc) == 0 ? -1 : 0;
}

int MsgWnd_Show(HWND* out, HWND parent, const MessageRequest* request, int framed) {
  // A first line with a text is required, since Advance always looks one entry past the current
  // one.
  if (!request || !request->script || !request->script[0].text) return -1;
  const MessageRequest& q = *request;
  MSG pending;
  // Removes button presses already waiting in the thread's queue, so an earlier click does not
  // skip the first line.
  while (PeekMessageA(&pending, nullptr, WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_REMOVE)) {
  }
  const bool navigator = q.kind != MSGWND_CONVERSATION;
  const int frame_id = navigator ? NAVIWND_FRAME_ID : MSGWND_FRAME_ID;
  // An open frame of the same group is only brought back: the new request is dropped, out is left
  // as it was and the answer is still 0.
  if (HWND open = GetDlgItem(parent, frame_id); open && IsWindow(open)) {
    Frame_ShowAgain(open);
    return 0;
  }
  const int kind = q.kind >= 0 && q.kind <= 4 ? q.kind : MSGWND_CONVERSATION;
  // Measured before any window exists, because the frame, the client window and the page all need
  // the final height.
  const int growth = navigator ? NoticeGrowth(q, kind) : 0;
  const int height = HeightOfKind(kind) + growth;
  WindowHolder& holder = navigator ? NaviWndHolder : MsgWndHolder;
  HWND frame = nullptr;
  RECT area{0, 0, kClientWidth, height};
  if (framed) {
    WindowHolder made;
    const int fx = navigator ? 0 : q.x, fy = navigator ? 0 : q.y;
    if (Frame_Create(&made, navigator ? "［ ナビゲータ ］"_sj : "［ メッセージ ］"_sj, 0x44000000, 0x620000,
                     FRAME_PICTURE_ACTIVE, FRAME_PICTURE_INACTIVE, fx, fy, kFrameWidth, height + 27, parent, frame_id,
                     navigator ? NAVIWND_SCREEN_INDEX : MSGWND_SCREEN_INDEX) != 0) {
      return -1;
    }
    frame = made.frame;
    Frame_GetClientArea(frame, &area);
    Frame_SetSizeLimits(frame, -1, -1, -1, -1);
  }
  const int id = (navigator ? 523 : 521) + 2 * q.instance;
  HWND hwnd = CreateWindowExA(0, navigator ? MSGWND_CLASS_NAVI : MSGWND_CLASS_SELECT, "",
                              WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, area.left, area.top, kClientWidth, height,
                              framed ? frame : parent,
                              reinterpret_cast<HMENU>(static_cast<UINT_PTR>(static_cast<WORD>(id))), nullptr, nullptr);
  // WM_CREATE has already run inside CreateWindowExA, so the record exists here unless creation
  // failed.
  MessageWindowRecord* r = hwnd ? MessageRecordOf(hwnd) : nullptr;
  if (!r) {
    if (hwnd) DestroyWindow(hwnd);
    if (frame) DestroyWindow(frame);
    return -1;
  }
  if (out) *out = hwnd;
  // Remembers a box that is still open, so OnDestroy can give it the holder back.
  if (holder.client && holder.client != hwnd && IsWindow(holder.client)) r->taken = holder;
  holder.frame = frame;
  holder.client = hwnd;
  r->kind = kind;
  r->framed = framed ? 1 : 0;
  // Layout values that SetUp needs for the buttons and the text positions; they must be set before
  // it is called.
  r->navi_size = kind;
  r->notice_growth = growth;
  r->no_marker = 0;
  SetTimer(hwnd, MSGWND_TIMER, MSGWND_TIMER_MS, nullptr);
  if (SetUp(hwnd, *r, q, height) != 0) {
    if (out) *out = nullptr;
    // Destroying the frame destroys its child too, and the child's OnDestroy frees the record and
    // restores the holder.
    DestroyWindow(frame ? frame : hwnd);
    return -1;
  }
  if (!framed) {
    // An unframed box takes its size from the first background picture instead of the height
    // computed above.
    SetWindowPos(hwnd, nullptr, q.x, q.y, r->pictures->background.FrameWidth(0),
                 r->pictures->background.FrameHeight(0), SWP_NOACTIVATE | SWP_NOZORDER);
  }
  Draw(*r);
  ShowWindow(framed ? frame : parent, SW_SHOW);
  ShowWindow(hwnd, SW_SHOW);
  BringWindowToTop(framed ? frame : hwnd);
  r->frame = framed ? frame : nullptr;
  HWND up = GetParent(hwnd);
  BringWindowToTop(up);
  Frame_Activate(up, up, 1);
  return 0;
}

// Hands out the record's own buffer, emptied, for the caller to fill with up to MSG_TEXT_SIZE
// bytes including the zero. It is valid only while the window lives, and the new text appears with
// the next repaint.
char* MsgWnd_GetTextBuffer(HWND hwnd) {
  MessageWindowRecord* r = MessageRecordOf(hwnd);
  if (!r) return nullptr;
  std::memset(r->text, 0, sizeof r->text);
  return r->text;
}

int MsgWnd_ShowLine(HWND* out, HWND parent, HWND owner, int reply_id, int kind, int width, int buttons,
                    const char* text) {
  // Lives on the stack only for the call: SetUp copies script, texts and cast, so nothing points
  // here afterwards.
  struct Notice {
    char text[1024];
    ScriptEntry script[2];
    MessageCast cast;
    MessageRequest request;
  };
  if (out) *out = nullptr;
  if (!text) return -1;
  const int k = kind >= 0 && kind <= 4 ? kind : MSGWND_CONVERSATION;
  const bool navigator = k != MSGWND_CONVERSATION;
  // The open window of the group keeps its notice.
  if (HWND open = GetDlgItem(parent, navigator ? NAVIWND_FRAME_ID : MSGWND_FRAME_ID); open && IsWindow(open)) {
    Frame_ShowAgain(open);
    return 0;
  }
  Notice n{};
  // Cuts the notice at 1023 bytes.
  std::snprintf(n.text, sizeof n.text, "%s", text);
  n.script[0] = ScriptEntry{n.text, 8, SCRIPT_NONE, SCRIPT_NONE, SCRIPT_NONE, SCRIPT_SPEAKER_TOP, 0, MSGBG_NOTICE};
  // The closing entry without a text, which ends the one-line script.
  n.script[1] = ScriptEntry{nullptr, SCRIPT_NONE, SCRIPT_NONE, SCRIPT_NONE, SCRIPT_NONE, 0, 0, SCRIPT_NONE};
  n.cast = MessageCast{};
  n.cast.index[1] = 1;
  n.request = MessageRequest{};
  n.request.owner = owner;
  n.request.reply_id = reply_id;
  n.request.kind = k;
  n.request.width = width;
  n.request.script = n.script;
  n.request.cast = &n.cast;
  n.request.buttons = buttons;
  return MsgWnd_Show(out, parent, &n.request, 1);
}

// Shows the conversation frame alone, without a client window or a script. A new one is centred in
// the parent: in a client area 1024 wide its left edge is (1024 - 390) / 2 = 317.
int MsgWnd_ShowFrame(HWND* out, HWND parent) {
  if (HWND open = GetDlgItem(parent, MSGWND_FRAME_ID); open && IsWindow(open)) {
    ShowWindow(open, SW_SHOW);
    EnableWindow(open, TRUE);
    BringWindowToTop(open);
    Frame_Activate(open, open, 1);
    if (out) *out = open;
    return 0;
  }
  RECT rc{};
  GetClientRect(parent, &rc);
  WindowHolder made;
  if (Frame_Create(&made, "［ メッセージ ］"_sj, 0x44000000, 0x620000, FRAME_PICTURE_ACTIVE, FRAME_PICTURE_INACTIVE,
                   (rc.right - 390) / 2, (rc.bottom - 277) / 2, 390, 277, parent, MSGWND_FRAME_ID,
                   MSGWND_SCREEN_INDEX) != 0) {
    return -1;
  }
  ShowWindow(made.frame, SW_SHOW);
  if (out) *out = made.frame;
  return 0;
}

void MsgWnd_ExpandCodes(HWND hwnd, const char* source, char* dest) {
  MessageWindowRecord* r = MessageRecordOf(hwnd);
  // dest must hold MSG_TEXT_SIZE bytes. A window that is no message box passes a null cast.
  Text_ExpandPlaceholders(source, dest, MSG_TEXT_SIZE, r ? r->cast : nullptr);
}

int MsgWnd_Inspect(HWND hwnd, MsgWndState* out) {
  const MessageWindowRecord* r = MessageRecordOf(hwnd);
  if (!r || !out) return -1;
  *out = MsgWndState{r->line,          r->speaker,        r->previous_speaker, r->previous_line, r->left,
                     r->right,         r->left_backdrop,  r->right_backdrop,   r->background,    r->choice_count,
                     r->buttons,       r->kind,           r->framed,           r->frame,         r->text,
                     r->previous_text};
  return 0;
}
