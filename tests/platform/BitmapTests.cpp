// Bitmaps: the formats CreateCompatibleBitmap picks, sizes GDI refuses or
// adjusts, DIB sections as a host reads them, GetObjectW's records, how a
// monochrome bitmap keeps colours, and pattern brushes' copy of their bitmap.
#include "GdiFixture.h"

#include <climits>
#include <cstring>
#include <vector>

using namespace gdi_test;

namespace {

BITMAP Describe(HBITMAP bitmap) {
  BITMAP record{};
  EXPECT_EQ(GetObjectW(bitmap, sizeof record, &record), int(sizeof record));
  return record;
}

struct CompatibleCase {
  const char *name;
  bool fromDib;  // else from a new memory DC
  int width, height;
  LONG wantWidth, wantHeight, wantRowBytes;
  WORD wantBits;
};

TEST(CompatibleBitmap, FollowsTheDcsBitmap) {
  const CompatibleCase cases[] = {
      {"new DC: monochrome", false, 5, 3, 5, 3, 2, 1},
      {"new DC: rows padded to 16 bits", false, 17, 1, 17, 1, 4, 1},
      {"negative width taken as its size", false, -3, 4, 3, 4, 2, 1},
      {"negative height taken as its size", false, 3, -4, 3, 4, 2, 1},
      {"DIB DC: 32 bits", true, 3, 2, 3, 2, 12, 32},
  };
  Canvas canvas(2, 2);
  HDC fresh = CreateCompatibleDC(nullptr);
  for (const CompatibleCase &c : cases) {
    HBITMAP bitmap = CreateCompatibleBitmap(c.fromDib ? canvas.dc() : fresh, c.width, c.height);
    ASSERT_NE(bitmap, nullptr) << c.name;
    BITMAP record = Describe(bitmap);
    EXPECT_EQ(record.bmWidth, c.wantWidth) << c.name;
    EXPECT_EQ(record.bmHeight, c.wantHeight) << c.name;
    EXPECT_EQ(record.bmWidthBytes, c.wantRowBytes) << c.name;
    EXPECT_EQ(record.bmBitsPixel, c.wantBits) << c.name;
    EXPECT_EQ(record.bmPlanes, 1) << c.name;
    DeleteObject(bitmap);
  }
  DeleteDC(fresh);
}

TEST(CompatibleBitmap, MonochromeBitmapBegetsMonochrome) {
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP mono = CreateCompatibleBitmap(dc, 8, 1);
  HGDIOBJ old = SelectObject(dc, mono);
  HBITMAP child = CreateCompatibleBitmap(dc, 3, 3);
  EXPECT_EQ(Describe(child).bmBitsPixel, 1);
  DeleteObject(child);
  SelectObject(dc, old);
  DeleteObject(mono);
  DeleteDC(dc);
}

TEST(CompatibleBitmap, StartsBlack) {
  Canvas canvas(2, 2);
  HBITMAP bitmap = CreateCompatibleBitmap(canvas.dc(), 3, 2);
  HDC dc = CreateCompatibleDC(canvas.dc());
  HGDIOBJ old = SelectObject(dc, bitmap);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) EXPECT_EQ(GetPixel(dc, x, y), kBlack) << x << "," << y;
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(bitmap);
}

