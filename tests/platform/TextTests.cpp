// Text as glyph indices: conversion of UTF-16 code units, extents, and
// ExtTextOutW's ink against the boxes real GDI drew, turned by the
// escapement, clipped, in the text colour and background mode.
#include "FontFixture.h"

#include "../text_data/wine_glyph_metrics.h"
#include "../text_data/wine_glyph_rules.h"

#include <climits>
#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace gdi_test;
using namespace font_test;

namespace {

class ArialText : public testing::Test {
 protected:
  ArialText() : canvas(64, 64, kWhite), font(canvas.dc(), LogFont(TEXT("Arial"), -20)) {}
  void SetUp() override { ASSERT_TRUE(canvas.ok() && font.ok()); }
  Canvas canvas;
  SelectedFont font;
};

TEST_F(ArialText, OneGlyphPerCodeUnitAndDefaultGlyphForMissing) {
  // A, a CJK ideograph and a private-use character Arial lacks, a surrogate
  // pair, a lone surrogate, B.
  const WCHAR text[] = {u'A', 0x4E00, 0xE000, 0xD83D, 0xDE00, 0xD800, u'B', 0};
  std::vector<WORD> plain = Glyphs(canvas.dc(), text);
  ASSERT_EQ(plain.size(), 7u);
  EXPECT_NE(plain[0], 0);
  EXPECT_NE(plain[6], 0);
  EXPECT_NE(plain[0], plain[6]);
  for (int i = 1; i < 6; ++i) EXPECT_EQ(plain[i], 0) << "code unit " << i << " is the default glyph";
  std::vector<WORD> marked = Glyphs(canvas.dc(), text, GGI_MARK_NONEXISTING_GLYPHS);
  ASSERT_EQ(marked.size(), 7u);
  EXPECT_EQ(marked[0], plain[0]);
  for (int i = 1; i < 6; ++i) EXPECT_EQ(marked[i], 0xFFFF) << "code unit " << i;
}

// One text after another of the same length, and a text first asked with
// the missing glyphs marked: each answer is the text's own.
TEST_F(ArialText, EachTextGetsItsOwnGlyphsWhateverCameBefore) {
  const std::vector<WORD> ab = Glyphs(canvas.dc(), TEXT("AB")), ba = Glyphs(canvas.dc(), TEXT("BA"));
  ASSERT_EQ(ab.size(), 2u);
  EXPECT_NE(ab[0], ab[1]);
  EXPECT_EQ(ba, (std::vector<WORD>{ab[1], ab[0]}));
  const WCHAR lacking[] = {u'B', 0xE001, 0};
  EXPECT_EQ(Glyphs(canvas.dc(), lacking, GGI_MARK_NONEXISTING_GLYPHS), (std::vector<WORD>{ab[1], 0xFFFF}));
  EXPECT_EQ(Glyphs(canvas.dc(), lacking), (std::vector<WORD>{ab[1], 0}));
}

TEST_F(ArialText, JapaneseFaceHasTheCharactersArialLacks) {
  SelectedFont gothic(canvas.dc(), LogFont(TEXT("MS Gothic"), -20, FW_NORMAL, 0, SHIFTJIS_CHARSET));
  ASSERT_TRUE(gothic.ok());
  const WCHAR text[] = {0x4E00, 0x3042, 0};
  for (WORD glyph : Glyphs(canvas.dc(), text, GGI_MARK_NONEXISTING_GLYPHS)) EXPECT_NE(glyph, 0xFFFF);
}

TEST_F(ArialText, BadArgumentsFail) {
  WORD glyphs[4];
  EXPECT_EQ(GetGlyphIndicesW(nullptr, TEXT("ab"), 2, glyphs, 0), GDI_ERROR);
  EXPECT_EQ(GetGlyphIndicesW(canvas.dc(), TEXT("ab"), 0, glyphs, 0), 0u);
  SIZE size{-5, -5};
  EXPECT_TRUE(GetTextExtentPointI(canvas.dc(), glyphs, 0, &size));
  EXPECT_EQ(size.cx, 0);
  EXPECT_EQ(size.cy, 0);
  EXPECT_FALSE(GetTextExtentPointI(nullptr, glyphs, 1, &size));
  EXPECT_FALSE(ExtTextOutW(nullptr, 0, 0, ETO_GLYPH_INDEX, nullptr, reinterpret_cast<LPCWSTR>(glyphs), 1, nullptr));
}

TEST(TextInk, TurnedRunsMatchGdiBoxes) {
  Canvas canvas(800, 800, kWhite);
  ASSERT_TRUE(canvas.ok());
  SetTextColor(canvas.dc(), kBlack);
  SetBkMode(canvas.dc(), TRANSPARENT);
  for (const auto &wine : wine_figures::kInk) {
    SCOPED_TRACE(testing::Message() << "height " << wine.height << " escapement " << wine.escapement);
    canvas.Fill(kWhite);
    SelectedFont font(canvas.dc(), LogFont(TEXT("Arial"), wine.height, FW_NORMAL, wine.escapement));
    ASSERT_TRUE(font.ok());
    ASSERT_TRUE(Draw(canvas.dc(), 400, 400, WINE_FIGURES_TEXT));
    RECT ink = InkBox(canvas, 800, 800, kWhite);
    EXPECT_NEAR(ink.left - 400, wine.ink.left, 2);
    EXPECT_NEAR(ink.top - 400, wine.ink.top, 2);
    EXPECT_NEAR(ink.right - 400, wine.ink.right, 2);
    EXPECT_NEAR(ink.bottom - 400, wine.ink.bottom, 2);
  }
}

TEST_F(ArialText, InkIsInTheTextColourAndStaysInTheClip) {
  SetTextColor(canvas.dc(), kRed);
  SetBkMode(canvas.dc(), TRANSPARENT);
  canvas.Clip(10, 5, 30, 20);
  ASSERT_TRUE(Draw(canvas.dc(), 0, 0, TEXT("MMMMMM")));
  bool inked = false;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      COLORREF c = canvas.At(x, y);
      if (c == kWhite) continue;
      EXPECT_TRUE(x >= 10 && x < 30 && y >= 5 && y < 20) << "ink outside the clip at " << x << "," << y;
      EXPECT_EQ(GetRValue(c), 255) << "red over white keeps full red";
      inked = inked || c == kRed;
    }
  EXPECT_TRUE(inked) << "solid stems are the text colour";
}

