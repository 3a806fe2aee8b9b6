// The merge rule of collected settings and the UTF-8 check every input
// passes before it reaches the plug-in.
#include "Setting.h"

#include <algorithm>

// Keeps a list of settings with one entry per name, replacing a known name's value in place, and
// tells whether a byte string is well-formed UTF-8 by decoding it one character at a time.
void PutSetting(std::vector<Setting> &settings, Setting setting) {
  const auto same =
      std::find_if(settings.begin(), settings.end(), [&](const Setting &held) { return held.name == setting.name; });
  if (same == settings.end()) {
    settings.push_back(std::move(setting));
  } else {
    same->value = std::move(setting.value);
  }
}

bool IsValidUtf8(const std::string &bytes) {
  size_t i = 0;
  while (i < bytes.size()) {
    const unsigned char lead = static_cast<unsigned char>(bytes[i++]);
    if (lead < 0x80) continue;
    const int extra = lead >= 0xC2 && lead < 0xE0   ? 1
                      : lead >= 0xE0 && lead < 0xF0 ? 2
                      : lead >= 0xF0 && lead < 0xF5 ? 3
                                                    : -1;
    if (extra < 0 || bytes.size() - i < static_cast<size_t>(extra)) return false;
    // The mask keeps the lead byte's payload: 0xE3 has two bytes to follow, so 0x3F >> 2 is 0x0F
    // and leaves 3.
    char32_t code = lead & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
      const unsigned char next = static_cast<unsigned char>(bytes[i++]);
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3F);
    }
    const char32_t least[] = {0, 0x80, 0x800, 0x10000};
    // Longer forms than needed are refused: E0 80 80 decodes to 0, below the 0x800 that three
    // bytes must reach.
    if (code < least[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
  }
  return true;
}