// A new bitmap reads black wherever nothing was drawn yet, whatever the
// first drawing covers; a rectangle outlined in its brush's colour is one
// colour throughout.
TEST(CompatibleBitmap, IsBlackWhereverNothingWasDrawn) {
  struct Case {
    const char *name;
    int left, top, right, bottom;
    COLORREF pen, brush;  // pen kBlack with brush kBlack: PatBlt with the tile instead
    Picture want;
  };
  const Case cases[] = {
      {"part, one colour", 1, 0, 4, 2, kRed, kRed, {"KRRRK", "KRRRK", "KKKKK"}},
      {"all, one colour", 0, 0, 5, 3, kRed, kRed, {"RRRRR", "RRRRR", "RRRRR"}},
      {"beyond, one colour", -9, -9, 99, 99, kBlue, kBlue, {"BBBBB", "BBBBB", "BBBBB"}},
      {"all, outlined", 0, 0, 5, 3, kRed, kBlue, {"RRRRR", "RBBBR", "RRRRR"}},
      {"one pixel: nothing", 2, 1, 3, 2, kRed, kRed, {"KKKKK", "KKKKK", "KKKKK"}},
      {"pattern, part", 0, 1, 3, 3, kBlack, kBlack, {"KKKKK", "BWBKK", "RGRKK"}},
      {"pattern, all", 0, 0, 5, 3, kBlack, kBlack, {"RGRGR", "BWBWB", "RGRGR"}},
  };
  for (const Case &c : cases) {
    Canvas canvas(5, 3);
    HBITMAP bitmap = CreateCompatibleBitmap(canvas.dc(), 5, 3);
    HDC dc = CreateCompatibleDC(canvas.dc());
    HGDIOBJ old = SelectObject(dc, bitmap);
    if (c.pen == kBlack && c.brush == kBlack) {
      HBITMAP tile = MakeTile();
      Tools tools(dc, nullptr, CreatePatternBrush(tile));
      DeleteObject(tile);
      EXPECT_TRUE(PatBlt(dc, c.left, c.top, c.right - c.left, c.bottom - c.top, PATCOPY)) << c.name;
    } else {
      Tools tools(dc, CreatePen(PS_SOLID, 1, c.pen), CreateSolidBrush(c.brush));
      EXPECT_TRUE(Rectangle(dc, c.left, c.top, c.right, c.bottom)) << c.name;
    }
    EXPECT_TRUE(BitBlt(canvas.dc(), 0, 0, 5, 3, dc, 0, 0, SRCCOPY)) << c.name;
    EXPECT_EQ(canvas.Picture(), c.want) << c.name;
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);
  }
}

// Rectangles laid over each other read as drawn in order, the last on top
// and black where none came: through a copy, and through the address in
// GetObject's record once GdiFlush has been called, as a host reads a
// section. More layers than a frame has go the same way. Wine keeps this
// section bottom-up beside a top-down one; the record does not say which,
// so the bits are read only for pictures that are the same either way up.
TEST(CompatibleBitmap, LayersOfRectanglesReadAsDrawnInOrder) {
  struct Layer {
    int left, top, right, bottom;
    COLORREF pen, brush;
  };
  struct Case {
    const char *name;
    std::vector<Layer> layers;
    Picture want;
  };
  std::vector<Layer> many;
  for (int i = 0; i < 41; ++i) many.push_back({i % 3, 0, 7, 5, i % 2 ? kBlue : kRed, i % 2 ? kBlue : kRed});
  const Case cases[] = {
      {"page over background",
       {{0, 0, 7, 5, kRed, kRed}, {1, 1, 6, 4, kBlue, kBlue}},
       {"RRRRRRR", "RBBBBBR", "RBBBBBR", "RBBBBBR", "RRRRRRR"}},
      {"background, shadow, outlined page",
       {{0, 0, 7, 5, kWhite, kWhite}, {2, 2, 7, 5, kGreen, kGreen}, {1, 1, 6, 4, kRed, kBlue}},
       {"WWWWWWW", "WRRRRRW", "WRBBBRG", "WRRRRRG", "WWGGGGG"}},
      {"parts only", {{0, 0, 3, 2, kGreen, kGreen}, {2, 1, 5, 3, kBlue, kBlue}},
       {"GGGKKKK", "GGBBBKK", "KKBBBKK", "KKKKKKK", "KKKKKKK"}},
      {"a whole layer over the rest",
       {{0, 0, 7, 5, kBlue, kBlue}, {3, 0, 4, 5, kRed, kRed}, {-2, -2, 9, 9, kGreen, kGreen}},
       {"GGGGGGG", "GGGGGGG", "GGGGGGG", "GGGGGGG", "GGGGGGG"}},
      // The last layer (red) starts at column 1; the last from column 0 is blue.
      {"41 layers", many, {"BRRRRRR", "BRRRRRR", "BRRRRRR", "BRRRRRR", "BRRRRRR"}},
  };
  for (bool throughBits : {false, true})
    for (const Case &c : cases) {
      if (throughBits && Picture(c.want.rbegin(), c.want.rend()) != c.want) continue;
      SCOPED_TRACE(testing::Message() << c.name << (throughBits ? ", through the bits" : ", through a copy"));
      Canvas canvas(7, 5);
      HBITMAP bitmap = CreateCompatibleBitmap(canvas.dc(), 7, 5);
      HDC dc = CreateCompatibleDC(canvas.dc());
      HGDIOBJ old = SelectObject(dc, bitmap);
      const BITMAP record = Describe(bitmap);  // the address goes out before anything is drawn
      for (const Layer &layer : c.layers) {
        Tools tools(dc, CreatePen(PS_SOLID, 1, layer.pen), CreateSolidBrush(layer.brush));
        EXPECT_TRUE(Rectangle(dc, layer.left, layer.top, layer.right, layer.bottom));
      }
      if (throughBits) {
        ASSERT_NE(record.bmBits, nullptr);
        GdiFlush();
        std::memcpy(canvas.bits(), record.bmBits, 7 * 5 * sizeof(DWORD));
      } else {
        EXPECT_TRUE(BitBlt(canvas.dc(), 0, 0, 7, 5, dc, 0, 0, SRCCOPY));
      }
      EXPECT_EQ(canvas.Picture(), c.want);
      SelectObject(dc, old);
      DeleteDC(dc);
      DeleteObject(bitmap);
    }
}

