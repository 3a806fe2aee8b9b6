// The choice between the two looks: the text in the pattern colour on the
// plain page, or cut out of the dithered background.
#include "renderer/CopyPatternRenderer.h"
#include "renderer/SettingNames.h"

#include "settings/Vocabulary.h"

using namespace vocabulary;

bool CopyPatternRenderer::UsesBackgroundPattern() {
  if (GetSetting(SettingName<kReversePatterns>()) == kOn) return true;
  if (GetSetting(kOutline) == kOn) return true;
  const WideString effect = GetSetting(SettingName<kPatternEffects>());
  return effect == kReversePatternsEffect || effect == kReversePatternsAndBackgroundOnly ||
         effect == kBackgroundOnly;
}
