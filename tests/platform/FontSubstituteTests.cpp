// The font substitution table, the one both builds are given: each Windows
// face it lists draws exactly as its installed family does, pixel for
// pixel, so the two builds draw the face from the same font file.
#include "FontFixture.h"

#include "font_substitutes.h"

#include "Utf.h"

#include <cstring>

using namespace gdi_test;
using namespace font_test;

namespace {

constexpr int kWidth = 360, kHeight = 64;

// Latin, kana and kanji, drawn by glyph index: a face lacking a character
// draws its own missing glyph, so two different files cannot look alike.
const std::u16string kSample = u"Hamburgefonstiv 0123 \u3042\u30A2\u6F22\u5B57";

// The face drawn black on white; empty when it could not be made or drew nothing.
std::vector<DWORD> Drawing(const std::u16string &face) {
  Canvas canvas(kWidth, kHeight, kWhite);
  if (!canvas.ok()) return {};
  SelectedFont font(canvas.dc(), LogFont(reinterpret_cast<const WCHAR *>(face.c_str()), -40));
  if (!font.ok()) return {};
  SetTextColor(canvas.dc(), kBlack);
  SetBkMode(canvas.dc(), TRANSPARENT);
  if (!Draw(canvas.dc(), 4, 8, std::basic_string<WCHAR>(kSample.begin(), kSample.end()))) return {};
  GdiFlush();
  const DWORD *bits = canvas.bits();
  std::vector<DWORD> pixels(bits, bits + kWidth * kHeight);
  const bool inked = std::any_of(pixels.begin(), pixels.end(), [](DWORD p) { return p != DibPixel(kWhite); });
  return inked ? pixels : std::vector<DWORD>{};
}

std::u16string InstalledFace(const std::u16string &family) {
  Canvas canvas(8, 8);
  SelectedFont font(canvas.dc(), LogFont(reinterpret_cast<const WCHAR *>(family.c_str()), -40));
  const std::basic_string<WCHAR> face = FaceOf(canvas.dc());
  return std::u16string(face.begin(), face.end());
}

TEST(FontSubstitutes, EachFaceDrawsAsItsInstalledFamily) {
  for (const FontSubstitute &entry : kFontSubstitutes) {
    const std::u16string face = entry.windowsFace, family = Utf8ToUtf16(entry.installedFamily);
    SCOPED_TRACE(Utf16ToUtf8(face) + " = " + entry.installedFamily);
    // Else the family itself would be a fallback, and the comparison proves nothing.
    EXPECT_EQ(Utf16ToUtf8(InstalledFace(family)), entry.installedFamily) << "the family is installed";
    const std::vector<DWORD> substitute = Drawing(face), installed = Drawing(family);
    ASSERT_FALSE(installed.empty());
    EXPECT_TRUE(substitute == installed) << "drawn from another font file";
  }
}

}  // namespace
