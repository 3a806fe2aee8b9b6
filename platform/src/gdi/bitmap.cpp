// Bitmaps: compatible bitmaps, 32-bit DIB sections, and how a colour is kept
// in a pixel. Sizes are checked before anything is allocated, so an absurd
// request fails with null as an out-of-memory bitmap does in GDI.
#include "gdi/dibformat.h"
#include "gdi/fill.h"
#include "speed/seam.h"

#include <standin.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include <sys/mman.h>

namespace standin {

namespace {

// Null when w by h is beyond the bound or cannot be allocated.
std::unique_ptr<Bitmap> NewBitmap(int64_t width, int64_t height, int bitsPerPixel) {
  if (width <= 0 || height <= 0 || width * height > int64_t(STANDIN_MAX_BITMAP_PIXELS)) return nullptr;
  auto bitmap = std::make_unique<Bitmap>();
  bitmap->width = int(width);
  bitmap->height = int(height);
  bitmap->bitsPerPixel = bitsPerPixel;
  try {
    bitmap->store.resize(size_t(width * height));
  } catch (const std::bad_alloc &) {
    return nullptr;
  }
  // GDI's new bitmaps are black; the speed work writes them when first used.
  if (SpeedWorkOn())
    bitmap->unwritten = true;
  else
    std::fill(bitmap->store.begin(), bitmap->store.end(), 0u);
  return bitmap;
}

HBITMAP Register(std::unique_ptr<Bitmap> bitmap) {
  return bitmap ? static_cast<HBITMAP>(RegisterObject(std::move(bitmap))) : nullptr;
}

// DDB rows are padded to 16 bits, DIB rows to 32.
LONG RowBytes(const Bitmap &bitmap) {
  int64_t bits = int64_t(bitmap.width) * bitmap.bitsPerPixel;
  return LONG(bitmap.dibSection ? (bits + 31) / 32 * 4 : (bits + 15) / 16 * 2);
}

}  // namespace

// Always a BITMAP: Wine fills a DIBSECTION (104 bytes) for a DIB section when
// the buffer is that large, which the stand-in does not declare.
int Bitmap::Describe(int size, void *out) const {
  if (!out) return int(sizeof(BITMAP));
  if (size < int(sizeof(BITMAP))) return 0;
  BITMAP record{};
  record.bmWidth = width;
  record.bmHeight = height;
  record.bmWidthBytes = packed ? LONG(packed->rowBytes) : RowBytes(*this);
  record.bmPlanes = 1;
  record.bmBitsPixel = WORD(packed ? packed->bitsPerPixel : bitsPerPixel);
  record.bmBits = packed ? static_cast<void *>(packed->data.data()) : dibSection ? const_cast<uint32_t *>(store.data()) : nullptr;
  std::memcpy(out, &record, sizeof record);
  return int(sizeof record);
}

HBITMAP StockBitmap() {
  static HBITMAP bitmap = [] {
    std::unique_ptr<Bitmap> mono = NewBitmap(1, 1, 1);
    return static_cast<HBITMAP>(RegisterStockObject(std::move(mono)));
  }();
  return bitmap;
}

void *AllocatePixels(size_t bytes) {
  if (bytes < kPagedBytes) return ::operator new(bytes);
  if (void *spare = SpeedReusePixels(bytes)) return spare;
  void *block = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (block == MAP_FAILED) throw std::bad_alloc();
  return block;
}

void FreePixels(void *block, size_t bytes) {
  SpeedForgetPixels(block);
  if (bytes < kPagedBytes)
    ::operator delete(block);
  else if (!SpeedKeepPixels(block, bytes))
    munmap(block, bytes);
}

uint32_t PixelOf(COLORREF color) {
  return (uint32_t(GetRValue(color)) << 16) | (uint32_t(GetGValue(color)) << 8) | GetBValue(color);
}

COLORREF ColorOf(uint32_t pixel) { return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF); }

// On a monochrome bitmap Wine draws pens and text white only in white itself:
// cyan text is black there.
uint32_t StoredPixel(const Bitmap &bitmap, uint32_t pixel) {
  pixel &= 0xFFFFFF;
  if (bitmap.bitsPerPixel != 1) return pixel;
  return pixel == 0xFFFFFF ? pixel : 0;
}

// A single pixel or a solid brush keeps the nearer of black and white: under
// Wine a colour turns white exactly when red + green + blue reaches 383.
// (Wine dithers a brush; the stand-in does not.)
uint32_t NearestMonoPixel(const Bitmap &bitmap, uint32_t pixel) {
  pixel &= 0xFFFFFF;
  if (bitmap.bitsPerPixel != 1) return pixel;
  unsigned sum = ((pixel >> 16) & 0xFF) + ((pixel >> 8) & 0xFF) + (pixel & 0xFF);
  return sum >= 383 ? 0xFFFFFF : 0;
}

}  // namespace standin

