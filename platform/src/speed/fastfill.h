// Solid and pattern fills that give the plain loop's pixels sooner: the C
// library's vectorised wide fill (the compiler makes the plain loop one
// store a pixel), a pattern's rows made once and copied, and a new bitmap
// left unwritten until it is first addressed, its solid fills (and a
// pattern over the whole of it) kept until then, so that one pass writes
// them all.
#pragma once

#include "gdi/fill.h"

#include <cwchar>

namespace standin {

// A wide character is a 32-bit unit here, as a pixel is.
inline void FillPixels(uint32_t *to, size_t count, uint32_t pixel) {
  static_assert(sizeof(wchar_t) == sizeof(uint32_t), "a pixel per wide character");
  wmemset(reinterpret_cast<wchar_t *>(to), static_cast<wchar_t>(pixel), count);
}

// A bitmap wholly filled with a short pattern while not yet written keeps
// it, written at the first use: a copy from it writes the pattern straight
// into the destination (d as CopyRows takes it, same format) and answers
// true. A block's kept pattern goes when the block is freed.
bool CopyKeptPattern(Bitmap &to, const Area &d, Bitmap &from, int64_t dx, int64_t dy);
void ForgetPattern(const void *block);

// area lies inside the bitmap.
void FillRowsWide(Bitmap &bitmap, const Area &area, uint32_t pixel);
// False, having drawn nothing, for a tall pattern or without memory.
bool FillWithPatternRows(const DrawTarget &target, const Area &area, const Brush &brush, const Conversion &convert);

}  // namespace standin
