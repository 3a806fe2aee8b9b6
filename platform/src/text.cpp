// Text on a DC: glyph indices, extents and metrics of the selected font, and
// ExtTextOutW. Each UTF-16 code unit is one glyph of that font; a character
// it lacks is its default glyph, never one from another font.
#include "fill.h"
#include "font.h"
#include "glyphrender.h"

#include <algorithm>
#include <array>
#include <climits>
#include <limits>
#include <memory>
#include <new>
#include <unordered_map>
#include <vector>

namespace standin {

// The test record and the fixed extent of textlog.cpp.
void RecordTextCall(int x, int y, UINT options, LONG escapement, const WCHAR *units, UINT count);
bool FixedTextExtent(SIZE &size);

namespace {

constexpr WORD kMissingGlyph = 0xFFFF;
// LONG is 32 bits, as on Windows, whatever the C library's long is.
constexpr long long kLongMax = std::numeric_limits<LONG>::max();

bool IsSymbolFace(FT_Face face) { return face->charmap && face->charmap->encoding == FT_ENCODING_MS_SYMBOL; }

// Under FontLock: the face's glyph for a code unit, 0 where it has none.
WORD LookUpGlyph(FT_Face face, char16_t unit) {
  FT_UInt glyph = FT_Get_Char_Index(face, unit);
  if (!glyph && IsSymbolFace(face) && unit < 0x100) glyph = FT_Get_Char_Index(face, 0xF000 | unit);
  return glyph > 0xFFFF ? 0 : WORD(glyph);
}

// A face's character map as far as it has been asked, in pages of 256 code
// units, kept for the process as the faces are: at most 256 KB per face.
class CodeUnitMap {
public:
  WORD Glyph(FT_Face face, char16_t unit) {
    auto &page = pages_[unit >> 8];
    if (!page) {
      page.reset(new (std::nothrow) std::array<int32_t, 256>);
      if (!page) return LookUpGlyph(face, unit);  // no memory: asked afresh
      page->fill(-1);
    }
    int32_t &glyph = (*page)[unit & 0xFF];
    if (glyph < 0) glyph = LookUpGlyph(face, unit);
    return WORD(glyph);
  }

  // A whole text, mostly from one page: each stretch of one page is
  // converted with that page in hand.
  void Glyphs(FT_Face face, const char16_t *units, size_t count, WORD *out, bool markMissing) {
    const WORD missing = markMissing ? kMissingGlyph : 0;
    for (size_t i = 0; i < count;) {
      const unsigned pageNumber = units[i] >> 8;
      const std::array<int32_t, 256> *page = pages_[pageNumber].get();
      if (!page) {  // the first look-up makes the page
        const WORD glyph = Glyph(face, units[i]);
        out[i++] = glyph ? glyph : missing;
        continue;
      }
      for (; i < count && unsigned(units[i] >> 8) == pageNumber; ++i) {
        int32_t glyph = (*page)[units[i] & 0xFF];
        if (glyph < 0) glyph = Glyph(face, units[i]);
        out[i] = glyph ? WORD(glyph) : missing;
      }
    }
  }

private:
  std::array<std::unique_ptr<std::array<int32_t, 256>>, 256> pages_;
};

// Under FontLock; null when there is no memory for a face's map.
CodeUnitMap *CodeUnitMapOf(FT_Face face) {
  static auto *maps = new std::unordered_map<FT_Face, CodeUnitMap>;
  static FT_Face lastFace = nullptr;  // one face is asked many times over
  static CodeUnitMap *last = nullptr;
  if (face == lastFace && last) return last;
  try {
    last = &(*maps)[face];
    lastFace = face;
    return last;
  } catch (const std::bad_alloc &) {
    return nullptr;
  }
}

void GlyphsOfCodeUnits(FT_Face face, const char16_t *units, size_t count, WORD *out, bool markMissing) {
  if (CodeUnitMap *map = CodeUnitMapOf(face)) return map->Glyphs(face, units, count, out, markMissing);
  for (size_t i = 0; i < count; ++i) {
    const WORD glyph = LookUpGlyph(face, units[i]);
    out[i] = glyph || !markMissing ? glyph : kMissingGlyph;
  }
}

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

bool Intersect(RECT &into, const RECT &with) {
  into.left = std::max(into.left, with.left);
  into.top = std::max(into.top, with.top);
  into.right = std::min(into.right, with.right);
  into.bottom = std::min(into.bottom, with.bottom);
  return into.left < into.right && into.top < into.bottom;
}

void FillRect(Bitmap &bitmap, const RECT &area, uint32_t pixel) {
  for (LONG y = area.top; y < area.bottom; ++y)
    FillPixels(bitmap.row(y) + area.left, size_t(area.right - area.left), StoredPixel(bitmap, pixel));
}

}  // namespace
}  // namespace standin

using namespace standin;

