// Text on a DC: glyph indices, extents and metrics of the selected font, and
// ExtTextOutW. Each UTF-16 code unit is one glyph of that font; a character
// it lacks is its default glyph, never one from another font.
#include "text/codeunitmap.h"
#include "gdi/fill.h"
#include "text/font.h"
#include "text/glyphrender.h"
#include "text/verticalforms.h"

#include <algorithm>
#include <climits>
#include <iterator>
#include <limits>
#include <numeric>
#include <vector>

namespace standin {

// The test record and the fixed extent of textlog.cpp.
void RecordTextCall(int x, int y, UINT options, LONG escapement, const WCHAR *units, UINT count);
bool FixedTextExtent(SIZE &size);

namespace {

// LONG is 32 bits, as on Windows, whatever the C library's long is.
constexpr long long kLongMax = std::numeric_limits<LONG>::max();

// Under FontLock. False when the sum does not fit GDI's 32-bit extent.
bool RunWidth(Font &font, const WORD *glyphs, size_t count, LONG &width) {
  long long sum = 0;
  for (size_t i = 0; i < count; ++i) {
    sum += GlyphAdvance(font, glyphs[i]);
    if (sum > kLongMax) return false;
  }
  width = LONG(sum);
  return true;
}

// The font's glyphs for code units: the face's map, then, for a vertical
// font, the face's vertical forms.
void GlyphsOfFont(Font &font, const char16_t *units, size_t count, WORD *out, bool markMissing) {
  GlyphsOfCodeUnits(font.face, units, count, out, markMissing);
  if (!font.vertical) return;
  std::lock_guard<std::recursive_mutex> hold(FontLock());
  UseVerticalForms(font.face, out, count);
}

}  // namespace
}  // namespace standin

using namespace standin;

DWORD WINAPI GetGlyphIndicesW(HDC hdc, LPCWSTR lpstr, int c, LPWORD pgi, DWORD fl) {
  const DcObjects found = LookupDcWith(hdc, kUseFont);
  if (!found.dc || c < 0 || (c > 0 && (!lpstr || !pgi))) return GDI_ERROR;
  Font *font = SelectedFont(found);  // GlyphsOfFont takes the font lock where it must
  if (!font) return GDI_ERROR;
  GlyphsOfFont(*font, lpstr, size_t(c), pgi, (fl & GGI_MARK_NONEXISTING_GLYPHS) != 0);
  return DWORD(c);
}

BOOL WINAPI GetTextExtentPointI(HDC hdc, LPWORD pgiIn, int cgi, LPSIZE psize) {
  const DcObjects found = LookupDcWith(hdc, kUseFont);
  if (!found.dc || !psize || cgi < 0 || (cgi > 0 && !pgiIn)) return FALSE;
  std::lock_guard<std::recursive_mutex> hold(FontLock());
  Font *font = SelectedFont(found);
  if (!font) return FALSE;
  if (FixedTextExtent(*psize)) return TRUE;
  if (cgi == 0) {
    *psize = SIZE{0, 0};  // as GDI answers an empty run
    return TRUE;
  }
  LONG width = 0;
  if (!RunWidth(*font, pgiIn, size_t(cgi), width)) return FALSE;
  *psize = SIZE{width, font->height()};
  return TRUE;
}

