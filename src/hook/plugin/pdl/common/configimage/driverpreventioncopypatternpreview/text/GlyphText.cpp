// Glyph runs: the text is converted afresh on every call, into a buffer that
// the call owns and frees on every way out. A tiled pattern converts the text
// once per copy, so a short run (every text a dialog's user types) lives in
// the call's own frame, its shared array's count beside it, and costs no
// trip to the heap; a longer one is allocated as before.
#include "text/GlyphText.h"

#include <boost/checked_delete.hpp>
#include <boost/shared_array.hpp>

#include <climits>
#include <cstddef>
#include <new>

namespace {

constexpr size_t kFrameGlyphs = 256;

// The call's room for a short run and for its shared array's count.
struct RunStorage {
  alignas(std::max_align_t) unsigned char count[64];
  WORD glyphs[kFrameGlyphs];
};

// Hands the shared array's count the storage's room when it fits, the heap
// otherwise.
template <class T>
struct FrameAllocator {
  using value_type = T;
  explicit FrameAllocator(RunStorage *storage) : storage(storage) {}
  template <class U>
  FrameAllocator(const FrameAllocator<U> &other) : storage(other.storage) {}
  T *allocate(size_t n) {
    if (n * sizeof(T) <= sizeof storage->count && alignof(T) <= alignof(std::max_align_t))
      return reinterpret_cast<T *>(storage->count);
    return static_cast<T *>(::operator new(n * sizeof(T)));
  }
  void deallocate(T *p, size_t) {
    if (reinterpret_cast<unsigned char *>(p) != storage->count) ::operator delete(p);
  }
  template <class U>
  bool operator==(const FrameAllocator<U> &other) const { return storage == other.storage; }
  template <class U>
  bool operator!=(const FrameAllocator<U> &other) const { return storage != other.storage; }
  RunStorage *storage;
};

// The frame's glyphs go with the frame.
struct LeaveInFrame {
  void operator()(WORD *) const {}
};

struct GlyphRun {
  boost::shared_array<WORD> glyphs;
  int count = 0;
};

// GDI counts characters in an int; a longer text is cut to what it can take.
int CodeUnitCount(const WideString &text) {
  return text.size() > static_cast<size_t>(INT_MAX) ? INT_MAX : static_cast<int>(text.size());
}

// The run in `storage` when it fits there; `storage` must outlive it.
GlyphRun ConvertToGlyphs(HDC dc, const WideString &text, RunStorage &storage) {
  GlyphRun run;
  const int length = CodeUnitCount(text);
  if (static_cast<size_t>(length) <= kFrameGlyphs) {
    run.glyphs = boost::shared_array<WORD>(storage.glyphs, LeaveInFrame(), FrameAllocator<WORD>(&storage));
  } else {
    WORD *buffer = new WORD[static_cast<size_t>(length)];
    run.glyphs = boost::shared_array<WORD>(buffer, boost::checked_array_deleter<WORD>());
  }
  if (!run.glyphs) throw std::bad_alloc();
  const DWORD converted = GetGlyphIndicesW(dc, text.c_str(), length, run.glyphs.get(), 0);
  if (converted != GDI_ERROR && converted <= static_cast<DWORD>(length)) run.count = static_cast<int>(converted);
  return run;
}

}  // namespace

SIZE MeasureGlyphText(HDC dc, const WideString &text) {
  SIZE size{0, 0};
  if (text.empty()) return size;
  RunStorage storage;
  const GlyphRun run = ConvertToGlyphs(dc, text, storage);
  if (run.count == 0) return size;
  SIZE measured{0, 0};
  if (GetTextExtentPointI(dc, run.glyphs.get(), run.count, &measured)) size = measured;
  return size;
}

bool DrawGlyphText(HDC dc, int x, int y, const WideString &text) {
  if (text.empty()) return false;
  RunStorage storage;
  const GlyphRun run = ConvertToGlyphs(dc, text, storage);
  if (run.count == 0) return false;
  return ExtTextOutW(dc, x, y, ETO_GLYPH_INDEX, nullptr, reinterpret_cast<LPCWSTR>(run.glyphs.get()),
                     static_cast<UINT>(run.count), nullptr) != FALSE;
}
