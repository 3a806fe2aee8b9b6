// Fills on a bitmap not yet drawn on, which the speed work keeps and writes
// at the bitmap's first use, against the plain road's: every sequence of
// fills must leave the same pixels, however many, in whatever order, with
// reads, clips and whole fills between them, a dither over the whole bitmap
// copied from where it lies, top-down, bottom-up and monochrome.
#include "GdiFixture.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace {

constexpr int kWidth = 37, kHeight = 23;

// A rectangle outlined in one colour and filled with another, as the
// dialog's frame is drawn.
void Frame(HDC dc, int left, int top, int right, int bottom, COLORREF outline, COLORREF inside) {
  HPEN pen = CreatePen(PS_SOLID, 1, outline);
  HBRUSH brush = CreateSolidBrush(inside);
  HGDIOBJ oldPen = SelectObject(dc, pen), oldBrush = SelectObject(dc, brush);
  Rectangle(dc, left, top, right, bottom);
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  DeleteObject(pen);
  DeleteObject(brush);
}

void Solid(HDC dc, int left, int top, int right, int bottom, COLORREF colour) { Frame(dc, left, top, right, bottom, colour, colour); }

// The whole DC filled with a two-by-two dither of two colours, as the
// cut-out look fills its page.
void Dither(HDC dc, int width, int height, COLORREF one, COLORREF other) {
  HDC work = CreateCompatibleDC(dc);
  HBITMAP tile = CreateCompatibleBitmap(dc, 2, 2);
  HGDIOBJ oldTile = SelectObject(work, tile);
  SetPixelV(work, 0, 0, one);
  SetPixelV(work, 1, 1, one);
  SetPixelV(work, 1, 0, other);
  SetPixelV(work, 0, 1, other);
  SelectObject(work, oldTile);
  HBRUSH brush = CreatePatternBrush(tile);
  HGDIOBJ oldBrush = SelectObject(dc, brush);
  PatBlt(dc, 0, 0, width, height, PATCOPY);
  SelectObject(dc, oldBrush);
  DeleteObject(brush);
  DeleteObject(tile);
  DeleteDC(work);
}

// The frame's fills, then a dither copied onto part of them from another
// bitmap, as the cut-out look lays its page: the copy's pixels are left to
// the copy while the fills are written.
void DitherOverFrame(HDC dc, int x, int y, int width, int height) {
  Solid(dc, 0, 0, kWidth, kHeight, RGB(160, 160, 160));
  Frame(dc, 4, 3, 31, 20, RGB(0, 0, 0), RGB(255, 255, 255));
  HDC other = CreateCompatibleDC(dc);
  HBITMAP page = CreateCompatibleBitmap(dc, kWidth, kHeight);
  HGDIOBJ old = SelectObject(other, page);
  Dither(other, kWidth, kHeight, RGB(10, 20, 30), RGB(200, 100, 50));
  BitBlt(dc, x, y, width, height, other, 1, 2, SRCCOPY);
  SelectObject(other, old);
  DeleteObject(page);
  DeleteDC(other);
}

COLORREF Colour(int i) { return RGB(40 * i % 256, 255 - 30 * i % 256, 90 + 20 * i % 160); }

struct Case {
  const char *name;
  int height;  // of the host's section: negative is top-down
  bool mono;   // the fills' bitmap made beside a new memory DC's monochrome stock bitmap
  std::function<void(HDC)> fills;
  int copyX = 0, copyY = 0;  // where the host takes the bitmap
};

