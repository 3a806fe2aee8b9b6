// The paints the sweeps repeat: each look (text in the pattern colour, text
// cut out of the dither) with each repeat mode, on an A4 page in a 300 x 200
// canvas, and what a test needs to compare their pictures.
#pragma once

#include "HostCanvas.h"
#include "SettingList.h"

#include <string>
#include <utility>
#include <vector>

namespace robustness {

using Pairs = std::vector<std::pair<std::u16string, std::u16string>>;

struct PaintScenario {
  std::string name;
  Pairs settings;
};

// Six scenarios: two looks times three repeat modes, named "look/repeat".
std::vector<PaintScenario> LooksAndRepeatModes();

// A host list of the pairs, in order.
void Fill(SettingList &list, const Pairs &pairs);

constexpr int kCanvasWidth = 300, kCanvasHeight = 200;
// What the host's bitmap holds before a paint; no paint draws it.
constexpr COLORREF kUntouched = 0x123456;

using Picture = std::vector<uint32_t>;
Picture Snapshot(const HostCanvas &canvas);
bool IsUntouched(const Picture &picture);

// The page of the scenarios in the canvas (A4 portrait in 300 x 200).
RECT ScenarioPage();

}  // namespace robustness
