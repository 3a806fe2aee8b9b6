// The object behind the host's opaque pointer: a thin owner of one renderer
// that translates the host's setting names on the way in.
#pragma once

#include "renderer/CopyPatternRenderer.h"

class CopyPatternPreview {
public:
  CopyPatternPreview() = default;
  CopyPatternPreview(const CopyPatternPreview &) = delete;
  CopyPatternPreview &operator=(const CopyPatternPreview &) = delete;

  virtual ~CopyPatternPreview();
  virtual void Paint(HDC dc);
  virtual void SetSettings(const SettingsMap &hostSettings);
  virtual bool Initialize();

private:
  boost::shared_ptr<CopyPatternRenderer> renderer;
};
