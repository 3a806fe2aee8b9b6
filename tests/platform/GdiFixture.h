// Shared by the GDI conformance tests: the host's canvas (a memory DC with a
// small 32-bit top-down DIB section selected), its pixels read straight from
// the bits as a host reads them, and pictures of it as rows of letters.
#pragma once

#include <windows.h>

#include "HostCanvas.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#ifndef _WIN32
#include <standin.h>

#include <cstdlib>
#include <cstring>
#endif

namespace gdi_test {

// A bitmap as rows of letters, one letter a pixel.
using Picture = std::vector<std::string>;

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

// The host's canvas, with the pen, brush and clip a test sets put back
// before it goes, and its pixels as a picture.
class Canvas {
 public:
  Canvas(int width, int height, COLORREF fill = kGrey) : host_(width, height) {
    oldPen_ = GetCurrentObject(dc(), OBJ_PEN);
    oldBrush_ = GetCurrentObject(dc(), OBJ_BRUSH);
    Fill(fill);
  }
  ~Canvas() {
    SelectObject(dc(), oldPen_);
    SelectObject(dc(), oldBrush_);
    SelectClipRgn(dc(), nullptr);
  }
  Canvas(const Canvas &) = delete;
  Canvas &operator=(const Canvas &) = delete;

  bool ok() const { return host_.valid(); }
  HDC dc() const { return host_.dc(); }
  HBITMAP bitmap() const { return host_.bitmap(); }
  DWORD *bits() const { return reinterpret_cast<DWORD *>(host_.bits()); }
  void Fill(COLORREF c) { host_.Fill(c); }
  COLORREF At(int x, int y) const { return FromDib(bits()[y * host_.width() + x]); }
  void Clip(int l, int t, int r, int b) {
    HRGN region = CreateRectRgn(l, t, r, b);
    SelectClipRgn(dc(), region);
    DeleteObject(region);
  }
  // One string per row; '?' marks a colour without a letter.
  std::vector<std::string> Picture() const {
    std::vector<std::string> rows;
    for (int y = 0; y < host_.height(); ++y) {
      std::string row;
      for (int x = 0; x < host_.width(); ++x) {
        auto it = Legend().find(At(x, y));
        row += it == Legend().end() ? '?' : it->second;
      }
      rows.push_back(row);
    }
    return rows;
  }

 private:
  HostCanvas host_;
  HGDIOBJ oldPen_ = nullptr, oldBrush_ = nullptr;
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

#ifndef _WIN32
// For tests that switch the stand-in between its roads: back to what the
// environment asks, for the tests after them.
class RoadSwitchTest : public testing::Test {
 protected:
  void TearDown() override {
    const char *plain = std::getenv("STANDIN_PLAIN_ROAD");
    StandInSetPlainRoad(plain && std::strcmp(plain, "1") == 0);
  }
};
#endif

}  // namespace gdi_test
