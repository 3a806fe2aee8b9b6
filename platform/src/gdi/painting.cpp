// Rectangle and single pixels. Rectangle follows GDI: coordinates are put in
// order, right and bottom are excluded, the outline is one pixel of the pen
// and the inside is the brush. Every pen but PS_NULL draws a solid line one
// pixel wide, which is all the callers ask for.
#include "gdi/dibformat.h"
#include "gdi/fill.h"

#include <algorithm>

using namespace standin;

namespace {

void DrawOutline(const DrawTarget &target, const Area &r, uint32_t ink) {
  FillSolid(target, Area{r.left, r.top, r.right, r.top + 1}, ink);
  FillSolid(target, Area{r.left, r.bottom - 1, r.right, r.bottom}, ink);
  FillSolid(target, Area{r.left, r.top, r.left + 1, r.bottom}, ink);
  FillSolid(target, Area{r.right - 1, r.top, r.right, r.bottom}, ink);
}

}  // namespace

BOOL WINAPI Rectangle(HDC hdc, int left, int top, int right, int bottom) {
  const DcObjects found = LookupDcWith(hdc, kUseBitmap | kUsePen | kUseBrush);
  if (!found.dc) return FALSE;
  DeviceContext &dc = *found.dc;
  Area r{std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
  int64_t width = r.right - r.left, height = r.bottom - r.top;
  // Wine draws nothing for an empty or a one-pixel rectangle.
  if (width == 0 || height == 0 || (width == 1 && height == 1)) return TRUE;
  DrawTarget target = TargetOf(dc, found.bitmap);
  if (target.empty()) return TRUE;
  const Pen *pen = found.pen;
  const Brush *brush = found.brush;
  if (!pen || pen->style == PS_NULL) {
    // Without an outline GDI fills one pixel less to the right and below.
    if (brush) FillWithBrush(dc, target, Area{r.left, r.top, r.right - 1, r.bottom - 1}, *brush);
    return TRUE;
  }
  const uint32_t ink = StoredPixel(*target.bitmap, PixelOf(pen->color));
  // An outline in the brush's own colour: one fill of the whole rectangle.
  if (brush && brush->solid && NearestMonoPixel(*target.bitmap, PixelOf(brush->color)) == ink) {
    FillSolid(target, r, ink);
    return TRUE;
  }
  if (brush) FillWithBrush(dc, target, Area{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}, *brush);
  DrawOutline(target, r, ink);
  return TRUE;
}

// Like GDI, a pixel outside the bitmap or the clip is no failure.
BOOL WINAPI SetPixelV(HDC hdc, int x, int y, COLORREF color) {
  const DcObjects found = LookupDcWith(hdc, kUseBitmap);
  if (!found.dc) return FALSE;
  DrawTarget target = TargetOf(*found.dc, found.bitmap);
  if (!target.empty()) FillSolid(target, Area{x, y, int64_t(x) + 1, int64_t(y) + 1}, NearestMonoPixel(*target.bitmap, PixelOf(color)));
  return TRUE;
}

// Wine reads any pixel of the bitmap, inside the clip or not.
COLORREF WINAPI GetPixel(HDC hdc, int x, int y) {
  const DcObjects found = LookupDcWith(hdc, kUseBitmap);
  if (!found.dc || found.dc->screen) return CLR_INVALID;
  Bitmap *bitmap = found.bitmap;
  if (!bitmap || x < 0 || y < 0 || x >= bitmap->width || y >= bitmap->height) return CLR_INVALID;
  return ColorOf(ReadPixel(*bitmap, x, y));
}
