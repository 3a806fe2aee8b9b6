// The one door from the plain road into the speed work. The plain road asks
// at these points; each answers false (or null) when the speed work is off
// or does not take the case, and the plain road then does the work itself.
// Whatever a point does, the pixels and answers are the plain road's.
#pragma once

#include "text/glyphoutline.h"
#include "text/glyphsink.h"

namespace standin {

struct Area;
struct Conversion;

// Off where STANDIN_PLAIN_ROAD=1 (read once per process) or a test asked.
bool SpeedWorkOn();

// Text: a whole run from a kept mask, one glyph from kept coverage, a
// glyph's hinted outline (under FontLock, valid to the next call), a text's
// glyph indices (without the lock) and keeping them.
bool SpeedDrawRun(Font &font, const RunPlacement &place, const WORD *glyphs, UINT count, const INT *dx,
                  BlendSink &sink);
bool SpeedDrawGlyph(Font &font, WORD glyph, const FT_Matrix &turn, FT_Pos x, FT_Pos y, BlendSink &sink);
bool SpeedOutline(Font &font, WORD glyph, FT_Int32 flags, FT_Outline *&outline);
bool SpeedGlyphIndices(FT_Face face, const char16_t *units, size_t count, WORD *out, bool markMissing);
void SpeedKeepGlyphIndices(FT_Face face, const char16_t *units, size_t count, const WORD *glyphs);

// A glyph's advance as measured before (drawn: the pen's, see DrawnAdvance).
bool SpeedAdvance(Font &font, WORD glyph, bool drawn, int &advance);
void SpeedKeepAdvance(Font &font, WORD glyph, bool drawn, int advance);

// Faces no font holds that the speed work keeps open (none when it is
// off), and its word before one closes: what it knows by the face's
// address goes.
size_t SpeedUnheldFacesKept();
void SpeedForgetFace(FT_Face face);

// Fills of an area already clipped to the target: a solid one by the C
// library's vector loop, a pattern by whole rows made once.
bool SpeedFillSolid(Bitmap &bitmap, const Area &clipped, uint32_t pixel);
bool SpeedFillPattern(const DrawTarget &target, const Area &clipped, const Brush &brush, const Conversion &convert);

// A copy of whole bitmaps of one format from one whose pattern fill is kept,
// written straight into the destination; and any pixel block freed, so
// that nothing kept for it outlives it (whether the speed work is on or not).
bool SpeedCopyKeptPattern(Bitmap &to, const Area &d, Bitmap &from, int64_t dx, int64_t dy);
void SpeedForgetPixels(const void *block);

// A large pixel block (gdi_object.h) of this size freed before, or null; a
// block freed now kept for that, false where it is not.
void *SpeedReusePixels(size_t bytes);
bool SpeedKeepPixels(void *block, size_t bytes);

}  // namespace standin
