// The tiling and the cut-out fill exactly as the algorithm is written, for
// tests only: every copy of the lattice is drawn and left to the clip, and
// the dither fill is as large as the paper. The product may skip copies the
// clip would remove whole and make only the visible part of the fill; a
// paint by each must give the same pixels.
#pragma once

#include "renderer/CopyPatternRenderer.h"
#include "text/GlyphText.h"

#include <algorithm>
#include <cstdint>

class LiteralRenderer : public CopyPatternRenderer {
public:
  explicit LiteralRenderer(const SettingsMap &initial) { SetSettings(initial); }

  // Copies drawn in the last paint, and whether a limit stopped the tiling.
  size_t copies = 0;
  size_t copyLimit = 400000;
  bool stoppedAtLimit = false;
  // Set when the paper-sized fill could not be made; the fill was then cut
  // on its far sides and by even amounts on its near sides to the canvas,
  // which keeps every pixel it lays on the canvas where the paper-sized
  // fill would put it.
  bool paperFillTooLarge = false;

  void DrawTextTiles(HDC dc, const WideString &text, const SIZE &box, const RECT &page, const SIZE &,
                     const POINT &start, const POINT &lineStep, const POINT &copyStep) override {
    const int64_t right = int64_t{page.right} + box.cx + 20;
    const int64_t left = int64_t{page.left} - box.cx - 20;
    const int64_t bottom = int64_t{page.bottom} + box.cx + 20;
    const int64_t cx = copyStep.x, cy = copyStep.y, ly = lineStep.y;
    // A step that is not positive: one column, or one copy per column.
    if (cx <= 0) {
      if (start.x < right) Column(dc, text, start.x, start.y, ly, bottom);
      return;
    }
    for (int64_t x = start.x, y0 = start.y; x < right && !stoppedAtLimit; x += cx, y0 += cy)
      Column(dc, text, x, y0, ly, bottom);
    for (int64_t x = start.x - cx, y0 = start.y - cy; x > left && !stoppedAtLimit; x -= cx, y0 -= cy)
      Column(dc, text, x, y0, ly, bottom);
  }

  void DrawBackground(HDC dc, const RECT &page, const SIZE &paper, COLORREF color) override {
    if (!dc) return;
    SetTextColor(memoryDc, kPageColor);
    HBITMAP tile = CreateCompatibleBitmap(memoryDc, 2, 2);
    if (!tile) return;
    HDC work = CreateCompatibleDC(memoryDc);
    if (!work) {
      DeleteObject(tile);
      return;
    }
    HGDIOBJ workBitmap = SelectObject(work, tile);
    HGDIOBJ workBrush = GetCurrentObject(work, OBJ_BRUSH);
    SetPixelV(work, 0, 0, color);
    SetPixelV(work, 1, 1, color);
    SetPixelV(work, 1, 0, kPageColor);
    SetPixelV(work, 0, 1, kPageColor);
    LONG x = page.left, y = page.top, width = paper.cx, height = paper.cy;
    HBITMAP fill = CreateCompatibleBitmap(memoryDc, width, height);
    if (!fill && width > 0 && height > 0) {
      paperFillTooLarge = true;
      CutToCanvas(x, width, CanvasWidth());
      CutToCanvas(y, height, CanvasHeight());
      fill = CreateCompatibleBitmap(memoryDc, width, height);
    }
    HBRUSH brush = nullptr;
    if (fill) {
      SelectObject(work, fill);
      brush = CreatePatternBrush(tile);
      SelectObject(work, brush);
      PatBlt(work, 0, 0, width, height, PATCOPY);
      BitBlt(memoryDc, x, y, width, height, work, 0, 0, SRCCOPY);
    }
    SelectObject(work, workBitmap);
    SelectObject(work, workBrush);
    if (brush) DeleteObject(brush);
    if (fill) DeleteObject(fill);
    DeleteDC(work);
    DeleteObject(tile);
  }

private:
  void Column(HDC dc, const WideString &text, int64_t x, int64_t y0, int64_t ly, int64_t bottom) {
    if (ly <= 0) {
      if (y0 < bottom) Draw(dc, text, x, y0);
      return;
    }
    for (int64_t y = y0; y < bottom && !stoppedAtLimit; y += ly) Draw(dc, text, x, y);
  }

  void Draw(HDC dc, const WideString &text, int64_t x, int64_t y) {
    if (!dc || x < INT32_MIN || x > INT32_MAX || y < INT32_MIN || y > INT32_MAX) return;
    if (++copies > copyLimit) {
      stoppedAtLimit = true;
      return;
    }
    DrawGlyphText(dc, static_cast<int>(x), static_cast<int>(y), text);
  }

  // The fill's start and extent along one axis, kept to the canvas: the far
  // side cut at the canvas edge, the near side moved in by an even number of
  // pixels so that the dither's phase stays.
  static void CutToCanvas(LONG &start, LONG &extent, LONG canvas) {
    const int64_t end = std::min<int64_t>(int64_t{start} + extent, canvas);
    int64_t from = start;
    if (from < 0) from += (-from) / 2 * 2;
    start = static_cast<LONG>(from);
    extent = static_cast<LONG>(std::max<int64_t>(0, end - from));
  }

  LONG CanvasWidth() { return CanvasSize().cx; }
  LONG CanvasHeight() { return CanvasSize().cy; }
  SIZE CanvasSize() {
    SIZE canvas{0, 0};
    GetCanvasSize(memoryDc, canvas);
    return canvas;
  }
};
