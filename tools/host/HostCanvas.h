// The picture a host owns: a 32-bit top-down DIB section selected into a
// memory DC, with its pixels readable for tests and for writing a PNG.
#pragma once

#include <windows.h>

#include <cstdint>

class HostCanvas {
public:
  HostCanvas(int width, int height);
  ~HostCanvas();
  HostCanvas(const HostCanvas &) = delete;
  HostCanvas &operator=(const HostCanvas &) = delete;

  bool valid() const { return dc_ && bitmap_ && bits_; }
  HDC dc() const { return dc_; }
  int width() const { return width_; }
  int height() const { return height_; }
  // The pixel as a COLORREF (0x00BBGGRR); CLR_INVALID outside.
  COLORREF Pixel(int x, int y) const;
  // Rows of 0x00RRGGBB, top row first.
  const uint32_t *bits() const { return bits_; }
  void Fill(COLORREF color);

private:
  int width_;
  int height_;
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ previous_ = nullptr;
  uint32_t *bits_ = nullptr;
};
