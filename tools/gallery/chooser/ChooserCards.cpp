// Cards are laid out twice: measured on a small canvas to know their
// height, then drawn on one of that height.
#include "ChooserCards.h"

#include "GdiText.h"
#include "HostCanvas.h"

#include <algorithm>

namespace {

constexpr int kPad = 8;
constexpr int kCardWidth = 236;
constexpr int kSheetGap = 12;
const COLORREF kInk = RGB(34, 34, 34);
const COLORREF kGrey = RGB(120, 120, 120);
const COLORREF kCardBack = RGB(255, 255, 255);
const COLORREF kSheetBack = RGB(236, 236, 236);
const char kJapaneseFace[] = "\xEF\xBC\xAD\xEF\xBC\xB3 \xEF\xBC\xB0\xE3\x82\xB4\xE3\x82\xB7\xE3\x83\x83\xE3\x82\xAF";

const TextStyle kTitle = {14, FW_BOLD, {"Arial", kJapaneseFace}};
const TextStyle kSetting = {11, FW_NORMAL, {"Courier New", kJapaneseFace}};
const TextStyle kHeading = {22, FW_BOLD, {"Arial", kJapaneseFace}};

struct CaptionLine {
  std::string text;
  const TextStyle *style;
  COLORREF color;
};

bool IsOwn(const ChooserTile &tile, const std::string &name) {
  return std::find(tile.ownNames.begin(), tile.ownNames.end(), name) != tile.ownNames.end();
}

std::vector<CaptionLine> Caption(GdiText &text, const ChooserTile &tile, int width) {
  std::vector<CaptionLine> lines;
  for (const std::string &piece : text.Wrap(tile.title, width, kTitle, "  ")) lines.push_back({piece, &kTitle, kInk});
  for (const Setting &setting : tile.settings)
    for (const std::string &piece : text.Wrap(setting.name + "=" + setting.value, width, kSetting, "  "))
      lines.push_back({piece, &kSetting, IsOwn(tile, setting.name) ? kInk : kGrey});
  return lines;
}

void Fill(HostCanvas &canvas, COLORREF color) { canvas.Fill(color); }

void Paste(HostCanvas &canvas, const RgbPicture &image, int left, int top) {
  uint32_t *bits = const_cast<uint32_t *>(canvas.bits());
  GdiFlush();
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const int cx = left + x, cy = top + y;
      if (cx < 0 || cy < 0 || cx >= canvas.width() || cy >= canvas.height()) continue;
      const Rgb pixel = image.At(x, y);
      bits[static_cast<size_t>(cy) * canvas.width() + cx] = (pixel.r << 16) | (pixel.g << 8) | pixel.b;
    }
}

RgbPicture ToSheet(const HostCanvas &canvas) {
  GdiFlush();
  return RgbPicture::FromPixels(canvas.bits(), canvas.width(), canvas.height());
}

int Height(GdiText &text, const std::vector<CaptionLine> &lines) {
  int height = 0;
  for (const CaptionLine &line : lines) height += text.LineHeight(*line.style);
  return height;
}

}  // namespace

RgbPicture MakeCard(const ChooserTile &tile, const RgbPicture &picture, const std::string &build) {
  const int width = std::max(kCardWidth, picture.width() + 2 * kPad);
  HostCanvas measuring(1, 1);
  std::vector<CaptionLine> lines;
  int captionHeight = 0;
  {
    GdiText text(measuring.dc());
    lines = Caption(text, tile, width - 2 * kPad);
    captionHeight = Height(text, lines);
  }
  const int buildLine = 14;
  HostCanvas card(width, kPad + picture.height() + buildLine + kPad + captionHeight + kPad);
  if (!card.valid()) return RgbPicture();
  Fill(card, kCardBack);
  Paste(card, picture, (width - picture.width()) / 2, kPad);
  GdiText text(card.dc());
  int y = kPad + picture.height() + 2;
  text.Draw(build, (width - text.Width(build, kSetting)) / 2, y, kSetting, kGrey);
  y += buildLine + kPad;
  for (const CaptionLine &line : lines) {
    text.Draw(line.text, kPad, y, *line.style, line.color);
    y += text.LineHeight(*line.style);
  }
  return ToSheet(card);
}

RgbPicture MakeGroupSheet(const std::string &group, const std::vector<const RgbPicture *> &cards, int columns) {
  int cardWidth = 0, cardHeight = 0;
  for (const RgbPicture *card : cards) {
    cardWidth = std::max(cardWidth, card->width());
    cardHeight = std::max(cardHeight, card->height());
  }
  const int count = static_cast<int>(cards.size());
  columns = std::max(1, std::min(columns, count));
  const int rows = (count + columns - 1) / columns;
  const int headingHeight = 40;
  HostCanvas sheet(kSheetGap + columns * (cardWidth + kSheetGap), headingHeight + rows * (cardHeight + kSheetGap));
  if (!sheet.valid()) return RgbPicture();
  Fill(sheet, kSheetBack);
  for (int i = 0; i < count; ++i)
    Paste(sheet, *cards[i], kSheetGap + (i % columns) * (cardWidth + kSheetGap),
          headingHeight + (i / columns) * (cardHeight + kSheetGap));
  {
    GdiText text(sheet.dc());
    text.Draw(group, kSheetGap, 8, kHeading, kInk);
  }
  return ToSheet(sheet);
}
