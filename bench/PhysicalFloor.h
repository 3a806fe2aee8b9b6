// The physical floor of a paint: the work that no way of drawing the same
// picture can skip. A fresh canvas is made and filled, every pixel the paint
// inked is blended once, and the canvas is copied to the host's picture in
// one block transfer. The ink is read from a picture the plug-in painted, so
// each row gets the floor of its own picture, timed in the process that
// timed its paint.
#pragma once

#include "HostCanvas.h"

#include <windows.h>

#include <cstdint>
#include <vector>

namespace bench {

// The pixels of a painted picture that carry neither the canvas's colour nor
// the page's (the text, the dither, the page's shadow and border), as runs
// along the rows, with how strongly each pixel is inked.
struct Ink {
  struct Run {
    uint32_t offset, length;
  };
  std::vector<Run> runs;
  std::vector<uint8_t> coverage;  // one a pixel, run after run; 255 for the darkest
  uint32_t color = 0;             // 0x00RRGGBB of the darkest inked pixel
  size_t pixels() const { return coverage.size(); }
};

Ink ReadInk(const HostCanvas &picture);

class PhysicalFloor {
public:
  PhysicalFloor(int width, int height, Ink ink);
  ~PhysicalFloor();
  PhysicalFloor(const PhysicalFloor &) = delete;
  PhysicalFloor &operator=(const PhysicalFloor &) = delete;

  bool valid() const { return host_.valid() && memory_ && brush_; }
  int Paint();

private:
  void Blend(uint32_t *bits) const;

  HostCanvas host_;
  Ink ink_;
  uint32_t blended_[256];  // the ink at each coverage over the fill
  HDC memory_;
  HBRUSH brush_;
};

}  // namespace bench
