// Cards are laid out twice: measured on a small canvas to know their
// height, then drawn on one of that height.
#include "ChooserCards.h"

#include "GdiText.h"
#include "HostCanvas.h"
#include "SettingAdvice.h"

#include <algorithm>

namespace {

// Composes cards and group sheets on GDI canvases and hands them back as plain pictures. Pictures
// are written straight into a canvas's pixel memory while text is drawn by GDI on the same canvas,
// so GDI's pending work is flushed before that memory is touched. A card's caption is wrapped and
// measured first, and the same lines are then drawn, which keeps the measured height and the
// drawing in step. A canvas that turns out invalid gives an empty picture, which callers need to
// check for.
constexpr int kPad = 8;
constexpr int kCardWidth = 320;
constexpr int kSheetGap = 12;
const COLORREF kInk = RGB(34, 34, 34);
const COLORREF kGrey = RGB(120, 120, 120);
const COLORREF kWhy = RGB(150, 40, 20);
const COLORREF kCardBack = RGB(255, 255, 255);
const COLORREF kSheetBack = RGB(236, 236, 236);
const char kJapaneseFace[] = "\xEF\xBC\xAD\xEF\xBC\xB3 \xEF\xBC\xB0\xE3\x82\xB4\xE3\x82\xB7\xE3\x83\x83\xE3\x82\xAF";

const TextStyle kTitle = {14, FW_BOLD, {"Arial", kJapaneseFace}};
const TextStyle kSetting = {11, FW_NORMAL, {"Courier New", kJapaneseFace}};
const TextStyle kHeading = {22, FW_BOLD, {"Arial", kJapaneseFace}};
const TextStyle kNote = {11, FW_NORMAL, {"Arial", kJapaneseFace}};

struct CaptionLine {
  std::string text;
  // Points at one of the constant styles above, which outlive every line.
  const TextStyle *style;
  COLORREF color;
};

bool IsOwn(const ChooserTile &tile, const std::string &name) {
  return std::find(tile.ownNames.begin(), tile.ownNames.end(), name) != tile.ownNames.end();
}

// Title first, then the reasons, then the settings, in drawing order. Each wrapped piece becomes a
// line of its own with its style, so measuring and drawing need no further wrapping.
std::vector<CaptionLine> Caption(GdiText &text, const ChooserTile &tile, int width) {
  std::vector<CaptionLine> lines;
  for (const std::string &piece : text.Wrap(tile.title, width, kTitle, "  ")) lines.push_back({piece, &kTitle, kInk});
  for (const std::string &why : CardNotes(tile))
    for (const std::string &piece : text.Wrap(why, width, kNote, "")) lines.push_back({piece, &kNote, kWhy});
  for (const Setting &setting : tile.settings)
    for (const std::string &piece : text.Wrap(setting.name + "=" + setting.value, width, kSetting, "  "))
      lines.push_back({piece, &kSetting, IsOwn(tile, setting.name) ? kInk : kGrey});
  return lines;
}

void Fill(HostCanvas &canvas, COLORREF color) { canvas.Fill(color); }

void Paste(HostCanvas &canvas, const RgbPicture &image, int left, int top) {
  uint32_t *bits = const_cast<uint32_t *>(canvas.bits());
  // GDI may batch its drawing calls; without the flush, text drawn earlier could land on top of
  // the pixels written here.
  GdiFlush();
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const int cx = left + x, cy = top + y;
      if (cx < 0 || cy < 0 || cx >= canvas.width() || cy >= canvas.height()) continue;
      const Rgb pixel = image.At(x, y);
      // The canvas wants red in the high byte and blue in the low one, the reverse of a COLORREF:
      // (34, 120, 200) becomes 0x2278C8.
      bits[static_cast<size_t>(cy) * canvas.width() + cx] = (pixel.r << 16) | (pixel.g << 8) | pixel.b;
    }
}

RgbPicture ToSheet(const HostCanvas &canvas) {
  // Text still waiting in GDI's batch would be absent from the copied pixels.
  GdiFlush();
  return RgbPicture::FromPixels(canvas.bits(), canvas.width(), canvas.height());
}

int Height(GdiText &text, const std::vector<CaptionLine> &lines) {
  int height = 0;
  for (const CaptionLine &line : lines) height += text.LineHeight(*line.style);
  return height;
}

