// Memory DCs: what a new one holds, how selection displaces objects, the
// one-DC rule for bitmaps, DC attributes and device capabilities.
#include "GdiFixture.h"

using namespace gdi_test;

namespace {

// Each query asks the new DC for the handle it holds and reads the object's record through
// GetObjectW, which answers the number of bytes it filled. Comparing that with the record's size,
// under ASSERT, stops the test before it judges fields that were not written.
TEST(MemoryDc, StartsWithStockObjects) {
  HDC dc = CreateCompatibleDC(nullptr);
  ASSERT_NE(dc, nullptr);
  BITMAP bitmap{};
  ASSERT_EQ(GetObjectW(GetCurrentObject(dc, OBJ_BITMAP), sizeof bitmap, &bitmap), int(sizeof bitmap));
  EXPECT_EQ(bitmap.bmWidth, 1);
  EXPECT_EQ(bitmap.bmHeight, 1);
  EXPECT_EQ(bitmap.bmBitsPixel, 1);
  // GetObjectW gives a pixel address only for a DIB section, so null here goes with a plain device
  // bitmap.
  EXPECT_EQ(bitmap.bmBits, nullptr);
  LOGPEN pen{};
  ASSERT_EQ(GetObjectW(GetCurrentObject(dc, OBJ_PEN), sizeof pen, &pen), int(sizeof pen));
  EXPECT_EQ(pen.lopnStyle, UINT(PS_SOLID));
  EXPECT_EQ(pen.lopnColor, kBlack);
  LOGBRUSH brush{};
  ASSERT_EQ(GetObjectW(GetCurrentObject(dc, OBJ_BRUSH), sizeof brush, &brush), int(sizeof brush));
  EXPECT_EQ(brush.lbStyle, UINT(BS_SOLID));
  EXPECT_EQ(brush.lbColor, kWhite);
  EXPECT_NE(GetCurrentObject(dc, OBJ_FONT), nullptr);
  EXPECT_EQ(GetTextColor(dc), kBlack);
  EXPECT_EQ(GetBkColor(dc), kWhite);
  EXPECT_EQ(GetBkMode(dc), OPAQUE);
  DeleteDC(dc);
}

// A screen DC is borrowed with GetDC, not created, so it goes back through ReleaseDC rather than
// DeleteDC.
TEST(ScreenDc, StartsWithTheColoursAndModeOfAMemoryDc) {
  HDC screen = GetDC(nullptr);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(GetTextColor(screen), kBlack);
  EXPECT_EQ(GetBkColor(screen), kWhite);
  EXPECT_EQ(GetBkMode(screen), OPAQUE);
  ReleaseDC(nullptr, screen);
}

TEST(MemoryDc, NewDcsShareTheStockObjects) {
  HDC a = CreateCompatibleDC(nullptr);
  HDC b = CreateCompatibleDC(a);
  ASSERT_NE(b, nullptr);
  // Handles are compared, not contents: two equal but separate pens would fail here.
  for (UINT type : {OBJ_BITMAP, OBJ_PEN, OBJ_BRUSH, OBJ_FONT})
    EXPECT_EQ(GetCurrentObject(a, type), GetCurrentObject(b, type)) << type;
  // A region is not answered by handle, and an unknown type such as 99 gets the same null, not an
  // object of some other type.
  EXPECT_EQ(GetCurrentObject(a, OBJ_REGION), nullptr);
  EXPECT_EQ(GetCurrentObject(a, 99), nullptr);
  DeleteDC(b);
  DeleteDC(a);
}

TEST(Selection, ReturnsTheDisplacedObject) {
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ stockPen = GetCurrentObject(dc, OBJ_PEN);
  HGDIOBJ stockBrush = GetCurrentObject(dc, OBJ_BRUSH);
  HGDIOBJ stockBitmap = GetCurrentObject(dc, OBJ_BITMAP);
  HPEN red = CreatePen(PS_SOLID, 1, kRed);
  HPEN blue = CreatePen(PS_SOLID, 1, kBlue);
  HBRUSH brush = CreateSolidBrush(kRed);
  void *bits;
  HBITMAP bitmap = MakeDib(2, 2, &bits);

  EXPECT_EQ(SelectObject(dc, red), stockPen);
  EXPECT_EQ(SelectObject(dc, blue), HGDIOBJ(red));
  EXPECT_EQ(SelectObject(dc, blue), HGDIOBJ(blue)) << "reselecting displaces itself";
  EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), HGDIOBJ(blue));
  EXPECT_EQ(SelectObject(dc, brush), stockBrush);
  EXPECT_EQ(SelectObject(dc, bitmap), stockBitmap);
  EXPECT_EQ(GetCurrentObject(dc, OBJ_BITMAP), HGDIOBJ(bitmap));

  // Putting the stock objects back checks the last displaced handles and also frees blue, brush
  // and bitmap from the DC. Red was displaced by blue earlier, so the loop below deletes four
  // objects that no DC holds.
  EXPECT_EQ(SelectObject(dc, stockPen), HGDIOBJ(blue));
  EXPECT_EQ(SelectObject(dc, stockBrush), HGDIOBJ(brush));
  EXPECT_EQ(SelectObject(dc, stockBitmap), HGDIOBJ(bitmap));
  for (HGDIOBJ h : {HGDIOBJ(red), HGDIOBJ(blue), HGDIOBJ(brush), HGDIOBJ(bitmap)}) EXPECT_TRUE(DeleteObject(h));
  DeleteDC(dc);
}