// A run moved across each edge of a clip, a pixel at a time, from wholly
// outside to wholly inside: inside the clip every pixel is what the run
// drawn without a clip has there, however little of it the clip leaves.
TEST(TextInk, RunAcrossAClipsEdgesKeepsEveryPixelInside) {
  constexpr int kWidth = 220, kHeight = 90;
  const RECT clip{70, 30, 150, 60};
  const std::basic_string<WCHAR> text = TEXT("username jobname");
  Canvas clipped(kWidth, kHeight, kWhite), whole(kWidth, kHeight, kWhite);
  ASSERT_TRUE(clipped.ok() && whole.ok());
  SelectedFont clippedFont(clipped.dc(), LogFont(TEXT("Arial"), -16));
  SelectedFont wholeFont(whole.dc(), LogFont(TEXT("Arial"), -16));
  ASSERT_TRUE(clippedFont.ok() && wholeFont.ok());
  for (HDC dc : {clipped.dc(), whole.dc()}) {
    SetTextColor(dc, RGB(0x20, 0x40, 0xC0));
    SetBkMode(dc, TRANSPARENT);
  }
  clipped.Clip(clip.left, clip.top, clip.right, clip.bottom);
  const SIZE extent = Extent(whole.dc(), text);
  ASSERT_GT(extent.cx, 0);
  std::vector<POINT> places;
  for (int x = clip.left - extent.cx - 3; x <= clip.right + 3; ++x) places.push_back(POINT{x, 38});
  for (int y = clip.top - extent.cy - 3; y <= clip.bottom + 3; ++y) places.push_back(POINT{80, y});
  int sawInk = 0;
  for (const POINT at : places) {
    clipped.Fill(kWhite);
    whole.Fill(kWhite);
    ASSERT_TRUE(Draw(clipped.dc(), at.x, at.y, text));
    ASSERT_TRUE(Draw(whole.dc(), at.x, at.y, text));
    int differing = 0, inked = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const bool inside = x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom;
        const COLORREF expected = inside ? whole.At(x, y) : kWhite;
        differing += clipped.At(x, y) != expected;
        inked += inside && expected != kWhite;
      }
    EXPECT_EQ(differing, 0) << "text at " << at.x << "," << at.y;
    sawInk += inked > 0;
  }
  EXPECT_GT(sawInk, int(places.size()) / 2);
}

