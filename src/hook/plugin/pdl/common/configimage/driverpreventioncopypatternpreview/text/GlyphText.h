// The only way the renderer measures and draws text: as glyph indices of the
// selected font, one glyph per UTF-16 code unit, no shaping, no fallback.
#pragma once

#include "settings/SettingsMap.h"

// The unturned extent of the text in the selected font; (0, 0) for an empty
// text or one that converts to no glyphs.
SIZE MeasureGlyphText(HDC dc, const WideString &text);

// Draws the text with its reference point at (x, y), in the selected font,
// text colour and background mode; false when nothing was drawn.
bool DrawGlyphText(HDC dc, int x, int y, const WideString &text);
