// The preview exactly as the algorithm is written, for tests only: every
// copy of the lattice is drawn and left to the clip, the dither fill is as
// large as the paper, and the paper, the page, the font's height, style and
// turn, the tile start, the two steps and the pattern colour are worked out
// here from the written formulas and tables, not taken from the product.
// The product may skip copies the clip would remove whole and make only the
// visible part of the fill; a paint by each must give the same pixels.
// Where the formulas leave the answer to the implementer (angles outside
// -180..180, a gap that cancels the text, a paper under an inch, results
// beyond 32 bits) the product's own geometry is used.
#pragma once

#include "renderer/CopyPatternRenderer.h"
#include "settings/ParseSettingInt.h"
#include "text/GlyphText.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>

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

  void GetPaperSize(SIZE &paper) override {
    const auto hundredths = [](int n) {
      const double v = n * 100.0 / 254.0;
      return static_cast<LONG>(v >= 0 ? v + 0.5 : v - 0.5);
    };
    const WideString width = Setting("documentsize_x"), height = Setting("documentsize_y");
    if (!width.empty()) paper.cx = hundredths(ParseSettingInt(width));
    if (!height.empty()) paper.cy = hundredths(ParseSettingInt(height));
    if (Setting("orientation") == Wide("landscape")) std::swap(paper.cx, paper.cy);
  }

  void GetPageRect(const SIZE &canvas, const SIZE &paper, RECT &page) override {
    if (!canvas.cx || !canvas.cy || !paper.cx || !paper.cy) return;
    const double ratio = double(paper.cx) / double(paper.cy);
    if (paper.cy > paper.cx) {
      const double h = double(canvas.cy - 30), w = h * ratio;
      const double left = (canvas.cx - w) * 0.5;
      page = {static_cast<LONG>(left), 10, static_cast<LONG>(left + w), canvas.cy - 20};
    } else {
      const double w = double(canvas.cx - 30), h = w / ratio;
      const double top = (canvas.cy - h) * 0.5;
      page = {10, static_cast<LONG>(top), canvas.cx - 20, static_cast<LONG>(top + h)};
    }
  }

  // The face and its character set stay the product's (the catalogue's
  // tests see to them); the size, the style and the turn are the formulas'.
  LOGFONTW &MakeLogFont(LOGFONTW &font, const RECT &page, const SIZE &paper, const WideString &face,
                        const WideString &style, int size, int angle) override {
    CopyPatternRenderer::MakeLogFont(font, page, paper, face, style, size, angle);
    const double dpi = GetDeviceCaps(memoryDc, LOGPIXELSY);
    const double scale = double(page.bottom - page.top) / (paper.cy / 100.0 * dpi);
    const double h = size * dpi / 72.0 * (-1.0) * scale;
    if (std::fabs(h) < 2147483647.0) font.lfHeight = static_cast<LONG>(h) ? static_cast<LONG>(h) : -1;
    const bool bold = style == Wide("bold") || style == Wide("bolditalic");
    font.lfWeight = bold ? 700 : 400;
    font.lfItalic = style == Wide("italic") || style == Wide("bolditalic");
    font.lfEscapement = static_cast<LONG>(int64_t{angle} * 10);
    font.lfOrientation = 0;
    return font;
  }

  COLORREF GetPatternColor() override {
    static const std::map<std::string, uint32_t> colors{{"black", 0x010101}, {"cyan", 0x00FEFE}, {"magenta", 0xFE00FE}};
    static const std::map<std::string, int> densities{
        {"verylight", 20}, {"light", 40}, {"middle", 60}, {"dark", 80}, {"verydark", 100}};
    const std::string color = Narrow(Setting("color"), "black"), density = Narrow(Setting("density"), "verydark");
    const auto c = colors.find(color);
    const auto d = densities.find(density);
    if (c == colors.end() || d == densities.end()) return 0;
    const auto mix = [&](uint32_t channel) {
      return uint32_t((d->second * (int(channel) - 250) + 25000) / 100) & 0xFF;
    };
    return mix(c->second >> 16 & 0xFF) | mix(c->second >> 8 & 0xFF) << 8 | mix(c->second & 0xFF) << 16;
  }

  void GetTileOrigin(POINT &origin, const RECT &page, const SIZE &paper, const WideString &text, int angle) override {
    const SIZE box = Box(text);
    if (angle < -180 || angle > 180) return CopyPatternRenderer::GetTileOrigin(origin, page, paper, text, angle);
    const double t = Theta(angle), W = box.cx, H = box.cy;
    const LONG Ws = Ceil(std::fabs(W * std::sin(t))), Hc = Ceil(std::fabs(H * std::cos(t)));
    const LONG Hs = Ceil(std::fabs(H * std::sin(t))), Wc = Ceil(std::fabs(W * std::cos(t)));
    const LONG M = (Ws + Hc) / 2;
    if (angle < -90) origin = {page.left + Wc + Hs, page.top - M + Hc};
    else if (angle < 0) origin = {page.right - Wc, page.top - M};
    else if (angle < 90) origin = {page.left, page.top + M - Hc};
    else origin = {page.right - Hs, page.top + M};
  }

  void GetCopyStep(POINT &step, const RECT &page, const SIZE &paper, const WideString &text, int angle) override {
    const SIZE box = Box(text);
    const int64_t gap = Gap(page, paper);
    if (!InRange(box, gap, angle)) return CopyPatternRenderer::GetCopyStep(step, page, paper, text, angle);
    if (angle == 90 || angle == -90) {
      step = {static_cast<LONG>(box.cy + gap), 0};
      return;
    }
    const double t = Theta(angle), P = double(box.cx + gap);
    const LONG x = Ceil(std::fabs(std::cos(t) * P)), y = Ceil(std::fabs(std::sin(t) * P));
    const bool rising = (angle >= 0 && angle < 90) || angle <= -91;
    step = {x, rising ? -y : y};
  }

  void GetLineStep(POINT &step, const RECT &page, const SIZE &paper, const WideString &text, int angle) override {
    const SIZE box = Box(text);
    const int64_t gap = Gap(page, paper);
    if (!InRange(box, gap, angle)) return CopyPatternRenderer::GetLineStep(step, page, paper, text, angle);
    if (angle == 90 || angle == -90) {
      step = {0, static_cast<LONG>(box.cx + gap)};
      return;
    }
    const double height = std::fabs((box.cy + gap) / std::cos(Theta(angle)));
    if (height >= 2147483647.0) return CopyPatternRenderer::GetLineStep(step, page, paper, text, angle);
    step = {0, Ceil(height)};
  }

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
  static WideString Wide(const char *ascii) { return WideString(ascii, ascii + std::char_traits<char>::length(ascii)); }
  // The setting as ASCII (other code units as '?'), or fallback when empty.
  static std::string Narrow(const WideString &value, const char *fallback) {
    if (value.empty()) return fallback;
    std::string ascii;
    for (WCHAR unit : value) ascii += unit < 128 ? char(unit) : '?';
    return ascii;
  }
  WideString Setting(const char *name) { return GetSetting(Wide(name)); }
  static double Theta(int angle) { return angle * 3.141592653589793 / 180.0; }
  static LONG Ceil(double value) { return static_cast<LONG>(std::ceil(value)); }
  SIZE Box(const WideString &text) { return memoryDc ? MeasureGlyphText(memoryDc, text) : SIZE{0, 0}; }
  // The line space in pixels: whole inches of paper height; none under an inch.
  int64_t Gap(const RECT &page, const SIZE &paper) {
    const int64_t dpi = GetDeviceCaps(memoryDc, LOGPIXELSY), inches = paper.cy / 100;
    if (inches <= 0) return INT64_MIN;
    const double scale = double(page.bottom - page.top) / double(inches * dpi);
    const double gap = ParseSettingInt(Setting("linespace")) / 72.0 * double(dpi) * scale;
    return std::fabs(gap) < 1e9 ? static_cast<int64_t>(gap) : INT64_MIN;
  }
  bool InRange(const SIZE &box, int64_t gap, int angle) const {
    return gap != INT64_MIN && angle >= -180 && angle <= 180 && box.cx + gap > 0 && box.cy + gap > 0;
  }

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
