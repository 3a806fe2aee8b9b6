// Shared by the GDI conformance tests: a memory DC with a small 32-bit
// top-down DIB section selected, its pixels read straight from the bits as a
// host reads them, and pictures of it as rows of letters.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#ifndef _WIN32
#include <standin.h>
#endif

namespace gdi_test {

// A bitmap as rows of letters, one letter a pixel.
using Picture = std::vector<std::string>;

inline HBITMAP MakeDib(int width, int height, void **bits) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  return CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, bits, nullptr, 0);
}

// A DIB stores 0x00RRGGBB; a COLORREF is 0x00BBGGRR.
inline DWORD DibPixel(COLORREF c) { return (DWORD(GetRValue(c)) << 16) | (DWORD(GetGValue(c)) << 8) | GetBValue(c); }
inline COLORREF FromDib(DWORD p) { return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF); }

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kGrey = RGB(0x12, 0x34, 0x56);

// Letters for pictures: every colour a test draws with has one.
inline const std::map<COLORREF, char> &Legend() {
  static const std::map<COLORREF, char> legend{
      {kRed, 'R'}, {kGreen, 'G'}, {kBlue, 'B'}, {kWhite, 'W'}, {kBlack, 'K'}, {kGrey, '.'}};
  return legend;
}

class Canvas {
 public:
  Canvas(int width, int height, COLORREF fill = kGrey) : width_(width), height_(height) {
    dc_ = CreateCompatibleDC(nullptr);
    bitmap_ = MakeDib(width, -height, reinterpret_cast<void **>(&bits_));
    oldBitmap_ = SelectObject(dc_, bitmap_);
    oldPen_ = GetCurrentObject(dc_, OBJ_PEN);
    oldBrush_ = GetCurrentObject(dc_, OBJ_BRUSH);
    Fill(fill);
  }
  ~Canvas() {
    SelectObject(dc_, oldPen_);
    SelectObject(dc_, oldBrush_);
    SelectClipRgn(dc_, nullptr);
    SelectObject(dc_, oldBitmap_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  Canvas(const Canvas &) = delete;
  Canvas &operator=(const Canvas &) = delete;

  bool ok() const { return dc_ && bitmap_ && bits_ && oldBitmap_; }
  HDC dc() const { return dc_; }
  HBITMAP bitmap() const { return bitmap_; }
  DWORD *bits() const { return bits_; }
  void Fill(COLORREF c) {
    for (int i = 0; i < width_ * height_; ++i) bits_[i] = DibPixel(c);
  }
  COLORREF At(int x, int y) const { return FromDib(bits_[y * width_ + x]); }
  void Clip(int l, int t, int r, int b) {
    HRGN region = CreateRectRgn(l, t, r, b);
    SelectClipRgn(dc_, region);
    DeleteObject(region);
  }
  // One string per row; '?' marks a colour without a letter.
  std::vector<std::string> Picture() const {
    std::vector<std::string> rows;
    for (int y = 0; y < height_; ++y) {
      std::string row;
      for (int x = 0; x < width_; ++x) {
        auto it = Legend().find(At(x, y));
        row += it == Legend().end() ? '?' : it->second;
      }
      rows.push_back(row);
    }
    return rows;
  }

 private:
  int width_, height_;
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  DWORD *bits_ = nullptr;
  HGDIOBJ oldBitmap_ = nullptr, oldPen_ = nullptr, oldBrush_ = nullptr;
};

// Selects a pen and a brush for one drawing and deletes them afterwards.
class Tools {
 public:
  Tools(HDC dc, HPEN pen, HBRUSH brush) : dc_(dc), pen_(pen), brush_(brush) {
    oldPen_ = pen ? SelectObject(dc, pen) : nullptr;
    oldBrush_ = brush ? SelectObject(dc, brush) : nullptr;
  }
  ~Tools() {
    if (oldPen_) SelectObject(dc_, oldPen_);
    if (oldBrush_) SelectObject(dc_, oldBrush_);
    if (pen_) DeleteObject(pen_);
    if (brush_) DeleteObject(brush_);
  }
  Tools(const Tools &) = delete;
  Tools &operator=(const Tools &) = delete;

 private:
  HDC dc_;
  HPEN pen_;
  HBRUSH brush_;
  HGDIOBJ oldPen_, oldBrush_;
};

// A 2x2 32-bit bitmap: R G on top, B W below.
inline HBITMAP MakeTile() {
  void *bits = nullptr;
  HBITMAP tile = MakeDib(2, -2, &bits);
  if (tile) {
    DWORD *p = static_cast<DWORD *>(bits);
    p[0] = DibPixel(kRed);
    p[1] = DibPixel(kGreen);
    p[2] = DibPixel(kBlue);
    p[3] = DibPixel(kWhite);
  }
  return tile;
}

}  // namespace gdi_test
