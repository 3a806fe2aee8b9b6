// Absurd settings and odd texts, each painted through the exports as a host
// would send them: every one gets an answer, leaves no drawing object or
// block behind, and the frame of the preview stays as the settings make it.
// What each draws is printed as the number of page pixels the pattern took.
#include "AllocationFailure.h"
#include "PaintScenarios.h"
#include "PluginHost.h"
#include "driverpreventioncopypatternpreview.h"

#include <gtest/gtest.h>

#include <cstdio>

using namespace robustness;
using allocation_failure::LiveAllocations;

namespace {

constexpr uint32_t kPagePixel = 0xFAFAFA;
constexpr uint32_t kCanvasPixel = 0xFEFEFE;

std::u16string Times(const std::u16string &unit, size_t count) {
  std::u16string text;
  for (size_t i = 0; i < count; ++i) text += unit;
  return text;
}

struct BadInput {
  const char *what;
  Pairs settings;   // before the A4 sheet, so that these win
  bool pagedrawn;   // an A4 page stands in the canvas
};

std::vector<BadInput> BadInputs() {
  const Pairs tiled{{u"text", u"ab"}, {u"repeat", u"repeat"}};
  auto with = [&](Pairs extra) {
    extra.insert(extra.end(), tiled.begin(), tiled.end());
    return extra;
  };
  return {
      {"size 0", with({{u"size", u"0"}}), true},
      {"size -72", with({{u"size", u"-72"}}), true},
      {"size 2147483647", with({{u"size", u"2147483647"}}), true},
      {"size 1e400", with({{u"size", u"1e400"}}), true},
      {"size NaN text", with({{u"size", u"nan"}}), true},
      {"angle 2147483647", with({{u"angle", u"2147483647"}}), true},
      {"angle -2147483648", with({{u"angle", u"-2147483648"}}), true},
      {"angle 100000", with({{u"angle", u"100000"}}), true},
      {"angle 90.5 rotated", {{u"angle", u"90.5"}, {u"text", u"ab"}, {u"repeat", u"repeatandrotatecarriagereturn"}},
       true},
      {"linespace -2147483648", with({{u"linespace", u"-2147483648"}}), true},
      {"linespace 2147483647", with({{u"linespace", u"2147483647"}}), true},
      {"linespace -40 (steps below zero)", with({{u"linespace", u"-40"}, {u"size", u"4"}}), true},
      {"paper 1 x 1", with({{u"documentsize_x", u"1"}, {u"documentsize_y", u"1"}}), false},
      {"paper 2^31-1 square", with({{u"documentsize_x", u"2147483647"}, {u"documentsize_y", u"2147483647"}}),
       false},
      {"paper negative", with({{u"documentsize_x", u"-2100"}, {u"documentsize_y", u"-2970"}}), false},
      {"paper height out of range, cut-out",
       with({{u"documentsize_y", u"99999999999"}, {u"reversepatterns", u"on"}, {u"size", u"0"}}), false},
      {"paper 0 wide", with({{u"documentsize_x", u"0"}}), false},
      {"face of 300 code units", with({{u"font", Times(u"Arial", 60)}}), true},
      {"face cut inside a surrogate pair", with({{u"font", Times(u"a", 30) + u"\U0001F600"}}), true},
      {"face of lone surrogates", with({{u"font", u"\xD800\xDC00\xDFFF\xD800"}}), true},
      {"face empty", with({{u"font", u""}}), true},
      {"face not installed", with({{u"font", u"No Such Face 123"}}), true},
      {"text of lone surrogates", {{u"text", u"\xD800x\xDFFF"}, {u"repeat", u"repeat"}}, true},
      {"text of 10000 code units", {{u"text", Times(u"\u6F22\U0001F600x", 2500)}, {u"size", u"1"}}, true},
      {"text of controls and U+FFFF", {{u"text", u"\x01\x1F\x7F\xFFFF\xFFFE"}, {u"repeat", u"repeat"}}, true},
      {"every effect word at once",
       with({{u"patterneffects", u"reversepatternsandbackgroundonly"}, {u"outline", u"on"}, {u"color", u"nothing"},
             {u"density", u"\xD800"}}),
       true},
  };
}

// Pixels of the page's inside that are not the page colour.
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
    // Twice: the first may fill the stand-in's per-process caches.
    int answer = 0;
    long long blocks = 0;
    long objects = 0;
    for (int round = 0; round < 2; ++round) {
      blocks = LiveAllocations();
      objects = LiveDrawingObjects();
      canvas.Fill(kUntouched);
      answer = KVT_PaintImage(preview, list.head(), canvas.dc());
    }
    EXPECT_EQ(answer, 1);
    EXPECT_EQ(LiveDrawingObjects(), objects);
    EXPECT_EQ(LiveAllocations(), blocks);
    const Picture picture = Snapshot(canvas);
    EXPECT_EQ(picture[0], kCanvasPixel) << "the canvas is filled";
    const RECT page = ScenarioPage();
    const uint32_t centre = picture[static_cast<size_t>(page.top + 1) * kCanvasWidth + page.left + 1];
    if (input.pagedrawn) {
      EXPECT_NE(centre, kCanvasPixel) << "the A4 page stands where it belongs";
    }
    std::printf("%-36s answer %d, %5zu page pixels patterned\n", input.what, answer,
                input.pagedrawn ? PatternPixels(picture) : 0);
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
