// The host's bitmap in the formats a dialog may select: DIB sections of 1, 4,
// 8 (with a palette), 16, 24 and 32 bits, and a monochrome compatible bitmap.
// A host of colours gets a picture drawn in its own format: every flat part
// (canvas, shadow, border, page) in the colour GDI itself draws for that
// part's colour in that format, the nearest of a palette's. How far that is
// from the 32-bit picture copied into the format is printed, as a measure.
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

// The colour GDI draws for a colour in a format: a patch of it, filled
// with a solid brush in a bitmap of that format.
COLORREF DrawnIn(HostFormat format, COLORREF color) {
  HostBitmap probe(format, 4, 4);
  HBRUSH brush = CreateSolidBrush(color);
  HGDIOBJ previous = SelectObject(probe.dc(), brush);
  PatBlt(probe.dc(), 0, 0, 4, 4, PATCOPY);
  SelectObject(probe.dc(), previous);
  DeleteObject(brush);
  return probe.Read()[5];
}

// Pixels of the flat parts (those the 32-bit picture shows in one of the
// frame's and page's own colours) that are not as GDI draws that colour here.
size_t FlatPartsUnlike(HostFormat format, const HostBitmap::Colours &got, const HostBitmap::Colours &defaultPicture) {
  const COLORREF flat[] = {0xFEFEFE, 0x7F7F7F, 0x010101, 0xFAFAFA};
  COLORREF drawn[4];
  for (int i = 0; i < 4; ++i) drawn[i] = DrawnIn(format, flat[i]);
  size_t differing = 0;
  for (size_t p = 0; p < got.size(); ++p)
    for (int i = 0; i < 4; ++i)
      if (defaultPicture[p] == flat[i]) differing += got[p] != drawn[i];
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
    const HostBitmap::Colours got = host.Read();
    const size_t differing = Unlike(got, monochrome ? defaultPicture : expected.Read(), monochrome);
    if (monochrome) {
      EXPECT_LE(differing, size_t(kCanvasWidth) * kCanvasHeight * 8 / 100) << "pixels unlike the default picture";
      std::printf("%-18s %6zu pixels unlike the default picture in black and white\n", NameOf(format).c_str(),
                  differing);
    } else {
      const size_t flatUnlike = FlatPartsUnlike(format, got, defaultPicture);
      EXPECT_EQ(flatUnlike, 0u) << "flat pixels not in the colour GDI draws in this format";
      std::printf("%-18s %6zu pixels unlike the default picture mapped by the copy, %zu flat pixels unlike GDI's "
                  "own colour\n",
                  NameOf(format).c_str(), differing, flatUnlike);
    }
    if (const char *folder = std::getenv("HOST_FORMAT_PICTURES"))
      host.WritePpm(std::string(folder) + "/" + NameOf(format) + ".ppm");
  }
}

}  // namespace
