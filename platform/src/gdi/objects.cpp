// Pens and brushes, and the calls every kind of object answers: its type
// and its record (its deletion is lifetime.cpp's).
#include "gdi/dibformat.h"

#include <cstring>
#include <new>

namespace standin {

namespace {

template <class Record>
int DescribeAs(const Record &record, int size, void *out) {
  if (!out) return int(sizeof record);
  if (size < int(sizeof record)) return 0;
  std::memcpy(out, &record, sizeof record);
  return int(sizeof record);
}

}  // namespace

int Pen::Describe(int size, void *out) const {
  LOGPEN record{};
  record.lopnStyle = UINT(style);
  record.lopnWidth.x = width;
  record.lopnColor = color;
  return DescribeAs(record, size, out);
}

int Brush::Describe(int size, void *out) const {
  LOGBRUSH record{};
  record.lbStyle = solid ? BS_SOLID : BS_PATTERN;
  record.lbColor = solid ? color : 0;
  return DescribeAs(record, size, out);
}

HPEN StockPen() {
  static HPEN pen = static_cast<HPEN>(RegisterStockObject(std::make_unique<Pen>()));
  return pen;
}

HBRUSH StockBrush() {
  static HBRUSH brush = [] {
    auto white = std::make_unique<Brush>();
    white->color = RGB(255, 255, 255);
    return static_cast<HBRUSH>(RegisterStockObject(std::move(white)));
  }();
  return brush;
}

}  // namespace standin

using namespace standin;

HPEN WINAPI CreatePen(int style, int width, COLORREF color) {
  auto pen = std::make_unique<Pen>();
  pen->style = style;
  pen->width = width;
  pen->color = color;
  return static_cast<HPEN>(RegisterObject(std::move(pen)));
}

HBRUSH WINAPI CreateSolidBrush(COLORREF color) {
  auto brush = std::make_unique<Brush>();
  brush->color = color;
  return static_cast<HBRUSH>(RegisterObject(std::move(brush)));
}

// The brush keeps its own copy, so later changes to the bitmap, or its
// deletion, leave the brush as it was made.
HBRUSH WINAPI CreatePatternBrush(HBITMAP hbm) {
  Bitmap *bitmap = LookupBitmap(hbm);
  if (!bitmap) return nullptr;
  PrepareToRead(*bitmap);
  auto brush = std::make_unique<Brush>();
  brush->solid = false;
  brush->patternWidth = bitmap->width;
  brush->patternHeight = bitmap->height;
  brush->patternMono = bitmap->bitsPerPixel == 1;
  try {
    brush->pattern.resize(size_t(bitmap->width) * size_t(bitmap->height));
  } catch (const std::bad_alloc &) {
    return nullptr;
  }
  for (int y = 0; y < bitmap->height; ++y)
    std::memcpy(&brush->pattern[size_t(y) * size_t(bitmap->width)], bitmap->row(y),
                size_t(bitmap->width) * sizeof(uint32_t));
  return static_cast<HBRUSH>(RegisterObject(std::move(brush)));
}

DWORD WINAPI GetObjectType(HGDIOBJ h) {
  GdiObject *object = LookupObject(h);
  if (!object) return 0;
  switch (object->kind) {
    case ObjectKind::Dc: return static_cast<DeviceContext *>(object)->screen ? OBJ_DC : OBJ_MEMDC;
    case ObjectKind::Bitmap: return OBJ_BITMAP;
    case ObjectKind::Pen: return OBJ_PEN;
    case ObjectKind::Brush: return OBJ_BRUSH;
    case ObjectKind::Font: return OBJ_FONT;
    case ObjectKind::Region: return OBJ_REGION;
    case ObjectKind::None: break;
  }
  return 0;
}

int WINAPI GetObjectW(HANDLE h, int c, LPVOID pv) {
  GdiObject *object = LookupObject(h);
  if (!object || object->kind == ObjectKind::Dc) return 0;
  return object->Describe(c, pv);
}

// The stand-in draws at once; only the host's bits of sections of fewer than
// 32 bits wait for it (dibformat.h).
BOOL WINAPI GdiFlush(void) {
  PublishThreadsSections();
  return TRUE;
}
