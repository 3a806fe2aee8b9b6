// Glyph outlines for the glyph road: FreeType's outline of the font's size,
// emboldened and slanted where the face lacks the style, then turned and
// placed, so that every path that draws or keeps a glyph starts here.
#include "text/glyphoutline.h"

#include "text/glyphraster.h"

#include FT_OUTLINE_H
#include FT_SIZES_H

#include <algorithm>
#include <cmath>

namespace standin {
namespace {

// Italic is synthesised the way FreeType slants: x += 0.2126 y.
constexpr FT_Fixed kObliqueShear = 0x0366A;

// The glyph slot's outline, hinted at the font's em as GDI hints it; the
// next load replaces it, so it may be changed in place.
FT_Outline *HintedOutline(Font &font, WORD glyph, FT_Int32 flags) {
  if (glyph >= font.face->num_glyphs || FT_Activate_Size(font.size) || FT_Load_Glyph(font.face, glyph, flags))
    return nullptr;
  return font.face->glyph->format == FT_GLYPH_FORMAT_OUTLINE ? &font.face->glyph->outline : nullptr;
}

// GDI synthesises a style the face lacks: bold by widening the outline,
// italic by slanting it.
FT_Outline *LoadOutline(Font &font, WORD glyph) {
  FT_Outline *outline = HintedOutline(font, glyph, GlyphLoadFlags(font.aliased));
  if (!outline) return nullptr;
  if (font.syntheticBold) {
    FT_Pos strength = std::max<FT_Pos>(48, FT_Pos(font.ppem) * 64 / 24);
    FT_Outline_EmboldenXY(outline, strength, strength / 2);
  }
  if (font.syntheticItalic) {
    FT_Matrix shear{0x10000, kObliqueShear, 0, 0x10000};
    FT_Outline_Transform(outline, &shear);
  }
  return outline;
}

}  // namespace

RunPlacement PlacementOf(const Font &font, int x, int y) {
  RunPlacement place;
  place.x = x;
  place.y = y;
  place.cosine = font.escapementCosine;
  place.sine = font.escapementSine;
  return place;
}

FT_Matrix TurnOf(const RunPlacement &place) {
  return {FT_Fixed(std::lround(place.cosine * 65536.0)), FT_Fixed(std::lround(-place.sine * 65536.0)),
          FT_Fixed(std::lround(place.sine * 65536.0)), FT_Fixed(std::lround(place.cosine * 65536.0))};
}

void GlyphOrigin(const RunPlacement &p, double pen, int ascent, double &x, double &y) {
  auto down = [](double v) { return std::floor(std::round(v * 64.0) / 64.0); };  // from 26.6
  x = p.x + down(ascent * p.sine) + std::trunc(pen * p.cosine);
  y = p.y + down(ascent * p.cosine) + std::trunc(-pen * p.sine);
}

FT_Outline *PlacedOutline(Font &font, WORD glyph, const FT_Matrix &turn, FT_Pos x, FT_Pos y) {
  FT_Outline *outline = LoadOutline(font, glyph);
  if (!outline) return nullptr;
  FT_Matrix matrix = turn;
  FT_Outline_Transform(outline, &matrix);
  FT_Outline_Translate(outline, x, y);
  return outline;
}

namespace {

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
    for (int i = 0; i < n; ++i) back[i] = FT_Span{short(spans[from + i].x - kFarOrigin), spans[from + i].len, spans[from + i].coverage};
    moved.sink(int(y + kFarOrigin), n, back, moved.user);
  }
}

}  // namespace

bool RasteriseGlyph(Font &font, WORD glyph, const FT_Matrix &turn, FT_Pos x, FT_Pos y, const FT_BBox &clip,
                    FT_SpanFunc sink, void *user, FT_BBox *placed) {
  constexpr FT_Pos far = FT_Pos(kFarOrigin) * 64;
  FT_Outline *outline = PlacedOutline(font, glyph, turn, x + far, y - far);
  if (!outline) return false;
  if (placed) {
    FT_Outline_Get_CBox(outline, placed);
    *placed = FT_BBox{placed->xMin - far, placed->yMin + far, placed->xMax - far, placed->yMax + far};
  }
  MovedSink moved{sink, user};
  const FT_BBox farClip{clip.xMin + kFarOrigin, clip.yMin - kFarOrigin, std::min<FT_Pos>(clip.xMax + kFarOrigin, 0x7FFF),
                        clip.yMax - kFarOrigin};
  RasteriseOutline(*outline, font.aliased, farClip, MoveBack, &moved);
  return true;
}

}  // namespace standin
