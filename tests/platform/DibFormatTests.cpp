// DIB sections of fewer than 32 bits, as a host selects them: the bytes a
// 32-bit picture becomes when copied into each format, the colours read back
// from them, bits the host writes itself, and what such a section reports and
// begets. The expected bytes were measured under Wine.
#include "GdiFixture.h"
#include "SelectedBitmap.h"

#include <cstring>
#include <vector>

using namespace gdi_test;

namespace {

// The colours of the preview's frame and a few others, one a pixel.
const COLORREF kSamples[8] = {RGB(254, 254, 254), RGB(250, 250, 250), RGB(127, 127, 127), RGB(1, 1, 1),
                              RGB(0, 255, 255),   RGB(255, 0, 0),     RGB(200, 100, 50),  RGB(255, 255, 255)};

// A section of the given depth, 8 x 1, top-down. Tables: black and white for
// 1 bit; an even grey ramp for 4 and 8 bits, where 8 bits also holds cyan at
// 200 and red at 201.
class Section {
 public:
  // BITMAPINFO declares room for one colour only, so the storage adds 256 entries, enough for the
  // largest table at 8 bits. It starts zeroed, which leaves the header fields not set below at 0.
  Section(int bits, bool whiteFirst = false) {
    std::vector<unsigned char> storage(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD));
    auto *info = reinterpret_cast<BITMAPINFO *>(storage.data());
    info->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info->bmiHeader.biWidth = 8;
    info->bmiHeader.biHeight = -1;
    info->bmiHeader.biPlanes = 1;
    info->bmiHeader.biBitCount = WORD(bits);
    info->bmiHeader.biCompression = BI_RGB;
    RGBQUAD *table = info->bmiColors;
    if (bits <= 8) {
      const int n = 1 << bits;
      for (int i = 0; i < n; ++i) {
        // The ramp runs from 0 to 255 in n - 1 equal steps. At 4 bits a step is 17, so entry 7 is
        // 119 (0x77); at 8 bits the grey equals its index; at 1 bit the two entries are 0 and 255.
        const BYTE grey = BYTE(i * 255 / (n - 1));
        table[i] = RGBQUAD{grey, grey, grey, 0};
      }
      // With the table swapped a set bit means black, so the same picture is stored with its bits
      // inverted: 0xC9 becomes 0x36.
      if (bits == 1 && whiteFirst) std::swap(table[0], table[1]);
      if (bits == 8) {
        // RGBQUAD lists blue, green, red, so 255, 255, 0 is cyan and 0, 0, 255 is red.
        table[200] = RGBQUAD{255, 255, 0, 0};
        table[201] = RGBQUAD{0, 0, 255, 0};
      }
    }
    HDC dc = CreateCompatibleDC(nullptr);
    // CreateDIBSection writes the pixel address into bits_ while the argument is evaluated. The DC
    // and the bitmap are both handed to picture_; this class deletes neither itself. Check ok()
    // before using the bits.
    picture_.Take(dc, CreateDIBSection(nullptr, info, DIB_RGB_COLORS, reinterpret_cast<void **>(&bits_), nullptr, 0));
  }
  bool ok() const { return picture_.valid() && bits_; }
  HDC dc() const { return picture_.dc(); }
  HBITMAP bitmap() const { return picture_.bitmap(); }
  unsigned char *bits() const { return bits_; }

 private:
  SelectedBitmap picture_;
  unsigned char *bits_ = nullptr;
};

// The length of wantBytes decides how many bytes are compared, so a row's padding is left out: one
// byte of the four at 1 bit. The colours are COLORREF values with red in the lowest byte, so cyan
// is 0xFFFF00.
struct FormatCase {
  const char *name;
  int bits;
  bool whiteFirst;
  std::vector<unsigned char> wantBytes;
  std::vector<COLORREF> wantColours;  // GetPixel afterwards
};

