// The sheet as the settings give it, and the miniature page placed in the
// canvas in the sheet's proportions.
#include "renderer/CopyPatternRenderer.h"
#include "renderer/SettingNames.h"

#include "renderer/PixelMath.h"
#include "settings/ParseSettingInt.h"
#include "settings/Vocabulary.h"

#include <utility>

using namespace vocabulary;

namespace {

// Tenths of a millimetre to hundredths of an inch, halves away from zero;
// any int fits, since the factor is below one.
LONG ToHundredthsOfInch(int tenthsOfMillimetre) {
  const double inches = tenthsOfMillimetre * 100.0 / 254.0;
  return static_cast<LONG>(inches >= 0 ? inches + 0.5 : inches - 0.5);
}

}  // namespace

void CopyPatternRenderer::GetPaperSize(SIZE &paper) {
  const auto width = settings.find(SettingName<kDocumentSizeX>());
  if (width != settings.end()) paper.cx = ToHundredthsOfInch(ParseSettingInt(width->second));
  const auto height = settings.find(SettingName<kDocumentSizeY>());
  if (height != settings.end()) paper.cy = ToHundredthsOfInch(ParseSettingInt(height->second));
  const auto orientation = settings.find(SettingName<kOrientation>());
  if (orientation != settings.end() && orientation->second == kLandscape) std::swap(paper.cx, paper.cy);
}

void CopyPatternRenderer::GetPageRect(const SIZE &canvas, const SIZE &paper, RECT &page) {
  if (canvas.cx == 0 || canvas.cy == 0 || paper.cx == 0 || paper.cy == 0) return;
  const double ratio = static_cast<double>(paper.cx) / paper.cy;
  if (paper.cy > paper.cx) {
    const double height = static_cast<double>(canvas.cy) - 30;
    const double width = height * ratio;
    page.top = 10;
    page.bottom = canvas.cy - 20;
    page.left = TruncateToLong((canvas.cx - width) * 0.5);
    page.right = TruncateToLong((canvas.cx - width) * 0.5 + width);
  } else {
    const double width = static_cast<double>(canvas.cx) - 30;
    const double height = width / ratio;
    page.left = 10;
    page.right = canvas.cx - 20;
    page.top = TruncateToLong((canvas.cy - height) * 0.5);
    page.bottom = TruncateToLong((canvas.cy - height) * 0.5 + height);
  }
}
