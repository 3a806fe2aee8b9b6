// The pattern colour (the named colour mixed over the page by the density)
// and the two-by-two dither that the cut-out look lays over the page.
#include "renderer/CopyPatternRenderer.h"
#include "renderer/SettingNames.h"

#include "renderer/PixelMath.h"
#include "renderer/ScopedGdi.h"
#include "settings/ColorTables.h"
#include "settings/Vocabulary.h"

#include <algorithm>

using namespace vocabulary;

namespace {

constexpr int kPageChannel = 250;

int MixChannel(int density, int channel) {
  return ((density * (channel - kPageChannel) + 25000) / 100) & 0xFF;
}

// The part of the paper-sized fill, laid at the page's top-left corner, that
// can reach the visible area. Its origin keeps the parity of the full fill,
// so that the dither lands on the same pixels as a fill of the whole paper.
struct FillArea {
  int64_t x = 0, y = 0;  // canvas position of the area's top-left pixel
  int width = 0, height = 0;
};

FillArea VisibleFill(const RECT &page, const SIZE &paper, const RECT &visible) {
  FillArea area;
  const int64_t left = std::max<int64_t>(page.left, visible.left);
  const int64_t top = std::max<int64_t>(page.top, visible.top);
  // What GDI makes of a paper-sized fill with a negative side: no bitmap for
  // a negative width; for a negative height, the copy takes the fill's
  // first row only, onto the page's top edge.
  if (paper.cx < 0) return area;
  const int64_t width = paper.cx, height = paper.cy < 0 ? 1 : paper.cy;
  const int64_t right = std::min<int64_t>(int64_t{page.left} + width, visible.right);
  const int64_t bottom = std::min<int64_t>(int64_t{page.top} + height, visible.bottom);
  if (right <= left || bottom <= top) return area;
  area.x = left;
  area.y = top;
  if (((area.x - page.left) + (area.y - page.top)) % 2 != 0) {
    if (area.x > page.left) --area.x; else --area.y;
  }
  area.width = static_cast<int>(right - area.x);
  area.height = static_cast<int>(bottom - area.y);
  return area;
}

// The part of bounds that the DC's clip region lets through.
RECT ClipWithin(HDC dc, RECT bounds) {
  RECT clip{};
  if (GetClipBox(dc, &clip) == ERROR) return bounds;
  return {std::max(bounds.left, clip.left), std::max(bounds.top, clip.top), std::min(bounds.right, clip.right),
          std::min(bounds.bottom, clip.bottom)};
}

}  // namespace

COLORREF CopyPatternRenderer::GetPatternColor() {
  // The defaults are the words made at load, not copies: "verydark" is too
  // long for a short string and took a heap block at every paint.
  const WideString colorSetting = GetSetting(kColor);
  const WideString &colorName = colorSetting.empty() ? SettingName<kBlack>() : colorSetting;
  const WideString densitySetting = GetSetting(kDensity);
  const WideString &densityName = densitySetting.empty() ? SettingName<kVeryDark>() : densitySetting;
  const auto color = ColorTable.find(colorName);
  const auto density = DensityTable.find(densityName);
  if (color == ColorTable.end() || density == DensityTable.end()) return 0x000000;
  const int d = static_cast<int>(density->second);
  const int red = MixChannel(d, (color->second >> 16) & 0xFF);
  const int green = MixChannel(d, (color->second >> 8) & 0xFF);
  const int blue = MixChannel(d, color->second & 0xFF);
  return red + green * 256 + blue * 65536;
}

void CopyPatternRenderer::DrawBackground(HDC dc, const RECT &page, const SIZE &paper, COLORREF color) {
  if (!dc) return;
  SetTextColor(memoryDc, kPageColor);
  // Declared in the reverse order of their release: the work DC gets its
  // own bitmap and brush back, then brush, fill, work DC and tile go.
  ScopedObject tile(CreateCompatibleBitmap(memoryDc, 2, 2));
  if (!tile) return;
  ScopedDc work(CreateCompatibleDC(memoryDc));
  if (!work) return;
  ScopedSelection workBitmap(work.get(), tile.get());
  SetPixelV(work.get(), 0, 0, color);
  SetPixelV(work.get(), 1, 1, color);
  SetPixelV(work.get(), 1, 0, kPageColor);
  SetPixelV(work.get(), 0, 1, kPageColor);

  // The paper can be far larger than the canvas; only what the clip lets
  // through is made, which draws the very same pixels.
  SIZE canvas{0, 0};
  GetCanvasSize(memoryDc, canvas);
  const FillArea area = VisibleFill(page, paper, ClipWithin(memoryDc, RECT{0, 0, canvas.cx, canvas.cy}));
  if (area.width <= 0) return;
  ScopedObject fill(CreateCompatibleBitmap(memoryDc, area.width, area.height));
  if (!fill) return;
  ScopedSelection fillSelection(work.get(), fill.get());
  ScopedObject brush(CreatePatternBrush(static_cast<HBITMAP>(tile.get())));
  if (!brush) return;
  ScopedSelection workBrush(work.get(), brush.get());
  PatBlt(work.get(), 0, 0, area.width, area.height, PATCOPY);
  BitBlt(memoryDc, static_cast<int>(area.x), static_cast<int>(area.y), area.width, area.height, work.get(), 0, 0,
         SRCCOPY);
}