TEST(DibFormat, CopyFromThirtyTwoBitsMapsEachColour) {
  // At 4 bits the left pixel is the high half of a byte: 127 takes entry 7 and 1 takes entry 0,
  // giving 0x70. At 8 bits 127 is cut to 120 and matched as 124, the middle of its step of eight,
  // hence 0x7C; 1 becomes 4 in the same way. At 16 bits 127 becomes 15 in each channel, 0x3DEF,
  // stored low byte first, and reads back as 0x7B.
  const FormatCase cases[] = {
      {"1 bit: the nearer of black and white", 1, false, {0xC9},
       {0xFFFFFF, 0xFFFFFF, 0, 0, 0xFFFFFF, 0, 0, 0xFFFFFF}},
      {"1 bit, white first", 1, true, {0x36}, {0xFFFFFF, 0xFFFFFF, 0, 0, 0xFFFFFF, 0, 0, 0xFFFFFF}},
      {"4 bits: nearest grey", 4, false, {0xFF, 0x70, 0xA5, 0x7F},
       {0xFFFFFF, 0xFFFFFF, 0x777777, 0, 0xAAAAAA, 0x555555, 0x777777, 0xFFFFFF}},
      {"8 bits: nearest after cutting to 5 bits", 8, false, {0xFC, 0xFC, 0x7C, 0x04, 0xC8, 0xC9, 0x77, 0xFC},
       {0xFCFCFC, 0xFCFCFC, 0x7C7C7C, 0x040404, 0xFFFF00, 0x0000FF, 0x777777, 0xFCFCFC}},
      {"16 bits: 5-5-5", 16, false,
       {0xFF, 0x7F, 0xFF, 0x7F, 0xEF, 0x3D, 0x00, 0x00, 0xFF, 0x03, 0x00, 0x7C, 0x86, 0x65, 0xFF, 0x7F},
       {0xFFFFFF, 0xFFFFFF, 0x7B7B7B, 0, 0xFFFF00, 0x0000FF, 0x3163CE, 0xFFFFFF}},
      {"24 bits: exact", 24, false,
       {0xFE, 0xFE, 0xFE, 0xFA, 0xFA, 0xFA, 0x7F, 0x7F, 0x7F, 0x01, 0x01, 0x01,
        0xFF, 0xFF, 0x00, 0x00, 0x00, 0xFF, 0x32, 0x64, 0xC8, 0xFF, 0xFF, 0xFF},
       {0xFEFEFE, 0xFAFAFA, 0x7F7F7F, 0x010101, 0xFFFF00, 0x0000FF, 0x3264C8, 0xFFFFFF}},
  };
  Canvas source(8, 1);
  for (int i = 0; i < 8; ++i) source.bits()[i] = DibPixel(kSamples[i]);
  for (const FormatCase &c : cases) {
    Section section(c.bits, c.whiteFirst);
    ASSERT_TRUE(section.ok()) << c.name;
    EXPECT_TRUE(BitBlt(section.dc(), 0, 0, 8, 1, source.dc(), 0, 0, SRCCOPY)) << c.name;
    // GDI may hold drawing back in a batch, so it must be flushed before the section's memory is
    // read directly.
    GdiFlush();
    EXPECT_EQ(std::vector<unsigned char>(section.bits(), section.bits() + c.wantBytes.size()), c.wantBytes) << c.name;
    for (int x = 0; x < 8; ++x) EXPECT_EQ(GetPixel(section.dc(), x, 0), c.wantColours[size_t(x)]) << c.name << " " << x;
  }
}

TEST(DibFormat, BitsTheHostWritesAreWhatTheSectionHolds) {
  Section section(8);
  ASSERT_TRUE(section.ok());
  // These are table indices, not colours: 200 and 201 are the cyan and red entries, and 128 is the
  // grey of the same value.
  const unsigned char written[8] = {0, 255, 200, 201, 128, 0, 0, 0};
  // Flushing before the write as well keeps pending drawing from landing on top of the host's
  // bytes.
  GdiFlush();
  std::memcpy(section.bits(), written, sizeof written);
  EXPECT_EQ(GetPixel(section.dc(), 2, 0), RGB(0, 255, 255));
  Canvas copy(8, 1);
  // The copy to 32 bits looks each index up in the section's table, so the canvas receives real
  // colours.
  EXPECT_TRUE(BitBlt(copy.dc(), 0, 0, 8, 1, section.dc(), 0, 0, SRCCOPY));
  EXPECT_EQ(copy.At(0, 0), kBlack);
  EXPECT_EQ(copy.At(1, 0), kWhite);
  EXPECT_EQ(copy.At(2, 0), RGB(0, 255, 255));
  EXPECT_EQ(copy.At(3, 0), kRed);
  EXPECT_EQ(copy.At(4, 0), RGB(128, 128, 128));
}