DWORD WINAPI GetGlyphIndicesW(HDC hdc, LPCWSTR lpstr, int c, LPWORD pgi, DWORD fl) {
  DeviceContext *dc = LookupDc(hdc);
  if (!dc || c < 0 || (c > 0 && (!lpstr || !pgi))) return GDI_ERROR;
  std::lock_guard<std::recursive_mutex> hold(FontLock());
  Font *font = SelectedFont(*dc);
  if (!font) return GDI_ERROR;
  GlyphsOfCodeUnits(font->face, lpstr, size_t(c), pgi, (fl & GGI_MARK_NONEXISTING_GLYPHS) != 0);
  return DWORD(c);
}

BOOL WINAPI GetTextExtentPointI(HDC hdc, LPWORD pgiIn, int cgi, LPSIZE psize) {
  DeviceContext *dc = LookupDc(hdc);
  if (!dc || !psize || cgi < 0 || (cgi > 0 && !pgiIn)) return FALSE;
  std::lock_guard<std::recursive_mutex> hold(FontLock());
  Font *font = SelectedFont(*dc);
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
  DeviceContext *dc = LookupDc(hdc);
  if (!dc || (c > 0 && !lpString) || c > INT_MAX) return FALSE;
  DrawTarget target = TargetOf(*dc);
  std::lock_guard<std::recursive_mutex> hold(FontLock());
  Font *font = SelectedFont(*dc);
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
    GlyphsOfCodeUnits(font->face, lpString, c, converted, false);
    glyphs = converted;
  }
  if (target.empty()) return TRUE;
  RECT bounds = target.bounds;
  if (lprect && (options & ETO_OPAQUE)) {
    RECT box = *lprect;
    if (Intersect(box, bounds)) FillRect(*target.bitmap, box, PixelOf(dc->bkColor));
  }
  if (lprect && (options & ETO_CLIPPED) && !Intersect(bounds, *lprect)) return TRUE;
  RunPlacement place = PlacementOf(*font, x, y);
  if (dc->bkMode == OPAQUE && c > 0) {
    LONG width = 0;
    if (lpDx) {
      long long sum = 0;
      for (UINT i = 0; i < c; ++i) sum += lpDx[i];
      width = LONG(std::clamp<long long>(sum, 0, kLongMax));
    } else if (!RunWidth(*font, glyphs, c, width)) {
      width = LONG(kLongMax);
    }
    FillTurnedBox(*target.bitmap, bounds, place, width, font->height(), PixelOf(dc->bkColor));
  }
  RenderGlyphRun(*font, *target.bitmap, bounds, place, glyphs, c, lpDx, PixelOf(dc->textColor));
  return TRUE;
}

BOOL WINAPI GetTextMetricsW(HDC hdc, LPTEXTMETRICW lptm) {
  DeviceContext *dc = LookupDc(hdc);
  if (!dc || !lptm) return FALSE;
  std::lock_guard<std::recursive_mutex> hold(FontLock());
  Font *font = SelectedFont(*dc);
  if (!font) return FALSE;
  TEXTMETRICW tm{};
  tm.tmHeight = font->height();
  tm.tmAscent = font->ascent;
  tm.tmDescent = font->descent;
  tm.tmInternalLeading = std::max(0, font->height() - font->ppem);
  tm.tmExternalLeading = font->externalLeading;
  tm.tmAveCharWidth = font->avgCharWidth;
  tm.tmMaxCharWidth = font->maxCharWidth;
  tm.tmWeight = font->logfont.lfWeight ? font->logfont.lfWeight : FW_NORMAL;
  tm.tmDigitizedAspectX = tm.tmDigitizedAspectY = 96;
  tm.tmFirstChar = 0x20;
  tm.tmLastChar = 0xFFFC;
  tm.tmDefaultChar = 0x20;
  tm.tmBreakChar = 0x20;
  tm.tmItalic = font->logfont.lfItalic ? 1 : 0;
  // Variable pitch, outline, TrueType; the family is not known from the face.
  tm.tmPitchAndFamily = (FT_IS_FIXED_WIDTH(font->face) ? 0 : 1) | 2 | 4;
  tm.tmCharSet = FontCharset(*font);
  *lptm = tm;
  return TRUE;
}

int WINAPI GetTextFaceW(HDC hdc, int c, LPWSTR lpName) {
  DeviceContext *dc = LookupDc(hdc);
  if (!dc) return 0;
  std::lock_guard<std::recursive_mutex> hold(FontLock());
  Font *font = SelectedFont(*dc);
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
  DeviceContext *dc = LookupDc(hdc);
  if (!dc) return DEFAULT_CHARSET;
  std::lock_guard<std::recursive_mutex> hold(FontLock());
  Font *font = SelectedFont(*dc);
  return font ? FontCharset(*font) : DEFAULT_CHARSET;
}