TEST(Selection, BitmapSitsInOneDcAtATime) {
  HDC a = CreateCompatibleDC(nullptr);
  HDC b = CreateCompatibleDC(nullptr);
  void *bits;
  HBITMAP bitmap = MakeDib(2, 2, &bits);
  HGDIOBJ old = SelectObject(a, bitmap);
  // The refusal is a null answer, and b keeps the bitmap it had, as the next line checks. The same
  // call succeeds below once a has its old bitmap back.
  EXPECT_EQ(SelectObject(b, bitmap), nullptr);
  EXPECT_NE(GetCurrentObject(b, OBJ_BITMAP), HGDIOBJ(bitmap));
  SelectObject(a, old);
  HGDIOBJ oldB = SelectObject(b, bitmap);
  EXPECT_NE(oldB, nullptr) << "free again once the first DC let go";
  SelectObject(b, oldB);
  // The stock bitmap is in every new DC at once.
  EXPECT_NE(SelectObject(a, GetCurrentObject(b, OBJ_BITMAP)), nullptr);
  // By now both DCs have let go of the bitmap, which is why it can be deleted before them.
  DeleteObject(bitmap);
  DeleteDC(b);
  DeleteDC(a);
}

TEST(Selection, RegionAnswersTheClipType) {
  Canvas canvas(4, 4);
  HRGN region = CreateRectRgn(1, 1, 3, 3);
  // For a region SelectObject answers the kind of clip it made, not a displaced handle, so the
  // integer code is cast to a handle type for the comparison. There is nothing to select back
  // afterwards.
  EXPECT_EQ(SelectObject(canvas.dc(), region), reinterpret_cast<HGDIOBJ>(intptr_t(SIMPLEREGION)));
  RECT box;
  EXPECT_EQ(GetClipBox(canvas.dc(), &box), SIMPLEREGION);
  // Right and bottom edges are exclusive: the region from 1 to 3 covers pixels 1 and 2, and the
  // box reports 3 as its bottom.
  EXPECT_EQ(box.left, 1);
  EXPECT_EQ(box.bottom, 3);
  EXPECT_EQ(GetCurrentObject(canvas.dc(), OBJ_REGION), nullptr);
  EXPECT_TRUE(DeleteObject(region)) << "the DC holds a copy, not the region";
  EXPECT_EQ(GetObjectType(region), 0u);
}

TEST(Attributes, SettersReturnThePreviousValue) {
  HDC dc = CreateCompatibleDC(nullptr);
  // Each setter's answer is checked against the value set just before: black by default, then red,
  // with blue left for the getter to confirm.
  EXPECT_EQ(SetTextColor(dc, kRed), kBlack);
  EXPECT_EQ(SetTextColor(dc, kBlue), kRed);
  EXPECT_EQ(GetTextColor(dc), kBlue);
  EXPECT_EQ(SetBkColor(dc, kGreen), kWhite);
  EXPECT_EQ(GetBkColor(dc), kGreen);
  EXPECT_EQ(SetBkMode(dc, TRANSPARENT), OPAQUE);
  EXPECT_EQ(SetBkMode(dc, OPAQUE), TRANSPARENT);
  // Zero can stand for failure because neither real mode has that value: TRANSPARENT is 1 and
  // OPAQUE is 2.
  EXPECT_EQ(SetBkMode(dc, 99), 0) << "an unknown mode is refused";
  EXPECT_EQ(SetBkMode(dc, 0), 0);
  EXPECT_EQ(GetBkMode(dc), OPAQUE) << "and leaves the mode";
  DeleteDC(dc);
}

TEST(DeviceCaps, AnswersAsTheScreen) {
  Canvas canvas(7, 5);
  HDC fresh = CreateCompatibleDC(nullptr);
  // The fresh DC still holds its one-by-one monochrome stock bitmap, while the canvas has one of 7
  // by 5, so equal answers show that the selected bitmap does not matter.
  for (HDC dc : {canvas.dc(), fresh}) {
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 96);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 96);
    EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), 32) << "even with the monochrome stock bitmap";
    EXPECT_EQ(GetDeviceCaps(dc, PLANES), 1);
    // A memory DC reports the screen's size, not its bitmap's.
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 1024);
    EXPECT_EQ(GetDeviceCaps(dc, VERTRES), 768);
  }
  DeleteDC(fresh);
}

}  // namespace
