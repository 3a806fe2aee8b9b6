// The paints of the memory rows: a host that keeps one preview object and
// paints it again and again with settings that keep changing (size, angle,
// the three repeat modes, face, style) on four canvases, as a dialog does
// through a long session of changes and window sizes. The sequence comes
// from a fixed seed, so both builds paint the same settings in the same
// order.
#pragma once

#include "HostCanvas.h"
#include "PaintScenarios.h"
#include "SettingList.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace bench {

class VariedPaints {
public:
  explicit VariedPaints(PluginLibrary &plugin) : plugin_(plugin), object_(plugin.createObject()) {
    for (const Canvas &canvas : kCanvases) canvases_.push_back(std::make_unique<HostCanvas>(canvas.width, canvas.height));
  }
  ~VariedPaints() {
    if (object_) plugin_.releaseObject(object_);
  }
  VariedPaints(const VariedPaints &) = delete;
  VariedPaints &operator=(const VariedPaints &) = delete;

  bool valid() const {
    for (const auto &canvas : canvases_)
      if (!canvas->valid()) return false;
    return object_ != nullptr;
  }

  // The next paint of the sequence; its answer.
  int Paint() {
    SettingList list;
    list.Add(u"documentsize_x", u"2100");
    list.Add(u"documentsize_y", u"2970");
    list.Add(u"texttype", u"loginnameandprintjobname");
    list.Add(u"size", Utf16Number(6 + int(Next() % 195)));
    list.Add(u"angle", Utf16Number(int(Next() % 360)));
    if (const char16_t *repeat = kRepeats[Next() % 3]) list.Add(u"repeat", repeat);
    list.Add(u"font", kFaces[Next() % 4]);
    list.Add(u"fontstyle", kStyles[Next() % 4]);
    const HostCanvas &canvas = *canvases_[Next() % canvases_.size()];
    return plugin_.paintImage(object_, list.head(), canvas.dc());
  }

private:
  // One copy is what an absent repeat setting gives.
  static constexpr Canvas kCanvases[] = {{300, 200}, {200, 250}, {600, 800}, {160, 120}};
  static constexpr const char16_t *kRepeats[] = {nullptr, u"repeat", u"repeatandrotatecarriagereturn"};
  static constexpr const char16_t *kFaces[] = {u"Arial", u"Times New Roman", u"Courier New",
                                               u"\uFF2D\uFF33 \uFF30\u30B4\u30B7\u30C3\u30AF"};
  static constexpr const char16_t *kStyles[] = {u"regular", u"bold", u"italic", u"bolditalic"};

  // A 64-bit linear congruential step; its high bits are the value.
  uint32_t Next() {
    state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    return uint32_t(state_ >> 33);
  }

  PluginLibrary &plugin_;
  void *object_;
  std::vector<std::unique_ptr<HostCanvas>> canvases_;
  uint64_t state_ = 22;
};

}  // namespace bench