// The middle of the larger picture, as wide as the card's picture and half
// as high, under a line that says how much larger.
RgbPicture DetailOf(const RgbPicture &detail, int width, int height) {
  RgbPicture middle(width, height, {255, 255, 255});
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // Centres the cut: from a 900x600 detail, a 300x100 middle starts at (300, 250). If the
      // detail is smaller than the cut, the offset turns negative and the uncovered border stays
      // white.
      const int sx = (detail.width() - width) / 2 + x, sy = (detail.height() - height) / 2 + y;
      if (sx >= 0 && sy >= 0 && sx < detail.width() && sy < detail.height()) middle.Set(x, y, detail.At(sx, sy));
    }
  return middle;
}

}  // namespace

// The tool's notes say why a tile's text leaves the page; the card keeps
// the why and leaves out the advice after it ("...: set ...").
std::vector<std::string> CardNotes(const ChooserTile &tile) {
  std::vector<std::string> whys;
  for (const std::string &note : AdviseOnSettings(tile.settings, AdviceContext())) {
    if (note.find("leaves the page") == std::string::npos) continue;
    // Takes the last ": set ", so an earlier colon in the reason survives. If there is none, rfind
    // returns npos and substr keeps the whole note.
    whys.push_back("By design: " + note.substr(0, note.rfind(": set ")) + ".");
  }
  return whys;
}

RgbPicture MakeCard(const ChooserTile &tile, const RgbPicture &picture, const RgbPicture &detail) {
  // A 200-pixel picture gets the standard 320 and is centred with 60 on each side; a 400-pixel one
  // widens the card to 416.
  const int width = std::max(kCardWidth, picture.width() + 2 * kPad);
  // One pixel is enough, as this canvas only lends its device context for measuring text.
  HostCanvas measuring(1, 1);
  std::vector<CaptionLine> lines;
  int captionHeight = 0, detailLine = 0;
  {
    GdiText text(measuring.dc());
    lines = Caption(text, tile, width - 2 * kPad);
    captionHeight = Height(text, lines);
    detailLine = text.LineHeight(kNote);
  }
  const RgbPicture middle = detail.empty() ? RgbPicture() : DetailOf(detail, picture.width(), picture.height() / 2);
  // Must equal what the drawing below adds to y for the zoom line, the middle and its padding; a
  // card without a detail reserves nothing.
  const int detailHeight = middle.empty() ? 0 : detailLine + middle.height() + kPad;
  HostCanvas card(width, kPad + picture.height() + kPad + detailHeight + captionHeight + kPad);
  if (!card.valid()) return RgbPicture();
  Fill(card, kCardBack);
  Paste(card, picture, (width - picture.width()) / 2, kPad);
  GdiText text(card.dc());
  int y = kPad + picture.height() + kPad;
  if (!middle.empty()) {
    // Whole division: a detail 900 wide beside a picture of 300 says 3 times.
    const std::string zoom = "The middle, " + std::to_string(detail.width() / picture.width()) + " times larger:";
    text.Draw(zoom, (width - picture.width()) / 2, y, kNote, kGrey);
    y += detailLine;
    Paste(card, middle, (width - picture.width()) / 2, y);
    y += middle.height() + kPad;
  }
  for (const CaptionLine &line : lines) {
    text.Draw(line.text, kPad, y, *line.style, line.color);
    // The same line heights that Height summed, so the last line ends one padding above the card's
    // lower edge.
    y += text.LineHeight(*line.style);
  }
  return ToSheet(card);
}

RgbPicture MakeGroupSheet(const std::string &group, const std::vector<const RgbPicture *> &cards, int columns) {
  // All slots take the size of the widest and the tallest card, so the grid stays even and smaller
  // cards leave background showing.
  int cardWidth = 0, cardHeight = 0;
  for (const RgbPicture *card : cards) {
    cardWidth = std::max(cardWidth, card->width());
    cardHeight = std::max(cardHeight, card->height());
  }
  const int count = static_cast<int>(cards.size());
  // No more columns than cards, but at least one, so an empty group does not divide by zero in the
  // next line.
  columns = std::max(1, std::min(columns, count));
  // Rounds up: 7 cards in 3 columns give (7 + 2) / 3 = 3 rows.
  const int rows = (count + columns - 1) / columns;
  // The band above the first row, into which the group's name is drawn 8 pixels down.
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
