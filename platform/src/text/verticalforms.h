// GDI's vertical writing for a face named with "@": each character takes the
// face's vertical form (its OpenType 'vert' substitutions), advances by its
// vertical metrics and is turned a quarter turn to the left in its cell.
#pragma once

#include <windows.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstddef>

namespace standin {

// Under FontLock: replaces each glyph that has a vertical form by that form.
void UseVerticalForms(FT_Face face, WORD *glyphs, size_t count);

// Under FontLock: the loaded glyph's vertical advance in 26.6 pixels.
FT_Pos VerticalAdvance(FT_Face face);

// Under FontLock, of the loaded glyph: where its top stands from the cell's
// left once turned (26.6): its vertical top bearing above its own top, which
// is the ascent for most glyphs and less for a proportional vertical form.
FT_Pos VerticalCellTop(FT_Face face);

// The same for the loaded glyph's outline once synthetic bold has widened it.
FT_Pos EmboldenedCellTop(FT_Face face, const FT_Outline &outline);

// The quarter turn of a glyph outline (26.6, y upward, origin on the
// baseline) that stands it in a vertical cell: turned to the left about its
// origin, then moved right by its cell top and down by the em less the ascent.
void TurnForVerticalCell(FT_Outline &outline, FT_Pos top, int ascent, int ppem);

}  // namespace standin
