// The preview object: it holds the renderer and forwards to it.
#include "CopyPatternPreview.h"

#include "HostKeyTable.h"

CopyPatternPreview::~CopyPatternPreview() = default;

void CopyPatternPreview::Paint(HDC dc) {
  if (dc && renderer) renderer->Paint(dc);
}

void CopyPatternPreview::SetSettings(const SettingsMap &hostSettings) {
  const SettingsMap translated = TranslateHostSettings(hostSettings);
  if (renderer) renderer->SetSettings(translated);
}

bool CopyPatternPreview::Initialize() {
  renderer = CreateRenderer();
  return static_cast<bool>(renderer);
}