const Case kCases[] = {
    {"the dialog's frame", -kHeight, false,
     [](HDC dc) {
       Solid(dc, 0, 0, kWidth, kHeight, RGB(160, 160, 160));
       Solid(dc, 6, 5, 33, 22, RGB(90, 90, 90));
       Frame(dc, 4, 3, 31, 20, RGB(0, 0, 0), RGB(255, 255, 255));
     }},
    {"the frame, bottom-up", kHeight, false,
     [](HDC dc) {
       Solid(dc, 0, 0, kWidth, kHeight, RGB(160, 160, 160));
       Frame(dc, 4, 3, 31, 20, RGB(0, 0, 0), RGB(255, 255, 255));
     }},
    {"more fills than are kept, overlapping", -kHeight, false,
     [](HDC dc) {
       for (int i = 0; i < 13; ++i) Solid(dc, i * 2, i, i * 2 + 9, i + 7, Colour(i));
     }},
    {"fills nested, side by side and of one colour", -kHeight, false,
     [](HDC dc) {
       Solid(dc, 0, 0, kWidth, kHeight, Colour(1));
       Solid(dc, 2, 1, 12, 20, Colour(2));
       Solid(dc, 12, 1, 20, 20, Colour(2));  // starts where the last ends, in its colour
       Solid(dc, 20, 4, 30, 16, Colour(1));  // the colour under it
       Solid(dc, 5, 6, 9, 10, Colour(3));    // inside the first
       Solid(dc, 10, 6, 14, 10, Colour(4));  // across the two
       Solid(dc, 11, 0, 12, kHeight, Colour(5));
     }},
    {"no whole fill first: the rest stays black", kHeight, false,
     [](HDC dc) {
       Solid(dc, 3, 2, 20, 9, Colour(1));
       Solid(dc, 10, 5, 30, 18, Colour(2));
     }},
    {"a read between fills", -kHeight, false,
     [](HDC dc) {
       Solid(dc, 0, 0, kWidth, kHeight, Colour(3));
       Solid(dc, 2, 2, 12, 12, Colour(4));
       EXPECT_EQ(GetPixel(dc, 5, 5), Colour(4));
       Solid(dc, 8, 8, 30, 20, Colour(5));
     }},
    {"a whole fill after kept ones", -kHeight, false,
     [](HDC dc) {
       Solid(dc, 1, 1, 9, 9, Colour(6));
       Solid(dc, 0, 0, kWidth, kHeight, Colour(7));
       Solid(dc, 20, 3, 36, 22, Colour(8));
     }},
    {"fills cut by a clip and by the edges", -kHeight, false,
     [](HDC dc) {
       Solid(dc, -5, -5, kWidth + 5, kHeight + 5, Colour(9));
       HRGN region = CreateRectRgn(5, 4, 29, 17);
       SelectClipRgn(dc, region);
       DeleteObject(region);
       Frame(dc, 0, 0, 20, 12, Colour(10), Colour(11));
       Solid(dc, 25, 10, 50, 40, Colour(12));
       SelectClipRgn(dc, nullptr);
     }},
    {"PatBlt's whiteness and a brush's copy", kHeight, false,
     [](HDC dc) {
       PatBlt(dc, 0, 0, kWidth, kHeight, WHITENESS);
       HBRUSH brush = CreateSolidBrush(Colour(13));
       HGDIOBJ old = SelectObject(dc, brush);
       PatBlt(dc, 30, 20, -20, -15, PATCOPY);
       PatBlt(dc, 3, 3, 4, 4, BLACKNESS);
       SelectObject(dc, old);
       DeleteObject(brush);
     }},
    {"a dither over the whole bitmap", -kHeight, false,
     [](HDC dc) { Dither(dc, kWidth, kHeight, Colour(1), Colour(2)); }},
    {"a dither, copied partly outside the host, bottom-up", kHeight, false,
     [](HDC dc) { Dither(dc, kWidth, kHeight, Colour(3), Colour(4)); }, 5, -3},
    {"a dither, copied from an odd row and column", -kHeight, false,
     [](HDC dc) { Dither(dc, kWidth, kHeight, Colour(5), Colour(6)); }, -3, -1},
    {"a dither under solid fills", -kHeight, false,
     [](HDC dc) {
       Solid(dc, 0, 0, kWidth, kHeight, Colour(7));
       Dither(dc, kWidth, kHeight, Colour(8), Colour(9));
       Solid(dc, 3, 4, 20, 9, Colour(10));
       Frame(dc, 10, 2, 30, 20, Colour(11), Colour(12));
     }},
    {"a whole fill over a dither", -kHeight, false,
     [](HDC dc) {
       Dither(dc, kWidth, kHeight, Colour(1), Colour(3));
       Solid(dc, 0, 0, kWidth, kHeight, Colour(5));
       Solid(dc, 4, 4, 9, 9, Colour(6));
     }},
    {"a dither read before its copy, then dithered again", -kHeight, false,
     [](HDC dc) {
       Dither(dc, kWidth, kHeight, Colour(2), Colour(4));
       EXPECT_EQ(GetPixel(dc, 1, 0), Colour(4));
       Dither(dc, kWidth, kHeight, Colour(6), Colour(8));
     }},
    {"a dither over part of the bitmap", kHeight, false,
     [](HDC dc) {
       HDC other = CreateCompatibleDC(dc);
       HBITMAP bitmap = CreateCompatibleBitmap(dc, kWidth, kHeight);
       HGDIOBJ old = SelectObject(other, bitmap);
       Dither(other, kWidth, kHeight, Colour(9), Colour(10));  // another's dither kept first
       Solid(dc, 0, 0, kWidth, kHeight, Colour(11));
       Dither(dc, 20, kHeight, Colour(12), Colour(13));
       EXPECT_EQ(GetPixel(other, 0, 0), Colour(9));
       SelectObject(other, old);
       DeleteObject(bitmap);
       DeleteDC(other);
     }},
    {"a dither copied onto part of the frame", -kHeight, false, [](HDC dc) { DitherOverFrame(dc, 6, 5, 20, 12); }},
    {"a dither copied onto the frame past its edges", kHeight, false,
     [](HDC dc) { DitherOverFrame(dc, -4, 9, kWidth + 9, kHeight); }},
    {"a dither copied onto the frame's full width", -kHeight, false,
     [](HDC dc) { DitherOverFrame(dc, 0, 4, kWidth, 7); }},
    {"a dither, monochrome", -kHeight, true,
     [](HDC dc) { Dither(dc, kWidth, kHeight, RGB(0, 0, 0), RGB(255, 255, 255)); }, 2, 1},
    {"monochrome", -kHeight, true,
     [](HDC dc) {
       PatBlt(dc, 0, 0, kWidth, kHeight, WHITENESS);
       Frame(dc, 4, 3, 31, 20, RGB(0, 0, 0), RGB(255, 255, 255));
       Solid(dc, 10, 8, 20, 14, RGB(20, 20, 20));
     }},
};

