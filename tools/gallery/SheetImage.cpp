// PNG in and out through Debian's header-only stb, with files opened by
// their UTF-8 names.
#include "SheetImage.h"

#include "Utf8System.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>

#include <algorithm>

namespace {

// Keeps a picture as a row-by-row array of three-byte pixels, and moves it to and from PNG through
// memory buffers, because stb's own file access is switched off. Loading reads the whole file
// before decoding; saving encodes fully before the target is opened, so a failed encoding leaves
// an existing file untouched. Drawing goes through bounds checks or clipping, while reading a
// pixel relies on the caller's coordinates.
bool ReadWholeFile(const std::string &path, std::vector<unsigned char> &bytes) {
  FILE *file = OpenFileUtf8(path, "rb");
  if (!file) return false;
  unsigned char buffer[65536];
  size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.insert(bytes.end(), buffer, buffer + got);
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  return !failed;
}

// The encoder may hand over its output in several pieces, so each is appended to the vector passed
// as context.
void WriteBytes(void *context, void *data, int size) {
  auto *bytes = static_cast<std::vector<unsigned char> *>(context);
  bytes->insert(bytes->end(), static_cast<unsigned char *>(data), static_cast<unsigned char *>(data) + size);
}

}  // namespace

SheetImage::SheetImage(int width, int height, Rgb fill)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, fill) {}

SheetImage SheetImage::Load(const std::string &path, std::string &error) {
  std::vector<unsigned char> bytes;
  if (!ReadWholeFile(path, bytes)) {
    error = "cannot read " + path;
    return {};
  }
  int width = 0, height = 0, channels = 0;
  // The final 3 asks for RGB whatever the file stores, so grey or alpha pictures also arrive as
  // three bytes a pixel; `channels` receives the file's own count and is not used.
  unsigned char *rgb =
      stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, 3);
  if (!rgb) {
    error = path + " is not a PNG picture";
    return {};
  }
  SheetImage image(width, height, {0, 0, 0});
  for (size_t i = 0; i < image.pixels_.size(); ++i) image.pixels_[i] = {rgb[i * 3], rgb[i * 3 + 1], rgb[i * 3 + 2]};
  stbi_image_free(rgb);
  error.clear();
  return image;
}

bool SheetImage::Save(const std::string &path) const {
  std::vector<unsigned char> png;
  // The row stride of width * 3 holds because Rgb is three single bytes without padding; a fourth
  // member would break it.
  if (!stbi_write_png_to_func(WriteBytes, &png, width_, height_, 3, pixels_.data(), width_ * 3)) return false;
  FILE *file = OpenFileUtf8(path, "wb");
  if (!file) return false;
  const bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size();
  return std::fclose(file) == 0 && written;
}

void SheetImage::Set(int x, int y, Rgb color) {
  if (x >= 0 && y >= 0 && x < width_ && y < height_) pixels_[static_cast<size_t>(y) * width_ + x] = color;
}

void SheetImage::FillRect(int x, int y, int width, int height, Rgb color) {
  // Cuts the rectangle to the picture: x = -5 with width 20 fills columns 0 to 14.
  const int left = std::max(x, 0), top = std::max(y, 0);
  const int right = std::min(x + width, width_), bottom = std::min(y + height, height_);
  for (int row = top; row < bottom; ++row)
    std::fill(pixels_.begin() + static_cast<size_t>(row) * width_ + left,
              pixels_.begin() + static_cast<size_t>(row) * width_ + right, color);
}

// Goes through Set, so parts of the tile beyond the edge are dropped.
void SheetImage::Paste(const SheetImage &tile, int x, int y) {
  for (int row = 0; row < tile.height_; ++row)
    for (int column = 0; column < tile.width_; ++column) Set(x + column, y + row, tile.At(column, row));
}
