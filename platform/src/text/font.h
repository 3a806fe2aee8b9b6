// The stand-in's font object and the FreeType state behind it. A Font is a
// logical font realised at creation: its face resolved through the font
// mapper, held while the font lives and scaled to the requested height. All
// FreeType work runs under one lock; faces are shared, sizes are per font.
#pragma once

#include "gdi/gdi_object.h"
#include "text/freetype.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace standin {

// GDI refuses nothing here, but FreeType keeps pixel sizes in 16 bits and
// outline work grows with the em: beyond this em height a font is not made.
constexpr long kMaxFontPixels = 32767;

using AdvanceTable = std::unordered_map<WORD, int>;

struct Font : GdiObject {
  Font() : GdiObject(ObjectKind::Font) {}
  ~Font() override;

  LOGFONTW logfont{};
  std::u16string faceName;  // what GetTextFaceW answers
  FT_Face face = nullptr;   // held from the font mapper
  FT_Size size = nullptr;   // this font's scale of the face
  int ppem = 0;             // em height in pixels
  int ascent = 0;
  int descent = 0;
  int externalLeading = 0;
  int avgCharWidth = 0;
  int maxCharWidth = 0;
  double escapementCosine = 1.0;  // of lfEscapement, worked out once
  double escapementSine = 0.0;
  bool syntheticBold = false;
  bool syntheticItalic = false;
  bool aliased = false;  // the face's gasp table asks for no smoothing at this em
  bool fixedPitch = false;  // the face calls itself monospaced
  bool vertical = false;    // named with "@": each glyph turned for vertical writing
  bool followsUiLanguage = false;  // the stock font: its charset is the UI's
  BYTE charset = ANSI_CHARSET;
  // The speed work's advances of this face, em and weight, measured and
  // drawn (speed/textcache.h); null on the plain road.
  std::shared_ptr<AdvanceTable> keptAdvances[2];

  int height() const { return ascent + descent; }
  int Describe(int size, void *out) const override;
};

// The font found with a DC (LookupDcWith's kUseFont), or the stock font
// where the DC's handle names none.
Font *SelectedFont(const DcObjects &found);

// Under FontLock: activates the font's size and answers a glyph's advance in
// whole pixels (GDI's rounding of the scaled advance), cached per face, em
// and weight.
int GlyphAdvance(Font &font, WORD glyph);
// The same for the pen of ExtTextOutW: an aliased font draws upright text
// by its aliased hinting's advances, which may differ.
int DrawnAdvance(Font &font, WORD glyph);
BYTE FontCharset(const Font &font);

// A TrueType cell as GDI reports it, for a DC's font and an enumerated face
// alike: its ascent and descent at an em, and what GDI answers of every
// TrueType font (aspect, character range, default and break characters).
template <class Metrics>
void SetCellMetrics(Metrics &tm, LONG ascent, LONG descent, LONG em) {
  tm.tmAscent = ascent;
  tm.tmDescent = descent;
  tm.tmHeight = ascent + descent;
  tm.tmInternalLeading = tm.tmHeight > em ? tm.tmHeight - em : 0;
  tm.tmDigitizedAspectX = tm.tmDigitizedAspectY = 96;
  tm.tmFirstChar = 0x20;
  tm.tmLastChar = 0xFFFC;
  tm.tmDefaultChar = tm.tmBreakChar = 0x20;
}

}  // namespace standin
