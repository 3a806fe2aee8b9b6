// The floor of a paint as the preview is drawn: a new bitmap for the canvas,
// the three rectangles of the frame (canvas, page shadow, page, each with
// its own pen and brush) and one copy to the host's picture, with no text.
// A paint that draws its pattern as well cannot beat this.
#pragma once

#include "HostCanvas.h"

#include <windows.h>

namespace bench {

class FrameFloorFixture {
public:
  FrameFloorFixture(int width, int height)
      : canvas_(width, height), memory_(CreateCompatibleDC(canvas_.dc())), width_(width), height_(height) {}
  ~FrameFloorFixture() {
    if (memory_) DeleteDC(memory_);
  }
  FrameFloorFixture(const FrameFloorFixture &) = delete;
  FrameFloorFixture &operator=(const FrameFloorFixture &) = delete;

  bool valid() const { return canvas_.valid() && memory_; }
  int Paint() {
    HBITMAP bitmap = CreateCompatibleBitmap(canvas_.dc(), width_, height_);
    if (!bitmap) return 0;
    HGDIOBJ previous = SelectObject(memory_, bitmap);
    // A4 portrait, placed as the preview places it.
    const int pageHeight = height_ - 30, pageWidth = int(pageHeight * 2100.0 / 2970.0);
    const RECT page{(width_ - pageWidth) / 2, 10, (width_ - pageWidth) / 2 + pageWidth, height_ - 20};
    Frame(RECT{0, 0, width_, height_}, 0xFEFEFE, 0xFEFEFE);
    Frame(RECT{page.left + 2, page.top + 2, page.right + 2, page.bottom + 2}, 0x7F7F7F, 0x7F7F7F);
    Frame(page, 0x010101, 0xFAFAFA);
    const int copied = BitBlt(canvas_.dc(), 0, 0, width_, height_, memory_, 0, 0, SRCCOPY);
    SelectObject(memory_, previous);
    DeleteObject(bitmap);
    return copied;
  }

private:
  void Frame(const RECT &r, COLORREF penColor, COLORREF brushColor) {
    HPEN pen = CreatePen(PS_SOLID, 1, penColor);
    HBRUSH brush = CreateSolidBrush(brushColor);
    HGDIOBJ oldPen = SelectObject(memory_, pen), oldBrush = SelectObject(memory_, brush);
    Rectangle(memory_, r.left, r.top, r.right, r.bottom);
    SelectObject(memory_, oldPen);
    SelectObject(memory_, oldBrush);
    DeleteObject(pen);
    DeleteObject(brush);
  }

  HostCanvas canvas_;
  HDC memory_;
  int width_, height_;
};

}  // namespace bench
