// Glyph rasterising: a run of glyphs, turned by the font's escapement about
// the reference point, blended as grayscale coverage straight into a
// bitmap. Memory and work are bounded by the clip, not by the font size.
#pragma once

#include "font.h"

namespace standin {

struct RunPlacement {
  int x = 0, y = 0;      // reference point: top-left of the text cell
  double cosine = 1.0;   // of the escapement
  double sine = 0.0;
};

RunPlacement PlacementOf(const Font &font, int x, int y);

// Where GDI puts a glyph's origin, pen pixels along the baseline of a run:
// on a whole pixel, the turned ascent (in 26.6) rounded down and the turned
// pen position toward zero, each axis on its own.
void GlyphOrigin(const RunPlacement &place, double pen, int ascent, double &x, double &y);

// Under FontLock. Advances come from the font unless dx is given.
void RenderGlyphRun(Font &font, Bitmap &bitmap, const RECT &bounds, const RunPlacement &place,
                    const WORD *glyphs, UINT count, const INT *dx, uint32_t pixel);

// The text cell (width by height from the reference point), turned as the
// run is, filled solid: the background of OPAQUE mode.
void FillTurnedBox(Bitmap &bitmap, const RECT &bounds, const RunPlacement &place, long width, long height,
                   uint32_t pixel);

}  // namespace standin
