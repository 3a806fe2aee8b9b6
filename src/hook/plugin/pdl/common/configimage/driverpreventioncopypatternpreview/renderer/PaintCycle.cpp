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

// The canvas is compatible with the host's DC, so that every stroke lands in
// the host's own colours (the nearest of a palette's). A 1-bit host is the
// one exception: drawn in a bitmap compatible with a 1-bit section, every
// colour but white would go black (an all-black page), so that picture is
// drawn in a monochrome bitmap, black and white as GDI draws one.
HBITMAP MakeCanvas(HDC target, const SIZE &size) {
  if (size.cx <= 0 || size.cy <= 0) return nullptr;
  if (HostBitsPerPixel(target) == 1) return CreateBitmap(size.cx, size.cy, 1, 1, nullptr);
  return CreateCompatibleBitmap(target, size.cx, size.cy);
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

// The kept handles, deleted at a release each on its own: the bitmaps are
// tried before the DC as well as after it (Wine deletes a selected bitmap
// once it is deselected, Windows refuses), so that a second fault in the
// first try costs nothing.
void CopyPatternRenderer::DiscardBitmaps(CopyPatternRenderer *&renderer) {
  if (renderer->canvasBitmap && DeleteObject(renderer->canvasBitmap)) renderer->canvasBitmap = nullptr;
  if (renderer->retiredBitmap && DeleteObject(renderer->retiredBitmap)) renderer->retiredBitmap = nullptr;
}

void CopyPatternRenderer::DiscardDc(CopyPatternRenderer *&renderer) {
  if (renderer->memoryDc) DeleteDC(renderer->memoryDc);
  renderer->memoryDc = nullptr;
}

void CopyPatternRenderer::DiscardBitmapsLast(CopyPatternRenderer *&renderer) {
  const HGDIOBJ canvas = renderer->canvasBitmap, retired = renderer->retiredBitmap;
  renderer->memoryDc = nullptr;
  renderer->canvasBitmap = nullptr;
  renderer->retiredBitmap = nullptr;
  if (canvas) DeleteObject(canvas);
  if (retired) DeleteObject(retired);
}

namespace {

using Discard = void (*)(CopyPatternRenderer *&);

}  // namespace

// The three discards, owed in the ledger for as long as this lives, latest
// first in the order they must run.
class CopyPatternRenderer::KeptHandlesOwed {
public:
  explicit KeptHandlesOwed(CopyPatternRenderer *renderer) : renderer_(renderer) {
    using call_ledger::Owe;
    tokens_[2] = Owe<CopyPatternRenderer *, DiscardBitmapsLast>(renderer_);
    tokens_[1] = Owe<CopyPatternRenderer *, DiscardDc>(renderer_);
    tokens_[0] = Owe<CopyPatternRenderer *, DiscardBitmaps>(renderer_);
  }
  ~KeptHandlesOwed() {
    for (size_t token : tokens_) call_ledger::Forget(token);
  }
  KeptHandlesOwed(const KeptHandlesOwed &) = delete;
  KeptHandlesOwed &operator=(const KeptHandlesOwed &) = delete;

  // Runs them now, each forgotten once it returned.
  void Settle() {
    const Discard order[] = {&DiscardBitmaps, &DiscardDc, &DiscardBitmapsLast};
    for (size_t i = 0; i < 3; ++i) {
      order[i](renderer_);
      call_ledger::Forget(tokens_[i]);
      tokens_[i] = 0;
    }
  }

private:
  CopyPatternRenderer *renderer_;
  size_t tokens_[3] = {0, 0, 0};
};

// At a release the settings' blocks are the call's again, so a fault in the
// destruction frees the rest of them.
CopyPatternRenderer::~CopyPatternRenderer() {
  call_ledger::GiveBack(settingsBlocks);
  KeptHandlesOwed(this).Settle();
}

void CopyPatternRenderer::OnCreated() {}

// After a fault the page clip may still be on the memory DC (a second fault
// can end its undoing): the clip is the one state of that DC that a paint
// does not set afresh, so the next paint takes it off first. The DC itself
// is kept: after a fault inside GDI (a host's bitmap that cannot be written)
// Wine cannot delete it, so a paint that made a new one would leak a DC.
void CopyPatternRenderer::MarkClipUnknown(CopyPatternRenderer *&renderer) { renderer->clipUnknown = true; }

void CopyPatternRenderer::Paint(HDC target) {
  delivered = false;
  if (!target) return;
  CopyPatternRenderer *self = this;
  const call_ledger::Owing owed(call_ledger::Owe<CopyPatternRenderer *, MarkClipUnknown>(self));
  delivered = PaintCycle(target);
}

bool CopyPatternRenderer::PaintCycle(HDC target) {
  if (!memoryDc) memoryDc = CreateCompatibleDC(target);
  if (memoryDc && clipUnknown) SelectClipRgn(memoryDc, nullptr);
  clipUnknown = false;
  // Windows refuses to delete a bitmap that is still selected; that one is
  // deleted below, once the new bitmap has displaced it, and until then the
  // field keeps it, so a failed creation leaves it owned instead of lost.
  // Wine accepts the deletion and carries it out when the bitmap is
  // displaced; the handle is then not deleted a second time. Either way the
  // last paint's bitmap is the retired one until it is displaced.
  HGDIOBJ deletedEarly = nullptr;
  if (canvasBitmap && DeleteObject(canvasBitmap)) {
    deletedEarly = retiredBitmap = canvasBitmap;
    canvasBitmap = nullptr;
  }
  SIZE canvas{0, 0};
  GetCanvasSize(target, canvas);
  HBITMAP bitmap = MakeCanvas(target, canvas);
  if (!bitmap) return false;
  if (canvasBitmap) retiredBitmap = canvasBitmap;
  canvasBitmap = bitmap;
  if (!memoryDc) return false;
  // The displaced bitmap (the last paint's, or the new DC's stock bitmap, on
  // which deletion does nothing) goes even when drawing throws.
  const HGDIOBJ displaced = SelectObject(memoryDc, bitmap);
  ScopedObject displacedOwner(displaced == deletedEarly || displaced == HGDI_ERROR ? nullptr : displaced);
  if (displaced == retiredBitmap) retiredBitmap = nullptr;
  DrawPreview(memoryDc);
  DefaultCopyState copyState(target);
  return BitBlt(target, 0, 0, canvas.cx, canvas.cy, memoryDc, 0, 0, SRCCOPY) != FALSE;
}

bool CopyPatternRenderer::Delivered() const { return delivered; }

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
  // out of memory keeps the old settings whole; the old ones go with it, as
  // the call's blocks, so that a fault while they go frees the rest.
  settings.swap(newSettings);
  call_ledger::Exchange(settingsBlocks);
}

WideString CopyPatternRenderer::GetSetting(const WideString &name) {
  const auto found = settings.find(name);
  return found == settings.end() ? WideString() : found->second;
}
