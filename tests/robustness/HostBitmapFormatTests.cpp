// The host's bitmap in the formats a dialog may select: DIB sections of 1, 4,
// 8 (with a palette), 16, 24 and 32 bits, and a monochrome compatible bitmap.
// Each gets the picture a 32-bit host gets, mapped into its format as GDI maps
// colours when it copies a 32-bit picture into that bitmap.
#include "HostBitmap.h"
#include "PaintScenarios.h"
#include "PluginHost.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

using namespace robustness;

namespace {

Pairs FormatScenario() {
  // Cyan text: on a monochrome bitmap it is neither plainly black nor white.
  for (PaintScenario &scenario : LooksAndRepeatModes())
    if (scenario.name == "coloured/repeat") return scenario.settings;
  return {};
}

// The default picture: the paint into a 32-bit DIB section.
void PaintDefault(HostBitmap &reference) {
  SettingList list;
  Fill(list, FormatScenario());
  PreviewObject preview;
  EXPECT_EQ(preview.Paint(list, reference.dc()), 1);
}

bool IsMonochrome(HostFormat format) { return format == HostFormat::Dib1 || format == HostFormat::MonochromeBitmap; }

// Light where the default picture shows canvas or page, dark where it shows
// anything drawn: a monochrome preview keeps that much of the picture.
bool IsLight(COLORREF c) { return GetRValue(c) >= 250 && GetGValue(c) >= 250 && GetBValue(c) >= 250; }

size_t Unlike(const HostBitmap::Colours &got, const HostBitmap::Colours &want, bool monochrome) {
  size_t differing = 0;
  for (size_t i = 0; i < got.size(); ++i)
    differing += monochrome ? (got[i] == RGB(255, 255, 255)) != IsLight(want[i]) : got[i] != want[i];
  return differing;
}

// A colour picture copied into a 1-bit bitmap keeps too little (a
// monochrome bitmap keeps only the background colour): there the preview
// must show the page and the pattern in black and white, glyph edges, and
// GDI's black outline of the canvas on a monochrome bitmap, aside.
TEST(HostBitmapFormat, EachFormatGetsTheDefaultPictureInItsColours) {
  HostBitmap reference(HostFormat::Dib32, kCanvasWidth, kCanvasHeight);
  ASSERT_TRUE(reference.valid());
  PaintDefault(reference);
  const HostBitmap::Colours defaultPicture = reference.Read();
  for (HostFormat format : AllHostFormats()) {
    SCOPED_TRACE(NameOf(format));
    HostBitmap host(format, kCanvasWidth, kCanvasHeight);
    ASSERT_TRUE(host.valid());
    host.Fill(kUntouched);
    // What GDI makes of the default picture in this format.
    HostBitmap expected(format, kCanvasWidth, kCanvasHeight);
    ASSERT_TRUE(expected.valid());
    ASSERT_TRUE(BitBlt(expected.dc(), 0, 0, kCanvasWidth, kCanvasHeight, reference.dc(), 0, 0, SRCCOPY));
    const long before = LiveDrawingObjects();
    {
      SettingList list;
      Fill(list, FormatScenario());
      PreviewObject preview;
      EXPECT_EQ(preview.Paint(list, host.dc()), 1);
    }
    EXPECT_EQ(LiveDrawingObjects(), before);
    const bool monochrome = IsMonochrome(format);
    const size_t differing = Unlike(host.Read(), monochrome ? defaultPicture : expected.Read(), monochrome);
    const size_t allowed = monochrome ? size_t(kCanvasWidth) * kCanvasHeight * 8 / 100 : 0;
    EXPECT_LE(differing, allowed) << "pixels unlike the default picture in this format";
    std::printf("%-18s %6zu pixels unlike the default picture%s\n", NameOf(format).c_str(), differing,
                monochrome ? " in black and white" : " mapped by the copy");
    if (const char *folder = std::getenv("HOST_FORMAT_PICTURES"))
      host.WritePpm(std::string(folder) + "/" + NameOf(format) + ".ppm");
  }
}

}  // namespace
