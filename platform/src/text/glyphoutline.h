// The first stage of the one glyph road: a glyph's outline loaded at the
// font's em, bold and slant synthesised, turned by the run's escapement and
// placed at its origin, and the walk along a run that says where each
// glyph's origin lands. The road goes on in glyphraster.h (outline to spans)
// and ends in a sink: glyphsink.h blends spans into a bitmap, the caches
// (glyphcache.h, runcache.h) keep them as coverage.
#pragma once

#include "text/font.h"

namespace standin {

struct RunPlacement {
  int x = 0, y = 0;      // reference point: top-left of the text cell
  double cosine = 1.0;   // of the escapement
  double sine = 0.0;
};

RunPlacement PlacementOf(const Font &font, int x, int y);

// The escapement as FreeType's 16.16 matrix.
FT_Matrix TurnOf(const RunPlacement &place);

// Where GDI puts a glyph's origin, pen pixels along the baseline of a run:
// on a whole pixel, the turned ascent (in 16.16) rounded down and the turned
// pen position toward zero, each axis on its own.
void GlyphOrigin(const RunPlacement &place, double pen, int ascent, double &x, double &y);

// Under FontLock: the glyph's outline, synthesised and turned, with its
// origin at (x, y) (26.6, FreeType's axes, y upward); it lives until the
// next glyph is asked for (outlinecache.h). Null when the glyph does not
// load or has no outline.
// Where cell is asked for, it is given the whole pixels (FreeType's axes)
// that GDI lets the glyph ink: its box held to its text cell.
FT_Outline *PlacedOutline(Font &font, WORD glyph, const FT_Matrix &turn, FT_Pos x, FT_Pos y,
                          FT_BBox *cell = nullptr);

// Under FontLock: the whole road for one glyph, its coverage as spans
// (FreeType's rows) within clip handed to the sink; false when the glyph
// has no outline to draw.
bool RasteriseGlyph(Font &font, WORD glyph, const FT_Matrix &turn, FT_Pos x, FT_Pos y, const FT_BBox &clip,
                    FT_SpanFunc sink, void *user);

// Under FontLock: calls visit(i, pen) for each glyph of a run in order,
// pen being its distance along the baseline in pixels; visit answers false
// to end the walk. Advances come from the font unless dx is given.
template <class Visit>
void WalkRun(Font &font, const WORD *glyphs, UINT count, const INT *dx, Visit visit) {
  double pen = 0.0;
  for (UINT i = 0; i < count; ++i) {
    if (!visit(i, pen)) return;
    pen += dx ? dx[i] : DrawnAdvance(font, glyphs[i]);
  }
}

}  // namespace standin
