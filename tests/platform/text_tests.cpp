// Text as glyph indices: conversion of UTF-16 code units, extents, and
// ExtTextOutW's ink against the boxes real GDI drew, turned by the
// escapement, clipped, in the text colour and background mode.
#include "font_fixture.h"

#include "../text_data/wine_glyph_metrics.h"

using namespace gdi_test;
using namespace font_test;

namespace {

// The canvas is declared before the font, so it is built first and destroyed last: the font is
// selected into a DC that exists, and is gone before that DC is deleted.
class ArialText : public testing::Test {
 protected:
  ArialText() : canvas(64, 64, kWhite), font(canvas.dc(), LogFont(TEXT("Arial"), -20)) {}
  // The check sits here because an ASSERT needs a function returning void, which a constructor is
  // not; a failure here also keeps the test body from running.
  void SetUp() override { ASSERT_TRUE(canvas.ok() && font.ok()); }
  Canvas canvas;
  SelectedFont font;
};

TEST_F(ArialText, OneGlyphPerCodeUnitAndDefaultGlyphForMissing) {
  // A, a CJK ideograph and a private-use character Arial lacks, a surrogate
  // pair, a lone surrogate, B.
  const WCHAR text[] = {u'A', 0x4E00, 0xE000, 0xD83D, 0xDE00, 0xD800, u'B', 0};
  std::vector<WORD> plain = Glyphs(canvas.dc(), text);
  // Seven code units precede the terminator. The surrogate pair counts as two, so indices 1 to 5
  // are the missing ones and the letters stand at 0 and 6.
  ASSERT_EQ(plain.size(), 7u);
  EXPECT_NE(plain[0], 0);
  EXPECT_NE(plain[6], 0);
  // A mapping that gave one glyph for everything would pass the two checks above, but not this
  // one.
  EXPECT_NE(plain[0], plain[6]);
  for (int i = 1; i < 6; ++i) EXPECT_EQ(plain[i], 0) << "code unit " << i << " is the default glyph";
  std::vector<WORD> marked = Glyphs(canvas.dc(), text, GGI_MARK_NONEXISTING_GLYPHS);
  ASSERT_EQ(marked.size(), 7u);
  EXPECT_EQ(marked[0], plain[0]);
  for (int i = 1; i < 6; ++i) EXPECT_EQ(marked[i], 0xFFFF) << "code unit " << i;
}

TEST_F(ArialText, JapaneseFaceHasTheCharactersArialLacks) {
  // Selected over the fixture's Arial in the same DC. As a local it is destroyed before the
  // fixture's own font.
  SelectedFont gothic(canvas.dc(), LogFont(TEXT("MS Gothic"), -20, FW_NORMAL, 0, SHIFTJIS_CHARSET));
  ASSERT_TRUE(gothic.ok());
  const WCHAR text[] = {0x4E00, 0x3042, 0};
  for (WORD glyph : Glyphs(canvas.dc(), text, GGI_MARK_NONEXISTING_GLYPHS)) EXPECT_NE(glyph, 0xFFFF);
}

TEST_F(ArialText, BadArgumentsFail) {
  WORD glyphs[4];
  EXPECT_EQ(GetGlyphIndicesW(nullptr, TEXT("ab"), 2, glyphs, 0), GDI_ERROR);
  EXPECT_EQ(GetGlyphIndicesW(canvas.dc(), TEXT("ab"), 0, glyphs, 0), 0u);
  // Starts at -5 so that a call which succeeds without writing the size is caught: zero glyphs
  // must give 0 by 0.
  SIZE size{-5, -5};
  EXPECT_TRUE(GetTextExtentPointI(canvas.dc(), glyphs, 0, &size));
  EXPECT_EQ(size.cx, 0);
  EXPECT_EQ(size.cy, 0);
  EXPECT_FALSE(GetTextExtentPointI(nullptr, glyphs, 1, &size));
  EXPECT_FALSE(ExtTextOutW(nullptr, 0, 0, ETO_GLYPH_INDEX, nullptr, reinterpret_cast<LPCWSTR>(glyphs), 1, nullptr));
}

TEST(TextInk, TurnedRunsMatchGdiBoxes) {
  // Starting at the centre leaves 400 pixels on each side, so a run can go in any direction.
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
    // The reference boxes are relative to the start of the run, hence the 400 taken off. An ink
    // edge at 403 counts as 3 and passes for reference values from 1 to 5.
    EXPECT_NEAR(ink.left - 400, wine.ink.left, 2);
    EXPECT_NEAR(ink.top - 400, wine.ink.top, 2);
    EXPECT_NEAR(ink.right - 400, wine.ink.right, 2);
    EXPECT_NEAR(ink.bottom - 400, wine.ink.bottom, 2);
  }
}

