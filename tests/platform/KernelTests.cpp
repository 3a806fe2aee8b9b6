// Kernel services: the user's locale and its decimal separator, the UI
// language and the screen's character set that follows it. The stand-in is
// set through its controls; the environment is checked in a process
// started with it.
#include "FontFixture.h"

#include <cstdlib>
#include <string>

namespace {

std::basic_string<WCHAR> Datum(LCID lcid, LCTYPE type) {
  WCHAR buffer[8] = {};
  int n = GetLocaleInfoW(lcid, type, buffer, 8);
  return n > 0 ? std::basic_string<WCHAR>(buffer) : std::basic_string<WCHAR>(TEXT("<failed>"));
}

TEST(LocaleInfo, SeparatorsByLocaleIdentifier) {
  const struct {
    LCID lcid;
    const WCHAR *decimal;
    const WCHAR *thousand;
  } cases[] = {
      {0x0409, TEXT("."), TEXT(",")}, {0x0407, TEXT(","), TEXT(".")}, {0x0411, TEXT("."), TEXT(",")},
      {0x0410, TEXT(","), TEXT(".")}, {0x0413, TEXT(","), TEXT(".")}, {0x0416, TEXT(","), TEXT(".")},
      {0x0809, TEXT("."), TEXT(",")}, {0x0804, TEXT("."), TEXT(",")}, {0x0C0A, TEXT(","), TEXT(".")},
  };
  for (const auto &c : cases) {
    EXPECT_TRUE(Datum(c.lcid, LOCALE_SDECIMAL) == c.decimal) << std::hex << c.lcid;
    EXPECT_TRUE(Datum(c.lcid, LOCALE_STHOUSAND) == c.thousand) << std::hex << c.lcid;
  }
  // A sub-language asked straight after its language, and the other way round.
  for (LCID lcid : {LCID(0x0407), LCID(0x0807), LCID(0x0807), LCID(0x0407), LCID(0x0C07)})
    EXPECT_TRUE(Datum(lcid, LOCALE_SDECIMAL) == (lcid == 0x0807 ? TEXT(".") : TEXT(","))) << std::hex << lcid;
  // French and Russian group digits with a space of some kind, never "." or ",".
  for (LCID lcid : {LCID(0x040C), LCID(0x0419)}) {
    EXPECT_TRUE(Datum(lcid, LOCALE_SDECIMAL) == TEXT(",")) << std::hex << lcid;
    std::basic_string<WCHAR> group = Datum(lcid, LOCALE_STHOUSAND);
    EXPECT_TRUE(group != TEXT(".") && group != TEXT(",") && group != TEXT("<failed>")) << std::hex << lcid;
  }
}

TEST(LocaleInfo, BufferContract) {
  WCHAR buffer[4] = {};
  EXPECT_EQ(GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, nullptr, 0), 2) << "size with terminator";
  EXPECT_EQ(GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, buffer, 1), 0) << "too small";
  EXPECT_EQ(GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, buffer, 4), 2);
  EXPECT_EQ(buffer[1], 0);
  EXPECT_EQ(GetLocaleInfoW(LOCALE_USER_DEFAULT, 0x12345, buffer, 4), 0) << "unknown item";
  EXPECT_EQ(GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL | LOCALE_NOUSEROVERRIDE, buffer, 4), 2);
}

TEST(LocaleInfo, UserDefaultAgreesWithItsIdentifier) {
  LCID lcid = GetUserDefaultLCID();
  EXPECT_TRUE(Datum(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL) == Datum(lcid, LOCALE_SDECIMAL));
}

#ifndef _WIN32
struct LocaleCase {
  const char *name;
  LCID lcid;
  const WCHAR *decimal;
  BYTE screenCharset;
};

const LocaleCase kLocales[] = {
    {"de_DE.UTF-8", 0x0407, TEXT(","), ANSI_CHARSET},  {"en_US.UTF-8", 0x0409, TEXT("."), ANSI_CHARSET},
    {"ja_JP.UTF-8", 0x0411, TEXT("."), SHIFTJIS_CHARSET}, {"fr_FR", 0x040C, TEXT(","), ANSI_CHARSET},
    {"pt_BR.UTF-8", 0x0416, TEXT(","), ANSI_CHARSET},  {"zh_CN.UTF-8", 0x0804, TEXT("."), GB2312_CHARSET},
    {"ru_RU.UTF-8", 0x0419, TEXT(","), ANSI_CHARSET},  {"C", 0x0409, TEXT("."), ANSI_CHARSET},
    {"POSIX", 0x0409, TEXT("."), ANSI_CHARSET},        {"xx_YY", 0x0409, TEXT("."), ANSI_CHARSET},
    // Tagged as BCP 47 writes it, as some hosts set it.
    {"de-AT", 0x0C07, TEXT(","), ANSI_CHARSET},        {"zh-TW", 0x0404, TEXT("."), CHINESEBIG5_CHARSET},
};

