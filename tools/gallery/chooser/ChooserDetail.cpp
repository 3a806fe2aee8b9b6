// The page fills the picture but for a small margin, in the paper's
// proportions, so an estimate of its pixels per inch of paper is enough to
// tell a text of a few pixels from one that reads.
#include "ChooserDetail.h"

#include "NumberReading.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPageShare = 0.9;  // of the picture's side, margins and shadow aside
constexpr int kMostZoom = 8;

int Number(const ChooserTile &tile, const char *name) {
  for (const Setting &setting : tile.settings)
    if (setting.name == name) return ReadSettingNumber(setting.value, u'.').value;
  return 0;
}

bool Landscape(const ChooserTile &tile) {
  for (const Setting &setting : tile.settings)
    if (setting.name == "orientation") return setting.value == "landscape";
  return false;
}

}  // namespace

int DetailZoom(const ChooserTile &tile, int pictureWidth, int pictureHeight) {
  const int size = std::abs(Number(tile, "size"));
  double paperWidth = Number(tile, "documentsize_x") / 254.0, paperHeight = Number(tile, "documentsize_y") / 254.0;
  if (Landscape(tile)) std::swap(paperWidth, paperHeight);
  if (size == 0 || paperWidth <= 0 || paperHeight <= 0) return 1;
  const double pixelsPerInch =
      std::min(pictureWidth * kPageShare / paperWidth, pictureHeight * kPageShare / paperHeight);
  const double em = size / 72.0 * pixelsPerInch;
  if (em >= kReadableEm) return 1;
  return std::min(kMostZoom, static_cast<int>(std::ceil(kReadableEm / em)));
}
