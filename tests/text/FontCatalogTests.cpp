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

// A full-name field as GDI may hand it: the name, its end, and whatever the
// buffer held after it.
void ReportField(FontCatalog &catalog, const std::vector<WCHAR> &name, BYTE charSet) {
  ENUMLOGFONTEXW entry{};
  entry.elfLogFont.lfCharSet = charSet;
  for (int i = 0; i < LF_FULLFACESIZE; ++i) entry.elfFullName[i] = static_cast<WCHAR>(0x5A5A + i);
  for (size_t i = 0; i < name.size(); ++i) entry.elfFullName[i] = name[i];
  if (name.size() < LF_FULLFACESIZE) entry.elfFullName[name.size()] = 0;
  EXPECT_EQ(CollectFontFace(&entry.elfLogFont, nullptr, TRUETYPE_FONTTYPE, reinterpret_cast<LPARAM>(&catalog)), 1);
}

// Every length a field can hold, the whole field included, of units that
// are awkward for a reading of several units at once: each is read to its
// end and not past it.
TEST(FontCatalog, ANameOfAnyLengthIsReadToItsEnd) {
  const WCHAR awkward[] = {0x0001, 0x8000, 0xFFFF, 0x0100, 0x30B4, 0x7FFF, 0x00FF, TEXT('a')};
  FontCatalog catalog;
  ASSERT_TRUE(catalog.Enumerate());
  std::vector<std::vector<WCHAR>> names;
  for (size_t length = 0; length <= LF_FULLFACESIZE; ++length) {
    std::vector<WCHAR> name;
    for (size_t i = 0; i < length; ++i) name.push_back(awkward[(i + length) % 8]);
    ReportField(catalog, name, GREEK_CHARSET);
    names.push_back(name);
  }
  for (std::vector<WCHAR> &name : names) {
    const size_t length = name.size();
    EXPECT_EQ(catalog.GetCharset(WideString(name.begin(), name.end())), GREEK_CHARSET) << length;
    name.push_back(static_cast<WCHAR>(0x5A5A + length));
    EXPECT_EQ(catalog.GetCharset(WideString(name.begin(), name.end())), ANSI_CHARSET) << length << " and one more";
  }
}

// The enumeration lists a face's sets one after another, but a face may
// come again after another one, and one name may begin another.
TEST(FontCatalog, EveryEntryOfAFaceCountsWhereverItComes) {
  FontCatalog catalog;
  ASSERT_TRUE(catalog.Enumerate());
  Report(catalog, TEXT("Run Face"), GREEK_CHARSET);
  Report(catalog, TEXT("Run Face"), RUSSIAN_CHARSET);
  Report(catalog, TEXT("Run Face Bold"), RUSSIAN_CHARSET);
  Report(catalog, TEXT("Run Fac"), BALTIC_CHARSET);
  Report(catalog, TEXT("Run Face"), ANSI_CHARSET);
  Report(catalog, TEXT(""), GREEK_CHARSET);
  Report(catalog, TEXT("After Empty"), RUSSIAN_CHARSET);
  EXPECT_EQ(catalog.GetCharset(TEXT("Run Face")), ANSI_CHARSET);
  EXPECT_EQ(catalog.GetCharset(TEXT("Run Face Bold")), RUSSIAN_CHARSET);
  EXPECT_EQ(catalog.GetCharset(TEXT("Run Fac")), BALTIC_CHARSET);
  EXPECT_EQ(catalog.GetCharset(TEXT("After Empty")), RUSSIAN_CHARSET);
  EXPECT_EQ(catalog.GetCharset(TEXT("")), GREEK_CHARSET);
}

TEST(FontCatalog, WithoutEnumerationEverythingIsAnsi) {
  FontCatalog catalog;
  Report(catalog, TEXT("Test Face Other"), GREEK_CHARSET);
  EXPECT_EQ(catalog.GetCharset(TEXT("Test Face Other")), ANSI_CHARSET);
}

}  // namespace
