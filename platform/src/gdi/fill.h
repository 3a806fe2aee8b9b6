// The loops every drawing call ends in: filling an area of a DC's target with
// one pixel or with a brush, and turning a pixel of one format into another.
// Areas are 64-bit so that no sum of two int coordinates overflows; each
// fill clips to the target before touching a pixel.
#pragma once

#include "gdi/gdi_object.h"

namespace standin {

struct Area {
  int64_t left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive
  bool empty() const { return right <= left || bottom <= top; }
};

Area Clip(const Area &area, const RECT &bounds);

// Where a pattern of this period stands at a coordinate, negative ones too.
inline int Wrap(int64_t value, int period) {
  int64_t r = value % period;
  return int(r < 0 ? r + period : r);
}

// pixel is already in the bitmap's format (see StoredPixel).
void FillSolid(const DrawTarget &target, const Area &area, uint32_t pixel);
// The pattern of a pattern brush is aligned to the DC's origin.
void FillWithBrush(const DeviceContext &dc, const DrawTarget &target, const Area &area, const Brush &brush);

// GDI's conversions between monochrome and colour: monochrome to colour
// draws black in the destination DC's text colour and white in its
// background colour; colour to monochrome gives white exactly where the
// pixel is the background colour (of the source DC for a copy).
struct Conversion {
  enum Mode { Copy, FromMono, ToMono } mode = Copy;
  uint32_t black = 0, white = 0xFFFFFF, background = 0;
  uint32_t operator()(uint32_t pixel) const {
    switch (mode) {
      case FromMono: return pixel ? white : black;
      case ToMono: return (pixel & 0xFFFFFF) == background ? 0xFFFFFF : 0;
      case Copy: break;
    }
    return pixel;
  }
};
Conversion ConversionFor(bool sourceMono, const Bitmap &destination, const DeviceContext &destinationDc,
                         COLORREF sourceBackground);

// count pixels of the brush's pattern row y (any row: it repeats) from
// where column x falls in it, converted.
void PatternRow(const Brush &brush, int64_t y, int64_t x, const Conversion &convert, uint32_t *to, size_t count);

}  // namespace standin
