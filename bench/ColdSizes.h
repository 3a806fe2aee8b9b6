// The cold-size rows: the tiled text at one size on a 600x800 canvas, each
// paint at an angle that the process has not painted at that size, so that
// none of its glyphs has been rendered at that size and angle before, as
// when a dialog's user moves to a size and an angle not shown yet. Both
// builds take the same angles in the same order.
#pragma once

#include "PaintScenarios.h"

namespace bench {

inline const std::vector<int> &ColdSizes() {
  static const std::vector<int> sizes = {6, 12, 36, 72, 120, 200};
  return sizes;
}

constexpr Canvas kColdCanvas{600, 800};

class ColdSizeFixture : public TiledSequenceFixture {
public:
  // Paints number first to first + paints - 1 of the size's angles: steps of
  // 47 degrees, prime to 360, give 360 angles before one returns.
  ColdSizeFixture(PluginLibrary &plugin, int size, int first, int paints) : TiledSequenceFixture(plugin, kColdCanvas) {
    for (int i = first; i < first + paints && i < kAngles; ++i) AddTiled(size, (7 + 47 * i) % kAngles);
  }
  static constexpr int kAngles = 360;

  bool done() const { return next_ == count(); }
  int Paint() { return done() ? 0 : PaintList(next_++); }

private:
  size_t next_ = 0;
};

}  // namespace bench