TEST_F(ArialText, OpaqueModeFillsTheCellInTheBackgroundColour) {
  SetTextColor(canvas.dc(), kBlack);
  SetBkColor(canvas.dc(), kRed);
  SetBkMode(canvas.dc(), OPAQUE);
  SIZE size = Extent(canvas.dc(), TEXT("Hi"));
  ASSERT_TRUE(Draw(canvas.dc(), 10, 10, TEXT("Hi")));
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      bool inCell = x >= 10 && x < 10 + size.cx && y >= 10 && y < 10 + size.cy;
      if (!inCell) {
        ASSERT_EQ(canvas.At(x, y), kWhite) << x << "," << y;
      }
    }
  EXPECT_EQ(canvas.At(10, 10), kRed);
  EXPECT_EQ(canvas.At(10 + size.cx - 1, 10 + size.cy - 1), kRed);
}

// With advances given, the opaque cell is as long as their sum: 20 + 30
// from x = 10 ends at 60. A sum past a LONG runs to the bitmap's edge on
// the stand-in; Wine's sum wraps and it fills nothing.
TEST_F(ArialText, OpaqueCellIsAsLongAsTheGivenAdvances) {
  SetBkColor(canvas.dc(), kRed);
  SetBkMode(canvas.dc(), OPAQUE);
  std::vector<WORD> glyphs = Glyphs(canvas.dc(), TEXT(".."));
  ASSERT_EQ(glyphs.size(), 2u);
  const struct {
    INT dx[2];
    int lastRed;
  } cases[] = {
    {{20, 30}, 59},
#ifndef _WIN32
    {{INT_MAX, INT_MAX}, 63},
#endif
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.dx[0]);
    ASSERT_TRUE(PatBlt(canvas.dc(), 0, 0, 64, 64, WHITENESS));
    ASSERT_TRUE(ExtTextOutW(canvas.dc(), 10, 10, ETO_GLYPH_INDEX, nullptr, reinterpret_cast<LPCWSTR>(glyphs.data()),
                            2, c.dx));
    EXPECT_EQ(canvas.At(10, 12), kRed);
    EXPECT_EQ(canvas.At(c.lastRed, 12), kRed);
    if (c.lastRed < 63) {
      EXPECT_EQ(canvas.At(c.lastRed + 1, 12), kWhite);
    }
  }
}

// The plug-in hands over one glyph per code unit, however long its text.
TEST(TextInk, LongRunIntoSmallClipAnswers) {
  Canvas canvas(16, 16, kWhite);
  ASSERT_TRUE(canvas.ok());
  SelectedFont font(canvas.dc(), LogFont(TEXT("Arial"), -20, FW_NORMAL, 450));
  ASSERT_TRUE(font.ok());
  SetTextColor(canvas.dc(), kBlack);
  SetBkMode(canvas.dc(), TRANSPARENT);
  std::vector<WORD> glyphs = Glyphs(canvas.dc(), TEXT("M"));
  ASSERT_EQ(glyphs.size(), 1u);
  glyphs.assign(1000000, glyphs[0]);
  EXPECT_TRUE(ExtTextOutW(canvas.dc(), 0, 8, ETO_GLYPH_INDEX, nullptr, reinterpret_cast<LPCWSTR>(glyphs.data()),
                          UINT(glyphs.size()), nullptr));
  EXPECT_NE(InkBox(canvas, 16, 16, kWhite).right, 0) << "the first glyphs are drawn";
  SIZE size{};
  EXPECT_TRUE(GetTextExtentPointI(canvas.dc(), glyphs.data(), int(glyphs.size()), &size));
  EXPECT_GT(size.cx, 1000000);
}

