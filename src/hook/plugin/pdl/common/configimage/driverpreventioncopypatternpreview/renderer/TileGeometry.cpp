// The placement arithmetic. Every value here comes from settings, however
// absurd, so sums are taken in 64 bits and doubles are clamped into pixels;
// loops step by positive amounts between finite bounds.
#include "renderer/TileGeometry.h"

#include "renderer/PixelMath.h"
#include "settings/Vocabulary.h"

#include <algorithm>
#include <cmath>

using namespace vocabulary;

namespace tile_geometry {

namespace {

constexpr int64_t kTilingMargin = 20;

// Odd multiples of 90 degrees: the text runs vertically. Beyond ±90 the
// cosine is not exactly zero, and dividing by it would put the next line
// beyond any page; these take the steps of ±90 instead.
bool IsVertical(int angle) { return angle % 180 == 90 || angle % 180 == -90; }

LONG Half(LONG value) { return value / 2; }

}  // namespace

int LineSpaceGap(int lineSpace, const RECT &page, const SIZE &paper, int dpi) {
  const int64_t inches = paper.cy / 100;
  double perInch = static_cast<double>(inches * dpi);
  // Paper under an inch has no whole inches: its exact height keeps the
  // scale finite.
  if (perInch == 0) perInch = paper.cy / 100.0 * dpi;
  if (perInch == 0) return 0;
  const double scale = (static_cast<double>(page.bottom) - page.top) / perInch;
  return TruncateToLong(lineSpace / 72.0 * dpi * scale);
}

POINT TextOrigin(const WideString &position, const RECT &page, const SIZE &box, double theta) {
  const int64_t cx = page.left + (int64_t{page.right} - page.left) / 2;
  const int64_t cy = page.top + (int64_t{page.bottom} - page.top) / 2;
  const LONG hw = Half(box.cx), hh = Half(box.cy);
  const LONG right = ClampToLong(int64_t{page.right} - box.cx);
  const LONG bottom = ClampToLong(int64_t{page.bottom} - box.cy);
  const LONG centred = ClampToLong(cx - hw);
  if (position == kTopLeft) return {page.left, page.top};
  if (position == kCenterTop) return {centred, page.top};
  if (position == kTopRight) return {right, page.top};
  if (position == kBottomLeft) return {page.left, bottom};
  if (position == kCenterBottom) return {centred, bottom};
  if (position == kBottomRight) return {right, bottom};
  const double c = std::cos(theta), s = std::sin(theta);
  return {TruncateToLong(cx - hw * c - hh * s), TruncateToLong(cy + hw * s - hh * c)};
}

POINT TileOrigin(const RECT &page, const SIZE &box, int angle, double theta) {
  const double s = std::sin(theta), c = std::cos(theta);
  const int64_t ws = CeilToLong(std::fabs(box.cx * s));
  const int64_t hc = CeilToLong(std::fabs(box.cy * c));
  const int64_t hs = CeilToLong(std::fabs(box.cy * s));
  const int64_t wc = CeilToLong(std::fabs(box.cx * c));
  const int64_t m = (ws + hc) / 2;
  if (angle < -180 || angle > 180) return {0, 0};
  if (angle < -90) return {ClampToLong(page.left + wc + hs), ClampToLong(page.top - m + hc)};
  if (angle < 0) return {ClampToLong(page.right - wc), ClampToLong(page.top - m)};
  if (angle < 90) return {page.left, ClampToLong(page.top + m - hc)};
  return {ClampToLong(page.right - hs), ClampToLong(page.top + m)};
}

POINT CopyStep(const SIZE &box, int gap, int angle, double theta) {
  if (IsVertical(angle)) return {ClampToLong(int64_t{box.cy} + gap), 0};
  const double length = static_cast<double>(int64_t{box.cx} + gap);
  const LONG x = CeilToLong(std::fabs(std::cos(theta) * length));
  const LONG y = CeilToLong(std::fabs(std::sin(theta) * length));
  const bool rising = (angle >= 0 && angle < 90) || (angle >= -180 && angle <= -91);
  return {x, rising ? -y : y};
}

POINT LineStep(const SIZE &box, int gap, int angle, double theta) {
  if (IsVertical(angle)) return {0, ClampToLong(int64_t{box.cx} + gap)};
  const double height = static_cast<double>(int64_t{box.cy} + gap);
  return {0, CeilToLong(std::fabs(height / std::cos(theta)))};
}

LONG RaiseStart(LONG start, LONG limit, LONG lineStep) {
  if (start <= limit || lineStep <= 0) return start;
  const int64_t steps = (int64_t{start} - limit + lineStep - 1) / lineStep;
  return ClampToLong(start - steps * lineStep);
}

POINT TurnedLineStart(const POINT &start, const SIZE &box, LONG lineStep, double theta) {
  const double c = std::cos(theta), s = std::sin(theta);
  const LONG dx = TruncateToLong(box.cx * c + box.cy * s);
  const LONG dy = TruncateToLong(box.cy * c - box.cx * s);
  return {ClampToLong(int64_t{start.x} + dx), ClampToLong(int64_t{start.y} + lineStep + dy)};
}

namespace {

int64_t CeilDiv(int64_t a, int64_t b) { return a / b + ((a % b != 0) && ((a < 0) == (b < 0))); }

// Far beyond any lattice index, and exactly representable in a double.
constexpr double kFarIndex = 1e15;

int64_t FloorIndex(double value) { return static_cast<int64_t>(std::floor(std::clamp(value, -kFarIndex, kFarIndex))); }
int64_t CeilIndex(double value) { return static_cast<int64_t>(std::ceil(std::clamp(value, -kFarIndex, kFarIndex))); }

// Narrows [low, high] to the y with k * y in [from, to].
void NarrowTo(double k, double from, double to, double &low, double &high) {
  if (k == 0) {
    if (from > 0 || to < 0) low = 1, high = 0;
    return;
  }
  if (k < 0) std::swap(from, to);
  low = std::max(low, from / k);
  high = std::min(high, to / k);
}

// One column: y0, y0 + ly, ... below bottom, cut to the reach.
void VisitColumn(int64_t x, int64_t y0, int64_t ly, int64_t bottom, const CopyReach *reach,
                 const std::function<void(LONG, LONG)> &visit) {
  if (x < INT32_MIN || x > INT32_MAX) return;
  int64_t first = y0;
  if (reach) {
    double top = 0, last = 0;
    if (!reach->Rows(static_cast<double>(x), top, last)) return;
    bottom = std::min(bottom, FloorIndex(last) + 1);
    if (first < top) {
      if (ly <= 0) return;
      const double steps = std::ceil((top - static_cast<double>(first)) / static_cast<double>(ly));
      if (steps * static_cast<double>(ly) >= static_cast<double>(bottom - first)) return;
      first += static_cast<int64_t>(steps) * ly;
    }
  }
  if (ly <= 0) {
    if (first < bottom && first >= INT32_MIN && first <= INT32_MAX)
      visit(static_cast<LONG>(x), static_cast<LONG>(first));
    return;
  }
  for (int64_t y = first; y < bottom; y += ly)
    if (y >= INT32_MIN && y <= INT32_MAX) visit(static_cast<LONG>(x), static_cast<LONG>(y));
}

}  // namespace

CopyReach::CopyReach(const SIZE &box, double theta, const RECT &page)
    : c_(std::cos(theta)), s_(std::sin(theta)) {
  // Ink may stand out of the cell (overhangs, accents): allow a text height.
  const double slack = std::fabs(static_cast<double>(box.cy)) + 2;
  const double uLow = std::min<double>(0, box.cx) - slack, uHigh = std::max<double>(0, box.cx) + slack;
  const double vLow = std::min<double>(0, box.cy) - slack, vHigh = std::max<double>(0, box.cy) + slack;
  // The grown box's corners about the reference point, and the page's
  // corners on the text's axes.
  double dxLow = HUGE_VAL, dxHigh = -HUGE_VAL, dyLow = HUGE_VAL, dyHigh = -HUGE_VAL;
  for (double u : {uLow, uHigh})
    for (double v : {vLow, vHigh}) {
      dxLow = std::min(dxLow, u * c_ + v * s_), dxHigh = std::max(dxHigh, u * c_ + v * s_);
      dyLow = std::min(dyLow, v * c_ - u * s_), dyHigh = std::max(dyHigh, v * c_ - u * s_);
    }
  double alongLow = HUGE_VAL, alongHigh = -HUGE_VAL, acrossLow = HUGE_VAL, acrossHigh = -HUGE_VAL;
  for (double x : {static_cast<double>(page.left), static_cast<double>(page.right)})
    for (double y : {static_cast<double>(page.top), static_cast<double>(page.bottom)}) {
      alongLow = std::min(alongLow, x * c_ - y * s_), alongHigh = std::max(alongHigh, x * c_ - y * s_);
      acrossLow = std::min(acrossLow, x * s_ + y * c_), acrossHigh = std::max(acrossHigh, x * s_ + y * c_);
    }
  // Two rectangles meet unless one of their four edge directions separates
  // them.
  left_ = page.left - dxHigh, right_ = page.right - dxLow;
  top_ = page.top - dyHigh, bottom_ = page.bottom - dyLow;
  alongLow_ = alongLow - uHigh, alongHigh_ = alongHigh - uLow;
  acrossLow_ = acrossLow - vHigh, acrossHigh_ = acrossHigh - vLow;
}

bool CopyReach::Rows(double x, double &top, double &bottom) const {
  if (x < left_ || x > right_) return false;
  top = top_, bottom = bottom_;
  NarrowTo(-s_, alongLow_ - x * c_, alongHigh_ - x * c_, top, bottom);
  NarrowTo(c_, acrossLow_ - x * s_, acrossHigh_ - x * s_, top, bottom);
  return top <= bottom;
}

void ForEachCopy(const Lattice &lattice, const SIZE &box, const RECT &page, const CopyReach *reach,
                 const std::function<void(LONG x, LONG y)> &visit) {
  const int64_t right = int64_t{page.right} + box.cx + kTilingMargin;
  const int64_t left = int64_t{page.left} - box.cx - kTilingMargin;
  const int64_t bottom = int64_t{page.bottom} + box.cx + kTilingMargin;
  const int64_t sx = lattice.start.x, sy = lattice.start.y;
  const int64_t cx = lattice.copyStep.x, cy = lattice.copyStep.y, ly = lattice.lineStep.y;
  if (cx <= 0) {
    if (sx < right) VisitColumn(sx, sy, ly, bottom, reach, visit);
    return;
  }
  // Column i stands at sx + i * cx: i = 0, 1, ... while left of `right`,
  // then i = -1, -2, ... while right of `left`; a reach narrows both runs.
  int64_t last = sx < right ? CeilDiv(right - sx, cx) - 1 : -1;
  int64_t first = CeilDiv(left - sx + 1, cx);
  if (first > -1) first = 0;
  if (reach) {
    last = std::min(last, FloorIndex((reach->right() - static_cast<double>(sx)) / static_cast<double>(cx)));
    first = std::max(first, CeilIndex((reach->left() - static_cast<double>(sx)) / static_cast<double>(cx)));
  }
  for (int64_t i = std::max<int64_t>(0, first); i <= last; ++i) VisitColumn(sx + i * cx, sy + i * cy, ly, bottom, reach, visit);
  for (int64_t i = std::min<int64_t>(-1, last); i >= first; --i) VisitColumn(sx + i * cx, sy + i * cy, ly, bottom, reach, visit);
}

}  // namespace tile_geometry
