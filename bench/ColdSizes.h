// The cold-size rows: the tiled text at one size on a 600x800 canvas, each
// paint at an angle that the process has not painted at that size, so that
// none of its glyphs has been rendered at that size and angle before, as
// when a dialog's user moves to a size and an angle not shown yet. Both
// builds take the same angles in the same order.
#pragma once

#include "PaintScenarios.h"

#include <deque>

namespace bench {

inline const std::vector<int> &ColdSizes() {
  static const std::vector<int> sizes = {6, 12, 36, 72, 120, 200};
  return sizes;
}

constexpr Canvas kColdCanvas{600, 800};

class ColdSizeFixture {
public:
  // Paints number first to first + paints - 1 of the size's angles: steps of
  // 47 degrees, prime to 360, give 360 angles before one returns.
  ColdSizeFixture(PluginLibrary &plugin, int size, int first, int paints)
      : plugin_(plugin), canvas_(kColdCanvas.width, kColdCanvas.height), object_(plugin.createObject()) {
    for (int i = first; i < first + paints && i < kAngles; ++i)
      FillTiledSettings(lists_.emplace_back(), Utf16Number(size), Utf16Number((7 + 47 * i) % kAngles));
  }
  static constexpr int kAngles = 360;
  ~ColdSizeFixture() {
    if (object_) plugin_.releaseObject(object_);
  }
  ColdSizeFixture(const ColdSizeFixture &) = delete;
  ColdSizeFixture &operator=(const ColdSizeFixture &) = delete;

  bool valid() const { return object_ && canvas_.valid(); }
  bool done() const { return next_ == lists_.size(); }
  int Paint() { return done() ? 0 : plugin_.paintImage(object_, lists_[next_++].head(), canvas_.dc()); }
  const HostCanvas &canvas() const { return canvas_; }

private:
  PluginLibrary &plugin_;
  HostCanvas canvas_;
  std::deque<SettingList> lists_;
  size_t next_ = 0;
  void *object_;
};

}  // namespace bench