// Text is placed on whole pixels, so the same run drawn elsewhere is the
// same picture moved, up to where the bitmap cuts it: at any turn, in a
// top-down or a bottom-up bitmap, cut by each edge.
TEST(TextInk, SameRunElsewhereIsTheSamePictureMoved) {
  constexpr int kSide = 320, kCentre = 160;
  struct Sheet {
    explicit Sheet(bool bottomUp) : bottomUp(bottomUp) {
      dc = CreateCompatibleDC(nullptr);
      bitmap = MakeDib(kSide, bottomUp ? kSide : -kSide, reinterpret_cast<void **>(&bits));
      old = SelectObject(dc, bitmap);
      for (int i = 0; bits && i < kSide * kSide; ++i) bits[i] = DibPixel(kWhite);
      SetTextColor(dc, RGB(0x20, 0x40, 0xC0));
      SetBkMode(dc, TRANSPARENT);
    }
    ~Sheet() {
      SelectObject(dc, old);
      DeleteObject(bitmap);
      DeleteDC(dc);
    }
    DWORD At(int x, int y) const { return bits[(bottomUp ? kSide - 1 - y : y) * kSide + x]; }
    int Inked() const {
      int n = 0;
      for (int i = 0; i < kSide * kSide; ++i) n += bits[i] != DibPixel(kWhite);
      return n;
    }
    bool bottomUp;
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    DWORD *bits = nullptr;
    HGDIOBJ old = nullptr;
  };
  // Each turn with a move that makes an edge cut the text. Real GDI places
  // the glyphs of a diagonal run differently once its start has a negative
  // coordinate, so diagonal runs are cut at their start's other side only.
  struct Turn {
    LONG escapement;
    POINT cutByAnEdge;
  };
  const Turn turns[] = {{0, {-200, 0}},    {300, {-200, 115}}, {900, {0, 200}},    {1800, {200, 0}},
                        {2700, {0, -200}}, {450, {0, 200}},    {3150, {100, 100}}};
  for (bool bottomUp : {false, true})
    for (const Turn &turn : turns) {
      SCOPED_TRACE(testing::Message() << (bottomUp ? "bottom-up" : "top-down") << " escapement " << turn.escapement);
      for (POINT shift : {POINT{13, 7}, turn.cutByAnEdge}) {
        Sheet here(bottomUp), there(bottomUp);
        ASSERT_TRUE(here.bits && there.bits);
        SelectedFont hereFont(here.dc, LogFont(TEXT("Arial"), -16, FW_NORMAL, turn.escapement));
        SelectedFont thereFont(there.dc, LogFont(TEXT("Arial"), -16, FW_NORMAL, turn.escapement));
        ASSERT_TRUE(hereFont.ok() && thereFont.ok());
        ASSERT_TRUE(Draw(here.dc, kCentre, kCentre, TEXT("username jobname")));
        ASSERT_TRUE(Draw(there.dc, kCentre + shift.x, kCentre + shift.y, TEXT("username jobname")));
        int differing = 0;
        for (int y = 0; y < kSide; ++y)
          for (int x = 0; x < kSide; ++x) {
            const int hx = x - shift.x, hy = y - shift.y;
            if (hx >= 0 && hy >= 0 && hx < kSide && hy < kSide) differing += there.At(x, y) != here.At(hx, hy);
          }
        EXPECT_EQ(differing, 0) << "shift " << shift.x << "," << shift.y;
        EXPECT_GT(there.Inked(), 50) << "shift " << shift.x << "," << shift.y;
        if (shift.x == turn.cutByAnEdge.x && shift.y == turn.cutByAnEdge.y) {
          EXPECT_LT(there.Inked(), here.Inked()) << "the edge cuts the moved text";
        }
      }
    }
}

// Large upright text, whole inside the bitmap and cut by its left edge: the
// platform may keep a glyph's rendering for the first and must draw the
// second afresh, and the two must be one picture. Ems up to and past the
// largest the platform keeps.
TEST(TextInk, LargeTextWholeOrCutByTheEdgeIsOnePicture) {
  constexpr int kWidth = 1400, kHeight = 1300, kCut = 200;  // 'd' is wider than the cut
  for (LONG em : {300L, 700L, 1000L, 1200L}) {
    SCOPED_TRACE(testing::Message() << "em " << em);
    Canvas whole(kWidth, kHeight, kWhite), cut(kWidth, kHeight, kWhite);
    ASSERT_TRUE(whole.ok() && cut.ok());
    SelectedFont wholeFont(whole.dc(), LogFont(TEXT("Arial"), -em));
    SelectedFont cutFont(cut.dc(), LogFont(TEXT("Arial"), -em));
    ASSERT_TRUE(wholeFont.ok() && cutFont.ok());
    for (HDC dc : {whole.dc(), cut.dc()}) {
      SetTextColor(dc, RGB(0x20, 0x40, 0xC0));
      SetBkMode(dc, TRANSPARENT);
    }
    // Two drawings of each so that a kept rendering, if any, is used.
    for (int round = 0; round < 2; ++round) {
      ASSERT_TRUE(Draw(whole.dc(), 10, 10, TEXT("dW")));
      ASSERT_TRUE(Draw(cut.dc(), 10 - kCut, 10, TEXT("dW")));
    }
    int differing = 0, inked = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x + kCut < kWidth; ++x) {
        differing += cut.At(x, y) != whole.At(x + kCut, y);
        inked += cut.At(x, y) != kWhite;
      }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(inked, em * em / 20);
  }
}

