// How the drawing pass hands the text to the tiling: the start raised above
// the page, the steps of the angle, and in the alternating mode a second
// tiling with the turned font from the far corner of the upright box.
#include "TestRenderer.h"

#include "GeometryOperators.h"
#include "HostCanvas.h"
#include "TextCallLog.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

SettingsMap Settings(const WCHAR *repeat, const WCHAR *angle) {
  return {{TEXT("documentsize_x"), TEXT("2100")}, {TEXT("documentsize_y"), TEXT("2970")},
          {TEXT("texttype"), TEXT("loginnameandprintjobname")}, {TEXT("size"), TEXT("36")},
          {TEXT("repeat"), repeat}, {TEXT("angle"), angle}, {TEXT("linespace"), TEXT("10")}};
}

// A 60 x 10 box on the page of A4 in 200 x 250, (22, 10, 177, 230); the
// line space of 10 points is a gap of trunc(10 / 72 * 96 * 220 / (11 * 96))
// = 2 pixels. Worked by hand from the formulas of the start, the steps and
// the raise to page.top - W = -50.
TEST(RepeatMode, UprightTilingStartsAboveThePage) {
  const struct {
    int angle;
    POINT copyStep, lineStep, start;
  } cases[] = {
      {0, {62, 0}, {0, 12}, {22, -55}},      // from (22, 5)
      {30, {54, -31}, {0, 14}, {22, -50}},   // from (22, 20)
      {-45, {44, 44}, {0, 17}, {134, -66}},  // from (134, -15)
      {90, {12, 0}, {0, 62}, {167, -84}},    // from (167, 40)
      {180, {62, 1}, {0, 12}, {176, -57}},   // from (176, 15): sin 180 is not quite 0
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.angle);
    const std::string digits = std::to_string(c.angle);
    const WideString angleText(digits.begin(), digits.end());
    TextCallLog log;
    log.FixExtent(SIZE{60, 10});
    TestRenderer renderer(Settings(TEXT("repeat"), angleText.c_str()));
    renderer.recordOnly = true;
    HostCanvas canvas(200, 250);
    renderer.Paint(canvas.dc());
    ASSERT_EQ(renderer.tilings.size(), 1u);
    const TestRenderer::Tiling &t = renderer.tilings[0];
    EXPECT_EQ(t.box, (SIZE{60, 10}));
    EXPECT_EQ(t.copyStep, c.copyStep);
    EXPECT_EQ(t.lineStep, c.lineStep);
    EXPECT_EQ(t.start, c.start);
    EXPECT_EQ(t.escapement, c.angle * 10);
  }
}

// The box and page above at 30 degrees: the start (22, 20) rises by two line
// steps of 14 to (22, -64); the turned lines start at the far corner,
// (22 + trunc(60 cos 30 + 10 sin 30), -64 + 14 + trunc(10 cos 30 - 60 sin 30))
// = (78, -71).
TEST(RepeatMode, AlternatingLinesTurnFromTheFarCorner) {
  TextCallLog log;
  log.FixExtent(SIZE{60, 10});
  TestRenderer renderer(Settings(TEXT("repeatandrotatecarriagereturn"), TEXT("30")));
  renderer.recordOnly = true;
  HostCanvas canvas(200, 250);
  renderer.Paint(canvas.dc());
  ASSERT_EQ(renderer.tilings.size(), 2u);
  const TestRenderer::Tiling &upright = renderer.tilings[0], &turned = renderer.tilings[1];
  EXPECT_EQ(upright.escapement, 300);
  EXPECT_EQ(upright.start, (POINT{22, -64}));
  EXPECT_EQ(upright.lineStep, (POINT{0, 28}));
  EXPECT_EQ(upright.copyStep, (POINT{54, -31}));
  EXPECT_EQ(turned.escapement, 2100);
  EXPECT_EQ(turned.start, (POINT{78, -71}));
  EXPECT_EQ(turned.lineStep, upright.lineStep);
  EXPECT_EQ(turned.copyStep, upright.copyStep);
}

