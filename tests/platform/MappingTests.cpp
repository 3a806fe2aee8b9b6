// Where logical coordinates land: the Set/Get pairs of the mapping mode,
// window and viewport, graphics mode, world transform and layout, and a
// block transfer's destination placed, scaled and mirrored by them.
#include "DcStateSetters.h"
#include "GdiFixture.h"

#include <functional>
#include <limits>

using namespace gdi_test;

namespace {

// A 3 x 2 source that shows which way it was turned: R R G over B R R.
class Source {
 public:
  Source() : canvas_(3, 2) {
    canvas_.Fill(kRed);
    SetPixelV(canvas_.dc(), 2, 0, kGreen);
    SetPixelV(canvas_.dc(), 0, 1, kBlue);
  }
  HDC dc() const { return canvas_.dc(); }

 private:
  Canvas canvas_;
};

struct PlacementCase {
  const char *name;
  std::function<void(HDC)> state;
  Picture want;
};

const Picture kDefault{"RRG.....", "BRR.....", "........", "........", "........", "........"};

TEST(Placement, BitBltLandsWhereTheDestinationStatePutsIt) {
  const PlacementCase cases[] = {
      {"default", [](HDC) {}, kDefault},
      {"viewport origin 2,1", [](HDC dc) { SetViewportOrgEx(dc, 2, 1, nullptr); },
       {"........", "..RRG...", "..BRR...", "........", "........", "........"}},
      {"window origin 1,1", [](HDC dc) { SetWindowOrgEx(dc, 1, 1, nullptr); },
       {"RR......", "........", "........", "........", "........", "........"}},
      {"world moved 3,2", [](HDC dc) { World(dc, XFORM{1, 0, 0, 1, 3, 2}); },
       {"........", "........", "...RRG..", "...BRR..", "........", "........"}},
      {"anisotropic twice as large", [](HDC dc) { Anisotropic(dc, 1, 1, 2, 2); },
       {"RRRRGG..", "RRRRGG..", "BBRRRR..", "BBRRRR..", "........", "........"}},
      {"world twice as large", [](HDC dc) { World(dc, XFORM{2, 0, 0, 2, 0, 0}); },
       {"RRRRGG..", "RRRRGG..", "BBRRRR..", "BBRRRR..", "........", "........"}},
      {"right to left", [](HDC dc) { SetLayout(dc, LAYOUT_RTL); },
       {".....GRR", ".....RRB", "........", "........", "........", "........"}},
      {"right to left, bitmaps kept", [](HDC dc) { SetLayout(dc, LAYOUT_RTL | LAYOUT_BITMAPORIENTATIONPRESERVED); },
       {"....RRG.", "....BRR.", "........", "........", "........", "........"}},
      {"viewport mirrored in x",
       [](HDC dc) {
         Anisotropic(dc, 1, 1, -1, 1);
         SetViewportOrgEx(dc, 7, 0, nullptr);
       },
       {".....GRR", ".....RRB", "........", "........", "........", "........"}},
      {"viewport mirrored in y",
       [](HDC dc) {
         Anisotropic(dc, 1, 1, 1, -1);
         SetViewportOrgEx(dc, 0, 5, nullptr);
       },
       {"........", "........", "........", "........", "BRR.....", "RRG....."}},
      // Wine lets the mode go back with the transform set, and goes on applying it.
      {"compatible mode keeps applying the transform",
       [](HDC dc) {
         World(dc, XFORM{1, 0, 0, 1, 3, 2});
         SetGraphicsMode(dc, GM_COMPATIBLE);
       },
       {"........", "........", "...RRG..", "...BRR..", "........", "........"}},
  };
  Source source;
  for (const PlacementCase &c : cases) {
    Canvas canvas(8, 6);
    c.state(canvas.dc());
    EXPECT_TRUE(BitBlt(canvas.dc(), 0, 0, 3, 2, source.dc(), 0, 0, SRCCOPY)) << c.name;
    EXPECT_EQ(canvas.Picture(), c.want) << c.name;
    // The canvas's own state goes before it is deleted.
    SetLayout(canvas.dc(), 0);
  }
}

// Known divergence: GDI draws a block transfer into a turned world; the
// stand-in refuses it, having only axis-aligned placement.
TEST(Placement, TurnedWorldIsRefusedByTheStandIn) {
  Source source;
  Canvas canvas(8, 6);
  World(canvas.dc(), XFORM{0, 1, -1, 0, 4, 0});
  const BOOL copied = BitBlt(canvas.dc(), 0, 0, 3, 2, source.dc(), 0, 0, SRCCOPY);
  const bool drawn = canvas.Picture() != Picture(6, "........");
#ifdef _WIN32
  EXPECT_TRUE(copied);
  EXPECT_TRUE(drawn);
#else
  EXPECT_FALSE(copied);
  EXPECT_FALSE(drawn);
#endif
}

// A host's DC may carry a scale that maps past any coordinate, or a
// transform of no number: such an edge lies past every bitmap, and no
// number places nothing.
TEST(Placement, ScalesPastAnyCoordinateDrawAsFarAsTheBitmap) {
  const float huge = 1e30f, nan = std::numeric_limits<float>::quiet_NaN();
  const Picture none(6, "........"), all(6, "BBBBBBBB"), allRed(6, "RRRRRRRR");
  Picture corner = none, redCorner = none;
  corner[0][0] = 'B';
  redCorner[0][0] = 'R';
#ifdef _WIN32
  const Picture hugeFill = corner;  // Wine's edge overflows, and lands as the mirrored one does
#else
  const Picture hugeFill = all;
#endif
  const struct {
    const char *name;
    XFORM world;
    Picture patBlt, bitBlt;
  } cases[] = {
      {"huge", XFORM{huge, 0, 0, huge, 0, 0}, hugeFill, allRed},
      // Mirrored, the transfer covers the pixels left of and above the origin, and the origin's own.
      {"huge, mirrored", XFORM{-huge, 0, 0, -huge, 0, 0}, corner, redCorner},
      // Within a 64-bit coordinate, but past what the stretch's arithmetic holds.
      {"mirrored past any bitmap", XFORM{-1e18f, 0, 0, -1e18f, 0, 0}, corner, redCorner},
      {"moved past every bitmap", XFORM{1, 0, 0, 1, huge, huge}, none, none},
      {"not a number", XFORM{nan, 0, 0, nan, 0, 0}, none, none},
  };
  Source source;
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    Canvas filled(8, 6), copied(8, 6);
    World(filled.dc(), c.world);
    World(copied.dc(), c.world);
    Tools tools(filled.dc(), nullptr, CreateSolidBrush(kBlue));
    EXPECT_TRUE(PatBlt(filled.dc(), 0, 0, 3, 2, PATCOPY));
    EXPECT_EQ(filled.Picture(), c.patBlt);
#ifndef _WIN32  // Wine's own BitBlt divides by zero at these scales
    EXPECT_TRUE(BitBlt(copied.dc(), 0, 0, 3, 2, source.dc(), 0, 0, SRCCOPY));
    EXPECT_EQ(copied.Picture(), c.bitBlt);
#endif
  }
}

