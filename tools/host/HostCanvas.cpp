// The host's picture, made the way a dialog makes one.
#include "HostCanvas.h"

// Makes 32-bit pictures whose pixels GDI and the host share in memory. The canvas asks for a
// negative height, so row 0 is the top one and a pixel lies at y * width + x. Red is in bits 16 to
// 23 there but lowest in a COLORREF, so Pixel and Fill swap the order.
HBITMAP MakeDib(int width, int height, void **bits) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  return CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, bits, nullptr, 0);
}

HostCanvas::HostCanvas(int width, int height) : width_(width), height_(height) {
  void *bits = nullptr;
  HBITMAP bitmap = MakeDib(width, -height, &bits);
  bits_ = static_cast<uint32_t *>(bits);
  picture_.Take(CreateCompatibleDC(nullptr), bitmap);
}

COLORREF HostCanvas::Pixel(int x, int y) const {
  if (!bits_ || x < 0 || y < 0 || x >= width_ || y >= height_) return CLR_INVALID;
  // GDI may hold drawing calls back in a batch; they must be carried out before the memory is
  // read.
  GdiFlush();
  const uint32_t pixel = bits_[static_cast<size_t>(y) * width_ + x];
  return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}

void HostCanvas::Fill(COLORREF color) {
  if (!bits_) return;
  const uint32_t pixel = (GetRValue(color) << 16) | (GetGValue(color) << 8) | GetBValue(color);
  for (size_t i = 0; i < static_cast<size_t>(width_) * height_; ++i) bits_[i] = pixel;
}
