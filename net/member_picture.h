// The member picture of the network mode's boxes: a background picture of
// the program's resources with the director's face, the radar chart of the
// school's eight team grades and a row of trophies and medals for its wins.
#pragma once

#include <cstdint>

#include "net/wire/records.h"
#include "platform/win.h"

// Bitmap resources of the member picture and its boxes.
enum NetBitmap : int {
  NET_BMP_MATCH_REQUEST = 170,    // a match is being requested, 376 x 424
  NET_BMP_USER_BOX = 167,         // the user box, 376 x 464
  NET_BMP_DIRECT_BOX = 169,       // the direct box, 340 x 108
  NET_BMP_ROOM_LIST = 171,        // the room list, 338 x 376
  NET_BMP_MEMBER_BOX = 173,       // the member box, 376 x 284
  NET_BMP_MESSAGE_BOX = 174,      // the message boxes, 360 x 290
  NET_BMP_MATCH_REQUESTED = 190,  // a match was requested of the user, 376 x 424
  NET_BMP_TROPHY = 386,           // 32 x 40
  NET_BMP_MEDAL = 387,            // 32 x 40
};

// Icons of the room list and the chat windows, 32 x 32.
enum NetIcon : int {
  NET_ICON_ROOM_FULL = 161,
  NET_ICON_ROOM_EMPTY = 162,
  NET_ICON_ROOM_USED = 163,
  NET_ICON_CHAT = 164,
};

struct MemberPictureSpec {
  int background = NET_BMP_USER_BOX;
  int width = 376;
  int height = 464;
  int face_x = 51, face_y = 19;
  COLORREF face_background = RGB(213, 234, 243);
  int chart_x = 278, chart_y = 106;
  int row_x = 10, row_y = 188;
};

// The picture for the record (null: the own record), as a bitmap compatible
// with the window's device context; the caller deletes it. Fields of a
// member's record come from another machine: grades are clamped, and the
// face is drawn only for a director's portrait with parts in range.
HBITMAP Net_MakeMemberPicture(HWND window, const MemberPictureSpec& spec, const NetUserRecord* record);

// Paints the face of the record's eight portrait values onto the device
// context at (0, 0): every pixel of an 88 x 90 page that the portrait
// covers, in its game-palette colour; the rest is left as it was.
void Net_DrawMemberFace(HDC dc, const NetUserRecord& record);
