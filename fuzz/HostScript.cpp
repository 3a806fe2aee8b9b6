// Reads the fuzz input as a host script; every byte sequence is a script.
#include "HostScript.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace fuzz {

namespace {

// The -1 for a character that is no hex digit is what lets Escape turn down the whole sequence.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// \uXXXX at text[i], or -1.
long Escape(const std::string &text, size_t i) {
  // The length test stands first so that the reads at i + 1 and of the four digits stay inside the
  // text; an escape ending exactly at its end passes.
  if (i + 6 > text.size() || text[i] != '\\' || text[i + 1] != 'u') return -1;
  long unit = 0;
  for (size_t k = i + 2; k < i + 6; ++k) {
    const int digit = HexValue(text[k]);
    if (digit < 0) return -1;
    unit = unit * 16 + digit;
  }
  return unit;
}

void AppendCodePoint(std::u16string &out, unsigned long point) {
  if (point < 0x10000) {
    out.push_back(static_cast<char16_t>(point));
  } else {
    // For example 0x1F600 leaves 0xF600: the upper ten bits give 0xD83D, the lower ten 0xDE00.
    point -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (point >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (point & 0x3FF)));
  }
}

// One UTF-8 sequence at text[i]: its length, or 0 when it is not valid.
size_t DecodeUtf8(const std::string &text, size_t i, unsigned long &point) {
  const auto lead = static_cast<unsigned char>(text[i]);
  const size_t length = lead >= 0xF0 && lead < 0xF5 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 && lead < 0xE0 ? 2 : 0;
  if (length == 0 || i + length > text.size()) return 0;
  // The shift strips the length marks from the lead byte. C3 A9 has length 2, so 0xC3 & 0x1F is 3,
  // and 3 << 6 | 0x29 gives 0xE9.
  point = lead & (0x3F >> (length - 1));
  for (size_t k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(text[i + k]);
    if ((next & 0xC0) != 0x80) return 0;
    point = (point << 6) | (next & 0x3F);
  }
  return length;
}

std::optional<std::u16string> ReadText(const std::string &text) {
  // Only the whole text counts as null; "\N" within a longer text stays two characters, and an
  // empty text is an empty string, not null.
  if (text == "\\N") return std::nullopt;
  std::u16string out;
  for (size_t i = 0; i < text.size();) {
    // The escape is tried before plain ASCII, which would otherwise take its backslash as a
    // character. A broken escape falls through and is read character by character.
    const long unit = Escape(text, i);
    unsigned long point = 0;
    if (unit >= 0) {
      out.push_back(static_cast<char16_t>(unit));
      i += 6;
    } else if (static_cast<unsigned char>(text[i]) < 0x80) {
      out.push_back(static_cast<char16_t>(static_cast<unsigned char>(text[i++])));
    } else if (const size_t length = DecodeUtf8(text, i, point)) {
      AppendCodePoint(out, point);
      i += length;
    } else {
      out.push_back(static_cast<char16_t>(static_cast<unsigned char>(text[i++])));
    }
  }
  return out;
}

// "WxH" at the start of text; sides held to the bound, sign kept.
void ReadCanvas(const std::string &text, int &width, int &height) {
  const auto side = [](const char *from, char **end) {
    // Without digits strtol answers 0 and leaves end at from, so "x200" gives width 0 and height
    // 200. The clamp comes before the cast, while the value still fits its type.
    const long value = std::strtol(from, end, 10);
    return static_cast<int>(std::clamp<long>(value, -kMaxSide, kMaxSide));
  };
  char *end = nullptr;
  width = side(text.c_str(), &end);
  if (*end == 'x' || *end == 'X') height = side(end + 1, &end);
}

}  // namespace

std::vector<ScriptPaint> ReadHostScript(const char *data, size_t size) {
  std::vector<ScriptPaint> paints(1);
  size_t start = 0;
  bool first = true;
  // The bound on start is inclusive, so "300x200\n" still yields an empty last line, which becomes
  // a node with an empty name. The loop goes on while six paints exist so that the sixth gets its
  // lines; a seventh ends it and is cut off below.
  while (start <= size && paints.size() <= kMaxPaints) {
    const char *newline = static_cast<const char *>(std::memchr(data + start, '\n', size - start));
    const size_t end = newline ? static_cast<size_t>(newline - data) : size;
    const std::string line(data + start, end - start);
    start = end + 1;
    ScriptPaint &paint = paints.back();
    if (first) {
      ReadCanvas(line, paint.width, paint.height);
      first = false;
    } else if (line.rfind("--", 0) == 0 || line.rfind("++", 0) == 0) {
      ScriptPaint next;
      next.width = paint.width;
      next.height = paint.height;
      next.slot = paint.slot;
      next.newObject = line[0] == '+';
      if (line.size() > 2) ReadCanvas(line.substr(2), next.width, next.height);
      // This may move the vector's storage, so paint must not be used after it.
      paints.push_back(next);
    } else if (line.size() > 1 && line[0] == '@') {
      paint.loopTo = std::atoi(line.c_str() + 1);
    } else if (line.size() > 1 && line[0] == '#') {
      paint.slot = static_cast<int>(std::strtoul(line.c_str() + 1, nullptr, 10) % kObjectSlots);
    } else if (line.size() > 2 && line[0] == '!' && line[1] == '!') {
      paint.uiLanguage = static_cast<int>(std::strtoul(line.c_str() + 2, nullptr, 10) % 1000);
    } else if (line.size() > 1 && line[0] == '!') {
      paint.locale = static_cast<int>(std::strtoul(line.c_str() + 1, nullptr, 10) % 1000);
    } else {
      const size_t equals = line.find('=');
      ScriptNode node;
      // The first '=' splits the line: "a=b=c" has the value "b=c".
      node.name = ReadText(line.substr(0, equals));
      if (equals != std::string::npos) node.value = ReadText(line.substr(equals + 1));
      paint.nodes.push_back(std::move(node));
    }
    if (!newline) break;
  }
  if (paints.size() > kMaxPaints) paints.resize(kMaxPaints);
  return paints;
}

}  // namespace fuzz
