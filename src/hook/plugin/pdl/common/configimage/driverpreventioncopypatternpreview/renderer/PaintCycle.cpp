// The renderer's life and its paint cycle: the off-screen bitmap, the frame
// of the preview (canvas, page shadow, page) and the settings store.
#include "renderer/CopyPatternRenderer.h"

#include "renderer/HostCopyState.h"
#include "renderer/PixelMath.h"
#include "renderer/ScopedGdi.h"

#include <new>

namespace {

// Pen and brush live only for the rectangle that uses them, and go on every
// way out, an exception from the platform included.
void DrawFrameRectangle(HDC dc, const RECT &rect, COLORREF penColor, COLORREF brushColor) {
  ScopedObject pen(CreatePen(PS_SOLID, 1, penColor));
  ScopedObject brush(CreateSolidBrush(brushColor));
  if (!pen || !brush) return;
  ScopedSelection penSelection(dc, pen.get());
  ScopedSelection brushSelection(dc, brush.get());
  Rectangle(dc, rect.left, rect.top, rect.right, rect.bottom);
}

int HostBitsPerPixel(HDC target) {
  BITMAP info{};
  HGDIOBJ bitmap = GetCurrentObject(target, OBJ_BITMAP);
  return bitmap && GetObjectW(bitmap, sizeof info, &info) ? info.bmBitsPixel : 0;
}

// The preview is drawn in 32 bits whatever the host's bitmap holds, and GDI
// maps its colours to the host's in the copy. A 32-bit host's compatible
// bitmap is just that. Drawn in a bitmap compatible with a palette, 16 or 24
// bits, every stroke would go to the host's colours on its own, blends
// included (on a 1-bit section every colour but white goes black: an all-black
// page), so those get a 32-bit section. A 1-bit host is the one exception: a
// colour picture copied into a monochrome bitmap keeps only the background
// colour, so that picture is drawn in black and white from the start, as GDI
// draws a monochrome bitmap.
HBITMAP MakeCanvas(HDC target, const SIZE &size) {
  if (size.cx <= 0 || size.cy <= 0) return nullptr;
  const int hostBits = HostBitsPerPixel(target);
  if (hostBits == 32) return CreateCompatibleBitmap(target, size.cx, size.cy);
  if (hostBits == 1) return CreateBitmap(size.cx, size.cy, 1, 1, nullptr);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = size.cx;
  info.bmiHeader.biHeight = -size.cy;  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void *bits = nullptr;
  return CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
}

}  // namespace

boost::shared_ptr<CopyPatternRenderer> CreateRenderer() {
  boost::shared_ptr<CopyPatternRenderer> result;
  try {
    CopyPatternRenderer *renderer = new (std::nothrow) CopyPatternRenderer();
    if (!renderer) throw std::bad_alloc();
    boost::shared_ptr<CopyPatternRenderer> owner(renderer);
    result = owner;
    if (result) result->OnCreated();
  } catch (...) {
    result.reset();
  }
  return result;
}

CopyPatternRenderer::~CopyPatternRenderer() {
  if (memoryDc) DeleteDC(memoryDc);
  // No longer selected anywhere once the DC is gone.
  if (canvasBitmap) DeleteObject(canvasBitmap);
}

void CopyPatternRenderer::OnCreated() {}

void CopyPatternRenderer::Paint(HDC target) {
  if (!target) return;
  if (!memoryDc) memoryDc = CreateCompatibleDC(target);
  // Windows refuses to delete a bitmap that is still selected; that one is
  // deleted below, once the new bitmap has displaced it, and until then the
  // field keeps it, so a failed creation leaves it owned instead of lost.
  // Wine accepts the deletion and carries it out when the bitmap is
  // displaced; the handle is then not deleted a second time.
  HGDIOBJ deletedEarly = nullptr;
  if (canvasBitmap && DeleteObject(canvasBitmap)) {
    deletedEarly = canvasBitmap;
    canvasBitmap = nullptr;
  }
  SIZE canvas{0, 0};
  GetCanvasSize(target, canvas);
  HBITMAP bitmap = MakeCanvas(target, canvas);
  if (!bitmap) return;
  canvasBitmap = bitmap;
  // The displaced bitmap (the last paint's, or the new DC's stock bitmap, on
  // which deletion does nothing) goes even when drawing throws.
  HGDIOBJ displaced = memoryDc ? SelectObject(memoryDc, bitmap) : nullptr;
  ScopedObject displacedOwner(displaced == deletedEarly ? nullptr : displaced);
  DrawPreview(memoryDc);
  DefaultCopyState copyState(target);
  BitBlt(target, 0, 0, canvas.cx, canvas.cy, memoryDc, 0, 0, SRCCOPY);
}

void CopyPatternRenderer::GetCanvasSize(HDC dc, SIZE &size) {
  if (!dc) return;
  try {
    HGDIOBJ bitmap = GetCurrentObject(dc, OBJ_BITMAP);
    if (!bitmap) return;
    BITMAP info{};
    if (!GetObjectW(bitmap, sizeof info, &info)) return;
    size.cx = info.bmWidth;
    size.cy = info.bmHeight;
  } catch (...) {
  }
}

void CopyPatternRenderer::DrawPreview(HDC dc) {
  if (!dc) return;
  SIZE canvas{0, 0};
  GetCanvasSize(dc, canvas);
  DrawFrameRectangle(dc, RECT{0, 0, canvas.cx, canvas.cy}, kCanvasColor, kCanvasColor);
  SIZE paper{0, 0};
  GetPaperSize(paper);
  RECT page{0, 0, 0, 0};
  GetPageRect(canvas, paper, page);
  const RECT shadow{ClampToLong(page.left + int64_t{2}), ClampToLong(page.top + int64_t{2}),
                    ClampToLong(page.right + int64_t{2}), ClampToLong(page.bottom + int64_t{2})};
  DrawFrameRectangle(dc, shadow, kShadowColor, kShadowColor);
  DrawFrameRectangle(dc, page, kBorderColor, kPageColor);
  DrawPattern(dc, page, paper);
}

void CopyPatternRenderer::SetSettings(SettingsMap newSettings) {
  // A caller's map is copied into the argument before this runs, so running
  // out of memory keeps the old settings whole; the old ones go with it.
  settings.swap(newSettings);
}

WideString CopyPatternRenderer::GetSetting(const WideString &name) {
  const auto found = settings.find(name);
  return found == settings.end() ? WideString() : found->second;
}
