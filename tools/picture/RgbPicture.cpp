// Copies and fills clip to the picture, so callers may place tiles freely.
#include "RgbPicture.h"

#include <algorithm>

// Holds a picture as one row-major block of three-byte pixels, where point (x, y) sits at index y
// * width + x. The PNG and PPM code copies or writes that block as raw bytes, which is why padding
// in Rgb must stop the build.
static_assert(sizeof(Rgb) == 3, "rows are packed RGB, as the file codecs take them");

RgbPicture::RgbPicture(int width, int height, Rgb fill)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, fill) {}

RgbPicture RgbPicture::FromPixels(const uint32_t *pixels, int width, int height) {
  RgbPicture picture(width, height, {0, 0, 0});
  // The top byte is dropped: 0x00123456 becomes r 0x12, g 0x34, b 0x56.
  for (size_t i = 0; i < picture.pixels_.size(); ++i)
    picture.pixels_[i] = {static_cast<uint8_t>(pixels[i] >> 16), static_cast<uint8_t>(pixels[i] >> 8),
                          static_cast<uint8_t>(pixels[i])};
  return picture;
}

void RgbPicture::Set(int x, int y, Rgb color) {
  if (x >= 0 && y >= 0 && x < width_ && y < height_) pixels_[static_cast<size_t>(y) * width_ + x] = color;
}

void RgbPicture::FillRect(int x, int y, int width, int height, Rgb color) {
  const int left = std::max(x, 0), top = std::max(y, 0);
  const int right = std::min(x + width, width_), bottom = std::min(y + height, height_);
  for (int row = top; row < bottom; ++row)
    std::fill(pixels_.begin() + static_cast<size_t>(row) * width_ + left,
              pixels_.begin() + static_cast<size_t>(row) * width_ + right, color);
}

void RgbPicture::Paste(const RgbPicture &tile, int x, int y) {
  // Set drops points outside, so a tile four wide pasted at x = -1 loses its column 0 and lands in
  // columns 0 to 2.
  for (int row = 0; row < tile.height_; ++row)
    for (int column = 0; column < tile.width_; ++column) Set(x + column, y + row, tile.At(column, row));
}