TEST(DibFormat, DrawingReachesTheBitsAtGdiFlush) {
  Section section(24);
  ASSERT_TRUE(section.ok());
  EXPECT_TRUE(SetPixelV(section.dc(), 1, 0, RGB(10, 20, 30)));
  GdiFlush();
  // Pixel 1 starts at byte 3, three bytes a pixel, and holds blue, green, red: 30, 20, 10.
  EXPECT_EQ(section.bits()[3], 30);
  EXPECT_EQ(section.bits()[4], 20);
  EXPECT_EQ(section.bits()[5], 10);
}

TEST(DibFormat, ReportsItsFormatAndBegetsIt) {
  const struct {
    int bits;
    // DIB rows are padded to a multiple of four bytes: eight pixels at 1 bit need one byte but
    // take 4, while at 24 bits they need exactly 24.
    LONG rowBytes;
  } cases[] = {{1, 4}, {4, 4}, {8, 8}, {16, 16}, {24, 24}};
  for (const auto &c : cases) {
    Section section(c.bits);
    ASSERT_TRUE(section.ok()) << c.bits;
    BITMAP record{};
    ASSERT_TRUE(GetObjectW(section.bitmap(), sizeof record, &record)) << c.bits;
    EXPECT_EQ(record.bmBitsPixel, c.bits);
    EXPECT_EQ(record.bmWidthBytes, c.rowBytes) << c.bits;
    EXPECT_EQ(record.bmBits, section.bits()) << c.bits;
    // A bitmap made compatible with a DC that holds a DIB section takes the section's depth, not
    // the screen's. The child is never selected, so it can be deleted straight away.
    HBITMAP child = CreateCompatibleBitmap(section.dc(), 4, 4);
    ASSERT_TRUE(GetObjectW(child, sizeof record, &record)) << c.bits;
    EXPECT_EQ(record.bmBitsPixel, c.bits);
    DeleteObject(child);
  }
}

TEST(MonochromeBitmap, CreateBitmapReadsRowsPaddedTo16Bits) {
  const unsigned char rows[4] = {0xA0, 0x00, 0x40, 0x00};  // 1 0 1 / 0 1 0, set bits white
  HBITMAP bitmap = CreateBitmap(3, 2, 1, 1, rows);
  ASSERT_NE(bitmap, nullptr);
  BITMAP record{};
  ASSERT_TRUE(GetObjectW(bitmap, sizeof record, &record));
  EXPECT_EQ(record.bmBitsPixel, 1);
  // Two bytes a row, where a 1-bit DIB section would have four; reading the rows with the wrong
  // padding would lose the second one.
  EXPECT_EQ(record.bmWidthBytes, 2);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, bitmap);
  const COLORREF want[2][3] = {{kWhite, kBlack, kWhite}, {kBlack, kWhite, kBlack}};
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) EXPECT_EQ(GetPixel(dc, x, y), want[y][x]) << x << "," << y;
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

// Under Wine a pen (and text) is white on a monochrome bitmap only in white
// itself, while a single pixel takes the nearer of black and white.
TEST(MonochromeBitmap, PensWhiteOnlyInWhiteSinglePixelsNearest) {
  // The greys 127 and 128 lie on either side of the point where a single pixel turns white, and
  // 254 shows that a pen stays black even just short of white.
  const struct {
    COLORREF colour, pen, pixel;
  } cases[] = {
      {RGB(0, 255, 255), kBlack, kWhite},     {RGB(254, 254, 254), kBlack, kWhite},
      {RGB(128, 128, 128), kBlack, kWhite},   {RGB(127, 127, 127), kBlack, kBlack},
      {RGB(255, 255, 255), kWhite, kWhite},
  };
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateBitmap(4, 4, 1, 1, nullptr);
  HGDIOBJ old = SelectObject(dc, bitmap);
  for (const auto &c : cases) {
    // The bitmap was created without initial bits, and earlier cases leave white behind, so each
    // case starts from a known black.
    PatBlt(dc, 0, 0, 4, 4, BLACKNESS);
    {
      Tools tools(dc, CreatePen(PS_SOLID, 1, c.colour), nullptr);
      Rectangle(dc, 0, 0, 4, 4);
    }
    // The corner lies on the rectangle's outline and so shows the pen. The pixel at 1, 1 is inside
    // it and is overwritten by SetPixelV before it is read.
    EXPECT_EQ(GetPixel(dc, 0, 0), c.pen) << std::hex << c.colour;
    SetPixelV(dc, 1, 1, c.colour);
    EXPECT_EQ(GetPixel(dc, 1, 1), c.pixel) << std::hex << c.colour;
  }
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

}  // namespace