// A pattern draws one run many times over one page, then over another page
// or in another colour: every copy is the first copy's picture, once the
// platform has seen the run over that page often enough to keep its result,
// and after the page or the colour changes; and every pixel lies between the
// page and the text colour.
TEST(TextInk, EveryCopyOverAPageIsTheFirstCopysPicture) {
  constexpr int kSide = 360, kCopies = 20, kStep = 17, kWide = 150;
  const COLORREF pages[] = {RGB(0xDC, 0xD2, 0xC8), RGB(0x30, 0x50, 0x70)};
  const COLORREF colours[] = {RGB(0x20, 0x40, 0xC0), RGB(0xC0, 0x20, 0x10)};
  const std::basic_string<WCHAR> text = TEXT("copies of one run");
  Canvas alone(kSide, kSide), copies(kSide, kSide);
  ASSERT_TRUE(alone.ok() && copies.ok());
  SelectedFont aloneFont(alone.dc(), LogFont(TEXT("Arial"), -13));
  SelectedFont copiesFont(copies.dc(), LogFont(TEXT("Arial"), -13));
  ASSERT_TRUE(aloneFont.ok() && copiesFont.ok());
  auto between = [](COLORREF p, COLORREF a, COLORREF b) {
    auto in = [](int v, int x, int y) { return v >= std::min(x, y) && v <= std::max(x, y); };
    return in(GetRValue(p), GetRValue(a), GetRValue(b)) && in(GetGValue(p), GetGValue(a), GetGValue(b)) &&
           in(GetBValue(p), GetBValue(a), GetBValue(b));
  };
  for (COLORREF page : pages)
    for (COLORREF colour : colours) {
      SCOPED_TRACE(testing::Message() << std::hex << "page " << page << " colour " << colour);
      for (HDC dc : {alone.dc(), copies.dc()}) {
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, colour);
      }
      alone.Fill(page);
      copies.Fill(page);
      ASSERT_TRUE(Draw(alone.dc(), 3, 2, text));
      for (int i = 0; i < kCopies; ++i) ASSERT_TRUE(Draw(copies.dc(), 3 + i % 2 * kWide, 2 + i * kStep, text));
      GdiFlush();
      int inked = 0, outside = 0;
      for (int y = 0; y < kStep; ++y)
        for (int x = 0; x < kWide; ++x) {
          inked += alone.At(x, y) != page;
          outside += !between(alone.At(x, y), page, colour);
        }
      ASSERT_GT(inked, 50);
      EXPECT_EQ(outside, 0) << "pixels of the first copy not between the page and the text colour";
      for (int i = 0; i < kCopies; ++i) {
        int differing = 0;
        for (int y = 0; y < kStep; ++y)
          for (int x = 0; x < kWide; ++x)
            differing += copies.At(x + i % 2 * kWide, y + i * kStep) != alone.At(x, y);
        EXPECT_EQ(differing, 0) << "copy " << i;
      }
    }
}

// The glyph rules of GDI for DEFAULT_QUALITY, against the figures measured
// under Wine (tests/text_data/wine_glyph_rules.h).
class GlyphRules : public testing::Test {
 protected:
  static constexpr int kSide = 400;
  GlyphRules() : canvas(kSide, kSide, kWhite) {}
  void SetUp() override {
    ASSERT_TRUE(canvas.ok());
    SetBkMode(canvas.dc(), TRANSPARENT);
    SetTextColor(canvas.dc(), kBlack);
  }
  struct Ink {
    RECT box{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    double x = 0, y = 0;  // centroid, weighted by darkness
    int inked = 0, darkest = 255;
    bool grey = false;  // some inked pixel is not black
  };
  // Black ink on white, relative to (originX, originY).
  Ink InkOf(int originX, int originY) const {
    Ink ink;
    double weight = 0;
    GdiFlush();
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x) {
        const int v = GetRValue(canvas.At(x, y)), dark = 255 - v;
        if (!dark) continue;
        ++ink.inked;
        ink.darkest = std::min(ink.darkest, v);
        ink.grey = ink.grey || v != 0;
        ink.x += dark * (x - originX);
        ink.y += dark * (y - originY);
        weight += dark;
        ink.box = {std::min<LONG>(ink.box.left, x - originX), std::min<LONG>(ink.box.top, y - originY),
                   std::max<LONG>(ink.box.right, x + 1 - originX), std::max<LONG>(ink.box.bottom, y + 1 - originY)};
      }
    if (weight) ink.x /= weight, ink.y /= weight;
    return ink;
  }
  Canvas canvas;
};

