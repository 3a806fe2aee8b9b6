// The exported functions as a host calls them: arguments checked, the
// setting list copied, names translated, settings replaced per paint, and no
// drawing object left behind.
#include "PluginHost.h"
#include "RequiredChecks.h"

#include <gtest/gtest.h>

namespace {

constexpr COLORREF kCanvas = 0xFEFEFE;
constexpr COLORREF kPage = 0xFAFAFA;

TEST(Exports, RefuseNullArguments) {
  PreviewObject preview;
  ASSERT_NE(preview.get(), nullptr);
  HostCanvas canvas(30, 20);
  SettingList list{{u"text", u"x"}};
  EXPECT_EQ(Plugin().paintImage(nullptr, list.head(), canvas.dc()), 0);
  EXPECT_EQ(Plugin().paintImage(preview.get(), nullptr, canvas.dc()), 0);
  EXPECT_EQ(Plugin().paintImage(preview.get(), list.head(), nullptr), 0);
  EXPECT_EQ(canvas.Pixel(0, 0), 0x000000u) << "nothing drawn";
  Plugin().releaseObject(nullptr);
}

TEST(Exports, ListWithoutCompleteNodesPaintsNothing) {
  PreviewObject preview;
  HostCanvas canvas(30, 20);
  SettingList list;
  list.AddNullName(u"2100");
  list.AddNullValue(u"documentsize_x");
  EXPECT_EQ(preview.Paint(list, canvas.dc()), 0);
  EXPECT_EQ(canvas.Pixel(5, 5), 0x000000u);
}

TEST(Exports, NamesUnknownToTheRendererStillPaint) {
  PreviewObject preview;
  HostCanvas canvas(30, 20);
  SettingList list{{u"", u""}, {u"nothing", u"known"}};
  EXPECT_EQ(preview.Paint(list, canvas.dc()), 1);
  EXPECT_EQ(canvas.Pixel(15, 10), kCanvas);
}

// Without a paper size the page rectangles are drawn at (0, 0, 0, 0) and
// (2, 2, 2, 2), and everything else is the canvas colour.
TEST(Exports, FrameWithoutPaperSize) {
  PreviewObject preview;
  HostCanvas canvas(300, 200);
  SettingList list{{u"texttype", u"loginname"}};
  ASSERT_EQ(preview.Paint(list, canvas.dc()), 1);
  for (int y = 0; y < 200; y += 7)
    for (int x = 0; x < 300; x += 7) ASSERT_EQ(canvas.Pixel(x, y), kCanvas) << x << "," << y;
  EXPECT_EQ(canvas.Pixel(299, 199), kCanvas);
}

// The A4 sheet in a 200 x 250 canvas: page (22, 10, 177, 230), shadow moved
// by 2 to (24, 12, 179, 232).
TEST(Exports, FrameOfTheA4Page) {
  PreviewObject preview;
  HostCanvas canvas(200, 250);
  SettingList list;
  AddA4Portrait(list);
  ASSERT_EQ(preview.Paint(list, canvas.dc()), 1);
  const struct {
    int x, y;
    COLORREF color;
  } probes[] = {
      {0, 0, kCanvas},      {21, 10, kCanvas},    {22, 10, 0x010101},   {176, 229, 0x010101},
      {177, 229, 0x7F7F7F}, {178, 231, 0x7F7F7F}, {179, 231, kCanvas},  {24, 231, 0x7F7F7F},
      {23, 231, kCanvas},   {178, 11, kCanvas},   {178, 12, 0x7F7F7F},  {23, 11, kPage},
      {175, 228, kPage},    {100, 120, kPage},    {176, 120, 0x010101}, {100, 232, kCanvas},
  };
  for (const auto &p : probes) EXPECT_EQ(canvas.Pixel(p.x, p.y), p.color) << p.x << "," << p.y;
}

TEST(Exports, SecondPaintTakesTheNewSize) {
  PreviewObject preview;
  HostCanvas large(300, 200), small(150, 100);
  SettingList list;
  AddA4Portrait(list);
  const long before = LiveDrawingObjects();
  ASSERT_EQ(preview.Paint(list, large.dc()), 1);
  const long afterFirst = LiveDrawingObjects();
  small.Fill(0x123456);
  ASSERT_EQ(preview.Paint(list, small.dc()), 1);
  // 150 x 100: page (50, 10, 99, 80), and the canvas colour to the edges.
  EXPECT_EQ(small.Pixel(149, 99), kCanvas);
  EXPECT_EQ(small.Pixel(50, 10), 0x010101u);
  EXPECT_EQ(small.Pixel(98, 79), 0x010101u);
  EXPECT_EQ(small.Pixel(70, 40), kPage);
  // The first paint's bitmap went with the second paint: as many objects as
  // after the first.
  if (before < 0) SKIP_WITHOUT_OBJECT_COUNTS();
  EXPECT_EQ(LiveDrawingObjects(), afterFirst);
}

TEST(Exports, SettingsAreReplacedNotMerged) {
  PreviewObject preview;
  HostCanvas canvas(200, 250);
  SettingList first;
  AddA4Portrait(first);
  ASSERT_EQ(preview.Paint(first, canvas.dc()), 1);
  EXPECT_EQ(canvas.Pixel(100, 120), kPage);
  SettingList second{{u"documentsize_x", u"2100"}};
  ASSERT_EQ(preview.Paint(second, canvas.dc()), 1);
  EXPECT_EQ(canvas.Pixel(100, 120), kCanvas) << "documentsize_y must be gone";
  // An empty list changes nothing: the renderer keeps the last settings.
  SettingList nothing;
  nothing.AddNullValue(u"documentsize_y");
  canvas.Fill(0);
  EXPECT_EQ(preview.Paint(nothing, canvas.dc()), 0);
  EXPECT_EQ(canvas.Pixel(100, 120), 0u);
}

// Which value reaches the renderer shows in the page: the list's first node
// of a name wins, names differ by case, host names are translated and the
// name that sorts first wins.
TEST(Exports, ListIntakeDecidesTheValue) {
  const struct {
    const char *what;
    std::vector<std::pair<std::u16string, std::u16string>> nodes;
    bool landscape;
  } cases[] = {
      {"first node wins", {{u"orientation", u"landscape"}, {u"orientation", u"portrait"}}, true},
      {"first node wins, other order", {{u"orientation", u"portrait"}, {u"orientation", u"landscape"}}, false},
      {"case-sensitive names", {{u"Orientation", u"portrait"}, {u"orientation", u"landscape"}}, true},
      {"case-sensitive values", {{u"orientation", u"Landscape"}}, false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    PreviewObject preview;
    HostCanvas canvas(200, 250);
    SettingList list;
    AddA4Portrait(list);
    for (const auto &[name, value] : c.nodes) list.Add(name, value);
    ASSERT_EQ(preview.Paint(list, canvas.dc()), 1);
    // Landscape: page (10, 64, 180, 185); portrait: (22, 10, 177, 230).
    EXPECT_EQ(canvas.Pixel(15, 100), c.landscape ? kPage : kCanvas);
  }
}

TEST(Exports, HostNamesReachTheRenderer) {
  // The text colour of a plain look shows the colour that arrived.
  const struct {
    const char *what;
    std::vector<std::pair<std::u16string, std::u16string>> nodes;
    COLORREF ink;
  } cases[] = {
      {"host name", {{u"pdcc_preventioncopypattern_color", u"cyan"}}, 0xFEFE00},
      {"plain name sorts first and wins", {{u"pdcc_preventioncopypattern_color", u"magenta"}, {u"color", u"cyan"}}, 0xFEFE00},
      {"untranslated case", {{u"PDCC_preventioncopypattern_color", u"cyan"}}, 0x010101},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    PreviewObject preview;
    HostCanvas canvas(200, 250);
    SettingList list;
    AddA4Portrait(list);
    list.Add(u"pdcc_preventioncopypattern_text", u"MMMM");
    list.Add(u"size", u"200");
    for (const auto &[name, value] : c.nodes) list.Add(name, value);
    ASSERT_EQ(preview.Paint(list, canvas.dc()), 1);
    bool found = false;
    for (int y = 11; y < 229 && !found; ++y)
      for (int x = 23; x < 176 && !found; ++x) found = canvas.Pixel(x, y) == c.ink;
    EXPECT_TRUE(found) << std::hex << c.ink;
  }
}

// A device context with no bitmap of its own paints its 1 x 1 stock bitmap;
// a handle that is no device context at all is refused like a null one.
TEST(Exports, HandlesThatAreNoDeviceContextAnswerZero) {
  PreviewObject preview;
  SettingList list;
  AddA4Portrait(list);
  HDC noBitmap = CreateCompatibleDC(nullptr);
  EXPECT_EQ(preview.Paint(list, noBitmap), 1);  // a 1 x 1 canvas
  HGDIOBJ bitmap = CreateCompatibleBitmap(noBitmap, 4, 4);
  ASSERT_NE(bitmap, nullptr);
  DeleteDC(noBitmap);
  HGDIOBJ pen = CreatePen(PS_SOLID, 1, 0);
  const struct {
    const char *what;
    HDC dc;
  } cases[] = {
      {"deleted device context", noBitmap},
      {"pen", static_cast<HDC>(pen)},
      {"bitmap", static_cast<HDC>(bitmap)},
      {"made-up handle", reinterpret_cast<HDC>(static_cast<uintptr_t>(0x12345))},
  };
  HostCanvas canvas(200, 250);
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(preview.Paint(list, c.dc), 0);
    canvas.Fill(0x123456);
    EXPECT_EQ(preview.Paint(list, canvas.dc()), 1) << "the object stays usable";
    EXPECT_EQ(canvas.Pixel(100, 120), kPage);
  }
  EXPECT_EQ(GetObjectType(pen), static_cast<DWORD>(OBJ_PEN)) << "the host's pen is left alone";
  DeleteObject(pen);
  DeleteObject(bitmap);
}

TEST(Exports, NoDrawingObjectOutlivesTheObject) {
  const long before = LiveDrawingObjects();
  if (before < 0) SKIP_WITHOUT_OBJECT_COUNTS();
  {
    PreviewObject preview;
    HostCanvas canvas(300, 200);
    SettingList list{{u"documentsize_x", u"2100"}, {u"documentsize_y", u"2970"}, {u"texttype", u"loginname"},
                     {u"size", u"36"}, {u"repeat", u"repeatandrotatecarriagereturn"}, {u"outline", u"on"}};
    ASSERT_EQ(preview.Paint(list, canvas.dc()), 1);
    const long during = LiveDrawingObjects();
    ASSERT_EQ(preview.Paint(list, canvas.dc()), 1);
    EXPECT_EQ(LiveDrawingObjects(), during) << "a paint leaves nothing behind";
  }
  EXPECT_EQ(LiveDrawingObjects(), before);
}

}  // namespace
