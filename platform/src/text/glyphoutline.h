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

// Where GDI starts a run's baseline: its reference point moved by the
// turned ascent, in whole pixels.
void BaselineStart(const RunPlacement &place, int ascent, long &x, long &y);

// Where GDI puts a glyph's origin, pen pixels along the baseline of a run:
// the baseline's start and the turned pen position cut toward zero, each
// axis on its own.
void GlyphOrigin(const RunPlacement &place, double pen, int ascent, double &x, double &y);

// GDI draws a glyph the same wherever its origin lies, but FreeType's walk
// halves coordinates toward zero, so coverage changes where a point changes
// sign: every glyph is rasterised right of and below this far origin
// (pixels) and its spans moved back, so that only its place within its
// pixel counts. FreeType's spans keep 16-bit columns, which holds devices
// up to 32767 - kFarOrigin pixels wide.
constexpr long kFarOrigin = 8192;

// Whether an outline's box (26.6, FreeType's axes) moved by whole pixels
// (shiftX, shiftY) still lies right of and below the far origin, where its
// coverage is the same under any such move.
inline bool StaysInFarQuadrant(const FT_BBox &box, long shiftX, long shiftY) {
  return box.xMin + FT_Pos(shiftX + kFarOrigin) * 64 >= 0 && box.yMax + FT_Pos(shiftY - kFarOrigin) * 64 < 0;
}

// Under FontLock: the whole road for one glyph, its coverage as spans
// (FreeType's rows) within clip handed to the sink, and the outline's box
// about (x, y) in placed where given; false when the glyph has no outline.
bool RasteriseGlyph(Font &font, WORD glyph, const FT_Matrix &turn, FT_Pos x, FT_Pos y, const FT_BBox &clip,
                    FT_SpanFunc sink, void *user, FT_BBox *placed = nullptr);

// The same, but the spans are handed as rasterised, about the far origin:
// kFarOrigin right of and below where they land, for a sink that
// moves them as it keeps them rather than have each row copied on the way.
bool RasteriseGlyphFar(Font &font, WORD glyph, const FT_Matrix &turn, FT_Pos x, FT_Pos y, const FT_BBox &clip,
                       FT_SpanFunc sink, void *user, FT_BBox *placed = nullptr);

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