// Aliased where the font's gasp table asks for no smoothing, at any turn.
TEST_F(GlyphRules, AliasedAtTheEmsTheGaspTableNames) {
  for (const auto &wine : wine_rules::kAliasedEms)
    for (int em = 1; em <= 24; ++em) {
      SCOPED_TRACE(testing::Message() << "weight " << wine.weight << " escapement " << wine.escapement << " em " << em);
      canvas.Fill(kWhite);
      const BYTE charset = wine.face[0] == 0xFF2D ? SHIFTJIS_CHARSET : ANSI_CHARSET;
      SelectedFont font(canvas.dc(), LogFont(wine.face, -em, wine.weight, wine.escapement, charset));
      ASSERT_TRUE(font.ok());
      ASSERT_TRUE(Draw(canvas.dc(), 20, 200, TEXT("username jobname")));
      const Ink ink = InkOf(0, 0);
      EXPECT_EQ(ink.inked > 0 && !ink.grey, em >= wine.first && em <= wine.last);
    }
}

// Smoothed text takes GDI's levels along its curves, over dark and light.
TEST_F(GlyphRules, SmoothedTextTakesGdisLevels) {
  SelectedFont font(canvas.dc(), LogFont(TEXT("Arial"), -40));
  ASSERT_TRUE(font.ok());
  for (const auto &wine : wine_rules::kLevels) {
    SCOPED_TRACE(testing::Message() << "text " << wine.text << " over " << wine.background);
    canvas.Fill(RGB(wine.background, wine.background, wine.background));
    SetTextColor(canvas.dc(), RGB(wine.text, wine.text, wine.text));
    ASSERT_TRUE(Draw(canvas.dc(), 50, 50, TEXT("W")));
    GdiFlush();
    std::set<int> values;
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x) values.insert(GetGValue(canvas.At(x, y)));
    for (int v : values) {
      const int *nearest = std::min_element(std::begin(wine.values), std::end(wine.values),
                                            [v](int a, int b) { return std::abs(a - v) < std::abs(b - v); });
      EXPECT_LE(std::abs(*nearest - v), 2) << "value " << v;
    }
    EXPECT_GE(values.size(), 14u) << "smoothed, most levels show";
  }
}

// Grey text over black on its left and white on its right: each side takes
// the levels GDI gives over that colour alone, lighter text on the left,
// darker on the right, within one row.
TEST_F(GlyphRules, TextOverTwoColoursTakesEachSidesLevels) {
  const auto &overBlack = wine_rules::kLevels[6], &overWhite = wine_rules::kLevels[7];
  ASSERT_TRUE(overBlack.text == 128 && overBlack.background == 0 && overWhite.background == 255);
  SelectedFont font(canvas.dc(), LogFont(TEXT("Arial"), -40));
  ASSERT_TRUE(font.ok());
  constexpr int kSplit = 70;  // through the middle of the glyph
  GdiFlush();
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) canvas.bits()[y * kSide + x] = DibPixel(x < kSplit ? kBlack : kWhite);
  SetTextColor(canvas.dc(), RGB(128, 128, 128));
  ASSERT_TRUE(Draw(canvas.dc(), 50, 50, TEXT("W")));
  GdiFlush();
  std::set<int> sides[2];
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) sides[x < kSplit ? 0 : 1].insert(GetGValue(canvas.At(x, y)));
  for (int side = 0; side < 2; ++side) {
    const auto &wine = side == 0 ? overBlack : overWhite;
    for (int v : sides[side]) {
      const int *nearest = std::min_element(std::begin(wine.values), std::end(wine.values),
                                            [v](int a, int b) { return std::abs(a - v) < std::abs(b - v); });
      EXPECT_LE(std::abs(*nearest - v), 2) << (side == 0 ? "over black: " : "over white: ") << v;
    }
    EXPECT_GE(sides[side].size(), 10u) << "smoothed on both sides";
  }
}

