// Memory device contexts, their drawing attributes and the bitmap they draw
// into; selecting into them and deleting them are lifetime.cpp's.
#include "gdi/dibformat.h"

using namespace standin;

HDC WINAPI CreateCompatibleDC(HDC hdc) {
  if (hdc && !LookupDc(hdc)) return nullptr;
  auto dc = std::make_unique<DeviceContext>();
  dc->bitmap = StockBitmap();
  dc->pen = StockPen();
  dc->brush = StockBrush();
  dc->font = StockFont();
  return static_cast<HDC>(RegisterObject(std::move(dc)));
}

namespace standin {

DrawTarget TargetOf(DeviceContext &dc, Bitmap *bitmap) {
  DrawTarget target;
  if (dc.screen || !bitmap) return target;  // the stand-in's screen keeps no pixels
  PrepareToDraw(dc.bitmap, *bitmap);
  target.bitmap = bitmap;
  target.bounds = RECT{0, 0, bitmap->width, bitmap->height};
  if (dc.hasClip) IntersectBounds(target.bounds, dc.clip);
  return target;
}

}  // namespace standin

HGDIOBJ WINAPI GetCurrentObject(HDC hdc, UINT type) {
  DeviceContext *dc = LookupDc(hdc);
  if (!dc) return nullptr;
  switch (type) {
    case OBJ_BITMAP: return dc->bitmap;
    case OBJ_PEN: return dc->pen;
    case OBJ_BRUSH: return dc->brush;
    case OBJ_FONT: return dc->font;
    default: return nullptr;
  }
}

COLORREF WINAPI SetTextColor(HDC hdc, COLORREF color) {
  return ExchangeAttribute(hdc, &DeviceContext::textColor, color, COLORREF{CLR_INVALID});
}

// GDI answers 0, not CLR_INVALID, for a DC it does not know.
COLORREF WINAPI GetTextColor(HDC hdc) { return ReadAttribute(hdc, &DeviceContext::textColor); }

COLORREF WINAPI SetBkColor(HDC hdc, COLORREF color) {
  return ExchangeAttribute(hdc, &DeviceContext::bkColor, color, COLORREF{CLR_INVALID});
}

COLORREF WINAPI GetBkColor(HDC hdc) { return ReadAttribute(hdc, &DeviceContext::bkColor); }

// An unknown mode is refused like an unknown DC, and changes nothing.
int WINAPI SetBkMode(HDC hdc, int mode) {
  if (mode != TRANSPARENT && mode != OPAQUE) return 0;
  return ExchangeAttribute(hdc, &DeviceContext::bkMode, mode, 0);
}

int WINAPI GetBkMode(HDC hdc) { return ReadAttribute(hdc, &DeviceContext::bkMode); }
