// Window and screen device contexts over the desktop framebuffer, and the
// capabilities of the display.
#include "platform/desktop.h"
#include "platform/gdi_internal.h"

namespace platform::gdi {

bool DesktopSurface(Surface* out) {
  std::uint32_t* pixels = Desktop_Pixels();
  if (!pixels) return false;
  out->top = reinterpret_cast<std::uint8_t*>(pixels);
  out->width = Desktop_Width();
  out->height = Desktop_Height();
  out->pitch = static_cast<std::ptrdiff_t>(out->width) * 4;
  out->bpp = 32;
  out->colors = nullptr;
  out->ncolors = 0;
  return true;
}

void DesktopDirty(const RECT& r) { Desktop_MarkDirty(r); }

}  // namespace platform::gdi

using namespace platform::gdi;

int GetDeviceCaps(HDC hdc, int index) {
  if (!GetDc(hdc)) return 0;
  // Every DC answers for the display, as memory DCs do on Windows: a
  // true-colour screen without a hardware palette.
  switch (index) {
    case HORZRES: return platform::Desktop_Width();
    case VERTRES: return platform::Desktop_Height();
    case BITSPIXEL: return 32;
    case PLANES: return 1;
    case NUMCOLORS: return -1;
    case RASTERCAPS: return RC_BITBLT | RC_DI_BITMAP | RC_DIBTODEV | RC_STRETCHDIB;
    case LOGPIXELSX:
    case LOGPIXELSY: return 96;
    case SIZEPALETTE: return 0;
    case NUMRESERVED: return 20;
    case COLORRES: return 24;
    default: return 0;
  }
}
