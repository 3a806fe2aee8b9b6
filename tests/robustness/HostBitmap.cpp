// Host bitmaps of every format, made as a dialog makes them.
#include "HostBitmap.h"

#include <cstdio>
#include <cstdlib>

namespace {

int BitsOf(HostFormat format) {
  switch (format) {
    case HostFormat::Dib32: return 32;
    case HostFormat::Dib24: return 24;
    case HostFormat::Dib16: return 16;
    case HostFormat::Dib8: return 8;
    case HostFormat::Dib4: return 4;
    case HostFormat::Dib1: return 1;
    case HostFormat::MonochromeBitmap: break;
  }
  // Reached by MonochromeBitmap, which holds one bit per pixel like Dib1 but has no DIB header to
  // say so.
  return 1;
}

// 8 bits: a 6 x 6 x 6 colour cube and a ramp of 40 greys; 4 bits: the 16
// colours of a VGA palette; 1 bit: black and white.
void FillColourTable(RGBQUAD *table, int bits) {
  // RGBQUAD stores blue first, so the red, green, blue arguments go in reversed.
  auto set = [&](int i, int r, int g, int b) { table[i] = RGBQUAD{BYTE(b), BYTE(g), BYTE(r), 0}; };
  if (bits == 1) {
    set(0, 0, 0, 0);
    set(1, 255, 255, 255);
  } else if (bits == 4) {
    static const int vga[16][3] = {{0, 0, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0},
                                   {0, 0, 128},     {128, 0, 128}, {0, 128, 128}, {192, 192, 192},
                                   {128, 128, 128}, {255, 0, 0},   {0, 255, 0},   {255, 255, 0},
                                   {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};
    for (int i = 0; i < 16; ++i) set(i, vga[i][0], vga[i][1], vga[i][2]);
  } else if (bits == 8) {
    // Red changes slowest and blue fastest, in steps of 51: entry 100 gives 100 / 36 = 2, 16 % 6 =
    // 4 and 100 % 6 = 4, so (102, 204, 204).
    for (int i = 0; i < 216; ++i) set(i, i / 36 * 51, i / 6 % 6 * 51, i % 6 * 51);
    // The greys fill entries 216 to 255 and run from 6 to 248, since black and white are already
    // in the cube.
    for (int i = 0; i < 40; ++i) set(216 + i, (i + 1) * 255 / 41, (i + 1) * 255 / 41, (i + 1) * 255 / 41);
  }
}

}  // namespace

const std::vector<HostFormat> &AllHostFormats() {
  static const std::vector<HostFormat> formats{HostFormat::Dib32, HostFormat::Dib24, HostFormat::Dib16, HostFormat::Dib8,
                                               HostFormat::Dib4,  HostFormat::Dib1,  HostFormat::MonochromeBitmap};
  return formats;
}

// The monochrome bitmap needs a name of its own: BitsOf gives 1 for it too, so it would otherwise
// share "dib1".
std::string NameOf(HostFormat format) {
  if (format == HostFormat::MonochromeBitmap) return "monochrome-bitmap";
  return "dib" + std::to_string(BitsOf(format));
}

HostBitmap::HostBitmap(HostFormat format, int width, int height) : width_(width), height_(height) {
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = nullptr;
  if (format == HostFormat::MonochromeBitmap) {
    bitmap = CreateCompatibleBitmap(dc, width, height);  // a new memory DC is monochrome
  } else {
    const int bits = BitsOf(format);
    // BITMAPINFO declares a single colour entry, so room for the 256 that 8 bits need is allocated
    // by hand. The zeroed biClrUsed means a full table for the bit depth.
    auto *info = static_cast<BITMAPINFO *>(std::calloc(1, sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD)));
    info->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info->bmiHeader.biWidth = width;
    // A negative height makes the rows run top-down.
    info->bmiHeader.biHeight = -height;
    info->bmiHeader.biPlanes = 1;
    info->bmiHeader.biBitCount = WORD(bits);
    info->bmiHeader.biCompression = BI_RGB;
    // Above 8 bits this leaves the table zeroed, as those pixels hold their colours directly.
    FillColourTable(info->bmiColors, bits);
    void *pixels = nullptr;
    bitmap = CreateDIBSection(nullptr, info, DIB_RGB_COLORS, &pixels, nullptr, 0);
    std::free(info);
  }
  picture_.Take(dc, bitmap);
}

void HostBitmap::Fill(COLORREF color) {
  HBRUSH brush = CreateSolidBrush(color);
  HGDIOBJ old = SelectObject(dc(), brush);
  PatBlt(dc(), 0, 0, width_, height_, PATCOPY);
  // The brush must leave the DC before it is deleted.
  SelectObject(dc(), old);
  DeleteObject(brush);
}

// Row by row from the top, so pixel (x, y) is at y * width_ + x. GetPixel returns a COLORREF
// whatever the format.
HostBitmap::Colours HostBitmap::Read() const {
  // GDI may still hold batched drawing calls; they must finish before the pixels are read.
  GdiFlush();
  Colours colours;
  colours.reserve(size_t(width_) * height_);
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) colours.push_back(GetPixel(dc(), x, y));
  return colours;
}

void HostBitmap::WritePpm(const std::string &path) const {
  FILE *file = std::fopen(path.c_str(), "wb");
  // A file that cannot be opened is skipped without a report to the caller.
  if (!file) return;
  std::fprintf(file, "P6\n%d %d\n255\n", width_, height_);
  for (COLORREF c : Read()) {
    // PPM wants red, green, blue bytes, while a COLORREF keeps red in its lowest byte.
    const unsigned char rgb[3] = {GetRValue(c), GetGValue(c), GetBValue(c)};
    std::fwrite(rgb, 1, 3, file);
  }
  std::fclose(file);
}
