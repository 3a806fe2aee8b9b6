// Fonts: creation by LOGFONTW against the figures real GDI gave for the same
// fonts, what GDI does with heights it cannot take, and the font family
// enumeration of the screen DC.
#include "FontFixture.h"

#include "../text_data/wine_glyph_metrics.h"
#include "../text_data/wine_glyph_rules.h"

#include <climits>
#include <cstdlib>

using namespace gdi_test;
using namespace font_test;

namespace {

TEST(FontMetrics, MatchGdiFigures) {
  Canvas canvas(8, 8);
  ASSERT_TRUE(canvas.ok());
  for (const auto &wine : wine_figures::kFonts) {
    SCOPED_TRACE(testing::Message() << "height " << wine.height << " weight " << wine.weight << " charset "
                                    << int(wine.charset));
    SelectedFont font(canvas.dc(), LogFont(wine.face, wine.height, wine.weight, 0, wine.charset));
    ASSERT_TRUE(font.ok());
    SIZE size = Extent(canvas.dc(), WINE_FIGURES_TEXT);
    EXPECT_NEAR(size.cx, wine.extentCx, wine.extentCx * 0.02);
    EXPECT_NEAR(size.cy, wine.extentCy, 1);
    TEXTMETRICW tm{};
    ASSERT_TRUE(GetTextMetricsW(canvas.dc(), &tm));
    EXPECT_NEAR(tm.tmAscent, wine.ascent, 1);
    EXPECT_NEAR(tm.tmDescent, wine.descent, 1);
    EXPECT_NEAR(tm.tmHeight, wine.cellHeight, 1);
    EXPECT_EQ(tm.tmHeight, size.cy) << "an extent is as tall as the cell";
    EXPECT_TRUE(FaceOf(canvas.dc()) == std::basic_string<WCHAR>(wine.face)) << "GetTextFaceW";
    EXPECT_EQ(GetTextCharset(canvas.dc()), wine.charset);
  }
}

TEST(FontMetrics, BoldIsWiderThanRegular) {
  Canvas canvas(8, 8);
  ASSERT_TRUE(canvas.ok());
  // Liberation Sans has a bold face; the IPA faces have none, so it is made.
  for (const WCHAR *face : {TEXT("Arial"), TEXT("MS PGothic")}) {
    LONG widths[2] = {};
    for (int bold = 0; bold < 2; ++bold) {
      SelectedFont font(canvas.dc(), LogFont(face, -20, bold ? FW_BOLD : FW_NORMAL));
      ASSERT_TRUE(font.ok());
      widths[bold] = Extent(canvas.dc(), WINE_FIGURES_TEXT).cx;
    }
    EXPECT_GT(widths[1], widths[0]);
  }
}

// A name that no family and no substitute answers, blank and percent-laden
// ones included, takes the character set's default face, as does a family
// that lacks the set; never whatever the desktop prefers.
TEST(FontMapper, FallsBackToTheCharacterSetsDefaultFace) {
  Canvas canvas(8, 8);
  ASSERT_TRUE(canvas.ok());
  for (const auto &wine : wine_rules::kFallbackFaces) {
    SCOPED_TRACE(testing::Message() << "face '" << std::string(wine.requested, wine.requested + std::char_traits<WCHAR>::length(wine.requested))
                                    << "' charset " << int(wine.charset));
    SelectedFont font(canvas.dc(), LogFont(wine.requested, -20, FW_NORMAL, 0, wine.charset));
    ASSERT_TRUE(font.ok());
    EXPECT_TRUE(FaceOf(canvas.dc()) == std::basic_string<WCHAR>(wine.face))
        << std::string(FaceOf(canvas.dc()).begin(), FaceOf(canvas.dc()).end());
    EXPECT_EQ(GetTextCharset(canvas.dc()), wine.answeredCharset);
    EXPECT_EQ(Extent(canvas.dc(), TEXT("username")).cx, wine.width);
  }
}

TEST(FontText, FaceNameContract) {
  Canvas canvas(8, 8);
  ASSERT_TRUE(canvas.ok());
  SelectedFont font(canvas.dc(), LogFont(TEXT("Arial"), -12));
  ASSERT_TRUE(font.ok());
  EXPECT_EQ(GetTextFaceW(canvas.dc(), 0, nullptr), 6) << "the size the name needs, terminator included";
  WCHAR shortName[4] = {1, 1, 1, 1};
  int copied = GetTextFaceW(canvas.dc(), 4, shortName);
  EXPECT_EQ(copied, 4);
  EXPECT_TRUE(std::basic_string<WCHAR>(shortName) == TEXT("Ari"));
  EXPECT_EQ(GetTextFaceW(nullptr, 4, shortName), 0);
}

// Heights far beyond any paint: GDI may refuse them or make a font that
// draws nothing sensible, but the call answers and nothing leaks.
TEST(FontHeights, AbsurdHeightsAnswerAndLeakNothing) {
  Canvas canvas(64, 64, kWhite);
  ASSERT_TRUE(canvas.ok());
#ifndef _WIN32
  size_t live = StandInLiveObjectCount();
#endif
  for (LONG height : {LONG(-100000000), LONG(100000000), LONG(INT_MIN), LONG(INT_MAX), LONG(-40000), LONG(-32767)}) {
    SCOPED_TRACE(height);
    for (LONG escapement : {0L, 450L}) {
      SelectedFont font(canvas.dc(), LogFont(TEXT("Arial"), height, FW_BOLD, escapement));
      if (!font.font()) continue;
      SetBkMode(canvas.dc(), TRANSPARENT);
      EXPECT_TRUE(Draw(canvas.dc(), -10, -10, TEXT("HiHiHiHi")));
      SIZE size = Extent(canvas.dc(), TEXT("Hi"));
      EXPECT_GE(size.cx, 0);
    }
  }
#ifndef _WIN32
  EXPECT_EQ(StandInLiveObjectCount(), live);
#endif
}

// The stem of one "l" at the largest em covers the whole canvas; only the
// clip gets its ink.
TEST(FontHeights, LargestEmDrawsIntoItsClipOnly) {
  Canvas canvas(32, 32, kWhite);
  ASSERT_TRUE(canvas.ok());
  SelectedFont font(canvas.dc(), LogFont(TEXT("Arial"), -32767));
  ASSERT_TRUE(font.ok());
  SetTextColor(canvas.dc(), kBlack);
  SetBkMode(canvas.dc(), TRANSPARENT);
  canvas.Clip(8, 8, 24, 24);
  EXPECT_TRUE(Draw(canvas.dc(), -3000, -15000, TEXT("l")));
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      bool inside = x >= 8 && x < 24 && y >= 8 && y < 24;
      ASSERT_EQ(canvas.At(x, y), inside ? kBlack : kWhite) << x << "," << y;
    }
}

