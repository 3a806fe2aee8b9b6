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

// Every copy of the lattice, column by column: the start column and those to
// its right while x < page.right + W + 20, then those to its left while
// x > page.left - W - 20; each column from its first copy down while
// y < page.bottom + W + 20. A step that is not positive collapses its
// direction to a single column or a single copy per column. With a reach,
// only the copies whose reference point lies inside it are visited, found
// without walking the others.
void ForEachCopy(const Lattice &lattice, const SIZE &box, const RECT &page, const RECT *reach,
                 const std::function<void(LONG x, LONG y)> &visit);

// The reference points from which a copy turned by theta can put ink inside
// the page: the page grown by the turned box and a text height of slack.
RECT ReachOfCopies(const SIZE &box, double theta, const RECT &page);

}  // namespace tile_geometry