// With a 60 x 10 text box the centred copy's reference point is the page
// centre (99, 120) less half the box.
TEST(RepeatMode, OtherValuesDrawOneCopy) {
  for (const WCHAR *repeat : {TEXT(""), TEXT("Repeat"), TEXT("off")}) {
    TextCallLog log;
    log.FixExtent(SIZE{60, 10});
    TestRenderer renderer(Settings(repeat, TEXT("0")));
    renderer.recordOnly = true;
    HostCanvas canvas(200, 250);
    renderer.Paint(canvas.dc());
    EXPECT_TRUE(renderer.tilings.empty());
    const std::vector<TextCall> calls = log.Calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].x, 69);
    EXPECT_EQ(calls[0].y, 115);
    EXPECT_EQ(calls[0].escapement, 0);
    EXPECT_EQ(calls[0].units.size(), 16u);  // "username jobname"
  }
}

// Records, in the order asked, the placement queries, the font descriptions
// and the tilings, and the reads of the settings that give the angle, the
// font and the mode: a subclass that replaces one step relies on that order.
class OrderRecorder : public TestRenderer {
public:
  using TestRenderer::TestRenderer;
  std::vector<std::string> steps;

  WideString GetSetting(const WideString &name) override {
    for (const char *watched : {"angle", "size", "fontstyle", "font", "repeat"})
      if (name == WideString(watched, watched + std::strlen(watched))) steps.push_back(std::string("read ") + watched);
    return TestRenderer::GetSetting(name);
  }
  LOGFONTW &MakeLogFont(LOGFONTW &font, const RECT &page, const SIZE &paper, const WideString &face,
                        const WideString &style, int size, int angle) override {
    steps.push_back("MakeLogFont " + std::to_string(angle));
    return TestRenderer::MakeLogFont(font, page, paper, face, style, size, angle);
  }
  void GetTileOrigin(POINT &origin, const RECT &page, const SIZE &paper, const WideString &text,
                     int angle) override {
    steps.push_back("GetTileOrigin");
    TestRenderer::GetTileOrigin(origin, page, paper, text, angle);
  }
  void GetCopyStep(POINT &step, const RECT &page, const SIZE &paper, const WideString &text, int angle) override {
    steps.push_back("GetCopyStep");
    TestRenderer::GetCopyStep(step, page, paper, text, angle);
  }
  void GetLineStep(POINT &step, const RECT &page, const SIZE &paper, const WideString &text, int angle) override {
    steps.push_back("GetLineStep");
    TestRenderer::GetLineStep(step, page, paper, text, angle);
  }
  void DrawTextTiles(HDC dc, const WideString &text, const SIZE &box, const RECT &page, const SIZE &paper,
                     const POINT &start, const POINT &lineStep, const POINT &copyStep) override {
    steps.push_back("DrawTextTiles");
    TestRenderer::DrawTextTiles(dc, text, box, page, paper, start, lineStep, copyStep);
  }
};

TEST(RepeatMode, OperationsAreAskedInTheirOrder) {
  const std::vector<std::string> pass = {"read angle", "read size",    "read fontstyle", "read font",
                                         "MakeLogFont 30", "read repeat", "GetTileOrigin", "GetCopyStep",
                                         "GetLineStep", "DrawTextTiles"};
  std::vector<std::string> alternating = pass;
  alternating.insert(alternating.end(), {"read size", "read fontstyle", "read font", "MakeLogFont 210", "DrawTextTiles"});
  const struct {
    const WCHAR *repeat;
    std::vector<std::string> expected;
  } cases[] = {{TEXT("repeat"), pass}, {TEXT("repeatandrotatecarriagereturn"), alternating}};
  for (const auto &c : cases) {
    OrderRecorder renderer(Settings(c.repeat, TEXT("30")));
    renderer.recordOnly = true;
    HostCanvas canvas(200, 250);
    renderer.Paint(canvas.dc());
    EXPECT_EQ(renderer.steps, c.expected) << c.expected.size() << " steps expected";
  }
}

}  // namespace
