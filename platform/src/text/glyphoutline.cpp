// Glyph outlines for the glyph road: FreeType's outline of the font's size,
// emboldened and slanted where the face lacks the style, then turned and
// placed, so that every path that draws or keeps a glyph starts here.
#include "text/glyphoutline.h"

#include "speed/seam.h"
#include "text/glyphraster.h"
#include "text/verticalforms.h"

#include FT_OUTLINE_H
#include FT_SIZES_H

#include <algorithm>
#include <cmath>

namespace standin {
namespace {

// GDI's synthetic italic slants by a quarter: x += y / 4.
constexpr FT_Fixed kObliqueShear = 0x04000;

// The glyph slot's outline, hinted at the font's em as GDI hints it; the
// next load replaces it, so it may be changed in place.
FT_Outline *HintedOutline(Font &font, WORD glyph, FT_Int32 flags) {
  FT_Outline *kept = nullptr;
  if (SpeedOutline(font, glyph, flags, kept)) return kept;
  if (glyph >= font.face->num_glyphs || FT_Activate_Size(font.size) || FT_Load_Glyph(font.face, glyph, flags))
    return nullptr;
  return font.face->glyph->format == FT_GLYPH_FORMAT_OUTLINE ? &font.face->glyph->outline : nullptr;
}

// The band of a loaded outline's own frame that its text cell spans: the
// rows from the descent to the ascent, or for a vertical font, whose glyph
// is turned in its cell after the cell has held it, the columns they turn to.
struct CellBand {
  bool columns = false;
  FT_Pos from = 0, to = 0;
  FT_Vector shift{0, 0};  // a vertical font's glyph: how far it moved into its cell
};

// GDI synthesises a style the face lacks: bold by widening the outline as
// much upward as sideways, italic by slanting it; then a vertical font's
// glyph is turned into its cell.
FT_Outline *LoadOutline(Font &font, WORD glyph, CellBand &band) {
  const FT_Int32 flags = GlyphLoadFlags(font.aliased);
  FT_Pos top = 0;  // a vertical font's glyph: its cell top, from its metrics
  if (font.vertical) {
    if (glyph >= font.face->num_glyphs || FT_Activate_Size(font.size) || FT_Load_Glyph(font.face, glyph, flags))
      return nullptr;
    top = VerticalCellTop(font.face);
  }
  FT_Outline *outline = HintedOutline(font, glyph, flags);
  if (!outline) return nullptr;
  if (font.syntheticBold) {
    const FT_Pos strength = FT_Pos(font.ppem) * 64 / 24;  // a 24th of the em
    FT_Outline_EmboldenXY(outline, strength, strength);
    if (font.vertical) top = EmboldenedCellTop(font.face, *outline);
  }
  if (font.syntheticItalic) {
    FT_Matrix shear{0x10000, kObliqueShear, 0, 0x10000};
    FT_Outline_Transform(outline, &shear);
    // A vertical font's slanted glyph stands a quarter of the em below the
    // baseline nearer the cell's left, cut to whole pixels with the shift.
    top -= FT_Pos(font.ppem - font.ascent) * 64 / 4;
  }
  band = {false, -FT_Pos(font.descent) * 64, FT_Pos(font.ascent) * 64};
  if (font.vertical) {
    TurnForVerticalCell(*outline, top, font.ascent, font.ppem);
    band = {true, top - FT_Pos(font.ascent) * 64, top + FT_Pos(font.descent) * 64, {top, FT_Pos(font.ascent - font.ppem) * 64}};
  }
  return outline;
}

// GDI inks a glyph only within its box held to the text cell: the outline's
// own box cut to the band of its cell (the descent below the baseline to the
// ascent above it), turned as the run is and placed at the origin, in whole
// pixels (FreeType's axes). So a 1 pixel em keeps one row of ink, and a
// descender that reaches below the descent is cut.
FT_BBox HeldToCell(const FT_Outline &outline, const CellBand &band, const FT_Matrix &turn, FT_Pos x, FT_Pos y) {
  FT_BBox own;
  FT_Outline_Get_CBox(&outline, &own);
  FT_Pos &low = band.columns ? own.xMin : own.yMin, &high = band.columns ? own.xMax : own.yMax;
  low = std::max(low, band.from);
  high = std::min(high, band.to);
  if (low >= high) return FT_BBox{0, 0, 0, 0};
  double left = 1e300, bottom = 1e300, right = -1e300, top = -1e300;
  for (FT_Pos u : {own.xMin, own.xMax})
    for (FT_Pos v : {own.yMin, own.yMax}) {
      const double dx = (double(turn.xx) * u + double(turn.xy) * v) / 65536.0 + x;
      const double dy = (double(turn.yx) * u + double(turn.yy) * v) / 65536.0 + y;
      left = std::min(left, dx), right = std::max(right, dx), bottom = std::min(bottom, dy), top = std::max(top, dy);
    }
  return FT_BBox{FT_Pos(std::floor(left / 64)), FT_Pos(std::floor(bottom / 64)), FT_Pos(std::ceil(right / 64)),
                 FT_Pos(std::ceil(top / 64))};
}

// GDI moves a vertical font's glyph into its cell by the shift turned with
// the run, but cut to whole pixels up and left: the glyph stands up to a
// pixel nearer the top-left than the exact turn would put it.
FT_Vector CellShiftError(const CellBand &band, const FT_Matrix &turn) {
  FT_Vector exact = band.shift;
  FT_Vector_Transform(&exact, &turn);
  return {FT_Pos(std::floor(exact.x / 64.0)) * 64 - exact.x, FT_Pos(std::ceil(exact.y / 64.0)) * 64 - exact.y};
}

// The glyph's outline, synthesised and turned, with its origin at (x, y)
// (26.6, FreeType's axes, y upward), and in cell the whole pixels GDI lets
// it ink; it lives until the next glyph is loaded. Null when the glyph does
// not load or has no outline.
FT_Outline *PlacedOutline(Font &font, WORD glyph, const FT_Matrix &turn, FT_Pos x, FT_Pos y, FT_BBox &cell) {
  CellBand band;
  FT_Outline *outline = LoadOutline(font, glyph, band);
  if (!outline) return nullptr;
  const FT_Vector error = CellShiftError(band, turn);
  x += error.x, y += error.y;
  cell = HeldToCell(*outline, band, turn, x, y);
  FT_Matrix matrix = turn;
  FT_Outline_Transform(outline, &matrix);
  FT_Outline_Translate(outline, x, y);
  return outline;
}

// FreeType's spans from the far origin, handed on moved back.
struct MovedSink {
  FT_SpanFunc sink;
  void *user;
};

void MoveBack(int y, int count, const FT_Span *spans, void *user) {
  const auto &moved = *static_cast<const MovedSink *>(user);
  FT_Span back[32];
  for (int from = 0; from < count; from += 32) {
    const int n = std::min(32, count - from);
    for (int i = 0; i < n; ++i)
      back[i] = FT_Span{short(spans[from + i].x - kFarOrigin), spans[from + i].len, spans[from + i].coverage};
    moved.sink(int(y + kFarOrigin), n, back, moved.user);
  }
}

}  // namespace

RunPlacement PlacementOf(const Font &font, int x, int y) {
  return RunPlacement{x, y, font.escapementCosine, font.escapementSine};
}

FT_Matrix TurnOf(const RunPlacement &place) {
  return {FT_Fixed(std::lround(place.cosine * 65536.0)), FT_Fixed(std::lround(-place.sine * 65536.0)),
          FT_Fixed(std::lround(place.sine * 65536.0)), FT_Fixed(std::lround(place.cosine * 65536.0))};
}

void BaselineStart(const RunPlacement &p, int ascent, long &x, long &y) {
  // GDI adds the turned ascent to the reference point in doubles and cuts
  // the sum toward zero: a point left of or above the device origin lands a
  // pixel nearer it, and 36 * sin(30 degrees), 17.999999999999996, gives 17
  // near the origin but 18 where the sum's last bit rounds it up.
  x = long(std::trunc(double(p.x) + ascent * p.sine));
  y = long(std::trunc(double(p.y) + ascent * p.cosine));
}

void GlyphOrigin(const RunPlacement &p, double pen, int ascent, double &x, double &y) {
  long startX, startY;
  BaselineStart(p, ascent, startX, startY);
  x = double(startX) + std::trunc(pen * p.cosine);
  y = double(startY) + std::trunc(-pen * p.sine);
}

bool RasteriseGlyphFar(Font &font, WORD glyph, const FT_Matrix &turn, FT_Pos x, FT_Pos y, const FT_BBox &clip,
                       FT_SpanFunc sink, void *user, FT_BBox *placed) {
  constexpr FT_Pos far = FT_Pos(kFarOrigin) * 64;
  FT_BBox cell;
  FT_Outline *outline = PlacedOutline(font, glyph, turn, x + far, y - far, cell);
  if (!outline) return false;
  if (placed) {
    FT_Outline_Get_CBox(outline, placed);
    *placed = FT_BBox{placed->xMin - far, placed->yMin + far, placed->xMax - far, placed->yMax + far};
  }
  const FT_BBox farClip{clip.xMin + kFarOrigin, clip.yMin - kFarOrigin, std::min<FT_Pos>(clip.xMax + kFarOrigin, 0x7FFF),
                        clip.yMax - kFarOrigin};
  RasteriseGlyphOutline(*outline, font.aliased, farClip, cell, sink, user);
  return true;
}

bool RasteriseGlyph(Font &font, WORD glyph, const FT_Matrix &turn, FT_Pos x, FT_Pos y, const FT_BBox &clip,
                    FT_SpanFunc sink, void *user, FT_BBox *placed) {
  MovedSink moved{sink, user};
  return RasteriseGlyphFar(font, glyph, turn, x, y, clip, MoveBack, &moved, placed);
}

}  // namespace standin
