// Library-wide constant, built at load after the vocabulary it copies, and
// the translation that reads it.
#include "HostKeyTable.h"

#include "settings/Vocabulary.h"

#include <iterator>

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

namespace {
void Rename(SettingsMap &settings, SettingsMap::iterator entry, const WideString &rendererName) {
  const auto plain = settings.find(rendererName);
  if (plain == settings.end()) {
    // The renderer name is shorter: assigning it reuses the node's string.
    auto node = settings.extract(entry);
    node.key() = rendererName;
    settings.insert(std::move(node));
  } else {
    // Both forms present: the name that sorts first keeps its value.
    if (entry->first < rendererName) plain->second = std::move(entry->second);
    settings.erase(entry);
  }
}

bool IsHostName(const WideString &name) { return name.compare(0, kHostPrefix.size(), kHostPrefix) == 0; }
}  // namespace

// Every host name begins with the prefix, so the host's entries lie side by
// side in the map's order: one search finds them, instead of one search for
// each name of the table. Renamed entries never begin with the prefix.
void TranslateHostSettingsInPlace(SettingsMap &settings) {
  for (auto entry = settings.lower_bound(kHostPrefix); entry != settings.end() && IsHostName(entry->first);) {
    const auto next = std::next(entry);
    const auto table = HostKeyTable.find(entry->first);
    if (table != HostKeyTable.end()) Rename(settings, entry, table->second);
    entry = next;
  }
}
