// What the text calls ask again and again, kept: the last text each thread
// converted to glyphs (a pattern asks for one text many times over, and the
// answer then takes no lock), and each face's advances by em and weight.
#pragma once

#include "text/font.h"

namespace standin {

// Without the lock: false when this thread's last text or face is another.
bool RememberedGlyphs(FT_Face face, const char16_t *units, size_t count, WORD *out, bool markMissing);
// glyphs unmarked (0 where the face lacks the character).
void RememberGlyphs(FT_Face face, const char16_t *units, size_t count, const WORD *glyphs);

// Under FontLock.
bool KeptAdvance(Font &font, WORD glyph, bool drawn, int &advance);
void KeepAdvance(Font &font, WORD glyph, bool drawn, int advance);

// Under FontLock, before a face closes: whatever is known by its address is
// forgotten, in every thread, for a new face may take the address.
void ForgetFaceTexts();

}  // namespace standin