TEST(CompatibleBitmap, ZeroSizeGivesTheStockBitmap) {
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ stock = GetCurrentObject(dc, OBJ_BITMAP);
  EXPECT_EQ(CreateCompatibleBitmap(dc, 0, 0), stock);
  EXPECT_EQ(CreateCompatibleBitmap(dc, 0, 5), stock);
  EXPECT_EQ(CreateCompatibleBitmap(dc, 5, 0), stock);
  DeleteDC(dc);
}

TEST(CompatibleBitmap, AbsurdSizesFail) {
  HDC dc = CreateCompatibleDC(nullptr);
  Canvas canvas(1, 1);
  for (HDC model : {dc, canvas.dc()}) {
    EXPECT_EQ(CreateCompatibleBitmap(model, INT_MAX, INT_MAX), nullptr);
    EXPECT_EQ(CreateCompatibleBitmap(model, INT_MIN, INT_MIN), nullptr);
  }
  EXPECT_EQ(CreateCompatibleBitmap(nullptr, 2, 2), nullptr);
  DeleteDC(dc);
}

#ifndef _WIN32
// Wine allocates a 100000 x 100000 monochrome bitmap lazily; the stand-in
// refuses anything beyond its bound before allocating.
TEST(CompatibleBitmap, StandInRefusesBeyondItsBound) {
  Canvas canvas(1, 1);
  const int side = 8193;  // 8193^2 > 64 Mi pixels
  EXPECT_EQ(CreateCompatibleBitmap(canvas.dc(), side, side), nullptr);
  void *bits = reinterpret_cast<void *>(1);
  EXPECT_EQ(MakeDib(side, -side, &bits), nullptr);
  EXPECT_EQ(bits, nullptr);
  EXPECT_EQ(MakeDib(int(STANDIN_MAX_BITMAP_PIXELS) + 1, 1, &bits), nullptr);
}
#endif

