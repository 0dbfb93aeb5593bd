// Stand-ins for the GDI side of the window DC seam until GDI provides it:
// window DCs are distinct handles (of a kind GDI never hands out) that
// draw nothing. This file goes when GDI implements the seam.
#include <memory>

#include "platform/gdi_seam.h"
#include "platform/handles.h"

namespace platform {
namespace {

struct InterimDc {
  HWND hwnd;
};

HandleTable<InterimDc>& Dcs() {
  static HandleTable<InterimDc> t{HandleKind::Misc};
  return t;
}

}  // namespace

HDC Gdi_OpenWindowDc(HWND hwnd, bool, const std::vector<RECT>&) {
  return Dcs().Add<HDC>(std::make_unique<InterimDc>(InterimDc{hwnd}));
}

void Gdi_CloseWindowDc(HDC dc) { Dcs().Remove(dc); }

}  // namespace platform