#ifndef _WIN32
// The stand-in's bound: an em FreeType cannot scale is refused at creation.
TEST(FontHeights, StandInRefusesEmsBeyondItsRasteriser) {
  size_t live = StandInLiveObjectCount();
  for (LONG height : {LONG(-100000000), LONG(INT_MIN), LONG(INT_MAX), LONG(40000)}) {
    LOGFONTW lf = LogFont(TEXT("Arial"), height);
    HFONT font = CreateFontIndirectW(&lf);
    EXPECT_EQ(font, nullptr) << height;
    if (font) DeleteObject(font);
  }
  EXPECT_EQ(StandInLiveObjectCount(), live);
}

TEST(FontCreation, FailedCreationGivesNull) {
  size_t live = StandInLiveObjectCount();
  LOGFONTW lf = LogFont(TEXT("Arial"), -12);
  StandInFailCreation(1);
  EXPECT_EQ(CreateFontIndirectW(&lf), nullptr);
  StandInFailCreation(0);
  EXPECT_EQ(StandInLiveObjectCount(), live);
  EXPECT_EQ(CreateFontIndirectW(nullptr), nullptr);
}
#endif

struct Listed {
  std::basic_string<WCHAR> fullName, faceName;
  BYTE charset;
  DWORD type;
};

int CALLBACK CollectFace(const LOGFONTW *lf, const TEXTMETRICW *tm, DWORD type, LPARAM data) {
  const auto *entry = reinterpret_cast<const ENUMLOGFONTEXW *>(lf);
  reinterpret_cast<std::vector<Listed> *>(data)->push_back(
      {entry->elfFullName, lf->lfFaceName, lf->lfCharSet, type});
  EXPECT_EQ(tm->tmCharSet, lf->lfCharSet);
  return 1;
}

