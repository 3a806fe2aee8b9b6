// Regions and clipping: rectangles put in order, SelectClipRgn's copy and
// answers, GetClipBox, and the clip applying to every drawing call.
#include "GdiFixture.h"

#include <climits>
#include <functional>

using namespace gdi_test;

namespace {

// Checks regions first by themselves and then as the clip of a DC. The region cases compare the
// type and box that GetRgnBox reports. The clip cases select a region into a Canvas's DC, then
// either ask GetClipBox what remains within the bitmap or draw across the clip's edges and compare
// the picture. Boxes exclude their right and bottom edges throughout. A clip has to be set before
// the drawing it should confine, while the region it came from may be deleted as soon as it is
// selected.
struct BoxCase {
  const char *name;
  int x1, y1, x2, y2;
  int wantType;
  RECT wantBox;
};

TEST(Region, CreateRectRgnPutsCornersInOrder) {
  // A region without width is empty whatever its height: (3,3)-(3,8) answers NULLREGION, and its
  // box does not keep the corner at 3.
  const BoxCase cases[] = {
      {"in order", 1, 2, 5, 6, SIMPLEREGION, {1, 2, 5, 6}},
      {"swapped", 5, 6, 1, 2, SIMPLEREGION, {1, 2, 5, 6}},
      {"empty is all zero", 3, 3, 3, 8, NULLREGION, {0, 0, 0, 0}},
      {"whole int range", INT_MIN, INT_MIN, INT_MAX, INT_MAX, SIMPLEREGION, {INT_MIN, INT_MIN, INT_MAX, INT_MAX}},
  };
  for (const BoxCase &c : cases) {
    HRGN region = CreateRectRgn(c.x1, c.y1, c.x2, c.y2);
    ASSERT_NE(region, nullptr) << c.name;
    RECT box{};
    EXPECT_EQ(GetRgnBox(region, &box), c.wantType) << c.name;
    EXPECT_EQ(box.left, c.wantBox.left) << c.name;
    EXPECT_EQ(box.top, c.wantBox.top) << c.name;
    EXPECT_EQ(box.right, c.wantBox.right) << c.name;
    EXPECT_EQ(box.bottom, c.wantBox.bottom) << c.name;
    DeleteObject(region);
  }
}

struct ClipCase {
  const char *name;
  int x1, y1, x2, y2;
  int wantSelect;  // SelectClipRgn's answer: the region's own type
  int wantClip;    // GetClipBox's: after the bitmap's bounds
  RECT wantBox;
};

TEST(Clip, SelectClipRgnAndGetClipBox) {
  // The two answers differ when a region misses the 7x5 bitmap: SelectClipRgn still reports
  // SIMPLEREGION, while GetClipBox reports NULLREGION. A partial overlap is cut, so (1,2)-(50,60)
  // becomes (1,2)-(7,5).
  const ClipCase cases[] = {
      {"inside", 1, 1, 3, 2, SIMPLEREGION, SIMPLEREGION, {1, 1, 3, 2}},
      {"cut by the bitmap", 1, 2, 50, 60, SIMPLEREGION, SIMPLEREGION, {1, 2, 7, 5}},
      {"around the bitmap", -10, -10, 100, 100, SIMPLEREGION, SIMPLEREGION, {0, 0, 7, 5}},
      {"outside the bitmap", 100, 100, 200, 200, SIMPLEREGION, NULLREGION, {0, 0, 0, 0}},
      {"empty", 3, 3, 3, 3, NULLREGION, NULLREGION, {0, 0, 0, 0}},
  };
  for (const ClipCase &c : cases) {
    Canvas canvas(7, 5);
    HRGN region = CreateRectRgn(c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(SelectClipRgn(canvas.dc(), region), c.wantSelect) << c.name;
    DeleteObject(region);
    // No expected edge is negative, so a box left unwritten cannot pass for a right one.
    RECT box{-1, -1, -1, -1};
    EXPECT_EQ(GetClipBox(canvas.dc(), &box), c.wantClip) << c.name;
    // The edges are compared only where something remains visible; for the other cases the type
    // alone counts.
    if (c.wantClip == SIMPLEREGION) {
      EXPECT_EQ(box.left, c.wantBox.left) << c.name;
      EXPECT_EQ(box.top, c.wantBox.top) << c.name;
      EXPECT_EQ(box.right, c.wantBox.right) << c.name;
      EXPECT_EQ(box.bottom, c.wantBox.bottom) << c.name;
    }
  }
}

TEST(Clip, NullRemovesTheClip) {
  Canvas canvas(7, 5);
  RECT box{};
  // Without any clip the box is the whole bitmap, which is also what must come back after the clip
  // is removed.
  EXPECT_EQ(GetClipBox(canvas.dc(), &box), SIMPLEREGION);
  EXPECT_EQ(box.right, 7);
  EXPECT_EQ(box.bottom, 5);
  canvas.Clip(1, 1, 2, 2);
  EXPECT_EQ(SelectClipRgn(canvas.dc(), nullptr), SIMPLEREGION);
  EXPECT_EQ(GetClipBox(canvas.dc(), &box), SIMPLEREGION);
  EXPECT_EQ(box.left, 0);
  EXPECT_EQ(box.right, 7);
}

TEST(Clip, RegionIsCopied) {
  Canvas canvas(4, 4);
  HRGN region = CreateRectRgn(1, 1, 3, 3);
  SelectClipRgn(canvas.dc(), region);
  DeleteObject(region);
  Tools tools(canvas.dc(), nullptr, CreateSolidBrush(kBlue));
  // The fill covers the whole canvas after the region is gone, so the 2x2 block shows that the DC
  // still holds its own copy of the clip.
  PatBlt(canvas.dc(), 0, 0, 4, 4, PATCOPY);
  EXPECT_EQ(canvas.Picture(), (Picture{"....", ".BB.", ".BB.", "...."}));
}

// Each entry draws on the first DC; the second is there for calls that copy from a source.
struct DrawingCall {
  const char *name;
  std::function<BOOL(HDC dc, HDC source)> draw;
};

// The clip (1,1)-(4,3) confines every call to the same pixels.
TEST(Clip, AppliesToEveryDrawingCall) {
  // Each entry would cover the whole 6x5 canvas in blue if nothing held it back. Rectangle reaches
  // to (7,6) because, with the null pen, it fills one column and row less.
  const DrawingCall calls[] = {
      {"Rectangle", [](HDC dc, HDC) { return Rectangle(dc, -1, -1, 7, 6); }},
      {"SetPixelV", [](HDC dc, HDC) {
         BOOL ok = TRUE;
         // All 30 pixels are tried, and those outside the clip must answer success as well.
         for (int y = 0; y < 5; ++y)
           for (int x = 0; x < 6; ++x) ok &= SetPixelV(dc, x, y, kBlue);
         return ok;
       }},
      {"PatBlt PATCOPY", [](HDC dc, HDC) { return PatBlt(dc, 0, 0, 6, 5, PATCOPY); }},
      {"PatBlt WHITENESS then PATCOPY", [](HDC dc, HDC) {
         // White that escaped the clip would stay visible, since the second fill covers only what
         // lies inside.
         return PatBlt(dc, 0, 0, 6, 5, WHITENESS) && PatBlt(dc, 0, 0, 6, 5, PATCOPY);
       }},
      {"BitBlt", [](HDC dc, HDC source) { return BitBlt(dc, 0, 0, 6, 5, source, 0, 0, SRCCOPY); }},
  };
  Canvas source(6, 5, kBlue);
  for (const DrawingCall &call : calls) {
    Canvas canvas(6, 5);
    canvas.Clip(1, 1, 4, 3);
    Tools tools(canvas.dc(), CreatePen(PS_NULL, 1, 0), CreateSolidBrush(kBlue));
    EXPECT_TRUE(call.draw(canvas.dc(), source.dc())) << call.name;
    EXPECT_EQ(canvas.Picture(), (Picture{"......", ".BBB..", ".BBB..", "......", "......"})) << call.name;
  }
}

TEST(Clip, RectangleOutlineIsClippedToo) {
  Canvas canvas(6, 5);
  canvas.Clip(1, 1, 4, 3);
  Tools tools(canvas.dc(), CreatePen(PS_SOLID, 1, kRed), CreateSolidBrush(kBlue));
  // The clip cuts the outline and does not redraw it along its own edge: the right side in column
  // 4 and the bottom in row 3 fall outside, so just the top and left sides show.
  Rectangle(canvas.dc(), 1, 1, 5, 4);
  EXPECT_EQ(canvas.Picture(), (Picture{"......", ".RRR..", ".RBB..", "......", "......"}));
}

// Wine's GetPixel reads outside the clip as well.
TEST(Clip, GetPixelIgnoresTheClip) {
  Canvas canvas(4, 1);
  // The pixel is set before the clip, which would otherwise keep it from being drawn.
  SetPixelV(canvas.dc(), 3, 0, kRed);
  canvas.Clip(0, 0, 1, 1);
  EXPECT_EQ(GetPixel(canvas.dc(), 3, 0), kRed);
  EXPECT_EQ(GetPixel(canvas.dc(), 4, 0), CLR_INVALID);
}

TEST(Clip, EmptyClipDrawsNothing) {
  Canvas canvas(3, 2);
  // An empty region shuts out every pixel, unlike a null one, which removes the clip. The calls
  // still report success.
  canvas.Clip(2, 2, 2, 2);
  Tools tools(canvas.dc(), CreatePen(PS_SOLID, 1, kRed), CreateSolidBrush(kBlue));
  EXPECT_TRUE(Rectangle(canvas.dc(), 0, 0, 3, 2));
  EXPECT_TRUE(PatBlt(canvas.dc(), 0, 0, 3, 2, WHITENESS));
  EXPECT_EQ(canvas.Picture(), (Picture{"...", "..."}));
}

}  // namespace
