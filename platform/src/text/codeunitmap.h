// A face's character map for UTF-16 code units, as far as it has been asked,
// kept with the face itself: each code unit is one glyph, and a character
// the face lacks is glyph 0 (or 0xFFFF where the caller asks for the mark).
#pragma once

#include <windows.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstddef>

namespace standin {

// The glyphs of the text this thread converted last in this face, without
// the lock; false when the text or the face is another.
bool RememberedGlyphs(FT_Face face, const char16_t *units, size_t count, WORD *out, bool markMissing);

// Under FontLock.
void GlyphsOfCodeUnits(FT_Face face, const char16_t *units, size_t count, WORD *out, bool markMissing);

}  // namespace standin
