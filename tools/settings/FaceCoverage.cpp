// A memory DC and a font as the plug-in makes them, and the glyph lookup
// that marks missing glyphs.
#include "FaceCoverage.h"

#include "Utf.h"

#include <windows.h>

#include <vector>

namespace {

constexpr LANGID kJapanese = 0x0411;
const char kJapaneseFace[] = "\xEF\xBC\xAD\xEF\xBC\xB3 \xEF\xBC\xB0\xE3\x82\xB4\xE3\x82\xB7\xE3\x83\x83\xE3\x82\xAF";

}  // namespace

std::string DefaultFaceName() { return GetUserDefaultUILanguage() == kJapanese ? kJapaneseFace : "Arial"; }

int MissingCharacters(const std::string &face, const std::string &text) {
  const std::u16string wideFace = Utf8ToUtf16(face);
  const std::u16string wideText = Utf8ToUtf16(text);
  if (wideText.empty()) return 0;
  LOGFONTW description{};
  description.lfHeight = -20;
  description.lfWeight = FW_NORMAL;
  description.lfCharSet = DEFAULT_CHARSET;
  for (size_t i = 0; i < wideFace.size() && i + 1 < LF_FACESIZE; ++i) description.lfFaceName[i] = wideFace[i];
  HDC dc = CreateCompatibleDC(nullptr);
  HFONT font = dc ? CreateFontIndirectW(&description) : nullptr;
  HGDIOBJ previous = font ? SelectObject(dc, font) : nullptr;
  std::vector<WORD> glyphs(wideText.size());
  const DWORD got = previous ? GetGlyphIndicesW(dc, reinterpret_cast<LPCWSTR>(wideText.c_str()),
                                                static_cast<int>(wideText.size()), glyphs.data(),
                                                GGI_MARK_NONEXISTING_GLYPHS)
                             : GDI_ERROR;
  if (previous) SelectObject(dc, previous);
  if (font) DeleteObject(font);
  if (dc) DeleteDC(dc);
  if (got == GDI_ERROR) return -1;
  int missing = 0;
  for (size_t i = 0; i < wideText.size(); ++i) {
    const bool pair = wideText[i] >= 0xD800 && wideText[i] <= 0xDBFF && i + 1 < wideText.size();
    if (glyphs[i] == 0xFFFF || (pair && glyphs[i + 1] == 0xFFFF)) ++missing;
    if (pair) ++i;
  }
  return missing;
}
