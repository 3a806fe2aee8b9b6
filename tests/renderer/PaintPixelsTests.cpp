// Whole paints read back from the host's bitmap: the dither of the cut-out
// look, the clip to the inside of the page border, and where the text goes.
// Glyph shapes are not compared; only where ink is and which colour it has.
#include "PluginHost.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr COLORREF kPage = 0xFAFAFA;
constexpr COLORREF kBorder = 0x010101;
constexpr COLORREF kShadow = 0x7F7F7F;
constexpr COLORREF kCyanMiddle = 0xFCFC64;

// A4 in 200 x 250: page (22, 10, 177, 230), inside (23, 11)-(175, 228).
constexpr int kInLeft = 23, kInTop = 11, kInRight = 175, kInBottom = 228;

struct Paint {
  HostCanvas canvas;
  int answer = 0;
  Paint(std::vector<std::pair<std::u16string, std::u16string>> settings, int width = 200, int height = 250)
      : canvas(width, height) {
    PreviewObject preview;
    SettingList list;
    bool hasSize = false;
    for (const auto &[name, value] : settings) hasSize = hasSize || name == u"documentsize_x";
    if (!hasSize) AddA4Portrait(list);
    for (const auto &[name, value] : settings) list.Add(name, value);
    answer = preview.Paint(list, canvas.dc());
  }
  COLORREF at(int x, int y) const { return canvas.Pixel(x, y); }
  int Count(const std::function<bool(COLORREF)> &match, RECT area) const {
    int n = 0;
    for (int y = area.top; y < area.bottom; ++y)
      for (int x = area.left; x < area.right; ++x) n += match(at(x, y));
    return n;
  }
  // The box of the pixels inside the page border that are not page-coloured.
  RECT Ink() const {
    RECT box{canvas.width(), canvas.height(), -1, -1};
    for (int y = kInTop; y <= kInBottom; ++y)
      for (int x = kInLeft; x <= kInRight; ++x) {
        if (at(x, y) == kPage) continue;
        box = {std::min<LONG>(box.left, x), std::min<LONG>(box.top, y), std::max<LONG>(box.right, x),
               std::max<LONG>(box.bottom, y)};
      }
    return box;
  }
  // Pixels outside the page and its shadow that are not the canvas colour.
  int OutsideThePage() const {
    int n = 0;
    for (int y = 0; y < canvas.height(); ++y)
      for (int x = 0; x < canvas.width(); ++x) {
        const bool page = x >= 22 && x < 177 && y >= 10 && y < 230;
        const bool shadow = x >= 24 && x < 179 && y >= 12 && y < 232;
        n += !page && !shadow && at(x, y) != 0xFEFEFE;
      }
    return n;
  }
};

bool DitherAt(const Paint &paint, int x, int y, COLORREF pattern) {
  return paint.at(x, y) == (((x - 22) + (y - 10)) % 2 == 0 ? pattern : kPage);
}

void ExpectFrameIntact(const Paint &paint) {
  for (int y = 10; y < 230; ++y) {
    ASSERT_EQ(paint.at(22, y), kBorder) << y;
    ASSERT_EQ(paint.at(176, y), kBorder) << y;
    if (y >= 12) {
      ASSERT_EQ(paint.at(178, y), kShadow) << y;
    }
  }
  for (int x = 22; x < 177; ++x) {
    ASSERT_EQ(paint.at(x, 10), kBorder) << x;
    ASSERT_EQ(paint.at(x, 229), kBorder) << x;
  }
}

TEST(Dither, CoversTheInsideOfThePageExactly) {
  // Twice: the A4 sheet, and one a thousand times larger, whose fill is far
  // beyond the canvas and must lay the very same pixels.
  for (const char16_t *scale : {u"", u"000"}) {
    SCOPED_TRACE(scale[0] ? "huge paper" : "A4");
    Paint paint({{u"documentsize_x", std::u16string(u"2100") + scale},
                 {u"documentsize_y", std::u16string(u"2970") + scale},
                 {u"patterneffects", u"backgroundonly"}, {u"color", u"cyan"}, {u"density", u"middle"}});
    ASSERT_EQ(paint.answer, 1);
    EXPECT_EQ(paint.at(23, 11), kCyanMiddle);
    EXPECT_EQ(paint.at(24, 11), kPage);
    for (int y = kInTop; y <= kInBottom; ++y)
      for (int x = kInLeft; x <= kInRight; ++x) ASSERT_TRUE(DitherAt(paint, x, y, kCyanMiddle)) << x << "," << y;
    ExpectFrameIntact(paint);
  }
}

TEST(Dither, SmallPaperCoversTheTopLeftOnly) {
  // 0.5 by 0.7 inches: 50 by 70 hundredths, a fill of 50 x 70 pixels from
  // the page's corner, while the page itself spans the canvas height.
  Paint paint({{u"documentsize_x", u"127"}, {u"documentsize_y", u"178"}, {u"reversepatterns", u"on"}});
  ASSERT_EQ(paint.answer, 1);
  // Page (21, 10, 178, 230); the fill spans x 21..70 and y 10..79.
  const int left = 21;
  ASSERT_EQ(paint.at(left, 120), kBorder);
  EXPECT_EQ(paint.at(left + 1, 11), kBorder) << "pattern colour (black) at the inner corner";
  EXPECT_EQ(paint.at(left + 48, 11), kPage) << "odd cell";
  EXPECT_EQ(paint.at(left + 49, 11), kBorder) << "the fill's last column";
  EXPECT_EQ(paint.at(left + 51, 11), kPage) << "beyond the fill";
  EXPECT_EQ(paint.at(left + 1, 79), kBorder) << "the fill's last row";
  EXPECT_EQ(paint.at(left + 1, 81), kPage) << "below the fill";
}