// Where the second glyph of a turned run goes for each advance: GDI rounds
// each place from the turned pen position, so the last bit of its sine shows.
TEST_F(GlyphRules, TurnedPenStepsMatchGdi) {
  for (const auto &wine : wine_rules::kPenSteps) {
    SCOPED_TRACE(testing::Message() << "escapement " << wine.escapement);
    SelectedFont font(canvas.dc(), LogFont(TEXT("Arial"), -23, FW_NORMAL, wine.escapement));
    ASSERT_TRUE(font.ok());
    std::vector<WORD> glyphs = Glyphs(canvas.dc(), TEXT("ll"));
    ASSERT_EQ(glyphs.size(), 2u);
    canvas.Fill(kWhite);
    ASSERT_TRUE(ExtTextOutW(canvas.dc(), 200, 200, ETO_GLYPH_INDEX, nullptr, reinterpret_cast<LPCWSTR>(glyphs.data()), 1, nullptr));
    const Ink one = InkOf(200, 200);
    for (int step = 1; step <= 16; ++step) {
      canvas.Fill(kWhite);
      const INT dx[2] = {step, 0};
      ASSERT_TRUE(ExtTextOutW(canvas.dc(), 200, 200, ETO_GLYPH_INDEX, nullptr, reinterpret_cast<LPCWSTR>(glyphs.data()), 2, dx));
      const Ink two = InkOf(200, 200);
      EXPECT_EQ(std::lround(2 * (two.x - one.x)), wine.offsets[step - 1][0]) << "step " << step;
      EXPECT_EQ(std::lround(2 * (two.y - one.y)), wine.offsets[step - 1][1]) << "step " << step;
    }
  }
}

// A turned run's baseline starts where GDI's starts from a reference point
// off the left or top edge, or where the turned ascent's sum turns to the
// next whole pixel; the glyphs after it keep their steps.
TEST_F(GlyphRules, TurnedBaselinesStartWhereGdisStart) {
  for (const auto &wine : wine_rules::kBaselineStarts) {
    SCOPED_TRACE(testing::Message() << wine.face << " em " << wine.em << " escapement " << wine.escapement << " \""
                                    << wine.text << "\" from (" << wine.x << ", " << wine.y << ")");
    const std::basic_string<WCHAR> face(wine.face, wine.face + strlen(wine.face)), text(wine.text, wine.text + strlen(wine.text));
    SelectedFont font(canvas.dc(), LogFont(face.c_str(), -wine.em, FW_NORMAL, wine.escapement));
    ASSERT_TRUE(font.ok());
    const std::vector<WORD> glyphs = Glyphs(canvas.dc(), text.c_str());
    ASSERT_EQ(glyphs.size(), text.size());
    const std::vector<INT> dx(glyphs.size(), wine.step);
    canvas.Fill(kWhite);
    ASSERT_TRUE(ExtTextOutW(canvas.dc(), wine.x, wine.y, ETO_GLYPH_INDEX, nullptr,
                            reinterpret_cast<LPCWSTR>(glyphs.data()), UINT(glyphs.size()), wine.step ? dx.data() : nullptr));
    const Ink ink = InkOf(wine.x, wine.y);
    EXPECT_EQ(ink.box.left, wine.ink.left);
    EXPECT_EQ(ink.box.top, wine.ink.top);
    EXPECT_EQ(ink.box.right, wine.ink.right);
    EXPECT_EQ(ink.box.bottom, wine.ink.bottom);
  }
}

// A vertical face's glyph turned with its run stands where GDI's stands,
// moved into its cell by whole pixels. Known divergence: at right angles
// @Arial at em 23 inks one more row or column on one side than GDI.
TEST_F(GlyphRules, TurnedVerticalGlyphsStandWhereGdisStand) {
  for (const auto &wine : wine_rules::kVerticalTurns) {
    SCOPED_TRACE(testing::Message() << wine.face << " em " << wine.em << " escapement " << wine.escapement);
    const bool gothic = wine.face[1] == 'M';
    const std::basic_string<WCHAR> face(wine.face, wine.face + strlen(wine.face));
    SelectedFont font(canvas.dc(), LogFont(face.c_str(), -wine.em, FW_NORMAL, wine.escapement,
                                           gothic ? SHIFTJIS_CHARSET : ANSI_CHARSET));
    ASSERT_TRUE(font.ok());
    canvas.Fill(kWhite);
    ASSERT_TRUE(Draw(canvas.dc(), 200, 200, gothic ? TEXT("\x884C") : TEXT("l")));
    const Ink ink = InkOf(200, 200);
    const int slack = !gothic && wine.em == 23 && wine.escapement % 900 == 0 ? 1 : 0;
    EXPECT_NEAR(ink.box.left, wine.ink.left, slack);
    EXPECT_NEAR(ink.box.top, wine.ink.top, slack);
    EXPECT_NEAR(ink.box.right, wine.ink.right, slack);
    EXPECT_NEAR(ink.box.bottom, wine.ink.bottom, slack);
  }
}

