// The switch, and each point of the seam handed to the piece that serves it.
#include "speed/seam.h"

#include "speed/budget.h"
#include "speed/maskblend.h"
#include "speed/fastfill.h"
#include "speed/outlinecache.h"
#include "speed/runcache.h"
#include "speed/glyphcache.h"
#include "speed/textcache.h"
#include "gdi/fill.h"

#include <standin.h>

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace standin {
namespace {

// -1: as the environment says.
std::atomic<int> forced{-1};

// The variable is read on the first call and the answer is kept, so a later change to the
// environment goes unnoticed. Only the exact text "1" asks for the plain road: unset, empty or
// "01" does not.
bool PlainRoadAsked() {
  static const bool asked = [] {
    const char *value = std::getenv("STANDIN_PLAIN_ROAD");
    return value && std::strcmp(value, "1") == 0;
  }();
  return asked;
}

}  // namespace

// A forced value wins over the environment: 1 turns the speed work off, and 0 turns it on even
// where STANDIN_PLAIN_ROAD is 1.
bool SpeedWorkOn() {
  const int force = forced.load(std::memory_order_relaxed);
  return force < 0 ? !PlainRoadAsked() : force == 0;
}

bool SpeedDrawRun(Font &font, const RunPlacement &place, const WORD *glyphs, UINT count, const INT *dx,
                  BlendSink &sink) {
  if (!SpeedWorkOn()) return false;
  RunMask *mask = CachedRun(font, place, glyphs, count, dx);
  // The mask was made about (0, 0); where the baseline starts does not move
  // with the reference point pixel for pixel.
  long x, y, madeX, madeY;
  // The mask moves by the difference of two baseline starts: if this call gives (103, 57) and the
  // one about the origin (3, 12), the shift is (100, 45).
  BaselineStart(place, font.ascent, x, y);
  BaselineStart(RunPlacement{0, 0, place.cosine, place.sine}, font.ascent, madeX, madeY);
  x -= madeX, y -= madeY;
  // Decided before anything reaches the sink, so that the plain road can draw the whole run
  // without blending a glyph twice.
  if (!mask || !StandsFor(*mask, x, y)) return false;
  BlendRunMask(*mask, x, y, sink);
  return true;
}

bool SpeedDrawGlyph(Font &font, WORD glyph, const FT_Matrix &turn, FT_Pos x, FT_Pos y, BlendSink &sink) {
  if (!SpeedWorkOn()) return false;
  long shiftX = 0, shiftY = 0;
  const GlyphCoverage *cached = CachedCoverage(font, glyph, turn, x, y, shiftX, shiftY);
  if (!cached) return false;
  BlendCachedCoverage(*cached, shiftX, shiftY, sink);
  return true;
}

bool SpeedOutline(Font &font, WORD glyph, FT_Int32 flags, FT_Outline *&outline) {
  return SpeedWorkOn() && KeptOutline(font, glyph, flags, outline);
}

bool SpeedGlyphIndices(FT_Face face, const char16_t *units, size_t count, WORD *out, bool markMissing) {
  return SpeedWorkOn() && RememberedGlyphs(face, units, count, out, markMissing);
}

// The glyphs must come unmarked, with 0 for a missing one, since marking is applied to the copy
// each later query gets. A text of more than 256 code units is not kept, and the one before it
// stays.
void SpeedKeepGlyphIndices(FT_Face face, const char16_t *units, size_t count, const WORD *glyphs) {
  if (SpeedWorkOn()) RememberGlyphs(face, units, count, glyphs);
}

bool SpeedAdvance(Font &font, WORD glyph, bool drawn, int &advance) {
  return SpeedWorkOn() && KeptAdvance(font, glyph, drawn, advance);
}

// The first advance kept for a glyph stays; a second one for the same table is ignored.
void SpeedKeepAdvance(Font &font, WORD glyph, bool drawn, int advance) {
  if (SpeedWorkOn()) KeepAdvance(font, glyph, drawn, advance);
}

size_t SpeedUnheldFacesKept() { return SpeedWorkOn() ? kUnheldFacesKept : 0; }

// Whether the speed work is on or not: it may have been when it kept them.
void SpeedForgetFace(FT_Face) {
  LetAllGo();
  // This raises the count of closed faces, so every thread's last text fails its comparison
  // without its storage being touched.
  ForgetFaceTexts();
}

bool SpeedFillSolid(Bitmap &bitmap, const Area &clipped, uint32_t pixel) {
  if (!SpeedWorkOn()) return false;
  FillRowsWide(bitmap, clipped, pixel);
  return true;
}

bool SpeedFillPattern(const DrawTarget &target, const Area &clipped, const Brush &brush, const Conversion &convert) {
  return SpeedWorkOn() && FillWithPatternRows(target, clipped, brush, convert);
}

bool SpeedCopyKeptPattern(Bitmap &to, const Area &d, Bitmap &from, int64_t dx, int64_t dy) {
  return SpeedWorkOn() && CopyKeptPattern(to, d, from, dx, dy);
}

void SpeedForgetPixels(const void *block) { ForgetPattern(block); }

}  // namespace standin

// There is no way back to -1: after the first call the environment no longer counts.
void WINAPI StandInSetPlainRoad(BOOL on) { standin::forced.store(on ? 1 : 0, std::memory_order_relaxed); }
