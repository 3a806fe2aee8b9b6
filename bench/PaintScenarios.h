// The paints both builds' timing programs make, in one table so that the
// Linux and the Windows figures describe the same work: five scenarios at
// three canvas sizes.
#pragma once

#include "HostCanvas.h"
#include "PluginLibrary.h"
#include "SettingList.h"

#include <windows.h>

#include <deque>
#include <string>
#include <utility>
#include <vector>

namespace bench {

struct Scenario {
  const char *id;
  const char *description;
  std::vector<std::pair<std::u16string, std::u16string>> settings;
};

struct Canvas {
  int width, height;
};

inline const std::vector<Scenario> &Scenarios() {
  static const std::vector<Scenario> scenarios = {
      {"A", "one copy, 0 degrees", {{u"angle", u"0"}}},
      {"B", "tiled, 0 degrees", {{u"angle", u"0"}, {u"repeat", u"repeat"}}},
      {"C", "tiled, 30 degrees, cut-out",
       {{u"angle", u"30"}, {u"repeat", u"repeat"}, {u"patterneffects", u"reversepatterns"}}},
      {"D", "alternating, 30 degrees", {{u"angle", u"30"}, {u"repeat", u"repeatandrotatecarriagereturn"}}},
  };
  return scenarios;
}

inline const std::vector<Canvas> &Canvases() {
  static const std::vector<Canvas> canvases = {{300, 200}, {200, 250}, {600, 800}};
  return canvases;
}

inline std::string CanvasName(const Canvas &canvas) {
  return std::to_string(canvas.width) + "x" + std::to_string(canvas.height);
}

// Every scenario: "username jobname" at size 36 on an A4 portrait sheet.
// The paper can be overridden to show that work does not grow with it.
inline void FillSettings(SettingList &list, const Scenario &scenario, const char16_t *paperX = u"2100",
                         const char16_t *paperY = u"2970") {
  list.Add(u"documentsize_x", paperX);
  list.Add(u"documentsize_y", paperY);
  list.Add(u"texttype", u"loginnameandprintjobname");
  list.Add(u"size", u"36");
  for (const auto &setting : scenario.settings) list.Add(setting.first, setting.second);
}

// A loaded plug-in, one preview object, the host's picture and the list:
// what a dialog holds between two repaints.
class PaintFixture {
public:
  PaintFixture(PluginLibrary &plugin, const Scenario &scenario, const Canvas &canvas,
               const char16_t *paperX = u"2100", const char16_t *paperY = u"2970")
      : plugin_(plugin), canvas_(canvas.width, canvas.height), object_(plugin.createObject()) {
    FillSettings(list_, scenario, paperX, paperY);
  }
  ~PaintFixture() {
    if (object_) plugin_.releaseObject(object_);
  }
  PaintFixture(const PaintFixture &) = delete;
  PaintFixture &operator=(const PaintFixture &) = delete;

  bool valid() const { return object_ && canvas_.valid(); }
  int Paint() { return plugin_.paintImage(object_, list_.head(), canvas_.dc()); }
  const HostCanvas &canvas() const { return canvas_; }

private:
  PluginLibrary &plugin_;
  HostCanvas canvas_;
  SettingList list_;
  void *object_;
};

inline std::u16string Utf16Number(int value) {
  const std::string digits = std::to_string(value);
  return std::u16string(digits.begin(), digits.end());
}

// Tiled "username jobname" on an A4 portrait sheet at a size and an angle:
// what the scaling table paints, and each paint of scenario E.
inline void FillTiledSettings(SettingList &list, const std::u16string &size, const std::u16string &angle) {
  list.Add(u"documentsize_x", u"2100");
  list.Add(u"documentsize_y", u"2970");
  list.Add(u"texttype", u"loginnameandprintjobname");
  list.Add(u"size", size);
  list.Add(u"angle", angle);
  list.Add(u"repeat", u"repeat");
}

// Scenario E, a dialog whose user keeps turning the angle and changing the
// size: each paint draws the tiled text at a size and angle that no recent
// paint drew, more of them than any kept rendering holds, so that every
// paint renders its text afresh.
constexpr const char *kChangingId = "E";

// One preview object painting a sequence of tiled settings on one canvas.
class TiledSequenceFixture {
public:
  TiledSequenceFixture(PluginLibrary &plugin, const Canvas &canvas)
      : plugin_(plugin), canvas_(canvas.width, canvas.height), object_(plugin.createObject()) {}
  ~TiledSequenceFixture() {
    if (object_) plugin_.releaseObject(object_);
  }
  TiledSequenceFixture(const TiledSequenceFixture &) = delete;
  TiledSequenceFixture &operator=(const TiledSequenceFixture &) = delete;

  bool valid() const { return object_ && canvas_.valid(); }
  const HostCanvas &canvas() const { return canvas_; }

protected:
  void AddTiled(int size, int angle) {
    FillTiledSettings(lists_.emplace_back(), Utf16Number(size), Utf16Number(angle));
  }
  size_t count() const { return lists_.size(); }
  int PaintList(size_t i) { return plugin_.paintImage(object_, lists_[i].head(), canvas_.dc()); }

private:
  PluginLibrary &plugin_;
  HostCanvas canvas_;
  std::deque<SettingList> lists_;
  void *object_;
};

class ChangingPaintFixture : public TiledSequenceFixture {
public:
  ChangingPaintFixture(PluginLibrary &plugin, const Canvas &canvas) : TiledSequenceFixture(plugin, canvas) {
    for (int size = 30; size < 40; ++size)
      for (int angle = 0; angle < 360; ++angle) AddTiled(size, angle);
  }
  int Paint() {
    const size_t list = next_;
    next_ = (next_ + 1) % count();
    return PaintList(list);
  }

private:
  size_t next_ = 0;
};

}  // namespace bench
