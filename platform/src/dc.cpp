// Memory device contexts: what they hold and how objects are swapped in and
// out. Selecting returns the displaced object; a bitmap sits in one DC at a
// time; an object selected into a DC is only freed when the DC lets it go.
#include "gdi_object.h"

namespace standin {

namespace {

void Hold(HGDIOBJ handle) {
  GdiObject *object = LookupObject(handle);
  if (object && !object->stock) ++object->selectedCount;
}

// Puts handle in place of what slot holds and returns that.
template <class H>
HGDIOBJ Swap(H &slot, HGDIOBJ handle) {
  H previous = slot;
  if (previous == handle) return previous;
  Hold(handle);
  slot = static_cast<H>(handle);
  Deselect(previous);
  return previous;
}

HGDIOBJ SelectBitmap(DeviceContext &dc, HGDIOBJ handle, Bitmap &bitmap) {
  // GDI selects a bitmap into memory DCs only, and into one of them at a time.
  if (dc.screen) return nullptr;
  if (dc.bitmap != handle && !bitmap.stock && bitmap.selectedCount > 0) return nullptr;
  return Swap(dc.bitmap, handle);
}

}  // namespace

void ReleaseSelections(DeviceContext &dc) {
  Swap(dc.bitmap, nullptr);
  Swap(dc.pen, nullptr);
  Swap(dc.brush, nullptr);
  Swap(dc.font, nullptr);
}

}  // namespace standin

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

BOOL WINAPI DeleteDC(HDC hdc) {
  DeviceContext *dc = LookupDc(hdc);
  if (!dc || dc->screen) return FALSE;
  ReleaseSelections(*dc);
  DestroyObject(hdc);
  return TRUE;
}

HGDIOBJ WINAPI SelectObject(HDC hdc, HGDIOBJ h) {
  DeviceContext *dc = LookupDc(hdc);
  GdiObject *object = LookupObject(h);
  if (!dc || !object) return nullptr;
  switch (object->kind) {
    case ObjectKind::Bitmap: return SelectBitmap(*dc, h, *static_cast<Bitmap *>(object));
    case ObjectKind::Pen: return Swap(dc->pen, h);
    case ObjectKind::Brush: return Swap(dc->brush, h);
    case ObjectKind::Font: return Swap(dc->font, h);
    // GDI answers a region with the clip's type in place of a handle.
    case ObjectKind::Region: return reinterpret_cast<HGDIOBJ>(static_cast<intptr_t>(SelectClipRgn(hdc, static_cast<HRGN>(h))));
    case ObjectKind::Dc:
    case ObjectKind::None: break;
  }
  return nullptr;
}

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

namespace {

// The Set/Get pairs of a DC's drawing attributes: Set answers the previous
// value, or `refused` for a DC it does not know; Get answers 0 then.
template <class T>
T ExchangeAttribute(HDC hdc, T DeviceContext::*field, T value, T refused) {
  DeviceContext *dc = LookupDc(hdc);
  if (!dc) return refused;
  T previous = dc->*field;
  dc->*field = value;
  return previous;
}

template <class T>
T ReadAttribute(HDC hdc, T DeviceContext::*field) {
  DeviceContext *dc = LookupDc(hdc);
  return dc ? dc->*field : T{};
}

}  // namespace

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