TEST(DibSection, TopDownRowsComeFirst) {
  Canvas canvas(4, 3);
  SetPixelV(canvas.dc(), 1, 0, kRed);
  SetPixelV(canvas.dc(), 2, 2, kBlue);
  EXPECT_EQ(canvas.bits()[1], DibPixel(kRed));
  EXPECT_EQ(canvas.bits()[2 * 4 + 2], DibPixel(kBlue));
  BITMAP record = Describe(canvas.bitmap());
  EXPECT_EQ(record.bmBits, canvas.bits());
  EXPECT_EQ(record.bmWidthBytes, 16);
  EXPECT_EQ(record.bmHeight, 3);
}

TEST(DibSection, BottomUpKeepsTheLastRowFirst) {
  void *bits = nullptr;
  HBITMAP bitmap = MakeDib(4, 3, &bits);
  ASSERT_NE(bitmap, nullptr);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, bitmap);
  SetPixelV(dc, 1, 0, kRed);
  SetPixelV(dc, 3, 2, kBlue);
  DWORD *p = static_cast<DWORD *>(bits);
  EXPECT_EQ(p[2 * 4 + 1], DibPixel(kRed)) << "top row last in memory";
  EXPECT_EQ(p[3], DibPixel(kBlue)) << "bottom row first";
  p[2 * 4 + 0] = DibPixel(kGreen);
  EXPECT_EQ(GetPixel(dc, 0, 0), kGreen);
  EXPECT_EQ(Describe(bitmap).bmHeight, 3);
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(bitmap);
}

