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

// What the callback answers: 0 ends the enumeration.
int Report(FontCatalog &catalog, const WCHAR *fullName, BYTE charSet, DWORD type = TRUETYPE_FONTTYPE) {
  ENUMLOGFONTEXW entry{};
  entry.elfLogFont.lfCharSet = charSet;
  for (int i = 0; fullName[i] && i < LF_FULLFACESIZE - 1; ++i) entry.elfFullName[i] = fullName[i];
  return CollectFontFace(&entry.elfLogFont, nullptr, type, reinterpret_cast<LPARAM>(&catalog));
}

struct Listed {
  const WCHAR *fullName;
  BYTE charSet;
  DWORD type;
};

// A catalogue made for the face, fed what the installed faces give and then
// the entries, as GDI would hand them at the end of its list.
BYTE CharsetOf(const WideString &face, const std::vector<Listed> &entries) {
  FontCatalog catalog(face);
  EXPECT_TRUE(catalog.Enumerate());
  for (const Listed &entry : entries) Report(catalog, entry.fullName, entry.charSet, entry.type);
  return catalog.GetCharset(face);
}

TEST(FontCatalog, ScreenThenAnsiThenFirst) {
  const BYTE screen = ExpectedScreenCharset();
  HDC dc = GetDC(nullptr);
  ASSERT_EQ(GetTextCharset(dc), screen);
  ReleaseDC(nullptr, dc);

  const std::vector<Listed> entries = {
      {TEXT("Test Face Japanese"), SHIFTJIS_CHARSET, TRUETYPE_FONTTYPE},
      {TEXT("Test Face Japanese"), ANSI_CHARSET, TRUETYPE_FONTTYPE},
      {TEXT("Test Face Western"), GREEK_CHARSET, TRUETYPE_FONTTYPE},
      {TEXT("Test Face Western"), ANSI_CHARSET, TRUETYPE_FONTTYPE},
      {TEXT("Test Face Other"), GREEK_CHARSET, TRUETYPE_FONTTYPE},
      {TEXT("Test Face Other"), RUSSIAN_CHARSET, TRUETYPE_FONTTYPE},
      {TEXT("Test Face Raster"), GREEK_CHARSET, RASTER_FONTTYPE},
      {TEXT("Test Face Mixed"), GREEK_CHARSET, TRUETYPE_FONTTYPE | DEVICE_FONTTYPE},
  };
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
  for (const auto &c : cases) EXPECT_EQ(CharsetOf(c.face, entries), c.expected) << (&c - cases);
}

// The enumeration goes on through every entry until the face is listed in
// the screen's set, which nothing later can outdo, and stops there: not at
// ANSI, nor at the face's first set, nor at another face's entry in the
// screen's set.
TEST(FontCatalog, StopsOnceTheFaceHasTheScreensSet) {
  const BYTE screen = ExpectedScreenCharset();
  const BYTE other = screen == ANSI_CHARSET ? BYTE{SHIFTJIS_CHARSET} : BYTE{ANSI_CHARSET};
  const WideString face = TEXT("Test Face Stop");
  FontCatalog catalog(face);
  ASSERT_TRUE(catalog.Enumerate());
  EXPECT_EQ(Report(catalog, TEXT("Test Face Stop"), GREEK_CHARSET), 1);
  EXPECT_EQ(Report(catalog, TEXT("Test Face Stop"), other), 1);
  EXPECT_EQ(Report(catalog, TEXT("Test Face Sto"), screen), 1);
  EXPECT_EQ(Report(catalog, TEXT("Test Face Stop"), screen, RASTER_FONTTYPE), 1);
  EXPECT_EQ(Report(catalog, TEXT("Test Face Stop"), screen), 0);
  EXPECT_EQ(catalog.GetCharset(face), screen);
}

// A catalogue answers for the face it was made for; another name is not
// listed in it.
TEST(FontCatalog, AnswersOnlyForItsOwnFace) {
  const WideString face = TEXT("Test Face Other");
  FontCatalog catalog(face);
  ASSERT_TRUE(catalog.Enumerate());
  Report(catalog, TEXT("Test Face Other"), GREEK_CHARSET);
  Report(catalog, TEXT("Test Face Western"), RUSSIAN_CHARSET);
  EXPECT_EQ(catalog.GetCharset(face), GREEK_CHARSET);
  EXPECT_EQ(catalog.GetCharset(TEXT("Test Face Western")), ANSI_CHARSET);
}

// Each face is also reported in Greek alone, a set neither screen has: a
// face the enumeration listed answers with a set it listed, one it did not
// list answers Greek. ANSI alone could not tell, as an unlisted face gets it.
TEST(FontCatalog, ListsTheInstalledFaces) {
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
  std::vector<Listed> greek;
  for (const auto &c : cases) greek.push_back({c.face, GREEK_CHARSET, TRUETYPE_FONTTYPE});
  for (const auto &c : cases) EXPECT_EQ(CharsetOf(c.face, greek), c.expected) << (&c - cases);
}

// A full-name field as GDI may hand it: the name, its end, and whatever the
// buffer held after it.
ENUMLOGFONTEXW Field(const std::vector<WCHAR> &name, const std::vector<WCHAR> &after) {
  ENUMLOGFONTEXW entry{};
  entry.elfLogFont.lfCharSet = GREEK_CHARSET;
  for (size_t i = 0; i < name.size() && i < LF_FULLFACESIZE; ++i) entry.elfFullName[i] = name[i];
  for (size_t i = name.size() + 1, k = 0; i < LF_FULLFACESIZE; ++i, ++k)
    entry.elfFullName[i] = k < after.size() ? after[k] : static_cast<WCHAR>(0x5A5A + i);
  return entry;
}

