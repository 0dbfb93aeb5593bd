/*
 * Opens a title screen's frame by working out its corner from the box to be centred and passing
 * the rest to Frame_Create.
 */
#include "screens/title/title_frame.h"

#include "app/shell/frame.h"
#include "platform/win_user.h"

int TitleFrame_Create(WindowHolder* holder, HWND parent, const char* caption, int centre_width, int centre_height,
                      int width, int height, int frame_id, int screen_index) {
  RECT area{};
  GetClientRect(parent, &area);
  // In a client area 800 wide, a box of 208 gives x = 296.
  const int x = (area.right - area.left - centre_width) / 2;
  const int y = (area.bottom - area.top - centre_height) / 2;
  return Frame_Create(holder, caption, 0x44000000, 0x620000, FRAME_PICTURE_ACTIVE, FRAME_PICTURE_INACTIVE, x, y, width,
                      height, parent, frame_id, screen_index);
}
