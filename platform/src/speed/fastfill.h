// Solid and pattern fills that give the plain loop's pixels sooner: the C
// library's vectorised wide fill (the compiler makes the plain loop one
// store a pixel), a pattern's rows made once and copied, and a new bitmap
// left unwritten until it is first addressed, its solid fills kept until
// then, so that one pass writes them all.
#pragma once

#include "gdi/fill.h"

#include <cwchar>

namespace standin {

// A wide character is a 32-bit unit here, as a pixel is.
inline void FillPixels(uint32_t *to, size_t count, uint32_t pixel) {
  static_assert(sizeof(wchar_t) == sizeof(uint32_t), "a pixel per wide character");
  wmemset(reinterpret_cast<wchar_t *>(to), static_cast<wchar_t>(pixel), count);
}

// area lies inside the bitmap.
void FillRowsWide(Bitmap &bitmap, const Area &area, uint32_t pixel);
// False, having drawn nothing, for a tall pattern or without memory.
bool FillWithPatternRows(const DrawTarget &target, const Area &area, const Brush &brush, const Conversion &convert);

}  // namespace standin
