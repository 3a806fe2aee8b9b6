// Drawing: Rectangle's exact pixels, SetPixelV and GetPixel at the edges,
// PatBlt's pattern alignment, BitBlt's clipping, overlap and format
// conversion, and coordinates at the ends of the int range.
#include "GdiFixture.h"

#include <climits>

using namespace gdi_test;

namespace {

// Draws small shapes through GDI calls and compares the resulting bitmaps with pictures written as
// rows of letters, one letter per pixel. The table-driven tests walk an array of cases and put the
// case name into each failure message. Where the drawing target would carry pixels from one case
// to the next, it is built anew inside the loop, so '.' reliably means untouched. For copies,
// Source numbers its pixels and Indices turns them back into letters, which shows where each pixel
// came from and not just its colour. Tools is declared after its Canvas and so is destroyed first,
// while the DC still exists.
struct RectangleCase {
  const char *name;
  int left, top, right, bottom;
  Picture want;  // R = pen, B = brush, . = untouched
};

TEST(Rectangle, OutlineInPenInsideInBrush) {
  // Right and bottom are exclusive: (1,1)-(5,4) covers columns 1 to 4 and rows 1 to 3. Edges that
  // fall off the bitmap are not moved onto it: (-2,-2)-(3,3) shows just its right edge in column 2
  // and its bottom edge in row 2, and the whole int range shows nothing but brush.
  const RectangleCase cases[] = {
      {"4x3", 1, 1, 5, 4, {"......", ".RRRR.", ".RBBR.", ".RRRR.", "......"}},
      {"swapped corners", 5, 4, 1, 1, {"......", ".RRRR.", ".RBBR.", ".RRRR.", "......"}},
      {"2x2 is all outline", 1, 1, 3, 3, {"......", ".RR...", ".RR...", "......", "......"}},
      {"2x1", 1, 1, 3, 2, {"......", ".RR...", "......", "......", "......"}},
      {"1x3", 1, 1, 2, 4, {"......", ".R....", ".R....", ".R....", "......"}},
      {"1x1 draws nothing", 1, 1, 2, 2, {"......", "......", "......", "......", "......"}},
      {"zero width", 1, 1, 1, 4, {"......", "......", "......", "......", "......"}},
      {"partly outside", -2, -2, 3, 3, {"BBR...", "BBR...", "RRR...", "......", "......"}},
      {"beyond the bitmap", -100000000, -100000000, 100000000, 3,
       {"BBBBBB", "BBBBBB", "RRRRRR", "......", "......"}},
      {"whole int range", INT_MIN, INT_MIN, INT_MAX, INT_MAX,
       {"BBBBBB", "BBBBBB", "BBBBBB", "BBBBBB", "BBBBBB"}},
      {"to INT_MAX", 2, 2, INT_MAX, INT_MAX, {"......", "......", "..RRRR", "..RBBB", "..RBBB"}},
  };
  for (const RectangleCase &c : cases) {
    Canvas canvas(6, 5);
    Tools tools(canvas.dc(), CreatePen(PS_SOLID, 1, kRed), CreateSolidBrush(kBlue));
    EXPECT_TRUE(Rectangle(canvas.dc(), c.left, c.top, c.right, c.bottom)) << c.name;
    EXPECT_EQ(canvas.Picture(), c.want) << c.name;
  }
}

// Width 0 gives the same one-pixel outline as width 1. Column 4 stays untouched because the right
// edge, 4, is exclusive.
TEST(Rectangle, PenWidthZeroDrawsOnePixel) {
  Canvas canvas(5, 4);
  Tools tools(canvas.dc(), CreatePen(PS_SOLID, 0, kRed), CreateSolidBrush(kBlue));
  Rectangle(canvas.dc(), 0, 0, 4, 4);
  EXPECT_EQ(canvas.Picture(), (Picture{"RRRR.", "RBBR.", "RBBR.", "RRRR."}));
}

// With a solid pen this box would cover 4x4 pixels. Without an outline the fill takes columns and
// rows 0 to 2, so the last column and row of the box stay untouched.
TEST(Rectangle, NullPenFillsOneLessRightAndBelow) {
  Canvas canvas(5, 4);
  Tools tools(canvas.dc(), CreatePen(PS_NULL, 1, kRed), CreateSolidBrush(kBlue));
  Rectangle(canvas.dc(), 0, 0, 4, 4);
  EXPECT_EQ(canvas.Picture(), (Picture{"BBB..", "BBB..", "BBB..", "....."}));
}

// The inside starts at (1,1), where the tile has W, so the middle row reads W B W. A pattern that
// started at the inside's own corner would give R G R.
TEST(Rectangle, PatternInsideIsAlignedToTheOrigin) {
  Canvas canvas(5, 3);
  HBITMAP tile = MakeTile();
  Tools tools(canvas.dc(), CreatePen(PS_SOLID, 1, kBlack), CreatePatternBrush(tile));
  // The brush keeps its own copy of the pattern, so the tile can go before anything is drawn.
  DeleteObject(tile);
  Rectangle(canvas.dc(), 0, 0, 5, 3);
  EXPECT_EQ(canvas.Picture(), (Picture{"KKKKK", "KWBWK", "KKKKK"}));
}

// Only the answers are checked. The first call is all outline, as in the 2x2 case above, and
// reaches the one stock pixel.
TEST(Rectangle, NothingToDrawOnIsNoFailure) {
  HDC dc = CreateCompatibleDC(nullptr);  // holds only the 1x1 stock bitmap
  EXPECT_TRUE(Rectangle(dc, 0, 0, 2, 2));
  EXPECT_TRUE(Rectangle(dc, INT_MIN, INT_MIN, INT_MAX, INT_MAX));
  DeleteDC(dc);
}

TEST(Pixels, OutsideTheBitmap) {
  Canvas canvas(3, 2);
  // The first four points lie one step beyond each edge of the 3x2 bitmap, the last two at the
  // ends of the int range.
  const POINT outside[] = {{-1, 0}, {0, -1}, {3, 0}, {0, 2}, {INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}};
  for (const POINT &p : outside) {
    EXPECT_TRUE(SetPixelV(canvas.dc(), p.x, p.y, kRed)) << p.x << "," << p.y << ": no failure";
    EXPECT_EQ(GetPixel(canvas.dc(), p.x, p.y), CLR_INVALID) << p.x << "," << p.y;
  }
  // A write that missed its bounds check could land in a neighbouring row: in a row-by-row buffer
  // of width 3, (3,0) is the same place as (0,1).
  EXPECT_EQ(canvas.Picture(), (Picture{"...", "..."}));
  EXPECT_TRUE(SetPixelV(canvas.dc(), 2, 1, kRed));
  EXPECT_EQ(GetPixel(canvas.dc(), 2, 1), kRed);
  EXPECT_EQ(canvas.Picture(), (Picture{"...", "..R"}));
}

struct PatBltCase {
  const char *name;
  int x, y, w, h;
  Picture want;
  bool wineOverflows = false;  // Wine adds the extent in 32 bits and draws elsewhere
};

// The 2x2 tile R G / B W repeats from the DC's origin: pixel (x, y) takes
// tile[y mod 2][x mod 2], whatever the PatBlt origin.
TEST(PatBlt, PatternAlignsToTheDcOrigin) {
  // A negative extent runs back from the origin and includes it: x 4 with width -3 covers columns
  // 2 to 4, and y 3 with height -2 covers rows 2 and 3, of which only row 2 exists. "huge" ends at
  // INT_MIN + INT_MAX = -1, left of and above the bitmap. In "huge from the middle", 1 + INT_MAX
  // does not fit in 32 bits, yet the fill must reach the right and bottom edges.
  const PatBltCase cases[] = {
      {"odd origin", 1, 1, 3, 2, {".....", ".WBW.", ".GRG."}},
      {"negative origin", -3, -1, 5, 3, {"RG...", "BW...", "....."}},
      {"over the whole bitmap", -1, -1, 7, 5, {"RGRGR", "BWBWB", "RGRGR"}},
      {"negative extents end at the origin", 4, 3, -3, -2, {".....", ".....", "..RGR"}},
      {"width -1 is the origin's column", 2, 2, -1, 1, {".....", ".....", "..R.."}},
      {"zero width", 0, 0, 0, 3, {".....", ".....", "....."}},
      {"huge", INT_MIN, INT_MIN, INT_MAX, INT_MAX, {".....", ".....", "....."}},
      {"huge from the middle", 1, 1, INT_MAX, INT_MAX, {".....", ".WBWB", ".GRGR"}, true},
  };
  HBITMAP tile = MakeTile();
  for (const PatBltCase &c : cases) {
#ifdef _WIN32
    if (c.wineOverflows) continue;  // known divergence: the stand-in does not wrap around
#endif
    Canvas canvas(5, 3);
    Tools tools(canvas.dc(), nullptr, CreatePatternBrush(tile));
    EXPECT_TRUE(PatBlt(canvas.dc(), c.x, c.y, c.w, c.h, PATCOPY)) << c.name;
    EXPECT_EQ(canvas.Picture(), c.want) << c.name;
  }
  // Each case makes its own brush from this tile, so it has to outlive the loop.
  DeleteObject(tile);
}

// With a period of 3, alignment to the PatBlt origin would show.
TEST(PatBlt, OddPeriodWrapsLeftOfTheOrigin) {
  void *bits = nullptr;
  HBITMAP tile = MakeDib(3, -1, &bits);
  ASSERT_NE(tile, nullptr);
  DWORD *p = static_cast<DWORD *>(bits);
  // The pixels must be in place before the brush is made, since the brush copies them.
  p[0] = DibPixel(kRed);
  p[1] = DibPixel(kGreen);
  p[2] = DibPixel(kBlue);
  Canvas canvas(5, 1);
  Tools tools(canvas.dc(), nullptr, CreatePatternBrush(tile));
  DeleteObject(tile);
  // Pixel 0 takes tile pixel 0, giving R G B R G. Counted from -4 instead, pixel 0 would be the
  // fifth of the run, 4 mod 3 = 1, and the row would start with G.
  PatBlt(canvas.dc(), -4, 0, 9, 1, PATCOPY);
  EXPECT_EQ(canvas.Picture(), (Picture{"RGBRG"}));
}

// The three fills leave (2,1) alone, so its '.' shows that none of them spreads past its extent.
TEST(PatBlt, SolidBrushBlacknessWhiteness) {
  Canvas canvas(4, 2);
  Tools tools(canvas.dc(), nullptr, CreateSolidBrush(kBlue));
  EXPECT_TRUE(PatBlt(canvas.dc(), 0, 0, 2, 2, PATCOPY));
  EXPECT_TRUE(PatBlt(canvas.dc(), 2, 0, 2, 1, BLACKNESS));
  EXPECT_TRUE(PatBlt(canvas.dc(), 3, 1, 1, 1, WHITENESS));
  EXPECT_EQ(canvas.Picture(), (Picture{"BBKK", "BB.W"}));
  EXPECT_FALSE(PatBlt(canvas.dc(), 0, 0, 1, 1, SRCCOPY)) << "PatBlt takes no source";
}

// Source pixels 0x10 + index, as a DIB stores them, to see which one landed where.
class Source {
 public:
  explicit Source(int w, int h) : canvas_(w, h) {
    for (int i = 0; i < w * h; ++i) canvas_.bits()[i] = 0x10 + i;
  }
  HDC dc() const { return canvas_.dc(); }
  Canvas &canvas() { return canvas_; }

