// The screen DC of GetDC(NULL): a DC with no surface of its own, used for
// font enumeration and the screen's character set. It lives, and counts as
// a live object, until ReleaseDC; DeleteDC is not its way out.
#include "gdi/gdi_object.h"

#include <memory>

using namespace standin;

HDC WINAPI GetDC(HWND hWnd) {
  if (hWnd) return nullptr;  // there are no windows here
  auto dc = std::make_unique<DeviceContext>();
  dc->screen = true;
  dc->font = StockFont();
  return static_cast<HDC>(RegisterObject(std::move(dc)));
}

int WINAPI ReleaseDC(HWND /*hWnd*/, HDC hDC) {
  DeviceContext *dc = LookupDc(hDC);
  if (!dc || !dc->screen) return 0;
  // What a host selected into it is let go, and freed if deleted meanwhile.
  DestroyDc(hDC, *dc);
  return 1;
}