TEST(DibSection, RefusesWhatItCannotMake) {
  void *bits = reinterpret_cast<void *>(1);
  EXPECT_EQ(MakeDib(0, 0, &bits), nullptr);
  EXPECT_EQ(bits, nullptr);
  EXPECT_EQ(MakeDib(4, 0, &bits), nullptr);
  EXPECT_EQ(MakeDib(100000, -100000, &bits), nullptr);
  EXPECT_EQ(MakeDib(INT_MAX, INT_MIN, &bits), nullptr);
  EXPECT_EQ(CreateDIBSection(nullptr, nullptr, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
}

TEST(DibSection, CompatibleBitmapOfADibIsOne) {
  Canvas canvas(2, 2);
  HBITMAP bitmap = CreateCompatibleBitmap(canvas.dc(), 3, 2);
  EXPECT_NE(Describe(bitmap).bmBits, nullptr);
  DeleteObject(bitmap);
}

TEST(GetObject, BufferSizes) {
  Canvas canvas(2, 2);
  BITMAP record;
  EXPECT_EQ(GetObjectW(canvas.bitmap(), 0, nullptr), int(sizeof(BITMAP))) << "null buffer asks for the size";
  EXPECT_EQ(GetObjectW(canvas.bitmap(), 4, &record), 0) << "too small";
  HPEN pen = CreatePen(PS_SOLID, 0, RGB(9, 8, 7));
  LOGPEN logpen{};
  EXPECT_EQ(GetObjectW(pen, 0, nullptr), int(sizeof(LOGPEN)));
  EXPECT_EQ(GetObjectW(pen, sizeof logpen, &logpen), int(sizeof(LOGPEN)));
  EXPECT_EQ(logpen.lopnWidth.x, 0);
  EXPECT_EQ(logpen.lopnColor, RGB(9, 8, 7));
  HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
  LOGBRUSH logbrush{};
  EXPECT_EQ(GetObjectW(brush, sizeof logbrush, &logbrush), int(sizeof(LOGBRUSH)));
  EXPECT_EQ(logbrush.lbColor, RGB(1, 2, 3));
  HRGN region = CreateRectRgn(0, 0, 1, 1);
  EXPECT_EQ(GetObjectW(region, sizeof record, &record), 0) << "a region has no record";
  DeleteObject(region);
  DeleteObject(brush);
  DeleteObject(pen);
}

// Measured under Wine: SetPixelV on a monochrome bitmap keeps white exactly
// when red + green + blue reaches 383, the nearer of black and white.
TEST(Monochrome, SetPixelKeepsTheNearerOfBlackAndWhite) {
  const struct {
    COLORREF color;
    COLORREF kept;
  } cases[] = {
      {RGB(0, 0, 0), kBlack},          {RGB(255, 255, 255), kWhite},    {RGB(0x80, 0x80, 0x80), kWhite},
      {RGB(0x7F, 0x7F, 0x7F), kBlack}, {RGB(0x80, 0x7F, 0x7F), kBlack}, {RGB(0x80, 0x80, 0x7F), kWhite},
      {RGB(0x81, 0, 0xFE), kWhite},    {RGB(255, 0, 0), kBlack},        {RGB(0, 255, 255), kWhite},
      {RGB(0xFA, 0xFA, 0xFA), kWhite}, {RGB(0xFF, 0x7F, 0x7F), kWhite}, {RGB(0, 0, 0x80), kBlack},
  };
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP mono = CreateCompatibleBitmap(dc, 2, 1);
  HGDIOBJ old = SelectObject(dc, mono);
  SetTextColor(dc, kRed);  // the text and background colours play no part here
  SetBkColor(dc, kBlue);
  for (const auto &c : cases) {
    EXPECT_TRUE(SetPixelV(dc, 0, 0, c.color));
    EXPECT_EQ(GetPixel(dc, 0, 0), c.kept) << std::hex << c.color;
  }
  SelectObject(dc, old);
  DeleteObject(mono);
  DeleteDC(dc);
}

TEST(PatternBrush, CopiesTheBitmapWhenMade) {
  HBITMAP tile = MakeTile();
  HBRUSH brush = CreatePatternBrush(tile);
  ASSERT_NE(brush, nullptr);
  // Change the tile, then delete it: the brush keeps what it copied.
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, tile);
  SetPixelV(dc, 0, 0, kBlack);
  SelectObject(dc, old);
  DeleteDC(dc);
  EXPECT_TRUE(DeleteObject(tile));
  Canvas canvas(4, 2);
  Tools tools(canvas.dc(), nullptr, brush);
  EXPECT_TRUE(PatBlt(canvas.dc(), 0, 0, 4, 2, PATCOPY));
  EXPECT_EQ(canvas.Picture(), (std::vector<std::string>{"RGRG", "BWBW"}));
}

// A monochrome pattern draws in the DC's text colour (black) and background
// colour (white); on a monochrome bitmap it is copied as it is.
TEST(PatternBrush, MonochromePatternTakesTheDcsColours) {
  HDC work = CreateCompatibleDC(nullptr);
  HBITMAP tile = CreateCompatibleBitmap(work, 2, 1);
  HGDIOBJ old = SelectObject(work, tile);
  SetPixelV(work, 0, 0, kBlack);
  SetPixelV(work, 1, 0, kWhite);
  SelectObject(work, old);
  HBRUSH brush = CreatePatternBrush(tile);

  Canvas canvas(4, 1);
  SetTextColor(canvas.dc(), kRed);
  SetBkColor(canvas.dc(), kBlue);
  HGDIOBJ oldCanvasBrush = SelectObject(canvas.dc(), brush);
  PatBlt(canvas.dc(), 0, 0, 4, 1, PATCOPY);
  SelectObject(canvas.dc(), oldCanvasBrush);
  EXPECT_EQ(canvas.Picture(), (std::vector<std::string>{"RBRB"}));

  HBITMAP monoFill = CreateCompatibleBitmap(work, 4, 1);
  old = SelectObject(work, monoFill);
  SetTextColor(work, RGB(0xFA, 0xFA, 0xFA));
  HGDIOBJ oldBrush = SelectObject(work, brush);
  PatBlt(work, 0, 0, 4, 1, PATCOPY);
  EXPECT_EQ(GetPixel(work, 0, 0), kBlack);
  EXPECT_EQ(GetPixel(work, 1, 0), kWhite);
  EXPECT_EQ(GetPixel(work, 2, 0), kBlack);
  SelectObject(work, oldBrush);
  SelectObject(work, old);
  DeleteObject(monoFill);
  DeleteObject(brush);
  DeleteObject(tile);
  DeleteDC(work);
}

}  // namespace
