// The host's DC in the states a dialog may leave it in (mapping modes,
// origins and extents, world transforms, right-to-left layouts, text and
// background colours): each gets the default picture at its bitmap's pixels
// (0, 0) to (width, height), reading left to right, and finds its state as it
// was after the paint.
#include "DcState.h"
#include "DcStateSetters.h"
#include "HostBitmap.h"
#include "PaintScenarios.h"
#include "PluginHost.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

using namespace robustness;

namespace {

struct StateCase {
  const char *name;
  std::function<void(HDC)> set;
};

const StateCase kStates[] = {
    {"default", [](HDC) {}},
    {"MM_LOMETRIC", [](HDC dc) { SetMapMode(dc, MM_LOMETRIC); }},
    {"MM_HIMETRIC", [](HDC dc) { SetMapMode(dc, MM_HIMETRIC); }},
    {"MM_TWIPS", [](HDC dc) { SetMapMode(dc, MM_TWIPS); }},
    {"MM_ISOTROPIC 100x100 in 50x-80",
     [](HDC dc) {
       SetMapMode(dc, MM_ISOTROPIC);
       SetWindowExtEx(dc, 100, 100, nullptr);
       SetViewportExtEx(dc, 50, -80, nullptr);
     }},
    {"MM_ANISOTROPIC 3x2 in 7x-5, both origins moved",
     [](HDC dc) {
       Anisotropic(dc, 3, 2, 7, -5);
       SetWindowOrgEx(dc, 10, 20, nullptr);
       SetViewportOrgEx(dc, 5, 5, nullptr);
     }},
    {"viewport origin 40,-30", [](HDC dc) { SetViewportOrgEx(dc, 40, -30, nullptr); }},
    {"window origin -15,12", [](HDC dc) { SetWindowOrgEx(dc, -15, 12, nullptr); }},
    {"world scaled and moved", [](HDC dc) { World(dc, XFORM{1.5f, 0, 0, 0.5f, 20, 10}); }},
    {"world turned 30 degrees", [](HDC dc) { World(dc, XFORM{0.866025f, 0.5f, -0.5f, 0.866025f, 0, 0}); }},
    {"world moved, then GM_COMPATIBLE",
     [](HDC dc) {
       World(dc, XFORM{1, 0, 0, 1, 25, 5});
       SetGraphicsMode(dc, GM_COMPATIBLE);
     }},
    {"LAYOUT_RTL", [](HDC dc) { SetLayout(dc, LAYOUT_RTL); }},
    {"LAYOUT_RTL, bitmaps kept", [](HDC dc) { SetLayout(dc, LAYOUT_RTL | LAYOUT_BITMAPORIENTATIONPRESERVED); }},
    {"LAYOUT_RTL, MM_LOMETRIC and a world transform together",
     [](HDC dc) {
       SetLayout(dc, LAYOUT_RTL);
       SetMapMode(dc, MM_LOMETRIC);
       World(dc, XFORM{2, 0, 0, 2, -7, 3});
     }},
    {"text and background colours swapped",
     [](HDC dc) {
       SetTextColor(dc, RGB(255, 255, 255));
       SetBkColor(dc, RGB(0, 0, 0));
     }},
};

HostBitmap::Colours Paint(HostFormat format, const StateCase &state, bool *stateKept) {
  HostBitmap host(format, kCanvasWidth, kCanvasHeight);
  EXPECT_TRUE(host.valid());
  host.Fill(kUntouched);
  state.set(host.dc());
  const DcState before = DcStateOf(host.dc());
  const long objects = LiveDrawingObjects();
  {
    SettingList list;
    for (const PaintScenario &scenario : LooksAndRepeatModes())
      if (scenario.name == "coloured/repeat") Fill(list, scenario.settings);
    PreviewObject preview;
    EXPECT_EQ(preview.Paint(list, host.dc()), 1);
  }
  EXPECT_EQ(LiveDrawingObjects(), objects);
  *stateKept = DcStateOf(host.dc()) == before;
  // Reading back needs the default state on both builds.
  SetLayout(host.dc(), 0);
  ModifyWorldTransform(host.dc(), nullptr, MWT_IDENTITY);
  SetMapMode(host.dc(), MM_TEXT);
  SetWindowOrgEx(host.dc(), 0, 0, nullptr);
  SetViewportOrgEx(host.dc(), 0, 0, nullptr);
  return host.Read();
}

size_t Unlike(const HostBitmap::Colours &a, const HostBitmap::Colours &b) {
  size_t differing = 0;
  for (size_t i = 0; i < a.size(); ++i) differing += a[i] != b[i];
  return differing;
}

void EveryStateGetsTheDefaultPicture(HostFormat format) {
  bool kept = false;
  const HostBitmap::Colours defaultPicture = Paint(format, kStates[0], &kept);
  for (const StateCase &state : kStates) {
    SCOPED_TRACE(state.name);
    const size_t differing = Unlike(Paint(format, state, &kept), defaultPicture);
    EXPECT_EQ(differing, 0u) << "pixels unlike the default picture";
    EXPECT_TRUE(kept) << "the host's DC state changed";
    std::printf("%-18s %-54s %6zu pixels unlike the default, state %s\n", NameOf(format).c_str(), state.name,
                differing, kept ? "kept" : "CHANGED");
  }
}

TEST(HostDcState, EveryStateGetsTheDefaultPicture) { EveryStateGetsTheDefaultPicture(HostFormat::Dib32); }

// A monochrome picture takes the host's text and background colours in the
// copy. The states are compared with the default state's picture, so that
// picture is checked first against Wine's: the canvas and the blank page
// white, the border and the shadow black, and the text black, 5080 pixels
// of the page's inside (the Linux build inks 7260: other glyph shapes).
TEST(HostDcState, EveryStateGetsTheDefaultPictureInOneBit) {
  bool kept = false;
  const HostBitmap::Colours picture = Paint(HostFormat::Dib1, kStates[0], &kept);
  const RECT page = ScenarioPage();
  const auto at = [&](LONG x, LONG y) { return picture[size_t(y) * kCanvasWidth + size_t(x)]; };
  EXPECT_EQ(at(5, 5), 0xFFFFFFu) << "canvas";
  EXPECT_EQ(at(kCanvasWidth - 5, kCanvasHeight - 5), 0xFFFFFFu) << "canvas";
  EXPECT_EQ(at(page.left, 100), 0u) << "border";
  EXPECT_EQ(at(page.right + 1, 100), 0u) << "shadow";
  size_t black = 0, white = 0;
  for (LONG y = page.top + 1; y < page.bottom - 2; ++y)
    for (LONG x = page.left + 1; x < page.right - 2; ++x) (at(x, y) == 0 ? black : white) += 1;
  EXPECT_GT(black, 3000u) << "the text";
  EXPECT_GT(white, 12000u) << "the blank page";
  EveryStateGetsTheDefaultPicture(HostFormat::Dib1);
}

}  // namespace
