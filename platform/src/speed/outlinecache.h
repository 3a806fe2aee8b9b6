// Hinted outlines kept by face, em and load flags. A dialog redraws at each
// new angle of one size, and the library makes its font afresh at every
// paint: a glyph drawn before at that em then loads nothing, and FreeType
// runs neither the font's programs for the size nor the glyph's own.
#pragma once

#include "text/font.h"

#include FT_OUTLINE_H

namespace standin {

// Under FontLock: the glyph's outline as FreeType loads it at the font's em
// with flags, before any synthesis, as a working copy that lives until the
// next call (null where the glyph does not load or has no outline). False
// when the cache cannot answer.
bool KeptOutline(Font &font, WORD glyph, FT_Int32 flags, FT_Outline *&outline);

}  // namespace standin