TEST(StandInLocale, SetLocaleGivesIdentifierSeparatorAndScreenCharset) {
  for (const LocaleCase &c : kLocales) {
    SCOPED_TRACE(c.name);
    StandInSetUserLocale(c.name);
    StandInSetUILanguage(c.name);
    EXPECT_EQ(GetUserDefaultLCID(), c.lcid);
    EXPECT_EQ(GetUserDefaultUILanguage(), LANGID(c.lcid));
    EXPECT_TRUE(Datum(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL) == c.decimal);
    HDC screen = GetDC(nullptr);
    EXPECT_EQ(GetTextCharset(screen), c.screenCharset);
    ReleaseDC(nullptr, screen);
  }
  StandInSetUserLocale(nullptr);
  StandInSetUILanguage(nullptr);
}

TEST(StandInLocale, EnvironmentIsReadInPosixOrder) {
  const char *saved[3];
  const char *names[3] = {"LC_ALL", "LC_NUMERIC", "LANG"};
  std::string keep[3];
  for (int i = 0; i < 3; ++i) {
    saved[i] = std::getenv(names[i]);
    if (saved[i]) keep[i] = saved[i];
  }
  unsetenv("LC_ALL");
  setenv("LC_NUMERIC", "de_DE.UTF-8", 1);
  setenv("LANG", "en_US.UTF-8", 1);
  EXPECT_EQ(GetUserDefaultLCID(), 0x0407u);
  setenv("LC_ALL", "ja_JP.UTF-8", 1);
  EXPECT_EQ(GetUserDefaultLCID(), 0x0411u);
  unsetenv("LC_ALL");
  unsetenv("LC_NUMERIC");
  unsetenv("LANG");
  EXPECT_EQ(GetUserDefaultLCID(), 0x0409u) << "unset is en-US";
  for (int i = 0; i < 3; ++i)
    if (saved[i]) setenv(names[i], keep[i].c_str(), 1);
}

// GNU's LANGUAGE lists message languages and is no LANG; a name that only
// begins like a locale variable's is some other variable.
TEST(StandInLocale, VariablesThatOnlyBeginLikeOnesAreNotRead) {
  const char *names[4] = {"LC_ALL", "LC_NUMERIC", "LANG", "LANGUAGE"};
  const char *saved[4];
  std::string keep[4];
  for (int i = 0; i < 4; ++i) {
    saved[i] = std::getenv(names[i]);
    if (saved[i]) keep[i] = saved[i];
    unsetenv(names[i]);
  }
  setenv("LANGUAGE", "ja_JP.UTF-8", 1);  // earlier in the environment than LANG
  setenv("LC_ALLX", "ja_JP.UTF-8", 1);
  EXPECT_EQ(GetUserDefaultLCID(), 0x0409u);
  setenv("LANG", "de_DE.UTF-8", 1);
  EXPECT_EQ(GetUserDefaultLCID(), 0x0407u);
  unsetenv("LC_ALLX");
  for (int i = 0; i < 4; ++i) {
    unsetenv(names[i]);
    if (saved[i]) setenv(names[i], keep[i].c_str(), 1);
  }
}
#endif

// Wine takes the user locale from the Unix locale when a process starts, so
// these run only in a process started for them, on either build, e.g.
//   STANDIN_LOCALE_TEST=de_DE LANG=de_DE.UTF-8 platform_tests --gtest_filter='LocaleFromEnvironment.*'
// (under Wine the glibc locale must exist: locale-gen, or localedef and LOCPATH).
std::string LocaleUnderTest() {
  const char *name = std::getenv("STANDIN_LOCALE_TEST");
  return name ? name : "";
}

TEST(LocaleFromEnvironment, GermanGivesComma) {
  if (LocaleUnderTest() != "de_DE") GTEST_SKIP() << "needs a process started with LANG=de_DE.UTF-8";
  EXPECT_EQ(GetUserDefaultLCID(), 0x0407u);
  EXPECT_EQ(GetUserDefaultUILanguage(), 0x0407);
  EXPECT_TRUE(Datum(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL) == TEXT(","));
}

TEST(LocaleFromEnvironment, JapaneseScreenCharset) {
  if (LocaleUnderTest() != "ja_JP") GTEST_SKIP() << "needs a process started with LANG=ja_JP.UTF-8";
  EXPECT_EQ(GetUserDefaultUILanguage(), 0x0411);
  HDC screen = GetDC(nullptr);
  EXPECT_EQ(GetTextCharset(screen), SHIFTJIS_CHARSET);
  ReleaseDC(nullptr, screen);
}


}  // namespace