using namespace standin;

// The new bitmap takes the format of the one the DC holds: a new memory DC's
// 1x1 stock bitmap makes it monochrome, a DIB section makes it a DIB
// section. GDI answers a zero size with the stock bitmap and takes the
// magnitude of a negative one.
HBITMAP WINAPI CreateCompatibleBitmap(HDC hdc, int cx, int cy) {
  DeviceContext *dc = LookupDc(hdc);
  if (!dc) return nullptr;
  if (cx == 0 || cy == 0) return StockBitmap();
  const Bitmap *model = LookupBitmap(dc->bitmap);
  int bitsPerPixel = model && model->bitsPerPixel == 1 ? 1 : 32;
  // Beside a DIB section GDI makes a section too, and no width below zero
  // describes one (tried under Wine); a negative height is a bottom-up one.
  if (model && model->dibSection && cx < 0) return nullptr;
  std::unique_ptr<Bitmap> bitmap = NewBitmap(std::llabs(int64_t(cx)), std::llabs(int64_t(cy)), bitsPerPixel);
  if (bitmap && model && model->dibSection) {
    bitmap->dibSection = true;
    bitmap->bottomUp = model->bottomUp;
    if (model->packed && !(bitmap->packed = CopyFormat(*model->packed, bitmap->width, bitmap->height))) return nullptr;
  }
  return Register(std::move(bitmap));
}

// Monochrome and 32-bit device bitmaps; rows of the initial bits are padded
// to 16 bits, and a set bit of a monochrome row is white. Other depths are
// refused with null.
HBITMAP WINAPI CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void *bits) {
  if (planes != 1 || (bitsPerPixel != 1 && bitsPerPixel != 32)) return nullptr;
  if (width == 0 || height == 0) return StockBitmap();
  std::unique_ptr<Bitmap> bitmap = NewBitmap(width, height, int(bitsPerPixel));
  if (!bitmap) return nullptr;
  if (bits) {
    const auto *bytes = static_cast<const uint8_t *>(bits);
    const size_t rowBytes = size_t(RowBytes(*bitmap));
    for (int y = 0; y < bitmap->height; ++y) {
      const uint8_t *in = bytes + size_t(y) * rowBytes;
      uint32_t *out = bitmap->row(y);
      for (int x = 0; x < bitmap->width; ++x) {
        if (bitsPerPixel == 1)
          out[x] = (in[x / 8] >> (7 - x % 8)) & 1 ? 0xFFFFFF : 0;
        else
          std::memcpy(&out[x], in + size_t(x) * 4, 4), out[x] &= 0xFFFFFF;
      }
    }
  }
  return Register(std::move(bitmap));
}

// BI_RGB sections of 1, 4, 8, 16 (5-5-5) and 24 bits, with the colour table
// that follows the header, and of 32 bits, in memory of the stand-in's own:
// other formats and file-mapping sections are refused with null.
HBITMAP WINAPI CreateDIBSection(HDC /*hdc*/, const BITMAPINFO *pbmi, UINT /*usage*/, void **ppvBits,
                                HANDLE hSection, DWORD /*offset*/) {
  if (ppvBits) *ppvBits = nullptr;
  if (!pbmi || pbmi->bmiHeader.biSize < sizeof(BITMAPINFOHEADER) || hSection) return nullptr;
  const BITMAPINFOHEADER &header = pbmi->bmiHeader;
  if (header.biCompression != BI_RGB || header.biPlanes != 1) return nullptr;
  std::unique_ptr<Bitmap> bitmap = NewBitmap(header.biWidth, std::llabs(int64_t(header.biHeight)), 32);
  if (!bitmap) return nullptr;
  bitmap->dibSection = true;
  void *bits = nullptr;
  if (header.biBitCount == 32) {
    bitmap->bottomUp = header.biHeight > 0;
    bits = bitmap->pixels();
  } else {
    // A table shorter than the format's says so in biClrUsed; 0 means all.
    const int entries = header.biBitCount <= 8 ? 1 << header.biBitCount : 0;
    const int used = header.biClrUsed && int(header.biClrUsed) < entries ? int(header.biClrUsed) : entries;
    const auto *table = reinterpret_cast<const RGBQUAD *>(reinterpret_cast<const uint8_t *>(pbmi) + header.biSize);
    bitmap->packed = NewPackedBits(bitmap->width, bitmap->height, header.biBitCount, table, used, header.biHeight > 0);
    if (!bitmap->packed) return nullptr;
    bits = bitmap->packed->data.data();
  }
  HBITMAP handle = Register(std::move(bitmap));
  if (handle && ppvBits) *ppvBits = bits;
  return handle;
}