 private:
  Canvas canvas_;
};

// Each destination pixel as the source index it holds, '.' where untouched.
std::vector<std::string> Indices(const Canvas &canvas, int w, int h) {
  std::vector<std::string> rows;
  for (int y = 0; y < h; ++y) {
    std::string row;
    for (int x = 0; x < w; ++x) {
      // Rows lie one after another without padding, so w must be the canvas's real width. Value
      // 0x15 is index 5 and reads as 'f'. Anything that is neither the untouched grey nor one of
      // 26 indices becomes '?', which no expected picture contains.
      DWORD p = canvas.bits()[y * w + x];
      row += p == DibPixel(kGrey) ? '.' : p >= 0x10 && p < 0x10 + 26 ? char('a' + (p - 0x10)) : '?';
    }
    rows.push_back(row);
  }
  return rows;
}

// One extent serves both sides: w and h apply from (x, y) in the target and from (sx, sy) in the
// source.
struct BitBltCase {
  const char *name;
  int x, y, w, h, sx, sy;
  Picture want;  // source 4x3 is abcd / efgh / ijkl
};

TEST(BitBlt, ClipsSourceAndDestination) {
  // Clipping one side must shift the other by the same amount. With target (1,1) and source
  // (-1,-1), target pixel (x, y) takes source (x-2, y-2), so 'a' lands at (2,2). With negative
  // extents both origins are included: target columns 2 and 3 of row 1 take source columns 1 and 2
  // of row 2, which are "jk".
  const BitBltCase cases[] = {
      {"plain", 1, 1, 2, 2, 0, 0, {".....", ".ab..", ".ef..", "....."}},
      {"source before its bitmap", 1, 1, 5, 5, -1, -1, {".....", ".....", "..abc", "..efg"}},
      {"source beyond its bitmap", 1, 0, 2, 1, -5, 0, {".....", ".....", ".....", "....."}},
      {"destination before its bitmap", -1, 0, 3, 2, 1, 1, {"gh...", "kl...", ".....", "....."}},
      {"destination beyond its bitmap", 3, 2, 4, 3, 0, 0, {".....", ".....", "...ab", "...ef"}},
      {"negative extents end at the origins", 3, 1, -2, -1, 2, 2, {".....", "..jk.", ".....", "....."}},
      {"zero width", 1, 0, 0, 1, 0, 0, {".....", ".....", ".....", "....."}},
      {"huge", INT_MIN, INT_MIN, INT_MAX, INT_MAX, INT_MAX, INT_MAX, {".....", ".....", ".....", "....."}},
      {"huge the other way", INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MIN, INT_MIN,
       {".....", ".....", ".....", "....."}},
  };
  // The copies only read from this bitmap, so all cases can share it.
  Source source(4, 3);
  for (const BitBltCase &c : cases) {
    Canvas target(5, 4);
    EXPECT_TRUE(BitBlt(target.dc(), c.x, c.y, c.w, c.h, source.dc(), c.sx, c.sy, SRCCOPY)) << c.name;
    EXPECT_EQ(Indices(target, 5, 4), c.want) << c.name;
  }
}

TEST(BitBlt, SourceClipDoesNotApply) {
  Source source(4, 3);
  // This clip leaves only 'f' drawable in the source DC, yet all twelve pixels must be copied from
  // it.
  source.canvas().Clip(1, 1, 2, 2);
  Canvas target(4, 3);
  BitBlt(target.dc(), 0, 0, 4, 3, source.dc(), 0, 0, SRCCOPY);
  EXPECT_EQ(Indices(target, 4, 3), (Picture{"abcd", "efgh", "ijkl"}));
}

struct OverlapCase {
  const char *name;
  int x, y, w, h, sx, sy;
  Picture want;
};

TEST(BitBlt, OverlapWithinOneBitmap) {
  // The result must be as if the source were read in full before the first write. For "right",
  // copying pixel by pixel from the left would smear the first one into "aaaa" instead of "aabc";
  // "down" has the same trap with rows, and "diagonal" with both.
  const OverlapCase cases[] = {
      {"right", 1, 0, 3, 1, 0, 0, {"aabc", "efgh", "ijkl"}},
      {"left", 0, 1, 3, 1, 1, 1, {"abcd", "fghh", "ijkl"}},
      {"down", 0, 1, 4, 2, 0, 0, {"abcd", "abcd", "efgh"}},
      {"up", 0, 0, 4, 2, 0, 1, {"efgh", "ijkl", "ijkl"}},
      {"diagonal", 1, 1, 3, 2, 0, 0, {"abcd", "eabc", "iefg"}},
  };
  for (const OverlapCase &c : cases) {
    // The copy changes its own source, so each case needs a new one.
    Source source(4, 3);
    EXPECT_TRUE(BitBlt(source.dc(), c.x, c.y, c.w, c.h, source.dc(), c.sx, c.sy, SRCCOPY)) << c.name;
    EXPECT_EQ(Indices(source.canvas(), 4, 3), c.want) << c.name;
  }
}

TEST(BitBlt, PatternOperationsNeedNoSource) {
  Canvas target(3, 1);
  Tools tools(target.dc(), nullptr, CreateSolidBrush(kBlue));
  EXPECT_TRUE(BitBlt(target.dc(), 0, 0, 1, 1, nullptr, 0, 0, PATCOPY));
  EXPECT_TRUE(BitBlt(target.dc(), 1, 0, 1, 1, nullptr, 0, 0, BLACKNESS));
  EXPECT_TRUE(BitBlt(target.dc(), 2, 0, 1, 1, nullptr, 0, 0, WHITENESS));
  EXPECT_EQ(target.Picture(), (Picture{"BKW"}));
  // The null source is refused only here, because this operation reads source pixels.
  EXPECT_FALSE(BitBlt(target.dc(), 0, 0, 1, 1, nullptr, 0, 0, SRCCOPY));
}

// The stock bitmap is one for all DCs, and drawable: set its pixel first.
TEST(BitBlt, FromTheStockBitmap) {
  HDC fresh = CreateCompatibleDC(nullptr);
  SetPixelV(fresh, 0, 0, kBlack);
  Canvas target(3, 1);
  EXPECT_TRUE(BitBlt(target.dc(), 0, 0, 3, 1, fresh, 0, 0, SRCCOPY));
  EXPECT_EQ(target.Picture(), (Picture{"K.."})) << "only its one pixel is copied";
  DeleteDC(fresh);
}

// Monochrome to colour draws black in the target's text colour and white in
// its background colour; colour to monochrome is white exactly where the
// source has its DC's background colour.
TEST(BitBlt, ConvertsBetweenMonochromeAndColour) {
  HDC mono = CreateCompatibleDC(nullptr);
  // A new memory DC holds the one-bit stock bitmap, so a bitmap compatible with it is monochrome
  // too.
  HBITMAP bitmap = CreateCompatibleBitmap(mono, 4, 1);
  HGDIOBJ old = SelectObject(mono, bitmap);
  SetPixelV(mono, 0, 0, kBlack);
  SetPixelV(mono, 1, 0, kWhite);

  Canvas colour(4, 1);
  SetTextColor(colour.dc(), kRed);
  SetBkColor(colour.dc(), kBlue);
  // Here the target DC's colours decide. Only the two pixels set above are copied, so the other
  // two stay untouched.
  BitBlt(colour.dc(), 0, 0, 2, 1, mono, 0, 0, SRCCOPY);
  EXPECT_EQ(colour.Picture(), (Picture{"RB.."}));

  Canvas source(4, 1);
  SetPixelV(source.dc(), 0, 0, kGreen);
  SetPixelV(source.dc(), 1, 0, kWhite);
  SetPixelV(source.dc(), 2, 0, kBlack);
  // In this direction the source DC's background colour decides, not the target's.
  SetBkColor(source.dc(), kGreen);
  BitBlt(mono, 0, 0, 4, 1, source.dc(), 0, 0, SRCCOPY);
  EXPECT_EQ(GetPixel(mono, 0, 0), kWhite) << "the background colour";
  EXPECT_EQ(GetPixel(mono, 1, 0), kBlack) << "even white is not the background";
  EXPECT_EQ(GetPixel(mono, 2, 0), kBlack);
  // This source pixel was never set: the canvas's own grey is not the background colour either.
  EXPECT_EQ(GetPixel(mono, 3, 0), kBlack);

  // A bitmap cannot be deleted while it is selected into a DC, so the old one goes back first.
  SelectObject(mono, old);
  DeleteObject(bitmap);
  DeleteDC(mono);
}

}  // namespace