int CALLBACK StopAtFirst(const LOGFONTW *, const TEXTMETRICW *, DWORD, LPARAM data) {
  ++*reinterpret_cast<int *>(data);
  return 0;
}

std::vector<Listed> Enumerate(HDC dc, const WCHAR *face, BYTE charset) {
  LOGFONTW lf = LogFont(face, 0, 0, 0, charset);
  std::vector<Listed> listed;
  EnumFontFamiliesExW(dc, &lf, CollectFace, reinterpret_cast<LPARAM>(&listed), 0);
  return listed;
}

bool Has(const std::vector<Listed> &listed, const WCHAR *fullName, BYTE charset) {
  for (const Listed &entry : listed)
    if (entry.fullName == fullName && entry.charset == charset && entry.type == TRUETYPE_FONTTYPE) return true;
  return false;
}

TEST(FontEnumeration, ListsTrueTypeFacesPerCharacterSet) {
  HDC screen = GetDC(nullptr);
  ASSERT_NE(screen, nullptr);
  std::vector<Listed> all = Enumerate(screen, TEXT(""), DEFAULT_CHARSET);
  EXPECT_TRUE(Has(all, TEXT("Liberation Sans"), ANSI_CHARSET));
  EXPECT_TRUE(Has(all, TEXT("Liberation Sans"), RUSSIAN_CHARSET));
  EXPECT_TRUE(Has(all, TEXT("IPAPGothic"), SHIFTJIS_CHARSET));
  EXPECT_TRUE(Has(all, TEXT("IPAGothic"), SHIFTJIS_CHARSET));
  EXPECT_FALSE(Has(all, TEXT("Liberation Sans"), SHIFTJIS_CHARSET));
  EXPECT_FALSE(Has(all, TEXT("Liberation Sans Bold"), ANSI_CHARSET)) << "families, not their styles";

  std::vector<Listed> japanese = Enumerate(screen, TEXT(""), SHIFTJIS_CHARSET);
  ASSERT_FALSE(japanese.empty());
  for (const Listed &entry : japanese) EXPECT_EQ(entry.charset, SHIFTJIS_CHARSET);

  std::vector<Listed> one = Enumerate(screen, TEXT("liberation sans"), DEFAULT_CHARSET);
  ASSERT_FALSE(one.empty()) << "face names match without letter case";
  // Asked by name, GDI lists each style of the family (the stand-in lists its
  // regular face only) and, under Wine, its replacement names (Arial) too.
  for (const Listed &entry : one)
    EXPECT_EQ(entry.fullName.rfind(TEXT("Liberation Sans"), 0), 0u)
        << std::string(entry.fullName.begin(), entry.fullName.end());
  EXPECT_TRUE(Has(one, TEXT("Liberation Sans"), ANSI_CHARSET));

  int calls = 0;
  LOGFONTW lf = LogFont(TEXT(""), 0, 0, 0, DEFAULT_CHARSET);
  EXPECT_EQ(EnumFontFamiliesExW(screen, &lf, StopAtFirst, reinterpret_cast<LPARAM>(&calls), 0), 0);
  EXPECT_EQ(calls, 1) << "a callback answering 0 ends the enumeration";
  EXPECT_EQ(ReleaseDC(nullptr, screen), 1);
}