TEST(Placement, PatBltFollowsTheSameMapping) {
  Canvas canvas(8, 6);
  SetViewportOrgEx(canvas.dc(), 2, 1, nullptr);
  SetLayout(canvas.dc(), LAYOUT_RTL);
  Tools tools(canvas.dc(), nullptr, CreateSolidBrush(kBlue));
  EXPECT_TRUE(PatBlt(canvas.dc(), 0, 0, 3, 2, PATCOPY));
  SetLayout(canvas.dc(), 0);
  EXPECT_EQ(canvas.Picture(), (Picture{"........", "...BBB..", "...BBB..", "........", "........", "........"}));
}

struct Extents {
  SIZE window, viewport;
};

Extents ExtentsOf(HDC dc) {
  Extents e{};
  EXPECT_TRUE(GetWindowExtEx(dc, &e.window));
  EXPECT_TRUE(GetViewportExtEx(dc, &e.viewport));
  return e;
}

// The figures are Wine's, for its headless 1024 x 768 screen of 271 x 203 mm.
TEST(MapMode, ExtentsOfEachMode) {
  struct Case {
    int mode;
    LONG windowX, windowY, viewportX, viewportY;
  };
  const Case cases[] = {
      {MM_LOMETRIC, 2710, 2030, 1024, -768}, {MM_HIMETRIC, 27100, 20300, 1024, -768},
      {MM_LOENGLISH, 1067, 799, 1024, -768},  {MM_HIENGLISH, 10669, 7992, 1024, -768},
      {MM_TWIPS, 15364, 11509, 1024, -768},   {MM_TEXT, 1, 1, 1, 1},
  };
  HDC dc = CreateCompatibleDC(nullptr);
  for (const Case &c : cases) {
    SetMapMode(dc, c.mode);
    Extents e = ExtentsOf(dc);
    EXPECT_EQ(e.window.cx, c.windowX) << c.mode;
    EXPECT_EQ(e.window.cy, c.windowY) << c.mode;
    EXPECT_EQ(e.viewport.cx, c.viewportX) << c.mode;
    EXPECT_EQ(e.viewport.cy, c.viewportY) << c.mode;
  }
  DeleteDC(dc);
}