// A vertical face's synthetic bold and italic: each glyph stands and
// weighs where GDI's does, its box within a pixel and its centroid within
// a third of one.
TEST_F(GlyphRules, SyntheticStylesOfVerticalGlyphsStandWhereGdisStand) {
  const std::map<std::string, const WCHAR *> texts = {
      {"l", TEXT("l")}, {"H", TEXT("H")}, {"gyo", TEXT("\x884C")}, {"fullA", TEXT("\xFF21")},
      {"g", TEXT("g")}, {"fullg", TEXT("\xFF47")}, {"a", TEXT("\x3042")}, {"ichi", TEXT("\x4E00")}, {"maru", TEXT("\x3002")}};
  for (const auto &wine : wine_rules::kVerticalStyles) {
    SCOPED_TRACE(testing::Message() << wine.glyph << " em " << wine.em << (wine.bold ? " bold" : "")
                                    << (wine.italic ? " italic" : "") << " escapement " << wine.escapement);
    LOGFONTW lf = LogFont(TEXT("@MS Gothic"), -wine.em, wine.bold ? FW_BOLD : FW_NORMAL, wine.escapement, SHIFTJIS_CHARSET);
    lf.lfItalic = wine.italic;
    SelectedFont font(canvas.dc(), lf);
    ASSERT_TRUE(font.ok());
    canvas.Fill(kWhite);
    ASSERT_TRUE(Draw(canvas.dc(), 200, 200, texts.at(wine.glyph)));
    const Ink ink = InkOf(200, 200);
    EXPECT_NEAR(ink.box.left, wine.ink.left, 1);
    EXPECT_NEAR(ink.box.top, wine.ink.top, 1);
    EXPECT_NEAR(ink.box.right, wine.ink.right, 1);
    EXPECT_NEAR(ink.box.bottom, wine.ink.bottom, 1);
    EXPECT_NEAR(ink.x, wine.centroidX, 0.34);
    EXPECT_NEAR(ink.y, wine.centroidY, 0.34);
  }
}

// Whole runs at every 15 degrees, aliased (ems 9 to 16) and smoothed (23).
TEST_F(GlyphRules, TurnedRunsMatchGdi) {
  for (const auto &wine : wine_rules::kTurnedRuns) {
    SCOPED_TRACE(testing::Message() << "em " << wine.em << " escapement " << wine.escapement);
    canvas.Fill(kWhite);
    SelectedFont font(canvas.dc(), LogFont(TEXT("Arial"), -wine.em, FW_NORMAL, wine.escapement));
    ASSERT_TRUE(font.ok());
    ASSERT_TRUE(Draw(canvas.dc(), 200, 200, TEXT("username")));
    const Ink ink = InkOf(200, 200);
    EXPECT_EQ(ink.box.left, wine.ink.left);
    EXPECT_EQ(ink.box.top, wine.ink.top);
    EXPECT_EQ(ink.box.right, wine.ink.right);
    EXPECT_EQ(ink.box.bottom, wine.ink.bottom);
    EXPECT_NEAR(ink.x, wine.centroidX, 0.15);
    EXPECT_NEAR(ink.y, wine.centroidY, 0.15);
  }
}

// Fonts of 1 to 3 pixels paint as little and as faint as GDI's. At 1 pixel
// the stand-in may paint up to two pixels more than GDI, one faint level
// (15) darker: a known divergence.
TEST_F(GlyphRules, TinyFontsInkLikeGdi) {
  for (const auto &wine : wine_rules::kTinyFonts) {
    SCOPED_TRACE(testing::Message() << (wine.gothic ? "gothic" : "arial") << " em " << wine.em << " escapement "
                                    << wine.escapement);
    canvas.Fill(kWhite);
    SelectedFont font(canvas.dc(), wine.gothic ? LogFont(WINE_RULES_PGOTHIC, -wine.em, FW_NORMAL, wine.escapement, SHIFTJIS_CHARSET)
                                               : LogFont(TEXT("Arial"), -wine.em, FW_NORMAL, wine.escapement));
    ASSERT_TRUE(font.ok());
    ASSERT_TRUE(Draw(canvas.dc(), 200, 200, TEXT("username")));
    const Ink ink = InkOf(200, 200);
    const int slack = wine.em == 1 ? 2 : 1;
    EXPECT_NEAR(ink.inked, wine.inked, slack);
    EXPECT_NEAR(ink.darkest, wine.darkest, wine.em == 1 ? 16 : 8);
  }
}

}  // namespace
