// The stand-in's drawing objects and the handle table that hands them out.
// A handle encodes kind, slot and generation, so a stale, wrong-kind or
// made-up handle is refused instead of dereferenced.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace standin {

struct PackedBits;
struct Area;

enum class ObjectKind : uint8_t { None = 0, Dc, Bitmap, Pen, Brush, Font, Region };

struct GdiObject {
  explicit GdiObject(ObjectKind k) : kind(k) {}
  virtual ~GdiObject() = default;
  ObjectKind kind;
  bool stock = false;     // never deleted, not counted as live
  uint8_t holdHint = 0;   // where a thread last put its hold on it (handles.cpp): checked first
  int selectedCount = 0;  // DCs that hold it now; GDI refuses to delete it then
  bool deletePending = false;  // deleted while selected: freed at the last deselection
  // The handle table's hold and each thread's (handles.cpp), under the
  // table's lock: the object is freed when the last goes, so a call that
  // found it on one thread can finish with it while another deletes it.
  int holds = 1;
  // GetObjectW's answer: bytes written to out (size bytes long), or the
  // record size when out is null; 0 when the kind has no record or it does
  // not fit.
  virtual int Describe(int /*size*/, void * /*out*/) const { return 0; }
};

// Pixel blocks of this size or more (a 512 by 512 canvas) come straight from the system's pages
// and go back to it when freed: the C library would keep them, and would
// raise the size below which it keeps every block it frees.
constexpr size_t kPagedBytes = size_t(1) << 20;
void *AllocatePixels(size_t bytes);  // throws bad_alloc
void FreePixels(void *block, size_t bytes);

// Leaves new elements uninitialised, for pixels that are written before
// they are read (see Bitmap::unwritten).
template <class T>
struct UninitialisedAllocator : std::allocator<T> {
  T *allocate(size_t n) { return static_cast<T *>(AllocatePixels(n * sizeof(T))); }
  void deallocate(T *at, size_t n) noexcept { FreePixels(at, n * sizeof(T)); }
  template <class U>
  struct rebind {
    using other = UninitialisedAllocator<U>;
  };
  UninitialisedAllocator() = default;
  template <class U>
  UninitialisedAllocator(const UninitialisedAllocator<U> &) noexcept {}
  template <class U>
  void construct(U *at) noexcept {
    ::new (static_cast<void *>(at)) U;
  }
};

// Pixels are 32-bit, each 0x00RRGGBB as a DIB stores them, top-down except
// in a bottom-up DIB section, whose host reads the rows reversed: address
// pixels through row(y), never store directly.
struct Bitmap : GdiObject {
  Bitmap() : GdiObject(ObjectKind::Bitmap) {}
  int width = 0;
  int height = 0;
  int bitsPerPixel = 32;        // 1 for a bitmap compatible with a new memory DC
  bool dibSection = false;      // the host holds store's address
  bool bottomUp = false;        // only a DIB section (or one made compatible with it)
  // A new bitmap is black. With the speed work its pixels are written when
  // first addressed, unless a fill of the whole bitmap by a caller that
  // writes every pixel (MarkWhollyWritten) comes first; until then its solid
  // fills are kept (the speed work's, fastfill.h) and written with it, row by
  // row. A section whose address went out in GetObject's record is written
  // at GdiFlush too, which GDI asks of a host before it reads a section's
  // bits (dibformat.h).
  bool unwritten = false;
  struct KeptFill {
    int left, top, right, bottom;
    uint32_t pixel;
  };
  static constexpr int kKeptFills = 8;
  KeptFill keptFills[kKeptFills];
  int keptFillCount = 0;
  uint32_t firstPixel = 0;  // where no kept fill lies
  bool awaitsFlush = false;  // on a thread's list for GdiFlush
  std::vector<uint32_t, UninitialisedAllocator<uint32_t>> store;  // owned pixels (also backs a 32-bit DIB section)
  std::shared_ptr<PackedBits> packed;  // the host's bits of a section of fewer bits (dibformat.h)
  uint32_t *pixels() {
    if (unwritten) Settle();
    return store.data();
  }
  uint32_t *row(int y) { return pixels() + RowOffset(y); }
  // The caller writes every pixel before any is read.
  void MarkWhollyWritten() {
    unwritten = false;
    keptFillCount = 0;
  }
  int Describe(int size, void *out) const override;
  // Writes the pixels, but for those of the hole, which the caller writes at once.
  void Settle(const Area *hole = nullptr);