TEST(MapMode, SettingsAndAnswers) {
  HDC dc = CreateCompatibleDC(nullptr);
  EXPECT_EQ(GetMapMode(dc), MM_TEXT);
  EXPECT_EQ(SetMapMode(dc, 99), 0);
  EXPECT_EQ(SetMapMode(dc, MM_ANISOTROPIC), MM_TEXT);
  EXPECT_TRUE(SetWindowExtEx(dc, 3, 5, nullptr));
  EXPECT_TRUE(SetViewportExtEx(dc, 7, 11, nullptr));
  EXPECT_FALSE(SetWindowExtEx(dc, 0, 5, nullptr));
  EXPECT_FALSE(SetViewportExtEx(dc, 5, 0, nullptr));
  Extents e = ExtentsOf(dc);
  EXPECT_EQ(e.window.cx, 3);
  EXPECT_EQ(e.viewport.cy, 11);
  // MM_TEXT resets both extents, and then accepts new ones without keeping them.
  EXPECT_EQ(SetMapMode(dc, MM_TEXT), MM_ANISOTROPIC);
  EXPECT_TRUE(SetWindowExtEx(dc, 5, 5, nullptr));
  e = ExtentsOf(dc);
  EXPECT_EQ(e.window.cx, 1);
  EXPECT_EQ(e.viewport.cx, 1);
  // Anisotropic keeps the extents it finds; isotropic starts from metric ones.
  SetMapMode(dc, MM_LOMETRIC);
  SetMapMode(dc, MM_ANISOTROPIC);
  EXPECT_EQ(ExtentsOf(dc).window.cx, 2710);
  SetMapMode(dc, MM_TEXT);
  SetMapMode(dc, MM_ISOTROPIC);
  EXPECT_EQ(ExtentsOf(dc).window.cx, 2710);
  DeleteDC(dc);
}

TEST(MapMode, IsotropicFitsTheViewportToSquareUnits) {
  HDC dc = CreateCompatibleDC(nullptr);
  SetMapMode(dc, MM_ISOTROPIC);
  SetWindowExtEx(dc, 100, 100, nullptr);
  SetViewportExtEx(dc, 50, -80, nullptr);
  Extents e = ExtentsOf(dc);
  EXPECT_EQ(e.viewport.cx, 50);
  EXPECT_EQ(e.viewport.cy, -50);
  SetViewportExtEx(dc, 200, 30, nullptr);
  e = ExtentsOf(dc);
  EXPECT_EQ(e.viewport.cx, 30);
  EXPECT_EQ(e.viewport.cy, 30);
  SetWindowExtEx(dc, 10, 20, nullptr);
  e = ExtentsOf(dc);
  EXPECT_EQ(e.viewport.cx, 15);
  EXPECT_EQ(e.viewport.cy, 30);
  DeleteDC(dc);
}

TEST(WorldTransform, OnlyInAdvancedModeAndKeptWhenLeavingIt) {
  HDC dc = CreateCompatibleDC(nullptr);
  const XFORM scale{3, 0, 0, 3, 0, 0}, moved{2, 0, 0, 2, 1, 0};
  EXPECT_EQ(GetGraphicsMode(dc), GM_COMPATIBLE);
  EXPECT_FALSE(SetWorldTransform(dc, &scale));
  EXPECT_EQ(SetGraphicsMode(dc, 7), 0);
  EXPECT_EQ(SetGraphicsMode(dc, GM_ADVANCED), GM_COMPATIBLE);
  EXPECT_TRUE(SetWorldTransform(dc, &moved));
  EXPECT_EQ(SetGraphicsMode(dc, GM_COMPATIBLE), GM_ADVANCED);
  XFORM got{};
  EXPECT_TRUE(GetWorldTransform(dc, &got));
  EXPECT_EQ(got.eM11, 2);
  EXPECT_EQ(got.eDx, 1);
  SetGraphicsMode(dc, GM_ADVANCED);
  EXPECT_TRUE(ModifyWorldTransform(dc, nullptr, MWT_IDENTITY));
  EXPECT_TRUE(GetWorldTransform(dc, &got));
  EXPECT_EQ(got.eM11, 1);
  EXPECT_EQ(got.eDx, 0);
  DeleteDC(dc);
}

TEST(Layout, AnswersAndOriginsUntouched) {
  HDC dc = CreateCompatibleDC(nullptr);
  HDC unknown = reinterpret_cast<HDC>(static_cast<uintptr_t>(0x1234));
  EXPECT_EQ(SetLayout(unknown, 0), GDI_ERROR);
  EXPECT_EQ(GetLayout(unknown), GDI_ERROR);
  SetViewportOrgEx(dc, 3, 4, nullptr);
  SetWindowOrgEx(dc, 1, 2, nullptr);
  EXPECT_EQ(SetLayout(dc, LAYOUT_RTL), 0u);
  EXPECT_EQ(GetLayout(dc), DWORD(LAYOUT_RTL));
  POINT viewport{}, window{};
  GetViewportOrgEx(dc, &viewport);
  GetWindowOrgEx(dc, &window);
  EXPECT_EQ(viewport.x, 3);
  EXPECT_EQ(window.y, 2);
  EXPECT_EQ(SetLayout(dc, 0), DWORD(LAYOUT_RTL));
  // A memory DC made from a mirrored one starts in the default state.
  SetMapMode(dc, MM_LOMETRIC);
  SetLayout(dc, LAYOUT_RTL);
  HDC made = CreateCompatibleDC(dc);
  EXPECT_EQ(GetLayout(made), 0u);
  EXPECT_EQ(GetMapMode(made), MM_TEXT);
  DeleteDC(made);
  DeleteDC(dc);
}

}  // namespace
