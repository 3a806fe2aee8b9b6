// The physical floor. The canvas is made, filled and copied through GDI, as
// the plug-in's own is. Under the ink lies only the fill, so each coverage
// has one blended value: the blend is a table made once, and the floor pays
// one write an inked pixel, the least any rasteriser that knows the coverage
// can pay.
#include "PhysicalFloor.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace bench {

namespace {

constexpr uint32_t kCanvasPixel = 0xFEFEFE;  // 0x00RRGGBB, as the bits hold it
constexpr uint32_t kPagePixel = 0xFAFAFA;
constexpr COLORREF kPageColor = 0xFAFAFA;

int Channel(uint32_t pixel, int shift) { return int((pixel >> shift) & 0xFF); }

// How far a pixel is from the page, in the channel that is farthest.
int DistanceFromPage(uint32_t pixel) {
  int distance = 0;
  for (int shift : {0, 8, 16}) distance = std::max(distance, std::abs(Channel(pixel, shift) - 0xFA));
  return distance;
}

// The ink over a pixel at a coverage, red and blue side by side in one
// word; x / 255 rounded is (t + (t >> 8)) >> 8 with t = x + 128.
uint32_t BlendPixel(uint32_t under, uint32_t ink, uint32_t coverage) {
  const uint32_t rest = 255 - coverage;
  uint32_t redBlue = (under & 0xFF00FF) * rest + (ink & 0xFF00FF) * coverage + 0x800080;
  redBlue = ((redBlue + ((redBlue >> 8) & 0xFF00FF)) >> 8) & 0xFF00FF;
  uint32_t green = (under & 0xFF00) * rest + (ink & 0xFF00) * coverage + 0x8000;
  green = ((green + ((green >> 8) & 0xFF00)) >> 8) & 0xFF00;
  return redBlue | green;
}

bool Inked(uint32_t pixel) {
  pixel &= 0xFFFFFF;
  return pixel != kCanvasPixel && pixel != kPagePixel;
}

// Runs of ink a page pixel or two apart are one run, with those pixels at no
// coverage, so that the dither of the cut-out look is a run a row, not a
// run a dot; longer gaps cost more in writes than they save in loops.
constexpr uint32_t kLongestGap = 2;

struct InkReader {
  Ink ink;
  std::vector<int> distances;  // from the page, one a pixel of the runs
  int darkest = 0;
  uint32_t runEnd = 0;        // one past the current run's last pixel
  bool pageSinceRun = false;  // only page pixels since it ended

  void Row(const uint32_t *row, uint32_t offset, uint32_t width) {
    pageSinceRun = false;
    for (uint32_t x = 0; x < width; ++x) {
      const uint32_t pixel = row[x] & 0xFFFFFF;
      if (Inked(pixel)) Add(offset + x, pixel);
      else if (pixel != kPagePixel) pageSinceRun = false;
    }
  }

  void Add(uint32_t at, uint32_t pixel) {
    if (pageSinceRun && at - runEnd <= kLongestGap) {
      for (; runEnd < at; ++runEnd) distances.push_back(0);
      ink.runs.back().length = at - ink.runs.back().offset;
    } else {
      ink.runs.push_back({at, 0});
    }
    ++ink.runs.back().length;
    const int distance = DistanceFromPage(pixel);
    distances.push_back(distance);
    if (distance > darkest) {
      darkest = distance;
      ink.color = pixel;
    }
    runEnd = at + 1;
    pageSinceRun = true;
  }
};

}  // namespace

Ink ReadInk(const HostCanvas &picture) {
  if (!picture.valid()) return Ink{};
  GdiFlush();
  InkReader reader;
  const uint32_t width = uint32_t(picture.width());
  for (uint32_t y = 0; y < uint32_t(picture.height()); ++y) reader.Row(picture.bits() + y * width, y * width, width);
  for (int distance : reader.distances)
    reader.ink.coverage.push_back(uint8_t(reader.darkest ? distance * 255 / reader.darkest : 255));
  return std::move(reader.ink);
}

PhysicalFloor::PhysicalFloor(int width, int height, Ink ink)
    : host_(width, height), ink_(std::move(ink)), memory_(CreateCompatibleDC(host_.dc())),
      brush_(CreateSolidBrush(kPageColor)) {
  for (uint32_t coverage = 0; coverage < 256; ++coverage)
    blended_[coverage] = BlendPixel(kPagePixel, ink_.color, coverage);
}

PhysicalFloor::~PhysicalFloor() {
  if (memory_) DeleteDC(memory_);
  if (brush_) DeleteObject(brush_);
}

// The canvas is made as the plug-in makes its own, compatible with the
// host's picture; beside a DIB section GDI makes a section, whose bits
// GetObject gives.
int PhysicalFloor::Paint() {
  HBITMAP canvas = CreateCompatibleBitmap(host_.dc(), host_.width(), host_.height());
  if (!canvas) return 0;
  HGDIOBJ previousBitmap = SelectObject(memory_, canvas);
  HGDIOBJ previousBrush = SelectObject(memory_, brush_);
  PatBlt(memory_, 0, 0, host_.width(), host_.height(), PATCOPY);
  BITMAP record{};
  GetObjectW(canvas, sizeof record, &record);
  // The fill may still be queued; the bits are ours only after a flush.
  GdiFlush();
  if (record.bmBits) Blend(static_cast<uint32_t *>(record.bmBits));
  const int copied = record.bmBits && BitBlt(host_.dc(), 0, 0, host_.width(), host_.height(), memory_, 0, 0, SRCCOPY);
  SelectObject(memory_, previousBrush);
  SelectObject(memory_, previousBitmap);
  DeleteObject(canvas);
  return copied;
}

void PhysicalFloor::Blend(uint32_t *bits) const {
  const uint8_t *coverage = ink_.coverage.data();
  for (const Ink::Run &run : ink_.runs) {
    uint32_t *pixel = bits + run.offset;
    for (uint32_t i = 0; i < run.length; ++i) pixel[i] = blended_[*coverage++];
  }
}

}  // namespace bench
