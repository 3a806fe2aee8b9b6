// Where the copies of the text go: pure functions of the text box, the gap,
// the angle and the page, so that every placement can be checked as numbers.
// The renderer's operations measure the text and call these.
#pragma once

#include "settings/SettingsMap.h"

#include <cstdint>
#include <functional>

namespace tile_geometry {

// The line space setting (points) in pixels of the miniature page.
int LineSpaceGap(int lineSpace, const RECT &page, const SIZE &paper, int dpi);

POINT TextOrigin(const WideString &position, const RECT &page, const SIZE &box, double theta);
POINT TileOrigin(const RECT &page, const SIZE &box, int angle, double theta);
POINT CopyStep(const SIZE &box, int gap, int angle, double theta);
POINT LineStep(const SIZE &box, int gap, int angle, double theta);

// The start moved up by whole line steps until it lies at or above limit.
LONG RaiseStart(LONG start, LONG limit, LONG lineStep);

// The far corner of the upright copy's box, where a copy turned by 180
// degrees covers the same box upside down.
POINT TurnedLineStart(const POINT &start, const SIZE &box, LONG lineStep, double theta);

struct Lattice {
  POINT start;
  POINT lineStep;
  POINT copyStep;
};

// The reference points from which a copy turned by theta can put ink inside
// the page: those whose turned text box, grown by a text height of slack in
// the text's own frame (overhangs, accents), meets the page. The set is
// convex, so each column of the lattice meets it in one run of copies, and a
// long text turned at an angle keeps only the few copies that cross the
// page, not every copy of its much larger upright bounding box.
class CopyReach {
public:
  CopyReach(const SIZE &box, double theta, const RECT &page);

  // The columns that can meet the page: x from left to right, both included.
  double left() const { return left_; }
  double right() const { return right_; }
  // The reference y of a column at x that meet the page, both ends
  // included; false when there are none.
  bool Rows(double x, double &top, double &bottom) const;

private:
  double c_, s_;
  // Reference points x, y meet the page when x and y lie in these ranges,
  // and so do x*c - y*s (along the text) and x*s + y*c (across it).
  double left_, right_, top_, bottom_;
  double alongLow_, alongHigh_, acrossLow_, acrossHigh_;
};

// Every copy of the lattice, column by column: the start column and those to
// its right while x < page.right + W + 20, then those to its left while
// x > page.left - W - 20; each column from its first copy down while
// y < page.bottom + W + 20. A step that is not positive collapses its
// direction to a single column or a single copy per column. With a reach,
// only the copies inside it are visited, found without walking the others.
void ForEachCopy(const Lattice &lattice, const SIZE &box, const RECT &page, const CopyReach *reach,
                 const std::function<void(LONG x, LONG y)> &visit);

}  // namespace tile_geometry