 private:
  size_t RowOffset(int y) const { return size_t(bottomUp ? height - 1 - y : y) * size_t(width); }
};

struct Pen : GdiObject {
  Pen() : GdiObject(ObjectKind::Pen) {}
  int style = PS_SOLID;
  int width = 1;
  COLORREF color = 0;
  int Describe(int size, void *out) const override;
};

struct Brush : GdiObject {
  Brush() : GdiObject(ObjectKind::Brush) {}
  bool solid = true;
  COLORREF color = 0;
  int patternWidth = 0;  // a pattern brush keeps its own copy of the bitmap
  int patternHeight = 0;
  bool patternMono = false;       // drawn in the DC's text and background colours
  std::vector<uint32_t> pattern;  // top-down
  int Describe(int size, void *out) const override;
};

// Only rectangular regions are needed; an empty one has right <= left.
struct Region : GdiObject {
  Region() : GdiObject(ObjectKind::Region) {}
  RECT box{};
};

struct DeviceContext : GdiObject {
  DeviceContext() : GdiObject(ObjectKind::Dc) {}
  bool screen = false;  // from GetDC(NULL): released, never deleted
  HBITMAP bitmap = nullptr;
  HPEN pen = nullptr;
  HBRUSH brush = nullptr;
  HFONT font = nullptr;
  bool hasClip = false;
  RECT clip{};  // device pixels, right and bottom exclusive
  COLORREF textColor = 0;
  COLORREF bkColor = 0xFFFFFF;
  int bkMode = OPAQUE;
  // Where logical coordinates land (see mapping.cpp).
  int mapMode = MM_TEXT;
  POINT windowOrg{0, 0}, viewportOrg{0, 0};
  SIZE windowExt{1, 1}, viewportExt{1, 1};
  int graphicsMode = GM_COMPATIBLE;
  XFORM transform{1, 0, 0, 1, 0, 0};  // set in GM_ADVANCED only, applied in either mode
  DWORD layout = 0;
};

// The handle table. Register fails (null) when the object count is exhausted
// or when a test asked this creation to fail; stock objects bypass both.
// An object found through a handle stays allocated until this thread has
// found a good many other objects (or ends), even when another thread
// deletes it meanwhile: every call may use what it found for its whole
// length. Its handle fails at once, as GDI's does.
HGDIOBJ RegisterObject(std::unique_ptr<GdiObject> object);
HGDIOBJ RegisterStockObject(std::unique_ptr<GdiObject> object);
GdiObject *LookupObject(HGDIOBJ handle);
void DestroyObject(HGDIOBJ handle);  // no checks: the caller decided
// visit(object) under the table's lock, taking no hold, for a walk over many
// handles that would push a call's own holds out; visit calls no GDI call.
// False when the handle names nothing.
bool VisitObject(HGDIOBJ handle, const std::function<void(GdiObject &)> &visit);

template <class T>
T *Lookup(HGDIOBJ handle, ObjectKind kind) {
  GdiObject *object = LookupObject(handle);
  return object && object->kind == kind ? static_cast<T *>(object) : nullptr;
}
inline DeviceContext *LookupDc(HDC dc) { return Lookup<DeviceContext>(dc, ObjectKind::Dc); }
inline Bitmap *LookupBitmap(HGDIOBJ h) { return Lookup<Bitmap>(h, ObjectKind::Bitmap); }
inline Region *LookupRegion(HGDIOBJ h) { return Lookup<Region>(h, ObjectKind::Region); }

