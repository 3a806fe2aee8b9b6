// The conversions, by hand: the standard library's converters are
// deprecated and differ between the two runtimes.
#include "Utf.h"

namespace {

// Converts text between UTF-8 and UTF-16 one code point at a time, with this character standing in
// for whatever cannot be decoded. DecodeUtf8 serves both the conversion and the validity check,
// which differ in whether they heed its answer.
constexpr char32_t kReplacement = 0xFFFD;

// The code point at text[i], advancing i; a malformed sequence answers
// false and gives U+FFFD.
bool DecodeUtf8(const std::string &text, size_t &i, char32_t &code) {
  // Set first, so every early return leaves the replacement in place.
  code = kReplacement;
  const unsigned char lead = static_cast<unsigned char>(text[i++]);
  if (lead < 0x80) {
    code = lead;
    return true;
  }
  int extra = lead >= 0xF0 && lead < 0xF8 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC2 && lead < 0xE0 ? 1 : -1;
  if (extra < 0) return false;
  // Keeps the lead's payload bits: 0xC3 0xA9 gives 3, then (3 << 6) | 0x29 = 0xE9.
  char32_t value = lead & (0x3F >> extra);
  for (int k = 0; k < extra; ++k, ++i) {
    // The byte that breaks a sequence is not consumed; the next call reads it as a lead.
    if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return false;
    value = (value << 6) | (static_cast<unsigned char>(text[i]) & 0x3F);
  }
  const char32_t least[] = {0, 0x80, 0x800, 0x10000};
  if (value < least[extra] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return false;
  code = value;
  return true;
}

void AppendUtf8(std::string &out, char32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

}  // namespace

std::u16string Utf8ToUtf16(const std::string &text) {
  std::u16string out;
  for (size_t i = 0; i < text.size();) {
    char32_t code;
    DecodeUtf8(text, i, code);
    if (code < 0x10000) {
      out += static_cast<char16_t>(code);
    } else {
      // U+1F600 leaves 0xF600 after the subtraction, giving 0xD83D and 0xDE00.
      out += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
      out += static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
    }
  }
  return out;
}

std::string Utf16ToUtf8(const std::u16string &text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t code = text[i];
    // A high half joins only a low half right after it; a lone half becomes U+FFFD.
    if (code >= 0xD800 && code <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF)
      code = 0x10000 + ((code - 0xD800) << 10) + (text[++i] - 0xDC00);
    else if (code >= 0xD800 && code <= 0xDFFF)
      code = kReplacement;
    AppendUtf8(out, code);
  }
  return out;
}

// Relies on the decoder's answer, since a properly encoded U+FFFD is valid; empty input is valid
// too.
bool IsValidUtf8(const std::string &bytes) {
  char32_t code;
  for (size_t i = 0; i < bytes.size();)
    if (!DecodeUtf8(bytes, i, code)) return false;
  return true;
}
