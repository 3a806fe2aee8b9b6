// stb_easy_font gives each character as a few axis-aligned quads; they are
// filled here as rectangles, scaled by a whole factor so that they stay
// crisp.
#include "CaptionText.h"

#include <stb_easy_font.h>

#include <cmath>
#include <sstream>

namespace {

// UTF-8 to the font's ASCII: each code point outside it becomes one '?'.
std::string ToAscii(const std::string &text) {
  std::string ascii;
  for (unsigned char byte : text) {
    if (byte < 0x80) {
      ascii += static_cast<char>(byte);
    } else if ((byte & 0xC0) != 0x80) {
      ascii += '?';
    }
  }
  return ascii;
}

struct Vertex {
  float x, y, z;
  unsigned char color[4];
};

int LineWidth(const std::string &ascii, int scale) {
  std::string copy = ascii;
  return stb_easy_font_width(copy.data()) * scale;
}

}  // namespace

int CaptionLineHeight(int scale) { return 10 * scale; }

std::vector<std::string> WrapCaption(const std::string &text, int width, int scale) {
  std::istringstream words(ToAscii(text));
  std::vector<std::string> lines;
  std::string line, word;
  while (words >> word) {
    const std::string longer = line.empty() ? word : line + " " + word;
    if (!line.empty() && LineWidth(longer, scale) > width) {
      lines.push_back(line);
      line = word;
    } else {
      line = longer;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

void DrawCaptionLine(RgbPicture &image, int x, int y, const std::string &line, int scale, Rgb color) {
  std::string ascii = ToAscii(line);
  // Four vertices a quad, at most about 20 quads a character.
  std::vector<Vertex> vertices(ascii.size() * 80 + 64);
  const int quads = stb_easy_font_print(0, 0, ascii.data(), nullptr, vertices.data(),
                                        static_cast<int>(vertices.size() * sizeof(Vertex)));
  const Vertex *vertex = vertices.data();
  for (int q = 0; q < quads; ++q, vertex += 4) {
    const int left = static_cast<int>(std::lround(vertex[0].x * scale));
    const int top = static_cast<int>(std::lround(vertex[0].y * scale));
    const int right = static_cast<int>(std::lround(vertex[2].x * scale));
    const int bottom = static_cast<int>(std::lround(vertex[2].y * scale));
    image.FillRect(x + left, y + top, right - left, bottom - top, color);
  }
}