int CALLBACK KeepMetrics(const LOGFONTW *lf, const TEXTMETRICW *tm, DWORD, LPARAM data) {
  if (lf->lfCharSet == ANSI_CHARSET) *reinterpret_cast<TEXTMETRICW *>(data) = *tm;
  return 1;
}

// A DC's font at an em of 32 and the enumerated record (reported at that
// em) describe one cell. Liberation Sans: Windows ascent 1854 and descent
// 434 of 2048 units, so 29 and 7 pixels, and 4 of leading above the em.
TEST(FontMetrics, AFontAndItsEnumeratedFaceReportOneCell) {
  Canvas canvas(8, 8);
  ASSERT_TRUE(canvas.ok());
  SelectedFont font(canvas.dc(), LogFont(TEXT("Liberation Sans"), -32));
  ASSERT_TRUE(font.ok());
  TEXTMETRICW metrics[2]{};
  ASSERT_TRUE(GetTextMetricsW(canvas.dc(), &metrics[0]));
  LOGFONTW lf = LogFont(TEXT("Liberation Sans"), 0, 0, 0, ANSI_CHARSET);
  HDC screen = GetDC(nullptr);
  EnumFontFamiliesExW(screen, &lf, KeepMetrics, reinterpret_cast<LPARAM>(&metrics[1]), 0);
  ReleaseDC(nullptr, screen);
  for (const TEXTMETRICW &tm : metrics) {
    SCOPED_TRACE(&tm == metrics ? "GetTextMetricsW" : "EnumFontFamiliesExW");
    EXPECT_EQ(tm.tmAscent, 29);
    EXPECT_EQ(tm.tmDescent, 7);
    EXPECT_EQ(tm.tmHeight, 36);
    EXPECT_EQ(tm.tmInternalLeading, 4);
    EXPECT_EQ(tm.tmDigitizedAspectX, 96);
    EXPECT_EQ(tm.tmDigitizedAspectY, 96);
  }
  // Wine reads these from the face's tables; both records agree either way.
  EXPECT_EQ(metrics[0].tmFirstChar, metrics[1].tmFirstChar);
  EXPECT_EQ(metrics[0].tmLastChar, metrics[1].tmLastChar);
  EXPECT_EQ(metrics[0].tmDefaultChar, metrics[1].tmDefaultChar);
  EXPECT_EQ(metrics[0].tmBreakChar, metrics[1].tmBreakChar);
}

#ifndef _WIN32
TEST(ScreenDc, CountsUntilReleasedAndFollowsTheUiLanguage) {
  size_t live = StandInLiveObjectCount();
  for (const auto &language : {std::make_pair("ja_JP.UTF-8", SHIFTJIS_CHARSET), std::make_pair("C", ANSI_CHARSET),
                               std::make_pair("de_DE", ANSI_CHARSET)}) {
    StandInSetUILanguage(language.first);
    HDC screen = GetDC(nullptr);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(StandInLiveObjectCount(), live + 1);
    EXPECT_EQ(GetTextCharset(screen), language.second) << language.first;
    EXPECT_FALSE(DeleteDC(screen)) << "a screen DC is released, not deleted";
    EXPECT_EQ(ReleaseDC(nullptr, screen), 1);
    EXPECT_EQ(ReleaseDC(nullptr, screen), 0) << "released once";
  }
  StandInSetUILanguage(nullptr);
  EXPECT_EQ(StandInLiveObjectCount(), live);
  Canvas canvas(4, 4);
  EXPECT_EQ(ReleaseDC(nullptr, canvas.dc()), 0) << "a memory DC is not released";
}
#endif

}  // namespace
