// Logical fonts: CreateFontIndirectW realises the face at once (mapper,
// FreeType face, scale and GDI's metrics), so that every later call only
// reads the Font. GDI's sizes: a negative height is the em, a positive one
// the cell (Windows ascent plus descent).
#include "text/font.h"

#include "text/facenames.h"
#include "text/fontmapper.h"
#include "text/glyphraster.h"
#include "text/verticalforms.h"
#include "kernel/kernel.h"
#include "speed/seam.h"

#include FT_TRUETYPE_TABLES_H
#include FT_SIZES_H

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace standin {
namespace {

constexpr int kStockCellHeight = 16;

long RoundScaled(long units, int ppem, int unitsPerEm) {
  return std::lround(double(units) * ppem / unitsPerEm);
}

struct VerticalUnits {
  long ascent, descent, lineGap;
};

// GDI measures TrueType cells by the OS/2 Windows ascent and descent.
VerticalUnits FaceVerticalUnits(FT_Face face) {
  auto *os2 = static_cast<TT_OS2 *>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  auto *hhea = static_cast<TT_HoriHeader *>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA));
  VerticalUnits units{face->ascender, -face->descender, 0};
  if (os2 && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
    units.ascent = os2->usWinAscent;
    units.descent = os2->usWinDescent;
  }
  if (hhea) {
    long hheaSpan = hhea->Ascender - hhea->Descender;
    units.lineGap = std::max(0L, hhea->Line_Gap - ((units.ascent + units.descent) - hheaSpan));
  }
  if (units.ascent + units.descent <= 0) units = {face->units_per_EM, 0, 0};
  return units;
}

bool Covers(const std::vector<BYTE> &covered, BYTE set) {
  return std::find(covered.begin(), covered.end(), set) != covered.end();
}

BYTE ChooseCharset(BYTE requested, const std::vector<BYTE> &covered) {
  if (requested != DEFAULT_CHARSET && Covers(covered, requested)) return requested;
  if (requested == DEFAULT_CHARSET) {
    BYTE ui = static_cast<BYTE>(UiLanguageCharset());
    if (Covers(covered, ui)) return ui;
  }
  return covered.empty() ? ANSI_CHARSET : covered.front();
}

// The cosine and sine of an escapement, worked out as GDI does: the tenths
// of a degree times pi / 1800 in one step, with no reduction of the range.
// Where a glyph goes is rounded from them, so their last bit shows: GDI's
// sine of 210 degrees is a little less than a half, as this one is (the same
// angle as 210 * pi / 180 is a little more), and 360 degrees is a turn, if
// by a sine of -2.4e-16, not upright text.
void TurnOfEscapement(LONG escapement, double &cosine, double &sine) {
  const double radians = double(escapement) * 3.141592653589793 / 1800.0;
  cosine = std::cos(radians);
  sine = std::sin(radians);
}

// Scales the font and fills its GDI metrics; false when the em is out of range.
bool ScaleFont(Font &font, long height) {
  FT_Face face = font.face;
  VerticalUnits units = FaceVerticalUnits(face);
  int upem = face->units_per_EM ? face->units_per_EM : 2048;
  double em = height < 0 ? double(-height) : double(height) * upem / double(units.ascent + units.descent);
  long ppem = std::max(1L, std::lround(em));
  if (ppem > kMaxFontPixels) return false;
  font.ppem = int(ppem);
  if (FT_New_Size(face, &font.size) || FT_Activate_Size(font.size) || FT_Set_Pixel_Sizes(face, 0, font.ppem))
    return false;
  font.ascent = int(RoundScaled(units.ascent, font.ppem, upem));
  font.descent = int(RoundScaled(units.descent, font.ppem, upem));
  font.externalLeading = int(RoundScaled(units.lineGap, font.ppem, upem));
  auto *os2 = static_cast<TT_OS2 *>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  font.avgCharWidth = int(RoundScaled(os2 && os2->version != 0xFFFF ? os2->xAvgCharWidth : upem / 2, font.ppem, upem));
  font.maxCharWidth = int(RoundScaled(face->bbox.xMax - face->bbox.xMin, font.ppem, upem));
  return true;
}

// GDI's pitch: fixed where the face's post table says so or its PANOSE
// proportion is monospaced, as the IPA Gothic and Mincho faces have it.
bool FixedPitchFace(FT_Face face) {
  auto *os2 = static_cast<TT_OS2 *>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  constexpr FT_Byte kPanoseMonospaced = 9;
  return FT_IS_FIXED_WIDTH(face) || (os2 && os2->version != 0xFFFF && os2->panose[3] == kPanoseMonospaced);
}

