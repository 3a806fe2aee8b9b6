// The object behind the host's opaque pointer: a thin owner of one renderer
// that translates the host's setting names on the way in.
#pragma once

#include "renderer/CopyPatternRenderer.h"

class CopyPatternPreview {
public:
  using RendererFactory = boost::shared_ptr<CopyPatternRenderer> (*)();

  // The factory is CreateRenderer but for tests that paint with a renderer
  // of their own through the exports.
  explicit CopyPatternPreview(RendererFactory factory = &CreateRenderer) : factory_(factory) {}
  CopyPatternPreview(const CopyPatternPreview &) = delete;
  CopyPatternPreview &operator=(const CopyPatternPreview &) = delete;

  virtual ~CopyPatternPreview();
  virtual void Paint(HDC dc);
  // Takes the host's map, translates its names in place and hands it to the
  // renderer whole: the host's pairs are copied once, by the list walk.
  virtual void SetSettings(SettingsMap hostSettings);
  virtual bool Initialize();

private:
  boost::shared_ptr<CopyPatternRenderer> renderer;
  RendererFactory factory_;
};
