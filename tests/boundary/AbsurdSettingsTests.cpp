// Settings no dialog would send, each painted through the exports: every
// one answers, draws the frame, and leaves no drawing object behind.
#include "PluginHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One paint to try: the label that SCOPED_TRACE puts into a failure message, and the name and
// value pairs, added to the list in the order written here.
struct Absurd {
  const char *what;
  std::vector<std::pair<std::u16string, std::u16string>> settings;
};

// Joins `times` copies of `part`, and gives an empty string for zero: Repeated(u"Arial", 200) is
// 1000 code units long.
std::u16string Repeated(const std::u16string &part, size_t times) {
  std::u16string out;
  for (size_t i = 0; i < times; ++i) out += part;
  return out;
}

TEST(AbsurdSettings, EveryPaintAnswersAndCleansUp) {
  // 17 code units times 4000 is 68000, far above the 256 glyphs a run may have in the call's own
  // frame, so converting this text takes the heap path.
  const std::u16string bigText = Repeated(u"username jobname ", 4000);
  const Absurd cases[] = {
      {"huge size", {{u"size", u"100000000"}, {u"repeat", u"repeat"}}},
      {"negative huge size", {{u"size", u"-2147483648"}}},
      {"angle 270 tiled", {{u"angle", u"270"}, {u"repeat", u"repeat"}}},
      {"angle at the int limit", {{u"angle", u"2147483647"}, {u"repeat", u"repeatandrotatecarriagereturn"}}},
      {"angle out of range", {{u"angle", u"-1e40"}, {u"repeat", u"repeat"}}},
      {"line space cancels the text", {{u"linespace", u"-36"}, {u"repeat", u"repeat"}}},
      {"line space hugely negative", {{u"linespace", u"-1000000"}, {u"repeat", u"repeatandrotatecarriagereturn"}}},
      {"line space huge", {{u"linespace", u"2000000000"}, {u"repeat", u"repeat"}}},
      {"paper under an inch", {{u"documentsize_x", u"100"}, {u"documentsize_y", u"200"}, {u"repeat", u"repeat"}}},
      {"paper in the millions", {{u"documentsize_x", u"2100000000"}, {u"documentsize_y", u"2970000000"}, {u"outline", u"on"}}},
      {"negative paper", {{u"documentsize_x", u"-2100"}, {u"documentsize_y", u"-2970"}, {u"reversepatterns", u"on"}}},
      {"tiny font tiled", {{u"size", u"1"}, {u"repeat", u"repeat"}, {u"linespace", u"-1"}}},
      {"long text tiled", {{u"text", bigText}, {u"size", u"1"}, {u"repeat", u"repeat"}, {u"angle", u"89"}}},
      {"long face name", {{u"font", Repeated(u"Arial", 200)}}},
      {"odd face name", {{u"font", u"%s%n\\\\.\\"}}},
      {"lone surrogates", {{u"text", u"\xD800x\xDC00\xDBFF"}, {u"font", u"\xDFFF"}, {u"repeat", u"repeat"}}},
      {"control characters", {{u"text", std::u16string(u"a\0b\r\n\t", 6)}}},
  };
  for (const Absurd &c : cases) {
    SCOPED_TRACE(c.what);
    // Counted before the preview and the canvas exist; the inner block destroys both before the
    // second count, so their own objects don't show as a difference.
    const long before = LiveDrawingObjects();
    {
      PreviewObject preview;
      HostCanvas canvas(300, 200);
      SettingList list;
      bool hasSize = false;
      // The first node of a name wins, so an A4 size added ahead of a case's own paper would hide
      // it. Only the width is looked for: a case that sets documentsize_y must set documentsize_x
      // too.
      for (const auto &[name, value] : c.settings) hasSize = hasSize || name == u"documentsize_x";
      if (!hasSize) AddA4Portrait(list);
      for (const auto &[name, value] : c.settings) list.Add(name, value);
      EXPECT_EQ(preview.Paint(list, canvas.dc()), 1);
      // A new canvas is black, so this colour in the corner shows that the paint reached it.
      EXPECT_EQ(canvas.Pixel(0, 0), 0xFEFEFEu) << "the frame is drawn";
    }
    EXPECT_EQ(LiveDrawingObjects(), before);
  }
}

}  // namespace
