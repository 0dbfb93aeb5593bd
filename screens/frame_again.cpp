#include "screens/frame_again.h"

#include "app/shell/frame.h"
#include "platform/win_user.h"

int FrameAgain_Raise(HWND parent, int frame_id) {
  HWND open = parent ? GetDlgItem(parent, frame_id) : nullptr;
  if (!open) return -1;
  ShowWindow(open, SW_SHOW);
  EnableWindow(open, TRUE);
  // A minimised screen chosen again (its Window-menu item) comes back
  // restored, as the other screens do.
  if (IsIconic(open)) ShowWindow(open, SW_RESTORE);
  SetWindowPos(open, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  Frame_Activate(open, open, 1);
  return 0;
}
