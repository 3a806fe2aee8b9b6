// An RGB picture in memory, as the contact sheet is put together: tiles
// loaded from PNG files, copied in, rectangles filled, the sheet saved.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Rgb {
  uint8_t r, g, b;
};

inline bool operator==(Rgb a, Rgb b) { return a.r == b.r && a.g == b.g && a.b == b.b; }
inline bool operator!=(Rgb a, Rgb b) { return !(a == b); }

class SheetImage {
 public:
  SheetImage() = default;
  SheetImage(int width, int height, Rgb fill);

  // Empty `error` on success; the message names the file otherwise.
  static SheetImage Load(const std::string &path, std::string &error);
  bool Save(const std::string &path) const;

  int width() const { return width_; }
  int height() const { return height_; }
  Rgb At(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }
  void Set(int x, int y, Rgb color);  // ignores points outside
  void FillRect(int x, int y, int width, int height, Rgb color);
  void Paste(const SheetImage &tile, int x, int y);

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<Rgb> pixels_;
};