BOOL WINAPI ExtTextOutW(HDC hdc, int x, int y, UINT options, const RECT *lprect, LPCWSTR lpString, UINT c,
                        const INT *lpDx) {
  const DcObjects found = LookupDcWith(hdc, kUseBitmap | kUseFont);
  if (!found.dc || (c > 0 && !lpString) || c > INT_MAX) return FALSE;
  DeviceContext *dc = found.dc;
  DrawTarget target = TargetOf(*dc, found.bitmap);
  // Held by the look-up, and all of it but its kept advances fixed when made.
  Font *font = SelectedFont(found);
  if (!font) return FALSE;
  RecordTextCall(x, y, options, font->logfont.lfEscapement, lpString, c);
  // A pattern's text is short: its glyphs fit on the stack.
  WORD onStack[256];
  std::vector<WORD> onHeap;
  const WORD *glyphs = reinterpret_cast<const WORD *>(lpString);
  if (!(options & ETO_GLYPH_INDEX)) {
    WORD *converted = onStack;
    if (c > std::size(onStack)) {
      onHeap.resize(c);
      converted = onHeap.data();
    }
    GlyphsOfFont(*font, lpString, c, converted, false);
    glyphs = converted;
  }
  if (target.empty()) return TRUE;
  if (lprect && (options & ETO_OPAQUE))
    FillSolid(target, Area{lprect->left, lprect->top, lprect->right, lprect->bottom},
              StoredPixel(*target.bitmap, PixelOf(dc->bkColor)));
  RECT bounds = target.bounds;
  if (lprect && (options & ETO_CLIPPED) && !IntersectBounds(bounds, *lprect)) return TRUE;
  RunPlacement place = PlacementOf(*font, x, y);
  // Advances, FreeType and the speed work's kept runs and glyphs from here.
  std::lock_guard<std::recursive_mutex> hold(FontLock());
  if (dc->bkMode == OPAQUE && c > 0) {
    LONG width = 0;
    if (lpDx) {
      width = LONG(std::clamp<long long>(std::accumulate(lpDx, lpDx + c, 0LL), 0, kLongMax));
    } else if (!RunWidth(*font, glyphs, c, width)) {
      width = LONG(kLongMax);
    }
    FillTurnedBox(*target.bitmap, bounds, place, width, font->height(), PixelOf(dc->bkColor));
  }
  RenderGlyphRun(*font, *target.bitmap, bounds, place, glyphs, c, lpDx, PixelOf(dc->textColor));
  return TRUE;
}

// These read only what a font fixed when it was made, and take no FontLock.
BOOL WINAPI GetTextMetricsW(HDC hdc, LPTEXTMETRICW lptm) {
  const DcObjects found = LookupDcWith(hdc, kUseFont);
  if (!found.dc || !lptm) return FALSE;
  Font *font = SelectedFont(found);
  if (!font) return FALSE;
  TEXTMETRICW tm{};
  SetCellMetrics(tm, font->ascent, font->descent, font->ppem);
  tm.tmExternalLeading = font->externalLeading;
  tm.tmAveCharWidth = font->avgCharWidth;
  tm.tmMaxCharWidth = font->maxCharWidth;
  tm.tmWeight = font->logfont.lfWeight ? font->logfont.lfWeight : FW_NORMAL;
  tm.tmItalic = font->logfont.lfItalic ? 1 : 0;
  // Variable pitch, outline, TrueType; the family is not known from the face.
  tm.tmPitchAndFamily = (font->fixedPitch ? 0 : 1) | 2 | 4;
  tm.tmCharSet = FontCharset(*font);
  *lptm = tm;
  return TRUE;
}

int WINAPI GetTextFaceW(HDC hdc, int c, LPWSTR lpName) {
  const DcObjects found = LookupDcWith(hdc, kUseFont);
  if (!found.dc) return 0;
  Font *font = SelectedFont(found);
  if (!font) return 0;
  const std::u16string &name = font->faceName;
  if (!lpName) return int(name.size() + 1);
  if (c <= 0) return 0;
  size_t copied = std::min(name.size(), size_t(c - 1));
  std::copy_n(name.data(), copied, lpName);
  lpName[copied] = 0;
  return int(copied + 1);
}

int WINAPI GetTextCharset(HDC hdc) {
  const DcObjects found = LookupDcWith(hdc, kUseFont);
  if (!found.dc) return DEFAULT_CHARSET;
  Font *font = SelectedFont(found);
  return font ? FontCharset(*font) : DEFAULT_CHARSET;
}
