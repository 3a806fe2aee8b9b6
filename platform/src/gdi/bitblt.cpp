// Block transfers: PatBlt and BitBlt. The raster operations are those the
// callers use: SRCCOPY, PATCOPY, BLACKNESS and WHITENESS; any other fails,
// where GDI would combine the pixels. A negative extent
// counts back from the pixel next to the origin, as in GDI; the source is
// clipped to its bitmap (not to its DC's clip), the destination to its
// bitmap and clip. The destination is placed by its DC's mapping mode, world
// transform and layout, and a destination mapped larger, smaller or mirrored
// takes the nearest source pixel; the source is read in device pixels.
#include "gdi/dibformat.h"
#include "gdi/fill.h"
#include "speed/seam.h"

#include <cstring>

using namespace standin;

namespace {

// x, w as GDI takes them: a negative w covers x + w + 1 up to x.
void Normalise(int64_t &x, int64_t &w, int64_t *sourceX) {
  if (w >= 0) return;
  x += w + 1;
  if (sourceX) *sourceX += w + 1;
  w = -w;
}

bool IsPatternOperation(DWORD rop) { return rop == PATCOPY || rop == BLACKNESS || rop == WHITENESS; }

BOOL FillOperation(const DcObjects &found, Area area, DWORD rop) {
  DrawTarget target = TargetOf(*found.dc, found.bitmap);
  if (target.empty()) return TRUE;
  if (rop == PATCOPY) {
    if (found.brush) FillWithBrush(*found.dc, target, area, *found.brush);
  } else {
    FillSolid(target, area, rop == WHITENESS ? 0xFFFFFF : 0);
  }
  Publish(*target.bitmap);
  return TRUE;
}

// Rows in the order that reads each source row before it is overwritten,
// which matters only when source and destination are the same bitmap.
void CopyRows(Bitmap &to, const Area &d, Bitmap &from, int64_t dx, int64_t dy, const Conversion &convert) {
  if (convert.mode == Conversion::Copy && SpeedCopyKeptPattern(to, d, from, dx, dy)) return;
  bool bottomFirst = &to == &from && dy > 0;
  int64_t count = d.bottom - d.top, width = d.right - d.left;
  for (int64_t i = 0; i < count; ++i) {
    int64_t y = bottomFirst ? d.bottom - 1 - i : d.top + i;
    uint32_t *out = to.row(int(y)) + d.left;
    const uint32_t *in = from.row(int(y - dy)) + (d.left - dx);
    if (convert.mode == Conversion::Copy) {
      std::memmove(out, in, size_t(width) * sizeof(uint32_t));
    } else {
      for (int64_t x = 0; x < width; ++x) out[x] = convert(in[x]);
    }
  }
}

// Source pixel for the i-th of count device pixels spanning size source pixels.
int64_t Nearest(int64_t i, int64_t count, int64_t size, bool flip) {
  int64_t at = (2 * i + 1) * size / (2 * count);
  return flip ? size - 1 - at : at;
}

void StretchRows(const DrawTarget &target, const DeviceRect &to, Bitmap &from, int64_t sourceLeft, int64_t sourceTop,
                 int64_t width, int64_t height, const Conversion &convert) {
  Area d = Clip(Area{to.left, to.top, to.right, to.bottom}, target.bounds);
  if (d.empty()) return;
  const int64_t columns = to.right - to.left, rows = to.bottom - to.top;
  for (int64_t y = d.top; y < d.bottom; ++y) {
    const int64_t sy = sourceTop + Nearest(y - to.top, rows, height, to.flipY);
    if (sy < 0 || sy >= from.height) continue;
    uint32_t *out = target.bitmap->row(int(y));
    const uint32_t *in = from.row(int(sy));
    for (int64_t x = d.left; x < d.right; ++x) {
      const int64_t sx = sourceLeft + Nearest(x - to.left, columns, width, to.flipX);
      if (sx >= 0 && sx < from.width) out[x] = convert(in[sx]);
    }
  }
}

}  // namespace

BOOL WINAPI PatBlt(HDC hdc, int x, int y, int w, int h, DWORD rop) {
  const DcObjects found = LookupDcWith(hdc, kUseBitmap | kUseBrush);
  DeviceContext *dc = found.dc;
  if (!dc || !IsPatternOperation(rop)) return FALSE;
  int64_t left = x, top = y, width = w, height = h;
  Normalise(left, width, nullptr);
  Normalise(top, height, nullptr);
  DeviceRect to;
  if (!MapToDevice(*dc, left, top, width, height, to)) return FALSE;
  return FillOperation(found, Area{to.left, to.top, to.right, to.bottom}, rop);
}

BOOL WINAPI BitBlt(HDC hdc, int x, int y, int cx, int cy, HDC hdcSrc, int x1, int y1, DWORD rop) {
  if (IsPatternOperation(rop)) return PatBlt(hdc, x, y, cx, cy, rop);
  const DcObjects found = LookupDcWith(hdc, kUseBitmap), read = LookupDcWith(hdcSrc, kUseBitmap);
  DeviceContext *dc = found.dc, *source = read.dc;
  if (!dc || rop != SRCCOPY || !source) return FALSE;
  int64_t left = x, top = y, width = cx, height = cy, sourceLeft = x1, sourceTop = y1;
  Normalise(left, width, &sourceLeft);
  Normalise(top, height, &sourceTop);
  DeviceRect to;
  if (!MapToDevice(*dc, left, top, width, height, to)) return FALSE;
  DrawTarget target = TargetOf(*dc, found.bitmap);
  Bitmap *from = source->screen ? nullptr : read.bitmap;
  if (target.empty() || !from) return TRUE;
  PrepareToRead(*from);
  const Conversion convert = ConversionFor(from->bitsPerPixel == 1, *target.bitmap, *dc, source->bkColor);
  if (to.flipX || to.flipY || to.right - to.left != width || to.bottom - to.top != height) {
    StretchRows(target, to, *from, sourceLeft, sourceTop, width, height, convert);
    Publish(*target.bitmap);
    return TRUE;
  }
  left = to.left;
  top = to.top;
  // Source pixels outside the source bitmap are not copied: the destination keeps its own there.
  int64_t dx = left - sourceLeft, dy = top - sourceTop;
  Area readable = Clip(Area{sourceLeft, sourceTop, sourceLeft + width, sourceTop + height}, RECT{0, 0, from->width, from->height});
  Area d = Clip(Area{readable.left + dx, readable.top + dy, readable.right + dx, readable.bottom + dy}, target.bounds);
  if (readable.empty() || d.empty()) return TRUE;
  CopyRows(*target.bitmap, d, *from, dx, dy, convert);
  Publish(*target.bitmap);
  return TRUE;
}
