// Library-wide constant, built at load after the vocabulary it copies, and
// the translation that reads it.
#include "HostKeyTable.h"

#include "settings/Vocabulary.h"

using namespace vocabulary;

namespace {
const WideString kHostPrefix = TEXT("pdcc_preventioncopypattern_");
}

const std::map<WideString, WideString> HostKeyTable = {
    {kHostPrefix + kText, kText},
    {kHostPrefix + kFont, kFont},
    {kHostPrefix + kFontStyle, kFontStyle},
    {kHostPrefix + kSize, kSize},
    {kHostPrefix + kColor, kColor},
    {kHostPrefix + kOutline, kOutline},
    {kHostPrefix + kAngle, kAngle},
    {kHostPrefix + kDensity, kDensity},
    {kHostPrefix + kPosition, kPosition},
    {kHostPrefix + kRepeat, kRepeat},
    {kHostPrefix + kLineSpace, kLineSpace},
    {kHostPrefix + kReversePatterns, kReversePatterns},
    {kHostPrefix + kTextType, kTextType},
};

SettingsMap TranslateHostSettings(const SettingsMap &hostSettings) {
  SettingsMap translated(hostSettings);
  TranslateHostSettingsInPlace(translated);
  return translated;
}

void TranslateHostSettingsInPlace(SettingsMap &settings) {
  for (const auto &[hostName, rendererName] : HostKeyTable) {
    auto entry = settings.find(hostName);
    if (entry == settings.end()) continue;
    const auto plain = settings.find(rendererName);
    if (plain == settings.end()) {
      // The renderer name is shorter: assigning it reuses the node's string.
      auto node = settings.extract(entry);
      node.key() = rendererName;
      settings.insert(std::move(node));
    } else {
      // Both forms present: the name that sorts first keeps its value.
      if (hostName < rendererName) plain->second = std::move(entry->second);
      settings.erase(entry);
    }
  }
}
