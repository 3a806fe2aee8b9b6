// An RGB picture in memory, as the tools put pictures together: loaded
// from a file or taken from a host's bitmap, copied in, rectangles filled.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct Rgb {
  uint8_t r, g, b;
};

inline bool operator==(Rgb a, Rgb b) { return a.r == b.r && a.g == b.g && a.b == b.b; }
inline bool operator!=(Rgb a, Rgb b) { return !(a == b); }

class RgbPicture {
 public:
  RgbPicture() = default;
  RgbPicture(int width, int height, Rgb fill);
  // From rows of 0x00RRGGBB, top-down, as a DIB section holds them.
  static RgbPicture FromPixels(const uint32_t *pixels, int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return pixels_.empty(); }
  Rgb At(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }
  const Rgb *data() const { return pixels_.data(); }
  Rgb *data() { return pixels_.data(); }
  void Set(int x, int y, Rgb color);  // ignores points outside
  void FillRect(int x, int y, int width, int height, Rgb color);
  void Paste(const RgbPicture &tile, int x, int y);

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<Rgb> pixels_;
};