// A bitmap of the case's size painted in an odd colour and let go, whose
// block the next one is likely to take: a pixel the next leaves unwritten
// then shows, rather than what the other road left there.
void LeavePoison(HDC beside) {
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(beside, kWidth, kHeight);
  HGDIOBJ old = SelectObject(dc, bitmap);
  Solid(dc, 0, 0, kWidth, kHeight, RGB(1, 2, 3));
  GetPixel(dc, 0, 0);
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

// The case's fills on a new bitmap beside the host's section, copied onto
// the section and read back as a host reads it.
std::vector<DWORD> Paint(const Case &c) {
  BITMAPINFO info{};
  info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), kWidth, c.height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void *bits = nullptr;
  HBITMAP section = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HDC host = CreateCompatibleDC(nullptr), drawn = CreateCompatibleDC(nullptr);
  HGDIOBJ oldSection = SelectObject(host, section);
  LeavePoison(c.mono ? drawn : host);
  HBITMAP bitmap = CreateCompatibleBitmap(c.mono ? drawn : host, kWidth, kHeight);
  HGDIOBJ oldBitmap = SelectObject(drawn, bitmap);
  c.fills(drawn);
  EXPECT_TRUE(BitBlt(host, c.copyX, c.copyY, kWidth, kHeight, drawn, 0, 0, SRCCOPY));
  GdiFlush();
  std::vector<DWORD> pixels(static_cast<DWORD *>(bits), static_cast<DWORD *>(bits) + kWidth * kHeight);
  // And the bitmap itself, read after the copy.
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) pixels.push_back(GetPixel(drawn, x, y));
  SelectObject(drawn, oldBitmap);
  SelectObject(host, oldSection);
  DeleteObject(bitmap);
  DeleteObject(section);
  DeleteDC(drawn);
  DeleteDC(host);
  return pixels;
}

class FillRoads : public gdi_test::RoadSwitchTest {};

TEST_F(FillRoads, KeptFillsGiveThePlainRoadsPixels) {
  const size_t live = StandInLiveObjectCount();
  for (const Case &c : kCases) {
    SCOPED_TRACE(c.name);
    StandInSetPlainRoad(TRUE);
    const std::vector<DWORD> plain = Paint(c);
    StandInSetPlainRoad(FALSE);
    const std::vector<DWORD> fast = Paint(c);
    size_t differ = 0, first = 0;
    for (size_t i = 0; i < plain.size(); ++i)
      if (plain[i] != fast[i] && differ++ == 0) first = i;
    EXPECT_EQ(differ, 0u) << "first at (" << first % kWidth << ", " << first / kWidth % kHeight
                          << (first >= size_t(kWidth * kHeight) ? ") of the bitmap" : ") of the host") << ": plain " << plain[first]
                          << ", speed " << fast[first];
    EXPECT_NE(std::count(plain.begin(), plain.end(), plain.front()), long(plain.size())) << "nothing drawn";
  }
  EXPECT_EQ(StandInLiveObjectCount(), live);
}

// A dither kept for a bitmap let go unread is not a new bitmap's of its
// size, which the allocator is likely to give the same block.
TEST_F(FillRoads, ABitmapInTheBlockOfADitheredOneLetGoUnreadIsBlack) {
  StandInSetPlainRoad(FALSE);
  HDC screen = GetDC(nullptr), dc = CreateCompatibleDC(screen);
  for (int i = 0; i < 4; ++i) {
    HBITMAP dithered = CreateCompatibleBitmap(screen, kWidth, kHeight);
    HGDIOBJ old = SelectObject(dc, dithered);
    Dither(dc, kWidth, kHeight, Colour(1), Colour(2));
    SelectObject(dc, old);
    DeleteObject(dithered);
    HBITMAP fresh = CreateCompatibleBitmap(screen, kWidth, kHeight);
    old = SelectObject(dc, fresh);
    EXPECT_EQ(GetPixel(dc, 1, 0), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0, 0, 0));
    SelectObject(dc, old);
    DeleteObject(fresh);
  }
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
}

}  // namespace
