// The character set the catalogue picks for a face. CTest runs this program
// under an English and a Japanese UI language and says which screen
// character set each must give, so both branches of the choice are seen.
#include "text/FontCatalog.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

BYTE ExpectedScreenCharset() {
  const char *expected = std::getenv("EXPECT_SCREEN_CHARSET");
  return static_cast<BYTE>(expected ? std::atoi(expected) : ANSI_CHARSET);
}

void Report(FontCatalog &catalog, const WCHAR *fullName, BYTE charSet, DWORD type = TRUETYPE_FONTTYPE) {
  ENUMLOGFONTEXW entry{};
  entry.elfLogFont.lfCharSet = charSet;
  for (int i = 0; fullName[i] && i < LF_FULLFACESIZE - 1; ++i) entry.elfFullName[i] = fullName[i];
  EXPECT_EQ(CollectFontFace(&entry.elfLogFont, nullptr, type, reinterpret_cast<LPARAM>(&catalog)), 1);
}

TEST(FontCatalog, ScreenThenAnsiThenFirst) {
  const BYTE screen = ExpectedScreenCharset();
  HDC dc = GetDC(nullptr);
  ASSERT_EQ(GetTextCharset(dc), screen);
  ReleaseDC(nullptr, dc);

  FontCatalog catalog;
  ASSERT_TRUE(catalog.Enumerate());
  Report(catalog, TEXT("Test Face Japanese"), SHIFTJIS_CHARSET);
  Report(catalog, TEXT("Test Face Japanese"), ANSI_CHARSET);
  Report(catalog, TEXT("Test Face Western"), GREEK_CHARSET);
  Report(catalog, TEXT("Test Face Western"), ANSI_CHARSET);
  Report(catalog, TEXT("Test Face Other"), GREEK_CHARSET);
  Report(catalog, TEXT("Test Face Other"), RUSSIAN_CHARSET);
  Report(catalog, TEXT("Test Face Raster"), GREEK_CHARSET, RASTER_FONTTYPE);
  Report(catalog, TEXT("Test Face Mixed"), GREEK_CHARSET, TRUETYPE_FONTTYPE | DEVICE_FONTTYPE);

  const struct {
    const WCHAR *face;
    BYTE expected;
  } cases[] = {
      {TEXT("Test Face Japanese"), screen == SHIFTJIS_CHARSET ? BYTE{SHIFTJIS_CHARSET} : BYTE{ANSI_CHARSET}},
      {TEXT("Test Face Western"), ANSI_CHARSET},
      {TEXT("Test Face Other"), GREEK_CHARSET},
      {TEXT("test face other"), ANSI_CHARSET},
      {TEXT("Test Face Raster"), ANSI_CHARSET},
      {TEXT("Test Face Mixed"), ANSI_CHARSET},
      {TEXT("No Such Face Installed"), ANSI_CHARSET},
      {TEXT(""), ANSI_CHARSET},
  };
  for (const auto &c : cases) EXPECT_EQ(catalog.GetCharset(c.face), c.expected) << (&c - cases);
}

// Each face is also reported in Greek alone, a set neither screen has: a
// face the enumeration listed answers with a set it listed, one it did not
// list answers Greek. ANSI alone could not tell, as an unlisted face gets it.
TEST(FontCatalog, ListsTheInstalledFaces) {
  FontCatalog catalog;
  ASSERT_TRUE(catalog.Enumerate());
  // The IPA faces cover Japanese: on a Japanese screen that set wins. Full
  // names come in the UI language, as GDI gives them.
  const bool japaneseScreen = ExpectedScreenCharset() == SHIFTJIS_CHARSET;
  const struct {
    const WCHAR *face;
    BYTE expected;
  } cases[] = {
      {TEXT("Liberation Sans"), ANSI_CHARSET},
      {TEXT("Liberation Serif"), ANSI_CHARSET},
      {japaneseScreen ? TEXT("IPA P\u30B4\u30B7\u30C3\u30AF") : TEXT("IPAPGothic"),
       japaneseScreen ? BYTE{SHIFTJIS_CHARSET} : BYTE{ANSI_CHARSET}},
      {TEXT("No Such Face Installed"), GREEK_CHARSET},
  };
  for (const auto &c : cases) Report(catalog, c.face, GREEK_CHARSET);
  for (const auto &c : cases) EXPECT_EQ(catalog.GetCharset(c.face), c.expected) << (&c - cases);
}

TEST(FontCatalog, WithoutEnumerationEverythingIsAnsi) {
  FontCatalog catalog;
  Report(catalog, TEXT("Test Face Other"), GREEK_CHARSET);
  EXPECT_EQ(catalog.GetCharset(TEXT("Test Face Other")), ANSI_CHARSET);
}

}  // namespace
