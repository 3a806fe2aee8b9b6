// The scenario table of the sweeps.
#include "PaintScenarios.h"

#include <algorithm>

namespace robustness {

namespace {

// Host names for most settings, so that the translation is part of the paint.
Pairs CommonSettings() {
  // The page size is in tenths of a millimetre, and ScenarioPage holds the rectangle worked out
  // from it, so the two must change together.
  return {
      {u"pdcc_preventioncopypattern_texttype", u"loginnameandprintjobname"},
      {u"documentsize_x", u"2100"},
      {u"documentsize_y", u"2970"},
      {u"pdcc_preventioncopypattern_font", u"Arial"},
      {u"pdcc_preventioncopypattern_fontstyle", u"bold"},
      {u"pdcc_preventioncopypattern_size", u"28"},
      {u"pdcc_preventioncopypattern_angle", u"30"},
      {u"pdcc_preventioncopypattern_color", u"cyan"},
      {u"pdcc_preventioncopypattern_density", u"dark"},
      {u"pdcc_preventioncopypattern_linespace", u"6"},
  };
}

}  // namespace

// Tests pick a scenario by its exact name, such as "coloured/repeat", so a renamed entry would
// leave them painting an empty list.
std::vector<PaintScenario> LooksAndRepeatModes() {
  const std::pair<std::string, Pairs> looks[] = {
      {"coloured", {}},
      {"cutout", {{u"pdcc_preventioncopypattern_reversepatterns", u"on"}}},
  };
  const std::pair<std::string, std::u16string> repeats[] = {
      {"single", u""}, {"repeat", u"repeat"}, {"rotated", u"repeatandrotatecarriagereturn"}};
  std::vector<PaintScenario> scenarios;
  for (const auto &[lookName, look] : looks)
    for (const auto &[repeatName, repeat] : repeats) {
      PaintScenario scenario{lookName + "/" + repeatName, CommonSettings()};
      scenario.settings.insert(scenario.settings.end(), look.begin(), look.end());
      // "single" adds no repeat pair at all rather than an empty one; "cutout/repeat" ends up with
      // 10 + 1 + 1 = 12 pairs.
      if (!repeat.empty()) scenario.settings.emplace_back(u"pdcc_preventioncopypattern_repeat", repeat);
      scenarios.push_back(std::move(scenario));
    }
  return scenarios;
}

void Fill(SettingList &list, const Pairs &pairs) {
  for (const auto &[name, value] : pairs) list.Add(name, value);
}

Picture Snapshot(const HostCanvas &canvas) {
  // GDI may batch drawing calls, so they must be finished before the pixels are read straight from
  // memory.
  GdiFlush();
  return Picture(canvas.bits(), canvas.bits() + static_cast<size_t>(canvas.width()) * canvas.height());
}

bool IsUntouched(const Picture &picture) {
  // A COLORREF keeps red in its low byte, the canvas pixels keep blue there: 0x123456 becomes
  // 0x563412. The comparison covers the top byte too, which must be zero.
  const uint32_t untouched = (GetRValue(kUntouched) << 16) | (GetGValue(kUntouched) << 8) | GetBValue(kUntouched);
  return std::all_of(picture.begin(), picture.end(), [&](uint32_t pixel) { return pixel == untouched; });
}

// 827 x 1169 hundredths of an inch: 170 rows high, 120.27 columns wide, centred.
RECT ScenarioPage() { return RECT{89, 10, 210, 180}; }

}  // namespace robustness
