// The text the preview shows: a placeholder for the text types that stand
// for print job data, else what the user typed.
#include "renderer/CopyPatternRenderer.h"
#include "renderer/SettingNames.h"

#include "settings/TextTypeTable.h"
#include "settings/Vocabulary.h"

using namespace vocabulary;

WideString CopyPatternRenderer::GetPatternText() {
  const auto placeholder = TextTypeTable.find(GetSetting(SettingName<kTextType>()));
  if (placeholder != TextTypeTable.end()) return placeholder->second;
  return GetSetting(kText);
}