// Greek when the field names the face, ANSI when it does not.
BYTE CharsetOfField(const std::vector<WCHAR> &face, const ENUMLOGFONTEXW &field) {
  const WideString name(face.begin(), face.end());
  FontCatalog catalog(name);
  EXPECT_TRUE(catalog.Enumerate());
  EXPECT_EQ(CollectFontFace(&field.elfLogFont, nullptr, TRUETYPE_FONTTYPE, reinterpret_cast<LPARAM>(&catalog)), 1);
  return catalog.GetCharset(name);
}

// Every length a field can hold, the whole field included, of units that
// are awkward for a reading of several units at once: each is read to its
// end and not past it, and a face one unit longer is not the field's.
TEST(FontCatalog, ANameOfAnyLengthIsReadToItsEnd) {
  const WCHAR awkward[] = {0x0001, 0x8000, 0xFFFF, 0x0100, 0x30B4, 0x7FFF, 0x00FF, TEXT('a')};
  for (size_t length = 0; length <= LF_FULLFACESIZE; ++length) {
    std::vector<WCHAR> name;
    for (size_t i = 0; i < length; ++i) name.push_back(awkward[(i + length) % 8]);
    const ENUMLOGFONTEXW field = Field(name, {});
    EXPECT_EQ(CharsetOfField(name, field), GREEK_CHARSET) << length;
    std::vector<WCHAR> longer = name;
    longer.push_back(static_cast<WCHAR>(0x5A5A + length + 1));
    EXPECT_EQ(CharsetOfField(longer, field), ANSI_CHARSET) << length << " and one more";
  }
}

// Faces a field cannot name although its units agree: one that goes on
// where the field's name ends in zeros, one with a NUL inside that the
// units after the field's end repeat, one longer than any field whose
// first units are a whole field, and one the field's name goes beyond.
TEST(FontCatalog, AFieldNamesOnlyTheWholeFace) {
  const std::vector<WCHAR> ab = {TEXT('A'), TEXT('b')}, full(LF_FULLFACESIZE, TEXT('x'));
  std::vector<WCHAR> beyond = full;
  beyond.push_back(TEXT('x'));
  // What follows the field in memory goes on as the longer face does.
  ENUMLOGFONTEXW fullThenMore = Field(full, {});
  fullThenMore.elfStyle[0] = TEXT('x');
  const struct {
    std::vector<WCHAR> face;
    ENUMLOGFONTEXW field;
    BYTE expected;
  } cases[] = {
      {{TEXT('A'), TEXT('b'), TEXT('c')}, Field(ab, std::vector<WCHAR>(LF_FULLFACESIZE, 0)), ANSI_CHARSET},
      {{TEXT('A'), TEXT('b'), 0, TEXT('c')}, Field(ab, {TEXT('c'), 0}), ANSI_CHARSET},
      {ab, Field(ab, {TEXT('c'), 0}), GREEK_CHARSET},
      {beyond, fullThenMore, ANSI_CHARSET},
      {full, fullThenMore, GREEK_CHARSET},
      {{TEXT('A')}, Field(ab, std::vector<WCHAR>(LF_FULLFACESIZE, 0)), ANSI_CHARSET},
  };
  for (const auto &c : cases) EXPECT_EQ(CharsetOfField(c.face, c.field), c.expected) << (&c - cases);
}

// The enumeration lists a face's sets one after another, but a face may
// come again after another one, and one name may begin another.
TEST(FontCatalog, EveryEntryOfAFaceCountsWhereverItComes) {
  const DWORD tt = TRUETYPE_FONTTYPE;
  const std::vector<Listed> entries = {
      {TEXT("Run Face"), GREEK_CHARSET, tt},  {TEXT("Run Face"), RUSSIAN_CHARSET, tt},
      {TEXT("Run Face Bold"), RUSSIAN_CHARSET, tt}, {TEXT("Run Fac"), BALTIC_CHARSET, tt},
      {TEXT("Run Face"), ANSI_CHARSET, tt},   {TEXT(""), GREEK_CHARSET, tt},
      {TEXT("After Empty"), RUSSIAN_CHARSET, tt},
  };
  EXPECT_EQ(CharsetOf(TEXT("Run Face"), entries), ANSI_CHARSET);
  EXPECT_EQ(CharsetOf(TEXT("Run Face Bold"), entries), RUSSIAN_CHARSET);
  EXPECT_EQ(CharsetOf(TEXT("Run Fac"), entries), BALTIC_CHARSET);
  EXPECT_EQ(CharsetOf(TEXT("After Empty"), entries), RUSSIAN_CHARSET);
  EXPECT_EQ(CharsetOf(TEXT(""), entries), GREEK_CHARSET);
}

TEST(FontCatalog, WithoutEnumerationEverythingIsAnsi) {
  const WideString face = TEXT("Test Face Other");
  FontCatalog catalog(face);
  Report(catalog, TEXT("Test Face Other"), GREEK_CHARSET);
  EXPECT_EQ(catalog.GetCharset(face), ANSI_CHARSET);
}

}  // namespace
