// The backdrop of the club-manager choice ("jinzai\kt_mng"), shared by the
// talent search and the home visit: it covers the lower right of their
// pages, (188, 171)-(528, 423), while the manager grid is shown, with a
// heading and the framed place of the manager card at (222, 251).
#include <vector>

#include "tools/forge/art/labels.h"
#include "tools/forge/art/pictures.h"

namespace art {

namespace {

// The words of manager_grid.lines by name.
const char* GridWord(const char* key) { return art::Label("manager_grid.lines", key); }

const Rgb kRose{200, 90, 120};

// 340 x 252, opaque: a soft rose panel, the heading band, a hint under it
// and the plate the manager card (about 270 x 140 at (34, 80)) lies on.
std::vector<Frame> ManagerGridBackdrop() {
  return Frames(
      1, 340, 252,
      [](Canvas& c, int) {
        FillRect(c, 0, 0, 340, 252, kWhite);
        FillRoundRect(c, 8, 6, 324, 240, 10, Near(kRose.r - 40, kRose.g - 40, kRose.b - 40));
        FillRoundRect(c, 10, 8, 320, 236, 9, Near(250, 232, 238));
        Gradient(c, 18, 16, 304, 28, Ramp({236, 150, 176}, {200, 90, 120}, 5));
        TextStyle title{14, kWhite, Face::Gothic, true};
        title.shadow = Near(120, 40, 60);
        TextCentred(c, 18, 16, 304, 28, GridWord("Managers"), title);
        TextStyle hint{11, Near(120, 50, 70), Face::Gothic, false};
        TextCentred(c, 18, 50, 304, 20, GridWord("PickFromList"), hint);
        FillRoundRect(c, 28, 74, 282, 152, 6, Near(226, 180, 194));
        FillRoundRect(c, 30, 76, 278, 148, 5, Near(255, 248, 250));
      },
      -1);
}

}  // namespace

void AddManagerGridPictures(std::vector<PictureMaker>& out) {
  out.push_back({"jinzai\\kt_mng.v12", [] { return ManagerGridBackdrop(); }});
}

}  // namespace art
