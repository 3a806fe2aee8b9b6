// Code units to glyphs through the face's Unicode map, one look-up each;
// a symbol face also answers a code unit below 0x100 at 0xF000 above it, as
// GDI maps symbol fonts.
#include "text/codeunitmap.h"

#include "speed/seam.h"
#include "text/freetype.h"

#include <algorithm>

namespace standin {
namespace {

constexpr WORD kMissingGlyph = 0xFFFF;

bool IsSymbolFace(FT_Face face) { return face->charmap && face->charmap->encoding == FT_ENCODING_MS_SYMBOL; }

WORD LookUpGlyph(FT_Face face, char16_t unit) {
  FT_UInt glyph = FT_Get_Char_Index(face, unit);
  if (!glyph && IsSymbolFace(face) && unit < 0x100) glyph = FT_Get_Char_Index(face, 0xF000 | unit);
  return glyph > 0xFFFF ? 0 : WORD(glyph);
}

}  // namespace

void MarkMissing(WORD *glyphs, size_t count, bool markMissing) {
  if (markMissing) std::replace(glyphs, glyphs + count, WORD(0), kMissingGlyph);
}

void GlyphsOfCodeUnits(FT_Face face, const char16_t *units, size_t count, WORD *out, bool markMissing) {
  if (SpeedGlyphIndices(face, units, count, out, markMissing)) return;
  std::lock_guard<std::recursive_mutex> hold(FontLock());
  for (size_t i = 0; i < count; ++i) out[i] = LookUpGlyph(face, units[i]);
  SpeedKeepGlyphIndices(face, units, count, out);
  MarkMissing(out, count, markMissing);
}

}  // namespace standin