// Under FontLock: the realised font, or null when no face takes the request.
std::unique_ptr<Font> RealiseFont(const LOGFONTW &lf, long height) {
  auto font = std::make_unique<Font>();
  font->logfont = lf;
  TurnOfEscapement(lf.lfEscapement, font->escapementCosine, font->escapementSine);
  bool bold = lf.lfWeight >= 600;
  bool italic = lf.lfItalic != 0;
  std::u16string requested = FaceNameOf(lf);
  FaceMatch match;
  if (!MatchFace(requested, bold, italic, lf.lfCharSet, match)) return nullptr;
  font->face = HoldFace(match.file, match.index);
  if (!font->face) return nullptr;
  std::vector<BYTE> charsets = FaceCharsets(font->face);
  // GDI gives a character set that the named face lacks to the set's
  // default face, where that one has it.
  if (lf.lfCharSet != DEFAULT_CHARSET && !Covers(charsets, lf.lfCharSet)) {
    FaceMatch fallback;
    FT_Face other = MatchFace(u"", bold, italic, lf.lfCharSet, fallback) ? HoldFace(fallback.file, fallback.index) : nullptr;
    std::vector<BYTE> otherCharsets = other ? FaceCharsets(other) : std::vector<BYTE>();
    if (Covers(otherCharsets, lf.lfCharSet)) {
      match = fallback;
      std::swap(font->face, other);
      charsets = std::move(otherCharsets);
    }
    ReleaseFace(other);
  }
  if (!ScaleFont(*font, height)) return nullptr;
  // The face's own style, not fontconfig's answer: fontconfig reports a
  // regular face as bold when it means to embolden it itself.
  font->syntheticBold = bold && !(font->face->style_flags & FT_STYLE_FLAG_BOLD);
  font->syntheticItalic = italic && !(font->face->style_flags & FT_STYLE_FLAG_ITALIC);
  // A Windows face that the table stands in for keeps its Windows name, as
  // it does where the face is installed under that name.
  font->faceName = match.substituted ? requested : (match.vertical ? u"@" : u"") + match.family;
  font->vertical = match.vertical;
  // GDI follows the gasp table only for a style the face has itself: a
  // synthetic bold or slant is smoothed at every em.
  font->aliased = GaspAliased(font->face, font->ppem) && !font->syntheticBold && !font->syntheticItalic;
  font->fixedPitch = FixedPitchFace(font->face);
  font->charset = ChooseCharset(lf.lfCharSet, charsets);
  return font;
}

}  // namespace

// GetObjectW of a font answers the description it was made from.
int Font::Describe(int size, void *out) const {
  if (!out) return int(sizeof logfont);
  if (size <= 0) return 0;
  const int copied = std::min(size, int(sizeof logfont));
  std::memcpy(out, &logfont, size_t(copied));
  return copied;
}

Font::~Font() {
  if (!face) return;
  std::lock_guard<std::recursive_mutex> hold(FontLock());
  if (size) FT_Done_Size(size);
  ReleaseFace(face);
}

// Stock objects need no hold, so the rare fallback may take the lock again.
Font *SelectedFont(const DcObjects &found) {
  return found.font ? static_cast<Font *>(found.font) : Lookup<Font>(StockFont(), ObjectKind::Font);
}

namespace {

// GDI's rule for a fixed-pitch face: a glyph wider than the average width
// advances by two averages (the full-width glyphs of a monospaced CJK face,
// a pixel more than their own width at odd ems), and at an em of 1 every
// glyph advances 2 pixels.
int FixedPitchAdvance(const Font &font, int advance) {
  if (!font.fixedPitch) return advance;
  if (font.ppem == 1) return 2;
  return advance > font.avgCharWidth ? 2 * font.avgCharWidth : advance;
}

// The loaded glyph's hinted advance in whole pixels: a vertical font's
// glyphs advance by their vertical metrics, as GDI stacks them.
int OwnAdvance(const Font &font) {
  const FT_Pos advance = font.vertical ? VerticalAdvance(font.face) : font.face->glyph->advance.x;
  return int((advance + 32) >> 6);
}

// The hinted advance rounded to whole pixels, held to the face's pitch;
// synthetic bold widens each glyph by a pixel, as GDI's emboldening does.
int Advance(Font &font, WORD glyph, bool drawn) {
  int advance = 0;
  if (SpeedAdvance(font, glyph, drawn, advance)) return advance;
  if (glyph < font.face->num_glyphs && FT_Activate_Size(font.size) == 0 &&
      FT_Load_Glyph(font.face, glyph, GlyphLoadFlags(drawn)) == 0)
    advance = FixedPitchAdvance(font, OwnAdvance(font)) + (font.syntheticBold ? 1 : 0);
  SpeedKeepAdvance(font, glyph, drawn, advance);
  return advance;
}

}  // namespace

// GDI measures by the advances of the smooth hinting, which keeps the
// outline's own (rounded) widths.
int GlyphAdvance(Font &font, WORD glyph) { return Advance(font, glyph, false); }

int DrawnAdvance(Font &font, WORD glyph) {
  // A turned run, even by a quarter turn, goes by the measuring advances.
  const bool upright = font.escapementSine == 0.0 && font.escapementCosine > 0.0;
  if (!font.aliased || !upright) return GlyphAdvance(font, glyph);
  return Advance(font, glyph, true);
}

BYTE FontCharset(const Font &font) {
  return font.followsUiLanguage ? static_cast<BYTE>(UiLanguageCharset()) : font.charset;
}

HFONT StockFont() {
  static HFONT stock = [] {
    LOGFONTW lf{};
    lf.lfHeight = kStockCellHeight;
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = ANSI_CHARSET;
    std::unique_ptr<Font> font;
    {
      std::lock_guard<std::recursive_mutex> hold(FontLock());
      font = RealiseFont(lf, lf.lfHeight);
    }
    if (!font) return HFONT(nullptr);
    font->followsUiLanguage = true;
    return static_cast<HFONT>(RegisterStockObject(std::move(font)));
  }();
  return stock;
}

}  // namespace standin

using namespace standin;

HFONT WINAPI CreateFontIndirectW(const LOGFONTW *lplf) {
  if (!lplf) return nullptr;
  long height = lplf->lfHeight;  // LONG_MIN must not overflow when negated
  if (height < -kMaxFontPixels || height > kMaxFontPixels) return nullptr;
  std::unique_ptr<Font> font;
  {
    std::lock_guard<std::recursive_mutex> hold(FontLock());
    font = RealiseFont(*lplf, height ? height : kStockCellHeight);
  }
  if (!font) return nullptr;
  return static_cast<HFONT>(RegisterObject(std::move(font)));
}