TEST(Pattern, CutOutTextIsPageColouredInTheDither) {
  Paint paint({{u"reversepatterns", u"on"}, {u"text", u"MMMM"}, {u"size", u"150"}, {u"color", u"cyan"},
               {u"density", u"middle"}});
  ASSERT_EQ(paint.answer, 1);
  // Where the text is, pixels that the dither gives the pattern colour are
  // page-coloured; the rest of the page keeps the dither, but for the
  // anti-aliased edges right beside the letters.
  const auto cutOutAt = [&](int x, int y) { return ((x - 22) + (y - 10)) % 2 == 0 && paint.at(x, y) == kPage; };
  int cutOut = 0, dithered = 0, strayEdges = 0;
  for (int y = kInTop; y <= kInBottom; ++y)
    for (int x = kInLeft; x <= kInRight; ++x) {
      if (cutOutAt(x, y)) {
        ++cutOut;
      } else if (DitherAt(paint, x, y, kCyanMiddle)) {
        ++dithered;
      } else {
        bool nearLetter = false;
        for (int dy = -2; dy <= 2; ++dy)
          for (int dx = -2; dx <= 2; ++dx) nearLetter = nearLetter || cutOutAt(x + dx, y + dy);
        strayEdges += !nearLetter;
      }
    }
  EXPECT_GT(cutOut, 300);
  EXPECT_GT(dithered, 20000);
  EXPECT_EQ(strayEdges, 0);
  ExpectFrameIntact(paint);
}

TEST(Pattern, EmptyTextWithTheBackgroundLaysOnlyTheDither) {
  Paint paint({{u"patterneffects", u"reversepatterns"}, {u"texttype", u"userdefined"}});
  ASSERT_EQ(paint.answer, 1);
  for (int y = kInTop; y <= kInBottom; ++y)
    for (int x = kInLeft; x <= kInRight; ++x) ASSERT_TRUE(DitherAt(paint, x, y, kBorder)) << x << "," << y;
}

TEST(Pattern, PlainLookDrawsInThePatternColour) {
  Paint paint({{u"text", u"MMMM"}, {u"size", u"150"}, {u"color", u"magenta"}, {u"density", u"verylight"}});
  ASSERT_EQ(paint.answer, 1);
  EXPECT_GT(paint.Count([](COLORREF c) { return c == 0xFAC8FA; }, {kInLeft, kInTop, kInRight + 1, kInBottom + 1}),
            100);
}

TEST(Pattern, NothingOfThePatternWithoutAPage) {
  Paint paint({{u"documentsize_x", u"2100"}, {u"text", u"MMMM"}, {u"size", u"150"}, {u"outline", u"on"}});
  ASSERT_EQ(paint.answer, 1);
  EXPECT_EQ(paint.Count([](COLORREF c) { return c != 0xFEFEFE; }, {0, 0, 200, 250}), 0);
}

TEST(Pattern, OneCopyVersusATiling) {
  const std::vector<std::pair<std::u16string, std::u16string>> base{{u"texttype", u"loginname"}, {u"size", u"36"}};
  auto with = [&](std::u16string repeat) {
    auto settings = base;
    if (!repeat.empty()) settings.emplace_back(u"repeat", repeat);
    return settings;
  };
  const RECT inside{kInLeft, kInTop, kInRight + 1, kInBottom + 1};
  const auto inked = [](COLORREF c) { return c != kPage; };
  Paint single(with(u"")), repeated(with(u"repeat")), alternating(with(u"repeatandrotatecarriagereturn")),
      capital(with(u"Repeat"));
  const int one = single.Count(inked, inside);
  EXPECT_GT(one, 20);
  EXPECT_GT(repeated.Count(inked, inside), 20 * one);
  EXPECT_GT(alternating.Count(inked, inside), 20 * one);
  EXPECT_EQ(capital.Count(inked, inside), one);
  // The single copy sits at the page's centre (99.5, 120).
  const RECT ink = single.Ink();
  EXPECT_NEAR((ink.left + ink.right) / 2.0, 99.5, 3);
  EXPECT_NEAR((ink.top + ink.bottom) / 2.0, 120, 4);
}

TEST(Pattern, CopiesAreCutInsideTheBorder) {
  for (const char16_t *position : {u"topleft", u"bottomright"}) {
    Paint paint({{u"text", u"MMMMMMMMMM"}, {u"size", u"300"}, {u"position", position}});
    ASSERT_EQ(paint.answer, 1);
    ExpectFrameIntact(paint);
    EXPECT_EQ(paint.OutsideThePage(), 0);
    // The text runs into the border: ink reaches the inner edge.
    const RECT ink = paint.Ink();
    EXPECT_TRUE(ink.left == kInLeft || ink.right == kInRight) << ink.left << ".." << ink.right;
  }
}

// One point on this page scales to 0.26 pixels: the text gets an em of one
// pixel, not GDI's default size. Wine inks one row, x 95 to 102, at y 120;
// at the default size the ink spans 86 x 10.
TEST(Pattern, SubPixelSizeStillDraws) {
  Paint paint({{u"text", u"MMMMMMMM"}, {u"size", u"1"}});
  ASSERT_EQ(paint.answer, 1);
  const RECT ink = paint.Ink();
  ASSERT_GE(ink.right, 0) << "no ink";
  EXPECT_LE(ink.bottom - ink.top, 1);
  EXPECT_LE(ink.right - ink.left, 10);
  EXPECT_NEAR((ink.left + ink.right) / 2.0, 99.5, 2);
  EXPECT_NEAR((ink.top + ink.bottom) / 2.0, 120, 2);
}

}  // namespace