// The Set/Get pairs of a DC's attributes: Set answers the previous value, or
// refused for a DC it does not know; Get answers failed then.
template <class T>
T ExchangeAttribute(HDC hdc, T DeviceContext::*field, T value, T refused) {
  DeviceContext *dc = LookupDc(hdc);
  return dc ? std::exchange(dc->*field, value) : refused;
}
template <class T>
T ReadAttribute(HDC hdc, T DeviceContext::*field, T failed = T{}) {
  DeviceContext *dc = LookupDc(hdc);
  return dc ? dc->*field : failed;
}

// A DC with what one call uses of it, found under one take of the table's
// lock, each object held as LookupObject holds it. A selection asked for
// (DcUse) is null where the DC's handle names nothing of its kind, and all
// is null when hdc is no DC; also is one more object the call names.
enum DcUse : unsigned { kUseBitmap = 1, kUsePen = 2, kUseBrush = 4, kUseFont = 8 };
struct DcObjects {
  DeviceContext *dc = nullptr;
  Bitmap *bitmap = nullptr;
  Pen *pen = nullptr;
  Brush *brush = nullptr;
  GdiObject *font = nullptr;  // read it through SelectedFont (text/font.h)
  GdiObject *also = nullptr;
};
DcObjects LookupDcWith(HDC hdc, unsigned uses, HGDIOBJ also = nullptr);

// The objects a new DC holds. Stock objects live for the process.
HPEN StockPen();
HBRUSH StockBrush();
HBITMAP StockBitmap();  // 1x1 monochrome

// Object lifetime (lifetime.cpp): DestroyDc gives back what the DC hdc
// names holds (deleting objects whose deletion waited for it), then destroys
// the DC.
void DestroyDc(HDC hdc, DeviceContext &dc);

// What GetDeviceCaps reports as the screen, the size Wine's headless display has.
constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;

// The bitmap a DC draws into and the clip that applies to it: the bitmap's
// bounds intersected with the clip region. Empty when there is nothing to
// draw on.
struct DrawTarget {
  Bitmap *bitmap = nullptr;
  RECT bounds{};
  bool empty() const { return !bitmap || bounds.right <= bounds.left || bounds.bottom <= bounds.top; }
};
DrawTarget TargetOf(DeviceContext &dc, Bitmap *bitmap);  // bitmap: the one dc.bitmap names, or null
// bounds cut to what also lies in box; false (bounds empty) where nothing does.
bool IntersectBounds(RECT &bounds, const RECT &box);

// A logical rectangle of a DC in device pixels, as a block transfer's
// destination lands: possibly larger or smaller than the logical size, and
// flipped when the mapping mirrors it. False when the mapping turns or
// shears, which the stand-in does not draw.
struct DeviceRect {
  int64_t left = 0, top = 0, right = 0, bottom = 0;
  bool flipX = false, flipY = false;
};
bool MapToDevice(DeviceContext &dc, int64_t x, int64_t y, int64_t width, int64_t height, DeviceRect &out);
RECT DeviceBounds(DeviceContext &dc);  // the bitmap, or the screen for a screen DC

// COLORREF (0x00BBGGRR) to and from the stored pixel (0x00RRGGBB); a 1-bit
// bitmap keeps only black or white, by one rule for pens and text and by
// another for single pixels and brushes.
uint32_t PixelOf(COLORREF color);
COLORREF ColorOf(uint32_t pixel);
uint32_t StoredPixel(const Bitmap &bitmap, uint32_t pixel);
uint32_t NearestMonoPixel(const Bitmap &bitmap, uint32_t pixel);

// Supplied by the font part: the font a new DC starts with.
HFONT StockFont();

}  // namespace standin
