// Absurd settings and odd texts, each painted through the exports as a host
// would send them: every one gets an answer, leaves no drawing object or
// block behind, and draws the frame and the pattern its row says.
#include "AllocationFailure.h"
#include "PaintScenarios.h"
#include "PluginHost.h"
#include "driverpreventioncopypatternpreview.h"

#include <gtest/gtest.h>

#include <string>

using namespace robustness;
using allocation_failure::LiveAllocations;

namespace {

constexpr uint32_t kPagePixel = 0xFAFAFA;
constexpr uint32_t kCanvasPixel = 0xFEFEFE;
constexpr uint32_t kBorderPixel = 0x010101;
constexpr uint32_t kShadowPixel = 0x7F7F7F;

std::u16string Times(const std::u16string &unit, size_t count) {
  std::u16string text;
  for (size_t i = 0; i < count; ++i) text += unit;
  return text;
}

// What stands in the 300 x 200 canvas around the pattern.
enum class Frame {
  A4,      // the A4 page (89, 10, 210, 180), its border and its shadow
  None,    // no page: the canvas colour everywhere
  Other,   // a page the sheet's absurd size puts elsewhere: only the corner is canvas
};

// Whether some pixel inside the A4 page is not the page colour. Without a
// text nothing is drawn; "ab" in a one-pixel font, tiled, tints the page.
enum class Ink {
  Yes,
  No,
  // Wine inks the whole page with a glyph of an em beyond the 32-bit range;
  // the stand-in draws no such glyph.
  WineOnlyGiantGlyph,
  // Not checked: the lattice is the implementer's choice (angles far outside
  // -180..180, steps at or below zero or beyond 32 bits), the ink of a
  // one-pixel run is the glyphs' own, or there is no A4 page.
  Open,
};

struct BadInput {
  const char *what;
  Pairs settings;  // before the A4 sheet, so that these win
  Frame frame;
  Ink ink;
};

std::vector<BadInput> BadInputs() {
  const Pairs tiled{{u"text", u"ab"}, {u"repeat", u"repeat"}};
  auto with = [&](Pairs extra) {
    extra.insert(extra.end(), tiled.begin(), tiled.end());
    return extra;
  };
  const std::u16string bigText = Times(u"username jobname ", 4000);
  return {
      {"size 0", with({{u"size", u"0"}}), Frame::A4, Ink::Yes},
      {"size -72", with({{u"size", u"-72"}}), Frame::A4, Ink::Yes},
      {"size 2147483647", with({{u"size", u"2147483647"}}), Frame::A4, Ink::WineOnlyGiantGlyph},
      {"size 1e400", with({{u"size", u"1e400"}}), Frame::A4, Ink::WineOnlyGiantGlyph},
      {"size NaN text", with({{u"size", u"nan"}}), Frame::A4, Ink::Yes},
      {"size 100000000 tiled", {{u"size", u"100000000"}, {u"repeat", u"repeat"}}, Frame::A4, Ink::No},
      {"size -2147483648", {{u"size", u"-2147483648"}}, Frame::A4, Ink::No},
      {"angle 2147483647", with({{u"angle", u"2147483647"}}), Frame::A4, Ink::Open},
      {"angle -2147483648", with({{u"angle", u"-2147483648"}}), Frame::A4, Ink::Open},
      {"angle 100000", with({{u"angle", u"100000"}}), Frame::A4, Ink::Open},
      {"angle 90.5 rotated", {{u"angle", u"90.5"}, {u"text", u"ab"}, {u"repeat", u"repeatandrotatecarriagereturn"}},
       Frame::A4, Ink::Yes},
      {"angle 270 tiled", {{u"angle", u"270"}, {u"repeat", u"repeat"}}, Frame::A4, Ink::No},
      {"angle 2147483647 rotated", {{u"angle", u"2147483647"}, {u"repeat", u"repeatandrotatecarriagereturn"}},
       Frame::A4, Ink::No},
      {"angle -1e40 tiled", {{u"angle", u"-1e40"}, {u"repeat", u"repeat"}}, Frame::A4, Ink::No},
      {"linespace -2147483648", with({{u"linespace", u"-2147483648"}}), Frame::A4, Ink::Open},
      {"linespace 2147483647", with({{u"linespace", u"2147483647"}}), Frame::A4, Ink::Open},
      {"linespace -40 (steps below zero)", with({{u"linespace", u"-40"}, {u"size", u"4"}}), Frame::A4, Ink::Open},
      {"linespace -36 cancels the text", {{u"linespace", u"-36"}, {u"repeat", u"repeat"}}, Frame::A4, Ink::No},
      {"linespace -1000000 rotated", {{u"linespace", u"-1000000"}, {u"repeat", u"repeatandrotatecarriagereturn"}},
       Frame::A4, Ink::No},
      {"linespace 2000000000", {{u"linespace", u"2000000000"}, {u"repeat", u"repeat"}}, Frame::A4, Ink::No},
      {"paper 1 x 1", with({{u"documentsize_x", u"1"}, {u"documentsize_y", u"1"}}), Frame::None, Ink::Open},
      {"paper 2^31-1 square", with({{u"documentsize_x", u"2147483647"}, {u"documentsize_y", u"2147483647"}}),
       Frame::Other, Ink::Open},
      {"paper negative", with({{u"documentsize_x", u"-2100"}, {u"documentsize_y", u"-2970"}}), Frame::Other, Ink::Open},
      {"paper negative, cut-out",
       {{u"documentsize_x", u"-2100"}, {u"documentsize_y", u"-2970"}, {u"reversepatterns", u"on"}}, Frame::Other,
       Ink::Open},
      {"paper height out of range, cut-out",
       with({{u"documentsize_y", u"99999999999"}, {u"reversepatterns", u"on"}, {u"size", u"0"}}), Frame::Other,
       Ink::Open},
      {"paper 0 wide", with({{u"documentsize_x", u"0"}}), Frame::None, Ink::Open},
      {"paper under an inch tiled", {{u"documentsize_x", u"100"}, {u"documentsize_y", u"200"}, {u"repeat", u"repeat"}},
       Frame::Other, Ink::Open},
      {"paper in the millions, outlined",
       {{u"documentsize_x", u"2100000000"}, {u"documentsize_y", u"2970000000"}, {u"outline", u"on"}}, Frame::Other,
       Ink::Open},
      {"size 1 tiled, linespace -1", {{u"size", u"1"}, {u"repeat", u"repeat"}, {u"linespace", u"-1"}}, Frame::A4,
       Ink::No},
      {"text of 68000 code units tiled at size 1",
       {{u"text", bigText}, {u"size", u"1"}, {u"repeat", u"repeat"}, {u"angle", u"89"}}, Frame::A4, Ink::Yes},
      {"face of 300 code units", with({{u"font", Times(u"Arial", 60)}}), Frame::A4, Ink::Yes},
      {"face of 1000 code units", {{u"font", Times(u"Arial", 200)}}, Frame::A4, Ink::No},
      {"face cut inside a surrogate pair", with({{u"font", Times(u"a", 30) + u"\U0001F600"}}), Frame::A4, Ink::Yes},
      {"face of lone surrogates", with({{u"font", u"\xD800\xDC00\xDFFF\xD800"}}), Frame::A4, Ink::Yes},
      {"face of format characters", {{u"font", u"%s%n\\\\.\\"}}, Frame::A4, Ink::No},
      {"face empty", with({{u"font", u""}}), Frame::A4, Ink::Yes},
      {"face not installed", with({{u"font", u"No Such Face 123"}}), Frame::A4, Ink::Yes},
      {"text of lone surrogates", {{u"text", u"\xD800x\xDFFF"}, {u"repeat", u"repeat"}}, Frame::A4, Ink::No},
      {"text and face of lone surrogates",
       {{u"text", u"\xD800x\xDC00\xDBFF"}, {u"font", u"\xDFFF"}, {u"repeat", u"repeat"}}, Frame::A4, Ink::No},
      {"text of 10000 code units", {{u"text", Times(u"\u6F22\U0001F600x", 2500)}, {u"size", u"1"}}, Frame::A4, Ink::Open},
      {"text of controls and U+FFFF", {{u"text", u"\x01\x1F\x7F\xFFFF\xFFFE"}, {u"repeat", u"repeat"}}, Frame::A4,
       Ink::Open},
      {"text of NUL, CR, LF and tab", {{u"text", std::u16string(u"a\0b\r\n\t", 6)}}, Frame::A4, Ink::Open},
      {"every effect word at once",
       with({{u"patterneffects", u"reversepatternsandbackgroundonly"}, {u"outline", u"on"}, {u"color", u"nothing"},
             {u"density", u"\xD800"}}),
       Frame::A4, Ink::Yes},
  };
}

// The first pixel unlike the row's frame, as "(x, y) is RRGGBB", or empty.
std::string FrameFault(const Picture &picture, Frame frame) {
  const auto at = [&](int x, int y) { return picture[static_cast<size_t>(y) * kCanvasWidth + x]; };
  const auto fault = [&](int x, int y) {
    char text[64];
    std::snprintf(text, sizeof text, "(%d, %d) is %06X", x, y, static_cast<unsigned>(at(x, y)));
    return std::string(text);
  };
  if (frame == Frame::Other) return at(0, 0) == kCanvasPixel ? "" : fault(0, 0);
  if (frame == Frame::None) {
    for (int y = 0; y < kCanvasHeight; ++y)
      for (int x = 0; x < kCanvasWidth; ++x)
        if (at(x, y) != kCanvasPixel) return fault(x, y);
    return "";
  }
  // Page (89, 10, 210, 180): its border is the last column and row inside
  // it; the shadow is the page moved 2 right and 2 down, behind it.
  for (int y = 10; y < 180; ++y) {
    if (at(89, y) != kBorderPixel) return fault(89, y);
    if (at(209, y) != kBorderPixel) return fault(209, y);
    if (y >= 12 && at(211, y) != kShadowPixel) return fault(211, y);
    if (at(88, y) != kCanvasPixel) return fault(88, y);
    if (at(212, y) != kCanvasPixel) return fault(212, y);
  }
  for (int x = 89; x < 210; ++x) {
    if (at(x, 10) != kBorderPixel) return fault(x, 10);
    if (at(x, 179) != kBorderPixel) return fault(x, 179);
    if (x >= 91 && at(x, 181) != kShadowPixel) return fault(x, 181);
    if (at(x, 9) != kCanvasPixel) return fault(x, 9);
  }
  return at(0, 0) == kCanvasPixel && at(kCanvasWidth - 1, kCanvasHeight - 1) == kCanvasPixel ? "" : fault(0, 0);
}

// Pixels of the A4 page's inside that are not the page colour.
size_t PatternPixels(const Picture &picture) {
  const RECT page = ScenarioPage();
  size_t count = 0;
  for (int y = page.top + 1; y < page.bottom - 1; ++y)
    for (int x = page.left + 1; x < page.right - 1; ++x)
      count += picture[static_cast<size_t>(y) * kCanvasWidth + x] != kPagePixel;
  return count;
}

TEST(BadInput, EachGetsAnAnswerAndLeavesNothingBehind) {
  void *preview = KVT_CreateObject();
  ASSERT_NE(preview, nullptr);
  HostCanvas canvas(kCanvasWidth, kCanvasHeight);
  for (const BadInput &input : BadInputs()) {
    SCOPED_TRACE(input.what);
    SettingList list;
    Fill(list, input.settings);
    AddA4Portrait(list);
    // Painted until a paint leaves as many blocks and objects as it found,
    // three times at most: the first paints may fill the stand-in's
    // per-process caches, which keep some runs only when they are drawn a
    // second time. A paint that leaks leaks every time.
    int answer = 0;
    long long blocks = 0;
    long objects = 0;
    for (int round = 0; round < 3; ++round) {
      blocks = LiveAllocations();
      objects = LiveDrawingObjects();
      canvas.Fill(kUntouched);
      answer = KVT_PaintImage(preview, list.head(), canvas.dc());
      if (round > 0 && LiveAllocations() == blocks && LiveDrawingObjects() == objects) break;
    }
    EXPECT_EQ(answer, 1);
    EXPECT_EQ(LiveDrawingObjects(), objects);
    EXPECT_EQ(LiveAllocations(), blocks);
    const Picture picture = Snapshot(canvas);
    EXPECT_EQ(FrameFault(picture, input.frame), "");
#ifdef _WIN32
    const bool inked = input.ink == Ink::Yes || input.ink == Ink::WineOnlyGiantGlyph;
#else
    const bool inked = input.ink == Ink::Yes;
#endif
    if (input.frame == Frame::A4 && input.ink != Ink::Open) {
      EXPECT_EQ(PatternPixels(picture) > 0, inked) << PatternPixels(picture) << " page pixels patterned";
    }
  }
  KVT_ReleaseObject(preview);
}

// A host DC without a bitmap of its own (a 1 x 1 canvas) and a paper
// height out of range: the page is millions of pixels tall, and only its
// visible part may cost anything. Found by the fuzzer, where it ran for
// minutes; now it paints as fast as any other.
TEST(BadInput, PageFarTallerThanTheCanvas) {
  HostCanvas canvas(0, 0);
  ASSERT_NE(canvas.dc(), nullptr);
  // The page's left edge lies right of its right edge; a text this long
  // (the fuzzer's own) still reaches into the 1 x 1 canvas.
  SettingList list{{u"documentsize_x", u"2100"}, {u"documentsize_y", u"99999999999"},
                   {u"text", u"\\u299x20nnnnnnnnnnnnnnnn\x01\u00E9nnnn0"}, {u"repeat", u"repeat"}};
  const long objects = LiveDrawingObjects();
  void *preview = KVT_CreateObject();
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(KVT_PaintImage(preview, list.head(), canvas.dc()), 1);
  KVT_ReleaseObject(preview);
  EXPECT_EQ(LiveDrawingObjects(), objects);
}

}  // namespace
