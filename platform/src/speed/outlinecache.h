// Hinted outlines kept by face, em and load flags. The library makes its
// font afresh at every paint and a dialog redraws at each new angle: a font
// of an em drawn before then loads no glyph, and FreeType runs neither the
// font's programs for its new size nor the glyph's own instructions.
#pragma once

#include "text/font.h"

#include FT_OUTLINE_H

namespace standin {

// Under FontLock: the glyph's outline as FreeType loads it at the font's em
// with flags, before any synthesis; it lives until the next call, and is
// null when the glyph does not load or has no outline. False when the cache
// cannot answer (no memory).
bool KeptOutline(Font &font, WORD glyph, FT_Int32 flags, FT_Outline *&outline);

}  // namespace standin
