// Glyph runs: the text is converted afresh on every call, into a buffer that
// the call owns and frees on every way out.
#include "text/GlyphText.h"

#include <boost/checked_delete.hpp>
#include <boost/shared_array.hpp>

#include <climits>
#include <new>

namespace {

struct GlyphRun {
  boost::shared_array<WORD> glyphs;
  int count = 0;
};

// GDI counts characters in an int; a longer text is cut to what it can take.
int CodeUnitCount(const WideString &text) {
  return text.size() > static_cast<size_t>(INT_MAX) ? INT_MAX : static_cast<int>(text.size());
}

GlyphRun ConvertToGlyphs(HDC dc, const WideString &text) {
  GlyphRun run;
  const int length = CodeUnitCount(text);
  WORD *buffer = new WORD[static_cast<size_t>(length)];
  run.glyphs = boost::shared_array<WORD>(buffer, boost::checked_array_deleter<WORD>());
  if (!run.glyphs) throw std::bad_alloc();
  const DWORD converted = GetGlyphIndicesW(dc, text.c_str(), length, run.glyphs.get(), 0);
  if (converted != GDI_ERROR && converted <= static_cast<DWORD>(length)) run.count = static_cast<int>(converted);
  return run;
}

}  // namespace

SIZE MeasureGlyphText(HDC dc, const WideString &text) {
  SIZE size{0, 0};
  if (text.empty()) return size;
  const GlyphRun run = ConvertToGlyphs(dc, text);
  if (run.count == 0) return size;
  SIZE measured{0, 0};
  if (GetTextExtentPointI(dc, run.glyphs.get(), run.count, &measured)) size = measured;
  return size;
}

bool DrawGlyphText(HDC dc, int x, int y, const WideString &text) {
  if (text.empty()) return false;
  const GlyphRun run = ConvertToGlyphs(dc, text);
  if (run.count == 0) return false;
  return ExtTextOutW(dc, x, y, ETO_GLYPH_INDEX, nullptr, reinterpret_cast<LPCWSTR>(run.glyphs.get()),
                     static_cast<UINT>(run.count), nullptr) != FALSE;
}