TEST_F(ArialText, InkIsInTheTextColourAndStaysInTheClip) {
  SetTextColor(canvas.dc(), kRed);
  SetBkMode(canvas.dc(), TRANSPARENT);
  // The right and bottom edges are exclusive: ink may appear at x 10 to 29 and y 5 to 19.
  canvas.Clip(10, 5, 30, 20);
  ASSERT_TRUE(Draw(canvas.dc(), 0, 0, TEXT("MMMMMM")));
  bool inked = false;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      COLORREF c = canvas.At(x, y);
      if (c == kWhite) continue;
      EXPECT_TRUE(x >= 10 && x < 30 && y >= 5 && y < 20) << "ink outside the clip at " << x << "," << y;
      // Red and white both have 255 in this channel, so a blended edge pixel differs from white
      // only in green and blue.
      EXPECT_EQ(GetRValue(c), 255) << "red over white keeps full red";
      inked = inked || c == kRed;
    }
  EXPECT_TRUE(inked) << "solid stems are the text colour";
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
        // ASSERT stops at the first stray pixel, where EXPECT could report thousands.
        ASSERT_EQ(canvas.At(x, y), kWhite) << x << "," << y;
      }
    }
  // The first and last pixels of the cell are taken as free of ink, so they show that the fill
  // reaches both corners.
  EXPECT_EQ(canvas.At(10, 10), kRed);
  EXPECT_EQ(canvas.At(10 + size.cx - 1, 10 + size.cy - 1), kRed);
}

// The plug-in hands over one glyph per code unit, however long its text.
TEST(TextInk, LongRunIntoSmallClipAnswers) {
  Canvas canvas(16, 16, kWhite);
  ASSERT_TRUE(canvas.ok());
  // At 45 degrees the run rises to the right from (0, 8) and soon leaves the 16 x 16 canvas;
  // nearly all of the million glyphs fall outside.
  SelectedFont font(canvas.dc(), LogFont(TEXT("Arial"), -20, FW_NORMAL, 450));
  ASSERT_TRUE(font.ok());
  SetTextColor(canvas.dc(), kBlack);
  SetBkMode(canvas.dc(), TRANSPARENT);
  std::vector<WORD> glyphs = Glyphs(canvas.dc(), TEXT("M"));
  ASSERT_EQ(glyphs.size(), 1u);
  glyphs.assign(1000000, glyphs[0]);
  // With ETO_GLYPH_INDEX the string argument is read as glyph indices, which is why the WORD array
  // is cast.
  EXPECT_TRUE(ExtTextOutW(canvas.dc(), 0, 8, ETO_GLYPH_INDEX, nullptr, reinterpret_cast<LPCWSTR>(glyphs.data()),
                          UINT(glyphs.size()), nullptr));
  EXPECT_NE(InkBox(canvas, 16, 16, kWhite).right, 0) << "the first glyphs are drawn";
  SIZE size{};
  EXPECT_TRUE(GetTextExtentPointI(canvas.dc(), glyphs.data(), int(glyphs.size()), &size));
  // The total must not be cut to 16 bits: a million glyphs have to measure more than a pixel each
  // on average.
  EXPECT_GT(size.cx, 1000000);
}

// Text is placed on whole pixels, so the same run drawn elsewhere is the
// same picture moved, up to where the bitmap cuts it: at any turn, in a
// top-down or a bottom-up bitmap, cut by each edge.
TEST(TextInk, SameRunElsewhereIsTheSamePictureMoved) {
  constexpr int kSide = 320, kCentre = 160;
  struct Sheet {
    // Canvas only makes top-down bitmaps, so this test has its own; a positive height makes the
    // DIB bottom-up.
    explicit Sheet(bool bottomUp) : bottomUp(bottomUp) {
      dc = CreateCompatibleDC(nullptr);
      bitmap = MakeDib(kSide, bottomUp ? kSide : -kSide, reinterpret_cast<void **>(&bits));
      old = SelectObject(dc, bitmap);
      for (int i = 0; bits && i < kSide * kSide; ++i) bits[i] = DibPixel(kWhite);
      SetTextColor(dc, RGB(0x20, 0x40, 0xC0));
      SetBkMode(dc, TRANSPARENT);
    }
    ~Sheet() {
      // The bitmap has to leave the DC first, since GDI does not delete one that is still
      // selected.
      SelectObject(dc, old);
      DeleteObject(bitmap);
      DeleteDC(dc);
    }
    // A bottom-up DIB stores its last row first: At(5, 0) reads bits[319 * 320 + 5], where a
    // top-down one reads bits[5].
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
  // Most moves put the start outside the bitmap with the text running back in: at 900 it goes from
  // (160, 160) to (160, 360), below the bottom edge, and the text climbs into view. At 3150 it
  // stays inside, at (260, 260), and the text runs out.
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
            // The pixel here that should have moved to (x, y): with a shift of (13, 7), (173, 167)
            // is compared with (160, 160). Pixels whose source lies off the first sheet are
            // skipped, as there is nothing to compare them with.
            const int hx = x - shift.x, hy = y - shift.y;
            if (hx >= 0 && hy >= 0 && hx < kSide && hy < kSide) differing += there.At(x, y) != here.At(hx, hy);
          }
        EXPECT_EQ(differing, 0) << "shift " << shift.x << "," << shift.y;
        // Two blank sheets would also agree, so some text must show.
        EXPECT_GT(there.Inked(), 50) << "shift " << shift.x << "," << shift.y;
        if (shift.x == turn.cutByAnEdge.x && shift.y == turn.cutByAnEdge.y) {
          EXPECT_LT(there.Inked(), here.Inked()) << "the edge cuts the moved text";
        }
      }
    }
}

}  // namespace
