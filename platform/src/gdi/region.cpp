// Rectangular regions and the clip they make. SelectClipRgn copies the
// region, so the caller may delete it at once; every drawing call draws only
// inside DeviceBounds intersected with that copy.
#include "gdi/dibformat.h"

#include <algorithm>

namespace standin {

namespace {

bool IsEmpty(const RECT &r) { return r.right <= r.left || r.bottom <= r.top; }

RECT Intersect(const RECT &a, const RECT &b) {
  RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
  return IsEmpty(r) ? RECT{} : r;
}

int TypeOf(const RECT &r) { return IsEmpty(r) ? NULLREGION : SIMPLEREGION; }

}  // namespace

RECT DeviceBounds(DeviceContext &dc) {
  if (dc.screen) return RECT{0, 0, kScreenWidth, kScreenHeight};
  const Bitmap *bitmap = LookupBitmap(dc.bitmap);
  return bitmap ? RECT{0, 0, bitmap->width, bitmap->height} : RECT{};
}

bool IntersectBounds(RECT &bounds, const RECT &box) {
  bounds = Intersect(bounds, box);
  return !IsEmpty(bounds);
}

}  // namespace standin

using namespace standin;

// GDI keeps an empty region as the all-zero rectangle.
HRGN WINAPI CreateRectRgn(int x1, int y1, int x2, int y2) {
  auto region = std::make_unique<Region>();
  RECT box{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
  region->box = IsEmpty(box) ? RECT{} : box;
  return static_cast<HRGN>(RegisterObject(std::move(region)));
}

int WINAPI GetRgnBox(HRGN hrgn, LPRECT lprc) {
  Region *region = LookupRegion(hrgn);
  if (!region || !lprc) return ERROR;
  *lprc = region->box;
  return TypeOf(region->box);
}

// The answer is the type of the region selected, before the device bounds
// cut it, as Wine reports; removing the clip leaves the whole device.
int WINAPI SelectClipRgn(HDC hdc, HRGN hrgn) {
  DeviceContext *dc = LookupDc(hdc);
  if (!dc) return ERROR;
  if (!hrgn) {
    dc->hasClip = false;
    return SIMPLEREGION;
  }
  Region *region = LookupRegion(hrgn);
  if (!region) return ERROR;
  dc->hasClip = true;
  dc->clip = region->box;
  return TypeOf(region->box);
}

int WINAPI GetClipBox(HDC hdc, LPRECT lprect) {
  DeviceContext *dc = LookupDc(hdc);
  if (!dc || !lprect) return ERROR;
  RECT box = DeviceBounds(*dc);
  if (dc->hasClip) box = Intersect(box, dc->clip);
  *lprect = IsEmpty(box) ? RECT{} : box;
  return TypeOf(box);
}
