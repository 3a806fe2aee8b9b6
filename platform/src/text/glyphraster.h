// How GDI turns a glyph outline into coverage for DEFAULT_QUALITY, as
// measured under Wine: the font's gasp table says at which ems glyphs are
// smoothed and at which they are aliased; smoothed coverage has 17 levels,
// blended through one of two curves, for text darker or lighter than what
// lies under it. One rasterisation routine serves every glyph path.
#pragma once

#include <windows.h>

#include "gdi/blend.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_IMAGE_H

#include <cstddef>
#include <cstdint>

namespace standin {

// From the face's gasp table: true where the range holding this em does
// not ask for grey smoothing. A face without the table is smoothed.
bool GaspAliased(FT_Face face, int ppem);

// FreeType's load flags for the glyph outlines of a font so drawn.
FT_Int32 GlyphLoadFlags(bool aliased);

// The outline's coverage as spans (FreeType's rows, counting upward) within
// clip and a column left of it (whole pixels, FreeType's axes). Aliased
// outlines give coverage 255 only; work and memory are bounded by the clip,
// not by the outline.
void RasteriseOutline(FT_Outline &outline, bool aliased, const FT_BBox &clip, FT_SpanFunc spans, void *user);

// A glyph's outline as GDI draws it: its bitmap spans its box held to its
// cell (cell, whole pixels), and only then is it clipped. Smoothed coverage
// does not depend on where the bitmap ends, but the aliased rasteriser's
// dropout control does, so an aliased glyph is rendered whole (where its
// cell box is of a size to render) and its spans cut to the clip after.
void RasteriseGlyphOutline(FT_Outline &outline, bool aliased, const FT_BBox &clip, const FT_BBox &cell,
                           FT_SpanFunc spans, void *user);

// The weights the text blend uses for FreeType's smooth coverage (256
// entries), for text darker (or not) than the pixel under it: GDI keeps 17
// levels, of which the faintest leaves the pixel as it is.
const uint8_t *TextWeights(bool darker);
inline uint8_t TextCoverage(uint8_t c, bool darker) { return TextWeights(darker)[c]; }

// Whether text of this colour is darker than the pixel under it, judged
// on the sum of the channels.
inline bool DarkerText(uint32_t text, uint32_t under) {
  auto sum = [](uint32_t p) { return (p & 0xFF) + (p >> 8 & 0xFF) + (p >> 16 & 0xFF); };
  return sum(text) < sum(under);
}

}  // namespace standin
