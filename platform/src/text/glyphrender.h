// Drawing text: a run of glyphs, turned by the font's escapement about the
// reference point, blended as grayscale coverage straight into a bitmap.
// Memory and work are bounded by the clip, not by the font size.
#pragma once

#include "text/glyphoutline.h"

namespace standin {

// Under FontLock. Advances come from the font unless dx is given.
void RenderGlyphRun(Font &font, Bitmap &bitmap, const RECT &bounds, const RunPlacement &place,
                    const WORD *glyphs, UINT count, const INT *dx, uint32_t pixel);

// The text cell (width by height from the reference point), turned as the
// run is, filled solid: the background of OPAQUE mode.
void FillTurnedBox(Bitmap &bitmap, const RECT &bounds, const RunPlacement &place, long width, long height,
                   uint32_t pixel);

}  // namespace standin
