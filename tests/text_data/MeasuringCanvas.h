// The canvas the measuring programs draw on under Wine: a square, top-down,
// 32-bit DIB section in a memory DC, text drawn without a background.
#pragma once

#include <windows.h>

class MeasuringCanvas {
public:
  explicit MeasuringCanvas(int side) {
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
    bi.bmiHeader.biWidth = side;
    bi.bmiHeader.biHeight = -side;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    dc = CreateCompatibleDC(nullptr);
    bitmap_ = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, reinterpret_cast<void **>(&bits), nullptr, 0);
    old_ = SelectObject(dc, bitmap_);
    SetBkMode(dc, TRANSPARENT);
  }
  ~MeasuringCanvas() {
    SelectObject(dc, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc);
  }
  MeasuringCanvas(const MeasuringCanvas &) = delete;
  MeasuringCanvas &operator=(const MeasuringCanvas &) = delete;

  HDC dc;
  DWORD *bits = nullptr;

private:
  HBITMAP bitmap_;
  HGDIOBJ old_;
};
