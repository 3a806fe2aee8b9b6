// The picture a host owns: a 32-bit top-down DIB section selected into a
// memory DC, with its pixels readable for tests and for writing a PNG. The
// one builder of such pictures for the tools and the tests.
#pragma once

#include <windows.h>

#include "SelectedBitmap.h"

#include <cstdint>

// A 32-bit DIB section; a negative height makes it top-down, as in
// BITMAPINFO. Null, with *bits null, when GDI refuses the size.
HBITMAP MakeDib(int width, int height, void **bits);

class HostCanvas {
public:
  HostCanvas(int width, int height);
  HostCanvas(const HostCanvas &) = delete;
  HostCanvas &operator=(const HostCanvas &) = delete;

  bool valid() const { return picture_.valid() && bits_; }
  HDC dc() const { return picture_.dc(); }
  HBITMAP bitmap() const { return picture_.bitmap(); }
  int width() const { return width_; }
  int height() const { return height_; }
  // The pixel as a COLORREF (0x00BBGGRR); CLR_INVALID outside.
  COLORREF Pixel(int x, int y) const;
  // Rows of 0x00RRGGBB, top row first; a host may write them as well.
  uint32_t *bits() const { return bits_; }
  void Fill(COLORREF color);

private:
  int width_;
  int height_;
  SelectedBitmap picture_;
  uint32_t *bits_ = nullptr;
};
