// A memory DC and a font as the plug-in makes them, and the glyph lookup
// that marks missing glyphs; the family list of the screen DC, as the
// plug-in's font catalogue reads it.
#include "FaceCoverage.h"

#include "Utf.h"

#include <windows.h>

#include <vector>

namespace {

constexpr LANGID kJapanese = 0x0411;
const char kJapaneseFace[] = "\xEF\xBC\xAD\xEF\xBC\xB3 \xEF\xBC\xB0\xE3\x82\xB4\xE3\x82\xB7\xE3\x83\x83\xE3\x82\xAF";

int CALLBACK CountFamily(const LOGFONTW *, const TEXTMETRICW *, DWORD, LPARAM found) {
  ++*reinterpret_cast<int *>(found);
  return 0;  // one is enough
}

LOGFONTW Describe(const std::u16string &face) {
  LOGFONTW description{};
  description.lfHeight = -20;
  description.lfWeight = FW_NORMAL;
  description.lfCharSet = DEFAULT_CHARSET;
  for (size_t i = 0; i < face.size() && i + 1 < LF_FACESIZE; ++i) description.lfFaceName[i] = face[i];
  return description;
}

// A memory DC with the font the mapper picks for a face selected into it.
class MappedFont {
 public:
  explicit MappedFont(const std::u16string &face) {
    const LOGFONTW description = Describe(face);
    dc_ = CreateCompatibleDC(nullptr);
    font_ = dc_ ? CreateFontIndirectW(&description) : nullptr;
    previous_ = font_ ? SelectObject(dc_, font_) : nullptr;
  }
  ~MappedFont() {
    if (previous_) SelectObject(dc_, previous_);
    if (font_) DeleteObject(font_);
    if (dc_) DeleteDC(dc_);
  }
  MappedFont(const MappedFont &) = delete;
  MappedFont &operator=(const MappedFont &) = delete;
  HDC dc() const { return previous_ ? dc_ : nullptr; }

 private:
  HDC dc_ = nullptr;
  HFONT font_ = nullptr;
  HGDIOBJ previous_ = nullptr;
};

bool SameFace(const std::u16string &a, const std::u16string &b) {
  auto fold = [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; };
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (fold(a[i]) != fold(b[i])) return false;
  return true;
}

// Faces that the mapper substitutes (Arial for a metric twin, say) are
// not listed as families but keep their name once selected.
bool KeepsItsName(const std::u16string &face) {
  const MappedFont mapped(face);
  WCHAR chosen[LF_FACESIZE] = {};
  if (!mapped.dc() || !GetTextFaceW(mapped.dc(), LF_FACESIZE, chosen)) return true;  // cannot tell: say nothing
  return SameFace(face, reinterpret_cast<const char16_t *>(chosen));
}

}  // namespace

bool FaceInstalled(const std::string &face) {
  const std::u16string wideFace = Utf8ToUtf16(face);
  if (wideFace.empty() || wideFace.size() >= LF_FACESIZE) return false;
  LOGFONTW description = Describe(wideFace);
  int found = 0;
  HDC screen = GetDC(nullptr);
  if (!screen) return true;  // cannot tell: say nothing
  EnumFontFamiliesExW(screen, &description, CountFamily, reinterpret_cast<LPARAM>(&found), 0);
  ReleaseDC(nullptr, screen);
  return found > 0 || KeepsItsName(wideFace);
}

std::string DefaultFaceName() { return GetUserDefaultUILanguage() == kJapanese ? kJapaneseFace : "Arial"; }

int MissingCharacters(const std::string &face, const std::string &text) {
  const std::u16string wideText = Utf8ToUtf16(text);
  if (wideText.empty()) return 0;
  const MappedFont mapped(Utf8ToUtf16(face));
  std::vector<WORD> glyphs(wideText.size());
  const DWORD got = mapped.dc() ? GetGlyphIndicesW(mapped.dc(), reinterpret_cast<LPCWSTR>(wideText.c_str()),
                                                   static_cast<int>(wideText.size()), glyphs.data(),
                                                   GGI_MARK_NONEXISTING_GLYPHS)
                                : GDI_ERROR;
  if (got == GDI_ERROR) return -1;
  int missing = 0;
  for (size_t i = 0; i < wideText.size(); ++i) {
    const bool pair = wideText[i] >= 0xD800 && wideText[i] <= 0xDBFF && i + 1 < wideText.size();
    if (glyphs[i] == 0xFFFF || (pair && glyphs[i + 1] == 0xFFFF)) ++missing;
    if (pair) ++i;
  }
  return missing;
}
