// The pattern font at preview scale, from the font settings: face and
// character set, weight and slant, the character height scaled from points
// on paper to pixels on the miniature page, and the escapement that turns
// the line.
#include "renderer/CopyPatternRenderer.h"
#include "renderer/SettingNames.h"

#include "renderer/PixelMath.h"
#include "settings/ParseSettingInt.h"
#include "settings/Vocabulary.h"
#include "text/FontCatalog.h"

#include <algorithm>
#include <map>

using namespace vocabulary;

namespace {

struct FontStyle {
  LONG weight;
  BYTE italic;
};

const std::map<WideString, FontStyle> kFontStyles = {
    {kRegular, {FW_NORMAL, 0}},
    {kBold, {FW_BOLD, 0}},
    {kItalic, {FW_NORMAL, 1}},
    {kBoldItalic, {FW_BOLD, 1}},
};

const WideString kJapaneseDefaultFace = TEXT("\uFF2D\uFF33 \uFF30\u30B4\u30B7\u30C3\u30AF");
const WideString kWesternDefaultFace = TEXT("Arial");
constexpr LANGID kJapanese = 0x0411;

// The face field holds 31 code units and a terminator; a longer name is cut,
// never in the middle of a surrogate pair.
void StoreFaceName(LOGFONTW &font, const WideString &face) {
  size_t length = std::min<size_t>(face.size(), LF_FACESIZE - 1);
  if (length < face.size() && length > 0 && face[length - 1] >= 0xD800 && face[length - 1] <= 0xDBFF) --length;
  std::copy(face.begin(), face.begin() + length, font.lfFaceName);
  font.lfFaceName[length] = 0;
}

LONG ScaledHeight(const RECT &page, const SIZE &paper, int dpi, int size) {
  const double scale = (static_cast<double>(page.bottom) - page.top) / (paper.cy / 100.0 * dpi);
  const LONG height = TruncateToLong(static_cast<double>(size) * dpi / 72.0 * (-1.0) * scale);
  return height == 0 ? -1 : height;
}

}  // namespace

LOGFONTW &CopyPatternRenderer::MakeLogFont(LOGFONTW &font, const RECT &page, const SIZE &paper,
                                           const WideString &face, const WideString &style, int size,
                                           int angle) {
  font = LOGFONTW{};
  font.lfCharSet = DEFAULT_CHARSET;
  const int dpi = GetDeviceCaps(memoryDc, LOGPIXELSY);
  font.lfHeight = ScaledHeight(page, paper, dpi, size);
  const auto found = kFontStyles.find(style);
  const FontStyle chosen = found == kFontStyles.end() ? FontStyle{FW_NORMAL, 0} : found->second;
  font.lfWeight = chosen.weight;
  font.lfItalic = chosen.italic;

  FontCatalog catalog;
  catalog.Enumerate();
  // Built whole, as in GetPatternColor: no growing assignment.
  const WideString faceName =
      !face.empty() ? face : GetUserDefaultUILanguage() == kJapanese ? kJapaneseDefaultFace : kWesternDefaultFace;
  StoreFaceName(font, faceName);
  font.lfCharSet = catalog.GetCharset(faceName);
  font.lfEscapement = ClampToLong(int64_t{angle} * 10);
  return font;
}

LOGFONTW CopyPatternRenderer::DescribePatternFont(const RECT &page, const SIZE &paper, int angle) {
  const WideString sizeText = GetSetting(kSize);
  const WideString style = GetSetting(SettingName<kFontStyle>());
  const WideString face = GetSetting(kFont);
  LOGFONTW description{};
  MakeLogFont(description, page, paper, face, style, ParseSettingInt(sizeText), angle);
  return description;
}
