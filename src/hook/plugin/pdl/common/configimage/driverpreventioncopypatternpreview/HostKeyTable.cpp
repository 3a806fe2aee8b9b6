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
  SettingsMap translated;
  for (const auto &[name, value] : hostSettings) {
    const auto renamed = HostKeyTable.find(name);
    translated.emplace(renamed == HostKeyTable.end() ? name : renamed->second, value);
  }
  return translated;
}
