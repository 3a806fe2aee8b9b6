// The preview object: it holds the renderer and forwards to it.
#include "CopyPatternPreview.h"

#include "HostKeyTable.h"

#include <utility>

CopyPatternPreview::~CopyPatternPreview() = default;

void CopyPatternPreview::Paint(HDC dc) {
  if (dc && renderer) renderer->Paint(dc);
}

// The settings are translated before the move, since the renderer takes the map over; with no
// renderer they are dropped.
void CopyPatternPreview::SetSettings(SettingsMap hostSettings) {
  TranslateHostSettingsInPlace(hostSettings);
  if (renderer) renderer->SetSettings(std::move(hostSettings));
}

bool CopyPatternPreview::Painted() const { return renderer && renderer->Delivered(); }

// A factory that returns null makes this false, and CreateObject then discards the object
// unregistered.
bool CopyPatternPreview::Initialize() {
  renderer = factory_();
  return static_cast<bool>(renderer);
}
