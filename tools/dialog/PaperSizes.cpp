// The paper table and the millimetre texts of the custom size.
#include "PaperSizes.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

const std::vector<PaperSize> &PaperSizes() {
  static const std::vector<PaperSize> papers = {
      {"A3", 2970, 4200}, {"A4", 2100, 2970},     {"A5", 1480, 2100},     {"B4 (JIS)", 2570, 3640},
      {"B5 (JIS)", 1820, 2570}, {"Letter", 2159, 2794}, {"Legal", 2159, 3556},
  };
  return papers;
}

// Both sides must match exactly and upright: 2100 x 2970 finds A4, while 2970 x 2100 gives -1.
int FindPaper(int width, int height) {
  const std::vector<PaperSize> &papers = PaperSizes();
  for (size_t i = 0; i < papers.size(); ++i)
    if (papers[i].width == width && papers[i].height == height) return static_cast<int>(i);
  return -1;
}

std::string TenthsToMillimetres(int tenths) {
  // The wider type lets the smallest int be negated without overflow.
  const long long value = tenths;
  const long long magnitude = value < 0 ? -value : value;
  // The sign is written apart from the digits, so -5 becomes "-0.5"; 2159 gives "215.9" and 2100
  // gives "210".
  std::string text = (value < 0 ? "-" : "") + std::to_string(magnitude / 10);
  if (magnitude % 10) text += "." + std::to_string(magnitude % 10);
  return text;
}

bool MillimetresToTenths(const std::string &text, int &tenths) {
  if (text.empty()) return false;
  errno = 0;
  char *end = nullptr;
  const double millimetres = std::strtod(text.c_str(), &end);
  // A character left at end means trailing text or no number at all. The limit of 100000 mm keeps
  // the tenths within an int; tenths is untouched on failure.
  if (errno || *end || !std::isfinite(millimetres) || std::fabs(millimetres) > 100000.0) return false;
  tenths = static_cast<int>(std::lround(millimetres * 10.0));
  return true;
}
