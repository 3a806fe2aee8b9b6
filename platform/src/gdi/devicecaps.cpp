// GetDeviceCaps: the stand-in's display is a 96-dpi, 32-bit screen of the size
// Wine reports headless, and a memory DC answers as that screen does.
#include "gdi/gdi_object.h"

using namespace standin;

int WINAPI GetDeviceCaps(HDC hdc, int index) {
  if (!LookupDc(hdc)) return 0;
  switch (index) {
    case LOGPIXELSX:
    case LOGPIXELSY: return 96;
    case BITSPIXEL: return 32;
    case PLANES: return 1;
    case HORZRES: return kScreenWidth;
    case VERTRES: return kScreenHeight;
    default: return 0;
  }
}
