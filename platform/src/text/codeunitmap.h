// A face's character map for UTF-16 code units: each code unit is one
// glyph, and a character the face lacks is glyph 0 (or 0xFFFF where the
// caller asks for the mark).
#pragma once

#include <windows.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstddef>

namespace standin {

// Takes FontLock where it must.
void GlyphsOfCodeUnits(FT_Face face, const char16_t *units, size_t count, WORD *out, bool markMissing);

// GDI's mark for a missing glyph in place of 0, where the caller asks for it.
void MarkMissing(WORD *glyphs, size_t count, bool markMissing);

}  // namespace standin
