// Hinted outlines kept by face, em and load flags. The library makes its
// font afresh at every paint and a dialog redraws at each new angle: a font
// of an em drawn before then loads no glyph, and FreeType runs neither the
// font's programs for its new size nor the glyph's own instructions.
#pragma once

#include "text/font.h"

namespace standin {

// Under FontLock: the glyph's outline as FreeType loads it at the font's em
// with flags, before any synthesis; it lives until the next call. Null when
// the glyph does not load or has no outline.
FT_Outline *HintedOutline(Font &font, WORD glyph, FT_Int32 flags);

}  // namespace standin
